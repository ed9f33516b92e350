// How long the receiving list takes from choosing a slaughter date to the
// list and its totals on screen, against what a plain Qt screen would do for
// the same: its three statements run bare (prepared, bound, every row kept)
// and the same cells painted in a plain QTableView; on a large and on a
// small plant database, embedded or on the server.
//
//   bench_receiving_list LARGE SMALL [rounds]
//
// LARGE and SMALL are embedded database folders or postgresql:// URLs of
// plants made by "talmo-db create ... --generate N" (for instance 1,000,000
// and 10,000 orders: both hold about the same orders per date). Ten dates
// of the first production line are shown in turn, each way right after the
// other; printed are the medians per date of the thread's CPU time and of
// the wall time, and then
//   list / plain screen on the large database  (goal <= 1.15)
//   small / large list time                    (goal >= 0.9: unchanged)
#include "bench/measure.h"
#include "bench/plain.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "receiving/recebimentogado.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>
#include <vector>

namespace {

using bench::PlainModel;

// The list's three statements bind the production line and the date.
std::vector<QVariantList> bare(QSqlDatabase db, const QString& sql, const QVariant& linha, const QDate& data,
                               QStringList* header = nullptr)
{
    return bench::bare(
        db, sql,
        {{QStringLiteral("ID_LINHA_PRODUCAO"), linha}, {QStringLiteral("DATA_ABATE"), data.toString(Qt::ISODate)}},
        header);
}

struct Figures {
    bench::Series list;   // from the date to the list and totals painted
    bench::Series search; // the same without the painting
    bench::Series plain;  // the plain screen: statements, rows kept, cells painted
    bench::Series plainStatements;
    int orders = 0; // rows per date, on average
};

Figures measureOn(const QString& where, int rounds)
{
    const QString conn = QStringLiteral("bench_") + QString::number(qHash(where));
    QSqlDatabase db = bench::abreSessao(where, conn, 1);

    Figures f;
    {
        // The first line the list offers and ten days of its history.
        TF_RecebimentoGado lista;
        lista.show();
        QApplication::processEvents();
        auto* grid = lista.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        auto* dateBox = lista.findChild<QLineEdit*>(QStringLiteral("E_DataAbate"));
        auto* mainTable = lista.findChild<Dataset*>(QStringLiteral("MainTable"));
        auto* aReceber = lista.findChild<Dataset*>(QStringLiteral("Q_TotalAReceber"));
        auto* recebidas = lista.findChild<Dataset*>(QStringLiteral("Q_TotalRecebidas"));
        if (!grid || !dateBox || !mainTable || !aReceber || !recebidas)
            throw db::Error(QStringLiteral("the receiving list lacks DBGrid1, E_DataAbate or its queries"));
        const QVariant linha = mainTable->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).Value();
        const QDate hoje = DataHoraServidor().date();
        std::vector<QDate> datas;
        for (int d = 1; d <= 10; ++d)
            datas.push_back(hoje.addDays(-d));

        // The plain screen: a QTableView of the grid's size, font, row height
        // and column widths, beside the list.
        PlainModel plainModel;
        QTableView plainView;
        plainView.setModel(&plainModel);
        plainView.setFont(grid->font());
        plainView.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        plainView.resize(grid->size());
        plainView.show();

        auto mostra = [&](const QDate& data) {
            const bench::Sample busca = bench::measure(
                [&] { dateBox->setText(data.toString(QStringLiteral("dd/MM/yyyy"))); });
            const bench::Sample tela = bench::measure([&] { bench::settle(); });
            f.search.add(busca);
            f.list.add({busca.wall + tela.wall, busca.cpu + tela.cpu});
        };
        int linhas = 0;
        auto simples = [&](const QDate& data) {
            bench::Sample statements;
            const bench::Sample total = bench::measure([&] {
                QStringList header;
                std::vector<QVariantList> rows;
                statements = bench::measure([&] {
                    rows = bare(db, mainTable->Sql(), linha, data, &header);
                    bare(db, aReceber->Sql(), linha, data);
                    bare(db, recebidas->Sql(), linha, data);
                });
                linhas += int(rows.size());
                plainModel.setRows(header, std::move(rows));
                for (int c = 0; c < plainModel.columnCount() && c < grid->model()->columnCount(); ++c)
                    plainView.setColumnWidth(c, grid->columnWidth(c));
                bench::settle();
            });
            f.plain.add(total);
            f.plainStatements.add(statements);
        };

        for (const QDate& d : datas) { // warm-up
            mostra(d);
            simples(d);
        }
        f = Figures{};
        linhas = 0;
        for (int k = 0; k < rounds; ++k) {
            for (const QDate& d : datas) {
                if ((k + int(d.day())) % 2) {
                    mostra(d);
                    simples(d);
                } else {
                    simples(d);
                    mostra(d);
                }
            }
        }
        f.orders = linhas / std::max<int>(1, rounds * int(datas.size()));
    }
    bench::fechaSessao(db, conn, false);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ambiente();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto argumentos = bench::argumentos(args, 2, {20}, "LARGE SMALL [rounds]   (folders or postgresql:// URLs)");
    if (!argumentos)
        return 2;
    const int rounds = argumentos->contagem(0);
    bench::mensagensNoStderr();
    DataModule_Library = new TDataModule_Library();
    try {
        const Figures large = measureOn(args[1], rounds);
        const Figures small = measureOn(args[2], rounds);
        std::printf("bench_receiving_list: %s\n",
                    args[1].startsWith(QLatin1String("postgres")) ? "postgres" : "sqlite");
        std::printf("  load average (1, 5, 15 min): %s\n", bench::loadAverage().c_str());
        std::printf("  medians per date, ms: thread CPU / wall\n");
        for (const auto& [name, r] : {std::pair{"large", &large}, std::pair{"small", &small}}) {
            std::printf("  %s: %d orders per date\n", name, r->orders);
            std::printf("    list with totals on screen     %8.3f / %8.3f  (search alone %.3f / %.3f)\n",
                        r->list.medianCpu(), r->list.medianWall(), r->search.medianCpu(), r->search.medianWall());
            std::printf("    plain screen, painted          %8.3f / %8.3f  (statements alone %.3f / %.3f)\n",
                        r->plain.medianCpu(), r->plain.medianWall(), r->plainStatements.medianCpu(),
                        r->plainStatements.medianWall());
        }
        const double ratio = large.list.medianCpu() / large.plain.medianCpu();
        std::printf("  list / plain screen on the large database: CPU %.3f, wall %.3f (goal <= 1.15 on CPU: %s)\n",
                    ratio, large.list.medianWall() / large.plain.medianWall(), ratio <= 1.15 ? "met" : "NOT met");
        const double growth = small.list.medianCpu() / large.list.medianCpu();
        std::printf("  small / large list time: CPU %.3f, wall %.3f (goal >= 0.9 on CPU: %s)\n", growth,
                    small.list.medianWall() / large.list.medianWall(), growth >= 0.9 ? "met" : "NOT met");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    delete DataModule_Library;
    DataModule_Library = nullptr;
    return 0;
}
