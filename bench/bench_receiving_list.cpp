// How long the receiving list takes from choosing a slaughter date to the
// list and its totals on screen, against the same three statements run bare
// through Qt SQL, on a large and on a small embedded database.
//
//   bench_receiving_list DIR_LARGE DIR_SMALL [rounds]
//
// The folders come from "talmo-db create --sqlite DIR --generate N" (for
// instance 1,000,000 and 10,000 orders). Prints, per database, the median
// time of one date on the list and bare, and then:
//   list / bare on the large database          (goal <= 1.3)
//   small database time / large database time (goal >= 0.7)
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "receiving/recebimentogado.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// One statement as a plain Qt SQL client would run it: prepared, bound,
// executed and every value of every row read.
int bare(QSqlDatabase db, const QString& sql, qint64 linha, const QDate& data)
{
    const db::ParsedSql p = db::parseNamedSql(sql);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(p.positional))
        throw db::Error(QStringLiteral("prepare failed"), sql);
    for (int i = 0; i < p.occurrences.size(); ++i)
        q.bindValue(i, p.occurrences[i] == QLatin1String("ID_LINHA_PRODUCAO") ? QVariant(linha)
                                                                              : QVariant(data.toString(Qt::ISODate)));
    if (!q.exec())
        throw db::Error(QStringLiteral("exec failed"), sql);
    int rows = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

struct Resultado {
    double busca = 0; // ms per date until the list and totals hold the date's rows
    double tela = 0;  // ms per date until they are painted as well
    double nua = 0;   // ms per date for the three statements alone
    int ordens = 0;   // rows per date, on average
};

Resultado mede(const QString& dir, int rodadas)
{
    const QString conn = QStringLiteral("bench_") + QString::number(qHash(dir));
    QSqlDatabase db = db::openSqlite(dir, conn);
    db::setSessionUser(db, QStringLiteral("BENCH"));
    DataModule_Library->Attach(db);
    routines::setEmpresa(db, 1);

    Resultado r;
    {
        // The first line the list offers and ten days of its history.
        TF_RecebimentoGado lista;
        lista.show();
        QApplication::processEvents();
        const qint64 linha = lista.LinhaProducao().toLongLong();
        const QDate hoje = DataHoraServidor().date();
        std::vector<QDate> datas;
        for (int d = 1; d <= 10; ++d)
            datas.push_back(hoje.addDays(-d));

        const QString sqlLista = lista.MainTable()->Sql();
        const QString sqlAReceber = lista.findChild<Dataset*>(QStringLiteral("Q_TotalAReceber"))->Sql();
        const QString sqlRecebidas = lista.findChild<Dataset*>(QStringLiteral("Q_TotalRecebidas"))->Sql();
        QLineEdit* caixaData = lista.findChild<QLineEdit*>(QStringLiteral("E_DataAbate"));

        // Choosing a date: the search runs from the date box's change; the
        // list and totals are on screen once the pending paints are done.
        auto mostra = [&](const QDate& data, double& busca, double& tela) {
            QElapsedTimer t;
            t.start();
            caixaData->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
            busca = t.nsecsElapsed() / 1e6;
            QApplication::processEvents();
            tela = t.nsecsElapsed() / 1e6;
        };
        auto nua = [&](const QDate& data) {
            int n = bare(db, sqlLista, linha, data);
            bare(db, sqlAReceber, linha, data);
            bare(db, sqlRecebidas, linha, data);
            return n;
        };

        double busca = 0, tela = 0;
        for (const QDate& d : datas) { // warm-up
            mostra(d, busca, tela);
            nua(d);
        }
        std::vector<double> tb, tt, tn;
        long long linhas = 0;
        QElapsedTimer t;
        for (int k = 0; k < rodadas; ++k) {
            for (const QDate& d : datas) {
                mostra(d, busca, tela);
                tb.push_back(busca);
                tt.push_back(tela);
                t.start();
                linhas += nua(d);
                tn.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        r.busca = mediana(tb);
        r.tela = mediana(tt);
        r.nua = mediana(tn);
        r.ordens = int(linhas / std::max<long long>(1, (long long)(rodadas * datas.size())));
    }
    DataModule_Library->Attach(QSqlDatabase());
    db = QSqlDatabase();
    db::closeConnection(conn);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // As the module runs (it sets TZ when it starts).
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s DIR_LARGE DIR_SMALL [rounds]\n", argv[0]);
        return 2;
    }
    const int rodadas = args.size() > 3 ? std::max(1, args[3].toInt()) : 20;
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
    DataModule_Library = new TDataModule_Library();
    try {
        const Resultado grande = mede(args[1], rodadas);
        const Resultado pequeno = mede(args[2], rodadas);
        for (const auto& [nome, r] : {std::pair{"large", grande}, std::pair{"small", pequeno}})
            std::printf("%s: %d orders per date; on screen %.3f ms (search alone %.3f ms); bare statements %.3f ms\n",
                        nome, r.ordens, r.tela, r.busca, r.nua);
        std::printf("list / bare on the large database: %.3f (goal <= 1.3); without painting: %.3f\n",
                    grande.tela / grande.nua, grande.busca / grande.nua);
        std::printf("small / large list time: %.3f (goal >= 0.7); without painting: %.3f\n", pequeno.tela / grande.tela,
                    pequeno.busca / grande.busca);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    delete DataModule_Library;
    DataModule_Library = nullptr;
    return 0;
}
