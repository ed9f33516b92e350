/*
 * Rewrites the ORDER BY tail of a SQL text, found by marker lines, and applies it to a grid's
 * dataset. ordenaGrade takes dataset and field name from the grid, has ordena build the new text,
 * then reopens the dataset. The text itself carries the sort state: ordenadoAscendente reads back
 * the line ordena wrote, so both must build it alike.
 */
#include "forms/base/clausulas.h"

#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

namespace clausulas {

// CRLF becomes LF first, or a carriage return would stay at each line's end; texto joins back with
// LF only.
QStringList linhas(const QString& sql)
{
    QString s = sql;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.split(u'\n');
}

QString texto(const QStringList& l) { return l.join(u'\n'); }

int ultimaLinha(const QStringList& l, const QString& marker)
{
    for (int i = int(l.size()) - 1; i >= 0; --i)
        if (l.at(i).contains(marker))
            return i;
    return -1;
}

QString aspas(const QString& campo)
{
    QString c = campo;
    c.replace(u'"', QStringLiteral("\"\""));
    return u'"' + c + u'"';
}

QString ordena(const QString& sql, const QString& campo, const QString& direcao, RegraWhere regra)
{
    QStringList l = linhas(sql);
    const bool temWhere = sql.contains(kWhere);
    const int ob = ultimaLinha(l, kOrderBy);
    if (ob > 0)
        l = l.mid(0, ob);
    const bool poeWhere = regra == RegraWhere::SemWhere ? !temWhere : ob < 0;
    if (poeWhere)
        l << kWhere;
    QString ordem = QStringLiteral("ORDER BY ") + aspas(campo);
    if (!direcao.isEmpty())
        ordem += u' ' + direcao;
    l << kOrderBy << ordem;
    return texto(l);
}

bool ordenadoAscendente(const QString& sql, const QString& campo)
{
    const QStringList l = linhas(sql);
    const int ob = ultimaLinha(l, kOrderBy);
    if (ob < 0 || ob + 1 >= l.size())
        return false;
    const QString ordem = l.at(ob + 1).trimmed();
    const QString base = QStringLiteral("ORDER BY ") + aspas(campo);
    return ordem == base || ordem == base + QStringLiteral(" ASC");
}

Dataset* datasetOf(const QAbstractItemView* grid)
{
    if (!grid)
        return nullptr;
    auto* m = qobject_cast<DatasetModel*>(grid->model());
    return m ? m->dataset() : nullptr;
}

QString campoDaColuna(const QAbstractItemView* grid, int column)
{
    auto* m = grid ? qobject_cast<DatasetModel*>(grid->model()) : nullptr;
    if (!m || column < 0 || column >= m->columnCount())
        return {};
    if (Field* f = m->fieldAt(column))
        return f->FieldName();
    if (column < m->columns().size())
        return m->columns().at(column).field;
    return {};
}

namespace {
// Override cursors stack, so each set needs its restore; the destructor gives it on the early
// return and when Open throws.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

void ordenaGrade(QAbstractItemView* grid, int column, const QString& direcao, RegraWhere regra)
{
    WaitCursor wait;
    Dataset* ds = datasetOf(grid);
    const QString campo = campoDaColuna(grid, column);
    if (!ds || campo.isEmpty())
        return;
    ds->setSql(ordena(ds->Sql(), campo, direcao, regra));
    ds->Open();
    // Reached only when Open did not throw, so a failed sort leaves the header's arrow as it was.
    if (auto* table = qobject_cast<QTableView*>(grid)) {
        table->horizontalHeader()->setSortIndicatorShown(true);
        table->horizontalHeader()->setSortIndicator(
            column, direcao == QStringLiteral("DESC") ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

} // namespace clausulas
