#pragma once
// One blocking HTTP exchange with an integration endpoint.
//
// The caller (the user-interface thread) waits until the server answers, the
// connection fails or a time-out expires. While it waits, the window keeps
// painting but takes no user input, so nothing else can start meanwhile.
// Certificates are always verified, against the system's authorities and
// those of the endpoint's CA file. The request goes through the endpoint's
// proxy, or the system's (https_proxy, http_proxy, no_proxy), or straight
// to the address: HTTPS through a proxy is tunnelled (CONNECT), plain HTTP
// is handed to it in proxy form.
//
// An exchange has an overall deadline counted from its start, besides the
// longest silence accepted: a peer that trickles a byte now and then cannot
// keep it going past the deadline.
//
// Each exchange goes out at most once, on a connection of its own: a peer
// that hangs up without answering, or answers something that is not HTTP,
// ends the exchange as a failure. The requests are not idempotent (a
// webhook post, a receiving sent to the cloud API), so resending on the
// transport's own would deliver them twice while the log shows one
// exchange. An answer longer than kTamanhoMaximoResposta is refused unread.
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>

namespace integracao {

// Errors the integration raises to its callers, with the text shown to the
// user (and written into the log where the exchange is logged).
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Connect and read time-outs of every exchange, in milliseconds. The read
// time-out is the longest silence accepted once the request went out; the
// deadline the longest the whole exchange may take, from its start.
struct TemposLimite {
    int conexaoMs = 30000;
    int leituraMs = 120000;
    int prazoMs = 120000;
};
TemposLimite temposLimite();
void setTemposLimite(const TemposLimite& t);

// The longest answer body read (1 MB); a longer one fails the exchange.
inline constexpr qint64 kTamanhoMaximoResposta = 1024 * 1024;

using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

struct Resposta {
    enum class Falha {
        Nenhuma,       // 2xx answer
        StatusHttp,    // the server answered with another status
        Recusada,      // nobody listening at the address
        TempoEsgotado, // connect or read time-out
        Outra,         // name resolution, TLS, protocol, bad address, no answer...
    };
    Falha falha = Falha::Nenhuma;
    int status = 0;   // HTTP status when the server answered
    QByteArray corpo; // body of the answer (also of an error status)
    QString erro;     // text of a failure other than an HTTP status
};

// How one exchange goes out, beyond its address.
struct OpcoesEnvio {
    QString nomeEndpoint; // named in the wait text and the deadline message
    int prazoMs = 0;      // 0: temposLimite().prazoMs
    int leituraMs = 0;    // 0: temposLimite().leituraMs
    // Nothing: the system's proxy for the address; NoProxy: straight there.
    std::optional<QNetworkProxy> proxy;
    QList<QSslCertificate> autoridades; // trusted besides the system's
    QString erroConfiguracao;           // set: the exchange fails with it, unsent
};

// The workstation's settings of an endpoint (group "integracao-" + the
// name upper-cased of talmo/recebimento.ini in the user's configuration
// folder): prazo_ms, leitura_ms, proxy ("" or absent: the system's;
// "direto": none; "http://[user:password@]host:port": that proxy), ca (a
// PEM file of authorities trusted for this endpoint). A proxy or CA file
// that cannot be used is an error of the exchange, never a silent
// fallback to another route.
OpcoesEnvio opcoesDoEndpoint(const QString& nomeEndpoint);

// Told when an exchange starts waiting (with a short text of what for) and
// when it ends. By default, in a program with windows: the wait cursor and
// the text in a line over the active window ("L_AguardandoIntegracao").
struct ObservadorEspera {
    std::function<void(const QString& texto)> inicio;
    std::function<void()> fim;
};
void setObservadorEspera(ObservadorEspera observador);

// Sends method (POST, PUT, DELETE...) to url with the given headers and body.
// usuario/senha, when usuario is not empty, go as basic authentication on
// the first request. Never throws for network failures: they come back in
// the answer.
Resposta envia(const QByteArray& metodo, const QUrl& url, const Cabecalhos& cabecalhos, const QByteArray& corpo,
               const QString& usuario = {}, const QString& senha = {}, const OpcoesEnvio& opcoes = {});

// The deadline's failure text: names the endpoint (when it has a name),
// its address and the wait.
QString textoPrazoEsgotado(const QString& nomeEndpoint, const QString& endereco, int prazoMs);

// The socket text of a refused connection, as the log readers know it: the
// error number sits at characters 16 to 20.
QString textoConexaoRecusada();

// Whether basic credentials for url would cross the network in clear: plain
// http with a user, to a host other than this computer's loopback.
bool credenciaisEmClaro(const QUrl& url, const QString& usuario);
// Warns on talmo.integration, once per endpoint ("http://host:port"), when
// credentials for url go in clear (envia does it for every exchange).
void avisaSeCredenciaisEmClaro(const QUrl& url, const QString& usuario);
// The endpoints warned about since the program started, in that order.
QStringList enderecosComCredenciaisEmClaro();

} // namespace integracao
