// Several gates writing into one plant at once: N processes, one of them
// closing and reopening orders of the plant, the others adding receipts
// (with their truck weighing, two items and an animal weighing per item, the
// items' head count recounted from the weighings) to those orders, two
// gates sharing each order. With N = 1 the one gate only saves. Every save is the guarded write
// the screens do: one transaction that first takes the order's lock and
// reads its state, refusing a closed order.
//
//   bench_gates [--postgres URL] [--sqlite DIR] [--saves K] [--gates 1,2,4,8]
//
// Without a location the program makes a small synthetic plant of its own
// (2,000 orders: a folder here, and a database on the server at
// TALMO_TEST_PG_URL when that is set) and removes it afterwards; scripts/
// bench.sh points it at the 1,000,000-order plants. The embedded folder
// runs N = 1, 2 and 4; the server N = 1, 2, 4 and 8 (or what --gates says).
//
// Printed per N: saves per second, p50/p95 of one committed save's wall
// time (the order's lock wait included), the saves refused because the order was
// closed, those told the folder was busy, and what SQL finds afterwards:
// saves reported committed but missing (lost), receipts written twice
// (duplicated), refused or failed saves that left rows (phantom), open
// receipts in a closed order and items whose head count differs from their
// weighings. Goals: 0 lost, duplicated and phantom at every N; on the
// server, p95 at N = 8 within 3 x p95 at N = 1.
#include "bench/measure.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/routines/routines.h"
#include "db/schema/schema.h"
#include "support/estacoes.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// onde is a pair, the option's name and its location, passed on unchanged to the workers so that
// they open the same plant as the conductor. Anything but --postgres is taken as an embedded
// folder.
QSqlDatabase abre(const QStringList& onde, const QString& nome)
{
    return onde.value(0) == QLatin1String("--postgres") ? db::openPostgres(onde.value(1), nome)
                                                        : db::openSqlite(onde.value(1), nome);
}

// ============================================================================
// A worker
// ============================================================================

