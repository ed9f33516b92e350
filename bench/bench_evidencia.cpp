// How long verifying a day of chained weighing evidence takes.
//
//   bench_evidencia DATABASE [weighings] [rounds]
//
// DATABASE is an embedded database folder or a postgresql:// URL of a plant
// made by "talmo-db create". The program writes, for today, the given
// number of truck weighings (5000 by default) with their gross and tare
// evidence rows chained with a key of its own (on a workstation of its own,
// BENCH-EVIDENCIA), verifies the day [rounds] times (5) and removes it all
// again. Printed are the medians of the thread's CPU time and of the wall
// time of one verification (goal: under one second).
#include "bench/measure.h"
#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/routines.h"
#include "receiving/evidenciapesagem.h"
#include "session/datamodule.h"
#include "session/library.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // Done before the first conversion to local time. With TZ unset, glibc looks at the time zone
    // file again on conversions, which would add to the times measured.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // The station name the evidence rows are written under. The clean-up at the end deletes by the
    // same text, so the two must match.
    qputenv("ClientName", "BENCH-EVIDENCIA");
    QTemporaryDir pasta;
    // The key lives in a temporary folder that goes with the program, so a key the workstation
    // already has isn't touched. It has to be set before criaChave and leChave.
    qputenv("TALMO_CHAVE_EVIDENCIA", pasta.filePath(QStringLiteral("chave")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Starts after the program's name. The pair gives the defaults for the two counts, read back
    // below as contagem(0) and contagem(1).
    const auto argumentos = bench::argumentos(args, 1, {5000, 5},
                                              "DATABASE [weighings] [rounds]   (folder or postgresql:// URL)");
    if (!argumentos)
        return 2;
    const int n = argumentos->contagem(0);
    const int rounds = argumentos->contagem(1);
    const QString conn = QStringLiteral("bench_evidencia");
    // The company is the one of the plant's first order, chosen below.
    QSqlDatabase db = bench::abreSessao(args[1], conn, 0);
    // These five are declared outside the try because the clean-up needs them whatever step
    // failed. primeira = 0 means no weighing key was chosen yet, and empresa = 0 that no company
    // was.
    int status = 0;
    qint64 primeira = 0;
    int empresa = 0;
    bool tinha = false;
    QVariant antes;
    try {
        // Checked before anything is written, so an older plant gets a clear message instead of an
        // SQL error halfway through.
        if (!db::engine(db).hasColumn(db, QStringLiteral("talmo_pec.evidencia_pesagem"), QStringLiteral("codigo")))
            throw db::Error(
                QStringLiteral("the database was made before the evidence chain (talmo_pec.evidencia_pesagem.codigo); "
                               "make it again with talmo-db create"));
        evidencia::criaChave();
        const QByteArray chave = evidencia::leChave();
        // One existing order serves for all the weighings, and its company becomes the session's
        // company.
        const QVariant ordem = db::selectValue(
            db, QStringLiteral("SELECT MIN(id_ordem_compra_gado) FROM talmo_pec.ordem_compra_gado"));
        empresa = int(
            db::toInt64(db::selectValue(db,
                                        QStringLiteral("SELECT codigo_empresa FROM talmo_pec.ordem_compra_gado "
                                                       "WHERE id_ordem_compra_gado = :o"),
                                        {{QStringLiteral("o"), ordem}})));
        routines::setEmpresa(db, empresa);
        // Remembers whether the company had a configuration row. If it had, the old setting is
        // kept in antes to be put back; if not, a row is inserted now and deleted at the end.
        tinha = db::exists(db, QStringLiteral("SELECT 1 FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"),
                           {{QStringLiteral("e"), empresa}});
        if (tinha)
            antes = db::selectValue(
                db,
                QStringLiteral(
                    "SELECT evidencia_encadeada FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"),
                {{QStringLiteral("e"), empresa}});
        else
            db::execute(db, QStringLiteral("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa) VALUES (:e)"),
                        {{QStringLiteral("e"), empresa}});
        db::execute(db,
                    QStringLiteral(
                        "UPDATE talmo_pec.configuracao_empresa SET evidencia_encadeada = 1 WHERE codigo_empresa = :e"),
                    {{QStringLiteral("e"), empresa}});
        // Leaves a gap of a million above the highest key: with 2000 as the highest, the first is
        // 1002000. An empty table gives 1000000, so primeira is never 0 once set, and the clean-up
        // can delete everything from it on.
        primeira = db::toInt64(db::selectValue(
                       db, QStringLiteral("SELECT COALESCE(MAX(id_pesagem_gado), 0) FROM talmo_pec.pesagem_gado")))
            + 1000000;
        QElapsedTimer escrita;
        escrita.start();
        // The outer loop has no step of its own, because the inner one advances i along with k.
        // Each transaction takes up to 500 weighings: 1200 of them make three, of 500, 500 and
        // 200.
        for (int i = 0; i < n;) {
            db::Transaction tx(db);
            for (int k = 0; k < 500 && i < n; ++k, ++i) {
                const qint64 id = primeira + i;
                // The gross weight runs from 30000 to 30996 and the tare from 12000 to 12100, so
                // the gross is always the larger.
                db::execute(
                    db,
                    QStringLiteral(
                        "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara) "
                        "VALUES (:id, :o, :b, :t)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("o"), ordem},
                     {QStringLiteral("b"), 30000 + i % 997},
                     {QStringLiteral("t"), 12000 + i % 101}});
                // The evidence repeats the very weights stored in the weighing row, as the
                // verification also compares weighings. Both formulas appear in the insert and
                // here, so change them together.
                gravaEvidencia(db, TabelaPesagem::PesagemGado, id, TipoEvidencia::Bruto, 30000 + i % 997,
                               OrigemEvidencia::Balanca, QStringLiteral("  %1 kg").arg(30000 + i % 997));
                gravaEvidencia(db, TabelaPesagem::PesagemGado, id, TipoEvidencia::Tara, 12000 + i % 101,
                               OrigemEvidencia::Balanca, QStringLiteral("  %1 kg").arg(12000 + i % 101));
            }
            tx.commit();
        }
        const double msEscrita = double(escrita.elapsed());
        // Taken from DataHoraServidor and used as both ends of the period, so exactly one day is
        // verified.
        const QDate hoje = DataHoraServidor().date();
        bench::Series s;
        evidencia::Verificacao v;
        // Each round is one timed sample. v is overwritten each time, so the counts printed below
        // are those of the last round.
        for (int r = 0; r < rounds; ++r)
            s.run([&] { v = evidencia::verifica(db, chave, hoje, hoje); });
        std::printf("bench_evidencia: %s, %d weighings written today with %d chained evidence rows (%.0f ms)\n",
                    args[1].startsWith(QLatin1String("postgres")) ? "postgres" : "sqlite", n, 2 * n, msEscrita);
        std::printf("  verify the day: %d chains, %d rows, %d weighings compared, %zu faults\n", v.cadeias, v.linhas,
                    v.pesagens, v.falhas.size());
        // The goal is judged on the wall time's median, and missing it doesn't change the exit
        // code.
        std::printf("  median of %d, ms: thread CPU %.1f / wall %.1f (goal: wall < 1000 ms: %s)\n", rounds,
                    s.medianCpu(), s.medianWall(), s.medianWall() < 1000 ? "met" : "NOT met");
    } catch (const std::exception& e) {
        // Only noted here: control goes on to the clean-up, which removes whatever had been
        // written.
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    // The clean-up has its own try and a single transaction, so the rows are removed and the
    // setting put back together.
    try {
        db::Transaction tx(db);
        // Goes by station and not by date, so evidence rows left under this name by an earlier run
        // are removed too.
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.evidencia_pesagem WHERE estacao = 'BENCH-EVIDENCIA'"));
        db::execute(db,
                    QStringLiteral("DELETE FROM talmo_pec.evidencia_pesagem_cadeia WHERE estacao = 'BENCH-EVIDENCIA'"));
        if (primeira)
            db::execute(db, QStringLiteral("DELETE FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado >= :p"),
                        {{QStringLiteral("p"), primeira}});
        // A configuration row made by this run is deleted; one that was there before gets its old
        // value back, which may be null. With no company chosen neither is done.
        if (empresa && !tinha)
            db::execute(db, QStringLiteral("DELETE FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"),
                        {{QStringLiteral("e"), empresa}});
        else if (empresa)
            db::execute(
                db,
                QStringLiteral(
                    "UPDATE talmo_pec.configuracao_empresa SET evidencia_encadeada = :v WHERE codigo_empresa = :e"),
                {{QStringLiteral("v"), antes}, {QStringLiteral("e"), empresa}});
        tx.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "could not remove the rows: %s\n", e.what());
    }
    bench::fechaSessao(db, conn);
    return status;
}
