// The embedded database as files: each schema file opens on its own (an
// integrity check, a dump or a backup reads one file), and a folder left by
// a writer that died mid-transaction comes back whole when it is opened
// again with its journals beside it.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/schema/schema.h"
#include "support/testdb.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

// Opens one schema file alone, as a tool would, and returns what is wrong
// with it (empty when nothing).
QString problemsAlone(const QString& file)
{
    const QString name = QStringLiteral("alone_") + QFileInfo(file).baseName();
    QString problem;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(file);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!c.open())
            return c.lastError().text();
        QSqlQuery q(c);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
            problem = q.lastError().text();
        else if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
            problem = q.value(0).toString();
        QStringList views;
        if (problem.isEmpty() && q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")))
            while (q.next())
                views << q.value(0).toString();
        for (const QString& v : views)
            if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(v)))
                problem += v + QStringLiteral(": ") + q.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

int count(QSqlDatabase db, const QString& sql) { return db::selectValue(db, sql).toInt(); }

// The child process: writes two schema files in one transaction, with a
// cache so small that changed pages reach the files before the commit, and
// dies before committing.
[[noreturn]] void writerThatDies(const QString& dir)
{
    {
        QSqlDatabase db = db::openSqlite(dir, QStringLiteral("dies"));
        db::execute(db, "PRAGMA talmo_ven.cache_size = 2");
        db::execute(db, "PRAGMA talmo.cache_size = 2");
        db::Transaction tx(db);
        for (int i = 1; i <= 3000; ++i) {
            db::execute(db, "INSERT INTO talmo_ven.produto (codigo_material, descricao) VALUES (:c, :d)",
                        {{"c", 100000 + i}, {"d", QString(90, QChar(u'a' + i % 26))}});
            db::execute(db, "INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (:c, :d, :d)",
                        {{"c", 100000 + i}, {"d", QString(300, QChar(u'a' + i % 26))}});
        }
        ::kill(::getpid(), SIGKILL);
    }
    std::abort();
}

} // namespace

class TestEmbeddedFiles : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (testdb::isPostgres())
            QSKIP("files of the embedded database");
    }

    // Every schema file of a new folder, demo plant included, passes an
    // integrity check and reads its views on its own.
    void schemaFilesOpenAlone()
    {
        QSqlDatabase db = testdb::create("files_alone", true);
        auto drop = qScopeGuard([&] {
            db = QSqlDatabase();
            testdb::drop("files_alone");
        });
        const QString dir = testdb::locationArgs("files_alone").value(1);
        QVERIFY(QFileInfo::exists(dir + "/talmo_ven.sqlite"));
        for (const QString& s : db::schemaNames())
            QCOMPARE(problemsAlone(dir + u'/' + s + ".sqlite"), QString());
    }

    // A folder made when views named their own schema is mended the next
    // time it is opened.
    void folderWithOldViewsIsMended()
    {
        QTemporaryDir dir;
        {
            QSqlDatabase db = db::openSqlite(dir.path(), "files_old", true);
            schema::create(db);
            db::execute(db, "DROP VIEW talmo_ven.v_entidade");
            db::execute(db, "CREATE VIEW talmo_ven.v_entidade AS SELECT id_entidade, nome FROM talmo_ven.entidade");
            fx_entidade(db);
        }
        db::closeConnection("files_old");
        QVERIFY(!problemsAlone(dir.filePath("talmo_ven.sqlite")).isEmpty()); // the fault being mended

        {
            QSqlDatabase db = db::openSqlite(dir.path(), "files_old");
            QCOMPARE(db::selectValue(db, "SELECT nome FROM talmo_ven.v_entidade WHERE id_entidade = 7").toString(),
                     QString("Fazenda Sete"));
        }
        db::closeConnection("files_old");
        QCOMPARE(problemsAlone(dir.filePath("talmo_ven.sqlite")), QString());
    }

    // A writer killed in the middle of a transaction over two schema files
    // leaves changed pages in both files and the journals that undo them:
    // opened again where it is, the folder has none of that transaction and
    // every file is whole. The journals are what undo it, so they must stay
    // with the files until then (README).
    void writerKilledMidTransaction()
    {
        QTemporaryDir dir;
        {
            QSqlDatabase db = db::openSqlite(dir.path(), "files_crash", true);
            schema::create(db);
        }
        db::closeConnection("files_crash");

        const qint64 before = QFileInfo(dir.filePath("talmo_ven.sqlite")).size();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--writer-that-dies", dir.path()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The dead writer's pages reached the files, and its journals are there.
        QVERIFY(QFileInfo(dir.filePath("talmo_ven.sqlite")).size() > before);
        const QStringList journals = QDir(dir.path()).entryList({"*-journal", "*-mj*"}, QDir::Files);
        QVERIFY2(journals.contains("talmo_ven.sqlite-journal") && journals.contains("talmo.sqlite-journal"),
                 qPrintable(journals.join(", ")));

        {
            QSqlDatabase db = db::openSqlite(dir.path(), "files_crash");
            QCOMPARE(count(db, "SELECT COUNT(*) FROM talmo_ven.produto"), 0);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM talmo.mensagem_erro"), 0);
        }
        db::closeConnection("files_crash");
        QCOMPARE(QDir(dir.path()).entryList({"*-journal", "*-mj*"}, QDir::Files), QStringList());
        QCOMPARE(QFileInfo(dir.filePath("talmo_ven.sqlite")).size(), before);
        for (const QString& s : db::schemaNames())
            QCOMPARE(problemsAlone(dir.filePath(s + ".sqlite")), QString());
    }

private:
    static void fx_entidade(QSqlDatabase db)
    {
        db::execute(
            db,
            "INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (7, 7, 'Fazenda Sete', 1)");
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--writer-that-dies") == 0) {
        QCoreApplication app(argc, argv);
        writerThatDies(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestEmbeddedFiles t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_embedded_files.moc"
