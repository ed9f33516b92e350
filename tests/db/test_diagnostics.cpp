// The diagnostics categories: silent unless switched on by logging rules,
// and a refused statement is logged without the values it carried.
#include "db/core/logging.h"
#include "db/core/sql.h"
#include "integration/logging.h"
#include "scale/logging.h"
#include "support/testdb.h"

#include <QtTest>

namespace {
// Shared by the handler and the tests, because a message handler is a plain function with no
// object to keep state in. Each test clears it right after installing capture.
QStringList g_logged;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // The category goes in front of the text, so a line reads "talmo.sql: recusado: ..." and the
    // prefix check further down can tell which category wrote it.
    g_logged << QString::fromLatin1(context.category) + QLatin1String(": ") + message;
}
} // namespace

class TestDiagnostics : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("diag");
        db::execute(db, "CREATE TABLE talmo.t_diag (id INTEGER PRIMARY KEY)");
    }
    void cleanupTestCase()
    {
        QLoggingCategory::setFilterRules(QString());
        // Qt wants no copy of a connection alive when that connection is removed, so the member
        // lets go of it before the drop.
        db = QSqlDatabase();
        testdb::drop("diag");
    }

    void offByDefaultOnByRule()
    {
        const QList<const QLoggingCategory*> categories{&db::lcSql(), &lcScale(), &lcIntegration()};
        QCOMPARE(QString(db::lcSql().categoryName()), QString("talmo.sql"));
        QCOMPARE(QString(lcScale().categoryName()), QString("talmo.scale"));
        QCOMPARE(QString(lcIntegration().categoryName()), QString("talmo.integration"));
        // These checks come before any rule is set: a rule in force would change what the flags
        // answer.
        for (const QLoggingCategory* c : categories) {
            QVERIFY(!c->isDebugEnabled());
            QVERIFY(!c->isInfoEnabled());
            QVERIFY(c->isWarningEnabled());
        }
        // Installing returns the handler that was there; it is put back before g_logged is
        // checked, since a failed check leaves the function at once.
        auto* previous = qInstallMessageHandler(capture);
        g_logged.clear();
        QVERIFY_THROWS_EXCEPTION(db::Error, db::execute(db, "SELECT nada FROM talmo.nao_existe"));
        qInstallMessageHandler(previous);
        QVERIFY(g_logged.isEmpty());

        // A rule switches on just the category it names: talmo.scale starts to answer true and
        // talmo.sql stays off.
        QLoggingCategory::setFilterRules("talmo.scale.debug=true");
        QVERIFY(lcScale().isDebugEnabled());
        QVERIFY(!db::lcSql().isDebugEnabled());
        QLoggingCategory::setFilterRules(QString());
    }

    // The server quotes a value it cannot convert; the password bound to the
    // statement, and one written into a statement, still never reach the log.
    void refusedStatementLoggedWithoutItsValues()
    {
        const QString senha = "Segr3do-da-balanca";
        QLoggingCategory::setFilterRules("talmo.sql.debug=true");
        auto* previous = qInstallMessageHandler(capture);
        g_logged.clear();
        // The column is an integer primary key, so both engines refuse a text bound to it, and the
        // server's message may quote the text.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 db::execute(db, "INSERT INTO talmo.t_diag (id) VALUES (:senha)", {{"senha", senha}}));
        // Here the password is part of the statement's own text and there is no bound value to
        // look for, so blanking the literals has to take it out.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::execute(db, "UPDATE talmo.nao_existe SET senha = '" + senha + "'"));
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // One line for each refused statement, in the order they ran: index 0 is the INSERT and
        // index 1 the UPDATE below.
        QCOMPARE(g_logged.size(), 2);
        for (const QString& line : g_logged) {
            QVERIFY2(line.startsWith("talmo.sql: recusado:"), qPrintable(line));
            QVERIFY2(line.contains("talmo."), qPrintable(line)); // the statement is there
            QVERIFY2(!line.contains(senha), qPrintable(line));
            // The first part of the password is looked for as well, so a line holding it cut short
            // fails too.
            QVERIFY2(!line.contains("Segr3do"), qPrintable(line));
        }
        QVERIFY(g_logged[1].contains("SET senha = '?'"));
        QVERIFY2(g_logged[0].contains("| instrução (INSERT talmo.t_diag):"), qPrintable(g_logged[0]));
        QVERIFY2(g_logged[1].contains("| instrução (UPDATE talmo.nao_existe):"), qPrintable(g_logged[1]));
    }

    void valuesBlankedOutOfAMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted by the server")
            << "invalid input syntax for type integer: \"abc123\"" << QStringList{"abc123"}
            << "invalid input syntax for type integer: \"<valor>\"";
        // With the shorter value replaced first, "(segredo1)" would turn into "(<valor>1)" and
        // keep its last digit.
        QTest::newRow("the longer value first")
            << "Key (x)=(segredo1) exists" << QStringList{"segredo", "segredo1"} << "Key (x)=(<valor>) exists";
        // Two characters are too few to blank: they turn up inside ordinary words and names, and
        // the message would become unreadable.
        QTest::newRow("short values kept") << "no such column: ab" << QStringList{"ab"} << "no such column: ab";
    }
    void valuesBlankedOutOfAMessage()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        QList<QVariant> v;
        for (const QString& s : values)
            v << s;
        QCOMPARE(db::withoutValues(message, v), expected);
    }

    void statementName_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("name");
        QTest::newRow("select") << "SELECT a, b FROM TALMO_PEC.RECEBIMENTO_GADO r WHERE a = :a"
                                << "SELECT talmo_pec.recebimento_gado";
        // The comment in front holds the word WHERE, so comments have to be skipped before the
        // verb and the table are looked for.
        QTest::newRow("markers") << "/* Clausula WHERE */\nselect 1 from talmo.t -- x\n"
                                 << "SELECT talmo.t";
        QTest::newRow("insert") << "insert into talmo_mat.integracao_log (a) values ('segredo')"
                                << "INSERT talmo_mat.integracao_log";
        QTest::newRow("delete") << "DELETE FROM talmo.t WHERE senha = 'x'"
                                << "DELETE talmo.t";
        // For a verb without a known place for its table the name is the verb alone, so nothing of
        // the arguments gets into it.
        QTest::newRow("other") << "CALL talmo.proc('x')"
                               << "CALL";
    }
    void statementName()
    {
        QFETCH(QString, sql);
        QFETCH(QString, name);
        QCOMPARE(db::statementName(sql), name);
    }

    void literalsOfAStatement()
    {
        // A doubled quote is a quote inside the literal and not its end: 'it''s secret' is one
        // literal and becomes a single '?'.
        QCOMPARE(db::withoutLiterals("ALTER ROLE x WITH PASSWORD 'it''s secret' VALID UNTIL 'infinity'"),
                 QString("ALTER ROLE x WITH PASSWORD '?' VALID UNTIL '?'"));
        QCOMPARE(db::withoutLiterals("SELECT 1 FROM t WHERE a = :a"), QString("SELECT 1 FROM t WHERE a = :a"));
        // A literal left open is blanked to the end of the text and closed, so a statement cut in
        // the middle shows nothing of it.
        QCOMPARE(db::withoutLiterals("SELECT 'open"), QString("SELECT '?'"));
    }
};

QTEST_GUILESS_MAIN(TestDiagnostics)
#include "test_diagnostics.moc"
