#pragma once
// A pseudo-terminal pair standing in for a serial scale: the test writes the
// scale's bytes on the master, the code under test opens the slave's path as
// its serial port.
#include <QByteArray>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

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
