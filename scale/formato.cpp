/*
 * Converts between Decimal values and number text written with a decimal comma. ConverteNumero
 * reads typed text, FormataNumero rounds and groups digits for display, and FormataMascara hands a
 * mask to the shared formatter.
 */
#include "scale/formato.h"

#include "db/dataset/format.h"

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
        // For 0.00456 and n = 2 there are two leading zeros, so rounding to 2 + 2 places gives
        // 0.0046.
        const int ponto = int(s.indexOf(u'.'));
        int zeros = 0;
        for (int i = ponto + 1; i < s.size() && s[i] == u'0'; ++i)
            ++zeros;
        return v.roundedHalfUp(n + zeros);
    }
    // 123.456 with n = 5 has three whole digits, leaving two decimals: 123.46.
    if (digitos <= n)
        return v.roundedHalfUp(n - digitos);
    // Whole digits beyond the precision become zeros.
    Decimal fator(1);
    // 123456 with n = 3 is divided by 1000, rounded to 123 and multiplied back to 123000.
    for (int i = 0; i < digitos - n; ++i)
        fator = fator * Decimal(10);
    return (v / fator).roundedHalfUp(0) * fator;
}

QString agrupa(const QString& digitos)
{
    QString r;
    const int n = int(digitos.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 splits before
        // the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            r += SeparadorMilhar;
        r += digitos[i];
    }
    return r;
}

} // namespace

// Accepts a comma as the decimal mark and an optional exponent. A point is refused, so "1.234,5"
// gives nullopt.
std::optional<Decimal> ConverteNumero(const QString& texto)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?)(\\d+(?:,\\d*)?|,\\d+)(?:[eE]([+-]?\\d{1,4}))?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    QString n = m.captured(1) + m.captured(2);
    n.replace(u',', u'.');
    // Completes short forms before parsing: "12," becomes "12" and ",5" becomes "0.5".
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
    // Rounds twice, first to significant digits and then to decimals. The sign is taken from this
    // result, so -0.004 at two places shows no minus.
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
    static const QRegularExpression expoente(QStringLiteral("[eE][+-]"));
    // Masks with an exponent part, such as "0E+00", are not handled and give nullopt.
    if (mascara.contains(expoente))
        return std::nullopt;
    return format::formatNumber(mascara, valor);
}

} // namespace Rotinas
