// The documentation and signature check driven as a gate clerk would:
// the real check screen and login dialog offscreen, real users of the
// database, and what was stored read back.
#include "db/schema/check.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "db/schema/demo_conferencia.h"
#include "db/test_integra_fixture.h"
#include "forms/base/dbcontrols.h"
#include "receiving/cartaoassinatura.h"
#include "receiving/checkcpf.h"
#include "receiving/conferenciadocumentacao.h"
#include "receiving/loginordemcompra.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPainter>
#include <QPushButton>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using telas::mensagens;
using telas::quando;

namespace {

// Roles are shared by every database of the server, and the program drops
// its user at the end: a name of this process's own, so a run of it beside
// another (another tree's) never loses its user half-way.
const QString kUsuario = QStringLiteral("conf_teste_%1").arg(QCoreApplication::applicationPid());
// Kept in lower case because the login's password box turns what is typed into lower case: a
// password with a capital in it could never be matched from that dialog.
const QString kSenha = QStringLiteral("cartao2026");

// Encodes a small plain image in memory, in the format named. Two calls with the same format have
// to give the same bytes: cartoesDeMesmoNome() compares a written file with a fresh call.
QByteArray imagem(const char* formato)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return out;
}

// Ready-made bytes, since Qt reads GIF but does not write it, so imagem() cannot produce this one.
QByteArray gif() { return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="); }

QByteArray pdf()
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before the bytes are returned. The
        // PDF is only complete once both are finished, so returning from inside would hand over a
        // cut-off document.
        QPdfWriter w(&b);
        QPainter p(&w);
        p.drawText(200, 200, QStringLiteral("Cartão de assinatura"));
    }
    return out;
}

// Gives the active modal widget only when its type, object name and visibility all match, else
// null. It serves both as the condition a step waits for and as the lookup inside the step. While
// the login covers the check screen, asking for the check screen gives null, so steps meant for
// that screen hold back.
template <class T> T* modal(const char* nome)
{
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    return w && w->objectName() == QLatin1String(nome) && w->isVisible() ? w : nullptr;
}

} // namespace

