/*
 * Builds one JSON document per producer invoice of a cattle purchase order and posts them to the
 * BrevantoWebhooks API. Post_RecebimentoAnimais checks that the resource is enabled, turns the
 * typed order number into a parameter, lets Documentos build all the documents and only then sends
 * them one by one. Documentos reads the invoices, then the items of each on the same connection,
 * passing values through valorDocumento so that empty columns follow one rule. Errors come back as
 * the returned text, like the result of the post.
 */
#include "integration/recebimentoanimais.h"

#include "integration/logging.h"

#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "integration/conexao.h"
#include "integration/jsonvalores.h"
#include "integration/requisicao.h"
#include "integration/secaogta.h"
#include "session/datamodule.h"

#include <QLocale>
#include <QSqlField>
#include <memory>

using nlohmann::ordered_json;

namespace {

// Both names are lookup keys passed to TConexao for the enabled check, the service name and the
// request, so they must match what is registered.
constexpr QLatin1StringView kNomeApi("BrevantoWebhooks");
constexpr QLatin1StringView kRecurso("RecebimentoAnimais");

// The producer invoices of an order, one document each. The members are the
// column names, in the order the documents carry them.
constexpr QLatin1StringView kSqlRecebimentoAnimais(
    "SELECT oc.CODIGO_EMPRESA AS codigo_empresa, "
    "       CASE WHEN n.CODIGO_NATUREZA_OPERACAO IN (1901, 2901) THEN 'B' ELSE 'N' END AS tipo, "
    "       n.ID_ORDEM_COMPRA_GADO AS id_ordem_compra, "
    "       CASE n.MODELO_DOCUMENTO_FISCAL WHEN 1 THEN '1B' WHEN 4 THEN '04' WHEN 5 THEN '55' "
    "            WHEN 6 THEN '01' WHEN 7 THEN 'GTA' END AS modelo_documento, "
    "       n.ESPECIE AS especie, "
    "       n.NUMERO_NOTA_FISCAL_PRODUTOR AS documento, "
    "       n.SERIE AS serie, "
    "       n.CHAVE_ACESSO AS chave_acesso, "
    "       p.CPF_CNPJ AS cnpj, "
    "       pr.CNPJ_PROPRIEDADE AS cnpj_propriedade_rural, "
    "       n.DATA_EMISSAO AS data_emissao, "
    "       n.DATA_ENTRADA AS data_entrada, "
    "       n.VALOR_TOTAL AS valor_total, "
    "       n.ID_NOTA_FISCAL_PRODUTOR AS id_nota_fiscal_produtor "
    "  FROM talmo_pec.nota_fiscal_produtor n "
    "  JOIN talmo_ven.entidade p ON n.ID_ENTIDADE = p.ID_ENTIDADE "
    "  JOIN talmo_pec.ordem_compra_gado oc ON n.ID_ORDEM_COMPRA_GADO = oc.ID_ORDEM_COMPRA_GADO "
    "  LEFT JOIN talmo_pec.propriedade_rural pr ON n.ID_PROPRIEDADE_RURAL = pr.ID_PROPRIEDADE_RURAL "
    " WHERE oc.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado "
    " ORDER BY n.ID_NOTA_FISCAL_PRODUTOR");

// The items of one invoice. The unit value is computed here, where an item
// without head can be sent with 0 instead of failing the whole post.
constexpr QLatin1StringView kSqlRecebimentoAnimaisItem(
    "SELECT e.CODIGO_MATERIAL_RECEBIMENTO AS codigo_produto, "
    "       i.QUANTIDADE AS quantidade, "
    "       i.VALOR AS valor_total "
    "  FROM talmo_pec.item_nota_fiscal_produtor i "
    "  JOIN talmo_pec.especie_gado e ON e.ID_ESPECIE_GADO = i.ID_ESPECIE_GADO "
    " WHERE i.ID_NOTA_FISCAL_PRODUTOR = :id_nota_fiscal_produtor "
    " ORDER BY i.ID_ITEM_NOTA_FISCAL_PRODUTOR");

// The first three fix the JSON type whatever the column holds. PeloValor follows the value itself,
// for a column that may be text or number.
enum class Tipo { Numero, Texto, Data, PeloValor };

// Value rules of the documents: an empty number is 0, an empty text the
// empty string, an empty date null.
ordered_json valorDocumento(const QVariant& v, Tipo tipo, QMetaType declarado)
{
    // A null has no type of its own to go by, so PeloValor falls back on the declared column type:
    // a null product code gives 0 for a numeric column and "" for a text one. The other kinds do
    // not look at declarado, which is why callers may pass an empty type with them.
    const bool vazio = !v.isValid() || v.isNull();
    if (tipo == Tipo::PeloValor) {
        if (vazio)
            tipo = integracao::tipoNumerico(declarado) ? Tipo::Numero : Tipo::Texto;
        else if (v.metaType().id() == QMetaType::QString)
            tipo = Tipo::Texto;
        else
            tipo = Tipo::Numero;
    }
    switch (tipo) {
    case Tipo::Numero: {
        if (vazio)
            return 0;
        // numeroJson gives null for what it cannot read as a number; here that becomes 0 as well,
        // so a numeric member is never null.
        ordered_json n = integracao::numeroJson(v);
        return n.is_null() ? ordered_json(0) : n;
    }
    case Tipo::Data:
        if (vazio)
            return nullptr;
        return integracao::dataHoraJson(v).toStdString();
    default:
        if (vazio)
            return "";
        if (isDecimal(v))
            return v.value<Decimal>().toString().toStdString();
        return v.toString().toStdString();
    }
}

// nome is both the alias looked up in kSqlRecebimentoAnimais and the JSON member name, so renaming
// one means renaming the other.
struct Coluna {
    const char* nome;
    Tipo tipo;
};

// The order here is the order of the members in "dados", since ordered_json keeps insertion order.
// id_nota_fiscal_produtor is selected but not listed, because it goes out as id_integracao,
// outside "dados".
const Coluna kColunasNota[] = {
    {"codigo_empresa", Tipo::Numero},
    {"tipo", Tipo::Texto},
    {"id_ordem_compra", Tipo::Numero},
    {"modelo_documento", Tipo::Texto},
    {"especie", Tipo::Texto},
    {"documento", Tipo::Numero},
    {"serie", Tipo::Texto},
    {"chave_acesso", Tipo::Texto},
    {"cnpj", Tipo::Texto},
    {"cnpj_propriedade_rural", Tipo::Texto},
    {"data_emissao", Tipo::Data},
    {"data_entrada", Tipo::Data},
    {"valor_total", Tipo::Numero},
};

} // namespace

