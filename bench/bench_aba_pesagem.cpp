// The receipt weighing tab's display: from the last byte of a scale text
// arriving on a pseudo-terminal to the live weight label painted with it,
// the workstation's configured wait taken out, on a quiet machine and while
// other processes keep every core busy.
//
//   bench_aba_pesagem [texts]
//
// The tab is created through its registered factory over the receiving list
// and order screen of a demo plant on an embedded database (removed at the
// end); the workstation reads the generic routine through the
// pseudo-terminal with a 20 ms wait. Printed are p50, p95, p99 and the
// maximum in milliseconds, and the goal p95 < 5 ms.
#include "bench/measure.h"
#include "db/core/sql.h"
#include "receiving/abapesagemrecebimento.h"
#include "receiving/itensrecebimento.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/telasrecebimento.h"
#include "scale/leitura.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSerialPort>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <vector>

namespace {
using Relogio = std::chrono::steady_clock;
// Used twice: stored as the workstation's sleep value in main and taken off each sample in mede.
// Both must stay the same number, or the printed times would hold part of the configured wait.
constexpr int kEspera = 20;

using bench::Percentis;
using bench::percentis;

// Sends n texts, one at a time, and returns the percentiles of the time from each text's last byte
// to the label's painting. Each text carries a different weight, so the label has to change each
// time. A second call starts again at 10000, which also differs from the last weight shown: with n
// = 300 that was 10299.
Percentis mede(QLabel* rotulo, int master, int n)
{
    // The stamp comes before the label's painting.
    bench::PinturaDoRotulo pintura(false);
    rotulo->installEventFilter(&pintura);
    std::vector<double> amostras;
    for (int i = 0; i < n; ++i) {
        const int peso = 10000 + i;
        const QByteArray t = balancateste::texto(peso);
        // Reset before the text's first bytes go out, so a painting noted for the previous text
        // can't end this wait.
        pintura.pintou = false;
        // The label is compared as Brazilian text, with a point between the thousands: 10005 is
        // awaited as "10.005".
        pintura.esperado = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(peso);
        (void)!::write(master, t.constData(), size_t(t.size() - 1));
        // Lets the application take in the incomplete text before the clock starts, so the sample
        // covers what the last byte sets off and not the reading of the earlier ones.
        QCoreApplication::processEvents();
        const auto enviado = Relogio::now();
        (void)!::write(master, t.constData() + t.size() - 1, 1);
        QElapsedTimer limite;
        // Two seconds at most per text. Without the limit, one text that never reaches the label
        // would hang the program.
        limite.start();
        while (!pintura.pintou && limite.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // A text that wasn't painted in time is reported and left out, so the percentiles may rest
        // on fewer than n samples.
        if (!pintura.pintou) {
            std::printf("  text %d not painted (label shows %s)\n", i, qPrintable(rotulo->text()));
            continue;
        }
        // From just before the last byte is written to the moment the filter noted, less the wait:
        // painted 22.4 ms after the byte counts as 2.4 ms.
        amostras.push_back(std::chrono::duration<double, std::milli>(pintura.quando - enviado).count() - kEspera);
    }
    rotulo->removeEventFilter(&pintura);
    return percentis(amostras);
}
} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, because Qt chooses its platform plugin in that
    // constructor. A platform already named in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // At least 10 texts. An argument that isn't a number gives 0 in atoi and so runs 10 as well.
    const int n = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    msg::setScript([](const msg::Shown& s) {
        std::printf("  message: %s\n", qPrintable(s.text));
        return QMessageBox::Ok;
    });

    int master = -1, slave = -1;
    char nome[256] = {};
    // Puts the path of the pseudo-terminal's other end in nome. That path is later stored as the
    // workstation's port.
    if (openpty(&master, &slave, nome, nullptr, nullptr) != 0)
        return 1;
    ::close(slave);
    // The thread that writes also runs the event loop, so a write to a full terminal has to return
    // at once instead of blocking it.
    fcntl(master, F_SETFL, O_NONBLOCK);

