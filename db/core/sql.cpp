#include "db/core/sql.h"

#include "db/core/connection.h"
#include "db/core/logging.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>
#include <QPointer>
#include <memory>
#include <optional>

namespace db {

Error::Error(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
{
}

ParsedSql parseNamedSql(const QString& sql)
{
    ParsedSql out;
    out.positional.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') { // quoted literal or identifier, doubled quote escapes
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.positional += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0) j = n;
            out.positional += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.positional += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            out.positional += QLatin1String("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])
                   && !(i > 0 && (sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'))) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            out.occurrences << name;
            if (!out.names.contains(name))
                out.names << name;
            out.positional += u'?';
            i = j;
        } else {
            out.positional += c;
            ++i;
        }
    }
    return out;
}

QVariant toDriver(const QSqlDatabase& db, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (isDecimal(value))
        return value.value<Decimal>().toString();
    switch (value.metaType().id()) {
    case QMetaType::QString:
        if (value.toString().isEmpty())
            return QVariant(QMetaType::fromType<QString>());
        return value;
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        Q_UNUSED(db);
        return value;
    }
}

QVariant fromDriver(const QVariant& value, QMetaType fieldType)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.metaType().id()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.isEmpty())
            return QVariant();
        if (fieldType.id() == QMetaType::Double) {
            if (auto d = Decimal::parse(s))
                return QVariant::fromValue(*d);
            return s;
        }
        // SQLite keeps dates as canonical text; only that exact shape converts.
        // Read digit by digit: the general parser costs more than the query.
        auto digitos = [&s](int from, int n, int& out) {
            out = 0;
            for (int i = from; i < from + n; ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9')
                    return false;
                out = out * 10 + (c - u'0');
            }
            return true;
        };
        int y, mo, d;
        if ((s.size() == 10 || s.size() == 19) && s[4] == u'-' && s[7] == u'-' && digitos(0, 4, y) && digitos(5, 2, mo)
            && digitos(8, 2, d) && QDate::isValid(y, mo, d)) {
            if (s.size() == 10)
                return QDate(y, mo, d);
            int h, mi, se;
            if ((s[10] == u' ' || s[10] == u'T') && s[13] == u':' && s[16] == u':' && digitos(11, 2, h)
                && digitos(14, 2, mi) && digitos(17, 2, se) && QTime::isValid(h, mi, se))
                return QDateTime(QDate(y, mo, d), QTime(h, mi, se));
        }
        return s;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant::fromValue(Decimal::fromDouble(value.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (fieldType.id() == QMetaType::Double)
            return QVariant::fromValue(Decimal(value.toLongLong()));
        return value.toLongLong();
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QTime t = dt.time();
        return QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second()));
    }
    default:
        return value;
    }
}

namespace {
// Prepared statements kept per embedded connection, by statement text.
// Preparing costs SQLite more than running the short look-ups and lists the
// screens repeat all day; a statement is lent to one query at a time and
// reset before it comes back, so it holds no lock while it waits. Each copy
// of this code (host, module) keeps its own cache, per thread as connections
// are. An entry is dropped once its driver is gone or has opened a new
// handle (a reconnection finalizes the old statements).
class StatementCache {
public:
    static constexpr int kTexts = 200;
    static constexpr size_t kPerText = 2;

    static StatementCache* of(const QSqlDatabase& db)
    {
        QSqlDriver* driver = db.driver();
        if (!driver || !db.isOpen())
            return nullptr;
        thread_local std::vector<std::unique_ptr<StatementCache>> caches;
        const void* handle = handleOf(driver);
        StatementCache* found = nullptr;
        for (auto it = caches.begin(); it != caches.end();) {
            StatementCache* c = it->get();
            if (!c->m_driver || (c->m_driver == driver && c->m_handle != handle)) {
                it = caches.erase(it);
                continue;
            }
            if (c->m_driver == driver)
                found = c;
            ++it;
        }
        if (!found) {
            caches.push_back(std::make_unique<StatementCache>(driver, handle));
            found = caches.back().get();
        }
        return found;
    }

    StatementCache(QSqlDriver* driver, const void* handle) : m_driver(driver), m_handle(handle) {}

    // A statement whose connection was closed and opened again (the new
    // handle may sit at the old address) has been finalized: it is dropped.
    std::optional<QSqlQuery> take(const QString& sql)
    {
        auto it = m_free.find(sql);
        while (it != m_free.end() && !it->empty()) {
            QSqlQuery q = std::move(it->back());
            it->pop_back();
            if (pointerOf(q.result()->handle()))
                return q;
        }
        return std::nullopt;
    }

    void put(const QString& sql, QSqlQuery&& q)
    {
        auto it = m_free.find(sql);
        if (it == m_free.end()) {
            if (m_free.size() >= kTexts)
                m_free.clear(); // statements vary little; start afresh rather than track age
            it = m_free.insert(sql, {});
        }
        if (it->size() < kPerText)
            it->push_back(std::move(q));
    }

private:
    // The SQLite driver hands its connection and statements out as pointers.
    static const void* pointerOf(const QVariant& h) { return h.isValid() ? *static_cast<void* const*>(h.constData()) : nullptr; }
    static const void* handleOf(QSqlDriver* driver) { return pointerOf(driver->handle()); }

