// The programs as they are run from a shell: --help answers anywhere, even
// without a display, and a wrong argument is named in one line; and the
// database tests themselves, run by hand without their server.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QtTest>

#include "talmo_version.h"

namespace {

// The defaults describe a run that gave no result: a program that did not finish in time keeps
// terminou false and codigo -1, with both texts empty.
struct Saida {
    bool terminou = false; // ended normally (not killed, not aborted)
    int codigo = -1;
    QString out, err;
};

// An environment without any window system: no display, no platform chosen.
QProcessEnvironment semTela()
{
    // This is a copy, so the removals reach the child process and leave the test's own environment
    // as it was.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    return env;
}

// Runs a program from the build folder to its end and collects what it wrote. The wait is up to
// two minutes; it also fails when the program could not be started, and then the caller gets the
// defaults of Saida.
Saida roda(const QString& programa, const QStringList& args, const QProcessEnvironment& env = semTela())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALMO_BIN_DIR "/") + programa, args);
    Saida s;
    if (!p.waitForFinished(120000)) {
        // After the kill the second wait collects the dead child, so p is not destroyed with a
        // process still running.
        p.kill();
        p.waitForFinished();
        return s;
    }
    // An exit code means something only after a normal exit, which is why the tests check terminou
    // before they look at codigo.
    s.terminou = p.exitStatus() == QProcess::NormalExit;
    s.codigo = p.exitCode();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// A loopback port with nothing listening on it.
