#include "db/core/sql.h"

#include "db/core/connection.h"
#include "db/core/logging.h"
#include "db/core/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>
#include <QPointer>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>

#include "platform/platform.h"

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
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.positional += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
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

bool hasNul(const QString& text) { return text.contains(QChar(0)); }

QString escapedControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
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
        if (hasNul(value.toString()))
            throw Error(QCoreApplication::translate(
                "db", "Um texto a gravar contém o caractere nulo (NUL), que o banco de dados não aceita."));
        return value;
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    default: Q_UNUSED(db); return value;
    }
}

namespace {
// A stored date ('YYYY-MM-DD') or date-time ('YYYY-MM-DD HH:MM:SS', or
// with a 'T'): SQLite keeps them as text, and only that exact shape is one.
// Read digit by digit, from UTF-16 or UTF-8 alike: the general date parser
// cost more than the query on long lists.
struct DateShape {
    int y, mo, d, h, mi, se;
    bool withTime;
};

template <typename Char> bool readDateShape(const Char* s, qsizetype n, DateShape& out)
{
    if (n != 10 && n != 19)
        return false;
    auto digits = [s](int from, int count, int& value) {
        value = 0;
        for (int i = from; i < from + count; ++i) {
            const auto c = s[i];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + int(c - '0');
        }
        return true;
    };
    if (s[4] != '-' || s[7] != '-' || !digits(0, 4, out.y) || !digits(5, 2, out.mo) || !digits(8, 2, out.d)
        || !QDate::isValid(out.y, out.mo, out.d))
        return false;
    out.withTime = n == 19;
    if (!out.withTime)
        return true;
    return (s[10] == ' ' || s[10] == 'T') && s[13] == ':' && s[16] == ':' && digits(11, 2, out.h)
        && digits(14, 2, out.mi) && digits(17, 2, out.se) && QTime::isValid(out.h, out.mi, out.se);
}

QVariant dateOf(const DateShape& d)
{
    if (!d.withTime)
        return QDate(d.y, d.mo, d.d);
    return QDateTime(QDate(d.y, d.mo, d.d), QTime(d.h, d.mi, d.se));
}

// A non-empty text in a column the driver calls numeric.
QVariant numberOrText(const QString& s)
{
    if (auto d = Decimal::parse(s))
        return QVariant::fromValue(*d);
    return s;
}

// Which session of the database a connection stands for. Closing and opening
// a connection again gives a new session, whose handle may sit at the old
// address: on SQLite the old statements are finalized (their own handle
// turns null), on the server the session is told apart by its process id,
// read through the client library the driver has loaded. Without that
// library no statement is kept on the server.
using Session = StatementSession;

// The SQLite and PostgreSQL drivers hand their connections, statements and
// results out as pointers.
const void* pointerOf(const QVariant& h) { return h.isValid() ? *static_cast<void* const*>(h.constData()) : nullptr; }

qint64 serverProcessOf(const void* connection)
{
    using BackendPid = int (*)(const void*);
    static const BackendPid backendPid = []() -> BackendPid {
        return reinterpret_cast<BackendPid>(platform::symbolOfLoadedLibrary(kLibpq, "PQbackendPID"));
    }();
    return backendPid && connection ? backendPid(connection) : 0;
}

// Prepared statements kept per connection, by statement text. Preparing
// costs SQLite more than running the short look-ups and lists the screens
// repeat all day, and costs the server two more round trips (PREPARE and
// DEALLOCATE) and a new plan on every call. A statement is lent to one query
// at a time and reset before it comes back, so it holds no lock while it
// waits. Each copy of this code (host, module) keeps its own cache, per
// thread as connections are.
//
// A cache belongs to one session. Once its connection has been closed and
// opened again, its statements are dead: on SQLite they are dropped; on the
// server they are kept until the driver goes, since freeing one sends a
// DEALLOCATE of a name the new session never had, and that error would
// abort whatever transaction the new session has open.
class StatementCache {
public:
    static constexpr int kTexts = 200;
    static constexpr size_t kPerText = 2;

