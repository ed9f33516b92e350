#include "db/core/connection.h"

#include "db/core/sql.h"
#include "db/core/sqlfunctions.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <sqlite3.h>

namespace db {

namespace {
// What this layer knows of a connection lives on the connection's driver
// object, not in a table of this library: the host and the module each carry
// a copy of this code, and both must see the same company, user and location.
const char* kLocation = "talmo.location";
const char* kPassword = "talmo.password";
const char* kEmpresa = "talmo.empresa";
const char* kUsuario = "talmo.usuario";
// Which copy of this code adopted a host's connection: the address of a
// variable of that copy, so the module releases only what it set up itself.
const char* kAdoptedBy = "talmo.adoptedBy";
const char g_thisCopy = 0;

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Error(q.lastError().text().trimmed(), sql);
}

// A schema file must open on its own (integrity checks, dumps and backups
// read one file): a view that names its own schema makes the file's schema
// unreadable without the others attached. Folders made before views were
// written without it get them rewritten once, where the folder is writable.
void repairViews(QSqlDatabase& db, const QString& schema)
{
    const QRegularExpression own(QStringLiteral("\\b%1\\.").arg(schema), QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> views;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'view'").arg(schema)))
            return;
        while (q.next())
            if (q.value(1).toString().contains(own))
                views.append({q.value(0).toString(), q.value(1).toString()});
    }
    if (views.isEmpty())
        return;
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return;
    for (const auto& [name, sql] : views) {
        QString fixed = sql;
        fixed.replace(own, QString());
        fixed.replace(head, QStringLiteral("CREATE VIEW %1.").arg(schema));
        if (!isIdentifier(name) || !q.exec(QStringLiteral("DROP VIEW %1.%2").arg(schema, name)) || !q.exec(fixed)) {
            q.exec(QStringLiteral("ROLLBACK"));
            return;
        }
    }
    q.exec(QStringLiteral("COMMIT"));
}

// Attaches the schema's own file of the folder under the schema's name.
void attachSchema(QSqlDatabase& db, const QDir& dir, const QString& schema)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + schema);
    q.addBindValue(dir.absoluteFilePath(schema + QStringLiteral(".sqlite")));
    if (!q.exec())
        throw Error(q.lastError().text().trimmed());
    run(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
}

} // namespace

const QStringList& schemaNames()
{
    static const QStringList names{
        QStringLiteral("talmo"),     QStringLiteral("talmo_pec"), QStringLiteral("talmo_ven"),
        QStringLiteral("talmo_fin"), QStringLiteral("talmo_fis"), QStringLiteral("talmo_mat"),
        QStringLiteral("talmo_pcp"), QStringLiteral("talmo_fro"), QStringLiteral("talmo_rh")};
    return names;
}