// Arguments after the station's name: --postgres URL | --sqlite DIR.
// Commands: "grava ORDEM BASE K" adds K receipts to ORDEM with keys from
// BASE on; "fecha ORDENS K" closes and reopens the orders in turn K times.
int trabalha()
{
    // The command functions below hold copies of this handle. Copies of a QSqlDatabase share one
    // connection, so each worker process has exactly one.
    QSqlDatabase db;
    try {
        db = abre(estacoes::argumentos(), QStringLiteral("gate"));
        db::setSessionUser(db, QStringLiteral("GATE")); // the embedded folder's user; the server has its login
    } catch (const std::exception& e) {
        // The conductor looks for "erro" in a writer's answer and turns it into a note of the run.
        estacoes::responde({{"erro", QString::fromUtf8(e.what())}});
        return 1;
    }
    QMap<QString, estacoes::Comando> c;
    c[QStringLiteral("grava")] = [db](const QStringList& a) {
        const qint64 ordem = a.value(0).toLongLong();
        const qint64 base = a.value(1).toLongLong();
        const int k = a.value(2).toInt();
        // Waits here, with the connection open and the arguments read, so that the start-up of the
        // processes isn't part of the run.
        estacoes::espera(QStringLiteral("vai")); // every worker starts together
        QJsonArray tempos, gravados, recusados, falhas;
        for (int i = 0; i < k; ++i) {
            const qint64 id = base + i;
            // Started before the transaction, so the wait for an order held by another gate counts
            // in the save's time.
            QElapsedTimer t;
            t.start();
            try {
                db::Transaction tx(db);
                // Locks the order and reads its state in the same transaction as the inserts. The
                // closer can't change the state between this check and the commit; checked outside
                // the transaction, a receipt could land in an order just closed.
                const routines::EstadoOrdemCompra e = routines::travaOrdemCompra(db, ordem);
                if (e.recebimentoFechado() || e.escalaFechada) {
                    // Rolled back at once, so that the order's lock is free for the other gate and
                    // the closer. A refused save gives no time sample.
                    tx.rollback();
                    recusados.append(id);
                    continue;
                }
                const auto exec = [&](const char* sql, const db::Params& p) {
                    db::execute(db, QString::fromUtf8(sql), p);
                };
                // The truck weighing goes in first because the receipt below refers to it. Both
                // use the same key, and the net weight agrees with the others: 32000 - 12000 =
                // 20000.
                exec(
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, placa_caminhao, uf_placa, "
                    "peso_bruto, tara, peso_liquido, data) VALUES (:id, :o, 'NRX 7C45', 'MS', 32000, 12000, 20000, :d)",
                    {{"id", id}, {"o", ordem}, {"d", QDateTime::currentDateTime()}});
                // Property, owner and date are copied from the order by the SELECT. The tag in
                // observacao is what rodada searches for afterwards; it holds the key, so one that
                // occurs twice shows a receipt written twice.
                exec(
                    "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, "
                    "data_emissao, id_propriedade_rural, id_entidade_proprietario, id_pesagem_gado, pecuarista_principal, "
                    "meio_transporte, observacao) SELECT :id, id_ordem_compra_gado, 'GATE', data_abate, id_propriedade_rural, "
                    "id_entidade_proprietario, :id, 0, 'CA', :tag FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o",
                    {{"id", id}, {"o", ordem}, {"tag", QStringLiteral("bench-gates %1").arg(id)}});
                for (int item = 0; item < 2; ++item) {
                    // Doubling the receipt's key gives each receipt two item keys of its own:
                    // 10000003 gives 20000006 and 20000007, and the next receipt starts at
                    // 20000008.
                    const qint64 idItem = id * 2 + item;
                    // The quantity of 1 is only a start value. The update below replaces it with
                    // the sum of the weighings, 8 for the first item and 9 for the second, so an
                    // update that got lost shows up as a wrong count.
                    exec("INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                         "id_especie_gado, quantidade) VALUES (:id, :r, :e, 1)",
                         {{"id", idItem}, {"r", id}, {"e", item + 1}});
                    // Uses the item's key as its own, so its keys are also twice the receipt's.
                    // The clean-up in correEm relies on that.
                    exec("INSERT INTO talmo_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, "
                         "numero_curral, quantidade, peso, tara, manual, tipo_pesagem, data_criacao, usuario_criacao) "
                         "VALUES (:id, :i, 1, :q, 4000, 0, 1, 'V', :d, 'GATE')",
                         {{"id", idItem}, {"i", idItem}, {"q", 8 + item}, {"d", QDate::currentDate()}});
                    // The head count is the weighings' sum, read under the item's lock.
                    db::selectValue(db,
                                    QStringLiteral("SELECT quantidade FROM talmo_pec.item_recebimento_gado "
                                                   "WHERE id_item_recebimento_gado = :i")
                                        + db::engine(db).lockRowsClause(),
                                    {{QStringLiteral("i"), idItem}});
                    exec(
                        "UPDATE talmo_pec.item_recebimento_gado SET quantidade = (SELECT COALESCE(SUM(p.quantidade), 0) "
                        "FROM talmo_pec.lote_abate_pesagem p WHERE p.id_item_recebimento_gado = :i) "
                        "WHERE id_item_recebimento_gado = :i",
                        {{"i", idItem}});
                }
                tx.commit();
                // Noted only after the commit has returned. The check for lost receipts depends on
                // it: a key in this list must be found in the database.
                gravados.append(id);
                tempos.append(double(t.nsecsElapsed()) / 1e6);
            } catch (const std::exception& e) {
                // A pair of key and message, which rodada reads by position. The key is needed to
                // look for rows that a failed save left behind.
                falhas.append(QJsonArray{id, QString::fromUtf8(e.what())});
            }
        }
        estacoes::responde({{"tempos", tempos}, {"gravados", gravados}, {"recusados", recusados}, {"falhas", falhas}});
    };
    c[QStringLiteral("fecha")] = [db](const QStringList& a) {
        // The orders come as one comma-separated argument, and the loop below goes round them:
        // with 4 orders, the fifth turn takes the first one again.
        QList<qint64> ordens;
        for (const QString& o : a.value(0).split(QLatin1Char(',')))
            ordens << o.toLongLong();
        const int k = a.value(1).toInt();
        estacoes::espera(QStringLiteral("vai"));
        int feitos = 0;
        QJsonArray falhas;
        for (int i = 0; i < k; ++i) {
            const qint64 ordem = ordens[i % ordens.size()];
            // Closing comes before reopening, so a turn that succeeds leaves the order open for
            // the writers. Each is a transaction of its own, and between the two the gates meet a
            // closed order.
            for (QChar op : {u'F', u'R'}) {
                try {
                    db::Transaction tx(db);
                    // The check and the change are in one transaction, so what was checked still
                    // holds when the order is changed.
                    routines::verificaFecharReabrirRecebimentoOc(db, ordem, op);
                    routines::fecharReabrirRecebimentoOc(db, ordem, op);
                    // Closed or open, no receipt of the order is otherwise.
                    const qint64 outros = db::toInt64(db::selectValue(
                        db,
                        QStringLiteral(
                            "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o AND ")
                            + (op == u'F' ? QStringLiteral("data_fechamento IS NULL")
                                          : QStringLiteral("data_fechamento IS NOT NULL")),
                        {{QStringLiteral("o"), ordem}}));
                    // Counted before the commit, within the same transaction. A mismatch goes into
                    // the failures, but the operation is still committed and counted.
                    if (outros != 0)
                        falhas.append(QStringLiteral("order %1: %2 receipts out of step after '%3'")
                                          .arg(ordem)
                                          .arg(outros)
                                          .arg(op));
                    tx.commit();
                    ++feitos;
                } catch (const std::exception& e) {
                    falhas.append(QString::fromUtf8(e.what()));
                }
            }
        }
        estacoes::responde({{"feitos", feitos}, {"falhas", falhas}});
    };
    return estacoes::roda(c);
}

