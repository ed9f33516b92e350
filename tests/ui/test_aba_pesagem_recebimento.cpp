/*
 * Drives the receipt's weighing tab against a database of its own, and checks what the clerk sees,
 * what the weighing row stores and which evidence rows are left. Many cases set up the
 * workstation's scale, brand or company settings first, then open the tab through comAba(), press
 * its buttons in the callback, save or cancel there, and read the tables after the screen has
 * closed. A simulated scale sends frames over a local TCP server or a pseudo terminal, and dialogs
 * are answered by steps armed before the click that opens them. init() resets the shared weighing
 * row between cases.
 */
#include "db/schema/check.h"
#include "db/core/clock.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/impressoratexto.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/abapesagemrecebimento.h"
#include "receiving/itensrecebimento.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/taraarmazenada.h"
#include "receiving/telasrecebimento.h"
#include "scale/leitura.h"
#include "scale/rotinas.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/escp.h"
#include "support/leituraqr.h"
#include "support/ordens.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPlainTextEdit>
#include <QProcess>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using telas::componente;
using telas::imprimeEmArquivo;
using telas::mensagens;
using telas::quandoPesquisa;

// The receipt's weighing tab over the order screen's rows: the receiving
// list and the order screen opened on a small plant (company 1, line
// "Bovinos", order 101 with receipt 9001 weighed on record 7001), the
// receipt and its weighing put into edit as the receipt screen does, and
// the tab created through its registered factory in a plain page.
namespace {

// The slaughter date of order 101, taken from the server's clock so that the three-day window of
// the general weighings is relative to the day of the run instead of a fixed date.
QDate amanha() { return DataHoraServidor().date().addDays(1); }

// Padding for the expected ticket lines: a run of blanks is written as its length, so the column
// of what follows can be added up.
QString sp(int n) { return QString(n, u' '); }

// The receipt's date, with a time of day the readings must drop.
const QDateTime kEmissao(QDate(2026, 3, 5), QTime(10, 20));

// Runs once, from initTestCase(), and the cases share these rows; init() puts back the brand and
// the weights they change. Parents go in before children: company, line, order, receipt, then the
// receipt's item and weighing. The cases depend on the ids, since comAba() and the queries look up
// order 101, receipt 9001 and weighing 7001 by number.
void plantaDeTeste(QSqlDatabase db)
{
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Um')");
    exec("INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) "
         "VALUES (11, 1, 'Bovinos', 1, 'M')");
    exec("INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento, "
         "informar_veiculo_ponto1) VALUES (1, 'PRIX', 1, 0, 0)");
    exec("INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) "
         "VALUES (1, 'R')");
    exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES (1, 'Boi', 'M', 1)");
    exec("INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) VALUES "
         "(1, 501, 'Assessor', 'Assessor', 1), (2, 601, 'Zeca Pecuarista', 'Zeca', 1)");
    planta::campoGrande(db);
    exec("INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) VALUES "
         "(21, 2, 'Fazenda Zeca', '79000000')");
    planta::situacaoAprovada(db);
    planta::ordemAprovada(
        db, {.id = 101, .empresa = 1, .linha = 11, .pecuarista = 2, .propriedade = 21, .abate = amanha()});
    exec("INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, "
         "id_propriedade_rural, id_entidade_proprietario, id_pesagem_gado, placa_caminhao, uf_placa, observacao) "
         "VALUES (9001, 101, 'TESTE', :d, 21, 2, 7001, 'ABC1D23', 'SP', 'Carga ok')",
         {{"d", kEmissao}});
    // The item's 4 animals match the two pen groups below, 1 and 3. Layout B prints the groups'
    // weights as stored, 480,00 and 1.500,50, without taking off the second one's tara of 20.
    exec("INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, "
         "quantidade) VALUES (9001, 9001, 1, 4)");
    exec("INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, placa_caminhao, uf_placa, data) "
         "VALUES (7001, 101, 'ABC1D23', 'SP', :d)",
         {{"d", QDateTime(QDate(2024, 7, 1), QTime(0, 0))}});
    // Two groups of animals weighed into pens for the receipt.
    exec("INSERT INTO talmo_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral, "
         "quantidade, peso, tara, manual, tipo_pesagem, data_criacao, usuario_criacao) VALUES "
         "(1, 9001, 7, 1, 480, 0, 0, 'V', :d, 'BALANCEIRO'), (2, 9001, 12, 3, 1500.5, 20, 1, 'V', :d, 'BALANCEIRO')",
         {{"d", QDate(2024, 7, 1)}});
    // The general weighbridge register: what receiving is offered depends
    // on the category, the cancellation and the creation date.
    exec("INSERT INTO talmo_pec.categoria_pesagem (id_categoria_pesagem, descricao, visualiza_recebimento) VALUES "
         "(1, 'Gado', 1), (2, 'Grãos', 0)");
    // Counted from the slaughter date at midnight: 501, three days before, and 502, one day
    // before, are offered, whether the cancellation is null or 0. 503 is left out as cancelled,
    // 504 by its category and 505 for being four days old. Weights are derived from the id, 20000
    // + 501 = 20501 for instance, so a copied value tells which row it came from.
    const QDateTime abate(amanha(), QTime(0, 0));
    struct Geral {
        int id, categoria;
        QVariant cancelado;
        QDateTime criacao;
    };
    for (const Geral& g : {Geral{501, 1, QVariant(), abate.addDays(-3)}, Geral{502, 1, 0, abate.addDays(-1)},
                           Geral{503, 1, 1, abate.addDays(-1)}, Geral{504, 2, QVariant(), abate.addDays(-1)},
                           Geral{505, 1, QVariant(), abate.addDays(-4)}})
        exec(
            "INSERT INTO talmo_pec.pesagem (id_pesagem, id_categoria_pesagem, placa, uf_placa, data_criacao, peso_bruto, "
            "data_peso_bruto, tara, data_tara, peso_liquido, observacao, cancelado) VALUES (:id, :cat, :placa, 'GO', "
            ":criacao, :bruto, :dbruto, 9000, :dtara, :liquido, 'geral', :canc)",
            {{"id", g.id},
             {"cat", g.categoria},
             {"placa", QString("GER%1").arg(g.id)},
             {"criacao", g.criacao},
             {"bruto", 20000 + g.id},
             {"dbruto", g.criacao.addSecs(3600)},
             {"dtara", g.criacao.addSecs(7200)},
             {"liquido", 11111 + g.id},
             {"canc", g.cancelado}});
}

// Names go through fromUtf8 because some of them are accented, such as "Número" and "Peso
// Líquido".
QVariant valor(const Dataset* q, const char* campo) { return q->FieldByName(QString::fromUtf8(campo)).Value(); }

// Sets the field directly and not through an edit, so nothing the tab does when the focus leaves
// an edit takes part. comAba() has already put the receipt and weighing rows in edit.
void poe(Dataset* q, const char* campo, const QVariant& v) { q->FieldByName(QString::fromUtf8(campo)).setValue(v); }

} // namespace

