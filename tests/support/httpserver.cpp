/*
 * Runs a QTcpServer, or a QSslServer when given a TLS configuration, in its own thread and answers
 * one request per connection. The constructor returns once the port is known; each accepted socket
 * then gets a Connection, which gathers bytes until a request is complete, records it, takes the
 * next Reply and sends it. The test's thread and the server's thread meet in Server::State, whose
 * mutex guards the replies, the recorded requests and the timing. Sockets and timers belong to the
 * server's thread, so settling is posted there. Two helpers run openssl to make certificates for
 * TLS servers.
 */
#include "support/httpserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <deque>
#include <memory>

namespace testhttp {

QByteArray Request::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Tells an absent header from one sent with an empty value; header() returns the same for both.
bool Request::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Shared by the Server, its connections and their waiting answers, so it lives as long as the last
// of them.
struct Server::State {
    mutable QMutex mutex;
    Reply defaultReply;
    std::deque<Reply> queue;
    QList<Request> requests;
    qint64 busyNs = 0;

    // Takes the mutex itself, so a caller must not hold it: QMutex is not recursive. Queued
    // replies are used once, oldest first; with two queued, the third request gets defaultReply.
    Reply next()
    {
        QMutexLocker lock(&mutex);
        if (queue.empty())
            return defaultReply;
        Reply r = queue.front();
        queue.pop_front();
        return r;
    }
};

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// One connection: reads requests, answers each with the next reply.
class Connection : public QObject {
public:
    // The socket is the parent, so this object is destroyed with it and needs no other owner.
    Connection(QTcpSocket* socket, std::shared_ptr<Server::State> state)
        : QObject(socket), m_socket(socket), m_state(std::move(state))
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        // Deletion is deferred because disconnected can be emitted from inside send(), while
        // read() and answer() are still running on this object.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read here.
        read();
    }

private:
    // While a request is incomplete its bytes stay in the buffer, and the next readyRead parses it
    // again from the start.
    void read()
    {
        m_buffer += m_socket->readAll();
        while (!m_busy) {
            const int end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            Request req;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.path = first.value(1);
            qint64 length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const int colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                req.headers.append({name, value});
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
            }
            // The 4 is the CR LF CR LF that ends the head. With end at 60 and a Content-Length of
            // 5, the body starts at 64 and 69 bytes are needed. Without that header length is 0
            // and the request ends with its head.
            if (m_buffer.size() < end + 4 + length)
                return;
            req.body = m_buffer.mid(end + 4, length);
            m_buffer.remove(0, end + 4 + length);
            answer(req);
        }
    }

    void answer(const Request& req)
    {
        QElapsedTimer clock;
        clock.start();
        {
            // The lock ends with this block because next() takes the same mutex. Recording comes
            // first, so the request is already listed when onRequest runs.
            QMutexLocker lock(&m_state->mutex);
            m_state->requests.append(req);
        }
        const Reply reply = m_state->next();
        // No lock is held here, so the callback can call queueReply() or requests(). A reply it
        // queues goes to a later request, as this one's is already taken.
        if (reply.onRequest)
            reply.onRequest();
        // Stays true from here on: the connection serves one request, in keeping with the
        // Connection: close header, and later bytes are only buffered.
        m_busy = true;
        QPointer<QTcpSocket> socket = m_socket;
        auto send = [this, socket, reply, clock, state = m_state] {
            if (!socket)
                return;
            // hangUp wins over raw, and raw over the built answer; status, headers, body and
            // trickleMs count only for the built one.
            if (reply.hangUp) {
                socket->abort();
            } else if (!reply.raw.isEmpty()) {
                socket->write(reply.raw);
                // Closes only after the written bytes have gone out, whereas abort() above drops
                // the connection at once.
                socket->disconnectFromHost();
            } else {
                QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
                    + "\r\n";
                for (const auto& [n, v] : reply.headers)
                    out += n + ": " + v + "\r\n";
                out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
                out += "Connection: close\r\n\r\n";
                out += reply.body;
                if (reply.trickleMs > 0) {
                    // As a child of the socket the timer ends with it. The remainder is shared
                    // because it must last from one tick to the next: 100 bytes at a trickleMs of
                    // 20 take about 2 seconds.
                    auto* timer = new QTimer(socket);
                    auto resto = std::make_shared<QByteArray>(out);
                    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, resto] {
                        if (!socket)
                            return;
                        socket->write(resto->left(1));
                        resto->remove(0, 1);
                        if (resto->isEmpty()) {
                            timer->stop();
                            socket->disconnectFromHost();
                        }
                    });
                    timer->start(reply.trickleMs);
                } else {
                    socket->write(out);
                    socket->flush();
                    socket->disconnectFromHost();
                }
            }
            QMutexLocker lock(&state->mutex);
            state->busyNs += clock.nsecsElapsed();
        };
        // The wait happens in the event loop, so other connections are served meanwhile. With
        // m_socket as context, the answer is dropped if the socket is destroyed first.
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, m_socket, send);
        else
            send();
    }

    QTcpSocket* m_socket;
    std::shared_ptr<Server::State> m_state;
    QByteArray m_buffer;
    bool m_busy = false;
};

} // namespace

