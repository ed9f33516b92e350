// The truck weighing screen's live display: from the last byte of a stable
// text leaving the scale (a TCP server of this program on 127.0.0.1) to the
// screen's display label painted with that weight, the workstation's
// configured wait (20 ms) taken out. The screen is the real one, opened
// from an order of a fresh demo plant (embedded database in a temporary
// folder) through the order screen's "Inclui" button.
//
//   bench_pesagem_tela [samples]
//
// Printed: p50 / p95 / p99 / max in milliseconds, on a quiet machine and
// with every core kept busy by other processes, and the goal p95 < 5 ms.
// The figure is wall time: what is measured is a latency the clerk sees,
// made of waiting for the event loop and the socket as much as of work, and
// the thread's CPU time would leave the waiting out. It is split into the
// reading cycle's part (last byte -> weight read, the scale core's own
// figure, see bench_scale) and the screen's (weight read -> label painted).
#include "bench/measure.h"
#include "db/core/sql.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhepesagem.h"
#include "receiving/telasrecebimento.h"
#include "forms/base/dbcontrols.h"
#include "scale/formato.h"
#include "scale/leitura.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using Relogio = std::chrono::steady_clock;
constexpr int kEspera = 20;

using bench::Percentis;
using bench::percentis;

// Runs fn on the modal window of type T once it is shown.
template <class T> void quandoAberta(std::function<void(T&)> fn)
{
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(*w);
    });
    timer->start(5);
}

