/*
 * Carries out one blocking HTTP/1.1 exchange over a fresh socket and reports the outcome as a
 * Resposta. envia checks its input, has pedido build the request bytes, connects, and runs a local
 * event loop in which socket signals and two timers drive everything. Arriving bytes go to
 * LeitorResposta, a state machine that keeps its place between deliveries; as soon as it leaves
 * the Lendo state, or a timer or socket error intervenes, the loop stops. envia then turns the
 * reader's state, the time-out flag and the socket error into a result, in that order of
 * precedence. The time limits are shared by the whole program without a lock, while the list of
 * endpoints already warned about is guarded by a mutex.
 */
#include "integration/requisicao.h"

#include "integration/logging.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTimer>
#include <memory>
#include <optional>

namespace integracao {

// The text is kept twice: what() returns the bytes from toStdString, while mensagem() returns the
// QString untouched, so accents need no conversion back.
Erro::Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

namespace {
TemposLimite g_tempos;

// The status line and headers of an answer; far less than any real server
// sends, far more than a peer that is not speaking HTTP gets to fill.
constexpr qsizetype kTamanhoMaximoCabecalho = 64 * 1024;

QString textoMaiorQueLimite()
{
    return QStringLiteral("Resposta recusada: maior que %1 bytes.").arg(kTamanhoMaximoResposta);
}

// Reads one HTTP/1.x answer from the bytes of a connection as they arrive.
class LeitorResposta {
public:
    // Completa and Falhou are final: avanca parses only in Lendo, so bytes received after either
    // one change neither the body nor the error.
    enum class Estado { Lendo, Completa, Falhou };

    // Adds bytes; returns the state after them.
    Estado recebe(const QByteArray& bytes)
    {
        m_buffer += bytes;
        return avanca();
    }
    // The peer closed the connection.
    Estado fim()
    {
        // A close after the outcome is settled changes nothing, which lets envia call this
        // whenever the peer disconnects.
        if (m_estado != Estado::Lendo)
            return m_estado;
        // Without a length or chunks, the close is the only mark of the end, so here it means
        // success; in a body of known length it means a cut answer.
        if (m_fase == Fase::Corpo && m_ateFechar) {
            m_estado = Estado::Completa;
            return m_estado;
        }
        // m_status goes back to 0 after an interim answer, so a peer that sends 100 and then hangs
        // up is also reported as giving no answer.
        if (m_fase == Fase::Status && m_buffer.isEmpty() && m_status == 0)
            return falha(QStringLiteral("A conexão foi encerrada pelo servidor sem resposta."));
        if (m_fase == Fase::Status || m_fase == Fase::Cabecalhos)
            return falha(QStringLiteral("Resposta inválida do servidor: a conexão foi encerrada no cabeçalho."));
        return falha(QStringLiteral("A conexão foi encerrada antes do fim da resposta."));
    }

    Estado estado() const { return m_estado; }
    int status() const { return m_status; }
    const QByteArray& corpo() const { return m_corpo; }
    const QString& erro() const { return m_erro; }

private:
    // The usual path is Status, Cabecalhos, then Corpo. A chunked body goes round TamanhoPedaco,
    // Pedaco and FimPedaco instead, until a zero size leads to Finais.
    enum class Fase { Status, Cabecalhos, Corpo, TamanhoPedaco, Pedaco, FimPedaco, Finais };

    Estado falha(const QString& texto)
    {
        m_estado = Estado::Falhou;
        m_erro = texto;
        return m_estado;
    }

    // One line without its CRLF (a bare LF is accepted); nothing when the
    // line is not complete yet.
    std::optional<QByteArray> linha()
    {
        // An unfinished line stays in m_buffer, so the next delivery completes it; a line split
        // across two packets is read as one.
        const qsizetype fim = m_buffer.indexOf('\n');
        if (fim < 0)
            return std::nullopt;
        QByteArray l = m_buffer.left(fim);
        m_buffer.remove(0, fim + 1);
        if (l.endsWith('\r'))
            l.chop(1);
        return l;
    }

    // Checks before appending, so the body never passes the limit; exactly the limit is still
    // accepted. Only the read-until-close body needs this, since the other two kinds are checked
    // from the sizes they announce.
    bool acrescenta(const QByteArray& parte)
    {
        if (m_corpo.size() + parte.size() > kTamanhoMaximoResposta)
            return false;
        m_corpo += parte;
        return true;
    }