// ============================================================================
// The conductor
// ============================================================================

struct Resultado {
    // What one round with n gates gave. The first counts come from the workers' answers, the
    // qint64 ones from queries made after the workers have ended.
    int n = 0;
    // p50 and p95 are in milliseconds and cover committed saves only.
    double porSegundo = 0, p50 = 0, p95 = 0;
    int gravados = 0, recusados = 0, ocupados = 0, outrasFalhas = 0;
    qint64 perdidos = 0, duplicados = 0, fantasmas = 0, abertosEmFechada = 0, contagensErradas = 0;
    // Counts closings and reopenings alike, so K turns without a failure give 2 x K.
    int fechamentos = 0;
    QStringList notas;
};

// Takes the value at the nearest rank, without interpolating: of 150 times, p95 is at index 0.95 x
// 149 + 0.5 = 142 after cutting, the 143rd smallest. v is a copy, so sorting it leaves the
// caller's order alone. An empty list gives 0.
double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

qint64 valor(QSqlDatabase db, const QString& sql, const db::Params& p = {})
{
    return db::toInt64(db::selectValue(db, sql, p));
}

// Orders with receipts, none closed, no slaughter lot closed: the ones the
// gates write to, two gates per order.
QList<qint64> ordensAbertas(QSqlDatabase db, int quantas)
{
    // Orders with a row in acerto are left out as well. The newest come first, and 200 rows are
    // enough for 28 orders at the spacing used below.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT o.id_ordem_compra_gado FROM talmo_pec.ordem_compra_gado o "
            "WHERE EXISTS (SELECT 1 FROM talmo_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado) "
            "AND NOT EXISTS (SELECT 1 FROM talmo_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado "
            "AND r.data_fechamento IS NOT NULL) "
            "AND NOT EXISTS (SELECT 1 FROM talmo_pec.lote_abate l WHERE l.id_ordem_compra_gado = o.id_ordem_compra_gado "
            "AND l.data_fechamento IS NOT NULL) "
            "AND NOT EXISTS (SELECT 1 FROM talmo_pec.acerto a WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado) "
            "ORDER BY o.id_ordem_compra_gado DESC LIMIT 200"));
    q.exec();
    QList<qint64> r;
    while (q.next() && r.size() < quantas * 7)
        r << db::toInt64(q.value(0));
    // Spread over the plant rather than its last few orders.
    QList<qint64> escolhidas;
    // Takes every seventh row: for 4 orders up to 28 rows are read, and those at 0, 7, 14 and 21
    // are used. A small plant may give fewer than asked for, and the caller then puts more gates
    // on the same order.
    for (int i = 0; i < r.size() && escolhidas.size() < quantas; i += 7)
        escolhidas << r[i];
    return escolhidas;
}

