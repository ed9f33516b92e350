/*
 * Walks the declared tables column by column, looking for stored values that break the column's
 * type, and rewrites old dates in the embedded database. misfits only reads: it builds one SELECT
 * per column, lets SQL pick out the suspect rows and then names the problem of each in C++.
 * repairDates changes data: it turns box-style date text into canonical text inside one
 * transaction and hands back what it could not read. Both use the same test for a canonical date,
 * so text written by the repair is not reported by a later check.
 */
#include "db/schema/check.h"

#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/schema/schema.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

namespace schema {

namespace {

// Selects the columns whose values are fetched whole and judged row by row in C++, since the check
// for a real calendar day is done by Qt and not in SQL.
bool isDay(Type t) { return t == Type::Date || t == Type::DateTime; }

// The largest number a numeric column holds, as text; empty when it has
// no limit the embedded database could pass.
QString largest(Type t)
{
    // The limits are text because they are pasted into the SQL as literals, so they never pass
    // through a C++ double. Money has 13 digits before the point and 2 after, Quantity 11 and 4,
    // which makes 15 digits in both.
    switch (t) {
    case Type::Integer: return QStringLiteral("2147483647");
    case Type::Money: return QStringLiteral("9999999999999.99");
    case Type::Quantity: return QStringLiteral("99999999999.9999");
    default: return {};
    }
}

// A canonical stored date: 'YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS' (a 'T'
// also reads), naming a real day and time.
bool canonical(const QString& s)
{
    // Either length passes for either day type; the column's own type is not looked at here.
    // '2021-02-30' has the right shape but is refused, because isValid() needs a day that exists.
    if (s.size() == 10)
        return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid();
    if (s.size() == 19) {
        // Works on a copy with position 10 set to a space, so one format string reads both
        // separators and the stored value stays as it is.
        QString t = s;
        t[10] = u' ';
        return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid();
    }
    // Any other length fails, the empty string included, so an empty text in a date column counts
    // as a misfit.
    return false;
}

// A date as the boxes used to write it: dd/mm/yyyy, optionally with
// hh:mm or hh:mm:ss.
std::optional<QDateTime> fromBoxText(const QString& s, bool* withTime)
{
    // Groups 1 to 3 are day, month and year, 4 to 6 hour, minute and second. The time is optional
    // as a whole and the seconds are optional within it. The object is static, so the pattern is
    // built once and not for each row.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month, day, the reverse of the text's order: '5/3/2021' gives groups 5, 3,
    // 2021 and becomes 5 March 2021. The pattern only counts digits, so '31/02/2021' gets this far
    // and is refused by isValid().
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    // Midnight stands in when the text has no time; withTime tells the caller which case it was.
    // It is set only once the date has proved real, so callers must give it a starting value.
    QTime t(0, 0);
    *withTime = m.capturedLength(4) > 0;
    if (*withTime) {
        // An absent seconds group counts as 0, so '7:05' reads as 07:05:00, while '25:00' matches
        // the pattern but fails isValid().
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.capturedLength(6) ? m.captured(6).toInt() : 0);
        if (!t.isValid())
            return std::nullopt;
    }
    return QDateTime(d, t);
}

QString shown(const QVariant& v)
{
    // For reports only: 57 characters plus three dots make exactly 60. The repair parses the uncut
    // value, never this one.
    const QString s = v.toString();
    return s.size() > 60 ? s.left(57) + QStringLiteral("...") : s;
}

// What names a row: its key, or its position where the table has none.
QString keyExpression(const Table& t, bool sqlite)
{
    // Without a key the engine's own row position is used, rowid or ctid. It finds the row now but
    // is not a lasting name, since a ctid changes when the row is updated.
    if (t.primaryKey.isEmpty())
        return sqlite ? QStringLiteral("'rowid=' || rowid") : QStringLiteral("'ctid=' || ctid::text");
    // Builds an SQL expression, not a value. For a key of id_propriedade_rural and data, a row
    // reads 'id_propriedade_rural=7, data=2021-03-05 00:00:00'. COALESCE is needed because one
    // null part would otherwise turn the whole concatenation null.
    QStringList parts;
    for (const QString& c : t.primaryKey)
        parts << QStringLiteral("'%1=' || COALESCE(CAST(%1 AS %2), '')").arg(c, sqlite ? "TEXT" : "text");
    return parts.join(QStringLiteral(" || ', ' || "));
}

} // namespace

