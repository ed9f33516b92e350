/*
 * Keeps a grid in step with a dataset by turning each dataset signal into the matching model
 * notification: reset, row insertion or removal, or repaint. Rows are never copied, so row counts
 * and raw values are read from the dataset at each request, while the displayed texts are cached
 * by row. What each column shows is held in two parallel vectors that are rebuilt together
 * whenever the result, the configured columns or the field settings change. Row notifications come
 * in pairs, and the cache is shifted between the two so that a view reading at the end sees texts
 * that match the new row numbers.
 */
#include "db/dataset/datasetmodel.h"

#include <QSize>

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent), m_ds(dataset)
{
    resolve();
    // A second aboutToReset before resetDone must not begin another reset, since begin and end
    // calls have to pair up. The flag also makes textAt bypass the cache until the reset ends.
    connect(dataset, &Dataset::aboutToReset, this, [this] {
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    // Views read the model again as soon as the reset ends, so the old texts and field pointers
    // are replaced first. The flag is cleared before that call too, which lets the repaint fill
    // the cache.
    connect(dataset, &Dataset::resetDone, this, [this] {
        forgetTexts();
        resolve();
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        }
    });
    connect(dataset, &Dataset::aboutToInsertRow, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        // The cache reaches only as far as the last row painted. With texts for rows 0 to 4, a
        // record inserted at 2 gets an empty entry there and the old row 2 becomes 3; one inserted
        // at 7 has nothing to shift.
        if (size_t(row) < m_texts.size())
            m_texts.insert(m_texts.begin() + row, std::vector<QString>());
        endInsertRows();
    });
    connect(dataset, &Dataset::aboutToRemoveRow, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        if (size_t(row) < m_texts.size())
            m_texts.erase(m_texts.begin() + row);
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // An emptied entry makes textAt compute the row again. A row of -1 turns into a huge
        // size_t and fails this test.
        if (size_t(row) < m_texts.size())
            m_texts[size_t(row)].clear();
        if (row >= 0 && !m_shown.empty())
            emit dataChanged(index(row, 0), index(row, int(m_shown.size()) - 1));
    });
    connect(dataset, &Dataset::currentRowChanged, this, &DatasetModel::currentRowChanged);
    // The fields belong to the dataset and are gone with it, so their pointers must be dropped
    // here. The QPointer is already null when destroyed is emitted, hence the model reports no
    // rows from then on.
    connect(dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        forgetTexts();
        m_shown.clear();
        m_shownColumns.clear();
        endResetModel();
    });
    connect(dataset, &Dataset::fieldsChanged, this, [this] {
        // Screens hide columns and set formats right after opening: a new
        // set of columns resets the views, new texts only repaint them.
        if (m_resetting)
            return;
        // The new columns are built aside so that the old ones stay valid until beginResetModel.
        // Hiding one of five visible fields changes the pointer list and resets the views; a new
        // label leaves the list equal and only repaints headers and cells.
        forgetTexts();
        std::vector<Field*> shown;
        std::vector<Column> columns;
        resolveInto(shown, columns);
        if (shown != m_shown) {
            beginResetModel();
            m_shown = std::move(shown);
            m_shownColumns = std::move(columns);
            endResetModel();
        } else if (!m_shown.empty()) {
            m_shownColumns = std::move(columns);
            emit headerDataChanged(Qt::Horizontal, 0, int(m_shown.size()) - 1);
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_shown.size()) - 1));
        }
    });
}

void DatasetModel::resolve() { resolveInto(m_shown, m_shownColumns); }

// Fills both vectors to the same length, since callers index them with one column number. A
// configured column keeps its place even when its field is not in the result: with the second of
// three names unknown, shown is field, null, field. Visible() counts only when no columns are
// configured.
void DatasetModel::resolveInto(std::vector<Field*>& shown, std::vector<Column>& columns) const
{
    shown.clear();
    columns.clear();
    if (!m_ds)
        return;
    if (m_columns.isEmpty()) {
        for (int i = 0; i < m_ds->FieldCount(); ++i) {
            Field& f = m_ds->Fields(i);
            if (f.Visible()) {
                shown.push_back(&f);
                columns.push_back(Column{f.FieldName(), {}, 0, {}, {}});
            }
        }
        return;
    }
    for (const Column& c : m_columns) {
        Field* f = m_ds->FindField(c.field);
        shown.push_back(f && f->Index() >= 0 ? f : nullptr);
        columns.push_back(c);
    }
}

