#pragma once
// The Brazilian individual taxpayer number (CPF) rule: 11 digits, the last
// two being check digits modulo 11. The check runs only when given a text
// different from the last one; it never raises.
#include <QString>

class TCheckCPF {
public:
    // The text to check; the same text as the last one changes nothing.
    void setCPF(const QString& cpf);
    QString CPF() const { return m_cpf; }
    // True for a text of digits, blanks, '.' and '-' whose digits are none
    // at all or a CPF with the right check digits. A number made of one
    // repeated digit passes when its check digits are right.
    bool Valid() const { return m_valid; }

    static bool valida(const QString& cpf);

private:
    QString m_cpf;
    bool m_valid = true;
};
