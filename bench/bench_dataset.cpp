// Cost of opening a Dataset (statement, fetch of every row into memory,
// field set-up) against reading the same rows with a bare QSqlQuery loop
// that keeps them, as a screen written by hand would.
//
//   bench_dataset --sqlite DIR | --postgres URL [--rows N] [--runs R]
//
// With a plant database (talmo-db create --generate N) the query is the
// receipts list of the order screen over talmo_pec.recebimento_gado. Without
// a location a temporary embedded database is made with a table of the same
// shape, so the figure can be taken anywhere.
//
// Every run of each way is timed in turn (the order rotating), and the
// medians of the thread's CPU time and of the wall time are printed; the
// goal is on the CPU time (on PostgreSQL the wall time also holds the
// server's work, the same for every way).
#include "bench/measure.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char* kReceipts =
    "SELECT R.ID_RECEBIMENTO_GADO AS \"Número Recebimento\", P.NOME AS \"Pecuarista\",\n"
    "       P.CODIGO_ENTIDADE AS \"Código Pecuarista\", PR.DESCRICAO AS \"Propriedade Rural\",\n"
    "       R.CONFERENTE AS \"Conferente\", R.DATA_EMISSAO AS \"Data Emissão\",\n"
    "       R.ID_ORDEM_COMPRA_GADO AS \"Número Ordem\", R.ID_PROPRIEDADE_RURAL AS \"Código Propriedade Rural\",\n"
    "       R.ID_ENTIDADE_PROPRIETARIO, R.OBSERVACAO AS \"Observação\", R.ID_PESAGEM_GADO AS \"Código Pesagem Gado\",\n"
    "       R.TEMPO_VIAGEM, R.MEIO_TRANSPORTE, R.PECUARISTA_PRINCIPAL,\n"
    "       R.SEQUENCIAL_TRANSPORTADORA AS \"Transportadora\", R.KM_RECEBIMENTO AS \"KM Recebimento\",\n"
    "       R.KM_NEGOCIADO AS \"KM Negociado\", R.DATA_EMBARQUE AS \"Data Embarque\", R.MOTORISTA AS \"Motorista\",\n"
    "       R.DATA_CHEGADA AS \"Chegada\", R.PLACA_CAMINHAO AS \"Placa\", R.UF_PLACA AS \"UF Placa\",\n"
    "       R.MINUTA AS \"Minuta\", R.CODIGO_TIPO_FROTA AS \"Codigo Frota\", R.DATA_FECHAMENTO, R.USUARIO_FECHAMENTO\n"
    "  FROM talmo_pec.recebimento_gado R\n"
    "  LEFT JOIN talmo_ven.entidade P ON P.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN talmo_pec.propriedade_rural PR ON PR.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL\n"
    " WHERE R.ID_RECEBIMENTO_GADO >= :MINIMO\n"
    " ORDER BY R.ID_RECEBIMENTO_GADO\n"
    " LIMIT :LIMITE";

const char* kOwn =
    "SELECT id AS \"Número Recebimento\", nome AS \"Pecuarista\", codigo AS \"Código Pecuarista\",\n"
    "       propriedade AS \"Propriedade Rural\", conferente AS \"Conferente\", emissao AS \"Data Emissão\",\n"
    "       ordem AS \"Número Ordem\", observacao AS \"Observação\", km AS \"KM Recebimento\",\n"
    "       km_negociado AS \"KM Negociado\", embarque AS \"Data Embarque\", motorista AS \"Motorista\",\n"
    "       chegada AS \"Chegada\", placa AS \"Placa\", uf AS \"UF Placa\", frota AS \"Codigo Frota\",\n"
    "       fechamento AS DATA_FECHAMENTO, valor_frete\n"
    "  FROM talmo.t_bench_dataset\n"
    " WHERE id >= :MINIMO\n"
    " ORDER BY id\n"
    " LIMIT :LIMITE";