    // Within the switch, break goes round again with the bytes still buffered, and return means
    // that more bytes are needed or the answer has failed. One delivery may therefore cross
    // several phases, even the whole answer.
    Estado avanca()
    {
        while (m_estado == Estado::Lendo) {
            switch (m_fase) {
            case Fase::Status: {
                const auto l = linha();
                // While the first line is incomplete, up to five bytes are compared with "HTTP/":
                // "HT" is a prefix and waits, an empty buffer waits too, and "SSH-2" fails at once
                // instead of running into the read time-out.
                if (!l) {
                    // A peer that is not speaking HTTP shows it in its first bytes.
                    if (!QByteArray("HTTP/").startsWith(m_buffer.left(5)))
                        return falha(QStringLiteral("Resposta inválida do servidor: não é HTTP."));
                    if (m_buffer.size() > kTamanhoMaximoCabecalho)
                        return falha(QStringLiteral("Resposta inválida do servidor: cabeçalho longo demais."));
                    return m_estado;
                }
                // The count starts afresh at each status line, so an interim answer does not use
                // up the header allowance of the real one.
                m_cabecalho = l->size();
                const QList<QByteArray> partes = l->split(' ');
                bool ok = false;
                // value(1) gives an empty array when there is no second part, and toInt then
                // clears ok. "HTTP/1.1 200 OK" yields 200.
                const int status = partes.value(1).toInt(&ok);
                if (!l->startsWith("HTTP/1.") || partes.size() < 2 || !ok || status < 100 || status > 999)
                    return falha(QStringLiteral("Resposta inválida do servidor: não é HTTP."));
                m_status = status;
                // The framing found in an interim answer's headers must not carry over to the
                // final answer, so both marks are reset with each status line.
                m_tamanho = -1;
                m_pedacos = false;
                m_fase = Fase::Cabecalhos;
                break;
            }
            case Fase::Cabecalhos: {
                const auto l = linha();
                if (!l) {
                    // The unfinished line counts as well; otherwise one endless header line would
                    // grow the buffer without reaching the limit.
                    if (m_cabecalho + m_buffer.size() > kTamanhoMaximoCabecalho)
                        return falha(QStringLiteral("Resposta inválida do servidor: cabeçalho longo demais."));
                    return m_estado;
                }
                m_cabecalho += l->size();
                if (m_cabecalho > kTamanhoMaximoCabecalho)
                    return falha(QStringLiteral("Resposta inválida do servidor: cabeçalho longo demais."));
                if (!l->isEmpty()) {
                    const qsizetype doisPontos = l->indexOf(':');
                    // Refuses a line with no colon (-1) and one with an empty name (0).
                    if (doisPontos <= 0)
                        return falha(QStringLiteral("Resposta inválida do servidor: cabeçalho malformado."));
                    // Header names are case-insensitive in HTTP, so they are lowered before being
                    // compared.
                    const QByteArray nome = l->left(doisPontos).trimmed().toLower();
                    const QByteArray valor = l->mid(doisPontos + 1).trimmed();
                    if (nome == "content-length") {
                        bool ok = false;
                        m_tamanho = valor.toLongLong(&ok);
                        if (!ok || m_tamanho < 0)
                            return falha(QStringLiteral("Resposta inválida do servidor: Content-Length inválido."));
                    } else if (nome == "transfer-encoding" && valor.toLower().contains("chunked")) {
                        m_pedacos = true;
                    }
                    break;
                }
                // End of the headers. An interim answer (100 Continue) is
                // followed by the real one.
                if (m_status < 200) {
                    m_fase = Fase::Status;
                    m_status = 0;
                    break;
                }
                // These two statuses have no body by definition, whatever length the headers give;
                // waiting for one would end in a time-out.
                if (m_status == 204 || m_status == 304) {
                    m_estado = Estado::Completa;
                    break;
                }
                // Chunked framing is looked at first, so it wins when a Content-Length is present
                // too.
                if (m_pedacos) {
                    m_fase = Fase::TamanhoPedaco;
                } else if (m_tamanho >= 0) {
                    // Refused on the announced length, before any of the body is collected:
                    // 1048576 passes, 1048577 fails.
                    if (m_tamanho > kTamanhoMaximoResposta)
                        return falha(textoMaiorQueLimite());
                    m_fase = Fase::Corpo;
                } else {
                    // From here only fim can complete the answer, because nothing in the bytes
                    // marks its end.
                    m_ateFechar = true;
                    m_fase = Fase::Corpo;
                }
                break;
            }
            case Fase::Corpo: {
                if (m_ateFechar) {
                    if (!acrescenta(m_buffer))
                        return falha(textoMaiorQueLimite());
                    m_buffer.clear();
                    return m_estado;
                }
                // Takes no more than the announced length. With a length of 10, 4 bytes collected
                // and 9 buffered, falta is 6 and 3 bytes stay behind unused. A length of 0
                // completes on the first pass without waiting for anything.
                const qint64 falta = m_tamanho - m_corpo.size();
                m_corpo += m_buffer.left(falta);
                m_buffer.remove(0, qMin<qint64>(falta, m_buffer.size()));
                if (m_corpo.size() == m_tamanho)
                    m_estado = Estado::Completa;
                return m_estado;
            }
            case Fase::TamanhoPedaco: {
                const auto l = linha();
                if (!l) {
                    // A size line is only a few characters long, so a kilobyte without a line end
                    // cannot be one.
                    if (m_buffer.size() > 1024)
                        return falha(QStringLiteral("Resposta inválida do servidor: pedaço malformado."));
                    return m_estado;
                }
                bool ok = false;
                // Drops any chunk extension after the semicolon, then reads the size as
                // hexadecimal: "1a;x=y" becomes "1a", which is 26 bytes.
                const QByteArray tamanho = l->left(l->indexOf(';') < 0 ? l->size() : l->indexOf(';')).trimmed();
                m_falta = tamanho.toLongLong(&ok, 16);
                if (!ok || m_falta < 0)
                    return falha(QStringLiteral("Resposta inválida do servidor: pedaço malformado."));
                if (m_corpo.size() + m_falta > kTamanhoMaximoResposta)
                    return falha(textoMaiorQueLimite());
                // A zero size carries no data: it ends the body, and only optional trailer lines
                // and an empty line remain.
                m_fase = m_falta == 0 ? Fase::Finais : Fase::Pedaco;
                break;
            }
            case Fase::Pedaco: {
                // A chunk may arrive in several deliveries; m_falta holds what is still owed, and
                // the phase changes only when it reaches zero.
                const QByteArray parte = m_buffer.left(m_falta);
                m_buffer.remove(0, parte.size());
                m_corpo += parte;
                m_falta -= parte.size();
                if (m_falta > 0)
                    return m_estado;
                m_fase = Fase::FimPedaco;
                break;
            }
            case Fase::FimPedaco: {
                const auto l = linha();
                if (!l)
                    return m_estado;
                // Chunk data is followed by a line end of its own. Anything before that line end
                // means the data did not match the announced size, so the positions that follow
                // could not be relied on.
                if (!l->isEmpty())
                    return falha(QStringLiteral("Resposta inválida do servidor: pedaço malformado."));
                m_fase = Fase::TamanhoPedaco;
                break;
            }
            case Fase::Finais: {
                const auto l = linha();
                if (!l)
                    return m_estado;
                // Trailer lines are read and dropped; the empty line completes the answer.
                if (l->isEmpty())
                    m_estado = Estado::Completa;
                break;
            }
            }
        }
        return m_estado;
    }