// Results come in the order of tables() and their columns. A row with two bad columns gives two
// entries, one for each.
std::vector<Misfit> misfits(QSqlDatabase db)
{
    const bool sqlite = db::isSqlite(db);
    std::vector<Misfit> out;
    for (const Table& t : tables()) {
        // These tables exist only in the embedded database, so a SELECT on one would fail on the
        // server and end the whole check.
        if (t.sqliteOnly && !sqlite)
            continue;
        const QString key = keyExpression(t, sqlite);
        for (const Column& c : t.columns) {
            // One statement per column: the rows whose value breaks it, with
            // the reason found in SQL where both engines can say it.
            QString where;
            // Filled here only for texts, which can fail in a single way. Days and numbers get
            // their reason row by row below.
            QString problem;
            if (isDay(c.type)) {
                if (!sqlite)
                    continue; // the server keeps dates as dates
                where = QStringLiteral("%1 IS NOT NULL").arg(c.name);
            } else if (c.type == Type::Text && c.length > 0) {
                where = QStringLiteral("length(%1) > %2").arg(c.name).arg(c.length);
                // A null text has a null length, so the comparison does not select it. A text(8)
                // column reports a value of 9 characters and accepts one of 8.
                problem = QStringLiteral("texto com mais de %1 caracteres").arg(c.length);
            } else if (isNumeric(c.type)) {
                // Conditions are joined with OR, so one broken rule is enough to select a row.
                // SQLite lets a column hold values of another storage class, which is why typeof
                // is asked before anything else.
                QStringList conditions;
                if (sqlite)
                    conditions << QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')").arg(c.name);
                if (sqlite && (c.type == Type::Integer || c.type == Type::BigInt))
                    conditions << QStringLiteral("typeof(%1) = 'real'").arg(c.name);
                // Types without a limit here, such as BigInt, get no range condition and are
                // checked by storage class alone. The typeof guard keeps the comparison to real
                // numbers, because SQLite sorts any text above every number.
                const QString max = largest(c.type);
                if (!max.isEmpty())
                    conditions << QStringLiteral("(typeof(%1) IN ('integer', 'real') AND (%1 > %2 OR %1 < -%2))")
                                      .arg(c.name, max);
                // PostgreSQL has no typeof function and its numeric columns cannot hold text, so
                // the list built above is replaced by the bare range test, or the column is
                // skipped when it has no limit.
                if (!sqlite) {
                    if (max.isEmpty())
                        continue;
                    conditions = {QStringLiteral("(%1 > %2 OR %1 < -%2)").arg(c.name, max)};
                }
                if (conditions.isEmpty())
                    continue;
                where = conditions.join(QStringLiteral(" OR "));
            } else {
                // Nothing to test for the remaining types, nor for a text column declared without
                // a length.
                continue;
            }
            // The row layout varies: key, storage class, value for texts and numbers on SQLite;
            // key, value for days and on the server. The reads below depend on this order.
            db::Query q(db,
                        QStringLiteral("SELECT %1, %2%3 FROM %4 WHERE %5")
                            .arg(key, sqlite && !isDay(c.type) ? QStringLiteral("typeof(%1), ").arg(c.name) : QString(),
                                 c.name, t.qualifiedName(), where));
            q.exec();
            QSqlQuery& raw = q.raw();
            while (raw.next()) {
                Misfit m{t.qualifiedName(), c.name, raw.value(0).toString(), {}, problem};
                // The value is always the last field, at index 2 or 1 depending on the layout, so
                // it is found by counting from the end.
                const QVariant v = raw.value(raw.record().count() - 1);
                m.value = shown(v);
                // The SELECT for days returned all non-null rows, so the good ones are dropped
                // here. A number in a day column is not a QString and is therefore reported too.
                if (isDay(c.type)) {
                    if (v.typeId() == QMetaType::QString && canonical(v.toString()))
                        continue;
                    m.problem = QStringLiteral("data fora da forma AAAA-MM-DD[ HH:MM:SS]");
                } else if (isNumeric(c.type)) {
                    // The order of the tests matters. In an Integer column 2.5 has storage 'real'
                    // and is called a fraction, while 3000000000 has storage 'integer' and falls
                    // through to the range message with maximum 2147483647. On the server the
                    // storage is empty, so that last branch applies. BigInt values are caught by
                    // the first two tests and never reach it, so the message has a limit to show.
                    const QString storage = sqlite ? raw.value(1).toString() : QString();
                    if (storage == QLatin1String("text") || storage == QLatin1String("blob"))
                        m.problem = QStringLiteral("número guardado como texto");
                    else if (storage == QLatin1String("real") && (c.type == Type::Integer || c.type == Type::BigInt))
                        m.problem = QStringLiteral("fração numa coluna de números inteiros");
                    else
                        m.problem = QStringLiteral("número fora da faixa da coluna (máximo %1)").arg(largest(c.type));
                }
                out.push_back(m);
            }
        }
    }
    return out;
}

