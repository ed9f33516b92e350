#include "scale/formato.h"

#include <QRegularExpression>
#include <QStringList>

namespace Rotinas {

namespace {
// Fixed-point text with exactly casas decimals ('.' as the mark).
QString textoFixo(const Decimal& v, int casas)
{
    if (casas <= 0)
        return v.roundedHalfUp(0).toString();
    return v.toString(casas);
}

// Rounds to n significant digits, half away from zero.
Decimal significativos(const Decimal& v, int n)
{
    if (v.isZero())
        return v;
    const QString inteiro = v.abs().truncated(0).toString();
    int digitos = inteiro == QLatin1String("0") ? 0 : int(inteiro.size());
    if (digitos == 0) {
        // Leading zeros after the point do not count.
        const QString s = v.abs().toString();
        const int ponto = int(s.indexOf(u'.'));
        int zeros = 0;
        for (int i = ponto + 1; i < s.size() && s[i] == u'0'; ++i)
            ++zeros;
        return v.roundedHalfUp(n + zeros);
    }
    if (digitos <= n)
        return v.roundedHalfUp(n - digitos);
    // Whole digits beyond the precision become zeros.
    Decimal fator(1);
    for (int i = 0; i < digitos - n; ++i)
        fator = fator * Decimal(10);
    return (v / fator).roundedHalfUp(0) * fator;
}

QString agrupa(const QString& digitos)
{
    QString r;
    const int n = int(digitos.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += SeparadorMilhar;
        r += digitos[i];
    }
    return r;
}

// The mask split into sections at ';' outside quotes.
QStringList secoes(const QString& mascara)
{
    QStringList s;
    QString atual;
    QChar aspas;
    for (QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            atual += c;
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
            atual += c;
        } else if (c == u';') {
            s << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    s << atual;
    return s;
}

struct Token {
    enum Tipo { Zero, Cerquilha, Ponto, Literal } tipo;
    QString texto;
};

// Decimal places a section shows at most.
int casasDaSecao(const QString& secao)
{
    int casas = 0;
    bool depoisPonto = false;
    QChar aspas;
    for (QChar c : secao) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
        } else if (c == u'.') {
            depoisPonto = true;
        } else if (depoisPonto && (c == u'0' || c == u'#')) {
            ++casas;
        }
    }
    return casas;
}

std::optional<QString> aplica(const QString& secao, const Decimal& valorAbs, bool negativo)
{
    std::vector<Token> tokens;
    bool milhar = false;
    bool depoisPonto = false;
    for (int i = 0; i < secao.size(); ++i) {
        const QChar c = secao[i];
        if (c == u'"' || c == u'\'') {
            const int fim = int(secao.indexOf(c, i + 1));
            const int ate = fim < 0 ? int(secao.size()) : fim;
            tokens.push_back({Token::Literal, secao.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == u'0') {
            tokens.push_back({Token::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({Token::Cerquilha, {}});
        } else if (c == u'.' && !depoisPonto) {
            depoisPonto = true;
            tokens.push_back({Token::Ponto, {}});
        } else if (c == u'.') {
            // Further points are ignored.
        } else if (c == u',') {
            if (!depoisPonto)
                milhar = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < secao.size() && (secao[i + 1] == u'+' || secao[i + 1] == u'-')) {
            return std::nullopt;
        } else {
            tokens.push_back({Token::Literal, QString(c)});
        }
    }

    // Shape of the number: placeholders before the point and after it.
    int primeiroZeroInteiro = -1, placeholdersInteiros = 0, casas = 0, casasMinimas = 0;
    bool passouPonto = false;
    int idxPlaceholder = 0;
    for (const Token& t : tokens) {
        if (t.tipo == Token::Ponto) {
            passouPonto = true;
        } else if (t.tipo == Token::Zero || t.tipo == Token::Cerquilha) {
            if (!passouPonto) {
                if (t.tipo == Token::Zero && primeiroZeroInteiro < 0)
                    primeiroZeroInteiro = idxPlaceholder;
                ++placeholdersInteiros;
                ++idxPlaceholder;
            } else {
                ++casas;
                if (t.tipo == Token::Zero)
                    casasMinimas = casas;
            }
        }
    }
    const int digitosMinimos = primeiroZeroInteiro < 0 ? 0 : placeholdersInteiros - primeiroZeroInteiro;

    const Decimal arredondado = valorAbs.roundedHalfUp(casas);
    const QString texto = textoFixo(arredondado, casas);
    const int ponto = int(texto.indexOf(u'.'));
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    while (fracao.size() > casasMinimas && fracao.endsWith(u'0'))
        fracao.chop(1);
    if (inteiro == QLatin1String("0"))
        inteiro.clear();
    while (inteiro.size() < digitosMinimos)
        inteiro.prepend(u'0');

    // Integer digits are laid from the right over the placeholders; the
    // first placeholder takes whatever digits are left.
    QString parteInteira;
    {
        int restantes = int(inteiro.size());
        int emitidos = 0;
        int placeholdersVistos = 0;
        QString r;
        // Walk the integer tokens right to left.
        std::vector<const Token*> antesPonto;
        for (const Token& t : tokens) {
            if (t.tipo == Token::Ponto)
                break;
            antesPonto.push_back(&t);
        }
        auto emite = [&](QChar d) {
            if (milhar && emitidos > 0 && emitidos % 3 == 0)
                r.prepend(SeparadorMilhar);
            r.prepend(d);
            ++emitidos;
        };
        for (auto it = antesPonto.rbegin(); it != antesPonto.rend(); ++it) {
            const Token& t = **it;
            if (t.tipo == Token::Literal) {
                r.prepend(t.texto);
                continue;
            }
            ++placeholdersVistos;
            if (placeholdersVistos == placeholdersInteiros) {
                while (restantes > 0)
                    emite(inteiro[--restantes]);
            } else if (restantes > 0) {
                emite(inteiro[--restantes]);
            }
        }
        if (placeholdersInteiros == 0)
            while (restantes > 0)
                emite(inteiro[--restantes]);
        parteInteira = r;
    }

    QString parteDecimal;
    bool temPonto = false;
    {
        int usados = 0;
        bool dentro = false;
        for (const Token& t : tokens) {
            if (t.tipo == Token::Ponto) {
                dentro = true;
                continue;
            }
            if (!dentro)
                continue;
            if (t.tipo == Token::Literal) {
                parteDecimal += t.texto;
            } else if (usados < fracao.size()) {
                parteDecimal += fracao[usados++];
            }
        }
        temPonto = !fracao.isEmpty();
    }
    QString r = parteInteira;
    if (temPonto) {
        // The decimal mark goes where the mask's point is; literals that
        // follow it keep their place.
        r += SeparadorDecimal;
    }
    r += parteDecimal;
    if (negativo)
        r.prepend(u'-');
    return r;
}
} // namespace

std::optional<Decimal> ConverteNumero(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d+(?:,\\d*)?|,\\d+)(?:[eE]([+-]?\\d{1,4}))?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    QString n = m.captured(1) + m.captured(2);
    n.replace(u',', u'.');
    if (n.endsWith(u'.'))
        n.chop(1);
    if (n.startsWith(u'.') || n.startsWith(QLatin1String("-.")) || n.startsWith(QLatin1String("+.")))
        n.insert(n.indexOf(u'.'), u'0');
    if (!m.captured(3).isEmpty())
        n += QLatin1Char('e') + m.captured(3);
    return Decimal::parse(n);
}

QString FormataNumero(const Decimal& valor, int digitosSignificativos, int casasDecimais)
{
    const int casas = qMax(0, casasDecimais);
    const Decimal v = significativos(valor, digitosSignificativos).roundedHalfUp(casas);
    QString s = textoFixo(v.abs(), casas);
    const int ponto = int(s.indexOf(u'.'));
    const QString inteiro = ponto < 0 ? s : s.left(ponto);
    QString r = agrupa(inteiro);
    if (ponto >= 0)
        r += SeparadorDecimal + s.mid(ponto + 1);
    if (v.sign() < 0)
        r.prepend(u'-');
    return r;
}

std::optional<QString> FormataMascara(const QString& mascara, const Decimal& valor)
{
    if (mascara.isEmpty()) {
        QString s = significativos(valor, 15).toString();
        s.replace(u'.', SeparadorDecimal);
        return s;
    }
    const QStringList s = secoes(mascara);
    const Decimal abs = valor.abs();
    const bool zeroNaMascara = abs.roundedHalfUp(casasDaSecao(s[0])).isZero();
    if (s.size() >= 3 && !s[2].isEmpty() && zeroNaMascara)
        return aplica(s[2], Decimal(0), false);
    const bool negativo = valor.sign() < 0 && !zeroNaMascara;
    if (negativo && s.size() >= 2 && !s[1].isEmpty())
        return aplica(s[1], abs, false);
    return aplica(s[0], abs, negativo);
}

} // namespace Rotinas
