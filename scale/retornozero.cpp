/*
 * Remembers, for one reading object, the stable weight closest to zero since the last gross
 * weight, and holds the next gross weight back until that value is within the workstation's
 * tolerance. The watcher is a direct child of the reading, so the static methods find it again
 * through the reading, and it is destroyed with it.
 */
#include "scale/retornozero.h"

#include "db/routines/configuracao.h"
#include "scale/leitura.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"

RetornoZero::RetornoZero(LeituraBalanca& leitura) : QObject(&leitura)
{
    connect(&leitura, &LeituraBalanca::leituraProcessada, this, &RetornoZero::leu);
}

RetornoZero& RetornoZero::acompanha(LeituraBalanca& leitura)
{
    if (auto* r = leitura.findChild<RetornoZero*>(QString(), Qt::FindDirectChildrenOnly))
        return *r;
    return *new RetornoZero(leitura);
}

void RetornoZero::leu(const ResultadoLeitura& r)
{
    if (!r.leu || !r.estavel)
        return;
    const Decimal absoluto = r.peso.abs();
    if (!m_menor || absoluto < *m_menor)
        m_menor = absoluto;
}

bool RetornoZero::liberaBruto(LeituraBalanca& leitura)
{
    const configuracao::Estacao e = configuracao::daEstacao(session::dataBase(), NomeComputador());
    if (!e.zeroEntreVeiculos)
        return true;
    const RetornoZero& r = acompanha(leitura);
    // Divisions of 20 kg and zeroDivisoes 2 give 40 kg: a stable -35 passes, 60 does not.
    const Decimal limite = e.divisaoBalanca * Decimal(e.zeroDivisoes);
    if (r.m_menor && *r.m_menor <= limite)
        return true;
    msg::information(tr("A balança não voltou a zero desde a última pesagem. Retire o veículo e "
                        "aguarde o peso estável em zero antes de pesar o próximo."));
    return false;
}

void RetornoZero::brutoCapturado(LeituraBalanca& leitura) { acompanha(leitura).m_menor.reset(); }