    Estado m_estado = Estado::Lendo;
    Fase m_fase = Fase::Status;
    // Bytes received but not yet consumed by a phase.
    QByteArray m_buffer;
    QByteArray m_corpo;
    QString m_erro;
    int m_status = 0;
    // Length of the status line and headers read so far, line ends not counted.
    qsizetype m_cabecalho = 0;
    // Announced Content-Length, or -1 when the headers gave none; 0 is a real length, so it cannot
    // stand for "absent".
    qint64 m_tamanho = -1;
    qint64 m_falta = 0;
    bool m_pedacos = false;
    bool m_ateFechar = false;
};

// Builds the Host value: an IPv6 address goes back into brackets, since its colons would blur with
// the port's, and the port is named only when it is not the scheme's default. Port 8080 over http
// is written, 443 over https is not.
QByteArray hostDoCabecalho(const QUrl& url, int porta, bool tls)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (porta != (tls ? 443 : 80))
        host += ':' + QByteArray::number(porta);
    return host;
}

// Joins names and values as they are, so envia must have run them through nomeSeguro first.
QByteArray pedido(const QByteArray& metodo, const QUrl& url, int porta, bool tls, const Cabecalhos& cabecalhos,
                  const QByteArray& corpo, const QString& usuario, const QString& senha)
{
    QByteArray caminho = url.path(QUrl::FullyEncoded).toLatin1();
    if (caminho.isEmpty())
        caminho = "/";
    if (url.hasQuery())
        caminho += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray out = metodo + ' ' + caminho + " HTTP/1.1\r\n";
    out += "Host: " + hostDoCabecalho(url, porta, tls) + "\r\n";
    for (const auto& [nome, valor] : cabecalhos)
        out += nome + ": " + valor + "\r\n";
    if (!usuario.isEmpty()) {
        // Sent with the first request; the endpoints do not challenge.
        out += "Authorization: Basic " + (usuario + u':' + senha).toUtf8().toBase64() + "\r\n";
    }
    // Written for an empty body too, as 0, so the server does not wait for one.
    out += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
    // One exchange per connection: the answer ends where the connection does
    // when the server gives no length.
    out += "Connection: close\r\n\r\n";
    out += corpo;
    return out;
}

// A line break inside a name or value would end its header line early and turn the rest into
// another line of the request.
bool nomeSeguro(const QByteArray& b)
{
    for (const char c : b)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

} // namespace

TemposLimite temposLimite()
{
    return g_tempos;
}

void setTemposLimite(const TemposLimite& t)
{
    // Takes effect from the next exchange; one already waiting keeps the copy it took at its
    // start.
    g_tempos = t;
}

QString textoConexaoRecusada()
{
    return QStringLiteral("Socket Error # 10061\r\nConnection refused.");
}

namespace {
QMutex& mutexAvisos()
{
    static QMutex m;
    return m;
}
// Touch this list only while holding mutexAvisos.
QStringList& avisados()
{
    static QStringList l;
    return l;
}

} // namespace

void avisaSeCredenciaisEmClaro(const QUrl& url, const QString& usuario)
{
    if (!credenciaisEmClaro(url, usuario))
        return;
    const QString endereco = url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                          | QUrl::StripTrailingSlash);
    {
        // The lock covers the test and the insertion together, so two threads cannot both warn
        // about one endpoint, and it is released before the log is written.
        QMutexLocker lock(&mutexAvisos());
        if (avisados().contains(endereco))
            return;
        avisados() << endereco;
    }
    qCWarning(lcIntegration).noquote() << "credenciais enviadas sem criptografia (http) a" << endereco
                                       << "- configure o endereço com https";
}

