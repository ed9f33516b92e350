#pragma once
#include <QSqlDatabase>

namespace schema {

// What the order receiving screen shows on the demo's tomorrow: an open
// order with several receipts, weighings and invoices, one whose producer
// settlement is closed, one whose slaughter lot is closed, and truck
// weighings of a company that weighs trucks on their own. Runs inside the
// demo's transaction, before the sequences are set past its keys.
void loadDemoRecebimento(QSqlDatabase db);

} // namespace schema