// One session and one plant serve the whole class. Qt Test runs the slots in declaration order
// with init() before each case, so a case that adds rows init() does not clear, such as those of
// configuracao_empresa or configuracao_estacao, deletes them itself. The scale's rows must be in
// place before comAba() is called, since that is where the tab's scale is prepared.
class TestAbaPesagemRecebimento : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Holds the session's settings, the temporary folder given to the program, the printed
    // tickets, the weighbridge file and the evidence key. Files stay from one case to the next,
    // which is why weighbridgeFile() and ticketLayouts() remove theirs before starting.
    QTemporaryDir pasta;

    // The order screen on order 101 with receipt 9001 and its weighing in
    // edit, and the tab in a page; fn runs while the order screen is shown.
    using Roteiro = std::function<void(TF_RecebimentoGadoDetalhe&, TF_AbaPesagemRecebimento&, QWidget& pagina)>;
    // Gives fn a tab ready for use: receipt and weighing in edit, page shown, scale prepared.
    // abaVisivel goes to PreparaBalanca(), which warns of a missing scale only when it is true. A
    // failed QVERIFY inside fn returns from fn alone, so the scale is still closed here and the
    // two datasets after it. Nothing in this helper saves: fn calls ApplyUpdates() when the row
    // has to reach the database.
    void comAba(const Roteiro& fn, bool abaVisivel = true)
    {
        QVERIFY(telas::naOrdem(101, [&](TF_RecebimentoGadoDetalhe& ordem) {
            TF_RecebimentoGadoDetalhe* d = &ordem;
            session::guarded([&] {
                Dataset* recebimento = d->Ordem().Q_Recebimento();
                QVERIFY(recebimento->Locate("Número Recebimento", 9001));
                recebimento->Edit();
                Dataset* pesagem = d->Ordem().Q_Pesagem();
                // The query is closed while its parameters change; Open() then runs it with both
                // of them, for weighing 7001 of order 101, and the row can be put in edit.
                pesagem->Close();
                pesagem->setParam("ID_ORDEM_COMPRA_GADO", 101);
                pesagem->setParam("ID_PESAGEM_GADO", 7001);
                pesagem->Open();
                pesagem->Edit();
                // The order of these declarations fixes the teardown: the tab is destroyed first,
                // then the page it sits on, then itens, which the tab was given. Moving one of
                // them would let an object outlive what it was built on.
                ItensRecebimento itens(d->Ordem(), nullptr);
                QWidget pagina(d);
                pagina.setObjectName("TabSheet_Pesagem");
                std::unique_ptr<AbaPesagem> aba = TelasItensRecebimento::Aba(&pagina, d->Ordem(), itens);
                QVERIFY(aba);
                QCOMPARE(itens.LeituraRecebimento(), aba->Leitura());
                // The factory hands back the general type. The cases need the concrete tab, to
                // reach its widgets, its ticket and its setters, and a null here would mean
                // another screen was registered for the weighing.
                auto* tab = dynamic_cast<TF_AbaPesagemRecebimento*>(aba.get());
                QVERIFY(tab);
                pagina.show();
                // The page is shown before the scale is prepared and before fn runs, because the
                // cases ask isVisible() of the tab's panels, and Qt answers false for a widget
                // while an ancestor is hidden.
                aba->PreparaBalanca(abaVisivel);
                fn(*d, *tab, pagina);
                aba->FechaBalanca();
            });
            d->Ordem().Q_Pesagem()->Close();
            d->Ordem().Q_Recebimento()->Close();
        }));
    }

    // The evidence rows of weighing 7001, oldest first, as
    // "tipo:origem:valor:texto".
    QStringList evidencias()
    {
        // planta::linhas() joins the columns with colons, and a missing raw text leaves the last
        // part empty, as in "bruto:digitado:30000:". Sorting by id gives the order of writing, so
        // gross weight comes before tare when both were saved together.
        return planta::linhas(
            db,
            "SELECT tipo, origem, talmo_numero_texto(valor), texto_bruto FROM talmo_pec.evidencia_pesagem "
            "WHERE tabela = 'PESAGEM_GADO' AND id_pesagem = 7001 ORDER BY id_evidencia_pesagem");
    }

    // The workstation's scale: the generic routine over TCP or a serial port.
    void balanca(const QString& comunicacao, const QVariant& porta, int ipPorta)
    {
        // The old rows go first, items before the row they belong to, so each call replaces the
        // configuration. With an empty comunicacao the function stops after that, which is how
        // init() leaves the workstation without a scale. "I" makes use of ipPorta on the local
        // host, "S" of porta as the serial device.
        db::execute(db, "DELETE FROM talmo_pcp.parametro_balanca_item");
        db::execute(db, "DELETE FROM talmo_pcp.parametro_balanca");
        if (comunicacao.isEmpty())
            return;
        // The row is filed under this machine's name, the same NomeComputador() the cases use for
        // the station settings. The stability character 'E' is the one the cases pass to
        // balancateste::texto() for a settled weight; they pass 'I' for one still moving.
        db::execute(db,
                    "INSERT INTO talmo_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, porta, "
                    "caracter_estab, utiliza_estabilizacao_balanca, tamanho_string, numero_decimais, inicio_string, "
                    "fim_string, posicoes_peso, posicoes_estab, bits_segundos, bits_dados, bits_parada, paridade, "
                    "terminal_sem_porta_serial) VALUES (1, :estacao, 1, :porta, 'E', 1, 8, 0, '2', '3', 3, 2, 9600, 8, "
                    "1, 'NENHUM', :semSerial)",
                    {{"estacao", NomeComputador()}, {"porta", porta}, {"semSerial", comunicacao == "I" ? 1 : 0}});
        db::execute(db,
                    "INSERT INTO talmo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, "
                    "padrao, comunicacao, ip, ip_porta) VALUES (1, 1, 1, :com, '127.0.0.1', :ipPorta)",
                    {{"com", comunicacao}, {"ipPorta", ipPorta}});
    }

    // The plant's ticket layout.
    void layoutDoTicket(const QString& layout)
    {
        // Row 1 is inserted, not updated, so this relies on init() having emptied config_talmo. A
        // case calls it once, and weighbridgeFile() puts in a row 1 of its own instead.
        db::execute(db, "INSERT INTO talmo.config_talmo (id_config_talmo, layout_ticket_balancao_receb) VALUES (1, :l)",
                    {{"l", layout}});
    }

    // The tab's ticket button pressed with the printer dialog answered with
    // arquivo (the graphic printer's PDF when grafica); the ticket it made.
    static const TImpressoraTexto* imprimeTicket(TF_AbaPesagemRecebimento& aba, const QString& arquivo,
                                                 bool grafica = false)
    {
        // Armed before the click, because the click does not return while the printer dialog is
        // open. The ticket handed back is the tab's, so a case that needs it after comAba() has to
        // copy it, as ticketLayouts() does.
        imprimeEmArquivo(arquivo, grafica);
        componente<QPushButton>(aba, "SpeedButton8")->click();
        return aba.Ticket();
    }

