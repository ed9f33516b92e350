#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/sqlfunctions.h"
#include "db/core/transaction.h"
#include "support/testdb.h"

#include <QtTest>

// The canonical value forms and the shared-transaction rule on both backends.
class TestDbCore : public QObject {
    Q_OBJECT
    QSqlDatabase db;
private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("core");
        db::execute(db, "CREATE TABLE talmo.t_core (id INTEGER PRIMARY KEY, nome VARCHAR(40), valor "
                        + QString(db::isSqlite(db) ? "REAL" : "NUMERIC(15,2)") + ", quando "
                        + QString(db::isSqlite(db) ? "TEXT" : "TIMESTAMP(0)") + ", dia "
                        + QString(db::isSqlite(db) ? "TEXT" : "DATE") + ")");
    }
    void cleanupTestCase() { testdb::drop("core"); }

    void valuesRoundTrip()
    {
        const QDateTime when(QDate(2026, 12, 15), QTime(10, 30, 59));
        db::execute(db, "INSERT INTO talmo.t_core (id, nome, valor, quando, dia) VALUES (:ID, :nome, :VALOR, :quando, :dia)",
                    {{"id", 1}, {"NOME", QString("")}, {"valor", QVariant::fromValue(Decimal::fromString("100.00"))},
                     {"quando", when}, {"dia", QDate(2026, 12, 16)}});
        db::Query q(db, "SELECT nome, valor, valor / 3 AS terco, quando, dia FROM talmo.t_core WHERE id = :id AND id = :ID");
        q.exec({{"Id", 1}});
        QVERIFY(q.next());
        QVERIFY(q.value("NOME").isNull());          // '' is stored and read as NULL
        QVERIFY(isDecimal(q.value("valor")));
        QCOMPARE(q.value("valor").value<Decimal>().toString(2), QString("100.00"));
        QCOMPARE(q.value("terco").value<Decimal>().toString(2), QString("33.33")); // no integer division
        QCOMPARE(q.value("quando").toDateTime(), when);
        QCOMPARE(q.value("dia").toDate(), QDate(2026, 12, 16));
    }

    void sqlFunctions()
    {
        db::setSessionCompany(db, 7);
        QCOMPARE(db::selectValue(db, "SELECT talmo_get_empresa()").toInt(), 7);
        QCOMPARE(db::selectValue(db, "SELECT talmo_so_numero('12.345.678/0001-90')").toString(), QString("12345678000190"));
        QCOMPARE(db::selectValue(db, "SELECT upper('ação')").toString(), QString("AÇÃO"));
        QCOMPARE(db::selectValue(db, "SELECT talmo_horas(:a, :b)", {{"a", QDateTime(QDate(2026, 1, 1), QTime(12, 30, 59))},
                                                                   {"b", QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0))}})
                     .value<Decimal>().toString(2),
                 QString("2.30"));
        QCOMPARE(db::horas(QDateTime(QDate(2026, 1, 5), QTime(3, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))).toString(2),
                 QString("99.00"));
    }

    void nestedTransactionJoins()
    {
        db::execute(db, "DELETE FROM talmo.t_core");
        {
            db::Transaction outer(db);
            QVERIFY(outer.owns());
            db::execute(db, "INSERT INTO talmo.t_core (id) VALUES (10)");
            {
                db::Transaction inner(db);
                QVERIFY(!inner.owns());
                db::execute(db, "INSERT INTO talmo.t_core (id) VALUES (11)");
                inner.commit(); // must not commit the outer work
            }
            outer.rollback();
        }
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_core").toInt(), 0);
        bool ran = false, committed = false;
        {
            db::Transaction tx(db);
            db::afterTransaction(db, [&](bool c) { ran = true; committed = c; });
            QVERIFY(!ran);
            tx.commit();
        }
        QVERIFY(ran && committed);
    }

    // Statements are reused between queries of the same text: a query still
    // reading keeps its own, a finished one leaves no lock behind, and a
    // connection closed and opened again never gets a dead statement.
    void repeatedStatementsStayIndependent()
    {
        db::execute(db, "DELETE FROM talmo.t_core");
        for (int id : {20, 21, 22})
            db::execute(db, "INSERT INTO talmo.t_core (id) VALUES (:id)", {{"id", id}});
        const QString sql = "SELECT id FROM talmo.t_core WHERE id >= :m ORDER BY id";
        for (int round = 0; round < 2; ++round) {
            db::Query outer(db, sql);
            outer.exec({{"m", 20}});
            QList<int> seen;
            while (outer.next()) {
                seen << outer.value(0).toInt();
                QCOMPARE(db::selectValue(db, sql, {{"m", 22}}).toInt(), 22);
            }
            QCOMPARE(seen, QList<int>({20, 21, 22}));
        }

        // Another connection writes once this one's statements are done.
        QSqlDatabase other = db::openSibling(db, "core_other");
        {
            db::Transaction tx(db);
            QCOMPARE(db::selectValue(db, sql, {{"m", 21}}).toInt(), 21);
            tx.commit();
        }
        db::execute(other, "INSERT INTO talmo.t_core (id) VALUES (:id)", {{"id", 23}});
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_core WHERE id >= :m", {{"m", 20}}).toInt(), 4);

        // Closed and opened again, under the same name and on the same object.
        const QString one = "SELECT 1 + :x AS v";
        QCOMPARE(db::selectValue(other, one, {{"x", 1}}).toInt(), 2);
        other.close();
        QVERIFY(other.open());
        QCOMPARE(db::selectValue(other, one, {{"x", 2}}).toInt(), 3);
        other = QSqlDatabase();
        db::closeConnection("core_other");
        other = db::openSibling(db, "core_other");
        QCOMPARE(db::selectValue(other, one, {{"x", 3}}).toInt(), 4);
        QCOMPARE(db::selectValue(other, sql, {{"m", 23}}).toInt(), 23);
        other = QSqlDatabase();
        db::closeConnection("core_other");
    }

    void badSqlThrows()
    {
        QVERIFY_THROWS_EXCEPTION(db::Error, db::execute(db, "SELECT nada FROM talmo.nao_existe"));
        QVERIFY(db::isIdentifier("talmo_pec.recebimento_gado"));
        QVERIFY(!db::isIdentifier("x; drop table y"));
        QVERIFY(!db::isIdentifier("a b"));
    }
};

QTEST_GUILESS_MAIN(TestDbCore)
#include "test_dbcore.moc"