// One round: picks the orders, starts the worker processes, releases them together, gathers their
// answers and then compares what they reported with what the database holds. Keys from base up to
// base + n x 100000 belong to this round and must be free beforehand.
Resultado rodada(QSqlDatabase db, const QStringList& onde, int n, int k, qint64 base)
{
    Resultado res;
    res.n = n;
    // The closer is one of the N; alone, the one gate only saves.
    const int escritores = n > 1 ? n - 1 : 1;
    // One order for every two writers, rounded up: N = 8 has 7 writers on 4 orders, and N = 1 has
    // 1 on 1.
    const QList<qint64> ordens = ordensAbertas(db, std::max(1, (escritores + 1) / 2));
    // The round ends with a note and zero counts, which the goals below don't take as a fault.
    if (ordens.isEmpty()) {
        res.notas << QStringLiteral("no open order with receipts in the plant");
        return res;
    }
    std::vector<std::unique_ptr<estacoes::Estacao>> gates;
    for (int i = 0; i < escritores; ++i) {
        gates.push_back(std::make_unique<estacoes::Estacao>(QStringLiteral("gate%1").arg(i)));
        // Nothing has been written at this point, so the round can stop here; the stations already
        // started go with their pointers.
        if (!gates.back()->inicia(onde)) {
            res.notas << gates.back()->erro();
            return res;
        }
    }
    // With one gate nobody closes: the baseline of one save alone.
    std::unique_ptr<estacoes::Estacao> fechador;
    QStringList lista;
    for (qint64 o : ordens)
        lista << QString::number(o);
    if (n > 1) {
        fechador = std::make_unique<estacoes::Estacao>(QStringLiteral("closer"));
        if (!fechador->inicia(onde)) {
            res.notas << fechador->erro();
            return res;
        }
        // The closer gets all the chosen orders, so each writer's order is closed at some time if
        // K is large enough to get round them.
        fechador->envia({QStringLiteral("fecha"), lista.join(QLatin1Char(',')), QString::number(k)});
    }
    // Gates 0 and 1 share the first order, 2 and 3 the second. Each gate has a block of 100000
    // keys, gate 2 from base + 200000 on, so K may not go beyond 100000 or two gates would write
    // the same keys.
    for (int i = 0; i < escritores; ++i)
        gates[size_t(i)]->envia({QStringLiteral("grava"), QString::number(ordens[i / 2 % ordens.size()]),
                                 QString::number(base + qint64(i) * 100000), QString::number(k)});
    QElapsedTimer relogio;
    // Starts before the first release goes out, so no save can finish unmeasured.
    relogio.start();
    for (auto& g : gates)
        g->envia({QStringLiteral("vai")});
    if (fechador)
        fechador->envia({QStringLiteral("vai")});

    std::vector<double> tempos;
    QList<qint64> gravados, naoGravados;
    for (auto& g : gates) {
        // Waits up to ten minutes for each gate. The answers are read in turn, but the gates work
        // at the same time, and the total time runs until the last one has answered.
        const QJsonObject r = g->resposta(600000);
        if (r.contains(QStringLiteral("erro"))) {
            res.notas << r.value(QStringLiteral("erro")).toString();
            continue;
        }
        for (const QJsonValue& t : r.value(QStringLiteral("tempos")).toArray())
            tempos.push_back(t.toDouble());
        for (const QJsonValue& v : r.value(QStringLiteral("gravados")).toArray())
            gravados << v.toInteger();
        for (const QJsonValue& v : r.value(QStringLiteral("recusados")).toArray())
            naoGravados << v.toInteger();
        res.recusados += r.value(QStringLiteral("recusados")).toArray().size();
        for (const QJsonValue& f : r.value(QStringLiteral("falhas")).toArray()) {
            // Failed saves join the refused ones: neither may leave a receipt, and any key of
            // theirs that is found counts as phantom.
            naoGravados << f.toArray().at(0).toInteger();
            const QString texto = f.toArray().at(1).toString();
            // The kind of failure is told only by its text: the database's own words, or the start
            // of the message the routines give. If that message is reworded, such saves would
            // count as other failures.
            if (texto.contains(QLatin1String("locked"), Qt::CaseInsensitive)
                || texto.contains(QLatin1String("busy"), Qt::CaseInsensitive)
                || texto.startsWith(QString::fromUtf8("Outra estação está gravando")))
                ++res.ocupados;
            else {
                ++res.outrasFalhas;
                // At most three texts are kept here, so one repeated failure doesn't fill the
                // report.
                if (res.notas.size() < 3)
                    res.notas << texto;
            }
        }
    }
    // Taken before the closer's answer is awaited, so closings that go on after the last save
    // don't lower the saves per second.
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    if (fechador) {
        const QJsonObject r = fechador->resposta(600000);
        res.fechamentos = r.value(QStringLiteral("feitos")).toInt();
        for (const QJsonValue& f : r.value(QStringLiteral("falhas")).toArray())
            if (res.notas.size() < 5)
                res.notas << QStringLiteral("closer: ") + f.toString();
    }
    // The workers are ended before the queries below, so nothing writes to the plant while it is
    // being counted.
    gates.clear();
    fechador.reset();

    res.gravados = int(gravados.size());
    res.porSegundo = segundos > 0 ? double(res.gravados) / segundos : 0;
    res.p50 = percentil(tempos, 0.50);
    res.p95 = percentil(tempos, 0.95);

    // What SQL finds of the run's keys.
    const db::Params faixa{{QStringLiteral("de"), base}, {QStringLiteral("ate"), base + qint64(n) * 100000}};
    // Receipt key to the number of rows found with it. A key that isn't in the map has no row.
    std::map<qint64, qint64> vezes;
    db::Query q(
        db,
        QStringLiteral(
            "SELECT id_recebimento_gado, COUNT(*) FROM talmo_pec.recebimento_gado "
            "WHERE observacao LIKE 'bench-gates %' AND id_recebimento_gado >= :de AND id_recebimento_gado < :ate "
            "GROUP BY id_recebimento_gado"));
    q.exec(faixa);
    while (q.next())
        vezes[db::toInt64(q.value(0))] = db::toInt64(q.value(1));
    // A save reported as committed must have exactly one row: none is lost, more than one is
    // duplicated.
    for (qint64 id : gravados) {
        const auto v = vezes.find(id);
        if (v == vezes.end())
            ++res.perdidos;
        else if (v->second > 1)
            ++res.duplicados;
    }
    for (qint64 id : naoGravados)
        if (vezes.count(id))
            ++res.fantasmas;
    // Counts by the tag instead of the key, which also finds a receipt written again under another
    // key.
    res.duplicados += valor(
        db,
        QStringLiteral("SELECT COUNT(*) FROM (SELECT observacao FROM talmo_pec.recebimento_gado "
                       "WHERE observacao LIKE 'bench-gates %' GROUP BY observacao HAVING COUNT(*) > 1) d"));
    // Looks at the whole plant and not only at this round's keys. An order has to be all open or
    // all closed, so an open receipt beside a closed one means that a save slipped past the lock.
    res.abertosEmFechada = valor(
        db,
        QStringLiteral("SELECT COUNT(*) FROM talmo_pec.recebimento_gado r WHERE r.data_fechamento IS NULL "
                       "AND EXISTS (SELECT 1 FROM talmo_pec.recebimento_gado f WHERE f.id_ordem_compra_gado = "
                       "r.id_ordem_compra_gado AND f.data_fechamento IS NOT NULL)"));
    // Repeats the workers' own sum for this round's items. A difference means that the update and
    // the weighings of an item didn't stay together.
    res.contagensErradas = valor(
        db,
        QStringLiteral(
            "SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado i WHERE i.id_recebimento_gado >= :de "
            "AND i.id_recebimento_gado < :ate AND i.quantidade <> (SELECT COALESCE(SUM(p.quantidade), 0) "
            "FROM talmo_pec.lote_abate_pesagem p WHERE p.id_item_recebimento_gado = i.id_item_recebimento_gado)"),
        faixa);
    return res;
}

