#pragma once
// The transit permits (GTA) of an order and their checklist, as the optional
// section of the peers' receiving documents. The documents the peers agreed
// on stay as they are; only a company that turns integracao_gta on
// (talmo_pec.configuracao_empresa) has the section added after their own
// members:
//
//   webhook, one document per invoice: "gta" (the invoice's permits) and
//     "checklist_gta" (the checklist of the invoice's receipt, then the
//     order's), after "dados";
//   cloud API's receiving: "recebimento_gta" (every permit of the order) and
//     "recebimento_checklist_gta" (one checklist per receipt, then the
//     order's), after "recebimento_npr_item".
//
// Each document keeps its own value rules: the webhook's members are all
// there (an empty number 0, an empty text "", an empty date null), the cloud
// API's leave out what is empty. A checklist is
//   {"id_recebimento_gado": 701, "regras": [{"regra": "especie",
//    "situacao": "confere", "motivo": "...", "nivel": "aviso"}, ...]}
// ("id_ordem_compra_gado" for the order's), its reasons in Portuguese
// whatever the session's language. No permit gives an empty "gta" and
// every rule "nao_confere" (the receipt has none), never a missing member.
//
//     const integracao::SecaoGta secao(db, idOrdemCompraGado);
//     if (secao.ativa()) secao.acrescentaNuvem(documento);
#include "db/routines/checklistgta.h"

#include <QSqlDatabase>
#include <QVariant>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace integracao {

class SecaoGta {
public:
    // Reads the order's company setting and, only when it is on, the
    // permits and the checklists. Throws db::Error when the database cannot
    // be read.
    SecaoGta(QSqlDatabase db, const QVariant& idOrdemCompraGado);

    bool ativa() const { return m_ativa; }

    // Adds "gta" and "checklist_gta" to the webhook document of an invoice.
    void acrescentaWebhook(nlohmann::ordered_json& documento, const QVariant& idNotaFiscalProdutor) const;
    // Adds "recebimento_gta" and "recebimento_checklist_gta" to the cloud
    // API's receiving document.
    void acrescentaNuvem(nlohmann::ordered_json& documento) const;

    // The codes a checklist's rules are sent with.
    static const char* codigo(ChecklistGta::Regra regra);
    static const char* codigo(ChecklistGta::Situacao situacao);
    static const char* codigo(ChecklistGta::Nivel nivel);

private:
    bool m_ativa = false;
    qint64 m_idOrdem = 0;
    nlohmann::ordered_json m_gtasNuvem;                    // every permit, the cloud API's rules
    std::map<qint64, nlohmann::ordered_json> m_gtasNota;   // by invoice, the webhook's rules
    std::map<qint64, qint64> m_recebimentoDaNota;          // the invoice's receipt (absent: none)
    std::map<qint64, nlohmann::ordered_json> m_checklists; // by receipt
    std::vector<qint64> m_recebimentos;                    // in id order
    nlohmann::ordered_json m_checklistOrdem;
};

} // namespace integracao
