// The producer invoice and its items, driven through the real windows over
// the demo plant: company 1 is in MS; order 10001 is producer 2001's
// (property 1001, MS), order 10003 producer 2003's (property 1004, GO, whose
// invoices carry the producer's CNPJ), order 10004 was received (18 bulls,
// 12 cows) and has an invoice with items, order 10013's settlement is closed.
#include "db/schema/check.h"
#include "support/telas.h"
#include "test_forms_fixture.h"

#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "db/schema/rows.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "forms/base/pesquisaglobal5.h"
#include "invoices/notafiscalprodutor.h"
#include "invoices/ordemcompradetalhenfp.h"
#include "invoices/ordemcompradetalhenfpitem.h"
#include "session/library.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using telas::componente;
using telas::digitaEm;

namespace {

// Leaves the focused box, as Tab would.
void sai(QWidget* form)
{
    // focusWidget gives the child that last took the focus inside this form, or null when none
    // did, in which case nothing happens. Clearing it sends the box its focus-out, which is when a
    // line edit reports that editing is finished, so call this before checking anything the screen
    // works out on leaving a box.
    if (QWidget* f = form->focusWidget())
        f->clearFocus();
}

// Finds the model by the number held in each entry's item data, not by the text shown, so a
// reworded list still works. Changing the model can also wipe the access key, so choose it before
// typing one.
void escolheModelo(QWidget* form, int modelo)
{
    auto* combo = componente<QComboBox>(form, "DBLookupComboBox1");
    combo->setFocus();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == modelo) {
            // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by
            // the user. The signal is therefore sent by hand, so that whatever the screen hangs on
            // a user's choice runs as well.
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    // QFAIL returns from this helper alone. The calling case is marked as failed but carries on
    // with the model it had.
    QFAIL("model not listed");
}

// Gives the single value of a one-row, one-column query. Values go in as named parameters, so
// `{{"n", 5}}` fills `:n` in the text.
QVariant valor(QSqlDatabase db, const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p); }

// Expected amounts are written with a decimal point and compared as decimals, so cents match
// exactly and no binary rounding of a double gets in. What is typed into the screens uses a comma
// instead.
Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

} // namespace