    // The cache of the connection's current session, or null when statements
    // are not kept for it.
    static StatementCache* of(const QSqlDatabase& db)
    {
        QSqlDriver* driver = db.driver();
        if (!driver || !db.isOpen())
            return nullptr;
        const bool embedded = isSqlite(db);
        Session session{pointerOf(driver->handle()), 0};
        if (!embedded) {
            session.serverProcess = serverProcessOf(session.handle);
            if (session.serverProcess == 0)
                return nullptr;
        }
        thread_local std::vector<std::unique_ptr<StatementCache>> caches;
        StatementCache* found = nullptr;
        for (auto it = caches.begin(); it != caches.end();) {
            StatementCache* c = it->get();
            if (!c->m_driver || (embedded && c->m_driver == driver && c->m_session != session)) {
                it = caches.erase(it);
                continue;
            }
            if (c->m_driver == driver && c->m_session == session)
                found = c;
            ++it;
        }
        if (!found) {
            caches.push_back(std::make_unique<StatementCache>(driver, session, embedded));
            found = caches.back().get();
        }
        return found;
    }

    StatementCache(QSqlDriver* driver, Session session, bool embedded)
        : m_driver(driver), m_session(session), m_embedded(embedded)
    {
    }

    Session session() const { return m_session; }

    // Frees every statement kept (each is deallocated on the server).
    void clear() { m_free.clear(); }

    // A statement kept, with the columns of its result when the server
    // fixed them at its preparing (a statement of the embedded database
    // prepares itself again when a table changes, and is read afresh).
    struct Kept {
        QSqlQuery q;
        QSqlRecord record;
        std::vector<QMetaType> types;
        std::vector<ColumnType> declared;
        bool declaredRead = false;
        bool known = false;
    };

    std::optional<Kept> take(const QString& sql)
    {
        auto it = m_free.find(sql);
        while (it != m_free.end() && !it->empty()) {
            Kept k = std::move(it->back());
            it->pop_back();
            if (!m_embedded || pointerOf(k.q.result()->handle()))
                return k;
        }
        return std::nullopt;
    }

    // Takes back a statement prepared in the given session.
    void put(const QString& sql, Kept&& k, Session preparedIn)
    {
        if (preparedIn != m_session) {
            if (!m_embedded)
                m_dead.push_back(std::move(k.q));
            return;
        }
        auto it = m_free.find(sql);
        if (it == m_free.end()) {
            if (m_free.size() >= kTexts)
                m_free.clear(); // statements vary little; start afresh rather than track age
            it = m_free.insert(sql, {});
        }
        if (it->size() < kPerText)
            it->push_back(std::move(k));
    }

private:
    QPointer<QSqlDriver> m_driver;
    Session m_session;
    bool m_embedded;
    QHash<QString, std::vector<Kept>> m_free;
    std::vector<QSqlQuery> m_dead; // of an earlier session, kept until the driver goes
};

// Forward-only results are read row by row from the server on PostgreSQL,
// and a second statement on the same connection throws away the rows the
// first had not read yet: a loop running a look-up per row would silently
// stop early. There the whole result is fetched at once; SQLite steps its
// own statements independently.
bool forwardOnly(const QSqlDatabase& db) { return isSqlite(db); }

// A statement the server can no longer run as prepared: a table it reads
// changed its columns ("cached plan must not change result type").
bool planOutdated(const QSqlQuery& q) { return q.lastError().nativeErrorCode() == QLatin1String("0A000"); }

// Whether a statement creates, changes or drops a table, view or routine,
// after which statements prepared on the server may no longer run.
bool changesDefinitions(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const int j = int(sql.indexOf(u'\n', i));
            i = j < 0 ? n : j + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int j = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = j < 0 ? n : j + 2;
        } else {
            break;
        }
    }
    const QStringView word = QStringView(sql).mid(i, 6);
    return word.compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0
        || word.left(5).compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0
        || word.left(4).compare(QLatin1String("DROP"), Qt::CaseInsensitive) == 0;
}

