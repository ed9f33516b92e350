// One statement text for both engines, the transaction state as the engine
// reports it (a transaction opened by someone else is joined, and work
// waiting on it runs when it ends, with the right outcome), and savepoints.
#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "support/testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestEngine : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    int count(const QString& where = "1 = 1")
    {
        return db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_eng WHERE " + where).toInt();
    }
    // A transaction opened without this layer, as a host of its own would.
    void raw(const char* sql)
    {
        QSqlQuery q(db);
        QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("engine");
        const bool lite = db::isSqlite(db);
        db::execute(db,
                    QString("CREATE TABLE talmo.t_eng (id INTEGER PRIMARY KEY, lote INTEGER, nome VARCHAR(20), "
                            "valor %1, dia %2, quando %3)")
                        .arg(lite ? "REAL" : "NUMERIC(15,2)", lite ? "TEXT" : "DATE", lite ? "TEXT" : "TIMESTAMP(0)"));
        const QList<std::tuple<int, QVariant, QString, QString>> rows{
            {1, 40, "b", "280.00"}, {2, 3, "a", "320.50"}, {3, 12, "c", "0.25"}, {4, QVariant(), "", "-7"}};
        for (const auto& [id, lote, nome, valor] : rows)
            db::execute(
                db,
                "INSERT INTO talmo.t_eng (id, lote, nome, valor, dia, quando) VALUES (:id, :lote, :nome, :valor, :dia, :quando)",
                {{"id", id},
                 {"lote", lote},
                 {"nome", nome},
                 {"valor", QVariant::fromValue(Decimal::fromString(valor))},
                 {"dia", QDate(2026, 3, 1)},
                 {"quando", QDateTime(QDate(2026, 2, 28), QTime(23, 30, 5))}});
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("engine");
    }

    // Each expression is written once and gives the same text on both.
    void oneStatementText_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected"); // "" reads as null
        QTest::newRow("lpad of an integer") << "lpad(lote, 4, '0')" << 2 << "0003";
        QTest::newRow("lpad cuts to the first characters") << "lpad(lote, 1, '0')" << 1 << "4";
        QTest::newRow("lpad of a decimal in its plain form") << "lpad(valor, 7, '*')" << 2 << "**320.5";
        QTest::newRow("lpad of a whole decimal") << "lpad(valor, 5, '0')" << 1 << "00280";
        QTest::newRow("lpad of a text with a longer pad") << "lpad(nome, 4, 'xy')" << 1 << "xyxb";
        QTest::newRow("lpad of null") << "lpad(lote, 3, '0')" << 4 << "";
        QTest::newRow("lpad to nothing") << "lpad(nome, 0, '0')" << 1 << "";
        QTest::newRow("to_char of a date") << "to_char(dia, 'DD/MM/YYYY')" << 1 << "01/03/2026";
        QTest::newRow("to_char of a date-time")
            << "to_char(quando, 'DD/MM/YYYY HH24:MI:SS')" << 1 << "28/02/2026 23:30:05";
        QTest::newRow("to_char short year, lower case") << "to_char(quando, 'yy-mm-dd')" << 1 << "26-02-28";
        QTest::newRow("to_char of a date at midnight") << "to_char(dia, 'HH24:MI')" << 1 << "00:00";
        QTest::newRow("days after a date") << "to_char(talmo_soma_dias(dia, 30), 'DD/MM/YYYY')" << 1 << "31/03/2026";
        QTest::newRow("days before a date") << "to_char(talmo_soma_dias(dia, -1), 'DD/MM/YYYY')" << 1 << "28/02/2026";
        QTest::newRow("half a day after a date-time")
            << "to_char(talmo_soma_dias(quando, 0.5), 'DD/MM/YYYY HH24:MI:SS')" << 1 << "01/03/2026 11:30:05";
        QTest::newRow("whole number as text") << "talmo_numero_texto(valor)" << 1 << "280";
        QTest::newRow("decimal as text") << "talmo_numero_texto(valor)" << 3 << "0.25";
        QTest::newRow("negative as text") << "talmo_numero_texto(valor)" << 4 << "-7";
    }
    void oneStatementText()
    {
        QFETCH(QString, expr);
        QFETCH(int, id);
        QFETCH(QString, expected);
        const QVariant v = db::selectValue(db, "SELECT " + expr + " AS r FROM talmo.t_eng WHERE id = :id",
                                           {{"id", id}});
        QCOMPARE(v.toString(), expected);
        QCOMPARE(v.isNull(), expected.isEmpty());
    }

    void stringAggregation_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("numbers in order, nulls left out")
            << "SELECT string_agg(x.lote, ',') FROM (SELECT lote FROM talmo.t_eng ORDER BY lote) x"
            << "3,12,40";
        QTest::newRow("decimals in their plain form")
            << "SELECT string_agg(x.valor, ' | ') FROM (SELECT valor FROM talmo.t_eng WHERE id < 3 ORDER BY id) x"
            << "280 | 320.5";
        QTest::newRow("texts") << "SELECT string_agg(x.nome, ';') FROM (SELECT nome FROM talmo.t_eng ORDER BY nome) x"
                               << "a;b;c";
        QTest::newRow("no rows is null") << "SELECT string_agg(lote, ',') FROM talmo.t_eng WHERE id > 99"
                                         << "";
    }
    void stringAggregation()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(db::selectValue(db, sql).toString(), expected);
    }

    // A transaction opened past this layer is the engine's to report: it is
    // joined, never committed here, and work waiting on it runs once it
    // ends, told whether it committed.
    void foreignTransactionIsJoinedAndAwaited_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    void foreignTransactionIsJoinedAndAwaited()
    {
        QFETCH(bool, commit);
        db::execute(db, "DELETE FROM talmo.t_eng WHERE id >= 100");
        QVERIFY(!db::inTransaction(db));
        raw("BEGIN");
        QVERIFY(db::inTransaction(db));
        int ran = 0;
        bool committed = !commit;
        {
            db::Transaction tx(db);
            QVERIFY(!tx.owns());
            db::execute(db, "INSERT INTO talmo.t_eng (id) VALUES (100)");
            db::afterTransaction(db, [&](bool c) {
                ++ran;
                committed = c;
            });
            tx.commit(); // a joiner's commit leaves the transaction open
        }
        QVERIFY(db::inTransaction(db));
        QCOMPARE(ran, 0);
        raw(commit ? "COMMIT" : "ROLLBACK");
        QVERIFY(!db::inTransaction(db));
        // The engine's notice runs it on the next turn of the event loop;
        // where there is none, the next transaction here settles it.
        QCoreApplication::processEvents();
        {
            db::Transaction next(db);
            next.commit();
        }
        QCOMPARE(ran, 1);
        QCOMPARE(committed, commit);
        QCOMPARE(count("id = 100"), commit ? 1 : 0);
        db::settleTransactions();
        QCOMPARE(ran, 1); // once
    }

    // Work waiting on a foreign transaction is dropped with the module's
    // release, and nothing of it runs later.
    void releaseForgetsWhatCannotBeSettled()
    {
        raw("BEGIN");
        bool ran = false;
        db::afterTransaction(db, [&](bool) { ran = true; });
        db::releaseTransactionWork();
        raw("ROLLBACK");
        QCoreApplication::processEvents();
        db::settleTransactions();
        {
            db::Transaction next(db);
            next.commit();
        }
        QVERIFY(!ran);
    }

    // A failed step under a savepoint undoes only its own work and leaves
    // the transaction usable (on the server a failed statement would spoil
    // it); outside a transaction the savepoint does nothing.
    void savepointKeepsTheTransactionUsable()
    {
        db::execute(db, "DELETE FROM talmo.t_eng WHERE id >= 100");
        {
            db::Transaction tx(db);
            db::execute(db, "INSERT INTO talmo.t_eng (id) VALUES (101)");
            {
                db::Savepoint sp(db, "talmo_teste");
                QVERIFY(sp.active());
                db::execute(db, "INSERT INTO talmo.t_eng (id) VALUES (102)");
                QVERIFY_THROWS_EXCEPTION(db::Error, db::execute(db, "INSERT INTO talmo.t_eng (id) VALUES (101)"));
            } // rolled back to the savepoint
            db::execute(db, "INSERT INTO talmo.t_eng (id) VALUES (103)");
            {
                db::Savepoint sp(db, "talmo_teste");
                db::execute(db, "INSERT INTO talmo.t_eng (id) VALUES (104)");
                sp.release();
            }
            tx.commit();
        }
        QCOMPARE(count("id >= 100"), 3);
        QCOMPARE(count("id = 102"), 0);

        db::Savepoint outside(db, "talmo_teste");
        QVERIFY(!outside.active());
        outside.release();
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Savepoint(db, "x; DROP TABLE talmo.t_eng"));
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