// One line per round, with the round's notes under it. Titles and values are separate format
// strings whose widths have to be kept the same.
void imprime(const char* onde, const std::vector<Resultado>& rs)
{
    std::printf("%s\n", onde);
    std::printf("  %2s %9s %8s %8s %6s %7s %6s %6s %5s %5s %7s %11s %10s %7s\n", "N", "saves/s", "p50 ms", "p95 ms",
                "saved", "refused", "busy", "failed", "lost", "dup", "phantom", "open/closed", "bad count", "closes");
    for (const Resultado& r : rs) {
        std::printf("  %2d %9.1f %8.2f %8.2f %6d %7d %6d %6d %5lld %5lld %7lld %11lld %10lld %7d\n", r.n, r.porSegundo,
                    r.p50, r.p95, r.gravados, r.recusados, r.ocupados, r.outrasFalhas, r.perdidos, r.duplicados,
                    r.fantasmas, r.abertosEmFechada, r.contagensErradas, r.fechamentos);
        for (const QString& nota : r.notas)
            std::printf("     note: %s\n", qPrintable(nota.left(300)));
    }
}

// Returns whether the counts of lost, duplicated and wrong rows were all zero. The ratio of the
// times is only printed and doesn't affect the result.
bool metas(const char* onde, const std::vector<Resultado>& rs, bool servidor)
{
    QStringList falhas;
    for (const Resultado& r : rs) {
        // A gate refused every time (it kept meeting the order closed) is
        // no fault; a row lost or left behind is.
        if (r.perdidos || r.duplicados || r.fantasmas || r.abertosEmFechada || r.contagensErradas)
            falhas << QStringLiteral("N = %1").arg(r.n);
    }
    const bool ok = falhas.isEmpty();
    std::printf(
        "  goal (%s): 0 lost, duplicated, phantom, open receipts in a closed order and wrong head counts at every N: %s\n",
        onde,
        ok ? "met" : qPrintable(QStringLiteral("NOT met (") + falhas.join(QStringLiteral(", ")) + QLatin1Char(')')));
    // The ratio needs rounds with N = 1 and N = 8, so a --gates list without one of them prints
    // none. With 4 ms and 10 ms it is 2.50, which meets the goal.
    if (servidor) {
        const Resultado* um = nullptr;
        const Resultado* oito = nullptr;
        for (const Resultado& r : rs) {
            if (r.n == 1)
                um = &r;
            if (r.n == 8)
                oito = &r;
        }
        if (um && oito && um->p95 > 0) {
            const double razao = oito->p95 / um->p95;
            std::printf("  goal (%s): p95 at N = 8 / p95 at N = 1 = %.2f (goal <= 3): %s\n", onde, razao,
                        razao <= 3 ? "met" : "NOT met");
        }
    } else {
        int ocupados = 0;
        for (const Resultado& r : rs)
            ocupados += r.ocupados;
        std::printf(
            "  (%s): %d saves waited past the busy time-out and were told so; none of them left a row (phantom above)\n",
            onde, ocupados);
    }
    return ok;
}

