#pragma once
// The few SQL constructs that differ between the backends, written once.
// Everything else is plain SQL both accept (COALESCE for NVL, CASE for
// DECODE, LEFT JOIN for (+), DELETE FROM, LIMIT, '||').
#include <QSqlDatabase>
#include <QString>

namespace db::dialect {

// Statement returning the next value of a sequence in the column SEQUENCIAL;
// binds :NAME to the lower-cased sequence name. On SQLite a sequence is a row
// of talmo.sequence_value (an UPDATE ... RETURNING; undone by a rollback).
QString nextvalStatement(const QSqlDatabase& db);

// The server's current date-time, whole seconds (SYSDATE), as the
// workstation's local time whatever time zone the server session uses.
QString sysdate(const QSqlDatabase& db);

// TO_CHAR(expr, fmt) for the Oracle masks the module uses: DD, MM, YYYY, YY,
// HH24, MI, SS and literal separators.
QString toChar(const QSqlDatabase& db, const QString& expr, const QString& oracleFormat);

// A number as text in its plain form, without trailing decimal zeros
// ("280", "320.5"), the way the plant database turns numbers into text.
QString numberText(const QSqlDatabase& db, const QString& expr);

// string_agg / group_concat of expr (as text) with a separator literal.
QString stringAgg(const QSqlDatabase& db, const QString& expr, const QString& separator);

// LPAD(expr, n, ch) for a one-character pad.
QString lpad(const QSqlDatabase& db, const QString& expr, int n, QChar pad);

// A date-only view of a date-time expression (TRUNC(date)).
QString truncDate(const QSqlDatabase& db, const QString& expr);

// Expression adding a number of days to a date-time expression.
QString addDays(const QSqlDatabase& db, const QString& expr, const QString& daysExpr);

} // namespace db::dialect
