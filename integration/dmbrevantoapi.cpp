/*
 * Reads from the database what the Brevanto API client sends and decides on. The SQL texts are
 * constants with named parameters, and small methods run them on the one session in m_db,
 * returning the first row as a struct, a single value, or every row as a JSON array through
 * integracao::linhasJson. The struct readers fetch by column position, so a SELECT list and the
 * q.value indices that read it have to change together. Sections go by column name, so there a
 * column name or alias becomes the JSON member.
 */
#include "integration/dmbrevantoapi.h"

#include "db/core/decimal.h"
#include "integration/jsonvalores.h"

using nlohmann::ordered_json;

// Sections list their columns: a column added to a table for this project
// never reaches the API unnoticed. Rows come in key order.

constinit const QLatin1StringView TDMBrevantoAPI::Q_LinhaProducaoOrdemCompra(
    "SELECT lp.utiliza_integ_api_brevanto, lp.modo_operacao_integracao, lp.id_linha_producao, "
    "       oc.id_ordem_compra_integracao "
    "  FROM talmo_pcp.linha_producao lp "
    "  JOIN talmo_pec.ordem_compra_gado oc ON lp.id_linha_producao = oc.id_linha_producao "
    " WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado");

// With aggregates and no GROUP BY this returns exactly one row, even when no lot of an integrated
// order falls on the date; its three columns are then null. The column order must stay the one
// linhaDe reads.
constinit const QLatin1StringView TDMBrevantoAPI::Q_LinhaProducao(
    "SELECT MAX(lp.utiliza_integ_api_brevanto) AS utiliza_integ_api_brevanto, "
    "       MAX(lp.modo_operacao_integracao) AS modo_operacao_integracao, "
    "       MAX(lp.id_linha_producao) AS id_linha_producao "
    "  FROM talmo_pcp.linha_producao lp "
    "  JOIN talmo_pec.ordem_compra_gado oc ON lp.id_linha_producao = oc.id_linha_producao "
    "  JOIN talmo_pec.lote_abate l ON l.id_ordem_compra_gado = oc.id_ordem_compra_gado "
    " WHERE oc.id_ordem_compra_integracao IS NOT NULL "
    "   AND l.data = :data_abate");

// A period is open while data_fim is null. MAX picks the highest id should several be open, and
// yields a null instead of no row when none is.
constinit const QLatin1StringView TDMBrevantoAPI::Q_BrevantoApi_Contingencia(
    "SELECT MAX(c.id_brevantoapi_contingencia) AS id_brevantoapi_contingencia "
    "  FROM talmo_pcp.brevantoapi_contingencia c "
    " WHERE c.id_linha_producao = :id_linha_producao "
    "   AND c.data_fim IS NULL");

// The integration number is not filtered here, so an order that has none comes back with a null,
// unlike the lot statements, which leave such orders out.
constinit const QLatin1StringView TDMBrevantoAPI::Q_OrdemCompraGado(
    "SELECT o.id_ordem_compra_integracao "
    "  FROM talmo_pec.ordem_compra_gado o "
    " WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado");

// The company is the one on the order, not the one of the session. The value is cut to 20
// characters after talmo_so_alfanumerico has been applied.
constinit const QLatin1StringView TDMBrevantoAPI::Q_recebimento_cnpj(
    "SELECT substr(talmo_so_alfanumerico(e.cgc), 1, 20) AS cnpj "
    "  FROM talmo_fis.empresa e "
    "  JOIN talmo_pec.ordem_compra_gado oc ON oc.codigo_empresa = e.codigo_empresa "
    " WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado");

