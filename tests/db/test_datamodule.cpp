#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "session/clock.h"
#include "session/datamodule.h"
#include "support/testdb.h"

#include <QDir>
#include <QTimeZone>
#include <QUuid>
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

    // A host that sets neither names them in its rows; what a host did set
    // on its session stays. The user is the login on the server.
    void userAndCompanyFromTheRows_data()
    {
        QTest::addColumn<int>("hostCompany");
        QTest::addColumn<QString>("hostUser");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("user");
        QTest::newRow("host set nothing") << 0 << "" << 5 << "PORTARIA";
        QTest::newRow("host set both") << 3 << "GERENTE" << 3 << "GERENTE";
    }
    void userAndCompanyFromTheRows()
    {
        QFETCH(int, hostCompany);
        QFETCH(QString, hostUser);
        QFETCH(int, company);
        QFETCH(QString, user);
        db::setSessionCompany(db, hostCompany);
        db::setSessionUser(db, hostUser);
        writeRows({{"*BDE*DEFAULT COMPANY", "5"}, {"*BDE*USER NAME", "portaria"}});
        {
            TDataModule_Library dm;
            dm.HandOver("dm");
            QCOMPARE(db::sessionCompany(db), company);
            if (db::isSqlite(db))
                QCOMPARE(db::sessionUser(db), user);
        }
        db::setSessionCompany(db, 0);
        db::setSessionUser(db, QString());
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

    // A value holding a line break stays one value: it cannot bring a
    // parameter of its own into the list.
    void lineBreakStaysOneValue()
    {
        writeRows({{"*BDE*SERVER NAME", "db.planta\nPASSWORD=plantada"}, {"*BDE*LANGUAGE", "2\r\nLANGUAGE=3"}});
        TDataModule_Library dm;
        dm.HandOver("dm");
        QCOMPARE(dm.Params.size(), 2);
        QCOMPARE(dm.Param("SERVER NAME"), QString("db.planta\nPASSWORD=plantada"));
        QVERIFY(!dm.HasParam("PASSWORD"));
        QCOMPARE(dm.Language(), 1); // "2\r\nLANGUAGE=3" is not a number
    }

    // Rows another session committed. On the server a session takes only
    // the rows its own backend wrote (even rows written in its name), and
    // the rows of a session that ended are deleted by the next hand-over;
    // the embedded folder is the workstation's own and every row is taken.
    void rowsOfOtherSessions()
    {
        const QString name = "dm_other";
        QSqlDatabase other = db::openSibling(db, name);
        auto closeOther = qScopeGuard([&] {
            other = QSqlDatabase();
            db::closeConnection(name);
        });
        const QVariant ours = db::isSqlite(db) ? QVariant() : db::selectValue(db, "SELECT pg_backend_pid()");
        const QVariant theirs = db::isSqlite(db) ? QVariant() : db::selectValue(other, "SELECT pg_backend_pid()");
        db::execute(other, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
        db::execute(other,
                    "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*PASSWORD', 'plantada', 2)");
        if (!db::isSqlite(db))
            db::execute(other,
                        "INSERT INTO talmo.talmo_session (name, c_value, n_value, backend_id) "
                        "VALUES ('*BDE*SERVER NAME', 'outro.servidor', 3, :ours)",
                        {{"ours", ours}});
        {
            db::Transaction tx(db);
            writeRows({{"*BDE*DEFAULT COMPANY", "7"}});
            TDataModule_Library dm;
            dm.HandOver("dm");
            tx.commit();
            if (db::isSqlite(db)) {
                QCOMPARE(dm.Params, QStringList({"LANGUAGE=3", "PASSWORD=plantada", "DEFAULT COMPANY=7"}));
                QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session").toInt(), 0);
                return;
            }
            QCOMPARE(dm.Params, QStringList({"DEFAULT COMPANY=7"}));
            QCOMPARE(dm.Language(), 1);
        }
        // The other session is alive: its rows stay until it is gone.
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session WHERE backend_id = :p", {{"p", theirs}})
                     .toInt(),
                 3);
        closeOther.dismiss();
        other.close();
        other = QSqlDatabase();
        db::closeConnection(name);
        QTRY_COMPARE(
            db::selectValue(db, "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :p", {{"p", theirs}}).toInt(), 0);
        TDataModule_Library dm;
        dm.HandOver("dm");
        QVERIFY(dm.Params.isEmpty());
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session").toInt(), 0);
    }

    // A host that still hands a PASSWORD over, writing and consuming the
    // rows in one transaction: the password is used, and nothing of it stays
    // in the embedded files (deleted rows of the session schema are wiped).
    void handedPasswordLeavesNoTraceInTheFiles()
    {
        if (!db::isSqlite(db))
            QSKIP("the server's files are checked with the host program (test_host_program)");
        const QString dir = testdb::locationArgs("dm").value(1);
        auto inFiles = [&](const QByteArray& text) {
            for (const QString& f : QDir(dir).entryList(QDir::Files)) {
                QFile file(dir + u'/' + f);
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                    return true;
            }
            return false;
        };
        const QString control = "Controle-" + QUuid::createUuid().toString(QUuid::Id128);
        writeRows({{"CONTROL", control}});
        QVERIFY(inFiles(control.toUtf8())); // a committed row is found where it lives
        db::execute(db, "DELETE FROM talmo.talmo_session");

        const QString secret = "Segredo-" + QUuid::createUuid().toString(QUuid::Id128);
        {
            db::Transaction tx(db);
            writeRows({{"*BDE*LANGUAGE", "1"}, {"*BDE*PASSWORD", secret}});
            TDataModule_Library dm;
            dm.HandOver("dm");
            QCOMPARE(dm.Param("PASSWORD"), secret);
            tx.commit();
        }
        QVERIFY(!inFiles(secret.toUtf8()));
        QVERIFY(!inFiles(control.toUtf8())); // a deleted row is wiped, not left in free space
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