TRecebimentoAnimais::TRecebimentoAnimais(QSqlDatabase dataBase, QObject* parent) : QObject(parent), m_db(dataBase)
{
    setObjectName(QStringLiteral("RecebimentoAnimais"));
}

// Uses the connection of the current session.
TRecebimentoAnimais::TRecebimentoAnimais(QObject* parent) : TRecebimentoAnimais(session::dataBase(), parent) { }

// Returns the documents in invoice id order, or none when the order has no producer invoice.
// Nothing is sent from here, so an error while reading any invoice stops the post before the first
// request.
std::vector<ordered_json> TRecebimentoAnimais::Documentos(const QVariant& idOrdemCompraGado, const QString& AOperacao)
{
    // The invoices are read whole before their items: a connection runs one
    // statement at a time.
    struct Nota {
        QVariant id;
        ordered_json dados;
    };
    std::vector<Nota> notas;
    {
        // The enclosing block ends this query before SecaoGta and the item statement use the same
        // connection.
        db::Query q(m_db, kSqlRecebimentoAnimais);
        q.exec({{QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado}});
        const QSqlRecord campos = q.record();
        int indices[std::size(kColunasNota)];
        // Column positions are looked up by name once, not for each row, so the SELECT list may be
        // reordered freely.
        for (size_t i = 0; i < std::size(kColunasNota); ++i)
            indices[i] = q.indexOf(QLatin1String(kColunasNota[i].nome));
        const int indiceId = q.indexOf(QStringLiteral("id_nota_fiscal_produtor"));
        while (q.next()) {
            Nota n{q.value(indiceId), ordered_json::object()};
            for (size_t i = 0; i < std::size(kColunasNota); ++i)
                n.dados[kColunasNota[i].nome] = valorDocumento(q.value(indices[i]), kColunasNota[i].tipo,
                                                               campos.field(indices[i]).metaType());
            notas.push_back(std::move(n));
        }
    }

    // Leaves before the permit section is built, as there would be no document to add it to.
    if (notas.empty())
        return {};
    // The permits and their checklist only where the company asks for them.
    const integracao::SecaoGta gta(m_db, idOrdemCompraGado);

    std::vector<ordered_json> documentos;
    documentos.reserve(notas.size());
    // One query object serves all invoices and is executed again with each invoice's id.
    db::Query itens(m_db, kSqlRecebimentoAnimaisItem);
    const QString operacao = TConexao::RetornaOperacao(AOperacao);
    for (Nota& nota : notas) {
        itens.exec({{QStringLiteral("id_nota_fiscal_produtor"), nota.id}});
        const QSqlRecord camposItem = itens.record();
        ordered_json lista = ordered_json::array();
        while (itens.next()) {
            const QVariant quantidade = itens.value(1);
            const QVariant valor = itens.value(2);
            // A quantity or value that is null or not a number counts as zero in the division
            // below.
            const Decimal q = Decimal::fromVariant(quantidade).value_or(Decimal(0));
            // A value of 10000 for 3 head gives a unit value of 3333.33. The total is sent as
            // stored, not recomputed, so unit value times quantity (9999.99 here) can differ from
            // it by cents.
            const Decimal v = Decimal::fromVariant(valor).value_or(Decimal(0));
            // An item without head has no unit value: 0, never a division error.
            const Decimal unitario = q.isZero() ? Decimal(0) : (v / q).roundedHalfUp(2);
            ordered_json item = ordered_json::object();
            item["codigo_produto"] = valorDocumento(itens.value(0), Tipo::PeloValor, camposItem.field(0).metaType());
            item["quantidade"] = valorDocumento(quantidade, Tipo::Numero, {});
            item["valor_unitario"] = valorDocumento(QVariant::fromValue(unitario), Tipo::Numero, {});
            item["valor_total"] = valorDocumento(valor, Tipo::Numero, {});
            lista.push_back(std::move(item));
        }
        // An invoice without items has no "itens" member at all, not an empty array.
        if (!lista.empty())
            nota.dados["itens"] = std::move(lista);

        ordered_json documento = ordered_json::object();
        documento["documento"] = "RecebimentoAnimais";
        documento["operacao"] = operacao.toStdString();
        // Post_RecebimentoAnimais reads this member back to make the message identifier and the
        // log context, so it has to be present in each document.
        documento["id_integracao"] = valorDocumento(nota.id, Tipo::Numero, {});
        documento["dados"] = std::move(nota.dados);
        gta.acrescentaWebhook(documento, nota.id);
        documentos.push_back(std::move(documento));
    }
    return documentos;
}

