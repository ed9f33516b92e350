#pragma once
// Stored values that do not fit their column, and the repair of the ones
// that can be read: folders written before fields took their type from the
// column may hold dates as dd/mm/yyyy text, numbers past the column's range
// or texts past its length, which the server would refuse.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace schema {

struct Misfit {
    QString table; // schema-qualified
    QString column;
    QString key;   // "id_pesagem_gado=5", or the row's position where the table has no key
    QString value; // as stored (cut when long)
    QString problem;
};

// Every stored value of every plant table that does not fit its column.
// Throws db::Error.
std::vector<Misfit> misfits(QSqlDatabase db);

struct DateRepair {
    int converted = 0;
    std::vector<Misfit> left; // dates that could not be read
};

// Embedded database only: rewrites dates and date-times stored as
// dd/mm/yyyy [hh:mm[:ss]] text in the canonical form, in one transaction.
// Throws db::Error (and changes nothing) when the database refuses.
DateRepair repairDates(QSqlDatabase db);

} // namespace schema
