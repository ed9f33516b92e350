#pragma once
// Transactions on the shared session.
//
// Whoever opens a transaction ends it; a step that finds one already open
// joins it and neither commits nor rolls it back (its failure propagates to
// the step that opened it). Every transaction of the module goes through this
// class, never through QSqlDatabase::transaction() directly.
#include <QSqlDatabase>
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

bool inTransaction(const QSqlDatabase& db);

// Runs fn(committed) when the transaction open on db ends, or at once (with
// committed = true) when none is open.
void afterTransaction(const QSqlDatabase& db, std::function<void(bool committed)> fn);

} // namespace db
