// Scale reading: how many texts each parser handles per second on one core,
// and how long the reading cycle takes from the last byte of a text arriving
// on a pseudo-terminal (or a loopback socket) to its result, the
// workstation's configured wait taken out, on a quiet machine and while
// other processes keep every core busy.
#include "bench/measure.h"
#include "scale/balanca.h"
#include "scale/leitura.h"
#include "scale/pacote.h"
#include "scale/rotinas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <vector>

namespace {
using Relogio = std::chrono::steady_clock;

// Calls f with 0 to n - 1, so the caller can rotate through prepared inputs, and prints n divided
// by the elapsed wall seconds: 200000 texts in 0.5 s give 400000 texts/s.
template <typename F> void vazao(const char* nome, int n, F&& f)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        f(i);
    const double s = double(t.nsecsElapsed()) / 1e9;
    std::printf("%-34s %10.0f texts/s  (%d texts, %.3f s)\n", nome, n / s, n, s);
}

// Builds settings that fit what texto() produces. "G" selects the generic routine; another name is
// taken as a scale model under routine "M", whose two positions are each one lower. For "G" they
// count from 1 at the start byte: 2 is the letter, and 3 begins the eight characters of
// TamanhoString, a space and seven digits.
TParametrizacaoPeriferico parametros(const char* modelo)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.CaracterEstab = "E";
    p.TamanhoString = 8;
    p.QuantidadeVerificacaoPeso = 3;
    p.MascaraStringPeso = "#,##0";
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.Paridade = ppNenhum;
    if (QByteArray(modelo) == "G") {
        p.TipoRotinaBalanca = "G";
        p.PosicoesInicioEstab = 2;
        p.PosicoesInicioPeso = 3;
    } else {
        p.TipoRotinaBalanca = "M";
        p.Balanca = modelo;
        p.PosicoesInicioEstab = 1;
        p.PosicoesInicioPeso = 2;
    }
    return p;
}

// One 11-byte text: start byte 2, letter, space, weight padded to seven digits, end byte 3. Every
// fourth text carries M instead of the stable letter E, and the weights cycle from 1000 to 1049.
// For i = 5 the letter is E and the digits are 0001005.
QByteArray texto(int i)
{
    return "\x02" + QByteArray(i % 4 ? "E" : "M") + " " + QByteArray::number(1000 + i % 50).rightJustified(7, '0')
        + "\x03";
}

using bench::Percentis;
using bench::percentis;

