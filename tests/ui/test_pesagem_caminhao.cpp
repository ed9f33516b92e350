#include "db/schema/check.h"
#include "db/core/clock.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/impressoratexto.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/leituraspesagem.h"
#include "receiving/loginordemcompra.h"
#include "receiving/pesodigitado.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhepesagem.h"
#include "receiving/recebimentogadodetalherecebimento.h"
#include "receiving/telasrecebimento.h"
#include "scale/leitura.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/escp.h"
#include "support/ordens.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QRadioButton>
#include <QLabel>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using telas::componente;
using telas::digitaEVaiPara;
using telas::mensagens;

using namespace balancateste;

// The truck weighing screen opened from an order's weighings tab, with the
// workstation's scale on TCP (a server of the test on 127.0.0.1) or on a
// pseudo-terminal (the simulator), the weighbridge file and the general
// weighing register; what it stores and the evidence of each weight.
namespace {

// Counted from DataHoraServidor() and not from the local clock, so the seeded slaughter and the
// dates the cases expect come from one source.
QDate amanha() { return DataHoraServidor().date().addDays(1); }

void plantaDeTeste(QSqlDatabase db)
{
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorífico Dois')");
    exec(
        "INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES "
        "(10, 2, 'Abate Outra Empresa', 1, 'M')");
    exec("INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento, "
         "informar_veiculo_ponto1) VALUES (2, 'TOLEDO', 1, 1, 0)");
    exec(
        "INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES (2, 'F')");
    exec("INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) VALUES "
         "(1, 501, 'Assessor', 'Assessor', 1), (3, 602, 'Ana Pecuarista', 'Ana', 1)");
    exec(
        "INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES (22, 3, 'Sítio Ana')");
    planta::situacaoAprovada(db);
    planta::ordemAprovada(
        db, {.id = 201, .empresa = 2, .linha = 10, .pecuarista = 3, .propriedade = 22, .abate = amanha()});
    exec("INSERT INTO talmo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES (1, 'TOLEDO', 'G')");
    // The general weighbridge register: two of them in the window of
    // tomorrow's slaughter, one too old, one of a category not shown.
    exec("INSERT INTO talmo_pec.categoria_pesagem (id_categoria_pesagem, visualiza_recebimento) VALUES (1, 1), (2, 0)");
    const QDate d = amanha();
    exec("INSERT INTO talmo_pec.pesagem (id_pesagem, id_categoria_pesagem, placa, uf_placa, data_criacao, peso_bruto, "
         "data_peso_bruto, tara, data_tara, peso_liquido, observacao) VALUES "
         "(501, 1, 'GER1A11', 'MS', :d1, 39000.5, :b1, 14000, :t1, 25000.5, 'carreta'), "
         "(502, 1, 'GER2B22', 'MS', :d2, 30000, :d2, 10000, :d2, 20000, NULL), "
         "(503, 1, 'VEL3C33', 'MS', :d3, 1, :d3, 1, :d3, 0, NULL), "
         "(504, 2, 'OUT4D44', 'MS', :d2, 1, :d2, 1, :d2, 0, NULL)",
         {{"d1", QDateTime(d.addDays(-3), QTime(6, 0))},
          {"b1", QDateTime(d.addDays(-3), QTime(6, 10))},
          {"t1", QDateTime(d.addDays(-3), QTime(7, 20))},
          {"d2", QDateTime(d.addDays(-1), QTime(8, 0))},
          {"d3", QDateTime(d.addDays(-4), QTime(23, 0))}});
}

// The text as the box shows it, thousands separator included ("11.220"), where campo gives the
// value held by the dataset (11220).
QString texto(const QWidget& form, const char* nome) { return componente<QLineEdit>(form, nome)->text(); }

// Field names pass through UTF-8 because several have accents, such as "Peso Líquido" and "Horário
// Tara".
QVariant campo(const Dataset* q, const char* nome) { return q->FieldByName(QString::fromUtf8(nome)).Value(); }
// Brings a weight from the dataset or from a query to one text form for comparing. A value that
// does not convert becomes "-1", which no case expects, so it fails a comparison and cannot pass
// for a stored 0.
QString peso(const QVariant& v) { return Decimal::fromVariant(v).value_or(Decimal(-1)).toString(); }

} // namespace

