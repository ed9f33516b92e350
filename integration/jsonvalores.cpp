/*
 * Turns column values into JSON. linhasJson walks a query, converts each value with db::fromDriver
 * to its declared type and passes it to valorLinha, which sends numbers to numeroJson and dates to
 * dataHoraJson. A discarded value is the signal between the two that a member is to be left out.
 * numeroJson and dataHoraJson also serve callers that lay out their own documents and want a value
 * for empty columns.
 */
#include "integration/jsonvalores.h"

#include "db/core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>

using nlohmann::ordered_json;

namespace integracao {

// Values that are neither Decimal, integer nor bool go through Decimal::fromVariant and back into
// this method, which then takes the Decimal branch. What cannot be read as a number gives null.
ordered_json numeroJson(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return nullptr;
    if (isDecimal(valor)) {
        const Decimal d = valor.value<Decimal>();
        // The limit of 10^18 keeps the conversion inside a 64-bit integer, which ends near 9.22 *
        // 10^18. Larger whole numbers go out as a double.
        if (d.isInteger() && d.abs() < Decimal(1000000000000000000LL))
            return static_cast<std::int64_t>(d.toLongLong());
        // Exact decimal text read back as the nearest double, which prints
        // as the same shortest text.
        return d.toString().toDouble(); // QString parses with the C locale
    }
    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return static_cast<std::int64_t>(valor.toLongLong());
    // A bool is sent as 1 or 0, not as JSON true or false.
    case QMetaType::Bool: return valor.toBool() ? 1 : 0;
    default: break;
    }
    if (const auto d = Decimal::fromVariant(valor))
        return numeroJson(QVariant::fromValue(*d));
    return nullptr;
}

// Null and unreadable values give an empty string, so a caller that wants JSON null has to test
// for it first. No time zone is written.
QString dataHoraJson(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    const QDateTime dt = valor.toDateTime();
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Bool does not count as numeric. The type id of Decimal is given at run time and cannot be a case
// label, hence the comparison in the default branch.
bool tipoNumerico(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return tipo == QMetaType::fromType<Decimal>();
    }
}

// A discarded value is not JSON null. Callers must test is_discarded before storing the result in
// a document.
ordered_json valorLinha(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return ordered_json(ordered_json::value_t::discarded);
    if (isDecimal(valor))
        return numeroJson(valor);
    switch (valor.metaType().id()) {
    case QMetaType::QString: {
        const QString s = valor.toString();
        if (s.isEmpty())
            return ordered_json(ordered_json::value_t::discarded);
        return s.toStdString();
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: return numeroJson(valor);
    case QMetaType::QDate:
    case QMetaType::QDateTime: return dataHoraJson(valor).toStdString();
    default: return ordered_json(ordered_json::value_t::discarded);
    }
}

ordered_json linhasJson(db::Query& q, const std::function<void()>& porLinha)
{
    ordered_json linhas = ordered_json::array();
    const QSqlRecord campos = q.record();
    const int colunas = campos.count();
    std::vector<std::string> nomes;
    std::vector<QMetaType> tipos;
    nomes.reserve(colunas);
    tipos.reserve(colunas);
    for (int i = 0; i < colunas; ++i) {
        nomes.push_back(campos.fieldName(i).toLower().toStdString());
        tipos.push_back(campos.field(i).metaType());
    }
    // The column types are read once per section, not once per value.
    while (q.next()) {
        // A row whose columns are all empty is still added, as {}, so the array has one entry per
        // row read.
        ordered_json linha = ordered_json::object();
        for (int i = 0; i < colunas; ++i) {
            ordered_json v = valorLinha(db::fromDriver(q.raw().value(i), tipos[i]));
            if (!v.is_discarded())
                linha[nomes[i]] = std::move(v);
        }
        linhas.push_back(std::move(linha));
        // Called before the next q.next(), while the query still stands on this row; the callback
        // must not move the query.
        if (porLinha)
            porLinha();
    }
    return linhas;
}

} // namespace integracao
