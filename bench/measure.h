#pragma once
// What the benchmarks measure with: the wall time and this thread's CPU time
// of one run, medians and percentiles over repeated runs, and a load that
// keeps every core busy from other processes; and what each benchmark sets
// up the same way: the environment, its arguments, the session on the
// database it is given, the messages.
//
// Thread CPU time leaves out what other programs on a shared machine take
// from this one (and, on PostgreSQL, the server's own work): where two ways
// of doing the same thing are compared, it is the figure that compares them.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/routines.h"
#include "receiving/recebimentogado.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <optional>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Runs what a side left for the event loop's next turns (a view's delayed
// layout is a zero timer, its repaint a posted event), so that each side's
// work is timed with it and none is left to the next side's measure.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The machine's load averages (1, 5, 15 minutes) as the kernel gives them,
// printed beside the figures: a shared machine's load moves the wall times.
inline std::string loadAverage()
{
    double l[3] = {0, 0, 0};
    if (getloadavg(l, 3) != 3)
        return "unknown";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", l[0], l[1], l[2]);
    return buf;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Percentiles of latencies (ms); zeros when nothing was measured.
struct Percentis {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
};
inline Percentis percentis(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    return {at(0.50), at(0.95), at(0.99), v.back()};
}

// Milliseconds of one run, wall and thread CPU.
struct Sample {
    double wall = 0;
    double cpu = 0;
};

template <typename F> Sample measure(F&& run)
{
    QElapsedTimer t;
    const double cpu0 = threadCpuMs();
    t.start();
    run();
    return {double(t.nsecsElapsed()) / 1e6, threadCpuMs() - cpu0};
}

struct Series {
    std::vector<double> wall, cpu;
    void add(const Sample& s)
    {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
    }
    template <typename F> void run(F&& f) { add(measure(f)); }
    double medianWall() const { return median(wall); }
    double medianCpu() const { return median(cpu); }
};

// Stamps the moment a label it filters is painted showing the awaited text:
// before the label's own painting, or after it (the label paints inside the
// filter, then the stamp is taken), as depoisDePintar says.
class PinturaDoRotulo : public QObject {
public:
    explicit PinturaDoRotulo(bool depoisDePintar) : m_depoisDePintar(depoisDePintar) { }
    QString esperado;
    bool pintou = false;
    std::chrono::steady_clock::time_point quando;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        auto* l = static_cast<QLabel*>(o);
        if (m_depoisDePintar)
            static_cast<QObject*>(l)->event(e);
        if (!pintou && l->text() == esperado) {
            pintou = true;
            quando = std::chrono::steady_clock::now();
        }
        return m_depoisDePintar;
    }

private:
    bool m_depoisDePintar;
};

