#pragma once
// What a plain Qt screen does with a statement, for the benchmarks to set
// beside the module: the driver's rows kept as they come and their texts
// shown in a plain table.
#include "db/core/sql.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <vector>

namespace bench {

// The rows of a statement as a plain Qt screen keeps them and shows them:
// the driver's values, their text in the cells.
class PlainModel : public QAbstractTableModel {
public:
    void setRows(QStringList header, std::vector<QVariantList> rows)
    {
        beginResetModel();
        m_header = std::move(header);
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_header.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_rows[size_t(index.row())][index.column()].toString();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_header.size())
            return m_header[section];
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    QStringList m_header;
    std::vector<QVariantList> m_rows;
};

// One statement as a plain Qt client runs it: prepared, bound (each
// parameter by its upper-case name), executed and every row kept.
inline std::vector<QVariantList> bare(QSqlDatabase db, const QString& sql, const QHash<QString, QVariant>& valores,
                                      QStringList* header = nullptr)
{
    const db::ParsedSql p = db::parseNamedSql(sql);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(p.positional))
        throw db::Error(q.lastError().text(), sql);
    for (int i = 0; i < p.occurrences.size(); ++i)
        q.bindValue(i, valores.value(p.occurrences[i].toUpper()));
    if (!q.exec())
        throw db::Error(q.lastError().text(), sql);
    const QSqlRecord rec = q.record();
    if (header) {
        header->clear();
        for (int c = 0; c < rec.count(); ++c)
            *header << rec.fieldName(c);
    }
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < rec.count(); ++c)
            row.append(q.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace bench
