#pragma once
#include <QSqlDatabase>

namespace schema {

// What a gate clerk needs to register a truck from the first field to the
// last on the demo's tomorrow: an order of company 1 (which weighs each
// truck with its receipt and generates items from the order) still without
// receipts, of an active producer, with two species ordered; a foreign
// vehicle and a carrier whose registration lacks its entity, for the
// refusals the receipt screen gives. The carriers, fleet types, vehicles,
// drivers, breeds, the demo users' employee rows and the company parameters
// the screen reads come with the demo plant itself. Runs inside the demo's
// transaction, before the sequences are set past its keys.
void loadDemoRecebimentoRegistro(QSqlDatabase db);

} // namespace schema
