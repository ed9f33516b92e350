/*
 * Supplies the SQL text for reading and changing an order's receipts and weighings, totalling
 * their heads and weights, and checking related records. For receipts and weighings the insert and
 * update name their parameters after the select's aliases, with underscores for spaces, so "Peso
 * Bruto" becomes :Peso_Bruto. A renamed alias must be renamed there too. Texts with accented
 * letters are UTF-16 text::Literal values, while the QLatin1StringView ones hold plain ASCII only.
 * Several statements repeat one named parameter, so binding has to go by name and fill every place
 * it stands.
 */
#pragma once
// The statements of the order receiving screen, written once for both
// engines.
#include "db/core/text.h"

#include <QLatin1StringView>
#include <QString>

namespace recebimento_sql {

// The order's receipts. Every row carries the order's first receipt
// (ID_RECEBIMENTO_PRINCIPAL), the key the outside ERP knows the order by.
inline constexpr text::Literal kRecebimento(
    u"SELECT R.ID_RECEBIMENTO_GADO AS \"Número Recebimento\",\n"
    "       P.NOME AS \"Pecuarista\",\n"
    "       P.CODIGO_ENTIDADE AS \"Código Pecuarista\",\n"
    "       PR.DESCRICAO AS \"Propriedade Rural\",\n"
    "       C.DESCRICAO AS \"Cidade\",\n"
    "       C.UF AS \"UF\",\n"
    "       R.CONFERENTE AS \"Conferente\",\n"
    "       R.DATA_EMISSAO AS \"Data Emissão\",\n"
    "       R.ID_ORDEM_COMPRA_GADO AS \"Número Ordem\",\n"
    "       R.ID_PROPRIEDADE_RURAL AS \"Código Propriedade Rural\",\n"
    "       R.ID_ENTIDADE_PROPRIETARIO,\n"
    "       R.OBSERVACAO AS \"Observação\",\n"
    "       R.ID_PESAGEM_GADO AS \"Código Pesagem Gado\",\n"
    "       R.TEMPO_VIAGEM,\n"
    "       R.TEMPO_VIAGEM AS TEMPO,\n"
    "       R.MEIO_TRANSPORTE,\n"
    "       R.PECUARISTA_PRINCIPAL,\n"
    "       SUBSTR(R.OBSERVACAO, 1, 250) AS OBSERVACAO_MOSTRA,\n"
    "       R.SEQUENCIAL_TRANSPORTADORA AS \"Transportadora\",\n"
    "       T.RAZAO_SOCIAL AS \"Razão Social\",\n"
    "       R.KM_RECEBIMENTO AS \"KM Recebimento\",\n"
    "       R.KM_NEGOCIADO AS \"KM Negociado\",\n"
    "       R.DATA_EMBARQUE AS \"Data Embarque\",\n"
    "       R.MOTORISTA AS \"Motorista\",\n"
    "       R.DATA_CHEGADA AS \"Chegada\",\n"
    "       R.PLACA_CAMINHAO AS \"Placa\",\n"
    "       R.UF_PLACA AS \"UF Placa\",\n"
    "       R.MINUTA AS \"Minuta\",\n"
    "       R.CODIGO_TIPO_FROTA AS \"Codigo Frota\",\n"
    "       F.DESCRICAO AS \"Descrição Frota\",\n"
    "       P_OC.CODIGO_ENTIDADE AS CODIGO_PECUARISTA_OC,\n"
    "       P_OC.NOME AS NOME_PECURAISTA_OC,\n"
    "       O.ID_PROPRIEDADE_RURAL AS ID_PROPRIEDADE_RURAL_OC,\n"
    "       PR_OC.DESCRICAO AS DESCRICAO_PROPRIEDADE_OC,\n"
    "       (SELECT SUM(I.QUANTIDADE)\n"
    "          FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "         WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) AS \"Cabeças\",\n"
    "       R.CODIGO_MOTORISTA,\n"
    "       R.ID_RECEBIMENTO_GADO_ASSINATURA,\n"
    "       R.EQUIPAMENTO_CODIGO,\n"
    "       EQ.CARIMBO_RECEPCAO,\n"
    "       R.DATA_FECHAMENTO,\n"
    "       R.USUARIO_FECHAMENTO,\n"
    "       MIN(R.ID_RECEBIMENTO_GADO) OVER () AS ID_RECEBIMENTO_PRINCIPAL,\n"
    "       O.ID_PROPRIEDADE_RURAL_RECEB,\n"
    "       O.ID_ENTIDADE_PROPRIETARIO_RECEB,\n"
    "       P_RECEB.CODIGO_ENTIDADE AS CODIGO_PECUARISTA_RECEB\n"
    "  FROM TALMO_PEC.RECEBIMENTO_GADO R\n"
    "  JOIN TALMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TALMO_VEN.ENTIDADE P ON P.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO\n"
    "  JOIN TALMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL\n"
    "  JOIN TALMO_PEC.PROPRIEDADE_RURAL PR_OC ON PR_OC.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
    "  JOIN TALMO_VEN.ENTIDADE P_OC ON P_OC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN TALMO_VEN.ENTIDADE P_RECEB ON P_RECEB.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO_RECEB\n"
    "  LEFT JOIN TALMO_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
    "  LEFT JOIN TALMO_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE\n"
    "  LEFT JOIN TALMO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN TALMO_FRO.TIPO_FROTA F ON F.CODIGO_TIPO = R.CODIGO_TIPO_FROTA\n"
    "  LEFT JOIN TALMO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.EQUIPAMENTO_CODIGO\n"
    "/* Clausula WHERE */\n"
    " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY \"Número Recebimento\"");

