// The blocking HTTP exchange: what goes out, and each way it can end.
#include "integration/requisicao.h"
#include "support/httpserver.h"
#include "support/proxyteste.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QUrl>
#include <QtTest>

using integracao::Resposta;

// Runs the blocking integracao::envia against a local HTTP server and proxy, and checks both the
// bytes that went out and how each exchange is classified. A test queues or sets a Reply on srv,
// calls envia, then compares the Resposta (falha, status, corpo, erro) with what the server
// recorded. init() runs before each test and clears srv, so the request counts start from zero.
// Tests that change settings, environment variables or time limits touch state of the whole
// process, so the environment is restored through scope guards and the limits through init(). The
// metatype declaration lets a Reply be a column in a data table.
Q_DECLARE_METATYPE(testhttp::Reply)

class TestIntegraRequisicao : public QObject {
    Q_OBJECT
    testhttp::Server srv;

    // Sends to srv with fixed credentials. The user name has an accent and the password has both
    // '@' and ':', so a test using this helper also exercises their encoding.
    Resposta envia(const QString& caminho, const QByteArray& metodo = "POST", const QByteArray& corpo = "{}")
    {
        return integracao::envia(metodo, QUrl(srv.baseUrl() + caminho), {{"Content-Type", "application/json"}}, corpo,
                                 QStringLiteral("usuário"), QStringLiteral("p@ss:w0rd"));
    }

private slots:
    void init()
    {
        // srv is a member shared by the whole class. A queued reply or a recorded request left
        // from the previous test would otherwise shift the counts and the order of answers here.
        srv.clear();
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK"})"));
        // The limits are set through a free function and outlast the test that set them. Without
        // this the short ones of tempoDeLeitura would apply to the tests after it.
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
        // The header is built from the UTF-8 bytes of "usuário:p@ss:w0rd". Basic authentication
        // splits at the first colon, so the password may hold one of its own and must go out
        // unescaped.
        QCOMPARE(req.header("Authorization"), "Basic " + QString("usuário:p@ss:w0rd").toUtf8().toBase64());
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
    }

    void statusDeErro()
    {
        // A redirect is handed back to the caller as StatusHttp with its body, just like the 503
        // below. The Location header is there so that a client that followed it would send a
        // second request, which the count would show.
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
        const Resposta r = integracao::envia(
            "POST", QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(testhttp::Server::closedPort())), {}, "{}");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Recusada));
        // Only five characters of the message, from index 15, are compared, so its wording up to
        // there must keep its length.
        QCOMPARE(r.erro.mid(15, 5), QString("10061"));
    }

    void tempoDeLeitura()
    {
        // The reply is held back for 3000 ms and the second limit is 800 ms, so the exchange must
        // end on the limit and not on the answer.
        integracao::setTemposLimite({2000, 800});
        testhttp::Reply lenta = testhttp::Reply::json("{}");
        lenta.delayMs = 3000;
        srv.queueReply(lenta);
        QElapsedTimer t;
        t.start();
        const Resposta r = envia("/lenta");
        QCOMPARE(int(r.falha), int(Resposta::Falha::TempoEsgotado));
        QCOMPARE(r.erro, QString("Read timed out."));
        // The lower bound proves that the call did wait, with 100 ms of slack under the 800 ms
        // limit. The upper bound of 2500 ms is below the reply's delay, so a call that sat until
        // the answer came would fail here.
        QVERIFY2(t.elapsed() >= 700 && t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
    }

    // Answers that arrive in pieces the server chooses: a chunked body, a
    // body without a length (it ends with the connection), an interim 100.
    void formasDeResposta_data()
    {
        QTest::addColumn<QByteArray>("bruta");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        // The first chunk is the 7 bytes {"statu and the second the 8 bytes s":"OK"}, which join
        // to the 15 bytes expected. The chunk extension x=1 and the trailer X-Fim must not leak
        // into the body.
        QTest::newRow("pedacos") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                               "7\r\n{\"statu\r\n8;x=1\r\ns\":\"OK\"}\r\n0\r\nX-Fim: 1\r\n\r\n")
                                 << 200 << QByteArray(R"({"status":"OK"})");
        // With neither a length nor chunks, the close of the connection is the normal end of the
        // body and must not be reported as a cut.
        QTest::newRow("ate fechar") << QByteArray(
            "HTTP/1.0 201 Created\r\nContent-Type: text/plain\r\n\r\ncriado sem tamanho")
                                    << 201 << QByteArray("criado sem tamanho");
        // The interim 100 is skipped and the status comes from the second header block.
        // Content-Length is 4 while five bytes follow, so "cheio" is delivered as "chei".
        QTest::newRow("100 antes") << QByteArray(
            "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 503 Busy\r\nContent-Length: 4\r\n\r\ncheio")
                                   << 503 << QByteArray("chei");
        // Header lines that end in a bare LF, with no CR, must be parsed all the same.
        QTest::newRow("LF apenas") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok") << 200 << QByteArray("ok");
    }
    void formasDeResposta()
    {
        QFETCH(QByteArray, bruta);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        testhttp::Reply r;
        r.raw = bruta;
        srv.queueReply(r);
        const Resposta resposta = envia("/formas");
        QCOMPARE(resposta.status, status);
        QCOMPARE(resposta.corpo, corpo);
        // The expected outcome is derived from the row's status: 200 and 201 are successes, and
        // the 503 row must give StatusHttp although its body was read in full. A new row with
        // another success status needs this condition extended.
        QCOMPARE(int(resposta.falha),
                 int(status == 200 || status == 201 ? Resposta::Falha::Nenhuma : Resposta::Falha::StatusHttp));
    }

    // A peer that hangs up, answers something else than HTTP or more than
    // the limit fails the exchange, which went out exactly once: the
    // requests are not idempotent, and a resend would deliver them twice.
    void pareMalComportado_data()
    {
        QTest::addColumn<testhttp::Reply>("resposta");
        QTest::addColumn<QString>("erro");
        testhttp::Reply corta;
        corta.hangUp = true;
        QTest::newRow("desliga") << corta << "";
        testhttp::Reply lixo;
        lixo.raw = "SSH-2.0-OpenSSH_9.2\r\n\x01\x02\x03";
        QTest::newRow("lixo") << lixo << "não é HTTP";
        testhttp::Reply lixoLongo;
        // No line end ever comes in these 200000 bytes, so the reader has to give up on the status
        // line by itself instead of collecting input until one appears.
        lixoLongo.raw = QByteArray(200000, 'x');
        QTest::newRow("lixo sem fim de linha") << lixoLongo << "não é HTTP";
        testhttp::Reply metade;
        // The header promises 100 bytes and only 9 arrive before the end. A known length makes the
        // early close an error, unlike the "ate fechar" row above.
        metade.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"status\"";
        QTest::newRow("corpo cortado") << metade << "antes do fim";
        testhttp::Reply grande = testhttp::Reply::json(QByteArray(50 * 1024 * 1024, ' '));
        QTest::newRow("50 MB com tamanho") << grande << "maior que 1048576 bytes";
        testhttp::Reply semTamanho;
        // Nothing in the header announces the size, so the limit can only be noticed by counting
        // the bytes as they arrive.
        semTamanho.raw = "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(50 * 1024 * 1024, 'a');
        QTest::newRow("50 MB sem tamanho") << semTamanho << "maior que 1048576 bytes";
        testhttp::Reply pedacos;
        pedacos.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        // Each chunk is 0x100000 = 1048576 bytes, exactly the limit, so no single chunk exceeds
        // it. The total does from the second chunk on, which means the limit has to apply to the
        // sum.
        for (int i = 0; i < 50; ++i)
            pedacos.raw += "100000\r\n" + QByteArray(0x100000, 'b') + "\r\n";
        QTest::newRow("50 MB em pedacos") << pedacos << "maior que 1048576 bytes";
    }
    void pareMalComportado()
    {
        QFETCH(testhttp::Reply, resposta);
        QFETCH(QString, erro);
        // Set as the default reply and not queued, so that a resend would meet the same
        // misbehaving peer and show up in the request count.
        srv.setDefaultReply(resposta);
        const Resposta r = envia("/mal");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
        // contains() accepts any message when the expected text is empty, so the message is first
        // required to say something.
        QVERIFY(!r.erro.isEmpty());
        QVERIFY2(r.erro.contains(erro), qPrintable(r.erro));
        // The size limit holds for what is handed back on failure too, not only for accepted
        // answers.
        QVERIFY(r.corpo.size() <= integracao::kTamanhoMaximoResposta);
        srv.settle(); // a resend, had one been sent, is counted by now
        QCOMPARE(srv.requestCount(), 1);
    }

    // Basic credentials in clear: warned about once per endpoint, and only
    // when they leave this computer.
    void credenciaisEmClaro_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("emClaro");
        QTest::newRow("http remoto") << "http://erp.planta.example:8080/hooks"
                                     << "u" << true;
        QTest::newRow("http por IP") << "http://10.1.2.3/x"
                                     << "u" << true;
        QTest::newRow("https remoto") << "https://erp.planta.example/hooks"
                                      << "u" << false;
        QTest::newRow("sem usuario") << "http://erp.planta.example/hooks"
                                     << "" << false;
        QTest::newRow("loopback") << "http://127.0.0.1:4000/x"
                                  << "u" << false;
        QTest::newRow("loopback 127/8") << "http://127.10.0.1/x"
                                        << "u" << false;
        // Host names are case-insensitive, so LOCALHOST must count as this computer.
        QTest::newRow("localhost") << "http://LOCALHOST:4000/x"
                                   << "u" << false;
        QTest::newRow("ipv6 loopback") << "http://[::1]:4000/x"
                                       << "u" << false;
    }
    void credenciaisEmClaro()
    {
        QFETCH(QString, url);
        QFETCH(QString, usuario);
        QFETCH(bool, emClaro);
        QCOMPARE(integracao::credenciaisEmClaro(QUrl(url), usuario), emClaro);
    }
    void avisoUmaVezPorEndereco()
    {
        const QString aviso = "credenciais enviadas sem criptografia (http) a %1 - configure o endereço com https";
        // Each ignoreMessage call swallows one matching message and fails the test if that message
        // never comes. Together with failOnWarning below, this demands exactly one warning for
        // each of the two addresses.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(aviso.arg("http://erp.planta.example:8080")));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(aviso.arg("http://10.1.2.3")));
        QTest::failOnWarning(QRegularExpression("credenciais"));
        integracao::avisaSeCredenciaisEmClaro(QUrl("http://erp.planta.example:8080/hooks/a"), "u");
        // Another path, query and user at the same scheme, host and port is the same address, so
        // this call must stay silent.
        integracao::avisaSeCredenciaisEmClaro(QUrl("http://erp.planta.example:8080/outro?x=1"), "v");
        integracao::avisaSeCredenciaisEmClaro(QUrl("http://10.1.2.3/x"), "u");
        integracao::avisaSeCredenciaisEmClaro(QUrl("https://erp.planta.example/x"), "u");
        // The list is compared whole and is kept across calls, so a test that ran earlier in this
        // process and sent credentials in clear to a remote address would add an entry here.
        QCOMPARE(integracao::enderecosComCredenciaisEmClaro(),
                 QStringList({"http://erp.planta.example:8080", "http://10.1.2.3"}));
    }

    void enderecoInvalido()
    {
        // Without a scheme QUrl takes the text as a relative path with no host. The call must
        // return a failure instead of trying to connect.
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
        // No authority is passed for the self-signed certificate, so the handshake must fail. The
        // body and the credentials are sent only after a handshake, hence the request count of
        // zero below.
        const Resposta r = integracao::envia("POST", QUrl(https.baseUrl() + "/x"), {}, "{\"senha\":1}", "u", "segredo");
        QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
        QCOMPARE(https.requestCount(), 0);
    }

    // A peer that trickles a byte now and then stays inside the silence
    // limit but not inside the deadline, which counts from the start.
    void prazoTotal()
    {
        testhttp::Reply gotas = testhttp::Reply::json(QByteArray(500, 'x'));
        // Pauses of 40 ms never reach the 200 ms silence limit, so only the 400 ms total can end
        // this exchange. The message shows that total in seconds with a decimal comma: 400 ms
        // becomes "0,4 s".
        gotas.trickleMs = 40;
        srv.queueReply(gotas);
        integracao::OpcoesEnvio o;
        o.nomeEndpoint = "Gotas";
        o.prazoMs = 400;
        o.leituraMs = 200;
        const Resposta r = integracao::envia("POST", QUrl(srv.baseUrl() + "/gotas"), {}, "{}", {}, {}, o);
        QCOMPARE(int(r.falha), int(Resposta::Falha::TempoEsgotado));
        QCOMPARE(r.erro, "Tempo esgotado: Gotas (" + srv.baseUrl() + "/gotas) não concluiu a resposta em 0,4 s.");
        QCOMPARE(srv.requestCount(), 1);
    }

    // Through a proxy: plain HTTP in proxy form, HTTPS in a CONNECT tunnel
    // checked against a private authority; one request each, never more.
    void porProxy_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("comCa");
        QTest::newRow("http") << false << false;
        QTest::newRow("https com a autoridade") << true << true;
        QTest::newRow("https sem a autoridade") << true << false;
    }
    void porProxy()
    {
        QFETCH(bool, tls);
        QFETCH(bool, comCa);
        // Stays empty for the plain row. Its content decides below whether the target speaks TLS,
        // and it also holds the PEM that the client may be given.
        std::optional<testhttp::Server::PrivateCa> ca;
        if (tls) {
            ca = testhttp::Server::privateCaTls();
            if (!ca)
                QSKIP("openssl could not make a test authority");
        }
        testhttp::Server alvo(ca ? std::optional<QSslConfiguration>(ca->server) : std::nullopt);
        alvo.setDefaultReply(testhttp::Reply::json(R"({"status":"OK"})"));
        testhttp::Proxy proxy(alvo.port());
        integracao::OpcoesEnvio o;
        o.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.port(), "px", "p@ss");
        // Only the middle row hands over the authority. The last row meets the same kind of server
        // without it, so the certificate cannot be verified.
        if (comCa)
            o.autoridades = QSslCertificate::fromData(ca->caPem);
        const Resposta r = integracao::envia("POST", QUrl(alvo.baseUrl() + "/hooks/x"), {}, "{}", "u", "s", o);
        const QList<testhttp::Proxy::Pedido> pedidos = proxy.pedidos();
        QVERIFY(!pedidos.isEmpty());
        // For HTTPS the proxy learns only host and port, and the path travels inside the tunnel.
        // For plain HTTP the request line carries the absolute URL, since the proxy has to know
        // where to forward it.
        if (tls)
            QCOMPARE(pedidos.first().linha, "CONNECT 127.0.0.1:" + QByteArray::number(alvo.port()) + " HTTP/1.1");
        else
            QCOMPARE(pedidos.first().linha,
                     "POST http://127.0.0.1:" + QByteArray::number(alvo.port()) + "/hooks/x HTTP/1.1");
        // The credentials are looked for in the very first request, so they have to go out without
        // waiting for the proxy to ask for them.
        if (!tls)
            QCOMPARE(pedidos.first().autorizacao, "Basic " + QByteArray("px:p@ss").toBase64());
        // The tunnel was opened, as the CONNECT line above shows, but the certificate check fails
        // inside it, so the target must not have received a request.
        if (tls && !comCa) {
            QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
            QCOMPARE(alvo.requestCount(), 0);
            return;
        }
        QVERIFY2(r.falha == Resposta::Falha::Nenhuma, qPrintable(r.erro));
        QCOMPARE(r.corpo, QByteArray(R"({"status":"OK"})"));
        QCOMPARE(alvo.requestCount(), 1);
        QCOMPARE(alvo.requests().first().path, QByteArray("/hooks/x"));
        // The proxy's credentials are meant for the proxy alone and must not reach the endpoint.
        QVERIFY(!alvo.requests().first().hasHeader("Proxy-Authorization"));
    }

    // Hanging up after the request went through the proxy: one request,
    // one connection, no resend.
    void porProxyUmaVez()
    {
        testhttp::Reply corta;
        corta.hangUp = true;
        // As the default reply, it would also answer a resend with a hang-up, so a second attempt
        // cannot hide behind a success.
        srv.setDefaultReply(corta);
        testhttp::Proxy proxy(srv.port());
        integracao::OpcoesEnvio o;
        o.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.port());
        const Resposta r = integracao::envia("POST", QUrl(srv.baseUrl() + "/x"), {}, "{}", {}, {}, o);
        QCOMPARE(int(r.falha), int(Resposta::Falha::Outra));
        proxy.settle(); // a resend, had one been sent, is counted by now
        srv.settle();
        QCOMPARE(srv.requestCount(), 1);
        QCOMPARE(proxy.pedidos().size(), 1);
    }

    // HTTPS through the system's proxy (https_proxy): a tunnel, the
    // endpoint's certificate checked against the CA file of its settings.
    void proxyDoSistemaHttps()
    {
        const auto ca = testhttp::Server::privateCaTls();
        if (!ca)
            QSKIP("openssl could not make a test authority");
        testhttp::Server alvo(ca->server);
        alvo.setDefaultReply(testhttp::Reply::json(R"({"status":"OK"})"));
        testhttp::Proxy proxy(alvo.port());
        QTemporaryDir pasta;
        // Sends the user's INI settings to a temporary folder, so the test neither reads nor
        // changes the real ones. It must come before the first QSettings object, since existing
        // ones keep their path.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        QFile arquivoCa(pasta.filePath("ca.pem"));
        QVERIFY(arquivoCa.open(QIODevice::WriteOnly));
        arquivoCa.write(ca->caPem);
        // Closing flushes the PEM to disk. The file is read by name later, when the options are
        // used.
        arquivoCa.close();
        {
            // The inner scope matters: the QSettings destructor writes the value out before
            // opcoesDoEndpoint reads it.
            QSettings ini(QSettings::IniFormat, QSettings::UserScope, "talmo", "recebimento");
            ini.setValue("integracao-SEGURO/ca", arquivoCa.fileName());
        }
        qputenv("https_proxy", proxy.url());
        // A failed QVERIFY or QCOMPARE returns from the function at once. The guard still unsets
        // the variable, which would otherwise send later exchanges through a proxy that is gone.
        auto volta = qScopeGuard([] { qunsetenv("https_proxy"); });
        // The settings group is written as SEGURO and asked for as "seguro", so the lookup must
        // not depend on the case of the name.
        const Resposta r = integracao::envia("PUT", QUrl(alvo.baseUrl() + "/api/x"), {}, "{}", "u", "s",
                                             integracao::opcoesDoEndpoint("seguro"));
        QVERIFY2(r.falha == Resposta::Falha::Nenhuma, qPrintable(r.erro));
        QCOMPARE(proxy.pedidos().size(), 1);
        QCOMPARE(proxy.pedidos().first().linha, "CONNECT 127.0.0.1:" + QByteArray::number(alvo.port()) + " HTTP/1.1");
        QCOMPARE(alvo.requestCount(), 1);
    }

    // The workstation's settings of an endpoint, and the system's proxy
    // (http_proxy, no_proxy) when the endpoint names none. The endpoint's
    // host name is never resolved here: the proxy gets it.
    void configuracaoEProxyDoSistema()
    {
        QTemporaryDir pasta;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        testhttp::Proxy proxy(srv.port());
        // Names under .invalid are reserved and never resolve. The exchange can succeed only if
        // the name is passed on to the proxy, which forwards to srv.
        const QString url = QStringLiteral("http://webhook.planta.invalid:%1/hooks").arg(srv.port());
        {
            QSettings ini(QSettings::IniFormat, QSettings::UserScope, "talmo", "recebimento");
            ini.setValue("integracao-BREVANTOWEBHOOKS/prazo_ms", 5000);
            ini.setValue("integracao-BREVANTOWEBHOOKS/proxy", QString::fromLatin1(proxy.url()));
            // Two settings that cannot be used: a proxy URL with an ftp scheme, and a CA file that
            // does not exist.
            ini.setValue("integracao-OUTRO/proxy", "ftp://nao-serve");
            ini.setValue("integracao-TERCEIRO/ca", pasta.filePath("nao-existe.pem"));
        }
        integracao::OpcoesEnvio o = integracao::opcoesDoEndpoint("BrevantoWebhooks");
        QCOMPARE(o.prazoMs, 5000);
        QVERIFY(o.proxy && o.proxy->port() == proxy.port());
        Resposta r = integracao::envia("POST", QUrl(url), {}, "{}", {}, {}, o);
        QVERIFY2(r.falha == Resposta::Falha::Nenhuma, qPrintable(r.erro));
        QCOMPARE(proxy.pedidos().size(), 1);

        // A setting that cannot be used fails the exchange unsent.
        for (const char* nome : {"OUTRO", "TERCEIRO"}) {
            o = integracao::opcoesDoEndpoint(nome);
            QVERIFY(!o.erroConfiguracao.isEmpty());
            r = integracao::envia("POST", QUrl(url), {}, "{}", {}, {}, o);
            QCOMPARE(r.erro, o.erroConfiguracao);
        }
        // Still the one request of the first exchange, so neither faulty setting let anything out.
        QCOMPARE(srv.requestCount(), 1);

        // No proxy of its own: the system's.
        qputenv("http_proxy", proxy.url());
        // no_proxy names a different host of the same domain, so it must not exempt the webhook
        // host from the proxy.
        qputenv("no_proxy", "balanca.planta.invalid");
        auto volta = qScopeGuard([] {
            qunsetenv("http_proxy");
            qunsetenv("no_proxy");
        });
        r = integracao::envia("POST", QUrl(url), {}, "{}", {}, {}, integracao::opcoesDoEndpoint("SEM-CONFIGURACAO"));
        QVERIFY2(r.falha == Resposta::Falha::Nenhuma, qPrintable(r.erro));
        // The proxy's count runs on from the first part of the test: one exchange by the
        // endpoint's own setting, one by the environment.
        QCOMPARE(proxy.pedidos().size(), 2);
        QCOMPARE(proxy.pedidos().last().linha, ("POST " + url + " HTTP/1.1").toLatin1());
        QCOMPARE(srv.requestCount(), 2);
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestIntegraRequisicao)
#include "test_integra_requisicao.moc"
