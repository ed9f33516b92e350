/*
 * Holds filter conditions as rows of strings and serves them to Qt views as an editable table
 * model. A view's edits come in through setData and go on to setValue, which code can also call
 * directly and which signals the changed cell. Changes to the set of rows are bracketed by the
 * model's begin and end calls, which attached views need to stay in step. The order of the Coluna
 * enum ties together names and model columns.
 */
#include "forms/base/criterios.h"

TCriterioTable::TCriterioTable(QObject* parent) : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("Q_Criterio"));
}

// The 30 for CAMPO is not applied by setValue, which stores column names whole.
int TCriterioTable::tamanho(Coluna c)
{
    switch (c) {
    case CONECTOR: return 2;
    case CAMPO: return 30;
    case OPERADOR: return 15;
    case VALOR1:
    case VALOR2: return 40;
    default: return 0;
    }
}

QString TCriterioTable::nomeColuna(Coluna c)
{
    // Indexed by Coluna, so the order here must follow the enum.
    static const char* const nomes[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
    return c >= 0 && c < ColunaCount ? QString::fromLatin1(nomes[c]) : QString();
}

const QStringList& TCriterioTable::operadores()
{
    static const QStringList ops = {
        QStringLiteral("CONTENDO"),    QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),   QStringLiteral("ENTRE"),
        QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),  QStringLiteral("INICIADO"),    QStringLiteral("MAIOR"),
        QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),  QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO"),
    };
    return ops;
}

const QStringList& TCriterioTable::conectores()
{
    static const QStringList c = {QStringLiteral("E"), QStringLiteral("OU")};
    return c;
}

void TCriterioTable::Open()
{
    beginResetModel();
    m_rows.clear();
    m_active = true;
    endResetModel();
}

void TCriterioTable::Close()
{
    beginResetModel();
    m_rows.clear();
    m_active = false;
    endResetModel();
}

int TCriterioTable::Insert(int position)
{
    if (!m_active)
        Open();
    // Clamped after Open, which empties the table, so the count is the current one: with 3 rows, 7
    // becomes 3 and -1 becomes 0.
    position = std::clamp(position, 0, RecordCount());
    beginInsertRows({}, position, position);
    m_rows.insert(m_rows.begin() + position, TCriterio{});
    endInsertRows();
    // Runs after endInsertRows, so the handler can already fill the new row through setValue and
    // views know the row that dataChanged names.
    if (AfterInsert)
        AfterInsert(*this, position);
    return position;
}

void TCriterioTable::Delete(int i)
{
    if (i < 0 || i >= RecordCount())
        return;
    beginRemoveRows({}, i, i);
    m_rows.erase(m_rows.begin() + i);
    endRemoveRows();
}

// A column without a case of its own lands on VALOR2, so callers check the range first.
static QString& campo(TCriterio& r, TCriterioTable::Coluna c)
{
    switch (c) {
    case TCriterioTable::CONECTOR: return r.CONECTOR;
    case TCriterioTable::CAMPO: return r.CAMPO;
    case TCriterioTable::OPERADOR: return r.OPERADOR;
    case TCriterioTable::VALOR1: return r.VALOR1;
    default: return r.VALOR2;
    }
}

void TCriterioTable::setValue(int row, Coluna c, const QString& value)
{
    if (row < 0 || row >= RecordCount() || c < 0 || c >= ColunaCount)
        return;
    // The column name is the query's own; cutting it would name another.
    const QString v = c == CAMPO ? value : value.left(tamanho(c));
    QString& dst = campo(m_rows[row], c);
    // Compared after the cut: "OUX" for CONECTOR becomes "OU", and a cell already holding "OU"
    // sends no signal.
    if (dst == v)
        return;
    dst = v;
    const QModelIndex i = index(row, c);
    emit dataChanged(i, i);
}

QString TCriterioTable::value(int row, Coluna c) const
{
    if (row < 0 || row >= RecordCount() || c < 0 || c >= ColunaCount)
        return {};
    // The cast only lets campo be shared with setValue; the text is returned as a copy and the row
    // stays unchanged.
    return campo(const_cast<TCriterio&>(m_rows[row]), c);
}

// One reset covers the whole copy. AfterInsert does not run, and the table ends up active even
// when source is closed.
void TCriterioTable::CopiaDe(const TCriterioTable& source)
{
    beginResetModel();
    m_rows = source.m_rows;
    m_active = true;
    endResetModel();
}

int TCriterioTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RecordCount(); }

int TCriterioTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColunaCount; }

QVariant TCriterioTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), Coluna(index.column()));
}

bool TCriterioTable::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The result is true even when setValue cut the text or found it equal to the old one.
    setValue(index.row(), Coluna(index.column()), v.toString());
    return true;
}

Qt::ItemFlags TCriterioTable::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant TCriterioTable::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return nomeColuna(Coluna(section));
    return QAbstractTableModel::headerData(section, o, role);
}