// An order can have several receipts, and the join repeats its integration number and slaughter
// date on each of them. A null integration number does not drop the row; linhasJson just leaves
// that member out.
constinit const QLatin1StringView TDMBrevantoAPI::q_recebimento_gado(
    "SELECT R.ID_RECEBIMENTO_GADO, R.DATA_EMISSAO, R.CONFERENTE, R.ID_PROPRIEDADE_RURAL, R.ID_ORDEM_COMPRA_GADO, "
    "       R.ID_ENTIDADE_PROPRIETARIO, R.OBSERVACAO, R.ID_PESAGEM_GADO, R.MEIO_TRANSPORTE, "
    "       R.PECUARISTA_PRINCIPAL, R.KM_RECEBIMENTO, R.KM_NEGOCIADO, R.DATA_EMBARQUE, R.DATA_CHEGADA, "
    "       R.PLACA_CAMINHAO, R.VALOR_FRETE, R.KM_NEGOCIADO_TERRA, R.TEMPO_VIAGEM, R.CABECAS_NEGOCIADA, "
    "       R.UF_PLACA, R.USUARIO_FECHAMENTO, R.DATA_FECHAMENTO, OC.ID_ORDEM_COMPRA_INTEGRACAO, OC.DATA_ABATE "
    "  FROM talmo_pec.recebimento_gado R "
    "  JOIN talmo_pec.ordem_compra_gado OC ON OC.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
    " WHERE R.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY R.ID_RECEBIMENTO_GADO");

// Items carry no order number, so the order is reached through their receipt. ID_RECEBIMENTO_GADO
// is selected so that a row can be matched to its receipt in the other section.
constinit const QLatin1StringView TDMBrevantoAPI::q_recebimento_gado_item(
    "SELECT I.ID_ITEM_RECEBIMENTO_GADO, I.ID_ESPECIE_GADO, I.ID_RECEBIMENTO_GADO, I.QUANTIDADE, I.ID_RACA "
    "  FROM talmo_pec.item_recebimento_gado I "
    "  JOIN talmo_pec.recebimento_gado R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
    " WHERE R.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY I.ID_ITEM_RECEBIMENTO_GADO");

// The order is two joins away, through the item and its receipt. Both joins are inner, so a pen
// row without a receipt item does not appear here, though q_lote_abate_curral can still list it.
constinit const QLatin1StringView TDMBrevantoAPI::q_recebimento_curral(
    "SELECT LC.ID_LOTE_ABATE_CURRAL, LC.ID_LOTE_ABATE, LC.QUANTIDADE, LC.NUMERO_CURRAL, LC.OBSERVACAO, "
    "       LC.ID_ITEM_RECEBIMENTO_GADO, LC.SITUACAO, LC.QUANTIDADE_MORTO, LC.QUANTIDADE_REJEITADO, "
    "       LC.RASTREADO, LC.QUANTIDADE_EMERGENCIA "
    "  FROM talmo_pec.lote_abate_curral LC "
    "  JOIN talmo_pec.item_recebimento_gado I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
    "  JOIN talmo_pec.recebimento_gado R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
    " WHERE R.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY LC.ID_LOTE_ABATE_CURRAL");

// IN is used instead of a join so that a weighing shared by several receipts comes once: if
// receipts 10 and 11 both point to weighing 5, a join would return it twice. The order is matched
// through the receipts, not through the weighing's own ID_ORDEM_COMPRA_GADO.
constinit const QLatin1StringView TDMBrevantoAPI::q_recebimento_balancao(
    "SELECT P.ID_PESAGEM_GADO, P.ID_ORDEM_COMPRA_GADO, P.ID_PROPRIEDADE_RURAL, P.DATA, P.PLACA_CAMINHAO, "
    "       P.UF_PLACA, P.KM_RODADO, P.DATA_EMBARQUE, P.DATA_CHEGADA, P.MOTORISTA, P.QUANTIDADE_BOVINO, "
    "       P.PESO_BRUTO, P.DATA_PESO_BRUTO, P.TARA, P.DATA_TARA, P.PESO_LIQUIDO, P.BALANCEIRO, P.OBSERVACAO "
    "  FROM talmo_pec.pesagem_gado P "
    " WHERE P.ID_PESAGEM_GADO IN (SELECT R.ID_PESAGEM_GADO FROM talmo_pec.recebimento_gado R "
    "                              WHERE R.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado) "
    " ORDER BY P.ID_PESAGEM_GADO");