void makeOwnTable(QSqlDatabase db, int rows)
{
    db::execute(db,
                "CREATE TABLE talmo.t_bench_dataset (id INTEGER PRIMARY KEY, nome TEXT, codigo INTEGER, "
                "propriedade TEXT, conferente TEXT, emissao TEXT, ordem INTEGER, observacao TEXT, km REAL, "
                "km_negociado REAL, embarque TEXT, motorista TEXT, chegada TEXT, placa TEXT, uf TEXT, "
                "frota INTEGER, fechamento TEXT, valor_frete REAL)");
    db::Transaction tx(db);
    db::Query q(db,
                "INSERT INTO talmo.t_bench_dataset VALUES (:id, :nome, :codigo, :propriedade, :conferente, "
                ":emissao, :ordem, :observacao, :km, :km_negociado, :embarque, :motorista, :chegada, :placa, "
                ":uf, :frota, :fechamento, :valor_frete)");
    const QDate base(2026, 1, 1);
    for (int i = 1; i <= rows; ++i) {
        const QDateTime embarque(base.addDays(i % 300), QTime(6 + i % 10, i % 60, 0));
        q.exec(
            {{"id", i},
             {"nome", QStringLiteral("Pecuarista número %1 da Silva").arg(i % 997)},
             {"codigo", 1000 + i % 997},
             {"propriedade", QStringLiteral("Fazenda Boa Vista %1").arg(i % 1500)},
             {"conferente", "OPERADOR"},
             {"emissao", base.addDays(i % 300)},
             {"ordem", 1 + i / 3},
             {"observacao", i % 4 ? QVariant() : QVariant(QStringLiteral("Chegou com atraso de %1 horas").arg(i % 7))},
             {"km", QVariant::fromValue(Decimal::fromString(QStringLiteral("%1.5").arg(i % 400)))},
             {"km_negociado", QVariant::fromValue(Decimal(i % 350))},
             {"embarque", embarque},
             {"motorista", QStringLiteral("Motorista %1").arg(i % 211)},
             {"chegada", embarque.addSecs(3600 * (2 + i % 9))},
             {"placa", QStringLiteral("ABC%1").arg(1000 + i % 9000)},
             {"uf", "MS"},
             {"frota", 1 + i % 6},
             {"fechamento", i % 5 ? QVariant() : QVariant(embarque.addDays(2))},
             {"valor_frete", QVariant::fromValue(Decimal::fromString(QStringLiteral("%1.25").arg(i % 5000)))}});
    }
    tx.commit();
}

struct Way {
    const char* name;
    std::function<qint64()> run; // returns something of what it read, so nothing is optimised away
    bench::Series series;
};

} // namespace

