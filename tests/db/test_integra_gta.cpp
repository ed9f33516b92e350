// The transit permits and their checklist in the peers' receiving documents,
// sent to a real loopback endpoint: nothing changes while the company leaves
// integracao_gta off; on, the section follows the peers' own members.
#include "db/core/sql.h"
#include "db/routines/checklistgta.h"
#include "integration/brevantoapi.h"
#include "integration/recebimentoanimais.h"
#include "integration/requisicao.h"
#include "session/language.h"
#include "support/httpserver.h"
#include "support/testdb.h"
#include "test_integra_fixture.h"

#include <QtTest>

using nlohmann::ordered_json;

namespace {

// The documents as the peers have always received them from this fixture.
const QByteArray kWebhookNota1 =
    R"({"documento":"RecebimentoAnimais","operacao":"insert","id_integracao":1,"dados":{)"
    R"("codigo_empresa":1,"tipo":"N","id_ordem_compra":1000,"modelo_documento":"04","especie":"NFP",)"
    R"("documento":1234,"serie":"1","chave_acesso":"","cnpj":"11122233396",)"
    R"("cnpj_propriedade_rural":"98765432000110","data_emissao":"2026-01-14 08:30:00",)"
    R"("data_entrada":"2026-01-15 00:00:00","valor_total":15000,"itens":[)"
    R"({"codigo_produto":5001,"quantidade":10,"valor_unitario":1500,"valor_total":15000}]}})";
// The second invoice of the same order: species 2 leads to product 5002, and 6000 over 5 heads
// gives the unit value 1200.
const QByteArray kWebhookNota2 =
    R"({"documento":"RecebimentoAnimais","operacao":"insert","id_integracao":2,"dados":{)"
    R"("codigo_empresa":1,"tipo":"N","id_ordem_compra":1000,"modelo_documento":"04","especie":"NFP",)"
    R"("documento":1235,"serie":"1","chave_acesso":"","cnpj":"11122233396",)"
    R"("cnpj_propriedade_rural":"98765432000110","data_emissao":"2026-01-14 08:30:00",)"
    R"("data_entrada":"2026-01-15 00:00:00","valor_total":6000,"itens":[)"
    R"({"codigo_produto":5002,"quantidade":5,"valor_unitario":1200,"valor_total":6000}]}})";
// One document for the whole order, unlike the webhook's one per invoice. Its lists are flat and
// joined by ids: invoice 2 points to receipt 702, and item 21 to invoice 2. The pens and weighings
// lists stay present though empty, while null columns such as chave_acesso and id_pesagem_gado are
// left out of their objects.
const QByteArray kNuvem =
    R"({"cnpj":[{"cnpj":"12345678000195"}],"recebimento":[{"id_recebimento_gado":701,)"
    R"("data_emissao":"2026-01-15 00:00:00","conferente":"OPERADOR","id_propriedade_rural":200,)"
    R"("id_ordem_compra_gado":1000,"id_entidade_proprietario":100,"meio_transporte":"CA",)"
    R"("pecuarista_principal":0,"km_recebimento":120.5,"data_chegada":"2026-01-15 05:45:00",)"
    R"("placa_caminhao":"ABC1D23","tempo_viagem":"02:30","uf_placa":"MS","id_ordem_compra_integracao":88011,)"
    R"("data_abate":"2026-01-15 00:00:00"},{"id_recebimento_gado":702,"data_emissao":"2026-01-15 00:00:00",)"
    R"("conferente":"OPERADOR","id_propriedade_rural":200,"id_ordem_compra_gado":1000,)"
    R"("id_entidade_proprietario":100,"meio_transporte":"CA","pecuarista_principal":0,)"
    R"("km_recebimento":120.5,"data_chegada":"2026-01-15 05:45:00","placa_caminhao":"ABC1D23",)"
    R"("tempo_viagem":"02:30","uf_placa":"MS","id_ordem_compra_integracao":88011,)"
    R"("data_abate":"2026-01-15 00:00:00"}],"recebimento_item":[{"id_item_recebimento_gado":7011,)"
    R"("id_especie_gado":1,"id_recebimento_gado":701,"quantidade":10},{"id_item_recebimento_gado":7021,)"
    R"("id_especie_gado":2,"id_recebimento_gado":702,"quantidade":5}],"recebimento_curral":[],)"
    R"("recebimento_pesagens":[],"recebimento_npr":[{"id_nota_fiscal_produtor":1,)"
    R"("id_ordem_compra_gado":1000,"id_recebimento_gado":701,"id_entidade":100,"id_propriedade_rural":200,)"
    R"("codigo_natureza_operacao":1101,"numero_nota_fiscal_produtor":1234,"serie":"1",)"
    R"("modelo_documento_fiscal":4,"especie":"NFP","data_emissao":"2026-01-14 08:30:00",)"
    R"("data_entrada":"2026-01-15 00:00:00","valor_total":15000,"forma_pagamento":"CONTADO"},)"
    R"({"id_nota_fiscal_produtor":2,"id_ordem_compra_gado":1000,"id_recebimento_gado":702,"id_entidade":100,)"
    R"("id_propriedade_rural":200,"codigo_natureza_operacao":1101,"numero_nota_fiscal_produtor":1235,)"
    R"("serie":"1","modelo_documento_fiscal":4,"especie":"NFP","data_emissao":"2026-01-14 08:30:00",)"
    R"("data_entrada":"2026-01-15 00:00:00","valor_total":6000,"forma_pagamento":"CONTADO"}],)"
    R"("recebimento_npr_item":[{"id_item_nota_fiscal_produtor":11,"id_nota_fiscal_produtor":1,)"
    R"("id_especie_gado":1,"quantidade":10,"valor":15000},{"id_item_nota_fiscal_produtor":21,)"
    R"("id_nota_fiscal_produtor":2,"id_especie_gado":2,"quantidade":5,"valor":6000}]})";

// The permit of invoice 1 before anyone confirms it, hence the empty user and null date. The age
// bands that the planted row doesn't name are expected as 0, and 6 plus 4 males cover the 10 bulls
// of receipt 701.
const QByteArray kGtaWebhook =
    R"([{"id_gta_nota_fiscal_produtor":31,"serie":"A","numero":123456,"uf_emissao":"MS","eletronica":0,)"
    R"("especie":"BOVINA","finalidade":"ABATE","codigo_origem":"MS-500","codigo_destino":"MS-9001",)"
    R"("data_emissao":"2026-01-14 08:00:00","data_validade":"2026-01-16 08:00:00","machos_0_12":0,)"
    R"("machos_13_24":0,"machos_25_36":6,"machos_acima_36":4,"femeas_0_12":0,"femeas_13_24":0,)"
    R"("femeas_25_36":0,"femeas_acima_36":0,"usuario_autenticidade":"","data_autenticidade":null}])";
// The levels mirror the configuration used in ligada: 2 for especie reads bloqueio, 1 for
// autenticidade reads aviso, and rules not configured read desligada. A rule that is switched off
// is still evaluated and listed. validade passes because the arrival, 05:45 on the 15th, lies
// between 08:00 on the 14th and 08:00 on the 16th.
const QByteArray kChecklist701 =
    R"({"id_recebimento_gado":701,"regras":[{"regra":"especie","situacao":"confere",)"
    R"("motivo":"Espécie BOVINA.","nivel":"bloqueio"},{"regra":"finalidade","situacao":"confere",)"
    R"("motivo":"Finalidade abate.","nivel":"desligada"},{"regra":"destino","situacao":"confere",)"
    R"("motivo":"Destino MS-9001.","nivel":"desligada"},{"regra":"validade","situacao":"confere",)"
    R"("motivo":"Válida na chegada.","nivel":"desligada"},{"regra":"origem","situacao":"confere",)"
    R"("motivo":"Origem confere com a propriedade.","nivel":"desligada"},{"regra":"cabecas",)"
    R"("situacao":"confere","motivo":"10 machos e 0 fêmeas cobertos pela GTA.","nivel":"desligada"},)"
    R"({"regra":"autenticidade","situacao":"a_confirmar",)"
    R"("motivo":"GTA A-123456: autenticidade a confirmar.","nivel":"aviso"}]})";
// The order as a whole gets the head count alone. Its 10 males are covered, but the 5 cows of
// receipt 702 have no permit, so the order fails although receipt 701 passes.
const QByteArray kChecklistOrdem =
    R"({"id_ordem_compra_gado":1000,"regras":[{"regra":"cabecas","situacao":"nao_confere",)"
    R"("motivo":"5 fêmeas recebidas, 0 na GTA.","nivel":"desligada"}]})";
// The same permit for the flat cloud document: it adds the invoice and receipt ids needed to join
// the lists, and leaves out the two authenticity members while the permit is unconfirmed.
const QByteArray kGtaNuvem =
    R"([{"id_gta_nota_fiscal_produtor":31,"id_nota_fiscal_produtor":1,"id_recebimento_gado":701,)"
    R"("serie":"A","numero":123456,"uf_emissao":"MS","eletronica":0,"especie":"BOVINA",)"
    R"("finalidade":"ABATE","codigo_origem":"MS-500","codigo_destino":"MS-9001",)"
    R"("data_emissao":"2026-01-14 08:00:00","data_validade":"2026-01-16 08:00:00","machos_0_12":0,)"
    R"("machos_13_24":0,"machos_25_36":6,"machos_acima_36":4,"femeas_0_12":0,"femeas_13_24":0,)"
    R"("femeas_25_36":0,"femeas_acima_36":0}])";

// dump without arguments writes compact text in member order, so comparing the result with a
// constant also checks the order of members.
QByteArray corpo(const ordered_json& j) { return QByteArray::fromStdString(j.dump()); }

// Returns the names in document order, so comparing the vectors catches a member that moved as
// well as one that is missing or extra.
std::vector<std::string> chaves(const ordered_json& j)
{
    std::vector<std::string> out;
    for (const auto& [k, v] : j.items())
        out.push_back(k);
    return out;
}

// A receipt without a permit: every rule fails, saying why.
void semGta(const ordered_json& checklist, qint64 recebimento)
{
    // A failed QCOMPARE returns from this helper only; the test is marked as failed but the caller
    // carries on.
    QCOMPARE(checklist["id_recebimento_gado"].get<qint64>(), recebimento);
    // Checked before the loop, because indexing a constant JSON array past its end is undefined.
    QCOMPARE(int(checklist["regras"].size()), 7);
    // The position is part of what is checked: cabecas must be sixth and autenticidade last. The
    // level is not compared, since it depends on the case's configuration and this helper serves
    // several.
    const char* regras[] = {"especie", "finalidade", "destino", "validade", "origem", "cabecas", "autenticidade"};
    for (int i = 0; i < 7; ++i) {
        const auto& r = checklist["regras"][size_t(i)];
        QCOMPARE(r["regra"].get<std::string>(), std::string(regras[i]));
        QCOMPARE(r["situacao"].get<std::string>(), std::string("nao_confere"));
        QCOMPARE(r["motivo"].get<std::string>(), std::string("Recebimento sem GTA."));
    }
}

} // namespace

