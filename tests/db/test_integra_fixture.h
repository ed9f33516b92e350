#pragma once
// Plant rows for the integration tests: endpoints, resources, a production
// line, an order with its invoices, receipts and lots, and the log as the
// tests read it back.
#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "integration/requisicao.h"
#include "support/httpserver.h"
#include "support/planta.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

namespace fx {

// A case's fresh start: the peer forgets what it received and answers
// resposta, the log is empty, the time limits are the defaults.
inline void recomeca(QSqlDatabase db, testhttp::Server& srv, const QByteArray& resposta)
{
    // Requests recorded earlier are dropped first, so that a later count covers the current case
    // alone.
    srv.clear();
    srv.setDefaultReply(testhttp::Reply::json(resposta));
    db::execute(db, "DELETE FROM talmo_mat.integracao_log");
    integracao::setTemposLimite({});
}

// Takes text instead of a double, so that an amount such as 120.5 or 15000.00 is never rounded
// through binary floating point on its way to the column.
inline QVariant dec(const char* text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); }

// The builders below all write through here, so a change to how rows are planted is made in one
// place.
inline void insert(QSqlDatabase db, const QString& table, const db::Params& values)
{
    planta::insere(db, table, values);
}

// The caller chooses the id because recurso has to repeat it as idApi to attach a path to this
// endpoint.
inline void api(QSqlDatabase db, int id, const QString& nome, const QString& url,
                const QString& usuario = QStringLiteral("talmo"),
                const QString& senha = QStringLiteral("s3nh@-Secreta"))
{
    insert(db, "talmo_mat.integracao_api",
           {{"id_integracao_api", id}, {"nome", nome}, {"url", url}, {"usuario", usuario}, {"senha", senha}});
}

// The path goes into the stored_procedure column. An endpoint url ending in /hooks with the path
// recebimento-animais is requested as /hooks/recebimento-animais.
inline void recurso(QSqlDatabase db, int id, int idApi, const QString& nome, const QString& caminho)
{
    insert(db, "talmo_mat.integracao_recurso",
           {{"id_integracao_recurso", id},
            {"id_integracao_api", idApi},
            {"nome_recurso", nome},
            {"stored_procedure", caminho}});
}

// Company 1, a producer, a property, two species and a production line 10.
inline void base(QSqlDatabase db, int utilizaApi = 1, int modo = 0)
{
    // The cgc is stored with punctuation on purpose of coverage: the cloud document is expected to
    // carry it as 12345678000195.
    insert(db, "talmo_fis.empresa",
           {{"codigo_empresa", 1}, {"razao_social", "Frigorífico Teste"}, {"uf", "MS"}, {"cgc", "12.345.678/0001-95"}});
    insert(db, "talmo_ven.entidade",
           {{"id_entidade", 100},
            {"codigo_entidade", 100},
            {"nome", "João Pecuarista"},
            {"cpf_cnpj", "11122233396"},
            {"ativa", 1}});
    insert(db, "talmo_pec.propriedade_rural",
           {{"id_propriedade_rural", 200},
            {"id_entidade", 100},
            {"descricao", "Fazenda Boa Vista"},
            {"cnpj_propriedade", "98765432000110"}});
    insert(db, "talmo_ven.produto", {{"codigo_material", 5001}, {"descricao", "BOI GORDO"}});
    insert(db, "talmo_ven.produto", {{"codigo_material", 5002}, {"descricao", "VACA GORDA"}});
    // The species carries both the product and the sex. Heads of species 1 are billed as product
    // 5001 and counted as males in the permit checklist; species 2 gives 5002 and females.
    insert(db, "talmo_pec.especie_gado",
           {{"id_especie_gado", 1},
            {"descricao", "BOI"},
            {"sexo", "M"},
            {"ativo", 1},
            {"codigo_material_recebimento", 5001}});
    insert(db, "talmo_pec.especie_gado",
           {{"id_especie_gado", 2},
            {"descricao", "VACA"},
            {"sexo", "F"},
            {"ativo", 1},
            {"codigo_material_recebimento", 5002}});
    insert(db, "talmo_pcp.linha_producao",
           {{"id_linha_producao", 10},
            {"codigo_empresa", 1},
            {"descricao", "Abate Bovinos"},
            {"ativa", 1},
            {"tipo_processo", "M"},
            {"utiliza_integ_api_brevanto", utilizaApi},
            {"modo_operacao_integracao", modo}});
}

// Without idIntegracao the column is written as NULL. The default slaughter date is the day on
// which the receipts below arrive.
inline void ordem(QSqlDatabase db, qint64 id, const QVariant& idIntegracao = QVariant(),
                  const QDate& abate = QDate(2026, 1, 15))
{
    insert(db, "talmo_pec.ordem_compra_gado",
           {{"id_ordem_compra_gado", id},
            {"codigo_empresa", 1},
            {"id_linha_producao", 10},
            {"data_abate", abate},
            {"id_entidade_proprietario", 100},
            {"id_propriedade_rural", 200},
            {"situacao", "AP"},
            {"id_ordem_compra_integracao", idIntegracao}});
}