// Columns and values are matched by position, 24 of each, so a column added to one list needs its
// parameter at the same place in the other. DATA_FECHAMENTO and USUARIO_FECHAMENTO are read by
// kRecebimento but left out here, so this statement never records a closing. TEMPO and
// OBSERVACAO_MOSTRA repeat columns already written, and the joined names, city and fleet
// description belong to other tables.
inline constexpr text::Literal kRecebimentoInsert(
    u"INSERT INTO TALMO_PEC.RECEBIMENTO_GADO\n"
    "  (ID_RECEBIMENTO_GADO, CONFERENTE, DATA_EMISSAO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL,\n"
    "   ID_ENTIDADE_PROPRIETARIO, OBSERVACAO, ID_PESAGEM_GADO, TEMPO_VIAGEM, MEIO_TRANSPORTE,\n"
    "   PECUARISTA_PRINCIPAL, SEQUENCIAL_TRANSPORTADORA, DATA_EMBARQUE, MOTORISTA, KM_RECEBIMENTO,\n"
    "   KM_NEGOCIADO, DATA_CHEGADA, PLACA_CAMINHAO, UF_PLACA, MINUTA, CODIGO_TIPO_FROTA,\n"
    "   CODIGO_MOTORISTA, ID_RECEBIMENTO_GADO_ASSINATURA, EQUIPAMENTO_CODIGO)\n"
    "VALUES\n"
    "  (:Número_Recebimento, :Conferente, :Data_Emissão, :Número_Ordem, :Código_Propriedade_Rural,\n"
    "   :ID_ENTIDADE_PROPRIETARIO, :Observação, :Código_Pesagem_Gado, :TEMPO_VIAGEM, :MEIO_TRANSPORTE,\n"
    "   :PECUARISTA_PRINCIPAL, :Transportadora, :Data_Embarque, :Motorista, :KM_Recebimento,\n"
    "   :KM_Negociado, :Chegada, :Placa, :UF_Placa, :Minuta, :Codigo_Frota,\n"
    "   :CODIGO_MOTORISTA, :ID_RECEBIMENTO_GADO_ASSINATURA, :EQUIPAMENTO_CODIGO)");

