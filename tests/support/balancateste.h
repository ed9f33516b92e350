#pragma once
// Scales for tests: a pseudo-terminal the code under test opens as its
// serial port, a thread sending texts, the simulator program driven through
// its standard input, and the generic routine's parameters for the
// simulator's texts ("\x02" S sign ddddddd "\x03").
#include "scale/parametrizacao.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <pty.h>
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
        processo.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-scale-sim"),
                       argumentos + QStringList{"--quiet", "--stdin"});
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
    ~Simulador()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
};

inline QByteArray texto(int peso)
{
    return "\x02"
           "E "
        + QByteArray::number(peso).rightJustified(7, '0') + "\x03";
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
