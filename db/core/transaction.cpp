#include "db/core/transaction.h"

#include "db/core/engine.h"
#include "db/core/logging.h"
#include "db/core/sql.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <memory>
#include <optional>
#include <vector>

namespace db {

namespace {
// Where the engine cannot tell whether a transaction is open, this layer's
// transactions record it on the driver object, which the host's and the
// module's copies of this code share (a plain property, read by name).
const char* kOpen = "talmo.transaction";

// Work waiting for the end of the transaction open on one connection. The
// host and the module each link a copy of this code, and each keeps its own
// list: nothing of one copy is ever reached through the other, so the module
// can be unloaded while the host's connection lives on.
struct Waiting {
    QPointer<QSqlDriver> driver;
    QString connection;
    std::vector<std::function<void(bool)>> work;
    bool ours = false;                  // this copy opened the open transaction
    bool watched = false;               // the engine will tell when it ends
    std::optional<bool> endedCommitted; // what the engine told
    QVariant mark;                      // to ask the engine how it ended
};

std::vector<std::unique_ptr<Waiting>>& waitingList()
{
    static std::vector<std::unique_ptr<Waiting>> list;
    return list;
}

// Receives the queued settling after an engine notice; deleted on release,
// which drops a settling still queued.
QPointer<QObject>& settler()
{
    static QPointer<QObject> s;
    return s;
}

Waiting* find(const QSqlDatabase& db)
{
    for (auto& w : waitingList())
        if (w->driver && w->driver == db.driver())
            return w.get();
    return nullptr;
}

Waiting& entry(const QSqlDatabase& db)
{
    if (Waiting* w = find(db))
        return *w;
    auto w = std::make_unique<Waiting>();
    w->driver = db.driver();
    w->connection = db.connectionName();
    waitingList().push_back(std::move(w));
    return *waitingList().back();
}

QSqlDatabase connectionOf(const Waiting& w)
{
    if (!w.driver || !QSqlDatabase::contains(w.connection))
        return {};
    QSqlDatabase db = QSqlDatabase::database(w.connection, false);
    return db.driver() == w.driver ? db : QSqlDatabase();
}

void stopWatching(Waiting& w)
{
    if (!w.watched)
        return;
    w.watched = false;
    const QSqlDatabase db = connectionOf(w);
    if (db.isValid())
        engine(db).unwatchTransactionEnd(db);
}

// Called from inside the engine as the transaction ends: only records it
// and asks for the work to run once the engine is done.
void onEnded(void* context, bool committed)
{
    auto* w = static_cast<Waiting*>(context);
    if (!w->endedCommitted)
        w->endedCommitted = committed;
    if (!QCoreApplication::instance())
        return;
    if (!settler())
        settler() = new QObject();
    QMetaObject::invokeMethod(
        settler(), [] { settleTransactions(); }, Qt::QueuedConnection);
}

// Takes the work of w whose transaction has ended; empty when it has not.
std::vector<std::function<void(bool)>> takeEnded(Waiting& w, bool& committed)
{
    if (w.work.empty() || w.ours)
        return {};
    const QSqlDatabase db = connectionOf(w);
    if (!db.isValid()) {
        w.work.clear(); // the connection is gone, and its transaction with it
        w.watched = false;
        return {};
    }
    if (!w.endedCommitted && inTransaction(db))
        return {};
    committed = w.endedCommitted ? *w.endedCommitted : engine(db).transactionCommitted(db, w.mark).value_or(false);
    stopWatching(w);
    w.endedCommitted.reset();
    w.mark = QVariant();
    return std::move(w.work);
}

void runAll(std::vector<std::function<void(bool)>>& work, bool committed)
{
    for (auto& fn : work)
        fn(committed);
}

void settle(const QSqlDatabase& db)
{
    Waiting* w = find(db);
    if (!w)
        return;
    bool committed = false;
    auto work = takeEnded(*w, committed);
    runAll(work, committed);
}

void ended(const QSqlDatabase& db, bool committed)
{
    Waiting* w = find(db);
    if (!w)
        return;
    w->ours = false;
    stopWatching(*w);
    w->endedCommitted.reset();
    auto work = std::move(w->work);
    w->work.clear();
    runAll(work, committed);
}
} // namespace

bool inTransaction(const QSqlDatabase& db)
{
    if (!db.driver())
        return false;
    if (const std::optional<bool> open = engine(db).transactionOpen(db))
        return *open;
    return db.driver()->property(kOpen).toBool();
}

Transaction::Transaction(QSqlDatabase db) : m_db(db)
{
    settle(db);
    if (inTransaction(db))
        return;
    const QString refused = engine(db).begin(m_db);
    if (!refused.isEmpty()) {
        logSqlError(refused, QStringLiteral("BEGIN"));
        throw Error(refused, QStringLiteral("BEGIN"));
    }
    m_db.driver()->setProperty(kOpen, true);
    entry(db).ours = true;
    m_owner = true;
}

Transaction::~Transaction()
{
    if (m_owner && !m_done) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!m_owner || m_done)
        return;
    if (!m_db.commit()) {
        const QString msg = m_db.lastError().text().trimmed();
        logSqlError(msg, QStringLiteral("COMMIT"));
        rollback();
        throw Error(msg, QStringLiteral("COMMIT"));
    }
    m_done = true;
    m_db.driver()->setProperty(kOpen, false);
    ended(m_db, true);
}

void Transaction::rollback()
{
    if (!m_owner || m_done)
        return;
    m_done = true;
    m_db.rollback();
    m_db.driver()->setProperty(kOpen, false);
    ended(m_db, false);
}

void afterTransaction(const QSqlDatabase& db, std::function<void(bool)> fn)
{
    settle(db);
    if (!inTransaction(db)) {
        fn(true);
        return;
    }
    Waiting& w = entry(db);
    w.work.push_back(std::move(fn));
    if (w.ours || w.watched)
        return;
    // Someone else's transaction: ask the engine to tell when it ends, or
    // mark it to ask afterwards how it ended.
    const Engine& e = engine(db);
    w.watched = e.watchTransactionEnd(db, &onEnded, &w);
    if (!w.watched && w.mark.isNull())
        w.mark = e.transactionMark(db);
}

void settleTransactions()
{
    std::vector<std::pair<std::vector<std::function<void(bool)>>, bool>> due;
    auto& list = waitingList();
    for (auto it = list.begin(); it != list.end();) {
        Waiting& w = **it;
        bool committed = false;
        auto work = takeEnded(w, committed);
        if (!work.empty())
            due.emplace_back(std::move(work), committed);
        if (!w.driver && w.work.empty()) {
            it = list.erase(it);
            continue;
        }
        ++it;
    }
    for (auto& [work, committed] : due)
        runAll(work, committed);
}

void releaseTransactionWork()
{
    settleTransactions();
    for (auto& w : waitingList())
        stopWatching(*w);
    waitingList().clear();
    delete settler().data();
    settler() = nullptr;
}

Savepoint::Savepoint(QSqlDatabase db, const QString& name) : m_db(db), m_name(name)
{
    requireIdentifier(name, QStringLiteral("savepoint"));
    if (!inTransaction(db))
        return;
    execute(m_db, QStringLiteral("SAVEPOINT ") + m_name);
    m_active = true;
}

Savepoint::~Savepoint()
{
    try {
        rollback();
    } catch (...) {
    }
}

void Savepoint::release()
{
    if (!m_active)
        return;
    m_active = false;
    execute(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    execute(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    execute(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

} // namespace db
