/*
 * Strips a CPF text down to its digits, recomputes both check digits and keeps the verdict beside
 * the last text given, for Valid() to return.
 */
#include "receiving/checkcpf.h"

namespace {

// The check digit of the first n digits, weighted n+1 down to 2.
int digitoVerificador(const QString& digitos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += digitos[i].digitValue() * (n + 1 - i);
    // For 111444777 the weighted sum is 162, 162 % 11 is 8 and the digit is 11 - 8 = 3; remainders
    // 0 and 1 give 0.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool TCheckCPF::valida(const QString& cpf)
{
    QString digitos;
    for (QChar c : cpf) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
        else if (c != u' ' && c != u'.' && c != u'-')
            return false;
    }
    if (digitos.isEmpty())
        return true;
    if (digitos.size() != 11)
        return false;
    return digitos[9].digitValue() == digitoVerificador(digitos, 9)
        && digitos[10].digitValue() == digitoVerificador(digitos, 10);
}

void TCheckCPF::setCPF(const QString& cpf)
{
    if (cpf == m_cpf)
        return;
    m_cpf = cpf;
    m_valid = valida(cpf);
}