QSqlDatabase openSqlite(const QString& dirPath, const QString& connectionName, bool create)
{
    QDir dir(dirPath);
    if (!dir.exists()) {
        if (!create)
            throw Error(QStringLiteral("Banco de dados não encontrado: %1").arg(dirPath));
        if (!QDir().mkpath(dirPath))
            throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(dirPath));
    }
    if (!create) {
        for (const QString& s : schemaNames())
            if (!QFileInfo::exists(dir.filePath(s + QStringLiteral(".sqlite"))))
                throw Error(QStringLiteral("Banco de dados incompleto em %1: falta %2.sqlite").arg(dirPath, s));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(engine(Engine::Id::SQLite).driverName(), connectionName);
    db.setDatabaseName(dir.filePath(QStringLiteral("main.sqlite")));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString msg = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw Error(msg);
    }
    try {
        run(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        for (const QString& s : schemaNames())
            attachSchema(db, dir, s);
        for (const QString& s : schemaNames())
            repairViews(db, s);
        // Rows deleted from the session schema are overwritten, not left in
        // the file's free space: a host may hand a password over in a row.
        run(db, QStringLiteral("PRAGMA talmo.secure_delete=ON"));
        run(db, QStringLiteral("PRAGMA foreign_keys=ON"));
        // Oracle and PostgreSQL compare LIKE patterns with letter case.
        run(db, QStringLiteral("PRAGMA case_sensitive_like=ON"));
        db.driver()->setProperty(kLocation, dir.absolutePath());
        db.driver()->setProperty(kEmpresa, 0);
        db.driver()->setProperty(kUsuario, QString());
        registerSqliteFunctions(db);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

QSqlDatabase openPostgres(const QString& urlText, const QString& connectionName, const QString& password)
{
    const QUrl url(urlText);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        throw Error(QStringLiteral("URL do PostgreSQL inválida (use postgresql://usuario@servidor:porta/banco)"));
    QString pass = url.password();
    if (pass.isEmpty())
        pass = password;
    if (pass.isEmpty())
        pass = qEnvironmentVariable("PGPASSWORD");
    QSqlDatabase db = QSqlDatabase::addDatabase(engine(Engine::Id::PostgreSQL).driverName(), connectionName);
    db.setHostName(url.host().isEmpty() ? QStringLiteral("127.0.0.1") : url.host());
    db.setPort(url.port(5432));
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    db.setPassword(pass);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString msg = db.lastError().databaseText().trimmed().isEmpty() ? db.lastError().text()
                                                                              : db.lastError().databaseText();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw Error(QStringLiteral("Não foi possível conectar ao PostgreSQL: %1").arg(msg.simplified()));
    }
    QUrl clean = url;
    clean.setPassword(QString());
    try {
        run(db, QStringLiteral("SET client_min_messages = warning"));
        run(db, QStringLiteral("SET search_path = public"));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    db.driver()->setProperty(kLocation, clean.toString());
    db.driver()->setProperty(kPassword, pass);
    return db;
}

QSqlDatabase openSibling(const QSqlDatabase& db, const QString& connectionName)
{
    // An empty location means that neither openSqlite nor openPostgres opened this connection, so
    // there is nothing to connect to again.
    const QString location = locationOf(db);
    if (location.isEmpty())
        throw Error(QStringLiteral("Conexão desconhecida: %1").arg(db.connectionName()));
    QSqlDatabase sibling = engine(db).embedded()
        ? openSqlite(location, connectionName)
        : openPostgres(location, connectionName, db.driver()->property(kPassword).toString());
    // Session state is copied once; later changes on either connection do not reach the other. On
    // PostgreSQL the login decides the user and setSessionUser does nothing.
    setSessionUser(sibling, sessionUser(db));
    setSessionCompany(sibling, sessionCompany(db));
    return sibling;
}

QSqlDatabase openOwn(const QSqlDatabase& db, const QString& connectionName, const QString& server, const QString& user,
                     const QString& password)
{
    const QString where = server.trimmed();
    if (engine(db).embedded() || where.isEmpty())
        return openSibling(db, connectionName);
    // Without the prefix, host:port/db would be read as a URL whose scheme is host.
    QUrl url(where.contains(QLatin1String("://")) ? where : QStringLiteral("postgresql://") + where);
    if (!user.trimmed().isEmpty())
        url.setUserName(user.trimmed());
    // openPostgres prefers a password in the URL, so one given with the server is dropped to let
    // the argument count.
    url.setPassword(QString());
    return openPostgres(url.toString(), connectionName, password);
}

void useRole(QSqlDatabase db, const QString& role) { engine(db).useRole(db, role); }

bool connectionAlive(QSqlDatabase db) { return engine(db).alive(db); }

QString locationOf(const QSqlDatabase& db)
{
    return db.driver() ? db.driver()->property(kLocation).toString() : QString();
}

void adoptConnection(QSqlDatabase db)
{
    if (!db.isOpen() || !db.driver())
        throw Error(QStringLiteral("Conexão não está aberta: %1").arg(db.connectionName()));
    if (!locationOf(db).isEmpty())
        return;
    if (!engine(db).embedded()) {
        QUrl url;
        url.setScheme(QStringLiteral("postgresql"));
        url.setHost(db.hostName().isEmpty() ? QStringLiteral("127.0.0.1") : db.hostName());
        url.setPort(db.port() > 0 ? db.port() : 5432);
        url.setPath(u'/' + db.databaseName());
        url.setUserName(db.userName());
        db.driver()->setProperty(kLocation, url.toString());
        db.driver()->setProperty(kPassword, db.password());
        db.driver()->setProperty(kAdoptedBy, QVariant::fromValue(reinterpret_cast<quintptr>(&g_thisCopy)));
        return;
    }

    // What the host attached already, and where its files are.
    QHash<QString, QString> attached;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA database_list")))
            throw Error(q.lastError().text().trimmed());
        while (q.next())
            attached.insert(q.value(1).toString().toLower(), q.value(2).toString());
    }
    QString folder;
    for (const QString& s : QStringList{QStringLiteral("main")} + schemaNames())
        if (!attached.value(s).isEmpty()) {
            folder = QFileInfo(attached.value(s)).absolutePath();
            break;
        }
    if (folder.isEmpty())
        throw Error(QStringLiteral("O banco embarcado deve ser aberto num arquivo da pasta do banco (main.sqlite)"));
    const QDir dir(folder);
    QStringList missing;
    for (const QString& s : schemaNames())
        if (!attached.contains(s) && QFileInfo::exists(dir.filePath(s + QStringLiteral(".sqlite"))))
            missing << s;
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        throw Error(QStringLiteral("Not an SQLite connection"));
    if (!missing.isEmpty() && sqlite3_get_autocommit(handle) == 0)
        throw Error(QStringLiteral("Com uma transação aberta o SQLite não anexa arquivos; faltam: %1")
                        .arg(missing.join(QStringLiteral(", "))));
    for (const QString& s : missing)
        attachSchema(db, dir, s);
    if (attached.contains(QStringLiteral("talmo")) || missing.contains(QStringLiteral("talmo")))
        run(db, QStringLiteral("PRAGMA talmo.secure_delete=ON"));
    // Inside a transaction SQLite keeps foreign_keys as it is (the README
    // asks a host to switch it on itself or call DBSync outside one).
    run(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    run(db, QStringLiteral("PRAGMA case_sensitive_like=ON"));
    registerSqliteFunctions(db);
    db.driver()->setProperty(kLocation, dir.absolutePath());
    db.driver()->setProperty(kAdoptedBy, QVariant::fromValue(reinterpret_cast<quintptr>(&g_thisCopy)));
}

void releaseConnection(QSqlDatabase db)
{
    if (!db.driver() || db.driver()->property(kAdoptedBy).value<quintptr>() != reinterpret_cast<quintptr>(&g_thisCopy))
        return;
    // The SQL functions stay on the host's connection after the library is
    // unloaded, so the library stays in memory with them: SQLite cannot give
    // upper() and lower() back to its own once they were replaced (the
    // connection would answer "wrong number of arguments" to the host).
    // Where the system cannot keep it, they are taken off instead.
    if (engine(db).embedded() && !platform::keepLibraryLoaded(reinterpret_cast<const void*>(&registerSqliteFunctions)))
        unregisterSqliteFunctions(db);
    for (const char* p : {kLocation, kPassword, kEmpresa, kUsuario, kAdoptedBy})
        db.driver()->setProperty(p, QVariant());
}

void closeConnection(const QString& connectionName)
{
    {
        // The false keeps Qt from opening a closed connection just to close it. The block ends
        // this handle before removeDatabase; copies held elsewhere must be gone by then too.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void setSessionCompany(QSqlDatabase db, int empresa)
{
    if (engine(db).embedded()) {
        db.driver()->setProperty(kEmpresa, empresa);
        return;
    }
    execute(db, QStringLiteral("SELECT set_config('talmo.empresa', :e, false)"),
            {{QStringLiteral("e"), QString::number(empresa)}});
}

int sessionCompany(QSqlDatabase db)
{
    if (engine(db).embedded())
        return db.driver()->property(kEmpresa).toInt();
    return selectValue(db, QStringLiteral("SELECT talmo_get_empresa()")).toInt();
}

void setSessionUser(QSqlDatabase db, const QString& user)
{
    // Stored trimmed and in upper case, so " ana " reads back as ANA.
    if (engine(db).embedded())
        db.driver()->setProperty(kUsuario, user.trimmed().toUpper());
}

QString sessionUser(QSqlDatabase db)
{
    if (engine(db).embedded())
        return db.driver()->property(kUsuario).toString();
    return selectValue(db, QStringLiteral("SELECT talmo_usuario()")).toString();
}

} // namespace db
