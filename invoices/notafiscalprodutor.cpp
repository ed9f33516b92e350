/*
 * Supplies the datasets behind a producer invoice: the invoice itself, its items and its health
 * certificates, each a select paired with its own insert, update and delete. The quoted aliases of
 * the selects become field names, and the write statements take the same fields as parameters with
 * underscores for spaces, so an alias and its parameter have to change together. Item formats are
 * set on creation, whereas those of the invoice are left to aplicaFormatos, which needs the
 * company code.
 */
#include "invoices/notafiscalprodutor.h"

#include "db/core/decimal.h"
#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "session/library.h"

namespace notafiscal {

// In edit-mask notation 9 takes an optional digit and a an optional letter or digit; > turns upper
// case on and <> ends it. The closing ;0;_ keeps the separators out of the stored value and shows
// _ for an unfilled position. The groups add up to 2+4+12+2+2+3+9+9+1 = 44 characters.
constinit const QLatin1StringView kMascaraChaveAcesso("99-9999->aa.aaa.aaa/aaaa<>-99-99-999-999999999-999999999-9;0;_");
// The zeros force a digit before the decimal point and two after it: 0.5 shows as 0.50.
constinit const QLatin1StringView kFormatoValor("###,###,##0.00");

// filtro goes in as SQL text, so it must be a condition over the aliases N, P, PR, O and CT;
// criaNotaFiscal passes one with a parameter in it. The rural property and the CONTROLE_TIMBRADO
// row are outer joins, so an invoice without them still appears, whereas the producer and the
// nature of operation must exist. A document model other than 1 or 4 gets a null description.
QString sqlNotaFiscal(const QString& filtro)
{
    return QStringLiteral(
               "SELECT N.ID_NOTA_FISCAL_PRODUTOR,\n"
               "       N.CODIGO_NATUREZA_OPERACAO AS \"Código Natureza Operação\",\n"
               "       O.NOME AS \"Descrição Natureza Operação\",\n"
               "       N.ID_ORDEM_COMPRA_GADO,\n"
               "       N.ID_PROPRIEDADE_RURAL,\n"
               "       N.ID_ENTIDADE,\n"
               "       P.CODIGO_ENTIDADE AS \"Código Pecuarista\",\n"
               "       P.NOME AS \"Pecuarista\",\n"
               "       PR.DESCRICAO AS \"Propriedade Rural\",\n"
               "       N.NUMERO_NOTA_FISCAL_PRODUTOR AS \"Número Nota Fiscal\",\n"
               "       N.DATA_EMISSAO AS \"Data Emissão\",\n"
               "       N.DATA_ENTRADA AS \"Data Entrada\",\n"
               "       N.VALOR_ICMS AS \"Valor Icms\",\n"
               "       N.ALIQUOTA_ICMS AS \"Alíquota ICMS\",\n"
               "       N.VALOR_TOTAL AS \"Valor Total\",\n"
               "       N.SERIE AS \"Serie Nota Fiscal\",\n"
               "       N.BASE_CALCULO_ICMS,\n"
               "       N.MODELO_DOCUMENTO_FISCAL,\n"
               "       CASE N.MODELO_DOCUMENTO_FISCAL WHEN 1 THEN '1 - Nota Fiscal Avulsa'\n"
               "                                      WHEN 4 THEN '4 - Nota Fiscal de Produtor' "
               "END AS DESCRICAO_DOCUMENTO_FISCAL,\n"
               "       N.ESPECIE,\n"
               "       N.CHAVE_ACESSO,\n"
               "       N.VALOR_ICMS_FRETE_REC_ORIGEM,\n"
               "       N.ID_CONTROLE_TIMBRADO,\n"
               "       N.FORMA_PAGAMENTO,\n"
               "       CT.NUMERO_TIMBRADO,\n"
               "       CT.DATA_VALIDADE,\n"
               "       N.ID_RECEBIMENTO_GADO\n"
               "  FROM TALMO_PEC.NOTA_FISCAL_PRODUTOR N\n"
               "  JOIN TALMO_VEN.ENTIDADE P ON N.ID_ENTIDADE = P.ID_ENTIDADE\n"
               "  LEFT JOIN TALMO_PEC.PROPRIEDADE_RURAL PR ON N.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL\n"
               "  JOIN TALMO_MAT.NATUREZA_OPERACAO O ON N.CODIGO_NATUREZA_OPERACAO = O.CODIGO_NATUREZA_OPERACAO\n"
               "  LEFT JOIN TALMO_FIS.CONTROLE_TIMBRADO CT ON N.ID_CONTROLE_TIMBRADO = CT.ID_CONTROLE_TIMBRADO\n"
               "/* Clausula WHERE */\n"
               " WHERE %1\n"
               "/* Clausula ORDER BY */\n"
               "ORDER BY \"Número Nota Fiscal\"")
        .arg(filtro);
}

namespace {

// The entity of the producer code typed on the screen. A scalar sub-select
// rather than an insert-from-select, so the server types every value from
// its column; the header check refuses an unknown code before this runs.
constexpr text::Literal kEntidadeDoCodigo(
    u"(SELECT E.ID_ENTIDADE FROM TALMO_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :Código_Pecuarista)");

// The entity is stored from the producer code, not from the dataset's own ID_ENTIDADE field. A
// receipt id of 0 is stored as null, so 0 gives NULL and 701 stays 701.
QString insertNota()
{
    return QStringLiteral(
               "INSERT INTO TALMO_PEC.NOTA_FISCAL_PRODUTOR\n"
               "  (ID_NOTA_FISCAL_PRODUTOR, CODIGO_NATUREZA_OPERACAO, ID_ORDEM_COMPRA_GADO, "
               "ID_PROPRIEDADE_RURAL, ID_ENTIDADE,\n"
               "   NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, DATA_ENTRADA, ALIQUOTA_ICMS, "
               "VALOR_ICMS, VALOR_TOTAL, SERIE,\n"
               "   BASE_CALCULO_ICMS, MODELO_DOCUMENTO_FISCAL, ESPECIE, CHAVE_ACESSO, VALOR_ICMS_FRETE_REC_ORIGEM,\n"
               "   ID_CONTROLE_TIMBRADO, FORMA_PAGAMENTO, ID_RECEBIMENTO_GADO)\n"
               "VALUES\n"
               "  (:ID_NOTA_FISCAL_PRODUTOR, :Código_Natureza_Operação, :ID_ORDEM_COMPRA_GADO, "
               ":ID_PROPRIEDADE_RURAL, %1,\n"
               "   :Número_Nota_Fiscal, :Data_Emissão, :Data_Entrada, :Alíquota_ICMS, :Valor_Icms, "
               ":Valor_Total, :Serie_Nota_Fiscal,\n"
               "   :BASE_CALCULO_ICMS, :MODELO_DOCUMENTO_FISCAL, :ESPECIE, :CHAVE_ACESSO, "
               ":VALOR_ICMS_FRETE_REC_ORIGEM,\n"
               "   :ID_CONTROLE_TIMBRADO, :FORMA_PAGAMENTO, NULLIF(:ID_RECEBIMENTO_GADO, 0))")
        .arg(kEntidadeDoCodigo);
}

// The entity is looked up again on each update, so changing the producer code on screen moves the
// invoice to that producer. The row is found by the OLD_ value of its key, and a receipt id of 0
// clears the link as in the insert.
QString modifyNota()
{
    return QStringLiteral("UPDATE TALMO_PEC.NOTA_FISCAL_PRODUTOR SET\n"
                          "  CODIGO_NATUREZA_OPERACAO = :Código_Natureza_Operação,\n"
                          "  ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,\n"
                          "  ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,\n"
                          "  ID_ENTIDADE = %1,\n"
                          "  NUMERO_NOTA_FISCAL_PRODUTOR = :Número_Nota_Fiscal,\n"
                          "  DATA_EMISSAO = :Data_Emissão,\n"
                          "  DATA_ENTRADA = :Data_Entrada,\n"
                          "  ALIQUOTA_ICMS = :Alíquota_ICMS,\n"
                          "  VALOR_ICMS = :Valor_Icms,\n"
                          "  VALOR_TOTAL = :Valor_Total,\n"
                          "  SERIE = :Serie_Nota_Fiscal,\n"
                          "  BASE_CALCULO_ICMS = :BASE_CALCULO_ICMS,\n"
                          "  MODELO_DOCUMENTO_FISCAL = :MODELO_DOCUMENTO_FISCAL,\n"
                          "  ESPECIE = :ESPECIE,\n"
                          "  CHAVE_ACESSO = :CHAVE_ACESSO,\n"
                          "  VALOR_ICMS_FRETE_REC_ORIGEM = :VALOR_ICMS_FRETE_REC_ORIGEM,\n"
                          "  ID_CONTROLE_TIMBRADO = :ID_CONTROLE_TIMBRADO,\n"
                          "  FORMA_PAGAMENTO = :FORMA_PAGAMENTO,\n"
                          "  ID_RECEBIMENTO_GADO = NULLIF(:ID_RECEBIMENTO_GADO, 0)\n"
                          "WHERE ID_NOTA_FISCAL_PRODUTOR = :OLD_ID_NOTA_FISCAL_PRODUTOR")
        .arg(kEntidadeDoCodigo);
}

// Names the invoice row alone: this statement does not itself remove items or certificates.
constexpr QLatin1StringView kDeleteNota(
    "DELETE FROM TALMO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = :OLD_ID_NOTA_FISCAL_PRODUTOR");

// The unit price is not a stored column but is worked out from the total: 25000 for 10 head gives
// 2500.00. A null or zero quantity gives 0 instead of a division by zero. The outer select turns
// the aliases into plain columns of V, the names the fields and the write statements go by.
constexpr text::Literal kItens(
    u"SELECT /*PRG# 3363*/ * FROM (\n"
    "SELECT I.ID_ITEM_NOTA_FISCAL_PRODUTOR,\n"
    "       I.ID_NOTA_FISCAL_PRODUTOR,\n"
    "       E.ID_ESPECIE_GADO AS \"Código\",\n"
    "       E.DESCRICAO AS \"Espécie\",\n"
    "       I.QUANTIDADE AS \"Quantidade\",\n"
    "       CASE WHEN COALESCE(I.QUANTIDADE, 0) = 0 THEN 0 ELSE ROUND(I.VALOR / I.QUANTIDADE, 2) END AS \"Unitário\",\n"
    "       I.VALOR AS \"Valor Total\",\n"
    "       I.OBSERVACAO,\n"
    "       I.BASE_CALCULO_ICMS,\n"
    "       I.ALIQUOTA_ICMS,\n"
    "       I.VALOR_ICMS\n"
    "  FROM TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON I.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO\n"
    " WHERE I.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR\n"
    ") V");

// There is no parameter for Unitário: quantity and total are what is stored, and the unit price
// follows from them at the next read. Whoever lets the user type a unit price has to carry it into
// Valor Total before the post.
constexpr text::Literal kItemInsert(
    u"INSERT INTO TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR\n"
    "  (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO, ID_NOTA_FISCAL_PRODUTOR, QUANTIDADE, VALOR, OBSERVACAO,\n"
    "   BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS)\n"
    "VALUES\n"
    "  (:ID_ITEM_NOTA_FISCAL_PRODUTOR, :Código, :ID_NOTA_FISCAL_PRODUTOR, :Quantidade, :Valor_Total, :OBSERVACAO,\n"
    "   :BASE_CALCULO_ICMS, :ALIQUOTA_ICMS, :VALOR_ICMS)");
// The invoice id is not set here, so an update cannot move an item to another invoice.
constexpr text::Literal kItemModify(
    u"UPDATE TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR SET\n"
    "  ID_ESPECIE_GADO = :Código, QUANTIDADE = :Quantidade, VALOR = :Valor_Total, OBSERVACAO = :OBSERVACAO,\n"
    "  BASE_CALCULO_ICMS = :BASE_CALCULO_ICMS, ALIQUOTA_ICMS = :ALIQUOTA_ICMS, VALOR_ICMS = :VALOR_ICMS\n"
    "WHERE ID_ITEM_NOTA_FISCAL_PRODUTOR = :OLD_ID_ITEM_NOTA_FISCAL_PRODUTOR");
constexpr QLatin1StringView kItemDelete(
    "DELETE FROM TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR WHERE ID_ITEM_NOTA_FISCAL_PRODUTOR = "
    ":OLD_ID_ITEM_NOTA_FISCAL_PRODUTOR");

// The join contributes no columns, as only A.* is selected; the rows come in the order of their
// ids.
constexpr QLatin1StringView kAtestados(
    "SELECT A.*\n"
    "  FROM TALMO_PEC.ATESTADO_SANITARIO A\n"
    "  JOIN TALMO_PEC.NOTA_FISCAL_PRODUTOR P ON A.ID_NOTA_FISCAL_PRODUTOR = P.ID_NOTA_FISCAL_PRODUTOR\n"
    " WHERE A.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR\n"
    " ORDER BY A.ID_ATESTADO_SANITARIO");

// Common start of the three factories. The owner becomes the Qt parent and so frees the dataset,
// and the object name is what a findChild by name would look for. The write statements are left to
// each caller.
Dataset* cria(QSqlDatabase db, QObject* owner, const char* nome, const QString& sql)
{
    auto* q = new Dataset(db, sql, owner);
    q->setObjectName(QLatin1String(nome));
    return q;
}

} // namespace

// True only when the configured country code is 5860; a missing setting counts as false.
bool usaTimbrado()
{
    const QVariant pais = BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    return !db::isNullValue(pais) && db::toInt64(pais) == 5860;
}

// Takes any dataset whose fields carry the aliases of sqlNotaFiscal. The number's mask comes from
// the company's parameters, hence codigoEmpresa.
void aplicaFormatos(Dataset& q, int codigoEmpresa)
{
    // The names go through fromUtf8 here and in criaItens because a QLatin1String would garble
    // accented ones such as Unitário.
    for (const char* campo : {"Valor Total", "Valor Icms", "BASE_CALCULO_ICMS", "VALOR_ICMS_FRETE_REC_ORIGEM"})
        q.DefineField(QString::fromUtf8(campo)).setDisplayFormat(kFormatoValor);
    q.DefineField(QStringLiteral("CHAVE_ACESSO")).setEditMask(kMascaraChaveAcesso);
    Field& numero = q.DefineField(QStringLiteral("Número Nota Fiscal"));
    // Without usaTimbrado no query runs and the mask stays empty. Both setters below are called
    // all the same, so a mask left by an earlier call for another company does not survive.
    QString mascara;
    if (usaTimbrado())
        mascara = db::selectValue(q.Database(),
                                  QStringLiteral("SELECT mascara_numero_documento \n"
                                                 "  FROM talmo_mat.nota_entrada_parametros\n"
                                                 " WHERE codigo_empresa = :codigo_empresa"),
                                  {{QStringLiteral("codigo_empresa"), codigoEmpresa}})
                      .toString();
    // One mask serves both display and typing, so the number looks the same in either state.
    numero.setDisplayFormat(mascara);
    numero.setEditMask(mascara);
}

// Opens on a single invoice, so ID_NOTA_FISCAL_PRODUTOR must be set first. sqlNotaFiscal has
// already filled its own %1 when its text is placed in the outer select, whose plain column names
// match the aliases.
Dataset* criaNotaFiscal(QSqlDatabase db, QObject* owner)
{
    Dataset* q = cria(db, owner, "Q_NotaFiscal",
                      QStringLiteral("SELECT * FROM (\n%1) V")
                          .arg(sqlNotaFiscal(QStringLiteral("N.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR"))));
    q->setUpdateSql(insertNota(), modifyNota(), kDeleteNota);
    return q;
}

// The items dataset takes the same invoice id parameter as the invoice's own. Quantity and tax
// rate get no money format.
Dataset* criaItens(QSqlDatabase db, QObject* owner)
{
    Dataset* q = cria(db, owner, "Q_ItemNotaFiscal", kItens);
    q->setUpdateSql(kItemInsert, kItemModify, kItemDelete);
    for (const char* campo : {"Valor Total", "Unitário", "BASE_CALCULO_ICMS", "VALOR_ICMS"})
        q->DefineField(QString::fromUtf8(campo)).setDisplayFormat(kFormatoValor);
    return q;
}

Dataset* criaAtestados(QSqlDatabase db, QObject* owner)
{
    Dataset* q = cria(db, owner, "Q_AtestadoSanitario", kAtestados);
    // The update does set the invoice id, unlike that of the items, so the field must hold the
    // right invoice whenever a certificate is posted.
    q->setUpdateSql(
        QStringLiteral("INSERT INTO TALMO_PEC.ATESTADO_SANITARIO (ID_ATESTADO_SANITARIO, "
                       "ID_NOTA_FISCAL_PRODUTOR, NUMERO_ATESTADO)\n"
                       "VALUES (:ID_ATESTADO_SANITARIO, :ID_NOTA_FISCAL_PRODUTOR, :NUMERO_ATESTADO)"),
        QStringLiteral("UPDATE TALMO_PEC.ATESTADO_SANITARIO SET ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR,\n"
                       "       NUMERO_ATESTADO = :NUMERO_ATESTADO\n"
                       " WHERE ID_ATESTADO_SANITARIO = :OLD_ID_ATESTADO_SANITARIO"),
        QStringLiteral(
            "DELETE FROM TALMO_PEC.ATESTADO_SANITARIO WHERE ID_ATESTADO_SANITARIO = :OLD_ID_ATESTADO_SANITARIO"));
    // Each certificate is written as it is posted or deleted, whatever
    // becomes of the invoice's own save.
    q->setCachedUpdates(false);
    return q;
}

} // namespace notafiscal
