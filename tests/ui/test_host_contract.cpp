// What a host may rely on, through the real module: the module's work joins
// a transaction the host has open (whatever opened it), the module never
// ends it, and after LibExit and unloading nothing of the module is left on
// the host's connection.
#include "db/core/sql.h"
#include "support/modulehost.h"
#include "support/testdb.h"

#include <QSqlDriver>
#include <QTableView>
#include <QtTest>

class TestHostContract : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    int handOverRows() { return db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session").toInt(); }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("contract", true);
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("contract");
    }

    // A host transaction left open holds the module's work: here the
    // hand-over rows (written beforehand) that DBSync deletes come back when
    // the host rolls back, and are gone for good only when the host commits.
    void moduleWorkJoinsTheHostsTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("host commits") << true;
        QTest::newRow("host rolls back") << false;
    }
    void moduleWorkJoinsTheHostsTransaction()
    {
        QFETCH(bool, commit);
        db::execute(db, "DELETE FROM talmo.talmo_session");
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)");
        db::execute(db,
                    "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', '1', 2)");
        ModuleHost host;
        QVERIFY(db.transaction()); // not through the module's code
        host.dbSyncRaw(db.connectionName().toUtf8().constData());
        QCOMPARE(handOverRows(), 0);
        host.open(false);
        QVERIFY(ModuleHost::topLevel("F_RecebimentoGado"));
        host.libExit();
        QVERIFY(commit ? db.commit() : db.rollback());
        QCOMPARE(handOverRows(), commit ? 0 : 2);
    }

    // The connection outlives the module: after LibExit and unloading, the
    // host keeps using it and ends its transaction (and closes it when the
    // test's database goes).
    void connectionOutlivesTheModule()
    {
        const QString name = db.connectionName();
        QVERIFY(db.transaction());
        {
            ModuleHost host;
            host.dbSync(db, {});
            host.open(false);
            auto* list = ModuleHost::topLevel("F_RecebimentoGado");
            QVERIFY(list && list->findChild<QTableView*>("DBGrid1"));
        } // LibExit, unload
        QVERIFY(db.driver()->children().isEmpty());
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('x', 'y', 1)");
        QVERIFY(db.commit());
        QCoreApplication::processEvents();
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session WHERE name = 'x'").toInt(), 1);
        QCOMPARE(QSqlDatabase::database(name, false).driver(), db.driver());
    }
};

QTEST_MAIN(TestHostContract)
#include "test_host_contract.moc"
