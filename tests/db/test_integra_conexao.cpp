// The webhook connection against a real loopback server: the request it
// sends, how each answer is judged and logged, and the log's independence
// from the shared session's transaction.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "integration/conexao.h"
#include "integration/requisicao.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "support/httpserver.h"
#include "support/testdb.h"
#include "test_integra_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using nlohmann::ordered_json;

namespace {
// Must be the password the fixture stores for the APIs. The header check expects it there and
// semSenha looks for it in the log, where a different value would never be found.
const QString kSenha = QStringLiteral("s3nh@-Secreta");
// The error for an answer without the expected members. It is both raised and stored in the log,
// so tests compare it in full.
const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Brevanto ERP! Campos esperados: status e message, por favor verifique!");

// The body for each request in this class. Building it anew gives the same text each time, because
// the member order is kept, so tests can compare the bytes sent with another dump. The accented
// name makes a wrong encoding visible.
ordered_json documento()
{
    ordered_json j;
    j["documento"] = "RecebimentoAnimais";
    j["valor"] = 10.5;
    j["nome"] = "Pecuária São João";
    return j;
}
} // namespace

// Each test sends a fixed document through TConexao to a resource from the fixture, then compares
// the return value, the status and the log rows. The log is written on the client's own
// connection, not on the shared one, and the later tests probe that: with a read-only log, a
// dropped session and a rolled back transaction. An answer with an HTTP error status is returned
// to the caller, whereas a 200 whose content fails the check is raised as an error. init restores
// the default answer before each test.
class TestIntegraConexao : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    testhttp::Server srv;
    // A port on which nothing listens. It is filled in by initTestCase before the address that
    // uses it is stored.
    quint16 fechada = 0;

    QString request(TConexao& c, const QString& api, const QString& letra, const QString& servico, const QString& chave,
                    int& status, const QString& metodoLog, const QString& retorno = QStringLiteral("N"))
    {
        // letra picks the HTTP method and metodoLog the operation written to the log. The two are
        // separate: "I" with "D" still posts but is logged as EXCLUSÃO. With "N" as retorno the
        // answer is judged, with "S" it is returned whole.
        return c.RequestJson(api, letra, servico, chave, documento(), status, metodoLog, retorno);
    }

    // The message of the error an insert of that resource raises; the
    // marker "no error raised" when it raises none.
    QString erroDoEnvio(TConexao& c, const QString& api, const QString& servico, const QString& chave, int& status)
    {
        // status is a reference, so the value set before the error was raised can still be read
        // afterwards.
        try {
            request(c, api, "I", servico, chave, status, "I");
        } catch (const integracao::Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("no error raised");
    }

    // No secret reaches the log.
    void semSenha()
    {
        // Covers the four text fields of each row. A failing QVERIFY2 only leaves this helper, but
        // the test is still recorded as failed.
        for (const fx::Log& l : fx::logs(db))
            QVERIFY2(!(l.envio + l.retorno + l.mensagem + l.identificador).contains(kSenha), qPrintable(l.mensagem));
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("integra_conexao");
        fechada = testhttp::Server::closedPort();
        // Four APIs, one for each kind of address: with a trailing slash, with a port that
        // refuses, with two trailing slashes and with no address. Tests pick the case by the API's
        // name.
        fx::api(db, 1, "BrevantoWebhooks", srv.baseUrl() + "/hooks/");
        fx::recurso(db, 1, 1, "RecebimentoAnimais", "recebimento-animais");
        fx::api(db, 2, "WebhookRecusa", QStringLiteral("http://127.0.0.1:%1").arg(fechada));
        fx::recurso(db, 2, 2, "RecebimentoAnimais", "recusa");
        fx::api(db, 3, "DuplaBarra", srv.baseUrl() + "/base//");
        fx::recurso(db, 3, 3, "Dupla", "dupla");
        fx::api(db, 4, "SemUrl", QString());
        fx::recurso(db, 4, 4, "Desligado", "desligado");
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("integra_conexao");
    }
    // The default is an answer that passes the check. A reply queued by a test is used up first,
    // after which this one applies again.
    void init() { fx::recomeca(db, srv, R"({"status":"OK","message":"gravado"})"); }

    void cabecalhosEAutenticacao()
    {
        TConexao c(db);
        int status = 0;
        // The API is found although its name is written in lower case here. For a judged answer
        // the return value is the status text, not the body.
        QCOMPARE(request(c, "brevantowebhooks", "I", "recebimento-animais", "123", status, "I"), QString("OK"));
        QCOMPARE(status, 200);
        QCOMPARE(srv.requestCount(), 1);
        const testhttp::Request r = srv.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/hooks/recebimento-animais")); // the trailing "/" of the URL is dropped
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("Content-Encoding"), QByteArray("UTF-8"));
        QCOMPARE(r.header("Accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(r.header("Authorization"), "Basic " + QByteArray("talmo:" + kSenha.toUtf8()).toBase64());
        QCOMPARE(r.body, QByteArray(documento().dump().c_str()));
        // Reading the name back shows that the accents went out as UTF-8.
        QCOMPARE(fx::json(r.body)["nome"].get<std::string>(), std::string("Pecuária São João"));

        // A URL ending in two slashes keeps one.
        request(c, "DuplaBarra", "I", "dupla", "1", status, "I");
        // Of the two slashes one is dropped, and one is added to join the resource: "/base//"
        // gives "/base/", then "/dupla".
        QCOMPARE(srv.requests().last().path, QByteArray("/base//dupla"));
        semSenha();
    }

    void metodoPorLetra_data()
    {
        // An empty metodo marks a letter for which no request is sent.
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QByteArray>("metodo");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("I") << "I" << QByteArray("POST") << "INCLUSÃO";
        QTest::newRow("U") << "U" << QByteArray("PUT") << "ALTERAÇÃO";
        QTest::newRow("D") << "D" << QByteArray("DELETE") << "EXCLUSÃO";
        QTest::newRow("G") << "G" << QByteArray() << "CONSULTA";
        QTest::newRow("P") << "P" << QByteArray() << "PATCH";
    }
    void metodoPorLetra()
    {
        QFETCH(QString, letra);
        QFETCH(QByteArray, metodo);
        QFETCH(QString, palavra);
        TConexao c(db);
        int status = 0;
        if (metodo.isEmpty()) {
            // Nothing is sent; the empty answer fails the answer check.
            QVERIFY_THROWS_EXCEPTION(integracao::Erro,
                                     request(c, "BrevantoWebhooks", letra, "recebimento-animais", "5", status, letra));
            QCOMPARE(srv.requestCount(), 0);
            // No server answered: this 404 is set by the client itself when the answer fails its
            // check.
            QCOMPARE(status, 404);
        } else {
            QCOMPARE(request(c, "BrevantoWebhooks", letra, "recebimento-animais", "5", status, letra), QString("OK"));
            QCOMPARE(srv.requestCount(), 1);
            QCOMPARE(srv.requests().first().method, metodo);
            QCOMPARE(srv.requests().first().body,
                     QByteArray(documento().dump().c_str())); // DELETE carries the body too
        }
        // One row is written in both cases, so even a letter that sends nothing leaves a trace.
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].identificador, palavra);
        QCOMPARE(rows[0].chave.toLongLong(), 5);
    }

    void situacaoPorStatus_data()
    {
        // resultado is what the caller gets back. situacao, resolve and retornoLog belong to the
        // log row, where a resolve of 1 means still pending, and ultima is the last message kept
        // on the resource.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("resolve");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("retornoLog");
        const QByteArray ok = R"({"status":"OK","message":"gravado"})";
        const QByteArray erro = R"({"status":"Erro","message":"campo inválido"})";
        const QString pend = "Integração com pendências";
        // 200 and 299 are the two ends of the range that counts as concluded. Only here does the
        // log keep the answer; the other rows expect an empty text.
        QTest::newRow("200") << 200 << ok << "OK"
                             << "Integração Concluida" << 0 << "Integração OK" << QString(ok);
        QTest::newRow("299") << 299 << ok << "OK"
                             << "Integração Concluida" << 0 << "Integração OK" << QString(ok);
        // A redirect is handled as a pending exchange on the client's side, and its empty body is
        // returned as it is.
        QTest::newRow("302") << 302 << QByteArray() << ""
                             << "Integração Pendente (Cliente)" << 1 << pend << "";
        QTest::newRow("400") << 400 << erro << QString::fromUtf8(erro) << "Integração Pendente (Cliente)" << 1 << pend
                             << "";
        // A body of blanks counts as empty, and for a 403 an error document is made up in its
        // place. The next row shows that any real text is passed on unchanged.
        QTest::newRow("403 vazio") << 403 << QByteArray(" \r\n") << TConexao::RetornaJsonErro("403 : Permissão negada")
                                   << "Integração Pendente (Cliente)" << 1 << pend << "";
        QTest::newRow("403 texto") << 403 << QByteArray("negado") << "negado"
                                   << "Integração Pendente (Cliente)" << 1 << pend << "";
        QTest::newRow("414") << 414 << erro << QString::fromUtf8(erro) << "Integração Pendente (Cliente)" << 1 << pend
                             << "";
        // Just past the end of the client range: 414 is still classified and 415 is not. The rows
        // 511 and 512 mark the same edge for the server range.
        QTest::newRow("415") << 415 << erro << QString::fromUtf8(erro) << "ERRO DESCONHECIDO" << 1 << pend << "";
        QTest::newRow("500") << 500 << erro << QString::fromUtf8(erro) << "Integração Pendente (Servidor)" << 1 << pend
                             << "";
        QTest::newRow("511") << 511 << erro << QString::fromUtf8(erro) << "Integração Pendente (Servidor)" << 1 << pend
                             << "";
        QTest::newRow("512") << 512 << erro << QString::fromUtf8(erro) << "ERRO DESCONHECIDO" << 1 << pend << "";
    }
    void situacaoPorStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, resultado);
        QFETCH(QString, situacao);
        QFETCH(int, resolve);
        QFETCH(QString, ultima);
        QFETCH(QString, retornoLog);
        srv.queueReply(testhttp::Reply::json(corpo, status));
        TConexao c(db);
        int recebido = 0;
        // HTTP error statuses are answers, not errors: the caller judges them.
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "321", recebido, "I"), resultado);
        QCOMPARE(recebido, status);
        QCOMPARE(srv.requestCount(), 1); // a redirect is not followed
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        const fx::Log& l = rows[0];
        QCOMPARE(l.recurso, 1);
        QCOMPARE(l.identificador, QString("INCLUSÃO"));
        QCOMPARE(l.chave.toLongLong(), 321);
        // A key made of digits goes into the numeric column, and the text column stays null.
        QVERIFY(l.chaveCaracter.isNull());
        QCOMPARE(l.situacao, situacao);
        QCOMPARE(l.resolve.toInt(), resolve);
        QCOMPARE(l.envio, QString::fromStdString(documento().dump()));
        QCOMPARE(l.retorno, retornoLog);
        QCOMPARE(l.mensagem, retornoLog);
        QVERIFY(qAbs(l.quando.secsTo(QDateTime::currentDateTime())) < 60);
        db::Query r(
            db,
            "SELECT ultima_mensagem, ponteiro_integracao FROM talmo_mat.integracao_recurso WHERE id_integracao_recurso = 1");
        r.exec();
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), ultima);
        // The resource keeps the time of its last exchange as text, down to the second. It must
        // equal the log's time exactly, so both have to come from one reading of the clock.
        QCOMPARE(QDateTime::fromString(r.value(1).toString(), "dd/MM/yyyy HH:mm:ss"), l.quando);
        semSenha();
    }

    void statusDiferenteDeOk()
    {
        const QByteArray corpo = R"({"status":"Erro","message":"Nota já integrada"})";
        srv.setDefaultReply(testhttp::Reply::json(corpo));
        TConexao c(db);
        int status = 0;
        // The HTTP exchange went well, but the status inside the body is not "OK", so its message
        // is raised as the error.
        QCOMPARE(erroDoEnvio(c, "BrevantoWebhooks", "recebimento-animais", "9", status), QString("Nota já integrada"));
        // The server answered 200. The failed check replaces that value with 404.
        QCOMPARE(status, 404);
        // The exchange itself, then the failure of its judgement.
        auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].situacao, QString("Integração Concluida"));
        QCOMPARE(rows[0].retorno, QString::fromUtf8(corpo));
        QCOMPARE(rows[1].situacao, QString("Integração Pendente (Cliente)"));
        // The second row holds an error document built from the message, not the server's body,
        // which is already in the first row.
        QCOMPARE(rows[1].retorno, TConexao::RetornaJsonErro("Nota já integrada"));
        QCOMPARE(rows[1].mensagem, rows[1].retorno);

        // Any other AJsonRetorno: the whole answer, not judged.
        db::execute(db, "DELETE FROM talmo_mat.integracao_log");
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "9", status, "I", "S"),
                 QString::fromUtf8(corpo));
        QCOMPARE(fx::logs(db).size(), 1);
    }

    void renomeiaMensagem()
    {
        // The same word is placed once as a member name and once as a value, to show that only the
        // name is changed.
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK","mensagem":"gravado","outra":"mensagem"})"));
        TConexao c(db);
        int status = 0;
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "9", status, "I"), QString("OK"));
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        // The log has the renamed form: "mensagem" became "message" as a name and stayed as the
        // value of "outra".
        QCOMPARE(rows[0].retorno, QString(R"({"status":"OK","message":"gravado","outra":"mensagem"})"));
    }

    void respostaForaDoPadrao_data()
    {
        // In each case at least one of the two required members is missing under its exact name.
        // The last row shows that "Status" and "Message" with capitals do not count.
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("sem message") << QByteArray(R"({"status":"OK","texto":"gravado"})");
        QTest::newRow("vazia") << QByteArray();
        QTest::newRow("maiusculas") << QByteArray(R"({"Status":"OK","Message":"gravado"})");
    }
    void respostaForaDoPadrao()
    {
        QFETCH(QByteArray, corpo);
        srv.setDefaultReply(testhttp::Reply::json(corpo));
        TConexao c(db);
        int status = 0;
        QCOMPARE(erroDoEnvio(c, "BrevantoWebhooks", "recebimento-animais", "9", status), kForaDoPadrao);
        QCOMPARE(status, 404);
        const auto rows = fx::logs(db);
        // One row, where statusDiferenteDeOk expects two: an answer without the expected members
        // is not logged as concluded first.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].situacao, QString("Integração Pendente (Cliente)"));
        // The raw body and the explanation are kept apart, so the log still shows what the server
        // really sent.
        QCOMPARE(rows[0].retorno, QString::fromUtf8(corpo));
        QCOMPARE(rows[0].mensagem, kForaDoPadrao);
        QCOMPARE(rows[0].resolve.toInt(), 1);
    }

    void conexaoRecusada()
    {
        TConexao c(db);
        int status = 0;
        const QString texto = erroDoEnvio(c, "WebhookRecusa", "recusa", "44", status);
        // A refused connection keeps its own number in status and does not become 404.
        QCOMPARE(status, 10061);
        // The number must stand at positions 15 to 19 of the text, counted from 0, so the wording
        // in front of it has exactly 15 characters.
        QCOMPARE(texto.mid(15, 5), QString("10061"));
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].recurso, 2);
        QCOMPARE(rows[0].situacao, QString("Conexão Recusada (Servidor não está online)"));
        QCOMPARE(rows[0].retorno, TConexao::RetornaJsonErro(texto));
        const ordered_json erro = fx::json(rows[0].retorno.toUtf8());
        QCOMPARE(QString::fromStdString(erro.begin().key()), QString("errorCode")); // members in order
        // The error document says 404, even though status reported 10061 for the same failure.
        QCOMPARE(erro["errorCode"].get<std::string>(), std::string("404"));
        QCOMPARE(erro["status"].get<std::string>(), std::string("Erro"));
        // Differs from the text for a pending exchange: here the resource records that there was
        // no integration at all.
        QCOMPARE(db::selectValue(
                     db, "SELECT ultima_mensagem FROM talmo_mat.integracao_recurso WHERE id_integracao_recurso = 2")
                     .toString(),
                 QString("Não Houve Integração"));
    }

    void tempoEsgotado()
    {
        integracao::setTemposLimite({2000, 100}); // the reply waits 4 s: only the read limit can end it
        testhttp::Reply lenta = testhttp::Reply::json(R"({"status":"OK","message":"tarde"})");
        // Far above the 3000 ms allowed below, so a client that waited for the reply would fail
        // the time check.
        lenta.delayMs = 4000;
        srv.queueReply(lenta);
        TConexao c(db);
        int status = 0;
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(integracao::Erro,
                                 request(c, "BrevantoWebhooks", "I", "recebimento-animais", "7", status, "I"));
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        // A timeout is reported as 404, unlike a refused connection, which has a number of its
        // own.
        QCOMPARE(status, 404);
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].situacao, QString("Integração Pendente (Cliente)"));
        QVERIFY(rows[0].retorno.contains("Read timed out."));
    }

    void pendenciasAnterioresResolvidas()
    {
        TConexao c(db);
        int status = 0;
        // Each queued copy answers one request. The fifth request finds the queue empty and gets
        // the default "OK".
        const testhttp::Reply falha = testhttp::Reply::json(R"({"status":"Erro","message":"fora"})", 500);
        srv.queueReply(falha);
        request(c, "BrevantoWebhooks", "I", "recebimento-animais", "77", status, "I");
        srv.queueReply(falha);
        request(c, "BrevantoWebhooks", "I", "recebimento-animais", "78", status, "I"); // other key
        srv.queueReply(falha);
        // The letter stays "I", so the request is the same post. Only the operation in the log
        // differs, and that is enough to keep it from settling the others.
        request(c, "BrevantoWebhooks", "I", "recebimento-animais", "77", status, "D"); // other operation
        // A marker that any later update of the resource would overwrite. Finding it at the end
        // shows that the last two exchanges left the message alone.
        db::execute(
            db, "UPDATE talmo_mat.integracao_recurso SET ultima_mensagem = 'marca' WHERE id_integracao_recurso = 1");
        srv.queueReply(falha);
        request(c, "BrevantoWebhooks", "I", "recebimento-animais", "77", status, "I"); // settles the first
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "77", status, "I"), QString("OK"));

        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 5);
        // A failing exchange settles the earlier pending one too.
        QCOMPARE(rows[0].resolve.toInt(), 0);
        // The rows form a chain for key 77: the first is settled by the fourth and the fourth by
        // the fifth. Each link points to the next exchange, not to the final success.
        QCOMPARE(rows[0].idResolve.toLongLong(), rows[3].id);
        QCOMPARE(rows[3].resolve.toInt(), 0);
        QCOMPARE(rows[3].idResolve.toLongLong(), rows[4].id);
        QCOMPARE(rows[4].resolve.toInt(), 0);
        // The last row succeeded by itself, so no other row settled it.
        QVERIFY(rows[4].idResolve.isNull());
        // Other key, other operation: still pending.
        QCOMPARE(rows[1].resolve.toInt(), 1);
        QCOMPARE(rows[2].resolve.toInt(), 1);
        QCOMPARE(rows[2].identificador, QString("EXCLUSÃO"));
        // The resource's last message moves only when nothing was settled.
        QCOMPARE(db::selectValue(
                     db, "SELECT ultima_mensagem FROM talmo_mat.integracao_recurso WHERE id_integracao_recurso = 1")
                     .toString(),
                 QString("marca"));
    }

    void enderecosEServicos()
    {
        TConexao c(db);
        // "Contains" for the resource test, exact name for the request.
        QVERIFY(c.RecursoHabilitado("webhooks", "recebimentoanimais"));
        // The resource exists, but its API has no address, so it does not count as enabled.
        QVERIFY(!c.RecursoHabilitado("SemUrl", "Desligado"));
        QVERIFY(!c.RecursoHabilitado("BrevantoWebhooks", "Outro"));
        QCOMPARE(c.RetornaNomeServico("Webhooks", "RecebimentoAnimais"), QString("recebimento-animais"));
        // A service that is not found is returned under the name that was asked for.
        QCOMPARE(c.RetornaNomeServico("BrevantoWebhooks", "Outro"), QString("Outro"));
        int status = 0;
        // "Webhooks" is enough for the lookups above but not for sending. The problem comes back
        // as an error document, without an exception, a request or a log row.
        QCOMPARE(request(c, "Webhooks", "I", "recebimento-animais", "1", status, "I"),
                 TConexao::RetornaJsonErro("URL API não informado."));
        QCOMPARE(request(c, "SemUrl", "I", "desligado", "1", status, "I"),
                 TConexao::RetornaJsonErro("URL API não informado."));
        QCOMPARE(srv.requestCount(), 0);
        QCOMPARE(fx::logs(db).size(), 0);
        QCOMPARE(TConexao::RetornaOperacao("I"), QString("insert"));
        QCOMPARE(TConexao::RetornaOperacao("D"), QString("delete"));
        QCOMPARE(TConexao::RetornaOperacao("U"), QString("update"));
        // Any letter other than "I" and "D" falls into update; "U" has no case of its own to tell
        // it from "X" here.
        QCOMPARE(TConexao::RetornaOperacao("X"), QString("update"));
    }

    // A peer that hangs up, answers garbage or floods the answer: the
    // request went out once, the exchange is logged once with the reason,
    // and nothing of a flood is stored.
    void pareMalComportado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("desliga") << 0 << "sem resposta";
        QTest::newRow("lixo") << 1 << "não é HTTP";
        QTest::newRow("50 MB") << 2 << "maior que 1048576 bytes";
    }
    void pareMalComportado()
    {
        QFETCH(int, caso);
        QFETCH(QString, motivo);
        // Case 0 closes the connection without an answer and case 1 sends bytes that are not HTTP.
        // Case 2 sends a well-formed answer of over 52428800 bytes, fifty times the limit of
        // 1048576.
        testhttp::Reply r;
        if (caso == 0)
            r.hangUp = true;
        else if (caso == 1)
            r.raw = "\x16\x03\x01 nada de HTTP aqui\r\n";
        else
            r = testhttp::Reply::json("{\"status\":\"OK\",\"message\":\"" + QByteArray(50 * 1024 * 1024, 'x') + "\"}");
        // Set as the default and not queued, so a second request would meet the same behaviour and
        // be counted.
        srv.setDefaultReply(r);
        TConexao c(db);
        int status = 0;
        const QString texto = erroDoEnvio(c, "BrevantoWebhooks", "recebimento-animais", "61", status);
        QVERIFY2(texto.contains(motivo), qPrintable(texto));
        QCOMPARE(status, 404);
        srv.settle(); // a resend, had one been sent, is counted by now
        QCOMPARE(srv.requestCount(), 1);
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].situacao, QString("Integração Pendente (Cliente)"));
        QCOMPARE(rows[0].retorno, TConexao::RetornaJsonErro(texto));
        // Bounds both stored texts for the flood, whose body would be far longer.
        QVERIFY(rows[0].retorno.size() < 1000 && rows[0].mensagem.size() < 1000);
    }

    // A log row the database refuses is reported as what it is, never as a
    // missing sequence, and never passes in silence: at once where the log
    // is written at once, when the shared transaction ends on the embedded
    // database.
    void logRecusado()
    {
        TConexao c(db);
        // Only the client's own connection is made read-only, and only after it was created. The
        // request can go out and the shared connection still works, so the log write is what
        // fails.
        if (db::isSqlite(db))
            db::execute(c.Conexao(), "PRAGMA query_only = 1");
        else
            db::execute(c.Conexao(), "SET default_transaction_read_only = on");
        // The two databases word the refusal differently, and the reason must reach the message
        // unchanged.
        const QString motivo = db::isSqlite(db) ? "readonly" : "read-only";
        int status = 0;
        try {
            request(c, "BrevantoWebhooks", "I", "recebimento-animais", "62", status, "I");
            QFAIL("no error raised");
        } catch (const integracao::Erro& e) {
            QVERIFY2(e.mensagem().startsWith("Não foi possível gravar o log de integração: "),
                     qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(motivo), qPrintable(e.mensagem()));
            QVERIFY2(!e.mensagem().contains("não existe"), qPrintable(e.mensagem()));
        }
        // The request had already been delivered when the log failed, and it was not repeated.
        QCOMPARE(srv.requestCount(), 1);
        if (!db::isSqlite(db))
            return;

        QStringList relatados;
        // A failure at the end of a transaction has no caller to raise to, so it arrives here as a
        // stored exception. Rethrowing it is the way to get at its type and message.
        session::setErrorHandler([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const integracao::Erro& x) {
                relatados << x.mensagem();
            } catch (...) {
                relatados << "?";
            }
        });
        // Declared before the transaction and so destroyed after it: the handler is still in place
        // if the transaction ends by leaving the scope.
        auto semHandler = qScopeGuard([] { session::setErrorHandler(nullptr); });
        db::Transaction tx(db);
        // With a transaction open on the shared connection the log row has to wait, so the request
        // itself succeeds.
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "62", status, "I"), QString("OK"));
        QVERIFY(relatados.isEmpty()); // waits for the end of the transaction
        tx.commit();
        QCOMPARE(relatados.size(), 1);
        QVERIFY2(relatados[0].startsWith("Não foi possível gravar o log de integração: ")
                     && relatados[0].contains(motivo),
                 qPrintable(relatados[0]));
    }

    // On the server, a post delivered while the shared session dropped is
    // still logged: the log connection reads what it needs itself.
    void sessaoCaiDuranteEnvio()
    {
        if (db::isSqlite(db))
            QSKIP("an embedded session cannot drop");
        const QString nome = "integra_conexao_cai";
        // A second session plays the shared one, because db must stay alive to end that session
        // and to read the log afterwards.
        QSqlDatabase compartilhada = db::openSibling(db, nome);
        auto fecha = qScopeGuard([&] {
            // The handle is emptied before the connection is closed by name, as no copy may be in
            // use at that point.
            compartilhada = QSqlDatabase();
            db::closeConnection(nome);
        });
        const QVariant pid = db::selectValue(compartilhada, "SELECT pg_backend_pid()");
        // The session drops once the post reached the peer and before it answers.
        testhttp::Reply resposta = testhttp::Reply::json(R"({"status":"OK","message":"gravado"})");
        // Belongs to the test's thread. Calls queued to it run there, which matters because a
        // database connection may only be used in the thread that created it.
        QObject contexto;
        resposta.onRequest = [&] {
            // Blocks the server's thread until the session has been ended, so the answer cannot
            // leave earlier. It needs the test's thread to process events while it waits for the
            // reply; without that both would wait for each other.
            QMetaObject::invokeMethod(
                &contexto,
                [&] {
                    db::selectValue(db, "SELECT pg_terminate_backend(CAST(:pid AS integer), 5000)", {{"pid", pid}});
                },
                Qt::BlockingQueuedConnection);
        };
        srv.setDefaultReply(resposta);
        TConexao c(compartilhada);
        int status = 0;
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "63", status, "I"), QString("OK"));
        // Confirms that the session really dropped. Otherwise the test would pass without having
        // tested anything.
        QVERIFY(!db::connectionAlive(compartilhada));
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].situacao, QString("Integração Concluida"));
        QCOMPARE(rows[0].chave.toLongLong(), 63);
    }

    // The log survives a rollback of the shared session and never waits on
    // that session's write transaction.
    void logSobreviveRollback_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("rollback") << false;
        QTest::newRow("commit") << true;
    }
    void logSobreviveRollback()
    {
        QFETCH(bool, confirma);
        // Started before the transaction, so that a log write that waited for its lock would show
        // up in the total time.
        QElapsedTimer t;
        t.start();
        {
            db::Transaction tx(db);
            // An uncommitted write, which gives the transaction something to lock and to lose. Its
            // fate is checked at the end, apart from that of the log.
            fx::insert(db, "talmo_ven.produto", {{"codigo_material", 9999}, {"descricao", "TEMPORARIO"}});
            TConexao c(db);
            int status = 0;
            // The first exchange fails and the second gets the default "OK", so the log must also
            // carry a link between two rows through the end of the transaction.
            srv.queueReply(testhttp::Reply::json(R"({"status":"Erro","message":"x"})", 500));
            request(c, "BrevantoWebhooks", "I", "recebimento-animais", "55", status, "I");
            QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "55", status, "I"), QString("OK"));
            // The server database shows the rows to everyone at once; the
            // embedded one writes them when the transaction ends.
            const QString outra = "integra_conexao_outra";
            {
                // Looks from a separate connection, which sees only what has been committed. The
                // inner block lets go of the handle before the connection is closed.
                QSqlDatabase o = db::openSibling(db, outra);
                QCOMPARE(db::selectValue(o, "SELECT COUNT(*) FROM talmo_mat.integracao_log").toInt(),
                         db::isSqlite(db) ? 0 : 2);
            }
            db::closeConnection(outra);
            if (confirma)
                tx.commit();
            else
                tx.rollback();
        }
        QVERIFY2(t.elapsed() < 4000, qPrintable(QString::number(t.elapsed())));
        // Shows that the transaction ended as intended: the product exists only after the commit,
        // while both log rows must exist either way.
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo_ven.produto WHERE codigo_material = 9999").toInt(),
                 confirma ? 1 : 0);
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].situacao, QString("Integração Pendente (Servidor)"));
        // The second row settled the first, and the link holds although the rows may have been
        // written only when the transaction ended.
        QCOMPARE(rows[0].idResolve.toLongLong(), rows[1].id);
        QCOMPARE(rows[1].situacao, QString("Integração Concluida"));
        // After the commit the product would stay in the shared database, so it is removed.
        if (confirma)
            db::execute(db, "DELETE FROM talmo_ven.produto WHERE codigo_material = 9999");
    }

    // The own connection comes from the hand-over parameters and comes back
    // when the server drops it. A host that hands no PASSWORD over lends the
    // login of the connection it shares.
    void conexaoPropria_data()
    {
        QTest::addColumn<bool>("comSenha");
        QTest::newRow("PASSWORD entregue") << true;
        QTest::newRow("login da conexao do host") << false;
    }
    void conexaoPropria()
    {
        QFETCH(bool, comSenha);
        // A global that the client reads its hand-over parameters from. The guard deletes and
        // clears it, so other tests do not see these parameters.
        DataModule_Library = new TDataModule_Library();
        auto libera = qScopeGuard([] {
            delete DataModule_Library;
            DataModule_Library = nullptr;
        });
        QStringList params{"DEFAULT COMPANY=5"};
        if (!db::isSqlite(db)) {
            // The address is taken apart: user and password become parameters of their own, and
            // SERVER NAME gets the address without them.
            QUrl url(testdb::locationArgs("integra_conexao").value(1));
            const QString senha = QUrl(qEnvironmentVariable("TALMO_TEST_PG_URL")).password();
            params << "USER NAME=" + url.userName();
            if (comSenha)
                params << "PASSWORD=" + senha;
            url.setUserName({});
            url.setPassword({});
            params << "SERVER NAME=" + url.toString();
        }
        DataModule_Library->Params = params;
        TConexao c(db);
        // The client must not reuse the shared connection, or its log would be bound to that
        // connection's transaction.
        QVERIFY(c.Conexao().connectionName() != db.connectionName());
        // The company comes from DEFAULT COMPANY=5, which shows that the parameters were applied
        // to the client's own connection.
        QCOMPARE(db::sessionCompany(c.Conexao()), 5);
        if (!db::isSqlite(db)) {
            // Asked through the client's connection, so it is the client's own session that is
            // ended below, by means of db.
            const QVariant pid = db::selectValue(c.Conexao(), "SELECT pg_backend_pid()");
            // Returns once the backend has gone, or false after 5 s.
            QVERIFY(db::selectValue(db, "SELECT pg_terminate_backend(CAST(:pid AS integer), 5000)", {{"pid", pid}})
                        .toBool());
        }
        int status = 0;
        // The session is gone by now on the server database, so success together with one log row
        // means that the client connected again.
        QCOMPARE(request(c, "BrevantoWebhooks", "I", "recebimento-animais", "1", status, "I"), QString("OK"));
        QCOMPARE(fx::logs(db).size(), 1);

        // Only this row has a PASSWORD entry to replace. On the embedded database no login was
        // handed over.
        if (!db::isSqlite(db) && comSenha) {
            // Wrong credentials: creating the connection fails.
            DataModule_Library->Params.replaceInStrings(QRegularExpression("^PASSWORD=.*"), "PASSWORD=errada");
            // The error is a db::Error and not an integracao::Erro, and it comes from the
            // constructor, before any request.
            QVERIFY_THROWS_EXCEPTION(db::Error, TConexao{db});
        }
    }
};

// Provides the QCoreApplication and event loop support that the queued call in
// sessaoCaiDuranteEnvio relies on, without needing a display.
QTEST_GUILESS_MAIN(TestIntegraConexao)
#include "test_integra_conexao.moc"
