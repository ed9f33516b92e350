#pragma once
// Transactions on the shared session.
//
// Whoever opens a transaction ends it; a step that finds one already open
// joins it and neither commits nor rolls it back (its failure propagates to
// the step that opened it). "Open" is what the engine reports, so a
// transaction the host opened by any means is joined too. Every transaction
// of the module goes through this class, never through
// QSqlDatabase::transaction() directly.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace db {

class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction(); // rolls back an unfinished transaction it opened
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Opener: commits (throws db::Error on failure, after rolling back).
    // Joiner: nothing.
    void commit();
    // Opener: rolls back. Joiner: nothing.
    void rollback();
    bool owns() const { return m_owner; }

private:
    QSqlDatabase m_db;
    bool m_owner = false;
    bool m_done = false;
};

// Whether a transaction is open on db: asked of the engine where it can
// tell, else what this layer's transactions recorded on the connection.
bool inTransaction(const QSqlDatabase& db);

// Runs fn(committed) when the transaction open on db ends, or at once (with
// committed = true) when none is open. When the transaction is this copy's
// own, fn runs as it commits or rolls back. When another party opened it
// (the host), fn runs once this code sees it ended: at once from the
// engine's notice where there is one (on the next turn of the event loop),
// else the next time a transaction is opened or joined here or
// settleTransactions() is called; committed is then false unless the engine
// tells it committed.
void afterTransaction(const QSqlDatabase& db, std::function<void(bool committed)> fn);

// Runs what is waiting on transactions that have ended since.
void settleTransactions();
// Settles what it can and forgets the rest, and leaves no notice of this
// code on any connection: called before this copy of the code is unloaded
// (the module's LibExit), since the connections outlive it.
void releaseTransactionWork();

// A savepoint inside the open transaction: work that must not spoil the
// caller's transaction when it fails (on PostgreSQL a failed statement makes
// the whole transaction unusable). Outside a transaction there is nothing to
// spoil and it does nothing. Unless released, the destructor rolls back to
// the savepoint, undoing only the work done since it was taken.
class Savepoint {
public:
    // name: a plain identifier, unique among the savepoints open at once.
    Savepoint(QSqlDatabase db, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the work done since the savepoint (throws db::Error).
    void release();
    // Undoes the work done since the savepoint and ends it.
    void rollback();
    bool active() const { return m_active; }

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_active = false;
};

} // namespace db
