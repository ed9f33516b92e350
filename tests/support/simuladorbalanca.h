#pragma once
// Scales for the tests: a pseudo-terminal the test writes a scale's bytes
// into, and the scale simulator run as a technician runs it (a pseudo-
// terminal or a TCP port on 127.0.0.1, commands on its standard input).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace testscale {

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

// The scale simulator, taking commands on its standard input; endereco is
// the device path or 127.0.0.1:port it printed.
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
    int porta() const { return endereco.section(QLatin1Char(':'), 1).toInt(); }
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

} // namespace testscale
