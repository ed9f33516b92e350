#include "db/routines/routines.h"

#include "db/core/connection.h"
#include "db/core/sql.h"

// Minimal bodies so the tree links; the full routines replace them.
namespace routines {
void setEmpresa(QSqlDatabase db, int empresa) { db::setSessionCompany(db, empresa); }
int getEmpresa(QSqlDatabase db) { return db::sessionCompany(db); }
} // namespace routines
