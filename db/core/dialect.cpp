/*
 * Builds the SQL text that differs between SQLite and PostgreSQL, chosen by the connection's
 * engine; nothing is run here. Expressions are pasted in as they are, some more than once, so they
 * must be valid SQL without side effects.
 */
#include "db/core/dialect.h"

#include "db/core/connection.h"

#include <QDateTime>
#include <cstdlib>

namespace db::dialect {

QString nextvalStatement(const QSqlDatabase& db)
{
    // The row must already exist: for an unknown name the update returns nothing. A rollback
    // undoes the step, while a PostgreSQL sequence does not give a number back.
    if (isSqlite(db))
        return QStringLiteral("UPDATE talmo.sequence_value SET last_value = last_value + 1 "
                              "WHERE name = :NAME RETURNING last_value AS SEQUENCIAL");
    return QStringLiteral("SELECT nextval(CAST(:NAME AS text)) AS SEQUENCIAL");
}

QString sysdate(const QSqlDatabase& db)
{
    if (isSqlite(db))
        return QStringLiteral("datetime('now','localtime')");
    // The server's instant on the workstation's clock face: the session's
    // time zone belongs to the host and may be another one (a server kept
    // in UTC), so it is neither read nor changed. The offset is the
    // workstation's at this moment, daylight saving included.
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    // The sign is added apart, so the division works on a positive number: -10800 seconds gives
    // 180 minutes and '-03:00'.
    const int minutos = std::abs(offset) / 60;
    return QStringLiteral("date_trunc('second', statement_timestamp() AT TIME ZONE INTERVAL '%1%2:%3')")
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString toChar(const QSqlDatabase& db, const QString& expr, const QString& oracleFormat)
{
    if (!isSqlite(db))
        return QStringLiteral("to_char(%1, '%2')").arg(expr, oracleFormat);
    QString f = oracleFormat;
    f.replace(QLatin1String("YYYY"), QLatin1String("%Y"));
    f.replace(QLatin1String("HH24"), QLatin1String("%H"));
    f.replace(QLatin1String("MI"), QLatin1String("%M"));
    f.replace(QLatin1String("SS"), QLatin1String("%S"));
    f.replace(QLatin1String("DD"), QLatin1String("%d"));
    f.replace(QLatin1String("MM"), QLatin1String("%m"));
    // The two-digit year is cut from the full one: for 2024, DD/MM/YY becomes %d/%m/@@ and the @@
    // is then replaced by 24.
    if (f.contains(QLatin1String("YY")))
        return QStringLiteral("replace(strftime('%1', %2), '@@', substr(strftime('%Y', %2), 3, 2))")
            .arg(f.replace(QLatin1String("YY"), QLatin1String("@@")), expr);
    return QStringLiteral("strftime('%1', %2)").arg(f, expr);
}

// 12.0 gives 12 and 12.5 stays 12.5 on both engines; null stays null.
QString numberText(const QSqlDatabase& db, const QString& expr)
{
    // SQLite keeps these as REAL and writes whole values with ".0"; other
    // values already come out in their shortest form.
    if (isSqlite(db))
        return QStringLiteral("CASE WHEN %1 = CAST(%1 AS INTEGER) THEN CAST(CAST(%1 AS INTEGER) AS TEXT) "
                              "ELSE CAST(%1 AS TEXT) END")
            .arg(expr);
    return QStringLiteral("CAST(trim_scale(%1) AS text)").arg(expr);
}

QString stringAgg(const QSqlDatabase& db, const QString& expr, const QString& separator)
{
    // Doubled quotes keep a separator that contains one inside its SQL literal.
    QString sep = separator;
    sep.replace(u'\'', QLatin1String("''"));
    if (isSqlite(db))
        return QStringLiteral("group_concat(%1, '%2')").arg(expr, sep);
    return QStringLiteral("string_agg(CAST(%1 AS text), '%2')").arg(expr, sep);
}

QString lpad(const QSqlDatabase& db, const QString& expr, int n, QChar pad)
{
    if (!isSqlite(db))
        return QStringLiteral("lpad(CAST(%1 AS text), %2, '%3')").arg(expr).arg(n).arg(pad);
    // Pads in front, then keeps the last n characters: 42 with n 5 and pad 0 is 0000042, cut to
    // 00042. The text must have at most n characters.
    return QStringLiteral("substr('%1' || CAST(%2 AS TEXT), -%3, %3)").arg(QString(n, pad), expr).arg(n);
}

QString truncDate(const QSqlDatabase& db, const QString& expr)
{
    return isSqlite(db) ? QStringLiteral("date(%1)").arg(expr) : QStringLiteral("CAST(%1 AS date)").arg(expr);
}

QString addDays(const QSqlDatabase& db, const QString& expr, const QString& daysExpr)
{
    // The parentheses matter because || binds tighter than +: without them, 1 + 2 would join the
    // unit to the 2 alone.
    if (isSqlite(db))
        return QStringLiteral("datetime(%1, (%2) || ' days')").arg(expr, daysExpr);
    return QStringLiteral("(%1 + (%2) * interval '1 day')").arg(expr, daysExpr);
}

} // namespace db::dialect