// All cases share one database, opened in initTestCase, and QtTest runs the slots in the order
// they are declared. What one case saves is still there for the next, so each uses its own invoice
// numbers, and a case that changes a setting puts it back or relies on init() to do so. A new case
// must follow both habits, or the row counts of the others go wrong.
class TestNotaFiscalProdutor : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Records the messages shown and answers them through its script. It exists between init() and
    // cleanup(), so helpers such as abreNova may use it without a null check as long as they are
    // called from a test slot.
    std::unique_ptr<fixture::Mensagens> mensagens;

    // The screen for a new invoice of an order, as the order screen opens it.
    std::unique_ptr<TF_OrdemCompraDetalheNFP> nova(qint64 ordem, qint64 pecuarista, qint64 propriedade,
                                                   const QString& uf)
    {
        // Only hands over the values; no window opens until abreNova calls NovoRegistro. The
        // caller owns the screen and can read its id after the window has closed.
        auto tela = std::make_unique<TF_OrdemCompraDetalheNFP>();
        tela->SetCodigo_Empresa(1);
        tela->SetId_Ordem_Compra_Gado(ordem);
        tela->SetCodigo_Pecuarista(pecuarista);
        // A date far from today on purpose: novaNota can then tell whether the screen took this
        // one or the server's clock.
        tela->SetData_Emissao(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
        // Zero stands for an order without a receipt; gravaCabecalho checks that it reaches the
        // table as NULL and not as 0.
        tela->SetId_Recebimento_Gado(0);
        tela->SetUf_Propriedade(uf);
        tela->SetId_Propriedade_Rural(propriedade);
        return tela;
    }

    // Opens it for a new invoice; fn acts on the open window and leaves it
    // open or closed.
    void abreNova(TF_OrdemCompraDetalheNFP* tela, std::function<void()> fn)
    {
        // The watcher has to be set before NovoRegistro, because that call does not return until
        // the modal window is done and fn must run while it is open. A QVERIFY failing inside fn
        // leaves fn only, and the rest of the case still runs.
        auto feito = fixture::quandoModal([&](QWidget*) { fn(); });
        session::guarded([&] { tela->NovoRegistro(tela->Q_NotaFiscal()); });
        // The flag stays false when no window came. The messages collected so far are printed
        // then, since a refusal to open shows up there.
        QVERIFY2(*feito, qPrintable(mensagens->textos().join('\n')));
    }

    // The counterpart of abreNova for a stored invoice: it goes through AlteraRegistro and passes
    // just company, order and invoice id, leaving producer and property to be read from the
    // record. The three ids must be set before the call, as the record is looked up by them.
    void abreExistente(TF_OrdemCompraDetalheNFP* tela, qint64 ordem, qint64 id, std::function<void()> fn)
    {
        tela->SetCodigo_Empresa(1);
        tela->SetId_Ordem_Compra_Gado(ordem);
        tela->SetId_Nota_Fiscal_Produtor(id);
        auto feito = fixture::quandoModal([&](QWidget*) { fn(); });
        session::guarded([&] { tela->AlteraRegistro(tela->Q_NotaFiscal()); });
        QVERIFY(*feito);
    }

    // Number, series and total of a new invoice, then "&Grava".
    void preencheEGrava(TF_OrdemCompraDetalheNFP* t, const QString& numero, const QString& serie, const QString& total)
    {
        // An empty text is allowed for each value and leaves that box blank, which is how the
        // cases provoke the refusals for a missing number or total.
        digitaEm(t, "DBEdit1", numero);
        digitaEm(t, "DBEdit8", serie);
        digitaEm(t, "DBEdit4", total);
        // A successful save closes the window and a refused one leaves it open, so callers tell
        // the two apart with isVisible() right after this.
        t->B_Grava()->trigger();
    }

    // Counts over all orders, so a number used by two cases would spoil both counts. An empty text
    // converts to 0 and would look for invoice number 0, so callers must not pass one.
    qint64 notas(const QString& numero)
    {
        return db::toInt64(
            valor(db, "SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE numero_nota_fiscal_produtor = :n",
                  {{"n", numero.toLongLong()}}));
    }

    // An item through the item screen: species, heads, total and rate.
    void item(TF_OrdemCompraDetalheNFP* t, const QString& especie, const QString& quantidade, const QString& total,
              const QString& aliquota, std::function<void(QWidget*)> antesDeGravar = {})
    {
        // Set before the click below, because the click opens the item window modally and returns
        // only once that window has closed.
        auto feito = fixture::quandoModal([&](QWidget* w) {
            digitaEm(w, "DBEdit1", especie);
            digitaEm(w, "DBEdit2", quantidade);
            digitaEm(w, "DBEdit3", total);
            digitaEm(w, "DBEdit5", aliquota);
            // Leaves the last box typed in, so that the unit price and tax worked out from these
            // values are up to date before antesDeGravar reads them.
            sai(w);
            // The check is optional; calling an empty std::function would throw, hence the test.
            if (antesDeGravar)
                antesDeGravar(w);
            // The cast is unchecked: this works only while the button opens a window derived from
            // TF_DetailGrid5.
            static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
        });
        // When this returns, the item window has come and gone, so the flag can be tested at once
        // and the header already reflects the item.
        componente<QToolButton>(t, "SpeedButton14")->click();
        QVERIFY(*feito);
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        // Opens the demo session for company 1. The name "nfp" is the key under which
        // cleanupTestCase closes it, so both must change together.
        db = telas::abreSessao("nfp", 1, true, {}, "GERENTE");
    }
    // QtTest calls this before each data row, not just before each slot, so every row starts with
    // its own message recorder and the default answers.
    void init()
    {
        mensagens = std::make_unique<fixture::Mensagens>();
        // Closing a new invoice asks whether to save it: no.
        mensagens->script = [](const msg::Shown& s) {
            // Answering No lets a case leave with close() and store nothing. Cases that need a
            // deletion to go ahead replace the script with one that says Yes.
            return s.kind == msg::Kind::Confirmation ? QMessageBox::No : QMessageBox::Ok;
        };
        // Puts back the country that timbrado changes to 5860. Without it the stamp panel would
        // stay in force for the cases after that one.
        db::execute(db, "UPDATE talmo.config_talmo SET codigo_pais_empresa = 55");
    }
    // QtTest calls this after a failed row too, so a replaced script does not leak into the next
    // row.
    void cleanup() { mensagens.reset(); }
    void cleanupTestCase() { telas::fechaSessao("nfp"); }

    // A new invoice: model 4, kind "NFP", no key, the server's time as issue
    // and entry dates whatever the order gave, and the operation nature by
    // the property's state.
    void novaNota_data()
    {
        // Both rows use the same property, 1001, and differ just in the state handed to the
        // screen. They show that the nature follows SetUf_Propriedade and is not looked up again
        // from the property.
        QTest::addColumn<QString>("uf");
        QTest::addColumn<int>("natureza");
        QTest::newRow("inside the company's state") << "MS" << 1101;
        QTest::newRow("outside") << "SP" << 2101;
    }
    void novaNota()
    {
        QFETCH(QString, uf);
        QFETCH(int, natureza);
        auto t = nova(10001, 2001, 1001, uf);
        // Taken before the window opens, so that the issue time can be bracketed between this
        // reading and one taken afterwards.
        const QDateTime antes = DataHoraServidor();
        abreNova(t.get(), [&] {
            Dataset* q = t->Q_NotaFiscal();
            QCOMPARE(q->State(), Dataset::dsInsert);
            QCOMPARE(q->FieldByName("Código Natureza Operação").AsInteger(), natureza);
            QCOMPARE(q->FieldByName("MODELO_DOCUMENTO_FISCAL").AsInteger(), 4);
            QCOMPARE(componente<QComboBox>(t.get(), "DBComboBox1")->currentText(), QString("NFP"));
            QVERIFY(!componente(t.get(), "DBEdit10ChaveAcesso")->isEnabled());
            const QDateTime emissao = q->FieldByName("Data Emissão").AsDateTime();
            // A second of slack on each side lets a time cut to whole seconds pass, while the 2020
            // date given by nova() falls far outside the range.
            QVERIFY(emissao >= antes.addSecs(-1) && emissao <= DataHoraServidor().addSecs(1));
            // Equality, not closeness: both dates must come from one reading of the clock. Two
            // separate readings could differ and fail here.
            QCOMPARE(q->FieldByName("Data Entrada").AsDateTime(), emissao);
            QCOMPARE(componente<QLabel>(t.get(), "L_Pecuarista")->text(), QString("JOÃO CARLOS PEREIRA"));
            QCOMPARE(componente<QLabel>(t.get(), "L_PropriedadeRural")->text(), QString("FAZENDA SÃO JOÃO"));
            // Hidden because init() set the country code to 55; timbrado covers the case where it
            // is shown.
            QVERIFY(!componente(t.get(), "PnlControleTimbrado")->isVisible());
            // Choosing the electronic invoice opens the key; going back clears it.
            escolheModelo(t.get(), 5);
            // The document kind follows the model: 4 gives NFP, 5 gives NFe.
            QCOMPARE(q->FieldByName("ESPECIE").AsString(), QString("NFe"));
            QVERIFY(componente(t.get(), "DBEdit10ChaveAcesso")->isEnabled());
            // A fragment of a key is enough here. It has to be typed and left, so that the field
            // really holds something before the model goes back; otherwise the null check below
            // would pass without any clearing.
            digitaEm(t.get(), "DBEdit10ChaveAcesso", "3526");
            sai(t.get());
            escolheModelo(t.get(), 4);
            QVERIFY(q->FieldByName("CHAVE_ACESSO").IsNull());
            QVERIFY(!componente(t.get(), "DBEdit10ChaveAcesso")->isEnabled());
            // The record is still an unsaved insert, so closing may ask whether to save; the
            // script's No drops it and the window goes away.
            t->close();
        });
        QVERIFY(!t->isVisible());
    }

    void naturezaNaoParametrizada()
    {
        // Only the nature for sales inside the state is emptied, which is why the screen below is
        // made with "MS", the company's own state.
        db::execute(db, "UPDATE talmo_pec.parametros SET natureza_dentro_estado = NULL WHERE codigo_empresa = 1");
        // Restores the parameter even when a check below returns early. Later cases open invoices
        // with "MS" and would all be refused without it.
        auto volta = qScopeGuard([&] {
            db::execute(db, "UPDATE talmo_pec.parametros SET natureza_dentro_estado = 1101 WHERE codigo_empresa = 1");
        });
        auto t = nova(10001, 2001, 1001, "MS");
        // This watcher is expected not to fire. Should a window appear after all, it closes it, so
        // the case fails at the check below and does not hang in a modal loop.
        auto abriu = telas::quandoModal([](QWidget* w) { w->close(); });
        // NovoRegistro gives up before showing a window, and the reason ends up among the recorded
        // messages.
        session::guarded([&] { t->NovoRegistro(t->Q_NotaFiscal()); });
        telas::esqueceEsperas(); // no window came; the watch must not outlive the case
        QVERIFY(!*abriu);
        QVERIFY(mensagens->textos().join('\n').contains("Natureza Operação Dentro do Estado não parametrizada!"));
    }

    // A saved invoice lands in the database with the producer's entity and
    // no receipt; each refusal keeps what was typed and writes nothing.
    void gravaCabecalho_data()
    {
        // Each row changes one thing from the saved one: no number, no total, or a property that
        // belongs to someone other than producer 2001. Whatever refusal appears can therefore be
        // put down to that one value.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("total");
        QTest::addColumn<qint64>("propriedade");
        QTest::addColumn<QString>("mensagem"); // empty: saved
        QTest::newRow("saved") << "700001"
                               << "1500,00" << qint64(1001) << "";
        QTest::newRow("no number") << ""
                                   << "1500,00" << qint64(1001) << "O número do documento fiscal deve ser informado ! ";
        QTest::newRow("no total") << "700002"
                                  << "" << qint64(1001) << "O valor do documento fiscal deve ser informado ! ";
        QTest::newRow("another producer's property")
            << "700003"
            << "10,00" << qint64(1003) << "Propriedade Rural inválida para o Pecuarista informado ! ";
    }
    void gravaCabecalho()
    {
        QFETCH(QString, numero);
        QFETCH(QString, total);
        QFETCH(qint64, propriedade);
        QFETCH(QString, mensagem);
        // The property comes in through the screen's setter, as from the order, so the mismatch
        // with the producer is found at saving and not while a box is being left.
        auto t = nova(10001, 2001, propriedade, "MS");
        abreNova(t.get(), [&] {
            preencheEGrava(t.get(), numero, "1", total);
            // Saving closes the window by itself, so the saved row has nothing more to do here and
            // is checked against the table after abreNova returns.
            if (mensagem.isEmpty()) {
                QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
                return;
            }
            QVERIFY(t->isVisible());
            // value(0) gives an empty text when nothing was recorded, so a missing message fails
            // the comparison and does not crash. The trailing blanks in the expected texts are
            // part of the messages.
            QCOMPARE(mensagens->textos().value(0), mensagem);
            QCOMPARE(componente<QLineEdit>(t.get(), "DBEdit1")->text(), numero);
            t->close();
        });
        if (mensagem.isEmpty()) {
            const qint64 id = t->ID_NOTA_FISCAL_PRODUTOR();
            // The table keeps the entity's id, 101, not the code 2001 by which the producer is
            // entered on the screen. The screen has to translate one into the other before saving.
            QCOMPARE(
                db::toInt64(valor(
                    db, "SELECT id_entidade FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                    {{"i", id}})),
                101);
            QVERIFY(
                valor(
                    db,
                    "SELECT id_recebimento_gado FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                    {{"i", id}})
                    .isNull());
            QCOMPARE(valor(db, "SELECT especie FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                           {{"i", id}})
                         .toString(),
                     QString("NFP"));
            // Typed as "1500,00" and compared as a number, so neither the comma nor the number of
            // decimals matters, just the amount.
            QCOMPARE(
                Decimal::fromVariant(
                    valor(db,
                          "SELECT valor_total FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                          {{"i", id}}))
                    .value(),
                dec("1500"));
        } else if (!numero.isEmpty()) {
            // The row without a number is left out, since its empty text would count invoices
            // numbered 0 and prove nothing.
            QCOMPARE(notas(numero), 0);
        }
    }

    // The series box keeps letters in upper case however they arrive: typed
    // at the end or in the middle (the cursor stays after the letter), or
    // pasted (past the box's ten characters the paste is cut there, without
    // a word); what is saved is what the box shows.
    void serieMaiuscula_data()
    {
        // A row starts from `antes` with the cursor at `cursor`, types `digitado` or pastes
        // `colado`, and expects `mostrado` with the cursor at `cursorDepois`. The cursor is
        // checked because rewriting the whole text in capitals would send it to the end.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("cursorDepois");
        QTest::newRow("typed") << "" << 0 << "ab1"
                               << ""
                               << "AB1" << 3;
        // One letter put between A and C must leave the cursor at 2, right after the B, and not at
        // 3, the end of the text.
        QTest::newRow("typed in the middle") << "AC" << 1 << "b"
                                             << ""
                                             << "ABC" << 2;
        // Accented letters must be raised as well: "çã" becomes "ÇÃ", which a conversion limited
        // to A to Z would leave as it was.
        QTest::newRow("accented") << "" << 0 << "çã"
                                  << ""
                                  << "ÇÃ" << 2;
        // Four characters go in at position 1, so the cursor ends at 1 + 4 = 5, in front of the Z.
        // The hyphen and the digit pass unchanged.
        QTest::newRow("pasted in the middle") << "AZ" << 1 << ""
                                              << "xy-2"
                                              << "AXY-2Z" << 5;
        // The box holds ten characters and already has one, so nine of the ten pasted fit:
        // "abcdefghi" goes in, "j" is lost, and the cursor stands at 10.
        QTest::newRow("pasted too long") << "A" << 1 << ""
                                         << "abcdefghij"
                                         << "AABCDEFGHI" << 10;
    }
    void serieMaiuscula()
    {
        QFETCH(QString, antes);
        QFETCH(int, cursor);
        QFETCH(QString, digitado);
        QFETCH(QString, colado);
        QFETCH(QString, mostrado);
        QFETCH(int, cursorDepois);
        auto t = nova(10001, 2001, 1001, "MS");
        // Static, so it goes on counting from row to row: the five rows save 880101 to 880105.
        // Each query by number then finds the invoice of its own row.
        static int vez = 0;
        const QString numero = QString::number(880100 + ++vez);
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", numero);
            auto* serie = componente<QLineEdit>(t.get(), "DBEdit8");
            digitaEm(t.get(), "DBEdit8", antes);
            // Has to come after the text is set, because typing into the box moves the cursor.
            serie->setCursorPosition(cursor);
            // Key by key, as the keyboard sends letters QTest's ASCII
            // clicks do not have.
            for (const QChar c : std::as_const(digitado)) {
                // The event carries no key code, just the text. QLineEdit inserts what the event's
                // text holds, so this works for letters that have no key constant of their own.
                QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(serie, &tecla);
            }
            if (!colado.isEmpty()) {
                // Goes through the real clipboard and the paste shortcut, so it takes the same
                // path as a user's paste and not that of setText.
                QGuiApplication::clipboard()->setText(colado);
                QTest::keySequence(serie, QKeySequence::Paste);
                QCoreApplication::processEvents(); // the refusal is told once the paste is over
            }
            QCOMPARE(serie->text(), mostrado);
            QCOMPARE(serie->cursorPosition(), cursorDepois);
            // Also holds for the paste that was cut: a message there would count as a failure.
            QVERIFY2(mensagens->textos().isEmpty(), qPrintable(mensagens->textos().join('\n')));
            digitaEm(t.get(), "DBEdit4", "10,00");
            t->B_Grava()->trigger();
            QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
        });
        // Compares the table with what the box showed, so capitals that exist on the screen alone
        // would be caught here.
        QCOMPARE(valor(db, "SELECT serie FROM talmo_pec.nota_fiscal_produtor WHERE numero_nota_fiscal_produtor = :n",
                       {{"n", numero.toLongLong()}})
                     .toString(),
                 mostrado);
    }

    // "&Novo" saves the invoice and goes on with the same one.
    void novo()
    {
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", "700011");
            digitaEm(t.get(), "DBEdit8", "1");
            digitaEm(t.get(), "DBEdit4", "10,00");
            // The id is known before the first save. The invoice already has its key while it is
            // being inserted, so the comparison after "Novo" can show that the same record is
            // still being worked on.
            const qint64 id = t->ID_NOTA_FISCAL_PRODUTOR();
            t->B_Novo()->trigger();
            QVERIFY2(mensagens->textos().isEmpty(), qPrintable(mensagens->textos().join('\n')));
            QVERIFY(t->isVisible());
            QCOMPARE(t->ID_NOTA_FISCAL_PRODUTOR(), id);
            // The move from dsInsert to dsEdit is what keeps the next save from adding a second
            // row; the count at the end confirms it.
            QCOMPARE(t->Q_NotaFiscal()->State(), Dataset::dsEdit);
            QCOMPARE(componente<QLineEdit>(t.get(), "DBEdit1")->text(), QString("700011"));
            t->close();
            // The save left nothing pending and the script would answer No anyway, so the window
            // closes without further steps.
            QVERIFY(!t->isVisible());
        });
        QCOMPARE(notas("700011"), 1);
    }

    // The order's guard runs first inside the invoice's save: a refusal
    // writes nothing and leaves the window open with what was typed; a
    // guard that lets it through sees the kind of write.
    void guardaDaOrdem()
    {
        auto t = nova(10001, 2001, 1001, "MS");
        // Collects one entry per call of the guard, including the call that refuses.
        QList<int> escritas;
        bool recusa = true;
        // The guard is set before the window opens and captures `recusa` by reference, so the same
        // guard can refuse first and let the next save through. It refuses by raising through
        // msg::fail; returning normally means yes.
        t->SetGuarda([&](TF_OrdemCompraDetalheNFP::EscritaNota e) {
            escritas << int(e);
            QVERIFY(db::inTransaction(db)); // inside the save's transaction
            if (recusa)
                msg::fail("O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada.");
        });
        abreNova(t.get(), [&] {
            preencheEGrava(t.get(), "700021", "1", "10,00");
            QVERIFY(t->isVisible());
            QCOMPARE(componente<QLineEdit>(t.get(), "DBEdit1")->text(), QString("700021"));
            QCOMPARE(notas("700021"), 0);
            // The second attempt uses the same window with nothing typed again, which shows that a
            // refusal does not damage the pending record.
            recusa = false;
            t->B_Grava()->trigger();
            QVERIFY(!t->isVisible());
        });
        QCOMPARE(notas("700021"), 1);
        // Two entries, both for an insert: after the refusal the record is still new, so the retry
        // must not be announced as a change.
        QCOMPARE(escritas,
                 (QList<int>{int(TF_OrdemCompraDetalheNFP::EscritaNota::Inclui),
                             int(TF_OrdemCompraDetalheNFP::EscritaNota::Inclui)}));
        QVERIFY(mensagens->textos().contains(
            "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada."));
    }

    // An unknown producer: its message, an empty property description and no
    // statement error.
    void pecuaristaDesconhecido()
    {
        // The screen starts with a valid producer, 2001, so the case also shows what remains of
        // the earlier one after a bad code is typed over it.
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit2", "9999");
            sai(t.get());
            // The whole list is compared, so a second message, such as an error from a failed
            // query, would fail here.
            QCOMPARE(mensagens->textos(), QStringList{"O Código selecionado não é um pecuarista válido! "});
            componente<TLookupField>(t.get(), "LF_PropriedadeRural")->Valida();
            // The property is still described after the refused code. The description disappears
            // only further down, once the entity field itself is emptied.
            QCOMPARE(componente<QLabel>(t.get(), "L_PropriedadeRural")->text(), QString("FAZENDA SÃO JOÃO"));
            // Emptied directly in the dataset, because the property lookup then has to run without
            // an entity. It must come out with no description and without raising.
            t->Q_NotaFiscal()->FieldByName("ID_ENTIDADE").Clear();
            componente<TLookupField>(t.get(), "LF_PropriedadeRural")->Valida();
            QCOMPARE(componente<QLabel>(t.get(), "L_PropriedadeRural")->text(), QString());
            // Still the one message from the producer's code, so looking up a property without an
            // entity stays silent.
            QCOMPARE(mensagens->textos().size(), 1);
            t->close();
        });
    }

    // The electronic invoice against its access key, typed through the key
    // box; producer 2003 invoices with its CNPJ from property 1004 (GO).
    void chaveNFe_data()
    {
        // The CNPJ in the producer's record and the one inside the key are given separately, so a
        // row can make them agree or differ. The remaining columns spoil one part at a time: the
        // check digit, the series or the number.
        QTest::addColumn<QString>("cnpjProdutor");
        QTest::addColumn<QString>("cnpjChave");
        QTest::addColumn<int>("digito"); // added to the key's check digit
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("numero");   // typed on the screen
        QTest::addColumn<QString>("mensagem"); // contained in the refusal; empty: saved
        // The helper takes the first twelve characters and completes the number with its check
        // digits, so the rows need no hand-made ones.
        const QString cnpj103 = schema::detail::cnpj("112233440001");
        // A CNPJ with letters among its first twelve characters. It makes the key itself
        // alphanumeric, so code that takes the key for a row of digits fails on these rows.
        const QString alfa = "12ABC34501DE35";
        QTest::newRow("valid") << cnpj103 << cnpj103 << 0 << "1"
                               << "4599"
                               << "";
        QTest::newRow("wrong check digit") << cnpj103 << cnpj103 << 1 << "1"
                                           << "4599"
                                           << "Chave de Acesso Inválida!";
        // The key is built for invoice 4599 while the screen says 4513, so the key is valid by
        // itself and just the comparison between the two can refuse it.
        QTest::newRow("number typed differently") << cnpj103 << cnpj103 << 0 << "1"
                                                  << "4513"
                                                  << "Número inválido";
        QTest::newRow("another producer's CNPJ") << cnpj103 << schema::detail::cnpj("223344550001") << 0 << "1"
                                                 << "4599"
                                                 << "informado na chave de acesso diverge do CNPJ/CPF cadastrado";
        // Letters are accepted as a series on an ordinary invoice, as serieMaiuscula shows. Here
        // the series has to be read as a number, and "A" is refused with a message saying so.
        QTest::newRow("series not a number") << cnpj103 << cnpj103 << 0 << "A"
                                             << "4599"
                                             << "'A' não é um valor inteiro válido";
        QTest::newRow("alphanumeric CNPJ") << alfa << alfa << 0 << "1"
                                           << "4599"
                                           << "";
        QTest::newRow("alphanumeric CNPJ, wrong check digit") << alfa << alfa << 1 << "1"
                                                              << "4599"
                                                              << "Chave de Acesso Inválida!";
        QTest::newRow("alphanumeric CNPJ, another producer's") << alfa << "12ABC34502DE35" << 0 << "1"
                                                               << "4599"
                                                               << "diverge";
    }
    void chaveNFe()
    {
        QFETCH(QString, cnpjProdutor);
        QFETCH(QString, cnpjChave);
        QFETCH(int, digito);
        QFETCH(QString, serie);
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        // Entity 103 is producer 2003. Each row sets the CNPJ it needs before the screen is
        // opened, so no row depends on the one before it.
        db::execute(db, "UPDATE talmo_pec.pecuarista SET cnpj = :c WHERE id_entidade = 103", {{"c", cnpjProdutor}});
        // Two rows save invoice 4599, the valid one and the alphanumeric one. Without this
        // deletion the second would meet the first one's invoice, and the refused rows, which
        // expect a count of 0, would find it too.
        db::execute(
            db,
            "DELETE FROM talmo_pec.nota_fiscal_produtor WHERE numero_nota_fiscal_produtor = 4599 AND id_ordem_compra_gado = 10003");
        // The key is built from the server's date and not the workstation's, since a new invoice
        // takes its issue date from the server as well. It carries model 55, series 1 and number
        // 4599.
        QString chave = schema::detail::accessKey(52, DataHoraServidor().date(), cnpjChave, 55, 1, 4599, 87654321);
        // Replaces the last of the 44 characters. The remainder keeps it a single digit: a 9 with
        // 1 added becomes 0, which is still wrong. With 0 added the key stays as it was.
        chave = chave.left(43) + QString::number((chave.right(1).toInt() + digito) % 10);
        auto t = nova(10003, 2003, 1004, "GO");
        abreNova(t.get(), [&] {
            // Must come before the key is typed, as the key box is disabled under the model a new
            // invoice starts with.
            escolheModelo(t.get(), 5);
            // Letters typed in lower case come out in upper case.
            digitaEm(t.get(), "DBEdit10ChaveAcesso", chave.toLower());
            preencheEGrava(t.get(), numero, serie, "100,00");
            if (mensagem.isEmpty()) {
                QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
                return;
            }
            // A part of the text is enough, and it may be in any of the messages; all of them are
            // joined before the search.
            QVERIFY2(mensagens->textos().join('\n').contains(mensagem), qPrintable(mensagens->textos().join('\n')));
            QVERIFY(t->isVisible());
            t->close();
        });
        // The key was typed in lower case and is compared with the upper-case original, so this
        // also proves that the capitals were stored and not merely displayed.
        if (mensagem.isEmpty())
            QCOMPARE(valor(db,
                           "SELECT chave_acesso FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                           {{"i", t->ID_NOTA_FISCAL_PRODUTOR()}})
                         .toString(),
                     chave);
        else
            QCOMPARE(notas(numero), 0);
        // Gives the producer its usual CNPJ back for the cases that follow.
        db::execute(db, "UPDATE talmo_pec.pecuarista SET cnpj = :c WHERE id_entidade = 103",
                    {{"c", schema::detail::cnpj("112233440001")}});
    }

    // Where the country code is 5860 the stamp is checked: an invoice issued
    // on the stamp's last valid day passes, one day later it does not.
    void timbrado_data()
    {
        // The validity is a number of days counted from today: 0 makes today the last valid day,
        // -1 makes it yesterday. The two rows stand on either side of the limit.
        QTest::addColumn<int>("diasValidade"); // validity relative to the issue date
        QTest::addColumn<bool>("aceita");
        QTest::newRow("valid through today") << 0 << true;
        QTest::newRow("expired yesterday") << -1 << false;
    }
    void timbrado()
    {
        QFETCH(int, diasValidade);
        QFETCH(bool, aceita);
        // Overrides what init() has just set, before the screen is made, so that it opens with the
        // stamp panel.
        db::execute(db, "UPDATE talmo.config_talmo SET codigo_pais_empresa = 5860");
        // Counted from the server's date, because the invoice's issue date comes from there. With
        // the workstation's date the limit could be a day off around midnight.
        db::execute(db, "UPDATE talmo_fis.controle_timbrado SET data_validade = :d WHERE id_controle_timbrado = 1",
                    {{"d", DataHoraServidor().date().addDays(diasValidade)}});
        // A number for each outcome, so the accepted invoice of the first row cannot be counted as
        // one wrongly saved by the second.
        const QString numero = aceita ? "700101" : "700102";
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            QVERIFY(componente(t.get(), "PnlControleTimbrado")->isVisible());
            digitaEm(t.get(), "DBETimbrado", "14512365");
            sai(t.get());
            QVERIFY2(mensagens->textos().isEmpty(), qPrintable(mensagens->textos().join('\n')));
            // What is typed is the stamp's number; leaving the box looks it up and puts the id of
            // its record, 1, into the invoice. The expiry does not matter at this point, only at
            // saving.
            QCOMPARE(t->Q_NotaFiscal()->FieldByName("ID_CONTROLE_TIMBRADO").AsInteger(), 1);
            preencheEGrava(t.get(), numero, "1", "10,00");
            if (aceita) {
                QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
                return;
            }
            // Just the fixed beginning is compared, since the text goes on after the bracket.
            QVERIFY2(mensagens->textos().value(0).startsWith("A Data de Emissão da Nota ("),
                     qPrintable(mensagens->textos().join('\n')));
            t->close();
        });
        QCOMPARE(notas(numero), aceita ? 1 : 0);
    }

    // Items A and B with their exact figures; the header follows; deleting B
    // leaves the total, and the screen will not close until it is corrected.
    void itens()
    {
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", "700201");
            digitaEm(t.get(), "DBEdit8", "1");
            // The header starts at zero, so the totals further down can have come only from the
            // items.
            digitaEm(t.get(), "DBEdit4", "0");
            // 12% of 1234.75 is exactly 148.17. The unit price is 1234.75 / 10 = 123.475, halfway
            // between two cents, and goes to 123.48 because 8 is the even digit.
            item(t.get(), "1", "10", "1234,75", "12", [](QWidget* w) {
                QCOMPARE(componente<QLineEdit>(w, "DBEdit6")->text(), QString("148,17"));
                QCOMPARE(componente<QLineEdit>(w, "DBEdit_Unitario")->text(), QString("123,48"));
            });
            item(t.get(), "2", "4", "500,50", "7", [](QWidget* w) {
                // 125.125: half to even.
                QCOMPARE(componente<QLineEdit>(w, "DBEdit_Unitario")->text(), QString("125,12"));
                QCOMPARE(componente<QLineEdit>(w, "DBEdit6")->text(), QString("35,03")); // 35.035 truncated
            });
            QVERIFY2(mensagens->textos().isEmpty(), qPrintable(mensagens->textos().join('\n')));
            Dataset* q = t->Q_NotaFiscal();
            // 1234.75 + 500.50 = 1735.25. Nothing was typed into the header, so saving an item is
            // what raised it.
            QCOMPARE(q->FieldByName("Valor Total").AsDecimal(), dec("1735.25"));
            QCOMPARE(q->FieldByName("BASE_CALCULO_ICMS").AsDecimal(), dec("1735.25"));
            // The sum of the items' taxes as already cut to cents: 148.17 + 35.03 = 183.20. Adding
            // the uncut values would give 183.205, so the order of cutting and adding matters.
            QCOMPARE(q->FieldByName("Valor Icms").AsDecimal(), dec("183.20"));
            // The rate of the last item walked, in the grid's order.
            t->Q_ItemNotaFiscal()->Last();
            QCOMPARE(q->FieldByName("Alíquota ICMS").AsDecimal(),
                     t->Q_ItemNotaFiscal()->FieldByName("ALIQUOTA_ICMS").AsDecimal());
            const qint64 id = t->ID_NOTA_FISCAL_PRODUTOR();
            // The stored header has followed too, although the invoice's own save button has not
            // been used since the items were added.
            QCOMPARE(
                Decimal::fromVariant(
                    valor(db,
                          "SELECT valor_total FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                          {{"i", id}}))
                    .value(),
                dec("1735.25"));
            QCOMPARE(componente<QLineEdit>(t.get(), "DBEdit4")->text(), QString("1.735,25"));

            // Delete B.
            QVERIFY(t->Q_ItemNotaFiscal()->Locate("Quantidade", 4));
            // The deletion needs a Yes. The script goes back to No right afterwards, so that the
            // close below is not answered with a save.
            mensagens->script = [](const msg::Shown& s) {
                return s.kind == msg::Kind::Confirmation ? QMessageBox::Yes : QMessageBox::Ok;
            };
            // Acts on the item the dataset stands on, which is why B was located first, by its
            // quantity of 4.
            componente<QToolButton>(t.get(), "SpeedButton16")->click();
            QCOMPARE(
                db::toInt64(valor(
                    db, "SELECT COUNT(*) FROM talmo_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                    {{"i", id}})),
                1);
            // Adding an item raises the total but deleting one does not lower it; from here on the
            // header exceeds the items by B's 500.50.
            QCOMPARE(q->FieldByName("Valor Total").AsDecimal(), dec("1735.25"));
            mensagens->script = [](const msg::Shown& s) {
                return s.kind == msg::Kind::Confirmation ? QMessageBox::No : QMessageBox::Ok;
            };

            // Empties the log, so that the list compared below holds nothing but what closing
            // produced.
            msg::clearLog();
            t->close();
            QVERIFY(t->isVisible());
            // 1234,75 is what item A alone comes to, and 1735,25 is the total left over from both.
            // The amounts appear here without the thousands point that the total's box shows.
            QCOMPARE(
                mensagens->textos(),
                QStringList{"O Total dos Itens (R$ 1234,75) não confere com o Valor Total da Nota (R$ 1735,25)! "});
            // Corrected, it saves and closes.
            digitaEm(t.get(), "DBEdit4", "1234,75");
            t->B_Grava()->trigger();
            QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
        });
    }

    // No heads: the unit price is 0, not a division error.
    void quantidadeZero()
    {
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", "700301");
            digitaEm(t.get(), "DBEdit4", "0");
            // Written out and not done through item(), since this window must be closed without
            // saving and its boxes change twice.
            auto feito = fixture::quandoModal([&](QWidget* w) {
                digitaEm(w, "DBEdit1", "1");
                digitaEm(w, "DBEdit2", "0");
                digitaEm(w, "DBEdit3", "100,00");
                sai(w);
                QCOMPARE(componente<QLineEdit>(w, "DBEdit_Unitario")->text(), QString("0,00"));
                // An empty quantity is a case of its own, null and not zero. The total is changed
                // along with it, so the 0,00 read afterwards belongs to new input.
                digitaEm(w, "DBEdit2", "");
                digitaEm(w, "DBEdit3", "90,00");
                sai(w);
                QCOMPARE(componente<QLineEdit>(w, "DBEdit_Unitario")->text(), QString("0,00"));
                // The item is pending, so closing asks whether to save it and gets the default No.
                w->close();
            });
            componente<QToolButton>(t.get(), "SpeedButton14")->click();
            QVERIFY(*feito);
            // Only the question on closing the unsaved item.
            QCOMPARE(mensagens->textos(), QStringList{"Dados alterados. Deseja gravar o registro?"});
            t->close();
        });
    }

    // Leaving the item's species code: an inactive species is refused with
    // its name and the focus stays on the code; an active one shows its name.
    void especieDoItem_data()
    {
        // `mensagem` and `nome` exclude each other: a refused code gives a message and no name, an
        // accepted one a name and no message.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("nome");
        QTest::newRow("inactive") << "6"
                                  << "Atenção! Esta espécie BEZERRO está inativado no sistema!"
                                  << "";
        QTest::newRow("active") << "3"
                                << ""
                                << "NOVILHA";
    }
    void especieDoItem()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, nome);
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", "700351");
            digitaEm(t.get(), "DBEdit4", "0");
            auto feito = fixture::quandoModal([&](QWidget* w) {
                digitaEm(w, "DBEdit1", codigo);
                sai(w);
                // The empty list expected for the active species makes sure that it passes without
                // any message.
                QCOMPARE(mensagens->textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
                QCOMPARE(t->Q_ItemNotaFiscal()->FieldByName("Espécie").AsString(), nome);
                // Compares two truth values, so it checks both directions: the focus must stay on
                // the code when it was refused and must have left it when it was accepted.
                QCOMPARE(w->focusWidget() == componente<QWidget>(w, "DBEdit1"), !mensagem.isEmpty());
                // A refused code would refuse the closing too.
                digitaEm(w, "DBEdit1", "1");
                // Leaving the valid code lets the check pass, after which the window can close and
                // the item is dropped.
                sai(w);
                w->close();
            });
            componente<QToolButton>(t.get(), "SpeedButton14")->click();
            QVERIFY(*feito);
            t->close();
        });
    }

    // The item is not stored (its key is taken): neither is the total it
    // raised, in the database or on the screen.
    void itemNaoGravadoNaoSomaNoTotal()
    {
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", "700401");
            digitaEm(t.get(), "DBEdit8", "1");
            digitaEm(t.get(), "DBEdit4", "0");
            // One good item first, which brings the total to 200. A total wrongly raised by the
            // next item would read 500.
            item(t.get(), "1", "2", "200,00", "12");
            const qint64 id = t->ID_NOTA_FISCAL_PRODUTOR();
            // The key the next item will take is already used.
            const qint64 proximo = ProximoSequencial("talmo_pec.sq_item_nota_fiscal_produtor") + 1;
            // Asking for the sequence's next value uses it up, so the item will draw the one after
            // it: if 41 came back, the item gets 42, and that is the key inserted here. The
            // blocking row goes under another invoice, so that this one's items and totals are not
            // touched by it.
            db::execute(
                db,
                "INSERT INTO talmo_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, "
                "id_especie_gado, quantidade, valor) SELECT :p, MIN(id_nota_fiscal_produtor), 1, 1, 1 "
                "FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor <> :i",
                {{"p", proximo}, {"i", id}});
            // Drops what came before, so that the check for a message further down can be met only
            // by the failed save.
            msg::clearLog();
            auto feito = fixture::quandoModal([&](QWidget* w) {
                digitaEm(w, "DBEdit1", "2");
                digitaEm(w, "DBEdit2", "3");
                digitaEm(w, "DBEdit3", "300,00");
                static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
                QVERIFY(w->isVisible()); // refused
                w->close();              // and dropped
            });
            componente<QToolButton>(t.get(), "SpeedButton14")->click();
            QVERIFY(*feito);
            QVERIFY(!mensagens->textos().isEmpty());
            // Raising the total and storing the item must succeed or fail together. The 200 here
            // means that the header was taken back along with the item.
            QCOMPARE(
                Decimal::fromVariant(
                    valor(db,
                          "SELECT valor_total FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                          {{"i", id}}))
                    .value(),
                dec("200"));
            // The dataset in memory must be taken back as well. Otherwise the screen would show
            // 500 and the next save would write it.
            QCOMPARE(t->Q_NotaFiscal()->FieldByName("Valor Total").AsDecimal(), dec("200"));
            QCOMPARE(t->Q_ItemNotaFiscal()->RecordCount(), 1);
            msg::clearLog();
            // Works again after the failure: one item of 200 and a header of 200 agree, so the
            // window saves and closes.
            t->B_Grava()->trigger();
            QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
        });
        // A transaction left open by the failed item would be noticed here, after the window is
        // gone.
        QVERIFY(!db::inTransaction(db));
    }

    // A locked invoice (closed settlement) whose stored total differs from
    // its items: read-only, the message, and the window still closes.
    void notaBloqueadaFecha()
    {
        // Takes the order's lowest invoice id, so the case works with one definite invoice however
        // many there are.
        const qint64 id = db::toInt64(valor(
            db,
            "SELECT MIN(id_nota_fiscal_produtor) FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 10013"));
        // One cent is enough to make the totals differ. It is written straight into the table,
        // since the screen refuses to change a locked invoice.
        db::execute(
            db,
            "UPDATE talmo_pec.nota_fiscal_produtor SET valor_total = valor_total + 0.01 WHERE id_nota_fiscal_produtor = :i",
            {{"i", id}});
        TF_OrdemCompraDetalheNFP t;
        abreExistente(&t, 10013, id, [&] {
            QVERIFY(t.NotaBloqueada());
            QVERIFY(!t.B_Grava()->isEnabled());
            QVERIFY(!t.B_Novo()->isEnabled());
            QVERIFY(componente<QLineEdit>(&t, "DBEdit4")->isReadOnly());
            QVERIFY(!componente(&t, "SpeedButton14")->isEnabled());
            // In itens() the same difference keeps the window open until the total is corrected.
            // Here it cannot be corrected, so the user is told and let out.
            t.close();
            QVERIFY(!t.isVisible());
        });
        // Exactly one: the difference is reported once, without a question about saving.
        QCOMPARE(mensagens->textos().size(), 1);
        QVERIFY(mensagens->textos().value(0).startsWith("O Total dos Itens (R$ "));
    }

    // "&Gerar Itens " turns what the order received into items; with the
    // company parameter off it only saves the header.
    void itensAutomaticos_data()
    {
        // `itens` is the number of items expected: order 10004 received bulls and cows, which
        // makes two, or none when the parameter is off.
        QTest::addColumn<int>("parametro");
        QTest::addColumn<int>("itens");
        QTest::newRow("parameter on") << 1 << 2;
        QTest::newRow("parameter off") << 0 << 0;
    }
    void itensAutomaticos()
    {
        QFETCH(int, parametro);
        QFETCH(int, itens);
        // Set before the screen is created, so that it works with the row's value from the start.
        db::execute(db, "UPDATE talmo_pec.parametros SET itens_recebido_automatico = :p WHERE codigo_empresa = 1",
                    {{"p", parametro}});
        auto t = nova(10004, 2008, 1010, "MS");
        abreNova(t.get(), [&] {
            digitaEm(t.get(), "DBEdit1", QString::number(700500 + parametro));
            digitaEm(t.get(), "DBEdit8", "1");
            digitaEm(t.get(), "DBEdit4", "0");
            // Expected to save the header in both rows, as the count of one invoice below
            // confirms; the parameter decides only about the items.
            componente<QToolButton>(t.get(), "SpeedButton7")->click();
            QCOMPARE(t->Q_ItemNotaFiscal()->RecordCount(), itens);
            // The grid's model is checked apart from the dataset, so items that were created but
            // do not appear on the screen are noticed.
            QCOMPARE(componente<TDBGrid>(t.get(), "DBGrid1")->model()->rowCount(), itens);
            QVERIFY(notas(QString::number(700500 + parametro)) == 1);
            if (itens) {
                t->Q_ItemNotaFiscal()->First();
                QCOMPARE(
                    t->Q_ItemNotaFiscal()->FieldByName("Quantidade").AsInteger() +
                        [&] {
                            t->Q_ItemNotaFiscal()->Next();
                            return t->Q_ItemNotaFiscal()->FieldByName("Quantidade").AsInteger();
                        }(),
                    30);
            }
            // From here each message gets Ok, so no question asked while closing is answered with
            // No.
            mensagens->script = [](const msg::Shown& s) { return QMessageBox::Ok; };
            t->close();
            if (t->isVisible()) { // the totals differ: the header is corrected to the items (no value yet)
                t->B_Grava()->trigger();
            }
        });
        // Leaves the parameter on, the state the later cases expect.
        db::execute(db, "UPDATE talmo_pec.parametros SET itens_recebido_automatico = 1 WHERE codigo_empresa = 1");
    }

    // Certificates are written as they are posted; one without a number is
    // not.
    void atestados()
    {
        const qint64 id = db::toInt64(valor(
            db,
            "SELECT MIN(id_nota_fiscal_produtor) FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 10004"));
        // Queries again at each call, so it shows what is in the table at that moment, not what
        // the screen believes.
        auto conta = [&] {
            return db::toInt64(
                valor(db, "SELECT COUNT(*) FROM talmo_pec.atestado_sanitario WHERE id_nota_fiscal_produtor = :i",
                      {{"i", id}}));
        };
        const qint64 antes = conta();
        TF_OrdemCompraDetalheNFP t;
        abreExistente(&t, 10004, id, [&] {
            componente<QTabWidget>(&t, "PageControl1")->setCurrentIndex(1);
            auto* grade = componente<TDBGrid>(&t, "DBGrid2");
            QCOMPARE(grade->model()->rowCount(), int(antes));
            // Without a number: not saved.
            componente<QToolButton>(&t, "SpeedButton2")->click();
            // The three buttons work together: SpeedButton2 adds a row, SpeedButton5 posts it and
            // SpeedButton6 removes it.
            componente<QToolButton>(&t, "SpeedButton5")->click();
            // The refused row is still being inserted, and the table count stays as it was.
            QCOMPARE(conta(), antes);
            // Typed into the grid's number cell.
            QCOMPARE(t.Q_AtestadoSanitario()->State(), Dataset::dsInsert);
            // Discards the pending row, so that the next click starts a fresh one.
            componente<QToolButton>(&t, "SpeedButton6")->click();
            componente<QToolButton>(&t, "SpeedButton2")->click();
            // Adding a row is expected to put the cursor in the number cell by itself; the heading
            // compared below verifies that before anything is typed.
            const QModelIndex celula = grade->currentIndex();
            QCOMPARE(grade->model()->headerData(celula.column(), Qt::Horizontal).toString(),
                     QString("Atestados Sanitários"));
            grade->edit(celula);
            // Gives the editor that edit() has just opened in the cell, or null if the cell cannot
            // be edited. Typing goes straight to it, so the window need not have the keyboard
            // focus.
            QWidget* editor = grade->indexWidget(celula);
            QVERIFY(editor);
            QTest::keyClicks(editor, "GTA-MS 999001");
            // Pressed while the cell's editor is still open, so posting has to take over the typed
            // text without Enter or a change of cell.
            componente<QToolButton>(&t, "SpeedButton5")->click();
            // The invoice has not been saved at this point: certificates go to the table by
            // themselves.
            QCOMPARE(conta(), antes + 1);
            QCOMPARE(
                valor(
                    db,
                    "SELECT MAX(numero_atestado) FROM talmo_pec.atestado_sanitario WHERE id_nota_fiscal_produtor = :i AND numero_atestado LIKE 'GTA-MS 999%'",
                    {{"i", id}})
                    .toString(),
                QString("GTA-MS 999001"));
            // Deleted at once as well.
            componente<QToolButton>(&t, "SpeedButton6")->click();
            // A confirmation would be answered No by the current script, so the removal goes
            // through without one.
            QCOMPARE(conta(), antes);
            t.close();
        });
    }

    // An invoice with items cannot be deleted; without them it can.
    void excluiNota()
    {
        const qint64 id = db::toInt64(valor(
            db,
            "SELECT MIN(id_nota_fiscal_produtor) FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 10004"));
        // Yes to each confirmation, since an answer of No would stop the deletion before the rule
        // about items is reached.
        mensagens->script = [](const msg::Shown& s) {
            return s.kind == msg::Kind::Confirmation ? QMessageBox::Yes : QMessageBox::Ok;
        };
        {
            TF_OrdemCompraDetalheNFP t;
            t.SetCodigo_Empresa(1);
            // Loads the invoice without showing a window, so no modal watcher is needed around the
            // deletion.
            t.AbreNotaFiscal(id);
            session::guarded([&] { t.ExcluiRegistro(t.Q_NotaFiscal(), true); });
        }
        // The refusal is the second text in the log: one came before it and was answered by the
        // script.
        QCOMPARE(
            mensagens->textos().value(1),
            QString(
                "Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente novamente!"));
        QCOMPARE(db::toInt64(
                     valor(db, "SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                           {{"i", id}})),
                 1);

        // Removed directly in the table; what is tested is the deletion of the invoice, not that
        // of its items.
        db::execute(db, "DELETE FROM talmo_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                    {{"i", id}});
        {
            // A new screen, so that it reads the invoice again and does not go by the items the
            // first one had loaded.
            TF_OrdemCompraDetalheNFP t;
            t.SetCodigo_Empresa(1);
            t.AbreNotaFiscal(id);
            // Starts as false, so an exception caught on the way counts as not deleted.
            bool excluiu = false;
            session::guarded([&] { excluiu = t.ExcluiRegistro(t.Q_NotaFiscal(), true); });
            QVERIFY(excluiu);
        }
        QCOMPARE(db::toInt64(
                     valor(db, "SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i",
                           {{"i", id}})),
                 0);
    }

    // An NF-e shows its access key through the key's mask and its money
    // with decimal commas.
    void formatosDaNota()
    {
        // The dataset is used without a screen. It has this object as its parent and would live
        // until the end of the run, so the case deletes it itself.
        Dataset* q = notafiscal::criaNotaFiscal(db, this);
        notafiscal::aplicaFormatos(*q, 1);
        q->setParam("ID_NOTA_FISCAL_PRODUTOR",
                    valor(db,
                          "SELECT MIN(id_nota_fiscal_produtor) FROM talmo_pec.nota_fiscal_produtor "
                          "WHERE id_ordem_compra_gado = 10010 AND especie = 'NFe'"));
        q->Open();
        QVERIFY(q->RecordCount() >= 1);
        QCOMPARE(q->FieldByName("ESPECIE").AsString(), QString("NFe"));
        const QString chave = q->FieldByName("CHAVE_ACESSO").AsString();
        // The mask splits the key's 44 characters into groups of 2, 4, 2, 3, 3, 4, 2, 2, 3, 9, 9
        // and 1. Only the displayed text has the separators; AsString gives the bare key.
        QCOMPARE(q->FieldByName("CHAVE_ACESSO").DisplayText(),
                 chave.mid(0, 2) + "-" + chave.mid(2, 4) + "-" + chave.mid(6, 2) + "." + chave.mid(8, 3) + "."
                     + chave.mid(11, 3) + "/" + chave.mid(14, 4) + "-" + chave.mid(18, 2) + "-" + chave.mid(20, 2) + "-"
                     + chave.mid(22, 3) + "-" + chave.mid(25, 9) + "-" + chave.mid(34, 9) + "-" + chave.mid(43, 1));
        QVERIFY(q->FieldByName("Valor Total").DisplayText().contains(','));
        delete q;
    }

    // The transit permit's block: hidden while the company does not keep
    // it; typed on a new invoice, a refused save writes nothing and keeps
    // it; saved with the invoice, reopened, changed, deleted with it.
    // The permit's codes kept in a table of the plant are searched there:
    // the code chosen is written into the box, its description shown beside
    // it, and the code saved with the permit.
    void blocoGtaPesquisas_data()
    {
        // A row names the box, the code to pick in the search, a query for the description
        // expected beside it and the table column where the code must end up.
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao"); // a statement giving it, or empty
        QTest::addColumn<QString>("coluna");
        // No query here: the state's box is expected to show no description.
        QTest::newRow("state") << "DBEdit_GtaUf"
                               << "GO"
                               << ""
                               << "uf_emissao";
        // The set-up links this code to the species with the lowest id, so the description
        // expected is that species' own name.
        QTest::newRow("species") << "DBEdit_GtaEspecie"
                                 << "BUBALINA"
                                 << "SELECT descricao FROM talmo_pec.especie_gado WHERE id_especie_gado = "
                                    "(SELECT MIN(id_especie_gado) FROM talmo_pec.especie_gado)"
                                 << "especie";
        QTest::newRow("origin holding")
            << "DBEdit_GtaOrigem"
            << "EXP-7788"
            << "SELECT descricao FROM talmo_pec.propriedade_rural WHERE id_propriedade_rural = 1001"
            << "codigo_origem";
        QTest::newRow("destination establishment")
            << "DBEdit_GtaDestino"
            << "SIF 4321"
            << "SELECT razao_social FROM talmo_fis.empresa WHERE codigo_empresa = 1"
            << "codigo_destino";
    }
    void blocoGtaPesquisas()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, coluna);
        // Cleared first, so that each row starts from exactly the settings inserted next, whatever
        // ran before it.
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, gta_campos, estabelecimento_gta) "
                    "VALUES (1, 1, 'SIF 4321')");
        db::execute(db, "DELETE FROM talmo_pec.especie_gado_gta");
        db::execute(db,
                    "INSERT INTO talmo_pec.especie_gado_gta (id_especie_gado, especie_gta) "
                    "SELECT MIN(id_especie_gado), 'BUBALINA' FROM talmo_pec.especie_gado");
        db::execute(db, "DELETE FROM talmo_pec.propriedade_rural_exploracao");
        db::execute(db,
                    "INSERT INTO talmo_pec.propriedade_rural_exploracao (id_propriedade_rural, codigo_exploracao) "
                    "VALUES (1001, 'EXP-7788')");
        // Empties the set-up tables again even after a failed check, because blocoGta begins by
        // expecting the permit block to be hidden.
        auto limpa = qScopeGuard([&] {
            db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
            db::execute(db, "DELETE FROM talmo_pec.especie_gado_gta");
            db::execute(db, "DELETE FROM talmo_pec.propriedade_rural_exploracao");
            // The other permit cases count every permit row.
            db::execute(db,
                        "DELETE FROM talmo_pec.gta_nota_fiscal_produtor WHERE id_nota_fiscal_produtor IN "
                        "(SELECT id_nota_fiscal_produtor FROM talmo_pec.nota_fiscal_produtor "
                        "WHERE numero_nota_fiscal_produtor BETWEEN 880200 AND 880299)");
        });
        // Looked up now, after the set-up, because the species and the company are read from the
        // plant and not written into the test.
        const QString esperada = descricao.isEmpty() ? QString() : valor(db, descricao).toString();
        static int vez = 0;
        // The four rows use 880201 to 880204, inside the range whose permits the clean-up above
        // deletes. Numbers outside it would leave permits behind.
        const QString numero = QString::number(880200 + ++vez);
        bool listou = false;
        QString mostrado, descrito;
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            // The permit's page has to be in front first, as a box on a hidden page does not take
            // the focus.
            componente<QTabWidget>(t.get(), "PageControl1")->setCurrentWidget(componente(t.get(), "Panel_Gta"));
            auto* box = componente<QLineEdit>(t.get(), qPrintable(caixa));
            // The key press below is meant for the focused box, and a box truly has the focus only
            // while its window is the active one.
            QApplication::setActiveWindow(box->window());
            box->setFocus();
            // Must be set before F3 is pressed, because the search window opens within that key
            // press.
            telas::quandoPesquisa([&](TF_PesquisaGlobal5* d) {
                // Stops on the matching row, so that OK takes the record the query stands on. If
                // the code is not listed the loop runs to the end and `listou` stays false.
                for (d->Query()->First(); !d->Query()->Eof(); d->Query()->Next())
                    if (d->Query()->Fields(0).AsString() == codigo) {
                        listou = true;
                        break;
                    }
                d->B_OKClick();
            });
            QTest::keyClick(box, Qt::Key_F3);
            mostrado = box->text();
            // The box sits inside its lookup field, which holds the description. It is read now
            // because the window is closed by the save that follows.
            descrito = qobject_cast<TLookupField*>(box->parentWidget())->Descricao();
            preencheEGrava(t.get(), numero, "1", "10,00");
            QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
        });
        QVERIFY(listou);
        QCOMPARE(mostrado, codigo);
        QCOMPARE(descrito, esperada);
        // A column name cannot be a bound parameter, so it is put into the text from the data row;
        // the invoice number is bound as usual.
        QCOMPARE(
            valor(db,
                  QString("SELECT g.%1 FROM talmo_pec.gta_nota_fiscal_produtor g JOIN talmo_pec.nota_fiscal_produtor n "
                          "ON n.id_nota_fiscal_produtor = g.id_nota_fiscal_produtor "
                          "WHERE n.numero_nota_fiscal_produtor = :n")
                      .arg(coluna),
                  {{"n", numero.toLongLong()}})
                .toString(),
            codigo);
    }

    void blocoGta()
    {
        // Reads one column of the invoice's permit afresh at each call. The name goes into the
        // statement as text, so it has to come from this case's own constants.
        const auto gta = [&](const char* coluna, qint64 id) {
            return valor(db,
                         QString("SELECT %1 FROM talmo_pec.gta_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :i")
                             .arg(coluna),
                         {{"i", id}});
        };
        // Asks whether the tab itself is visible. The panel's own visibility would not do, as a
        // page that is merely behind another one is hidden too.
        const auto abaVisivel = [](TF_OrdemCompraDetalheNFP* t) {
            auto* abas = componente<QTabWidget>(t, "PageControl1");
            return abas->isTabVisible(abas->indexOf(componente(t, "Panel_Gta")));
        };
        // Having no settings row at all counts as not keeping the permit.
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        {
            auto t = nova(10001, 2001, 1001, "MS");
            // Starts as true, so the case fails if the window never opened and nothing was read.
            bool visivel = true;
            abreNova(t.get(), [&] {
                visivel = abaVisivel(t.get());
                t->close();
            });
            QVERIFY(!visivel);
        }
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, gta_campos) VALUES (1, 1)");
        auto limpa = qScopeGuard([&] { db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa"); });

        // Filled in while the window is open and used by the rest of the case to find the permit.
        qint64 id = 0;
        auto t = nova(10001, 2001, 1001, "MS");
        abreNova(t.get(), [&] {
            QVERIFY(abaVisivel(t.get()));
            auto* abas = componente<QTabWidget>(t.get(), "PageControl1");
            QCOMPARE(abas->tabText(abas->indexOf(componente(t.get(), "Panel_Gta"))), QString("GTA"));
            abas->setCurrentWidget(componente(t.get(), "Panel_Gta"));
            digitaEm(t.get(), "DBEdit_GtaSerie", "A");
            digitaEm(t.get(), "DBEdit_GtaNumero", "123456");
            digitaEm(t.get(), "DBEdit_GtaUf", "MS");
            digitaEm(t.get(), "DBEdit_GtaEspecie", "BOVINA");
            auto* finalidade = componente<QComboBox>(t.get(), "DBComboBox_GtaFinalidade");
            finalidade->setFocus();
            // findText gives -1 if the purpose is not listed, which empties the choice; the
            // comparison of the stored values would then show it missing.
            finalidade->setCurrentIndex(finalidade->findText("ABATE"));
            emit finalidade->activated(finalidade->currentIndex());
            digitaEm(t.get(), "DBEdit_GtaOrigem", "5000123");
            digitaEm(t.get(), "DBEdit_GtaDestino", "SIF1234");
            digitaEm(t.get(), "DBEdit_GtaEmissao", "02/01/2020 03:04");
            digitaEm(t.get(), "DBEdit_GtaValidade", "05/01/2020 03:04");
            digitaEm(t.get(), "DBEdit_GtaMachos13_24", "10");
            digitaEm(t.get(), "DBEdit_GtaFemeasAcima36", "5");
            // The box starts out ticked, so one click turns it off and the stored value becomes 0.
            componente<QCheckBox>(t.get(), "DBCheckBox_GtaEletronica")->click(); // paper
            sai(t.get());
            // No total: refused, nothing written, the permit still typed.
            msg::clearLog();
            // The empty total makes the header fail while the permit is complete, so nothing but
            // the header can be the reason for the refusal.
            preencheEGrava(t.get(), "700081", "1", "");
            QVERIFY(t->isVisible());
            QCOMPARE(mensagens->textos().value(0), QString("O valor do documento fiscal deve ser informado ! "));
            // Counts the whole table, so permits left by other cases would break it;
            // blocoGtaPesquisas removes its own for that reason.
            QCOMPARE(db::toInt64(valor(db, "SELECT COUNT(*) FROM talmo_pec.gta_nota_fiscal_produtor")), 0);
            QCOMPARE(componente<QLineEdit>(t.get(), "DBEdit_GtaNumero")->text(), QString("123456"));
            digitaEm(t.get(), "DBEdit4", "10,00");
            t->B_Grava()->trigger();
            QVERIFY2(!t->isVisible(), qPrintable(mensagens->textos().join('\n')));
            id = t->ID_NOTA_FISCAL_PRODUTOR();
        });
        // The values are gathered as texts and compared in one go. The age group machos_0_12 was
        // not filled in and must be stored as 0, not as null.
        QStringList gravado;
        for (const char* c : {"serie", "numero", "uf_emissao", "eletronica", "especie", "finalidade", "codigo_origem",
                              "codigo_destino", "machos_0_12", "machos_13_24", "femeas_acima_36"})
            gravado << gta(c, id).toString();
        QCOMPARE(gravado,
                 QStringList({"A", "123456", "MS", "0", "BOVINA", "ABATE", "5000123", "SIF1234", "0", "10", "5"}));
        QCOMPARE(gta("data_validade", id).toDateTime(), QDateTime(QDate(2020, 1, 5), QTime(3, 4)));
        QVERIFY(!gta("id_gta_nota_fiscal_produtor", id).isNull());

        // Reopened: the boxes show what was stored; a change is saved over it.
        TF_OrdemCompraDetalheNFP outra;
        // Read inside the window and compared after it has closed, so a difference does not cut
        // the callback short with the window open.
        QString numero, machos;
        bool papel = false;
        abreExistente(&outra, 10001, id, [&] {
            numero = componente<QLineEdit>(&outra, "DBEdit_GtaNumero")->text();
            machos = componente<QLineEdit>(&outra, "DBEdit_GtaMachos13_24")->text();
            papel = !componente<QCheckBox>(&outra, "DBCheckBox_GtaEletronica")->isChecked();
            componente<QTabWidget>(&outra, "PageControl1")->setCurrentWidget(componente(&outra, "Panel_Gta"));
            digitaEm(&outra, "DBEdit_GtaMachos13_24", "12");
            sai(&outra);
            outra.B_Grava()->trigger();
            QVERIFY2(!outra.isVisible(), qPrintable(mensagens->textos().join('\n')));
        });
        QCOMPARE(numero, QString("123456"));
        QCOMPARE(machos, QString("10"));
        QVERIFY(papel);
        QCOMPARE(gta("machos_13_24", id).toInt(), 12);
        // Still one: saving the reopened invoice changed its permit and did not add another.
        QCOMPARE(db::toInt64(valor(db, "SELECT COUNT(*) FROM talmo_pec.gta_nota_fiscal_produtor")), 1);

        // An invoice saved with its block left empty writes no permit.
        auto vazia = nova(10001, 2001, 1001, "MS");
        // The block is visible here but nothing is typed into it, so the count below must not
        // move.
        abreNova(vazia.get(), [&] { preencheEGrava(vazia.get(), "700082", "1", "10,00"); });
        QCOMPARE(db::toInt64(valor(db, "SELECT COUNT(*) FROM talmo_pec.gta_nota_fiscal_produtor")), 1);

        // Deleted with its invoice.
        mensagens->script = [](const msg::Shown& s) {
            return s.kind == msg::Kind::Confirmation ? QMessageBox::Yes : QMessageBox::Ok;
        };
        TF_OrdemCompraDetalheNFP exclui;
        exclui.SetCodigo_Empresa(1);
        exclui.AbreNotaFiscal(id);
        bool excluiu = false;
        session::guarded([&] { excluiu = exclui.ExcluiRegistro(exclui.Q_NotaFiscal(), true); });
        QVERIFY2(excluiu, qPrintable(mensagens->textos().join('\n')));
        // Zero in the whole table: the one permit left belonged to this invoice and went with it,
        // without being deleted separately.
        QCOMPARE(db::toInt64(valor(db, "SELECT COUNT(*) FROM talmo_pec.gta_nota_fiscal_produtor")), 0);
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        // Gathers each misfit before failing, so one run reports the complete list with table,
        // column, key, value and problem. It has to remain the last slot, because it examines what
        // the others have stored.
        QStringList fora;
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

// Supplies main() with the application object the widgets need. The class is declared in a .cpp,
// so its moc output has to be included after it.
QTEST_MAIN(TestNotaFiscalProdutor)
#include "test_notafiscalprodutor.moc"
