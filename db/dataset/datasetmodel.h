#pragma once
// A read-only table model over a Dataset, for the grids of the screens.
//
// Columns are the dataset's visible fields in order, or the list given with
// setColumns (field name, title, width). The text shown is the field's
// DisplayText, computed when a record is first painted and kept until the
// record, the columns or the fields' settings change (a grid repaints its
// cells on every move of the selection); the edit role gives the raw value.
// The model does not sort: screens re-query with another ORDER BY.
// It follows the dataset (open, close, insert, post, delete, cancel) and
// reports the dataset's current record through currentRowChanged; a view
// that moves its selection calls setCurrentRow.
#include "db/dataset/dataset.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>
#include <functional>

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;                // empty: the field's DisplayLabel
        int width = 0;                // pixels; 0: the grid decides
        Qt::Alignment alignment = {}; // empty: the field's
        QVariant background;          // QColor or QBrush for the whole column
    };

    // Colours and font of one cell, filled in by the screen's style function
    // (row and column of the model; the dataset's value(row, field) reads
    // the record without moving to it).
    struct CellStyle {
        QVariant background;
        QVariant foreground;
        QVariant font;
    };
    using StyleFunction = std::function<void(int row, int column, CellStyle& style)>;

    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return m_ds; }
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }
    // The field shown in a column; null when that column's field is not in
    // the open result.
    Field* fieldAt(int column) const;
    int columnOf(const QString& fieldName) const;
    void setRowStyle(StyleFunction fn);

    int currentRow() const;
    // Moves the dataset to the row (posting an edit first, as any move does;
    // a refused post throws and the dataset stays).
    void setCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRowChanged(int row);

private:
    void resolve();
    void resolveInto(std::vector<Field*>& shown, std::vector<Column>& columns) const;
    QString textAt(int row, int column) const;
    void forgetTexts() { m_texts.clear(); }

    QPointer<Dataset> m_ds;
    QList<Column> m_columns;     // as configured (may be empty)
    std::vector<Field*> m_shown; // per model column
    std::vector<Column> m_shownColumns;
    StyleFunction m_style;
    bool m_resetting = false;
    // The texts of the records painted so far, per model row; an empty
    // entry is a record not painted since it last changed.
    mutable std::vector<std::vector<QString>> m_texts;
};
