#pragma once
// The marker lines that list and search statements carry, and the rewriting
// of their ORDER BY by a click on a column title.
//
// A sortable statement ends with
//     /* Clausula WHERE */        conditions added by the filter dialog follow
//     WHERE ...
//     /* Clausula ORDER BY */     everything after it is the current sort
//     ORDER BY "Campo"
// Column names only ever come from the statement's own result columns and are
// written as quoted identifiers.
#include <QString>
#include <QStringList>

class Dataset;
class QAbstractItemView;

namespace clausulas {

inline constexpr QLatin1StringView kWhere("/* Clausula WHERE */");
inline constexpr QLatin1StringView kOrderBy("/* Clausula ORDER BY */");

QStringList linhas(const QString& sql);
QString texto(const QStringList& linhas);
// Index of the last line that holds marker, -1 when none does.
int ultimaLinha(const QStringList& linhas, const QString& marker);
// "Campo" with any double quote inside doubled.
QString aspas(const QString& campo);

enum class RegraWhere {
    // The WHERE marker is added when the statement has none (list screens).
    SemWhere,
    // The WHERE marker is added when no ORDER BY marker was found, i.e. on
    // the first sort of the statement (detail and query screens).
    PrimeiraOrdenacao,
};

// The statement sorted by campo: the ORDER BY marker line (the last one, when
// not the first line) and all after it are replaced by the marker and
// "ORDER BY "campo"" plus " " + direcao when direcao is not empty.
QString ordena(const QString& sql, const QString& campo, const QString& direcao, RegraWhere regra);

// Whether the statement's current sort is ascending on campo (an ORDER BY
// line written by ordena for that column, without direction or with ASC).
bool ordenadoAscendente(const QString& sql, const QString& campo);

// The dataset shown by a grid (its model must be a DatasetModel), or null.
Dataset* datasetOf(const QAbstractItemView* grid);
// The field name behind a grid column, empty when the column has no field.
QString campoDaColuna(const QAbstractItemView* grid, int column);

// Sorts the grid's dataset by the column and reopens it, with the hourglass
// cursor shown meanwhile. direcao: "" (ascending, no word), "ASC" or "DESC".
// The grid's header shows the direction. Throws what opening throws.
void ordenaGrade(QAbstractItemView* grid, int column, const QString& direcao, RegraWhere regra);

} // namespace clausulas
