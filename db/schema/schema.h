#pragma once
// Creating a plant database: tables, keys, indexes, sequences, SQL functions,
// and optionally the demo plant or a large synthetic plant.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace schema {

// Creates every schema object on an empty database (both backends).
// Throws db::Error.
void create(QSqlDatabase db);

// Loads the demo plant (two companies, three production lines, producers,
// orders over several slaughter dates...). Dates are relative to today.
void loadDemo(QSqlDatabase db);

// Loads a synthetic plant of n purchase orders with receipts, items,
// invoices and weighings in realistic proportions. progress(done) is called
// from time to time.
void generate(QSqlDatabase db, int n, const std::function<void(int)>& progress = {});

} // namespace schema
