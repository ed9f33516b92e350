#pragma once
// Helpers shared by the routines' sources; not part of the interface.
#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace routines::detail {

// An integer column read on either backend (Decimal on REAL/NUMERIC columns).
inline qint64 toInt64(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (isDecimal(v))
        return v.value<Decimal>().toLongLong();
    return v.toLongLong();
}

// Work that must not spoil the caller's open transaction when it fails (on
// PostgreSQL a failed statement poisons the whole transaction): inside an
// open transaction it runs under a savepoint and only its own changes are
// undone on failure; outside one it runs in a transaction of its own.
template <class F>
void isolated(QSqlDatabase db, const QString& savepoint, F&& work)
{
    db::Transaction tx(db);
    if (tx.owns()) {
        work();
        tx.commit();
        return;
    }
    db::execute(db, QStringLiteral("SAVEPOINT ") + savepoint);
    try {
        work();
    } catch (...) {
        try {
            db::execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
            db::execute(db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
        } catch (...) {
        }
        throw;
    }
    db::execute(db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
}

} // namespace routines::detail