    QSqlDatabase db = testdb::create(QStringLiteral("bench_aba"), true);
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Attach(db);
    // The demo plant's own scale settings go, items before the settings they belong to, so only
    // the rows written below can be found.
    db::execute(db, QStringLiteral("DELETE FROM talmo_pcp.parametro_balanca_item"));
    db::execute(db, QStringLiteral("DELETE FROM talmo_pcp.parametro_balanca"));
    // One settings row for each company, with the company's code as its key, so the tab finds one
    // whichever company is current. The lengths and positions given here have to fit the texts
    // that balancateste::texto makes.
    db::execute(
        db,
        QStringLiteral("INSERT INTO talmo_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, porta, "
                       "sleep, caracter_estab, utiliza_estabilizacao_balanca, tamanho_string, numero_decimais, "
                       "inicio_string, fim_string, posicoes_peso, posicoes_estab, bits_segundos, bits_dados, "
                       "bits_parada, paridade, terminal_sem_porta_serial) SELECT codigo_empresa, :estacao, "
                       "codigo_empresa, :porta, :espera, 'E', 1, 8, 0, '2', '3', 3, 2, 9600, 8, 1, 'NENHUM', 0 "
                       "FROM talmo_fis.empresa"),
        {{QStringLiteral("estacao"), NomeComputador()},
         {QStringLiteral("porta"), QString::fromLatin1(nome)},
         {QStringLiteral("espera"), kEspera}});
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_pcp.parametro_balanca_item (id_parametro_balanca_item, "
                               "id_parametro_balanca, padrao, comunicacao) SELECT id_parametro_balanca, "
                               "id_parametro_balanca, 1, 'S' FROM talmo_pcp.parametro_balanca"));
    registraTelasRecebimento();

    int resultado = 0;
    {
        // The screens live in this inner block, so they are destroyed before the data module is
        // deleted and the database dropped. The tab is declared after its page and therefore goes
        // first.
        TF_RecebimentoGado lista;
        lista.show();
        ItensRecebimento itens(lista.Detalhe()->Ordem(), nullptr);
        QWidget pagina;
        std::unique_ptr<AbaPesagem> aba = TelasItensRecebimento::Aba(&pagina, lista.Detalhe()->Ordem(), itens);
        pagina.resize(640, 480);
        pagina.show();
        aba->PreparaBalanca(true);
        auto* rotulo = pagina.findChild<QLabel*>(QStringLiteral("L_Peso"));
        // Without an open port or the label there is nothing to time, so the program says so and
        // ends with 1.
        if (!aba->Leitura()->ComPort()->isOpen() || !rotulo) {
            std::printf("the tab did not open the pseudo-terminal %s\n", nome);
            resultado = 1;
        } else {
            // Stays true only while each load's p95 is under 5 ms; it doesn't change the exit
            // code.
            bool meta = true;
            const auto linha = [&](const char* carga) {
                const Percentis r = mede(rotulo, master, n);
                std::printf("%-44s p50 %.3f  p95 %.3f  p99 %.3f  max %.3f ms\n", carga, r.p50, r.p95, r.p99, r.max);
                meta = meta && r.p95 < 5;
            };
            std::printf("Last byte in -> weight painted on the tab's display, %d ms wait taken out, %d texts:\n",
                        kEspera, n);
            linha("quiet machine");
            {
                // The busy processes exist only within this block, so the measurement on the quiet
                // machine has to come before it.
                bench::BusyCores carga;
                char titulo[64];
                std::snprintf(titulo, sizeof titulo, "%d busy processes", carga.count());
                linha(titulo);
            }
            std::printf("Goal: p95 under 5 ms: %s.\n", meta ? "met" : "NOT met");
        }
        aba->FechaBalanca();
    }
    ::close(master);
    delete DataModule_Library;
    DataModule_Library = nullptr;
    // The handle is let go before the connection is dropped by name, as Qt wants no QSqlDatabase
    // copy left in use when a connection is removed.
    db = QSqlDatabase();
    testdb::drop(QStringLiteral("bench_aba"));
    return resultado;
}
