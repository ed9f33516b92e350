#pragma once
// A small HTTP proxy on 127.0.0.1 for tests, in its own thread: CONNECT
// tunnels and requests in proxy form ("POST http://host:port/path"), each
// forwarded to one loopback port whatever host the client named, so no
// byte ever leaves this computer. Records the first line and the
// Proxy-Authorization header of every connection.
#include <QByteArray>
#include <QList>
#include <memory>

class QTcpServer;
class QThread;

namespace testhttp {

class Proxy {
public:
    // Forwards everything to 127.0.0.1:alvo.
    explicit Proxy(quint16 alvo);
    ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    quint16 port() const { return m_port; }
    QByteArray url() const; // "http://127.0.0.1:PORT"

    struct Pedido {
        QByteArray linha;       // "CONNECT 127.0.0.1:443 HTTP/1.1", "POST http://... HTTP/1.1"
        QByteArray autorizacao; // Proxy-Authorization, when sent
    };
    QList<Pedido> pedidos() const;
    void clear();
    // Returns once every connection made so far is taken and its first
    // line read (see Server::settle).
    void settle();

    struct State;

private:
    std::shared_ptr<State> m_state;
    QThread* m_thread = nullptr;
    QTcpServer* m_servidor = nullptr;
    quint16 m_port = 0;
};

} // namespace testhttp