// Processes that keep every core busy while it lives: what a workstation
// running other programs looks like. They are this program's own children,
// ended by their process ids.
class BusyCores {
public:
    explicit BusyCores(int processes = QThread::idealThreadCount())
    {
        for (int i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyCores()
    {
        for (pid_t pid : m_pids)
            kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            waitpid(pid, nullptr, 0);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    int count() const { return int(m_pids.size()); }

private:
    std::vector<pid_t> m_pids;
};

// --- The run's set-up -----------------------------------------------------------

// As the module runs (it sets TZ when it starts), and offscreen unless the
// caller names a platform. Before the application is made.
inline void ambiente()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The evidence key of the run's own in pasta, unless the caller names one.
inline void chaveDoEnsaio(const QTemporaryDir& pasta)
{
    if (qEnvironmentVariableIsEmpty("TALMO_CHAVE_EVIDENCIA")) {
        qputenv("TALMO_CHAVE_EVIDENCIA", pasta.filePath(QStringLiteral("chave")).toLocal8Bit());
        evidencia::criaChave();
    }
}

// The command line: `bases` database locations (folders or postgresql://
// URLs), then optional counts, each at least 1, defaulting to padroes.
struct Argumentos {
    QStringList bases;
    std::vector<int> contagens;
    int contagem(size_t i) const { return contagens.at(i); }
};
inline std::optional<Argumentos> argumentos(const QStringList& args, int bases, const std::vector<int>& padroes,
                                            const char* uso)
{
    if (args.size() < 1 + bases) {
        std::fprintf(stderr, "usage: %s %s\n", qPrintable(args.value(0)), uso);
        return std::nullopt;
    }
    Argumentos a;
    a.bases = args.mid(1, bases);
    for (size_t i = 0; i < padroes.size(); ++i) {
        const int at = 1 + bases + int(i);
        a.contagens.push_back(args.size() > at ? std::max(1, args[at].toInt()) : padroes[i]);
    }
    return a;
}

inline bool ehPostgres(const QString& onde) { return onde.startsWith(QLatin1String("postgres")); }

// The database at onde (a folder or a postgresql:// URL) under nome.
inline QSqlDatabase abre(const QString& onde, const QString& nome)
{
    return ehPostgres(onde) ? db::openPostgres(onde, nome) : db::openSqlite(onde, nome);
}

// Every message answered with Ok and written to standard error, as a
// guarded slot's failure is.
inline void mensagensNoStderr()
{
    msg::setScript([](const msg::Shown& s) {
        std::fprintf(stderr, "message: %s\n", qPrintable(s.text));
        return QMessageBox::Ok;
    });
    session::setErrorHandler([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "error: %s\n", ex.what());
        }
    });
}

// The session of a measure on the database at onde, opened under nome:
// user BENCH, the data module (made when there is none) attached, and the
// company chosen unless empresa is 0.
inline QSqlDatabase abreSessao(const QString& onde, const QString& nome, int empresa)
{
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library();
    QSqlDatabase db = abre(onde, nome);
    db::setSessionUser(db, QStringLiteral("BENCH"));
    DataModule_Library->Attach(db);
    if (empresa)
        routines::setEmpresa(db, empresa);
    return db;
}

// The start of a measure of one database over rounds: the command line
// "DATABASE [rounds]" (20 rounds by default), the messages on standard error
// and the session on the database for company 1, opened under nome into db.
// The rounds; none, after the usage, when the database is not named.
inline std::optional<int> abreEnsaio(const QStringList& args, const QString& nome, QSqlDatabase& db)
{
    const auto a = argumentos(args, 1, {20}, "DATABASE [rounds]   (folder or postgresql:// URL)");
    if (!a)
        return std::nullopt;
    mensagensNoStderr();
    db = abreSessao(a->bases.front(), nome, 1);
    return a->contagem(0);
}

// The measure's order on the receiving list as the clerk finds it: the list
// shown, the order made by cria(company, line, slaughter date) on what the
// list offers, searched and located. Returns the list's order screen.
template <typename Cria> TF_RecebimentoGadoDetalhe* ordemNaLista(TF_RecebimentoGado& lista, Cria&& cria)
{
    lista.show();
    QCoreApplication::processEvents();
    const int empresa = int(lista.Q_Empresa()->FieldByName(QStringLiteral("codigo_empresa")).AsInteger());
    const qint64 ordem = cria(empresa, lista.LinhaProducao(), lista.DataAbate());
    lista.B_Localiza()->trigger();
    if (!lista.MainTable()->Locate(QStringLiteral("Número Ordem Compra"), ordem))
        throw db::Error(QStringLiteral("the new order is not on the list"));
    return lista.Detalhe();
}

// The same with the measure's own order object: made by
// dono.cria(company, line, slaughter date), which leaves its id in id; the
// company chosen goes to empresa.
template <typename Dono>
TF_RecebimentoGadoDetalhe* ordemNaLista(TF_RecebimentoGado& lista, Dono& dono, const qint64& id, int& empresa)
{
    return ordemNaLista(lista, [&](int e, const QVariant& linha, const QDate& abate) {
        empresa = e;
        dono.cria(e, linha, abate);
        return id;
    });
}

// Ends it: the data module detached, the connection closed; the data module
// freed too unless another database is measured after.
inline void fechaSessao(QSqlDatabase& db, const QString& nome, bool liberaModulo = true)
{
    DataModule_Library->Attach(QSqlDatabase());
    db = QSqlDatabase();
    db::closeConnection(nome);
    if (liberaModulo) {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
}

} // namespace bench