// propriedade is a QVariant so that a test can plant an invoice with no property. The receipt is
// not set here: a test that needs the invoice tied to one updates id_recebimento_gado afterwards.
inline void nota(QSqlDatabase db, qint64 id, qint64 idOrdem, int modelo = 4, int natureza = 1101, int numero = 1234,
                 const char* valor = "15000.00", const QVariant& propriedade = 200)
{
    // The model is stored as the number 4; the webhook is expected to send it as "04" and the
    // cloud document as 4. The null access key likewise becomes an empty string in the former and
    // is absent from the latter.
    insert(db, "talmo_pec.nota_fiscal_produtor",
           {{"id_nota_fiscal_produtor", id},
            {"id_ordem_compra_gado", idOrdem},
            {"id_entidade", 100},
            {"id_propriedade_rural", propriedade},
            {"codigo_natureza_operacao", natureza},
            {"numero_nota_fiscal_produtor", numero},
            {"serie", "1"},
            {"modelo_documento_fiscal", modelo},
            {"especie", "NFP"},
            {"chave_acesso", QVariant()},
            {"data_emissao", QDateTime(QDate(2026, 1, 14), QTime(8, 30, 0))},
            {"data_entrada", QDateTime(QDate(2026, 1, 15), QTime(0, 0, 0))},
            {"valor_total", dec(valor)},
            {"forma_pagamento", "CONTADO"}});
}

// valor is the total of the item, not the price per head: 10 heads at 15000.00 come out with a
// unit value of 1500. Nothing here adds items up, so the caller keeps them in step with the
// invoice's valor_total.
inline void itemNota(QSqlDatabase db, qint64 id, qint64 idNota, int especie, int quantidade, const char* valor)
{
    insert(db, "talmo_pec.item_nota_fiscal_produtor",
           {{"id_item_nota_fiscal_produtor", id},
            {"id_nota_fiscal_produtor", idNota},
            {"id_especie_gado", especie},
            {"quantidade", quantidade},
            {"valor", dec(valor)}});
}

inline void recebimento(QSqlDatabase db, qint64 id, qint64 idOrdem, const QVariant& idPesagem = QVariant())
{
    // The weighing is planted only when an id is given, and before the receipt that refers to it.
    // Its net weight is written out, 32000 less 12000 being 20000, so the three figures must be
    // changed together.
    if (!idPesagem.isNull())
        insert(db, "talmo_pec.pesagem_gado",
               {{"id_pesagem_gado", idPesagem},
                {"id_ordem_compra_gado", idOrdem},
                {"placa_caminhao", "ABC1D23"},
                {"peso_bruto", dec("32000")},
                {"tara", dec("12000")},
                {"peso_liquido", dec("20000")},
                {"data", QDateTime(QDate(2026, 1, 15), QTime(6, 0, 0))}});
    insert(db, "talmo_pec.recebimento_gado",
           {{"id_recebimento_gado", id},
            {"id_ordem_compra_gado", idOrdem},
            {"conferente", "OPERADOR"},
            {"data_emissao", QDate(2026, 1, 15)},
            {"id_propriedade_rural", 200},
            {"id_entidade_proprietario", 100},
            {"pecuarista_principal", 0},
            {"id_pesagem_gado", idPesagem},
            {"tempo_viagem", "02:30"},
            {"meio_transporte", "CA"},
            {"km_recebimento", dec("120.5")},
            {"data_chegada", QDateTime(QDate(2026, 1, 15), QTime(5, 45, 0))},
            {"placa_caminhao", "ABC1D23"},
            {"uf_placa", "MS"}});
}

// Only heads and species are given; the sex comes from the species row.
inline void itemRecebimento(QSqlDatabase db, qint64 id, qint64 idRecebimento, int especie, int quantidade)
{
    insert(db, "talmo_pec.item_recebimento_gado",
           {{"id_item_recebimento_gado", id},
            {"id_recebimento_gado", idRecebimento},
            {"id_especie_gado", especie},
            {"quantidade", quantidade}});
}

// The QVariant members keep NULL apart from zero or an empty text, which matters for keys and
// resolution columns. In the plain members a NULL has already become 0 or an empty string.
struct Log {
    qint64 id = 0;
    qint64 recurso = 0;
    QString identificador;
    QVariant chave;
    QVariant chaveCaracter;
    QString situacao;
    QString envio;
    QString retorno;
    QString mensagem;
    QVariant resolve;
    QVariant idResolve;
    QVariant contingencia;
    QDateTime quando;
};

// Sorting by id makes the position in the list predictable, so tests can index entries.
inline QList<Log> logs(QSqlDatabase db)
{
    QList<Log> out;
    db::Query q(db,
                "SELECT id_integracao_log, id_integracao_recurso, identificador, chave, chave_caracter, situacao, "
                "json_envio, json_retorno, mensagem_retorno, resolve_integracao, id_resolve_integracao, "
                "id_brevantoapi_contingencia, timestamp_log FROM talmo_mat.integracao_log ORDER BY id_integracao_log");
    q.exec();
    while (q.next()) {
        Log l;
        // Values are read by position, so a column added to the SELECT anywhere but at its end
        // shifts the numbers below.
        l.id = q.value(0).toLongLong();
        l.recurso = q.value(1).toLongLong();
        l.identificador = q.value(2).toString();
        l.chave = q.value(3);
        l.chaveCaracter = q.value(4);
        l.situacao = q.value(5).toString();
        l.envio = q.value(6).toString();
        l.retorno = q.value(7).toString();
        l.mensagem = q.value(8).toString();
        l.resolve = q.value(9);
        l.idResolve = q.value(10);
        l.contingencia = q.value(11);
        l.quando = q.value(12).toDateTime();
        out << l;
    }
    return out;
}

// The ordered variant keeps members as they arrived, which lets a test check their order. Empty or
// malformed text throws a parse error instead of giving an empty value.
inline nlohmann::ordered_json json(const QByteArray& text) { return nlohmann::ordered_json::parse(text.toStdString()); }

} // namespace fx
