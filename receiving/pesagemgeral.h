#pragma once
// A weighing of the plant's general weighbridge register (TALMO_PEC.PESAGEM)
// copied into a truck weighing: the choice in the search dialog and the read
// of the chosen row, shared by the receipt's weighing tab and the truck
// weighing screen. Each screen copies the values into its own fields (and
// notes their evidence as OrigemEvidencia::PesagemGeral).
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace PesagemGeral {

// The statement the dialog searches: weighings of categories shown at
// receiving, created up to three days before the slaughter date (bound as
// :DATA_ABATE) or later, newest first; without the cancelled ones when asked.
QString Sql(bool excluiCancelados);

// Opens the search dialog (word search, "Contendo" on the first column) and
// returns the chosen ID_PESAGEM, or null when the user cancels.
QVariant Escolhe(const QDate& dataAbate, bool excluiCancelados);

struct Dados {
    QVariant pesoBruto, dataPesoBruto, tara, dataTara, pesoLiquido, placa, ufPlaca;
};
// The chosen weighing's values; nothing when it no longer exists.
std::optional<Dados> Le(const QVariant& idPesagem);

} // namespace PesagemGeral