// The tests queue their steps with quando() before they call ConferirAssinatura(), because that
// call runs a modal screen and returns only when the screen closes. Each step waits for its own
// window. A test that opens the screen must therefore also queue something that closes it: a
// confirmation that succeeds, or cancela(). Results are read from the form and from the database
// after the call returns.
class TestConferenciaDocumentacao : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Messages of the exceptions that reach the session's error handler, in order of arrival.
    // init() empties it, so a test sees only its own.
    QStringList erros;

    QVariant valor(const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p); }

    // Fills the check screen once it shows, then confirms; the login (when
    // it shows) is answered with user and password, or cancelled when the
    // password is empty.
    void preenche(const QString& nome, const QString& cpf, bool recusar = false, bool motivo = false)
    {
        // The motive is looked at only when recusar is true. Passing recusar without motivo leaves
        // the refusal with no reason chosen, which is the case the last row of
        // recusasDaConfirmacao_data() needs.
        quando([] { return modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao"); },
               [=] {
                   // Looked up again because the condition's pointer is not handed on to the step.
                   auto* f = modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao");
                   QTest::keyClicks(f->findChild<QLineEdit*>("DBEdit_Nome"), nome);
                   auto* edCpf = f->findChild<QLineEdit*>("DBEdit_CPF");
                   // The CPF box has an input mask, so typing starts wherever the cursor stands.
                   // Focus comes first and then the cursor goes to the start; otherwise the digits
                   // could land in the middle of the mask.
                   edCpf->setFocus();
                   edCpf->home(false);
                   QTest::keyClicks(edCpf, cpf);
                   if (recusar) {
                       f->findChild<QCheckBox*>("DBCheckBox1")->click();
                       if (motivo) {
                           auto* c = f->findChild<TDBLookupComboBox*>("DBLookupComboBox_Motivo");
                           // Setting the index from code does not send activated(), which Qt keeps
                           // for a choice made by the user. It is sent by hand so that whatever
                           // listens for the user's choice runs as well.
                           c->setCurrentIndex(0);
                           emit c->activated(0);
                       }
                   }
               });
    }
    void login(const QString& senha, const QString& usuario = kUsuario)
    {
        // Once active: its activation fills the user box first.
        quando(
            [] {
                auto* l = modal<TF_LoginOrdemCompra>("F_LoginOrdemCompra");
                return l && l->isActiveWindow();
            },
            [=] {
                auto* l = modal<TF_LoginOrdemCompra>("F_LoginOrdemCompra");
                // Escape goes to the dialog itself and closes it without a login. Control then
                // returns to the check screen, which is still open.
                if (senha.isEmpty()) {
                    QTest::keyClick(l, Qt::Key_Escape);
                    return;
                }
                auto* u = l->findChild<QLineEdit*>("E_Usuario");
                // Replaces the whole text, since activation has already put the session's user
                // there. The password below is typed key by key instead, so that the box's change
                // to lower case takes part in the test.
                u->setText(usuario);
                QTest::keyClicks(l->findChild<QLineEdit*>("E_Senha"), senha);
                QTest::keyClick(l->findChild<QLineEdit*>("E_Senha"), Qt::Key_Return);
            });
    }
    // Queued after login() in the tests, yet it acts first: login() waits for a dialog that only
    // appears once this button is clicked. The click does not return until that dialog has been
    // answered.
    void confirma()
    {
        quando([] { return modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao"); },
               [] {
                   QTest::mouseClick(
                       modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao")
                           ->findChild<QPushButton*>("SpeedButton1"),
                       Qt::LeftButton);
               });
    }
    // Closes the screen after a confirmation that was refused. Without it ConferirAssinatura()
    // would not return. It cannot act while the login is up, because the check screen is not the
    // active modal widget then.
    void cancela()
    {
        quando([] { return modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao"); },
               [] {
                   QTest::mouseClick(
                       modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao")
                           ->findChild<QPushButton*>("SpeedButton2"),
                       Qt::LeftButton);
               });
    }
    // Counts every stored check of the order, accepted or refused, so zero means that nothing at
    // all was written.
    int conferencias(qint64 ordem)
    {
        return int(db::toInt64(
            valor("SELECT COUNT(*) FROM talmo_pec.recebimento_gado_assinatura WHERE id_ordem_compra_gado = :o",
                  {{"o", ordem}})));
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::anexaSessao("conferencia_doc", "ana");
        // A real database user, so the login dialog is tested against the server's own answer.
        // cleanupTestCase() drops it.
        routines::createUser(db, kUsuario, kSenha);

        // Comes first because the rows below refer to entity 100, while this method itself adds
        // only entity 101.
        fx::base(db);
        fx::insert(db, "talmo_ven.entidade",
                   {{"id_entidade", 101}, {"codigo_entidade", 101}, {"nome", "Sem Cartão"}, {"ativa", 1}});
        fx::insert(db, "talmo_mat.fornecedor",
                   {{"codigo_fornecedor", 7100}, {"razao_social", "João Pecuarista"}, {"id_entidade", 100}});
        fx::insert(db, "talmo_mat.fornecedor",
                   {{"codigo_fornecedor", 7101}, {"razao_social", "Sem Cartão"}, {"id_entidade", 101}});
        fx::insert(db, "talmo_pec.pecuarista", {{"id_pecuarista", 31}, {"id_entidade", 100}});
        fx::insert(db, "talmo_pec.pecuarista", {{"id_pecuarista", 32}, {"id_entidade", 101}});
        // Producer 31 gets two cards. 602 has the higher id but a date in 2020, and 601 has no
        // date. loginCertoGrava() expects 601 in the stored check, so choosing the card by highest
        // id would fail there.
        fx::insert(db, "talmo_pec.pecuarista_assinatura",
                   {{"id_pecuarista_assinatura", 602},
                    {"id_pecuarista", 31},
                    {"cartao_assinatura_nome", "antigo.png"},
                    {"data_vigencia", QDate(2020, 1, 1)}});
        fx::insert(db, "talmo_pec.pecuarista_assinatura",
                   {{"id_pecuarista_assinatura", 601},
                    {"id_pecuarista", 31},
                    {"cartao_assinatura_nome", "cartao.png"},
                    {"cartao_assinatura_arquivo", imagem("PNG")}});
        // Filled by position below, so the order of the fields matters. Destino{2, 1, 1, 2, 1} is
        // id 2, needs the check, downgrades on refusal, priority 2, active.
        struct Destino {
            int id, exige, rebaixa, prioridade, ativo;
        };
        // Set so that a downgrade from 2 has one right answer. 1 needs no check but has priority
        // 1, ahead of 2; 4 needs a check; 5 is inactive. That leaves 3. Changing a flag or a
        // priority here changes what recusaComRebaixamento() must expect.
        for (const Destino& d : {Destino{1, 0, 0, 1, 1}, Destino{2, 1, 1, 2, 1}, Destino{3, 0, 0, 3, 1},
                                 Destino{4, 1, 0, 4, 1}, Destino{5, 0, 0, 5, 0}})
            fx::insert(db, "talmo_pec.destino_abate",
                       {{"id_destino_abate", d.id},
                        {"descricao", QString("Destino %1").arg(d.id)},
                        {"exige_conferencia_assinatura", d.exige},
                        {"rebaixa_procedencia_lote_aut", d.rebaixa},
                        {"prioridade", d.prioridade},
                        {"tipo_destino", "P"},
                        {"ativo", d.ativo}});
        // Reason 1 comes before reason 2 both by id and by text, so the first row that preenche()
        // picks is reason 1 under either order.
        fx::insert(db, "talmo_pec.motivo_recusa_documentacao",
                   {{"id_motivo_recusa_documentacao", 1}, {"motivo", "ASSINATURA DIVERGENTE"}});
        fx::insert(db, "talmo_pec.motivo_recusa_documentacao",
                   {{"id_motivo_recusa_documentacao", 2}, {"motivo", "DOCUMENTAÇÃO INCOMPLETA"}});

        // 8001: needs no check; 8002: checked, refusals downgrade; 8003:
        // checked, no downgrade; 8004: its producer has no card.
        for (const auto& [ordem, destino] :
             {std::pair{8001, 1}, std::pair{8002, 2}, std::pair{8003, 4}, std::pair{8004, 2}}) {
            fx::ordem(db, ordem);
            db::execute(db,
                        "UPDATE talmo_pec.ordem_compra_gado SET id_destino_abate = :d WHERE id_ordem_compra_gado = :o",
                        {{"d", destino}, {"o", ordem}});
        }
        // Moves the order to entity 101, which is supplier 7101 and producer 32. No card was
        // inserted for that producer.
        db::execute(
            db,
            "UPDATE talmo_pec.ordem_compra_gado SET id_entidade_proprietario = 101 WHERE id_ordem_compra_gado = 8004");

        // The exception is thrown again to find out its type. db::Error is tried first so that its
        // own message() is kept. Tests then check the list: loginCertoGrava() wants it empty,
        // falhaAoGravar() wants exactly one entry.
        session::setErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const db::Error& x) {
                erros << x.message();
            } catch (const std::exception& x) {
                erros << QString::fromUtf8(x.what());
            }
        });
        // Answers every message with Ok, so none of them waits for a click in an unattended run.
        // The texts are still recorded for the tests to compare.
        msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
    }
    // Also runs when initTestCase() stopped early, so the user is dropped only if a connection was
    // opened. The script and the handler go first; the handler captures this object and must not
    // outlive it.
    void cleanupTestCase()
    {
        msg::clearScript();
        session::setErrorHandler({});
        if (db.isValid())
            routines::dropUser(db, kUsuario);
        // Qt expects no copy of a connection to be left when the connection is removed, so the
        // member is emptied before the session is let go.
        db = QSqlDatabase();
        telas::largaSessao("conferencia_doc");
    }
    // Gives each test, and each data row, the same start: no receipts, no checks, and lots 1 and 2
    // of order 8002 at destination 2. Suppliers, cards and destinations are not reset here, so a
    // test that changes them has to put them back itself.
    void init()
    {
        // Receipts go before checks because a receipt can point to a check, as receipt 850 does to
        // check 9001.
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado");
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado_assinatura");
        db::execute(db, "DELETE FROM talmo_pec.lote_abate");
        for (int lote : {1, 2})
            fx::insert(db, "talmo_pec.lote_abate",
                       {{"id_lote_abate", lote}, {"id_ordem_compra_gado", 8002}, {"id_destino_abate", 2}});
        msg::clearLog();
        erros.clear();
        // The count of wrong passwords outlives the dialog that caused it. Without this, the
        // failures of one test would add to those of the next and could start a wait there.
        TentativasLogin::limpa();
        // esperaAposSenhasErradas() installs a clock that refers to one of its local variables. It
        // has to be taken out before another test asks for the time, since that variable is gone
        // by then.
        TentativasLogin::setRelogio({});
    }
    void cleanup()
    {
        // Nothing left open: a modal that a failed test left behind is
        // closed, and steps it never reached are dropped.
        telas::esqueceEsperas();
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        // A transaction left open would take in the deletes and inserts of the next init(), and a
        // later rollback would undo them.
        QVERIFY(!db::inTransaction(db));
    }

    // Order 8001 goes to destination 1, which needs no check. No step is queued, so the call has
    // to return by itself: the receipt is allowed, the screen is never shown and no check is
    // stored.
    void naoExigida()
    {
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8001);
        QVERIFY(f.inserir_recebimento());
        QVERIFY(!f.conferencia_exigida());
        QVERIFY(!f.isVisible());
        QCOMPARE(conferencias(8001), 0);
    }

    // Destination 2 needs the check, but producer 32 has no card to compare with. The answer comes
    // without the screen opening, and the receipt is refused. The message joins the supplier's
    // code and name, here 7101 and Sem Cartão.
    void semCartaoVigente()
    {
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8004);
        QVERIFY(!f.inserir_recebimento());
        QCOMPARE(mensagens(),
                 QStringList{"O fornecedor 7101-Sem Cartão não possui Cartão de Assinatura Vigente! "
                             "Verifique o Cadastro de Entidades - Pecuarista!"});
    }

    // Each refusal keeps the screen open with nothing stored.
    void recusasDaConfirmacao_data()
    {
        // Each row has one thing wrong and the rest right, so the expected message can only come
        // from that one rule. A name of three spaces counts as no name.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("recusar");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem nome") << "   "
                                  << "12345678909" << false << "Informe o Nome do Responsável Legal!";
        QTest::newRow("sem cpf") << "Maria Souza"
                                 << "" << false << "Informe o CPF do Responsável Legal!";
        QTest::newRow("cpf inválido") << "Maria Souza"
                                      << "12345678900" << false << "CPF inválido !";
        // Six digits leave the mask partly filled. That is reported as an invalid CPF, not as a
        // missing one.
        QTest::newRow("cpf incompleto") << "Maria Souza"
                                        << "123456" << false << "CPF inválido !";
        QTest::newRow("recusa sem motivo") << "Maria Souza"
                                           << "12345678909" << true << "Informe o motivo da recusa!";
    }
    void recusasDaConfirmacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, cpf);
        QFETCH(bool, recusar);
        QFETCH(QString, mensagem);
        preenche(nome, cpf, recusar);
        confirma();
        cancela();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        // Comparing the whole list also proves that the confirmation stops at one message and that
        // cancelling adds none.
        QCOMPARE(mensagens(), QStringList{mensagem});
        QVERIFY(!f.inserir_recebimento());
        QCOMPARE(conferencias(8002), 0);
    }

    void cpfSoComAMascara()
    {
        // What the box holds when nothing was typed into its mask.
        quando([] { return modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao"); },
               [] {
                   auto* f = modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao");
                   QTest::keyClicks(f->findChild<QLineEdit*>("DBEdit_Nome"), "Maria Souza");
                   // Written straight into the field, since typing cannot produce this text. It is
                   // not an empty string, and regraCpf() shows that TCheckCPF accepts a text of
                   // literals alone, so the screen has to recognise it as missing by itself.
                   f->Q_RECEBIMENTO_GADO_ASSINATURA()
                       ->FieldByName("RESPONSAVEL_PROPRIEDADE_CPF")
                       .setValue("   .   .   -  ");
               });
        confirma();
        cancela();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        QCOMPARE(mensagens(), QStringList{"Informe o CPF do Responsável Legal!"});
        QCOMPARE(conferencias(8002), 0);
    }

    void loginErradoNaoGrava()
    {
        // Both login steps wait for the same dialog. The first types the wrong password and the
        // dialog stays, so the second finds it again and presses Escape. Only then is the check
        // screen active again for cancela().
        preenche("Maria Souza", "12345678909");
        login("errada");
        // The wrong password leaves the login open: cancel it, then the screen.
        login("");
        confirma();
        cancela();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        // One message for two login steps: leaving the dialog with Escape reports nothing.
        QCOMPARE(mensagens(), QStringList{"Senha e usuário não combinam !"});
        QVERIFY(!f.inserir_recebimento());
        QVERIFY(f.id_recebimento_gado_assinatura().isNull());
        QCOMPARE(conferencias(8002), 0);
    }

    void loginCertoGrava()
    {
        // An earlier check a receipt refers to stays; an unreferenced one goes.
        fx::insert(db, "talmo_pec.recebimento_gado_assinatura",
                   {{"id_recebimento_gado_assinatura", 9001},
                    {"id_ordem_compra_gado", 8002},
                    {"id_pecuarista_assinatura", 601},
                    {"data_conferencia", QDateTime(QDate(2026, 1, 1), QTime(8, 0))},
                    {"documentacao_aceita", 1}});
        fx::insert(db, "talmo_pec.recebimento_gado_assinatura",
                   {{"id_recebimento_gado_assinatura", 9002},
                    {"id_ordem_compra_gado", 8002},
                    {"id_pecuarista_assinatura", 601},
                    {"data_conferencia", QDateTime(QDate(2026, 1, 2), QTime(8, 0))},
                    {"documentacao_aceita", 1}});
        // The receipt is created first and then pointed at check 9001. Nothing points at 9002,
        // which is why the final list holds 9001 and the new check but not 9002.
        fx::recebimento(db, 850, 8002);
        db::execute(
            db,
            "UPDATE talmo_pec.recebimento_gado SET id_recebimento_gado_assinatura = 9001 WHERE id_recebimento_gado = 850");

        // The spaces around the name are deliberate. The expected row below still has them: the
        // name is stored as typed, although a name made only of spaces is refused.
        preenche("  Maria Souza ", "12345678909");
        login(QStringLiteral("CARTAO2026")); // typed in capitals, sent in lower case
        confirma();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        QVERIFY(f.inserir_recebimento());
        QVERIFY(f.documentacao_aceita());
        const QVariant id = f.id_recebimento_gado_assinatura();
        QVERIFY(!id.isNull());
        // The new check sorts before 9001 in the list below, so its id is lower. The last check
        // therefore cannot be found by taking the highest id.
        QCOMPARE(db::toInt64(TF_RecebimentoConferenciaDocumentacao::UltimaConferenciaAssinatura(8002)),
                 db::toInt64(id));

        db::Query q(
            db,
            "SELECT id_recebimento_gado_assinatura, responsavel_propriedade_nome, responsavel_propriedade_cpf, "
            "documentacao_aceita, usuario_conferencia, id_pecuarista_assinatura FROM talmo_pec.recebimento_gado_assinatura "
            "WHERE id_ordem_compra_gado = 8002 ORDER BY id_recebimento_gado_assinatura");
        q.exec();
        QStringList linhas;
        // Null columns become empty strings here, which is why the expected line for 9001 has
        // empty places for the name, the CPF and the user.
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                          .join('|');
        // The CPF was typed as bare digits and is stored with its punctuation. The user column is
        // expected to match UsuarioAtual(), not kUsuario, whose password confirmed the check.
        QCOMPARE(
            linhas,
            (QStringList{QString("%1|  Maria Souza |123.456.789-09|1|%2|601").arg(db::toInt64(id)).arg(UsuarioAtual()),
                         "9001|||1||601"}));
    }

    // Order 8002 goes to destination 2, which downgrades on refusal. Refusing the documents then
    // still lets the receipt go on, but both of the order's lots move to another destination.
    void recusaComRebaixamento()
    {
        // The CPF is typed with its punctuation here and as digits elsewhere; the box has to take
        // both.
        preenche("Maria Souza", "123.456.789-09", true, true);
        login(kSenha);
        confirma();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        QVERIFY(f.inserir_recebimento());
        // The form answers true although the stored column is 0. After a downgrade the form's
        // answer tells whether the receipt may go on, while the table keeps what the clerk
        // decided.
        QVERIFY(f.documentacao_aceita());
        QCOMPARE(db::toInt64(valor("SELECT documentacao_aceita FROM talmo_pec.recebimento_gado_assinatura")),
                 qint64(0));
        QCOMPARE(db::toInt64(valor("SELECT id_motivo_recusa_documentacao FROM talmo_pec.recebimento_gado_assinatura")),
                 qint64(1));
        // The next destination by priority that needs no check (3; 4 needs one, 5 is inactive).
        QCOMPARE(valor("SELECT string_agg(id_destino_abate, ',') FROM talmo_pec.lote_abate").toString(),
                 QString("3,3"));
    }

    // Order 8003 goes to destination 4, which needs the check but does not downgrade. The refusal
    // is stored all the same, the receipt is not allowed, and the lot stays where it was.
    void recusaSemRebaixamento()
    {
        // init() only makes lots for order 8002, so this test adds its own. The next init()
        // deletes it.
        fx::insert(db, "talmo_pec.lote_abate",
                   {{"id_lote_abate", 3}, {"id_ordem_compra_gado", 8003}, {"id_destino_abate", 4}});
        preenche("Maria Souza", "12345678909", true, true);
        login(kSenha);
        confirma();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8003);
        QVERIFY(!f.inserir_recebimento());
        QVERIFY(!f.documentacao_aceita());
        QCOMPARE(conferencias(8003), 1);
        QCOMPARE(db::toInt64(valor("SELECT id_destino_abate FROM talmo_pec.lote_abate WHERE id_lote_abate = 3")),
                 qint64(4));
    }

    // A store that fails keeps the screen open and allows no receipt; the
    // lots keep their destination.
    void falhaAoGravar()
    {
        // Makes the database itself refuse one particular name, so the failure happens in the
        // insert, after the screen's own checks and the login have passed. The rule is written
        // once for PostgreSQL and once as an SQLite trigger. The table is empty at this point, so
        // adding the constraint cannot fail on older rows.
        if (testdb::isPostgres())
            db::execute(db,
                        "ALTER TABLE talmo_pec.recebimento_gado_assinatura ADD CONSTRAINT t_sem_falha "
                        "CHECK (responsavel_propriedade_nome IS DISTINCT FROM 'FALHA')");
        else
            db::execute(db,
                        "CREATE TRIGGER talmo_pec.t_sem_falha BEFORE INSERT ON recebimento_gado_assinatura "
                        "WHEN NEW.responsavel_propriedade_nome = 'FALHA' BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        // A refusal with a reason, on an order whose destination downgrades: had the insert
        // worked, the lots would have moved. That gives the last comparison its meaning.
        preenche("FALHA", "12345678909", true, true);
        login(kSenha);
        confirma();
        cancela();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        // Removed before anything is compared. A failed comparison leaves the method at once, and
        // the rule would then stay in the database for the tests that follow.
        if (testdb::isPostgres())
            db::execute(db, "ALTER TABLE talmo_pec.recebimento_gado_assinatura DROP CONSTRAINT t_sem_falha");
        else
            db::execute(db, "DROP TRIGGER talmo_pec.t_sem_falha");
        QCOMPARE(erros.size(), 1);
        QVERIFY(!f.inserir_recebimento());
        QVERIFY(f.id_recebimento_gado_assinatura().isNull());
        QCOMPARE(conferencias(8002), 0);
        // Still 2,2 and not 3,3: a failed insert must leave no trace of the downgrade.
        QCOMPARE(valor("SELECT string_agg(id_destino_abate, ',') FROM talmo_pec.lote_abate").toString(),
                 QString("2,2"));
    }

    void loginSozinho()
    {
        TF_LoginOrdemCompra l;
        l.show();
        // The user box is filled when the window becomes active, not when it is built, so reading
        // it earlier could find it empty.
        QVERIFY(QTest::qWaitForWindowActive(&l));
        auto* usuario = l.findChild<QLineEdit*>("E_Usuario");
        auto* senha = l.findChild<QLineEdit*>("E_Senha");
        QCOMPARE(usuario->text(), UsuarioAtual()); // the session's user, filled on activation
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QTest::keyClicks(senha, "AbC");
        QCOMPARE(senha->text(), QString("abc"));
        QTest::keyClick(&l, Qt::Key_Escape);
        QVERIFY(!l.isVisible());
        QVERIFY(!l.conectou());
    }

    // Wrong passwords cost time per user, on a clock the test moves: none
    // for three, then 1, 2, 4... seconds up to 30. While the user waits,
    // even the right password is not tried (the database is not asked) and
    // the dialog stays open; once the wait is over it logs in and the count
    // is forgotten. Another user's count is their own.
    void esperaAposSenhasErradas()
    {
        // The wait after n failures is 0 up to the third, then 1000 ms doubled for each further
        // one. Eight failures give 1000 x 16 = 16000. Nine would give 32000 and are held at 30000,
        // as are forty.
        QCOMPARE((QList<qint64>{TentativasLogin::esperaApos(1), TentativasLogin::esperaApos(3),
                                TentativasLogin::esperaApos(4), TentativasLogin::esperaApos(5),
                                TentativasLogin::esperaApos(6), TentativasLogin::esperaApos(8),
                                TentativasLogin::esperaApos(9), TentativasLogin::esperaApos(40)}),
                 (QList<qint64>{0, 0, 1000, 2000, 4000, 16000, 30000, 30000}));
        qint64 agora = 1000000;
        // The clock reads the local variable by reference, so adding to agora moves time for the
        // login without any real waiting.
        TentativasLogin::setRelogio([&agora] { return agora; });
        TF_LoginOrdemCompra l;
        l.show();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        auto* usuario = l.findChild<QLineEdit*>("E_Usuario");
        auto* senha = l.findChild<QLineEdit*>("E_Senha");
        // Makes one attempt and returns its last message. The log is cleared first, so an empty
        // result means that this attempt showed nothing, which is how a successful login looks.
        const auto tenta = [&](const QString& quem, const QString& s) {
            msg::clearLog();
            usuario->setText(quem);
            senha->clear();
            QTest::keyClicks(senha, s);
            QTest::keyClick(senha, Qt::Key_Return);
            return msg::log().empty() ? QString() : msg::log().back().text;
        };
        const QString errada = QString::fromUtf8("Senha e usuário não combinam !");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tenta(kUsuario, "errada"), errada);
        QCOMPARE(TentativasLogin::esperaMs(kUsuario), 0);
        QCOMPARE(tenta(kUsuario, "errada"), errada); // the fourth: one second
        QCOMPARE(TentativasLogin::esperaMs(kUsuario), 1000);
        // The count does not depend on the case of the name, so typing the user in capitals does
        // not start a fresh count.
        QCOMPARE(TentativasLogin::esperaMs(kUsuario.toUpper()), 1000);
        // An attempt made during the wait is turned away and not counted. The next wrong password
        // is therefore the fifth, with 2000 ms; had this one counted, it would be the sixth, with
        // 4000.
        QVERIFY(tenta(kUsuario, kSenha).contains("Aguarde"));
        QVERIFY(l.isVisible());
        QVERIFY(!l.conectou());
        // Another user is not held up.
        QCOMPARE(tenta("outro_usuario", "errada"), errada);
        QCOMPARE(TentativasLogin::esperaMs("outro_usuario"), 0);
        agora += 1000;
        QCOMPARE(tenta(kUsuario, "errada"), errada); // the fifth: two seconds
        QCOMPARE(TentativasLogin::esperaMs(kUsuario), 2000);
        // Tests the edge of the wait: with 1999 of the 2000 ms gone the right password is still
        // held back, and one more millisecond lets it through.
        agora += 1999;
        QVERIFY(tenta(kUsuario, kSenha).contains("Aguarde"));
        agora += 1;
        QCOMPARE(tenta(kUsuario, kSenha), QString());
        QVERIFY(l.conectou());
        QVERIFY(!l.isVisible());
        QCOMPARE(TentativasLogin::esperaMs(kUsuario), 0);
        // One failure after a successful login. Had the five earlier ones been kept, this would be
        // the sixth and the wait 4000 ms instead of 0.
        TentativasLogin::falhou(kUsuario);
        QCOMPARE(TentativasLogin::esperaMs(kUsuario), 0); // counting from none again
    }

    // The dialog's pop-up menu: "&Ok" and "&Cancel", with the buttons' keys
    // and commands.
    void menuDoLogin()
    {
        TF_LoginOrdemCompra l;
        l.show();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        QMenu* menu = l.PopupMenu1();
        QVERIFY(menu);
        QStringList itens;
        for (QAction* a : menu->actions())
            itens << a->text() + u'|' + a->shortcut().toString();
        // Pins the texts, the keys and the order of the entries together.
        QCOMPARE(itens, QStringList({"&Ok|Return", "&Cancel|Esc"}));
        l.Cancel1()->trigger();
        QVERIFY(!l.isVisible());
        QVERIFY(!l.conectou());
        // The same dialog is shown a second time, so a cancelled login must not stop a later one
        // from succeeding. Activation fills the user box again, hence the wait before the name is
        // replaced.
        l.show();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        QTest::keyClicks(l.findChild<QLineEdit*>("E_Senha"), kSenha);
        l.findChild<QLineEdit*>("E_Usuario")->setText(kUsuario);
        l.Ok1()->trigger();
        QVERIFY(l.conectou());
        QVERIFY(!l.isVisible());
    }

    void regraCpf_data()
    {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("valido");
        QTest::newRow("com máscara") << "123.456.789-09" << true;
        QTest::newRow("só dígitos") << "12345678909" << true;
        // The first nine digits give 0 as first check digit. For the second, the weights 11 down
        // to 2 over 1234567890 add up to 255; 255 mod 11 is 2, and 11 - 2 = 9. So 09 is right and
        // 00 is wrong only in its last digit.
        QTest::newRow("segundo dígito errado") << "123.456.789-00" << false;
        QTest::newRow("nove dígitos") << "123456789" << false;
        // Nothing to check counts as valid, as does a new TCheckCPF. Whoever needs a CPF to be
        // present has to test for that separately, as the check screen does.
        QTest::newRow("só literais") << " .  . -" << true;
        QTest::newRow("letra") << "123.456.78a-09" << false;
        // Accepted because the rule is arithmetic alone: the sums are 54 and 65, both leave 10
        // when divided by 11, and 11 - 10 = 1 for each check digit.
        QTest::newRow("dígitos repetidos") << "111.111.111-11" << true;
        // Leading zeros count as digits. The first sum is 1 x 2 = 2, giving 11 - 2 = 9. The second
        // is 1 x 3 + 9 x 2 = 21, which leaves 10 and gives 1.
        QTest::newRow("resto zero") << "000.000.001-91" << true;
    }
    void regraCpf()
    {
        QFETCH(QString, cpf);
        QFETCH(bool, valido);
        TCheckCPF c;
        QVERIFY(c.Valid());
        c.setCPF(cpf);
        QCOMPARE(c.Valid(), valido);
    }

    void cartao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("janela"); // objectName of what shows it; empty: refused
        QTest::newRow("png") << "cartao.png" << imagem("PNG") << "Cartao_Imagem";
        // The extension is matched whatever its case.
        QTest::newRow("jpeg") << "CARTAO.JPEG" << imagem("JPG") << "Cartao_Imagem";
        QTest::newRow("bmp") << "cartao.bmp" << imagem("BMP") << "Cartao_Imagem";
        QTest::newRow("gif") << "cartao.gif" << gif() << "Cartao_Imagem";
        QTest::newRow("pdf") << "cartao.pdf" << pdf() << "Cartao_Pdf";
        // This row and the next show that the name alone does not decide: the content has to be of
        // the kind the extension announces. Even a readable BMP is refused under a png name.
        QTest::newRow("script chamado pdf") << "cartao.pdf" << QByteArray("#!/bin/sh\nrm -rf ~\n") << "";
        QTest::newRow("png com outro conteúdo") << "cartao.png" << imagem("BMP") << "";
        // The length is given because the bytes contain a zero, at which a plain C string would
        // end.
        QTest::newRow("executável") << "cartao.exe" << QByteArray("MZ\x90\0", 4) << "";
        QTest::newRow("pdf do demo") << "cartao_assinatura_2001.pdf" << schema::demoCartaoPdf("CARTÃO", "JOÃO")
                                     << "Cartao_Pdf";
        QTest::newRow("png do demo") << "cartao_assinatura_2003.png" << schema::demoCartaoPng() << "Cartao_Imagem";
        // Backslashes count as separators on every platform, so only the last part of the name may
        // reach the disk.
        QTest::newRow("caminho no nome") << "..\\..\\Windows\\cartao.png" << imagem("PNG") << "Cartao_Imagem";
    }
    void cartao()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, janela);
