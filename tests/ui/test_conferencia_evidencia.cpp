// The evidence window of a weighing's reading, opened from the "Leituras"
// list: what was weighed, from where, by whom, a typed weight's reason and
// authoriser, and whether the record still holds after an SQL edit.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/routines.h"
#include "receiving/evidenciapesagem.h"
#include "receiving/leituraspesagem.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using telas::componente;

// Every slot works on one database that initTestCase makes. init rewrites the weighing and
// evidence tables, but not configuracao_empresa, so a slot that changes that setting has to put it
// back itself.
class TestConferenciaEvidencia : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QTemporaryDir pasta;
    // Refilled by init in ascending id order: ids[0] is the gross weight's row and ids[1] the
    // tare's, the same order as rows 0 and 1 of the list.
    std::vector<qint64> ids;

    // Plain copies of what the window's widgets held, taken while it was open, so that the tests
    // can compare them after it has closed. Visibility is kept apart from the text because a
    // hidden label still returns its text.
    struct Janela {
        QString resultado, pesagem, tipo, peso, origem, usuario, estacao, texto, motivo, autorizador, codigo, cadeia,
            falhas;
        bool motivoVisivel = false, autorizadorVisivel = false;
        // -1 is also what currentRow() gives when no row is current, so an unread window cannot
        // pass for one standing on row 0.
        int linhas = 0, selecionada = -1;
    };

    // The "Leituras" list of truck weighing 1, on show.
    static void mostra(LeiturasPesagem& lista)
    {
        // The list needs a size and must be on show, because abre clicks at the position
        // visualRect gives for a cell.
        lista.resize(800, 300);
        lista.show();
        lista.mostra(TabelaPesagem::PesagemGado, 1);
    }

    // Double-clicks the list's row and reads the window it opens.
    Janela abre(LeiturasPesagem& lista, int linha)
    {
        Janela j;
        // Set up before the double click below, which is what opens the window. The handler fills
        // j by reference, and *rodou tells afterwards whether it ran.
        auto rodou = telas::quandoModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QString("F_ConferenciaEvidencia"));
            const auto texto = [w](const char* nome) { return componente<QLabel>(w, nome)->text(); };
            j.resultado = texto("L_Resultado");
            j.pesagem = texto("L_Pesagem");
            j.tipo = texto("L_Tipo");
            j.peso = texto("L_Peso");
            j.origem = texto("L_Origem");
            j.usuario = texto("L_Usuario");
            j.estacao = texto("L_Estacao");
            j.motivo = texto("L_Motivo");
            j.autorizador = texto("L_Autorizador");
            j.codigo = texto("L_Codigo");
            j.cadeia = texto("L_Cadeia");
            j.motivoVisivel = componente<QLabel>(w, "L_Motivo")->isVisible();
            j.autorizadorVisivel = componente<QLabel>(w, "L_Autorizador")->isVisible();
            j.texto = componente<QPlainTextEdit>(w, "E_TextoBruto")->toPlainText();
            j.falhas = componente<QPlainTextEdit>(w, "E_Falhas")->toPlainText();
            auto* grade = componente<QTableWidget>(w, "G_Linhas");
            j.linhas = grade->rowCount();
            j.selecionada = grade->currentRow();
            QVERIFY(grade->editTriggers() == QAbstractItemView::NoEditTriggers);
            // Closing comes last, once everything has been read from the widgets.
            componente<QPushButton>(w, "B_Fechar")->click();
        });
        const QRect celula = lista.visualRect(lista.model()->index(linha, 0));
        // The first click makes the row the current one, as a clerk's does.
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, celula.center());
        // On failure QVERIFY2 does a bare return, which would not compile in a function that
        // returns a Janela, so it sits in a lambda of its own. The failure is recorded, but abre
        // still goes on and returns j.
        [&] { QVERIFY2(*rodou, "the evidence window did not open"); }();
        return j;
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QVERIFY(pasta.isValid());
        // Points the key at a file in the temporary directory. This has to come before criaChave
        // and before init writes the first evidence.
        qputenv("TALMO_CHAVE_EVIDENCIA", pasta.filePath("chave-evidencia").toLocal8Bit());
        evidencia::criaChave();
        db = testdb::create("conferencia");
        // The user is set by hand only when the database is not PostgreSQL, so the user's name
        // differs between the two. The tests compare with the row's own usuario for that reason.
        if (!testdb::isPostgres())
            db::setSessionUser(db, "ana");
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);
        db::execute(db,
                    "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigorífico', 'SP')");
        db::execute(db,
                    "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) VALUES (10, 1)");
        // Turns the chain on for company 1, so the two readings init writes get a code.
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, evidencia_encadeada) VALUES (1, 1)");
        routines::setEmpresa(db, 1);
        // Answers each message with Ok, so that none waits for a person.
        msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        msg::clearScript();
        // The data module was given this connection, so it goes first, then the class's own
        // handle, and only then is the database dropped.
        delete DataModule_Library;
        DataModule_Library = nullptr;
        db = QSqlDatabase();
        testdb::drop("conferencia");
    }
    void init()
    {
        // init also runs before each data row, so an UPDATE made by one case of
        // holdsUntilEditedBySql is gone before the next.
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem_cadeia");
        db::execute(db, "DELETE FROM talmo_pec.pesagem_gado");
        // A truck weighing: its gross from the scale, its tare typed with a
        // reason and another user's authorisation.
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara) "
                    "VALUES (1, 10, 30000.5, 12000)");
        // The weight equals the peso_bruto inserted above. The intact case depends on that, since
        // a stored weight that differs from its evidence makes the record fail. The two spaces in
        // the scale's text are kept on purpose: the window must show it unchanged.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Bruto,
                       QVariant::fromValue(Decimal::fromString("30000.5")), OrigemEvidencia::Balanca,
                       "ST,GS,  30000.5kg");
        // A typed weight has no scale text, hence the empty argument; the reason's code, its free
        // text and the authoriser follow it.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Tara, 12000, OrigemEvidencia::Digitado, {},
                       {"DEFEITO_BALANCA", "display apagado", "SUPERVISOR", false});
        ids.clear();
        db::Query q(db, "SELECT id_evidencia_pesagem FROM talmo_pec.evidencia_pesagem ORDER BY id_evidencia_pesagem");
        q.exec();
        while (q.next())
            ids.push_back(db::toInt64(q.value(0)));
        // Makes sure both writes left a row before a test uses ids[0].
        QCOMPARE(ids.size(), size_t(2));
    }

    // An intact record holds; each edit made by SQL, without the plant's
    // key, makes the window say it does not, and names the row.
    void holdsUntilEditedBySql_data()
    {
        QTest::addColumn<QString>("edicao");
        QTest::addColumn<QString>("falha"); // what E_Falhas names; empty: the record holds
        QTest::newRow("intact") << QString() << QString();
        QTest::newRow("the stored weight edited")
            << "UPDATE talmo_pec.pesagem_gado SET peso_bruto = 31000 WHERE id_pesagem_gado = 1"
            << "PESAGEM_GADO 1";
        // This function runs before init has written the case's rows, so the id is not known yet.
        // %1 stands in for it until the test puts in ids[0].
        QTest::newRow("the evidence row's weight edited")
            << "UPDATE talmo_pec.evidencia_pesagem SET valor = 31000 WHERE tipo = 'bruto'"
            << "EVIDENCIA_PESAGEM %1";
    }
    void holdsUntilEditedBySql()
    {
        QFETCH(QString, edicao);
        QFETCH(QString, falha);
        // The edit comes before the list is opened, so list and window both read the changed data.
        if (!edicao.isEmpty())
            db::execute(db, edicao);
        LeiturasPesagem lista;
        mostra(lista);
        QCOMPARE(lista.model()->rowCount(), 2);
        const Janela j = abre(lista, 0);
        // Read again from the database to get the expected user and code, which are not fixed
        // values.
        const auto bruto = evidencia::linha(db, ids[0]);
        QCOMPARE(j.pesagem, QString("Pesagem de caminhão 1"));
        QCOMPARE(j.tipo, QString("Peso bruto"));
        QCOMPARE(j.origem, QString("Balança (leitura estável)"));
        QCOMPARE(j.texto, QString("ST,GS,  30000.5kg"));
        QCOMPARE(j.usuario, bruto->usuario);
        QCOMPARE(j.estacao, NomeComputador());
        // None of the edits touches the row's code, so the same code is expected in all three
        // cases.
        QCOMPARE(j.codigo, evidencia::codigoTicket(bruto->id, bruto->codigo));
        QCOMPARE(j.linhas, 2);
        QCOMPARE(j.selecionada, 0);
        QVERIFY(!j.motivoVisivel);
        QVERIFY(!j.autorizadorVisivel);
        if (falha.isEmpty()) {
            // Compared only here because the other cases change a weight to 31000. 30000.5 is
            // shown with two decimals, a point for thousands and a decimal comma.
            QCOMPARE(j.peso, QString("30.000,50 kg"));
            QVERIFY2(j.resultado.startsWith("O registro se mantém"), qPrintable(j.resultado));
            QVERIFY2(j.cadeia.endsWith("(2 linhas): se mantém"), qPrintable(j.cadeia));
            QCOMPARE(j.falhas, QString());
        } else {
            QVERIFY2(j.resultado.startsWith("O registro NÃO se mantém"), qPrintable(j.resultado));
            QVERIFY2(j.cadeia.endsWith("NÃO se mantém"), qPrintable(j.cadeia));
            // The row's id replaces %1; the text for the weighing table has no marker and stays as
            // it is.
            QVERIFY2(j.falhas.contains(falha.arg(ids[0])), qPrintable(j.falhas));
        }
    }

    // A typed weight shows its reason and who authorised it.
    void typedWeightShowsReasonAndAuthoriser()
    {
        LeiturasPesagem lista;
        mostra(lista);
        const Janela j = abre(lista, 1);
        QCOMPARE(j.tipo, QString("Tara"));
        QCOMPARE(j.peso, QString("12.000,00 kg"));
        QCOMPARE(j.origem, QString("Digitado"));
        QVERIFY(j.motivoVisivel);
        QVERIFY(j.autorizadorVisivel);
        // The reason's code and its free text are joined by " - " in one label.
        QCOMPARE(j.motivo, QString("DEFEITO_BALANCA - display apagado"));
        QCOMPARE(j.autorizador, QString("SUPERVISOR"));
        QCOMPARE(j.selecionada, 1);
        QVERIFY2(j.resultado.startsWith("O registro se mantém"), qPrintable(j.resultado));
    }

    // A reading written while the company kept no chain: shown, and said
    // to be vouched for by none (not to have been changed).
    void aReadingWithoutCodeIsVouchedForByNone()
    {
        // The chain is off for this one write only. It is on again before the window opens, so the
        // missing code comes from the row and not from the current setting.
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET evidencia_encadeada = 0");
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Tara, 12100, OrigemEvidencia::Balanca,
                       "12100");
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET evidencia_encadeada = 1");
        LeiturasPesagem lista;
        mostra(lista);
        QCOMPARE(lista.model()->rowCount(), 3);
        const Janela j = abre(lista, 2);
        QCOMPARE(j.peso, QString("12.100,00 kg"));
        QCOMPARE(j.codigo, QString("(sem código)"));
        QVERIFY2(j.resultado.startsWith("Esta leitura não tem código"), qPrintable(j.resultado));
        // The reading without a code is still listed with the two that have one.
        QCOMPARE(j.linhas, 3);
    }

    // Without a usable plant key the reading is still shown, and the window
    // says the chain could not be checked.
    void withoutTheKeyTheChainIsNotChecked()
    {
        const QByteArray antes = qgetenv("TALMO_CHAVE_EVIDENCIA");
        // init has already written both readings with the real key, so only the check made by the
        // window goes without it.
        qputenv("TALMO_CHAVE_EVIDENCIA", pasta.filePath("nao-existe").toLocal8Bit());
        LeiturasPesagem lista;
        mostra(lista);
        const Janela j = abre(lista, 0);
        // Put back before the comparisons, because a failing one returns from the slot and would
        // leave the wrong path set for whatever runs next.
        qputenv("TALMO_CHAVE_EVIDENCIA", antes);
        QCOMPARE(j.tipo, QString("Peso bruto"));
        QVERIFY2(j.resultado.startsWith("A cadeia não pôde ser conferida"), qPrintable(j.resultado));
        QVERIFY2(j.resultado.contains("nao-existe"), qPrintable(j.resultado));
    }
};

// Creates the QApplication the widgets need and runs the slots in the order they are declared.
QTEST_MAIN(TestConferenciaEvidencia)
#include "test_conferencia_evidencia.moc"
