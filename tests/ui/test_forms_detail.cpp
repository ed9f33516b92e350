// The record-editor base form on a parent's query: saving in one
// transaction, a failed save, joining the caller's transaction, the exit
// validation, the read-only mode, the close question and deleting.
#include "test_forms_fixture.h"

#include "db/core/transaction.h"
#include "forms/base/detailgrid5.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

using namespace fixture;

using telas::digita;

namespace {

// Counts the rows of all lots on the tests' own connection, so rows of a transaction still open
// there are included. Tests compare it with a count taken at their start, because rows saved by
// earlier tests stay in the table.
int contaAnimais(QSqlDatabase db) { return db::selectValue(db, "SELECT COUNT(*) FROM talmo.ft_animal").toInt(); }

// Reads the table and not the dataset, which tells a value that was written from one that is only
// held in the edited row.
QString nomeNoBanco(QSqlDatabase db, int id)
{
    return db::selectValue(db, "SELECT nome FROM talmo.ft_animal WHERE id = :id", {{"id", id}}).toString();
}

// The screen that edits one animal of the parent's query.
class AnimalDetalhe : public TF_DetailGrid5 {
public:
    TDBEdit* DBEdit1 = nullptr; // name, refuses "XX" on exit
    TDBEdit* DBEdit2 = nullptr; // weight
    QToolButton* SpeedButton1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    // Calls to FormCreate, FormShow and the grid menu's Modifica1, counted so that tests can check
    // how often each one ran.
    int criacoes = 0;
    int mostras = 0;
    int modificacoes = 0;
    std::function<void(int)> aoConfirmar; // run by OnCommit

    // The boxes are bound to DS_MainTable() and not to `lista`, which only feeds the grid. The
    // query being edited is handed over later, with each call of NovoRegistro, AlteraRegistro or
    // ExcluiRegistro.
    explicit AnimalDetalhe(Dataset* lista)
    {
        setObjectName("F_AnimalDetalhe");
        setWindowTitle("Animal");
        auto* l = new QVBoxLayout(ClientArea());
        DBEdit1 = new TDBEdit(ClientArea());
        DBEdit1->setObjectName("DBEdit1");
        DBEdit1->setDataBinding(DS_MainTable(), "nome");
        // The check runs when the box is left and also when a save is asked for with the cursor
        // still in it; exitValidationStopsTheSave() depends on the second case.
        DBEdit1->OnExit = [](QWidget* w) {
            if (static_cast<QLineEdit*>(w)->text() == "XX")
                msg::fail("Nome inválido");
        };
        DBEdit2 = new TDBEdit(ClientArea());
        DBEdit2->setObjectName("DBEdit2");
        DBEdit2->setDataBinding(DS_MainTable(), "peso");
        SpeedButton1 = new QToolButton(ClientArea());
        SpeedButton1->setObjectName("SpeedButton1");
        DBGrid1 = new TDBGrid(ClientArea());
        DBGrid1->setObjectName("DBGrid1");
        // The model's parent is the form, which therefore deletes it.
        DBGrid1->setModel(new DatasetModel(lista, this));
        // Gives the grid the menu that holds Modifica1; enterMovesBetweenControls() counts on
        // Enter in the grid triggering that action.
        usaPopupMenu2(DBGrid1);
        session::on(Modifica1(), &QAction::triggered, this, [this] { ++modificacoes; });
        // The casts give the list one element type, without which the range-for could not deduce
        // it from three different widget classes.
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
                           static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(DBGrid1)})
            l->addWidget(w);
    }

protected:
    void FormCreate() override
    {
        TF_DetailGrid5::FormCreate();
        ++criacoes;
    }
    void FormShow() override
    {
        TF_DetailGrid5::FormShow();
        ++mostras;
    }
    // Gives a test a place to act, or to throw, during a save or a delete. With no function set it
    // does nothing, so the operation goes on.
    void OnCommit(int operacao) override
    {
        if (aoConfirmar)
            aoConfirmar(operacao);
    }
};

// Finds a button by object name at any depth under the form. The result is null for an unknown
// name, and the callers use it without checking.
QToolButton* botao(QWidget* form, const char* name) { return form->findChild<QToolButton*>(QString::fromLatin1(name)); }

} // namespace

