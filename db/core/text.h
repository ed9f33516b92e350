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

// Modulo-11 check digit of a digit string: the digits are weighted from the
// right by 2, 3, ... maxWeight and back to 2; the digit is 11 minus the
// remainder of the sum by 11, 0 when that exceeds 9 - or, with remainder set,
// the remainder itself (0 to 10). Nothing when a character is not an ASCII
// digit; its position (0-based, the rightmost bad one) goes to *bad.
inline std::optional<int> modulo11(QStringView digits, int maxWeight = 9, bool remainder = false, qsizetype* bad = nullptr)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = digits[i];
        if (c < u'0' || c > u'9') {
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

} // namespace text
