#pragma once
// Scalar functions that statements call by the same name on both backends.
//
//   talmo_get_empresa()            the session's company context (integer)
//   talmo_usuario()                the session's database user, upper case
//   talmo_so_numero(text)          the digits of a text
//   talmo_horas(later, earlier)    hours between two date-times: whole hours
//                                  as the integer part, minutes as the first
//                                  two decimals (2 h 30 min -> 2.30)
//   upper(text) / lower(text)      Unicode-aware on SQLite too (Á, Ç ...)
//
// On SQLite they are registered on every connection (which also makes a
// double-quoted name in a statement always a column name, as on the server);
// on PostgreSQL they are created once, in the public schema, by
// pgFunctionDefinitions().
#include "db/core/decimal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

namespace db {

void registerSqliteFunctions(QSqlDatabase db);
QStringList pgFunctionDefinitions();

// The computation behind talmo_horas, on whole seconds; partial minutes are
// dropped. Negative when later is before earlier.
Decimal horas(const QDateTime& later, const QDateTime& earlier);
QString soNumero(const QString& text);

} // namespace db
