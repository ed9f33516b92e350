#include "forms/base/dbcontrols.h"
#include "forms/base/molduras.h"
#include "db/dataset/datasetmodel.h"
#include <QTabWidget>
// The list base form, the single-window and query forms: rights, buttons,
// shortcuts, title sorting, Enter navigation, the printed listing and the
// language switch, on real widgets.
#include "test_forms_fixture.h"

#include "forms/base/consultform5.h"
#include "forms/base/detailgrid5.h"
#include "forms/base/listagem5.h"
#include "forms/base/singleform5.h"
#include "session/language.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace fixture;

namespace {

// When the file can't be opened, every field keeps its default: no bytes, zero pages, no sizes. A
// test has to check for that before it takes tamanhos.first().
struct Pdf {
    QByteArray bytes;
    int paginas = 0;
    QList<QSizeF> tamanhos; // MediaBox of each page, in points
};

Pdf lePdf(const QString& file)
{
    Pdf p;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    p.bytes = f.readAll();
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
    p.paginas = int(QString::fromLatin1(p.bytes).count(pagina));
    static const QRegularExpression caixa(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    auto it = caixa.globalMatch(QString::fromLatin1(p.bytes));
    while (it.hasNext()) {
        const auto m = it.next();
        p.tamanhos << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return p;
}

QToolButton* botao(QWidget* form, const char* name) { return form->findChild<QToolButton*>(QString::fromLatin1(name)); }

QAction* acao(QWidget* form, const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }

// Shows the window and waits until it has the keyboard (shortcuts need it).
bool mostra(QWidget* w)
{
    w->show();
    w->activateWindow();
    // Activation is asynchronous and the wait can time out, which is why callers wrap the result
    // in QVERIFY before sending keys.
    return QTest::qWaitForWindowActive(w);
}

// A screen on one of the base forms that notes its handlers as they run.
struct Notas {
    // Ciclo inherits this beside the form class, so a test that holds only a TF_Global_Form5
    // pointer can still reach the list with a dynamic_cast across the two bases.
    virtual ~Notas() = default;
    QStringList eventos;
};

template <class Base> class Ciclo : public Base, public Notas {
public:
    // Runs after the base constructor, so "F_Ciclo" in the create note proves that FormCreate ran
    // later than that. The this-> is needed because the base depends on the template parameter.
    Ciclo() { this->setObjectName("F_Ciclo"); }

protected:
    // The finished object: its own name, not the base's.
    void FormCreate() override
    {
        Base::FormCreate();
        eventos << "create " + this->objectName();
    }
    void FormShow() override
    {
        Base::FormShow();
        eventos << "show";
    }
};

// Turns a class name from a data row into an instrumented form. An unknown name gives null, which
// the test's QVERIFY catches; a base added to the data rows needs a branch here too.
std::unique_ptr<TF_Global_Form5> ciclo(const QString& base)
{
    if (base == "TF_Global_Form5")
        return std::make_unique<Ciclo<TF_Global_Form5>>();
    if (base == "TF_Single_Form5")
        return std::make_unique<Ciclo<TF_Single_Form5>>();
    if (base == "TF_Consult_Form5")
        return std::make_unique<Ciclo<TF_Consult_Form5>>();
    if (base == "TF_EntryGrid5")
        return std::make_unique<Ciclo<TF_EntryGrid5>>();
    if (base == "TF_DetailGrid5")
        return std::make_unique<Ciclo<TF_DetailGrid5>>();
    return nullptr;
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = abre("forms");
    }
    void cleanupTestCase()
    {
        // The member's handle is dropped before fecha: Qt requires that no QSqlDatabase object
        // still refers to a connection when it is removed.
        db = QSqlDatabase();
        fecha("forms");
    }
    // Runs before each test function and each data row, so a test starts with nothing barred
    // whatever the previous one set. A 1 as the first number bars inserting, as the third
    // deleting.
    void init() { direitos(db, 0, 0, 0); }

    void barredActionsAreRefusedEverywhere_data()
    {
        QTest::addColumn<int>("noInsert");
        QTest::addColumn<int>("noDelete");
        QTest::newRow("everything allowed") << 0 << 0;
        QTest::newRow("no insert") << 1 << 0;
        QTest::newRow("no delete") << 0 << 1;
        QTest::newRow("neither") << 1 << 1;
    }

    // Buttons, menu items, shortcuts and direct calls all follow the rights.
    void barredActionsAreRefusedEverywhere()
    {
        QFETCH(int, noInsert);
        QFETCH(int, noDelete);
        direitos(db, noInsert, 0, noDelete);
        Mensagens m;
        ListaAnimais lista;
        QVERIFY(mostra(&lista));
        QCOMPARE(lista.ids().size(), 5);

        QCOMPARE(botao(&lista, "B_Novo")->isEnabled(), !noInsert);
        QCOMPARE(acao(&lista, "Novo1")->isEnabled(), !noInsert);
        QCOMPARE(botao(&lista, "B_Exclui")->isEnabled(), !noDelete);
        QCOMPARE(acao(&lista, "Exclui1")->isEnabled(), !noDelete);
        QVERIFY(botao(&lista, "B_Altera")->isEnabled()); // the update right does not touch the list

        // The shortcuts are sent to the grid, so it takes the focus first; the window is already
        // active thanks to mostra.
        lista.DBGrid1->setFocus();
        QTest::keyClick(lista.DBGrid1, Qt::Key_Insert);
        QTest::keyClick(lista.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        // The counters add up through the whole test. When allowed, the shortcut makes 1, the menu
        // item and the button bring it to 3, and the direct call to 4; when barred they stay at 0
        // throughout.
        QCOMPARE(lista.novos, noInsert ? 0 : 1);
        QCOMPARE(lista.exclusoes, noDelete ? 0 : 1);

        // Qt ignores trigger() and click() on a disabled action or button, so here the disabled
        // state alone is enough to hold a barred action back.
        acao(&lista, "Novo1")->trigger();
        acao(&lista, "Exclui1")->trigger();
        botao(&lista, "B_Novo")->click();
        botao(&lista, "B_Exclui")->click();
        QCOMPARE(lista.novos, noInsert ? 0 : 3);
        QCOMPARE(lista.exclusoes, noDelete ? 0 : 3);

        // A second path (a double-click, code) goes through the same check.
        session::guarded([&] { lista.ClickNovo(); });
        // A direct call passes by the disabled widgets, so the refusal has to come from
        // ClickExclui itself; guarded turns it into a message that m can collect.
        session::guarded([&] { lista.ClickExclui(); });
        QCOMPARE(lista.novos, noInsert ? 0 : 4);
        QCOMPARE(lista.exclusoes, noDelete ? 0 : 4);
        // Checks both directions: the text must be there when inserting is barred and must be
        // absent when it is allowed.
        QCOMPARE(m.textos().contains("Usuário sem permissão para incluir registros."), bool(noInsert));
        QCOMPARE(m.textos().contains("Usuário sem permissão para excluir registros."), bool(noDelete));

        // Alt+Enter opens whatever the rights.
        QTest::keyClick(lista.DBGrid1, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(lista.alteracoes, 1);
    }

    // Takes the list from rows to no rows and back with deleting barred all along. The delete
    // button must stay disabled even when the rows return, since rows and rights both have to
    // permit it.
    void recordButtonsFollowTheRows()
    {
        direitos(db, 0, 0, 1);
        ListaAnimais lista;
        lista.show();
        QVERIFY(botao(&lista, "B_Altera")->isEnabled());
        QVERIFY(botao(&lista, "B_Print")->isEnabled());
        QVERIFY(!botao(&lista, "B_Exclui")->isEnabled());

        // The new parameter takes effect through Close and Open. No refresh is asked of the form:
        // the buttons must follow the dataset by themselves.
        lista.MainTable()->Close();
        lista.MainTable()->setParam("LOTE", 99);
        lista.MainTable()->Open();
        for (const char* b : {"B_Altera", "B_Exclui", "B_Print"})
            QVERIFY2(!botao(&lista, b)->isEnabled(), b);
        for (const char* a : {"Altera1", "Exclui1", "Imprime1"})
            QVERIFY2(!acao(&lista, a)->isEnabled(), a);
        // Inserting needs no current record, so it stays available on an empty list.
        QVERIFY(botao(&lista, "B_Novo")->isEnabled());

        lista.MainTable()->Close();
        lista.MainTable()->setParam("LOTE", 1);
        lista.MainTable()->Open();
        QVERIFY(botao(&lista, "B_Altera")->isEnabled());
        QVERIFY(acao(&lista, "Imprime1")->isEnabled());
        QVERIFY(!botao(&lista, "B_Exclui")->isEnabled()); // still barred
        QVERIFY(!acao(&lista, "Exclui1")->isEnabled());
    }

    // The rights allow inserting here, so it is the hidden button alone that must hide the menu
    // item and silence the Insert key.
    void hiddenButtonsKeepTheirStateAndTheirMenuItemsHide()
    {
        ListaAnimais lista;
        lista.B_Novo()->setVisible(false);
        lista.B_Exclui()->setVisible(false);
        lista.show();
        QVERIFY(!acao(&lista, "Novo1")->isVisible());
        QTest::keyClick(lista.DBGrid1, Qt::Key_Insert);
        QCOMPARE(lista.novos, 0);
    }

    // Clicking one title twice: ascending, then descending; the markers stay
    // single and the statement's parameter keeps its value.
    void sortingTwiceOnATitle()
    {
        Mensagens m;
        ListaAnimais lista;
        QVERIFY(mostra(&lista));
        QHeaderView* h = lista.DBGrid1->horizontalHeader();
        const int nome = lista.DS_MainTable()->columnOf("Nome");
        auto clica = [&](int c) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 4, 4));
        };

        clica(nome);
        QStringList l = clausulas::linhas(lista.MainTable()->Sql());
        QCOMPARE(l.mid(l.size() - 3), QStringList({clausulas::kWhere, clausulas::kOrderBy, "ORDER BY \"Nome\" ASC"}));
        QCOMPARE(lista.ids(), QList<int>({4, 3, 2, 5, 1})); // Boneca, D'Ávila, Estrela, Malhada, Mimosa

        clica(nome);
        l = clausulas::linhas(lista.MainTable()->Sql());
        QCOMPARE(l.last(), QString("ORDER BY \"Nome\" DESC"));
        QCOMPARE(lista.ids(), QList<int>({1, 5, 2, 3, 4}));

        clica(lista.DS_MainTable()->columnOf("Peso"));
        l = clausulas::linhas(lista.MainTable()->Sql());
        QCOMPARE(l.filter(clausulas::kWhere).size(), 1);
        QCOMPARE(l.filter(clausulas::kOrderBy).size(), 1);
        QCOMPARE(l.filter("ORDER BY \"").size(), 1);
        QCOMPARE(l.last(), QString("ORDER BY \"Peso\" ASC"));
        QCOMPARE(lista.ids().size(), 5); // still lot 1 only
        QVERIFY(m.textos().isEmpty());
    }

    // Calls the title handler directly. Built with false, the list does not toggle: the second
    // call on the same column leaves it ascending, and the clause carries no ASC, unlike in
    // sortingTwiceOnATitle.
    void ascendingSortAddsTheWhereMarkerOnce()
    {
        ListaAnimais lista(false);
        lista.show();
        lista.CliqueTitulo(lista.DBGrid1, lista.DS_MainTable()->columnOf("Nome"));
        lista.CliqueTitulo(lista.DBGrid1, lista.DS_MainTable()->columnOf("Código"));
        lista.CliqueTitulo(lista.DBGrid1, lista.DS_MainTable()->columnOf("Código"));
        const QStringList l = clausulas::linhas(lista.MainTable()->Sql());
        QCOMPARE(l.mid(l.size() - 3), QStringList({clausulas::kWhere, clausulas::kOrderBy, "ORDER BY \"Código\""}));
        QCOMPARE(l.filter(clausulas::kWhere).size(), 1);
        QCOMPARE(lista.ids(), QList<int>({1, 2, 3, 4, 5})); // ascending every time
    }

    // A sort the database refuses (the statement ends in a clause the
    // ORDER BY cannot follow) reaches the error dialog and the cursor comes
    // back.
    void refusedSortReportsAndRestoresTheCursor()
    {
        Mensagens m;
        ListaAnimais lista;
        // SQL does not accept ORDER BY after LIMIT, so the sort's added clause makes the statement
        // fail when it is run.
        lista.MainTable()->setSql(QString::fromUtf8(kListaSql) + "\nLIMIT 10");
        lista.MainTable()->setParam("LOTE", 1);
        QVERIFY(mostra(&lista));
        QHeaderView* h = lista.DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 4, 4));
        QCOMPARE(m.textos().size(), 1);
        // Qt gives null here only when no override cursor is left on its stack, so a busy cursor
        // that was set and not restored would fail the test.
        QVERIFY(!QApplication::overrideCursor());
    }

    // With six columns the index goes from 4 to 5 and then back to 0 on the same row. Plain Enter
    // must not open the record, so alteracoes stays 0; Alt+Enter is the one that opens it.
    void enterMovesAlongTheGridColumns()
    {
        ListaAnimais lista;
        QVERIFY(mostra(&lista));
        const int colunas = lista.DS_MainTable()->columnCount();
        lista.DBGrid1->setFocus();
        lista.DBGrid1->setCurrentIndex(lista.DS_MainTable()->index(0, colunas - 2));
        QTest::keyClick(lista.DBGrid1, Qt::Key_Return);
        QCOMPARE(lista.DBGrid1->currentIndex().column(), colunas - 1);
        // The keypad's Enter has a key code of its own, so the grid has to handle it as well as
        // Return.
        QTest::keyClick(lista.DBGrid1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(lista.DBGrid1->currentIndex().column(), 0);
        QCOMPARE(lista.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(lista.alteracoes, 0);
    }

    // A grid's columns fit its rows once they can be seen: a grid fitted
    // while empty widens when a row is typed into it and saved, a grid on a
    // tab not shown is fitted when the tab shows, and a later, shorter text
    // keeps what the wider one was given.
    void gridColumnsFitRowsOnceSeen()
    {
        db::execute(db,
                    "INSERT INTO talmo.ft_animal (id, lote, nome) VALUES (901, 78, 'Mimosa Malhada da Serra Grande')");
        auto volta = qScopeGuard([&] { db::execute(db, "DELETE FROM talmo.ft_animal WHERE lote IN (77, 78)"); });
        const char* sql = "SELECT id AS \"Código\", nome || '' AS \"Apelido\" FROM talmo.ft_animal WHERE lote = :LOTE";
        Dataset vazio(db, sql), cheio(db, sql);
        vazio.setParam("LOTE", 77);
        cheio.setParam("LOTE", 78);
        vazio.Open();
        cheio.Open();
        DatasetModel mv(&vazio), mc(&cheio);
        QTabWidget abas;
        auto* naVista = new TDBGrid();
        auto* escondida = new TDBGrid();
        naVista->setObjectName("GradeVazia");
        escondida->setObjectName("GradeEscondida");
        naVista->setRememberColumnWidths(false);
        escondida->setRememberColumnWidths(false);
        abas.addTab(naVista, "Um");
        abas.addTab(escondida, "Dois");
        naVista->setModel(&mv);
        escondida->setModel(&mc);
        abas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&abas));
        const QString longo = "Mimosa Malhada da Serra Grande";
        const int texto = naVista->fontMetrics().horizontalAdvance(longo);
        const int titulo = naVista->columnWidth(1);
        QVERIFY(titulo < texto);

        vazio.Append();
        vazio.FieldByName("Apelido").setValue(longo);
        vazio.Post();
        QVERIFY2(naVista->columnWidth(1) > texto, qPrintable(QString::number(naVista->columnWidth(1))));

        const int antes = escondida->columnWidth(1);
        QVERIFY(antes < texto); // never measured while its tab was not shown
        abas.setCurrentIndex(1);
        QVERIFY2(escondida->columnWidth(1) > texto, qPrintable(QString::number(escondida->columnWidth(1))));

        const int largo = escondida->columnWidth(1);
        db::execute(db, "UPDATE talmo.ft_animal SET nome = 'Lua' WHERE id = 901");
        cheio.Close();
        cheio.Open();
        QCOMPARE(escondida->columnWidth(1), largo);
    }

    // Boxes bound to a dataset read again with its views told once show the
    // new record, with the format its opening set, loading it once; what was
    // typed into a box and left goes when the edit is cancelled.
    void boundBoxesFollowADatasetReadAgain()
    {
        db::execute(db, "INSERT INTO talmo.ft_animal (id, lote, nome) VALUES (12345, 79, 'Estrela')");
        db::execute(db, "INSERT INTO talmo.ft_animal (id, lote, nome) VALUES (23456, 80, 'Lua')");
        auto volta = qScopeGuard([&] { db::execute(db, "DELETE FROM talmo.ft_animal WHERE lote IN (79, 80)"); });
        Dataset q(db, "SELECT id, nome FROM talmo.ft_animal WHERE lote = :LOTE");
        q.setCachedUpdates(true);
        q.AfterOpen = [](Dataset& d) { d.FieldByName("id").setDisplayFormat("#,0"); };
        TDataSource fonte(nullptr, &q);
        QWidget janela;
        auto* codigo = new TDBEdit(&janela);
        auto* nome = new TDBEdit(&janela);
        auto* fora = new QLineEdit(&janela); // the focus, so the boxes show their display texts
        nome->move(0, 30);
        fora->move(0, 60);
        codigo->setDataBinding(&fonte, "id");
        nome->setDataBinding(&fonte, "nome");
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        fora->setFocus();
        QTRY_VERIFY(fora->hasFocus());
        int cargas = 0;
        connect(nome, &TDBEdit::loaded, this, [&] { ++cargas; });
        for (int lote : {79, 80}) {
            cargas = 0;
            q.DisableControls();
            q.Close();
            q.setParam("LOTE", lote);
            q.Open();
            q.EnableControls();
            QCOMPARE(nome->text(), QString(lote == 79 ? "Estrela" : "Lua"));
            QCOMPARE(codigo->text(), q.FieldByName("id").DisplayText());
            QVERIFY2(codigo->text() != q.FieldByName("id").AsString(), qPrintable(codigo->text()));
            QCOMPARE(cargas, 1);
        }
        // Read again without holding the views: each notice after the first
        // names the record already shown.
        cargas = 0;
        q.Close();
        q.Open();
        QCOMPARE(nome->text(), QString("Lua"));
        QCOMPARE(cargas, 2); // the empty moment after the closing, then the record
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        nome->selectAll();
        QTest::keyClicks(nome, "Sol");
        fora->setFocus();
        QTRY_VERIFY(fora->hasFocus());
        QCOMPARE(q.FieldByName("nome").AsString(), QString("Sol"));
        q.Cancel();
        QCOMPARE(nome->text(), QString("Lua"));
    }

    // Frames, line edits and scroll bars painted from memory give the pixels
    // the style gives: a tab pane, a group box with its title, a scroll bar,
    // line edits (one with the focus, one read-only, one disabled), grabbed
    // as the style paints them and again once given the kept painting, twice
    // (painted, then copied), at several heights (a frame shorter than a
    // band, a few bands, a tall one).
    void framesPaintedFromMemoryLookTheSame_data()
    {
        QTest::addColumn<int>("altura");
        QTest::newRow("shorter than a band") << 18;
        QTest::newRow("a few bands") << 97;
        QTest::newRow("tall") << 463;
    }
    void framesPaintedFromMemoryLookTheSame()
    {
        QFETCH(int, altura);
        QDialog janela;
        auto* abas = new QTabWidget(&janela);
        abas->addTab(new QLabel("conteúdo"), "Recebimentos");
        abas->addTab(new QWidget, "Notas");
        auto* caixa = new QGroupBox("Cabeças", &janela);
        auto* barra = new QScrollBar(Qt::Vertical, &janela);
        barra->setRange(0, 1000);
        barra->setValue(300);
        auto* focada = new QLineEdit("JOÃO CARLOS PEREIRA", &janela);
        auto* leitura = new QLineEdit("1.000", &janela);
        leitura->setReadOnly(true);
        auto* inativa = new QLineEdit("MS", &janela);
        inativa->setEnabled(false);
        abas->setGeometry(0, 0, 300, altura + 30);
        caixa->setGeometry(310, 0, 200, altura);
        barra->setGeometry(520, 0, 16, altura);
        focada->setGeometry(0, altura + 40, 180, 22);
        leitura->setGeometry(190, altura + 40, 90, 22);
        inativa->setGeometry(290, altura + 40, 40, 22);
        janela.resize(540, altura + 70);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        focada->setFocus();
        QTRY_VERIFY(focada->hasFocus());
        const QImage antes = janela.grab().toImage();
        molduras::pintaDeMemoria(&janela);
        QVERIFY(abas->style() != janela.style());
        for (QWidget* w : std::initializer_list<QWidget*>{caixa, barra, focada, leitura, inativa})
            QVERIFY(w->style() == abas->style());
        for (int vez = 0; vez < 2; ++vez) {
            const QImage depois = janela.grab().toImage();
            QCOMPARE(depois.size(), antes.size());
            QVERIFY2(depois == antes, vez ? "copied" : "painted");
        }
        // A scroll bar moved is painted at its new place, not copied from
        // the old one (one too short has no slider to move).
        if (altura > 50) {
            const QImage barraAntes = barra->grab().toImage();
            barra->setValue(900);
            QVERIFY(barra->grab().toImage() != barraAntes);
        }
    }

    void listingPrintsToPdf()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("listagem.pdf");
        QString titulo;
        // The hook is handed the report that the print button builds, which lets the test note the
        // title and write the PDF with no user present.
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            titulo = r.Titulo;
            r.ExportaPdf(file);
        });
        // The hook is static and captures locals by reference. The guard clears it even when a
        // failed check returns early, so a later print can't call into variables that are gone.
        auto semGancho = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        botao(&lista, "B_Print")->click();
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join("; ")));
        QCOMPARE(titulo, QString("Listagem Animais"));
        const Pdf pdf = lePdf(file);
        QVERIFY(pdf.bytes.startsWith("%PDF"));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(!pdf.tamanhos.isEmpty());
        QVERIFY(pdf.tamanhos.first().width() < pdf.tamanhos.first().height()); // portrait
    }

    // Columns wider than a portrait page turn it; those that do not fit even
    // in landscape are left out.
    void wideGridsTurnTheListingAndDropWhatDoesNotFit_data()
    {
        // largura is given to all six columns alike, and colunas is how many of them must be
        // printed.
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<int>("colunas");
        // Six columns; the page holds 718 units portrait, 1047 landscape.
        QTest::newRow("fits portrait") << 110 << false << 6;
        // 6 x 160 = 960 units before the gaps: more than the 718 of a portrait page, within the
        // 1047 of a landscape one.
        QTest::newRow("landscape") << 160 << true << 6;
        // Four columns take 1000 of the 1047 units; a fifth would need 1250.
        QTest::newRow("landscape, two left out") << 250 << true << 4;
    }

    void wideGridsTurnTheListingAndDropWhatDoesNotFit()
    {
        QFETCH(int, largura);
        QFETCH(bool, paisagem);
        QFETCH(int, colunas);
        QTemporaryDir dir;
        const QString file = dir.filePath("larga.pdf");
        // Neither value can be mistaken for a result: a column count is never -1, so a hook that
        // did not run shows up in the first comparison.
        int incluidas = -1;
        int rodape = -1;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            incluidas = int(r.colunas().size());
            rodape = r.rodapeDireitoLeft();
            r.ExportaPdf(file);
        });
        auto semGancho = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        ListaAnimais lista;
        lista.show();
        for (int c = 0; c < lista.DS_MainTable()->columnCount(); ++c)
            lista.DBGrid1->setColumnWidth(c, largura);
        lista.B_Print()->trigger();
        QCOMPARE(incluidas, colunas);
        const Pdf pdf = lePdf(file);
        QVERIFY(pdf.bytes.startsWith("%PDF"));
        QCOMPARE(pdf.tamanhos.first().width() > pdf.tamanhos.first().height(), paisagem);
        // The footer's right-hand items follow the page's width.
        TF_Listagem5 retrato;
        // A newly built report gives the portrait position to measure from. The printed one must
        // differ by the whole shift when landscape and by nothing when portrait.
        QCOMPARE(rodape - retrato.rodapeDireitoLeft(), paisagem ? TF_Listagem5::kDeslocamentoRodape : 0);
    }

    // The page turns for the columns that are printed, not for one that is
    // left out anyway; neighbouring columns never touch.
    void listingColumns_data()
    {
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<QStringList>("impressas");
        const QStringList todas{"Código", "Nome", "Nascimento", "Pesagem", "Peso", "Situação"};
        QTest::newRow("narrow") << QList<int>{60, 200, 90, 120, 70, 60} << false << todas;
        // 700 units of columns plus the gaps between them no longer fit 718.
        QTest::newRow("gaps make it landscape") << QList<int>{100, 200, 100, 100, 100, 100} << true << todas;
        QTest::newRow("too wide for either page, left out, portrait")
            << QList<int>{60, 200, 1100, 120, 70, 60} << false
            << QStringList{"Código", "Nome", "Pesagem", "Peso", "Situação"};
        QTest::newRow("too wide for either page, the rest landscape")
            << QList<int>{300, 300, 1100, 300, 70, 60} << true << QStringList{"Código", "Nome", "Pesagem", "Peso"};
    }

    void listingColumns()
    {
        QFETCH(QList<int>, larguras);
        QFETCH(bool, paisagem);
        QFETCH(QStringList, impressas);
        QTemporaryDir dir;
        const QString file = dir.filePath("colunas.pdf");
        std::vector<TF_Listagem5::Coluna> colunas;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            // Copied, because the checks on the columns come after the hook has returned.
            colunas = r.colunas();
            r.ExportaPdf(file);
        });
        auto semGancho = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        ListaAnimais lista;
        lista.show();
        for (int c = 0; c < larguras.size(); ++c)
            lista.DBGrid1->setColumnWidth(c, larguras[c]);
        lista.B_Print()->trigger();
        QStringList titulos;
        for (const auto& c : colunas)
            titulos << c.titulo;
        QCOMPARE(titulos, impressas);
        const Pdf pdf = lePdf(file);
        QVERIFY(!pdf.tamanhos.isEmpty());
        QCOMPARE(pdf.tamanhos.first().width() > pdf.tamanhos.first().height(), paisagem);
        const int banda = paisagem ? TF_Listagem5::kLarguraPaisagem : TF_Listagem5::kLarguraRetrato;
        // Each column must end within the band of the chosen orientation, and from the second on
        // it must start at least one gap after the end of the one before.
        for (size_t i = 0; i < colunas.size(); ++i) {
            QVERIFY(colunas[i].left + colunas[i].width <= banda);
            if (i > 0)
                QVERIFY(colunas[i].left >= colunas[i - 1].left + colunas[i - 1].width + TF_Listagem5::kEspacoColunas);
        }
    }

    void longListingsTakeSeveralPages()
    {
        // Lot 3 and ids from 1000 to 1149 keep these rows apart from lot 1 and its ids 1 to 5,
        // which the other tests count on.
        for (int i = 0; i < 150; ++i)
            db::execute(db, "INSERT INTO talmo.ft_animal (id, lote, nome, peso) VALUES (:id, 3, :nome, :peso)",
                        {{"id", 1000 + i}, {"nome", QString("Animal %1").arg(i)}, {"peso", i}});
        QTemporaryDir dir;
        const QString file = dir.filePath("longa.pdf");
        int paginas = 0;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            r.ExportaPdf(file);
            paginas = r.paginas();
        });
        auto semGancho = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        ListaAnimais lista;
        // Set before show(), so no Close and Open is needed, unlike in recordButtonsFollowTheRows,
        // where the list is already open.
        lista.MainTable()->setParam("LOTE", 3);
        lista.show();
        lista.B_Print()->trigger();
        QVERIFY(paginas > 1);
        // The report's own page count is checked against the pages found in the written file.
        QCOMPARE(lePdf(file).paginas, paginas);
        db::execute(db, "DELETE FROM talmo.ft_animal WHERE lote = 3");
    }

    // The base form's texts follow the language, the listing's title and
    // the rights' refusal included.
    void languageSwitch()
    {
        QString titulo;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) { titulo = r.Titulo; });
        auto volta = qScopeGuard([] {
            TF_Listagem5::setPreviewHook(nullptr);
            session::setLanguage(1);
        });
        direitos(db, 1, 0, 0);
        Mensagens m;
        ListaAnimais lista;
        lista.show();
        session::setLanguage(3);
        QCoreApplication::processEvents();
        lista.B_Print()->trigger();
        QCOMPARE(titulo, QString("ReportAnimais"));
        session::guarded([&] { lista.ClickNovo(); });
        QCOMPARE(m.textos().value(0), QString("User not allowed to insert records."));
        QCOMPARE(lista.B_Novo()->text(), QString("&New"));
        session::setLanguage(2);
        QCoreApplication::processEvents();
        lista.B_Print()->trigger();
        QCOMPARE(titulo, QString("ListadoAnimais"));
        session::setLanguage(1);
        QCoreApplication::processEvents();
        lista.B_Print()->trigger();
        QCOMPARE(titulo, QString("Listagem Animais"));
    }

    void formCreateOverridesRunOnceBeforeTheFirstShow_data()
    {
        QTest::addColumn<QString>("base");
        for (const char* b :
             {"TF_Global_Form5", "TF_Single_Form5", "TF_Consult_Form5", "TF_EntryGrid5", "TF_DetailGrid5"})
            QTest::newRow(b) << QString(b);
    }

    // A derived screen's FormCreate runs, on the finished object, before its
    // first FormShow and never again.
    void formCreateOverridesRunOnceBeforeTheFirstShow()
    {
        QFETCH(QString, base);
        Mensagens m;
        auto f = ciclo(base);
        QVERIFY(f);
        // Reads the list anew at each call, so the same lambda serves before the first show and
        // after each later one.
        auto eventos = [&] { return dynamic_cast<Notas&>(*f).eventos; };
        QVERIFY(eventos().isEmpty()); // not from the constructor
        f->show();
        QCOMPARE(eventos(), QStringList({"create F_Ciclo", "show"}));
        f->hide();
        f->show();
        // Showing again adds a second "show" but no second "create".
        QCOMPARE(eventos(), QStringList({"create F_Ciclo", "show", "show"}));
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join("; ")));
    }

    // The title and the tooltip are the base form's defaults, as no derived screen sets them. The
    // form lives on the stack, so closing it must hide the window without deleting it.
    void singleFormClosesWithEscape()
    {
        TF_Single_Form5 f;
        QVERIFY(mostra(&f));
        QCOMPARE(f.windowTitle(), QString("<Inserir um Título>"));
        QCOMPARE(f.B_Sair()->toolTip(), QString("Fechar a tela"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // A query screen adds the WHERE marker on the first sort only, even when
    // the statement already has one.
    void consultFormSortsAscending()
    {
        TF_Consult_Form5 f;
        QVERIFY(!f.b_grafico()->isVisible());
        QCOMPARE(f.B_Sair()->toolTip(), QString("Fechar a janela"));
        Dataset q(db);
        // The statement starts with one marker. The first sort adds another without looking, the
        // second adds none, hence the 2 expected below.
        q.setSql(QString::fromUtf8(kListaSql) + "\n" + clausulas::kWhere);
        q.setParam("LOTE", 1);
        q.Open();
        DatasetModel model(&q);
        // The grid has the form as parent but is declared after it, so it is destroyed first and
        // detaches itself; the form does not delete it again. It also goes before the model and
        // the dataset it shows.
        TDBGrid grid(&f);
        grid.setModel(&model);
        f.CliqueTitulo(&grid, model.columnOf("Nome"));
        f.CliqueTitulo(&grid, model.columnOf("Peso"));
        const QStringList l = clausulas::linhas(q.Sql());
        QCOMPARE(l.filter(clausulas::kWhere).size(), 2);
        QCOMPARE(l.last(), QString("ORDER BY \"Peso\""));
        QCOMPARE(q.RecordCount(), 5);
    }
};

// Supplies a main that creates the QApplication these widgets need. The moc output is included
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestForms)
#include "test_forms.moc"
