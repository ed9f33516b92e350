#pragma once
// The receiving list and the order screen, opened the way a clerk opens
// them: a production line picked, a slaughter date typed and searched, an
// order located and its screen opened with "&Altera". Each screen test
// keeps only what it does on the screen.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TF_RecebimentoGado;
class TF_RecebimentoGadoDetalhe;

namespace telas {

// Picks the production line of that description in the list's combo and
// runs what choosing it runs (the list follows the line's company).
void escolheLinha(TF_RecebimentoGado& lista, const QString& descricao);

// Empties the slaughter date box and types the date's digits into it (the
// mask puts the slashes), as the clerk does; nothing is searched yet. The
// digits may make no date at all.
void digitaDataAbate(const QWidget& lista, const QString& digitos);
void digitaDataAbate(const QWidget& lista, const QDate& data);

// The orders the list's grid shows, top to bottom.
QStringList ordensNaGrade(const QWidget& lista);

// Opens the order from the list with "&Altera" and runs fn on the order
// screen once it is shown and its opening is over; the screen is closed
// after fn (when fn left it open). False when the list does not show the
// order or its screen never came.
bool naOrdem(TF_RecebimentoGado& lista, qint64 ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn);

// The same on a new list shown for the occasion, on that line when one is
// named (else the list's first).
bool naOrdem(qint64 ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn, const QString& linha = {});

} // namespace telas
