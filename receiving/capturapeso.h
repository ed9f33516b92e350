#pragma once
// The gross weight or the tare of a truck weighing row of the order (the
// order's Q_Pesagem, TALMO_PEC.PESAGEM_GADO), read by the two screens that
// weigh the truck: the order's truck weighing and the receipt's weighing tab.
//
// What the two screens share lives here: where the weight comes from (the
// weighbridge file, consumed; the scale's last fresh stable weight, the gross
// weight held back until the scale went back to zero; the vehicle's stored
// tare), the hour of the reading (the opening's for a TOLEDO scale), the net
// weight, the weigher and the weight's evidence, and the stored tare a fresh
// tare becomes when its row is saved.
//
// What each screen keeps for itself: the empty-date check with its own
// message and where the focus goes, whether the configuration's file is read
// again at each click, the date the reading takes (the receipt's date on the
// tab, the gross weight's date field on the truck weighing), the plate of the
// vehicle, and how its row is put into edit.
//
// A screen's button, once its date check passed and its row is in edit:
//     const auto armazenada = qual == CapturaPeso::Tara ? CapturaPeso::taraOferecida(placa) : std::nullopt;
//     std::optional<CapturaPeso::Lido> lido;
//     if (armazenada && CapturaPeso::usaTaraArmazenada(*armazenada))
//         lido = CapturaPeso::daTaraArmazenada(*armazenada);
//     else
//         lido = CapturaPeso::le(qual, fonte);        // nothing: held back, the user was told
//     if (!lido) return;
//     CapturaPeso::guardaTaraFresca(pesagem, *lido, armazenada, placa);
//     CapturaPeso::grava(pesagem, qual, *lido, data, leitura);
#include "db/core/decimal.h"
#include "receiving/evidenciapesagem.h"
#include "receiving/taraarmazenada.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;
class LeituraBalanca;

namespace CapturaPeso {

enum Qual { Bruto, Tara };

// Where a screen reads its weights from.
struct Fonte {
    LeituraBalanca* leitura = nullptr;
    // The configuration's arquivo_balancao: the weighbridge file, or null
    // for the scale.
    QVariant arquivo;
    // The company's TALMO_PEC.PARAMETROS row (its balanca), or null.
    const Dataset* parametro = nullptr;
    // The server's time when the screen was opened.
    QDateTime abertura;
};

// One weight taken, before it is stored.
struct Lido {
    Decimal peso;
    OrigemEvidencia origem = OrigemEvidencia::SemLeitura;
    // The evidence's raw text: the file's line, the scale's frame, the
    // stored tare's source weighing.
    QString texto;
    // Shown in the row's hour field.
    QTime hora;
};

// The company's scale brand is "TOLEDO", exactly as stored (a brand stored
// as 'toledo ' is some other scale).
bool balancaToledo(const Dataset* parametro);

// Reads the weight. The weighbridge file: its weight, the file consumed; a
// missing file warns and aborts silently. The scale: the last fresh stable
// weight (0 when there is none; a silent scale also tells the user why);
// nothing when a gross weight waits for zero between vehicles (the user was
// told). The hour is the server's time, or the opening's for a scale whose
// brand is TOLEDO.
std::optional<Lido> le(Qual qual, const Fonte& fonte);

// Stores a weight into the current row of the weighing: the weight, its
// date, its hour as "HH:mm", the net weight, the weigher and the weight's
// evidence; a gross weight the scale gave holds the next one back until
// zero.
void grava(Dataset& pesagem, Qual qual, const Lido& lido, const QVariant& data, LeituraBalanca* leitura);

// "Peso Líquido" := "Peso Bruto" - "Tara".
void calculaLiquido(Dataset& pesagem);

// The evidence of the order's truck weighing rows.
EvidenciaPesagem& evidencia(Dataset& pesagem);

// --- Stored tare -------------------------------------------------------------
// The company's tara_armazenada (the session's company).
bool taraArmazenadaLigada();
// The vehicle's valid stored tare, with the setting on; nothing otherwise.
std::optional<tara::Armazenada> taraOferecida(const QString& placa);
// Asks whether to use it instead of weighing.
bool usaTaraArmazenada(const tara::Armazenada& armazenada);
// The stored tare as the weight taken (origin "tara_armazenada").
Lido daTaraArmazenada(const tara::Armazenada& armazenada);
// A tare weighed (scale or file) with the setting on is kept as the
// vehicle's stored tare when its row is saved with it, in the save's
// transaction; its drift from the stored one (armazenada) is recorded, and
// warned when past the company's divisions. placa gives the vehicle's plate
// at the save. Any other weight leaves a pending tare of that row behind.
void guardaTaraFresca(Dataset& pesagem, const Lido& lido, const std::optional<tara::Armazenada>& armazenada,
                      std::function<QString()> placa);

} // namespace CapturaPeso
