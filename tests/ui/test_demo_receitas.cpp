// The README's demo recipes, first step of each, on a fresh demo plant and
// through the real screens: the truck weighing of the line that weighs on
// the order's "Pesagem" tab, tomorrow's order with a receipt waiting for its
// animals to be weighed, and the orders whose "Inclui" runs the document
// check.
#include "test_forms_fixture.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/conferenciadocumentacao.h"
#include "receiving/recebimentogado.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhepesagem.h"
#include "receiving/recebimentogadodetalherecebimento.h"
#include "receiving/telasrecebimento.h"
#include "scale/leitura.h"
#include "session/library.h"
#include "support/ordens.h"
#include "support/telas.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using telas::componente;
using telas::digitaESai;
using telas::quandoTela;

namespace {

const QString kCampoGrande = QStringLiteral("ABATE BOVINOS - CAMPO GRANDE");
const QString kRioVerde = QStringLiteral("ABATE BOVINOS - RIO VERDE");

} // namespace

class TestDemoReceitas : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<fixture::Mensagens> mensagens;

    QString falas() const { return mensagens->textos().join(QLatin1Char('\n')); }

    // The receiving list on a line and slaughter date, as the clerk picks
    // them; then fn on the order screen of `ordem`, opened with "Detalhe".
    void naOrdem(const QString& linha, const QDate& data, qint64 ordem,
                 const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn)
    {
        TF_RecebimentoGado lista;
        lista.show();
        telas::escolheLinha(lista, linha);
        telas::digitaDataAbate(lista, data);
        lista.B_Localiza()->trigger();
        QCOMPARE(lista.DataAbate(), data);
        QVERIFY2(telas::ordensNaGrade(lista).contains(QString::number(ordem)),
                 qPrintable(telas::ordensNaGrade(lista).join(' ') + " / " + falas()));
        QVERIFY(telas::naOrdem(lista, ordem, fn));
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::abreSessao("receitas", 1, true, pasta.path());
        registraTelasRecebimento();
    }
    void init()
    {
        mensagens = std::make_unique<fixture::Mensagens>();
        mensagens->script = [](const msg::Shown& s) {
            return (s.buttons & QMessageBox::Yes) ? QMessageBox::No : QMessageBox::Ok;
        };
    }
    void cleanup() { mensagens.reset(); }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        telas::fechaSessao("receitas");
    }

    // "Weighing with the simulator": an order of the line that weighs its
    // trucks on the order's "Pesagem" tab; "Inclui" there opens the truck
    // weighing, reading the TCP scale the recipe starts.
    void pesagemDeCaminhao()
    {
        naOrdem(kRioVerde, DataHoraServidor().date().addDays(1), 20001, [&](TF_RecebimentoGadoDetalhe& d) {
            auto pesagem = quandoTela<TF_RecebimentoGadoDetalhePesagem>([&](TF_RecebimentoGadoDetalhePesagem* t) {
                QVERIFY(componente<QWidget>(t, "Panel_Display")->isVisible());
                const TParametrizacaoPeriferico& p = t->Leitura()->parametros();
                QCOMPARE(p.balancaComunicacao, QString("I"));
                QCOMPARE(p.balancaIP, QString("127.0.0.1"));
                QCOMPARE(int(p.balancaIpPorta), 4001);
                QCOMPARE(p.TipoRotinaBalanca, QString("G"));
                QVERIFY(componente<QPushButton>(t, "b_PesoBruto")->isEnabled());
                t->B_Sair()->trigger();
            });
            auto* inclui = componente<QPushButton>(&d, "b_IncluiPesagem");
            QVERIFY(inclui->isVisible() && inclui->isEnabled());
            inclui->click();
            QVERIFY2(*pesagem, qPrintable(falas()));
        });
    }

    // "Animals into pens": tomorrow's order 20004 is listed on its line and
    // holds receipt 910001 with its item waiting to be weighed.
    void pesagemDeAnimais()
    {
        naOrdem(kRioVerde, DataHoraServidor().date().addDays(1), 20004, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(!d.ModoSomenteLeitura());
            QVERIFY(d.Ordem().Q_Recebimento()->Locate(QStringLiteral("Número Recebimento"), 910001));
        });
    }

    // The weighing line receives a truck through its own screens: the truck
    // weighing takes the plate and its state, the receipt (items first)
    // links that weighing, which brings the plate, and shows the driver code
    // the company's vehicle check asks for; without it the refusal names a
    // box on the screen, with it the receipt is saved.
    void linhaDePesagemRecebeCaminhao()
    {
        qint64 pesagem = 0;
        naOrdem(kRioVerde, DataHoraServidor().date().addDays(1), 20002, [&](TF_RecebimentoGadoDetalhe& d) {
            auto caminhao = quandoTela<TF_RecebimentoGadoDetalhePesagem>([&](TF_RecebimentoGadoDetalhePesagem* t) {
                QVERIFY(componente<QLineEdit>(t, "DBEdit_UFPlaca")->isVisible());
                digitaESai(t, "DBEdit_Placa", "HRT 4B21");
                digitaESai(t, "DBEdit_UFPlaca", "ms");
                digitaESai(t, "DBEdit_Motorista", "SEBASTIÃO OLIVEIRA");
                digitaESai(t, "DBNumEdit1", "31000");
                digitaESai(t, "DBNumEdit2", "12000");
                QCOMPARE(t->MainTable()->FieldByName("UF Placa").AsString(), QString("MS"));
                pesagem = t->MainTable()->FieldByName("ID_PESAGEM_GADO").Value().toLongLong();
                t->B_Grava()->trigger();
                QVERIFY2(!t->isVisible(), qPrintable(falas()));
            });
            componente<QPushButton>(&d, "b_IncluiPesagem")->click();
            QVERIFY2(*caminhao, qPrintable(falas()));
            QVERIFY(pesagem > 0);

            bool semMotorista = false;
            auto recebimento = quandoTela<TF_RecebimentoGadoDetalheRecebimento>(
                [&](TF_RecebimentoGadoDetalheRecebimento* t) {
                    auto* motorista = componente<QLineEdit>(t, "edtMotorista");
                    QVERIFY(!componente<QLineEdit>(t, "DBEdit_Placa")->isVisible());
                    digitaESai(t, "DBEdit3", QString::number(pesagem));
                    Dataset* q = t->MainTable();
                    QCOMPARE(q->FieldByName("Placa").AsString(), QString("HRT 4B21"));
                    QCOMPARE(q->FieldByName("UF Placa").AsString(), QString("MS"));
                    componente<QTabWidget>(t, "PageControl1")
                        ->setCurrentWidget(componente<QWidget>(t, "TabSheet_Transporte"));
                    QVERIFY(motorista->isVisible() && motorista->isEnabled());
                    msg::clearLog();
                    t->B_Grava()->trigger();
                    semMotorista = t->isVisible() && falas() == QString("Atenção! Motorista não Informado!");
                    msg::clearLog();
                    digitaESai(t, "edtMotorista", "1");
                    QCOMPARE(q->FieldByName("Motorista").AsString(), QString("SEBASTIÃO OLIVEIRA"));
                    t->B_Grava()->trigger();
                    QVERIFY2(!t->isVisible(), qPrintable(falas()));
                });
            componente<QPushButton>(&d, "SpeedButton5")->click();
            QVERIFY2(*recebimento, qPrintable(falas()));
            QVERIFY2(semMotorista, qPrintable(falas()));
        });
        db::Query r(db,
                    "SELECT placa_caminhao, uf_placa, codigo_motorista FROM talmo_pec.recebimento_gado "
                    "WHERE id_pesagem_gado = :p");
        r.exec({{"p", pesagem}});
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QString("HRT 4B21"));
        QCOMPARE(r.value(1).toString(), QString("MS"));
        QCOMPARE(r.value(2).toInt(), 1);
        QCOMPARE(db::selectValue(db, "SELECT uf_placa FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p",
                                 {{"p", pesagem}})
                     .toString(),
                 QString("MS"));
    }

    // "Document check": "Inclui" on each order the recipe names runs the
    // check: the check window for a producer with a card in force, the
    // refusal of one without.
    void conferenciaDeDocumentos_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("10010, today") << qint64(10010) << 0 << QString();
        QTest::newRow("10016, the day after tomorrow") << qint64(10016) << 2 << QString();
        QTest::newRow("10008, no card") << qint64(10008) << 1 << QString("não possui Cartão de Assinatura Vigente");
    }
    void conferenciaDeDocumentos()
    {
        QFETCH(qint64, ordem);
        QFETCH(int, dias);
        QFETCH(QString, aviso);
        naOrdem(kCampoGrande, DataHoraServidor().date().addDays(dias), ordem, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(!d.ModoSomenteLeitura());
            auto* inclui = componente<QPushButton>(&d, "SpeedButton5");
            QVERIFY(inclui->isEnabled());
            std::shared_ptr<bool> janela;
            if (aviso.isEmpty())
                janela = quandoTela<TF_RecebimentoConferenciaDocumentacao>(
                    [](TF_RecebimentoConferenciaDocumentacao*) {});
            inclui->click();
            if (aviso.isEmpty()) {
                QVERIFY2(*janela, qPrintable(falas()));
            } else {
                QVERIFY2(falas().contains(aviso), qPrintable(falas()));
            }
        });
    }
};

QTEST_MAIN(TestDemoReceitas)
#include "test_demo_receitas.moc"
