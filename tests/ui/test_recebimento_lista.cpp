/*
 * Drives the cattle receiving list through its widgets against a seeded database and checks what a
 * user would see: grid rows, totals, messages, focus, painted colours and printed columns. The
 * plant is inserted once, before the first test, and shared by the whole run, so a test that
 * changes rows has to put them back. Before a test the message log is emptied and two settings
 * return to their starting values. Screens are opened through a subclass that counts searches and
 * stands in for the detail screen, which lets a test tell "searched again" from "left alone". Due
 * dates are relative to tomorrow, so the expected lists do not depend on the day of the run.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/filtroglobal2.h"
#include "forms/base/listagem5.h"
#include "receiving/recebimentogado.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/language.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/modulehost.h"
#include "support/ordens.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>

using telas::componente;
using telas::escolheLinha;
using telas::ordensNaGrade;

// The receiving list over a small plant: company 1 (the session's) with the
// lines "Bovinos" and "Suínos", company 2 with "Abate Outra Empresa"; orders
// due tomorrow in several situations.
namespace {

// Both the seeded due dates and the expected texts come from here, so they agree with each other
// whatever the day.
QDate amanha() { return DataHoraServidor().date().addDays(1); }

// A receipt of `quantidade` heads of one species.
void recebe(QSqlDatabase db, int ordem, int recebimento, int especie, int quantidade)
{
    db::execute(db,
                "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (:r, :o)",
                {{"r", recebimento}, {"o", ordem}});
    // The item reuses the receipt's number as its own key, so a receipt made here holds one
    // species, and a caller needs a fresh number for each call.
    db::execute(
        db,
        "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
        "VALUES (:r, :r, :e, :q)",
        {{"r", recebimento}, {"e", especie}, {"q", quantidade}});
}

// Inserts fixed keys, so it can run once per database. Companies, lines and entities go in before
// the orders that name them, and orders before their receipts and lots.
void plantaDeTeste(QSqlDatabase db)
{
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    planta::duasEmpresas(db);
    // Five lines, of which the screen is expected to offer three: 12 is inactive and 13 has
    // another process type. Their absence from the combo is what shows that the filter works.
    exec(
        "INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES "
        "(11, 1, 'Bovinos', 1, 'M'), (14, 1, 'Suínos', 1, 'M'), (10, 2, 'Abate Outra Empresa', 1, 'M'), "
        "(12, 1, 'Antiga', 0, 'M'), (13, 1, 'Desossa', 1, 'D')");
    // Company 1 starts with approval 1, the value init() restores. The scale names are in lower
    // case here, while the screen reports them in upper case.
    exec("INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra) VALUES "
         "(1, 'toledo', 1), (2, 'prix', 0)");
    // With 'R' for company 1 the advisor column shows nome; the fantasia given below differs from
    // it, so a mix-up would be seen.
    exec("INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES "
         "(1, 'R'), (2, 'F')");
    exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES "
         "(1, 'Boi', 'M', 1), (2, 'Vaca', 'F', 1)");
    // The codes differ from the ids on purpose of telling them apart: a column showing 602 holds
    // the code of the entity whose id is 3.
    exec("INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) VALUES "
         "(1, 501, 'Assessor Nome Completo', 'Assessor Fantasia', 1), "
         "(2, 601, 'Zeca Pecuarista', 'Zeca', 1), (3, 602, 'Ana Pecuarista', 'Ana', 1)");
    exec("INSERT INTO talmo_pec.situacao_ordem_compra (situacao, descricao) VALUES "
         "('AP', 'Aprovada'), ('FE', 'Fechada'), ('RE', 'Recebida')");

    struct Ordem {
        // dias counts from today: 1 is tomorrow, because the insert below adds dias - 1 to
        // amanha().
        int id, empresa, linha, dias;
        const char* situacao;
        // An id_entidade: 2 is Zeca, 3 is Ana.
        int pecuarista;
        int bois, vacas; // heads ordered
    };
    const Ordem ordens[] = {
        {101, 1, 11, 1, "AP", 2, 10, 5}, {102, 1, 11, 1, "RE", 3, 0, 8}, {103, 1, 11, 1, "FE", 2, 3, 0},
        {104, 1, 11, 2, "AP", 2, 7, 0},  {105, 1, 14, 1, "AP", 2, 1, 1}, {201, 2, 10, 1, "FE", 3, 2, 2},
        {202, 2, 10, 1, "AP", 3, 4, 0},  {203, 2, 10, 1, "RE", 2, 0, 6},
    };
    int item = 1000;
    for (const Ordem& o : ordens) {
        // Advisor, purchase date and value are the same for every order. Two listed orders
        // therefore total 2 x 1,234,567.50 = 2,469,135.00.
        exec(
            "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, "
            "data_compra, situacao, id_entidade_acessor, id_entidade_proprietario, valor_total, observacao_recebimento) "
            "VALUES (:id, :emp, :linha, :abate, :compra, :sit, 1, :pec, :valor, :obs)",
            {{"id", o.id},
             {"emp", o.empresa},
             {"linha", o.linha},
             {"abate", amanha().addDays(o.dias - 1)},
             {"compra", QDate(2024, 1, 10)},
             {"sit", QString(o.situacao)},
             {"pec", o.pecuarista},
             {"valor", QVariant::fromValue(Decimal::fromString("1234567.5"))},
             {"obs", QString("Ordem %1").arg(o.id)}});
        // A species with no heads gets no item row at all, so 102 has a cow item alone and 103 a
        // bull item alone. The totals must cope with the missing side.
        if (o.bois)
            exec("INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (:i, :o, 1, :q)",
                 {{"i", ++item}, {"o", o.id}, {"q", o.bois}});
        if (o.vacas)
            exec("INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (:i, :o, 2, :q)",
                 {{"i", ++item}, {"o", o.id}, {"q", o.vacas}});
    }
    // Received so far: 4 bulls of 101, the 8 cows of 102.
    recebe(db, 101, 9001, 1, 4);
    recebe(db, 102, 9002, 2, 8);
    // Lot 7 is inserted before lot 3, yet the list is expected to show "3,7": the sequence goes by
    // lot number and not by insertion.
    exec(
        "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (1, 102, 7), (2, 102, 3)");
}

// This finder and the two below go by object name, so renaming one of these widgets in the form
// breaks the tests that use it.
QLineEdit* caixaData(const QWidget& l) { return componente<QLineEdit>(l, "E_DataAbate"); }

TDBLookupComboBox* comboLinhas(const QWidget& l) { return componente<TDBLookupComboBox>(l, "DBLookupComboBox1"); }

TDBGrid* grade(const QWidget& l) { return componente<TDBGrid>(l, "DBGrid1"); }

// The colour that fills most of an area of a painted widget.
QColor fundo(const QImage& img, const QRect& area)
{
    // Counts exact colours: a flat background piles up under one key while the smoothed edges of
    // the text scatter over many. The area is in image pixels and must lie inside the image.
    QHash<QRgb, int> vezes;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++vezes[img.pixel(x, y)];
    // An empty area leaves the map empty and the result black.
    QRgb mais = 0;
    int n = -1;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > n) {
            // On a tie the winner is whichever colour the hash yields first, so the area should
            // have one clearly dominant colour.
            mais = it.key();
            n = it.value();
        }
    // The alpha is dropped, so the result is opaque and can be compared directly with a palette
    // colour.
    return QColor::fromRgb(mais);
}

// Contrast ratio of two colours as the accessibility guidelines define it
// (1 for the same colour, 21 for black on white).
double contraste(const QColor& a, const QColor& b)
{
    // Relative luminance: each channel is first made linear, then weighted, green counting most.
    // It runs from 0 for black to 1 for white.
    auto luminancia = [](const QColor& c) {
        auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    // Taking the larger and the smaller makes the order of the arguments irrelevant. Black on
    // white gives (1 + 0.05) / (0 + 0.05) = 21, and the 0.05 also keeps the divisor above zero.
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A cell as painted: its background and the pixel of its text that stands
// out most from it.
struct Pintura {
    QColor fundo, texto;
};
Pintura pintura(TDBGrid* g, const QModelIndex& celula)
{
    // The viewport is grabbed, not the whole grid, because visualRect() answers in viewport
    // coordinates; the headers would shift every cell.
    const QImage img = g->viewport()->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    const QRect r = g->visualRect(celula);
    // Widget coordinates become image pixels. At a ratio of 2, a cell from x = 10 to x = 19 is
    // read from pixel 20 to pixel 38.
    const QRect area(QPoint(int(r.left() * dpr), int(r.top() * dpr)),
                     QPoint(int(r.right() * dpr), int(r.bottom() * dpr)));
    Pintura p;
    p.fundo = fundo(img, area);
    // Starting at 0 means a cell of one flat colour still sets texto: its pixels have a ratio of 1
    // with the background, so invisible text fails a contrast check instead of leaving an unset
    // colour.
    double melhor = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const double k = contraste(c, p.fundo);
            if (k > melhor) {
                melhor = k;
                p.texto = c;
            }
        }
    return p;
}

// Whether the date box shows the mark of a text that is not a date.
bool dataMarcada(const QWidget& l)
{
    QLineEdit* caixa = caixaData(l);
    const QImage img = caixa->grab().toImage();
    // Two pixels are trimmed on each side to leave the frame out. The most frequent colour is
    // compared, so the digits in the box do not disturb the answer.
    return fundo(img, img.rect().adjusted(2, 2, -2, -2)) == TF_RecebimentoGado::corDataInvalida();
}

} // namespace

// The list with the order receiving screen replaced by `detalhe`, counting
// its searches.
class Lista : public TF_RecebimentoGado {
public:
    // Runs in place of the detail screen. Left unset, the detail behaves as if it had been opened
    // and closed with nothing done.
    std::function<void(Lista&)> detalhe;
    int buscas = 0;
    void B_LocalizaClick() override
    {
        // Counted before the base class runs, so buscas tells how often a search was asked for,
        // even one refused because of the date.
        ++buscas;
        TF_RecebimentoGado::B_LocalizaClick();
    }
    using TF_RecebimentoGado::B_AlteraClick;

protected:
    // Returns at once instead of showing a window; control goes back to the base class, which then
    // refreshes the list as after a real detail.
    void ExecutaDetalhe() override
    {
        if (detalhe)
            detalhe(*this);
    }
};

// Qt Test calls init() before every test function and again before every data row, so the rows of
// one table do not see each other's messages or approval setting. The tests share db, and a row
// left behind by one is seen by the next.
class TestRecebimentoLista : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QTemporaryDir preferencias; // the user's settings, away from the real ones

    // Reads cells by row and column without moving the current record, so a test can check the
    // list and afterwards still check which order is selected.
    static QStringList ordens(const Dataset* q)
    {
        QStringList out;
        const int f = q->FieldByName("Número Ordem Compra").Index();
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->value(r, f).toString();
        return out;
    }
    // Three groups of three texts, for bulls, cows and all heads: ordered, received, and the
    // difference ordered minus received. "13", "4", "9" reads as 13 ordered, 4 received, 9 to
    // come.
    static QStringList totais(const TF_RecebimentoGado& l)
    {
        QStringList out;
        for (const char* e : {"E_BoiAReceber", "E_BoiRecebido", "E_DiferencaBoi", "E_VacaAReceber", "E_VacaRecebido",
                              "E_DiferencaVaca", "E_GeralAReceber", "E_GeralRecebido", "E_DiferencaGeral"})
            out << componente<QLineEdit>(l, e)->text();
        return out;
    }
    // Replaces the whole configuration with one row in which one column is set. The column name is
    // spliced into the statement because a name cannot be a bound parameter; the value is bound.
    void configuracao(const char* coluna, const QVariant& valor)
    {
        db::execute(db, "DELETE FROM talmo.config_talmo");
        db::execute(db, QString("INSERT INTO talmo.config_talmo (id_config_talmo, %1) VALUES (1, :v)").arg(coluna),
                    {{"v", valor}});
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        // The session has to come first, since it supplies the connection that the seeding uses.
        db = telas::abreSessao("lista", 1, false, preferencias.path());
        plantaDeTeste(db);
    }
    void init()
    {
        // The tests compare the exact number of logged messages, so the log must start empty.
        msg::clearLog();
        // With no configuration row the screen opens normally; tests that need a setting insert it
        // through configuracao().
        db::execute(db, "DELETE FROM talmo.config_talmo");
        db::execute(db, "UPDATE talmo_pec.parametros SET aprovacao_ordem_compra = 1 WHERE codigo_empresa = 1");
    }
    void cleanupTestCase() { telas::fechaSessao("lista"); }

    void opensOnTomorrowForTheFirstLine()
    {
        Lista l;
        l.show();
        QCOMPARE(caixaData(l)->text(), amanha().toString("dd/MM/yyyy"));
        QStringList linhas;
        for (int i = 0; i < comboLinhas(l)->count(); ++i)
            linhas << comboLinhas(l)->itemText(i);
        // The session company's lines first, then by name.
        QCOMPARE(linhas, QStringList({"Bovinos", "Suínos", "Abate Outra Empresa"}));
        QCOMPARE(l.LinhaProducao().toInt(), 11);
        QCOMPARE(l.Q_Empresa()->FieldByName("razao_social").AsString(), QString("01 - Frigorífico Um"));
        QCOMPARE(ordens(l.MainTable()), QStringList({"101", "102"}));
        // Opening fills both the date and the line, and a later change of either one searches;
        // together they must cost a single search here.
        QCOMPARE(l.buscas, 1);
        QVERIFY(msg::log().empty());
        QCOMPARE(l.windowTitle(), QString("Recebimento do Gado"));
        QVERIFY(!l.B_Novo()->isVisible() && !l.B_Exclui()->isVisible());
        QCOMPARE(l.B_Altera()->text(), QString("&Detalhe"));
    }

    void everyColumnOfTheRow()
    {
        Lista l;
        l.show();
        // Makes 102 the current record; the lambda below reads its fields from that record.
        QVERIFY(l.MainTable()->Locate("Número Ordem Compra", 102));
        // The field names hold accented letters, so the bytes are converted explicitly as UTF-8.
        auto v = [&](const char* f) -> Field& { return l.MainTable()->FieldByName(QString::fromUtf8(f)); };
        QCOMPARE(v("Data").AsDate(), QDate(2024, 1, 10));
        QCOMPARE(v("Pecuarista").AsString(), QString("Ana Pecuarista"));
        QCOMPARE(v("Codigo Pecuarista").AsInteger(), 602);
        QCOMPARE(v("CODIGO_ENTIDADE").AsInteger(), 602);
        QCOMPARE(v("Assessor").AsString(), QString("Assessor Nome Completo")); // 'R': the full name
        QCOMPARE(v("Situação").AsString(), QString("RE"));
        QCOMPARE(v("Descrição Situação").AsString(), QString("Recebida"));
        QCOMPARE(v("Quantidade a Receber").AsInteger(), 8);
        QCOMPARE(v("Quantidade Recebida").AsInteger(), 8);
        QCOMPARE(v("Sequencia").AsString(), QString("3,7"));
        QCOMPARE(v("Observação").AsString(), QString("Ordem 102"));
        // The two totals describe the whole list and not this order: 2 orders listed, and the sum
        // of their values. The plain value below is the order's own.
        QCOMPARE(v("Total Ordem Compra").AsInteger(), 2);
        QCOMPARE(v("Valor Total Geral").DisplayText(), QString("2.469.135,00"));
        QCOMPARE(v("Valor Total").DisplayText(), QString("1.234.567,50"));
        QCOMPARE(v("Data Abate").AsDate(), amanha());
        // No distance is seeded, and the total has to stay null and not become 0.
        QVERIFY(v("Distância Total").IsNull());
        // The grid shows the eight columns of the list.
        QStringList titulos;
        for (int c = 0; c < l.DS_MainTable()->columnCount(); ++c)
            titulos << l.DS_MainTable()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos,
                 QStringList({"Ordem Compra", "Data", "Assessor Pecuário", "Pecuarista", "Observação", "Qtde Receber",
                              "Qtde Recebida", "Seq Abate"}));
        // Record numbers start at 1 and model rows at 0, hence the subtraction. Column 7 is "Seq
        // Abate", the last of the eight.
        const QModelIndex seq = l.DS_MainTable()->index(l.MainTable()->RecNo() - 1, 7);
        QCOMPARE(l.DS_MainTable()->data(seq, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 187));
        QVERIFY(Qt::Alignment(l.DS_MainTable()->data(seq, Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
    }

    void situationsByApproval_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("aprovacao");
        QTest::addColumn<QStringList>("listadas");
        // Approval 1 lists 'AP' and 'RE', and 0 lists 'FE' and 'RE'. With 2 neither rule applies,
        // so even the received order 102 disappears.
        QTest::newRow("aprova: AP e RE") << "Bovinos" << 1 << QStringList({"101", "102"});
        QTest::newRow("nao aprova: FE e RE") << "Bovinos" << 0 << QStringList({"102", "103"});
        // Leaves out 202, the one order of that line in 'AP'.
        QTest::newRow("outra empresa, nao aprova") << "Abate Outra Empresa" << 0 << QStringList({"201", "203"});
        QTest::newRow("sem regra: nenhuma") << "Bovinos" << 2 << QStringList();
    }
    void situationsByApproval()
    {
        QFETCH(QString, linha);
        QFETCH(int, aprovacao);
        QFETCH(QStringList, listadas);
        // Must be set before the screen is built, because opening it already runs a search under
        // the current rule.
        db::execute(db, "UPDATE talmo_pec.parametros SET aprovacao_ordem_compra = :a WHERE codigo_empresa = 1",
                    {{"a", aprovacao}});
        Lista l;
        l.show();
        escolheLinha(l, linha);
        QStringList achadas = ordens(l.MainTable());
        // The expected lists are in ascending order; this test is about which orders appear, not
        // how they are sorted.
        achadas.sort();
        QCOMPARE(achadas, listadas);
    }

    // Totals count every order of the line and date, whatever the list shows.
    void totalsAndDifferences()
    {
        Lista l;
        l.show();
        // Bulls: 13 ordered, 4 received, 9 missing. Cows: 13, 8 and 5. Together 26, 12 and 14. The
        // 3 bulls of order 103 are included although the list does not show that order.
        QCOMPARE(totais(l), QStringList({"13", "4", "9", "13", "8", "5", "26", "12", "14"}));
        escolheLinha(l, "Abate Outra Empresa");
        // The orders 201 to 203 give 2 + 4 + 0 = 6 bulls and 2 + 0 + 6 = 8 cows, with nothing
        // received.
        QCOMPARE(totais(l), QStringList({"6", "0", "6", "8", "0", "8", "14", "0", "14"}));
        escolheLinha(l, "Suínos");
        QCOMPARE(ordens(l.MainTable()), QStringList({"105"}));
        QCOMPARE(totais(l), QStringList({"1", "0", "1", "1", "0", "1", "2", "0", "2"}));
        // One search from opening and one for each of the two lines chosen.
        QCOMPARE(l.buscas, 3);
        QCOMPARE(l.Q_Empresa()->FieldByName("id_linha_producao").AsInteger(), 14);
    }

    void dateTypedCharacterByCharacter()
    {
        Lista l;
        l.show();
        caixaData(l)->setFocus();
        caixaData(l)->clear();
        // Reset after clear(), so a search set off by emptying the box is not counted.
        l.buscas = 0;
        // Digits without slashes: the box puts the separators in itself as they are typed.
        const QString digitos = amanha().addDays(1).toString("ddMMyyyy");
        // Five digits make a text like "15/12/2", which is not accepted as a date yet.
        QTest::keyClicks(caixaData(l), digitos.left(5));
        QCOMPARE(l.buscas, 0);
        // The sixth digit completes a two-digit year, which counts as a date and searches. For
        // 15/12/2026 this first search happens at "15/12/20".
        QTest::keyClick(caixaData(l), digitos.at(5).toLatin1()); // "dd/MM/yy": eight characters
        QCOMPARE(l.buscas, 1);
        // "dd/MM/yyy" is no date; the whole year is.
        QTest::keyClicks(caixaData(l), digitos.mid(6));
        // Of the last two digits, the seventh adds no search and the eighth adds one.
        QCOMPARE(l.buscas, 2);
        QCOMPARE(l.DataAbate(), amanha().addDays(1));
        QCOMPARE(ordens(l.MainTable()), QStringList({"104"}));
        QCOMPARE(componente<QLineEdit>(l, "E_GeralAReceber")->text(), QString("7"));
        QVERIFY(!dataMarcada(l));
        // An incomplete year is no date: the box is marked, the list stays.
        caixaData(l)->setText("15/12/202");
        // The text was set by the program and not typed, and the mark has to follow that as well.
        QCOMPARE(l.buscas, 2);
        QVERIFY(dataMarcada(l));
        QCOMPARE(ordensNaGrade(l), QStringList({"104"}));
        QCOMPARE(componente<QLineEdit>(l, "E_GeralAReceber")->text(), QString("7"));
        QVERIFY(msg::log().empty());
    }

    // Typing over the date shown re-queries on every keystroke; the date box
    // keeps the focus, so each key lands where the user is typing.
    void typingOverTheDateKeepsEveryKey()
    {
        Lista l;
        l.show();
        l.activateWindow();
        // The focus checks and keystrokes below mean something only once the window is really
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&l));
        caixaData(l)->setFocus();
        // The cursor goes to the start with nothing selected, so each digit overwrites the one
        // under it instead of replacing the whole text.
        caixaData(l)->setCursorPosition(0);
        l.buscas = 0;
        const QDate alvo = amanha().addDays(1);
        // Overwriting one date with another passes through texts that are
        // no date ("39/..."): those only mark the box.
        int datas = 0;
        for (const QChar c : alvo.toString("ddMMyyyy")) {
            // Every key is sent to whichever widget has the focus at that moment. If a search
            // moved the focus, the next digit would miss the box and the final text would be
            // wrong.
            QWidget* alvoDaTecla = l.focusWidget() ? l.focusWidget() : &l;
            QTest::keyClick(alvoDaTecla, c.toLatin1());
            const bool eData = QDate::fromString(caixaData(l)->text(), "dd/MM/yyyy").isValid();
            // Adds 1 for a text that is a date and 0 otherwise. Going from 29/06/2026 to
            // 30/06/2026, the first key gives "39/06/2026" and the other seven give dates, so
            // seven searches are expected.
            datas += eData;
            QCOMPARE(dataMarcada(l), !eData);
        }
        QCOMPARE(caixaData(l)->text(), alvo.toString("dd/MM/yyyy"));
        QCOMPARE(l.focusWidget(), static_cast<QWidget*>(caixaData(l)));
        QCOMPARE(l.buscas, datas);
        QVERIFY(msg::log().empty());
        QCOMPARE(ordens(l.MainTable()), QStringList({"104"}));
    }

    void configurationRefusals_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mensagem");
        // Whether the list had been loaded by the time the screen refused. The refusal closes the
        // screen in both cases.
        QTest::addColumn<bool>("carregou");
        QTest::newRow("lotes reservados")
            << "lotes_abate_manual_reservados"
            << "Operação não permitida! O sistema está configurado para utilizar lotes reservados por pecuarista e para "
               "isso é preciso utilizar o novo cadastro de Recebimentos de Animais!"
            << false;
        QTest::newRow("ordem de recebimento")
            << "utiliza_ordem_recebimento"
            << "Atenção! Para utilizar esta tela é necessario que o parametro \"Utiliza Ordem Recebimento\" nas "
               "Configurações do Sistema seja igual a zero\"!"
            << true;
    }
    void configurationRefusals()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, mensagem);
        QFETCH(bool, carregou);
        // Null and other values let the screen open.
        for (const QVariant& v : {QVariant(), QVariant(0), QVariant(2)}) {
            // Written before the screen is built, since the setting is looked at while it opens.
            configuracao(coluna.toLatin1(), v);
            Lista l;
            l.show();
            // Lets a pending close take effect, so that the visibility check would catch a screen
            // that refuses late.
            QCoreApplication::processEvents();
            QVERIFY(l.isVisible());
            QVERIFY(msg::log().empty());
        }
        configuracao(coluna.toLatin1(), 1);
        Lista l;
        l.show();
        QCOMPARE(int(msg::log().size()), 1);
        QCOMPARE(msg::log().front().kind, msg::Kind::Error);
        QCOMPARE(msg::log().front().text, mensagem);
        // For the reserved lots the refusal comes before any data is opened, so the company query
        // is inactive and the list has 0 records; for the other setting both orders are already
        // there.
        QCOMPARE(l.Q_Empresa()->Active(), carregou);
        QCOMPARE(l.MainTable()->RecordCount(), carregou ? 2 : 0);
        // Polls, because the window may still be visible when show() returns.
        QTRY_VERIFY(!l.isVisible());
    }

    void colours()
    {
        Lista l;
        l.show();
        l.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        const int recebida = l.MainTable()->Locate("Número Ordem Compra", 102) ? l.MainTable()->RecNo() - 1 : -1;
        // The order of these two lines matters: the last Locate leaves 101 as the selected record,
        // which the checks below start from.
        const int aprovada = l.MainTable()->Locate("Número Ordem Compra", 101) ? l.MainTable()->RecNo() - 1 : -1;
        QVERIFY(recebida >= 0 && aprovada >= 0);
        // 101 is selected, the grid has no focus.
        QCOMPARE(l.DBGrid1DrawColumnCell(recebida), QColor(Qt::blue));
        // An invalid colour means that the row has no text colour of its own and keeps the grid's
        // default.
        QVERIFY(!l.DBGrid1DrawColumnCell(aprovada).isValid());
        grade(l)->setFocus();
        QVERIFY(grade(l)->hasFocus());
        // In a focused grid the selected row turns white, and this comes before the blue of a
        // received order, as the swap of the selection below shows.
        QCOMPARE(l.DBGrid1DrawColumnCell(aprovada), QColor(Qt::white));
        QCOMPARE(l.DBGrid1DrawColumnCell(recebida), QColor(Qt::blue));
        l.MainTable()->setRecNo(recebida + 1);
        QCOMPARE(l.DBGrid1DrawColumnCell(recebida), QColor(Qt::white));
        QVERIFY(!l.DBGrid1DrawColumnCell(aprovada).isValid());
        caixaData(l)->setFocus();
        // Without the focus the same selected row goes back to blue.
        QCOMPARE(l.DBGrid1DrawColumnCell(recebida), QColor(Qt::blue));

        // And the painted grid shows it: some blue text in the received row.
        l.MainTable()->setRecNo(aprovada + 1);
        // 101 is selected again first, so the received row is painted as an ordinary row with blue
        // text.
        const QImage img = grade(l)->viewport()->grab().toImage();
        const QRect linha = grade(l)->visualRect(l.DS_MainTable()->index(recebida, 3));
        bool azul = false;
        for (int x = linha.left(); x < grade(l)->viewport()->width() && !azul; ++x)
            for (int y = linha.top(); y <= linha.bottom() && !azul; ++y) {
                // The loops run in widget coordinates, and the image is in device pixels.
                const QColor c = img.pixelColor(x * img.devicePixelRatio(), y * img.devicePixelRatio());
                // The limits leave room for smoothed edges: pure blue (0, 0, 255) passes, while
                // blue half blended with white, about (128, 128, 255), does not.
                azul = c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        QVERIFY(azul);
    }

    // The selected row as painted, the grid focused or not (the clerk typing
    // a date): its text stands out from its background, the selection still
    // shows, and without the focus a received order keeps its blue.
    void selectedRowStaysReadable_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<bool>("focoNaGrade");
        QTest::newRow("aprovada, grade com foco") << 101 << true;
        QTest::newRow("recebida, grade com foco") << 102 << true;
        QTest::newRow("aprovada, foco na data") << 101 << false;
        QTest::newRow("recebida, foco na data") << 102 << false;
    }
    void selectedRowStaysReadable()
    {
        QFETCH(int, ordem);
        QFETCH(bool, focoNaGrade);
        Lista l;
        l.show();
        l.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        QVERIFY(l.MainTable()->Locate("Número Ordem Compra", ordem));
        const int selecionada = l.MainTable()->RecNo() - 1;
        // Works because the list has exactly two rows here: 0 gives 1 and 1 gives 0.
        const int outra = 1 - selecionada;
        // The cast gives both branches a common type.
        QWidget* foco = focoNaGrade ? static_cast<QWidget*>(grade(l)) : caixaData(l);
        foco->setFocus();
        QTRY_VERIFY(foco->hasFocus());
        // This column has a text in both rows, so there is always something to measure.
        const int pecuarista = l.DS_MainTable()->columnOf("Pecuarista");
        const Pintura sel = pintura(grade(l), l.DS_MainTable()->index(selecionada, pecuarista));
        const Pintura resto = pintura(grade(l), l.DS_MainTable()->index(outra, pecuarista));
        const QString cores = QString("texto %1 sobre %2").arg(sel.texto.name(), sel.fundo.name());
        // Every combination needs a ratio of at least 3 between text and background. White text on
        // a pale unfocused selection would fail here.
        QVERIFY2(contraste(sel.texto, sel.fundo) >= 3.0, qPrintable(cores));
        // The other row serves as the reference for an unselected background.
        QVERIFY2(sel.fundo != resto.fundo, qPrintable(cores));
        if (focoNaGrade) {
            // With the focus, the background must be exactly the active highlight colour of the
            // palette; without it, it need only differ from the other row.
            QCOMPARE(sel.fundo, grade(l)->palette().color(QPalette::Active, QPalette::Highlight));
            QVERIFY2(sel.texto.lightness() > 200, qPrintable(cores)); // white
        } else if (ordem == 102) {
            QVERIFY2(sel.texto.blue() > 150 && sel.texto.red() < 100 && sel.texto.green() < 100, qPrintable(cores));
        }
    }

    // A text that is not a date never reads as "no orders": while it is
    // typed the box is marked, the list and the totals stay, and nothing
    // interrupts the typing; a date typed over it searches again.
    void impossibleDateKeepsTheList_data()
    {
        // None of these is a date at six digits either, for instance "31/02/20" or "15/13/20", so
        // no search is expected anywhere along the way.
        QTest::addColumn<QString>("digitos");
        QTest::newRow("31 de fevereiro") << "31022026";
        QTest::newRow("tudo nove") << "99999999";
        QTest::newRow("mes 13") << "15132026";
        QTest::newRow("dia zero") << "00122026";
    }
    void impossibleDateKeepsTheList()
    {
        QFETCH(QString, digitos);
        Lista l;
        l.show();
        l.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        // Taken from the grid and the boxes before typing, to be compared with what they show
        // afterwards.
        const QStringList lista = ordensNaGrade(l);
        const QStringList somas = totais(l);
        QCOMPARE(lista, QStringList({"101", "102"}));
        QVERIFY(!dataMarcada(l));
        l.buscas = 0;
        telas::digitaDataAbate(l, digitos);
        QCOMPARE(l.buscas, 0);
        QVERIFY(!l.DataAbate().isValid());
        QVERIFY(dataMarcada(l));
        QCOMPARE(ordensNaGrade(l), lista);
        QCOMPARE(totais(l), somas);
        QVERIFY(msg::log().empty());
        QCOMPARE(l.focusWidget(), static_cast<QWidget*>(caixaData(l)));

        // Selecting everything makes the first digit replace the impossible date, so the box
        // starts over from an empty text.
        caixaData(l)->selectAll();
        QTest::keyClicks(caixaData(l), amanha().addDays(1).toString("ddMMyyyy"));
        QVERIFY(!dataMarcada(l));
        QCOMPARE(ordensNaGrade(l), QStringList({"104"}));
        QCOMPARE(componente<QLineEdit>(l, "E_GeralAReceber")->text(), QString("7"));
        QVERIFY(msg::log().empty());
    }

    // Leaving the box, Enter in it or the search button clicked with a text
    // that is not a date says so once and brings the focus back; the window losing the focus or
    // closing says nothing, and a date leaves quietly.
    void leavingTheDateBox_data()
    {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QString>("saida");
        // Whether the way of leaving must produce the warning.
        QTest::addColumn<bool>("avisa");
        const QString depois = amanha().addDays(1).toString("ddMMyyyy");
        QTest::newRow("impossivel, Enter") << "31022026"
                                           << "enter" << true;
        QTest::newRow("impossivel, Tab") << "99999999"
                                         << "tab" << true;
        QTest::newRow("incompleta, clique na grade") << "1512"
                                                     << "clique" << true;
        QTest::newRow("vazia, Tab") << ""
                                    << "tab" << true;
        QTest::newRow("impossivel, botao Localiza") << "31022026"
                                                    << "localiza" << true;
        QTest::newRow("impossivel, outra janela") << "31022026"
                                                  << "janela" << false;
        QTest::newRow("impossivel, fechando") << "31022026"
                                              << "fecha" << false;
        QTest::newRow("data, Enter") << depois << "enter" << false;
        QTest::newRow("data, clique na grade") << depois << "clique" << false;
    }
    void leavingTheDateBox()
    {
        QFETCH(QString, digitos);
        QFETCH(QString, saida);
        QFETCH(bool, avisa);
        Lista l;
        l.show();
        l.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        QLineEdit* caixa = caixaData(l);
        telas::digitaDataAbate(l, digitos);
        // Taken after typing: a valid date has already searched by now and shows order 104.
        // Leaving the box must not change that list, nor the one kept for an invalid date.
        const QStringList lista = ordensNaGrade(l);
        const QStringList somas = totais(l);
        // Typing alone gives no warning, so a message found later comes from leaving the box.
        QVERIFY(msg::log().empty());

        // Declared outside the branches so that the second window stays open until the checks are
        // done.
        QWidget outraJanela;
        if (saida == "enter") {
            QTest::keyClick(caixa, Qt::Key_Return);
        } else if (saida == "tab") {
            QTest::keyClick(caixa, Qt::Key_Tab);
        } else if (saida == "clique") {
            // Row 0 exists in every case that clicks: the list is either the kept one or that of
            // order 104.
            const QRect celula = grade(l)->visualRect(l.DS_MainTable()->index(0, 1));
            QTest::mouseClick(grade(l)->viewport(), Qt::LeftButton, {}, celula.center());
        } else if (saida == "localiza") {
            QTest::mouseClick(componente<QToolButton>(l, "B_Localiza"), Qt::LeftButton);
        } else if (saida == "janela") {
            outraJanela.show();
            outraJanela.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&outraJanela));
        } else {
            l.close();
        }
        // Gives focus changes and anything queued by them a chance to run before the messages are
        // counted.
        QCoreApplication::processEvents();

        if (avisa) {
            // Exactly one message: leaving by Enter or by the search button must not warn a second
            // time when the focus changes.
            QCOMPARE(int(msg::log().size()), 1);
            QCOMPARE(msg::log().front().kind, msg::Kind::Warning);
            QCOMPARE(msg::log().front().text, QString("Data inválida!"));
            QVERIFY(dataMarcada(l));
            // Asks for the focus of the application, not the one remembered by the window, and
            // polls because the focus may return a little later.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(caixa));
        } else {
            QVERIFY(msg::log().empty());
        }
        QCOMPARE(ordensNaGrade(l), lista);
        QCOMPARE(totais(l), somas);
        // With the slashes removed, the text is still what was typed: the box is neither cleared
        // nor corrected.
        QCOMPARE(caixa->text().remove('/'), digitos);
    }

    // Choosing a line or closing the detail while the box holds no date
    // keeps the date the list shows, for the line now chosen; the search
    // button says the date is not one.
    void searchesWithoutADateKeepTheListsDate()
    {
        Lista l;
        l.show();
        l.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        // From here on the box holds no date while the list still stands on tomorrow.
        telas::digitaDataAbate(l, "31022026");
        l.buscas = 0;

        escolheLinha(l, "Suínos");
        QCOMPARE(l.buscas, 1);
        QVERIFY(msg::log().empty());
        // 105 is due tomorrow on the line just chosen, so the search took the new line together
        // with the date the list was showing.
        QCOMPARE(ordensNaGrade(l), QStringList({"105"}));
        QCOMPARE(totais(l), QStringList({"1", "0", "1", "1", "0", "1", "2", "0", "2"}));
        QCOMPARE(l.Q_Empresa()->FieldByName("id_linha_producao").AsInteger(), 14);
        QVERIFY(dataMarcada(l));

        // No detalhe is set, so the detail closes immediately and the search that follows it is
        // what gets counted.
        l.B_Altera()->trigger();
        QCOMPARE(l.buscas, 2);
        QVERIFY(msg::log().empty());
        QCOMPARE(ordensNaGrade(l), QStringList({"105"}));

        l.B_Localiza()->trigger();
        // Unlike the two searches before it, one asked for with the button is refused with a
        // message, and the list and totals stay.
        QCOMPARE(int(msg::log().size()), 1);
        QCOMPARE(msg::log().front().text, QString("Data inválida!"));
        QCOMPARE(ordensNaGrade(l), QStringList({"105"}));
        QCOMPARE(totais(l), QStringList({"1", "0", "1", "1", "0", "1", "2", "0", "2"}));
        QCOMPARE(caixaData(l)->text(), QString("31/02/2026"));
        QVERIFY(dataMarcada(l));
    }

    void detailClosesIntoAFreshSortedList()
    {
        Lista l;
        l.show();
        l.DBGrid1TitleClick(l.DS_MainTable()->columnOf("Pecuarista"));
        QCOMPARE(ordens(l.MainTable()), QStringList({"102", "101"})); // Ana, Zeca
        // Selects the second row, so that a refresh falling back to the first record would be
        // noticed.
        QVERIFY(l.MainTable()->Locate("Número Ordem Compra", 101));
        QVariant ordemDoDetalhe;
        // Acts as the clerk would in the detail: notes which order was handed over and receives 5
        // cows for it.
        l.detalhe = [&](Lista& lista) {
            ordemDoDetalhe = lista.MainTable()->FieldByName("Número Ordem Compra").Value();
            recebe(db, 101, 9101, 2, 5);
        };
        l.buscas = 0;
        l.B_Altera()->trigger();
        QCOMPARE(ordemDoDetalhe.toInt(), 101);
        QCOMPARE(l.buscas, 1);
        QCOMPARE(ordens(l.MainTable()), QStringList({"102", "101"}));
        // The chosen sort order lives in the statement itself, after the marker comment, and has
        // to survive the refresh.
        QVERIFY(l.MainTable()->Sql().endsWith("/* Clausula ORDER BY */\nORDER BY \"Pecuarista\""));
        // The order worked on is still the selected one.
        QCOMPARE(l.MainTable()->FieldByName("Número Ordem Compra").AsInteger(), 101);
        QVERIFY(l.MainTable()->Locate("Número Ordem Compra", 101));
        // The 4 bulls seeded plus the 5 cows just received.
        QCOMPARE(l.MainTable()->FieldByName("Quantidade Recebida").AsInteger(), 9);
        // The cows received go from 8 to 13, which closes their difference to 0; overall 26 - 17 =
        // 9 remain.
        QCOMPARE(totais(l), QStringList({"13", "4", "9", "13", "13", "0", "26", "17", "9"}));
        // Puts the receipts back as seeded, the item before the receipt it belongs to.
        db::execute(db, "DELETE FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = 9101");
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9101");
    }

    // Without parameters of its own the workstation takes the company's
    // scale name, but only from the first search after opening.
    void scaleParameters()
    {
        {
            // The inner block destroys this screen before the workstation gets parameters, so the
            // second one opens with them in place.
            Lista l;
            l.show();
            QVERIFY(!l.parametroPeriferico().Parametrizado);
            QCOMPARE(l.parametroPeriferico().Balanca, QString());
            l.B_Localiza()->trigger();
            QCOMPARE(l.parametroPeriferico().Balanca, QString("TOLEDO"));
            escolheLinha(l, "Abate Outra Empresa");
            // The line belongs to company 2, so the scale name follows the company of the chosen
            // line and not that of the session.
            QCOMPARE(l.parametroPeriferico().Balanca, QString("PRIX"));
        }
        db::execute(
            db,
            "INSERT INTO talmo_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa) VALUES (1, :e, 1)",
            {{"e", NomeComputador()}});
        // Removes the row even when a check below ends the test early; otherwise later screens
        // would open as parametrised.
        auto volta = qScopeGuard([&] { db::execute(db, "DELETE FROM talmo_pcp.parametro_balanca"); });
        Lista l;
        l.show();
        QVERIFY(l.parametroPeriferico().Parametrizado);
        l.B_Localiza()->trigger();
        QVERIFY(l.parametroPeriferico().Parametrizado);
        // The search that brought in the company's scale name above must not do so here.
        QVERIFY(l.parametroPeriferico().Balanca != QString("TOLEDO"));
    }

    // Each column takes the width of what it shows: a name is not cut, a
    // very long one stops at 300 pixels, a short value keeps its title whole.
    void columnsFitWhatTheyShow()
    {
        const QString longo = "RICARDO APARECIDO DOS SANTOS FERREIRA DE ALBUQUERQUE PECUARISTA";
        // Set up before the name is changed, so the short name returns however the test ends.
        auto volta = qScopeGuard(
            [&] { db::execute(db, "UPDATE talmo_ven.entidade SET nome = 'Ana Pecuarista' WHERE id_entidade = 3"); });
        Lista l;
        l.show();
        TDBGrid* g = grade(l);
        const int pecuarista = l.DS_MainTable()->columnOf("Pecuarista");
        const QFontMetrics fm(g->font());
        // Strictly less, so some margin is left around the name.
        for (const char* nome : {"Zeca Pecuarista", "Ana Pecuarista"})
            QVERIFY2(fm.horizontalAdvance(QString(nome)) < g->columnWidth(pecuarista), nome);
        QVERIFY(g->columnWidth(pecuarista) < 300);
        const QFontMetrics fh(g->horizontalHeader()->font());
        // A column with short values, such as a quantity, still has to be wide enough for its
        // title in the header's font.
        for (int c = 0; c < l.DS_MainTable()->columnCount(); ++c) {
            const QString titulo = l.DS_MainTable()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(fh.horizontalAdvance(titulo) < g->columnWidth(c), qPrintable(titulo));
        }

        db::execute(db, "UPDATE talmo_ven.entidade SET nome = :n WHERE id_entidade = 3", {{"n", longo}});
        // The widths are worked out again on a search; the screen does not have to be reopened.
        l.B_Localiza()->trigger();
        QCOMPARE(g->columnWidth(pecuarista), 300);
    }

    // A width the user drags is kept for this form's grid column and comes
    // back at the next opening; the printed listing takes it too.
    void draggedWidthsAreRemembered()
    {
        // Declared outside the block because the second opening is compared with the width from
        // the first.
        int arrastada = 0, automatica = 0;
        const int observacao = 4; // "Observação"
        {
            Lista l;
            l.show();
            TDBGrid* g = grade(l);
            QCOMPARE(l.DS_MainTable()->columnOf("Observação"), observacao);
            automatica = g->columnWidth(observacao);
            // The user drags the column's right edge 90 pixels to the right.
            QHeaderView* h = g->horizontalHeader();
            QWidget* v = h->viewport();
            // The last pixel of the column, where the header takes a press as the start of a
            // resize and not as a click on the title.
            const int borda = h->sectionViewportPosition(observacao) + h->sectionSize(observacao) - 1;
            const QPoint de(borda, h->height() / 2), ate(borda + 90, h->height() / 2);
            QMouseEvent aperta(QEvent::MouseButtonPress, de, v->mapToGlobal(de), Qt::LeftButton, Qt::LeftButton, {});
            // A move has no button of its own, but the left one must be reported as held, or the
            // header would not treat it as a drag.
            QMouseEvent move(QEvent::MouseMove, ate, v->mapToGlobal(ate), Qt::NoButton, Qt::LeftButton, {});
            QMouseEvent solta(QEvent::MouseButtonRelease, ate, v->mapToGlobal(ate), Qt::LeftButton, Qt::NoButton, {});
            // The events go straight to the header's viewport, in the order press, move, release.
            QApplication::sendEvent(v, &aperta);
            QApplication::sendEvent(v, &move);
            QApplication::sendEvent(v, &solta);
            arrastada = g->columnWidth(observacao);
            QCOMPARE(arrastada, automatica + 90);
            // A search keeps it.
            l.B_Localiza()->trigger();
            QCOMPARE(g->columnWidth(observacao), arrastada);
        }
        Lista l;
        l.show();
        TDBGrid* g = grade(l);
        QCOMPARE(g->columnWidth(observacao), arrastada);
        // A dragged width must not spread to its neighbours.
        QVERIFY(g->columnWidth(3) < 300); // the others still fit their contents

        QList<int> impressas;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            for (const auto& c : r.colunas())
                impressas << c.width;
        });
        // Declared after the list that the hook fills, so the hook is cleared before that list
        // goes away.
        auto volta = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        l.B_Print()->trigger();
        QList<int> naGrade;
        for (int c = 0; c < l.DS_MainTable()->columnCount(); ++c)
            naGrade << g->columnWidth(c);
        // Equal for every column, the dragged one included, so the listing prints the widths the
        // grid has.
        QCOMPARE(impressas, naGrade);

        // What is kept: that one column, under the form, the grid and the field.
        QSettings prefs(QSettings::IniFormat, QSettings::UserScope, "talmo", "recebimento");
        const QStringList chaves = prefs.allKeys();
        // Widths found automatically are not stored. If they were, those columns would stop
        // following their contents.
        QCOMPARE(chaves, QStringList({"grades/F_RecebimentoGado/DBGrid1/Observação"}));
        // Without this the later tests would open with the dragged width.
        prefs.remove("grades");
    }

    void listingToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("lista.pdf");
        QString titulo;
        int colunas = 0;
        // The layout is copied out inside the hook, so the checks after printing do not need the
        // report any more.
        std::vector<TF_Listagem5::Coluna> dispostas;
        QPageLayout::Orientation orientacao = QPageLayout::Portrait;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            titulo = r.Titulo;
            colunas = int(r.colunas().size());
            dispostas = r.colunas();
            orientacao = r.orientacao();
            r.ExportaPdf(pdf);
        });
        auto volta = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        Lista l;
        l.show();
        l.B_Print()->trigger();
        QVERIFY(msg::log().empty());
        QCOMPARE(titulo, QString("Listagem Recebimento do Gado"));
        QCOMPARE(colunas, 8);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes; the check proves that something was really
        // exported.
        QVERIFY(f.read(5) == "%PDF-");
        // Neighbouring columns keep a gap ("Ordem Compra" never runs into
        // "Data"), and the page turns only for columns a portrait page
        // cannot hold.
        for (size_t i = 1; i < dispostas.size(); ++i)
            QVERIFY2(dispostas[i].left >= dispostas[i - 1].left + dispostas[i - 1].width + TF_Listagem5::kEspacoColunas,
                     qPrintable(dispostas[i - 1].titulo + " / " + dispostas[i].titulo));
        // The right edge of the last column, which is the width the page has to hold.
        const int direita = dispostas.back().left + dispostas.back().width;
        // Comparing two truth values tests both directions: landscape when the columns are too
        // wide, and portrait when they fit.
        QCOMPARE(orientacao == QPageLayout::Landscape, direita > TF_Listagem5::kLarguraRetrato);
    }

    void filterOnColumnsOfTheSourcesOnly_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("aceito");
        // "Distância Total" is computed in the list's own select list.
        QTest::newRow("select-list total") << "Distância Total" << false;
        QTest::newRow("column of the inner query") << "Distância Terra" << true;
    }

    // The same answer on both backends: a condition cannot name a column
    // that exists only in the statement's select list.
    void filterOnColumnsOfTheSourcesOnly()
    {
        QFETCH(QString, campo);
        QFETCH(bool, aceito);
        Lista l;
        l.show();
        const QString antes = l.MainTable()->Sql();
        bool escolhido = false;
        // Registered before the filter is triggered, because the dialog is modal and the call does
        // not return until it closes.
        ModuleHost::whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
            if (!d) {
                // Any other modal window is closed, so that the test fails further down instead of
                // waiting for ever.
                w->close();
                return;
            }
            d->findChild<QToolButton*>("nbInsert")->click();
            // Several combos can share this name, so the one used has to be visible and offer the
            // wanted column. Both columns are offered; the difference lies in whether the
            // condition is accepted.
            for (QComboBox* c : d->findChildren<QComboBox*>("DBComboBox1"))
                if (c->isVisibleTo(d) && c->findText(campo) >= 0) {
                    c->setCurrentIndex(c->findText(campo));
                    auto* op = c->parentWidget()->findChild<QComboBox*>("DBComboBox2");
                    // "NULO" needs no value to be filled in. The seeded orders have no distances,
                    // so the accepted condition keeps both of them.
                    op->setCurrentIndex(op->findText("NULO"));
                    escolhido = true;
                }
            d->findChild<QToolButton*>("B_OK")->click();
            // A refused condition leaves the dialog open; cancelling it lets the trigger below
            // return.
            if (d->isVisible())
                d->findChild<QToolButton*>("B_Cancela")->click();
        });
        l.B_Filtro()->trigger();
        // Proves that a condition was entered; without it the refusal case could pass or fail for
        // the wrong reason.
        QVERIFY(escolhido);
        if (aceito) {
            QVERIFY(msg::log().empty());
            QVERIFY(l.MainTable()->Sql() != antes);
        } else {
            QCOMPARE(int(msg::log().size()), 1);
            QCOMPARE(msg::log().front().text, QString("Erro no Critério de Seleção!"));
            QCOMPARE(l.MainTable()->Sql(), antes);
        }
        QCOMPARE(ordens(l.MainTable()), QStringList({"101", "102"}));
    }

    void translatedCaptions()
    {
        // The language belongs to the session and not to this screen, so it is set back for the
        // tests that follow.
        auto volta = qScopeGuard([] { session::setLanguage(1); });
        Lista l;
        l.show();
        session::setLanguage(2);
        // Lets the open screen take up the new language before its captions are read.
        QCoreApplication::processEvents();
        QCOMPARE(l.windowTitle(), QString("Recepción de Ganado"));
        session::setLanguage(3);
        QCoreApplication::processEvents();
        QCOMPARE(l.windowTitle(), QString("Cattle Receiving"));
        QCOMPARE(componente<QLabel>(l, "Label1")->text(), QString("Production Line"));
        QCOMPARE(l.DS_MainTable()->headerData(0, Qt::Horizontal).toString(), QString("Purchase Order"));
        QCOMPARE(ordens(l.MainTable()), QStringList({"101", "102"})); // the data stays
    }

    // Through the module's exports, as the host opens it.
    void languageFromTheHandOver_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("1") << "1"
                           << "Recebimento do Gado"
                           << "Linha Produção";
        QTest::newRow("2") << "2"
                           << "Recepción de Ganado"
                           << "Línea de Producción";
        QTest::newRow("3") << "3"
                           << "Cattle Receiving"
                           << "Production Line";
    }
    void languageFromTheHandOver()
    {
        QFETCH(QString, language);
        QFETCH(QString, titulo);
        QFETCH(QString, rotulo);
        ModuleHost host;
        // The language travels with the connection in the hand-over, so it must be given before
        // the screen is opened.
        host.dbSync(db, {{"LANGUAGE", language}});
        QString viuTitulo, viuRotulo;
        // Stays at -1 if no grid is found, which tells a missing grid from an empty one.
        int linhas = -1;
        ModuleHost::whenModal([&](QWidget* w) {
            viuTitulo = w->windowTitle();
            if (auto* l = w->findChild<QLabel*>("Label1"))
                viuRotulo = l->text();
            if (auto* g = w->findChild<QTableView*>("DBGrid1"))
                linhas = g->model()->rowCount();
            // Closing the screen is what lets host.open() return, so the captions must be read
            // before this.
            w->close();
        });
        host.open(true);
        QCOMPARE(viuTitulo, titulo);
        QCOMPARE(viuRotulo, rotulo);
        // Orders 101 and 102, the same list the screen shows when opened directly.
        QCOMPARE(linhas, 2);
    }
};

// Provides the main function with an application object. The generated file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestRecebimentoLista)
#include "test_recebimento_lista.moc"