// The cases share one database and one loopback server. The plant rows are planted once in
// initTestCase; configura then sets the company's options for a case, and init clears the log and
// the permit confirmations between cases. The helpers webhook and nuvem send an order through the
// real senders and hand back the bytes the server received, which the cases compare with the
// constants above.
class TestIntegraGta : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Lives as long as the test object because its address is written into the endpoint rows once,
    // in initTestCase.
    testhttp::Server srv;

    // Sends the order's invoices and returns the bodies in order of arrival, one per invoice. A
    // refusal is only printed as a warning; the case notices it when it compares the number or
    // content of the documents.
    QList<QByteArray> webhook(const char* ordem)
    {
        // A case may send more than once, as ligada does, so bodies left from an earlier send
        // would be counted again without this.
        srv.clear();
        // Each peer has its own form of acceptance: a status of OK here, a result of 1 for the
        // cloud API.
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK","message":"recebido"})"));
        TRecebimentoAnimais w(db);
        const QString r = w.Post_RecebimentoAnimais(QString::fromLatin1(ordem), "I", "N");
        if (r != QLatin1String("OK"))
            qWarning("webhook: %s", qPrintable(r));
        QList<QByteArray> out;
        // Both endpoints point to this one server, so the path tells which peer a request was
        // meant for.
        for (const auto& req : srv.requests())
            if (req.path == "/hooks/recebimento-animais")
                out << req.body;
        return out;
    }

    // Returns the single document sent for the order. With no request, several, or another path,
    // the result is empty, which fails a byte comparison and makes fx::json throw.
    QByteArray nuvem(qint64 ordem)
    {
        srv.clear();
        srv.setDefaultReply(testhttp::Reply::json(R"({"result":1,"status":"Recebimento integrado"})"));
        tBrevantoApi api(db);
        if (!api.integrarRecebimentoGado(ordem, tOperacao::tInsere).result)
            qWarning("cloud API: not accepted");
        const auto reqs = srv.requests();
        // The size is tested first, so reqs[0] is never read from an empty list.
        return reqs.size() == 1 && reqs[0].path == "/api/recebimento" ? reqs[0].body : QByteArray();
    }

    // colunas holds column names, a bar, then SQL values in the same order. "integracao_gta|1"
    // becomes an INSERT into (codigo_empresa, integracao_gta) with SELECT 1, 1. The text goes into
    // the statement as it is, so strings need their own quotes and no value may contain a bar. An
    // empty argument leaves the company without a configuration row.
    void configura(const QString& colunas)
    {
        // The old row goes first, so options from an earlier case can't leak into this one.
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        if (!colunas.isEmpty())
            db::execute(db,
                        QStringLiteral("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, %1) "
                                       "SELECT 1, %2")
                            .arg(colunas.section(u'|', 0, 0), colunas.section(u'|', 1, 1)));
    }