// The error of a refused statement, written to the diagnostics first.
Error refused(const QSqlQuery& q, const QString& sql, const QHash<QString, QVariant>& values)
{
    const QString message = q.lastError().text().trimmed();
    logSqlError(message, sql, values.values());
    return Error(message, sql);
}
} // namespace

QVariant fromDriver(const QVariant& value, QMetaType fieldType)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.metaType().id()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.isEmpty())
            return QVariant();
        if (fieldType.id() == QMetaType::Double)
            return numberOrText(s);
        DateShape d;
        if (readDateShape(reinterpret_cast<const char16_t*>(s.constData()), s.size(), d))
            return dateOf(d);
        return s;
    }
    case QMetaType::Double:
    case QMetaType::Float: return QVariant::fromValue(Decimal::fromDouble(value.toDouble()));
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
    default: return value;
    }
}

Query::Query(QSqlDatabase db) : m_db(db) { }

// The driver's statement object is made when a statement is prepared or run
// without one from the cache: making one costs more than a short look-up.
QSqlQuery& Query::statement()
{
    if (!m_hasStatement) {
        m_q = QSqlQuery(m_db);
        m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        m_hasStatement = true;
    }
    return m_q;
}

Query::~Query() { release(); }

void Query::release()
{
    if (!m_cacheable)
        return;
    m_cacheable = false;
    if (StatementCache* cache = StatementCache::of(m_db)) {
        // The server's result of a long list would otherwise stay in memory
        // for as long as the statement waits.
        m_q.nextResult();
        m_q.finish();
        // Only a server statement's columns are fixed; the embedded one's
        // are read afresh at its next run, so nothing is copied for it.
        StatementCache::Kept k;
        k.q = std::move(m_q);
        if (m_shapeKnown) {
            k.record = m_record;
            k.types = m_types;
            k.declared = m_declared;
            k.declaredRead = m_declaredRead;
            k.known = true;
        }
        cache->put(m_parsed.positional, std::move(k), m_session);
        m_q = QSqlQuery(); // nothing to read until the next run
        m_hasStatement = false;
    }
}

Query::Query(QSqlDatabase db, const QString& sql) : Query(db) { setSql(sql); }

void Query::setSql(const QString& sql)
{
    release();
    m_sql = sql;
    // Screens and routines run the same few texts all day.
    thread_local QHash<QString, ParsedSql> parsed;
    auto it = parsed.constFind(sql);
    if (it == parsed.constEnd()) {
        if (parsed.size() >= 500)
            parsed.clear();
        it = parsed.insert(sql, parseNamedSql(sql));
    }
    m_parsed = *it;
    m_prepared = false;
    m_shapeKnown = false;
}

bool Query::hasParam(const QString& name) const { return m_parsed.names.contains(name.toUpper()); }

void Query::bind(const QString& name, const QVariant& value) { m_values.insert(name.toUpper(), value); }

void Query::bind(const Params& params)
{
    for (const auto& [name, value] : params)
        bind(name, value);
}

QVariant Query::boundValue(const QString& name) const { return m_values.value(name.toUpper()); }

