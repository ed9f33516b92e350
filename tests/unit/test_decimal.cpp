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
        QTest::newRow("truncate rate") << "trunc" << "148.17";
        QTest::newRow("half even down") << "even" << "0.02";
        QTest::newRow("half up") << "up" << "0.03";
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
        QCOMPARE(Decimal::fromString("100.00").toString(), QString("100"));
        QCOMPARE(Decimal::fromString("1.250").toString(), QString("1.25"));
        QCOMPARE(Decimal::fromString("12,5").toString(2), QString("12.50"));
        QCOMPARE(Decimal::fromString("100.000").toString(0), QString("100"));
        QCOMPARE(Decimal::fromString("2.5").toString(0), QString("3"));
        QCOMPARE(Decimal::fromString("-0.4").toString(0), QString("0"));
        QCOMPARE(Decimal::fromDouble(0.1 + 0.2).toString(), QString("0.3"));
        QVERIFY(!Decimal::parse("1.2.3"));
        QVERIFY(!Decimal::parse("abc"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Decimal(1) / Decimal(0));
    }
    void namedParameters()
    {
        auto p = db::parseNamedSql("select ':X' , :a, :A ,x::int, /* :c */ :b -- :d\n from t where y=:B");
        QCOMPARE(p.positional, QString("select ':X' , ?, ? ,x::int, /* :c */ ? -- :d\n from t where y=?"));
        QCOMPARE(p.occurrences, QStringList({"A", "A", "B", "B"}));
        QCOMPARE(p.names, QStringList({"A", "B"}));
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "test_decimal.moc"
