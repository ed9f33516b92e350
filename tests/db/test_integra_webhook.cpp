// The animal-receiving webhook: one document per producer invoice, posted to
// a real loopback endpoint, and what the caller gets back.
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "integration/conexao.h"
#include "integration/recebimentoanimais.h"
#include "integration/requisicao.h"
#include "support/httpserver.h"
#include "support/testdb.h"
#include "test_integra_fixture.h"

#include <QElapsedTimer>
#include <QtTest>

using nlohmann::ordered_json;

// Drives TRecebimentoAnimais against one database and one local HTTP server, both shared by all
// the slots. initTestCase() fills them once; Qt then runs init() before each test function and
// data row, and the tests count requests and log rows from zero. A test that needs other rows
// inserts them inside a transaction and rolls it back, so orders 1000, 3000 and 4000 stay as first
// written.
class TestIntegraWebhook : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    testhttp::Server srv;
    // The answer of an endpoint that accepts: falhaDeUmaNota() queues a refusal in front of it, so
    // the refusal meets the first request and this one meets the next.
    const QByteArray ok = R"({"status":"OK","message":"recebido"})";

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("integra_webhook");
        fx::base(db);
        // The API's URL and the resource's path are stored apart and joined with a slash when
        // posting: "/hooks" and "recebimento-animais" give the "/hooks/recebimento-animais" that
        // duasNotas() expects.
        fx::api(db, 1, "BrevantoWebhooks", srv.baseUrl() + "/hooks");
        fx::recurso(db, 1, 1, "RecebimentoAnimais", "recebimento-animais");
        // Order 1000: an invoice with two items, and a GTA without property
        // and without items.
        fx::ordem(db, 1000);
        // Invoice 1 of order 1000, model 4, operation nature 1101, number 1234. Its two items add
        // up to its total: 15000 + 4000 = 19000.
        fx::nota(db, 1, 1000, 4, 1101, 1234, "19000.00");
        fx::itemNota(db, 11, 1, 1, 10, "15000.00");
        fx::itemNota(db, 12, 1, 2, 3, "4000.00");
        fx::nota(db, 2, 1000, 7, 2901, 777, "0", QVariant());
        // Order 3000: an item without head.
        fx::ordem(db, 3000);
        fx::nota(db, 3, 3000, 5, 1101, 55, "100.00");
        // Zero head with a total of 100.00: the unit price is total over quantity, so this row is
        // the division by zero that quantidadeZero() looks at.
        fx::itemNota(db, 31, 3, 1, 0, "100.00");
        // Order 4000: no invoice.
        fx::ordem(db, 4000);
    }
    void cleanupTestCase()
    {
        // The member's handle goes first: a QSqlDatabase copy still held keeps the connection in
        // use while the database is being dropped.
        db = QSqlDatabase();
        testdb::drop("integra_webhook");
    }
    void init() { fx::recomeca(db, srv, ok); }

    void naoConfigurado()
    {
        // The resource is renamed inside a transaction and rolled back, so the later tests find it
        // under its own name.
        db::Transaction tx(db);
        db::execute(
            db,
            "UPDATE talmo_mat.integracao_recurso SET nome_recurso = 'OutroRecurso' WHERE id_integracao_recurso = 1");
        TRecebimentoAnimais w(db);
        // A missing resource is not a failure: the caller gets "OK" and nothing is sent. The log
        // is read after the rollback and still proves something, because log rows outlive a
        // rollback, as logSobreviveRollback() shows.
        QCOMPARE(w.Post_RecebimentoAnimais("1000", "I", "N"), QString("OK"));
        QCOMPARE(srv.requestCount(), 0);
        tx.rollback();
        QCOMPARE(fx::logs(db).size(), 0);
    }

    void duasNotas()
    {
        TRecebimentoAnimais w(db);
        QCOMPARE(w.Post_RecebimentoAnimais("1000", "I", "N"), QString("OK"));
        const auto reqs = srv.requests();
        QCOMPARE(reqs.size(), 2);
        for (const auto& r : reqs) {
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.path, QByteArray("/hooks/recebimento-animais"));
        }
        // Compared as bytes, so the order of the keys and the way numbers are written count too:
        // 19000 has no decimals, and the unit prices are worked out from the items, 15000 / 10 =
        // 1500 and 4000 / 3 = 1333.33, cut to two places.
        QCOMPARE(reqs[0].body,
                 QByteArray(
                     R"({"documento":"RecebimentoAnimais","operacao":"insert","id_integracao":1,"dados":{)"
                     R"("codigo_empresa":1,"tipo":"N","id_ordem_compra":1000,"modelo_documento":"04","especie":"NFP",)"
                     R"("documento":1234,"serie":"1","chave_acesso":"","cnpj":"11122233396",)"
                     R"("cnpj_propriedade_rural":"98765432000110","data_emissao":"2026-01-14 08:30:00",)"
                     R"("data_entrada":"2026-01-15 00:00:00","valor_total":19000,"itens":[)"
                     R"({"codigo_produto":5001,"quantidade":10,"valor_unitario":1500,"valor_total":15000},)"
                     R"({"codigo_produto":5002,"quantidade":3,"valor_unitario":1333.33,"valor_total":4000}]}})"));
        // The second invoice has nature 2901, hence "B", and a null property, hence an empty text.
        // With no items the "itens" key is left out rather than sent as an empty list, and the
        // invoice's id travels as id_integracao, not inside "dados".
        const ordered_json segundo = fx::json(reqs[1].body);
        QCOMPARE(segundo["id_integracao"].get<int>(), 2);
        QCOMPARE(segundo["dados"]["tipo"].get<std::string>(), std::string("B"));
        QCOMPARE(segundo["dados"]["modelo_documento"].get<std::string>(), std::string("GTA"));
        QCOMPARE(segundo["dados"]["cnpj_propriedade_rural"].get<std::string>(), std::string(""));
        QCOMPARE(segundo["dados"]["valor_total"].get<int>(), 0);
        QVERIFY(!segundo["dados"].contains("itens"));
        QVERIFY(!segundo["dados"].contains("id_nota_fiscal_produtor"));

        // One row for each exchange. Both carry the order's number as their key, so the two
        // invoices are told apart by the body sent, not by "chave".
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 2);
        for (const auto& l : rows) {
            QCOMPARE(l.identificador, QString("INCLUSÃO"));
            QCOMPARE(l.chave.toLongLong(), 1000);
            QCOMPARE(l.situacao, QString("Integração Concluida"));
        }
        QCOMPARE(rows[0].envio.toUtf8(), reqs[0].body);
    }

    // Each row checks two independent mappings at once. Natures 1901 and 2901 give "B"; their
    // neighbours 1902 and 2900 give "N", so neither a range nor a shared prefix would do. A model
    // outside the known ones, here 2, gives an empty text.
    void modeloENatureza_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("natureza");
        QTest::addColumn<QString>("modeloDocumento");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("1") << 1 << 1101 << "1B"
                           << "N";
        QTest::newRow("4") << 4 << 1901 << "04"
                           << "B";
        QTest::newRow("5") << 5 << 2901 << "55"
                           << "B";
        QTest::newRow("6") << 6 << 1902 << "01"
                           << "N";
        QTest::newRow("7") << 7 << 5101 << "GTA"
                           << "N";
        QTest::newRow("outro") << 2 << 2900 << ""
                               << "N";
    }
    void modeloENatureza()
    {
        QFETCH(int, modelo);
        QFETCH(int, natureza);
        QFETCH(QString, modeloDocumento);
        QFETCH(QString, tipo);
        // Every data row inserts order 7000 and invoice 70 again; without the rollback the second
        // row would collide with the first.
        db::Transaction tx(db);
        fx::ordem(db, 7000);
        fx::nota(db, 70, 7000, modelo, natureza);
        TRecebimentoAnimais w(db);
        // Documentos() hands over the documents without posting them, so the mapping is checked
        // apart from the exchange.
        const auto docs = w.Documentos(7000, "I");
        QCOMPARE(int(docs.size()), 1);
        QCOMPARE(QString::fromStdString(docs[0]["dados"]["modelo_documento"].get<std::string>()), modeloDocumento);
        QCOMPARE(QString::fromStdString(docs[0]["dados"]["tipo"].get<std::string>()), tipo);
        tx.rollback();
    }

    // Empty columns keep their kind: a number 0, a text "", a date null.
    void valoresVazios()
    {
        db::Transaction tx(db);
        fx::ordem(db, 7100);
        // A species with no product code filled in, which must come out as codigo_produto 0.
        fx::insert(db, "talmo_pec.especie_gado", {{"id_especie_gado", 9}, {"descricao", "SEM MATERIAL"}, {"ativo", 1}});
        // Only the keys are filled in. The entity still gives the "cnpj" of the expected text,
        // while every other column of the invoice is left to its default or null.
        fx::insert(db, "talmo_pec.nota_fiscal_produtor",
                   {{"id_nota_fiscal_produtor", 71}, {"id_ordem_compra_gado", 7100}, {"id_entidade", 100}});
        fx::insert(db, "talmo_pec.item_nota_fiscal_produtor",
                   {{"id_item_nota_fiscal_produtor", 711}, {"id_nota_fiscal_produtor", 71}, {"id_especie_gado", 9}});
        TRecebimentoAnimais w(db);
        const auto docs = w.Documentos(7100, "I");
        tx.rollback();
        QCOMPARE(int(docs.size()), 1);
        QCOMPARE(docs[0].dump(),
                 std::string(
                     R"({"documento":"RecebimentoAnimais","operacao":"insert","id_integracao":71,"dados":{)"
                     R"("codigo_empresa":1,"tipo":"N","id_ordem_compra":7100,"modelo_documento":"","especie":"",)"
                     R"("documento":0,"serie":"","chave_acesso":"","cnpj":"11122233396","cnpj_propriedade_rural":"",)"
                     R"("data_emissao":null,"data_entrada":null,"valor_total":0,"itens":[)"
                     R"({"codigo_produto":0,"quantidade":0,"valor_unitario":0,"valor_total":0}]}})"));
    }

    // The letter decides both the "operacao" in the body and the "identificador" in the log. "I"
    // is covered by duasNotas().
    void operacoes_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("identificador");
        QTest::newRow("reabertura") << "D"
                                    << "delete"
                                    << "EXCLUSÃO";
        QTest::newRow("alteracao") << "U"
                                   << "update"
                                   << "ALTERAÇÃO";
    }
    void operacoes()
    {
        QFETCH(QString, letra);
        QFETCH(QString, operacao);
        QFETCH(QString, identificador);
        TRecebimentoAnimais w(db);
        QCOMPARE(w.Post_RecebimentoAnimais("1000", letra, "N"), QString("OK"));
        QCOMPARE(srv.requestCount(), 2);
        for (const auto& r : srv.requests()) {
            QCOMPARE(r.method, QByteArray("POST")); // whatever the receiving operation
            QCOMPARE(QString::fromStdString(fx::json(r.body)["operacao"].get<std::string>()), operacao);
        }
        for (const auto& l : fx::logs(db))
            QCOMPARE(l.identificador, identificador);
    }

    // An invoice the endpoint refused fails the post even when the last one
    // was accepted; every exchange is logged.
    void falhaDeUmaNota()
    {
        const QByteArray erro = R"({"status":"Erro","message":"Produtor não cadastrado"})";
        srv.queueReply(testhttp::Reply::json(erro, 422));
        TRecebimentoAnimais w(db);
        // A refusal by HTTP status gives the caller the whole body as its result, and the loop
        // goes on to the second invoice. Compare the second half of this test, where the status is
        // 200 and the body says "Erro": the caller then gets just the message and the loop ends.
        QCOMPARE(w.Post_RecebimentoAnimais("1000", "I", "N"), QString::fromUtf8(erro));
        QCOMPARE(srv.requestCount(), 2);
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].situacao, QString("ERRO DESCONHECIDO"));
        QCOMPARE(rows[1].situacao, QString("Integração Concluida"));

        // An answer other than "OK" fails it as well.
        srv.clear();
        srv.queueReply(testhttp::Reply::json(erro));
        // With the default set to accept, a second request would have been answered "OK"; the
        // count of 1 shows that it was not sent.
        srv.setDefaultReply(testhttp::Reply::json(ok));
        QCOMPARE(w.Post_RecebimentoAnimais("1000", "I", "N"), QString("Produtor não cadastrado"));
        QCOMPARE(srv.requestCount(), 1); // a raised error stops the loop
    }

    // A peer's answer holding a NUL and other control characters is logged
    // all the same, each of them as an escape; tab and line breaks stay.
    void respostaComCaracteresDeControle()
    {
        // The length is given because the text holds a NUL, at which a plain C string would end:
        // 29 bytes of JSON, the NUL, "fim", \x01, a tab and a line feed make 36.
        const QByteArray corpo("{\"status\":\"OK\",\"message\":\"x\"}\0fim\x01\t\n", 36);
        srv.queueReply(testhttp::Reply::json(corpo));
        TRecebimentoAnimais w(db);
        try {
            w.Post_RecebimentoAnimais("1000", "I", "N");
        } catch (const std::exception&) {
            // what follows the row does not matter here
        }
        // The row has to be there whether or not the post raised, so the answer is logged before
        // anything can fail on reading it.
        const auto rows = fx::logs(db);
        QVERIFY(rows.size() >= 1);
        QCOMPARE(rows[0].situacao, QString("Integração Concluida"));
        QCOMPARE(rows[0].retorno, QString("{\"status\":\"OK\",\"message\":\"x\"}\\u0000fim\\u0001\t\n"));
    }

    void quantidadeZero()
    {
        TRecebimentoAnimais w(db);
        QCOMPARE(w.Post_RecebimentoAnimais("3000", "I", "N"), QString("OK"));
        QCOMPARE(srv.requestCount(), 1);
        // With no head to divide by, the unit price falls back to 0 instead of failing, and the
        // item's total of 100 is still sent as it is.
        const ordered_json item = fx::json(srv.requests()[0].body)["dados"]["itens"][0];
        QCOMPARE(item["quantidade"].get<int>(), 0);
        QCOMPARE(item["valor_unitario"].get<int>(), 0);
        QCOMPARE(item["valor_total"].get<int>(), 100);
    }

    void semNotas()
    {
        TRecebimentoAnimais w(db);
        QCOMPARE(w.Post_RecebimentoAnimais("4000", "I", "N"),
                 QString("Não foi encontrado nenhuma nota fiscal para o recebimento 4000"));
        // A key that is not a number must not pass for success either; its wording is left open.
        // Neither call may reach the server.
        QVERIFY(w.Post_RecebimentoAnimais("abc", "I", "N") != QString("OK"));
        QCOMPARE(srv.requestCount(), 0);
    }

    void tempoEsgotado()
    {
        integracao::setTemposLimite({2000, 100}); // the reply waits 4 s: only the read limit can end it
        testhttp::Reply lenta = testhttp::Reply::json(ok);
        lenta.delayMs = 4000;
        srv.queueReply(lenta);
        TRecebimentoAnimais w(db);
        QElapsedTimer t;
        t.start();
        // The timeout's text is the result, and it ends the loop: the order has two invoices, but
        // one request went out and one row was logged. The bound of 3 s lies below the reply's 4
        // s, so waiting for the reply would fail the test.
        QCOMPARE(w.Post_RecebimentoAnimais("1000", "I", "N"), QString("Read timed out."));
        QVERIFY(t.elapsed() < 3000);
        QCOMPARE(srv.requestCount(), 1);
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].situacao, QString("Integração Pendente (Cliente)"));
    }

    // Each message carries an identifier: the same when the same closing is
    // posted again after a failure, a new one for a new event (a closing
    // after a reopening). The log keeps it with each exchange.
    void identificadorDaMensagem()
    {
        // What one posting left behind: the "webhook-id" of each request, in the order sent, and
        // the result given to the caller.
        struct Envio {
            QByteArrayList ids;
            QString resultado;
        };
        auto posta = [&](const QString& letra, bool primeiraFalha) {
            // Cleared first, so that the ids gathered below belong to this posting alone.
            srv.clear();
            // Fails the first of the two requests; as in falhaDeUmaNota(), a refusal by status
            // does not keep the second from being sent, so a failed posting still yields two ids.
            if (primeiraFalha)
                srv.queueReply(testhttp::Reply::json(R"({"status":"Erro","message":"fora"})", 500));
            Envio e;
            db::Transaction tx(db); // as the closing does: rolled back when the post fails
            TRecebimentoAnimais w(db);
            e.resultado = w.Post_RecebimentoAnimais("1000", letra, "N");
            if (e.resultado == "OK")
                tx.commit();
            else
                tx.rollback();
            for (const auto& r : srv.requests())
                e.ids << r.header("webhook-id");
            return e;
        };
        // Drops the invoice's position from the id, leaving the part that names the event:
        // "msg_<32 hex digits>_2" becomes "msg_<32 hex digits>".
        auto evento = [](const QByteArray& id) { return id.left(id.lastIndexOf('_')); };

        const Envio falhou = posta("I", true);
        QVERIFY(falhou.resultado != "OK");
        QCOMPARE(falhou.ids.size(), 2);
        const QRegularExpression forma("^msg_[0-9a-f]{32}_[12]$");
        for (const QByteArray& id : falhou.ids)
            QVERIFY2(forma.match(QString::fromLatin1(id)).hasMatch(), id.constData());
        // The two invoices of one posting share the event and differ in the position at the end.
        QCOMPARE(evento(falhou.ids[0]), evento(falhou.ids[1]));
        QVERIFY(falhou.ids[0].endsWith("_1") && falhou.ids[1].endsWith("_2"));

        const Envio deNovo = posta("I", false);
        QCOMPARE(deNovo.resultado, QString("OK"));
        QCOMPARE(deNovo.ids, falhou.ids); // the same messages, sent again

        // The repeated closing was committed, so the reopening is an event of its own, and the
        // closing after it must match neither the first closing nor the reopening.
        const Envio reabre = posta("D", false);
        QCOMPARE(reabre.ids.size(), 2);
        QVERIFY(evento(reabre.ids[0]) != evento(falhou.ids[0]));

        const Envio fechaDeNovo = posta("I", false);
        QCOMPARE(fechaDeNovo.ids.size(), 2);
        QVERIFY(evento(fechaDeNovo.ids[0]) != evento(falhou.ids[0]));
        QVERIFY(evento(fechaDeNovo.ids[0]) != evento(reabre.ids[0]));

        QByteArrayList noLog;
        db::Query q(db, "SELECT id_mensagem FROM talmo_mat.integracao_log ORDER BY id_integracao_log");
        q.exec();
        while (q.next())
            noLog << q.value(0).toString().toLatin1();
        // Four postings of two messages make eight rows, in the order sent. The first two come
        // from the posting that was rolled back, and the repeat logs the same ids a second time.
        QCOMPARE(noLog, falhou.ids + deNovo.ids + reabre.ids + fechaDeNovo.ids);
    }

    // As the closing does: the shared transaction is rolled back after the
    // webhook failed, and the webhook's log stays.
    void logSobreviveRollback()
    {
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"Erro","message":"recusado"})"));
        QElapsedTimer t;
        t.start();
        {
            // The post runs while this transaction holds an uncommitted change to the very order
            // being sent. The log must be written outside it to survive, and the time limit below
            // catches a log write left waiting for the transaction to end.
            db::Transaction tx(db);
            db::execute(db, "UPDATE talmo_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = 1000");
            TRecebimentoAnimais w(db);
            QCOMPARE(w.Post_RecebimentoAnimais("1000", "I", "N"), QString("recusado"));
            tx.rollback();
        }
        QVERIFY(t.elapsed() < 4000);
        // Back to the fixture's 'AP': the rollback undid the update, though not the log.
        QCOMPARE(
            db::selectValue(db, "SELECT situacao FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1000")
                .toString(),
            QString("AP"));
        const auto rows = fx::logs(db);
        // Both rows belong to the first invoice, since an "Erro" in the body stops the loop before
        // the second.
        QCOMPARE(rows.size(), 2); // the exchange and its failed judgement
        QCOMPARE(rows[0].situacao, QString("Integração Concluida"));
        QCOMPARE(rows[1].situacao, QString("Integração Pendente (Cliente)"));
    }
};

// No widgets are involved, so the guiless main is enough. The moc output is included below because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestIntegraWebhook)
#include "test_integra_webhook.moc"
