#pragma once
// Fresh databases for tests, on the backend named by TALMO_TEST_BACKEND
// ("sqlite", the default, or "postgres" with the server at TALMO_TEST_PG_URL).
#include <QSqlDatabase>
#include <QString>

namespace testdb {

bool isPostgres();
QString backendName();

// A new, empty database with the whole schema (and the demo plant when demo
// is true), opened under connectionName. Each call makes a separate database.
QSqlDatabase create(const QString& connectionName, bool demo = false);

// Where the database opened under connectionName lives, as the command-line
// programs take it: {"--sqlite", DIR} or {"--postgres", URL}.
QStringList locationArgs(const QString& connectionName);

// Closes the connection and removes the database.
void drop(const QString& connectionName);

} // namespace testdb
