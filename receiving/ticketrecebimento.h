#pragma once
// The weighing ticket of a receipt, laid out on a character-grid text
// printer job in the layout the plant configures
// (LAYOUT_TICKET_BALANCAO_RECEB):
//   A       compressed print, 80 columns, labels bold;
//   B       40 columns, with the animal weighings into pens of the receipt;
//   other   the 40-column ticket without the pens, on an 80-column page.
// The values come from the stored weighing (the ticket query), never from
// edits not saved yet.
#include "db/core/text.h"
#include "forms/base/impressoratexto.h"

#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class Dataset;

enum class LayoutTicketRecebimento { A, B, Padrao };

// The layout named by the configuration value (blanks around it ignored).
LayoutTicketRecebimento LayoutTicketDoTexto(const QString& texto);

// The ticket query: the receipt's weighing by :ID_PESAGEM_GADO.
extern const text::Literal kTicketRecebimento;
// The animal weighings into pens of a receipt (:id_recebimento_gado), the
// latest first, with their totals on every row.
extern const QLatin1StringView kPesagensCurralRecebimento;

// Page size of the job: 25 lines; layout B is 40 columns wide and grows by
// the pen lines (the pen weighings plus their titles and totals) when there
// are any.
void PreparaTicketRecebimento(TImpressoraTexto& rd, LayoutTicketRecebimento layout, int pesagensCurral);
// The page header (labels), printed at the start of each page.
void CabecalhoTicketRecebimento(TImpressoraTexto& rd, LayoutTicketRecebimento layout);
// The values of the ticket query's row; currais is the pen weighings query
// (layout B only; null or empty prints no pens).
void ImprimeTicketRecebimento(TImpressoraTexto& rd, LayoutTicketRecebimento layout, const Dataset& ticket,
                              Dataset* currais);

// The whole ticket of a receipt's stored weighing, laid out on rd (which
// this opens) as the receipt's weighing tab prints it: the layout's page,
// the pens of layout B, the marks of typed or stored weights and the
// verification code with its QR code, as the company's settings say. For
// the outputs that print no dialog first (the evidence export); false when
// the weighing is not the receipt's.
bool MontaTicketRecebimento(TImpressoraTexto& rd, QSqlDatabase db, LayoutTicketRecebimento layout,
                            const QVariant& idPesagemGado, const QVariant& idRecebimento);
// The same from a ticket query the caller opened (its row, or none: a
// weighing not stored yet prints the labels alone) and a pen weighings
// query this opens for layout B. antesDeImprimir runs once the job is open,
// before anything is printed (the printer dialog of a screen); false from
// it stops there and returns false.
bool MontaTicketRecebimento(TImpressoraTexto& rd, const Dataset& ticket, Dataset& currais,
                            LayoutTicketRecebimento layout, const QVariant& idPesagemGado,
                            const QVariant& idRecebimento, const std::function<bool()>& antesDeImprimir = {});
