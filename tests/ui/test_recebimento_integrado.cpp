// The receiving screens working together, as a clerk goes through them: the
// receiving list opens tomorrow's order 10017 of the demo plant (company 1,
// which weighs each truck with its receipt), the order screen includes a
// receipt, the receipt screen takes the transport data and adds an item
// through the item screen with its pens, and the saved receipt is opened
// again to be changed. Every screen is the one registraTelasRecebimento()
// registers.
#include "db/schema/check.h"
#include "support/ordens.h"
#include "support/telas.h"
#include "test_forms_fixture.h"

#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/abapesagemrecebimento.h"
#include "receiving/itensrecebimento.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalherecebimento.h"
#include "receiving/recebimentogadodetalherecebimentodetalhe.h"
#include "receiving/telasrecebimento.h"
#include "session/library.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using telas::componente;
using telas::digitaCelula;
using telas::digitaESai;
using telas::quandoTela;

namespace {

constexpr int kOrdem = 10017;

QDateTime as(int hora, int minuto = 0) { return QDateTime(DataHoraServidor().date().addDays(1), QTime(hora, minuto)); }

// What a clerk types on the transport tab: carrier 1, a truck of fleet
// type 2, the trip from 8:00 to 10:30 tomorrow, its plate and driver 1.
void transporte(QWidget& t)
{
    digitaESai(t, "DBEdit8", "1");
    digitaESai(t, "DBNumEdit4", "2");
    digitaESai(t, "DBEdit_Embarque", as(8).toString("dd/MM/yyyy HH:mm:ss"));
    digitaESai(t, "DBEdit_Chegada", as(10, 30).toString("dd/MM/yyyy HH:mm:ss"));
    digitaESai(t, "DBEdit_Placa", "nrx7c45");
    digitaESai(t, "DBEdit9", "ms");
    digitaESai(t, "edtMotorista", "1");
}

// What of a read-only screen is still on: its buttons and menu items that
// are no way out (the exits must stay on), named.
QStringList ligadosSemSerSaida(QWidget* tela, QStringList* saidasDesligadas)
{
    const auto telaDe = [](QObject* o) -> QObject* {
        for (; o; o = o->parent())
            if (qobject_cast<TF_Global_Form5*>(o))
                return o;
        return nullptr;
    };
    const auto saida = [](QObject* o) { return o->objectName() == "B_Sair" || o->objectName() == "Sair1"; };
    QStringList ligados;
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
        auto* tb = qobject_cast<QToolButton*>(b);
        if ((!qobject_cast<QPushButton*>(b) && !tb) || (tb && tb->defaultAction()) || b->objectName().startsWith("qt_")
            || telaDe(b) != tela || saida(b))
            continue;
        if (b->isEnabled())
            ligados << b->objectName();
    }
    for (QAction* a : tela->findChildren<QAction*>()) {
        if (a->isSeparator() || telaDe(a) != tela || a->associatedObjects().isEmpty())
            continue;
        if (saida(a)) {
            if (!a->isEnabled())
                saidasDesligadas->append(a->objectName());
        } else if (a->isEnabled() && (qobject_cast<QMenu*>(a->parent()) || !a->text().isEmpty())) {
            bool visto = false;
            for (QObject* o : a->associatedObjects())
                visto = visto || qobject_cast<QMenu*>(o) || qobject_cast<QToolBar*>(o);
            if (visto)
                ligados << a->objectName();
        }
    }
    return ligados;
}

} // namespace

