// talmo-host, the program that starts the module: the hand-over rows it
// writes, and that a run leaves the user's password nowhere in the
// database's files (the embedded folder; the server's data files and
// write-ahead log).
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QtTest>

// Proves its own search before relying on it: a marker row must be found in the database's files
// before the password's absence from them counts. One host process runs against a database created
// for the test, with the password handed over in its environment. The test slot depends on
// initTestCase having filled db, usuario and inicio.
class TestHostProgram : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QString usuario;
    // Taken before the database is created, so that files written while creating it also pass the
    // time filter.
    QDateTime inicio;

    // The files where the database keeps what it wrote since the test began.
    QStringList arquivosDoBanco()
    {
        QStringList out;
        if (db::isSqlite(db)) {
            const QString dir = testdb::locationArgs("host_program").value(1);
            for (const QString& f : QDir(dir).entryList(QDir::Files))
                out << dir + u'/' + f;
            return out;
        }
        db::execute(db, "CHECKPOINT"); // the log and the pages reach the files
        // The paths the server reports are opened as local files, so the server must run on this
        // machine and its data directory must be readable here.
        const QString dados =
            db::selectValue(db, "SELECT setting FROM pg_settings WHERE name = 'data_directory'").toString();
        const QString oid = db::selectValue(
                                db, "SELECT CAST(oid AS text) FROM pg_database WHERE datname = current_database()")
                                .toString();
        for (const QString& pasta : {dados + "/pg_wal", dados + "/base/" + oid}) {
            QDirIterator it(pasta, QDir::Files);
            while (it.hasNext()) {
                const QString f = it.next();
                // The two seconds absorb coarse file times: with a start at 10:00:05, a file
                // stamped 10:00:03 is still searched.
                if (QFileInfo(f).lastModified() >= inicio.addSecs(-2))
                    out << f;
            }
        }
        return out;
    }

    bool algumContem(const QStringList& arquivos, const QByteArray& texto)
    {
        for (const QString& f : arquivos) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(texto))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        inicio = QDateTime::currentDateTime();
        db = testdb::create("host_program", true);
        usuario = QStringLiteral("host_t%1").arg(QCoreApplication::applicationPid());
    }
    void cleanupTestCase()
    {
        if (db.isValid() && !db::isSqlite(db))
            routines::dropUser(db, usuario);
        // The handle is let go before the drop, since a connection must not be in use when it is
        // removed.
        db = QSqlDatabase();
        testdb::drop("host_program");
    }

    void noPasswordReachesTheDisk()
    {
        // Id128 gives 32 hexadecimal digits, so the text cannot turn up in the files by chance.
        const QString senha = QStringLiteral("Senha-") + QUuid::createUuid().toString(QUuid::Id128);
        routines::createUser(db, usuario, senha);

        // The search finds what a committed row leaves in the files.
        const QString marca = QStringLiteral("Marca-") + QUuid::createUuid().toString(QUuid::Id128);
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('marca', :v, 1)",
                    {{"v", marca}});
        QVERIFY(algumContem(arquivosDoBanco(), marca.toUtf8()));
        // Empties the table, so the count of 0 further down speaks for the rows of the host's run
        // alone.
        db::execute(db, "DELETE FROM talmo.talmo_session");

        QStringList local = testdb::locationArgs("host_program");
        if (local.value(0) == "--postgres") {
            // The login is cut out of the address, which leaves --usuario and TALMO_PASSWORD to
            // supply it.
            QUrl url(local.value(1));
            url.setUserName({});
            url.setPassword({});
            local[1] = url.toString();
        }
        QTemporaryDir saida;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALMO_PASSWORD", senha);
        env.insert("TALMO_PROBE_OUT", saida.filePath("linhas"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The PostgreSQL client library would take a password from this variable by itself.
        env.remove("PGPASSWORD");
        QProcess host;
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(TALMO_BIN_DIR "/host/talmo-host"),
                   local + QStringList{"--usuario", usuario, "--modal", "1", "--module", TALMO_PROBE_MODULE_PATH});
        QVERIFY(host.waitForFinished(60000));
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
                 host.readAllStandardError().constData());

        QFile linhas(saida.filePath("linhas"));
        QVERIFY(linhas.open(QIODevice::ReadOnly));
        // Order counts here. SkipEmptyParts drops the empty piece after a final line break.
        QCOMPARE(QString::fromUtf8(linhas.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY", "*BDE*SERVER NAME", "*BDE*USER NAME"}));
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session").toInt(), 0);
        QVERIFY(!algumContem(arquivosDoBanco(), senha.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestHostProgram)
#include "test_host_program.moc"
