/*
 * Drives the modal search dialog through its real controls against a test database and checks the
 * rows, the SQL text and the value it hands back. Open does not return until the dialog closes, so
 * a test first registers a lambda with quandoModal, then calls Open; the lambda works the
 * controls, copies what it sees into locals and closes the dialog, and the checks follow once Open
 * has returned. The table is filled once and only read afterwards, while each test and each data
 * row gets a new dialog, so tests share rows but no dialog state.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "forms/base/clausulas.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/pesquisaglobal5.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/language.h"
#include "session/messages.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using telas::quandoModal;

// The search dialog over a small herd.
namespace {

// Open receives field numbers that count these columns from 1: Código, Nome, Peso, Nascimento. The
// aliases matter as much as the columns, since the dialog wraps the statement and then filters and
// sorts by the quoted alias. The text holds accents, so it must go through QString::fromUtf8.
const char* const kAnimais =
    "SELECT a.id AS \"Código\", a.nome AS \"Nome\", a.peso AS \"Peso\", a.nascimento AS \"Nascimento\"\n"
    "  FROM talmo.tp_animal a\n"
    " WHERE a.lote = 1";

// Builds the same table for either backend; the embedded one keeps weights as REAL and dates as
// TEXT. The row counts and codes expected in the tests are worked out from these names, weights
// and dates, so adding or changing an animal means recomputing them.
void criaAnimais(QSqlDatabase db)
{
    db::execute(db,
                testdb::isPostgres()
                    ? "CREATE TABLE talmo.tp_animal (id integer PRIMARY KEY, lote integer, nome varchar(40), "
                      "peso numeric(12,2), nascimento date)"
                    : "CREATE TABLE talmo.tp_animal (id INTEGER PRIMARY KEY, lote INTEGER, nome TEXT, peso REAL, "
                      "nascimento TEXT)");
    struct A {
        int id;
        const char* nome;
        // Kept as text so that Decimal::fromString gets the exact digits; nullptr is stored as
        // NULL.
        const char* peso;
        QDate nascimento;
    };
    // The odd rows serve particular searches: D'Ávila has a quote and an accent, Ma%ia holds a
    // character that LIKE treats as a wildcard, and Malhada has neither weight nor birth date,
    // which brings nulls into sorting.
    const A animais[] = {
        {1, "Mimosa", "320.5", QDate(2024, 5, 10)}, {2, "Estrela", "280", QDate(2024, 4, 30)},
        {3, "D'Ávila", "300", QDate(2024, 5, 31)},  {4, "Boneca", "410.25", QDate(2024, 6, 1)},
        {5, "Malhada", nullptr, QDate()},           {6, "Ma%ia", "150", QDate(2024, 1, 2)},
    };
    for (const A& a : animais)
        db::execute(
            db, "INSERT INTO talmo.tp_animal (id, lote, nome, peso, nascimento) VALUES (:id, 1, :nome, :peso, :nasc)",
            {{"id", a.id},
             {"nome", QString::fromUtf8(a.nome)},
             {"peso", a.peso ? QVariant::fromValue(Decimal::fromString(a.peso)) : QVariant()},
             {"nasc", a.nascimento.isValid() ? QVariant(a.nascimento) : QVariant()}});
    // Another lot the statement never lists.
    db::execute(db, "INSERT INTO talmo.tp_animal (id, lote, nome) VALUES (7, 2, 'Mimi')");
}

// Collects the first column of every row in the current order; for kAnimais that is Código, so the
// result shows both which rows are listed and how they are sorted.
QStringList ids(const Dataset* q)
{
    QStringList out;
    for (int r = 0; r < q->rowCount(); ++r)
        out << q->value(r, 0).toString();
    return out;
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around every test and every data row. A
// slot ending in _data supplies the rows for the slot of the same name. The connection lasts for
// the whole class, the dialog for one run.
class TestPesquisa : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // The same object as the global F_PesquisaGlobal5; init creates it and cleanup deletes it.
    TF_PesquisaGlobal5* dlg = nullptr;

    // What one search inside the dialog saw.
    struct Busca {
        int linhas = -1; // rows after the search; -1 when it confirmed at once
        QString sql;
        QVariant resultado;     // what Open returned
        bool confirmou = false; // the dialog closed by itself
    };

    // Runs one whole search: opens the dialog, fills the search row, triggers the search and
    // reports the outcome. The lambda must be registered before Open, which blocks, and it may
    // capture b by reference because it runs while Open is still on the stack. Column and operator
    // are counted from 1, as in Open's own arguments.
    Busca pesquisa(const QString& palavra, const QString& caixa, int coluna, int operador, int resultField = 1)
    {
        Busca b;
        quandoModal([&](QWidget*) {
            dlg->Word_Search()->setText(palavra);
            dlg->findChild<QRadioButton*>(caixa)->setChecked(true);
            // Combo entries count from 0, so column 2 picks index 1, Nome, and operator 3 picks
            // index 2, Contendo. These choices override the defaults 2 and 3 passed to Open below.
            dlg->ComboBox1()->setCurrentIndex(coluna - 1);
            dlg->ComboBox2()->setCurrentIndex(operador - 1);
            dlg->B_Localiza()->trigger();
            b.sql = dlg->Query()->Sql();
            // A search that finds exactly one row confirms and hides the dialog inside trigger(),
            // so visibility tells the two outcomes apart. When it is still open it must be
            // cancelled here, or Open would go on waiting.
            if (dlg->isVisible()) {
                b.linhas = dlg->Query()->RecordCount();
                dlg->B_Cancela()->trigger();
            } else {
                b.confirmou = true;
            }
        });
        b.resultado = dlg->Open(QString::fromUtf8(kAnimais), resultField, 2, 3, pgWordSearch);
        return b;
    }

private slots:
    // The table has to exist and be filled before the data module is attached and any dialog
    // queries it.
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("pesquisa");
        criaAnimais(db);
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);
        telas::respondeMensagens();
        telas::mostraFalhas();
    }
    // The check on the global catches a dialog left over from an earlier test. Clearing the log
    // lets a test count just its own messages: searches expects none and
    // searchThatDoesNotFitKeepsTheRows exactly one.
    void init()
    {
        // Made before the session exists, as when the module loads.
        QVERIFY(!F_PesquisaGlobal5);
        F_PesquisaGlobal5 = dlg = new TF_PesquisaGlobal5();
        msg::clearLog();
    }
    // Runs after a failed test as well. The global is reset before the delete, so it never points
    // at a destroyed dialog and the check in init holds for the next test.
    void cleanup()
    {
        F_PesquisaGlobal5 = nullptr;
        delete dlg;
        dlg = nullptr;
    }
    void cleanupTestCase() { telas::fechaSessao("pesquisa"); }

    // Operators by position: 1 starts with, 2 ends with, 3 contains, 4 equal, 5 less, 6 less or
    // equal, 7 greater, 8 greater or equal, 9 different. A linhas of 0 or above means the dialog
    // stayed open with that many rows; codigo is then left empty and not checked.
    void searches_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("operador");
        QTest::addColumn<int>("linhas");     // -1: one row, confirmed at once
        QTest::addColumn<QString>("codigo"); // the code returned when confirmed

        // Upper case: a lower-case word finds the upper-cased column anywhere.
        QTest::newRow("maiusculas contendo") << "mos"
                                             << "RadioMaiuscula" << 2 << 3 << -1 << "1";
        // All six names contain an A once upper-cased, so the whole list stays and the dialog
        // remains open.
        QTest::newRow("maiusculas contendo varias") << "a"
                                                    << "RadioMaiuscula" << 2 << 3 << 6 << "";
        // Upper-casing must cover accented letters on both sides: the word becomes ÁVILA and has
        // to match the database's own Upper of D'Ávila.
        QTest::newRow("maiusculas acento") << "ávila"
                                           << "RadioMaiuscula" << 2 << 3 << -1 << "3";
        QTest::newRow("minusculas iniciado") << "ESTR"
                                             << "RadioMinuscula" << 2 << 1 << -1 << "2";
        // The stored name starts with a capital E, so the exact comparison finds nothing; the next
        // row, with "Estr", finds it.
        QTest::newRow("identico diferencia caixa") << "estr"
                                                   << "RadioIdentico" << 2 << 1 << 0 << "";
        QTest::newRow("identico iniciado") << "Estr"
                                           << "RadioIdentico" << 2 << 1 << -1 << "2";
        QTest::newRow("finalizado") << "eca"
                                    << "RadioMaiuscula" << 2 << 2 << -1 << "4";
        QTest::newRow("palavra aparada") << "  eca  "
                                         << "RadioMaiuscula" << 2 << 2 << -1 << "4";
        // The typed value is data, never SQL text.
        QTest::newRow("aspas no valor") << "d'á"
                                        << "RadioMaiuscula" << 2 << 1 << -1 << "3";
        QTest::newRow("injecao") << "x' OR '1'='1"
                                 << "RadioIdentico" << 2 << 3 << 0 << "";
        // '%' and '_' typed by the user are wildcards.
        QTest::newRow("curinga sublinhado") << "m_m"
                                            << "RadioMaiuscula" << 2 << 1 << -1 << "1";
        // Becomes E, anything, A, anything: Estrela is the one name that starts with E.
        QTest::newRow("curinga porcento") << "e%a"
                                          << "RadioMaiuscula" << 2 << 1 << -1 << "2";
        // Malhada and Ma%ia both match. Taken literally, the percent sign would leave Ma%ia alone,
        // and the dialog would confirm at once instead of showing 2 rows.
        QTest::newRow("porcento casa qualquer texto") << "ma%"
                                                      << "RadioMaiuscula" << 2 << 1 << 2 << "";
        // Comparisons on a number column compare numbers when identical.
        QTest::newRow("igual") << "3"
                               << "RadioIdentico" << 1 << 4 << -1 << "3";
        // Codes run from 1 to 6, so below 3 leaves 1 and 2; the following rows count the same way,
        // for example above 4 leaves 5 and 6.
        QTest::newRow("menor") << "3"
                               << "RadioIdentico" << 1 << 5 << 2 << "";
        QTest::newRow("menor ou igual") << "3"
                                        << "RadioIdentico" << 1 << 6 << 3 << "";
        QTest::newRow("maior") << "4"
                               << "RadioIdentico" << 1 << 7 << 2 << "";
        QTest::newRow("maior ou igual") << "6"
                                        << "RadioIdentico" << 1 << 8 << -1 << "6";
        QTest::newRow("diferente") << "3"
                                   << "RadioIdentico" << 1 << 9 << 5 << "";
        QTest::newRow("nenhuma linha") << "zzz"
                                       << "RadioMaiuscula" << 2 << 3 << 0 << "";
        // Texts compare as texts under a letter-case choice.
        QTest::newRow("texto maior") << "l"
                                     << "RadioMaiuscula" << 2 << 7 << 3 << "";
        // A decimal column read as text has no trailing zeros ("280", "320.5").
        QTest::newRow("numero como texto igual") << "280"
                                                 << "RadioMaiuscula" << 3 << 4 << -1 << "2";
        // 320.5 and 410.25 end in 5. Were the first read as 320.50, only one row would match and
        // the dialog would confirm.
        QTest::newRow("numero como texto finalizado") << "5"
                                                      << "RadioMaiuscula" << 3 << 2 << 2 << "";
        // A date column is searched as the user writes dates.
        QTest::newRow("data contendo") << "31/05"
                                       << "RadioIdentico" << 4 << 3 << -1 << "3";
        // Day comes first: this is 1 June 2024, Boneca's birth date, not 6 January.
        QTest::newRow("data igual") << "01/06/2024"
                                    << "RadioIdentico" << 4 << 4 << -1 << "4";
    }
    void searches()
    {
        QFETCH(QString, palavra);
        QFETCH(QString, caixa);
        QFETCH(int, coluna);
        QFETCH(int, operador);
        QFETCH(int, linhas);
        QFETCH(QString, codigo);

        const Busca b = pesquisa(palavra, caixa, coluna, operador);
        // Checked before the row counts so that a database error fails the test with its own text
        // rather than as a puzzling wrong count.
        QVERIFY2(msg::log().empty(), qPrintable(msg::log().empty() ? QString() : msg::log().front().text));
        if (linhas < 0) {
            QVERIFY2(b.confirmou, qPrintable(b.sql));
            QCOMPARE(b.resultado.toString(), codigo);
        } else {
            QVERIFY(!b.confirmou);
            QCOMPARE(b.linhas, linhas);
            QVERIFY(b.resultado.isNull()); // cancelled
        }
        // The word is never part of the statement's text.
        QVERIFY(!b.sql.contains(palavra.trimmed()) || palavra.trimmed().size() < 2);
        // The placeholder stands where the word would be. The check above exempts one-character
        // words, because a letter such as "a" occurs in the statement anyway.
        QVERIFY(b.sql.contains(":PESQUISA"));
        QVERIFY(!dlg->Query()->Active()); // closed whenever Open returns
    }

    // Makes two searches in one opening, to compare the full text after the first with what the
    // second changes. "a" in Nome keeps six rows and the dialog stays open; "1" in Código matches
    // code 1 alone, which closes it and returns field 2, Mimosa.
    void statementShape()
    {
        QString depois1, depois2, ordenado;
        QStringList nomes;
        quandoModal([&](QWidget*) {
            dlg->Word_Search()->setText("a");
            dlg->B_Localiza()->trigger();
            depois1 = dlg->Query()->Sql();
            dlg->ComboBox1()->setCurrentIndex(0);
            dlg->Word_Search()->setText("1");
            dlg->B_Localiza()->trigger(); // one row: closes
            depois2 = dlg->Query()->Sql();
        });
        const QVariant v = dlg->Open(QString::fromUtf8(kAnimais), 2, 2, 3, pgWordSearch, "Nome");
        QCOMPARE(v.toString(), QString("Mimosa"));
        // The caller's statement stays whole as a derived table named PESQUISA, which lets the
        // outer WHERE and ORDER BY use its aliases. The comparison is exact, so line breaks and
        // the marker comments count too.
        const QString esperado1 = QString::fromUtf8("SELECT * FROM (\n%1\n) PESQUISA\n/* Clausula WHERE */\n"
                                                    "WHERE Upper(CAST(\"Nome\" AS TEXT)) LIKE :PESQUISA\n"
                                                    "/* Clausula ORDER BY */\nORDER BY \"Nome\"")
                                      .arg(QString::fromUtf8(kAnimais));
        QCOMPARE(depois1, esperado1);
        // A second search replaces the condition; the sort stays.
        QCOMPARE(depois2.count("WHERE Upper"), 1);
        QVERIFY(depois2.contains(
            "WHERE Upper(CAST(\"Código\" AS TEXT)) LIKE :PESQUISA\n/* Clausula ORDER BY */\nORDER BY \"Nome\""));
        // One marker of each kind after two searches shows that clauses are replaced in place, not
        // appended.
        QCOMPARE(depois2.count(clausulas::kWhere), 1);
        QCOMPARE(depois2.count(clausulas::kOrderBy), 1);
    }

    // Searches first, then clicks three titles in turn. Each click must replace the previous sort
    // and leave the search condition alone, so the final statement holds one ORDER BY, on Peso,
    // and still the WHERE on Nome.
    void titleClickSortsAscendingAndKeepsTheSearch()
    {
        QStringList porNome, porPeso;
        QString sql;
        quandoModal([&](QWidget*) {
            dlg->Word_Search()->setText("a");
            dlg->B_Localiza()->trigger();
            dlg->DBGrid1TitleClick(dlg->DS_Query()->columnOf("Nome"));
            for (int r = 0; r < dlg->Query()->rowCount(); ++r)
                porNome << dlg->Query()->value(r, 1).toString();
            dlg->DBGrid1TitleClick(dlg->DS_Query()->columnOf("Código"));
            dlg->DBGrid1TitleClick(dlg->DS_Query()->columnOf("Peso"));
            porPeso = ids(dlg->Query());
            sql = dlg->Query()->Sql();
            dlg->B_Cancela()->trigger();
        });
        dlg->Open(QString::fromUtf8(kAnimais), 1, 2, 3, pgWordSearch);
        QCOMPARE(porNome, QStringList({"Boneca", "D'Ávila", "Estrela", "Ma%ia", "Malhada", "Mimosa"}));
        // Nulls sort where the backend puts them; the numbers ascend.
        porPeso.removeAll("5");
        // Weights in order: 150, 280, 300, 320.5, 410.25. Code 5 has no weight and was removed
        // above, since its place differs between backends.
        QCOMPARE(porPeso, QStringList({"6", "2", "3", "1", "4"}));
        // The leading line break keeps the marker comment, which also contains the words ORDER BY,
        // out of the count.
        QCOMPARE(sql.count("\nORDER BY "), 1);
        QVERIFY(sql.endsWith("/* Clausula ORDER BY */\nORDER BY \"Peso\""));
        QVERIFY(sql.contains("WHERE Upper(CAST(\"Nome\" AS TEXT)) LIKE :PESQUISA"));
    }

    // Open's field numbers count every column of the SELECT, ROWID included, while the column list
    // and the grid leave it out. Field 3 therefore selects Nome, the second entry in the list, and
    // field 1 can still return the hidden column.
    void rowidIsHiddenAndStillCounted()
    {
        const QString sql =
            "SELECT a.id AS ROWID, a.id AS \"Código\", a.nome AS \"Nome\" FROM talmo.tp_animal a WHERE a.lote = 1";
        QStringList colunas;
        QString selecionada;
        int colunasGrade = -1;
        quandoModal([&](QWidget*) {
            for (int i = 0; i < dlg->ComboBox1()->count(); ++i)
                colunas << dlg->ComboBox1()->itemText(i);
            selecionada = dlg->ComboBox1()->currentText();
            colunasGrade = dlg->DS_Query()->columnCount();
            dlg->Word_Search()->setText("boneca");
            dlg->B_Localiza()->trigger();
        });
        // DefaultField 3 is "Nome" counting ROWID; ResultField 1 is ROWID.
        const QVariant v = dlg->Open(sql, 1, 3, 3, pgWordSearch);
        QCOMPARE(colunas, QStringList({"Código", "Nome"}));
        QCOMPARE(selecionada, QString("Nome"));
        QCOMPARE(colunasGrade, 2);
        QCOMPARE(v.toString(), QString("4"));
    }

    void nullWhenNothingIsChosen_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("cancela") << "cancela";
        QTest::newRow("esc") << "esc";
        QTest::newRow("fechar janela") << "fechar";
        QTest::newRow("ok em grade vazia") << "vazia";
    }
    // Covers the ways out that choose nothing. The dialog opens with all rows listed, so in the
    // first three cases a null result means that leaving ignores them; in the last, OK still
    // closes the dialog but has no row to return.
    void nullWhenNothingIsChosen()
    {
        QFETCH(QString, como);
        quandoModal([&](QWidget* w) {
            if (como == "cancela") {
                dlg->B_Cancela()->trigger();
            } else if (como == "esc") {
                QTest::keyClick(w, Qt::Key_Escape);
            } else if (como == "fechar") {
                w->close();
            } else {
                dlg->Word_Search()->setText("nada assim");
                dlg->B_Localiza()->trigger();
                dlg->B_OK()->trigger();
            }
        });
        const QVariant v = dlg->Open(QString::fromUtf8(kAnimais), 1, 2, 3, pgWordSearch);
        QVERIFY(v.isNull());
        QVERIFY(!dlg->isVisible());
    }

    void plainPickReturnsTheChosenRow()
    {
        // Start at the opposite of what is expected, so the test fails if the lambda never runs.
        // They are read while the dialog is open, because in a closed one every control counts as
        // not visible.
        bool painelVisivel = true, localizaVisivel = true;
        quandoModal([&](QWidget*) {
            painelVisivel = dlg->Panel1()->isVisible();
            localizaVisivel = dlg->B_Localiza()->isVisible();
            // Record numbers start at 1 and model rows at 0, so record 3 and index row 2 are the
            // same line, Estrela when sorted by name. The double click on it confirms.
            dlg->Query()->setRecNo(3);
            const QPoint p = dlg->DBGrid1()->visualRect(dlg->DS_Query()->index(2, 0)).center();
            QTest::mouseClick(dlg->DBGrid1()->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(dlg->DBGrid1()->viewport(), Qt::LeftButton, {}, p);
        });
        // Sorted by the caller's OrderField: Boneca, D'Ávila, Estrela...
        const QVariant v = dlg->Open(QString::fromUtf8(kAnimais), 2, 1, 3, pgSingle, " Nome ");
        QVERIFY(!painelVisivel);
        QVERIFY(!localizaVisivel);
        QCOMPARE(v.toString(), QString("Estrela"));
    }

    // Goes through a search with keys alone: typing enables the button, Return in the word box
    // searches and moves to the grid, and Return in the grid confirms. Operator 1, starts with,
    // gives Ma%ia and Malhada in that order, so record 2 returns Malhada.
    void keyboard()
    {
        bool habilitadoVazio = true, habilitadoComTexto = false, gradeComFoco = false;
        int linhas = -1;
        quandoModal([&](QWidget*) {
            dlg->Word_Search()->clear();
            habilitadoVazio = dlg->B_Localiza()->isEnabled();
            QTest::keyClicks(dlg->Word_Search(), "ma");
            habilitadoComTexto = dlg->B_Localiza()->isEnabled();
            QTest::keyClick(dlg->Word_Search(), Qt::Key_Return); // searches and moves to the grid
            linhas = dlg->Query()->RecordCount();
            // QWidget::focusWidget gives the dialog's own focus child even when its window is not
            // the active one, so the check does not depend on the window system.
            gradeComFoco = dlg->focusWidget() == dlg->DBGrid1();
            dlg->Query()->setRecNo(2);
            QTest::keyClick(dlg->DBGrid1(), Qt::Key_Return); // confirms
        });
        dlg->activateWindow();
        const QVariant v = dlg->Open(QString::fromUtf8(kAnimais), 2, 2, 1, pgWordSearch, "Nome");
        QVERIFY(!habilitadoVazio);
        QVERIFY(habilitadoComTexto);
        QCOMPARE(linhas, 2); // Ma%ia, Malhada
        QVERIFY(gradeComFoco);
        QCOMPARE(v.toString(), QString("Malhada"));
    }

    // Enter typed where no control takes it confirms the current row; the
    // keypad's Enter in the word box still searches.
    void enterElsewhereConfirms_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::newRow("lista de colunas") << "ComboBox1";
        QTest::newRow("operador") << "ComboBox2";
        QTest::newRow("caixa de letras") << "RadioMinuscula";
    }
    // Each row searches from the word box, moves to the second match and presses Return on a
    // control with no use for the key. The result must be Malhada, the record chosen, not Ma%ia,
    // the first in the list.
    void enterElsewhereConfirms()
    {
        QFETCH(QString, onde);
        int linhas = -1;
        quandoModal([&](QWidget*) {
            dlg->Word_Search()->setText("ma");
            dlg->Word_Search()->setFocus();
            QTest::keyClick(dlg->Word_Search(), Qt::Key_Enter, Qt::KeypadModifier);
            linhas = dlg->Query()->RecordCount();
            dlg->Query()->setRecNo(2);
            QWidget* w = dlg->findChild<QWidget*>(onde);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
        });
        dlg->activateWindow();
        const QVariant v = dlg->Open(QString::fromUtf8(kAnimais), 2, 2, 1, pgWordSearch, "Nome");
        QCOMPARE(linhas, 2);
        QCOMPARE(v.toString(), QString("Malhada"));
    }

    // Opens the same dialog twice. The word and the letter-case choice survive even though the
    // first call was cancelled, and the word comes back fully selected, so typing replaces it. The
    // operator follows the argument instead: 2 in the second call gives Finalizado.
    void searchRowIsKeptBetweenCalls()
    {
        quandoModal([&](QWidget*) {
            dlg->Word_Search()->setText("bon");
            dlg->RadioMinuscula()->setChecked(true);
            dlg->B_Cancela()->trigger();
        });
        dlg->Open(QString::fromUtf8(kAnimais), 1, 2, 3, pgWordSearch);
        QString palavra, selecionado, operador;
        bool minuscula = false;
        quandoModal([&](QWidget*) {
            palavra = dlg->Word_Search()->text();
            selecionado = dlg->Word_Search()->selectedText();
            minuscula = dlg->RadioMinuscula()->isChecked();
            // The item's data is read rather than its text, as it stays the same in every
            // language; translatedCaptions checks this.
            operador = dlg->ComboBox2()->currentData().toString();
            dlg->B_Cancela()->trigger();
        });
        dlg->Open(QString::fromUtf8(kAnimais), 1, 2, 2, pgWordSearch);
        QCOMPARE(palavra, QString("bon"));
        QCOMPARE(selecionado, QString("bon"));
        QVERIFY(minuscula);
        QCOMPARE(operador, QString("Finalizado")); // replaced by each Open
    }

    // Compares the integer code with "abc" on PostgreSQL, which rejects it. The six rows listed on
    // opening must still be there afterwards, and the failure must show up as a single Error
    // message.
    void searchThatDoesNotFitKeepsTheRows()
    {
        if (!testdb::isPostgres())
            QSKIP("the embedded database compares a word with a number without complaint");
        int antes = -1, depois = -1;
        quandoModal([&](QWidget*) {
            antes = dlg->Query()->RecordCount();
            dlg->RadioIdentico()->setChecked(true);
            dlg->ComboBox1()->setCurrentIndex(0);
            dlg->ComboBox2()->setCurrentIndex(4); // "<"
            dlg->Word_Search()->setText("abc");
            session::guarded([&] { dlg->B_LocalizaClick(); });
            depois = dlg->Query()->RecordCount();
            dlg->B_Cancela()->trigger();
        });
        dlg->Open(QString::fromUtf8(kAnimais), 1, 2, 3, pgWordSearch);
        QCOMPARE(antes, 6);
        QCOMPARE(depois, 6);
        QCOMPARE(int(msg::log().size()), 1);
        QCOMPARE(msg::log().front().kind, msg::Kind::Error);
    }

    void translatedCaptions()
    {
        // QCOMPARE returns from the function when it fails, so the guard is what brings language 1
        // back for the tests that follow.
        auto volta = qScopeGuard([] { session::setLanguage(1); });
        session::setLanguage(3);
        // Lets updates queued as events reach the dialog before its captions are read; the same
        // holds after each later switch.
        QCoreApplication::processEvents();
        QCOMPARE(dlg->windowTitle(), QString("Search "));
        QCOMPARE(dlg->RadioMaiuscula()->text(), QString("&Upper case"));
        QCOMPARE(dlg->ComboBox2()->itemText(2), QString("Containing"));
        // The visible text is translated but the data keeps the Portuguese word, so code that
        // reads the operator from the data works in any language.
        QCOMPARE(dlg->ComboBox2()->itemData(2).toString(), QString("Contendo"));
        session::setLanguage(2);
        QCoreApplication::processEvents();
        QCOMPARE(dlg->windowTitle(), QString("Búsqueda "));
        session::setLanguage(1);
        QCoreApplication::processEvents();
        QCOMPARE(dlg->windowTitle(), QString("Pesquisa "));
        QCOMPARE(dlg->B_Localiza()->toolTip(), QString("Localiza um registro"));
    }
};

// Supplies a main that creates the QApplication the widgets need before any test runs.
QTEST_MAIN(TestPesquisa)
#include "test_pesquisa.moc"
