#pragma once
// Exact decimal numbers for money, weights and rates. Binary floating point
// never touches these values: 1234.75 x 12 % truncates to 148.17 and
// 0.025 rounded half-to-even gives 0.02, as the plant database computes them.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <boost/multiprecision/cpp_dec_float.hpp>
#include <optional>

class Decimal {
public:
    using Backend = boost::multiprecision::cpp_dec_float_50;

    Decimal() = default;
    Decimal(int v) : m_v(v) { }
    Decimal(long v) : m_v(v) { }
    Decimal(long long v) : m_v(v) { }
    explicit Decimal(const Backend& v) : m_v(v) { }

    // Accepts "1234.5", "-0.25", "1e3", and a comma as decimal mark when no
    // point is present ("12,5"). Returns nothing for anything else, and for
    // a number with more significant digits than a Decimal holds exactly
    // (digits10 of the backend, 50), which would otherwise be rounded.
    static std::optional<Decimal> parse(const QString& text);
    // Parses or throws std::invalid_argument with the offending text.
    static Decimal fromString(const QString& text);
    // From a double read off a driver: takes its shortest decimal text, so
    // 0.1 stays 0.1 and not 0.1000000000000000055.
    static Decimal fromDouble(double v);
    // Accepts Decimal, integers, doubles and numeric texts; nothing for null.
    static std::optional<Decimal> fromVariant(const QVariant& v);

    // Plain decimal text: '.' as the mark, no exponent, no trailing zeros
    // ("100", "1.25"). With scale >= 0: exactly that many decimals, rounded
    // half away from zero.
    QString toString(int scale = -1) const;
    double toDouble() const { return m_v.convert_to<double>(); }
    long long toLongLong() const { return m_v.convert_to<long long>(); } // truncates

    Decimal truncated(int scale) const;
    Decimal roundedHalfEven(int scale) const;
    Decimal roundedHalfUp(int scale) const; // half away from zero
    Decimal abs() const { return Decimal(Backend(boost::multiprecision::abs(m_v))); }
    bool isZero() const { return m_v.is_zero(); }
    bool isInteger() const;
    int sign() const { return m_v.sign(); }

    const Backend& value() const { return m_v; }

    friend Decimal operator+(const Decimal& a, const Decimal& b) { return Decimal(Backend(a.m_v + b.m_v)); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return Decimal(Backend(a.m_v - b.m_v)); }
    friend Decimal operator*(const Decimal& a, const Decimal& b) { return Decimal(Backend(a.m_v * b.m_v)); }
    // Throws std::domain_error on a zero divisor, as the database does.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const { return Decimal(Backend(-m_v)); }
    Decimal& operator+=(const Decimal& o)
    {
        m_v += o.m_v;
        return *this;
    }
    Decimal& operator-=(const Decimal& o)
    {
        m_v -= o.m_v;
        return *this;
    }
    friend auto operator<=>(const Decimal& a, const Decimal& b)
    {
        return a.m_v < b.m_v ? std::strong_ordering::less
            : a.m_v > b.m_v  ? std::strong_ordering::greater
                             : std::strong_ordering::equal;
    }
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.m_v == b.m_v; }

private:
    Backend m_v{0};
};

Q_DECLARE_METATYPE(Decimal)

// True when the variant holds a Decimal.
inline bool isDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }
