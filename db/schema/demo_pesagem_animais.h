#pragma once
#include <QSqlDatabase>

namespace schema {

// A truck of tomorrow's order 20004 (company 2, whose line weighs the
// animals of each receipt item into pens, "Baia") received and not weighed
// yet: its item of fattened steers waits on the weighing screen with two
// empty pens. Runs inside the demo's transaction, before the sequences are
// set past its keys.
void loadDemoPesagemAnimais(QSqlDatabase db);

} // namespace schema
