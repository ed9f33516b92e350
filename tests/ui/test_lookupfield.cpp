// The code field with its search and description, on a small record
// screen laid out in a Designer file: typing a code, an unknown code, the
// search by F3, the read-only mode and the save's exit check, on real
// widgets.
#include "support/telas.h"
#include "test_forms_fixture.h"

#include "forms/base/detailgrid5.h"
#include "forms/base/lookupfield.h"
#include "forms/base/pesquisaglobal5.h"
#include "ui_lookupanimal.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using telas::ativa;
using telas::componente;
using telas::digita;
using telas::quandoPesquisa;

using namespace fixture;

namespace {

void criaTabelas(QSqlDatabase db)
{
    const bool pg = testdb::isPostgres();
    db::execute(db,
                pg ? "CREATE TABLE talmo.tl_especie (id integer PRIMARY KEY, descricao varchar(40), ativo integer)"
                   : "CREATE TABLE talmo.tl_especie (id INTEGER PRIMARY KEY, descricao TEXT, ativo INTEGER)");
    db::execute(db,
                pg ? "CREATE TABLE talmo.tl_raca (id integer PRIMARY KEY, nome varchar(40))"
                   : "CREATE TABLE talmo.tl_raca (id INTEGER PRIMARY KEY, nome TEXT)");
    db::execute(
        db,
        pg ? "CREATE TABLE talmo.tl_animal (id integer PRIMARY KEY, nome varchar(40), especie integer, raca integer)"
           : "CREATE TABLE talmo.tl_animal (id INTEGER PRIMARY KEY, nome TEXT, especie INTEGER, raca INTEGER)");
    db::execute(db,
                "INSERT INTO talmo.tl_especie (id, descricao, ativo) VALUES (1, 'Boi', 1), (2, 'Nelore', 1), "
                "(3, 'Vaca', 1), (4, 'Novilha antiga', 0)");
    db::execute(db, "INSERT INTO talmo.tl_raca (id, nome) VALUES (7, 'Angus'), (8, 'Brahman')");
    db::execute(db, "INSERT INTO talmo.tl_animal (id, nome, especie, raca) VALUES (1, 'Mimosa', 3, 8)");
}

// The record screen: the name, the species (searched, refused when
// unknown) and the breed (described, never refused).
class AnimalEspecie : public TF_DetailGrid5 {
public:
    int verificacoes = 0; // the screen's own exit check on the species

    AnimalEspecie() : ui(std::make_unique<Ui::AnimalEspecie>())
    {
        setObjectName("F_AnimalEspecie");
        setWindowTitle("Animal");
        setupClientArea(*ui);
        ui->LK_Especie->OnExit = [this](QWidget*) { ++verificacoes; };
    }

private:
    std::unique_ptr<Ui::AnimalEspecie> ui;
};

} // namespace

class TestLookupField : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    std::unique_ptr<Dataset> q;