// Despite its name, AId_Recebimento_Gado is used as the purchase order's id. The result is "OK"
// when the resource is disabled, a message when there is nothing to send or something fails, and
// otherwise what RequestJson returned.
QString TRecebimentoAnimais::Post_RecebimentoAnimais(const QString& AId_Recebimento_Gado, const QString& AOperacao,
                                                     const QString& AJsonRetorno)
{
    try {
        TConexao conexao(m_db);
        // A disabled resource reports "OK", so the caller carries on as after a successful post
        // although nothing was sent.
        if (!conexao.RecursoHabilitado(kNomeApi, kRecurso))
            return QStringLiteral("OK");

        // The order number typed with the workstation's decimal mark.
        bool ok = false;
        // Group separators are rejected so that "1.234", where the comma is the decimal mark, is
        // not taken for 1234. It fails here and is then read with a decimal point, as 1.234.
        QLocale local = QLocale::system();
        local.setNumberOptions(QLocale::RejectGroupSeparator);
        double numero = local.toDouble(AId_Recebimento_Gado.trimmed(), &ok);
        if (!ok)
            numero = AId_Recebimento_Gado.trimmed().toDouble(&ok);
        // Caught at the end of this method, so the caller gets the text and not an exception.
        if (!ok)
            throw integracao::Erro(QStringLiteral("'%1' não é um número válido").arg(AId_Recebimento_Gado));
        // A whole number is bound as a 64-bit integer, so "15" and "15,0" both look for order 15.
        // A number with a fraction is bound as a Decimal.
        const QVariant idOrdem = numero == static_cast<double>(static_cast<qint64>(numero))
            ? QVariant(static_cast<qint64>(numero))
            : QVariant::fromValue(Decimal::fromDouble(numero));

        const std::vector<ordered_json> documentos = Documentos(idOrdem, AOperacao);
        if (documentos.empty())
            return QStringLiteral("Não foi encontrado nenhuma nota fiscal para o recebimento ") + AId_Recebimento_Gado;

        // One event per closing or reopening: posting it again after a
        // failure repeats its messages' identifiers, so the endpoint can tell
        // a repeat from a new closing.
        const QString evento = conexao.IdEvento(kNomeApi, conexao.RetornaNomeServico(kNomeApi, kRecurso),
                                                AId_Recebimento_Gado, AOperacao);
        QString resultado;
        QString primeiraFalha;
        bool falhou = false;
        for (const ordered_json& documento : documentos) {
            const QString servico = conexao.RetornaNomeServico(kNomeApi, kRecurso);
            // The identifier is the event plus the invoice id: event X and invoice 812 give X_812.
            // Invoices of one post therefore differ, while a repeated post of the same event
            // yields the same identifiers.
            const QString mensagem = evento + u'_' + QString::fromStdString(documento.at("id_integracao").dump());
            // Starting at 0 puts it outside 200 to 299, so a request that never sets a status is
            // not taken as accepted.
            int status = 0;
            // Lives for one pass of the loop, so log lines during the request name this invoice
            // and the next pass starts from the outer context.
            const integracao::EscopoLog escopo(
                {AId_Recebimento_Gado, QString::fromStdString(documento.at("id_integracao").dump()), mensagem});
            resultado = conexao.RequestJson(kNomeApi, QStringLiteral("I"), servico, AId_Recebimento_Gado, documento,
                                            status, AOperacao, AJsonRetorno, mensagem);
            // An invoice the endpoint refused fails the whole post, even when
            // a later one is accepted; the remaining invoices are still sent.
            const bool aceito = AJsonRetorno == QLatin1String("N") ? resultado == QLatin1String("OK")
                                                                   : status >= 200 && status <= 299;
            // Only the first refusal is kept. If the second of three invoices is refused, the
            // third is still sent, and the caller gets the second one's result.
            if (!aceito && !falhou) {
                falhou = true;
                primeiraFalha = resultado;
            }
        }
        // When all were accepted this is the result of the last invoice; earlier results are not
        // returned.
        return falhou ? primeiraFalha : resultado;
    } catch (const integracao::Erro& e) {
        // The specific handlers stand before std::exception so that the program's own error types
        // return their own message text.
        return e.mensagem();
    } catch (const db::Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