#ifndef TALMO_HAVE_QTPDF
        // Only the rows that expect a PDF to be shown are skipped. The refused ones have an empty
        // janela and are still tested without the module.
        if (janela == QLatin1String("Cartao_Pdf"))
            QSKIP("built without Qt's PDF module");
#endif
        // Owns the viewer, which is found below as its child. When it leaves scope it takes along
        // any window still open.
        QWidget dono;
        const bool mostrou = cartao::mostra(nome, conteudo, &dono);
        QCOMPARE(mostrou, !janela.isEmpty());
        if (janela.isEmpty()) {
            QCOMPARE(mensagens(), QStringList{"Erro ao Abrir o Cartão de Assinatura!"});
            QVERIFY(!dono.findChild<QDialog*>("F_CartaoAssinatura"));
            return;
        }
        auto* d = dono.findChild<QDialog*>("F_CartaoAssinatura");
        QVERIFY(d && d->isVisible());
        QVERIFY(d->findChild<QWidget*>(janela));
        if (auto* l = d->findChild<QLabel*>("Cartao_Imagem"))
            QVERIFY(!l->pixmap().isNull());
        // Written under its own last name part, in a folder of its own
        // inside the one only the user reads.
        const QString arquivo = d->property("arquivoCartao").toString();
        QCOMPARE(QFileInfo(arquivo).fileName(), cartao::nomeSeguro(nome));
        QVERIFY(QFileInfo(arquivo).exists());
        const QString propria = QFileInfo(arquivo).absolutePath();
        QCOMPARE(QFileInfo(propria).absolutePath(), QFileInfo(cartao::pasta()).absoluteFilePath());
        // The masked bits have to be all clear: neither the group nor others may read or write the
        // shared folder or the card's own one.
        for (const QString& p : {cartao::pasta(), propria})
            QCOMPARE(QFileInfo(p).permissions()
                         & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
                     QFile::Permissions());
        // Closing the viewer removes the card and its folder.
        d->close();
        // A deletion asked for with deleteLater() waits for an event loop to handle it. Sending
        // those events by hand makes it happen now, so the clean-up can be checked on the next
        // line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFileInfo::exists(arquivo));
        QVERIFY(!QFileInfo::exists(propria));
    }

    // Two producers' cards stored under the same name, shown together: each
    // keeps its own file; closing one leaves the other, and the module's end
    // (LibExit's clean-up) removes what is still written.
    void cartoesDeMesmoNome()
    {
        QWidget dono;
        QVERIFY(cartao::mostra("cartao.png", imagem("PNG"), &dono));
        // The extra bytes at the end leave the image readable but make the two contents differ. If
        // one card overwrote the other, the comparisons below would show it.
        QVERIFY(cartao::mostra("C:\\outro\\cartao.png", imagem("PNG") + QByteArray("fim"), &dono));
        const QList<QDialog*> janelas = dono.findChildren<QDialog*>("F_CartaoAssinatura");
        QCOMPARE(janelas.size(), 2);
        const QString a = janelas[0]->property("arquivoCartao").toString();
        const QString b = janelas[1]->property("arquivoCartao").toString();
        QVERIFY(a != b);
        QCOMPARE(QFileInfo(a).fileName(), QFileInfo(b).fileName());
        // Returns nothing when the file cannot be opened, which cannot equal either card, so a
        // missing file fails the comparison.
        const auto le = [](const QString& f) {
            QFile arq(f);
            return arq.open(QIODevice::ReadOnly) ? arq.readAll() : QByteArray();
        };
        QCOMPARE(le(a), imagem("PNG"));
        QCOMPARE(le(b), imagem("PNG") + QByteArray("fim"));
        janelas[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(QFileInfo::exists(b));
        QCOMPARE(cartao::pastasEmUso().size(), 1);
        // Called while the second viewer is still open: the clean-up does not depend on the
        // windows being closed first.
        cartao::limpa();
        QVERIFY(!QFileInfo::exists(b));
        QCOMPARE(cartao::pastasEmUso(), QStringList());
    }

    void visualizarSemArquivo()
    {
        // Only the file name is taken away. Card 601 remains the producer's current one, so the
        // check screen still opens and the message comes from asking to view it.
        db::execute(
            db,
            "UPDATE talmo_pec.pecuarista_assinatura SET cartao_assinatura_nome = NULL WHERE id_pecuarista_assinatura = 601");
        quando([] { return modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao"); },
               [] {
                   auto* f = modal<TF_RecebimentoConferenciaDocumentacao>("F_RecebimentoConferenciaDocumentacao");
                   f->findChild<QAction*>("SpeedButton3")->trigger();
               });
        cancela();
        TF_RecebimentoConferenciaDocumentacao f;
        f.ConferirAssinatura(8002);
        // Put back before the comparison, because init() does not restore the cards and a failed
        // comparison would leave the method with the name still missing.
        db::execute(
            db,
            "UPDATE talmo_pec.pecuarista_assinatura SET cartao_assinatura_nome = 'cartao.png' WHERE id_pecuarista_assinatura = 601");
        QCOMPARE(mensagens(), QStringList{"Cartão de Assinatura não anexado! Verifique."});
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        // Collects every misfit before testing, so a failure names them all at once with table,
        // column and key.
        QStringList fora;
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

// Creates the QApplication that the widgets need and runs the slots in the order they are
// declared. The moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestConferenciaDocumentacao)
#include "test_conferencia_documentacao.moc"