// Safe to repeat: values already canonical are skipped, so a second run converts nothing and lists
// again only the dates left unread.
DateRepair repairDates(QSqlDatabase db)
{
    // Refused before a transaction is opened. The statements below rely on rowid, which the server
    // does not have.
    if (!db::isSqlite(db))
        throw db::Error(QStringLiteral("o reparo de datas é só do banco embarcado"));
    DateRepair out;
    // One transaction spans all the tables, so an error in the last one also undoes the dates
    // converted in the first.
    db::Transaction tx(db);
    for (const Table& t : tables()) {
        for (const Column& c : t.columns) {
            if (!isDay(c.type))
                continue;
            // Fetches rowid for the UPDATE, the readable key for the report and the value itself.
            // rowid also reaches rows of tables that have no primary key.
            db::Query q(db,
                        QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %2 IS NOT NULL")
                            .arg(keyExpression(t, true), c.name, t.qualifiedName()));
            q.exec();
            // New texts are gathered first and written after the reading loop, because SQLite does
            // not define whether a row changed during a SELECT on the same table turns up in it
            // again.
            std::vector<std::pair<qint64, QString>> fixes;
            QSqlQuery& raw = q.raw();
            while (raw.next()) {
                const QVariant v = raw.value(2);
                const QString s = v.toString();
                if (v.typeId() == QMetaType::QString && canonical(s))
                    continue;
                bool withTime = false;
                // Only text is parsed. A number in a day column gives no date and goes to the
                // unread list, since nothing here says how to interpret it.
                const auto dt = v.typeId() == QMetaType::QString ? fromBoxText(s, &withTime) : std::nullopt;
                // An unreadable date does not stop the repair: the row keeps its value and is
                // reported, and the remaining rows go on.
                if (!dt) {
                    out.left.push_back({t.qualifiedName(), c.name, raw.value(1).toString(), shown(v),
                                        QStringLiteral("data que não pôde ser lida")});
                    continue;
                }
                // The column's type decides the form written. In a Date column '05/03/2021 14:30'
                // becomes '2021-03-05' and loses its time; in a DateTime column '05/03/2021'
                // becomes '2021-03-05 00:00:00'.
                const bool day = c.type == Type::Date || !withTime;
                fixes.push_back({raw.value(0).toLongLong(),
                                 dt->toString(day && c.type == Type::Date ? QStringLiteral("yyyy-MM-dd")
                                                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
            }
            // Names come from the schema and are pasted in, while values are bound. Some day
            // columns belong to a primary key, as data does in historico_bloqueio_propriedade: if
            // a converted date equals another row's key, the UPDATE is refused and the whole
            // repair is given up.
            for (const auto& [rowid, text] : fixes)
                db::execute(db, QStringLiteral("UPDATE %1 SET %2 = :v WHERE rowid = :r").arg(t.qualifiedName(), c.name),
                            {{QStringLiteral("v"), text}, {QStringLiteral("r"), rowid}});
            // Counts values, not rows: a row with two converted dates adds 2.
            out.converted += int(fixes.size());
        }
    }
    // The result is returned only after the commit succeeds, so converted never counts changes
    // that were not kept.
    tx.commit();
    return out;
}

} // namespace schema