// An empty list goes back to the dataset's visible fields. Cached texts are stored by column
// position, so they cannot outlive a change of columns.
void DatasetModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    forgetTexts();
    resolve();
    endResetModel();
}

Field* DatasetModel::fieldAt(int column) const
{
    return column >= 0 && column < int(m_shown.size()) ? m_shown[column] : nullptr;
}

// Searches the names of the shown columns, so a configured column is found even while its field is
// null. The first match wins when a field is listed twice; -1 means not shown.
int DatasetModel::columnOf(const QString& fieldName) const
{
    for (int i = 0; i < int(m_shownColumns.size()); ++i) {
        if (m_shownColumns[i].field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatasetModel::setRowStyle(StyleFunction fn)
{
    m_style = std::move(fn);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DatasetModel::currentRow() const { return m_ds ? m_ds->currentRow() : -1; }

// Ignoring the row that is already current ends the loop in which the dataset reports a move, the
// view selects that row and calls back here. Row 0 is record number 1.
void DatasetModel::setCurrentRow(int row)
{
    if (m_ds && m_ds->Active() && row >= 0 && row != m_ds->currentRow())
        m_ds->setRecNo(row + 1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !m_ds ? 0 : m_ds->rowCount(); }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    // A view can ask with an index from before a change, so both positions are checked against the
    // present sizes before any vector is read.
    if (!m_ds || !index.isValid() || index.row() >= m_ds->rowCount() || index.column() >= int(m_shown.size()))
        return {};
    Field* f = m_shown[index.column()];
    const Column& c = m_shownColumns[index.column()];
    switch (role) {
    case Qt::DisplayRole: return textAt(index.row(), index.column());
    case Qt::EditRole: return f ? m_ds->value(index.row(), f->Index()) : QVariant();
    // The column's own alignment wins, then the field's, then left. One without a vertical part,
    // such as AlignRight, is centred vertically.
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = c.alignment ? c.alignment : (f ? f->Alignment() : Qt::AlignLeft);
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        return int(a);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!m_style)
            return role == Qt::BackgroundRole ? c.background : QVariant();
        // The style function runs once for each of the three roles, so it must give the same
        // answer each time and stay cheap. For the background it starts from the column's colour,
        // which stands unless the function replaces it.
        CellStyle style;
        if (role == Qt::BackgroundRole)
            style.background = c.background;
        if (m_style)
            m_style(index.row(), index.column(), style);
        return role == Qt::BackgroundRole ? style.background
            : role == Qt::ForegroundRole  ? style.foreground
                                          : style.font;
    }
    default: return {};
    }
}

// Expects a row and column already checked by data(). A filled entry has one text per shown
// column, so an empty one can only mean that the record has to be computed.
QString DatasetModel::textAt(int row, int column) const
{
    // While the dataset holds its signals back nothing said what changed.
    if (m_resetting) {
        const Field* f = m_shown[size_t(column)];
        return f ? m_ds->displayText(row, f->Index()) : QString();
    }
    if (size_t(row) >= m_texts.size())
        m_texts.resize(size_t(row) + 1);
    std::vector<QString>& texts = m_texts[size_t(row)];
    if (texts.empty()) {
        // A grid paints every column of a record it paints.
        texts.resize(m_shown.size());
        for (size_t i = 0; i < m_shown.size(); ++i) {
            if (const Field* f = m_shown[i])
                texts[i] = m_ds->displayText(row, f->Index());
        }
    }
    return texts[size_t(column)];
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers go to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_shown.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& c = m_shownColumns[section];
    Field* f = m_shown[section];
    switch (role) {
    case Qt::DisplayRole:
        if (!c.title.isEmpty())
            return c.title;
        return f ? f->DisplayLabel() : c.field;
    case Qt::SizeHintRole:
        if (c.width > 0)
            return QSize(c.width, 0);
        return {};
    default: return {};
    }
}

// Without ItemIsEditable no view opens an editor on a cell, although the edit role returns a
// value.
Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