// Filtered by the invoice's own order number, so an invoice not tied to a receipt is included as
// well.
constinit const QLatin1StringView TDMBrevantoAPI::q_recebimento_nota_produtor(
    "SELECT N.ID_NOTA_FISCAL_PRODUTOR, N.ID_ORDEM_COMPRA_GADO, N.ID_RECEBIMENTO_GADO, N.ID_ENTIDADE, "
    "       N.ID_PROPRIEDADE_RURAL, N.CODIGO_NATUREZA_OPERACAO, N.NUMERO_NOTA_FISCAL_PRODUTOR, N.SERIE, "
    "       N.MODELO_DOCUMENTO_FISCAL, N.ESPECIE, N.CHAVE_ACESSO, N.DATA_EMISSAO, N.DATA_ENTRADA, "
    "       N.VALOR_TOTAL, N.BASE_CALCULO_ICMS, N.ALIQUOTA_ICMS, N.VALOR_ICMS, N.VALOR_ICMS_FRETE_REC_ORIGEM, "
    "       N.ID_CONTROLE_TIMBRADO, N.FORMA_PAGAMENTO "
    "  FROM talmo_pec.nota_fiscal_produtor N "
    " WHERE N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY N.ID_NOTA_FISCAL_PRODUTOR");

// Uses the same order filter as q_recebimento_nota_produtor, through the join, so the items belong
// to just the invoices that section lists.
constinit const QLatin1StringView TDMBrevantoAPI::q_recebimento_nota_produtor_item(
    "SELECT I.ID_ITEM_NOTA_FISCAL_PRODUTOR, I.ID_NOTA_FISCAL_PRODUTOR, I.ID_ESPECIE_GADO, I.QUANTIDADE, "
    "       I.VALOR, I.OBSERVACAO, I.BASE_CALCULO_ICMS, I.ALIQUOTA_ICMS, I.VALOR_ICMS "
    "  FROM talmo_pec.item_nota_fiscal_produtor I "
    "  JOIN talmo_pec.nota_fiscal_produtor N ON N.ID_NOTA_FISCAL_PRODUTOR = I.ID_NOTA_FISCAL_PRODUTOR "
    " WHERE N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY I.ID_ITEM_NOTA_FISCAL_PRODUTOR");

// Takes all lots of one slaughter date, across orders, but leaves out those whose order has no
// integration number.
constinit const QLatin1StringView TDMBrevantoAPI::q_lote_abate(
    "SELECT oc.ID_ORDEM_COMPRA_INTEGRACAO, l.ID_LOTE_ABATE, l.DATA, l.SEQUENCIA, l.NUMERO_LOTE, "
    "       l.ID_ORDEM_COMPRA_GADO, l.INTEGRAL, l.SITUACAO_LOTE, l.RASTREADO, l.HABILITADO_UE, "
    "       l.QTDE_GRAXA_BOI, l.QTDE_GRAXA_VACA, l.DATA_FECHAMENTO, l.USUARIO_FECHAMENTO "
    "  FROM talmo_pec.lote_abate l "
    "  JOIN talmo_pec.ordem_compra_gado oc ON oc.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO "
    " WHERE l.DATA = :data_abate "
    "   AND oc.ID_ORDEM_COMPRA_INTEGRACAO IS NOT NULL "
    " ORDER BY l.ID_LOTE_ABATE");

// Repeats the date and integration conditions of q_lote_abate. Change them in both, or pens would
// be sent for lots that are not in the lot section, or the reverse.
constinit const QLatin1StringView TDMBrevantoAPI::q_lote_abate_curral(
    "SELECT lc.ID_LOTE_ABATE_CURRAL, lc.ID_LOTE_ABATE, lc.ID_ITEM_RECEBIMENTO_GADO, lc.NUMERO_CURRAL, "
    "       lc.QUANTIDADE, lc.QUANTIDADE_MORTO, lc.QUANTIDADE_REJEITADO, lc.QUANTIDADE_EMERGENCIA, lc.SITUACAO "
    "  FROM talmo_pec.lote_abate_curral lc "
    "  JOIN talmo_pec.lote_abate l ON l.ID_LOTE_ABATE = lc.ID_LOTE_ABATE "
    "  JOIN talmo_pec.ordem_compra_gado oc ON oc.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO "
    " WHERE l.DATA = :data_abate "
    "   AND oc.ID_ORDEM_COMPRA_INTEGRACAO IS NOT NULL "
    " ORDER BY lc.ID_LOTE_ABATE_CURRAL");

