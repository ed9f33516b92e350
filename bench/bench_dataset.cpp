// Cost of opening a Dataset (statement, fetch of every row into memory,
// canonical values, field set-up) against reading the same rows with a bare
// query loop.
//
//   bench_dataset --sqlite DIR | --postgres URL [--rows N] [--runs R]
//
// With a plant database (talmo-db create --generate N) the query is the
// receipts list of the order screen over talmo_pec.recebimento_gado. Without
// a location a temporary embedded database is made with a table of the same
// shape, so the figure can be taken anywhere.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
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
    db::execute(db, "CREATE TABLE talmo.t_bench_dataset (id INTEGER PRIMARY KEY, nome TEXT, codigo INTEGER, "
                    "propriedade TEXT, conferente TEXT, emissao TEXT, ordem INTEGER, observacao TEXT, km REAL, "
                    "km_negociado REAL, embarque TEXT, motorista TEXT, chegada TEXT, placa TEXT, uf TEXT, "
                    "frota INTEGER, fechamento TEXT, valor_frete REAL)");
    db::Transaction tx(db);
    db::Query q(db, "INSERT INTO talmo.t_bench_dataset VALUES (:id, :nome, :codigo, :propriedade, :conferente, "
                    ":emissao, :ordem, :observacao, :km, :km_negociado, :embarque, :motorista, :chegada, :placa, "
                    ":uf, :frota, :fechamento, :valor_frete)");
    const QDate base(2026, 1, 1);
    for (int i = 1; i <= rows; ++i) {
        const QDateTime embarque(base.addDays(i % 300), QTime(6 + i % 10, i % 60, 0));
        q.exec({{"id", i},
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
    int rows = 10000, runs = 7;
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
            where = pgUrl;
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
    const db::Params params{{"MINIMO", 0}, {"LIMITE", rows}};

    // One untimed pass of each warms the file cache and the statement cache.
    auto bareLoop = [&] {
        db::Query q(db, sql);
        q.exec(params);
        qint64 values = 0;
        const int n = q.columnCount();
        int fetched = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                values += q.value(i).isNull() ? 0 : 1;
            ++fetched;
        }
        return std::pair(fetched, values);
    };
    auto tightLoop = [&] {
        db::Query q(db, sql);
        q.exec(params);
        QSqlQuery& raw = q.raw();
        const QSqlRecord rec = raw.record();
        const int n = rec.count();
        std::vector<QMetaType> types(n);
        for (int i = 0; i < n; ++i)
            types[i] = rec.field(i).metaType();
        qint64 values = 0;
        while (raw.next()) {
            for (int i = 0; i < n; ++i)
                values += db::fromDriver(raw.value(i), types[i]).isNull() ? 0 : 1;
        }
        return values;
    };
    // What a plain Qt SQL client does: prepared, bound, every value read as
    // the driver gives it (texts and doubles, no canonical values).
    auto plainLoop = [&] {
        const db::ParsedSql parsed = db::parseNamedSql(sql);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(parsed.positional);
        for (int i = 0; i < parsed.occurrences.size(); ++i)
            q.bindValue(i, parsed.occurrences[i] == QLatin1String("MINIMO") ? 0 : rows);
        q.exec();
        const int n = q.record().count();
        qint64 values = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                values += q.value(i).isNull() ? 0 : 1;
        }
        return values;
    };
    auto openDataset = [&] {
        Dataset ds(db, sql);
        for (const auto& [name, value] : params)
            ds.setParam(name, value);
        ds.Open();
        return ds.RecordCount();
    };

    int fetched = 0;
    int columns = 0;
    try {
        fetched = bareLoop().first;
        tightLoop();
        plainLoop();
        openDataset();
        db::Query probe(db, sql);
        probe.exec(params);
        columns = probe.columnCount();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_dataset: %s\n", qPrintable(e.message()));
        return 1;
    }

    std::vector<double> bare, tight, plain, dataset;
    QElapsedTimer t;
    for (int r = 0; r < runs; ++r) {
        t.start();
        bareLoop();
        bare.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        tightLoop();
        tight.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        plainLoop();
        plain.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        openDataset();
        dataset.push_back(t.nsecsElapsed() / 1e6);
    }
    const double b = median(bare), ti = median(tight), p = median(plain), d = median(dataset);
    out << "bench_dataset: " << where << "\n";
    out << "  rows fetched: " << fetched << ", columns: " << columns << ", runs: " << runs << " (medians)\n";
    out << QString("  bare QSqlQuery loop, driver values:         %1 ms\n").arg(p, 8, 'f', 2);
    out << QString("  bare loop, db::Query::value per column:     %1 ms\n").arg(b, 8, 'f', 2);
    out << QString("  bare loop, QSqlQuery::value + fromDriver:   %1 ms\n").arg(ti, 8, 'f', 2);
    out << QString("  Dataset open and fetch into memory:         %1 ms\n").arg(d, 8, 'f', 2);
    out << QString("  ratio dataset / bare QSqlQuery loop: %1 (goal <= 1.3)\n").arg(d / p, 0, 'f', 2);
    out << QString("  ratio dataset / loop with the same canonical values: %1\n").arg(d / ti, 0, 'f', 2);
    out.flush();
    db = QSqlDatabase();
    db::closeConnection("bench");
    return 0;
}
