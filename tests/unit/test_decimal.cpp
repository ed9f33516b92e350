/*
 * Checks decimal arithmetic, rounding, parsing and printing, and then the step that turns named
 * SQL parameters into positional ones. Where the parser has a quick path of its own, its result is
 * compared with a Decimal built straight from the Backend type, so an error in that path cannot
 * hide behind the same code. Refusals are checked in two forms: parse gives back an empty result,
 * fromString throws.
 */
#include "db/core/decimal.h"
#include "db/core/sql.h"

#include <QtTest>

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void arithmetic_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("expected");
        // 1234.75 times 12 is 14817, and divided by 100 it is exactly 148.17, so truncation has
        // nothing to cut. A binary fraction a hair below that value would come out as 148.16.
        QTest::newRow("truncate rate") << "trunc"
                                       << "148.17";
        // 0.025 lies exactly between 0.02 and 0.03. Half-even goes to the even last digit, 2,
        // while half-up in the row below goes to 3.
        QTest::newRow("half even down") << "even"
                                        << "0.02";
        QTest::newRow("half up") << "up"
                                 << "0.03";
    }
    void arithmetic()
    {
        QFETCH(QString, expr);
        QFETCH(QString, expected);
        QString got;
        if (expr == "trunc")
            got = (Decimal::fromString("1234.75") * Decimal::fromString("12") / Decimal(100)).truncated(2).toString();
        else if (expr == "even")
            got = Decimal::fromString("0.025").roundedHalfEven(2).toString();
        else
            got = Decimal::fromString("0.025").roundedHalfUp(2).toString();
        QCOMPARE(got, expected);
    }
    void textForms()
    {
        // Without a number of places, zeros at the end of the fraction are dropped; with one, as
        // in toString(2) below, the fraction is padded to that length.
        QCOMPARE(Decimal::fromString("100.00").toString(), QString("100"));
        QCOMPARE(Decimal::fromString("1.250").toString(), QString("1.25"));
        QCOMPARE(Decimal::fromString("12,5").toString(2), QString("12.50"));
        // Only zeros behind the point may go: 100.000 must not shrink to 1.
        QCOMPARE(Decimal::fromString("100.000").toString(0), QString("100"));
        // Printing rounds a tie away from the even digit: half-even would give 2 here.
        QCOMPARE(Decimal::fromString("2.5").toString(0), QString("3"));
        // A value that rounds to zero loses its minus sign.
        QCOMPARE(Decimal::fromString("-0.4").toString(0), QString("0"));
        // The double sum is slightly more than 0.3; the conversion must give the short decimal and
        // not the binary tail.
        QCOMPARE(Decimal::fromDouble(0.1 + 0.2).toString(), QString("0.3"));
        QVERIFY(!Decimal::parse("1.2.3"));
        QVERIFY(!Decimal::parse("abc"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Decimal(1) / Decimal(0));
    }
    // Driver texts take a digit-by-digit path; every form must give the
    // value the general decimal parser gives.
    void driverTextsKeepTheirValue()
    {
        const char* texts[] = {"-1234.50",
                               ".5",
                               "5.",
                               "0.000000000000000001",
                               "999999999999999999",
                               "1234567890123456789",
                               "-0.00",
                               "1e3",
                               " 12 ",
                               "+7",
                               "0.1",
                               "-.25"};
        for (const char* t : texts) {
            std::string plain = QString::fromLatin1(t).trimmed().toStdString();
            // The reference is built from bare text, while parse gets the original with its blanks
            // or plus sign and has to cope with them itself.
            if (!plain.empty() && plain[0] == '+')
                plain.erase(0, 1);
            const auto got = Decimal::parse(QString::fromLatin1(t));
            QVERIFY2(got, t);
            QVERIFY2(*got == Decimal(Decimal::Backend(plain)), t);
        }
        // Very large and very small doubles must print without an exponent, negative zero without
        // its sign, and -2.675 as written although no double holds it exactly.
        const std::pair<double, const char*> doubles[] = {
            {1e20, "100000000000000000000"},  {1.5e-7, "0.00000015"}, {-0.0, "0"},
            {123456789.123, "123456789.123"}, {0.1 + 0.2, "0.3"},     {-2.675, "-2.675"}};
        for (const auto& [d, text] : doubles)
            QCOMPARE(Decimal::fromDouble(d).toString(), QString::fromLatin1(text));
    }
    // Long texts: the digit-by-digit path must hand over to the general one
    // before its integer overflows (nineteen digits), and a number with more
    // significant digits than a Decimal holds is refused, never rounded.
    void longNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: refused
        const QString fifty = "12345678901234567890123456789012345678901234567890";
        // Nineteen nines are more than 9223372036854775807, the largest signed 64-bit integer; the
        // row "past long long" is that limit plus one.
        QTest::newRow("19 nines") << "9999999999999999999"
                                  << "9999999999999999999";
        QTest::newRow("19 nines, negative") << "-9999999999999999999"
                                            << "-9999999999999999999";
        QTest::newRow("past long long") << "9223372036854775808"
                                        << "9223372036854775808";
        QTest::newRow("18 digits and a point") << "99999999999999999.9"
                                               << "99999999999999999.9";
        QTest::newRow("19 digits after the point") << ".9999999999999999999"
                                                   << "0.9999999999999999999";
        QTest::newRow("50 significant digits") << fifty << fifty;
        // The input ends in a zero that printing drops, so the expected text is one digit shorter
        // while the value is the same.
        QTest::newRow("50 digits with a point") << "1234567890123456789012345.6789012345678901234567890"
                                                << "1234567890123456789012345.678901234567890123456789";
        // Zeros on either side do not count towards the limit: only 1 and 5 are significant.
        QTest::newRow("zeros around one digit")
            << "000000000000000000000000000000000000000000000000000000001.5000000000000000000000000000000000000000000000000000"
            << "1.5";
        QTest::newRow("51 significant digits") << fifty + "1"
                                               << "";
        QTest::newRow("51 with a point") << fifty + ".1"
                                         << "";
        // The exponent moves the point but leaves 51 significant digits, so the number is refused
        // all the same.
        QTest::newRow("51 with an exponent") << fifty + "1e-20"
                                             << "";
    }
    void longNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto got = Decimal::parse(text);
        if (expected.isEmpty()) {
            // If the text was accepted by mistake, the failure shows the value it turned into.
            QVERIFY2(!got, qPrintable(got ? got->toString() : QString()));
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Decimal::fromString(text));
            return;
        }
        QVERIFY(got);
        QCOMPARE(got->toString(), expected);
        // Equal texts are not enough: the stored value must equal the reference too.
        QCOMPARE(*got, Decimal(Decimal::Backend(expected.toStdString())));
    }
    void namedParameters()
    {
        // The quoted ':X', the cast ::int and the names inside both comments stay as they are. The
        // line comment ends at the line break, so :B after it is a parameter again.
        auto p = db::parseNamedSql("select ':X' , :a, :A ,x::int, /* :c */ :b -- :d\n from t where y=:B");
        QCOMPARE(p.positional, QString("select ':X' , ?, ? ,x::int, /* :c */ ? -- :d\n from t where y=?"));
        // There is one entry for each question mark, in order, so a value can be bound to each
        // place. Names are folded to upper case, which makes :a and :A the same parameter; names
        // below lists each once.
        QCOMPARE(p.occurrences, QStringList({"A", "A", "B", "B"}));
        QCOMPARE(p.names, QStringList({"A", "B"}));
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "test_decimal.moc"
