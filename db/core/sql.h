#pragma once
// Statements with named parameters on any backend.
//
// SQL text is written once for both backends with ":NAME" placeholders, as
// Oracle binds them: by name, case-insensitively, and a name may appear any
// number of times. The text is rewritten to positional placeholders here, so
// every value reaches the driver as a bound parameter and no driver quirk
// about repeated or mixed-case names matters.
//
// Values cross this layer in one canonical form on both backends:
//   - an empty text is NULL (written and read), as in the plant database;
//   - NUMERIC / REAL columns come back as Decimal, never as double;
//   - DATE columns come back as QDate and date-time columns as QDateTime
//     (whole seconds); SQLite stores them as 'YYYY-MM-DD[ HH:MM:SS]'.
#include "db/core/columns.h"
#include "db/core/decimal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace db {

// A database error: the driver's own text (what the error dialog translates)
// plus the statement that failed, kept for the technical information.
class Error : public std::runtime_error {
public:
    Error(const QString& message, const QString& statement = {});
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

// Named parameters in the order given; names compare case-insensitively.
using Params = std::vector<std::pair<QString, QVariant>>;

// The placeholders of a statement, found outside quotes and comments;
// "::" (PostgreSQL casts) is not a placeholder.
struct ParsedSql {
    QString positional;      // text with each :NAME replaced by '?'
    QStringList occurrences; // upper-cased names, one per '?', in order
    QStringList names;       // distinct upper-cased names, first-seen order
};
ParsedSql parseNamedSql(const QString& sql);

// Converts a value to what the driver is given: '' -> NULL, Decimal -> its
// exact text, QDate/QDateTime -> canonical text on SQLite.
QVariant toDriver(const QSqlDatabase& db, const QVariant& value);
// Converts what the driver returned to the canonical form described above.
QVariant fromDriver(const QVariant& value, QMetaType fieldType);

// The rows of a result as the backend handed them over, turned into the
// canonical values above only when a row is read. Reading 10,000 rows into
// memory costs little this way; a screen converts the few it shows. On the
// embedded database the values come straight off SQLite's statement
// (integers, doubles, UTF-8 texts); elsewhere they are the driver's own.
class ResultRows {
public:
    // What a value becomes once converted, told without converting it.
    enum class Kind : quint8 { Null, Integer, Decimal, Date, DateTime, Text, Other };

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_types.size()); }
    // The column types the driver reported (what fromDriver is given).
    QMetaType type(int column) const { return m_types[size_t(column)]; }

    QVariant value(int row, int column) const;
    // Every value of a row, canonical, into out (resized to the columns).
    void readRow(int row, std::vector<QVariant>& out) const;
    Kind kind(int row, int column) const;

private:
    friend class Query;
    explicit ResultRows(std::vector<QMetaType> types) : m_types(std::move(types)) { }

    // One value read off SQLite, in 16 bytes; texts and blobs live in m_blocks.
    struct Cell {
        union {
            qint64 integer;
            double real;
            const char* bytes;
        };
        quint32 size;
        quint8 storage; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    };
    void appendSqliteRow(void* statement);
    const char* keep(const char* bytes, int size);

    std::vector<QMetaType> m_types;
    int m_rows = 0;
    bool m_embedded = false;
    std::vector<Cell> m_cells;                     // embedded: row after row
    std::vector<std::unique_ptr<char[]>> m_blocks; // where the texts of m_cells live
    char* m_blockAt = nullptr;
    size_t m_blockFree = 0;
    std::vector<QVariant> m_driverValues; // otherwise: the driver's values, row after row
};

// The session of the database a prepared statement belongs to (see the
// statement cache in sql.cpp).
struct StatementSession {
    const void* handle = nullptr;
    qint64 serverProcess = 0;
    bool operator==(const StatementSession&) const = default;
};

class Query {
public:
    explicit Query(QSqlDatabase db);
    Query(QSqlDatabase db, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    const QStringList& paramNames() const { return m_parsed.names; }
    bool hasParam(const QString& name) const;

    // Binds a named parameter (any letter case). Unknown names are ignored so
    // callers can share parameter sets between statements.
    void bind(const QString& name, const QVariant& value);
    void bind(const Params& params);
    QVariant boundValue(const QString& name) const;
    void clearBindings() { m_values.clear(); }

    // Runs the statement; throws db::Error on failure.
    void exec();
    void exec(const Params& params)
    {
        bind(params);
        exec();
    }

    bool next() { return m_q.next(); }
    bool isSelect() { return m_q.isSelect(); }
    int numRowsAffected() { return m_q.numRowsAffected(); }
    QSqlRecord record() const { return m_record; }
    int columnCount() const { return m_record.count(); }
    QString columnName(int i) const { return m_record.fieldName(i); }
    // Canonical values; the column is found by name without regard to case.
    QVariant value(int i) const;
    QVariant value(const QString& column) const;
    int indexOf(const QString& column) const;
    // What each result column holds as its table declares it (see
    // db/core/columns.h); Unknown for an expression the embedded database
    // cannot trace to a table column. Read before fetchAll.
    const std::vector<ColumnType>& declaredTypes() const;

    // Reads every remaining row of the result (see ResultRows) and ends the
    // result; throws db::Error when the backend fails while reading.
    std::unique_ptr<ResultRows> fetchAll();

    QSqlDatabase database() const { return m_db; }
    QSqlQuery& raw() { return m_q; }

private:
    QSqlDatabase m_db;
    QSqlQuery m_q;
    QString m_sql;
    ParsedSql m_parsed;
    QHash<QString, QVariant> m_values;
    bool m_prepared = false;
    bool m_hasStatement = false; // m_q is the driver's statement, not an empty one
    QSqlQuery& statement();
    // A prepared statement goes back to the connection's cache when this
    // query is done with it (see StatementCache in sql.cpp).
    bool m_cacheable = false;
    StatementSession m_session; // where the statement was prepared
    void release();
    // The result's columns, read once per execution (the driver builds a new
    // record on every call, which cost more than the values on long lists);
    // on the server once per prepared statement, kept with it in the cache.
    QSqlRecord m_record;
    std::vector<QMetaType> m_types;
    bool m_shapeKnown = false; // the columns above are the prepared statement's, fixed by the server
    void readColumns();
    mutable std::vector<ColumnType> m_declared;
    mutable bool m_declaredRead = false;
};

// One-shot helpers. selectValue returns NULL when no row comes back.
void execute(QSqlDatabase db, const QString& sql, const Params& params = {});
QVariant selectValue(QSqlDatabase db, const QString& sql, const Params& params = {});
bool exists(QSqlDatabase db, const QString& sql, const Params& params = {});
// The first row as upper-cased column name -> value; empty when none.
QVariantMap firstRow(QSqlDatabase db, const QString& sql, const Params& params = {});

// Texts bound to a statement never carry a NUL: the server's driver writes
// bound values into the statement's text, where a NUL ends it. Throws
// db::Error naming nothing of the value for user data that holds one.
bool hasNul(const QString& text);
// A peer's body as it can be kept: NUL and the other C0 controls but tab,
// line feed and carriage return written as \u0000-style escapes.
QString escapedControls(const QString& text);

// Table and column names that reach SQL text from calling code must be plain
// identifiers, optionally schema-qualified: letters, digits, '_' and '.'.
bool isIdentifier(const QString& name);
// Throws db::Error naming the text when it is not an identifier.
void requireIdentifier(const QString& name, const QString& what);

} // namespace db
