// Calls of the two library routines the screens call most: BuscaCampo (one
// column of one row by key; the statement is built per call) and
// ProximoSequencial (the next key of a sequence).
//
//   bench_library --sqlite DIR | --postgres URL [--seconds S]
//
// DIR / URL is a plant database, for instance one made by
// "talmo-db create --sqlite DIR --generate N". Look-ups read the name of an
// entity by its id, the ids drawn from the entities the database holds;
// the same look-up is also run through one QSqlQuery prepared once by hand.
// Sequence values of talmo_pec.sq_recebimento_gado are taken inside a
// transaction (rolled back) and committed one by one, as the screens take
// them outside a save; on the server values are never given back, so that
// database's sequence advances.
//
// The calls run in blocks, each way in turn; printed are the medians per
// call of the thread's CPU time and of the wall time.
#include "bench/measure.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "session/datamodule.h"
#include "session/library.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

struct Way {
    const char* name;
    std::function<void()> call;
    std::function<void()> before = {}; // untimed, around each block
    std::function<void()> after = {};
    int perBlock = 0;
    std::vector<double> cpu = {}, wall = {}; // microseconds per call, one per block
};

int usage()
{
    std::fprintf(stderr, "uso: bench_library (--sqlite PASTA | --postgres URL) [--seconds S]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString sqlite, postgres;
    double seconds = 6;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            sqlite = args[++i];
        else if (args[i] == QLatin1String("--postgres") && i + 1 < args.size())
            postgres = args[++i];
        else if (args[i] == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = args[++i].toDouble();
        else
            return usage();
    }
    if (sqlite.isEmpty() == postgres.isEmpty() || seconds <= 0)
        return usage();

    QTextStream out(stdout);
    try {
        QSqlDatabase db = sqlite.isEmpty() ? db::openPostgres(postgres, QStringLiteral("bench"))
                                           : db::openSqlite(sqlite, QStringLiteral("bench"));
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);

        std::vector<qint64> ids;
        {
            db::Query q(db, QStringLiteral("SELECT id_entidade FROM talmo_ven.entidade"));
            q.exec();
            while (q.next())
                ids.push_back(q.value(0).toLongLong());
        }
        if (ids.empty()) {
            std::fprintf(stderr, "talmo_ven.entidade está vazia: gere a base com talmo-db create --generate N\n");
            return 1;
        }
        auto randomId = [&] { return ids[size_t(QRandomGenerator::global()->bounded(quint64(ids.size())))]; };
        out << "bench_library: " << (sqlite.isEmpty() ? "postgres" : "sqlite") << ", entities: " << ids.size()
            << Qt::endl;

        qint64 found = 0;
        QSqlQuery byHand(db);
        byHand.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!byHand.prepare(QStringLiteral("SELECT nome FROM talmo_ven.entidade WHERE id_entidade = ? LIMIT 1")))
            throw db::Error(byHand.lastError().text());
        const QString sequence = QStringLiteral("talmo_pec.sq_recebimento_gado");
        std::unique_ptr<db::Transaction> tx;

        std::vector<Way> ways;
        ways.push_back({"BuscaCampo", [&] {
                            if (!BuscaCampo(QStringLiteral("talmo_ven.entidade"), QStringLiteral("nome"),
                                            QStringLiteral("id_entidade"), randomId())
                                     .isNull())
                                ++found;
                        }});
        ways.push_back({"same look-up, QSqlQuery prepared once by hand", [&] {
                            byHand.bindValue(0, randomId());
                            if (!byHand.exec())
                                throw db::Error(byHand.lastError().text());
                            if (byHand.next() && !byHand.value(0).isNull())
                                ++found;
                        }});
        ways.push_back({"ProximoSequencial inside a transaction", [&] { ProximoSequencial(sequence); },
                        [&] { tx = std::make_unique<db::Transaction>(db); },
                        [&] {
                            tx->rollback();
                            tx.reset();
                        }});
        ways.push_back({"ProximoSequencial committing each value", [&] { ProximoSequencial(sequence); }});

        // Calls per block: each block of each way takes about the same time.
        const int blocks = 9;
        const double blockMs = seconds * 1000 / double(blocks * int(ways.size()));
        for (Way& w : ways) {
            if (w.before)
                w.before();
            const bench::Sample s = bench::measure([&] {
                for (int i = 0; i < 20; ++i)
                    w.call();
            });
            if (w.after)
                w.after();
            w.perBlock = std::clamp(int(blockMs / std::max(s.wall / 20, 1e-3)), 10, 200000);
        }
        for (int b = 0; b < blocks; ++b) {
            for (size_t k = 0; k < ways.size(); ++k) {
                Way& w = ways[(k + size_t(b)) % ways.size()];
                if (w.before)
                    w.before();
                const bench::Sample s = bench::measure([&] {
                    for (int i = 0; i < w.perBlock; ++i)
                        w.call();
                });
                if (w.after)
                    w.after();
                w.cpu.push_back(s.cpu * 1000 / w.perBlock);
                w.wall.push_back(s.wall * 1000 / w.perBlock);
            }
        }

        out << QStringLiteral("  %1 blocks per way (medians per call, us: thread CPU / wall; calls/s from the wall)")
                   .arg(blocks)
            << Qt::endl;
        for (const Way& w : ways) {
            const double wall = bench::median(w.wall);
            out << QStringLiteral("  %1 %2 / %3  %4 calls/s")
                       .arg(QString::fromLatin1(w.name), -46)
                       .arg(bench::median(w.cpu), 8, 'f', 1)
                       .arg(wall, 8, 'f', 1)
                       .arg(wall > 0 ? 1e6 / wall : 0, 9, 'f', 0)
                << Qt::endl;
        }
        const double cpuRatio = bench::median(ways[0].cpu) / bench::median(ways[1].cpu);
        const double wallRatio = bench::median(ways[0].wall) / bench::median(ways[1].wall);
        out << QStringLiteral("  BuscaCampo / look-up prepared once: CPU %1, wall %2")
                   .arg(cpuRatio, 0, 'f', 2)
                   .arg(wallRatio, 0, 'f', 2);
        if (!postgres.isEmpty())
            out << QStringLiteral(" (goal <= 1.30 on PostgreSQL: %1)")
                       .arg(std::max(cpuRatio, wallRatio) <= 1.3 ? "met" : "NOT met");
        out << Qt::endl;
        if (found == 0)
            out << "  (no look-up found its entity)" << Qt::endl;
        byHand = QSqlQuery();
        delete DataModule_Library;
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    db::closeConnection(QStringLiteral("bench"));
    return 0;
}
