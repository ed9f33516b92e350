#pragma once
// The stored tare of a vehicle combination (talmo_pec.tara_armazenada),
// with the company's tara_armazenada on: the last tare weighed of a tractor
// and its trailers, offered instead of weighing while it is valid
// (tara_validade_dias days), and the drift of a fresh tare from it in scale
// divisions (warned past tara_divisoes; the division is the workstation's
// divisao_balanca).
#include "db/core/decimal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tara {

// The combination's key: the tractor plate and the trailers' plates, each
// in its normal form, the trailers sorted and joined by commas (empty
// plates left out). Nothing when any plate given is no plate.
struct Veiculo {
    QString cavalo;
    QString reboques;
};
std::optional<Veiculo> veiculo(const QString& cavalo, const QStringList& reboques = {});

struct Armazenada {
    Decimal peso;
    QDateTime data;
    QString balanceiro;
    QString tabela;
    QVariant idPesagem;
};

// The stored tare of the vehicle, when there is one no older than
// validadeDias days at agora (the server's time).
std::optional<Armazenada> valida(QSqlDatabase db, const Veiculo& v, const QDateTime& agora, int validadeDias);
// Keeps peso as the vehicle's stored tare (replacing the one before), in the
// transaction open on db.
// anterior and divisoes: the stored tare it replaces and their difference.
void grava(QSqlDatabase db, const Veiculo& v, const Armazenada& t, const std::optional<Decimal>& anterior = {},
           const std::optional<qint64>& divisoes = {});

// The difference of a fresh tare from the stored one in whole divisions
// (rounded up: 1 kg over a division is two); a division of zero or less
// counts as 1 kg.
qint64 divisoes(const Decimal& fresca, const Decimal& armazenada, const Decimal& divisao);
// Whether that difference warns: more than limite divisions.
bool deriva(const Decimal& fresca, const Decimal& armazenada, const Decimal& divisao, int limite);

// "Tara armazenada 7.230 kg de 02/01/2027"
QString textoOferta(const Armazenada& t);

} // namespace tara