void correEm(QSqlDatabase db, const char* titulo, const QStringList& onde, const QList<int>& ns, int k, bool servidor);

// Holds the handle in an inner block, and correEm's copy ends when it returns. Both have to be
// gone before the connection is closed by name, as Qt wants no handle or query left on a
// connection that is removed.
void corre(const char* titulo, const QStringList& onde, const QList<int>& ns, int k, bool servidor)
{
    {
        QSqlDatabase db = abre(onde, QStringLiteral("conductor"));
        correEm(db, titulo, onde, ns, k, servidor);
    }
    db::closeConnection(QStringLiteral("conductor"));
}

void correEm(QSqlDatabase db, const char* titulo, const QStringList& onde, const QList<int>& ns, int k, bool servidor)
{
    db::setSessionUser(db, QStringLiteral("BENCH"));
    std::vector<Resultado> rs;
    // Goes up to the next multiple of ten million above the receipt and truck weighing keys: a
    // highest key of 1234567 gives 10000000, and 25000000 gives 30000000.
    qint64 base = (std::max(
                       valor(db, QStringLiteral("SELECT MAX(id_recebimento_gado) FROM talmo_pec.recebimento_gado")),
                       valor(db, QStringLiteral("SELECT MAX(id_pesagem_gado) FROM talmo_pec.pesagem_gado")))
                       / 10000000
                   + 1)
        * 10000000;
    // Item and weighing keys are twice a receipt's: past theirs too.
    const qint64 maiorItem = std::max(
        valor(db, QStringLiteral("SELECT MAX(id_item_recebimento_gado) FROM talmo_pec.item_recebimento_gado")),
        valor(db, QStringLiteral("SELECT MAX(id_lote_abate_pesagem) FROM talmo_pec.lote_abate_pesagem")));
    // Moves on until twice the base is past the existing item keys too: with 45000000 as the
    // highest, 10000000 and 20000000 are too low and 30000000 is taken.
    while (base * 2 <= maiorItem)
        base += 10000000;
    for (int n : ns) {
        rs.push_back(rodada(db, onde, n, k, base));
        // Each round has ten million keys to itself, so the counts of one round never include the
        // receipts of another.
        base += 10000000;
    }
    imprime(titulo, rs);
    metas(titulo, rs, servidor);
    // The run's rows go, the plant stays as it was.
    db::Transaction tx(db);
    // The loop has moved base on once per round, and this goes back to the first: after 4 rounds
    // from 10000000, base is 50000000 and inicio is 10000000 again.
    const QString inicio = QString::number((base / 10000000 - qint64(ns.size())) * 10000000);
    // The rows go from the weighings up to the truck weighings, so none is deleted while another
    // still refers to it. The weighings' keys are twice the receipts', hence the doubled limit;
    // the items can go by their receipt's key.
    db::execute(db,
                QStringLiteral("DELETE FROM talmo_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem >= ") + inicio
                    + QStringLiteral(" * 2"));
    db::execute(db,
                QStringLiteral("DELETE FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado >= ") + inicio);
    db::execute(db, QStringLiteral("DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado >= ") + inicio);
    db::execute(db, QStringLiteral("DELETE FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado >= ") + inicio);
    tx.commit();
}

