#include "db/core/decimal.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace {
using Backend = Decimal::Backend;

Backend pow10(int n)
{
    Backend r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// Registers the type and its conversions once, before main().
const int registered = [] {
    qRegisterMetaType<Decimal>("Decimal");
    // The host and the module each carry a copy of this code; the first
    // copy to load registers the conversions.
    const QMetaType decimal = QMetaType::fromType<Decimal>();
    if (!QMetaType::hasRegisteredConverterFunction(decimal, QMetaType::fromType<QString>()))
        QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.toString(); });
    if (!QMetaType::hasRegisteredConverterFunction(decimal, QMetaType::fromType<double>()))
        QMetaType::registerConverter<Decimal, double>([](const Decimal& d) { return d.toDouble(); });
    return 0;
}();
} // namespace

// Drivers hand numbers over as plain text ("-1234.50"); reading those
// digit by digit is far cheaper than the general path below, and long lists
// read thousands of them.
template <typename Char> static std::optional<Decimal> parsePlain(const Char* text, int n)
{
    if (n == 0 || n > 19)
        return std::nullopt;
    int i = 0;
    const bool negative = text[0] == '-';
    if (negative)
        i = 1;
    long long mantissa = 0;
    int digits = 0, scale = -1;
    for (; i < n; ++i) {
        const auto c = text[i];
        if (c >= '0' && c <= '9') {
            // Eighteen digits always fit a long long; longer texts take the
            // general path instead of overflowing here.
            if (digits == 18)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
            ++digits;
            if (scale >= 0)
                ++scale;
        } else if (c == '.' && scale < 0) {
            scale = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // 10^-k is exact in a decimal backend, and multiplying is cheaper
    // than dividing.
    static const std::array<Backend, 19> tenths = [] {
        std::array<Backend, 19> p;
        for (int k = 0; k < 19; ++k)
            p[size_t(k)] = Backend("1e-" + std::to_string(k));
        return p;
    }();
    Backend v(negative ? -mantissa : mantissa);
    if (scale > 0)
        v *= tenths[size_t(scale)];
    return Decimal(v);
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    if (auto plain = parsePlain(reinterpret_cast<const char16_t*>(text.constData()), int(text.size())))
        return plain;
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (!t.contains(u'.') && t.count(u',') == 1)
        t.replace(u',', u'.');
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d{1,3})?$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    // More significant digits than the backend holds would be rounded
    // without a word: such a text is refused, not silently changed.
    QStringView mantissa(t);
    if (const auto e = mantissa.indexOf(u'e', 0, Qt::CaseInsensitive); e >= 0)
        mantissa = mantissa.left(e);
    const QString digits = mantissa.toString().remove(u'-').remove(u'.');
    qsizetype first = 0, last = digits.size();
    while (first < last && digits[first] == u'0')
        ++first;
    while (last > first && digits[last - 1] == u'0')
        --last;
    if (last - first > std::numeric_limits<Backend>::digits10)
        return std::nullopt;
    return Decimal(Backend(t.toStdString()));
}

Decimal Decimal::fromString(const QString& text)
{
    auto d = parse(text);
    if (!d)
        throw std::invalid_argument(("'" + text + "' is not a valid number").toStdString());
    return *d;
}

Decimal Decimal::fromDouble(double v)
{
    // Fifteen significant digits, as the %g family prints them.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (r.ec == std::errc()) {
        if (auto plain = parsePlain(buf, int(r.ptr - buf)))
            return *plain;
        return fromString(QString::fromLatin1(buf, int(r.ptr - buf)));
    }
    return fromString(QString::number(v, 'g', 15));
}

std::optional<Decimal> Decimal::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (isDecimal(v))
        return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool: return Decimal(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(v.toDouble());
    default: return parse(v.toString());
    }
}

QString Decimal::toString(int scale) const
{
    if (scale >= 0) {
        Decimal r = roundedHalfUp(scale);
        // A precision of 0 means "every digit" to the backend; a rounded
        // whole number is printed through the plain form instead.
        QString s = scale == 0 ? r.toString() : QString::fromStdString(r.m_v.str(scale, std::ios_base::fixed));
        if (s.startsWith(u'-') && QString(s).remove(u'-').remove(u'0').remove(u'.').isEmpty())
            s.remove(0, 1);
        return s;
    }
    QString s = QString::fromStdString(m_v.str(40, std::ios_base::fixed));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

bool Decimal::isInteger() const { return boost::multiprecision::trunc(m_v) == m_v; }

Decimal Decimal::truncated(int scale) const
{
    const Backend f = pow10(scale);
    return Decimal(Backend(boost::multiprecision::trunc(m_v * f) / f));
}

Decimal Decimal::roundedHalfUp(int scale) const
{
    // A whole number is its own rounding to any number of places: counts
    // and weights are printed without the multiplication and division.
    if (scale >= 0 && isInteger())
        return *this;
    const Backend f = pow10(scale);
    Backend x = boost::multiprecision::abs(m_v * f);
    Backend r = boost::multiprecision::floor(x + Backend(0.5));
    if (m_v.sign() < 0)
        r = -r;
    return Decimal(Backend(r / f));
}

Decimal Decimal::roundedHalfEven(int scale) const
{
    const Backend f = pow10(scale);
    Backend x = boost::multiprecision::abs(m_v * f);
    Backend fl = boost::multiprecision::floor(x);
    Backend frac = x - fl;
    Backend r = fl;
    if (frac > Backend(0.5))
        r = fl + 1;
    else if (frac == Backend(0.5)) {
        Backend half = fl / 2;
        if (boost::multiprecision::trunc(half) != half)
            r = fl + 1;
    }
    if (m_v.sign() < 0)
        r = -r;
    return Decimal(Backend(r / f));
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throw std::domain_error("divisor is equal to zero");
    return Decimal(Decimal::Backend(a.m_v / b.m_v));
}