void Query::exec()
{
    if (!m_db.isOpen())
        throw Error(QStringLiteral("Database connection is not open"), m_sql);
    if (m_parsed.occurrences.isEmpty()) {
        // Without parameters the text runs as it is: DDL cannot be prepared
        // on PostgreSQL.
        statement().setForwardOnly(forwardOnly(m_db));
        if (!m_q.exec(m_parsed.positional))
            throw refused(m_q, m_sql, m_values);
        if (!isSqlite(m_db) && changesDefinitions(m_parsed.positional)) {
            if (StatementCache* cache = StatementCache::of(m_db))
                cache->clear(); // SQLite prepares its statements again by itself
        }
        readColumns();
        return;
    }
    if (!m_prepared) {
        StatementCache* cache = StatementCache::of(m_db);
        if (auto cached = cache ? cache->take(m_parsed.positional) : std::nullopt) {
            m_q = std::move(cached->q);
            m_hasStatement = true;
            m_shapeKnown = cached->known;
            if (m_shapeKnown) {
                m_record = std::move(cached->record);
                m_types = std::move(cached->types);
                m_declared = std::move(cached->declared);
                m_declaredRead = cached->declaredRead;
            }
        } else {
            statement().setForwardOnly(forwardOnly(m_db));
            m_shapeKnown = false;
            if (!m_q.prepare(m_parsed.positional))
                throw refused(m_q, m_sql, m_values);
        }
        m_prepared = true;
        m_cacheable = cache != nullptr;
        if (cache)
            m_session = cache->session();
    }
    auto bindAll = [this] {
        for (int i = 0; i < m_parsed.occurrences.size(); ++i)
            m_q.bindValue(i, toDriver(m_db, m_values.value(m_parsed.occurrences[i])));
    };
    bindAll();
    bool ran = m_q.exec();
    if (!ran && planOutdated(m_q) && !inTransaction(m_db)) {
        // A table the statement reads changed its columns since it was
        // prepared (from another connection). Outside a transaction the
        // failure left nothing behind: prepared again, it runs.
        m_shapeKnown = false;
        if (m_q.prepare(m_parsed.positional)) {
            bindAll();
            ran = m_q.exec();
        }
    }
    if (!ran) {
        const Error failure = refused(m_q, m_sql, m_values);
        if (planOutdated(m_q)) {
            m_cacheable = false; // prepared again on the next run
            m_prepared = false;
            m_shapeKnown = false;
        }
        throw failure;
    }
    // The server fixes a prepared statement's columns (a table changed
    // under it refuses the statement, which is prepared again above):
    // they are read at its first run, not at every run.
    if (m_shapeKnown)
        return;
    readColumns();
    m_shapeKnown = !isSqlite(m_db);
}

namespace {
ColumnType serverColumn(const QSqlField& f)
{
    ColumnType t;
    switch (f.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt: t.kind = ColumnType::Integer; break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: t.kind = ColumnType::BigInt; break;
    case QMetaType::Double:
    case QMetaType::Float:
        t.kind = ColumnType::Decimal;
        // numeric(p,s) reports p as the length and s as the precision.
        if (f.length() > 0 && f.precision() >= 0) {
            t.precision = f.length();
            t.scale = f.precision();
        }
        break;
    case QMetaType::QDate: t.kind = ColumnType::Date; break;
    case QMetaType::QDateTime: t.kind = ColumnType::DateTime; break;
    case QMetaType::QTime: t.kind = ColumnType::Time; break;
    case QMetaType::QString:
        t.kind = ColumnType::Text;
        t.length = f.length() > 0 ? f.length() : 0;
        break;
    case QMetaType::QByteArray: t.kind = ColumnType::Blob; break;
    default: break;
    }
    return t;
}
} // namespace

const std::vector<ColumnType>& Query::declaredTypes() const
{
    if (m_declaredRead)
        return m_declared;
    m_declaredRead = true;
    const int n = m_record.count();
    m_declared.assign(size_t(n), ColumnType());
    if (!isSqlite(m_db)) {
        for (int i = 0; i < n; ++i)
            m_declared[size_t(i)] = serverColumn(m_record.field(i));
        return m_declared;
    }
    // The embedded database traces a column back to its table when it is
    // one; the description of that table says what it holds.
    sqlite3_stmt* statement = nullptr;
    if (const QSqlResult* r = m_q.result()) {
        const QVariant h = r->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            statement = static_cast<sqlite3_stmt*>(const_cast<void*>(pointerOf(h)));
    }
    if (!statement)
        return m_declared;
    for (int i = 0; i < n && i < sqlite3_column_count(statement); ++i) {
        const char* schemaName = sqlite3_column_database_name(statement, i);
        const char* table = sqlite3_column_table_name(statement, i);
        const char* column = sqlite3_column_origin_name(statement, i);
        if (!schemaName || !table || !column)
            continue;
        if (auto t = declaredColumn(QString::fromUtf8(schemaName) + u'.' + QString::fromUtf8(table),
                                    QString::fromUtf8(column)))
            m_declared[size_t(i)] = *t;
    }
    return m_declared;
}

