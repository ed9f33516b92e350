#pragma once
// Internal helpers for loading plant data: a row writer that reuses one
// prepared statement per table and column list, and the check digits of the
// Brazilian documents the plant data carries.
#include "db/core/decimal.h"
#include "db/core/sql.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <map>
#include <memory>

namespace schema::detail {

class RowWriter {
public:
    explicit RowWriter(QSqlDatabase db) : m_db(db) { }
    // INSERT INTO table (names...) VALUES (values...).
    void insert(const QString& table, const db::Params& values);

private:
    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<db::Query>> m_statements;
};

inline QVariant dec(const char* text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); }
inline QVariant dec(const Decimal& d) { return QVariant::fromValue(d); }

// CPF (11 digits) from its first nine digits; CNPJ (14 digits) from its first
// twelve. Digits only.
QString cpf(const QString& nine);
QString cnpj(const QString& twelve);
// "12.345.678/0001-95"
QString formatCnpj(const QString& digits);
// Access key of an electronic invoice (44 digits) with its check digit.
QString accessKey(int uf, const QDate& issued, const QString& document14, int model, int series, int number, int code);

} // namespace schema::detail