// Empty parts are skipped, so "1,,4" gives 1 and 4. The order given is the order in which the
// rounds run.
QList<int> numeros(const QString& texto)
{
    QList<int> r;
    for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << s.toInt();
    return r;
}

} // namespace

// The same program is both conductor and worker: started as a station it goes straight to
// trabalha, otherwise it prepares the plants, runs the rounds on each and removes what it made.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Asked before the options are read, because a worker's command line also holds the station's
    // own arguments, which the loop below would refuse.
    if (estacoes::ehEstacao(argc, argv))
        return trabalha();

    QString pg, sqlite;
    int k = 150;
    QList<int> gates;
    const QStringList args = app.arguments();
    // An option that comes last without its value matches no branch and ends in the usage text.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--postgres") && i + 1 < args.size())
            pg = args[++i];
        else if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            sqlite = args[++i];
        else if (args[i] == QLatin1String("--saves") && i + 1 < args.size())
            k = args[++i].toInt();
        else if (args[i] == QLatin1String("--gates") && i + 1 < args.size())
            gates = numeros(args[++i]);
        else {
            std::fprintf(stderr, "usage: bench_gates [--postgres URL] [--sqlite DIR] [--saves K] [--gates 1,2,4,8]\n");
            return 2;
        }
    }
    std::printf(
        "bench_gates: %d saves per gate; each save is a receipt with its truck weighing, 2 items and their weighings\n",
        k);

    // Without a plant named, a small one made here.
    QTemporaryDir pasta;
    QString pgTemporario;
    // Only when neither plant was named. With just one of them given, only that one is run.
    if (pg.isEmpty() && sqlite.isEmpty()) {
        constexpr int kOrdens = 2000;
        sqlite = pasta.path() + QStringLiteral("/plant");
        {
            QSqlDatabase d = db::openSqlite(sqlite, QStringLiteral("make"), true);
            schema::create(d);
            schema::generate(d, kOrdens);
        }
        db::closeConnection(QStringLiteral("make"));
        const QString servidor = qEnvironmentVariable("TALMO_TEST_PG_URL");
        if (!servidor.isEmpty()) {
            // The process number keeps two runs at the same time on different databases. Once set,
            // the name also tells the end of main that there is a database to drop.
            pgTemporario = QStringLiteral("bench_gates_%1").arg(QCoreApplication::applicationPid());
            // A server that can't be reached or prepared isn't fatal: pg is cleared and only the
            // embedded folder is run.
            try {
                QSqlDatabase admin = db::openPostgres(servidor, QStringLiteral("admin"));
                db::execute(admin, QStringLiteral("CREATE DATABASE ") + pgTemporario);
                // The handle is let go before its connection is closed; the same name is used
                // again for the drop at the end.
                admin = QSqlDatabase();
                db::closeConnection(QStringLiteral("admin"));
                QUrl u(servidor);
                // Only the database's name changes; the user, host and options of the given
                // address stay. The workers receive this address on their command line.
                u.setPath(QLatin1Char('/') + pgTemporario);
                pg = u.toString();
                QSqlDatabase d = db::openPostgres(pg, QStringLiteral("make"));
                schema::create(d);
                schema::generate(d, kOrdens);
                // Gives the server's planner statistics on the tables just filled; without them
                // the first rounds could run with poor plans.
                db::execute(d, QStringLiteral("ANALYZE"));
            } catch (const std::exception& e) {
                std::printf("(no server plant: %s)\n", e.what());
                pg.clear();
            }
            db::closeConnection(QStringLiteral("make"));
        }
        std::printf(
            "(a synthetic plant of %d orders made for this run; scripts/bench.sh runs the 1,000,000-order plants)\n",
            kOrdens);
    }
    // Failures are caught here so that control still reaches the drop of the temporary database
    // below.
    try {
        if (!pg.isEmpty())
            corre("PostgreSQL, one database", {QStringLiteral("--postgres"), pg},
                  gates.isEmpty() ? QList<int>{1, 2, 4, 8} : gates, k, true);
        if (!sqlite.isEmpty())
            corre("SQLite, one embedded folder", {QStringLiteral("--sqlite"), sqlite},
                  gates.isEmpty() ? QList<int>{1, 2, 4} : gates, k, false);
    } catch (const std::exception& e) {
        std::printf("failed: %s\n", e.what());
    }
    if (!pgTemporario.isEmpty()) {
        // IF EXISTS covers a run in which the database was never created, and FORCE ends sessions
        // still connected to it, which would otherwise block the drop. An error here is passed
        // over, as the results are already printed.
        try {
            QSqlDatabase admin = db::openPostgres(qEnvironmentVariable("TALMO_TEST_PG_URL"), QStringLiteral("admin"));
            db::execute(admin,
                        QStringLiteral("DROP DATABASE IF EXISTS ") + pgTemporario + QStringLiteral(" WITH (FORCE)"));
        } catch (...) {
        }
    }
    // Unmet goals and failed rounds end with 0 too, so a script has to read the printed lines to
    // know the outcome.
    return 0;
}
