#pragma once
// Everything that differs between the two database engines, in one place.
//
// A connection's engine is fixed by its driver and looked up with
// db::engine(db); code outside db/ asks it for facts ("can a second
// connection write while this one holds a write transaction?") and never
// tests which engine it is. Statements are written once for both: the few
// functions they need beyond what both accept (lpad, to_char, string_agg,
// talmo_soma_dias, talmo_numero_texto, talmo_get_empresa, ...) are
// registered on every SQLite connection and created in the server database
// by the schema (see db/core/sqlfunctions.h).
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;

namespace db {

class Engine {
public:
    enum class Id { SQLite, PostgreSQL };

    virtual ~Engine() = default;
    virtual Id id() const = 0;
    // The Qt SQL driver that talks to it.
    virtual QString driverName() const = 0;

    // --- What the engine can and cannot do ---------------------------------

    // The database is a folder of files opened inside this process: nothing
    // to log in to, no roles, no server that can drop the connection.
    virtual bool embedded() const = 0;
    // Another connection can write while this one holds a write transaction.
    // When false it waits until that transaction ends, so work that must be
    // written on a second connection is kept until then.
    virtual bool concurrentWriters() const = 0;
    // Users are database roles that log in themselves (true), or rows of
    // talmo.usuario_sistema checked by the module (false).
    virtual bool usersAreRoles() const = 0;
    // A failed statement leaves the open transaction unusable until it is
    // rolled back, at least to a savepoint.
    virtual bool failureSpoilsTransaction() const = 0;

    // Whether a transaction is open on the connection, as the engine itself
    // reports it (whoever opened it: the module, its host, a plain BEGIN).
    // Nothing when the engine cannot be asked.
    virtual std::optional<bool> transactionOpen(const QSqlDatabase& db) const = 0;
    // A mark of the open transaction, taken while it is open, by which
    // transactionCommitted() tells afterwards how it ended. Null where the
    // engine keeps no such record.
    virtual QVariant transactionMark(const QSqlDatabase& db) const = 0;
    virtual std::optional<bool> transactionCommitted(const QSqlDatabase& db, const QVariant& mark) const = 0;
    // Calls ended(context, committed) when the transaction open on db ends,
    // from inside the engine (no statement may run on db in the call).
    // False where the engine has no such notice. One watcher per
    // connection: a new one replaces the previous; unwatch removes it.
    using EndedFn = void (*)(void* context, bool committed);
    virtual bool watchTransactionEnd(const QSqlDatabase& db, EndedFn ended, void* context) const = 0;
    virtual void unwatchTransactionEnd(const QSqlDatabase& db) const = 0;

    // Opens a transaction on db. On SQLite it takes the write lock at once
    // (BEGIN IMMEDIATE), waiting up to the busy time-out for another
    // process's writer: a deferred transaction that read before writing
    // would be refused at its first write, without waiting, whenever
    // another process held the lock. Returns the engine's message on
    // failure, empty on success.
    // When the wait runs out, the message says that another workstation is
    // saving or closing, not the engine's bare "database is locked".
    virtual QString begin(QSqlDatabase db) const = 0;

    // Whether the error says the statement named a table, view or sequence
    // that does not exist (as opposed to a lost connection, a lock, a full
    // disk...).
    virtual bool missingObject(const QSqlError& error) const = 0;
    // Whether table ("schema.table") has the column, read from the
    // catalogue: it never fails a transaction open on db. False when the
    // table does not exist.
    virtual bool hasColumn(QSqlDatabase db, const QString& table, const QString& column) const = 0;

    // --- Sessions --------------------------------------------------------

    // Activates the role for the session where the engine has roles and the
    // user was granted it; nothing elsewhere.
    virtual void useRole(QSqlDatabase db, const QString& role) const = 0;
    // Whether the connection still reaches its database (a server may have
    // dropped it).
    virtual bool alive(QSqlDatabase db) const = 0;

    // --- SQL fragments ---------------------------------------------------

    // Statement returning the next value of a sequence in the column
    // SEQUENCIAL; binds :NAME to the lower-cased sequence name.
    virtual QString nextvalStatement() const = 0;
    // The server's current date-time, whole seconds, local time (SYSDATE),
    // moved or fixed as db::clock says.
    virtual QString sysdate() const = 0;
    // What a SELECT ends with to lock the rows it reads until the open
    // transaction ends. Empty where the write transaction already holds the
    // whole database's write lock (SQLite's BEGIN IMMEDIATE).
    virtual QString lockRowsClause() const = 0;
};

const Engine& engine(const QSqlDatabase& db);
const Engine& engine(Engine::Id id);

// The SQLite handle under a connection; null on any other engine.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The client library Qt's PostgreSQL driver runs on, by the name the system
// loader knows it; the module finds functions in it once the driver has it
// loaded and never loads it itself.
#ifdef Q_OS_WIN
inline constexpr const char* kLibpq = "libpq.dll";
#else
inline constexpr const char* kLibpq = "libpq.so.5";
#endif

} // namespace db
