#pragma once
// Helpers shared by the routines' sources; not part of the interface.
#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace routines::detail {

using db::toInt64;

// Work that must not spoil the caller's open transaction when it fails (on
// PostgreSQL a failed statement poisons the whole transaction): inside an
// open transaction it runs under a savepoint and only its own changes are
// undone on failure; outside one it runs in a transaction of its own.
template <class F> void isolated(QSqlDatabase db, const QString& savepoint, F&& work)
{
    db::Transaction tx(db);
    if (tx.owns()) {
        work();
        tx.commit();
        return;
    }
    db::Savepoint sp(db, savepoint);
    work();
    sp.release();
}

} // namespace routines::detail