// A change never rewrites the receipt's number, checker, order or signature
// check.
inline constexpr text::Literal kRecebimentoModify(u"UPDATE TALMO_PEC.RECEBIMENTO_GADO\n"
                                                  "   SET DATA_EMISSAO = :Data_Emissão,\n"
                                                  "       ID_PROPRIEDADE_RURAL = :Código_Propriedade_Rural,\n"
                                                  "       ID_ENTIDADE_PROPRIETARIO = :ID_ENTIDADE_PROPRIETARIO,\n"
                                                  "       OBSERVACAO = :Observação,\n"
                                                  "       ID_PESAGEM_GADO = :Código_Pesagem_Gado,\n"
                                                  "       TEMPO_VIAGEM = :TEMPO_VIAGEM,\n"
                                                  "       MEIO_TRANSPORTE = :MEIO_TRANSPORTE,\n"
                                                  "       PECUARISTA_PRINCIPAL = :PECUARISTA_PRINCIPAL,\n"
                                                  "       SEQUENCIAL_TRANSPORTADORA = :Transportadora,\n"
                                                  "       DATA_EMBARQUE = :Data_Embarque,\n"
                                                  "       MOTORISTA = :Motorista,\n"
                                                  "       KM_RECEBIMENTO = :KM_Recebimento,\n"
                                                  "       KM_NEGOCIADO = :KM_Negociado,\n"
                                                  "       DATA_CHEGADA = :Chegada,\n"
                                                  "       PLACA_CAMINHAO = :Placa,\n"
                                                  "       UF_PLACA = :UF_Placa,\n"
                                                  "       MINUTA = :Minuta,\n"
                                                  "       CODIGO_TIPO_FROTA = :Codigo_Frota,\n"
                                                  "       CODIGO_MOTORISTA = :CODIGO_MOTORISTA,\n"
                                                  "       EQUIPAMENTO_CODIGO = :EQUIPAMENTO_CODIGO\n"
                                                  " WHERE ID_RECEBIMENTO_GADO = :OLD_Número_Recebimento");

// Removes the one receipt named by its key and leaves the rows of ITEM_RECEBIMENTO_GADO to the
// caller or to the database's own rules. A key that matches nothing deletes nothing and raises no
// SQL error. The accented parameter name is why this text is a text::Literal, unlike the plain
// kPesagemDelete.
inline constexpr text::Literal kRecebimentoDelete(
    u"DELETE FROM TALMO_PEC.RECEBIMENTO_GADO WHERE ID_RECEBIMENTO_GADO = :OLD_Número_Recebimento");

// Received heads by sex, the order's net weight and the average per head.
// No received item: no row.
inline constexpr QLatin1StringView kTotalRecebimento(
    "SELECT SUM(CASE WHEN E.SEXO = 'M' THEN I.QUANTIDADE END) AS TOTAL_BOI,\n"
    "       SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE END) AS TOTAL_VACA,\n"
    "       SUM(I.QUANTIDADE) AS TOTAL_GERAL,\n"
    "       (SELECT SUM(PG.PESO_LIQUIDO) FROM TALMO_PEC.PESAGEM_GADO PG\n"
    "         WHERE PG.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) AS PESO_TOTAL,\n"
    "       ROUND((SELECT SUM(PG.PESO_LIQUIDO) FROM TALMO_PEC.PESAGEM_GADO PG\n"
    "               WHERE PG.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
    "             / NULLIF(SUM(I.QUANTIDADE), 0)) AS MEDIA\n"
    "  FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "  JOIN TALMO_PEC.RECEBIMENTO_GADO R ON I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " GROUP BY R.ID_ORDEM_COMPRA_GADO");

// Answers by the presence of a row: the selected column is 1 in every row that comes back, so its
// value adds nothing. A null CANCELADO makes the last comparison unknown, and such a row is not
// returned. An order with several closed, uncancelled rows gives several rows, so test for
// emptiness and not for a count of one.
inline constexpr QLatin1StringView kConsultaAcerto("SELECT ENCERRADO FROM TALMO_PEC.ACERTO\n"
                                                   " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
                                                   "   AND ENCERRADO = 1\n"
                                                   "   AND CANCELADO <> 1");