// Starts from a lot and reaches the company through its order. The expression is the one in
// Q_recebimento_cnpj, so both give the same text for the same company.
constinit const QLatin1StringView TDMBrevantoAPI::q_lote_abate_cnpj(
    "SELECT substr(talmo_so_alfanumerico(e.cgc), 1, 20) AS cnpj "
    "  FROM talmo_fis.empresa e "
    "  JOIN talmo_pec.ordem_compra_gado oc ON oc.codigo_empresa = e.codigo_empresa "
    "  JOIN talmo_pec.lote_abate l ON l.id_ordem_compra_gado = oc.id_ordem_compra_gado "
    " WHERE l.id_lote_abate = :id_lote_abate");

// Gives no row in two cases: the lot does not exist, or its order has no integration number.
constinit const QLatin1StringView TDMBrevantoAPI::q_carcaca_pesagem_lote(
    "SELECT oc.ID_ORDEM_COMPRA_INTEGRACAO, l.ID_LOTE_ABATE, l.DATA_ENCERRAMENTO, l.USUARIO_ENCERRAMENTO "
    "  FROM talmo_pec.lote_abate l "
    "  JOIN talmo_pec.ordem_compra_gado oc ON oc.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO "
    " WHERE l.ID_LOTE_ABATE = :id_lote_abate "
    "   AND oc.ID_ORDEM_COMPRA_INTEGRACAO IS NOT NULL");

// Filters by lot alone and does not look at the order. A lot that q_carcaca_pesagem_lote leaves
// out for want of an integration number can therefore still have rows here.
constinit const QLatin1StringView TDMBrevantoAPI::q_carcaca_pesagem(
    "SELECT c.ID_CARCACA_PESAGEM, c.ID_CLASSIFICACAO_PESAGEM, c.CARCACA1, c.CARCACA2, c.PESO1, c.PESO2, "
    "       c.ID_QUALIDADE_CARCACA, c.ID_TIPIFICACAO_GADO, c.ID_LOTE_ABATE, c.ID_ESPECIE_GADO, "
    "       c.ID_TIPIFICACAO_CARCACA, c.ID_ENDERECO_ALMOXARIFADO, c.ORIGEM, c.MODIFICADO, c.TARA, "
    "       c.ID_OCORRENCIA_ABATE, c.NOME_TERMINAL "
    "  FROM talmo_pec.carcaca_pesagem c "
    " WHERE c.ID_LOTE_ABATE = :id_lote_abate "
    " ORDER BY c.ID_CARCACA_PESAGEM");

// LogIntegracaoDe reads these columns by position. Both key columns are fetched because it chooses
// between them. The inner joins mean that an entry without its resource or API counts as not
// found.
constinit const QLatin1StringView TDMBrevantoAPI::q_log_integracao(
    "SELECT l.identificador, a.nome AS nomeAPI, l.chave_caracter, l.chave, l.id_brevantoapi_contingencia "
    "  FROM talmo_mat.integracao_log l "
    "  JOIN talmo_mat.integracao_recurso r ON r.id_integracao_recurso = l.id_integracao_recurso "
    "  JOIN talmo_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api "
    " WHERE l.id_integracao_log = :id_integracao_log");

// The API name is compared in upper case, so the way it is stored does not matter; the resource
// name is compared as bound. Ordering by id keeps the first row the same should a name be
// registered twice.
constinit const QLatin1StringView TDMBrevantoAPI::SQLBuscaRecurso(
    "SELECT ir.ID_INTEGRACAO_RECURSO, ir.ID_INTEGRACAO_API, ir.NOME_RECURSO, ir.STORED_PROCEDURE "
    "  FROM talmo_mat.integracao_recurso ir "
    "  JOIN talmo_mat.integracao_api ia ON ia.ID_INTEGRACAO_API = ir.ID_INTEGRACAO_API "
    " WHERE UPPER(ia.NOME) = 'BREVANTOAPI' "
    "   AND ir.NOME_RECURSO = :nome_recurso "
    " ORDER BY ir.ID_INTEGRACAO_RECURSO");