int main(int argc, char** argv)
{
    // As the module runs (it sets TZ when it starts).
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    QString sqliteDir, pgUrl;
    int rows = 10000, runs = 15;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--sqlite" && i + 1 < args.size())
            sqliteDir = args[++i];
        else if (args[i] == "--postgres" && i + 1 < args.size())
            pgUrl = args[++i];
        else if (args[i] == "--rows" && i + 1 < args.size())
            rows = args[++i].toInt();
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: bench_dataset [--sqlite DIR | --postgres URL] [--rows N] [--runs R]\n");
            return 2;
        }
    }

    QTemporaryDir tmp;
    QSqlDatabase db;
    QString sql;
    QString where;
    try {
        if (!pgUrl.isEmpty()) {
            db = db::openPostgres(pgUrl, "bench");
            where = db::locationOf(db); // without the password
            sql = kReceipts;
        } else if (!sqliteDir.isEmpty()) {
            db = db::openSqlite(sqliteDir, "bench", false);
            where = sqliteDir;
            sql = kReceipts;
        } else {
            db = db::openSqlite(tmp.path(), "bench", true);
            where = QStringLiteral("own table in a temporary embedded database");
            makeOwnTable(db, rows);
            sql = kOwn;
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_dataset: %s\n", qPrintable(e.message()));
        return 1;
    }
    const bool server = !pgUrl.isEmpty();
    const db::Params params{{"MINIMO", 0}, {"LIMITE", rows}};
    const db::ParsedSql parsed = db::parseNamedSql(sql);

    // What a Qt programmer writes by hand: prepared, bound, run, and every
    // row kept as the driver's values (the rows are freed at the end, as a
    // screen frees them when it closes). Forward-only reads row by row on
    // the server; the whole result at once is measured too, and the faster
    // of the two is the one compared with.
    auto bare = [&](bool forwardOnly, bool canonical) {
        QSqlQuery q(db);
        q.setForwardOnly(forwardOnly);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(parsed.positional))
            throw db::Error(q.lastError().text(), sql);
        for (int i = 0; i < parsed.occurrences.size(); ++i)
            q.bindValue(i, parsed.occurrences[i] == QLatin1String("MINIMO") ? 0 : rows);
        if (!q.exec())
            throw db::Error(q.lastError().text(), sql);
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        std::vector<QMetaType> types;
        for (int i = 0; i < n; ++i)
            types.push_back(rec.field(i).metaType());
        std::vector<QVariantList> kept;
        if (q.size() > 0)
            kept.reserve(size_t(q.size()));
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row.append(canonical ? db::fromDriver(q.value(i), types[size_t(i)]) : q.value(i));
            kept.push_back(std::move(row));
        }
        return qint64(kept.size());
    };
    auto openDataset = [&](bool readAll) {
        Dataset ds(db, sql);
        for (const auto& [name, value] : params)
            ds.setParam(name, value);
        ds.Open();
        qint64 seen = ds.RecordCount();
        if (readAll) {
            for (int r = 0; r < ds.rowCount(); ++r)
                for (int f = 0; f < ds.FieldCount(); ++f)
                    seen += ds.value(r, f).isNull() ? 0 : 1;
        }
        return seen;
    };

    std::vector<Way> ways;
    ways.push_back({"bare QSqlQuery loop keeping its rows, forward-only", [&] { return bare(true, false); }, {}});
    ways.push_back({"bare QSqlQuery loop keeping its rows, whole result", [&] { return bare(false, false); }, {}});
    ways.push_back({"bare loop keeping the canonical values", [&] { return bare(!server, true); }, {}});
    ways.push_back({"Dataset open and fetch", [&] { return openDataset(false); }, {}});
    ways.push_back({"Dataset open, fetch and every value read", [&] { return openDataset(true); }, {}});

    int fetched = 0, columns = 0;
    try {
        for (Way& w : ways) // warms the file cache, the server and the statement cache
            w.run();
        db::Query probe(db, sql);
        probe.exec(params);
        columns = probe.columnCount();
        fetched = probe.fetchAll()->rowCount();
        for (int r = 0; r < runs; ++r) {
            for (size_t k = 0; k < ways.size(); ++k) {
                Way& w = ways[(k + size_t(r)) % ways.size()];
                w.series.run(w.run);
            }
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_dataset: %s\n", qPrintable(e.message()));
        return 1;
    }

    out << "bench_dataset: " << where << "\n";
    out << "  rows fetched: " << fetched << ", columns: " << columns << ", runs: " << runs
        << " (medians, ms: thread CPU / wall)\n";
    for (const Way& w : ways)
        out << QString("  %1 %2 / %3\n")
                   .arg(QString::fromUtf8(w.name), -52)
                   .arg(w.series.medianCpu(), 8, 'f', 2)
                   .arg(w.series.medianWall(), 8, 'f', 2);
    const Way& bareBest = ways[0].series.medianCpu() <= ways[1].series.medianCpu() ? ways[0] : ways[1];
    const Way& dataset = ways[3];
    const double goal = server ? 1.15 : 1.0;
    const double ratio = dataset.series.medianCpu() / bareBest.series.medianCpu();
    out << QString("  dataset / bare loop keeping its rows (%1): CPU %2, wall %3 (goal <= %4 on CPU): %5\n")
               .arg(bareBest.series.medianCpu() == ways[0].series.medianCpu() ? "forward-only" : "whole result")
               .arg(ratio, 0, 'f', 2)
               .arg(dataset.series.medianWall() / bareBest.series.medianWall(), 0, 'f', 2)
               .arg(goal, 0, 'f', 2)
               .arg(ratio <= goal ? "met" : "NOT met");
    out << QString("  dataset with every value read / bare loop keeping canonical values: CPU %1\n")
               .arg(ways[4].series.medianCpu() / ways[2].series.medianCpu(), 0, 'f', 2);
    out.flush();
    db = QSqlDatabase();
    db::closeConnection("bench");
    return 0;
}
