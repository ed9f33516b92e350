#include "integration/requisicao.h"

#include "integration/logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace integracao {

Erro::Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

namespace {
TemposLimite g_tempos;
}

TemposLimite temposLimite()
{
    return g_tempos;
}

void setTemposLimite(const TemposLimite& t)
{
    g_tempos = t;
}

QString textoConexaoRecusada()
{
    return QStringLiteral("Socket Error # 10061\r\nConnection refused.");
}

Resposta envia(const QByteArray& metodo, const QUrl& url, const Cabecalhos& cabecalhos, const QByteArray& corpo,
               const QString& usuario, const QString& senha)
{
    Resposta r;
    const QString endereco = url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        r.falha = Resposta::Falha::Outra;
        r.erro = QStringLiteral("Endereço inválido: %1").arg(url.toString(QUrl::RemoveUserInfo));
        qCDebug(lcIntegration).noquote() << metodo << endereco << "endereço inválido";
        return r;
    }
    QElapsedTimer relogio;
    relogio.start();

    QNetworkAccessManager manager;
    // The endpoint's own address only: no system or environment proxy.
    manager.setProxy(QNetworkProxy::NoProxy);

    QNetworkRequest request(url);
    // Plain HTTP/1.1, and a redirect is an answer like any other status: the
    // request never goes anywhere but the configured address.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [nome, valor] : cabecalhos)
        request.setRawHeader(nome, valor);
    if (!usuario.isEmpty()) {
        // Sent with the first request; the endpoints do not challenge.
        const QByteArray credenciais = (usuario + u':' + senha).toUtf8().toBase64();
        request.setRawHeader("Authorization", "Basic " + credenciais);
    }

    const TemposLimite tempos = g_tempos;
    QNetworkReply* reply = manager.sendCustomRequest(request, metodo, corpo);
    QEventLoop loop;
    QTimer conexao;
    QTimer leitura;
    conexao.setSingleShot(true);
    leitura.setSingleShot(true);
    bool esgotado = false;
    bool lendo = false;
    auto esgota = [&] {
        esgotado = true;
        reply->abort();
    };
    QObject::connect(&conexao, &QTimer::timeout, &loop, esgota);
    QObject::connect(&leitura, &QTimer::timeout, &loop, esgota);
    auto atividade = [&] {
        if (lendo)
            leitura.start(tempos.leituraMs);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        conexao.stop();
        lendo = true;
        leitura.start(tempos.leituraMs);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, atividade);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, atividade);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, atividade);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    conexao.start(tempos.conexaoMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    conexao.stop();
    leitura.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->isOpen())
        r.corpo = reply->readAll();
    if (esgotado) {
        r.falha = Resposta::Falha::TempoEsgotado;
        r.erro = lendo ? QStringLiteral("Read timed out.") : QStringLiteral("Connect timed out.");
    } else if (status.isValid() && status.toInt() > 0) {
        r.status = status.toInt();
        r.falha = r.status >= 200 && r.status <= 299 ? Resposta::Falha::Nenhuma : Resposta::Falha::StatusHttp;
    } else if (reply->error() == QNetworkReply::ConnectionRefusedError) {
        r.falha = Resposta::Falha::Recusada;
        r.erro = textoConexaoRecusada();
    } else {
        r.falha = Resposta::Falha::Outra;
        r.erro = reply->errorString();
    }
    delete reply;
    qCDebug(lcIntegration).noquote() << metodo << endereco << "status" << r.status
                                     << (r.erro.isEmpty() ? QString() : r.erro.simplified()) << "enviados" << corpo.size()
                                     << "recebidos" << r.corpo.size() << "bytes em" << relogio.elapsed() << "ms";
    return r;
}

} // namespace integracao