namespace {
// Reads only the first row, by position. comOrdem may be true only for a statement that has a
// fourth column, the order's integration number.
TDMBrevantoAPI::Linha linhaDe(db::Query& q, bool comOrdem)
{
    TDMBrevantoAPI::Linha l;
    // Without a row the struct keeps its defaults: encontrada false and invalid values.
    if (!q.next())
        return l;
    l.encontrada = true;
    l.utiliza_integ_api_brevanto = q.value(0);
    l.modo_operacao_integracao = q.value(1);
    l.id_linha_producao = q.value(2);
    if (comOrdem)
        l.id_ordem_compra_integracao = q.value(3);
    return l;
}
} // namespace

// An unknown order, or one whose production line is missing, gives no row and so encontrada false.
TDMBrevantoAPI::Linha TDMBrevantoAPI::LinhaProducaoOrdemCompra(qint64 idOrdemCompraGado)
{
    db::Query q(m_db, Q_LinhaProducaoOrdemCompra);
    q.exec({{QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado}});
    return linhaDe(q, true);
}

// Q_LinhaProducao returns a row even for a date without lots, so encontrada is true then too. A
// caller has to look for a null id_linha_producao to tell that nothing matched.
TDMBrevantoAPI::Linha TDMBrevantoAPI::LinhaProducao(const QDate& dataAbate)
{
    db::Query q(m_db, Q_LinhaProducao);
    q.exec({{QStringLiteral("data_abate"), dataAbate}});
    return linhaDe(q, false);
}

// A null idLinhaProducao compares equal to nothing in SQL, so the result is null, just as when the
// line has no open period.
QVariant TDMBrevantoAPI::BrevantoApiContingencia(const QVariant& idLinhaProducao)
{
    return db::selectValue(m_db, Q_BrevantoApi_Contingencia, {{QStringLiteral("id_linha_producao"), idLinhaProducao}});
}

QVariant TDMBrevantoAPI::OrdemCompraIntegracao(qint64 idOrdemCompraGado)
{
    return db::selectValue(m_db, Q_OrdemCompraGado, {{QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado}});
}

// The parameter names must match the placeholders in sql. The whole result is held in memory, and
// a statement without rows gives an empty array, not null.
ordered_json TDMBrevantoAPI::Secao(const QString& sql, const db::Params& params)
{
    db::Query q(m_db, sql);
    q.exec(params);
    return integracao::linhasJson(q);
}

// Check encontrado before using the rest: an unknown id leaves the texts empty.
TDMBrevantoAPI::LogIntegracao TDMBrevantoAPI::LogIntegracaoDe(qint64 idIntegracaoLog)
{
    LogIntegracao l;
    db::Query q(m_db, q_log_integracao);
    q.exec({{QStringLiteral("id_integracao_log"), idIntegracaoLog}});
    if (!q.next())
        return l;
    l.encontrado = true;
    l.identificador = q.value(0).toString();
    l.nomeAPI = q.value(1).toString();
    // The text key wins whenever it is not null, even if it is empty. With chave_caracter null and
    // chave 1234 the key is "1234". A Decimal is taken out of the QVariant and formatted by its
    // own toString, as it is not a type built into Qt.
    const QVariant texto = q.value(2);
    const QVariant numero = q.value(3);
    if (!texto.isNull())
        l.chave = texto.toString();
    else if (isDecimal(numero))
        l.chave = numero.value<Decimal>().toString();
    else
        l.chave = numero.toString();
    // Kept as a QVariant so that an entry written outside a contingency stays null and does not
    // turn into 0.
    l.id_brevantoapi_contingencia = q.value(4);
    return l;
}
