// How long the order receiving screen takes from "&Detalhe" to the order
// shown (header, head-count box, receipts, invoices and weighings with their
// totals), against what a plain Qt screen would do for the same: the
// screen's statements run bare (prepared, bound, every row kept) and the
// same cells painted in plain QTableViews.
//
//   bench_order DATABASE [rounds]
//
// DATABASE is an embedded database folder or a postgresql:// URL of a plant
// made by "talmo-db create ... --generate N". The program adds one order due
// tomorrow on the first production line with 50 receipts (200 items), 20
// invoices and 50 weighings, measures, and removes it again. Printed are the
// medians of the thread's CPU time and of the wall time, and
//   order screen / plain screen   (goal <= 1.3)
// The plain tables get the cells' sizes of the screen's grids as shown (taken
// at its first show), their rows' height and their columns (the statement's
// columns a grid shows, at its widths; the others hidden), and are shown only
// where the grid is on the visible tab; the pixels each side's tables painted
// and the cells in their view are counted, and no ratio is printed when
// either differs.
//
// With TALMO_BENCH_CONFIGURACOES=1 the order's company has every setting of
// the module's own on while measuring (the permit checklist's rules as
// warnings, so its panel is shown beside the head-count box, with one
// permit per invoice); the plant's row is put back at the end. The plain
// side then also reads the order's checklists and shows their lines in a
// plain list of the panel's list's size.
#include "bench/measure.h"
#include "bench/plain.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/checklistgta.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/planta.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListWidget>
#include <QPaintEvent>
#include <QRegion>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using bench::bare;
using bench::PlainModel;

// What the grids' viewports painted in one round: the union of their paint
// regions (a cell painted twice counts once), in pixels.
class AreaPintada : public QObject {
public:
    void observa(QWidget* viewport)
    {
        viewport->installEventFilter(this);
        m_regioes[viewport];
    }
    // The round's area, and a new round.
    qint64 fecha()
    {
        qint64 area = 0;
        for (QRegion& r : m_regioes) {
            for (const QRect& q : r)
                area += qint64(q.width()) * q.height();
            r = QRegion();
        }
        m_total += area;
        return area;
    }
    qint64 total() const { return m_total; }
    void zera()
    {
        fecha();
        m_total = 0;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            auto it = m_regioes.find(static_cast<QWidget*>(o));
            if (it != m_regioes.end())
                *it = it->united(static_cast<QPaintEvent*>(e)->region());
        }
        return false;
    }

private:
    QHash<QWidget*, QRegion> m_regioes;
    qint64 m_total = 0;
};

// The cells a table shows whole or in part: its rows and columns in view.
qint64 celulasVisiveis(const QTableView& v)
{
    if (!v.isVisible() || !v.model())
        return 0;
    const QSize area = v.viewport()->size();
    const int linhas = v.model()->rowCount();
    qint64 emVista = 0;
    for (int r = 0; r < linhas; ++r) {
        const int y = v.rowViewportPosition(r);
        if (!v.isRowHidden(r) && y < area.height() && y + v.rowHeight(r) > 0)
            ++emVista;
    }
    qint64 colunas = 0;
    for (int c = 0; c < v.model()->columnCount(); ++c) {
        const int x = v.columnViewportPosition(c);
        if (!v.isColumnHidden(c) && x < area.width() && x + v.columnWidth(c) > 0)
            ++colunas;
    }
    return emVista * colunas;
}

// The order of the measure, written once and removed at the end.
struct Ordem {
    QSqlDatabase db;
    qint64 id = 0;
    int empresa = 0;
    bool configuracoes = false;
    std::optional<QVariantMap> configuracaoAntes; // the company's row as it was

