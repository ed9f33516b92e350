#pragma once
// Small text rules the plant's programs share, written once.
#include <QString>
#include <QStringView>
#include <optional>

namespace text {

// The ASCII digits of a text, in order ("12.345-6" -> "123456").
inline QString digits(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// Characters from a 1-based position, as the plant's string copy does: a
// start before 1 counts from 1, a start past the end or a count of 0 or less
// gives nothing, a count past the end stops at the end.
inline QString copy(const QString& s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

// The ASCII letters and digits of a text, letters in upper case
// ("12.abc.345/01DE-35" -> "12ABC34501DE35"): a tax identifier as it is
// compared, whether it is all digits or carries the letters of the
// alphanumeric CNPJ.
inline QString alphanumeric(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            out += c;
        else if (c >= u'a' && c <= u'z')
            out += c.toUpper();
    }
    return out;
}

// Modulo-11 check digit of a digit string: the digits are weighted from the
// right by 2, 3, ... maxWeight and back to 2; the digit is 11 minus the
// remainder of the sum by 11, 0 when that exceeds 9 - or, with remainder set,
// the remainder itself (0 to 10). Nothing when a character is not an ASCII
// digit; its position (0-based, the rightmost bad one) goes to *bad.
//
// Positions from lettersFrom up to (not including) lettersTo may also hold
// the upper-case letters A to Z, as the alphanumeric CNPJ and the access
// keys that carry it do. Every character is valued by its ASCII code minus
// 48 (A = 17 ... Z = 42), so digits keep their value.
inline std::optional<int> modulo11(QStringView digits, int maxWeight = 9, bool remainder = false,
                                   qsizetype* bad = nullptr, qsizetype lettersFrom = 0, qsizetype lettersTo = 0)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = digits[i];
        const bool letter = c >= u'A' && c <= u'Z' && i >= lettersFrom && i < lettersTo;
        if ((c < u'0' || c > u'9') && !letter) {
            if (bad)
                *bad = i;
            return std::nullopt;
        }
        sum += (c.unicode() - u'0') * weight;
        if (++weight > maxWeight)
            weight = 2;
    }
    const int r = sum % 11;
    if (remainder)
        return r;
    return 11 - r > 9 ? 0 : 11 - r;
}

// A constant text with letters beyond ASCII, for namespace scope in a
// library the host loads and unloads (an ASCII one is a QLatin1StringView).
// The compiler builds it: nothing runs at load or unload, unlike a QString
// constant. It is taken wherever a QString is, as a copy of its own, so no
// text the library hands out points into its data once it is unloaded.
// Written as u"..." (a statement split over lines needs the u on its first
// piece only: the compiler joins the pieces as UTF-16).
class Literal {
public:
    template <qsizetype N> consteval Literal(const char16_t (&s)[N]) noexcept : m_text(s, N - 1) { }

    operator QString() const { return m_text.toString(); }
    QString toString() const { return m_text.toString(); }
    constexpr QStringView view() const noexcept { return m_text; }

    friend bool operator==(const QString& a, Literal b) noexcept { return QStringView(a) == b.m_text; }

private:
    QStringView m_text;
};

} // namespace text
