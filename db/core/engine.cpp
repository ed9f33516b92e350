/*
 * Gives the rest of the database layer one interface to SQLite and PostgreSQL: facts about what
 * each can do, transaction control, catalogue look-ups and SQL fragments. engine() picks one of
 * two shared objects, from an id or from the connection's driver name. Neither object holds data,
 * so methods that need a connection are passed it. How a transaction ended is learnt in two ways:
 * SQLite announces it through hooks, whose contexts live in watches(), while PostgreSQL is asked
 * afterwards with an id taken while the transaction was open. Both sysdate() versions obey the
 * same clock overrides, a fixed instant coming before an offset.
 */
#include "db/core/engine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdlib>

#include "db/core/clock.h"
#include "db/core/sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "platform/platform.h"

namespace db {

namespace {

// --- SQLite ------------------------------------------------------------------

// The commit and rollback notices of one connection. Each copy of this code
// (host, module) keeps its own; whoever set the hooks removes them before its
// code can go away.
struct Watch {
    Engine::EndedFn ended;
    void* context;
};
// Keyed by the raw handle. Each Watch sits in its own allocation because SQLite keeps its address
// as the hook argument, so the address must not change while the hooks are set.
std::map<sqlite3*, std::unique_ptr<Watch>>& watches()
{
    static std::map<sqlite3*, std::unique_ptr<Watch>> w;
    return w;
}

int onCommit(void* p)
{
    auto* w = static_cast<Watch*>(p);
    w->ended(w->context, true);
    return 0; // never turns the commit into a rollback
}

// Unlike the commit hook this one has no return value: a rollback cannot be refused. SQLite does
// not call it for a transaction dropped by closing the connection.
void onRollback(void* p)
{
    auto* w = static_cast<Watch*>(p);
    w->ended(w->context, false);
}

class SqliteEngine final : public Engine {
public:
    Id id() const override { return Id::SQLite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    bool embedded() const override { return true; }
    // One writer per database file, and the rollback journal makes a second
    // connection wait for the first one's commit.
    bool concurrentWriters() const override { return false; }
    bool usersAreRoles() const override { return false; }
    bool failureSpoilsTransaction() const override { return false; }

    std::optional<bool> transactionOpen(const QSqlDatabase& db) const override
    {
        sqlite3* h = sqliteHandle(db);
        if (!h)
            return std::nullopt;
        // Autocommit is off exactly while a BEGIN is in force, so 0 means a transaction is open.
        return sqlite3_get_autocommit(h) == 0;
    }
    // No mark exists here, so transactionCommitted() has no answer either; the outcome comes
    // through watchTransactionEnd().
    QVariant transactionMark(const QSqlDatabase&) const override { return {}; }
    std::optional<bool> transactionCommitted(const QSqlDatabase&, const QVariant&) const override
    {
        return std::nullopt;
    }

    bool watchTransactionEnd(const QSqlDatabase& db, EndedFn ended, void* context) const override
    {
        sqlite3* h = sqliteHandle(db);
        if (!h)
            return false;
        auto w = std::make_unique<Watch>(Watch{ended, context});
        sqlite3_commit_hook(h, onCommit, w.get());
        sqlite3_rollback_hook(h, onRollback, w.get());
        // Moving the unique_ptr leaves the Watch where the hooks point. On a second watch this
        // assignment frees the previous Watch, which is why the hooks are switched to the new one
        // first.
        watches()[h] = std::move(w);
        return true;
    }
    // Needs the connection still open, since the entry is found by its current handle.
    void unwatchTransactionEnd(const QSqlDatabase& db) const override
    {
        sqlite3* h = sqliteHandle(db);
        if (!h)
            return;
        auto it = watches().find(h);
        // No entry means this copy of the code set no hooks on the handle, so hooks set by another
        // copy are left in place.
        if (it == watches().end())
            return;
        // The hooks go before the entry: erasing first would leave SQLite holding the address of a
        // freed Watch.
        sqlite3_commit_hook(h, nullptr, nullptr);
        sqlite3_rollback_hook(h, nullptr, nullptr);
        watches().erase(it);
    }

    QString begin(QSqlDatabase db) const override
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return {};
        // SQLITE_BUSY (5) and its extended codes: another connection held
        // the folder's write lock for the whole busy time-out.
        const QSqlError e = q.lastError();
        bool numero = false;
        const int codigo = e.nativeErrorCode().toInt(&numero);
        // Extended codes carry the primary code in their low byte: 261 is 256 + 5, and 261 & 0xff
        // gives 5. The text is tested as well, for an error whose native code is not a number.
        if ((numero && (codigo & 0xff) == 5) || e.databaseText().contains(QLatin1String("database is locked")))
            return QCoreApplication::translate(
                "db::Transaction",
                "Outra estação está gravando ou fechando um recebimento neste momento. Aguarde e grave novamente: "
                "o que foi digitado foi mantido.");
        return e.text().trimmed();
    }
    bool missingObject(const QSqlError& error) const override
    {
        return error.databaseText().startsWith(QLatin1String("no such table"));
    }
    bool hasColumn(QSqlDatabase db, const QString& table, const QString& column) const override
    {
        const int dot = table.indexOf(u'.');
        requireIdentifier(table, QStringLiteral("tabela"));
        QSqlQuery q(db);
        const QString pragma = dot < 0
            ? QStringLiteral("PRAGMA table_info(%1)").arg(table)
            : QStringLiteral("PRAGMA %1.table_info(%2)").arg(table.left(dot), table.mid(dot + 1));
        if (!q.exec(pragma))
            return false;
        // Column 1 of table_info is the column's name. An unknown table yields no rows rather than
        // an error, and so ends in false.
        while (q.next())
            if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    void useRole(QSqlDatabase, const QString&) const override { }
    bool alive(QSqlDatabase db) const override { return db.isOpen(); }

    // A sequence is a row of talmo.sequence_value; the UPDATE ... RETURNING
    // is undone by a rollback, as the plant's sequences are not.
    QString nextvalStatement() const override
    {
        // RETURNING gives the value after the update: a stored 41 returns 42. A name with no row
        // updates nothing, so the statement succeeds with an empty result.
        return QStringLiteral("UPDATE talmo.sequence_value SET last_value = last_value + 1 "
                              "WHERE name = :NAME RETURNING last_value AS SEQUENCIAL");
    }
    QString sysdate() const override
    {
        if (const auto f = clock::fixed())
            return QStringLiteral("datetime('%1')").arg(f->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The sign is written apart from the magnitude so that a positive offset gets its '+': -90
        // gives '-90 seconds', 90 gives '+90 seconds'. Zero falls through to the plain form.
        if (const qint64 s = clock::offset())
            return QStringLiteral("datetime('now','localtime','%1%2 seconds')")
                .arg(s < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(std::llabs(s));
        return QStringLiteral("datetime('now','localtime')");
    }
    QString lockRowsClause() const override { return {}; }
};

// --- PostgreSQL ----------------------------------------------------------------

// libpq's transaction status, read from the library the driver already
// loaded (no build-time dependency on its headers). The values are libpq's
// PGTransactionStatusType, fixed since its first version.
using TransactionStatusFn = int (*)(const void* conn);
enum { PqTransIdle = 0, PqTransActive = 1, PqTransInTrans = 2, PqTransInError = 3, PqTransUnknown = 4 };

TransactionStatusFn transactionStatusFn()
{
    // Looked up once and kept, a null result included, so the first call has to come after the
    // driver has loaded libpq. transactionOpen() sees to that by returning early for a connection
    // that is not open.
    static const TransactionStatusFn fn = []() -> TransactionStatusFn {
        return reinterpret_cast<TransactionStatusFn>(platform::symbolOfLoadedLibrary(kLibpq, "PQtransactionStatus"));
    }();
    return fn;
}

// A refused statement spoils the open transaction here, so useRole() asks the catalogue before
// acting instead of trying and failing.
class PostgresEngine final : public Engine {
public:
    Id id() const override { return Id::PostgreSQL; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    bool embedded() const override { return false; }
    bool concurrentWriters() const override { return true; }
    bool usersAreRoles() const override { return true; }
    bool failureSpoilsTransaction() const override { return true; }

    std::optional<bool> transactionOpen(const QSqlDatabase& db) const override
    {
        if (!db.isOpen() || !db.driver())
            return std::nullopt;
        const QVariant h = db.driver()->handle();
        const TransactionStatusFn status = transactionStatusFn();
        // libpq's PGconn is its struct pg_conn; Qt names the type either way.
        if (!status || !h.isValid()
            || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
            return std::nullopt;
        // The variant holds the connection pointer, and constData() is the address of that
        // pointer, hence one dereference. The type name checked above is what makes this cast
        // valid.
        const void* conn = *static_cast<void* const*>(h.constData());
        if (!conn)
            return std::nullopt;
        switch (status(conn)) {
        case PqTransIdle: return false;
        case PqTransActive:
        case PqTransInTrans:
        // A failed transaction still counts as open, because it lasts until it is rolled back.
        case PqTransInError: return true;
        default: return std::nullopt;
        }
    }

    // The transaction's id, whose fate the server keeps for a while.
    QVariant transactionMark(const QSqlDatabase& db) const override
    {
        try {
            // txid_current() assigns an id if the transaction has none yet, so one that has
            // written nothing gets a mark too.
            return selectValue(db, QStringLiteral("SELECT txid_current()"));
        } catch (const Error&) {
            return {}; // a spoiled transaction answers nothing
        }
    }
    std::optional<bool> transactionCommitted(const QSqlDatabase& db, const QVariant& mark) const override
    {
        if (mark.isNull())
            return std::nullopt;
        try {
            const QString s = selectValue(db, QStringLiteral("SELECT txid_status(CAST(:X AS bigint))"),
                                          {{QStringLiteral("X"), mark}})
                                  .toString();
            if (s == QLatin1String("committed"))
                return true;
            if (s == QLatin1String("aborted"))
                return false;
        } catch (const Error&) {
        }
        // Reached for a transaction still in progress, for an id so old that the server answers
        // null, and for a refused query: the outcome is unknown, which is not the same as rolled
        // back.
        return std::nullopt;
    }
    bool watchTransactionEnd(const QSqlDatabase&, EndedFn, void*) const override { return false; }
    void unwatchTransactionEnd(const QSqlDatabase&) const override { }

    QString begin(QSqlDatabase db) const override
    {
        if (db.transaction())
            return {};
        return db.lastError().text().trimmed();
    }
    // undefined_table (a missing sequence is a missing relation too).
    bool missingObject(const QSqlError& error) const override
    {
        // The SQLSTATE is compared because the message text varies with the server's language.
        return error.nativeErrorCode() == QLatin1String("42P01");
    }
    bool hasColumn(QSqlDatabase db, const QString& table, const QString& column) const override
    {
        const int dot = table.indexOf(u'.');
        // Names are lower-cased as PostgreSQL folds unquoted ones, and are bound, so they need no
        // identifier check. Without a dot, indexOf gives -1, mid(0) is the whole name and the
        // schema is public. The view lists only columns the current user has some access to. A
        // refused query throws here, whereas the SQLite version returns false.
        return exists(db,
                      QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = :S "
                                     "AND table_name = :T AND column_name = :C"),
                      {{QStringLiteral("S"), dot < 0 ? QStringLiteral("public") : table.left(dot).toLower()},
                       {QStringLiteral("T"), table.mid(dot + 1).toLower()},
                       {QStringLiteral("C"), column.toLower()}});
    }

    void useRole(QSqlDatabase db, const QString& role) const override
    {
        // SET ROLE takes no placeholder, so the role is pasted into the statement and checked
        // first.
        requireIdentifier(role, QStringLiteral("papel"));
        // Membership is tested for session_user, the login, which an earlier SET ROLE does not
        // change. A role that is absent or not granted is skipped silently.
        if (exists(db,
                   QStringLiteral(
                       "SELECT 1 FROM pg_roles WHERE rolname = :ROLE AND pg_has_role(session_user, oid, 'MEMBER')"),
                   {{QStringLiteral("ROLE"), role.toLower()}}))
            execute(db, QStringLiteral("SET ROLE ") + role.toLower());
    }
    bool alive(QSqlDatabase db) const override
    {
        if (!db.isOpen())
            return false;
        try {
            // isOpen() reflects only the client's side; a round trip is what shows that the server
            // still answers.
            selectValue(db, QStringLiteral("SELECT 1"));
            return true;
        } catch (const Error&) {
            return false;
        }
    }

    QString nextvalStatement() const override
    {
        return QStringLiteral("SELECT nextval(CAST(:NAME AS text)) AS SEQUENCIAL");
    }
    QString sysdate() const override
    {
        // The server's instant on the workstation's clock face: the session's
        // time zone belongs to the host and may be another one (a server kept
        // in UTC), so it is neither read nor changed. The offset is the
        // workstation's at this moment, daylight saving included.
        if (const auto f = clock::fixed())
            return QStringLiteral("CAST('%1' AS timestamp)").arg(f->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        const int offset = QDateTime::currentDateTime().offsetFromUtc();
        // Hours and minutes come from the magnitude, with the sign added once: -10800 seconds
        // gives 180 minutes and '-03:00', 19800 gives 330 and '+05:30'.
        const int minutos = std::abs(offset) / 60;
        // statement_timestamp() moves on with each statement, while now() would stay at the start
        // of the transaction.
        QString now = QStringLiteral("date_trunc('second', statement_timestamp() AT TIME ZONE INTERVAL '%1%2:%3')")
                          .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                          .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                          .arg(minutos % 60, 2, 10, QLatin1Char('0'));
        // A negative offset brings its own minus sign, so adding the interval covers both
        // directions.
        if (const qint64 s = clock::offset())
            now = QStringLiteral("(%1 + INTERVAL '%2 seconds')").arg(now).arg(s);
        return now;
    }
    // The leading space lets the clause be appended directly to a SELECT.
    QString lockRowsClause() const override { return QStringLiteral(" FOR UPDATE"); }
};

} // namespace

const Engine& engine(Engine::Id id)
{
    static const SqliteEngine sqlite;
    static const PostgresEngine postgres;
    if (id == Engine::Id::SQLite)
        return sqlite;
    return postgres;
}

const Engine& engine(const QSqlDatabase& db)
{
    // Matches by prefix. Any other driver name, an empty one included, is taken as PostgreSQL.
    return engine(db.driverName().startsWith(QLatin1String("QSQLITE")) ? Engine::Id::SQLite : Engine::Id::PostgreSQL);
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The type name is checked before the cast, so another driver's handle is never read as a
    // sqlite3 pointer. The handle returned still belongs to the Qt driver and must not be closed
    // by the caller.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

} // namespace db
