#pragma once
// Diagnostics of the database layer, off unless switched on with the
// standard QT_LOGGING_RULES (for instance "talmo.sql.debug=true").
//
//   talmo.sql   every statement the database refused: the driver's message
//               and the statement text
//
// Values are never written: bound values reach the statement as
// placeholders, literals written into a statement (a generated
// "ALTER ROLE ... PASSWORD '...'") are logged as '?', and any text value
// bound to the statement is blanked out of the driver's message as well (a
// server may quote the value it refused).
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>

namespace db {

Q_DECLARE_LOGGING_CATEGORY(lcSql)

// The driver's message with every bound text value replaced by "<valor>".
QString withoutValues(QString message, const QList<QVariant>& values);

// The statement with every quoted literal written as '?'.
QString withoutLiterals(const QString& sql);

// Logs a refused statement on talmo.sql.
// What a refused statement's line names it by: its verb and the object it
// works on ("INSERT talmo_mat.integracao_log", "SELECT talmo_pec.recebimento_gado"),
// never a value.
QString statementName(const QString& statement);
void logSqlError(const QString& message, const QString& statement, const QList<QVariant>& values = {});

} // namespace db