class TestRecebimentoIntegrado : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<fixture::Mensagens> mensagens;

    // What the screens said, but the weighing tab's note that no scale
    // answers on the demo's port: this test weighs nothing.
    QString falas() const
    {
        QStringList t = mensagens->textos();
        t.removeIf([](const QString& s) { return s.startsWith(QString::fromUtf8("Porta de Comunicação")); });
        return t.join(QLatin1Char('\n'));
    }
    qint64 conta(const QString& sql, const db::Params& p = {}) { return db::toInt64(db::selectValue(db, sql, p)); }

    // Opens the order from the receiving list, points its receipt grid at
    // `recebimento` (0: none) and presses `botao` of the order screen; fn
    // runs on the receipt screen once it is the active modal window.
    void naTela(qint64 recebimento, const char* botao,
                const std::function<void(TF_RecebimentoGadoDetalheRecebimento&)>& fn)
    {
        std::shared_ptr<bool> rodouRecebimento;
        QVERIFY(telas::naOrdem(kOrdem, [&](TF_RecebimentoGadoDetalhe& d) {
            if (recebimento)
                QVERIFY(d.Ordem().Q_Recebimento()->Locate("Número Recebimento", recebimento));
            rodouRecebimento = telas::quandoTela<TF_RecebimentoGadoDetalheRecebimento>(
                [&](TF_RecebimentoGadoDetalheRecebimento* t) { fn(*t); }, {.ativa = true});
            componente<QPushButton>(d, botao)->click();
        }));
        QVERIFY2(rodouRecebimento && *rodouRecebimento, qPrintable(falas()));
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::abreSessao("integrado", 1, true, pasta.path());
        // The session's user as a gate employee allowed to receive any species.
        db::execute(db,
                    "INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome, situacao, username, "
                    "permite_recepcionar_especie, permite_pesomanual_recebimento) "
                    "VALUES (990, 502, 'CONFERENTE DE TESTE', 'A', talmo_usuario(), 1, 0)");
        registraTelasRecebimento();
        // The document check has its own tests; here every receipt goes on.
        TF_RecebimentoGadoDetalhe::Telas::ConferirAssinatura = nullptr;
    }
    void init()
    {
        mensagens = std::make_unique<fixture::Mensagens>();
        mensagens->script = [](const msg::Shown& s) {
            if (s.text.startsWith("Existem alterações pendentes na Alocação de Currais!"))
                return QMessageBox::Yes;
            if (s.buttons & QMessageBox::Yes)
                return QMessageBox::No;
            return QMessageBox::Ok;
        };
    }
    void cleanup() { mensagens.reset(); }
    void cleanupTestCase() { telas::fechaSessao("integrado"); }

    // A new receipt with its transport, one item of ten bulls in two pens
    // (6 + 4), saved from each screen; everything lands in the database
    // together with the receipt's weighing row, and the receipt opened again
    // with "change" saves a changed field.
    void recebimentoComItemECurrais()
    {
        qint64 numero = 0, pesagem = 0;
        bool itemAberto = false;
        naTela(0, "SpeedButton5", [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            Dataset* q = t.MainTable();
            numero = q->FieldByName("Número Recebimento").Value().toLongLong();
            pesagem = q->FieldByName("Código Pesagem Gado").Value().toLongLong();
            QVERIFY(numero > 0);
            QVERIFY(pesagem > 0);
            transporte(t);
            digitaESai(t, "DBEdit_Minuta", "M-77");
            QCOMPARE(falas(), QString());

            auto item = quandoTela<TF_RecebimentoGadoDetalheRecebimentoDetalhe>([&](QWidget* w) {
                itemAberto = true;
                digitaESai(w, "DBEdit1", "1");
                digitaESai(w, "DBEdit3", "10");
                for (const auto& [curral, vivos] : {std::pair<const char*, const char*>{"5", "6"}, {"6", "4"}}) {
                    componente<QToolButton>(w, "SpeedButton4")->click();
                    digitaCelula(w, "Curral", curral);
                    digitaCelula(w, "Vivos", vivos);
                }
                static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
                QVERIFY2(!w->isVisible(), qPrintable(falas()));
            });
            componente<QPushButton>(&t, "SpeedButton4")->click();
            QVERIFY2(*item, qPrintable(falas()));
            t.B_Grava()->trigger();
            QVERIFY2(!t.isVisible(), qPrintable(falas()));
        });
        QVERIFY(itemAberto);
        // The second pen row was still being typed when the item was saved.
        QCOMPARE(falas(), QString::fromUtf8("Existem alterações pendentes na Alocação de Currais! Deseja gravar? "));
        msg::clearLog();

        db::Query r(
            db,
            "SELECT id_ordem_compra_gado, sequencial_transportadora, codigo_tipo_frota, placa_caminhao, uf_placa, "
            "codigo_motorista, minuta, id_pesagem_gado, tempo_viagem FROM talmo_pec.recebimento_gado "
            "WHERE id_recebimento_gado = :id");
        r.exec({{"id", numero}});
        QVERIFY(r.next());
        QStringList gravado;
        for (int i = 0; i < 9; ++i)
            gravado << r.value(i).toString();
        QCOMPARE(gravado,
                 QStringList({QString::number(kOrdem), "1", "2", "NRX 7C45", "MS", "1", "M-77",
                              QString::number(pesagem), "02:30"}));
        QCOMPARE(
            conta(
                "SELECT COUNT(*) FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p AND placa_caminhao = 'NRX 7C45'",
                {{"p", pesagem}}),
            1);
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r "
                       "AND id_especie_gado = 1 AND quantidade = 10",
                       {{"r", numero}}),
                 1);
        db::Query c(db,
                    "SELECT c.numero_curral, c.quantidade FROM talmo_pec.lote_abate_curral c "
                    "JOIN talmo_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado "
                    "WHERE i.id_recebimento_gado = :r ORDER BY c.numero_curral");
        c.exec({{"r", numero}});
        QStringList currais;
        while (c.next())
            currais << c.value(0).toString() + ":" + c.value(1).toString();
        QCOMPARE(currais, QStringList({"5:6", "6:4"}));

        naTela(numero, "SpeedButton6", [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            QCOMPARE(t.MainTable()->FieldByName("Número Recebimento").Value().toLongLong(), numero);
            digitaESai(t, "DBEdit_Minuta", "M-88");
            t.B_Grava()->trigger();
            QVERIFY2(!t.isVisible(), qPrintable(falas()));
        });
        QCOMPARE(falas(), QString());
        QCOMPARE(db::selectValue(db, "SELECT minuta FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                                 {{"id", numero}})
                     .toString(),
                 QString("M-88"));
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r",
                       {{"r", numero}}),
                 1);
    }

    // Without the update right, the receipt opened with "change" and the
    // item screen opened from it are read-only on every control but the
    // exits: the item buttons ("+", "...", "-"), the ticket, the weighing
    // buttons and the searches are off, every menu item but "Sair" too,
    // and each screen still closes with "&Sair".
    void somenteLeituraEmCadaTela_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("receipt record") << "recebimento";
        QTest::newRow("item screen") << "item";
    }
    void somenteLeituraEmCadaTela()
    {
        QFETCH(QString, tela);
        const qint64 numero = conta(
            "SELECT MAX(r.id_recebimento_gado) FROM talmo_pec.recebimento_gado r "
            "JOIN talmo_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado "
            "WHERE r.id_ordem_compra_gado = :o",
            {{"o", kOrdem}});
        QVERIFY(numero > 0);
        db::execute(db, "DELETE FROM talmo.usuario_direito WHERE usuario = talmo_usuario()");
        db::execute(db,
                    "INSERT INTO talmo.usuario_direito (usuario, no_insert, no_update, no_delete) "
                    "VALUES (talmo_usuario(), 0, 1, 0)");
        auto volta = qScopeGuard(
            [&] { db::execute(db, "DELETE FROM talmo.usuario_direito WHERE usuario = talmo_usuario()"); });
        bool conferido = false;
        naTela(numero, "SpeedButton6", [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            QVERIFY(t.ModoSomenteLeitura());
            QStringList saidas;
            if (tela == "recebimento") {
                QCOMPARE(ligadosSemSerSaida(&t, &saidas), QStringList());
                for (const char* nome : {"SpeedButton4", "SpeedButton17", "SpeedButton21", "SpeedButton8"})
                    QVERIFY2(!componente<QAbstractButton>(&t, nome)->isEnabled(), nome);
                QCOMPARE(saidas, QStringList());
                // The item screen it owns keeps its own ways out.
                QVERIFY(t.ItemDetalhe()->B_Sair()->isEnabled());
                QVERIFY(t.ItemDetalhe()->Sair1()->isEnabled());
                QVERIFY(t.B_Sair()->isEnabled());
                conferido = true;
                t.B_Sair()->trigger();
                QVERIFY(!t.isVisible());
                return;
            }
            TF_DetailGrid5* item = t.ItemDetalhe();
            auto rodou = quandoTela<TF_RecebimentoGadoDetalheRecebimentoDetalhe>([&](QWidget* w) {
                QVERIFY(item->ModoSomenteLeitura());
                QStringList saidasItem;
                QCOMPARE(ligadosSemSerSaida(w, &saidasItem), QStringList());
                QCOMPARE(saidasItem, QStringList());
                QVERIFY(!componente<QToolButton>(w, "SpeedButton4")->isEnabled());
                QVERIFY(item->B_Sair()->isEnabled());
                conferido = true;
                item->B_Sair()->trigger();
                QVERIFY2(!w->isVisible(), qPrintable(falas()));
            });
            t.Itens().Q_Item()->First();
            session::guarded([&] { item->AlteraRegistro(t.Itens().Q_Item()); });
            QVERIFY(*rodou);
            t.B_Sair()->trigger();
        });
        QVERIFY(conferido);
    }

    // Company 1 weighs the truck with its receipt: the weights typed on the
    // receipt's weighing tab are written by the receipt's save, with their
    // evidence rows.
    void pesagemDigitadaNaAba()
    {
        qint64 pesagem = 0;
        naTela(0, "SpeedButton5", [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            pesagem = t.MainTable()->FieldByName("Código Pesagem Gado").Value().toLongLong();
            transporte(t);
            auto* paginas = componente<QTabWidget>(&t, "PageControl1");
            paginas->setCurrentWidget(componente<QWidget>(&t, "TabSheet_PesagemRecebimento"));
            auto* aba = t.findChild<TF_AbaPesagemRecebimento*>();
            QVERIFY(aba);
            digitaESai(aba, "DBNumEdit1", "30000");
            digitaESai(aba, "DBNumEdit2", "1250");
            t.B_Grava()->trigger();
            QVERIFY2(!t.isVisible(), qPrintable(falas()));
        });
        QCOMPARE(falas(), QString());
        QVERIFY(pesagem > 0);
        db::Query p(db,
                    "SELECT talmo_numero_texto(peso_bruto), talmo_numero_texto(tara), talmo_numero_texto(peso_liquido) "
                    "FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p");
        p.exec({{"p", pesagem}});
        QVERIFY(p.next());
        QCOMPARE(QStringList({p.value(0).toString(), p.value(1).toString(), p.value(2).toString()}),
                 QStringList({"30000", "1250", "28750"}));
        db::Query e(db,
                    "SELECT tipo, origem, talmo_numero_texto(valor) FROM talmo_pec.evidencia_pesagem "
                    "WHERE tabela = 'PESAGEM_GADO' AND id_pesagem = :p ORDER BY id_evidencia_pesagem");
        e.exec({{"p", pesagem}});
        QStringList evidencias;
        while (e.next())
            evidencias << e.value(0).toString() + ":" + e.value(1).toString() + ":" + e.value(2).toString();
        QCOMPARE(evidencias, QStringList({"bruto:digitado:30000", "tara:digitado:1250"}));
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        QStringList fora;
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

QTEST_MAIN(TestRecebimentoIntegrado)
#include "test_recebimento_integrado.moc"
