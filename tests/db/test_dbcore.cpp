/*
 * Qt Test program that runs one set of checks against SQLite or a database server, whichever the
 * test support opens, and branches where the two differ. One connection is opened before the first
 * test and shared by the slots, which Qt Test runs in the order they are declared. Tests that
 * count rows in the common table empty it first, because rows stay behind from one slot to the
 * next; two others build tables of their own. Where behaviour between connections matters, a
 * sibling connection is opened and closed inside the test. Expected values are either fixed or
 * taken from a second way of reading the same data.
 */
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
        // The key is the one column that must be given, so later tests can insert bare ids. The
        // other column types follow the backend, since SQLite has no date or exact decimal
        // storage.
        db::execute(db,
                    "CREATE TABLE talmo.t_core (id INTEGER PRIMARY KEY, nome VARCHAR(40), valor "
                        + QString(db::isSqlite(db) ? "REAL" : "NUMERIC(15,2)") + ", quando "
                        + QString(db::isSqlite(db) ? "TEXT" : "TIMESTAMP(0)") + ", dia "
                        + QString(db::isSqlite(db) ? "TEXT" : "DATE") + ")");
    }
    void cleanupTestCase() { testdb::drop("core"); }

    void valuesRoundTrip()
    {
        // Whole seconds on purpose: the server column is TIMESTAMP(0), so a value with
        // milliseconds would not come back equal.
        const QDateTime when(QDate(2026, 12, 15), QTime(10, 30, 59));
        // Placeholders and binding keys differ in case (:ID with "id", :nome with "NOME"), so the
        // insert succeeds only if names are matched without regard to case.
        db::execute(
            db, "INSERT INTO talmo.t_core (id, nome, valor, quando, dia) VALUES (:ID, :nome, :VALOR, :quando, :dia)",
            {{"id", 1},
             {"NOME", QString("")},
             {"valor", QVariant::fromValue(Decimal::fromString("100.00"))},
             {"quando", when},
             {"dia", QDate(2026, 12, 16)}});
        // The parameter appears twice in different case, and the single binding below has to fill
        // both places.
        db::Query q(
            db, "SELECT nome, valor, valor / 3 AS terco, quando, dia FROM talmo.t_core WHERE id = :id AND id = :ID");
        q.exec({{"Id", 1}});
        QVERIFY(q.next());
        QVERIFY(q.value("NOME").isNull()); // '' is stored and read as NULL
        QVERIFY(isDecimal(q.value("valor")));
        QCOMPARE(q.value("valor").value<Decimal>().toString(2), QString("100.00"));
        QCOMPARE(q.value("terco").value<Decimal>().toString(2), QString("33.33")); // no integer division
        QCOMPARE(q.value("quando").toDateTime(), when);
        QCOMPARE(q.value("dia").toDate(), QDate(2026, 12, 16));
    }

    void sqlFunctions()
    {
        // The company is set on this connection and read back through the SQL function on the same
        // one.
        db::setSessionCompany(db, 7);
        QCOMPARE(db::selectValue(db, "SELECT talmo_get_empresa()").toInt(), 7);
        // Everything but digits is removed: the dots, the slash and the hyphen go and fourteen
        // digits remain.
        QCOMPARE(db::selectValue(db, "SELECT talmo_so_numero('12.345.678/0001-90')").toString(),
                 QString("12345678000190"));
        // SQLite's built-in upper() changes ASCII letters only, so there the accented result
        // depends on a replacement function being registered on the connection.
        QCOMPARE(db::selectValue(db, "SELECT upper('ação')").toString(), QString("AÇÃO"));
        // The result is hours and minutes, not a decimal fraction: 12:30:59 minus 10:00:00 gives
        // 2.30, not 2.5, and the 59 seconds are dropped rather than rounded up.
        QCOMPARE(db::selectValue(db, "SELECT talmo_horas(:a, :b)",
                                 {{"a", QDateTime(QDate(2026, 1, 1), QTime(12, 30, 59))},
                                  {"b", QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0))}})
                     .value<Decimal>()
                     .toString(2),
                 QString("2.30"));
        // Days are turned into hours with no wrap at 24: four days and three hours make 4 * 24 + 3
        // = 99. This calls the C++ function directly, not the SQL one.
        QCOMPARE(
            db::horas(QDateTime(QDate(2026, 1, 5), QTime(3, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))).toString(2),
            QString("99.00"));
    }

    void nestedTransactionJoins()
    {
        // Rows left by an earlier test would spoil the count of zero checked after the rollback.
        db::execute(db, "DELETE FROM talmo.t_core");
        {
            db::Transaction outer(db);
            QVERIFY(outer.owns());
            db::execute(db, "INSERT INTO talmo.t_core (id) VALUES (10)");
            {
                // A transaction opened while another is active on the connection joins it and does
                // not own it, so the decision stays with the outer one.
                db::Transaction inner(db);
                QVERIFY(!inner.owns());
                db::execute(db, "INSERT INTO talmo.t_core (id) VALUES (11)");
                inner.commit(); // must not commit the outer work
            }
            outer.rollback();
        }
        // Row 11 has to be gone as well as row 10; had the inner commit reached the database, the
        // rollback would have come too late for both.
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_core").toInt(), 0);
        // Declared outside the block because the callback writes to them by reference and may run
        // as late as the end of the transaction's scope.
        bool ran = false, committed = false;
        {
            db::Transaction tx(db);
            db::afterTransaction(db, [&](bool c) {
                ran = true;
                committed = c;
            });
            // Registering inside an open transaction must only store the callback; running it now
            // would report an outcome that is not yet known.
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
        // The second round starts after the first round's queries are finished, so it covers a
        // statement taken up again, while the loop inside covers one still in use.
        for (int round = 0; round < 2; ++round) {
            db::Query outer(db, sql);
            outer.exec({{"m", 20}});
            QList<int> seen;
            while (outer.next()) {
                seen << outer.value(0).toInt();
                // Runs the same text with another binding while the outer query is halfway. If
                // both shared one statement, this would move the outer position and the list would
                // not be 20, 21, 22.
                QCOMPARE(db::selectValue(db, sql, {{"m", 22}}).toInt(), 22);
            }
            QCOMPARE(seen, QList<int>({20, 21, 22}));
        }

        // Another connection writes once this one's statements are done.
        QSqlDatabase other = db::openSibling(db, "core_other");
        {
            db::Transaction tx(db);
            // Rows 21 and 22 both match but one value is taken, so the statement can stop before
            // its end; it must still not hold up the write that follows.
            QCOMPARE(db::selectValue(db, sql, {{"m", 21}}).toInt(), 21);
            tx.commit();
        }
        db::execute(other, "INSERT INTO talmo.t_core (id) VALUES (:id)", {{"id", 23}});
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_core WHERE id >= :m", {{"m", 20}}).toInt(), 4);

        // Closed and opened again, under the same name and on the same object.
        const QString one = "SELECT 1 + :x AS v";
        // The operand changes on each run (1, 2, 3), so an answer left over from an earlier run
        // cannot pass for the right one.
        QCOMPARE(db::selectValue(other, one, {{"x", 1}}).toInt(), 2);
        // The connection name and the object stay the same across this close, so neither can tell
        // a kept statement that its database handle is gone.
        other.close();
        QVERIFY(other.open());
        QCOMPARE(db::selectValue(other, one, {{"x", 2}}).toInt(), 3);
        // Qt expects no QSqlDatabase copy to be in use when a connection is removed, so the handle
        // is emptied before the connection is closed by name.
        other = QSqlDatabase();
        db::closeConnection("core_other");
        other = db::openSibling(db, "core_other");
        QCOMPARE(db::selectValue(other, one, {{"x", 3}}).toInt(), 4);
        // This text was already run on the first connection; here it has to run on a statement
        // belonging to the new one.
        QCOMPARE(db::selectValue(other, sql, {{"m", 23}}).toInt(), 23);
        other = QSqlDatabase();
        db::closeConnection("core_other");
    }

    // A result read into memory converts each value exactly as the query
    // hands it out one at a time (same type, same value), and tells what a
    // value will become without converting it.
    void resultRowsConvertAsReadOneByOne_data()
    {
        QTest::addColumn<QString>("sqliteType");
        QTest::addColumn<QString>("serverType");
        QTest::addColumn<QStringList>("values");       // SQL literals, one row each
        QTest::addColumn<QStringList>("serverValues"); // when the server needs others
        QTest::addColumn<QString>("column");           // what the SELECT reads of c
        QTest::addColumn<QString>("serverColumn");     // when the server needs another
        // SQLite keeps 'abc' and '' as text even in a REAL column, so one column can yield mixed
        // types. A NUMERIC column refuses them, hence the shorter server list.
        QTest::newRow("numbers") << "REAL"
                                 << "NUMERIC(15,2)"
                                 << QStringList{"12.5", "3", "1234.56", "-0.01", "NULL", "'abc'", "''"}
                                 << QStringList{"12.5", "3", "1234.56", "-0.01", "NULL"} << "c"
                                 << "";
        // Real dates stand beside near misses: a day that does not exist, hour 24, a one-digit
        // month. No result is fixed here; both ways of reading just have to agree on each.
        QTest::newRow("texts") << "TEXT"
                               << "VARCHAR(40)"
                               << QStringList{"'2026-12-01'",
                                              "'2026-12-01 08:00:00'",
                                              "'2026-12-01T08:00:00'",
                                              "'2026-02-30'",
                                              "'2026-12-01 24:00:00'",
                                              "''",
                                              "'ação'",
                                              "'12.5'",
                                              "12.5",
                                              "7",
                                              "NULL",
                                              "'2026-1-01'"}
                               << QStringList{} << "c"
                               << "";
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating
        // point would show as a changed last digit. The 2.5 stays fractional in SQLite, while
        // BIGINT rounds it.
        QTest::newRow("integers") << "INTEGER"
                                  << "BIGINT" << QStringList{"9007199254740993", "-5", "0", "NULL", "2.5"}
                                  << QStringList{} << "c"
                                  << "";
        QTest::newRow("dates") << "TEXT"
                               << "DATE" << QStringList{"'2026-12-01'", "NULL", "'1999-01-31'"} << QStringList{} << "c"
                               << "";
        // Midnight is included because it is the date-time most easily taken for a plain date.
        QTest::newRow("date-times") << "TEXT"
                                    << "TIMESTAMP(0)"
                                    << QStringList{"'2026-12-01 08:00:00'", "'2026-12-01 00:00:00'", "NULL"}
                                    << QStringList{} << "c"
                                    << "";
        // The server needs its own literals because x'...' means a bit string there. The empty
        // value next to NULL checks that the two are treated alike by both ways of reading.
        QTest::newRow("bytes") << "BLOB"
                               << "BYTEA" << QStringList{"x'00ff'", "x''", "NULL"}
                               << QStringList{"'\\x00ff'::bytea", "''::bytea", "NULL"} << "c"
                               << "";
        // Without a declared type SQLite names the column after the first
        // row's value.
        QTest::newRow("expression") << "INTEGER"
                                    << "INTEGER" << QStringList{"1", "2", "3", "4"} << QStringList{}
                                    << "CASE c WHEN 1 THEN 5 WHEN 2 THEN 'x' WHEN 3 THEN 2.5 END"
                                    << "CASE c WHEN 1 THEN 5 WHEN 3 THEN 2.5 END";
        // The first row is NULL and so says nothing about the type; a date and then a date-time
        // follow in the same column.
        QTest::newRow("expression of dates")
            << "INTEGER"
            << "INTEGER" << QStringList{"1", "2", "3"} << QStringList{}
            << "CASE c WHEN 1 THEN NULL WHEN 2 THEN '2026-01-02' ELSE '2026-01-03 10:00:00' END"
            << "";
    }
    void resultRowsConvertAsReadOneByOne()
    {
        QFETCH(QString, sqliteType);
        QFETCH(QString, serverType);
        QFETCH(QStringList, values);
        QFETCH(QStringList, serverValues);
        QFETCH(QString, column);
        QFETCH(QString, serverColumn);
        const bool lite = db::isSqlite(db);
        if (!lite && !serverValues.isEmpty())
            values = serverValues;
        if (!lite && !serverColumn.isEmpty())
            column = serverColumn;
        // The table is built again for each data row, since the type of c changes.
        db::execute(db, "DROP TABLE IF EXISTS talmo.t_raw");
        db::execute(
            db, QString("CREATE TABLE talmo.t_raw (k INTEGER PRIMARY KEY, c %1)").arg(lite ? sqliteType : serverType));
        // Keys start at 1 and follow the list, so ordering by k returns the rows in the order of
        // the values. The literals go into the text unbound so that the database itself decides
        // how to store them.
        for (int k = 0; k < values.size(); ++k)
            db::execute(db, QString("INSERT INTO talmo.t_raw (k, c) VALUES (%1, %2)").arg(k + 1).arg(values[k]));
        const QString sql = QString("SELECT k, %1 AS v, c FROM talmo.t_raw WHERE k >= :k ORDER BY k").arg(column);

        // The reference: each value is read singly through the query, and the in-memory result is
        // measured against it.
        db::Query one(db, sql);
        one.exec({{"k", 0}});
        QList<QVariantList> expected;
        while (one.next())
            expected << QVariantList{one.value(0), one.value(1), one.value(2)};
        // Without this check an empty result on both sides would pass, as the comparing loops
        // would have nothing to do.
        QCOMPARE(expected.size(), values.size());

        db::Query all(db, sql);
        all.exec({{"k", 0}});
        const std::unique_ptr<db::ResultRows> rows = all.fetchAll();
        QVERIFY(!all.next()); // the result is done with
        QCOMPARE(rows->rowCount(), int(expected.size()));
        QCOMPARE(rows->columnCount(), 3);
        // Works out the expected kind from the reference value. Decimal is tested before the
        // switch because it is not one of Qt's built-in types with a constant to switch on.
        auto kindOf = [](const QVariant& v) {
            using Kind = db::ResultRows::Kind;
            if (!v.isValid())
                return Kind::Null;
            if (isDecimal(v))
                return Kind::Decimal;
            switch (v.typeId()) {
            case QMetaType::QString: return Kind::Text;
            case QMetaType::LongLong: return Kind::Integer;
            case QMetaType::QDate: return Kind::Date;
            case QMetaType::QDateTime: return Kind::DateTime;
            default: return Kind::Other;
            }
        };
        // One vector serves for all rows, so readRow has to replace what the previous row left in
        // it.
        std::vector<QVariant> row;
        for (int r = 0; r < rows->rowCount(); ++r) {
            rows->readRow(r, row);
            for (int c = 0; c < 3; ++c) {
                const QVariant want = expected[r][c];
                const QVariant got = rows->value(r, c);
                const QByteArray where = QByteArray("row ") + QByteArray::number(r) + " column " + QByteArray::number(c)
                    + ": " + want.typeName() + " " + want.toString().toUtf8();
                // Types are compared before values because QVariant equality converts between
                // numeric types: an integer 3 and a double 3.0 would count as equal.
                QVERIFY2(got.metaType() == want.metaType(), where + " read as " + got.typeName());
                if (isDecimal(want))
                    QVERIFY2(got.value<Decimal>() == want.value<Decimal>(), where);
                else
                    QVERIFY2(got == want, where);
                QVERIFY2(row[size_t(c)].metaType() == want.metaType(), where);
                QVERIFY2(rows->kind(r, c) == kindOf(want), where);
            }
        }
    }

    // A row that fails while the result is read fails the whole read, and
    // the statement runs again afterwards.
    void readingStopsAtAFailingRow()
    {
        db::execute(db, "DELETE FROM talmo.t_core");
        for (int id : {30, 31, 32})
            db::execute(db, "INSERT INTO talmo.t_core (id) VALUES (:id)", {{"id", id}});
        const bool lite = db::isSqlite(db);
        // Rows 30 and 31 succeed and row 32 fails, so the error comes after good rows. SQLite
        // overflows on abs() of the smallest 64-bit integer, written as a subtraction because its
        // digits alone do not fit an integer literal; the server divides by 32 - 32.
        const QString sql = lite ? "SELECT id, CASE WHEN id = 32 THEN abs(-9223372036854775807 - 1) ELSE id END AS v "
                                   "FROM talmo.t_core WHERE id <= :ate ORDER BY id"
                                 : "SELECT id, 10 / (32 - id) AS v FROM talmo.t_core WHERE id <= :ate ORDER BY id";
        try {
            // Both exec and fetchAll stand inside the try, so the error may surface in either one.
            db::Query q(db, sql);
            q.exec({{"ate", 32}});
            q.fetchAll();
            QFAIL("a failing row was read");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(lite ? "integer overflow" : "division by zero"), qPrintable(e.message()));
        }
        // Same text as the failed run, with the bound now at 31 so the failing row is left out:
        // two rows are expected, and index 1 holds id 31.
        db::Query q(db, sql);
        q.exec({{"ate", 31}});
        const auto rows = q.fetchAll();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->value(1, 0).toLongLong(), 31);
    }

    // On the server a statement is prepared once per connection and kept:
    // running it again prepares nothing more, two queries of one text reading
    // at once each have their own, a connection closed and opened again
    // prepares afresh (also inside a transaction), and a table changed by
    // another connection is read with its new columns.
    void serverStatementsPreparedOnce()
    {
        if (db::isSqlite(db))
            QSKIP("prepared statements kept by the server");
        db::execute(db, "CREATE TABLE talmo.t_kept (id INTEGER PRIMARY KEY, nome VARCHAR(10))");
        // The SQL comment is a marker: the server keeps the statement text, so the count below can
        // find this query among others.
        const QString sql = "SELECT * FROM talmo.t_kept WHERE id >= :id /* kept */ ORDER BY id";
        // pg_prepared_statements lists the statements of the session that asks, so the connection
        // to be examined is passed in.
        auto prepared = [](QSqlDatabase c) {
            return db::selectValue(c, "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%/* kept */%'")
                .toInt();
        };
        QSqlDatabase other = db::openSibling(db, "core_kept");
        for (int i = 0; i < 5; ++i)
            db::selectValue(other, sql, {{"id", i}});
        QCOMPARE(prepared(other), 1);
        {
            // The first query is still open when the second runs, so it cannot lend its statement
            // and a second one is prepared.
            db::Query a(other, sql);
            a.exec({{"id", 0}});
            db::Query b(other, sql);
            b.exec({{"id", 0}});
            QCOMPARE(prepared(other), 2);
        }
        // The queries are gone but their statements are kept for later use, so the count stays at
        // two.
        QCOMPARE(prepared(other), 2);

        // Closing ends the server session and its prepared statements with it; a name remembered
        // from before would no longer exist there.
        other.close();
        QVERIFY(other.open());
        {
            db::Transaction tx(other);
            db::execute(other, "INSERT INTO talmo.t_kept (id, nome) VALUES (:id, 'x')", {{"id", 90}});
            QCOMPARE(db::selectValue(other, sql, {{"id", 90}}).toInt(), 90);
            tx.commit();
        }
        QCOMPARE(prepared(other), 1);
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_kept WHERE id = :id", {{"id", 90}}).toInt(), 1);

        // PostgreSQL refuses to run a prepared SELECT * whose result columns have changed, so the
        // next run has to recover by preparing again.
        db::execute(db, "ALTER TABLE talmo.t_kept ADD COLUMN extra INTEGER");
        {
            db::Query again(other, sql);
            again.exec({{"id", 0}});
            QCOMPARE(again.columnCount(), 3);
            QVERIFY(again.next());
            QCOMPARE(again.value("nome").toString(), QString("x"));
        }
        for (int vez = 0; vez < 2; ++vez) {
            // Kept again with the columns it has now, and read by them.
            db::Query kept(other, sql);
            kept.exec({{"id", 0}});
            QCOMPARE(kept.columnCount(), 3);
            QCOMPARE(kept.columnName(2), QString("extra"));
            QVERIFY(kept.next());
            QCOMPARE(kept.value("nome").toString(), QString("x"));
            // The row was inserted before the column was added, so its value is NULL.
            QVERIFY(kept.value("extra").isNull());
            QCOMPARE(kept.fetchAll()->columnCount(), 3);
        }
        other = QSqlDatabase();
        db::closeConnection("core_kept");
    }

    // Names that reach SQL text from calling code: plain identifiers,
    // optionally schema-qualified, nothing else.
    void identifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("qualified") << "talmo_pec.recebimento_gado" << true;
        // Blanks around a name are accepted, so a true answer does not mean the text is already
        // trimmed.
        QTest::newRow("plain, blanks around") << "  _nome1 " << true;
        QTest::newRow("three parts") << "a.b.c" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("statement") << "x; drop table y" << false;
        QTest::newRow("blank inside") << "a b" << false;
        QTest::newRow("digit first") << "1a" << false;
        QTest::newRow("trailing dot") << "talmo." << false;
        QTest::newRow("two dots") << "a..b" << false;
        // Letters outside plain ASCII are refused, although a database may allow them in names.
        QTest::newRow("accent") << "situação" << false;
        QTest::newRow("quote") << "a\"b" << false;
    }
    void identifiers()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(db::isIdentifier(name), accepted);
    }

    void badSqlThrows()
    {
        // Covers failure at the statement itself: an unknown table must raise db::Error rather
        // than return quietly.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::execute(db, "SELECT nada FROM talmo.nao_existe"));
        QVERIFY(db::isIdentifier("talmo_pec.recebimento_gado"));
        QVERIFY(!db::isIdentifier("x; drop table y"));
        QVERIFY(!db::isIdentifier("a b"));
    }
};

// Runs with a core application and no GUI. The generated moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestDbCore)
#include "test_dbcore.moc"