Percentis mede(TF_RecebimentoGadoDetalhePesagem& tela, QTcpSocket& balanca, int amostras)
{
    QLabel* display = tela.lblPesoBruto();
    // The label's own painting runs in the filter, so the stamp comes after it.
    bench::PinturaDoRotulo pintura(true);
    display->installEventFilter(&pintura);
    std::vector<double> ms, ciclo, naTela;
    Relogio::time_point processado;
    auto conexao = QObject::connect(tela.Leitura(), &LeituraBalanca::leituraProcessada,
                                    [&](const ResultadoLeitura&) { processado = Relogio::now(); });
    for (int i = 0; i < amostras; ++i) {
        const int peso = 10000 + (i % 2 ? 1000 : 2000) + i % 7;
        const QByteArray texto = balancateste::texto(peso);
        pintura.esperado = Rotinas::FormataNumero(Decimal(peso), 10, 0);
        pintura.pintou = false;
        balanca.write(texto.left(texto.size() - 1));
        balanca.flush();
        QElapsedTimer pausa;
        pausa.start();
        while (pausa.elapsed() < 3)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto enviado = Relogio::now();
        balanca.write(texto.right(1));
        balanca.flush();
        QElapsedTimer limite;
        limite.start();
        while (!pintura.pintou && limite.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
        if (!pintura.pintou) {
            std::printf("  text %d never shown (label \"%s\")\n", i, qPrintable(display->text()));
            continue;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(pintura.quando - enviado).count() - kEspera);
        ciclo.push_back(std::chrono::duration<double, std::milli>(processado - enviado).count() - kEspera);
        naTela.push_back(std::chrono::duration<double, std::milli>(pintura.quando - processado).count());
    }
    QObject::disconnect(conexao);
    display->removeEventFilter(&pintura);
    const Percentis c = percentis(ciclo);
    const Percentis t = percentis(naTela);
    std::printf("    reading cycle (last byte -> weight read, wait out): p50 %.3f  p95 %.3f\n"
                "    screen (weight read -> label painted):              p50 %.3f  p95 %.3f\n",
                c.p50, c.p95, t.p50, t.p95);
    return percentis(ms);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int amostras = argc > 1 ? std::max(20, atoi(argv[1])) : 300;

    QSqlDatabase db = testdb::create(QStringLiteral("bench_pesagem_tela"), true);
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Attach(db);
    registraTelasRecebimento();
    msg::setScript(
        [](const msg::Shown& s) { return s.kind == msg::Kind::Confirmation ? QMessageBox::No : QMessageBox::Ok; });
    session::setErrorHandler([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::printf("error: %s\n", ex.what());
        }
    });

    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    // This workstation reads the server above with the generic routine and
    // the wait of a plant workstation.
    db::execute(db, "UPDATE talmo_pcp.parametro_balanca SET sleep = :s, quantidade_verificacao_peso = 0",
                {{"s", kEspera}});
    if (!db::exists(db, "SELECT 1 FROM talmo_pcp.parametro_balanca WHERE estacao = :e AND codigo_empresa = 2",
                    {{"e", NomeComputador()}}))
        db::execute(
            db, "UPDATE talmo_pcp.parametro_balanca SET estacao = :e WHERE estacao = 'PADRAO' AND codigo_empresa = 2",
            {{"e", NomeComputador()}});
    db::execute(db, "UPDATE talmo_pcp.parametro_balanca_item SET ip_porta = :p", {{"p", servidor.serverPort()}});

    bool metaCumprida = true;
    bool mediu = false;
    {
        TF_RecebimentoGado lista;
        lista.show();
        auto* combo = lista.findChild<TDBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("ABATE BOVINOS - RIO VERDE")));
        emit combo->activated(combo->currentIndex());
        if (lista.MainTable()->IsEmpty()) {
            std::printf("the demo line has no order on the list's date\n");
            return 1;
        }
        quandoAberta<TF_RecebimentoGadoDetalhe>([&](TF_RecebimentoGadoDetalhe& ordem) {
            quandoAberta<TF_RecebimentoGadoDetalhePesagem>([&](TF_RecebimentoGadoDetalhePesagem& tela) {
                if (servidor.hasPendingConnections() || servidor.waitForNewConnection(3000)) {
                    QTcpSocket* balanca = servidor.nextPendingConnection();
                    balanca->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                    auto ciclo = [&](const char* carga) {
                        const Percentis r = mede(tela, *balanca, amostras);
                        const bool ok = r.p95 < 5;
                        metaCumprida = metaCumprida && ok;
                        std::printf("  %-46s p50 %.3f  p95 %.3f  p99 %.3f  max %.3f  (goal p95 < 5: %s)\n", carga,
                                    r.p50, r.p95, r.p99, r.max, ok ? "met" : "NOT met");
                    };
                    std::printf(
                        "Truck weighing display, last byte in -> stable weight painted, %d ms wait taken out (ms, "
                        "wall, %d samples):\n",
                        kEspera, amostras);
                    // Other programs' load counts: a shared machine is not a quiet one.
                    QFile carga(QStringLiteral("/proc/loadavg"));
                    const QByteArray media = carga.open(QIODevice::ReadOnly) ? carga.readLine().split(' ').value(0)
                                                                             : QByteArray("?");
                    const QByteArray titulo = "machine as it is (load average " + media + ")";
                    ciclo(titulo.constData());
                    {
                        bench::BusyCores carga;
                        char titulo[64];
                        std::snprintf(titulo, sizeof titulo, "%d processes keeping every core busy", carga.count());
                        ciclo(titulo);
                    }
                    mediu = true;
                } else {
                    std::printf("the screen did not connect to the scale\n");
                    for (const msg::Shown& m : msg::log())
                        std::printf("  message: %s\n", qPrintable(m.text));
                    const TParametrizacaoPeriferico& p = tela.Leitura()->parametros();
                    std::printf("  station %s: parametrised %d, %s %s:%d\n", qPrintable(NomeComputador()),
                                int(p.Parametrizado), qPrintable(p.balancaComunicacao), qPrintable(p.balancaIP),
                                int(p.balancaIpPorta));
                }
                tela.B_Sair()->trigger();
            });
            ordem.findChild<QPushButton*>(QStringLiteral("b_IncluiPesagem"))->click();
            ordem.close();
        });
        lista.B_Altera()->trigger();
    }
    msg::clearScript();
    delete DataModule_Library;
    DataModule_Library = nullptr;
    db = QSqlDatabase();
    testdb::drop(QStringLiteral("bench_pesagem_tela"));
    if (!mediu)
        return 1;
    std::printf("\nGoal: p95 under 5 ms, quiet and loaded: %s.\n", metaCumprida ? "met" : "NOT met");
    return 0;
}