bool credenciaisEmClaro(const QUrl& url, const QString& usuario)
{
    if (usuario.isEmpty() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return false;
    const QHostAddress endereco(host);
    return endereco.isNull() || !endereco.isLoopback();
}

QStringList enderecosComCredenciaisEmClaro()
{
    QMutexLocker lock(&mutexAvisos());
    // The copy is made while the lock is still held.
    return avisados();
}

Resposta envia(const QByteArray& metodo, const QUrl& url, const Cabecalhos& cabecalhos, const QByteArray& corpo,
               const QString& usuario, const QString& senha)
{
    Resposta r;
    const QString endereco = url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString esquema = url.scheme().toLower();
    const bool tls = esquema == QLatin1String("https");
    bool cabecalhosSeguros = nomeSeguro(metodo);
    for (const auto& [nome, valor] : cabecalhos)
        cabecalhosSeguros = cabecalhosSeguros && nomeSeguro(nome) && nomeSeguro(valor);
    // Everything is refused here before a socket exists: a scheme other than http or https, a
    // missing host, or a method or header holding a line break.
    if (!url.isValid() || (!tls && esquema != QLatin1String("http")) || url.host().isEmpty() || !cabecalhosSeguros) {
        r.falha = Resposta::Falha::Outra;
        r.erro = QStringLiteral("Endereço inválido: %1").arg(url.toString(QUrl::RemoveUserInfo));
        qCDebug(lcIntegration).noquote() << metodo << endereco << "endereço inválido";
        return r;
    }
    if (tls && !QSslSocket::supportsSsl()) {
        r.falha = Resposta::Falha::Outra;
        r.erro = QStringLiteral("TLS indisponível nesta estação.");
        return r;
    }
    avisaSeCredenciaisEmClaro(url, usuario);

    QElapsedTimer relogio;
    relogio.start();
    const int porta = url.port(tls ? 443 : 80);
    const QByteArray saida = pedido(metodo, url, porta, tls, cabecalhos, corpo, usuario, senha);

    // A QSslSocket in both cases; plain HTTP simply never starts TLS.
    QSslSocket socket;
    // The endpoint's own address only: no system or environment proxy.
    socket.setProxy(QNetworkProxy::NoProxy);
    LeitorResposta leitor;
    // A copy, so limits changed while the loop runs do not affect this exchange.
    const TemposLimite tempos = g_tempos;
    QEventLoop loop;
    QTimer conexao;
    QTimer leitura;
    conexao.setSingleShot(true);
    leitura.setSingleShot(true);
    bool esgotado = false;
    // Tells a read time-out from a connect time-out once the loop has ended.
    bool lendo = false;
    bool enviado = false;
    std::optional<QAbstractSocket::SocketError> erroSocket;
    QString textoErroSocket;

    // Both timers stop before the loop quits, so a finished exchange cannot afterwards be marked
    // as timed out.
    auto termina = [&] {
        conexao.stop();
        leitura.stop();
        loop.quit();
    };
    auto esgota = [&] {
        esgotado = true;
        termina();
    };
    QObject::connect(&conexao, &QTimer::timeout, &loop, esgota);
    QObject::connect(&leitura, &QTimer::timeout, &loop, esgota);
    // Runs once the connection is ready and hands the time limit over from connecting to reading.
    // With TLS it waits for encrypted, so the handshake counts as connecting and nothing is
    // written in clear.
    auto escreve = [&] {
        if (enviado)
            return;
        enviado = true;
        conexao.stop();
        lendo = true;
        leitura.start(tempos.leituraMs);
        socket.write(saida);
    };
    if (tls)
        QObject::connect(&socket, &QSslSocket::encrypted, &loop, escreve);
    else
        QObject::connect(&socket, &QAbstractSocket::connected, &loop, escreve);
    // Each block written restarts the silence limit, so a large body on a slow line does not time
    // out while it is still moving.
    QObject::connect(&socket, &QIODevice::bytesWritten, &loop, [&] {
        if (lendo)
            leitura.start(tempos.leituraMs);
    });
    QObject::connect(&socket, &QIODevice::readyRead, &loop, [&] {
        if (lendo)
            leitura.start(tempos.leituraMs);
        // A complete answer ends the wait at once, without waiting for the server to close; so
        // does a malformed one.
        if (leitor.recebe(socket.readAll()) != LeitorResposta::Estado::Lendo)
            termina();
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, [&] {
        if (!enviado)
            return; // reported by errorOccurred
        // Bytes may still be unread when the close is reported, so they go to the reader before
        // fim judges whether the answer was whole.
        leitor.recebe(socket.readAll());
        leitor.fim();
        termina();
    });
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError && enviado)
            return; // the answer ends with the connection: see disconnected
        erroSocket = e;
        textoErroSocket = socket.errorString();
        termina();
    });

    if (tls) {
        // Must be set before connecting, because the handshake uses it; the certificate has to
        // match the host of the URL.
        socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setPeerVerifyName(url.host());
        socket.connectToHostEncrypted(url.host(), quint16(porta));
    } else {
        socket.connectToHost(url.host(), quint16(porta));
    }
    conexao.start(tempos.conexaoMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // What the loop decided stands: closing the socket below must not reach
    // the handlers.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();

    // The reader's verdict comes first, so a complete answer stands even if a socket error was
    // also recorded. After it come a malformed answer, a time-out and the socket error.
    if (leitor.estado() == LeitorResposta::Estado::Completa) {
        r.status = leitor.status();
        r.corpo = leitor.corpo();
        // Redirects are not followed: a 301 comes back as StatusHttp with its body.
        r.falha = r.status >= 200 && r.status <= 299 ? Resposta::Falha::Nenhuma : Resposta::Falha::StatusHttp;
    } else if (leitor.estado() == LeitorResposta::Estado::Falhou) {
        r.falha = Resposta::Falha::Outra;
        r.erro = leitor.erro();
    } else if (esgotado) {
        r.falha = Resposta::Falha::TempoEsgotado;
        r.erro = lendo ? QStringLiteral("Read timed out.") : QStringLiteral("Connect timed out.");
    } else if (erroSocket == QAbstractSocket::ConnectionRefusedError) {
        r.falha = Resposta::Falha::Recusada;
        // A fixed text replaces the socket's own, whose wording depends on the platform.
        r.erro = textoConexaoRecusada();
    } else {
        r.falha = Resposta::Falha::Outra;
        r.erro = textoErroSocket.isEmpty() ? QStringLiteral("A conexão foi encerrada pelo servidor sem resposta.")
                                           : textoErroSocket;
    }
    // Only the sizes of the bodies are logged, not their contents; simplified folds the line break
    // in the refused-connection text so that the entry stays on one line.
    qCDebug(lcIntegration).noquote() << metodo << endereco << "status" << r.status
                                     << (r.erro.isEmpty() ? QString() : r.erro.simplified()) << "enviados" << corpo.size()
                                     << "recebidos" << r.corpo.size() << "bytes em" << relogio.elapsed() << "ms";
    return r;
}

} // namespace integracao