int portaFechada()
{
    // With no port given, the system picks a free one. The number is read while the server
    // listens; the server then closes as s is destroyed, so a later connection to that port finds
    // no listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void help_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("mostra"); // an option the help lists
        // The row name does double duty: help() cuts the option out of it, so it must stay
        // "program option" with a single blank between the two.
        for (const char* h : {"--help", "-h"}) {
            QTest::addRow("talmo-host %s", h) << "host/talmo-host"
                                              << "--postgres";
            QTest::addRow("talmo-db %s", h) << "tools/talmo-db"
                                            << "--generate";
            QTest::addRow("talmo-integra %s", h) << "tools/talmo-integra"
                                                 << "--contingencia";
            QTest::addRow("talmo-scale-sim %s", h) << "tools/talmo-scale-sim"
                                                   << "--format";
            QTest::addRow("talmo-scale-probe %s", h) << "tools/talmo-scale-probe"
                                                     << "--estacao";
        }
    }

    void help()
    {
        QFETCH(QString, programa);
        QFETCH(QString, mostra);
        // Takes all that follows the first blank: "talmo-db -h" gives "-h".
        const QString opcao = QString::fromLatin1(QTest::currentDataTag()).section(u' ', 1);
        const Saida s = roda(programa, {opcao});
        QVERIFY2(s.terminou, qPrintable(s.err));
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.contains(mostra), qPrintable(s.out));
        // A complaint about the missing display would land here, so an empty stderr also shows
        // that help was printed without needing one.
        QVERIFY2(s.err.isEmpty(), qPrintable(s.err));
        // In Portuguese, the module's default language, headings included;
        // the options keep their names.
        QVERIFY2(s.out.contains(QRegularExpression("[Uu]so: ")), qPrintable(s.out));
        // The case is left open because the sentence may start with a capital or follow other
        // text.
        QVERIFY2(s.out.contains(QRegularExpression("mostra esta ajuda", QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(s.out));
        QVERIFY2(s.out.contains("--version"), qPrintable(s.out));
        // These are words of Qt's own English help texts; one of them in the output means a text
        // went out untranslated.
        for (const char* ingles : {"Usage:", "Options:", "Displays", "Arguments:"})
            QVERIFY2(!s.out.contains(ingles), qPrintable(s.out));
    }

    // Every program says which version of the module it was built with.
    void version_data()
    {
        QTest::addColumn<QString>("programa");
        // Five programs with two spellings give ten rows. The name is path and option, as in
        // "tools/talmo-db -v", and version() takes the option from behind the blank.
        for (const char* v : {"--version", "-v"})
            for (const char* p : {"host/talmo-host", "tools/talmo-db", "tools/talmo-integra", "tools/talmo-scale-sim",
                                  "tools/talmo-scale-probe"})
                QTest::addRow("%s %s", p, v) << p;
    }
    void version()
    {
        QFETCH(QString, programa);
        const Saida s = roda(programa, {QString::fromLatin1(QTest::currentDataTag()).section(u' ', 1)});
        QVERIFY2(s.terminou, qPrintable(s.err));
        QCOMPARE(s.codigo, 0);
        // Only the first line is compared, and in full: for host/talmo-host it is "talmo-host", a
        // blank and the version. The blank and TALMO_VERSION are joined by the compiler, so the
        // macro has to be a string literal.
        QCOMPARE(s.out.section(u'\n', 0, 0), programa.section(u'/', -1) + " " TALMO_VERSION);
        QVERIFY2(s.err.isEmpty(), qPrintable(s.err));
    }

    // Each row has one argument that is wrong and must be named. The others are there to bring the
    // program as far as that one, so a new row should not hold two mistakes.
    void wrongArgument_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("nomeado"); // what the message must name
        QTest::newRow("host, unknown option") << "host/talmo-host" << QStringList{"--turbo"} << "turbo";
        // The 0 belongs to --modal, which leaves "demais" as the argument without a place.
        QTest::newRow("host, stray argument") << "host/talmo-host" << QStringList{"--modal", "0", "demais"} << "demais";
        // The quotes are part of what is searched, so a 9 elsewhere in the message does not
        // satisfy the row.
        QTest::newRow("host, bad language") << "host/talmo-host" << QStringList{"--language", "9"} << "'9'";
        QTest::newRow("db, unknown command") << "tools/talmo-db" << QStringList{"apaga"} << "apaga";
        QTest::newRow("db, unknown option")
            << "tools/talmo-db" << QStringList{"create", "--sqlite", "/tmp/x", "--turbo"} << "--turbo";
        QTest::newRow("integra, unknown option")
            << "tools/talmo-integra" << QStringList{"--sqlite", "/tmp/x", "--turbo", "resolver"} << "--turbo";
        QTest::newRow("integra, unknown command")
            << "tools/talmo-integra" << QStringList{"--sqlite", "/tmp/x", "apaga"} << "apaga";
        // The order number is well formed here and the operation is not; the next row turns this
        // round, with a good operation and "cinco" where the number goes.
        QTest::newRow("integra, bad operation")
            << "tools/talmo-integra" << QStringList{"--sqlite", "/tmp/x", "recebimento", "5000", "--operacao", "X"}
            << "X";
        QTest::newRow("integra, bad order")
            << "tools/talmo-integra" << QStringList{"--sqlite", "/tmp/x", "webhook", "cinco", "--operacao", "I"}
            << "cinco";
        QTest::newRow("integra, stray argument")
            << "tools/talmo-integra" << QStringList{"--sqlite", "/tmp/x", "resolver", "7", "--contingencia", "3"}
            << "7";
        // The option is known but ends the line with no value after it, so the option itself must
        // be named.
        QTest::newRow("integra, missing value") << "tools/talmo-integra" << QStringList{"--postgres"} << "--postgres";
        QTest::newRow("scale-sim, unknown option") << "tools/talmo-scale-sim" << QStringList{"--turbo"} << "turbo";
        QTest::newRow("scale-sim, stray argument") << "tools/talmo-scale-sim" << QStringList{"4001"} << "4001";
        QTest::newRow("scale-probe, unknown option") << "tools/talmo-scale-probe" << QStringList{"--turbo"} << "turbo";
        QTest::newRow("scale-probe, stray argument") << "tools/talmo-scale-probe" << QStringList{"COM1"} << "COM1";
    }

    // One line on stderr naming the argument, a non-zero status, nothing
    // done: the integration tool checks its arguments before it opens the
    // database (the folder given does not exist).
    void wrongArgument()
    {
        QFETCH(QString, programa);
        QFETCH(QStringList, args);
        QFETCH(QString, nomeado);
        const Saida s = roda(programa, args);
        QVERIFY2(s.terminou, qPrintable(s.err));
        // The exact status is left open; a caller in a shell only needs to tell it from success.
        QVERIFY(s.codigo != 0);
        // Trimming takes off the final line end, so a line break still found inside means a second
        // line was printed.
        const QString linha = s.err.trimmed();
        QVERIFY2(!linha.isEmpty() && !linha.contains(u'\n'), qPrintable(s.err));
        QVERIFY2(linha.contains(nomeado), qPrintable(linha));
        QVERIFY2(s.out.isEmpty(), qPrintable(s.out));
    }

    void databaseTestsWithoutTheirServer_data()
    {
        QTest::addColumn<QString>("url"); // "#" stands for a closed port
        QTest::addColumn<bool>("exigido");
        QTest::newRow("no address, by hand") << QString() << false;
        QTest::newRow("no address, under the test script") << QString() << true;
        // The x before the @ plays the password; the last check of the test looks for it in the
        // output.
        QTest::newRow("server not running, by hand") << "postgresql://postgres:x@127.0.0.1:#/postgres" << false;
        QTest::newRow("server not running, under the test script")
            << "postgresql://postgres:x@127.0.0.1:#/postgres" << true;
    }

    // Run by hand they skip, saying how to start the private server; under
    // scripts/test.sh they fail. Never an abort.
    void databaseTestsWithoutTheirServer()
    {
        QFETCH(QString, url);
        QFETCH(bool, exigido);
        // This starts from the whole environment, not from semTela(), because the platform is
        // named outright below.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALMO_TEST_BACKEND", "postgres");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Both variables may be set around this very test, for instance by the script. They are
        // taken out first, so each row decides alone whether the child sees them.
        env.remove("TALMO_TEST_PG_URL");
        env.remove("TALMO_TEST_REQUIRE_PG");
        // The port is picked just before the run, which keeps short the time in which another
        // program could take it.
        if (!url.isEmpty())
            env.insert("TALMO_TEST_PG_URL", QString(url).replace("#", QString::number(portaFechada())));
        if (exigido)
            env.insert("TALMO_TEST_REQUIRE_PG", "1");
        // Without arguments the test program runs in full, so its own initTestCase is what meets
        // the missing server.
        const Saida s = roda("tests/test_datamodule", {}, env);
        QVERIFY2(s.terminou, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains("scripts/pg.sh") && s.out.contains("TALMO_TEST_PG_URL"), qPrintable(s.out));
        // The prefixes below are the plain-text lines of Qt Test, blanks included. They tie the
        // result to initTestCase, so a failure in a later test would not pass for the expected
        // one.
        if (exigido) {
            QVERIFY(s.codigo != 0);
            QVERIFY2(s.out.contains("FAIL!  : TestDataModule::initTestCase()"), qPrintable(s.out));
        } else {
            // Qt Test counts failures in its exit status and not skips, so a skipped program ends
            // with 0.
            QCOMPARE(s.codigo, 0);
            QVERIFY2(s.out.contains("SKIP   : TestDataModule::initTestCase() PostgreSQL tests need a server"),
                     qPrintable(s.out));
        }
        QVERIFY2(!s.out.contains("x@127.0.0.1"), qPrintable(s.out)); // the address with its password is not echoed
    }
};

// A core application is enough here, so this test itself also runs where there is no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