// The settings are kept per company, so the company code has to be bound before opening. A company
// without a settings row yields an empty result, which is different from a row whose columns are
// null. The lower-case names are unquoted and so name the same kind of objects as the upper-case
// ones elsewhere.
inline constexpr QLatin1StringView kParametro(
    "SELECT balanca, pesagem_recebimento, itens_compra_automatico, itens_recebido_automatico,\n"
    "       pesagem_item_recebimento, tipo_lote_abate, informar_veiculo_ponto1\n"
    "  FROM talmo_pec.parametros\n"
    " WHERE codigo_empresa = :codigo_empresa");

// Returns only the property's latest history entry: with entries on day 3 and day 8, the subquery
// gives day 8 and the day 3 row is dropped. Both places must receive the same property, because
// the latest date of another property would usually match no row here. Entries that share the
// latest DATA all come back, in no fixed order. A property with no history gives MAX a null, which
// equals nothing, so the result is empty.
inline constexpr QLatin1StringView kVerificaSituacao(
    "SELECT H.TIPO, H.MOTIVO\n"
    "  FROM TALMO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H\n"
    " WHERE H.ID_PROPRIEDADE_RURAL = :id_propriedade_rural\n"
    "   AND H.DATA = (SELECT MAX(H2.DATA) FROM TALMO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H2\n"
    "                  WHERE H2.ID_PROPRIEDADE_RURAL = :id_propriedade_rural)");

// Reads no application table and yields a single row holding 1, so it succeeds whatever the state
// of the order. DUAL is Oracle's built-in one-row table; another engine needs a relation of that
// name for the same text to run there.
inline constexpr QLatin1StringView kTransacao("SELECT 1 FROM DUAL");

// A row means that at least one slaughter lot of the order has a closing date. An order with no
// lot, or with open lots only, gives an empty result. The statement gives one row per closed lot,
// so three closed lots give three rows of 1, and only emptiness answers the question.
inline constexpr QLatin1StringView kEscalaAbate("SELECT 1 EXISTE FROM TALMO_PEC.LOTE_ABATE\n"
                                                " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
                                                "   AND DATA_FECHAMENTO IS NOT NULL");

// The order's latest signature check.
inline constexpr QLatin1StringView kUltimaAssinatura(
    "SELECT ID_RECEBIMENTO_GADO_ASSINATURA FROM TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA\n"
    " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " ORDER BY CASE WHEN DATA_CONFERENCIA IS NULL THEN 1 ELSE 0 END, DATA_CONFERENCIA DESC,\n"
    "          ID_RECEBIMENTO_GADO_ASSINATURA DESC");

// Tells whether a property belongs to a producer: one row if it does, none if it does not. The
// producer comes in as CODIGO_ENTIDADE, the code shown on screen, while the property stores
// ID_ENTIDADE, so the join is needed to translate one into the other. Binding the internal id by
// mistake would test a different producer. A null in either parameter matches nothing.
inline constexpr QLatin1StringView kPropriedadeDoPecuarista(
    "SELECT 1 FROM TALMO_PEC.PROPRIEDADE_RURAL p\n"
    "  JOIN TALMO_VEN.ENTIDADE e ON p.ID_ENTIDADE = e.ID_ENTIDADE\n"
    " WHERE e.CODIGO_ENTIDADE = :codigo_pecuarista\n"
    "   AND p.ID_PROPRIEDADE_RURAL = :id_propriedade_rural");

// The inner join to CIDADE needs a city code from CEP, so a property whose CEP is null or unknown
// yields no row at all, in spite of the left join before it. This differs from kRecebimento, where
// both joins are left joins and the receipt stays in the list with a null city. Callers must be
// ready for an empty result as well as for a name.
inline constexpr QLatin1StringView kCidadePropriedade("SELECT C.DESCRICAO FROM TALMO_PEC.PROPRIEDADE_RURAL PR\n"
                                                      "  LEFT JOIN TALMO_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
                                                      "  JOIN TALMO_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE\n"
                                                      " WHERE PR.ID_PROPRIEDADE_RURAL = :id_propriedade_rural");

// Looks up one weighing by its key and returns its own arrival and loading dates. A receipt stores
// its own DATA_CHEGADA and DATA_EMBARQUE beside the ID_PESAGEM_GADO it refers to, so the two pairs
// can differ until somebody copies them. An unknown key gives no row; a weighing without dates
// gives a row of nulls.
inline constexpr QLatin1StringView kDatasPesagem(
    "SELECT DATA_CHEGADA, DATA_EMBARQUE FROM TALMO_PEC.PESAGEM_GADO WHERE ID_PESAGEM_GADO = :id_pesagem_gado");

