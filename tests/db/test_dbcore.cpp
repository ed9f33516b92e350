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
