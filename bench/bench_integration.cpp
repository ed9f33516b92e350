// Integration overhead: building and sending the receiving of an order with
// 50 receipts, 200 items and 20 invoices to a loopback server, against the
// time that server spends answering.
//
//   bench_integration [--atraso-ms N] [--repeticoes N]
//
// The server takes N ms (default 100) to answer each request, standing for
// the endpoint's own work; the ratio is the caller's total time divided by
// the server's time (1.0 = no overhead at all). Backend from
// TALMO_TEST_BACKEND as for the tests (sqlite by default).
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "integration/brevantoapi.h"
#include "integration/recebimentoanimais.h"
#include "support/httpserver.h"
#include "support/planta.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using planta::insere;

// Takes the amount as text so that no double stands between the literal and the Decimal; the
// QVariant holds the Decimal itself, not a string.
QVariant dec(const char* t) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(t))); }

// Fills the database with one order and everything hanging from it. The ids are fixed, so it is
// meant to run once on a database without these rows. Parents go in before the rows that name
// them, and port must already be the listening server's, since it is written into the URLs.
void seed(QSqlDatabase db, quint16 port)
{
    db::Transaction tx(db);
    insere(db, "talmo_fis.empresa",
           {{"codigo_empresa", 1}, {"razao_social", "Frigorífico"}, {"cgc", "12.345.678/0001-95"}});
    insere(db, "talmo_ven.entidade",
           {{"id_entidade", 100}, {"nome", "Pecuarista"}, {"cpf_cnpj", "11122233396"}, {"ativa", 1}});
    insere(db, "talmo_pec.propriedade_rural",
           {{"id_propriedade_rural", 200}, {"id_entidade", 100}, {"cnpj_propriedade", "98765432000110"}});
    insere(db, "talmo_ven.produto", {{"codigo_material", 5001}});
    insere(db, "talmo_pec.especie_gado",
           {{"id_especie_gado", 1}, {"descricao", "BOI"}, {"codigo_material_recebimento", 5001}});
    insere(db, "talmo_pcp.linha_producao",
           {{"id_linha_producao", 10},
            {"codigo_empresa", 1},
            {"utiliza_integ_api_brevanto", 1},
            {"modo_operacao_integracao", 0}});
    // Both integration rows point at the same loopback server and differ in name and base path:
    // this one ends in /hooks, the BREVANTOAPI one has no path. Each resource row is tied to its
    // own by id_integracao_api.
    insere(db, "talmo_mat.integracao_api",
           {{"id_integracao_api", 1},
            {"nome", "BrevantoWebhooks"},
            {"url", QStringLiteral("http://127.0.0.1:%1/hooks").arg(port)},
            {"usuario", "u"},
            {"senha", "s"}});
    insere(db, "talmo_mat.integracao_recurso",
           {{"id_integracao_recurso", 1},
            {"id_integracao_api", 1},
            {"nome_recurso", "RecebimentoAnimais"},
            {"stored_procedure", "recebimento-animais"}});
    insere(db, "talmo_mat.integracao_api",
           {{"id_integracao_api", 2},
            {"nome", "BREVANTOAPI"},
            {"url", QStringLiteral("http://127.0.0.1:%1").arg(port)},
            {"usuario", "u"},
            {"senha", "s"}});
    insere(db, "talmo_mat.integracao_recurso",
           {{"id_integracao_recurso", 2},
            {"id_integracao_api", 2},
            {"nome_recurso", "Recebimento"},
            {"stored_procedure", "/api/recebimento"}});
    // One date serves the order, the lot, the weighings, the receipts and the invoices, so they
    // all agree.
    const QDate abate(2026, 1, 15);
    insere(db, "talmo_pec.ordem_compra_gado",
           {{"id_ordem_compra_gado", 1},
            {"codigo_empresa", 1},
            {"id_linha_producao", 10},
            {"data_abate", abate},
            {"id_ordem_compra_integracao", 9001}});
    insere(db, "talmo_pec.lote_abate", {{"id_lote_abate", 1}, {"id_ordem_compra_gado", 1}, {"data", abate}});
    // Runs on across the receipts instead of restarting, which keeps the item ids unique: receipt
    // 1 gets 1 to 4, receipt 2 gets 5 to 8, receipt 50 ends at 200.
    int item = 0;
    for (int r = 1; r <= 50; ++r) {
        // Each receipt has its own weighing under the same id r, inserted first because the
        // receipt refers to it. The weights agree: 32000 gross less 12000 tare is 20000 net.
        insere(db, "talmo_pec.pesagem_gado",
               {{"id_pesagem_gado", r},
                {"id_ordem_compra_gado", 1},
                {"placa_caminhao", "ABC1D23"},
                {"peso_bruto", dec("32000")},
                {"tara", dec("12000")},
                {"peso_liquido", dec("20000")},
                {"data", QDateTime(abate, QTime(6, 0, 0))}});
        insere(db, "talmo_pec.recebimento_gado",
               {{"id_recebimento_gado", r},
                {"id_ordem_compra_gado", 1},
                {"conferente", "OPERADOR"},
                {"data_emissao", abate},
                {"id_propriedade_rural", 200},
                {"id_entidade_proprietario", 100},
                {"id_pesagem_gado", r},
                {"tempo_viagem", "02:30"},
                {"meio_transporte", "CA"},
                {"km_recebimento", dec("120.5")},
                {"data_chegada", QDateTime(abate, QTime(5, 45, 0))},
                {"placa_caminhao", "ABC1D23"},
                {"uf_placa", "MS"},
                {"observacao", "Chegada sem ocorrências"}});
        for (int i = 0; i < 4; ++i) {
            ++item;
            insere(db, "talmo_pec.item_recebimento_gado",
                   {{"id_item_recebimento_gado", item},
                    {"id_recebimento_gado", r},
                    {"id_especie_gado", 1},
                    {"quantidade", 5}});
            // One pen row per item, sharing its id. The pen number cycles through 1 to 30: item 29
            // goes to pen 30, item 30 to pen 1, item 200 to pen 21.
            insere(db, "talmo_pec.lote_abate_curral",
                   {{"id_lote_abate_curral", item},
                    {"id_item_recebimento_gado", item},
                    {"id_lote_abate", 1},
                    {"numero_curral", item % 30 + 1},
                    {"quantidade", 5},
                    {"situacao", "C"},
                    {"rastreado", 0}});
        }
    }
    // Invoices are numbered 1001 to 1020. The total of 50000.00 equals the ten items of 5000.00
    // inserted below, so a change to the item count or value must be carried over to it.
    for (int n = 1; n <= 20; ++n) {
        insere(db, "talmo_pec.nota_fiscal_produtor",
               {{"id_nota_fiscal_produtor", n},
                {"id_ordem_compra_gado", 1},
                {"id_entidade", 100},
                {"id_propriedade_rural", 200},
                {"codigo_natureza_operacao", 1101},
                {"numero_nota_fiscal_produtor", 1000 + n},
                {"serie", "1"},
                {"modelo_documento_fiscal", 4},
                {"especie", "NFP"},
                {"data_emissao", QDateTime(abate, QTime(8, 0, 0))},
                {"data_entrada", QDateTime(abate, QTime(9, 0, 0))},
                {"valor_total", dec("50000.00")}});
        // With i below 100 the ids cannot collide between invoices: invoice 1 takes 100 to 109,
        // invoice 20 takes 2000 to 2009.
        for (int i = 0; i < 10; ++i)
            insere(db, "talmo_pec.item_nota_fiscal_produtor",
                   {{"id_item_nota_fiscal_produtor", n * 100 + i},
                    {"id_nota_fiscal_produtor", n},
                    {"id_especie_gado", 1},
                    {"quantidade", 10},
                    {"valor", dec("5000.00")}});
    }
    tx.commit();
}

