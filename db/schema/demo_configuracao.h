#pragma once
#include <QSqlDatabase>

namespace schema {

// Turns on, for every company of the plant, the module's own settings
// that are off by default (talmo_pec.configuracao_empresa), as the demo
// shows them. The demo loader itself leaves them off.
void ligaConfiguracoesDemo(QSqlDatabase db);

} // namespace schema
