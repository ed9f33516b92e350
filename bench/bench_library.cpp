// Calls per second of the two library routines the screens call most:
// BuscaCampo (one column of one row by key; a statement built, prepared and
// freed per call) and ProximoSequencial (the next key of a sequence).
//
//   bench_library --sqlite DIR | --postgres URL [--seconds S]
//
// DIR / URL is a plant database, for instance one made by
// "talmo-db create --sqlite DIR --generate N". Lookups read entities by id;
// the sequence figures take values of talmo_pec.sq_recebimento_gado (inside
// a transaction that is rolled back, and a short run committing each value
// as the screens do outside a save; on the server sequence values are never
// given back, so that database's sequence advances).
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "session/datamodule.h"
#include "session/library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

struct Figure {
    qint64 calls = 0;
    double seconds = 0;
    double perSecond() const { return seconds > 0 ? calls / seconds : 0; }
};

Figure run(double budget, const std::function<void()>& call)
{
    Figure f;
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() < qint64(budget * 1e9)) {
        for (int i = 0; i < 50; ++i)
            call();
        f.calls += 50;
    }
    f.seconds = t.nsecsElapsed() / 1e9;
    return f;
}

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
    double seconds = 3;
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
        QSqlDatabase db = sqlite.isEmpty() ? db::openPostgres(postgres, QStringLiteral("bench")) : db::openSqlite(sqlite, QStringLiteral("bench"));
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);

        db::Query range(db, QStringLiteral("SELECT MIN(id_entidade), MAX(id_entidade), COUNT(*) FROM talmo_ven.entidade"));
        range.exec();
        range.next();
        const qint64 low = range.value(0).toLongLong();
        const qint64 high = range.value(1).toLongLong();
        const qint64 entities = range.value(2).toLongLong();
        if (entities == 0) {
            std::fprintf(stderr, "talmo_ven.entidade está vazia: gere a base com talmo-db create --generate N\n");
            return 1;
        }
        auto randomId = [&] { return low + qint64(QRandomGenerator::global()->bounded(quint64(high - low + 1))); };

        out << "backend: " << (sqlite.isEmpty() ? "postgres" : "sqlite") << ", entities: " << entities << Qt::endl;

        qint64 found = 0;
        const Figure busca = run(seconds, [&] {
            if (!BuscaCampo(QStringLiteral("talmo_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"), randomId()).isNull())
                ++found;
        });
        // The same lookup through one statement prepared once: what building
        // the statement per call costs.
        db::Query prepared(db, QStringLiteral("SELECT nome FROM talmo_ven.entidade WHERE id_entidade = :1 LIMIT 1"));
        const Figure bare = run(seconds, [&] {
            prepared.exec({{QStringLiteral("1"), randomId()}});
            if (prepared.next())
                ++found;
        });

        const QString sequence = QStringLiteral("talmo_pec.sq_recebimento_gado");
        Figure inTx;
        {
            db::Transaction tx(db);
            inTx = run(seconds, [&] { ProximoSequencial(sequence); });
            tx.rollback();
        }
        const Figure ownCommit = run(std::min(seconds, 1.0), [&] { ProximoSequencial(sequence); });

        auto line = [&](const char* what, const Figure& f) {
            out << QStringLiteral("%1 %2 calls/s (%3 calls in %4 s, %5 us/call)")
                       .arg(QString::fromLatin1(what), -44)
                       .arg(f.perSecond(), 10, 'f', 0)
                       .arg(f.calls)
                       .arg(f.seconds, 0, 'f', 2)
                       .arg(f.calls ? f.seconds * 1e6 / f.calls : 0, 0, 'f', 1)
                << Qt::endl;
        };
        line("BuscaCampo", busca);
        line("same lookup, statement prepared once", bare);
        line("ProximoSequencial inside a transaction", inTx);
        line("ProximoSequencial committing each value", ownCommit);
        out << QStringLiteral("BuscaCampo / prepared lookup: %1").arg(bare.perSecond() > 0 ? busca.perSecond() / bare.perSecond() : 0, 0, 'f', 2)
            << Qt::endl;
        delete DataModule_Library;
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    db::closeConnection(QStringLiteral("bench"));
    return 0;
}
