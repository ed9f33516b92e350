/*
 * Holds one replaceable lookup function and forwards column questions to it.
 */
#include "db/core/columns.h"

namespace db {

namespace {
ColumnCatalogue& catalogue()
{
    static ColumnCatalogue c;
    return c;
}
} // namespace

void setColumnCatalogue(ColumnCatalogue c) { catalogue() = std::move(c); }

std::optional<ColumnType> declaredColumn(const QString& qualifiedTable, const QString& column)
{
    const ColumnCatalogue& c = catalogue();
    // Calling an empty std::function would throw, so before installation the answer is nullopt.
    if (!c || qualifiedTable.isEmpty() || column.isEmpty())
        return std::nullopt;
    return c(qualifiedTable, column);
}

} // namespace db
