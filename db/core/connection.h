#pragma once
// Opening the plant database on either backend.
//
// Embedded (SQLite): a folder holding one file per schema (talmo.sqlite,
// talmo_pec.sqlite, ...) plus main.sqlite, which holds no table and exists so
// that a transaction writing several schemas commits atomically (SQLite's
// multi-file commit needs a main database file). Every schema file is attached
// under the schema's name, so "talmo_pec.recebimento_gado" is written the same
// as on the server. Rollback journal, never WAL: WAL would make a multi-schema
// commit atomic per file only.
//
// Server (PostgreSQL): one schema per plant schema in one database.
#include "db/core/engine.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// Which engine a connection runs on, for tests and tools that choose a
// backend on purpose. The module's code asks db::engine(db) for what it
// needs to know instead.
inline bool isSqlite(const QSqlDatabase& db) { return engine(db).id() == Engine::Id::SQLite; }

// The plant's schemas, lower case, "talmo" first.
const QStringList& schemaNames();

// Opens the embedded database in dir. With create=false the folder must
// already hold the schema files; with create=true missing files are created
// empty. Throws db::Error with a one-line reason.
QSqlDatabase openSqlite(const QString& dir, const QString& connectionName, bool create = false);

// Opens a PostgreSQL database from a URL
// "postgresql://user@host:port/dbname" (password from the URL, the argument,
// or PGPASSWORD, in that order). Throws db::Error with a one-line reason.
QSqlDatabase openPostgres(const QString& url, const QString& connectionName, const QString& password = {});

// Opens a second connection to the database that db is connected to (used by
// the integration log, which must commit on its own).
QSqlDatabase openSibling(const QSqlDatabase& db, const QString& connectionName);

// Opens a connection of its own to the database db is connected to, logged
// in as the given user where the engine has logins: server is where the
// server is ("host:port/db" or a postgresql:// URL); without one, or on the
// embedded database, it is db's own location and login.
QSqlDatabase openOwn(const QSqlDatabase& db, const QString& connectionName, const QString& server, const QString& user,
                     const QString& password);

// Activates the plant's role on a connection the module opened itself, where
// the engine has roles and the user was granted it.
void useRole(QSqlDatabase db, const QString& role);

// Whether the connection still reaches its database.
bool connectionAlive(QSqlDatabase db);

// Where a database lives: the SQLite folder or the PostgreSQL URL it was
// opened with.
QString locationOf(const QSqlDatabase& db);

// Makes a connection a host opened by its own means ready for the module,
// as openSqlite or openPostgres would have: on SQLite the SQL functions of
// sqlfunctions.h registered, every schema file of the folder (the folder of
// the main file) not attached yet attached under its schema's name, and the
// session settings of openSqlite; on both, the location a second connection
// opens. A connection this layer opened is left as it is. SQLite refuses
// ATTACH inside a transaction: with a schema file still to attach and a
// transaction open, throws db::Error and changes nothing.
void adoptConnection(QSqlDatabase db);
// Undoes on a connection what adoptConnection of this copy of the code did
// (the SQL functions run code of the library that made them), so the host
// keeps its connection after unloading that library.
void releaseConnection(QSqlDatabase db);

// Closes and removes a connection opened by this layer.
void closeConnection(const QString& connectionName);

// The session's company context and user. On PostgreSQL the company is the
// server setting "talmo.empresa" and the user is the session's database user;
// on SQLite (no users, no session settings) both are kept with the connection
// and read by the SQL functions talmo_get_empresa() and talmo_usuario().
void setSessionCompany(QSqlDatabase db, int empresa);
int sessionCompany(QSqlDatabase db);
void setSessionUser(QSqlDatabase db, const QString& user); // SQLite only; ignored on PostgreSQL
QString sessionUser(QSqlDatabase db);

} // namespace db
