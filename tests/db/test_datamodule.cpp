#include "db/core/connection.h"
#include "db/core/sql.h"
#include "session/clock.h"
#include "session/datamodule.h"
#include "support/testdb.h"

#include <QTimeZone>
#include <QtTest>

// Taking the host's session over: hand-over rows, parameter lookup, refusals.
class TestDataModule : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    void writeRows(const QList<QPair<QString, QString>>& rows)
    {
        int n = 0;
        for (const auto& [name, value] : rows)
            db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES (:n, :v, :o)",
                        {{"n", name}, {"v", value}, {"o", ++n * 10}});
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("dm");
    }
    void cleanupTestCase() { testdb::drop("dm"); }

    void handOverReadsAndDeletesRows()
    {
        writeRows({{"*BDE*LANGUAGE", "3"}, {"*BDE*DEFAULT COMPANY", "5"}, {"OTHER", "kept"}});
        TDataModule_Library dm;
        dm.HandOver("dm");
        QCOMPARE(dm.Params, QStringList({"LANGUAGE=3", "DEFAULT COMPANY=5"}));
        QCOMPARE(dm.Language(), 3);
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session WHERE name LIKE '*BDE*%'").toInt(), 0);
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session").toInt(), 1);
        db::execute(db, "DELETE FROM talmo.talmo_session");
    }

    void noRowsGivesEmptyListAndPortuguese()
    {
        TDataModule_Library dm;
        dm.Params = QStringList({"OLD=1"});
        dm.HandOver("dm");
        QVERIFY(dm.Params.isEmpty());
        QCOMPARE(dm.Language(), 1);
        QVERIFY(dm.Param("SERVER NAME").isEmpty());
        QVERIFY(!dm.HasParam("PASSWORD"));
    }

    void prefixTwiceAndOrderAndFirstWins()
    {
        // Written out of order on purpose: n_value decides.
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*X*BDE*', 'b', 2)");
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*X', 'a', 1)");
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', 'x', 3)");
        TDataModule_Library dm;
        dm.HandOver("dm");
        QCOMPARE(dm.Params, QStringList({"X=a", "X=b", "LANGUAGE=x"}));
        QCOMPARE(dm.Param("X"), QString("a"));
        QCOMPARE(dm.Language(), 1); // not a number
    }

    void foreignHandleIsRefused()
    {
        TDataModule_Library dm;
        dm.Params = QStringList({"KEEP=1"});
        try {
            dm.HandOver("no_such_connection");
            QFAIL("expected an error");
        } catch (const std::exception& e) {
            QCOMPARE(QString(e.what()), QString("Database handle owned by a different session"));
        }
        QCOMPARE(dm.Params, QStringList({"KEEP=1"}));
    }

    void clockWindow_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("zonaServidor"); // the server's value given in UTC + this many hours
        QTest::addColumn<int>("msLocal");      // milliseconds of the local clock
        QTest::addColumn<bool>("diverge");
        QTest::newRow("equal") << 0 << -3 << 0 << false;
        QTest::newRow("exactly 3h ahead") << 3 * 3600 << -3 << 0 << false;
        QTest::newRow("exactly 3h behind") << -3 * 3600 << -3 << 0 << false;
        QTest::newRow("3h1s ahead") << 3 * 3600 + 1 << -3 << 0 << true;
        QTest::newRow("3h1s behind") << -3 * 3600 - 1 << -3 << 0 << true;
        QTest::newRow("a day") << 86400 << -3 << 0 << true;
        // The same instants written in another zone than the workstation's.
        QTest::newRow("same instant, server in UTC") << 0 << 0 << 0 << false;
        QTest::newRow("same instant, server 14h ahead of UTC") << 0 << 14 << 0 << false;
        QTest::newRow("3h ahead, server in UTC") << 3 * 3600 << 0 << 0 << false;
        QTest::newRow("3h1s ahead, server in UTC") << 3 * 3600 + 1 << 0 << 0 << true;
        QTest::newRow("3h1s behind, server in UTC") << -3 * 3600 - 1 << 0 << 0 << true;
        // The server gives whole seconds; the local fraction does not count.
        QTest::newRow("exactly 3h behind, local .999") << -3 * 3600 << 0 << 999 << false;
        QTest::newRow("exactly 3h ahead, local .999") << 3 * 3600 << 0 << 999 << false;
    }
    void clockWindow()
    {
        QFETCH(int, offset);
        QFETCH(int, zonaServidor);
        QFETCH(int, msLocal);
        QFETCH(bool, diverge);
        // The workstation three hours behind UTC.
        const QTimeZone estacao = QTimeZone(-3 * 3600);
        const QDateTime local(QDate(2026, 12, 15), QTime(22, 30, 0, msLocal), estacao);
        const QDateTime server = QDateTime(QDate(2026, 12, 15), QTime(22, 30, 0), estacao)
                                     .addSecs(offset)
                                     .toTimeZone(QTimeZone(zonaServidor * 3600));
        QCOMPARE(session::relogiosDivergem(server, local), diverge);
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "test_datamodule.moc"
