#pragma once
// Creating a plant database: tables, keys, indexes, sequences, SQL functions,
// and optionally the demo plant or a large synthetic plant.
//
// The schema is described once (db/schema/definition.cpp) with neutral
// column types, and the DDL of each backend is generated from it. The same
// description is available to the rest of the module through tables(), for
// code that needs to know a column's type whatever the driver reports (the
// embedded database reports stored values, not declared types).
//
// How the neutral types are stored:
//
//   type      meaning                              SQLite    PostgreSQL
//   Integer   flags, codes, counts                 INTEGER   integer
//   BigInt    keys that may grow large             INTEGER   bigint
//   Decimal   decimal, no fixed scale              REAL      numeric
//   Money     money                                REAL      numeric(15,2)
//   Quantity  weights, distances, rates            REAL      numeric(15,4)
//   Text      text (length = maximum, 0 = none)    TEXT      varchar(n)/text
//   Date      a day ('YYYY-MM-DD' on SQLite)       TEXT      date
//   DateTime  date and time, whole seconds         TEXT      timestamp(0)
//   Blob      bytes                                BLOB      bytea
//   Clob      long text (documents, messages)      TEXT      text
//
// REAL on SQLite keeps every decimal in one storage class, so division never
// truncates; db::Query returns all of them as Decimal on both backends.
#include "db/core/columns.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace schema {

enum class Type { Integer, BigInt, Decimal, Money, Quantity, Text, Date, DateTime, Blob, Clob };

// Integer, BigInt, Decimal, Money, Quantity.
bool isNumeric(Type t);
// Decimal, Money, Quantity.
bool isDecimal(Type t);
// Neutral name of a type ("integer", "money", ...).
QString typeName(Type t);

struct Column {
    QString name; // lower case
    Type type = Type::Text;
    int length = 0; // Text only; 0 = unlimited
    bool notNull = false;
    QString defaultValue; // as written in the description ("0", "'X'", "sysdate")
};

struct ForeignKey {
    QStringList columns;
    QString refTable; // schema-qualified, lower case
    QStringList refColumns;
    bool deferred = false;    // checked at commit
    bool crossSchema = false; // enforced on PostgreSQL only
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct Table {
    QString schema; // lower case, e.g. "talmo_pec"
    QString name;   // lower case, e.g. "recebimento_gado"
    std::vector<Column> columns;
    QStringList primaryKey;
    std::vector<ForeignKey> foreignKeys;
    std::vector<Index> indexes;
    QStringList checks;
    bool sqliteOnly = false;

    QString qualifiedName() const { return schema + QLatin1Char('.') + name; }
    // Column by name, any letter case; nullptr when absent.
    const Column* column(const QString& name) const;
};

struct View {
    QString schema;
    QString name;
    QString select;
    QString qualifiedName() const { return schema + QLatin1Char('.') + name; }
};

// Every table, in creation order (a table comes after those it references
// within its schema). Includes the SQLite-only talmo.sequence_value.
const std::vector<Table>& tables();
const std::vector<View>& views();

// A table by its schema-qualified name, any letter case; nullptr when absent.
const Table* table(const QString& qualifiedName);

// The neutral type of table.column (any letter case); nothing when either
// is unknown.
std::optional<Type> columnType(const QString& qualifiedTable, const QString& column);

// The column as db/core describes a declared column (type, length, scale).
std::optional<db::ColumnType> declaredColumn(const QString& qualifiedTable, const QString& column);
// Rows for talmo.mensagem_erro that word the refusals both engines give in
// their own texts: a missing value naming its column, a value of the wrong
// type, a check or a link of a table naming the table. Pattern, message;
// the demo plant loads them ahead of its general rows.
std::vector<std::pair<QString, QString>> errorMessageRows();

// Makes this description the one datasets type their fields by on the
// embedded database. Done once when this library is linked in; entry points
// call it so the linker keeps it.
void useColumnTypes();

// The sequences, lower case and schema-qualified
// ("talmo_pec.sq_recebimento_gado"), each with the column it feeds
// ("talmo_pec.recebimento_gado.id_recebimento_gado").
struct Sequence {
    QString name;
    QString table;
    QString column;
};
const std::vector<Sequence>& sequences();

// The DDL statements create() runs, in order, for the backend of db
// (tables, indexes, views, sequences, dual; not the functions or roles).
QStringList ddl(const QSqlDatabase& db);

// Creates every schema object on an empty database (both backends), in one
// transaction (joining one already open). On PostgreSQL also the schemas,
// the SQL functions of db/core, and the NOLOGIN role talmo_user (created
// when missing; granted usage on every schema and all rights on its tables
// and sequences). Throws db::Error.
void create(QSqlDatabase db);

// True when the database already holds any of the plant's schemas
// (PostgreSQL) or tables (SQLite).
bool hasPlantSchema(QSqlDatabase db);

// Moves every sequence past the greatest key of the column it feeds, so the
// next value never collides with rows loaded by hand.
void syncSequences(QSqlDatabase db);

// Loads the demo plant (two companies, three production lines, producers,
// orders over several slaughter dates...). Dates are relative to today.
// Demo users: GERENTE (every right) and PORTARIA (may not delete).
void loadDemo(QSqlDatabase db);

// Loads a synthetic plant of n purchase orders with receipts, items,
// invoices and weighings in realistic proportions, on top of the demo plant
// (loaded first when the database has no company yet). progress(done) is
// called from time to time. Runs in one transaction (joining one already
// open).
void generate(QSqlDatabase db, int n, const std::function<void(int)>& progress = {});

} // namespace schema