class TestPesagemCaminhao : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Holds both the settings written during the run and the weighbridge file; the directory is
    // removed with this object.
    QTemporaryDir pasta;
    // Read by the message script each time a confirmation appears, so a case can set it at any
    // moment before the question. init puts it back to No.
    QMessageBox::StandardButton respostaConfirmacao = QMessageBox::No;

    // The workstation's scale: generic texts STX S sign ddddddd ETX, 10 ms
    // delay; on TCP to the port given, or on the serial device given.
    void balanca(const QString& comunicacao, const QVariant& portaTcp,
                 const QString& dispositivo = QStringLiteral("COM1"))
    {
        db::execute(db, "DELETE FROM talmo_pcp.parametro_balanca_item");
        db::execute(db, "DELETE FROM talmo_pcp.parametro_balanca");
        db::execute(
            db,
            "INSERT INTO talmo_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, porta, sleep, "
            "caracter_estab, tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, "
            "posicoes_estab, quantidade_verificacao_peso, utiliza_estabilizacao_balanca, bits_segundos, bits_dados, "
            "bits_parada, paridade, controle_fluxo, balanca, terminal_sem_porta_serial) VALUES "
            "(1, :estacao, 2, :porta, 10, 'E', 8, 0, '2', '3', 3, 2, 0, 1, 9600, 8, 1, 'NENHUM', 'NENHUM', 'TOLEDO', :sem)",
            {{"estacao", NomeComputador()}, {"porta", dispositivo}, {"sem", comunicacao == "I" ? 1 : 0}});
        db::execute(
            db,
            "INSERT INTO talmo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, "
            "padrao, comunicacao, ip, ip_porta, detectar_porta_serial) VALUES (1, 1, 1, 1, :c, '127.0.0.1', :p, 0)",
            {{"c", comunicacao}, {"p", portaTcp}});
    }

    // Opens order 201 of a new receiving list on the line of company 2 and
    // runs fn on the order screen.
    void abreOrdem(const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn)
    {
        QVERIFY(telas::naOrdem(201, fn, "Abate Outra Empresa"));
    }

    // Presses a weighings-tab button of the order screen and runs fn on the
    // weighing screen it opens; fn ends it (save or leave).
    static bool naPesagem(TF_RecebimentoGadoDetalhe& d, const char* botao,
                          const std::function<void(TF_RecebimentoGadoDetalhePesagem&)>& fn)
    {
        telas::Opcoes o;
        o.sobra = [](QWidget* w) { static_cast<TF_RecebimentoGadoDetalhePesagem*>(w)->B_Sair()->trigger(); };
        // Not inside its reading cycle's wait, which lets events through:
        // the steps would run nested there and no reading would be taken.
        o.pronta = [](QWidget* w) {
            return !static_cast<TF_RecebimentoGadoDetalhePesagem*>(w)->Leitura()->processando();
        };
        auto rodou = telas::quandoTela<TF_RecebimentoGadoDetalhePesagem>(
            [&](TF_RecebimentoGadoDetalhePesagem* tela) { fn(*tela); }, o);
        componente<QPushButton>(d, botao)->click();
        return *rodou;
    }

    QStringList evidencias(const QVariant& id)
    {
        db::Query r(db,
                    "SELECT tipo, origem, valor, texto_bruto FROM talmo_pec.evidencia_pesagem\n"
                    " WHERE tabela = 'PESAGEM_GADO' AND id_pesagem = :id ORDER BY id_evidencia_pesagem");
        r.exec({{"id", id}});
        QStringList out;
        while (r.next())
            out << QString("%1:%2:%3:%4")
                       .arg(r.value(0).toString(), r.value(1).toString(), peso(r.value(2)), r.value(3).toString());
        return out;
    }
    int contagem(const QString& sql) { return db::selectValue(db, sql).toInt(); }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::abreSessao("caminhao", 2, false, pasta.path());
        plantaDeTeste(db);
        registraTelasRecebimento();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        msg::setScript([this](const msg::Shown& s) {
            return s.kind == msg::Kind::Confirmation ? respostaConfirmacao : QMessageBox::Ok;
        });
    }
    void init()
    {
        msg::clearLog();
        respostaConfirmacao = QMessageBox::No;
        db::execute(db, "DELETE FROM talmo.config_talmo");
        db::execute(db, "DELETE FROM talmo_pec.pesagem_gado");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo.usuario_direito");
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        db::execute(db, "DELETE FROM talmo_pec.configuracao_estacao");
        db::execute(db, "DELETE FROM talmo_pec.tara_armazenada");
        telas::esqueceEsperas();
    }
    void cleanupTestCase()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        TF_RecebimentoGadoDetalhe::Telas::Pesagem = nullptr;
        db = QSqlDatabase();
        telas::fechaSessao("caminhao");
    }

    // A TCP scale: the gross weight waits for a stable reading (until then a
    // click stores 0, replaced before the save and so without evidence), the
    // tare arrives as a text split in two packets and takes the gross
    // weight's date, the hours are the opening's (the company's scale is
    // TOLEDO), and each stored weight has its evidence row.
    void brutoETaraDaBalancaTcp()
    {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        QVariant id;
        // The screen opens a second before a minute turns and is used after.
        const QDate dia = DataHoraServidor().date();
        db::clock::Fixed relogio(QDateTime(dia, QTime(10, 20, 59)));
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                db::clock::fix(QDateTime(dia, QTime(10, 21, 30)));
                QCOMPARE(t.windowTitle(), QString("Recebimento Gado Detalhe Pesagem"));
                QVERIFY(componente<QWidget>(t, "Panel_Display")->isVisible());
                QVERIFY(!t.findChild<QAction*>("b_Configuracao")->isEnabled()); // no serial port here
                QCOMPARE(t.lblPesoBruto()->text(), QString("Peso"));
                Dataset* q = t.MainTable();
                const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
                QCOMPARE(campo(q, "Data Peso Bruto").toDateTime(), hoje);
                QCOMPARE(campo(q, "Data Tara").toDateTime(), hoje);

                QTcpSocket* s = balancateste::conexao(servidor);
                QVERIFY(s);
                const auto envia = [&](const QByteArray& b) {
                    s->write(b);
                    s->flush();
                    QTRY_VERIFY(s->bytesToWrite() == 0);
                };
                envia("\x02I 0018000\x03");
                QTRY_COMPARE(t.lblPesoBruto()->text(), QString("18.000"));
                QCOMPARE(t.lblPesoBruto()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
                componente<QPushButton>(t, "b_PesoBruto")->click();
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("0")); // no stable reading yet

                envia("\x02"
                      "E 0018450\x03");
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18450));
                QCOMPARE(t.lblPesoBruto()->palette().color(QPalette::WindowText), QColor(0, 255, 0));
                componente<QPushButton>(t, "b_PesoBruto")->click();
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("18450"));
                QCOMPARE(campo(q, "Horário Peso Bruto").toString(), QString("10:20"));
                QCOMPARE(campo(q, "Balanceiro").toString(), UsuarioAtual());

                // The tare is dated by the gross weight's box.
                const QDateTime ontem(hoje.date().addDays(-1), QTime(5, 30));
                q->FieldByName("Data Peso Bruto").setValue(ontem);
                // Two packets: the second goes once the screen has read the first.
                int lidos = 0;
                auto conexao = QObject::connect(
                    t.Leitura()->ssClientBalanca(), &QIODevice::readyRead, &t, [&] { ++lidos; }, Qt::QueuedConnection);
                envia("\x02"
                      "E 00");
                QTRY_VERIFY(lidos > 0);
                QObject::disconnect(conexao);
                envia("07230\x03");
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(7230));
                componente<QPushButton>(t, "b_Tara")->click();
                QCOMPARE(peso(campo(q, "Tara")), QString("7230"));
                QCOMPARE(campo(q, "Data Tara").toDateTime(), ontem);
                QCOMPARE(campo(q, "Horário Tara").toString(), QString("10:20"));
                QCOMPARE(peso(campo(q, "Peso Líquido")), QString("11220"));
                QCOMPARE(texto(t, "DBEdit_PesoLiquido"), QString("11.220"));
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join('\n')));
            QCOMPARE(evidencias(id),
                     QStringList({"bruto:balanca:18450:\x02"
                                  "E 0018450\x03",
                                  "tara:balanca:7230:\x02"
                                  "E 0007230\x03"}));

            // The list of a stored weighing shows its readings.
            QVERIFY(d.Ordem().Q_Pesagem()->Locate("ID_PESAGEM_GADO", id));
            QVERIFY(naPesagem(d, "b_AlteraPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                QCOMPARE(t.Leituras()->model()->rowCount(), 2);
                QCOMPARE(t.Leituras()->model()->index(1, 1).data().toString(), QString("tara"));
                QCOMPARE(t.Leitura()->Numero(), Decimal(0)); // each opening starts again
            }));
        });
        db::Query r(db,
                    "SELECT peso_bruto, tara, peso_liquido, data_tara, data_peso_bruto FROM talmo_pec.pesagem_gado");
        r.exec();
        QVERIFY(r.next());
        QCOMPARE(peso(r.value(0)), QString("18450"));
        QCOMPARE(peso(r.value(1)), QString("7230"));
        QCOMPARE(peso(r.value(2)), QString("11220"));
        QCOMPARE(r.value(3).toDateTime(), r.value(4).toDateTime());
    }

    // The opening's hour belongs to a scale whose brand is stored exactly as
    // TOLEDO; any other text, another case or a blank included, takes the
    // hour of the click. The server's clock moves a minute between the two.
    void marcaToledo_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("hora");
        QTest::newRow("TOLEDO") << "TOLEDO"
                                << "10:20";
        QTest::newRow("toledo com espaço") << "toledo "
                                           << "10:21";
        QTest::newRow("TOLEDO com espaço") << "TOLEDO "
                                           << "10:21";
        QTest::newRow("outra") << "PRIX"
                               << "10:21";
    }
    void marcaToledo()
    {
        QFETCH(QString, marca);
        QFETCH(QString, hora);
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        db::execute(db, "UPDATE talmo_pec.parametros SET balanca = :m WHERE codigo_empresa = 2", {{"m", marca}});
        const QDate dia = DataHoraServidor().date();
        {
            db::clock::Fixed relogio(QDateTime(dia, QTime(10, 20, 59)));
            abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
                QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                    db::clock::fix(QDateTime(dia, QTime(10, 21, 30)));
                    QTcpSocket* s = balancateste::conexao(servidor, 3000);
                    QVERIFY(s);
                    s->write("\x02"
                             "E 0018450\x03");
                    s->flush();
                    QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18450));
                    componente<QPushButton>(t, "b_PesoBruto")->click();
                    componente<QPushButton>(t, "b_Tara")->click();
                    QCOMPARE(campo(t.MainTable(), "Horário Peso Bruto").toString(), hora);
                    QCOMPARE(campo(t.MainTable(), "Horário Tara").toString(), hora);
                    QCOMPARE(texto(t, "DBEdit_HorarioPesoBruto"), hora);
                    t.B_Sair()->trigger();
                }));
            });
        }
        db::execute(db, "UPDATE talmo_pec.parametros SET balanca = 'TOLEDO' WHERE codigo_empresa = 2");
    }

    // With the workstation's zero between vehicles on, a gross weight from
    // the scale waits for a stable reading near zero since the screen
    // opened and since the previous gross weight; an unstable zero or one
    // beyond the divisions allowed does not count.
    void brutoEsperaOZeroEntreVeiculos()
    {
        db::execute(
            db,
            "INSERT INTO talmo_pec.configuracao_estacao (estacao, divisao_balanca, zero_entre_veiculos, zero_divisoes) "
            "VALUES (:e, 10, 1, 1)",
            {{"e", NomeComputador()}});
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        const QString aviso = "A balança não voltou a zero desde a última pesagem. Retire o veículo e aguarde o peso "
                              "estável em zero antes de pesar o próximo.";
        respostaConfirmacao = QMessageBox::No; // leaves without saving
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                QTcpSocket* s = balancateste::conexao(servidor);
                QVERIFY(s);
                const auto envia = [&](const QByteArray& b, int peso) {
                    s->write(b);
                    s->flush();
                    QTRY_VERIFY(s->bytesToWrite() == 0);
                    QTRY_COMPARE(t.lblPesoBruto()->text(),
                                 QLocale(QLocale::Portuguese, QLocale::Brazil).toString(peso));
                };
                const auto pesa = [&](bool aceito, const QString& bruto) {
                    msg::clearLog();
                    componente<QPushButton>(t, "b_PesoBruto")->click();
                    QCOMPARE(mensagens(), aceito ? QStringList() : QStringList{aviso});
                    QCOMPARE(peso(campo(q, "Peso Bruto")), bruto);
                };
                const QString antes = peso(campo(q, "Peso Bruto"));
                envia("\x02"
                      "E 0018450\x03",
                      18450);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18450));
                pesa(false, antes); // no zero since the screen opened
                envia("\x02"
                      "E 0000010\x03",
                      10); // one division: zero
                envia("\x02"
                      "E 0018450\x03",
                      18450);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18450));
                pesa(true, "18450");
                envia("\x02"
                      "E 0018460\x03",
                      18460);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18460));
                pesa(false, "18450");          // the first truck still on it
                envia("\x02I 0000000\x03", 0); // not stable
                envia("\x02"
                      "E 0018470\x03",
                      18470);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18470));
                pesa(false, "18450");
                envia("\x02"
                      "E 0000020\x03",
                      20); // two divisions
                envia("\x02"
                      "E 0018480\x03",
                      18480);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18480));
                pesa(false, "18450");
                envia("\x02"
                      "E 0000000\x03",
                      0);
                envia("\x02"
                      "E 0018490\x03",
                      18490);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(18490));
                pesa(true, "18490");
            }));
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_estacao");
    }

    // A serial scale (the simulator on a pseudo-terminal): a reading taken
    // on a weighing that is then left unsaved leaves no row at all.
    void balancaSerialDescartada()
    {
        // Declared outside the screens so that the simulator keeps running until they have closed;
        // its device path goes into the configuration in place of a COM name.
        Simulador sim;
        QVERIFY(sim.inicia({"--pty", "--rate", "50", "--weight", "5120"}));
        balanca("S", 0, sim.endereco);
        respostaConfirmacao = QMessageBox::No; // "save the changes?" no
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                // The port configuration is offered for a serial scale; the TCP and file cases
                // check that it is disabled.
                QVERIFY(t.findChild<QAction*>("b_Configuracao")->isEnabled());
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(5120));
                QCOMPARE(t.lblPesoBruto()->text(), QString("5.120"));
                componente<QPushButton>(t, "b_PesoBruto")->click();
                QCOMPARE(peso(campo(t.MainTable(), "Peso Bruto")), QString("5120"));
                QVERIFY(t.Leitura()->TextoNumero().contains("0005120"));
                // Leaving with a changed record raises the confirmation, and the answer No drops
                // the weighing together with its pending evidence.
                t.B_Sair()->trigger();
            }));
        });
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.pesagem_gado"), 0);
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.evidencia_pesagem"), 0);
    }

    // The weighbridge file: read and deleted for the gross weight; a bad
    // file for the tare is kept, warned about and changes nothing. No port
    // is opened.
    void arquivoDaBalanca()
    {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        const QString arquivo = pasta.filePath("peso.txt");
        db::execute(db, "INSERT INTO talmo.config_talmo (id_config_talmo, arquivo_balancao) VALUES (1, :a)",
                    {{"a", arquivo}});
        const auto escreve = [&](const QByteArray& conteudo) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(conteudo);
        };
        QVariant id;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                QCOMPARE(t.arquivo_balancao().toString(), arquivo);
                QVERIFY(!t.findChild<QAction*>("b_Configuracao")->isEnabled());
                QVERIFY(!servidor.waitForNewConnection(200));
                escreve("ABC001234XYZ\r\n");
                componente<QPushButton>(t, "b_PesoBruto")->click();
                Dataset* q = t.MainTable();
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("1234"));
                QVERIFY(!QFileInfo::exists(arquivo));

                escreve("ABC00X234XYZ");
                msg::clearLog();
                componente<QPushButton>(t, "b_Tara")->click();
                QCOMPARE(mensagens(), QStringList({"Problemas com a balança! Verifique ou tente novamente!"}));
                QVERIFY(QFileInfo::exists(arquivo));
                QCOMPARE(peso(campo(q, "Tara")), QString("0"));
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
        });
        QCOMPARE(evidencias(id), QStringList({"bruto:arquivo:1234:ABC001234XYZ"}));
        QFile::remove(arquivo);
    }

    // A weighing of the general register: only those in the slaughter's
    // window and of a category shown are offered; the chosen one replaces
    // both weights, dates, the net weight and the plate, not the weigher.
    void pesagemGeral()
    {
        balanca("I", 1); // nothing listens: the screen stays usable
        QVariant id;
        QStringList oferecidas;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                q->FieldByName("Balanceiro").setValue("OUTRO");
                bool escolheu = false;
                telas::quandoPesquisa([&](TF_PesquisaGlobal5* p) {
                    for (int i = 0; i < p->Query()->RecordCount(); ++i)
                        oferecidas << p->Query()->value(i, 0).toString() + "/" + p->Query()->value(i, 3).toString();
                    escolheu = p->Query()->Locate("Número", 501);
                    p->B_OK()->trigger();
                });
                componente<QPushButton>(t, "b_Pesagem")->click();
                QVERIFY(escolheu);
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("39000.5"));
                QCOMPARE(peso(campo(q, "Tara")), QString("14000"));
                QCOMPARE(peso(campo(q, "Peso Líquido")), QString("25000.5"));
                QCOMPARE(campo(q, "Data Peso Bruto").toDateTime(), QDateTime(amanha().addDays(-3), QTime(6, 10)));
                QCOMPARE(campo(q, "Data Tara").toDateTime(), QDateTime(amanha().addDays(-3), QTime(7, 20)));
                QCOMPARE(campo(q, "Placa").toString(), QString("GER1A11"));
                QCOMPARE(campo(q, "Balanceiro").toString(), QString("OUTRO"));
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
        });
        QCOMPARE(oferecidas, QStringList({"502/30000.00", "501/39000.50"}));
        QCOMPARE(evidencias(id),
                 QStringList({"bruto:pesagem_geral:39000.5:TALMO_PEC.PESAGEM 501",
                              "tara:pesagem_geral:14000:TALMO_PEC.PESAGEM 501"}));
    }

    // Typed weights: the net follows on leaving the box, and the weight is
    // noted as typed only when it changed. An empty date stops the button.
    void pesoDigitado()
    {
        balanca("I", 1);
        QVariant id;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                digitaEVaiPara(t, "DBNumEdit1", "40000", "DBEdit_Motorista");
                digitaEVaiPara(t, "DBNumEdit2", "0", "DBEdit_Motorista"); // as it was: not typed
                QCOMPARE(peso(campo(q, "Peso Líquido")), QString("40000"));
                digitaEVaiPara(t, "DBNumEdit2", "15500", "DBEdit_Motorista");
                QCOMPARE(peso(campo(q, "Peso Líquido")), QString("24500"));

                q->FieldByName("Data Peso Bruto").Clear();
                msg::clearLog();
                componente<QPushButton>(t, "b_PesoBruto")->click();
                QCOMPARE(mensagens(), QStringList({"Preencha a data do Peso Bruto!"}));
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("40000"));
                q->FieldByName("Data Peso Bruto").setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
        });
        QCOMPARE(evidencias(id), QStringList({"bruto:digitado:40000:", "tara:digitado:15500:"}));
    }

    // With the company's tara_armazenada on, a valid stored tare of the
    // plate is offered on the tare button: taken, it is the tare, marked in
    // its evidence; declined, the scale's tare is weighed, warned when it
    // drifts past the divisions allowed, and becomes the stored tare with
    // its drift. An expired one is not offered.
    void taraArmazenada_data() { planta::casosTaraArmazenada(); }
    void taraArmazenada()
    {
        QFETCH(int, diasAtras);
        QFETCH(bool, usa);
        QFETCH(int, pesada);
        QFETCH(bool, oferecida);
        QFETCH(QString, aviso);
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        const QDateTime quando = planta::taraArmazenada(db, 2, "ABC1C34", diasAtras);
        respostaConfirmacao = usa ? QMessageBox::Yes : QMessageBox::No;
        QVariant id;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                q->FieldByName("Placa").setValue("abc-1234"); // the old form of the stored plate
                QTcpSocket* s = balancateste::conexao(servidor);
                QVERIFY(s);
                s->write(balancateste::texto(pesada));
                s->flush();
                QTRY_VERIFY(s->bytesToWrite() == 0);
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(pesada));
                msg::clearLog();
                componente<QPushButton>(t, "b_Tara")->click();
                QCOMPARE(mensagens(), planta::mensagensTaraArmazenada(quando, oferecida, aviso));
                QCOMPARE(peso(campo(q, "Tara")), usa ? QString("7230") : QString::number(pesada));
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
        });
        const QStringList ev = evidencias(id);
        QCOMPARE(ev.size(), 1);
        QCOMPARE(ev[0].section(':', 0, 2),
                 usa ? QString("tara:tara_armazenada:7230") : QString("tara:balanca:%1").arg(pesada));
        if (usa)
            QCOMPARE(ev[0].section(':', 3), QString("PESAGEM_GADO 77"));
        // The stored tare: unchanged when used, else the weighed one, with
        // the one it replaced and the drift while that was still valid.
        db::Query r(db, "SELECT peso, tara_anterior, deriva_divisoes, id_pesagem FROM talmo_pec.tara_armazenada");
        r.exec();
        QVERIFY(r.next());
        QCOMPARE(peso(r.value(0)), usa ? QString("7230") : QString::number(pesada));
        QCOMPARE(db::toInt64(r.value(3)), usa ? qint64(77) : id.toLongLong());
        if (!usa) {
            QCOMPARE(peso(r.value(1)), oferecida ? QString("7230") : QString("-1"));
            QCOMPARE(r.value(2).toString(), oferecida ? QString::number((pesada - 7230) / 10) : QString());
        }
    }

    // A tare weighed and then a gross weight read: the row's tare still
    // becomes the vehicle's stored tare when the row is saved; a tare typed
    // over the weighed one does not.
    void taraPesadaAntesDoBruto_data()
    {
        QTest::addColumn<bool>("digitaTara");
        QTest::newRow("pesada") << false;
        QTest::newRow("digitada por cima") << true;
    }
    void taraPesadaAntesDoBruto()
    {
        QFETCH(bool, digitaTara);
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, tara_armazenada) VALUES (2, 1)");
        QVariant id;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                q->FieldByName("Placa").setValue("DEF 2G45"); // as the plate's box writes it
                QTcpSocket* s = balancateste::conexao(servidor, 3000);
                QVERIFY(s);
                const auto envia = [&](int peso) {
                    s->write(balancateste::texto(peso));
                    s->flush();
                    QTRY_COMPARE(t.Leitura()->Numero(), Decimal(peso));
                };
                envia(7300);
                componente<QPushButton>(t, "b_Tara")->click();
                envia(18450);
                componente<QPushButton>(t, "b_PesoBruto")->click();
                if (digitaTara)
                    digitaEVaiPara(t, "DBNumEdit2", "7400", "DBEdit_Motorista");
                QCOMPARE(peso(campo(q, "Tara")), digitaTara ? QString("7400") : QString("7300"));
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
        });
        QCOMPARE(
            contagem(
                QString("SELECT COUNT(*) FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = %1").arg(id.toLongLong())),
            1);
        db::Query r(db, "SELECT peso, id_pesagem FROM talmo_pec.tara_armazenada");
        r.exec();
        if (digitaTara) {
            QVERIFY(!r.next());
            return;
        }
        QVERIFY(r.next());
        QCOMPARE(peso(r.value(0)), QString("7300"));
        QCOMPARE(db::toInt64(r.value(1)), id.toLongLong());
    }

    // With the company's setting on, a typed gross weight is kept only with
    // a reason and another user's login: what each answer leaves in the
    // weighing, its evidence and the messages.
    void pesoDigitadoAutorizado_data()
    {
        QTest::addColumn<QString>("motivo");  // empty: the reason is cancelled
        QTest::addColumn<QString>("usuario"); // empty: the login is cancelled
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("autorizado") << "SEM_COMUNICACAO"
                                    << "autoriza_peso" << true << QString();
        QTest::newRow("motivo cancelado") << ""
                                          << "" << false << "";
        QTest::newRow("login cancelado") << "CORRECAO"
                                         << "" << false << "";
        QTest::newRow("o mesmo usuário") << "CORRECAO"
                                         << "*" << false << "O peso digitado precisa ser autorizado por outro usuário!";
    }
    void pesoDigitadoAutorizado()
    {
        QFETCH(QString, motivo);
        QFETCH(QString, usuario);
        QFETCH(bool, grava);
        QFETCH(QString, aviso);
        balanca("I", 1);
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, peso_digitado_autorizado) "
                    "VALUES (2, 1)");
        routines::createUser(db, "autoriza_peso", "peso2027");
        // The session's own user, with its own password.
        QString senha = QStringLiteral("peso2027");
        if (usuario == QLatin1String("*")) {
            usuario = UsuarioAtual();
            if (testdb::isPostgres())
                senha = QUrl(qEnvironmentVariable("TALMO_TEST_PG_URL")).password();
            else
                routines::createUser(db, usuario, senha);
        }
        using telas::quando;
        const auto ativo = [](const char* nome) {
            QWidget* w = QApplication::activeModalWidget();
            return w && w->objectName() == QLatin1String(nome) && w->isVisible() && w->isActiveWindow() ? w : nullptr;
        };
        quando([=] { return ativo("F_PesoDigitado") != nullptr; },
               [=] {
                   QWidget* f = ativo("F_PesoDigitado");
                   if (motivo.isEmpty()) {
                       componente<QPushButton>(f, "B_Cancela")->click();
                       return;
                   }
                   auto* c = componente<QComboBox>(f, "CB_Motivo");
                   c->setCurrentIndex(c->findData(motivo));
                   componente<QLineEdit>(f, "E_Texto")->setText("visor apagado");
                   componente<QPushButton>(f, "B_Confirma")->click();
               });
        if (!motivo.isEmpty())
            quando([=] { return ativo("F_LoginOrdemCompra") != nullptr; },
                   [=] {
                       QWidget* l = ativo("F_LoginOrdemCompra");
                       if (usuario.isEmpty()) {
                           QTest::keyClick(l, Qt::Key_Escape);
                           return;
                       }
                       componente<QLineEdit>(l, "E_Usuario")->setText(usuario);
                       QTest::keyClicks(componente<QLineEdit>(l, "E_Senha"), senha);
                       QTest::keyClick(componente<QLineEdit>(l, "E_Senha"), Qt::Key_Return);
                   });
        QVariant id;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                msg::clearLog();
                digitaEVaiPara(t, "DBNumEdit1", "40000", "DBEdit_Motorista");
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
                if (!grava) {
                    // Still on screen, as typed, with the save refused.
                    QCOMPARE(texto(t, "DBNumEdit1"), QString("40.000"));
                    QCOMPARE(peso(campo(q, "Peso Bruto")), QString("40000"));
                    QVERIFY2(mensagens().contains("O peso digitado não foi autorizado: digite-o de novo e informe o "
                                                  "motivo e a autorização."),
                             qPrintable(mensagens().join('\n')));
                    if (!aviso.isEmpty())
                        QVERIFY(mensagens().contains(aviso));
                }
            }));
        });
        QCOMPARE(
            contagem(
                QString("SELECT COUNT(*) FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = %1").arg(id.toLongLong())),
            grava ? 1 : 0);
        const QStringList linhas = planta::linhas(
            db,
            "SELECT tipo, origem, motivo, motivo_texto, autorizador FROM talmo_pec.evidencia_pesagem"
            " WHERE id_pesagem = :id ORDER BY id_evidencia_pesagem",
            {{"id", id}});
        QCOMPARE(linhas,
                 grava ? QStringList{"bruto:digitado:SEM_COMUNICACAO:visor apagado:autoriza_peso"} : QStringList{});
    }

    // The order's ticket of a truck weighing whose gross weight was typed
    // (authorised) and whose tare is the vehicle's stored one: "DIGITADO"
    // after the gross weight's "Kg" and "ARMAZENADA" after the tare's, on
    // the job's grid and where the printer puts them.
    void ticketMarcaDigitadoEArmazenada()
    {
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, peso_digitado_autorizado, "
                    "tara_armazenada) VALUES (2, 1, 1)");
        db::execute(db,
                    "INSERT INTO talmo_pec.tara_armazenada (placa_cavalo, placas_reboque, peso, data, balanceiro, "
                    "tabela, id_pesagem) VALUES ('ABC1C34', '', 7230, :d, 'OUTRO', 'PESAGEM_GADO', 77)",
                    {{"d", DataHoraServidor().addDays(-1)}});
        routines::createUser(db, "autoriza_peso", "peso2027");
        respostaConfirmacao = QMessageBox::Yes;
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", servidor.serverPort());
        telas::quandoAtiva("F_PesoDigitado", [](QWidget* f) {
            auto* c = componente<QComboBox>(f, "CB_Motivo");
            c->setCurrentIndex(c->findData("SEM_COMUNICACAO"));
            componente<QPushButton>(f, "B_Confirma")->click();
        });
        telas::quandoAtiva("F_LoginOrdemCompra", [](QWidget* l) { telas::entraComo(l, "autoriza_peso", "peso2027"); });
        const QString arquivo = pasta.filePath("ticket-marcas.prn");
        std::unique_ptr<TImpressoraTexto> grade;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVariant id;
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                Dataset* q = t.MainTable();
                q->FieldByName("Placa").setValue("ABC1C34");
                QTcpSocket* s = balancateste::conexao(servidor, 3000);
                QVERIFY(s);
                s->write("\x02"
                         "E 0007300\x03");
                s->flush();
                QTRY_COMPARE(t.Leitura()->Numero(), Decimal(7300));
                componente<QPushButton>(t, "b_Tara")->click();
                QCOMPARE(peso(campo(q, "Tara")), QString("7230"));
                digitaEVaiPara(t, "DBNumEdit1", "40000", "DBEdit_Motorista");
                id = campo(q, "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
            QCOMPARE(evidencias(id).size(), 2);
            QVERIFY(d.Ordem().Q_Pesagem()->Locate("ID_PESAGEM_GADO", id));
            telas::imprimeEmArquivo(arquivo);
            componente<QPushButton>(d, "b_ImprimeTicket")->click();
            const TImpressoraTexto* rd = d.Ticket();
            QVERIFY(rd);
            grade = std::make_unique<TImpressoraTexto>(*rd);
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        QVERIFY(grade);
        // After the "Kg" (columns 45-46) of each weight's line.
        QVERIFY2(grade->Texto(1, 18).startsWith("Peso Bruto"), qPrintable(grade->Texto(1, 18)));
        QCOMPARE(grade->Texto(1, 18).mid(44, 2), QString("Kg"));
        QCOMPARE(grade->Texto(1, 18).mid(47), QString("DIGITADO"));
        QCOMPARE(grade->Texto(1, 20).mid(44, 2), QString("Kg"));
        QCOMPARE(grade->Texto(1, 20).mid(47), QString("ARMAZENADA"));
        QVERIFY(!grade->Texto(1, 22).contains("DIGITADO"));
        // The printer puts them at column 48 of the 17-cpi grid.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const escp::Impressao impresso = escp::le(f.readAll());
        QCOMPARE(impresso.erros, QStringList());
        QCOMPARE(escp::diferenca(impresso.caracteres, escp::esperado(*grade)), QString());
        const auto marca = [&](int linha) {
            QList<escp::Caractere> cs;
            for (const escp::Caractere& c : impresso.caracteres)
                if (c.pagina == 1 && c.linha == linha && c.x >= 47 * 7)
                    cs << c;
            std::sort(cs.begin(), cs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            QString t;
            for (const escp::Caractere& c : cs)
                t += QLatin1Char(c.c);
            return cs.isEmpty() || cs.first().x != 47 * 7 ? QString() : t.trimmed();
        };
        QCOMPARE(marca(18), QString("DIGITADO"));
        QCOMPARE(marca(20), QString("ARMAZENADA"));
    }

    // The scale's state on the screen, with the simulator on TCP and the
    // reading's clock in the test's hand: reading (green, taken), silent
    // (grey, a click stores 0 and says why), in motion (0 stored with its
    // hour, the line says there is no stable reading), killed (not
    // connected, retrying), back (live again without a click).
    void estadoDaBalancaNaTela()
    {
        quint16 porta = 0;
        {
            QTcpServer livre;
            QVERIFY(livre.listen(QHostAddress::LocalHost));
            porta = livre.serverPort();
        }
        const QStringList argumentos{"--tcp", QString::number(porta), "--rate", "50", "--weight", "18450"};
        auto sim = std::make_unique<Simulador>();
        QVERIFY(sim->inicia(argumentos));
        balanca("I", porta);
        const QString semLeitura = "Sem leitura recente da balança: o peso não foi capturado.";
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                LeituraBalanca* l = t.Leitura();
                qint64 relogio = 5'000'000;
                l->setRelogio([&] { return relogio; });
                l->setIntervaloReconexao(100);
                auto* estado = componente<QLabel>(t, "L_EstadoBalanca");
                const auto cor = [&] { return t.lblPesoBruto()->palette().color(QPalette::WindowText); };
                Dataset* q = t.MainTable();
                const auto clica = [&](const char* botao) { componente<QPushButton>(t, botao)->click(); };

                QTRY_COMPARE(l->Numero(), Decimal(18450));
                QVERIFY(estado->isVisible());
                QCOMPARE(estado->text(), QString("Balança conectada: lendo"));
                QCOMPARE(cor(), QColor(0, 255, 0));
                clica("b_PesoBruto");
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("18450"));

                // Silent: grey, and a click stores 0 with the message.
                QVERIFY(balancateste::cala(*sim, *l, relogio));
                QCOMPARE(estado->text(), QString("Balança conectada: sem leituras recentes"));
                QCOMPARE(cor(), QColor(128, 128, 128));
                QCOMPARE(t.lblPesoBruto()->text(), QString("18.450")); // what it last showed, greyed
                msg::clearLog();
                clica("b_PesoBruto");
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("0"));
                QCOMPARE(mensagens(), QStringList{semLeitura});

                // Back to texts: live without a click.
                sim->comando("weight 18460");
                QTRY_COMPARE(cor(), QColor(0, 255, 0));
                QCOMPARE(estado->text(), QString("Balança conectada: lendo"));
                clica("b_PesoBruto");
                QCOMPARE(peso(campo(q, "Peso Bruto")), QString("18460"));

                // Tare while the scale moves (longer than the limit): 0 with
                // its hour, the display yellow and the line saying why.
                sim->comando("motion 400 60");
                QTRY_COMPARE(cor(), QColor(255, 255, 0));
                relogio += l->limiteFrescor() + 1;
                QTRY_VERIFY(l->leituraRecente());
                q->FieldByName("Horário Tara").setValue(QVariant());
                msg::clearLog();
                clica("b_Tara");
                QCOMPARE(peso(campo(q, "Tara")), QString("0"));
                QCOMPARE(campo(q, "Horário Tara").toString(), t.Data().toString("HH:mm"));
                QCOMPARE(cor(), QColor(255, 255, 0));
                QCOMPARE(estado->text(), QString("Sem leitura estável: o peso capturado é 0"));
                QVERIFY(mensagens().isEmpty()); // the screen's rule for it: 0, no warning

                // Killed: not connected and retrying; the display greys.
                sim.reset();
                QTRY_COMPARE(estado->text(), QString("Balança desconectada: tentando reconectar"));
                QCOMPARE(cor(), QColor(128, 128, 128));
                msg::clearLog();
                clica("b_Tara");
                QCOMPARE(peso(campo(q, "Tara")), QString("0"));
                QCOMPARE(mensagens(), QStringList{semLeitura});

                // Back: connected again on its own and reading.
                sim = std::make_unique<Simulador>();
                QVERIFY(sim->inicia({"--tcp", QString::number(porta), "--rate", "50", "--weight", "7230"}));
                QTRY_COMPARE_WITH_TIMEOUT(l->Numero(), Decimal(7230), 10000);
                QTRY_COMPARE(estado->text(), QString("Balança conectada: lendo"));
                QCOMPARE(cor(), QColor(0, 255, 0));
                clica("b_Tara");
                QCOMPARE(peso(campo(q, "Tara")), QString("7230"));
                QCOMPARE(peso(campo(q, "Peso Líquido")), QString("11230"));
                t.B_Grava()->trigger();
            }));
        });
        db::Query r(db, "SELECT peso_bruto, tara FROM talmo_pec.pesagem_gado");
        r.exec();
        QVERIFY(r.next());
        QCOMPARE(peso(r.value(0)), QString("18460"));
        QCOMPARE(peso(r.value(1)), QString("7230"));
    }

    // Departure and arrival typed on a weighing of an order whose weighings
    // all had them empty are stored as every other date-time is, so the
    // receipt's travel time comes out of them.
    void embarqueEChegadaDigitados()
    {
        balanca("I", 1);
        QVariant id;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                digitaEVaiPara(t, "DBEdit_DataEmbarque", "04/01/2027 08:10", "DBEdit_Motorista");
                digitaEVaiPara(t, "DBEdit_DataChegada", "04/01/2027 19:40", "DBEdit_Motorista");
                digitaEVaiPara(t, "DBNumEdit1", "40000", "DBEdit_Motorista");
                digitaEVaiPara(t, "DBNumEdit2", "15500", "DBEdit_Motorista");
                id = campo(t.MainTable(), "ID_PESAGEM_GADO");
                t.B_Grava()->trigger();
            }));
        });
        // Only the scale that is not there speaks.
        const QStringList faladas = mensagens().filter("Porta de Comunicação");
        QVERIFY2(mensagens().size() == faladas.size(), qPrintable(mensagens().join('\n')));
        db::Query q(db,
                    testdb::isPostgres() ? "SELECT 'text', CAST(data_embarque AS text), CAST(data_chegada AS text)\n"
                                           "  FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :id"
                                         : "SELECT typeof(data_embarque), data_embarque, data_chegada\n"
                                           "  FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :id");
        q.exec({{"id", id}});
        QVERIFY(q.next());
        QCOMPARE(q.raw().value(0).toString(), QString("text"));
        QCOMPARE(q.raw().value(1).toString(), QString("2027-01-04 08:10:00"));
        QCOMPARE(q.raw().value(2).toString(), QString("2027-01-04 19:40:00"));

        Dataset pesagem(db,
                        "SELECT data_embarque, data_chegada FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :id");
        pesagem.setParam("id", id);
        pesagem.Open();
        QCOMPARE(pesagem.FieldByName("data_embarque").Type(), Field::ftDateTime);
        QCOMPARE(TF_RecebimentoGadoDetalheRecebimento::TempoViagem(pesagem.FieldByName("data_embarque").Value(),
                                                                   pesagem.FieldByName("data_chegada").Value()),
                 QString("11:30"));
    }

    // Every bound box of the truck weighing refuses what its column cannot
    // hold: one message naming the field, the typed text kept, nothing
    // written into the record.
    void caixasRecusamOQueNaoCabe()
    {
        balanca("I", 1);
        QStringList falhas;
        int provadas = 0;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                QApplication::setActiveWindow(&t);
                auto* fuga = componente<QLineEdit>(t, "DBEdit_Motorista");
                for (TDBEdit* caixa : t.findChildren<TDBEdit*>()) {
                    Field* f = caixa->field();
                    if (!f || !caixa->isVisibleTo(&t) || !caixa->isEnabled() || caixa->isReadOnly())
                        continue;
                    struct Prova {
                        QString entrada;
                        bool colada;
                    };
                    std::vector<Prova> provas;
                    if (f->Type() == Field::ftString) {
                        provas.push_back({QString("a") + QChar(0) + "b", true});
                        // A box with an input mask is held to its length by
                        // the mask.
                        if (f->Size() > 0 && caixa->inputMask().isEmpty())
                            provas.push_back({QString(5000, u'x'), true});
                    } else if (f->IsNumeric()) {
                        provas.push_back({"1e308", false});
                        provas.push_back({"12a", false});
                    } else if (f->Type() == Field::ftDate || f->Type() == Field::ftDateTime) {
                        provas.push_back({"31/02/2027 10:00", false});
                        provas.push_back({"99/99/9999 10:00", false});
                    }
                    QWidget* saida = caixa == fuga ? componente<QLineEdit>(t, "DBEdit_Placa") : fuga;
                    for (const Prova& p : provas) {
                        ++provadas;
                        if (const QString falha = telas::recusaNaCaixa(caixa, saida, p.entrada, p.colada);
                            !falha.isEmpty())
                            falhas << falha;
                    }
                }
                t.MainTable()->Cancel();
            }));
        });
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(provadas >= 15);
    }

    // Another gate closes the order (its receipt closed, committed on its
    // own connection) while this one types a truck weighing: the save is
    // refused with the message, nothing is stored, the typed weights stay
    // and the order screen takes the closed mode.
    void pesagemDepoisDoFechamentoPorOutraEstacao()
    {
        balanca("I", 1);
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        auto fim = qScopeGuard([&] {
            db::execute(outra, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9201");
            outra.close();
        });
        const int antes = contagem("SELECT COUNT(*) FROM talmo_pec.pesagem_gado");
        bool aberta = false;
        QString bruto;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Fechar"));
            QVERIFY(naPesagem(d, "b_IncluiPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                digitaEVaiPara(t, "DBNumEdit1", "40000", "DBEdit_Motorista");
                digitaEVaiPara(t, "DBNumEdit2", "15500", "DBEdit_Motorista");
                db::execute(outra,
                            "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
                            "conferente, data_emissao, data_fechamento, usuario_fechamento) "
                            "VALUES (9201, 201, 'OUTRA', :d, :d, 'OUTRA')",
                            {{"d", DataHoraServidor()}});
                msg::clearLog();
                t.B_Grava()->trigger();
                aberta = t.isVisible();
                bruto = componente<QLineEdit>(t, "DBNumEdit1")->text();
                if (t.isVisible())
                    t.MainTable()->Cancel();
            }));
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Reabrir"));
            QVERIFY(!componente<QPushButton>(d, "b_IncluiPesagem")->isEnabled());
        });
        QVERIFY(mensagens().contains(
            "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada."));
        QVERIFY(aberta);
        QVERIFY2(bruto.remove(QRegularExpression("[^0-9]")) == "40000", qPrintable(bruto));
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.pesagem_gado"), antes);
    }

    // Without the update right the weighing opens read-only: the weight
    // buttons change nothing and nothing is stored.
    void somenteLeituraNaoPesa()
    {
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, "
                    "peso_liquido) VALUES (7301, 201, 100, 50, 50)");
        db::execute(db,
                    "INSERT INTO talmo.usuario_direito (usuario, no_insert, no_update, no_delete) "
                    "VALUES (talmo_usuario(), 0, 1, 0)");
        const QString arquivo = pasta.filePath("peso.txt");
        db::execute(db, "INSERT INTO talmo.config_talmo (id_config_talmo, arquivo_balancao) VALUES (1, :a)",
                    {{"a", arquivo}});
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ABC009999");
        }
        balanca("I", 1);
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(d.Ordem().Q_Pesagem()->Locate("ID_PESAGEM_GADO", 7301));
            QVERIFY(naPesagem(d, "b_AlteraPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                QVERIFY(t.ModoSomenteLeitura());
                for (const char* b : {"b_PesoBruto", "b_Tara", "b_Pesagem"})
                    QMetaObject::invokeMethod(componente<QPushButton>(t, b), "clicked", Q_ARG(bool, false));
                QCOMPARE(peso(campo(t.MainTable(), "Peso Bruto")), QString("100"));
            }));
        });
        QVERIFY(QFileInfo::exists(arquivo)); // not read, not deleted
        QFile::remove(arquivo);
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.evidencia_pesagem"), 0);
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.pesagem_gado WHERE peso_bruto = 100"), 1);
    }

    // The plate's box lays a stored plate on its mask ("LLL 0A00") in
    // whichever form it was kept (the general weighing register keeps
    // "GER1A11"), and writes it back only when typed into: with the focus in
    // the box at the save, the stored plate is unchanged; a typed plate is
    // stored as the mask lays it, also over one the mask could not hold.
    void placaPelaMascara_data()
    {
        QTest::addColumn<QString>("guardada"); // in the weighing opened; empty: none
        QTest::addColumn<QString>("digitada"); // empty: not typed
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("gravada");
        QTest::newRow("mercosul sem o espaço") << "DEF2G45"
                                               << ""
                                               << "DEF 2G45"
                                               << "DEF2G45";
        QTest::newRow("mercosul com o espaço") << "ABC 1C34"
                                               << ""
                                               << "ABC 1C34"
                                               << "ABC 1C34";
        QTest::newRow("antiga com o espaço") << "ABC 1234"
                                             << ""
                                             << "ABC 1234"
                                             << "ABC 1234";
        QTest::newRow("antiga sem o espaço") << "GER1111"
                                             << ""
                                             << "GER 1111"
                                             << "GER1111";
        QTest::newRow("fora da máscara") << "ABC-1234"
                                         << ""
                                         << "ABC-1234"
                                         << "ABC-1234";
        QTest::newRow("longa demais") << "ABCD1234"
                                      << ""
                                      << "ABCD1234"
                                      << "ABCD1234";
        QTest::newRow("digitada sobre outra") << "DEF2G45"
                                              << "XYZ9A87"
                                              << "XYZ 9A87"
                                              << "XYZ 9A87";
        QTest::newRow("digitada sem espaço nem guardada") << ""
                                                          << "KLM4B56"
                                                          << "KLM 4B56"
                                                          << "KLM 4B56";
        QTest::newRow("digitada sobre uma fora da máscara") << "ABC-1234"
                                                            << "QRS1T23"
                                                            << "QRS 1T23"
                                                            << "QRS 1T23";
    }
    void placaPelaMascara()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        QFETCH(QString, gravada);
        balanca("I", 1);
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, "
                    "peso_liquido, placa_caminhao) VALUES (7401, 201, 100, 50, 50, :p)",
                    {{"p", guardada.isEmpty() ? QVariant() : QVariant(guardada)}});
        QString vista;
        abreOrdem([&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(d.Ordem().Q_Pesagem()->Locate("ID_PESAGEM_GADO", 7401));
            QVERIFY(naPesagem(d, "b_AlteraPesagem", [&](TF_RecebimentoGadoDetalhePesagem& t) {
                auto* caixa = componente<QLineEdit>(t, "DBEdit_Placa");
                QApplication::setActiveWindow(&t);
                caixa->setFocus();
                if (!digitada.isEmpty()) {
                    caixa->selectAll();
                    QTest::keyClicks(caixa, digitada);
                }
                QCOMPARE(QApplication::focusWidget(), caixa);
                vista = caixa->text();
                msg::clearLog();
                t.B_Grava()->trigger();
                QVERIFY2(!t.isVisible(), qPrintable(mensagens().join('\n')));
            }));
        });
        QCOMPARE(vista, mostrada);
        QCOMPARE(db::selectValue(db, "SELECT placa_caminhao FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = 7401")
                     .toString(),
                 gravada);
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

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPesagemCaminhao)
#include "test_pesagem_caminhao.moc"
