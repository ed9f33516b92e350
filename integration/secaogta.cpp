/*
 * Builds the optional permit section for two outgoing documents. The constructor does the database
 * reading for one order and keeps the results as ready JSON; the two append methods then work from
 * those members alone, so one object serves every invoice of the order. Permits are grouped by
 * invoice and checklists by receipt, and a map from invoice to receipt links the two. When the
 * company setting is off, or the order or its company is not found, the object stays inactive and
 * the append methods leave the document untouched.
 */
#include "integration/secaogta.h"

#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/routines/configuracao.h"
#include "integration/jsonvalores.h"

using nlohmann::ordered_json;

namespace integracao {

namespace {

// The permits of an order's invoices, with the invoice's receipt and a paper
// permit's confirmation. The members are the column names, in this order.
constexpr QLatin1StringView kSqlGtas(
    "SELECT G.ID_GTA_NOTA_FISCAL_PRODUTOR, G.ID_NOTA_FISCAL_PRODUTOR, N.ID_RECEBIMENTO_GADO, G.SERIE, G.NUMERO, "
    "       G.UF_EMISSAO, G.ELETRONICA, G.ESPECIE, G.FINALIDADE, G.CODIGO_ORIGEM, G.CODIGO_DESTINO, "
    "       G.DATA_EMISSAO, G.DATA_VALIDADE, G.MACHOS_0_12, G.MACHOS_13_24, G.MACHOS_25_36, G.MACHOS_ACIMA_36, "
    "       G.FEMEAS_0_12, G.FEMEAS_13_24, G.FEMEAS_25_36, G.FEMEAS_ACIMA_36, "
    "       A.USUARIO AS USUARIO_AUTENTICIDADE, A.DATA_HORA AS DATA_AUTENTICIDADE "
    "  FROM talmo_pec.gta_nota_fiscal_produtor G "
    "  JOIN talmo_pec.nota_fiscal_produtor N ON N.ID_NOTA_FISCAL_PRODUTOR = G.ID_NOTA_FISCAL_PRODUTOR "
    "  LEFT JOIN talmo_pec.gta_autenticidade A "
    "         ON A.ID_GTA_NOTA_FISCAL_PRODUTOR = G.ID_GTA_NOTA_FISCAL_PRODUTOR "
    " WHERE N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY G.ID_GTA_NOTA_FISCAL_PRODUTOR");

// Chooses both the conversion and the empty value a column gets in valorWebhook.
enum class Tipo { Numero, Texto, Data };

// nome serves twice: it finds the column in the result of kSqlGtas and becomes the member name in
// the webhook document, so a rename here has to match the query and also changes what the peer
// receives.
struct Coluna {
    const char* nome;
    Tipo tipo;
};

// The webhook's permit: the invoice is the document's own, so its id and
// its receipt's are not repeated.
const Coluna kColunasWebhook[] = {
    {"id_gta_nota_fiscal_produtor", Tipo::Numero},
    {"serie", Tipo::Texto},
    {"numero", Tipo::Numero},
    {"uf_emissao", Tipo::Texto},
    {"eletronica", Tipo::Numero},
    {"especie", Tipo::Texto},
    {"finalidade", Tipo::Texto},
    {"codigo_origem", Tipo::Texto},
    {"codigo_destino", Tipo::Texto},
    {"data_emissao", Tipo::Data},
    {"data_validade", Tipo::Data},
    {"machos_0_12", Tipo::Numero},
    {"machos_13_24", Tipo::Numero},
    {"machos_25_36", Tipo::Numero},
    {"machos_acima_36", Tipo::Numero},
    {"femeas_0_12", Tipo::Numero},
    {"femeas_13_24", Tipo::Numero},
    {"femeas_25_36", Tipo::Numero},
    {"femeas_acima_36", Tipo::Numero},
    {"usuario_autenticidade", Tipo::Texto},
    {"data_autenticidade", Tipo::Data},
};

// The webhook's value rules: every member there, an empty number 0, an
// empty text "", an empty date null.
ordered_json valorWebhook(const QVariant& v, Tipo tipo)
{
    const bool vazio = db::isNullValue(v);
    switch (tipo) {
    case Tipo::Numero: {
        if (vazio)
            return 0;
        // A value numeroJson turns into null still goes out as 0, so a numeric member is never
        // null.
        ordered_json n = numeroJson(v);
        return n.is_null() ? ordered_json(0) : n;
    }
    case Tipo::Data:
        if (vazio)
            return nullptr;
        return dataHoraJson(v).toStdString();
    case Tipo::Texto: break;
    }
    // Only text gets here, the other kinds having returned inside the switch.
    if (vazio)
        return "";
    // A text column may arrive as a Decimal, which is written through its own toString rather than
    // through QVariant's generic conversion.
    if (isDecimal(v))
        return v.value<Decimal>().toString().toStdString();
    // toStdString yields UTF-8, the encoding the JSON library needs for its strings.
    return v.toString().toStdString();
}

// Reads an id as a whole number, with 0 standing for no usable id: 701 gives 701, while 701.5 or a
// value Decimal cannot read gives 0.
qint64 inteiro(const QVariant& v)
{
    const auto d = Decimal::fromVariant(v);
    return d && d->isInteger() ? d->toLongLong() : 0;
}

// Turns evaluated checklist lines into the "regras" array, in the order received. The level is not
// part of a line: it is looked up in the company's configuration for each rule.
ordered_json regras(const std::vector<ChecklistGta::Linha>& linhas, const configuracao::Empresa& config)
{
    // Starts as an array because a default JSON value is null: with no lines the member goes out
    // as [].
    ordered_json out = ordered_json::array();
    for (const auto& l : linhas) {
        ordered_json r = ordered_json::object();
        r["regra"] = SecaoGta::codigo(l.regra);
        r["situacao"] = SecaoGta::codigo(l.situacao);
        r["motivo"] = l.motivo.toStdString();
        r["nivel"] = SecaoGta::codigo(ChecklistGta::nivel(config, l.regra));
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

// Leaves at the first of three checks that fails (order id, company, company setting), with
// m_ativa still false and no permit or checklist read.
SecaoGta::SecaoGta(QSqlDatabase db, const QVariant& idOrdemCompraGado)
{
    m_idOrdem = inteiro(idOrdemCompraGado);
    if (m_idOrdem == 0)
        return;
    const db::Params porOrdem{{QStringLiteral("id_ordem_compra_gado"), m_idOrdem}};
    const QVariant empresa = db::selectValue(db,
                                             QStringLiteral("SELECT CODIGO_EMPRESA FROM talmo_pec.ordem_compra_gado "
                                                            "WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"),
                                             porOrdem);
    if (db::isNullValue(empresa))
        return;
    const configuracao::Empresa config = configuracao::daEmpresa(db, int(db::toInt64(empresa)));
    if (!config.integracaoGta)
        return;
    // Set before the remaining reads. If one of them throws, construction fails as a whole, so no
    // caller ever holds an active object that is only partly filled.
    m_ativa = true;

    {
        // One read of the permits gives both documents' forms of them.
        db::Query q(db, kSqlGtas);
        q.exec(porOrdem);
        // Positions are looked up once, before the rows are walked; indices runs parallel to
        // kColunasWebhook.
        int indices[std::size(kColunasWebhook)];
        for (size_t i = 0; i < std::size(kColunasWebhook); ++i)
            indices[i] = q.indexOf(QLatin1String(kColunasWebhook[i].nome));
        const int indiceNota = q.indexOf(QStringLiteral("id_nota_fiscal_produtor"));
        // The return value is the cloud form of the rows, while the callback builds the webhook
        // form of the row q stands on and files it under its invoice.
        m_gtasNuvem = linhasJson(q, [&] {
            ordered_json g = ordered_json::object();
            for (size_t i = 0; i < std::size(kColunasWebhook); ++i)
                g[kColunasWebhook[i].nome] = valorWebhook(q.value(indices[i]), kColunasWebhook[i].tipo);
            // operator[] inserts a null value the first time an invoice turns up, and it becomes
            // an array before its first permit is added. Permits 1 and 2 of invoice 10 and permit
            // 3 of invoice 11 end as a list of two and a list of one.
            auto& lista = m_gtasNota[inteiro(q.value(indiceNota))];
            if (lista.is_null())
                lista = ordered_json::array();
            lista.push_back(std::move(g));
        });
    }
    {
        // A query of its own, because the permits query yields only invoices that have a permit;
        // an invoice without one still needs its receipt to find the checklist.
        db::Query q(db,
                    QStringLiteral("SELECT ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO "
                                   "  FROM talmo_pec.nota_fiscal_produtor "
                                   " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"));
        q.exec(porOrdem);
        while (q.next())
            if (!db::isNullValue(q.value(1)))
                m_recebimentoDaNota[inteiro(q.value(0))] = inteiro(q.value(1));
    }
    // The reasons as written, whatever language the session reads: the peer
    // gets the same text from every workstation.
    const ChecklistGta::DaOrdem d = ChecklistGta::carregaTudo(db, m_idOrdem, config);
    // Each id goes into m_recebimentos and m_checklists in the same pass; acrescentaNuvem relies
    // on the two agreeing.
    for (const auto& [id, c] : d.recebimentos) {
        m_recebimentos.push_back(id);
        ordered_json j = ordered_json::object();
        j["id_recebimento_gado"] = id;
        j["regras"] = regras(ChecklistGta::avalia(c, ChecklistGta::Idioma::Original), config);
        m_checklists[id] = std::move(j);
    }
    m_checklistOrdem = ordered_json::object();
    m_checklistOrdem["id_ordem_compra_gado"] = m_idOrdem;
    m_checklistOrdem["regras"] = regras(ChecklistGta::avalia(d.ordem, ChecklistGta::Idioma::Original), config);
}

void SecaoGta::acrescentaWebhook(ordered_json& documento, const QVariant& idNotaFiscalProdutor) const
{
    if (!m_ativa)
        return;
    const qint64 idNota = inteiro(idNotaFiscalProdutor);
    const auto gtas = m_gtasNota.find(idNota);
    // An invoice without permits is missing from the map and gets an empty array. A list that is
    // found is copied, so the same object can serve the next invoice.
    documento["gta"] = gtas == m_gtasNota.end() ? ordered_json::array() : gtas->second;
    ordered_json checklists = ordered_json::array();
    const auto recebimento = m_recebimentoDaNota.find(idNota);
    // Invoice 10 with receipt 701 gets two checklists, that of 701 and the order's; an invoice
    // without a receipt gets the order's alone.
    if (recebimento != m_recebimentoDaNota.end()) {
        const auto c = m_checklists.find(recebimento->second);
        if (c != m_checklists.end())
            checklists.push_back(c->second);
    }
    checklists.push_back(m_checklistOrdem);
    documento["checklist_gta"] = std::move(checklists);
}

void SecaoGta::acrescentaNuvem(ordered_json& documento) const
{
    if (!m_ativa)
        return;
    documento["recebimento_gta"] = m_gtasNuvem;
    ordered_json checklists = ordered_json::array();
    // at() finds every id, since the constructor fills the list and the map together.
    for (qint64 id : m_recebimentos)
        checklists.push_back(m_checklists.at(id));
    checklists.push_back(m_checklistOrdem);
    documento["recebimento_checklist_gta"] = std::move(checklists);
}

// These texts are part of the documents sent, so they stay as they are even if an enumerator is
// renamed. The switch has no default, which lets a compiler warn about an enumerator left out; the
// final return covers a value outside the enumeration.
const char* SecaoGta::codigo(ChecklistGta::Regra regra)
{
    switch (regra) {
    case ChecklistGta::Regra::Especie: return "especie";
    case ChecklistGta::Regra::Finalidade: return "finalidade";
    case ChecklistGta::Regra::Destino: return "destino";
    case ChecklistGta::Regra::Validade: return "validade";
    case ChecklistGta::Regra::Origem: return "origem";
    case ChecklistGta::Regra::Cabecas: return "cabecas";
    case ChecklistGta::Regra::Autenticidade: return "autenticidade";
    }
    return "";
}

const char* SecaoGta::codigo(ChecklistGta::Situacao situacao)
{
    switch (situacao) {
    case ChecklistGta::Situacao::Passou: return "confere";
    case ChecklistGta::Situacao::Falhou: return "nao_confere";
    case ChecklistGta::Situacao::AConfirmar: return "a_confirmar";
    }
    return "";
}

const char* SecaoGta::codigo(ChecklistGta::Nivel nivel)
{
    switch (nivel) {
    case ChecklistGta::Desligada: return "desligada";
    case ChecklistGta::Aviso: return "aviso";
    case ChecklistGta::Bloqueio: return "bloqueio";
    }
    return "";
}

} // namespace integracao
