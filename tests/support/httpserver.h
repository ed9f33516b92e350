#pragma once
// A real HTTP/1.1 server on 127.0.0.1 for tests, running in its own thread
// so that a client blocking the test's thread still gets answered.
//
// Answers come from a queue of chosen replies (status, body, headers, delay,
// or hanging up without an answer), then from the default reply. Every
// request received is recorded: method, path, headers and body.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QThread;

namespace testhttp {

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct Reply {
    int status = 200;
    QByteArray body;
    Headers headers;     // added to Content-Length / Connection
    int delayMs = 0;     // wait before answering (the thread stays free)
    bool hangUp = false; // close the connection without answering
    QByteArray raw;      // when set, these bytes are the whole answer (then the
                         // connection closes): garbage, chunked bodies...
    int trickleMs = 0;   // when set, the answer goes one byte every trickleMs
    // When set, run in the server's thread once the request is read and
    // before anything is answered: what a test does "while the request is
    // on its way" (post it to the test's thread blocking, to run it there).
    std::function<void()> onRequest;

    static Reply json(const QByteArray& body, int status = 200)
    {
        Reply r;
        r.status = status;
        r.body = body;
        r.headers = {{"Content-Type", "application/json"}};
        return r;
    }
};

struct Request {
    QByteArray method;
    QByteArray path; // with the query, as sent
    Headers headers; // in arrival order, names as sent
    QByteArray body;
    // First header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

class Server {
public:
    // Plain HTTP, or HTTPS with the given configuration (certificate and key).
    explicit Server(std::optional<QSslConfiguration> tls = std::nullopt);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT" (https for a TLS server).
    QString baseUrl() const;

    void setDefaultReply(const Reply& reply);
    void queueReply(const Reply& reply);

    QList<Request> requests() const;
    int requestCount() const;
    void clear(); // requests, queue and timing

    // Returns once the server's thread has taken every connection waiting
    // and read every byte sent to it so far: a request a client sent (then
    // went away) is counted by then.
    void settle();

    // Time spent answering: from a request fully read to its answer written,
    // summed over all requests (delays included).
    qint64 busyNanoseconds() const;

    // A loopback port where nothing listens (connections are refused).
    static quint16 closedPort();

    // A TLS configuration with a freshly made self-signed certificate for
    // 127.0.0.1 (made with the openssl program); nothing when that fails.
    static std::optional<QSslConfiguration> selfSignedTls();

    // A private certificate authority (made with the openssl program) and a
    // TLS configuration whose certificate for 127.0.0.1 it signed.
    struct PrivateCa {
        QSslConfiguration server;
        QByteArray caPem;
    };
    static std::optional<PrivateCa> privateCaTls();

    // Internal, used by the server thread.
    struct State;

private:
    std::shared_ptr<State> m_state;
    QThread* m_thread = nullptr;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
};

// What Server::settle does, for a server running in a thread of its own:
// connections waiting are taken and the bytes sent so far read.
void settleServer(QTcpServer* server);

} // namespace testhttp
