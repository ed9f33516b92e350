#include "db/schema/schema.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/sqlfunctions.h"

namespace schema {
// Placeholder until the full schema lands.
void create(QSqlDatabase db)
{
    if (!db::isSqlite(db)) {
        for (const QString& s : db::schemaNames())
            db::execute(db, QStringLiteral("CREATE SCHEMA ") + s);
        for (const QString& f : db::pgFunctionDefinitions())
            db::execute(db, f);
    }
    db::execute(db, QStringLiteral("CREATE TABLE talmo.talmo_session (name TEXT, c_value TEXT, n_value NUMERIC)"));
}
void loadDemo(QSqlDatabase) {}
void generate(QSqlDatabase, int, const std::function<void(int)>&) {}
} // namespace schema
