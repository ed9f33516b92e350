/*
 * Accepts loopback connections on a thread of its own and joins each to a second socket on the
 * target port. A tunnel gathers bytes up to the blank line that ends the headers, records the
 * request, opens the target socket and from then on copies bytes both ways. The test's thread and
 * the proxy's thread share the list of requests under a mutex. The constructor returns only once
 * the server has been set up.
 */
#include "support/proxyteste.h"

#include "support/httpserver.h"

#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testhttp {

// Held by the Proxy and by each tunnel through a shared_ptr, so it lasts as long as the last of
// them. The mutex guards pedidos; alvo needs no lock because it is set before the thread starts
// and only read afterwards.
struct Proxy::State {
    mutable QMutex mutex;
    QList<Pedido> pedidos;
    quint16 alvo = 0;
};

namespace {

class Tunel : public QObject {
public:
    // The tunnel is a child of the client socket, and the target socket a child of the tunnel, so
    // deleting the client frees all three.
    Tunel(QTcpSocket* cliente, std::shared_ptr<Proxy::State> state)
        : QObject(cliente), m_cliente(cliente), m_state(std::move(state))
    {
        connect(cliente, &QTcpSocket::readyRead, this, [this] { doCliente(); });
        connect(cliente, &QTcpSocket::disconnected, this, [this] {
            if (m_alvo)
                m_alvo->disconnectFromHost();
            m_cliente->deleteLater();
        });
    }

private:
    void doCliente()
    {
        // Once the target socket exists the headers have been dealt with. Later bytes are passed
        // on unparsed, so a second request on the same connection is not recorded.
        if (m_alvo) {
            if (m_alvo->state() == QAbstractSocket::ConnectedState)
                m_alvo->write(m_cliente->readAll());
            return;
        }
        m_buffer += m_cliente->readAll();
        const qsizetype fim = m_buffer.indexOf("\r\n\r\n");
        // The headers may come in several pieces; what has arrived stays in m_buffer until the
        // blank line is there.
        if (fim < 0)
            return;
        const QList<QByteArray> linhas = m_buffer.left(fim).split('\n');
        Proxy::Pedido p;
        p.linha = linhas.value(0).trimmed();
        for (const QByteArray& l : linhas.mid(1)) {
            // Only the first colon splits the line: "Proxy-Authorization: Basic a:b" gives "Basic
            // a:b". Trimming also takes off the carriage return that splitting on the line feed
            // leaves.
            const qsizetype dp = l.indexOf(':');
            if (dp > 0 && l.left(dp).trimmed().compare("Proxy-Authorization", Qt::CaseInsensitive) == 0)
                p.autorizacao = l.mid(dp + 1).trimmed();
        }
        {
            QMutexLocker lock(&m_state->mutex);
            m_state->pedidos.append(p);
        }
        const bool tunel = p.linha.startsWith("CONNECT ");
        QByteArray inicial;
        if (tunel) {
            // Bytes the client sent right after its CONNECT headers already belong to the tunnel
            // and must reach the target; the 4 skips the blank line's own characters.
            inicial = m_buffer.mid(fim + 4);
        } else {
            // "METHOD http://host:port/path HTTP/1.1" -> "METHOD /path HTTP/1.1",
            // without the proxy's own header.
            const QList<QByteArray> partes = p.linha.split(' ');
            QByteArray alvo = partes.value(1);
            const qsizetype inicioHost = alvo.indexOf("://");
            const qsizetype barra = inicioHost < 0 ? -1 : alvo.indexOf('/', inicioHost + 3);
            alvo = barra < 0 ? QByteArray("/") : alvo.mid(barra);
            inicial = partes.value(0) + ' ' + alvo + ' ' + partes.value(2) + "\r\n";
            for (const QByteArray& l : linhas.mid(1))
                if (!l.trimmed().toLower().startsWith("proxy-authorization:"))
                    inicial += l.trimmed() + "\r\n";
            inicial += "\r\n" + m_buffer.mid(fim + 4);
        }
        m_buffer.clear();
        m_alvo = new QTcpSocket(this);
        // inicial is captured by value because doCliente has returned by the time the connection
        // is made. For CONNECT, the 200 reply is queued to the client before the target is sent
        // anything, so it precedes whatever the target answers.
        connect(m_alvo, &QTcpSocket::connected, this, [this, tunel, inicial] {
            if (tunel)
                m_cliente->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!inicial.isEmpty())
                m_alvo->write(inicial);
        });
        connect(m_alvo, &QTcpSocket::readyRead, this, [this] { m_cliente->write(m_alvo->readAll()); });
        connect(m_alvo, &QTcpSocket::disconnected, this, [this] {
            // Takes what is still unread before closing; disconnectFromHost then waits for the
            // written bytes to go out.
            m_cliente->write(m_alvo->readAll());
            m_cliente->disconnectFromHost();
        });
        connect(m_alvo, &QTcpSocket::errorOccurred, this, [this, tunel](QAbstractSocket::SocketError) {
            // Only a tunnel whose target could not be reached is answered with 502. A plain
            // request just sees its connection closed.
            if (tunel && m_alvo->state() != QAbstractSocket::ConnectedState)
                m_cliente->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
            m_cliente->disconnectFromHost();
        });
        m_alvo->connectToHost(QHostAddress::LocalHost, m_state->alvo);
    }

    QTcpSocket* m_cliente;
    QPointer<QTcpSocket> m_alvo;
    std::shared_ptr<Proxy::State> m_state;
    QByteArray m_buffer;
};

} // namespace

Proxy::Proxy(quint16 alvo) : m_state(std::make_shared<State>())
{
    m_state->alvo = alvo;
    m_thread = new QThread;
    m_thread->start();
    QSemaphore pronto;
    auto* contexto = new QObject;
    // Sockets belong to the thread that creates them, so the server is made by a call queued to an
    // object living in m_thread.
    contexto->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, contexto, &QObject::deleteLater);
    QMetaObject::invokeMethod(
        contexto,
        [&] {
            auto* servidor = new QTcpServer;
            QObject::connect(servidor, &QTcpServer::pendingConnectionAvailable, servidor, [servidor, state = m_state] {
                // One signal may stand for several waiting connections, so the queue is emptied
                // each time.
                while (QTcpSocket* s = servidor->nextPendingConnection())
                    new Tunel(s, state);
            });
            QObject::connect(m_thread, &QThread::finished, servidor, &QObject::deleteLater);
            // Port 0 lets the system pick a free port, which is then read back from the server.
            servidor->listen(QHostAddress::LocalHost, 0);
            m_port = servidor->serverPort();
            m_servidor = servidor;
            pronto.release();
        },
        Qt::QueuedConnection);
    // Keeps this frame alive while the queued call uses its locals by reference, and makes m_port
    // and m_servidor ready to read once it passes.
    pronto.acquire();
}

Proxy::~Proxy()
{
    // The thread must have ended before it is deleted. Its finished signal deletes the server,
    // which takes its sockets and their tunnels with it.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QByteArray Proxy::url() const { return "http://127.0.0.1:" + QByteArray::number(m_port); }

QList<Proxy::Pedido> Proxy::pedidos() const
{
    QMutexLocker lock(&m_state->mutex);
    // Returns a copy made under the lock, so the caller can go through it while new requests are
    // being added.
    return m_state->pedidos;
}

void Proxy::settle() { settleServer(m_servidor); }

void Proxy::clear()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->pedidos.clear();
}

} // namespace testhttp