// The order's alternative producer and property as stored now.
inline constexpr QLatin1StringView kOrdemReceb(
    "SELECT O.ID_PROPRIEDADE_RURAL_RECEB, P.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_RECEB\n"
    "  FROM TALMO_PEC.ORDEM_COMPRA_GADO O\n"
    "  LEFT JOIN TALMO_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO_RECEB\n"
    " WHERE O.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");

// Writes property and producer in one statement, so the order never holds a new property beside
// the previous producer. The producer is bound here as ID_ENTIDADE, whereas kOrdemReceb returns
// CODIGO_ENTIDADE; a value read there has to be translated before it is written back. Binding null
// to both clears the alternative, and kOrdemReceb still finds the order afterwards because its
// join to ENTIDADE is a left join.
inline constexpr QLatin1StringView kGravaOrdemReceb("UPDATE TALMO_PEC.ORDEM_COMPRA_GADO\n"
                                                    "   SET ID_PROPRIEDADE_RURAL_RECEB = :id_propriedade_rural,\n"
                                                    "       ID_ENTIDADE_PROPRIETARIO_RECEB = :id_entidade\n"
                                                    " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");

// Plate and state together identify the vehicle, since the plate is compared exactly and without
// its state could match more than one row. ATIVO_INATIVO is returned and not filtered on, so an
// inactive vehicle is found too and the caller decides what that means. The fleet type adds no
// column, but its inner join leaves out equipment whose CODIGO_TIPO has no row in TIPO_FROTA.
inline constexpr QLatin1StringView kVeiculo("SELECT eq.CARIMBO_RECEPCAO, eq.CODIGO_EQUIPAMENTO, eq.ATIVO_INATIVO\n"
                                            "  FROM TALMO_FRO.EQUIPAMENTO eq\n"
                                            "  JOIN TALMO_FRO.TIPO_FROTA t ON eq.CODIGO_TIPO = t.CODIGO_TIPO\n"
                                            " WHERE eq.NUMERO_PLACA = :placa\n"
                                            "   AND eq.UF_PLACA = :uf_placa");

// Gives one row per receipt of the order, lowest number first. The order matters: with receipts 7
// and 9 the first row belongs to 7, the same receipt that kRecebimento reports as
// ID_RECEBIMENTO_PRINCIPAL. Rows with a null ID_RECEBIMENTO_GADO_INTEGRA are not filtered out, so
// a null in the first row does not mean that the order has no receipts.
inline constexpr QLatin1StringView kIntegracaoRecebimento(
    "SELECT ID_RECEBIMENTO_GADO_INTEGRA FROM TALMO_PEC.RECEBIMENTO_GADO\n"
    " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " ORDER BY ID_RECEBIMENTO_GADO");

// --- Invoices -------------------------------------------------------------------

// Only invoices with items take part. The per-invoice head counts are
// summed over the order's invoices only, not over every invoice item.
inline constexpr QLatin1StringView kTotalNota(
    "SELECT COUNT(DISTINCT N.ID_NOTA_FISCAL_PRODUTOR) AS \"Total Nota\",\n"
    "       SUM(X.VACAS) AS \"Total Vaca\",\n"
    "       SUM(X.BOIS) AS \"Total Boi\",\n"
    "       SUM(N.VALOR_TOTAL) AS \"Valor Total Geral\"\n"
    "  FROM TALMO_PEC.NOTA_FISCAL_PRODUTOR N\n"
    "  JOIN (SELECT I.ID_NOTA_FISCAL_PRODUTOR,\n"
    "               SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE ELSE 0 END) AS VACAS,\n"
    "               SUM(CASE WHEN E.SEXO = 'M' THEN I.QUANTIDADE ELSE 0 END) AS BOIS\n"
    "          FROM TALMO_PEC.NOTA_FISCAL_PRODUTOR NI\n"
    "          JOIN TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = NI.ID_NOTA_FISCAL_PRODUTOR\n"
    "          JOIN TALMO_PEC.ESPECIE_GADO E ON I.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO\n"
    "         WHERE NI.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "         GROUP BY I.ID_NOTA_FISCAL_PRODUTOR) X ON X.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR\n"
    " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");

