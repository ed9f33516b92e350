/*
 * Feeds error messages to the error dialog and checks what it shows, what it copies and which ones
 * open the list of accounting inconsistencies instead. Hooks stand at the point of showing for
 * both windows and record into the fixture's members, which init empties before each case. The
 * single dialog instance, the attached data module and one database are shared by all cases, and
 * Qt Test runs them in declaration order. Cases that replace a hook, detach the session or drop a
 * table therefore affect the ones below them.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/errordialog.h"
#include "session/guard.h"
#include "session/messages.h"
#include "support/testdb.h"
#include "talmo_version.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include "talmo_version.h"

// The error dialog, driven offscreen: what it shows, what it copies, and the
// accounting inconsistency branch.
class TestErrorDialog : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QStringList shown;     // Memo1 of each time the dialog was shown
    QStringList technical; // sMensagemTecnica of each time
    int listShown = 0;
    // Rows in the list's dataset at its last showing, as read by the hook; hooks installed later
    // in the run may count the showing without updating this.
    int listRows = 0;

    void exec(const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); }
    // Counts the rows of every company and date, so a row left behind by one case changes the
    // count in the next.
    int inconsistencies()
    {
        return db::selectValue(db, "SELECT COUNT(*) FROM talmo_fis.inconsistencia_contabilizacao").toInt();
    }
    // Company, key and document are the same for each row; the cases tell rows apart by date,
    // especie and text.
    void addInconsistency(const QDate& day, const QString& especie, const QString& descricao)
    {
        exec(
            "INSERT INTO talmo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro) "
            "VALUES (1, :d, 'CH-1', :e, 'DOC-9', :t)",
            {{"d", day}, {"e", especie}, {"t", descricao}});
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("errordialog");
        // Translation looks its texts up through this global, so it must exist and be attached
        // before the first Translate.
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Um')");
        // The pattern only has to occur within the raw text: 'ORA-00001' also matches "ORA-00001:
        // unique constraint (...) violated".
        exec(
            "INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (1, 'ORA-00001', 'Este registro já existe.\nVerifique o código.')");
        exec(
            "INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (2, 'ctb_online', 'Falha na contabilização.')");
        TF_Erro::setShowHook([this](TF_Erro& d) {
            shown << d.Memo1->toPlainText();
            technical << d.sMensagemTecnica;
        });
        TF_ProcessarContabilizacaoInconsistencia::setShowHook([this](TF_ProcessarContabilizacaoInconsistencia& f) {
            ++listShown;
            listRows = f.Q_Inconsistencia->RecordCount();
        });
    }
    void cleanupTestCase()
    {
        // Both hooks may hold a pointer to this fixture, so they are removed before anything is
        // torn down.
        TF_Erro::setShowHook(nullptr);
        TF_ProcessarContabilizacaoInconsistencia::setShowHook(nullptr);
        delete F_Erro;
        delete DataModule_Library;
        DataModule_Library = nullptr;
        // The data module attached to this connection is already gone; emptying the member
        // releases the fixture's own handle before the database is dropped.
        db = QSqlDatabase();
        testdb::drop("errordialog");
    }
    void init()
    {
        // Runs before each data row too, which lets a case compare the whole list with a single
        // expected entry.
        shown.clear();
        technical.clear();
        listShown = listRows = 0;
    }

    void layout()
    {
        TF_Erro& d = TF_Erro::instance();
        // cleanupTestCase deletes the dialog through the global, so the global and instance() must
        // be the same object.
        QCOMPARE(F_Erro, &d);
        QCOMPARE(d.windowTitle(), QString("Mensagem"));
        QVERIFY(d.Memo1->isReadOnly());
        QCOMPARE(d.findChild<QPlainTextEdit*>("Memo1"), d.Memo1);
        QCOMPARE(d.findChild<QToolButton*>("SpeedButton1")->text(), QString("&OK"));
        QCOMPARE(d.findChild<QMenu*>("PopupMenu1"), d.PopupMenu1);
        QCOMPARE(d.findChild<QAction*>("Copiarinformaestcnicas1")->text(), QString("Copiar informações técnicas"));
        QCOMPARE(d.findChild<QAction*>("Fechar1")->shortcut(), QKeySequence(Qt::Key_Return));
    }

    void translatedTextShown_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("translated") << "ORA-00001: unique constraint (TALMO_PEC.PK_X) violated"
                                    << "Este registro já existe.\nVerifique o código.";
        QTest::newRow("nothing matches: the raw text") << "Falha ao gravar o lote"
                                                       << "Falha ao gravar o lote";
        QTest::newRow("ctb_online in lower case is an ordinary error") << "erro ctb_online no lote"
                                                                       << "Falha na contabilização.";
    }
    void translatedTextShown()
    {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        // A pending row is needed for the check to mean anything: with an empty table the list
        // would stay closed even if the accounting branch were taken.
        addInconsistency(QDate(2026, 1, 2), "NF", "pendente");
        // The statement given as second argument must not reach the technical message, which is
        // compared with the raw text alone.
        TF_Erro::instance().Translate(db::Error(raw, "INSERT INTO x VALUES (:A)"));
        QCOMPARE(shown, QStringList{expected});
        QCOMPARE(technical, QStringList{raw});
        QCOMPARE(listShown, 0);
        QCOMPARE(inconsistencies(), 1); // the accounting rows are not touched
        // init does not empty this table; without the delete the next data row would count 2.
        exec("DELETE FROM talmo_fis.inconsistencia_contabilizacao");
    }

    void installedAsTheHandler()
    {
        session::setErrorHandler(&TF_Erro::Handle);
        session::guarded([] { throw db::Error("ORA-00001 em outra tela"); });
        session::guarded([] { msg::abort(); }); // a silent abort is never reported
        session::guarded([] { throw std::runtime_error("falha comum"); });
        session::setErrorHandler(nullptr);
        // Three guarded calls give two entries: the first translated, the abort skipped, the last
        // shown as thrown because no pattern matches it.
        QCOMPARE(shown, (QStringList{"Este registro já existe.\nVerifique o código.", "falha comum"}));
    }

    void copyAfterTwoErrorsCopiesTheSecond()
    {
        TF_Erro& d = TF_Erro::instance();
        // This error is translated and the next is not, so any text kept from the first would
        // stand out in the copy.
        d.Translate(QString("ORA-00001 primeiro"));
        d.Translate(QString("segundo erro\ncom duas linhas"));
        QGuiApplication::clipboard()->clear();
        d.Copiarinformaestcnicas1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("****** Mensagem Exibida ******\nsegundo erro\ncom duas linhas\n\n"
                         "****** Mensagem Técnica ******\nsegundo erro\ncom duas linhas\n"
                         "\n****** Versão ******\ntalmo-recebimento " TALMO_VERSION "\n"));
        d.Translate(QString("ORA-00001 terceiro"));
        d.Copiarinformaestcnicas1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("****** Mensagem Exibida ******\nEste registro já existe.\nVerifique o código.\n\n"
                         "****** Mensagem Técnica ******\nORA-00001 terceiro\n"
                         "\n****** Versão ******\ntalmo-recebimento " TALMO_VERSION "\n"));
    }

    void accountingBranchShowsTheList()
    {
        routines::setEmpresa(db, 1);
        // The later date goes in first, so finding CT at the top proves the sort. The 300
        // characters exceed the 250 that the list's DESCRICAO field returns.
        addInconsistency(QDate(2026, 1, 3), "NF", QString(300, 'x'));
        addInconsistency(QDate(2026, 1, 2), "CT", "conta sem vínculo");
        QString company, period, report;
        // This hook captures locals by reference; it is replaced at the end of the case, before
        // they go out of scope.
        TF_ProcessarContabilizacaoInconsistencia::setShowHook([&](TF_ProcessarContabilizacaoInconsistencia& f) {
            ++listShown;
            listRows = f.Q_Inconsistencia->RecordCount();
            QCOMPARE(f.windowTitle(), QString("Inconsistências Contábeis"));
            QCOMPARE(f.L_Total->text(), QString("Total:2"));
            f.Q_Inconsistencia->First();
            QCOMPARE(f.Q_Inconsistencia->FieldByName("ESPECIE").AsString(), QString("CT")); // ordered by date
            f.Q_Inconsistencia->Next();
            QCOMPARE(f.Q_Inconsistencia->FieldByName("DESCRICAO").AsString().size(), 250);
            TF_ProcessarContabilizacaoInconsistencia::setPrintHook(
                [&](QTextDocument& doc) { report = doc.toPlainText(); });
            f.B_Imprime->click();
            TF_ProcessarContabilizacaoInconsistencia::setPrintHook(nullptr);
            company = f.QRL_Empresa;
            period = f.QRL_Periodo;
        });
        TF_Erro::instance().Translate(QString("ORA-20999: CTB_ONLINE lançamento rejeitado"));
        QCOMPARE(listShown, 1);
        QCOMPARE(listRows, 2);
        QVERIFY(shown.isEmpty());       // the error dialog itself is not shown
        QCOMPARE(inconsistencies(), 0); // cleaned up afterwards
        // The period runs from today to today, whatever the dates of the rows listed, here 2 and 3
        // January 2026.
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(company, QString("FRIGORÍFICO UM"));
        QCOMPARE(period, today + " a " + today);
        QVERIFY(report.contains("FRIGORÍFICO UM"));
        QVERIFY(report.contains(today + " a " + today));
        QVERIFY(report.contains("conta sem vínculo"));
        TF_ProcessarContabilizacaoInconsistencia::setShowHook(
            [this](TF_ProcessarContabilizacaoInconsistencia&) { ++listShown; });
    }

    // Relies on the cases above leaving the table empty.
    void accountingBranchWithoutRowsOpensNothing()
    {
        TF_Erro::instance().Translate(QString("CTB_ONLINE"));
        QCOMPARE(listShown, 0);
        QVERIFY(shown.isEmpty());
    }

    void accountingCleanUpRunsWhenTheListFails()
    {
        addInconsistency(QDate(2026, 1, 3), "NF", "a");
        // Throws where the list would be shown, to prove that the rows are deleted on the failure
        // path as well.
        TF_ProcessarContabilizacaoInconsistencia::setShowHook(
            [](TF_ProcessarContabilizacaoInconsistencia&) { throw db::Error("falha ao abrir a lista"); });
        TF_Erro::instance().Translate(QString("CTB_ONLINE"));
        TF_ProcessarContabilizacaoInconsistencia::setShowHook(
            [this](TF_ProcessarContabilizacaoInconsistencia&) { ++listShown; });
        QCOMPARE(inconsistencies(), 0);
        QCOMPARE(shown, QStringList{"falha ao abrir a lista"}); // the failure is reported, not lost
    }

    // Drops the table of texts for good, so a case that needs a translation must be declared above
    // this one.
    void lookupFailureShowsTheRawText()
    {
        // The session is gone: nothing to translate with.
        DataModule_Library->Attach(QSqlDatabase());
        TF_Erro::instance().Translate(QString("ORA-03113: end-of-file on communication channel"));
        QCOMPARE(shown, QStringList{"ORA-03113: end-of-file on communication channel"});
        // The accounting branch without a session: reported, nothing escapes.
        TF_Erro::instance().Translate(QString("CTB_ONLINE"));
        QCOMPARE(shown.size(), 2);
        // Attached again so that the next failure comes from the missing table and not from the
        // missing session.
        DataModule_Library->Attach(db);

        // The lookup statement itself fails.
        exec("DROP TABLE talmo.mensagem_erro");
        shown.clear();
        TF_Erro::instance().Translate(QString("ORA-00001 sem tabela de textos"));
        QCOMPARE(shown, QStringList{"ORA-00001 sem tabela de textos"});
    }

    void nothingEscapesTheHandler()
    {
        TF_Erro::setShowHook([](TF_Erro&) { throw std::runtime_error("a janela falhou"); });
        TF_Erro::instance().Translate(QString("qualquer erro")); // noexcept: an escape would end the test
        // Handle is called directly with an exception pointer, the form in which an installed
        // handler receives it, while the show hook still throws.
        TF_Erro::Handle(std::make_exception_ptr(std::runtime_error("outro")));
        TF_Erro::setShowHook([this](TF_Erro& d) { shown << d.Memo1->toPlainText(); });
        // The same dialog instance must still work after two failed showings.
        TF_Erro::instance().Translate(QString("depois"));
        QCOMPARE(shown, QStringList{"depois"});
    }
};

QTEST_MAIN(TestErrorDialog)
#include "test_errordialog.moc"