// Sends n texts one at a time and measures last byte -> result, minus the wait.
Percentis latencia(LeituraBalanca& leitura, const std::function<void(const QByteArray&)>& envia, int espera, int n)
{
    std::vector<double> amostras;
    Relogio::time_point enviado;
    bool chegou = false;
    // The lambda holds references to this function's locals while leitura belongs to the caller,
    // hence the disconnect before returning.
    auto conexao = QObject::connect(&leitura, &LeituraBalanca::leituraProcessada, [&](const ResultadoLeitura&) {
        // The configured wait is subtracted here: a result 21.3 ms after the last byte with a 20
        // ms wait counts as 1.3 ms.
        amostras.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - enviado).count() - espera);
        chegou = true;
    });
    for (int i = 0; i < n; ++i) {
        chegou = false;
        const QByteArray t = texto(i);
        // Everything but the last byte first, so that the last one is what
        // completes the text.
        envia(t.left(t.size() - 1));
        // Gives the reader a turn on the incomplete text before the clock starts, so that this
        // work stays out of the sample.
        QCoreApplication::processEvents();
        enviado = Relogio::now();
        envia(t.right(1));
        QElapsedTimer limite;
        limite.start();
        // A text without a result within 2 seconds is reported as lost and adds no sample, so the
        // percentiles cover answered texts.
        while (!chegou && limite.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!chegou)
            std::printf("  text %d lost\n", i);
    }
    QObject::disconnect(conexao);
    return percentis(amostras);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = 200000;

    std::printf("Parsers, one core:\n");
    {
        TBalanca b;
        b.setPosicaoCaracterEstabilizacao(2);
        b.setCaracterPesoEstavel("E");
        b.setPosicaoInicioPeso(3);
        b.setTamanhoPeso(8);
        b.setUtilizaEstabilizacaoBalanca(1);
        // The texts are built and converted before timing, so the figures hold the parsers' work
        // and not the making of the input.
        std::vector<QString> textos;
        for (int i = 0; i < 64; ++i)
            textos.push_back(QString::fromLatin1(texto(i)));
        vazao("generic (processarString)", n, [&](int i) { b.processarString(textos[size_t(i % 64)]); });
        for (const char* modelo : {"TOLEDO", "LIDER"}) {
            const TParametrizacaoPeriferico p = parametros(modelo);
            TPesagem pesagem;
            // Kept in a variable because vazao gets just a pointer into it.
            const QByteArray nome = QByteArray("model ") + modelo + " (InterpretaStringBalanca)";
            vazao(nome.constData(), n,
                  [&](int i) { Rotinas::InterpretaStringBalanca(pesagem, p, textos[size_t(i % 64)]); });
        }
        PacoteSerial pacote;
        pacote.setCaracteres(2, 3);
        int pacotes = 0;
        QObject::connect(&pacote, &PacoteSerial::pacote, [&](const QString&) { ++pacotes; });
        vazao("packet framing (PacoteSerial)", n, [&](int i) { pacote.recebe(textos[size_t(i % 64)]); });
    }

    // The goal: p95 under 2 ms with the 20 ms wait, on a quiet machine and
    // with every core kept busy by other processes.
    bool metaCumprida = true;
    // Runs the pty and then the socket measurements under one load. It returns false when a pty or
    // port cannot be opened; a missed goal instead clears metaCumprida and lets the remaining rows
    // run.
    auto ciclos = [&](const char* carga) {
        std::printf("\nReading cycle latency, %s, last byte in -> result out, wait taken out (ms):\n", carga);
        for (const char* rotina : {"G", "TOLEDO"}) {
            for (int espera : {0, 20}) {
                // The master end plays the scale. The slave descriptor is closed at once because
                // the serial port opens that end itself, by name.
                int master = -1, slave = -1;
                char nome[256] = {};
                if (openpty(&master, &slave, nome, nullptr, nullptr) != 0)
                    return false;
                ::close(slave);
                // Writer and reader share this thread, so a write blocking on a full buffer would
                // keep the reader from ever draining it.
                fcntl(master, F_SETFL, O_NONBLOCK);
                TParametrizacaoPeriferico p = parametros(rotina);
                p.TempoEspera = espera;
                p.balancaComunicacao = "S";
                p.PortaComunicacao = QString::fromLatin1(nome);
                LeituraBalanca leitura;
                // The parameters go in before the calls that configure from them, and the port
                // gets its settings before it is opened.
                leitura.setParametros(p);
                leitura.ConfiguraBalanca();
                leitura.ConfiguraPacote();
                Rotinas::AplicaConfiguracaoPorta(leitura.ComPort(), p);
                if (!leitura.ComPort()->open(QIODevice::ReadWrite))
                    return false;
                // With a 20 ms wait 100 texts already take at least 2 seconds, so the 1000 are
                // kept for the runs without a wait.
                const auto r = latencia(
                    leitura, [&](const QByteArray& b) { (void)!::write(master, b.constData(), size_t(b.size())); },
                    espera, espera ? 100 : 1000);
                std::printf("  pty, %-6s wait %2d ms: p50 %.3f  p95 %.3f  p99 %.3f  max %.3f%s\n", rotina, espera,
                            r.p50, r.p95, r.p99, r.max,
                            espera == 20 ? (r.p95 < 2 ? "  (goal p95 < 2: met)" : "  (goal p95 < 2: NOT met)") : "");
                // Rows without a wait are printed but not judged; a p95 of exactly 2 ms misses the
                // goal.
                if (espera == 20 && r.p95 >= 2)
                    metaCumprida = false;
                leitura.ComPort()->close();
                ::close(master);
            }
        }
        for (int espera : {0, 20}) {
            QTcpServer servidor;
            // No port is given, so the system picks a free one, which serverPort() reports to the
            // client below.
            servidor.listen(QHostAddress::LocalHost);
            TParametrizacaoPeriferico p = parametros("G");
            p.TempoEspera = espera;
            LeituraBalanca leitura;
            leitura.setParametros(p);
            leitura.ConfiguraBalanca();
            leitura.ConfiguraPacote();
            leitura.ssClientBalanca()->connectToHost(QHostAddress::LocalHost, servidor.serverPort());
            leitura.ssClientBalanca()->waitForConnected(2000);
            servidor.waitForNewConnection(2000);
            // The accepted socket plays the scale and is owned by servidor, so it is not deleted
            // here.
            QTcpSocket* balanca = servidor.nextPendingConnection();
            // Without this, the last byte could be held back until the earlier bytes are
            // acknowledged, adding network delay to the sample.
            balanca->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            const auto r = latencia(
                leitura,
                [&](const QByteArray& b) {
                    balanca->write(b);
                    // Pushes the bytes out now instead of at a later turn of the event loop, which
                    // would count as reading time.
                    balanca->flush();
                },
                espera, espera ? 100 : 1000);
            std::printf("  tcp, G      wait %2d ms: p50 %.3f  p95 %.3f  p99 %.3f  max %.3f%s\n", espera, r.p50, r.p95,
                        r.p99, r.max,
                        espera == 20 ? (r.p95 < 2 ? "  (goal p95 < 2: met)" : "  (goal p95 < 2: NOT met)") : "");
            if (espera == 20 && r.p95 >= 2)
                metaCumprida = false;
        }
        return true;
    };
    if (!ciclos("quiet machine"))
        return 1;
    {
        // The load lives as long as this block: its processes start after the quiet pass and are
        // killed when carga goes out of scope.
        bench::BusyCores carga;
        char titulo[64];
        std::snprintf(titulo, sizeof titulo, "%d busy processes keeping every core busy", carga.count());
        if (!ciclos(titulo))
            return 1;
    }
    std::printf("\nGoal: p95 under 2 ms with a 20 ms wait, quiet and loaded: %s.\n", metaCumprida ? "met" : "NOT met");
    // A missed goal still exits with 0; status 1 means that a pty or port could not be opened.
    return 0;
}