// The number mask is kept per company, keyed by the same kind of code that kNotaEntrada returns as
// CODIGO_EMPRESA. A company without a parameter row gives an empty result, and one whose mask was
// never filled in gives a row with a null; both need handling where a number is formatted.
inline constexpr QLatin1StringView kNotaEntradaParametro(
    "SELECT MASCARA_NUMERO_DOCUMENTO FROM TALMO_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");

// Goes from a producer invoice through the document table to the entry invoices made from it. The
// join yields one row per linked document, and without an ORDER BY their sequence is not fixed, so
// no row may be taken as the first or latest. An invoice not yet linked to an entry gives no row.
inline constexpr QLatin1StringView kNotaEntrada(
    "SELECT ne.NOTA_ENTRADA, ne.SERIE, ne.DATA_ENTRADA, ne.CODIGO_EMPRESA\n"
    "  FROM TALMO_MAT.NOTA_ENTRADA_DOCUMENTOS n\n"
    "  JOIN TALMO_MAT.NOTA_ENTRADA ne ON n.SEQUENCIAL_NOTA_ENTRADA = ne.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE n.ID_NOTA_FISCAL_PRODUTOR = :id_nota_fiscal_produtor");

// --- Weighings ------------------------------------------------------------------

inline constexpr text::Literal kPesagem(u"SELECT P.ID_PESAGEM_GADO,\n"
                                        "       P.ID_ORDEM_COMPRA_GADO,\n"
                                        "       P.PLACA_CAMINHAO AS \"Placa\",\n"
                                        "       P.UF_PLACA AS \"UF Placa\",\n"
                                        "       P.KM_RODADO AS \"Km Rodado\",\n"
                                        "       P.DATA_EMBARQUE AS \"Data Embarque\",\n"
                                        "       P.DATA_CHEGADA AS \"Data Chegada\",\n"
                                        "       P.MOTORISTA AS \"Motorista\",\n"
                                        "       P.QUANTIDADE_BOVINO AS \"Quantidade Bovino\",\n"
                                        "       P.PESO_BRUTO AS \"Peso Bruto\",\n"
                                        "       P.DATA_PESO_BRUTO AS \"Data Peso Bruto\",\n"
                                        "       to_char(P.DATA_PESO_BRUTO, 'HH24:MI') AS \"Horário Peso Bruto\",\n"
                                        "       P.PESO_LIQUIDO AS \"Peso Líquido\",\n"
                                        "       P.DATA AS \"Data\",\n"
                                        "       P.OBSERVACAO AS \"Observação\",\n"
                                        "       SUBSTR(P.OBSERVACAO, 1, 250) AS OBSERVACAO_MOSTRA,\n"
                                        "       P.BALANCEIRO AS \"Balanceiro\",\n"
                                        "       P.TARA AS \"Tara\",\n"
                                        "       P.DATA_TARA AS \"Data Tara\",\n"
                                        "       to_char(P.DATA_TARA, 'HH24:MI') AS \"Horário Tara\",\n"
                                        "       P.ID_PROPRIEDADE_RURAL AS id_propriedade_rural\n"
                                        "  FROM TALMO_PEC.PESAGEM_GADO P\n"
                                        " WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                                        "   AND (:ID_PESAGEM_GADO = 0 OR P.ID_PESAGEM_GADO = :ID_PESAGEM_GADO)\n"
                                        " ORDER BY P.ID_PESAGEM_GADO");

