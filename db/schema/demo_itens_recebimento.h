#pragma once
#include <QSqlDatabase>

namespace schema {

// The pens of tomorrow's open order 10001: its slaughter lot, whose number
// the company types, and the pens its two trucks were put into (one animal
// set apart as an emergency case). Runs inside the demo's transaction, after
// loadDemoRecebimento (whose receipts it allocates) and before the sequences
// are set past its keys.
void loadDemoItensRecebimento(QSqlDatabase db);

} // namespace schema