    // Every setting of the module on for the order's company, one permit per
    // invoice (the plant's own row kept to be put back).
    void ligaConfiguracoes()
    {
        const db::Params e{{QStringLiteral("e"), empresa}};
        const QVariantMap antes = db::firstRow(
            db, QStringLiteral("SELECT * FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"), e);
        if (!antes.isEmpty())
            configuracaoAntes = antes;
        db::Transaction tx(db);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"), e);
        db::execute(db,
                    QStringLiteral("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, evidencia_encadeada, "
                                   "placa_normalizada, ticket_codigo, gta_campos, painel_descanso, motivo_viagem, "
                                   "estabelecimento_gta, regra_gta_especie, regra_gta_finalidade, regra_gta_destino, "
                                   "regra_gta_validade, regra_gta_origem, regra_gta_cabecas, regra_gta_autenticidade, "
                                   "peso_digitado_autorizado, tara_armazenada, integracao_gta) "
                                   "VALUES (:e, 1, 1, 1, 1, 1, 1, 'BENCH-0001', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"),
                    e);
        for (int n = 0; n < 20; ++n)
            db::execute(
                db,
                QStringLiteral("INSERT INTO talmo_pec.gta_nota_fiscal_produtor (id_gta_nota_fiscal_produtor, "
                               "id_nota_fiscal_produtor, serie, numero, uf_emissao, eletronica, especie, finalidade, "
                               "codigo_origem, codigo_destino, data_emissao, data_validade, machos_25_36) "
                               "VALUES (:id, :id, 'A', :num, 'MS', :eletronica, 'BOVINA', 'ABATE', 'MS-500', "
                               "'BENCH-0001', :emissao, :validade, 10)"),
                {{QStringLiteral("id"), id * 100 + n},
                 {QStringLiteral("num"), 880000 + n},
                 {QStringLiteral("eletronica"), n % 2},
                 {QStringLiteral("emissao"), QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0))},
                 {QStringLiteral("validade"), QDateTime(QDate::currentDate().addDays(2), QTime(8, 0))}});
        tx.commit();
        configuracoes = true;
    }

    void desligaConfiguracoes()
    {
        if (!configuracoes)
            return;
        db::Transaction tx(db);
        const db::Params p{{QStringLiteral("o"), id}, {QStringLiteral("e"), empresa}};
        db::execute(db,
                    QStringLiteral("DELETE FROM talmo_pec.gta_nota_fiscal_produtor WHERE id_nota_fiscal_produtor IN "
                                   "(SELECT id_nota_fiscal_produtor FROM talmo_pec.nota_fiscal_produtor "
                                   "WHERE id_ordem_compra_gado = :o)"),
                    p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"), p);
        if (configuracaoAntes) {
            db::Params valores;
            for (auto it = configuracaoAntes->cbegin(); it != configuracaoAntes->cend(); ++it)
                valores.emplace_back(it.key(), it.value());
            planta::insere(db, QStringLiteral("talmo_pec.configuracao_empresa"), valores);
        }
        tx.commit();
        configuracoes = false;
    }

    void cria(int empresa, const QVariant& linha, const QDate& abate)
    {
        id = db::toInt64(db::selectValue(
                 db, QStringLiteral("SELECT MAX(id_ordem_compra_gado) FROM talmo_pec.ordem_compra_gado")))
            + 1000;
        db::Transaction tx(db);
        const auto exec = [&](const QString& sql, const db::Params& p) { db::execute(db, sql, p); };
        exec(
            QStringLiteral(
                "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
                "data_abate, data_compra, situacao, id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural, "
                "usuario) SELECT :id, codigo_empresa, :linha, :abate, data_compra, 'AP', id_entidade_acessor, "
                "id_entidade_proprietario, id_propriedade_rural, usuario FROM talmo_pec.ordem_compra_gado "
                "WHERE codigo_empresa = :empresa AND id_entidade_proprietario IS NOT NULL "
                "AND id_propriedade_rural IS NOT NULL ORDER BY id_ordem_compra_gado LIMIT 1"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("linha"), linha},
             {QStringLiteral("abate"), abate},
             {QStringLiteral("empresa"), empresa}});
        const qint64 base = id * 100;
        for (int r = 0; r < 50; ++r) {
            exec(
                QStringLiteral(
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, placa_caminhao, uf_placa, "
                    "km_rodado, peso_bruto, tara, peso_liquido, observacao) VALUES (:id, :o, 'HRT 4B21', 'MS', 185, "
                    "30000, 15000, 15000, 'CARGA SEM OCORRENCIAS')"),
                {{QStringLiteral("id"), base + r}, {QStringLiteral("o"), id}});
            exec(
                QStringLiteral(
                    "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, "
                    "data_emissao, id_propriedade_rural, id_entidade_proprietario, id_pesagem_gado, km_recebimento, "
                    "placa_caminhao, uf_placa, observacao) SELECT :id, :o, 'PORTARIA', data_abate, id_propriedade_rural, "
                    "id_entidade_proprietario, :id, 185, 'HRT 4B21', 'MS', 'PRIMEIRA CARGA' "
                    "FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o"),
                {{QStringLiteral("id"), base + r}, {QStringLiteral("o"), id}});
            for (int i = 0; i < 4; ++i)
                exec(QStringLiteral(
                         "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                         "id_especie_gado, quantidade) VALUES (:id, :r, :e, 5)"),
                     {{QStringLiteral("id"), (base + r) * 10 + i},
                      {QStringLiteral("r"), base + r},
                      {QStringLiteral("e"), 1 + i % 2}});
        }
        for (int n = 0; n < 20; ++n) {
            exec(QStringLiteral(
                     "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                     "id_entidade, id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, "
                     "valor_total, valor_icms) SELECT :id, :o, id_entidade_proprietario, id_propriedade_rural, "
                     "(SELECT MIN(codigo_natureza_operacao) FROM talmo_mat.natureza_operacao), :num, 52500, 0 "
                     "FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o"),
                 {{QStringLiteral("id"), base + n}, {QStringLiteral("o"), id}, {QStringLiteral("num"), 70000 + n}});
            for (int i = 0; i < 2; ++i)
                exec(QStringLiteral("INSERT INTO talmo_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, "
                                    "id_nota_fiscal_produtor, id_especie_gado, quantidade) VALUES (:id, :n, :e, 5)"),
                     {{QStringLiteral("id"), (base + n) * 10 + i},
                      {QStringLiteral("n"), base + n},
                      {QStringLiteral("e"), 1 + i}});
        }
        tx.commit();
    }

    void remove()
    {
        if (!id)
            return;
        desligaConfiguracoes();
        db::Transaction tx(db);
        const db::Params p{{QStringLiteral("o"), id}};
        db::execute(
            db,
            QStringLiteral(
                "DELETE FROM talmo_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor IN "
                "(SELECT id_nota_fiscal_produtor FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = :o)"),
            p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = :o"),
                    p);
        db::execute(db,
                    QStringLiteral(
                        "DELETE FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado IN "
                        "(SELECT id_recebimento_gado FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o)"),
                    p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o"), p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.pesagem_gado WHERE id_ordem_compra_gado = :o"), p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o"), p);
        tx.commit();
        id = 0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::ambiente();
    QApplication app(argc, argv);
    const QString conn = QStringLiteral("bench_order");
    const QStringList args = app.arguments();
    QSqlDatabase db;
    const auto rodadas = bench::abreEnsaio(args, conn, db);
    if (!rodadas)
        return 2;
    const int rounds = *rodadas;
    Ordem ordem{db};
    int status = 0;
    try {
        TF_RecebimentoGado lista;
        int empresa = 0;
        TF_RecebimentoGadoDetalhe* d = bench::ordemNaLista(
            lista, [&](int e, const QVariant& linha, const QDate& abate) {
                empresa = e;
                ordem.empresa = e;
                ordem.cria(e, linha, abate);
                if (qEnvironmentVariableIntValue("TALMO_BENCH_CONFIGURACOES"))
                    ordem.ligaConfiguracoes();
                return ordem.id;
            });

        bench::Series tela, telaOciosa, simples, comandos;
        // The grids as the screen shows them, taken while it is on screen:
        // receipts, invoices, weighings.
        const char* grades[3] = {"DBGrid3", "DBGrid2", "DBGrid1"};
        struct Grade {
            QSize tamanho; // the grid's cells (its viewport)
            bool visivel = false;
            bool numerosDeLinha = true;
            int alturaDaLinha = 0;        // its rows' height
            QHash<QString, int> larguras; // its columns shown, by title, and their widths
            qint64 celulas = 0;           // the cells it showed
        } vistasDaTela[3];
        AreaPintada areaTela, areaPlana;
        for (const char* nome : grades)
            if (auto* g = d->findChild<QTableView*>(QLatin1String(nome)))
                areaTela.observa(g->viewport());
        // The permit checklist's lines as the screen shows them.
        struct Painel {
            bool visivel = false;
            QSize tamanho;
            QStringList linhas;
        } painel;
        auto* listaDaTela = d->findChild<QListWidget*>(QStringLiteral("LB_Gta"));
        if (listaDaTela)
            areaTela.observa(listaDaTela->viewport());
        auto mostra = [&] {
            QElapsedTimer relogio;
            const double cpu0 = bench::threadCpuMs();
            relogio.start();
            bench::Sample s;
            bench::Sample ocioso;
            QTimer::singleShot(0, d, [&] {
                QApplication::processEvents();
                s = {double(relogio.nsecsElapsed()) / 1e6, bench::threadCpuMs() - cpu0};
                // What the screen still does once painted (delayed layouts
                // and the repaints they ask for), told apart: the goal is on
                // the screen shown.
                bench::settle();
                ocioso = {double(relogio.nsecsElapsed()) / 1e6, bench::threadCpuMs() - cpu0};
                for (int i = 0; i < 3; ++i)
                    if (auto* g = d->findChild<QTableView*>(QLatin1String(grades[i]))) {
                        Grade& v = vistasDaTela[i];
                        v = {g->viewport()->size(),
                             g->isVisible(),
                             g->verticalHeader()->isVisible(),
                             g->verticalHeader()->defaultSectionSize(),
                             {},
                             celulasVisiveis(*g)};
                        // By the statement's column the grid shows (its title may be another).
                        const auto* m = qobject_cast<const DatasetModel*>(g->model());
                        for (int c = 0; m && c < m->columnCount(); ++c)
                            if (const Field* f = m->fieldAt(c); f && !g->isColumnHidden(c))
                                v.larguras.insert(f->FieldName(), g->columnWidth(c));
                    }
                if (listaDaTela) {
                    painel.visivel = listaDaTela->isVisible();
                    painel.tamanho = listaDaTela->viewport()->size();
                    painel.linhas.clear();
                    for (int i = 0; i < listaDaTela->count(); ++i)
                        painel.linhas << listaDaTela->item(i)->text();
                }
                d->close();
            });
            d->MostraOrdem();
            tela.add(s);
            telaOciosa.add(ocioso);
            areaTela.fecha();
        };

        // The plain screen: three tables of the screen's grids' sizes, shown
        // where the screen shows its grid (a grid on a tab not shown paints
        // nothing, nor does its table); sized after the screen's first show.
        const QHash<QString, QVariant> valores{{QStringLiteral("ID_ORDEM_COMPRA"), ordem.id},
                                               {QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem.id},
                                               {QStringLiteral("ID_PESAGEM_GADO"), 0},
                                               {QStringLiteral("CODIGO_EMPRESA"), empresa}};
        PlainModel modelos[3];
        QTableView vistas[3];
        qint64 celulasPlanas[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            vistas[i].setModel(&modelos[i]);
            areaPlana.observa(vistas[i].viewport());
        }
        QListWidget listaPlana;
        listaPlana.setUniformItemSizes(true);
        areaPlana.observa(listaPlana.viewport());
        // Each table's cells get the grid's size, its rows the grid's height
        // and its columns the grid's widths (those the grid does not show
        // hidden), so that it shows the cells the grid shows: the table is
        // resized by what its headers and frame take around them.
        // One step: the headers and frame are known only once a shown table
        // has been laid out with its rows, so it is repeated after rounds.
        auto dimensiona = [&] {
            for (int i = 0; i < 3; ++i) {
                QTableView& v = vistas[i];
                v.verticalHeader()->setVisible(vistasDaTela[i].numerosDeLinha);
                if (const int h = vistasDaTela[i].alturaDaLinha; h > 0) {
                    v.verticalHeader()->setMinimumSectionSize(std::min(h, v.verticalHeader()->minimumSectionSize()));
                    v.verticalHeader()->setDefaultSectionSize(h);
                }
                v.setVisible(vistasDaTela[i].visivel);
                if (vistasDaTela[i].visivel && v.viewport()->size() != vistasDaTela[i].tamanho)
                    v.resize(v.size() + (vistasDaTela[i].tamanho - v.viewport()->size()));
            }
            listaPlana.setVisible(painel.visivel);
            if (painel.visivel && listaPlana.viewport()->size() != painel.tamanho)
                listaPlana.resize(listaPlana.size() + (painel.tamanho - listaPlana.viewport()->size()));
        };
        auto plano = [&] {
            simples.add(bench::measure([&] {
                bench::Sample s = bench::measure([&] {
                    const char* consultas[] = {"Q_Pesagem",   "Q_Recebimento",       "Q_NotaFiscal",
                                               "Q_TotalNota", "Q_Total_Recebimento", "Q_Consulta_Acerto",
                                               "Q_Parametro"};
                    std::vector<std::vector<QVariantList>> linhas;
                    std::vector<QStringList> cabecalhos;
                    for (const char* nome : consultas) {
                        auto* q = d->findChild<Dataset*>(QLatin1String(nome));
                        QStringList h;
                        linhas.push_back(bare(db, q->Sql(), valores, &h));
                        cabecalhos.push_back(h);
                    }
                    // The screen's other statements: the closed-lot check and
                    // the head-count box.
                    bare(db, recebimento_sql::kEscalaAbate, valores);
                    bare(db, recebimento_sql::kCabecas, valores);
                    // The checklists read and their lines listed, where the
                    // screen shows its panel.
                    if (painel.visivel) {
                        const auto config = configuracao::daEmpresa(db, empresa);
                        const auto tudo = ChecklistGta::carregaTudo(db, ordem.id, config);
                        (void)tudo;
                        listaPlana.clear();
                        listaPlana.addItems(painel.linhas);
                    }
                    modelos[0].setRows(cabecalhos[1], std::move(linhas[1]));
                    modelos[1].setRows(cabecalhos[2], std::move(linhas[2]));
                    modelos[2].setRows(cabecalhos[0], std::move(linhas[0]));
                    // The grid's columns by the statement's names, as a plain
                    // screen sizes its own
                    // (a new model's columns start at the header's default).
                    for (int i = 0; i < 3; ++i) {
                        const auto& larguras = vistasDaTela[i].larguras;
                        if (larguras.isEmpty())
                            continue;
                        for (int c = 0; c < modelos[i].columnCount(); ++c) {
                            const auto it = larguras.constFind(
                                modelos[i].headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
                            vistas[i].setColumnHidden(c, it == larguras.cend());
                            if (it != larguras.cend())
                                vistas[i].setColumnWidth(c, it.value());
                        }
                    }
                });
                comandos.add(s);
                bench::settle();
            }));
            areaPlana.fecha();
            for (int i = 0; i < 3; ++i)
                celulasPlanas[i] = celulasVisiveis(vistas[i]);
        };
        mostra(); // warm-up, and the grids' sizes once shown
        for (int k = 0; k < 4; ++k) {
            dimensiona();
            plano();
        }
        tela = {};
        telaOciosa = {};
        simples = {};
        comandos = {};
        areaTela.zera();
        areaPlana.zera();
        for (int k = 0; k < rounds; ++k) {
            if (k % 2) {
                mostra();
                plano();
            } else {
                plano();
                mostra();
            }
        }
        std::printf("bench_order: %s, order %lld with %d receipts, %d invoices, %d weighings\n",
                    args[1].startsWith(QLatin1String("postgres")) ? "postgres" : "sqlite", ordem.id,
                    d->Ordem().Q_Recebimento()->RecordCount(), d->Ordem().Q_NotaFiscal()->RecordCount(),
                    d->Ordem().Q_Pesagem()->RecordCount());
        std::printf("  load average (1, 5, 15 min): %s\n", bench::loadAverage().c_str());
        std::printf("  the module's settings: %s\n",
                    ordem.configuracoes ? "every one on (permit checklist panel shown)" : "as the plant has them");
        std::printf("  medians, ms: thread CPU / wall\n");
        std::printf("    order screen shown           %8.3f / %8.3f\n", tela.medianCpu(), tela.medianWall());
        std::printf("    order screen until idle      %8.3f / %8.3f\n", telaOciosa.medianCpu(),
                    telaOciosa.medianWall());
        std::printf("    plain screen, painted        %8.3f / %8.3f  (statements alone %.3f / %.3f)\n",
                    simples.medianCpu(), simples.medianWall(), comandos.medianCpu(), comandos.medianWall());
        for (int i = 0; i < 3; ++i)
            if (vistasDaTela[i].visivel)
                std::printf("    %s: cells %dx%d, plain table's %dx%d; %lld cells in view, plain table's %lld\n",
                            grades[i], vistasDaTela[i].tamanho.width(), vistasDaTela[i].tamanho.height(),
                            vistas[i].viewport()->width(), vistas[i].viewport()->height(), vistasDaTela[i].celulas,
                            celulasPlanas[i]);
            else
                std::printf("    %s: on a tab not shown, its plain table not shown either\n", grades[i]);
        std::printf("  painted per round, pixels: order screen's grids %lld, plain tables %lld\n",
                    areaTela.total() / rounds, areaPlana.total() / rounds);
        bool mesmasCelulas = true;
        for (int i = 0; i < 3; ++i)
            mesmasCelulas = mesmasCelulas && vistasDaTela[i].celulas == celulasPlanas[i];
        if (areaTela.total() != areaPlana.total()) {
            // The two sides did not paint the same screen: a ratio would
            // compare different work.
            std::printf("  order screen / plain screen: not compared, the two sides painted different areas\n");
            status = 1;
        } else if (!mesmasCelulas) {
            // Same area, other cells: taller rows or wider columns paint
            // fewer texts.
            std::printf("  order screen / plain screen: not compared, the two sides showed different cells\n");
            status = 1;
        } else {
            const double ratio = tela.medianCpu() / simples.medianCpu();
            std::printf("  order screen / plain screen: CPU %.3f, wall %.3f (goal <= 1.3 on CPU: %s)\n", ratio,
                        tela.medianWall() / simples.medianWall(), ratio <= 1.3 ? "met" : "NOT met");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    try {
        ordem.remove();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "could not remove the order: %s\n", e.what());
    }
    bench::fechaSessao(db, conn);
    return status;
}