private slots:
    // The order counts. The database check comes first because it may skip or fail the program,
    // the temporary folder is set before the session opens, and the factories are registered
    // before a case calls comAba(), which gets the tab from them. The connection name "abapesagem"
    // is used again by testdb::locationArgs() and telas::fechaSessao(), so the three must stay
    // equal.
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QVERIFY(pasta.isValid());
        qputenv("TALMO_PASTA_TEMPORARIA", pasta.filePath("tmp").toLocal8Bit());
        db = telas::abreSessao("abapesagem", 1, false, pasta.path(), "BALANCEIRO");
        plantaDeTeste(db);
        registraTelasRecebimento();
    }
    // Cases start with an empty log, no evidence, no ticket layout or weighbridge file, brand
    // PRIX, weights at 0 and no scale on this workstation. The weigher is OUTRO, someone other
    // than the session's user, so a case can tell whether the tab rewrote it: a scale reading puts
    // the current user there, a copied general weighing leaves it.
    void init()
    {
        msg::clearLog();
        db::execute(db, "DELETE FROM talmo.config_talmo");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "UPDATE talmo_pec.parametros SET balanca = 'PRIX'");
        db::execute(db,
                    "UPDATE talmo_pec.pesagem_gado SET peso_bruto = 0, tara = 0, peso_liquido = 0, "
                    "data_peso_bruto = NULL, data_tara = NULL, balanceiro = 'OUTRO'");
        balanca({}, {}, 0);
    }
    // Readings by button: 0 until the scale sent a stable weight, then the
    // last stable one; the receipt's date without its time; the net weight
    // and the weigher; what the user sees on the display and in the edits,
    // and what reaches the database.
    void grossAndTareFromTheScale_data()
    {
        QTest::addColumn<QString>("comunicacao");
        QTest::newRow("tcp") << "I";
        QTest::newRow("serial") << "S";
    }
    // Follows one vehicle through the tab: no date, unstable weight, stable gross weight, stable
    // tare, save. The TCP server and the pseudo terminal are both made whatever the row, and
    // comunicacao decides which one the tab is told of. The server has to listen before comAba(),
    // because the tab connects to it while it is being prepared.
    void grossAndTareFromTheScale()
    {
        QFETCH(QString, comunicacao);
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balancateste::Pty pty;
        balanca(comunicacao, comunicacao == "S" ? QVariant(pty.caminho) : QVariant(), servidor.serverPort());
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget& pagina) {
            // Stays null in the serial row, and envia() uses that to choose between the socket and
            // the pseudo terminal.
            QTcpSocket* socket = nullptr;
            if (comunicacao == "I") {
                socket = balancateste::conexao(servidor);
                QVERIFY(socket);
            } else {
                QVERIFY(aba.Leitura()->ComPort()->isOpen());
            }
            const auto envia = [&](const QByteArray& b) {
                if (socket) {
                    socket->write(b);
                    socket->flush();
                } else {
                    pty.envia(b);
                }
            };
            QCOMPARE(mensagens(), QStringList());
            QVERIFY(componente<QWidget>(aba, "Panel_Balanca")->isVisible());
            auto* rotulo = componente<QLabel>(aba, "L_Peso");
            QCOMPARE(rotulo->text(), QString("Peso"));
            Dataset* p = d.Ordem().Q_Pesagem();

            // Without a reading date nothing is read; the receipt date gets
            // the focus.
            QLineEdit dataEmissao(&pagina);
            // The tab does not create the receipt's date edit but is told of it, so the case hands
            // it one. It has to be shown, as a hidden widget could not take the focus that is
            // checked below.
            dataEmissao.show();
            aba.setEditorDataEmissao(&dataEmissao);
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(mensagens(), QStringList{"Preencha a data do Peso Bruto!"});
            QTRY_VERIFY(dataEmissao.hasFocus());
            QVERIFY(db::isNullValue(valor(p, "Data Peso Bruto")));
            msg::clearLog();

            // Dates typed by the user; only their presence counts.
            poe(p, "Data Peso Bruto", QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
            poe(p, "Data Tara", QDateTime(QDate(2020, 1, 2), QTime(9, 0)));
            // The display follows an unstable frame too, in yellow, while Numero() keeps to
            // settled weights. The click that follows therefore stores 0 and not the 1200 on show.
            envia(balancateste::texto(1200, 'I'));
            QTRY_COMPARE(rotulo->text(), QString("1.200"));
            QCOMPARE(rotulo->palette().color(QPalette::WindowText), QColor(255, 255, 0));
            // No stable reading since the tab was prepared: 0.
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("0"));

            envia(balancateste::texto(12500, 'E'));
            QTRY_COMPARE(aba.Leitura()->Numero(), Decimal(12500));
            QCOMPARE(rotulo->text(), QString("12.500"));
            QCOMPARE(rotulo->palette().color(QPalette::WindowText), QColor(0, 128, 0));
            // An unstable weight afterwards keeps the last stable one.
            envia(balancateste::texto(13000, 'I'));
            QTRY_COMPARE(rotulo->text(), QString("13.000"));
            // The minute may change during the click, so the server's time is taken on both sides
            // of it: if it reads 10:20 before and 10:21 after, either is accepted as the reading's
            // hour.
            const QString antes = DataHoraServidor().toString("HH:mm");
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            const QString depois = DataHoraServidor().toString("HH:mm");
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("12500"));
            // The receipt's date, 05/03/2026, at midnight: neither the 2020 date set above nor the
            // 10:20 that kEmissao carries may get through. The hour of the reading goes into an
            // edit of its own.
            QCOMPARE(valor(p, "Data Peso Bruto").toDateTime(), QDateTime(kEmissao.date(), QTime(0, 0)));
            const QString hora = componente<QLineEdit>(aba, "DBEdit_HorarioPesoBruto")->text();
            QVERIFY2(hora == antes || hora == depois, qPrintable(hora));

            envia(balancateste::texto(4500, 'E'));
            QTRY_COMPARE(aba.Leitura()->Numero(), Decimal(4500));
            componente<QPushButton>(aba, "b_Tara")->click();
            QCOMPARE(valor(p, "Tara").toString(), QString("4500"));
            QCOMPARE(valor(p, "Data Tara").toDateTime(), QDateTime(kEmissao.date(), QTime(0, 0)));
            // 12500 - 4500 = 8000, worked out when the tare button was pressed, without the focus
            // leaving an edit. The weigher changes from OUTRO to the session's user in the same
            // flow.
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_PesoLiquido")->text(), QString("8.000"));
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_Balanceiro")->text(), UsuarioAtual());
            QCOMPARE(mensagens(), QStringList());
            p->ApplyUpdates();
            // The readings' evidence, written with the weighing (the 0 taken
            // before the stable reading was replaced, so it left none), and
            // listed on the tab when it is shown again.
            QCOMPARE(evidencias(),
                     (QStringList{"bruto:balanca:12500:" + QString::fromLatin1(balancateste::texto(12500, 'E')),
                                  "tara:balanca:4500:" + QString::fromLatin1(balancateste::texto(4500, 'E'))}));
            pagina.hide();
            pagina.show();
            auto* leituras = componente<QTableView>(aba, "Leituras");
            QCOMPARE(leituras->model()->rowCount(), 2);
            QCOMPARE(leituras->model()->index(1, 1).data().toString(), QString("tara"));
        });
        // Read from the table after the screen has closed, to check what ApplyUpdates() stored and
        // not what the edits show. The parts are gross weight, tare, net weight, weigher and the
        // two dates, whose 00:00 shows that these columns do not keep the hour of the click.
        QCOMPARE(db::selectValue(db,
                                 "SELECT talmo_numero_texto(peso_bruto) || '/' || talmo_numero_texto(tara) || '/' || "
                                 "talmo_numero_texto(peso_liquido) || '/' || balanceiro || '/' || "
                                 "to_char(data_peso_bruto, 'DD/MM/YYYY HH24:MI') || '/' || "
                                 "to_char(data_tara, 'DD/MM/YYYY HH24:MI') FROM talmo_pec.pesagem_gado "
                                 "WHERE id_pesagem_gado = 7001")
                     .toString(),
                 "12500/4500/8000/" + UsuarioAtual() + "/05/03/2026 00:00/05/03/2026 00:00");
    }

    // A stable weight the scale no longer sends is not taken: once nothing
    // came for longer than the workstation's limit the display greys, the
    // line beside it says so, and a click stores 0 with the tab's message.
    // The next text makes it live again. With the workstation's zero between
    // vehicles on, that 0 weighed no truck: the next gross weight is not held
    // back waiting for zero.
    void staleReadingIsNotTaken_data()
    {
        // In the second row the first frame is itself the stable zero that the gross weight waits
        // for. The stale click then stores 0, and 12600 has to be accepted although no second zero
        // is sent. The first row has the setting off and 12500 on the scale when the readings
        // stop.
        QTest::addColumn<bool>("zeroEntreVeiculos");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("seguinte");
        QTest::addColumn<QString>("seguinteNaTela");
        QTest::newRow("plain") << false << 12500 << 12520 << "12.520";
        QTest::newRow("zero between vehicles") << true << 0 << 12600 << "12.600";
    }
    void staleReadingIsNotTaken()
    {
        QFETCH(bool, zeroEntreVeiculos);
        QFETCH(int, primeiro);
        QFETCH(int, seguinte);
        QFETCH(QString, seguinteNaTela);
        // Stored before comAba(), so the tab is prepared with the setting on. init() does not
        // clear this table, hence the delete at the end of the case.
        if (zeroEntreVeiculos)
            db::execute(db, "INSERT INTO talmo_pec.configuracao_estacao (estacao, zero_entre_veiculos) VALUES (:e, 1)",
                        {{"e", NomeComputador()}});
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", QVariant(), servidor.serverPort());
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            QTcpSocket* socket = balancateste::conexao(servidor);
            QVERIFY(socket);
            LeituraBalanca* l = aba.Leitura();
            // The reader asks this variable for the time, so time passes only when the case adds
            // to it and no real waiting is needed. It is captured by reference for that reason: a
            // copy would stay at 1000.
            qint64 relogio = 1000;
            l->setRelogio([&] { return relogio; });
            auto* rotulo = componente<QLabel>(aba, "L_Peso");
            auto* estado = componente<QLabel>(aba, "L_EstadoBalanca");
            auto* bruto = componente<QLineEdit>(aba, "DBNumEdit1");
            const auto cor = [&] { return rotulo->palette().color(QPalette::WindowText); };
            // Waits for the frame itself: the display starts at 0 too.
            const auto envia = [&](int peso) {
                socket->write(balancateste::texto(peso, 'E'));
                socket->flush();
                QTRY_COMPARE(l->TextoNumero(), QString::fromLatin1(balancateste::texto(peso, 'E')));
                QCOMPARE(l->Numero(), Decimal(peso));
            };
            Dataset* p = d.Ordem().Q_Pesagem();
            poe(p, "Data Peso Bruto", kEmissao);
            poe(p, "Data Tara", kEmissao);
            envia(primeiro);
            QCOMPARE(estado->text(), QString("Balança conectada: lendo"));

            // Just one past the limit is enough to be stale. The check is called by hand, so the
            // case does not depend on when the reader would look by itself.
            relogio += l->limiteFrescor() + 1;
            l->verificaFrescor();
            QCOMPARE(cor(), QColor(128, 128, 128));
            QCOMPARE(estado->text(), QString("Balança conectada: sem leituras recentes"));
            msg::clearLog();
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            // In the first row the last stable weight is 12500, so a 0 here shows that the stale
            // reading was dropped and not reused. The reading date is still rewritten from the
            // receipt, although no weight was captured.
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("0"));
            QCOMPARE(bruto->text(), QString("0"));
            QCOMPARE(valor(p, "Data Peso Bruto").toDateTime(), QDateTime(kEmissao.date(), QTime(0, 0)));
            QCOMPARE(mensagens(), QStringList{"Sem leitura recente da balança: o peso não foi capturado."});

            envia(seguinte);
            QTRY_COMPARE(cor(), QColor(0, 128, 0));
            QCOMPARE(estado->text(), QString("Balança conectada: lendo"));
            msg::clearLog();
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString::number(seguinte));
            QCOMPARE(bruto->text(), seguinteNaTela);
            // Drops the pending weights, so neither the weighing row nor its evidence is written
            // by this case.
            p->CancelUpdates();
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_estacao");
    }

    // With the workstation's zero between vehicles on, the tab's gross
    // weight waits for a stable zero since the tab was prepared and since
    // the previous gross weight; the tare does not.
    void grossWaitsForZeroBetweenVehicles()
    {
        // Four clicks in one opening of the tab. Gross weight 12500 is refused, as no zero was
        // seen since the tab was prepared; the tare takes the same 12500; after a stable 0, gross
        // weight 12600 is taken; 12700 is refused, because that zero was used up by the 12600.
        db::execute(db, "INSERT INTO talmo_pec.configuracao_estacao (estacao, zero_entre_veiculos) VALUES (:e, 1)",
                    {{"e", NomeComputador()}});
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", QVariant(), servidor.serverPort());
        const QString aviso = "A balança não voltou a zero desde a última pesagem. Retire o veículo e aguarde o peso "
                              "estável em zero antes de pesar o próximo.";
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            QTcpSocket* socket = balancateste::conexao(servidor);
            QVERIFY(socket);
            // Waiting on Numero() is enough to know the frame came, because each weight sent
            // differs from the one before it: 12500, 0, 12600, 12700. A repeated weight would pass
            // before its frame arrived.
            const auto envia = [&](char estado, int peso) {
                socket->write(balancateste::texto(peso, estado));
                socket->flush();
                QTRY_COMPARE(aba.Leitura()->Numero(), Decimal(peso));
            };
            Dataset* p = d.Ordem().Q_Pesagem();
            poe(p, "Data Peso Bruto", QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
            poe(p, "Data Tara", QDateTime(QDate(2020, 1, 2), QTime(9, 0)));
            envia('E', 12500);
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(mensagens(), QStringList{aviso});
            // A refused reading leaves the field as it was: here the 0 from init(), and after the
            // last click the 12600 taken just before.
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("0"));
            msg::clearLog();
            componente<QPushButton>(aba, "b_Tara")->click(); // the tare is not held back
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(valor(p, "Tara").toString(), QString("12500"));
            envia('E', 0);
            envia('E', 12600);
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("12600"));
            envia('E', 12700);
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(mensagens(), QStringList{aviso});
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("12600"));
            p->CancelUpdates();
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_estacao");
    }

    // A TOLEDO scale's readings carry the time the tab was prepared; any
    // other brand's the server's time of the click. The server's clock is
    // moved a minute on between the two.
    void toledoHourIsTheOpeningTime()
    {
        db::execute(db, "UPDATE talmo_pec.parametros SET balanca = 'TOLEDO'");
        const QDate hoje = DataHoraServidor().date();
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            Dataset* p = d.Ordem().Q_Pesagem();
            poe(p, "Data Peso Bruto", kEmissao);
            poe(p, "Data Tara", kEmissao);
            // Holds the server's clock still until the callback ends, which the check after
            // comAba() confirms. The two instants used are only a second apart, 10:20:59 and
            // 10:21:00, but fall in different minutes, and the edits show hours and minutes.
            db::clock::Fixed relogio(QDateTime(hoje, QTime(10, 20, 59)));
            // comAba() prepared the tab on the running clock. Preparing it again under the fixed
            // one makes the opening time a known 10:20.
            aba.PreparaBalanca(true);
            QCOMPARE(aba.Data().toString("HH:mm"), QString("10:20"));
            db::clock::fix(QDateTime(hoje, QTime(10, 21, 0)));
            QCOMPARE(DataHoraServidor().toString("HH:mm"), QString("10:21"));
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_HorarioPesoBruto")->text(), QString("10:20"));

            db::execute(db, "UPDATE talmo_pec.parametros SET balanca = 'PRIX'");
            // The tab goes by the row this query holds, so the new brand counts only after it is
            // closed and opened again. The tare then takes the click's 10:21, although the tab was
            // prepared at 10:20 and the gross weight still shows that.
            d.Ordem().Q_Parametro()->Close();
            d.Ordem().Q_Parametro()->Open();
            componente<QPushButton>(aba, "b_Tara")->click();
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_HorarioTara")->text(), QString("10:21"));
        });
        QCOMPARE(db::clock::fixed(), std::nullopt);
    }

    // The opening's hour belongs to a scale whose brand is stored exactly as
    // TOLEDO: a brand stored in another case or with a blank is some other
    // scale and takes the hour of the click.
    void toledoBrandComparedExactly_data()
    {
        // "Toledo" differs from the expected text by case alone, " TOLEDO" by a leading blank
        // alone, and "toledo " by its case and a trailing blank. A comparison that trimmed or
        // ignored case would turn one of these rows from 10:21 into 10:20.
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("hora");
        QTest::newRow("TOLEDO") << "TOLEDO"
                                << "10:20";
        QTest::newRow("toledo with a blank") << "toledo "
                                             << "10:21";
        QTest::newRow("Toledo") << "Toledo"
                                << "10:21";
        QTest::newRow(" TOLEDO") << " TOLEDO"
                                 << "10:21";
    }
    void toledoBrandComparedExactly()
    {
        QFETCH(QString, marca);
        QFETCH(QString, hora);
        db::execute(db, "UPDATE talmo_pec.parametros SET balanca = :m", {{"m", marca}});
        const QDate hoje = DataHoraServidor().date();
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            Dataset* p = d.Ordem().Q_Pesagem();
            poe(p, "Data Peso Bruto", kEmissao);
            poe(p, "Data Tara", kEmissao);
            d.Ordem().Q_Parametro()->Close();
            d.Ordem().Q_Parametro()->Open();
            db::clock::Fixed relogio(QDateTime(hoje, QTime(10, 20, 59)));
            aba.PreparaBalanca(true);
            // The clock moves between the opening and the clicks, so 10:20 in an edit can come
            // only from the opening and 10:21 only from the click. Both buttons are pressed, since
            // gross weight and tare have to follow the same rule.
            db::clock::fix(QDateTime(hoje, QTime(10, 21, 0)));
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            componente<QPushButton>(aba, "b_Tara")->click();
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_HorarioPesoBruto")->text(), hora);
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_HorarioTara")->text(), hora);
            p->CancelUpdates();
        });
        QCOMPARE(db::clock::fixed(), std::nullopt);
    }

    // Typed weights: leaving either edit recomputes the net weight.
    void netWeightOnLeavingTheEdits()
    {
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            auto* bruto = componente<QLineEdit>(aba, "DBNumEdit1");
            auto* tara = componente<QLineEdit>(aba, "DBNumEdit2");
            auto* memo = componente<QWidget>(aba, "DBMemo_Observacao");
            // The edits' exits run when the focus leaves them: the window is
            // the active one, as the user's would be.
            QApplication::setActiveWindow(aba.window());
            msg::clearLog(); // the unconfigured scale's warning
            // Everything is selected first so that the typed weight replaces the 0 already in the
            // edit. The net weight is worked out when the focus leaves: 30000 with a tare of 0
            // gives 30000, and 30000 - 1250 = 28750 once the focus has gone on to the memo.
            bruto->setFocus();
            bruto->selectAll();
            QTest::keyClicks(bruto, "30000");
            tara->setFocus();
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(valor(d.Ordem().Q_Pesagem(), "Peso Líquido").toString(), QString("30000"));
            tara->selectAll();
            QTest::keyClicks(tara, "1250");
            memo->setFocus();
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(valor(d.Ordem().Q_Pesagem(), "Peso Líquido").toString(), QString("28750"));
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_PesoLiquido")->text(), QString("28.750"));
            QCOMPARE(mensagens(), QStringList());
            d.Ordem().Q_Pesagem()->ApplyUpdates();
        });
        // A typed weight has the origin digitado and no scale text, hence the empty last part. The
        // rows exist because the callback saved the weighing; leaving the edits computes the net
        // weight but the evidence is read here only after ApplyUpdates().
        QCOMPARE(evidencias(), (QStringList{"bruto:digitado:30000:", "tara:digitado:1250:"}));
    }

    // The weighbridge file: characters 4 to 9 of its first line are the
    // weight and the file is consumed; a file without a weight there, or
    // none at all, is kept and nothing is written.
    void weighbridgeFile_data()
    {
        // In "PB 012345 KG" characters 4 to 9 are 012345, stored as 12345 without the leading
        // zero. In the second row they are 01A345, which is no number. Empty content means that no
        // file is created at all.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("peso");
        QTest::newRow("weight") << QByteArray("PB 012345 KG\r\nlinha 2\r\n") << "12345";
        QTest::newRow("not a number") << QByteArray("PB 01A345 KG\r\n") << "";
        QTest::newRow("missing") << QByteArray() << "";
    }
    void weighbridgeFile()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, peso);
        const QString arquivo = pasta.filePath("balancao.txt");
        // A file that gave no weight is kept by the tab, so one left by an earlier row is removed
        // here. Otherwise the row for a missing file would find it.
        QFile::remove(arquivo);
        if (!conteudo.isEmpty()) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        // With a weighbridge file set, the gross weight comes from that file, and the case checks
        // that neither the socket nor the serial port was opened. balanca() is not called, and
        // even so no warning about a missing scale may appear.
        db::execute(db, "INSERT INTO talmo.config_talmo (id_config_talmo, arquivo_balancao) VALUES (1, :a)",
                    {{"a", arquivo}});
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            // No scale to read: no display, no warning.
            QVERIFY(!componente<QWidget>(aba, "Panel_Balanca")->isVisible());
            QVERIFY(!aba.Leitura()->ssClientBalanca()->isOpen() && !aba.Leitura()->ComPort()->isOpen());
            msg::clearLog();
            Dataset* p = d.Ordem().Q_Pesagem();
            poe(p, "Data Peso Bruto", QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
            // 777 marks the field: if it is still there after the click, the tab wrote nothing. As
            // it is set in the dataset and not typed, it leaves no evidence row when saved, which
            // the check after comAba() depends on.
            poe(p, "Peso Bruto", 777);
            const QString antes = DataHoraServidor().toString("HH:mm");
            componente<QPushButton>(aba, "b_PesoBruto")->click();
            if (peso.isEmpty()) {
                QCOMPARE(mensagens(), QStringList{"Problemas com a balança! Verifique ou tente novamente!"});
                QCOMPARE(valor(p, "Peso Bruto").toString(), QString("777"));
                QCOMPARE(valor(p, "Data Peso Bruto").toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
            } else {
                QCOMPARE(mensagens(), QStringList());
                QCOMPARE(valor(p, "Peso Bruto").toString(), peso);
                QCOMPARE(valor(p, "Data Peso Bruto").toDateTime(), QDateTime(kEmissao.date(), QTime(0, 0)));
                const QString hora = componente<QLineEdit>(aba, "DBEdit_HorarioPesoBruto")->text();
                QVERIFY2(hora == antes || hora == DataHoraServidor().toString("HH:mm"), qPrintable(hora));
            }
            p->ApplyUpdates();
        });
        // One row of the three ends with the file in place: a file whose weight was read is gone,
        // one that held no number is kept, and the missing one was never there.
        QCOMPARE(QFile::exists(arquivo), peso.isEmpty() && !conteudo.isEmpty());
        QCOMPARE(evidencias(), peso.isEmpty() ? QStringList() : QStringList{"bruto:arquivo:12345:PB 012345 KG"});
    }

    // " Pesagem": the weighbridge's general weighings of a category shown to
    // receiving, not cancelled, created at most three days before the
    // slaughter date, the latest first; the chosen one's weights and dates
    // go into the weighing row, its plate into the receipt, the weigher
    // stays; cancelling changes nothing.
    void generalWeighingWindowAndCopy()
    {
        // The search is opened twice, first to choose a row and then to cancel. Its answer is
        // armed before each click, as the click lasts as long as the dialog, and *feito is checked
        // so that a search that never opened does not pass unnoticed.
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            QList<int> oferecidas;
            auto feito = quandoPesquisa([&](TF_PesquisaGlobal5* pesquisa) {
                for (pesquisa->Query()->First(); !pesquisa->Query()->Eof(); pesquisa->Query()->Next())
                    oferecidas << valor(pesquisa->Query(), "Número").toInt();
                // 501 is the second row on offer. A copy taken from the first one, 502, would show
                // up as 20502 in the gross weight.
                QVERIFY(pesquisa->Query()->Locate("Número", 501));
                pesquisa->B_OK()->trigger();
            });
            componente<QPushButton>(aba, "b_Pesagem")->click();
            QVERIFY(*feito);
            QCOMPARE(oferecidas, (QList<int>{502, 501}));
            Dataset* p = d.Ordem().Q_Pesagem();
            // Rebuilt the way the plant wrote row 501: created three days before the slaughter
            // date, at midnight, with the gross weight dated one hour after that and the tare two
            // hours after.
            const QDateTime criacao(amanha().addDays(-3), QTime(0, 0));
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("20501"));
            QCOMPARE(valor(p, "Tara").toString(), QString("9000"));
            // 11111 + 501 = 11612 is what the plant stored, whereas 20501 - 9000 would be 11501.
            // The two ways of getting a net weight cannot be confused here.
            QCOMPARE(valor(p, "Peso Líquido").toString(), QString("11612")); // copied, not recomputed
            QCOMPARE(valor(p, "Data Peso Bruto").toDateTime(), criacao.addSecs(3600));
            QCOMPARE(valor(p, "Data Tara").toDateTime(), criacao.addSecs(7200));
            QCOMPARE(valor(p, "Balanceiro").toString(), QString("OUTRO"));
            QCOMPARE(valor(d.Ordem().Q_Recebimento(), "Placa").toString(), QString("GER501"));
            QCOMPARE(valor(d.Ordem().Q_Recebimento(), "UF Placa").toString(), QString("GO"));

            feito = quandoPesquisa([](TF_PesquisaGlobal5* pesquisa) { pesquisa->B_Cancela()->trigger(); });
            componente<QPushButton>(aba, "b_Pesagem")->click();
            QVERIFY(*feito);
            QCOMPARE(valor(p, "Peso Bruto").toString(), QString("20501"));
            p->ApplyUpdates();
        });
        QCOMPARE(db::selectValue(db,
                                 "SELECT talmo_numero_texto(peso_liquido) FROM talmo_pec.pesagem_gado "
                                 "WHERE id_pesagem_gado = 7001")
                     .toString(),
                 QString("11612"));
        // For a copied weight the raw text names the row of the general register instead of a
        // scale's frame, and gross weight and tare both point at 501. The cancelled second search
        // adds no rows.
        QCOMPARE(evidencias(),
                 (QStringList{"bruto:pesagem_geral:20501:ID_PESAGEM 501", "tara:pesagem_geral:9000:ID_PESAGEM 501"}));
    }

    // The ticket of the stored weighing (an edit not saved yet is not on
    // it), line by line, in each layout.
    void ticketLayouts_data()
    {
        // grade goes down to the last line with text, and ticketLayouts() fills it with blank
        // lines up to linhas. Layout B and names the tab does not know share the same opening
        // lines but not the paper: 31 lines of 40 columns against 25 of 80. Layout B's name is
        // stored here with blanks around it, which must not turn it into an unknown one.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QStringList>("grade");
        const QString traco40(40, u'-');
        // The figures come from the row ticketLayouts() stores: 25.000,00 less 10.000,50 is
        // 14.999,50. The hour printed beside the weighing is 09:40, the tare's, and not the 07:15
        // of the gross weight.
        const QStringList cabecalho40{
            "",
            "",
            "",
            traco40,
            sp(3) + "Pesagem: 7001" + sp(9) + "Data: 01/07/2024",
            sp(25) + "Hora:" + sp(6) + "09:40",
            traco40,
            sp(5) + "Placa: ABC1D23",
            traco40,
            "",
            "Peso Bruto:" + sp(20) + "25.000,00",
            sp(6) + "Tara:" + sp(20) + "10.000,50",
            sp(28) + QString(12, u'-'),
            sp(3) + "Liquido:" + sp(20) + "14.999,50",
        };
        QTest::newRow("A") << "LAYOUT_A" << 25 << 80
                           << QStringList{
                                  "",
                                  "",
                                  "",
                                  "",
                                  "  Pesagem  7001" + sp(9) + "Data" + sp(3) + "01/07/2024",
                                  "Categoria",
                                  "    Placa  ABC1D23",
                                  QString(75, u'_'),
                                  sp(9) + "Data  Hora" + sp(16) + "Peso",
                                  QString(76, u'_'),
                                  "Peso Bruto    01/07/2024 07:15     25.000,00Kg",
                                  "",
                                  "      Tara    01/07/2024 09:40     10.000,50Kg",
                                  QString(76, u'_'),
                                  "Liquido" + sp(28) + "14.999,50Kg",
                                  "",
                                  "",
                                  "",
                                  "Carga ok",
                              };
        // The 14 common lines are followed by 8 for the pens. Pen 12 is expected before pen 7
        // although it was inserted second, and the last line adds up 3 + 1 = 4 animals and
        // 1.500,50 + 480,00 = 1.980,50.
        QTest::newRow("B with the pens") << " LAYOUT_B " << 31 << 40
                                         << cabecalho40
                + QStringList{
                    traco40,
                    "",
                    sp(3) + "Local" + sp(5) + "Quantidade" + sp(6) + "Peso Liquido",
                    traco40,
                    sp(6) + "12" + sp(14) + "3" + sp(9) + "1.500,50",
                    sp(7) + "7" + sp(14) + "1" + sp(11) + "480,00",
                    sp(13) + QString(10, u'-') + sp(5) + QString(12, u'-'),
                    sp(22) + "4" + sp(9) + "1.980,50",
                };
        QTest::newRow("any other") << "LAYOUT_X" << 25 << 80 << cabecalho40;
    }
    void ticketLayouts()
    {
        QFETCH(QString, layout);
        QFETCH(int, linhas);
        QFETCH(int, colunas);
        QFETCH(QStringList, grade);
        layoutDoTicket(layout);
        db::execute(
            db,
            "UPDATE talmo_pec.pesagem_gado SET peso_bruto = 25000, tara = 10000.5, peso_liquido = 14999.5, "
            "data_peso_bruto = :b, data_tara = :t WHERE id_pesagem_gado = 7001",
            {{"b", QDateTime(QDate(2024, 7, 1), QTime(7, 15, 30))}, {"t", QDateTime(QDate(2024, 7, 1), QTime(9, 40))}});
        const QString arquivo = pasta.filePath("ticket.prn");
        QFile::remove(arquivo);
        // The tab and its ticket are gone when the printed bytes are compared at the end, so the
        // job is copied out of the callback into this variable.
        std::unique_ptr<TImpressoraTexto> tarefa;
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            poe(d.Ordem().Q_Pesagem(), "Peso Bruto", 1);
            const TImpressoraTexto* rd = imprimeTicket(aba, arquivo);
            QVERIFY(rd);
            tarefa = std::make_unique<TImpressoraTexto>(*rd);
            QCOMPARE(rd->Paginas(), 1);
            QCOMPARE(rd->TamanhoPagina(), linhas);
            QCOMPARE(rd->Colunas(), colunas);
            QStringList impressas;
            for (int l = 1; l <= linhas; ++l)
                impressas << rd->Texto(1, l);
            while (grade.size() < linhas)
                grade << QString();
            QCOMPARE(impressas, grade);
            // A few cells stand for the whole ticket. In layout A the heading and the net weight
            // are bold and the gross weight is not, all of them compressed. In the 40-column form
            // the label "Peso Bruto:" and the net weight are bold, while the gross weight's figure
            // is in the normal style.
            const auto negrito = TImpressoraTexto::Estilo(TImpressoraTexto::Negrito);
            if (layout == "LAYOUT_A") {
                QCOMPARE(rd->EstiloEm(1, 5, 3), negrito | TImpressoraTexto::Comprimido);
                QCOMPARE(rd->EstiloEm(1, 11, 40), TImpressoraTexto::Estilo(TImpressoraTexto::Comprimido));
                QCOMPARE(rd->EstiloEm(1, 15, 40), negrito | TImpressoraTexto::Comprimido);
            } else {
                QCOMPARE(rd->EstiloEm(1, 11, 1), negrito);
                QCOMPARE(rd->EstiloEm(1, 11, 40), TImpressoraTexto::Estilo(TImpressoraTexto::Normal));
                QCOMPARE(rd->EstiloEm(1, 14, 40), negrito);
            }
            // The query behind the ticket is opened for the print and has to be closed again
            // afterwards; ticketCancelled() checks the same when nothing is printed.
            QVERIFY(!d.findChild<Dataset*>("Q_Ticket")->Active());
        });
        // The bytes sent draw every character on its cell of the grid (17
        // cpi for layout A, 10 for the others), one form for the ticket.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is decoded back into characters with their positions and compared with the job
        // kept in tarefa, so a wrong pitch or line advance shows even when the text grid is right.
        // The last check keeps an empty print from passing as equal to something.
        const escp::Impressao impresso = escp::le(f.readAll());
        QCOMPARE(impresso.erros, QStringList());
        QCOMPARE(impresso.tamanhoForm, linhas);
        QVERIFY(impresso.formAntesDoTexto);
        QCOMPARE(impresso.forms, 1);
        QCOMPARE(escp::diferenca(impresso.caracteres, escp::esperado(*tarefa)), QString());
        QVERIFY(!impresso.caracteres.isEmpty());
    }

    // With the company's ticket_codigo on, each layout prints the record's
    // verification code on its last line (layout B on a line added to it).
    void ticketVerificationCode_data()
    {
        // Layout A and the 40-column form keep their 25 lines, as the last one is free for the
        // code. Layout B goes from 31 lines to 32.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("linhas");
        QTest::newRow("A") << "LAYOUT_A" << 25;
        QTest::newRow("B with the pens") << "LAYOUT_B" << 32;
        QTest::newRow("any other") << "LAYOUT_X" << 25;
    }
    void ticketVerificationCode()
    {
        QFETCH(QString, layout);
        QFETCH(int, linhas);
        layoutDoTicket(layout);
        // The setting is stored for company 1, the one the session was opened with. init() leaves
        // this table alone, so the case deletes the row when it is done.
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, ticket_codigo) VALUES (1, 1)");
        // The weighing's coded rows: the last one is printed.
        for (const auto& [id, codigo] : {std::pair{900, "0123456789abcdef"}, std::pair{901, "abcdef1234567890"}})
            db::execute(
                db,
                "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, "
                "codigo) VALUES (:id, 7001, 'PESAGEM_GADO', 'tara', 10000.5, 'balanca', :c)",
                {{"id", id}, {"c", QString(codigo)}});
        // The newest row has no code and must be passed over. The ticket shows 901, the last row
        // that has one, followed by the first eight characters of its code in capitals:
        // abcdef1234567890 becomes ABCDEF12.
        db::execute(
            db,
            "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem) "
            "VALUES (902, 7001, 'PESAGEM_GADO', 'tara', 10000.5, 'balanca')");
        comAba([&](TF_RecebimentoGadoDetalhe&, TF_AbaPesagemRecebimento& aba, QWidget&) {
            const TImpressoraTexto* rd = imprimeTicket(aba, pasta.filePath("ticket-codigo.prn"));
            QVERIFY(rd);
            QCOMPARE(rd->TamanhoPagina(), linhas);
            QCOMPARE(rd->Texto(1, linhas), QString("Verificacao: 901-ABCDEF12")); // the text printer has no accents
            QCOMPARE(rd->Paginas(), 1);
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
    }

    // On a graphical ticket each layout also draws the code as a QR code on
    // blank paper at its right edge (layout B above the code line, on the
    // paper left to tear the ticket off), read back from the PDF; the raw
    // text ticket keeps only the line; the setting off, neither.
    void ticketQrCode_data()
    {
        // The row with the setting off expects no square at all, so its cell stays at 0 and is not
        // compared.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<int>("linha"); // the square's top left cell
        QTest::addColumn<int>("coluna");
        QTest::newRow("A") << "LAYOUT_A" << true << 20 << 64;
        QTest::newRow("B with the pens") << "LAYOUT_B" << true << 26 << 31;
        QTest::newRow("any other") << "LAYOUT_X" << true << 20 << 71;
        QTest::newRow("A, setting off") << "LAYOUT_A" << false << 0 << 0;
    }
    void ticketQrCode()
    {
        QFETCH(QString, layout);
        QFETCH(bool, ligado);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        layoutDoTicket(layout);
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, ticket_codigo) VALUES (1, :l)",
                    {{"l", ligado ? 1 : 0}});
        db::execute(
            db,
            "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, "
            "codigo) VALUES (901, 7001, 'PESAGEM_GADO', 'tara', 10000.5, 'balanca', 'abcdef1234567890')");
        // The data tag goes into the file's name, so each row reads back its own PDF and cannot
        // pass on a page another row printed.
        const QString arquivo = pasta.filePath(QStringLiteral("ticket-qr-%1.pdf").arg(QTest::currentDataTag()));
        QFile::remove(arquivo);
        comAba([&](TF_RecebimentoGadoDetalhe&, TF_AbaPesagemRecebimento& aba, QWidget&) {
            const TImpressoraTexto* rd = imprimeTicket(aba, arquivo, true);
            QVERIFY(rd);
            if (!ligado) {
                // This leaves the callback only. The checks after comAba() still run for this row,
                // and expect neither the PDF from the screen nor the exported one to hold a code.
                QCOMPARE(rd->Qrs(1).size(), size_t(0));
                return;
            }
            QCOMPARE(rd->Qrs(1).size(), size_t(1));
            const TImpressoraTexto::Qr& qr = rd->Qrs(1)[0];
            QCOMPARE(qr.texto, QString("901-ABCDEF12"));
            QCOMPARE(qr.linha, linha);
            QCOMPARE(qr.coluna, coluna);
            // The square has to end exactly on the last column. With 6 text lines to the inch, a
            // square 6 lines high at 17 cpi takes 6 * 17 / 6 = 17 columns, so layout A has 64 + 17
            // - 1 = 80. At 10 cpi it takes 10 columns: 31 + 10 - 1 = 40 for layout B and 71 + 10 -
            // 1 = 80 for the other.
            QCOMPARE(qr.coluna + int(std::ceil(qr.linhas * rd->Cpi() / 6)) - 1, rd->Colunas());
            for (int l = qr.linha; l < qr.linha + qr.linhas; ++l)
                QVERIFY2(rd->Texto(1, l).size() < qr.coluna, qPrintable(QString::number(l) + ": " + rd->Texto(1, l)));
            // The code line is where it always was, the last.
            QCOMPARE(rd->Texto(1, rd->TamanhoPagina()), QString("Verificacao: 901-ABCDEF12"));
        });
        QVERIFY(QFile::exists(arquivo));
        // The code is decoded from the page as drawn and not taken from the job, so a square that
        // is too small, cut off or covered would fail here even with the right text in it.
        QCOMPARE(leituraqr::doPdf(arquivo), ligado ? QStringList{"901-ABCDEF12"} : QStringList());
        // The evidence export holds the same page, drawn from the stored
        // weighing without the screen.
        {
            // The key is made by the first row that gets here and kept in pasta for the following
            // ones. The export folder is new for each row and is removed with destino.
            const QString chave = pasta.filePath("chave-evidencia");
            if (!QFile::exists(chave))
                evidencia::criaChave(chave);
            QTemporaryDir destino;
            const QString exportada = destino.filePath("pesagem-7001");
            QProcess p;
            // A separate process opens the same database, found through the connection name the
            // session was opened under. What it draws comes from rows already stored, so no screen
            // needs to be open at this point.
            p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-db"),
                    QStringList{"evidence", "export", "--weighing", "7001", "--out", exportada, "--chave", chave}
                        + testdb::locationArgs("abapesagem"));
            QVERIFY(p.waitForFinished(60000));
            // The row's code is not the plant key's: the record does not hold.
            QCOMPARE(p.exitCode(), 3);
            const QString saida = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(saida.contains("ticket-recebimento-9001.pdf"), qPrintable(saida + p.readAllStandardError()));
            const QString exportado = exportada + "/ticket-recebimento-9001.pdf";
            QCOMPARE(leituraqr::doPdf(exportado), ligado ? QStringList{"901-ABCDEF12"} : QStringList());
            // The exported ticket must match the one printed from the screen in page size and in
            // text. A change to the ticket that reached one of the two alone would be caught here.
            QPdfDocument tela, exportacao;
            QCOMPARE(tela.load(arquivo), QPdfDocument::Error::None);
            QCOMPARE(exportacao.load(exportado), QPdfDocument::Error::None);
            QCOMPARE(exportacao.pagePointSize(0), tela.pagePointSize(0));
            QCOMPARE(exportacao.getAllText(0).text(), tela.getAllText(0).text());
        }
        // The raw text ticket: the line only.
        if (ligado)
            comAba([&](TF_RecebimentoGadoDetalhe&, TF_AbaPesagemRecebimento& aba, QWidget&) {
                // The screen is opened a second time to print the same weighing without the
                // graphic printer. The file is searched for the code line as plain bytes, then
                // decoded to check that the rest of it is understood without errors.
                imprimeTicket(aba, pasta.filePath("ticket-qr.prn"));
                QFile f(pasta.filePath("ticket-qr.prn"));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QByteArray bytes = f.readAll();
                QVERIFY(bytes.contains("Verificacao: 901-ABCDEF12"));
                QCOMPARE(escp::le(bytes).erros, QStringList());
            });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
    }

    // With the company's setting on, a typed tare asks for a reason and
    // another user's login: authorised, its evidence keeps both and each
    // layout marks the tare "DIGITADO" beside it; a cancelled login keeps
    // the tare on screen and unsaved.
    void typedTareNeedsAuthorisation_data()
    {
        // On layout A the tare's line ends with "Kg" at column 46, so after a blank the mark
        // starts at 48. On the 40-column form "Tara:" ends at column 11 and the mark starts at 13,
        // in the gap before the figure. The cancelled row prints no ticket and its cell is unused.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("autoriza");
        QTest::addColumn<int>("linha"); // the tare's line on the ticket
        QTest::addColumn<int>("coluna");
        QTest::newRow("A") << "LAYOUT_A" << true << 13 << 48;
        QTest::newRow("40 columns") << "LAYOUT_X" << true << 12 << 13;
        QTest::newRow("login cancelled") << "LAYOUT_A" << false << 0 << 0;
    }
    void typedTareNeedsAuthorisation()
    {
        QFETCH(QString, layout);
        QFETCH(bool, autoriza);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        layoutDoTicket(layout);
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, peso_digitado_autorizado) "
                    "VALUES (1, 1)");
        routines::createUser(db, "autoriza_peso", "peso2027");
        // Both dialogs open while ApplyUpdates() is running further down, so their answers are
        // given beforehand, in the order the dialogs come: the reason first, then the login. The
        // reason is picked by the item's data and not by the text on show.
        telas::quandoAtiva("F_PesoDigitado", [](QWidget* f) {
            auto* c = componente<QComboBox>(*f, "CB_Motivo");
            c->setCurrentIndex(c->findData("LEITURA_INSTAVEL"));
            componente<QPushButton>(*f, "B_Confirma")->click();
        });
        telas::quandoAtiva("F_LoginOrdemCompra", [=](QWidget* l) {
            if (!autoriza) {
                // Escape closes the login with no user given, which counts as not authorised even
                // though a reason was already confirmed.
                QTest::keyClick(l, Qt::Key_Escape);
                return;
            }
            telas::entraComo(l, "autoriza_peso", "peso2027");
        });
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            auto* tara = componente<QLineEdit>(aba, "DBNumEdit2");
            QApplication::setActiveWindow(aba.window());
            tara->setFocus();
            tara->selectAll();
            QTest::keyClicks(tara, "1250");
            componente<QWidget>(aba, "DBMemo_Observacao")->setFocus();
            // No scale is configured in this case, so opening the tab logged a warning. Clearing
            // it here leaves the refusal's own message as the only one the check below has to
            // expect.
            msg::clearLog();
            bool gravou = true;
            // A refused weight leaves ApplyUpdates() as msg::Abort. Caught here it becomes a
            // result to compare with autoriza; let through, it would end the callback before the
            // screen and the message are checked.
            try {
                d.Ordem().Q_Pesagem()->ApplyUpdates();
            } catch (const msg::Abort&) {
                gravou = false;
            }
            QCOMPARE(gravou, autoriza);
            if (!autoriza) {
                QCOMPARE(tara->text(), QString("1.250"));
                QCOMPARE(mensagens(),
                         QStringList{"O peso digitado não foi autorizado: digite-o de novo e informe o "
                                     "motivo e a autorização."});
                return;
            }
            const TImpressoraTexto* rd = imprimeTicket(aba, pasta.filePath("ticket-digitado.prn"));
            QVERIFY(rd);
            // coluna counts from 1, as on the ticket, and mid() from 0, hence the - 1. For layout
            // A that is 8 characters from index 47.
            QCOMPARE(rd->Texto(1, linha).mid(coluna - 1, 8), QString("DIGITADO"));
            // The gross weight was not typed: no mark on its line.
            QVERIFY(!rd->Texto(1, 11).contains("DIGITADO"));
        });
        // After a refusal the table still has the 0 that init() put there and there is no evidence
        // row, so the weight the clerk still saw in the edit was not stored in part either.
        QCOMPARE(db::selectValue(db,
                                 "SELECT talmo_numero_texto(tara) FROM talmo_pec.pesagem_gado "
                                 "WHERE id_pesagem_gado = 7001")
                     .toString(),
                 autoriza ? QString("1250") : QString("0"));
        const QStringList linhas = planta::linhas(
            db,
            "SELECT tipo, origem, motivo, autorizador FROM talmo_pec.evidencia_pesagem "
            "WHERE id_pesagem = 7001 ORDER BY id_evidencia_pesagem");
        QCOMPARE(linhas, autoriza ? QStringList{"tara:digitado:LEITURA_INSTAVEL:autoriza_peso"} : QStringList{});
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
    }

    // With the company's tara_armazenada on, the receipt's vehicle with a
    // valid stored tare is offered it on the tare button: taken, it is the
    // tare, marked in its evidence and "ARMAZENADA" on the ticket; declined,
    // the scale's tare is weighed, warned when it drifts past the divisions
    // allowed, and becomes the stored tare with its drift when the weighing
    // is saved. An expired one is not offered.
    void storedTare_data() { planta::casosTaraArmazenada(); }
    // diasAtras dates the stored tare and usa is the clerk's answer to the offer. pesada is what
    // the scale shows, oferecida whether the offer is due, and aviso the drift warning expected.
    // The stored tare weighs 7230 and was taken at weighing 77, numbers that the checks below use
    // directly.
    void storedTare()
    {
        QFETCH(int, diasAtras);
        QFETCH(bool, usa);
        QFETCH(int, pesada);
        QFETCH(bool, oferecida);
        QFETCH(QString, aviso);
        layoutDoTicket("LAYOUT_A");
        // The receipt's truck ABC1D23, stored under its old plate's form.
        const QDateTime quando = planta::taraArmazenada(db, 1, tara::veiculo("ABC-1323")->cavalo, diasAtras);
        // A confirmation gets the clerk's answer and any other message Ok. The script replaces the
        // one the session was opened with and stays in force until another is set.
        msg::setScript([usa](const msg::Shown& s) {
            if (s.kind == msg::Kind::Confirmation)
                return usa ? QMessageBox::Yes : QMessageBox::No;
            return QMessageBox::Ok;
        });
        // Runs however the function ends, an early return from a failed check included. Without it
        // the Yes or No answers, the company setting and the stored tare would carry over to the
        // next row or case.
        auto restaura = qScopeGuard([&] {
            msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
            db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
            db::execute(db, "DELETE FROM talmo_pec.tara_armazenada");
        });
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        balanca("I", QVariant(), servidor.serverPort());
        comAba([&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
            QTcpSocket* socket = balancateste::conexao(servidor, 2000);
            QVERIFY(socket);
            Dataset* p = d.Ordem().Q_Pesagem();
            poe(p, "Data Peso Bruto", kEmissao);
            poe(p, "Data Tara", kEmissao);
            // The scale sends its weight in all rows, also where the stored tare is taken. Those
            // rows then show that an accepted offer decides the tare although a live stable
            // reading is there.
            socket->write(balancateste::texto(pesada, 'E'));
            socket->flush();
            QTRY_COMPARE(aba.Leitura()->Numero(), Decimal(pesada));
            msg::clearLog();
            componente<QPushButton>(aba, "b_Tara")->click();
            QCOMPARE(mensagens(), planta::mensagensTaraArmazenada(quando, oferecida, aviso));
            QCOMPARE(valor(p, "Tara").toString(), usa ? QString("7230") : QString::number(pesada));
            QCOMPARE(componente<QLineEdit>(aba, "DBEdit_Balanceiro")->text(), UsuarioAtual());
            // Saved before printing, because the ticket is made from the stored weighing, and the
            // mark goes by evidence that is written with it. Saving is also what makes a weighed
            // tare the vehicle's stored one.
            p->ApplyUpdates();
            const TImpressoraTexto* rd = imprimeTicket(aba, pasta.filePath("ticket-armazenada.prn"));
            QVERIFY(rd);
            // Layout A: the tare's line, after its "Kg".
            QCOMPARE(rd->Texto(1, 13).mid(47, 10).trimmed(), usa ? QString("ARMAZENADA") : QString());
            QVERIFY(!rd->Texto(1, 11).contains("ARMAZENADA"));
        });
        const QStringList ev = evidencias();
        QCOMPARE(ev.size(), 1);
        QCOMPARE(ev[0].section(':', 0, 2),
                 usa ? QString("tara:tara_armazenada:7230") : QString("tara:balanca:%1").arg(pesada));
        // The raw text names the weighing at which the stored tare was taken, the same 77 that the
        // stored row keeps in id_pesagem. section() from the third colon on gives the text whole,
        // should it hold colons itself.
        if (usa)
            QCOMPARE(ev[0].section(':', 3), QString("PESAGEM_GADO 77"));
        // The stored tare: unchanged when used, else the weighed one, with
        // the one it replaced and the drift while that was still valid.
        db::Query r(db,
                    "SELECT talmo_numero_texto(peso), talmo_numero_texto(tara_anterior), deriva_divisoes, id_pesagem, "
                    "balanceiro FROM talmo_pec.tara_armazenada");
        r.exec();
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), usa ? QString("7230") : QString::number(pesada));
        QCOMPARE(db::toInt64(r.value(3)), usa ? qint64(77) : qint64(7001));
        QCOMPARE(r.value(4).toString(), usa ? QString("OUTRO") : UsuarioAtual());
        if (!usa) {
            // A valid tare that was declined is kept as the previous one, with the drift in
            // divisions of 10 rounded up: a weighed tare of 7251 is 21 over, and (21 + 9) / 10 =
            // 3. An expired one is replaced as well, but leaves both columns empty.
            QCOMPARE(r.value(1).toString(), oferecida ? QString("7230") : QString());
            QCOMPARE(r.value(2).toString(), oferecida ? QString::number((pesada - 7230 + 9) / 10) : QString());
        }
        // There is one row for the vehicle: a weighed tare takes the place of the old one instead
        // of being added beside it.
        QVERIFY(!r.next());
    }

    // Cancelling the printer setup prints nothing and closes the query.
    void ticketCancelled()
    {
        const QString arquivo = pasta.filePath("cancelado.prn");
        comAba([&](TF_RecebimentoGadoDetalhe&, TF_AbaPesagemRecebimento& aba, QWidget&) {
            // The dialog is refused from inside its own event loop, since the click below does not
            // return until it has closed.
            telas::quandoModal([](QWidget* w) {
                auto* dialogo = qobject_cast<QDialog*>(w);
                QVERIFY(dialogo);
                dialogo->reject();
            });
            componente<QPushButton>(aba, "SpeedButton8")->click();
            // The query has to be closed on this way out too, just as after a ticket that was
            // printed.
            QVERIFY(!aba.findChild<Dataset*>("Q_Ticket")->Active());
        });
        QVERIFY(!QFile::exists(arquivo));
    }

    // A workstation without scale parameters: a warning when the tab is on
    // show, no display panel, and readings of 0.
    void unconfiguredWorkstation_data()
    {
        // The value reaches PreparaBalanca() through comAba(). It decides only whether the warning
        // is expected; the hidden panel, the reading of 0 and its evidence are the same in both
        // rows.
        QTest::addColumn<bool>("abaVisivel");
        QTest::newRow("tab shown") << true;
        QTest::newRow("tab hidden") << false;
    }
    void unconfiguredWorkstation()
    {
        QFETCH(bool, abaVisivel);
        comAba(
            [&](TF_RecebimentoGadoDetalhe& d, TF_AbaPesagemRecebimento& aba, QWidget&) {
                QVERIFY(!componente<QWidget>(aba, "Panel_Balanca")->isVisible());
                if (abaVisivel) {
                    QCOMPARE(msg::log().size(), size_t(1));
                    QCOMPARE(msg::log().front().caption, QString("Atenção"));
                    QCOMPARE(msg::log().front().text,
                             QString("Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em "
                                     "Parâmetros da Produção!"));
                } else {
                    QCOMPARE(mensagens(), QStringList());
                }
                poe(d.Ordem().Q_Pesagem(), "Data Peso Bruto", kEmissao);
                // Set first so that the 0 found after the click is the tab's doing and not what
                // init() left in the row.
                poe(d.Ordem().Q_Pesagem(), "Peso Bruto", 777);
                componente<QPushButton>(aba, "b_PesoBruto")->click();
                QCOMPARE(valor(d.Ordem().Q_Pesagem(), "Peso Bruto").toString(), QString("0"));
                d.Ordem().Q_Pesagem()->ApplyUpdates();
            },
            abaVisivel);
        // A click with no scale behind it is recorded as well, with origin sem_leitura and value
        // 0. It stays because nothing replaced it before the save, unlike the early 0 in
        // grossAndTareFromTheScale().
        QCOMPARE(evidencias(), QStringList{"bruto:sem_leitura:0:"});
    }

    // A closed receipt: no reading, copy or typing; the ticket still prints.
    // "Configurar" only with a serial scale: it stores the port's settings
    // in PORT.INI and opens the port again.
    void editableStateAndConfigurar()
    {
        // The pseudo terminal is a device QSerialPort can open, so the open state and the rate
        // checked below are those of a live port. It is declared outside the callback and so
        // outlasts the tab that uses it.
        balancateste::Pty pty;
        balanca("S", pty.caminho, 0);
        comAba([&](TF_RecebimentoGadoDetalhe&, TF_AbaPesagemRecebimento& aba, QWidget&) {
            QAction configurar;
            // Handing over the action leaves it disabled, and PreparaBalanca() enables it when the
            // scale is a serial one. comAba() had prepared the tab before it knew of the action,
            // hence the second call.
            aba.setConfigurar(&configurar);
            QVERIFY(!configurar.isEnabled());
            aba.PreparaBalanca(true);
            QVERIFY(configurar.isEnabled());
            QSerialPort* porta = aba.Leitura()->ComPort();
            QVERIFY(porta->isOpen());

            aba.setEditavel(false);
            for (const char* b : {"b_PesoBruto", "b_Tara", "b_Pesagem"})
                QVERIFY2(!componente<QPushButton>(aba, b)->isEnabled(), b);
            QVERIFY(componente<QPushButton>(aba, "SpeedButton8")->isEnabled());
            for (const char* e : {"DBNumEdit1", "DBNumEdit2", "DBEdit_DataPesoBruto", "DBEdit_DataTara"})
                QVERIFY2(componente<QLineEdit>(aba, e)->isReadOnly(), e);
            QVERIFY(componente<QPlainTextEdit>(aba, "DBMemo_Observacao")->isReadOnly());
            // Making the tab editable again must not open the net weight and the weigher. Those
            // two are filled by the tab itself and stay read-only in either state.
            aba.setEditavel(true);
            QVERIFY(componente<QPushButton>(aba, "b_PesoBruto")->isEnabled());
            QVERIFY(!componente<QLineEdit>(aba, "DBNumEdit1")->isReadOnly());
            QVERIFY(componente<QLineEdit>(aba, "DBEdit_PesoLiquido")->isReadOnly());
            QVERIFY(componente<QLineEdit>(aba, "DBEdit_Balanceiro")->isReadOnly());

            // The port has to be closed while its settings are being changed. Accepting the dialog
            // opens the same QSerialPort object again, now at 4800 in place of the 9600 that
            // balanca() stored, and the pointer taken earlier remains good for the checks.
            auto dialogo = telas::quandoModal([&](QWidget* w) {
                auto* d = qobject_cast<QDialog*>(w);
                QVERIFY(d && d->objectName() == "TConfiguracaoPorta");
                QVERIFY(!porta->isOpen());
                componente<QComboBox>(*d, "cbBitsSegundos")->setCurrentText("4800");
                d->accept();
            });
            configurar.trigger();
            QVERIFY(*dialogo);
            QVERIFY(porta->isOpen());
            QCOMPARE(porta->baudRate(), 4800);
            // The file is read on its own, to see that the choice was also written down and not
            // merely applied to the open port.
            QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
            QCOMPARE(ini.value("Porta/BitsSegundos").toInt(), 4800);
        });
    }
    // Qt Test calls this after the last case, wherever it is declared. The member handle is let go
    // first, because a connection should not be removed while a QSqlDatabase copy still refers to
    // it.
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        telas::fechaSessao("abapesagem");
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        // Standing last among the cases, it looks at the rows the others left behind. Each misfit
        // becomes one line with table, column, key, value and problem, and they are joined so that
        // a single failure lists them all.
        QStringList fora;
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

// Supplies main() with a QApplication and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestAbaPesagemRecebimento)
#include "test_aba_pesagem_recebimento.moc"
