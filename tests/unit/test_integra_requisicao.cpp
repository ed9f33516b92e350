// The blocking HTTP exchange: what goes out, and each way it can end.
#include "integration/requisicao.h"
#include "support/httpserver.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QtTest>

using integracao::Resposta;

class TestIntegraRequisicao : public QObject {
    Q_OBJECT
    testhttp::Server srv;

    Resposta envia(const QString& caminho, const QByteArray& metodo = "POST", const QByteArray& corpo = "{}")
    {
        return integracao::envia(metodo, QUrl(srv.baseUrl() + caminho), {{"Content-Type", "application/json"}}, corpo,
                                 QStringLiteral("usuário"), QStringLiteral("p@ss:w0rd"));
    }

private slots:
    void init()
    {
        srv.clear();
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK"})"));
        integracao::setTemposLimite({});
    }

    void envioCompleto()
    {
        const Resposta r = envia("/caminho/recurso?x=1", "PUT", "{\"a\":\"ç\"}");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Nenhuma));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.corpo, QByteArray(R"({"status":"OK"})"));
        const testhttp::Request req = srv.requests().first();
        QCOMPARE(req.method, QByteArray("PUT"));
        QCOMPARE(req.path, QByteArray("/caminho/recurso?x=1"));
        QCOMPARE(req.body, QByteArray("{\"a\":\"ç\"}"));
        QCOMPARE(req.header("Authorization"), "Basic " + QString("usuário:p@ss:w0rd").toUtf8().toBase64());
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
    }

    void statusDeErro()
    {
        testhttp::Reply redir = testhttp::Reply::json("movido", 302);
        redir.headers.append(qMakePair(QByteArray("Location"), QByteArray("/outro")));
        srv.queueReply(redir);
        Resposta r = envia("/x");
        QCOMPARE(int(r.falha), int(Resposta::Falha::StatusHttp));
        QCOMPARE(r.status, 302);
        QCOMPARE(r.corpo, QByteArray("movido"));
        QCOMPARE(srv.requestCount(), 1); // never follows to another address

        srv.queueReply(testhttp::Reply::json("falhou", 503));
        r = envia("/x");
        QCOMPARE(int(r.falha), int(Resposta::Falha::StatusHttp));
        QCOMPARE(r.status, 503);
        QCOMPARE(r.corpo, QByteArray("falhou"));
    }

    void conexaoRecusada()
    {
        const Resposta r = integracao::envia("POST", QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(testhttp::Server::closedPort())),
                                             {}, "{}");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Recusada));
        QCOMPARE(r.erro.mid(15, 5), QString("10061"));
    }

    void tempoDeLeitura()
    {
        integracao::setTemposLimite({2000, 800});
        testhttp::Reply lenta = testhttp::Reply::json("{}");
        lenta.delayMs = 3000;
        srv.queueReply(lenta);
        QElapsedTimer t;
        t.start();
        const Resposta r = envia("/lenta");
        QCOMPARE(int(r.falha), int(Resposta::Falha::TempoEsgotado));
        QCOMPARE(r.erro, QString("Read timed out."));
        QVERIFY2(t.elapsed() >= 700 && t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
    }

    void servidorDesliga()
    {
        testhttp::Reply corta;
        corta.hangUp = true;
        srv.setDefaultReply(corta);
        const Resposta r = envia("/corta");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
        QVERIFY(!r.erro.isEmpty());
        // The transport sends the request again on a fresh connection before
        // giving up, as HTTP clients do for a connection closed unanswered.
        QVERIFY(srv.requestCount() >= 1 && srv.requestCount() <= 3);
    }

    void enderecoInvalido()
    {
        const Resposta r = integracao::envia("POST", QUrl(QStringLiteral("127.0.0.1/sem-esquema")), {}, "{}");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
    }

    // A certificate nobody vouches for is refused before anything is sent.
    void certificadoVerificado()
    {
        const auto tls = testhttp::Server::selfSignedTls();
        if (!tls)
            QSKIP("openssl could not make a test certificate");
        testhttp::Server https(tls);
        https.setDefaultReply(testhttp::Reply::json("{}"));
        const Resposta r = integracao::envia("POST", QUrl(https.baseUrl() + "/x"), {}, "{\"senha\":1}", "u", "segredo");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
        QCOMPARE(https.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestIntegraRequisicao)
#include "test_integra_requisicao.moc"
