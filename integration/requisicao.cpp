#include "integration/requisicao.h"

#include "integration/logging.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QPointer>
#include <QSettings>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <memory>
#include <optional>

namespace integracao {

Erro::Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) { }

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

QByteArray pedido(const QByteArray& metodo, const QUrl& url, int porta, bool tls, const Cabecalhos& cabecalhos,
                  const QByteArray& corpo, const QString& usuario, const QString& senha,
                  const std::optional<QNetworkProxy>& proxyDireto)
{
    QByteArray caminho = url.path(QUrl::FullyEncoded).toLatin1();
    if (caminho.isEmpty())
        caminho = "/";
    if (url.hasQuery())
        caminho += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // A plain request handed to a proxy names the whole address.
    if (proxyDireto)
        caminho = "http://" + hostDoCabecalho(url, porta, tls) + caminho;
    QByteArray out = metodo + ' ' + caminho + " HTTP/1.1\r\n";
    out += "Host: " + hostDoCabecalho(url, porta, tls) + "\r\n";
    if (proxyDireto && !proxyDireto->user().isEmpty())
        out += "Proxy-Authorization: Basic "
            + (proxyDireto->user() + u':' + proxyDireto->password()).toUtf8().toBase64() + "\r\n";
    for (const auto& [nome, valor] : cabecalhos)
        out += nome + ": " + valor + "\r\n";
    if (!usuario.isEmpty()) {
        // Sent with the first request; the endpoints do not challenge.
        out += "Authorization: Basic " + (usuario + u':' + senha).toUtf8().toBase64() + "\r\n";
    }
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

namespace {

QString textoDuracao(int ms)
{
    QString s = QString::number(ms / 1000.0, 'f', ms % 1000 == 0 ? 0 : (ms % 100 == 0 ? 1 : 3));
    return s.replace(u'.', u',') + QStringLiteral(" s");
}

ObservadorEspera& observador()
{
    static ObservadorEspera o;
    return o;
}

// The default notice: the wait cursor and one line of text over the window
// the user was working in.
class AvisoPadrao {
public:
    void inicio(const QString& texto)
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            janela = QApplication::activeWindow();
        if (!janela)
            return;
        auto* l = new QLabel(texto, janela);
        l->setObjectName(QStringLiteral("L_AguardandoIntegracao"));
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        l->setMargin(6);
        l->setWordWrap(true);
        l->setMaximumWidth(qMax(200, janela->width() - 20));
        l->adjustSize();
        l->move(qMax(0, (janela->width() - l->width()) / 2), qMax(0, janela->height() - l->height() - 10));
        l->raise();
        l->show();
        m_rotulo = l;
    }
    void fim()
    {
        delete m_rotulo.data();
        if (m_cursor)
            QApplication::restoreOverrideCursor();
        m_cursor = false;
    }

private:
    QPointer<QLabel> m_rotulo;
    bool m_cursor = false;
};

class Espera {
public:
    explicit Espera(const QString& texto)
    {
        const ObservadorEspera& o = observador();
        if (o.inicio)
            o.inicio(texto);
        else
            m_padrao.inicio(texto);
    }
    ~Espera()
    {
        const ObservadorEspera& o = observador();
        if (o.inicio) {
            if (o.fim)
                o.fim();
        } else {
            m_padrao.fim();
        }
    }

private:
    AvisoPadrao m_padrao;
};

std::optional<QNetworkProxy> proxyDaUrl(const QString& texto, QString* erro)
{
    const QUrl u(texto.trimmed());
    if (!u.isValid() || u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || u.host().isEmpty()
        || u.port() <= 0) {
        *erro = QStringLiteral("Proxy inválido na configuração: %1 (use http://servidor:porta).")
                    .arg(u.toString(QUrl::RemoveUserInfo));
        return std::nullopt;
    }
    return QNetworkProxy(QNetworkProxy::HttpProxy, u.host(), quint16(u.port()), u.userName(QUrl::FullyDecoded),
                         u.password(QUrl::FullyDecoded));
}

// The proxy the system names for url (Qt reads https_proxy, http_proxy and
// no_proxy, or the desktop's settings).
QNetworkProxy proxyDoSistema(const QUrl& url)
{
    const QList<QNetworkProxy> lista = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy& p : lista) {
        if (p.type() == QNetworkProxy::NoProxy || p.type() == QNetworkProxy::DefaultProxy)
            return QNetworkProxy(QNetworkProxy::NoProxy);
        if (p.type() == QNetworkProxy::HttpProxy || p.type() == QNetworkProxy::Socks5Proxy)
            return p;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

} // namespace

OpcoesEnvio opcoesDoEndpoint(const QString& nomeEndpoint)
{
    OpcoesEnvio o;
    o.nomeEndpoint = nomeEndpoint;
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("talmo"), QStringLiteral("recebimento"));
    ini.beginGroup(QStringLiteral("integracao-") + nomeEndpoint.toUpper());
    bool ok = false;
    const int prazo = ini.value(QStringLiteral("prazo_ms")).toInt(&ok);
    if (ok && prazo > 0)
        o.prazoMs = prazo;
    const int leitura = ini.value(QStringLiteral("leitura_ms")).toInt(&ok);
    if (ok && leitura > 0)
        o.leituraMs = leitura;
    const QString proxy = ini.value(QStringLiteral("proxy")).toString().trimmed();
    if (proxy.compare(QLatin1String("direto"), Qt::CaseInsensitive) == 0)
        o.proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    else if (!proxy.isEmpty())
        o.proxy = proxyDaUrl(proxy, &o.erroConfiguracao);
    const QString ca = ini.value(QStringLiteral("ca")).toString().trimmed();
    if (!ca.isEmpty() && o.erroConfiguracao.isEmpty()) {
        QFile f(ca);
        if (!f.open(QIODevice::ReadOnly)) {
            o.erroConfiguracao = QStringLiteral("Arquivo de autoridades certificadoras não pôde ser lido: %1 (%2).")
                                     .arg(ca, f.errorString());
        } else {
            o.autoridades = QSslCertificate::fromData(f.readAll(), QSsl::Pem);
            if (o.autoridades.isEmpty())
                o.erroConfiguracao =
                    QStringLiteral("Arquivo de autoridades certificadoras sem certificado PEM: %1.").arg(ca);
        }
    }
    return o;
}

