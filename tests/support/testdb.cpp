/*
 * Makes a fresh database per connection name, either a SQLite database in a temporary folder or a
 * newly named PostgreSQL database on the server given by the environment, and removes it again.
 * create() records where the database lives in a table shared by the whole process, locationArgs()
 * reads that record and drop() takes it out, so all three must be given the same connection name.
 * unavailable() tries the server once and keeps the answer for the rest of the program.
 */
#include "support/testdb.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/schema/schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace testdb {

namespace {
// One of the two members is filled, by backend. The folder is held by shared_ptr because QHash
// copies its values and QTemporaryDir cannot be copied; the last copy to go deletes the folder.
struct Created {
    std::shared_ptr<QTemporaryDir> dir; // SQLite
    QString pgName;                     // PostgreSQL
};
QHash<QString, Created>& created()
{
    static QHash<QString, Created> c;
    return c;
}

const char* const kComoIniciar =
    "start the private server with `bash scripts/pg.sh` and export TALMO_TEST_PG_URL=<the URL it prints> "
    "(scripts/test.sh does both)";

QString serverUrl()
{
    const QString url = qEnvironmentVariable("TALMO_TEST_PG_URL");
    if (url.isEmpty())
        throw std::runtime_error(std::string("TALMO_TEST_PG_URL is not set: ") + kComoIniciar);
    return url;
}

QString urlFor(const QString& dbName)
{
    QUrl u(serverUrl());
    u.setPath(QLatin1Char('/') + dbName);
    return u.toString();
}
} // namespace

QString unavailable()
{
    if (!isPostgres())
        return {};
    // Asked once per program: every test of it needs the same server.
    static const QString why = [] {
        const QString url = qEnvironmentVariable("TALMO_TEST_PG_URL");
        if (url.isEmpty())
            return QStringLiteral("PostgreSQL tests need a server: TALMO_TEST_PG_URL is not set; %1")
                .arg(QString::fromLatin1(kComoIniciar));
        const QString probe = QStringLiteral("testdb_probe");
        QString erro;
        try {
            db::openPostgres(url, probe);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what()).simplified();
        }
        // Runs after a failed open too, so the probe leaves no connection behind either way.
        db::closeConnection(probe);
        if (erro.isEmpty())
            return QString();
        return QStringLiteral("PostgreSQL tests need a server: the one at TALMO_TEST_PG_URL cannot be reached (%1); %2")
            .arg(erro, QString::fromLatin1(kComoIniciar));
    }();
    return why;
}

bool serverRequired() { return qEnvironmentVariable("TALMO_TEST_REQUIRE_PG") == QLatin1String("1"); }

bool isPostgres() { return qEnvironmentVariable("TALMO_TEST_BACKEND") == QLatin1String("postgres"); }

QString backendName() { return isPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite"); }

QSqlDatabase create(const QString& connectionName, bool demo)
{
    Created c;
    QSqlDatabase db;
    if (isPostgres()) {
        static int counter = 0;
        // Process id, counter and the clock's last five digits keep names apart between calls and
        // programs, e.g. talmo_t4321_1_56789 for the first call of process 4321.
        c.pgName = QStringLiteral("talmo_t%1_%2_%3")
                       .arg(QCoreApplication::applicationPid())
                       .arg(++counter)
                       .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        {
            QSqlDatabase admin = db::openPostgres(serverUrl(), connectionName + QStringLiteral("_admin"));
            db::execute(admin, QStringLiteral("CREATE DATABASE ") + c.pgName);
        }
        // The admin handle went out of scope just above: Qt warns when a connection is removed
        // while a QSqlDatabase copy of it lives.
        db::closeConnection(connectionName + QStringLiteral("_admin"));
        db = db::openPostgres(urlFor(c.pgName), connectionName);
    } else {
        c.dir = std::make_shared<QTemporaryDir>();
        db = db::openSqlite(c.dir->path(), connectionName, true);
    }
    schema::create(db);
    if (demo)
        schema::loadDemo(db);
    created().insert(connectionName, std::move(c));
    return db;
}

QStringList locationArgs(const QString& connectionName)
{
    const auto it = created().constFind(connectionName);
    if (it == created().constEnd())
        return {};
    if (!it->pgName.isEmpty())
        return {QStringLiteral("--postgres"), urlFor(it->pgName)};
    return {QStringLiteral("--sqlite"), it->dir->path()};
}

void drop(const QString& connectionName)
{
    db::closeConnection(connectionName);
    // An unknown name gives an empty record and nothing more happens. The SQLite folder goes when
    // c does, after the connection was closed. A PostgreSQL failure below is swallowed so that the
    // cleanup goes on.
    auto c = created().take(connectionName);
    if (!c.pgName.isEmpty()) {
        try {
            QSqlDatabase admin = db::openPostgres(serverUrl(), connectionName + QStringLiteral("_admin"));
            db::execute(admin, QStringLiteral("DROP DATABASE IF EXISTS ") + c.pgName + QStringLiteral(" WITH (FORCE)"));
        } catch (...) {
        }
        db::closeConnection(connectionName + QStringLiteral("_admin"));
    }
}

} // namespace testdb