void Query::readColumns()
{
    m_declaredRead = false;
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

int Query::indexOf(const QString& column) const { return m_record.indexOf(column); }

QVariant Query::value(const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(column), m_sql);
    return value(i);
}

std::unique_ptr<ResultRows> Query::fetchAll()
{
    std::unique_ptr<ResultRows> rows(new ResultRows(m_types));
    const size_t n = m_types.size();
    sqlite3_stmt* statement = nullptr;
    if (n > 0 && isSqlite(m_db) && m_q.isForwardOnly() && m_q.isSelect()) {
        const QVariant h = m_q.result()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            statement = static_cast<sqlite3_stmt*>(const_cast<void*>(pointerOf(h)));
    }
    if (statement) {
        rows->m_embedded = true;
        // Running the statement, the driver stepped onto the first row and
        // keeps its own copy of it; the statement still stands on that row,
        // and every row from there on is read straight off it.
        if (m_q.next()) {
            int rc = SQLITE_ROW;
            while (rc == SQLITE_ROW) {
                rows->appendSqliteRow(statement);
                rc = sqlite3_step(statement);
            }
            if (rc != SQLITE_DONE) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))) + u' '
                    + QCoreApplication::translate("QSQLiteResult", "Unable to fetch row");
                m_q.finish();
                throw Error(message.trimmed(), m_sql);
            }
        } else if (m_q.lastError().isValid()) {
            throw refused(m_q, m_sql, m_values);
        }
        // The driver must not step the finished statement again: that would
        // run it from the start.
        m_q.finish();
        return rows;
    }
    if (m_q.size() > 0)
        rows->m_driverValues.reserve(size_t(m_q.size()) * n);
    while (m_q.next()) {
        for (size_t i = 0; i < n; ++i)
            rows->m_driverValues.push_back(m_q.value(int(i)));
        ++rows->m_rows;
    }
    if (m_q.lastError().isValid())
        throw refused(m_q, m_sql, m_values);
    m_q.finish();
    return rows;
}

// --- ResultRows ------------------------------------------------------------------

const char* ResultRows::keep(const char* bytes, int size)
{
    if (size <= 0)
        return nullptr;
    // Texts go into blocks of 64 KiB, so 10,000 rows of short texts cost a
    // few allocations instead of one per value; a long one gets its own.
    constexpr size_t kBlock = 64 * 1024;
    char* to;
    if (size_t(size) > kBlock / 8) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        to = m_blocks.back().get();
    } else {
        if (size_t(size) > m_blockFree) {
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
            m_blockAt = m_blocks.back().get();
            m_blockFree = kBlock;
        }
        to = m_blockAt;
        m_blockAt += size;
        m_blockFree -= size_t(size);
    }
    std::memcpy(to, bytes, size_t(size));
    return to;
}

void ResultRows::appendSqliteRow(void* statement)
{
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const int n = int(m_types.size());
    for (int i = 0; i < n; ++i) {
        Cell c;
        c.integer = 0;
        c.size = 0;
        c.storage = quint8(sqlite3_column_type(stmt, i));
        switch (c.storage) {
        case SQLITE_INTEGER: c.integer = sqlite3_column_int64(stmt, i); break;
        case SQLITE_FLOAT: c.real = sqlite3_column_double(stmt, i); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The bytes first, then their size, as SQLite wants them asked.
            const void* bytes = c.storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, i))
                                                         : sqlite3_column_blob(stmt, i);
            const int size = sqlite3_column_bytes(stmt, i);
            c.bytes = keep(static_cast<const char*>(bytes), size);
            c.size = quint32(size);
            break;
        }
        default: break;
        }
        m_cells.push_back(c);
    }
    ++m_rows;
}