void setObservadorEspera(ObservadorEspera o) { observador() = std::move(o); }

QString textoPrazoEsgotado(const QString& nomeEndpoint, const QString& endereco, int prazoMs)
{
    const QString quem = nomeEndpoint.isEmpty() ? endereco : nomeEndpoint + QStringLiteral(" (") + endereco + u')';
    return QStringLiteral("Tempo esgotado: %1 não concluiu a resposta em %2.").arg(quem, textoDuracao(prazoMs));
}

TemposLimite temposLimite() { return g_tempos; }

void setTemposLimite(const TemposLimite& t) { g_tempos = t; }

QString textoConexaoRecusada() { return QStringLiteral("Socket Error # 10061\r\nConnection refused."); }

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
    const QString endereco = url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                          | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    {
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
               const QString& usuario, const QString& senha, const OpcoesEnvio& opcoes)
{
    Resposta r;
    const QString endereco = url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString esquema = url.scheme().toLower();
    const bool tls = esquema == QLatin1String("https");
    bool cabecalhosSeguros = nomeSeguro(metodo);
    for (const auto& [nome, valor] : cabecalhos)
        cabecalhosSeguros = cabecalhosSeguros && nomeSeguro(nome) && nomeSeguro(valor);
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
    if (!opcoes.erroConfiguracao.isEmpty()) {
        r.falha = Resposta::Falha::Outra;
        r.erro = opcoes.erroConfiguracao;
        qCDebug(lcIntegration).noquote() << metodo << endereco << "configuração inválida" << textoContextoLog();
        return r;
    }
    avisaSeCredenciaisEmClaro(url, usuario);

    QElapsedTimer relogio;
    relogio.start();
    const int porta = url.port(tls ? 443 : 80);
    const QNetworkProxy proxy = opcoes.proxy ? *opcoes.proxy : proxyDoSistema(url);
    const bool porProxy = proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::Socks5Proxy;
    // Plain HTTP goes to an HTTP proxy in proxy form; HTTPS (and anything
    // through SOCKS) in a tunnel the socket opens (CONNECT).
    const bool formaProxy = porProxy && !tls && proxy.type() == QNetworkProxy::HttpProxy;
    const QByteArray saida = pedido(metodo, url, porta, tls, cabecalhos, corpo, usuario, senha,
                                    formaProxy ? std::optional<QNetworkProxy>(proxy) : std::nullopt);

    // A QSslSocket in both cases; plain HTTP simply never starts TLS.
    QSslSocket socket;
    socket.setProxy(porProxy && !formaProxy ? proxy : QNetworkProxy(QNetworkProxy::NoProxy));
    if (tls && !opcoes.autoridades.isEmpty()) {
        QSslConfiguration c = socket.sslConfiguration();
        QList<QSslCertificate> cas = c.caCertificates();
        cas += opcoes.autoridades;
        c.setCaCertificates(cas);
        socket.setSslConfiguration(c);
    }
    LeitorResposta leitor;
    TemposLimite tempos = g_tempos;
    if (opcoes.prazoMs > 0)
        tempos.prazoMs = opcoes.prazoMs;
    if (opcoes.leituraMs > 0)
        tempos.leituraMs = opcoes.leituraMs;
    QEventLoop loop;
    QTimer conexao;
    QTimer leitura;
    QTimer prazo;
    conexao.setSingleShot(true);
    leitura.setSingleShot(true);
    prazo.setSingleShot(true);
    bool esgotado = false;
    bool prazoEsgotado = false;
    bool lendo = false;
    bool enviado = false;
    std::optional<QAbstractSocket::SocketError> erroSocket;
    QString textoErroSocket;

    auto termina = [&] {
        conexao.stop();
        leitura.stop();
        prazo.stop();
        loop.quit();
    };
    auto esgota = [&] {
        esgotado = true;
        termina();
    };
    QObject::connect(&conexao, &QTimer::timeout, &loop, esgota);
    QObject::connect(&leitura, &QTimer::timeout, &loop, esgota);
    QObject::connect(&prazo, &QTimer::timeout, &loop, [&] {
        prazoEsgotado = true;
        esgota();
    });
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
    QObject::connect(&socket, &QIODevice::bytesWritten, &loop, [&] {
        if (lendo)
            leitura.start(tempos.leituraMs);
    });
    QObject::connect(&socket, &QIODevice::readyRead, &loop, [&] {
        if (lendo)
            leitura.start(tempos.leituraMs);
        if (leitor.recebe(socket.readAll()) != LeitorResposta::Estado::Lendo)
            termina();
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, [&] {
        if (!enviado)
            return; // reported by errorOccurred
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

    const QString nome = opcoes.nomeEndpoint.isEmpty() ? url.host() : opcoes.nomeEndpoint;
    const Espera espera(QCoreApplication::translate("integracao", "Aguardando resposta de %1 (%2), até %3…")
                            .arg(nome, url.host() + u':' + QString::number(porta), textoDuracao(tempos.prazoMs)));
    if (tls) {
        socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setPeerVerifyName(url.host());
        socket.connectToHostEncrypted(url.host(), quint16(porta));
    } else if (formaProxy) {
        socket.connectToHost(proxy.hostName(), proxy.port());
    } else {
        socket.connectToHost(url.host(), quint16(porta));
    }
    prazo.start(tempos.prazoMs);
    conexao.start(qMin(tempos.conexaoMs, tempos.prazoMs));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // What the loop decided stands: closing the socket below must not reach
    // the handlers.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();

    if (leitor.estado() == LeitorResposta::Estado::Completa) {
        r.status = leitor.status();
        r.corpo = leitor.corpo();
        r.falha = r.status >= 200 && r.status <= 299 ? Resposta::Falha::Nenhuma : Resposta::Falha::StatusHttp;
    } else if (leitor.estado() == LeitorResposta::Estado::Falhou) {
        r.falha = Resposta::Falha::Outra;
        r.erro = leitor.erro();
    } else if (prazoEsgotado) {
        r.falha = Resposta::Falha::TempoEsgotado;
        r.erro = textoPrazoEsgotado(opcoes.nomeEndpoint, endereco, tempos.prazoMs);
    } else if (esgotado) {
        r.falha = Resposta::Falha::TempoEsgotado;
        r.erro = lendo ? QStringLiteral("Read timed out.") : QStringLiteral("Connect timed out.");
    } else if (erroSocket == QAbstractSocket::ConnectionRefusedError) {
        r.falha = Resposta::Falha::Recusada;
        r.erro = textoConexaoRecusada();
    } else {
        r.falha = Resposta::Falha::Outra;
        r.erro = textoErroSocket.isEmpty() ? QStringLiteral("A conexão foi encerrada pelo servidor sem resposta.")
                                           : textoErroSocket;
    }
    if (lcIntegration().isDebugEnabled()) {
        QStringList partes{QString::fromLatin1(metodo), endereco, QStringLiteral("status %1").arg(r.status)};
        if (!r.erro.isEmpty())
            partes << r.erro.simplified();
        partes << QStringLiteral("enviados %1 recebidos %2 bytes em %3 ms")
                      .arg(corpo.size())
                      .arg(r.corpo.size())
                      .arg(relogio.elapsed());
        if (porProxy)
            partes << QStringLiteral("via proxy %1:%2").arg(proxy.hostName()).arg(proxy.port());
        const QString contexto = textoContextoLog().trimmed();
        if (!contexto.isEmpty())
            partes << contexto;
        qCDebug(lcIntegration).noquote() << partes.join(u' ');
    }
    return r;
}

} // namespace integracao
