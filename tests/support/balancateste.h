#pragma once
// Scales for tests: a pseudo-terminal the code under test opens as its
// serial port, a thread sending texts, the simulator program driven through
// its standard input, and the generic routine's parameters for the
// simulator's texts ("\x02" S sign ddddddd "\x03").
#include "scale/leitura.h"
#include "scale/parametrizacao.h"

#include <QByteArray>
#include <QProcess>
#include <QScopeGuard>
#include <QSerialPort>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace balancateste {

// A pseudo-terminal pair: the test writes the scale's bytes on the master,
// the code under test opens the slave's path as its serial port.
struct Pty {
    int master = -1;
    QString caminho;
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    Pty()
    {
        int slave = -1;
        char nome[256] = {};
        if (openpty(&master, &slave, nome, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        ::close(slave);
        fcntl(master, F_SETFL, O_NONBLOCK);
        caminho = QString::fromLatin1(nome);
    }
    ~Pty() { ::close(master); }
    void envia(const QByteArray& b) const { QCOMPARE_GE(::write(master, b.constData(), size_t(b.size())), 0); }
};

// A scale sending a text every 5 ms from its own thread.
struct Balanca {
    std::atomic<bool> fim{false};
    std::thread t;
    explicit Balanca(int fd)
        : t([this, fd] {
              while (!fim) {
                  (void)!::write(fd,
                                 "\x02"
                                 "E 0000100\x03",
                                 11);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~Balanca()
    {
        fim = true;
        t.join();
    }
};

// The scale simulator as a technician runs it, taking commands on its
// standard input; endereco is the device path or 127.0.0.1:port it printed.
struct Simulador {
    QProcess processo;
    QString endereco;
    bool inicia(const QStringList& argumentos)
    {
        // Not quiet: its report of each command is what confirma() awaits.
        processo.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-scale-sim"), argumentos + QStringList{"--stdin"});
        if (!processo.waitForStarted(5000))
            return false;
        while (!processo.canReadLine())
            if (!processo.waitForReadyRead(5000))
                return false;
        endereco = QString::fromLatin1(processo.readLine()).trimmed();
        return !endereco.isEmpty();
    }
    void comando(const QByteArray& c)
    {
        processo.write(c + "\n");
        processo.waitForBytesWritten(1000);
    }
    // The command, once the simulator reports it started: what it sent
    // before is on the line by then (it flushes before reporting).
    bool confirma(const QByteArray& c)
    {
        processo.readAllStandardError(); // reports of earlier commands
        comando(c);
        const QByteArray relato = "talmo-scale-sim: " + c.simplified();
        processo.setReadChannel(QProcess::StandardError);
        const auto volta = qScopeGuard([this] { processo.setReadChannel(QProcess::StandardOutput); });
        for (;;) {
            while (processo.canReadLine())
                if (processo.readLine().trimmed() == relato)
                    return true;
            if (!processo.waitForReadyRead(5000))
                return false;
        }
    }
    ~Simulador()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
};

// The connection the code under test made to the test's scale server (a
// QTcpServer on loopback the workstation's parameters point at), once it
// came; nullptr when none came within limiteMs.
inline QTcpSocket* conexao(QTcpServer& servidor, int limiteMs = 5000)
{
    if (!servidor.hasPendingConnections() && !servidor.waitForNewConnection(limiteMs))
        return nullptr;
    return servidor.nextPendingConnection();
}

// Bytes the descriptor received that nobody read yet.
inline int aLer(qintptr fd)
{
    int n = 0;
    return fd >= 0 && ::ioctl(int(fd), FIONREAD, &n) == 0 ? n : 0;
}

// Every text that reached the reading's connection was read and handled:
// nothing left in the kernel, in the device's buffer or in the cycle.
inline bool leituraEmDia(LeituraBalanca& l)
{
    if (l.processando())
        return false;
    if (QTcpSocket* s = l.ssClientBalanca(); s && s->state() == QAbstractSocket::ConnectedState
        && (s->bytesAvailable() > 0 || aLer(s->socketDescriptor()) > 0))
        return false;
    if (QSerialPort* p = l.ComPort(); p && p->isOpen() && (p->bytesAvailable() > 0 || aLer(p->handle()) > 0))
        return false;
    return true;
}

// The scale goes quiet: the simulator stops, the reading handles what was
// already on its way (stamped with the test's clock as it arrives), then the
// clock passes the limit and one look of the freshness timer finds it
// silent. Waits for the simulator's report and the texts, never for time.
inline bool cala(Simulador& sim, LeituraBalanca& l, qint64& relogio)
{
    if (!sim.confirma("stop") || !QTest::qWaitFor([&] { return leituraEmDia(l); }, 5000))
        return false;
    // A text read just now may have left its cycle queued.
    QCoreApplication::processEvents();
    if (!leituraEmDia(l))
        return false;
    relogio += l.limiteFrescor() + 1;
    l.verificaFrescor();
    return l.estado() == EstadoConexaoBalanca::Silenciosa;
}

// The generic scale's text of that weight: stable ('E') unless estado says
// otherwise ('I', unstable).
inline QByteArray texto(int peso, char estado = 'E')
{
    return "\x02" + QByteArray(1, estado) + " " + QByteArray::number(peso).rightJustified(7, '0') + "\x03";
}

inline TParametrizacaoPeriferico parametrosGenericos()
{
    // STX, stability character, sign and seven digits, ETX.
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = "G";
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = "E";
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 8;
    p.NumeroDecimais = 0;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.Paridade = ppNenhum;
    return p;
}

} // namespace balancateste
