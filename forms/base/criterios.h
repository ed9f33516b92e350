#pragma once
// The filter criteria of a list screen, kept in memory only: one row per
// condition (connector, column, operator, first and second value). Never
// written to the database.
#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

struct TCriterio {
    QString CONECTOR; // "E" or "OU"; ignored on the first row
    QString CAMPO;    // a column name of the filtered query
    QString OPERADOR; // one of TCriterioTable::operadores()
    QString VALOR1;
    QString VALOR2; // only for "ENTRE"
};

class TCriterioTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2, ColunaCount };

    explicit TCriterioTable(QObject* parent = nullptr);

    // Sizes of the text columns; longer texts are cut.
    static int tamanho(Coluna c);
    static QString nomeColuna(Coluna c);
    // The operators, in alphabetical order, and the connectors.
    static const QStringList& operadores();
    static const QStringList& conectores();

    // Opening gives an empty table; closing forgets every row.
    void Open();
    void Close();
    bool Active() const { return m_active; }

    int RecordCount() const { return int(m_rows.size()); }
    const TCriterio& row(int i) const { return m_rows.at(i); }
    const std::vector<TCriterio>& rows() const { return m_rows; }
    // Inserts an empty row at position (RecordCount() appends) and runs
    // AfterInsert on it; returns its position.
    int Insert(int position);
    void Delete(int i);
    void setValue(int row, Coluna c, const QString& value);
    QString value(int row, Coluna c) const;
    // Replaces every row by source's, column by column (the table is closed
    // and opened empty first).
    void CopiaDe(const TCriterioTable& source);

    std::function<void(TCriterioTable&, int row)> AfterInsert;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    bool m_active = false;
    std::vector<TCriterio> m_rows;
};
