#pragma once
// Fresh databases for tests, on the backend named by TALMO_TEST_BACKEND
// ("sqlite", the default, or "postgres" with the server at TALMO_TEST_PG_URL).
#include <QSqlDatabase>
#include <QString>

namespace testdb {

// Why the backend under test cannot be used (empty when it can): on
// PostgreSQL, TALMO_TEST_PG_URL unset or its server unreachable.
QString unavailable();
// Whether a missing server fails the run instead of skipping it: set by
// scripts/test.sh (TALMO_TEST_REQUIRE_PG=1), which starts the server.
bool serverRequired();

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

// First line of an initTestCase that uses a database: without a usable
// server the program skips (run by hand) or fails (under scripts/test.sh)
// with the reason and how to start the private server.
#define TALMO_REQUIRE_DATABASE()                                                                                       \
    do {                                                                                                               \
        const QString why_ = testdb::unavailable();                                                                    \
        if (!why_.isEmpty()) {                                                                                         \
            if (testdb::serverRequired())                                                                              \
                QFAIL(qPrintable(why_));                                                                               \
            QSKIP(qPrintable(why_));                                                                                   \
        }                                                                                                              \
    } while (false)
