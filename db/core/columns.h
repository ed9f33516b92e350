#pragma once
// What a result column holds as the table declares it, whatever values the
// rows happen to carry: the embedded database keeps dates as text and
// reports only what each value is stored as, so a column's type, length and
// scale come from the plant's own description of the table there, and from
// the server's description of the result on PostgreSQL.
#include <QString>
#include <functional>
#include <optional>

namespace db {

struct ColumnType {
    enum Kind { Unknown, Text, Integer, BigInt, Decimal, Date, DateTime, Time, Blob };
    Kind kind = Unknown;
    int length = 0;    // Text: most characters, 0 = no limit
    int precision = 0; // Decimal: most significant digits, 0 = no limit
    int scale = -1;    // Decimal: decimal places, -1 = any
    bool known() const { return kind != Unknown; }
};

// Answers "schema.table" + column (any letter case) from the plant's own
// description of its tables; installed by db/schema.
using ColumnCatalogue = std::function<std::optional<ColumnType>(const QString& qualifiedTable, const QString& column)>;
void setColumnCatalogue(ColumnCatalogue catalogue);
std::optional<ColumnType> declaredColumn(const QString& qualifiedTable, const QString& column);

} // namespace db
