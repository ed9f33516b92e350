// The cloud API client against a real loopback server: which lines send,
// what they send, how answers are judged, the offline queue and its
// re-running, and the log in the caller's transaction.
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "integration/brevantoapi.h"
#include "integration/requisicao.h"
#include "support/httpserver.h"
#include "support/testdb.h"
#include "test_integra_fixture.h"

#include <QElapsedTimer>
#include <QtTest>

using nlohmann::ordered_json;

// Each operation is checked from three sides: the result handed to the caller, the request the
// loopback server received and the row left in the log. One fixture is loaded once into the shared
// database, and init resets the server's answer and the line's mode before each test. Tests that
// change other settings do it inside a transaction they roll back, or restore the value with a
// guard, because the next test reads the same rows.
class TestIntegraApi : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Built together with the test object, so its port is already known when initTestCase writes
    // the API's address.
    testhttp::Server srv;
    // The answer init sets for each test. The number 1 in result makes the operation a success,
    // and the status text becomes its message.
    const QByteArray ok = R"({"result":1,"status":"Recebimento integrado"})";
    const QDate abate{2026, 1, 15};

    // Turns a raised integracao::Erro into its message, so that a test can compare it as text.
    // When nothing is raised the marker comes back, which makes the comparison fail with a
    // readable value. Exceptions of other types pass through to the test framework.
    QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const integracao::Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("<nenhum erro>");
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("integra_api");
        fx::base(db);
        fx::api(db, 2, "BREVANTOAPI", QStringLiteral("http://127.0.0.1:%1").arg(srv.port()));
        fx::recurso(db, 11, 2, "Recebimento", "/api/recebimento");
        fx::recurso(db, 12, 2, "EscalaAbate", "/api/escala-abate");
        fx::recurso(db, 13, 2, "PesagemAbate", "/api/pesagem-abate");
        fx::insert(db, "talmo_pcp.brevantoapi_contingencia",
                   {{"id_brevantoapi_contingencia", 1},
                    {"id_linha_producao", 10},
                    {"data_fim", QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0))}});
        fx::insert(db, "talmo_pcp.brevantoapi_contingencia",
                   {{"id_brevantoapi_contingencia", 2}, {"id_linha_producao", 10}});
        fx::insert(db, "talmo_pcp.brevantoapi_contingencia",
                   {{"id_brevantoapi_contingencia", 3}, {"id_linha_producao", 10}});

        // Order 5000 has the integration id 88011. The payloads carry 88011 while the log keeps
        // 5000, so the two numbers must stay different for the tests to tell them apart.
        fx::ordem(db, 5000, 88011, abate);
        // Of the two receipts of the order only 501 has a weighing. Receipt 502 shows that an
        // empty column is left out of the payload and that the weighings section then has one
        // entry, not two.
        fx::recebimento(db, 501, 5000, 601);
        fx::recebimento(db, 502, 5000);
        fx::itemRecebimento(db, 5011, 501, 1, 10);
        fx::itemRecebimento(db, 5012, 502, 2, 5);
        fx::insert(db, "talmo_pec.lote_abate",
                   {{"id_lote_abate", 801},
                    {"id_ordem_compra_gado", 5000},
                    {"data", abate},
                    {"sequencia", 1},
                    {"numero_lote", 12},
                    {"situacao_lote", "C"}});
        fx::insert(db, "talmo_pec.lote_abate_curral",
                   {{"id_lote_abate_curral", 9001},
                    {"id_item_recebimento_gado", 5011},
                    {"id_lote_abate", 801},
                    {"numero_curral", 3},
                    {"quantidade", 10},
                    {"situacao", "C"},
                    {"rastreado", 0}});
        // The weights are given as decimals. The weighing test compares the text 130.25, so a
        // value that lost digits on its way through the database would show.
        fx::insert(db, "talmo_pec.carcaca_pesagem",
                   {{"id_carcaca_pesagem", 1},
                    {"id_lote_abate", 801},
                    {"id_especie_gado", 1},
                    {"carcaca1", 1},
                    {"peso1", fx::dec("130.25")},
                    {"peso2", fx::dec("129.75")}});
        fx::nota(db, 51, 5000);
        fx::itemNota(db, 511, 51, 1, 10, "15000.00");
        // Serves two tests: one expects the missing id to raise, the other that a line without the
        // API never gets as far as looking at it.
        fx::ordem(db, 5001); // no integration id
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("integra_api");
    }
    void init()
    {
        // QtTest calls init before each data row as well. The exact counts of requests and log
        // rows in the tests depend on starting from this state.
        fx::recomeca(db, srv, ok);
        // Some tests change these two columns outside a transaction and leave them changed, so
        // they are put back here and not at the end of those tests.
        db::execute(db,
                    "UPDATE talmo_pcp.linha_producao SET utiliza_integ_api_brevanto = 1, modo_operacao_integracao = 0");
    }

    void linhaSemApi()
    {
        // Order 5001 would raise for its missing integration id if the line used the API. That no
        // error comes shows that the line is checked first.
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET utiliza_integ_api_brevanto = 0");
        tBrevantoApi api(db);
        const TResultado r = api.integrarRecebimentoGado(5001, tOperacao::tInsere); // even without an integration id
        // A skipped operation gives result false without an error. The empty situation is what
        // tells it from a refusal, which carries "Falha na Execução".
        QVERIFY(!r.result);
        QVERIFY(r.jsonEnvio.isEmpty() && r.situacaoIntegracao.isEmpty());
        api.integrarEscalaAbate(abate, tOperacao::tInsere);
        QCOMPARE(srv.requestCount(), 0);
        QCOMPARE(fx::logs(db).size(), 0);
    }

    void semIdIntegracao()
    {
        tBrevantoApi api(db);
        // The same call as in linhaSemApi, now with the API switched on for the line. The error
        // comes before anything is sent.
        QCOMPARE(erroDe([&] { api.integrarRecebimentoGado(5001, tOperacao::tInsere); }),
                 QString("Ordem de Compra Integração não Informada!"));
        QCOMPARE(srv.requestCount(), 0);
    }

    // A company whose CNPJ carries letters is identified by them: the
    // document keeps its letters and digits, without the punctuation.
    void cnpjAlfanumerico()
    {
        db::execute(db, "UPDATE talmo_fis.empresa SET cgc = '12.ABC.345/01DE-35' WHERE codigo_empresa = 1");
        // The change is made outside a transaction, and a failing QCOMPARE leaves the function at
        // once. The guard restores the old document on that way out too, since other tests compare
        // it.
        auto volta = qScopeGuard([&] {
            db::execute(db, "UPDATE talmo_fis.empresa SET cgc = '12.345.678/0001-95' WHERE codigo_empresa = 1");
        });
        tBrevantoApi api(db);
        QVERIFY(api.integrarRecebimentoGado(5000, tOperacao::tInsere).result);
        QVERIFY(api.integrarPesagensAbate(801, abate, tOperacao::tInsere).result);
        const auto reqs = srv.requests();
        QCOMPARE(reqs.size(), 2);
        // From 12.ABC.345/01DE-35 the dots, the slash and the hyphen go and 14 characters remain:
        // 12ABC34501DE35. The receipt and the weighings are both checked, so neither may strip the
        // letters.
        QCOMPARE(fx::json(reqs[0].body)["cnpj"].dump(), std::string(R"([{"cnpj":"12ABC34501DE35"}])"));
        QCOMPARE(fx::json(reqs[1].body)["cnpj"][0]["cnpj"].get<std::string>(), std::string("12ABC34501DE35"));
    }

    void enviarRecebimento()
    {
        tBrevantoApi api(db);
        const TResultado r = api.integrarRecebimentoGado(5000, tOperacao::tInsere);
        QVERIFY(r.result);
        QCOMPARE(r.situacaoIntegracao, QString("Executada"));
        QCOMPARE(r.mensagemRetorno, QString("Recebimento integrado"));
        QCOMPARE(r.jsonRetorno, QString::fromUtf8(ok));

        QCOMPARE(srv.requestCount(), 1);
        // The count is checked first, because indexing an empty list of requests would be out of
        // range.
        const testhttp::Request req = srv.requests()[0];
        QCOMPARE(req.method, QByteArray("PUT"));
        QCOMPARE(req.path, QByteArray("/api/recebimento"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // Basic authentication is the user, a colon and the password, encoded together in Base64.
        QCOMPARE(req.header("Authorization"), "Basic " + QByteArray("talmo:s3nh@-Secreta").toBase64());
        // The text returned to the caller is exactly the body that was sent, and further down the
        // log row is held to the same text. The three must come from one serialisation.
        QCOMPARE(QString::fromUtf8(req.body), r.jsonEnvio);

        const ordered_json d = fx::json(req.body);
        // ordered_json keeps the members in the order they arrived, so this list checks the order
        // of the sections as well as their names. A plain json object would sort them and hide a
        // change of order.
        QStringList secoes;
        for (auto it = d.begin(); it != d.end(); ++it)
            secoes << QString::fromStdString(it.key());
        QCOMPARE(secoes,
                 QStringList({"cnpj", "recebimento", "recebimento_item", "recebimento_curral", "recebimento_pesagens",
                              "recebimento_npr", "recebimento_npr_item"}));
        QCOMPARE(d["cnpj"].dump(), std::string(R"([{"cnpj":"12345678000195"}])"));
        QCOMPARE(d["recebimento"].size(), size_t(2));
        const ordered_json& rec = d["recebimento"][0];
        QCOMPARE(rec.begin().key(), std::string("id_recebimento_gado"));
        QCOMPARE(rec["id_recebimento_gado"].get<int>(), 501);
        // A date without a time is sent with midnight added, while the arrival below keeps its
        // 05:45.
        QCOMPARE(rec["data_emissao"].get<std::string>(), std::string("2026-01-15 00:00:00"));
        QCOMPARE(rec["data_chegada"].get<std::string>(), std::string("2026-01-15 05:45:00"));
        // Comparing the dumped text also checks the type: a string would show quotes, and a value
        // with padding would read 120.50.
        QCOMPARE(rec["km_recebimento"].dump(), std::string("120.5"));
        QCOMPARE(rec["tempo_viagem"].get<std::string>(), std::string("02:30"));
        QCOMPARE(rec["id_ordem_compra_integracao"].get<int>(), 88011);
        QCOMPARE(rec["data_abate"].get<std::string>(), std::string("2026-01-15 00:00:00"));
        QVERIFY(!rec.contains("observacao")); // empty columns are left out
        // Receipt 502 was created without a weighing, so the member is absent and not null.
        QVERIFY(!d["recebimento"][1].contains("id_pesagem_gado"));
        QCOMPARE(d["recebimento_item"].size(), size_t(2));
        QCOMPARE(d["recebimento_curral"][0]["numero_curral"].get<int>(), 3);
        QCOMPARE(d["recebimento_pesagens"].size(), size_t(1));
        QCOMPARE(d["recebimento_pesagens"][0]["peso_liquido"].get<int>(), 20000);
        QCOMPARE(d["recebimento_npr"][0]["id_nota_fiscal_produtor"].get<int>(), 51);
        // The fixture stores 15000.00 as a decimal, and the payload carries it as a number.
        QCOMPARE(d["recebimento_npr_item"][0]["valor"].get<int>(), 15000);

        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].recurso, 11);
        // The text names the operation and the kind of key. A re-run starts from a stored row like
        // this one, as resolverExclusaoEscala shows, so the wording is part of the stored data.
        QCOMPARE(rows[0].identificador, QString("enviarRecebimento (Ordem Compra Gado)"));
        // The log has the local order number, not the 88011 that went out in the payload.
        QCOMPARE(rows[0].chave.toLongLong(), 5000);
        QCOMPARE(rows[0].situacao, QString("Executada"));
        QCOMPARE(rows[0].envio, r.jsonEnvio);
        QCOMPARE(rows[0].retorno, r.jsonRetorno);
        QCOMPARE(rows[0].mensagem, QString("Recebimento integrado"));
    }

    void respostas_data()
    {
        // status and corpo are what the server answers. erro is the message the caller catches,
        // while situacao and mensagem are what the log row must hold.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("erro"); // empty: nothing raised
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("result 1") << 200 << ok << ""
                                  << "Executada"
                                  << "Recebimento integrado";
        // The HTTP status is 200 here, yet the operation fails: the number in result decides, and
        // the status text is raised as the error.
        QTest::newRow("result 0") << 200 << QByteArray(R"({"result":0,"status":"Ordem inexistente"})")
                                  << "Ordem inexistente"
                                  << "Falha na Execução"
                                  << "Ordem inexistente";
        // A body that is not JSON is a refusal whose message is the whole body.
        QTest::newRow("texto") << 200 << QByteArray("Serviço indisponível") << "Serviço indisponível"
                               << "Falha na Execução"
                               << "Serviço indisponível";
        // A refusal without a message does not raise: the result says it.
        QTest::newRow("sem status") << 200 << QByteArray(R"({"result":0})") << ""
                                    << "Falha na Execução"
                                    << "";
        QTest::newRow("vazia") << 200 << QByteArray() << ""
                               << "Falha na Execução"
                               << "";
        // Only the number 1 is accepted. The same digit as a string counts as a refusal.
        QTest::newRow("result texto") << 200 << QByteArray(R"({"result":"1","status":"aceito?"})") << "aceito?"
                                      << "Falha na Execução"
                                      << "aceito?";
        // The peer's NUL is kept as an escape in the log and in the message.
        QTest::newRow("texto com NUL") << 200 << QByteArray("Servi\0o fora", 12) << "Servi\\u0000o fora"
                                       << "Falha na Execução"
                                       << "Servi\\u0000o fora";
        // Within the raw string the escape is plain text for the JSON reader, which turns it into
        // a real NUL. The message must show it as an escape again.
        QTest::newRow("status com NUL") << 200 << QByteArray(R"({"result":0,"status":"Ordem\u0000inexistente"})")
                                        << "Ordem\\u0000inexistente"
                                        << "Falha na Execução"
                                        << "Ordem\\u0000inexistente";
        // The message is three pieces joined without separators: the fixed text, the path of the
        // resource and the body of the answer.
        QTest::newRow("status 500") << 500 << QByteArray("erro interno")
                                    << "Erro na requisição/api/recebimentoerro interno"
                                    << "Falha na Execução"
                                    << "Erro na requisição/api/recebimentoerro interno";
    }
    void respostas()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, erro);
        QFETCH(QString, situacao);
        QFETCH(QString, mensagem);
        srv.setDefaultReply(testhttp::Reply::json(corpo, status));
        tBrevantoApi api(db);
        TResultado r;
        QString raised;
        // The error is caught here, not left to the framework, because the log row has to be
        // checked after the throw as well.
        try {
            r = api.integrarRecebimentoGado(5000, tOperacao::tInsere);
        } catch (const integracao::Erro& e) {
            raised = e.mensagem();
        }
        QCOMPARE(raised, erro);
        // After an error r still has its initial value, so it is compared only for rows that
        // expect none.
        if (erro.isEmpty())
            QCOMPARE(r.result, situacao == QLatin1String("Executada"));
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1); // written before the error is raised
        QCOMPARE(rows[0].situacao, situacao);
        // A refusal of a new operation is a record that outlives the
        // caller's rollback: it says so, and is not pending.
        if (situacao == QStringLiteral("Falha na Execução")) {
            // The note about the reversal is added after the message, hence startsWith. For the
            // rows with an empty message that part is true for any text, and the check for the
            // note does the work.
            QVERIFY2(rows[0].mensagem.startsWith(mensagem) && rows[0].mensagem.contains("operação revertida"),
                     qPrintable(rows[0].mensagem));
            QCOMPARE(rows[0].resolve.toInt(), 0);
        } else {
            QCOMPARE(rows[0].mensagem, mensagem);
        }
    }

    // A successful operation is logged on the caller's own connection: the row is visible inside
    // the transaction and goes away with the rollback, together with the work it describes.
    void logNaTransacaoDoChamador()
    {
        {
            db::Transaction tx(db);
            tBrevantoApi api(db);
            api.integrarRecebimentoGado(5000, tOperacao::tInsere);
            QCOMPARE(fx::logs(db).size(), 1);
            tx.rollback();
        }
        QCOMPARE(fx::logs(db).size(), 0);
    }

    void offline_data()
    {
        QTest::addColumn<bool>("periodoAberto");
        QTest::newRow("periodo aberto") << true;
        QTest::newRow("sem periodo") << false;
    }
    void offline()
    {
        QFETCH(bool, periodoAberto);
        // The mode and the periods are changed inside a transaction that is rolled back at the
        // end, so the open periods 2 and 3 are there for the next row.
        db::Transaction tx(db);
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 2");
        // Gives an end date to all the periods, which leaves none open.
        if (!periodoAberto)
            db::execute(db, "UPDATE talmo_pcp.brevantoapi_contingencia SET data_fim = :d",
                        {{"d", QDateTime::currentDateTime()}});
        tBrevantoApi api(db);
        const TResultado r = api.integrarRecebimentoGado(5000, tOperacao::tInsere);
        // Being queued counts as success for the caller, although the server has received nothing.
        // The situation "Offline" marks the difference.
        QVERIFY(r.result);
        QCOMPARE(r.situacaoIntegracao, QString("Offline"));
        QVERIFY(r.jsonRetorno.isEmpty());
        QCOMPARE(srv.requestCount(), 0);
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].identificador, QString("enviarRecebimento (Ordem Compra Gado)"));
        QCOMPARE(rows[0].situacao, QString("Offline"));
        QCOMPARE(rows[0].envio, r.jsonEnvio);
        // The payload is built in full before it is queued, down to the last section, so the log
        // row has all that a later sending needs.
        QVERIFY(fx::json(rows[0].envio.toUtf8()).contains("recebimento_npr_item"));
        // A null column reads as 0, so 0 stands for no period. With periods open, the choice is 3
        // and not 2.
        QCOMPARE(rows[0].contingencia.toLongLong(), periodoAberto ? 3 : 0);
        tx.rollback();
    }

    void recursoAusente()
    {
        db::Transaction tx(db);
        // Only the first letter changes, and the resource is no longer found: its name is matched
        // with regard to case.
        db::execute(
            db,
            "UPDATE talmo_mat.integracao_recurso SET nome_recurso = 'recebimento' WHERE id_integracao_recurso = 11");
        {
            tBrevantoApi api(db);
            QCOMPARE(erroDe([&] { api.integrarRecebimentoGado(5000, tOperacao::tInsere); }),
                     QString("Recurso Recebimento não parametrizado na BrevantoAPI! Por forvor verifique"));
        }
        // Without the endpoint at all, the operation is skipped silently.
        db::execute(db, "DELETE FROM talmo_mat.integracao_recurso");
        db::execute(db, "DELETE FROM talmo_mat.integracao_api");
        // A new client, built after the deletion, so nothing the first one may have read takes
        // part.
        tBrevantoApi api(db);
        const TResultado r = api.integrarRecebimentoGado(5000, tOperacao::tInsere);
        QVERIFY(r.situacaoIntegracao.isEmpty());
        QCOMPARE(srv.requestCount(), 0);
        QCOMPARE(fx::logs(db).size(), 0);
        tx.rollback();
    }

    void retirada()
    {
        // A withdrawal goes to the same path as the sending. The method tells them apart: PUT
        // sends and POST withdraws.
        tBrevantoApi api(db);
        QVERIFY(api.integrarRecebimentoGado(5000, tOperacao::tDelete).result);
        QCOMPARE(srv.requestCount(), 1);
        QCOMPARE(srv.requests()[0].method, QByteArray("POST"));
        QCOMPARE(srv.requests()[0].path, QByteArray("/api/recebimento"));
        // The member is named after the order but its value is the integration id, 88011. The log
        // below keeps 5000 as the key.
        QCOMPARE(srv.requests()[0].body, QByteArray(R"({"id_ordem_compra_gado":88011})"));
        const auto rows = fx::logs(db);
        QCOMPARE(rows[0].identificador, QString("excluirRecebimento (Ordem Compra Gado)"));
        QCOMPARE(rows[0].chave.toLongLong(), 5000);
    }

    void escalaEPesagens()
    {
        tBrevantoApi api(db);
        // Three operations on one client, so the requests and log rows are read by position:
        // schedule, weighings, then the withdrawal of the weighings.
        QVERIFY(api.integrarEscalaAbate(abate, tOperacao::tInsere).result);
        QVERIFY(api.integrarPesagensAbate(801, abate, tOperacao::tInsere).result);
        QVERIFY(api.integrarPesagensAbate(801, abate, tOperacao::tDelete).result);
        const auto reqs = srv.requests();
        QCOMPARE(reqs.size(), 3);
        QCOMPARE(reqs[0].method + ' ' + reqs[0].path, QByteArray("PUT /api/escala-abate"));
        const ordered_json escala = fx::json(reqs[0].body);
        QCOMPARE(escala["lote_abate"][0]["id_lote_abate"].get<int>(), 801);
        QCOMPARE(escala["lote_abate"][0]["data"].get<std::string>(), std::string("2026-01-15 00:00:00"));
        QCOMPARE(escala["lote_abate_curral"][0]["id_lote_abate_curral"].get<int>(), 9001);
        QCOMPARE(reqs[1].method + ' ' + reqs[1].path, QByteArray("PUT /api/pesagem-abate"));
        const ordered_json pesagens = fx::json(reqs[1].body);
        QCOMPARE(pesagens["cnpj"][0]["cnpj"].get<std::string>(), std::string("12345678000195"));
        QCOMPARE(pesagens["lote_abate"][0]["id_ordem_compra_integracao"].get<int>(), 88011);
        QCOMPARE(pesagens["carcaca_pesagem"][0]["peso1"].dump(), std::string("130.25"));
        // The withdrawal of weighings is identified by the lot's local id, 801, unlike that of a
        // receipt, which uses the integration id.
        QCOMPARE(reqs[2].method + ' ' + reqs[2].body, QByteArray(R"(POST {"id_lote_abate":801})"));
        const auto rows = fx::logs(db);
        QCOMPARE(rows[0].identificador, QString("enviarEscalaAbate (Data Abate)"));
        // The key of a schedule is a date, so it goes as day/month/year into the text key column.
        // The lot's id goes into the numeric one.
        QCOMPARE(rows[0].chaveCaracter.toString(), QString("15/01/2026"));
        QCOMPARE(rows[1].identificador, QString("enviarPesagensAbate (id_lote_abate)"));
        QCOMPARE(rows[1].chave.toLongLong(), 801);
    }

    // A logged schedule withdrawal is re-run from its date key, online,
    // whatever the line says, and logged as resolved in the same period.
    void resolverExclusaoEscala()
    {
        // In mode 1 a new operation would be queued, as portaAusente shows. The re-run must send
        // all the same.
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 1");
        // Builds by hand the row that an offline withdrawal would have left, so the re-run is
        // tested apart from the queueing. The key 20/01/2026 is what has to become 2026-01-20
        // 00:00:00 in the body.
        routines::LogEntry e;
        e.idIntegracaoRecurso = 12;
        e.identificador = "excluirEscalaAbate (Data Abate)";
        e.chave = "20/01/2026";
        e.situacao = "Offline";
        e.jsonEnvio = R"({"data_abate":"2026-01-20 00:00:00"})";
        e.idBrevantoApiContingencia = 3;
        // The id of the new row is the only thing handed to resolverIntegracao, so the rest must
        // be read back from the log.
        const qint64 id = routines::inserirLog(db, e);
        tBrevantoApi api(db);
        const TResultado r = api.resolverIntegracao(id);
        QVERIFY(r.result);
        QCOMPARE(r.situacaoIntegracao, QString("Resolvido"));
        QCOMPARE(srv.requestCount(), 1);
        QCOMPARE(srv.requests()[0].method + ' ' + srv.requests()[0].path, QByteArray("POST /api/escala-abate"));
        QCOMPARE(srv.requests()[0].body, QByteArray(R"({"data_abate":"2026-01-20 00:00:00"})"));
        const auto rows = fx::logs(db);
        // The re-run adds a row of its own next to the queued one.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].identificador, QString("excluirEscalaAbate (Data Abate)"));
        QCOMPARE(rows[1].chaveCaracter.toString(), QString("20/01/2026"));
        QCOMPARE(rows[1].situacao, QString("Resolvido"));
        QCOMPARE(rows[1].contingencia.toLongLong(), 3);

        // The next operation of the same client is judged normally again.
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 0");
        QCOMPARE(api.integrarRecebimentoGado(5000, tOperacao::tInsere).situacaoIntegracao, QString("Executada"));
    }

    void tempoEsgotado()
    {
        integracao::setTemposLimite({2000, 100}); // the reply waits 4 s: only the read limit can end it
        testhttp::Reply lenta = testhttp::Reply::json(ok);
        // Four seconds is well above the limit and above the 3000 ms checked below, so an elapsed
        // time under 3000 can only mean that the client gave up by itself.
        lenta.delayMs = 4000;
        srv.queueReply(lenta);
        tBrevantoApi api(db);
        QElapsedTimer t;
        t.start();
        // The same three-part message as for an HTTP error, with the reason for the timeout in
        // place of a body.
        QCOMPARE(erroDe([&] { api.integrarRecebimentoGado(5000, tOperacao::tInsere); }),
                 QString("Erro na requisição/api/recebimentoRead timed out."));
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(fx::logs(db)[0].situacao, QString("Falha na Execução"));
    }

    // A URL without a port no longer stops the client from being created:
    // only an operation that sends needs it.
    void portaAusente()
    {
        db::Transaction tx(db);
        db::execute(db, "UPDATE talmo_mat.integracao_api SET url = 'http://127.0.0.1' WHERE id_integracao_api = 2");
        // The constructor must not raise, so it stands outside the expected error. The missing
        // port is reported by the operation that first needs it.
        tBrevantoApi api(db);
        QCOMPARE(erroDe([&] { api.integrarRecebimentoGado(5000, tOperacao::tInsere); }), tBrevantoApi::MensagemPorta);
        // The text is compared in full and not just through the constant, so a change to the
        // constant is noticed here.
        QCOMPARE(tBrevantoApi::MensagemPorta,
                 QString("Porta de comunicação não detectada na url BrevantoAPI\" Por favor verifique"));
        // Queueing an operation needs no port, so the same address is accepted in this mode.
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 1");
        QCOMPARE(api.integrarRecebimentoGado(5000, tOperacao::tInsere).situacaoIntegracao, QString("Offline"));
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET utiliza_integ_api_brevanto = 0");
        // With the API switched off for the line, the operation is skipped before the address
        // matters.
        QVERIFY(api.integrarRecebimentoGado(5000, tOperacao::tInsere).situacaoIntegracao.isEmpty());
        QCOMPARE(srv.requestCount(), 0);
        tx.rollback();
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIntegraApi)
#include "test_integra_api.moc"
