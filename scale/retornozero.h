#pragma once
// Zero between vehicles: with the workstation's zero_entre_veiculos on
// (talmo_pec.configuracao_estacao), a gross weight is taken from the scale
// only once the scale has shown a stable reading within zero_divisoes
// divisions (divisao_balanca kg each) of zero since the previous gross
// weight, so a second truck cannot be weighed on the first one's load. A
// screen just opened has seen no zero yet.
//
// A weighing screen calls acompanha() once its reading exists, and around
// each gross weight it takes from the scale (not from a weighbridge file):
//     if (!RetornoZero::liberaBruto(*m_leitura)) return;  // told the user
//     ...store the weight...
//     RetornoZero::brutoCapturado(*m_leitura);
#include "db/core/decimal.h"

#include <QObject>
#include <optional>

class LeituraBalanca;
struct ResultadoLeitura;

class RetornoZero : public QObject {
    Q_OBJECT
public:
    // Starts watching the readings (once per reading object).
    static RetornoZero& acompanha(LeituraBalanca& leitura);
    // With the setting off, true; on, true when a stable zero came since
    // the previous gross weight, else tells the user and returns false.
    static bool liberaBruto(LeituraBalanca& leitura);
    // A gross weight was taken: the next one waits for zero again.
    static void brutoCapturado(LeituraBalanca& leitura);

    // The stable reading closest to zero since the last gross weight.
    std::optional<Decimal> menorEstavel() const { return m_menor; }

private:
    explicit RetornoZero(LeituraBalanca& leitura);
    void leu(const ResultadoLeitura& r);
    std::optional<Decimal> m_menor;
};