Server::Server(std::optional<QSslConfiguration> tls) : m_state(std::make_shared<State>()), m_tls(tls.has_value())
{
    m_thread = new QThread;
    m_thread->start();
    QSemaphore ready;
    QTcpServer* server = nullptr;
    // A QTcpServer works in the thread that created it, so its creation is queued to this object,
    // which lives in the new thread.
    auto* context = new QObject;
    context->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, context, &QObject::deleteLater);
    QMetaObject::invokeMethod(
        context,
        [&] {
            if (tls) {
                auto* ssl = new QSslServer;
                ssl->setSslConfiguration(*tls);
                server = ssl;
            } else {
                server = new QTcpServer;
            }
            // A QSslServer queues a socket only after its TLS handshake, and this signal reports
            // that moment; newConnection can come earlier.
            QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [server, state = m_state] {
                while (QTcpSocket* s = server->nextPendingConnection())
                    new Connection(s, state);
            });
            // The accepted sockets are the server's children, so they and their Connections go
            // with it, in their own thread.
            QObject::connect(m_thread, &QThread::finished, server, &QObject::deleteLater);
            server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
            m_server = server;
            // Must come last: the lambda refers to the constructor's locals, and m_port and
            // m_server have to be set before the constructor goes on.
            ready.release();
        },
        Qt::QueuedConnection);
    ready.acquire();
}

Server::~Server()
{
    // The order matters: quit() ends the event loop, wait() lasts until the objects tied to
    // finished are gone, and a QThread must not be deleted while it runs.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString Server::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port);
}

void Server::setDefaultReply(const Reply& reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->defaultReply = reply;
}

void Server::queueReply(const Reply& reply)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->queue.push_back(reply);
}

QList<Request> Server::requests() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests;
}

// Call it from a thread other than the server's, whose event loop must be running: a blocking
// queued call to the current thread deadlocks.
void settleServer(QTcpServer* server)
{
    QMetaObject::invokeMethod(
        server,
        [server] {
            // The waits of 0 ms only take what has already arrived, and they emit the usual
            // signals, so handlers such as Connection::read() run inside these loops.
            while (server->waitForNewConnection(0)) { }
            for (QTcpSocket* s : server->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
                while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(0)) { }
        },
        Qt::BlockingQueuedConnection);
}

void Server::settle() { settleServer(m_server); }

int Server::requestCount() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests.size();
}

// defaultReply is kept. An answer still delayed at this point adds its time to busyNs after the
// reset.
void Server::clear()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->requests.clear();
    m_state->queue.clear();
    m_state->busyNs = 0;
}

qint64 Server::busyNanoseconds() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->busyNs;
}

// The system picks a free port for the probe, and closing the probe releases it; the number is not
// reserved.
quint16 Server::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

std::optional<QSslConfiguration> Server::selfSignedTls()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess p;
    // The -nodes option leaves the key without a passphrase, so QSslKey can read it with none
    // given. Clients connecting to an IP address check it against subjectAltName.
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
             QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // waitForFinished() is also false when the program cannot start, so a machine without openssl
    // gets nullopt.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    QFile kf(key), cf(cert);
    if (!kf.open(QIODevice::ReadOnly) || !cf.open(QIODevice::ReadOnly))
        return std::nullopt;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
    c.setLocalCertificate(QSslCertificate(cf.readAll()));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

std::optional<Server::PrivateCa> Server::privateCaTls()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    auto f = [&](const char* n) { return dir.filePath(QString::fromLatin1(n)); };
    auto openssl = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    {
        QFile ext(f("ext.cnf"));
        if (!ext.open(QIODevice::WriteOnly))
            return std::nullopt;
        // The signing step reads the server certificate's extensions from this file; CA:FALSE
        // keeps that certificate from acting as an authority.
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    }
    // Each step needs the files before it: the authority's key and certificate, then the server's
    // key and request, then the signature joining them. The first failure skips the rest.
    if (!openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("ca.key"), "-out", f("ca.pem"), "-days",
                  "1", "-subj", "/CN=Autoridade de teste", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                  "keyUsage=critical,keyCertSign,cRLSign"})
        || !openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", f("srv.key"), "-out", f("srv.csr"), "-subj",
                     "/CN=127.0.0.1"})
        || !openssl({"x509", "-req", "-in", f("srv.csr"), "-CA", f("ca.pem"), "-CAkey", f("ca.key"), "-CAcreateserial",
                     "-out", f("srv.pem"), "-days", "1", "-extfile", f("ext.cnf")}))
        return std::nullopt;
    QFile kf(f("srv.key")), cf(f("srv.pem")), caf(f("ca.pem"));
    if (!kf.open(QIODevice::ReadOnly) || !cf.open(QIODevice::ReadOnly) || !caf.open(QIODevice::ReadOnly))
        return std::nullopt;
    PrivateCa out;
    out.server = QSslConfiguration::defaultConfiguration();
    out.server.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
    out.server.setLocalCertificate(QSslCertificate(cf.readAll()));
    out.server.setPeerVerifyMode(QSslSocket::VerifyNone);
    // A client must be given this certificate to accept the server's. The authority's key is not
    // returned and is deleted with dir.
    out.caPem = caf.readAll();
    return out;
}

} // namespace testhttp