// Prints the mean time of one call of f, the server's share of it, the difference and the ratio.
// repeticoes divides both times, so it must be at least 1; f runs once more than that because of
// the warm-up.
template <class F> void mede(const char* nome, testhttp::Server& srv, int repeticoes, F&& f)
{
    f(); // warm-up: prepared statements, connections, name resolution
    // The server's busy time must cover the same calls as the timer, so what the warm-up left
    // there is dropped before the clock starts.
    srv.clear();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeticoes; ++i)
        f();
    // Nanoseconds to milliseconds, then per call: 1 050 000 000 ns over 10 calls gives 105 ms.
    // With 100 ms of server time the line shows 5 ms for the module and a ratio of 1.05.
    const double total = t.nsecsElapsed() / 1e6 / repeticoes;
    const double servidor = srv.busyNanoseconds() / 1e6 / repeticoes;
    // A ratio of 0.00 means that no server time was recorded, not that the call was free.
    std::printf("%-44s %9.2f ms  servidor %9.2f ms  modulo %8.2f ms  razao %.2f\n", nome, total, servidor,
                total - servidor, servidor > 0 ? total / servidor : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int atraso = 100;
    int repeticoes = 10;
    const QStringList args = app.arguments();
    // Stops before the last argument so that args[i + 1] exists; an option given last without its
    // value is ignored, as are unknown ones. Text that is not a number becomes a delay of 0 or,
    // through qMax, one repetition.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--atraso-ms"))
            atraso = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--repeticoes"))
            repeticoes = qMax(1, args[i + 1].toInt());
    }

    // Comes before the database because seed needs its port.
    testhttp::Server srv;
    testhttp::Reply reply;
    reply.status = 200;
    reply.body = R"({"result":1,"status":"OK","message":"recebido"})";
    reply.headers = {{"Content-Type", "application/json"}};
    reply.delayMs = atraso;
    srv.setDefaultReply(reply);

    QSqlDatabase db = testdb::create(QStringLiteral("bench_integration"));
    seed(db, srv.port());
    std::printf("backend %s, servidor responde em %d ms, %d repeticoes\n", qPrintable(testdb::backendName()), atraso,
                repeticoes);

    {
        // One object serves the warm-up and all the timed calls, whereas the webhook further down
        // is built anew inside each call.
        tBrevantoApi api(db);
        mede("BrevantoAPI enviarRecebimento (1 PUT)", srv, repeticoes, [&] {
            // Opened and committed inside the measured call, so the database's commit counts as
            // the module's time.
            db::Transaction tx(db);
            api.integrarRecebimentoGado(1, tOperacao::tInsere);
            tx.commit();
        });
        // Has to be read before the next mede, which clears the server's requests.
        std::printf("  documento: %d bytes\n", int(srv.requests().value(0).body.size()));
        // The document alone: the sections read and serialised, nothing sent
        // or logged.
        TDMBrevantoAPI dados(db);
        const db::Params p{{QStringLiteral("id_ordem_compra_gado"), 1}};
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < repeticoes; ++i) {
            nlohmann::ordered_json d;
            // The first push_back turns the null d into an array, with one element per query in
            // this order. d is new in each repetition, so the document does not grow.
            for (const QLatin1StringView* sql :
                 {&TDMBrevantoAPI::Q_recebimento_cnpj, &TDMBrevantoAPI::q_recebimento_gado,
                  &TDMBrevantoAPI::q_recebimento_gado_item, &TDMBrevantoAPI::q_recebimento_curral,
                  &TDMBrevantoAPI::q_recebimento_balancao, &TDMBrevantoAPI::q_recebimento_nota_produtor,
                  &TDMBrevantoAPI::q_recebimento_nota_produtor_item})
                d.push_back(dados.Secao(*sql, p));
            // The volatile keeps the compiler from discarding the serialisation as unused work.
            volatile auto tamanho = d.dump().size();
            (void)tamanho;
        }
        // This loop has no warm-up of its own, so its first pass counts in the mean.
        std::printf("  so o documento (consultas + JSON):  %9.2f ms\n", t.nsecsElapsed() / 1e6 / repeticoes);
    }
    mede("Webhook RecebimentoAnimais (20 POSTs)", srv, repeticoes, [&] {
        db::Transaction tx(db);
        TRecebimentoAnimais w(db);
        w.Post_RecebimentoAnimais(QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("N"));
        tx.commit();
    });

    // Takes the same name as the create above; api and dados, which were built on this database,
    // are already gone with their block.
    testdb::drop(QStringLiteral("bench_integration"));
    return 0;
}