private slots:
    // The order of planting follows the references between rows: base before the permits' species
    // and origin, orders before their receipts and invoices, and both of these before the updates
    // that join them.
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("integra_gta");
        fx::base(db);
        // This url already holds part of the path and the resource adds the rest, whereas the
        // cloud endpoint below has a bare host and a resource starting with a slash. Both ways of
        // splitting a path are thus exercised.
        fx::api(db, 1, "BrevantoWebhooks", srv.baseUrl() + "/hooks");
        fx::recurso(db, 1, 1, "RecebimentoAnimais", "recebimento-animais");
        fx::api(db, 2, "BREVANTOAPI", QStringLiteral("http://127.0.0.1:%1").arg(srv.port()));
        fx::recurso(db, 11, 2, "Recebimento", "/api/recebimento");
        // Both cattle species map to the permit species BOVINA, which is what the especie rule
        // finds on permit 31.
        fx::insert(db, "talmo_pec.especie_gado_gta", {{"id_especie_gado", 1}, {"especie_gta", "BOVINA"}});
        fx::insert(db, "talmo_pec.especie_gado_gta", {{"id_especie_gado", 2}, {"especie_gta", "BOVINA"}});
        // The same code as the permit's codigo_origem, so the origem rule passes for receipt 701.
        fx::insert(db, "talmo_pec.propriedade_rural_exploracao",
                   {{"id_propriedade_rural", 200},
                    {"codigo_exploracao", "MS-500"},
                    {"data_hora", QDateTime(QDate(2026, 1, 2), QTime(9, 0))}});

        // Order 1000: receipt 701 (10 bulls) with invoice 1 and its paper
        // permit; receipt 702 (5 cows) with invoice 2 and no permit.
        fx::ordem(db, 1000, 88011);
        // No weighing id is passed, which is why recebimento_pesagens is expected to be empty.
        fx::recebimento(db, 701, 1000);
        fx::recebimento(db, 702, 1000);
        fx::itemRecebimento(db, 7011, 701, 1, 10);
        fx::itemRecebimento(db, 7021, 702, 2, 5);
        fx::nota(db, 1, 1000, 4, 1101, 1234, "15000.00");
        fx::itemNota(db, 11, 1, 1, 10, "15000.00");
        fx::nota(db, 2, 1000, 4, 1101, 1235, "6000.00");
        fx::itemNota(db, 21, 2, 2, 5, "6000.00");
        // Ties each invoice to its receipt, since the builder leaves that column out. The link
        // decides which receipt's checklist goes with an invoice: 701 with invoice 1, 702 with
        // invoice 2.
        db::execute(db,
                    "UPDATE talmo_pec.nota_fiscal_produtor SET id_recebimento_gado = 701 "
                    "WHERE id_nota_fiscal_produtor = 1");
        db::execute(db,
                    "UPDATE talmo_pec.nota_fiscal_produtor SET id_recebimento_gado = 702 "
                    "WHERE id_nota_fiscal_produtor = 2");
        // The permit hangs on invoice 1 and reaches receipt 701 through it. It is planted as not
        // electronic, and its authenticity starts as a_confirmar.
        fx::insert(db, "talmo_pec.gta_nota_fiscal_produtor",
                   {{"id_gta_nota_fiscal_produtor", 31},
                    {"id_nota_fiscal_produtor", 1},
                    {"serie", "A"},
                    {"numero", 123456},
                    {"uf_emissao", "MS"},
                    {"eletronica", 0},
                    {"especie", "BOVINA"},
                    {"finalidade", "ABATE"},
                    {"codigo_origem", "MS-500"},
                    {"codigo_destino", "MS-9001"},
                    {"data_emissao", QDateTime(QDate(2026, 1, 14), QTime(8, 0))},
                    {"data_validade", QDateTime(QDate(2026, 1, 16), QTime(8, 0))},
                    {"machos_25_36", 6},
                    {"machos_acima_36", 4}});

        // Order 2000: one receipt and its invoice, no permit at all.
        fx::ordem(db, 2000, 88012);
        // Three heads of species 1 and no permit give the order's reason "3 machos recebidos, 0 na
        // GTA.". The invoice gets no items, so the cases on this order compare the permit members
        // and not the whole document.
        fx::recebimento(db, 801, 2000);
        fx::itemRecebimento(db, 8011, 801, 1, 3);
        fx::nota(db, 3, 2000, 4, 1101, 99, "3000.00");
        db::execute(db,
                    "UPDATE talmo_pec.nota_fiscal_produtor SET id_recebimento_gado = 801 "
                    "WHERE id_nota_fiscal_produtor = 3");
    }
    void cleanupTestCase()
    {
        session::resetLanguage();
        // Lets go of this handle before the database is dropped, because Qt expects no
        // QSqlDatabase copy to be in use when a connection is removed.
        db = QSqlDatabase();
        testdb::drop("integra_gta");
    }
    // Qt Test runs this before each test function and again for each data row, so both rows of
    // desligada start with an empty log.
    void init()
    {
        db::execute(db, "DELETE FROM talmo_mat.integracao_log");
        // ligada confirms permit 31; if that stayed, a later run of the same comparison would find
        // confere where a_confirmar is expected.
        db::execute(db, "DELETE FROM talmo_pec.gta_autenticidade");
        integracao::setTemposLimite({});
    }

    // Two ways of being off: no configuration row at all, and a row where integracao_gta is 0
    // while the other permit options are set. The second shows that the rules' levels alone don't
    // bring the section into the documents.
    void desligada_data()
    {
        QTest::addColumn<QString>("colunas");
        QTest::newRow("sem configuração") << QString();
        QTest::newRow("tudo mais ligado")
            << QStringLiteral("integracao_gta, estabelecimento_gta, gta_campos, regra_gta_especie, "
                              "regra_gta_finalidade, regra_gta_destino, regra_gta_validade, regra_gta_origem, "
                              "regra_gta_cabecas, regra_gta_autenticidade|0, 'MS-9001', 1, 2, 2, 2, 2, 2, 2, 1");
    }
    void desligada()
    {
        QFETCH(QString, colunas);
        configura(colunas);
        const auto docs = webhook("1000");
        // Stops the case before the indexing below if a document is missing.
        QCOMPARE(docs.size(), 2);
        // Raw bytes are compared, without parsing, so a change in spacing, member order or number
        // format fails too.
        QCOMPARE(docs[0], kWebhookNota1);
        QCOMPARE(docs[1], kWebhookNota2);
        const QByteArray n = nuvem(1000);
        QCOMPARE(n, kNuvem);
    }

    // On: the peers' members as they were and in their order, then the
    // section; the same checklists in both documents.
    void ligada()
    {
        // Only two rules get a level, 2 and 1. The other five are left out of the row and are
        // expected as desligada in the checklists.
        configura(QStringLiteral("integracao_gta, estabelecimento_gta, regra_gta_especie, regra_gta_autenticidade|"
                                 "1, 'MS-9001', 2, 1"));
        auto docs = webhook("1000");
        QCOMPARE(docs.size(), 2);
        ordered_json d1 = fx::json(docs[0]);
        // The new members must come last, after dados, and at the top level of the document.
        QCOMPARE(chaves(d1),
                 (std::vector<std::string>{"documento", "operacao", "id_integracao", "dados", "gta", "checklist_gta"}));
        // Copies, not references: the members are erased from d1 just below, which would leave a
        // reference dangling.
        const ordered_json gta1 = d1["gta"];
        const ordered_json checklist1 = d1["checklist_gta"];
        d1.erase("gta");
        d1.erase("checklist_gta");
        // With the section removed, what remains must equal the document sent while the option is
        // off, down to the byte.
        QCOMPARE(corpo(d1), kWebhookNota1);
        QCOMPARE(corpo(gta1), kGtaWebhook);
        // Each webhook document carries the checklist of its own invoice's receipt, then the
        // order's.
        QCOMPARE(int(checklist1.size()), 2);
        QCOMPARE(corpo(checklist1[0]), kChecklist701);
        QCOMPARE(corpo(checklist1[1]), kChecklistOrdem);

        // The invoice of the receipt without a permit says so.
        ordered_json d2 = fx::json(docs[1]);
        // An empty list, although the same order has a permit on invoice 1: the webhook lists the
        // permits of the invoice being sent.
        QCOMPARE(d2["gta"].dump(), std::string("[]"));
        QCOMPARE(int(d2["checklist_gta"].size()), 2);
        semGta(d2["checklist_gta"][0], 702);
        QCOMPARE(corpo(d2["checklist_gta"][1]), kChecklistOrdem);
        d2.erase("gta");
        d2.erase("checklist_gta");
        QCOMPARE(corpo(d2), kWebhookNota2);

        ordered_json n = fx::json(nuvem(1000));
        // The permit lists are appended after the seven existing ones, which keep their places.
        QCOMPARE(chaves(n),
                 (std::vector<std::string>{"cnpj", "recebimento", "recebimento_item", "recebimento_curral",
                                           "recebimento_pesagens", "recebimento_npr", "recebimento_npr_item",
                                           "recebimento_gta", "recebimento_checklist_gta"}));
        QCOMPARE(corpo(n["recebimento_gta"]), kGtaNuvem);
        const ordered_json checklists = n["recebimento_checklist_gta"];
        // Two receipts and the order: the cloud document covers them all at once, so it has one
        // checklist more than each webhook document.
        QCOMPARE(int(checklists.size()), 3);
        QCOMPARE(corpo(checklists[0]), kChecklist701);
        semGta(checklists[1], 702);
        QCOMPARE(corpo(checklists[2]), kChecklistOrdem);
        n.erase("recebimento_gta");
        n.erase("recebimento_checklist_gta");
        QCOMPARE(corpo(n), kNuvem);

        // The paper permit confirmed: its rule passes, and the permit says
        // by whom and when.
        ChecklistGta::confirmaAutenticidade(db, 31, QStringLiteral("ANA"), QDateTime(QDate(2026, 1, 15), QTime(6, 10)));
        // value(0) gives an empty body when nothing arrived, and parsing that throws; operator[]
        // on an empty list would be out of range.
        d1 = fx::json(webhook("1000").value(0));
        QCOMPARE(d1["gta"][0]["usuario_autenticidade"].get<std::string>(), std::string("ANA"));
        QCOMPARE(d1["gta"][0]["data_autenticidade"].get<std::string>(), std::string("2026-01-15 06:10:00"));
        // Index 6 is the last of the seven rules. The reference stays valid because d1 is not
        // changed again in this case.
        const auto& autenticidade = d1["checklist_gta"][0]["regras"][6];
        QCOMPARE(autenticidade["regra"].get<std::string>(), std::string("autenticidade"));
        QCOMPARE(autenticidade["situacao"].get<std::string>(), std::string("confere"));
        // Confirming changes the situation and not the level, which still comes from the
        // configuration.
        QCOMPARE(autenticidade["nivel"].get<std::string>(), std::string("aviso"));
        n = fx::json(nuvem(1000));
        // This member is absent from the cloud document until the permit is confirmed.
        QCOMPARE(n["recebimento_gta"][0]["usuario_autenticidade"].get<std::string>(), std::string("ANA"));
        // Both peers must receive the same checklist after the confirmation as well.
        QCOMPARE(corpo(n["recebimento_checklist_gta"][0]), corpo(d1["checklist_gta"][0]));
    }

    // An order without any permit: empty lists, never a missing member.
    void ordemSemGta()
    {
        // Only the switch is set, so the rules have no level and the head count below is expected
        // as desligada.
        configura(QStringLiteral("integracao_gta|1"));
        const auto docs = webhook("2000");
        QCOMPARE(docs.size(), 1);
        const ordered_json d = fx::json(docs[0]);
        QCOMPARE(d["gta"].dump(), std::string("[]"));
        // One receipt plus the order.
        QCOMPARE(int(d["checklist_gta"].size()), 2);
        semGta(d["checklist_gta"][0], 801);
        QCOMPARE(d["checklist_gta"][1].dump(),
                 std::string(R"({"id_ordem_compra_gado":2000,"regras":[{"regra":"cabecas","situacao":"nao_confere",)"
                             R"("motivo":"3 machos recebidos, 0 na GTA.","nivel":"desligada"}]})"));

        const ordered_json n = fx::json(nuvem(2000));
        QCOMPARE(n["recebimento_gta"].dump(), std::string("[]"));
        QCOMPARE(int(n["recebimento_checklist_gta"].size()), 2);
        semGta(n["recebimento_checklist_gta"][0], 801);
        // Compared with the webhook's own text, so the two documents can't drift apart in the
        // order's checklist.
        QCOMPARE(n["recebimento_checklist_gta"][1].dump(), d["checklist_gta"][1].dump());
    }

    // The screens read the reasons in the session's language; the peers
    // always get them as written.
    void motivoComoEscrito()
    {
        configura(QStringLiteral("integracao_gta|1"));
        // Language 3 shows the reasons in English, as the comparison with the screen text below
        // confirms.
        session::setLanguage(3);
        // A failed QCOMPARE returns early, so the language is restored by a guard and not by a
        // last line. Otherwise the following cases would run in the wrong language.
        auto volta = qScopeGuard([] { session::resetLanguage(); });
        // Calls the checklist directly for receipt 801, without a peer, to prove that the
        // session's language is in effect. Without this check the comparisons below could pass
        // merely because the language had not changed.
        const auto tela = ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, 801, {}));
        QCOMPARE(tela.at(0).motivo, QStringLiteral("Receipt without a GTA."));
        const ordered_json d = fx::json(webhook("2000").value(0));
        // Runs while the session is still in language 3, and semGta expects the Portuguese reason
        // for each of the seven rules.
        semGta(d["checklist_gta"][0], 801);
        QCOMPARE(d["checklist_gta"][1]["regras"][0]["motivo"].get<std::string>(),
                 std::string("3 machos recebidos, 0 na GTA."));
    }
};

// Starts a QCoreApplication, so the test needs no display while the event loop for the loopback
// server is still available.
QTEST_GUILESS_MAIN(TestIntegraGta)
#include "test_integra_gta.moc"