    QPointer<QSqlDriver> m_driver;
    const void* m_handle;
    QHash<QString, std::vector<QSqlQuery>> m_free;
};

// Forward-only results are read row by row from the server on PostgreSQL,
// and a second statement on the same connection throws away the rows the
// first had not read yet: a loop running a look-up per row would silently
// stop early. There the whole result is fetched at once; SQLite steps its
// own statements independently.
bool forwardOnly(const QSqlDatabase& db)
{
    return isSqlite(db);
}

// The error of a refused statement, written to the diagnostics first.
Error refused(const QSqlQuery& q, const QString& sql, const QHash<QString, QVariant>& values)
{
    const QString message = q.lastError().text().trimmed();
    logSqlError(message, sql, values.values());
    return Error(message, sql);
}
} // namespace

Query::Query(QSqlDatabase db) : m_db(db), m_q(db)
{
    m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query::~Query()
{
    release(false);
}

void Query::release(bool reuse)
{
    if (!m_cacheable)
        return;
    m_cacheable = false;
    if (StatementCache* cache = StatementCache::of(m_db)) {
        m_q.finish();
        cache->put(m_parsed.positional, std::move(m_q));
        if (reuse) {
            m_q = QSqlQuery(m_db);
            m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        }
    }
}

Query::Query(QSqlDatabase db, const QString& sql) : Query(db)
{
    setSql(sql);
}

void Query::setSql(const QString& sql)
{
    release(true);
    m_sql = sql;
    m_parsed = parseNamedSql(sql);
    m_prepared = false;
}

bool Query::hasParam(const QString& name) const
{
    return m_parsed.names.contains(name.toUpper());
}

void Query::bind(const QString& name, const QVariant& value)
{
    m_values.insert(name.toUpper(), value);
}

void Query::bind(const Params& params)
{
    for (const auto& [name, value] : params)
        bind(name, value);
}

QVariant Query::boundValue(const QString& name) const
{
    return m_values.value(name.toUpper());
}

void Query::exec()
{
    if (!m_db.isOpen())
        throw Error(QStringLiteral("Database connection is not open"), m_sql);
    if (m_parsed.occurrences.isEmpty()) {
        // Without parameters the text runs as it is: DDL cannot be prepared
        // on PostgreSQL.
        m_q.setForwardOnly(forwardOnly(m_db));
        if (!m_q.exec(m_parsed.positional))
            throw refused(m_q, m_sql, m_values);
        readColumns();
        return;
    }
    if (!m_prepared) {
        const bool embedded = isSqlite(m_db);
        StatementCache* cache = embedded ? StatementCache::of(m_db) : nullptr;
        if (auto cached = cache ? cache->take(m_parsed.positional) : std::nullopt) {
            m_q = std::move(*cached);
        } else {
            m_q.setForwardOnly(forwardOnly(m_db));
            if (!m_q.prepare(m_parsed.positional))
                throw refused(m_q, m_sql, m_values);
        }
        m_prepared = true;
        m_cacheable = embedded;
    }
    for (int i = 0; i < m_parsed.occurrences.size(); ++i)
        m_q.bindValue(i, toDriver(m_db, m_values.value(m_parsed.occurrences[i])));
    if (!m_q.exec())
        throw refused(m_q, m_sql, m_values);
    readColumns();
}

void Query::readColumns()
{
    m_record = m_q.record();
    m_types.resize(size_t(m_record.count()));
    for (int i = 0; i < m_record.count(); ++i)
        m_types[size_t(i)] = m_record.field(i).metaType();
}

QVariant Query::value(int i) const
{
    const QMetaType type = i >= 0 && size_t(i) < m_types.size() ? m_types[size_t(i)] : QMetaType();
    return fromDriver(m_q.value(i), type);
}

int Query::indexOf(const QString& column) const
{
    return m_record.indexOf(column);
}

QVariant Query::value(const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(column), m_sql);
    return value(i);
}

void execute(QSqlDatabase db, const QString& sql, const Params& params)
{
    Query q(db, sql);
    q.exec(params);
}

QVariant selectValue(QSqlDatabase db, const QString& sql, const Params& params)
{
    Query q(db, sql);
    q.exec(params);
    return q.next() ? q.value(0) : QVariant();
}

bool exists(QSqlDatabase db, const QString& sql, const Params& params)
{
    Query q(db, sql);
    q.exec(params);
    return q.next();
}

bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return re.match(name.trimmed()).hasMatch();
}

void requireIdentifier(const QString& name, const QString& what)
{
    if (!isIdentifier(name))
        throw Error(QStringLiteral("Nome de %1 inválido: '%2'").arg(what, name));
}

} // namespace db
