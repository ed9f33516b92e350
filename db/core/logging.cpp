#include "db/core/logging.h"

#include <QRegularExpression>

#include <algorithm>

namespace db {

Q_LOGGING_CATEGORY(lcSql, "talmo.sql", QtWarningMsg)

QString withoutValues(QString message, const QList<QVariant>& values)
{
    // Longest first, so a value that holds a shorter one goes whole. Values
    // of one or two characters would blank ordinary words of the message.
    QStringList texts;
    for (const QVariant& v : values) {
        if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
            continue;
        const QString t = v.toString();
        if (t.size() >= 3)
            texts << t;
    }
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& t : texts)
        message.replace(t, QStringLiteral("<valor>"));
    return message;
}

namespace {
// The texts of the quoted literals of a statement.
QList<QVariant> literalsOf(const QString& sql)
{
    QList<QVariant> out;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i] != u'\'')
            continue;
        QString text;
        qsizetype j = i + 1;
        for (; j < sql.size(); ++j) {
            if (sql[j] == u'\'' && j + 1 < sql.size() && sql[j + 1] == u'\'') {
                text += u'\'';
                ++j;
                continue;
            }
            if (sql[j] == u'\'')
                break;
            text += sql[j];
        }
        out << text;
        i = j;
    }
    return out;
}
} // namespace

QString withoutLiterals(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i] != u'\'') {
            out += sql[i];
            continue;
        }
        // Skip to the closing quote; a doubled quote is part of the literal.
        qsizetype j = i + 1;
        while (j < sql.size()) {
            if (sql[j] == u'\'' && j + 1 < sql.size() && sql[j + 1] == u'\'') {
                j += 2;
                continue;
            }
            if (sql[j] == u'\'')
                break;
            ++j;
        }
        out += QLatin1String("'?'");
        i = j;
    }
    return out;
}

QString statementName(const QString& statement)
{
    // Comments first: the base forms' markers sit in the statements.
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/|--[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QString sql = QString(statement).remove(comments).simplified();
    const QString verb = sql.section(u' ', 0, 0).toUpper();
    static const QRegularExpression object(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_$.]*))"));
    auto after = [&](const QString& word) {
        const QRegularExpression re(QStringLiteral(R"(\b%1\s+([A-Za-z_][A-Za-z0-9_$.]*))").arg(word),
                                    QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(sql);
        return m.hasMatch() ? m.captured(1).toLower() : QString();
    };
    QString target;
    if (verb == QLatin1String("INSERT"))
        target = after(QStringLiteral("INTO"));
    else if (verb == QLatin1String("UPDATE"))
        target = object.match(sql.mid(verb.size())).captured(1).toLower();
    else if (verb == QLatin1String("DELETE") || verb == QLatin1String("SELECT") || verb == QLatin1String("WITH"))
        target = after(QStringLiteral("FROM"));
    return target.isEmpty() ? verb : verb + u' ' + target;
}

void logSqlError(const QString& message, const QString& statement, const QList<QVariant>& values)
{
    if (!lcSql().isDebugEnabled())
        return;
    // The server may echo the statement in its message: its literals go too.
    const QList<QVariant> secrets = values + literalsOf(statement);
    qCDebug(lcSql).noquote() << "recusado:" << withoutValues(withoutLiterals(message), secrets).simplified()
                             << "| instrução (" + statementName(statement) + "):"
                             << withoutValues(withoutLiterals(statement), values).simplified();
}

} // namespace db