// Most tests have the same shape: quandoModal() is given a closure, then NovoRegistro or
// AlteraRegistro opens the window and returns only once it is closed. State that closing would
// change is therefore copied into locals inside the closure and checked afterwards. The table and
// connection are shared by all tests, while the dataset and the rights are renewed by init().
class TestFormsDetail : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // The parent's query, which the screen edits directly; rebuilt before each test.
    std::unique_ptr<Dataset> q;
    // Next id given by AfterInsert. It starts above the seeded animals 1 to 6 and is not reset
    // between tests, so ids never repeat. A test that needs the id of its new row copies this
    // value before NovoRegistro uses it up.
    int proximoId = 100;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = abre("detail");
    }
    void cleanupTestCase()
    {
        // The dataset and this handle let go of the connection first, since Qt expects no copy of
        // it to be in use when it is removed.
        q.reset();
        db = QSqlDatabase();
        fecha("detail");
    }

    void init()
    {
        // Some tests bar a right, and the row that says so outlives them, so each test starts
        // again with all three allowed.
        direitos(db, 0, 0, 0);
        q = std::make_unique<Dataset>(db);
        // Only lot 1 is listed, so animal 6 of lot 2 is never seen here. The order by id makes
        // First() land on animal 1, Mimosa.
        q->setSql(
            "SELECT id, lote, nome, nascimento, peso, situacao FROM talmo.ft_animal WHERE lote = :LOTE ORDER BY id");
        // The update and the delete find the row by :OLD_id, the id it had before editing. The
        // update does not write lote.
        q->setUpdateSql("INSERT INTO talmo.ft_animal (id, lote, nome, nascimento, peso, situacao) "
                        "VALUES (:id, :lote, :nome, :nascimento, :peso, :situacao)",
                        "UPDATE talmo.ft_animal SET nome = :nome, nascimento = :nascimento, peso = :peso, "
                        "situacao = :situacao WHERE id = :OLD_id",
                        "DELETE FROM talmo.ft_animal WHERE id = :OLD_id");
        q->setParam("LOTE", 1);
        // Stands for a parent screen's defaults. Each insert started takes an id, even when the
        // row is later discarded.
        q->AfterInsert = [this](Dataset& d) {
            d.FieldByName("id").setValue(proximoId++);
            d.FieldByName("lote").setValue(1);
        };
        q->Open();
    }

    void saveWritesTheNewRowInOneTransaction()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        const int antes = contaAnimais(db);
        const int id = proximoId;
        // Must come before NovoRegistro, which blocks until the window closes. The flag it returns
        // is checked afterwards, so a window that never opened cannot pass unnoticed.
        auto feito = quandoModal([&](QWidget*) {
            digita(f.DBEdit1, "Mimosinha");
            digita(f.DBEdit2, "250,5"); // still in the box: the save writes it
            botao(&f, "B_Grava")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join("; ")));
        QCOMPARE(contaAnimais(db), antes + 1);
        QCOMPARE(nomeNoBanco(db, id), QString("Mimosinha"));
        // The decimal comma typed in the box is understood on the way in: "250,5" is stored as
        // 250.5.
        QCOMPARE(db::selectValue(db, "SELECT peso FROM talmo.ft_animal WHERE id = :id", {{"id", id}}).value<Decimal>(),
                 Decimal::fromString("250.5"));
        QCOMPARE(q->State(), Dataset::dsBrowse);
        QVERIFY(!q->UpdatesPending());
        // The save opened its own transaction, so it also has to end it.
        QVERIFY(!db::inTransaction(db));
    }

    // The database refuses the row: nothing is written, the transaction is
    // rolled back, the row stays in edit with what was typed, and a
    // corrected save goes through.
    void failedSaveKeepsTheTypedRow()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        const int antes = contaAnimais(db);
        const int id = proximoId;
        // These are read inside the closure, between the failed save and the corrected one; after
        // the window closes they would describe the second save.
        bool aberta = false, editando = false;
        QString nome;
        auto feito = quandoModal([&](QWidget* w) {
            digita(f.DBEdit1, "Pesada");
            // A negative weight breaks the table's CHECK (peso >= 0), so the refusal comes from
            // the database and not from the screen.
            digita(f.DBEdit2, "-5");
            botao(&f, "B_Grava")->click();
            aberta = w->isVisible();
            editando = q->State() == Dataset::dsEdit || q->State() == Dataset::dsInsert;
            nome = q->FieldByName("nome").AsString();
            // A failing check here returns from the closure only. The window is then still open,
            // and quandoModal() closes it so that the test can end.
            QVERIFY(!db::inTransaction(db));
            QCOMPARE(contaAnimais(db), antes);
            digita(f.DBEdit2, "5");
            botao(&f, "B_Grava")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY(aberta);
        QVERIFY(editando);
        QCOMPARE(nome, QString("Pesada"));
        QCOMPARE(m.textos().size(), 1); // the database's refusal
        QCOMPARE(contaAnimais(db), antes + 1);
        // The corrected save writes the same row: its id is still the one given when the insert
        // began, and no second id was taken.
        QCOMPARE(nomeNoBanco(db, id), QString("Pesada"));
    }

    // A save inside a transaction the caller opened neither commits nor
    // rolls it back.
    void saveJoinsTheCallersTransaction()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        const int antes = contaAnimais(db);
        {
            db::Transaction fora(db);
            auto feito = quandoModal([&](QWidget*) {
                digita(f.DBEdit1, "Dentro");
                botao(&f, "B_Grava")->click();
            });
            f.NovoRegistro(q.get());
            QVERIFY(*feito);
            QVERIFY(m.textos().isEmpty());
            // The save has finished and the window is closed, yet the caller's transaction is
            // still open, so the save did not commit it.
            QVERIFY(db::inTransaction(db));
            QCOMPARE(contaAnimais(db), antes + 1); // visible inside
            fora.rollback();
        }
        // The rollback takes the saved row away again, which it could not do had the save
        // committed. The dataset is not reopened here; init() builds another for the next test.
        QCOMPARE(contaAnimais(db), antes);
    }

    // Leaving a name the exit check refuses and pressing "Grava": the
    // message, no post, the focus back in the box.
    void exitValidationStopsTheSave()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        const int antes = contaAnimais(db);
        QWidget* foco = nullptr;
        // A start value that differs from the expected dsInsert, so the comparison fails if the
        // closure never reads the state.
        Dataset::DataSetState estado = Dataset::dsInactive;
        auto feito = quandoModal([&](QWidget*) {
            digita(f.DBEdit1, "XX");
            // click() moves no focus by itself, so the box is not left in the usual way and the
            // save has to run its exit check.
            botao(&f, "B_Grava")->click();
            foco = f.focusWidget();
            estado = q->State();
            digita(f.DBEdit1, "Certa");
            botao(&f, "B_Grava")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(m.textos(), QStringList({"Nome inválido"}));
        QCOMPARE(foco, static_cast<QWidget*>(f.DBEdit1));
        QCOMPARE(estado, Dataset::dsInsert);
        // One row in all: the refused attempt wrote nothing and the corrected one wrote the row
        // once.
        QCOMPARE(contaAnimais(db), antes + 1);
    }

    void novoSavesAndStartsAnotherRow()
    {
        Mensagens m;
        m.resposta = QMessageBox::No; // the new empty row is discarded on close
        AnimalDetalhe f(q.get());
        const int antes = contaAnimais(db);
        const int id = proximoId;
        Dataset::DataSetState estado = Dataset::dsInactive;
        QVariant lote;
        int mostras = 0;
        auto feito = quandoModal([&](QWidget*) {
            digita(f.DBEdit1, "Primeira");
            // First holds the count before the click, then the difference. The opening makes
            // f.mostras 1 and B_Novo makes it 2, so 2 - 1 leaves 1.
            mostras = f.mostras;
            botao(&f, "B_Novo")->click();
            estado = q->State();
            lote = q->FieldByName("lote").Value();
            mostras = f.mostras - mostras;
            botao(&f, "B_Sair")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(nomeNoBanco(db, id), QString("Primeira"));
        QCOMPARE(estado, Dataset::dsInsert);
        QCOMPARE(lote.toInt(), 1); // the parent's defaults ran
        QCOMPARE(mostras, 1);      // and the screen's own
        // Only "Primeira" was added. The second row, begun by B_Novo, took an id of its own but
        // was dropped on closing.
        QCOMPARE(contaAnimais(db), antes + 1);
        QCOMPARE(q->State(), Dataset::dsBrowse);
    }

    // Without the update right an existing record opens read-only: only the
    // exit works, nothing is saved and closing asks nothing. A later new
    // record finds everything enabled again, and its close does ask.
    void readOnlyModeWithoutTheUpdateRight()
    {
        direitos(db, 0, 1, 0);
        Mensagens m;
        AnimalDetalhe f(q.get());
        q->First();
        // Each flag starts at the opposite of what is expected, so a closure that did not run
        // cannot pass the checks.
        bool grava = true, novo = true, grava1 = true, adiciona = true, speed = true, sair = false,
             somenteLeitura = false;
        auto feito = quandoModal([&](QWidget*) {
            grava = botao(&f, "B_Grava")->isEnabled();
            novo = botao(&f, "B_Novo")->isEnabled();
            grava1 = f.Grava1()->isEnabled();
            adiciona = f.Adiciona1()->isEnabled();
            speed = f.SpeedButton1->isEnabled();
            // The screen's own code enabling them again while the mode lasts
            // does not turn them on.
            f.SpeedButton1->setEnabled(true);
            f.B_Grava()->setEnabled(true);
            // Combined with "or", so a single false covers the button before and after
            // setEnabled(true), and B_Grava as well.
            speed = speed || f.SpeedButton1->isEnabled() || f.B_Grava()->isEnabled();
            sair = botao(&f, "B_Sair")->isEnabled() && f.Sair1()->isEnabled();
            somenteLeitura = f.DBGrid1->ReadOnly();
            digita(f.DBEdit1, "Trocada");
            // The disabled shortcut is silent. Only the direct Grava() call below gives a message,
            // which is why exactly one is expected.
            QTest::keyClick(f.DBEdit1, Qt::Key_S, Qt::ControlModifier);
            session::guarded([&] { f.Grava(); }); // a second path is refused too
            botao(&f, "B_Sair")->click();
        });
        f.AlteraRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY(!grava && !novo && !grava1 && !adiciona && !speed);
        QVERIFY(sair);
        QVERIFY(somenteLeitura);
        QCOMPARE(m.textos(), QStringList({"Usuário sem permissão para alterar registros."}));
        QCOMPARE(nomeNoBanco(db, 1), QString("Mimosa"));
        QCOMPARE(q->State(), Dataset::dsBrowse);
        QCOMPARE(q->FieldByName("nome").AsString(), QString("Mimosa"));

        // Drops the refusal logged above, so that the second half can compare the whole list with
        // the close question alone.
        msg::clearLog();
        m.resposta = QMessageBox::No;
        const int antes = contaAnimais(db);
        // The same form object is opened again, to show that the read-only mode is undone and not
        // left over from the first opening. Only updating is barred, so a new record may be
        // edited.
        feito = quandoModal([&](QWidget*) {
            grava = botao(&f, "B_Grava")->isEnabled();
            speed = f.SpeedButton1->isEnabled();
            somenteLeitura = f.DBGrid1->ReadOnly();
            digita(f.DBEdit1, "Nova");
            botao(&f, "B_Sair")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY(grava && speed && !somenteLeitura);
        QCOMPARE(m.textos(), QStringList({f.IDS_1()}));
        QCOMPARE(contaAnimais(db), antes);
        QCOMPARE(q->State(), Dataset::dsBrowse);
    }

    void closeAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("nomeFinal");
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << "Trocada";
        QTest::newRow("no discards") << int(QMessageBox::No) << "Estrela";
        QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << "Estrela";
    }

    // Typed into a box without leaving it: closing asks, because the text
    // is written into the field first.
    void closeAsksAboutUnsavedChanges()
    {
        QFETCH(int, resposta);
        QFETCH(QString, nomeFinal);
        Mensagens m;
        int perguntas = 0;
        // On the "cancel" row the first question gets Cancel, the window stays, and the second
        // click on B_Sair asks again and gets No. On the other rows the first answer already
        // closes it.
        m.script = [&](const msg::Shown& s) {
            ++perguntas;
            // The window stays open on Cancel; the second close is answered No.
            return perguntas == 1 ? QMessageBox::StandardButton(resposta) : QMessageBox::No;
        };
        AnimalDetalhe f(q.get());
        QVERIFY(q->Locate("id", 2));
        bool abertaDepois = false;
        auto feito = quandoModal([&](QWidget* w) {
            digita(f.DBEdit1, "Trocada");
            botao(&f, "B_Sair")->click();
            abertaDepois = w->isVisible();
            if (abertaDepois)
                botao(&f, "B_Sair")->click();
        });
        f.AlteraRegistro(q.get());
        QVERIFY(*feito);
        // Only the first message is compared, because the Cancel row logs the question twice.
        QCOMPARE(m.textos().value(0), f.IDS_1());
        QCOMPARE(abertaDepois, resposta == QMessageBox::Cancel);
        QCOMPARE(nomeNoBanco(db, 2), nomeFinal);
        QCOMPARE(q->FieldByName("nome").AsString(), nomeFinal);
        QCOMPARE(q->State(), Dataset::dsBrowse);
        // The "yes" row leaves "Trocada" in the table, and the other rows and later tests expect
        // animal 2 to be Estrela.
        db::execute(db, "UPDATE talmo.ft_animal SET nome = 'Estrela' WHERE id = 2");
    }

    void insertIsRefusedWithoutTheRight()
    {
        direitos(db, 1, 0, 0);
        Mensagens m;
        AnimalDetalhe f(q.get());
        bool mostrou = false;
        QPointer<QTimer> nada;
        // No quandoModal() here, since the refusal must come before any window opens. guarded()
        // keeps the error from leaving the test and it ends up in the message log.
        session::guarded([&] { f.NovoRegistro(q.get()); });
        mostrou = f.isVisible();
        QVERIFY(!mostrou);
        QCOMPARE(m.textos(), QStringList({"Usuário sem permissão para incluir registros."}));
        // The refusal also comes before the dataset starts an insert, so there is no half-made row
        // to cancel.
        QCOMPARE(q->State(), Dataset::dsBrowse);
    }

    void deleteAsksAndSaves()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        // Written behind the dataset's back, so the query is closed and opened again to list it.
        // Its lot must be 1, and 900 is far from both the seeded ids and those given by
        // AfterInsert.
        db::execute(db, "INSERT INTO talmo.ft_animal (id, lote, nome) VALUES (900, 1, 'Apagar')");
        q->Close();
        q->Open();
        QVERIFY(q->Locate("id", 900));

        m.resposta = QMessageBox::No;
        // With true as second argument the deletion is asked about first; answering No returns
        // false and leaves the row. The next tests pass false and expect no question.
        QVERIFY(!f.ExcluiRegistro(q.get(), true));
        QCOMPARE(nomeNoBanco(db, 900), QString("Apagar"));

        m.resposta = QMessageBox::Yes;
        QVERIFY(f.ExcluiRegistro(q.get(), true));
        // One question for each of the two calls, as the log is not cleared between them.
        QCOMPARE(m.textos(), QStringList({f.IDS_0(), f.IDS_0()}));
        QVERIFY(!db::exists(db, "SELECT 1 FROM talmo.ft_animal WHERE id = 900"));
        QVERIFY(!q->Locate("id", 900));
        QVERIFY(!q->UpdatesPending());
    }

    void failedDeleteRollsBackAndBringsTheRowBack()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        // Makes the delete fail from the screen's own code. A delete passes 1 to OnCommit; with
        // another number nothing would be thrown and animal 4 would be gone.
        f.aoConfirmar = [](int operacao) {
            if (operacao == 1)
                throw db::Error("recusado");
        };
        QVERIFY(q->Locate("id", 4));
        session::guarded([&] { f.ExcluiRegistro(q.get(), false, true); });
        QCOMPARE(m.textos(), QStringList({"recusado"}));
        QCOMPARE(nomeNoBanco(db, 4), QString("Boneca"));
        // Found without reopening the query, so the row was put back in the dataset itself and not
        // only kept in the table.
        QVERIFY(q->Locate("id", 4));
        QVERIFY(!q->UpdatesPending());
        QVERIFY(!db::inTransaction(db));
    }

    void deleteIsRefusedWithoutTheRight()
    {
        direitos(db, 0, 0, 1);
        Mensagens m;
        AnimalDetalhe f(q.get());
        QVERIFY(q->Locate("id", 4));
        bool apagou = true;
        session::guarded([&] { apagou = f.ExcluiRegistro(q.get(), false, true); });
        QVERIFY(apagou); // unchanged: the call was stopped before returning
        QCOMPARE(m.textos(), QStringList({"Usuário sem permissão para excluir registros."}));
        QCOMPARE(nomeNoBanco(db, 4), QString("Boneca"));
    }

    // A parent may delete through a screen it never showed: the screen's
    // FormCreate has run by then, once.
    void formCreateRunsBeforeTheFirstOperation()
    {
        Mensagens m;
        AnimalDetalhe f(q.get());
        // Building the form does not run FormCreate: a virtual called from the base constructor
        // could not reach this class's override. It runs with the first operation instead.
        QCOMPARE(f.criacoes, 0);
        db::execute(db, "INSERT INTO talmo.ft_animal (id, lote, nome) VALUES (901, 1, 'Sem tela')");
        q->Close();
        q->Open();
        QVERIFY(q->Locate("id", 901));
        QVERIFY(f.ExcluiRegistro(q.get(), false, true));
        QCOMPARE(f.criacoes, 1);
        QVERIFY(!f.isVisible());
        auto feito = quandoModal([&](QWidget*) { botao(&f, "B_Sair")->click(); });
        m.resposta = QMessageBox::No;
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(f.criacoes, 1);
        // The delete above showed nothing, so only the NovoRegistro call counts as a showing, and
        // it did not run FormCreate again.
        QCOMPARE(f.mostras, 1);
    }

    void barredSavesAreRefusedOnEveryPath_data()
    {
        QTest::addColumn<int>("noInsert");
        QTest::addColumn<int>("noUpdate");
        QTest::addColumn<QString>("caminho");
        // The message expected from the path; an empty text means that it must be refused
        // silently.
        QTest::addColumn<QString>("recusa");
        const QString alterar = "Usuário sem permissão para alterar registros.";
        const QString incluir = "Usuário sem permissão para incluir registros.";
        // Without the update right, saving the record opened.
        QTest::newRow("update: button") << 0 << 1 << "B_Grava" << QString();
        QTest::newRow("update: menu item") << 0 << 1 << "Grava1" << QString();
        QTest::newRow("update: shortcut") << 0 << 1 << "Ctrl+S" << QString();
        // "fechar" matches none of the branches in the test, so this row only does the B_Sair
        // click that ends every row.
        QTest::newRow("update: close") << 0 << 1 << "fechar" << QString();
        QTest::newRow("update: the screen's own save") << 0 << 1 << "Grava()" << alterar;
        // Without the insert right, "save and insert another".
        QTest::newRow("insert: button") << 1 << 0 << "B_Novo" << QString();
        QTest::newRow("insert: menu item") << 1 << 0 << "Novo1" << QString();
        QTest::newRow("insert: shortcut") << 1 << 0 << "Insert" << QString();
        QTest::newRow("insert: the screen's own insert") << 1 << 0 << "Novo()" << incluir;
    }

    // A barred save is refused whichever way it is asked for: the paths a
    // user has are closed (disabled, so the menu and the shortcut do
    // nothing, and the close asks nothing in the read-only mode), and a
    // call from the screen's code is refused with the message. Nothing
    // reaches the database and no row is added.
    void barredSavesAreRefusedOnEveryPath()
    {
        QFETCH(int, noInsert);
        QFETCH(int, noUpdate);
        QFETCH(QString, caminho);
        QFETCH(QString, recusa);
        direitos(db, noInsert, noUpdate, 0);
        Mensagens m;
        m.resposta = QMessageBox::No; // the close question, when there is one, discards
        AnimalDetalhe f(q.get());
        QVERIFY(q->Locate("id", 2));
        const int antes = contaAnimais(db);
        // Counted apart from the table: a row added to the dataset but not written would change
        // this number and not `antes`.
        const int linhas = q->RecordCount();
        bool inserindo = false;
        auto feito = quandoModal([&](QWidget*) {
            digita(f.DBEdit1, "Trocada");
            // For these rows the path is the object name of the button itself.
            if (caminho.startsWith("B_"))
                botao(&f, caminho.toLatin1())->click();
            else if (caminho == "Grava1")
                f.Grava1()->trigger();
            else if (caminho == "Novo1")
                f.Novo1()->trigger();
            else if (caminho == "Ctrl+S")
                QTest::keyClick(f.DBEdit1, Qt::Key_S, Qt::ControlModifier);
            else if (caminho == "Insert")
                QTest::keyClick(f.DBEdit1, Qt::Key_Insert);
            else if (caminho == "Grava()")
                session::guarded([&] { f.Grava(); });
            else if (caminho == "Novo()")
                session::guarded([&] { f.Novo(); });
            // Read before closing, because the close discards a new row and would hide that one
            // had been started.
            inserindo = q->State() == Dataset::dsInsert;
            botao(&f, "B_Sair")->click();
        });
        f.AlteraRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY(!inserindo);
        // On the insert rows the window can be edited, so closing with "Trocada" typed also logs
        // the close question. The filter leaves only the refusals to compare.
        QStringList recusas = m.textos().filter("sem permissão");
        QCOMPARE(recusas, recusa.isEmpty() ? QStringList() : QStringList({recusa}));
        QCOMPARE(nomeNoBanco(db, 2), QString("Estrela"));
        QCOMPARE(contaAnimais(db), antes);
        QCOMPARE(q->RecordCount(), linhas);
        QCOMPARE(q->State(), Dataset::dsBrowse);
        QCOMPARE(q->FieldByName("nome").AsString(), QString("Estrela"));
    }

    // The toolbar's captions promise Alt+letter keys, and they work from
    // any box of the window: "&Grava" saves and closes, "&Novo" saves and
    // starts another, "&Sair" closes. An Alt+letter that is no accelerator
    // types nothing into the box.
    void toolbarAccelerators_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        // Whether the window is still open right after the key, before the test closes it.
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<QString>("gravado");
        // Text expected in the box after the key. Empty means that it is not compared, as on the
        // rows where the key closes the window or starts another record.
        QTest::addColumn<QString>("caixa");
        QTest::newRow("Alt+G") << int(Qt::Key_G) << int(Qt::AltModifier) << false << "Tecla"
                               << "";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << true << "Tecla"
                               << "";
        // Closing asks about the typed "Tecla" and is answered No, so the table keeps "Estrela".
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << false << "Estrela"
                               << "";
        QTest::newRow("Alt+X, no accelerator") << int(Qt::Key_X) << int(Qt::AltModifier) << true << "Estrela"
                                               << "Tecla";
        QTest::newRow("Alt+Shift+X") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ShiftModifier) << true << "Estrela"
                                     << "Tecla";
    }
    void toolbarAccelerators()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, aberta);
        QFETCH(QString, gravado);
        QFETCH(QString, caixa);
        Mensagens m;
        m.resposta = QMessageBox::No; // the close question discards
        AnimalDetalhe f(q.get());
        QVERIFY(q->Locate("id", 2));
        bool visivel = false;
        QString texto;
        auto feito = quandoModal([&](QWidget*) {
            // Qt only runs a window's shortcuts while that window is active, which a test window
            // may not be by itself.
            QApplication::setActiveWindow(&f);
            digita(f.DBEdit1, "Tecla");
            QTest::keyClick(f.DBEdit1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
            visivel = f.isVisible();
            texto = f.DBEdit1->text();
            // Alt+G and Alt+S have already closed the window. For the others this click closes it,
            // and the answer No drops the new row or the typed text.
            if (f.isVisible())
                botao(&f, "B_Sair")->click();
        });
        f.AlteraRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(visivel, aberta);
        QCOMPARE(nomeNoBanco(db, 2), gravado);
        if (!caixa.isEmpty())
            QCOMPARE(texto, caixa);
        db::execute(db, "UPDATE talmo.ft_animal SET nome = 'Estrela' WHERE id = 2");
        // Generated ids start at 100, so the condition cannot touch the seeded animals. Reopening
        // the query afterwards brings it in line with the table.
        db::execute(db, "DELETE FROM talmo.ft_animal WHERE id > 99 AND nome = ''");
        q->Close();
        q->Open();
    }

    // Enter moves from box to box; in a grid with the grids' menu it is that
    // menu's "Modifica".
    void enterMovesBetweenControls()
    {
        Mensagens m;
        m.resposta = QMessageBox::No;
        AnimalDetalhe f(q.get());
        q->First();
        QWidget* depois = nullptr;
        int modificacoes = 0;
        auto feito = quandoModal([&](QWidget*) {
            f.DBEdit1->setFocus();
            QTest::keyClick(f.DBEdit1, Qt::Key_Return);
            // The focus is read before it is moved to the grid for the second half.
            depois = f.focusWidget();
            f.DBGrid1->setFocus();
            QTest::keyClick(f.DBGrid1, Qt::Key_Return);
            modificacoes = f.modificacoes;
            botao(&f, "B_Sair")->click();
        });
        f.AlteraRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(depois, static_cast<QWidget*>(f.DBEdit2));
        // Exactly one: Enter in the grid triggered Modifica1, and Enter in the name box did not.
        QCOMPARE(modificacoes, 1);
    }
};

// Supplies main() with the application object that widgets need. The class is declared in this
// .cpp with Q_OBJECT, so its generated moc code has to be included below it.
QTEST_MAIN(TestFormsDetail)
#include "test_forms_detail.moc"