// The 16 columns and 16 values pair up by position. PESO_LIQUIDO is stored exactly as bound: the
// database does not derive it from gross and tare here, so it must be calculated beforehand. DATA
// and ID_PROPRIEDADE_RURAL are read by kPesagem but not written. The two "Horário" columns have no
// parameter because they are formatted from the stored dates: a DATA_TARA at 14:05 reads back as
// "14:05".
inline constexpr text::Literal kPesagemInsert(
    u"INSERT INTO TALMO_PEC.PESAGEM_GADO\n"
    "  (ID_PESAGEM_GADO, ID_ORDEM_COMPRA_GADO, PESO_BRUTO, PESO_LIQUIDO, TARA, BALANCEIRO, QUANTIDADE_BOVINO,\n"
    "   DATA_PESO_BRUTO, DATA_TARA, PLACA_CAMINHAO, UF_PLACA, KM_RODADO, MOTORISTA, DATA_EMBARQUE,\n"
    "   DATA_CHEGADA, OBSERVACAO)\n"
    "VALUES\n"
    "  (:ID_PESAGEM_GADO, :ID_ORDEM_COMPRA_GADO, :Peso_Bruto, :Peso_Líquido, :Tara, :Balanceiro, :Quantidade_Bovino,\n"
    "   :Data_Peso_Bruto, :Data_Tara, :Placa, :UF_Placa, :Km_Rodado, :Motorista, :Data_Embarque,\n"
    "   :Data_Chegada, :Observação)");

// A change keeps the weighing's number and its order, which are both missing from the SET list, so
// a weighing cannot move to another order this way. Every listed column is rewritten at each save,
// changed or not, so a parameter left null erases the stored value. As with the insert, the net
// weight has to be brought up to date before this runs whenever gross or tare changes.
inline constexpr text::Literal kPesagemModify(u"UPDATE TALMO_PEC.PESAGEM_GADO\n"
                                              "   SET PESO_BRUTO = :Peso_Bruto,\n"
                                              "       PESO_LIQUIDO = :Peso_Líquido,\n"
                                              "       TARA = :Tara,\n"
                                              "       DATA_PESO_BRUTO = :Data_Peso_Bruto,\n"
                                              "       DATA_TARA = :Data_Tara,\n"
                                              "       BALANCEIRO = :Balanceiro,\n"
                                              "       QUANTIDADE_BOVINO = :Quantidade_Bovino,\n"
                                              "       PLACA_CAMINHAO = :Placa,\n"
                                              "       UF_PLACA = :UF_Placa,\n"
                                              "       KM_RODADO = :Km_Rodado,\n"
                                              "       MOTORISTA = :Motorista,\n"
                                              "       DATA_EMBARQUE = :Data_Embarque,\n"
                                              "       DATA_CHEGADA = :Data_Chegada,\n"
                                              "       OBSERVACAO = :Observação\n"
                                              " WHERE ID_PESAGEM_GADO = :OLD_ID_PESAGEM_GADO");

// Receipts that name this weighing in their ID_PESAGEM_GADO are not changed here. The order's
// totals do change, because kTotalRecebimento adds up the weighings that remain: with 35 heads and
// net weights of 9000 and 8500 it gives 17500 and an average of 500, and after the 9000 is deleted
// it gives 8500 and 243.
inline constexpr QLatin1StringView kPesagemDelete(
    "DELETE FROM TALMO_PEC.PESAGEM_GADO WHERE ID_PESAGEM_GADO = :OLD_ID_PESAGEM_GADO");

// --- Head-count box ---------------------------------------------------------------

// Heads ordered (O), received (R) and invoiced (N), by sex.
inline constexpr QLatin1StringView kCabecas(
    "SELECT 'O' AS ORIGEM, E.SEXO, SUM(I.QUANTIDADE) AS QUANTIDADE\n"
    "  FROM TALMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE I.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " GROUP BY E.SEXO\n"
    "UNION ALL\n"
    "SELECT 'R', E.SEXO, SUM(I.QUANTIDADE)\n"
    "  FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "  JOIN TALMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE R.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " GROUP BY E.SEXO\n"
    "UNION ALL\n"
    "SELECT 'N', E.SEXO, SUM(I.QUANTIDADE)\n"
    "  FROM TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
    "  JOIN TALMO_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_NOTA_FISCAL_PRODUTOR = I.ID_NOTA_FISCAL_PRODUTOR\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " GROUP BY E.SEXO");

} // namespace recebimento_sql
