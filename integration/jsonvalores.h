#pragma once
// Column values as the JSON documents that peers receive carry them.
#include "db/core/sql.h"

#include <QMetaType>
#include <QVariant>
#include <functional>
#include <nlohmann/json.hpp>

namespace integracao {

// A number column: integral values as JSON integers, others as decimals.
// Null gives null (callers that send 0 for an empty number say so).
nlohmann::ordered_json numeroJson(const QVariant& valor);

// Date and date-time columns as "yyyy-mm-dd hh:nn:ss" (a date at midnight).
QString dataHoraJson(const QVariant& valor);

// Whether a column's declared type is numeric.
bool tipoNumerico(QMetaType tipo);

// One value of a row for the cloud API sections: strings, numbers and dates;
// nothing (discarded) for null, empty, large-object and other values.
nlohmann::ordered_json valorLinha(const QVariant& valor);

// Every row of an executed query as an array of objects, one member per
// non-empty column named in lower case, in the query's column order.
// porLinha, when given, is called on each row as it is read (the query
// stands on it), for a caller that takes more from the same rows.
nlohmann::ordered_json linhasJson(db::Query& q, const std::function<void()>& porLinha = {});

} // namespace integracao
