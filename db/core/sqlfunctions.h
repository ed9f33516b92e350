#pragma once
// Scalar functions that statements call by the same name on both backends.
//
//   talmo_get_empresa()            the session's company context (integer)
//   talmo_usuario()                the session's database user, upper case
//   talmo_so_numero(text)          the digits of a text
//   talmo_so_alfanumerico(text)    the ASCII letters and digits of a text,
//                                  letters upper case (a CNPJ, numeric or
//                                  alphanumeric, without its punctuation)
//   talmo_horas(later, earlier)    hours between two date-times: whole hours
//                                  as the integer part, minutes as the first
//                                  two decimals (2 h 30 min -> 2.30)
//   talmo_soma_dias(d, n)          a date or date-time n days later (n < 0:
//                                  earlier); a date stays a date and moves by
//                                  whole days, a date-time by n x 24 hours to
//                                  the second
//   talmo_numero_texto(n)          a number as text in its plain form, no
//                                  trailing decimal zeros ("280", "320.5")
//   lpad(x, n, pad)                x as text (a number in its plain form),
//                                  padded on the left to n characters, or cut
//                                  to its first n
//   to_char(d, format)             a date or date-time as text; the format
//                                  elements DD MM YYYY YY HH24 MI SS, other
//                                  characters and "quoted" text as written
//   to_char(n, 'FM9990.00')        a number with the mask's decimals ('.'
//                                  as the mark, so no 'D', whose mark is the
//                                  server's locale), rounded half away from
//                                  zero, no padding
//   string_agg(x, separator)       aggregate: the non-null values as text
//                                  (numbers in their plain form), joined
//   upper(text) / lower(text)      Unicode-aware on SQLite too (Á, Ç ...)
//
// On SQLite they are registered on every connection (which also makes a
// double-quoted name in a statement always a column name, as on the server);
// on PostgreSQL the talmo_ ones are created in the public schema by pgFunctionDefinitions(),
// with overloads of lpad and string_agg taking numbers (the server's own
// take text only), while to_char, upper and lower are the server's.
#include "db/core/decimal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

namespace db {

void registerSqliteFunctions(QSqlDatabase db);
// Takes the functions above off an SQLite connection again: a connection
// that outlives the library whose code they run must not keep them.
void unregisterSqliteFunctions(QSqlDatabase db);
QStringList pgFunctionDefinitions();

// The computation behind talmo_horas, on whole seconds; partial minutes are
// dropped. Negative when later is before earlier.
Decimal horas(const QDateTime& later, const QDateTime& earlier);

// The computation behind to_char on SQLite: value is a QDate or QDateTime;
// throws db::Error on a format element outside the subset above.
QString toChar(const QVariant& value, const QString& format);
// The same for a number and an "FM" mask of nines and zeros with an
// optional '.' and decimals.
QString numberToChar(const Decimal& value, const QString& format);

} // namespace db