// Each value converts as fromDriver converts what the SQLite driver makes of
// it: integers stay integers (decimals in a numeric column), doubles become
// decimals, texts become dates, date-times, decimals (in a numeric column),
// texts or null ('').
QVariant ResultRows::value(int row, int column) const
{
    const size_t at = size_t(row) * m_types.size() + size_t(column);
    const QMetaType type = m_types[size_t(column)];
    if (!m_embedded)
        return fromDriver(m_driverValues[at], type);
    const Cell& c = m_cells[at];
    const bool numeric = type.id() == QMetaType::Double;
    switch (c.storage) {
    case SQLITE_INTEGER:
        if (numeric)
            return QVariant::fromValue(Decimal(c.integer));
        return qlonglong(c.integer);
    case SQLITE_FLOAT: return QVariant::fromValue(Decimal::fromDouble(c.real));
    case SQLITE_TEXT: {
        if (c.size == 0)
            return {};
        if (numeric)
            return numberOrText(QString::fromUtf8(c.bytes, qsizetype(c.size)));
        DateShape d;
        if (readDateShape(c.bytes, qsizetype(c.size), d))
            return dateOf(d);
        return QString::fromUtf8(c.bytes, qsizetype(c.size));
    }
    case SQLITE_BLOB: return QByteArray(c.bytes, qsizetype(c.size));
    default: return {};
    }
}

void ResultRows::readRow(int row, std::vector<QVariant>& out) const
{
    const int n = columnCount();
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = value(row, i);
}

ResultRows::Kind ResultRows::kind(int row, int column) const
{
    const size_t at = size_t(row) * m_types.size() + size_t(column);
    const bool numeric = m_types[size_t(column)].id() == QMetaType::Double;
    auto ofText = [numeric](auto* text, qsizetype size, auto toString) {
        if (size == 0)
            return Kind::Null;
        if (numeric)
            return Decimal::parse(toString()) ? Kind::Decimal : Kind::Text;
        DateShape d;
        if (readDateShape(text, size, d))
            return d.withTime ? Kind::DateTime : Kind::Date;
        return Kind::Text;
    };
    if (m_embedded) {
        const Cell& c = m_cells[at];
        switch (c.storage) {
        case SQLITE_INTEGER: return numeric ? Kind::Decimal : Kind::Integer;
        case SQLITE_FLOAT: return Kind::Decimal;
        case SQLITE_TEXT:
            return ofText(c.bytes, qsizetype(c.size), [&c] { return QString::fromUtf8(c.bytes, qsizetype(c.size)); });
        case SQLITE_BLOB: return Kind::Other;
        default: return Kind::Null;
        }
    }
    const QVariant& v = m_driverValues[at];
    if (!v.isValid() || v.isNull())
        return Kind::Null;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        return ofText(reinterpret_cast<const char16_t*>(s.constData()), s.size(), [&s] { return s; });
    }
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Decimal;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return numeric ? Kind::Decimal : Kind::Integer;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return Kind::Integer;
    case QMetaType::QDate: return Kind::Date;
    case QMetaType::QDateTime: return Kind::DateTime;
    default: return Kind::Other;
    }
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

QVariantMap firstRow(QSqlDatabase db, const QString& sql, const Params& params)
{
    Query q(db, sql);
    q.exec(params);
    QVariantMap row;
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i).toUpper(), q.value(i));
    return row;
}

bool isIdentifier(const QString& name)
{
    // Dot-separated parts, each a letter or '_' followed by letters, digits
    // and '_' (ASCII only); checked by hand, as look-ups check three names
    // on every call.
    const QStringView s = QStringView(name).trimmed();
    bool partStart = true;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
        if (partStart) {
            if (!letter)
                return false;
            partStart = false;
        } else if (u == '.') {
            partStart = true;
        } else if (!letter && !(u >= '0' && u <= '9')) {
            return false;
        }
    }
    return !partStart;
}

void requireIdentifier(const QString& name, const QString& what)
{
    if (!isIdentifier(name))
        throw Error(QStringLiteral("Nome de %1 inválido: '%2'").arg(what, name));
}

} // namespace db
