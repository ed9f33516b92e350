#pragma once
// One blocking HTTP exchange with an integration endpoint.
//
// The caller (the user-interface thread) waits until the server answers, the
// connection fails or a time-out expires. While it waits, the window keeps
// painting but takes no user input, so nothing else can start meanwhile.
// Certificates are always verified; no proxy is used, so only the address
// given is ever contacted.
//
// Each exchange goes out at most once, on a connection of its own: a peer
// that hangs up without answering, or answers something that is not HTTP,
// ends the exchange as a failure. The requests are not idempotent (a
// webhook post, a receiving sent to the cloud API), so resending on the
// transport's own would deliver them twice while the log shows one
// exchange. An answer longer than kTamanhoMaximoResposta is refused unread.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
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
// time-out is the longest silence accepted once the request went out.
struct TemposLimite {
    int conexaoMs = 30000;
    int leituraMs = 120000;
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
    int status = 0;    // HTTP status when the server answered
    QByteArray corpo;  // body of the answer (also of an error status)
    QString erro;      // text of a failure other than an HTTP status
};

// Sends method (POST, PUT, DELETE...) to url with the given headers and body.
// usuario/senha, when usuario is not empty, go as basic authentication on
// the first request. Never throws for network failures: they come back in
// the answer.
Resposta envia(const QByteArray& metodo, const QUrl& url, const Cabecalhos& cabecalhos, const QByteArray& corpo,
               const QString& usuario = {}, const QString& senha = {});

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
