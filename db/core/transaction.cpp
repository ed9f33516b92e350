#include "db/core/transaction.h"

#include "db/core/sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <vector>

namespace db {

namespace {
// The open/closed state is kept on the driver object, which the host and the
// module share, so a transaction opened by either is seen by both.
const char* kOpen = "talmo.transaction";

const char* kHooks = "talmo.transaction.hooks";

// What runs when the open transaction ends. It lives on the driver object as
// well: the host's copy of this code may end a transaction during which the
// module's copy registered work. Both copies are built from this source, so
// the object has the same layout whichever copy made it.
class Hooks : public QObject {
public:
    explicit Hooks(QSqlDriver* driver) : QObject(driver) { setObjectName(QLatin1String(kHooks)); }
    std::vector<std::function<void(bool)>> list;
};

Hooks* hooks(const QSqlDatabase& db, bool create)
{
    QSqlDriver* driver = db.driver();
    if (!driver)
        return nullptr;
    if (auto* h = driver->findChild<QObject*>(QLatin1String(kHooks), Qt::FindDirectChildrenOnly))
        return static_cast<Hooks*>(h);
    return create ? new Hooks(driver) : nullptr;
}

void runHooks(const QSqlDatabase& db, bool committed)
{
    Hooks* h = hooks(db, false);
    if (!h)
        return;
    auto list = std::move(h->list);
    h->list.clear();
    for (auto& fn : list)
        fn(committed);
}
} // namespace

bool inTransaction(const QSqlDatabase& db)
{
    return db.driver() && db.driver()->property(kOpen).toBool();
}

Transaction::Transaction(QSqlDatabase db) : m_db(db)
{
    if (inTransaction(db))
        return;
    if (!m_db.transaction())
        throw Error(m_db.lastError().text().trimmed(), QStringLiteral("BEGIN"));
    m_db.driver()->setProperty(kOpen, true);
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
        rollback();
        throw Error(msg, QStringLiteral("COMMIT"));
    }
    m_done = true;
    m_db.driver()->setProperty(kOpen, false);
    runHooks(m_db, true);
}

void Transaction::rollback()
{
    if (!m_owner || m_done)
        return;
    m_done = true;
    m_db.rollback();
    m_db.driver()->setProperty(kOpen, false);
    runHooks(m_db, false);
}

void afterTransaction(const QSqlDatabase& db, std::function<void(bool)> fn)
{
    if (!inTransaction(db)) {
        fn(true);
        return;
    }
    hooks(db, true)->list.push_back(std::move(fn));
}

} // namespace db