private slots:
    void initTestCase()
    {
        db = abre("lookup");
        criaTabelas(db);
    }
    void cleanupTestCase()
    {
        q.reset();
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        db = QSqlDatabase();
        fecha("lookup");
    }
    void init()
    {
        direitos(db, 0, 0, 0);
        q = std::make_unique<Dataset>(db);
        q->setSql("SELECT id, nome, especie, raca FROM talmo.tl_animal ORDER BY id");
        q->setUpdateSql("INSERT INTO talmo.tl_animal (id, nome, especie, raca) VALUES (:id, :nome, :especie, :raca)",
                        "UPDATE talmo.tl_animal SET nome = :nome, especie = :especie, raca = :raca WHERE id = :OLD_id",
                        "DELETE FROM talmo.tl_animal WHERE id = :OLD_id");
        q->AfterInsert = [](Dataset& d) { d.FieldByName("id").setValue(100); };
        q->Open();
    }
    void cleanup() { db::execute(db, "DELETE FROM talmo.tl_animal WHERE id <> 1"); }

    void typedCodeShowsItsDescription_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("species, by statement") << "DBEdit3"
                                               << "L_Especie"
                                               << "especie"
                                               << "2"
                                               << "Nelore"
                                               << "";
        QTest::newRow("species unknown: refused") << "DBEdit3"
                                                  << "L_Especie"
                                                  << "especie"
                                                  << "99"
                                                  << ""
                                                  << "Espécie não cadastrada!";
        QTest::newRow("breed, by table and column") << "LK_Raca_Codigo"
                                                    << "LK_Raca_Descricao"
                                                    << "raca"
                                                    << "7"
                                                    << "Angus"
                                                    << "";
        QTest::newRow("breed unknown: no check") << "LK_Raca_Codigo"
                                                 << "LK_Raca_Descricao"
                                                 << "raca"
                                                 << "99"
                                                 << ""
                                                 << "";
    }

    // Typing a code and leaving the box: the description beside it, the
    // code in the field; an unknown code shows no description, and where
    // the screen refuses it the message is shown and the focus stays.
    void typedCodeShowsItsDescription()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, rotulo);
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, recusa);
        Mensagens m;
        m.resposta = QMessageBox::No;
        AnimalEspecie f;
        QString viu;
        QVariant valor;
        QWidget* foco = nullptr;
        int verificacoes = -1;
        auto feito = quandoModal([&](QWidget* w) {
            ativa(w);
            auto* e = componente<QLineEdit>(&f, caixa.toLatin1());
            digita(e, codigo);
            QTest::keyClick(e, Qt::Key_Tab);
            viu = componente<QLabel>(&f, rotulo.toLatin1())->text();
            valor = q->FieldByName(campo).Value();
            QCoreApplication::processEvents(); // a refusal gives the focus back once the event is done
            foco = f.focusWidget();
            verificacoes = f.verificacoes;
            // A refused code would refuse the close as well.
            e->clear();
            componente<QToolButton>(&f, "B_Sair")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(viu, descricao);
        QCOMPARE(valor.toInt(), codigo.toInt());
        QCOMPARE(m.textos().filter("cadastrad"), recusa.isEmpty() ? QStringList() : QStringList({recusa}));
        if (!recusa.isEmpty())
            QCOMPARE(foco, static_cast<QWidget*>(componente<QLineEdit>(&f, caixa.toLatin1())));
        else
            QVERIFY(foco != static_cast<QWidget*>(componente<QLineEdit>(&f, caixa.toLatin1())));
        // The screen's own check runs after the lookup, unless it refused.
        QCOMPARE(verificacoes, caixa == "DBEdit3" && recusa.isEmpty() ? 1 : 0);
    }

    // F3 in the box opens the search; the row found is written into the
    // field, its description shown and the exit check run. A cancelled
    // search changes nothing.
    void searchByF3WritesTheChosenCode()
    {
        Mensagens m;
        m.resposta = QMessageBox::No;
        AnimalEspecie f;
        QString descricao, cancelada;
        QVariant valor, depoisDeCancelar;
        int verificacoes = -1, verificacoesDepois = -1;
        bool abriu = false, abriuDeNovo = false;
        auto feito = quandoModal([&](QWidget* w) {
            ativa(w);
            auto* e = componente<QLineEdit>(&f, "DBEdit3");
            e->setFocus();
            auto pesquisou = quandoPesquisa([](TF_PesquisaGlobal5* d) {
                QTest::keyClicks(d->Word_Search(), "nel");
                QTest::keyClick(d->Word_Search(), Qt::Key_Return); // one row: chosen at once
            });
            QTest::keyClick(e, Qt::Key_F3);
            abriu = *pesquisou;
            valor = q->FieldByName("especie").Value();
            descricao = componente<QLabel>(&f, "L_Especie")->text();
            verificacoes = f.verificacoes;

            auto cancelou = quandoPesquisa(
                [](TF_PesquisaGlobal5* d) { QTest::keyClick(d->DBGrid1(), Qt::Key_Escape); });
            componente<QToolButton>(&f, "SpeedButton3")->click();
            abriuDeNovo = *cancelou;
            depoisDeCancelar = q->FieldByName("especie").Value();
            cancelada = componente<QLabel>(&f, "L_Especie")->text();
            verificacoesDepois = f.verificacoes;
            componente<QToolButton>(&f, "B_Sair")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY(abriu && abriuDeNovo);
        QCOMPARE(valor.toInt(), 2);
        QCOMPARE(descricao, QString("Nelore"));
        QCOMPARE(verificacoes, 1);
        QCOMPARE(depoisDeCancelar.toInt(), 2);
        QCOMPARE(cancelada, QString("Nelore"));
        QCOMPARE(verificacoesDepois, 1); // nothing chosen, nothing checked
        QVERIFY2(m.textos().filter("cadastrad").isEmpty(), qPrintable(m.textos().join("; ")));
    }

    // Opened without the update right: the descriptions of the record show,
    // the search buttons are off and F3 opens nothing.
    void readOnlyModeClosesTheSearch()
    {
        direitos(db, 0, 1, 0);
        Mensagens m;
        AnimalEspecie f;
        QVERIFY(q->Locate("id", 1));
        QString especie, raca;
        bool botaoLigado = true, abriu = true;
        auto feito = quandoModal([&](QWidget* w) {
            ativa(w);
            especie = componente<QLabel>(&f, "L_Especie")->text();
            raca = componente<QLabel>(&f, "LK_Raca_Descricao")->text();
            botaoLigado = componente<QToolButton>(&f, "SpeedButton3")->isEnabled()
                || componente<QToolButton>(&f, "LK_Raca_Pesquisa")->isEnabled();
            auto pesquisou = quandoPesquisa([](TF_PesquisaGlobal5*) {});
            auto* e = componente<QLineEdit>(&f, "DBEdit3");
            e->setFocus();
            QTest::keyClick(e, Qt::Key_F3);
            QCoreApplication::processEvents(); // a search the key queued would open here
            abriu = *pesquisou;
            telas::esqueceEsperas();
            componente<QToolButton>(&f, "B_Sair")->click();
        });
        f.AlteraRegistro(q.get());
        QVERIFY(*feito);
        QCOMPARE(especie, QString("Vaca"));
        QCOMPARE(raca, QString("Brahman"));
        QVERIFY(!botaoLigado);
        QVERIFY(!abriu);
    }

    // "Grava" runs the box's exit check first: an unknown species typed and
    // not left is refused and nothing is saved; corrected, it is.
    void saveRunsTheExitCheck()
    {
        Mensagens m;
        m.resposta = QMessageBox::No;
        AnimalEspecie f;
        QWidget* foco = nullptr;
        bool gravouErrado = true;
        auto feito = quandoModal([&](QWidget* w) {
            ativa(w);
            digita(componente<QLineEdit>(&f, "DBEdit1"), "Estrela");
            auto* e = componente<QLineEdit>(&f, "DBEdit3");
            digita(e, "99");
            componente<QToolButton>(&f, "B_Grava")->click();
            foco = f.focusWidget();
            gravouErrado = db::exists(db, "SELECT 1 FROM talmo.tl_animal WHERE id = 100");
            digita(e, "1");
            componente<QToolButton>(&f, "B_Grava")->click();
        });
        f.NovoRegistro(q.get());
        QVERIFY(*feito);
        QVERIFY(!gravouErrado);
        QCOMPARE(foco, static_cast<QWidget*>(componente<QLineEdit>(&f, "DBEdit3")));
        QCOMPARE(m.textos(), QStringList({"Espécie não cadastrada!"}));
        QCOMPARE(db::selectValue(db, "SELECT especie FROM talmo.tl_animal WHERE id = 100").toInt(), 1);
    }

    // A data control whose data source is not a component of the form is
    // reported when the screen first opens, naming it.
    void aWrongSourceNameIsReported()
    {
        Mensagens m;
        TF_DetailGrid5 f;
        auto* e = new TDBEdit(f.ClientArea());
        e->setObjectName("DBEdit9");
        e->setDataSourceName("DS_NaoExiste");
        e->setDataField("nome");
        f.show();
        QCOMPARE(m.textos().size(), 1);
        QVERIFY(m.textos().value(0).contains("DS_NaoExiste"));
        QVERIFY(m.textos().value(0).contains("DBEdit9"));
    }
};

QTEST_MAIN(TestLookupField)
#include "test_lookupfield.moc"
