// The small shared rules: digits of a text, the 1-based copy, the modulo-11
// digit, "empty text is null" and a whole number out of any numeric kind.
#include "db/core/decimal.h"
#include "db/core/text.h"
#include "db/core/values.h"

#include <QtTest>

namespace {
// The first CNPJ check digit of twelve digits, the plain way.
int cnpjDigit(const char* twelve)
{
    // These weights run 2 to 9 from the right and then start over with 2 to 5, so the table must
    // stay aligned with twelve digits.
    static const int weights[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    // The caller must pass at least twelve ASCII digits; neither the length nor the characters are
    // checked here.
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i] - '0') * weights[i];
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return r < 2 ? 0 : 11 - r;
}
} // namespace

// Qt Test pairs a slot with the one named the same plus _data and runs it once per row. Renaming
// one of a pair without the other leaves the test without its rows.
class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void digits_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("document") << "12.345.678/0001-90"
                                  << "12345678000190";
        QTest::newRow("none") << "abc"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
        // The middle character is an Arabic-Indic three, which QChar::isDigit() accepts, so this
        // row fails if the filter relies on that call instead of the range 0 to 9.
        QTest::newRow("non-ASCII digits dropped") << QString::fromUtf8("1٣2") << "12";
    }
    void digits()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(text::digits(in), out);
    }

    void copy_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("out");
        QTest::newRow("middle") << "ABCDEF" << 2 << 3 << "BCD";
        QTest::newRow("first") << "ABCDEF" << 1 << 1 << "A";
        QTest::newRow("index 0 counts from 1") << "ABCDEF" << 0 << 2 << "AB";
        // The start is clamped to 1 and the count stays whole: -5 with count 2 still gives two
        // characters, not what is left of a span that began before the text.
        QTest::newRow("negative index counts from 1") << "ABCDEF" << -5 << 2 << "AB";
        // Index 5 is offset 4, where two characters remain, so a count of 10 is cut to 2.
        QTest::newRow("count past the end") << "ABCDEF" << 5 << 10 << "EF";
        QTest::newRow("last character") << "ABCDEF" << 6 << 1 << "F";
        QTest::newRow("index past the end") << "ABCDEF" << 7 << 1 << "";
        QTest::newRow("count 0") << "ABCDEF" << 2 << 0 << "";
        // QString::mid() takes -1 as "up to the end", so a negative count handed straight to it
        // would give BCDEF.
        QTest::newRow("negative count") << "ABCDEF" << 2 << -1 << "";
        QTest::newRow("empty text") << "" << 1 << 1 << "";
    }
    void copy()
    {
        QFETCH(QString, s);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, out);
        QCOMPARE(text::copy(s, index, count), out);
    }

    void modulo11_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("maxWeight");
        QTest::addColumn<bool>("remainder");
        QTest::addColumn<int>("expected"); // -1: refused
        QTest::addColumn<int>("bad");
        // 9x2 + 8x3 + ... + 1x10 -> weights 2..9 then 2, 3
        QTest::newRow("digit") << "123456789" << 9 << false << 7 << -1;
        // Weighted from the right, 18+24+28+30+30+28+24+18+2 = 202, and 202 % 11 = 4. This row
        // wants that 4 itself, the row above 11 - 4 = 7.
        QTest::newRow("remainder") << "123456789" << 9 << true << 4 << -1;
        QTest::newRow("11 becomes 0") << "0" << 9 << false << 0 << -1;
        QTest::newRow("10 becomes 0") << "6" << 9 << false << 0 << -1; // 12 % 11 = 1
        QTest::newRow("11 - 10") << "5" << 9 << false << 1 << -1;
        QTest::newRow("remainder 10 stays") << "5" << 9 << true << 10 << -1;
        // Weights 2..7: the seventh digit from the right weighs 2 again.
        QTest::newRow("max weight 7") << "1000000" << 7 << true << 2 << -1;
        // With weights up to 9 the seventh digit from the right weighs 8, so the lone 1 gives 8.
        QTest::newRow("max weight 9") << "1000000" << 9 << true << 8 << -1;
        // Empty text is not refused: its sum is 0, which yields digit 0.
        QTest::newRow("empty") << "" << 9 << false << 0 << -1;
        QTest::newRow("letter") << "12a4" << 9 << false << -1 << 2;
        // Both x (index 0) and y (index 2) are bad; 2 is expected because the position reported is
        // the one nearest the right end, counted from 0 at the left.
        QTest::newRow("rightmost bad one") << "x2y4" << 9 << false << -1 << 2;
        QTest::newRow("blank") << "12 4" << 9 << false << -1 << 2;
    }
    void modulo11()
    {
        QFETCH(QString, digits);
        QFETCH(int, maxWeight);
        QFETCH(bool, remainder);
        QFETCH(int, expected);
        QFETCH(int, bad);
        qsizetype at = -1;
        const std::optional<int> d = text::modulo11(digits, maxWeight, remainder, &at);
        if (expected < 0) {
            QVERIFY(!d);
            // The position is compared only on refusal, so the -1 under "bad" in the accepted rows
            // is just a filler.
            QCOMPARE(int(at), bad);
        } else {
            QVERIFY(d);
            QCOMPARE(*d, expected);
        }
    }

    // The alphanumeric CNPJ: letters valued as their ASCII code minus 48,
    // accepted only in the positions the caller allows. 12ABC34501DE35 is
    // the federal revenue's example of a valid one.
    void modulo11Letters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("expected"); // -1: refused
        // A counts as 17 and E as 21. With the weights of cnpjDigit the sum is 459, 459 % 11 = 8,
        // and 11 - 8 = 3.
        QTest::newRow("first check digit") << "12ABC34501DE" << 0 << 12 << 3;
        QTest::newRow("second check digit") << "12ABC34501DE3" << 0 << 12 << 5;
        // The expected digit comes from the independent helper above: the sum is 124, the
        // remainder 3, the digit 8.
        QTest::newRow("numeric CNPJ keeps its digit") << "112233440001" << 0 << 12 << cnpjDigit("112233440001");
        QTest::newRow("letter outside the range") << "12ABC34501DE3" << 0 << 2 << -1;
        QTest::newRow("lower case") << "12abc34501de" << 0 << 12 << -1;
        QTest::newRow("no letters allowed by default") << "12ABC34501DE" << 0 << 0 << -1;
    }
    void modulo11Letters()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, expected);
        // The local variable named text does not hide the namespace, since a name before :: is
        // looked up without regard to variables.
        const std::optional<int> d = text::modulo11(text, 9, false, nullptr, from, to);
        QCOMPARE(d ? *d : -1, expected);
    }

    void nullValues_data()
    {
        QTest::addColumn<QVariant>("v");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<qint64>("integer");
        QTest::newRow("invalid") << QVariant() << true << qint64(0);
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << true << qint64(0);
        // In Qt 6 a variant holding a null QString is not itself null, so QVariant::isNull() alone
        // would not satisfy this row.
        QTest::newRow("empty text") << QVariant(QString()) << true << qint64(0);
        QTest::newRow("blank text is a value") << QVariant(QString(" ")) << false << qint64(0);
        QTest::newRow("zero") << QVariant(0) << false << qint64(0);
        // The value does not fit in 32 bits, so a conversion that passes through int would fail
        // here.
        QTest::newRow("integer") << QVariant(qint64(1234567890123)) << false << qint64(1234567890123);
        QTest::newRow("decimal truncates") << QVariant::fromValue(Decimal::fromString("12.9")) << false << qint64(12);
        // Truncation goes toward zero: -12.9 gives -12, where rounding down would give -13.
        QTest::newRow("negative decimal truncates to zero")
            << QVariant::fromValue(Decimal::fromString("-12.9")) << false << qint64(-12);
        QTest::newRow("numeric text") << QVariant(QString("42")) << false << qint64(42);
        QTest::newRow("null decimal") << QVariant(QMetaType::fromType<Decimal>()) << true << qint64(0);
    }
    void nullValues()
    {
        QFETCH(QVariant, v);
        QFETCH(bool, isNull);
        QFETCH(qint64, integer);
        QCOMPARE(db::isNullValue(v), isNull);
        // Null values convert to 0 just as a real zero does, so the number alone cannot tell them
        // apart.
        QCOMPARE(db::toInt64(v), integer);
    }

    // A box left empty: null, or spaces only; a zero is a value.
    void blankValues_data()
    {
        QTest::addColumn<QVariant>("v");
        QTest::addColumn<bool>("blank");
        QTest::newRow("invalid") << QVariant() << true;
        QTest::newRow("empty text") << QVariant(QString()) << true;
        // The tab counts as blank too. The same kind of text is a value to isNullValue, which is
        // where the two rules differ.
        QTest::newRow("spaces") << QVariant(QString(" \t ")) << true;
        QTest::newRow("padded text") << QVariant(QString(" x ")) << false;
        QTest::newRow("zero text") << QVariant(QString("0")) << false;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("zero decimal") << QVariant::fromValue(Decimal(0)) << false;
        QTest::newRow("null decimal") << QVariant(QMetaType::fromType<Decimal>()) << true;
    }
    void blankValues()
    {
        QFETCH(QVariant, v);
        QFETCH(bool, blank);
        QCOMPARE(db::isBlank(v), blank);
    }
};

// The guiless main creates a QCoreApplication, so these tests need no display. The moc include
// must follow the class because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestHelpers)
#include "test_helpers.moc"
