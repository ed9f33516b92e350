#include "db/schema/check.h"
#include "db/core/connection.h"
#include "db/core/transaction.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "receiving/itensrecebimento.h"
#include "receiving/leituraspesagem.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalherecebimentopesagem.h"
#include "receiving/telasrecebimento.h"
#include "scale/leitura.h"
#include "scale/rotinas.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/ordens.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using telas::componente;
using telas::mensagens;

// The animal weighing screen opened the way the receipt screen opens it:
// the receiving list and the order screen over a small plant, the receipt
// 9001 of order 101 (an item 9001 of 4 bulls), the items of that receipt and
// the employee permissions, then the screen from its factory over the items
// query. The workstation reads the scale simulator over TCP on 127.0.0.1 (or
// over a pseudo-terminal where a test says so).
namespace {

using Tela = TF_RecebimentoGadoDetalheRecebimentoPesagem;

void plantaDeTeste(QSqlDatabase db)
{
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    const QDate amanha = DataHoraServidor().date().addDays(1);
    exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Um')");
    exec("INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, "
         "pesagem_item_recebimento) VALUES (11, 1, 'Bovinos', 1, 'M', 1)");
    exec("INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento, "
         "informar_veiculo_ponto1, pesagem_item_recebimento, local_recebimento_animais) "
         "VALUES (1, 'toledo', 1, 0, 0, 1, 'Curral')");
    exec(
        "INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES (1, 'R')");
    exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES "
         "(1, 'Boi', 'M', 1), (2, 'Vaca', 'F', 1), (3, 'Búfalo', 'M', 0)");
    exec("INSERT INTO talmo_pec.raca (id_raca, codigo_raca, descricao) VALUES (1, 'NEL', 'Nelore')");
    exec("INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) VALUES "
         "(1, 501, 'Assessor', 'Assessor', 1), (2, 601, 'Zeca Pecuarista', 'Zeca', 1), (7, 801, 'Balanceiro', 'B', 1)");
    planta::campoGrande(db);
    exec("INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) VALUES "
         "(21, 2, 'Fazenda Zeca', '79000000')");
    exec("INSERT INTO talmo_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES "
         "(1, 'Transportes Um', 1)");
    planta::situacaoAprovada(db);
    planta::ordemAprovada(db,
                          {.id = 101, .empresa = 1, .linha = 11, .pecuarista = 2, .propriedade = 21, .abate = amanha},
                          {{"sequencial_transportadora", 1}, {"peso_morto", 0}});
    exec("INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (1, 101, 1, 10), (2, 101, 2, 5)");
    exec("INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, "
         "id_propriedade_rural, id_entidade_proprietario, km_recebimento) VALUES (9001, 101, 'TESTE', :d, 21, 2, 100)",
         {{"d", amanha}});
    // The gate user: whether they may weigh by hand is each test's choice.
    exec("INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome, username, "
         "permite_recepcionar_especie, permite_pesomanual_recebimento) VALUES (31, 7, 'Balanceiro', :u, 0, 0)",
         {{"u", UsuarioAtual()}});
    // This workstation reads a generic scale: STX, 'E' when stable, sign,
    // seven digits, ETX; TCP or serial as the test sets.
    exec("INSERT INTO talmo_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, sleep, "
         "caracter_estab, utiliza_estabilizacao_balanca, tamanho_string, numero_decimais, inicio_string, fim_string, "
         "posicoes_peso, posicoes_estab, terminal_sem_porta_serial) "
         "VALUES (1, :estacao, 1, 0, 'E', 1, 8, 0, 2, 3, 3, 2, 0)",
         {{"estacao", NomeComputador()}});
    exec("INSERT INTO talmo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao, "
         "comunicacao, ip) VALUES (1, 1, 1, 'I', '127.0.0.1')");
}

// The gross weight label tells its state by text colour, which the tests read from the palette:
// yellow (255, 255, 0) while the weight moves, green (0, 255, 0) once it is stable.
QColor corTexto(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

} // namespace

class TestPesagemAnimais : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Temporary folder for the settings and files of the run; it is removed with the test object.
    QTemporaryDir pasta;
    // Started once in initTestCase and shared by the tests; a test changes its weight with
    // comando(), and init() sets it back to zero.
    balancateste::Simulador tcp;
    // Read by the message script at the moment a confirmation appears, so a test can change the
    // answer while the screen is open.
    QMessageBox::StandardButton respostaConfirmacao = QMessageBox::No;
    // The receipt screen's own scale reading, when a test gives one.
    LeituraBalanca* leituraRecebimento = nullptr;

    // Opens the screen over item 9001 (or a new item) and runs roteiro on it
    // while it is shown; the screen is closed afterwards if still open, and
    // depois sees the items query the receipt screen is left with.
    void abre(bool novo, const std::function<void(Tela&, ItensRecebimento&)>& roteiro,
              const std::function<void(ItensRecebimento&)>& depois = {})
    {
        bool rodou = false;
        QVERIFY(telas::naOrdem(101, [&](TF_RecebimentoGadoDetalhe& ordem) {
            TF_RecebimentoGadoDetalhe* d = &ordem;
            session::guarded([&] {
                QVERIFY(d->Ordem().Q_Recebimento()->Locate("Número Recebimento", 9001));
                ItensRecebimento itens(d->Ordem(), d);
                itens.setLeituraRecebimento(leituraRecebimento);
                itens.AbreItens();
                itens.AbreFuncionario();
                if (!novo)
                    QVERIFY(itens.Q_Item()->Locate("ID_ITEM_RECEBIMENTO_GADO", 9001));
                std::unique_ptr<TF_DetailGrid5> tela = TelasItensRecebimento::PesagemItem(d, itens);
                QVERIFY(tela);
                auto* t = qobject_cast<Tela*>(tela.get());
                QVERIFY(t);
                // The opening itself runs the event loop (the scale's
                // connection is awaited): the script starts once the window
                // is up.
                telas::Opcoes o;
                o.ativa = true;
                o.sobra = [this](QWidget* w) {
                    w->close();
                    if (w->isVisible()) {
                        qWarning() << "the screen refused to close:" << mensagens();
                        static_cast<QDialog*>(w)->done(0);
                    }
                };
                auto aberta = telas::quandoMostrada([t](QWidget* w) { return w == t; },
                                                    [&](QWidget*) {
                                                        rodou = true;
                                                        roteiro(*t, itens);
                                                    },
                                                    o);
                if (novo)
                    t->NovoRegistro(itens.Q_Item());
                else
                    t->AlteraRegistro(itens.Q_Item());
                if (depois)
                    depois(itens);
            });
        }));
        QVERIFY(rodou);
    }
    QVariant valor(const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p); }
    int quantidadeItem(qint64 item = 9001)
    {
        return valor("SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
                     {{"i", item}})
            .toInt();
    }
    // The newest weighing as pen/heads/weight/tare/manual/kind/user.
    QString linhaPesagem()
    {
        db::Query q(db,
                    "SELECT numero_curral, quantidade, peso, tara, manual, tipo_pesagem, usuario_criacao "
                    "FROM talmo_pec.lote_abate_pesagem ORDER BY id_lote_abate_pesagem DESC");
        q.exec();
        if (!q.next())
            return QString();
        return QStringList{q.value(0).toString(),
                           q.value(1).toString(),
                           QString::number(q.value(2).toDouble()),
                           QString::number(q.value(3).toDouble()),
                           q.value(4).toString(),
                           q.value(5).toString(),
                           q.value(6).toString()}
            .join('/');
    }
    // The evidence rows of the animal weighings, oldest first, as
    // kind/value/source/raw text.
    QStringList evidencias()
    {
        db::Query q(db,
                    "SELECT tipo, valor, origem, texto_bruto FROM talmo_pec.evidencia_pesagem "
                    "WHERE tabela = 'LOTE_ABATE_PESAGEM' ORDER BY id_evidencia_pesagem");
        q.exec();
        QStringList r;
        while (q.next())
            r << QStringList{q.value(0).toString(), QString::number(q.value(1).toDouble()), q.value(2).toString(),
                             q.value(3).toString()}
                     .join('/');
        return r;
    }
    int pesagens() { return valor("SELECT COUNT(*) FROM talmo_pec.lote_abate_pesagem").toInt(); }
    static void tecla(Tela& t, Qt::Key k)
    {
        QWidget* foco = t.focusWidget() ? t.focusWidget() : &t;
        QTest::keyClick(foco, k);
    }
    static void digita(Tela& t, const char* caixa, const QString& texto)
    {
        auto* e = componente<QLineEdit>(t, caixa);
        e->selectAll();
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
    static QString texto(const Tela& t, const char* nome) { return componente<QLineEdit>(t, nome)->text(); }
    // A weighing stored directly, as earlier sessions left it.
    qint64 pesagemGravada(int quantidade, const QVariant& curral, int manual = 0, int peso = 1900)
    {
        const qint64 id = ProximoSequencial("talmo_pec.sq_lote_abate_pesagem");
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_lote_abate_curral, "
            "id_item_recebimento_gado, numero_curral, quantidade, peso, tara, manual, tipo_pesagem, "
            "data_criacao, usuario_criacao) VALUES (:id, :c, 9001, 7, :q, :p, 0, :m, 'V', :d, 'TESTE')",
            {{"id", id}, {"c", curral}, {"q", quantidade}, {"p", peso}, {"m", manual}, {"d", QDate(2024, 5, 1)}});
        return id;
    }
    void curral(qint64 id, const QVariant& lote, int numero = 7)
    {
        db::execute(db,
                    "INSERT INTO talmo_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, "
                    "id_lote_abate, numero_curral, quantidade, quantidade_morto, situacao, rastreado) "
                    "VALUES (:id, 9001, :l, :n, 4, 1, 'C', 0)",
                    {{"id", id}, {"l", lote}, {"n", numero}});
    }
    void loteAbate(qint64 id, bool liberado)
    {
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, situacao_lote, "
            "data_liberacao_fat, usuario_liberacao_fat) VALUES (:id, 101, 3, 'C', :d, :u)",
            {{"id", id},
             {"d", liberado ? QVariant(QDateTime(QDate(2024, 5, 2), QTime(8, 0))) : QVariant()},
             {"u", liberado ? QVariant("FATURAMENTO") : QVariant()}});
    }
    void permiteManual(int permite)
    {
        db::execute(db, "UPDATE talmo_rh.funcionario SET permite_pesomanual_recebimento = :p", {{"p", permite}});
    }
    void direitos(int noInsert, int noUpdate) { planta::direitos(db, noInsert, noUpdate); }
    // Sets a grid cell as the grid's editor does when the user types.
    static bool editaCelula(Tela& t, const char* grade, const char* campo, const QVariant& v, int role = Qt::EditRole,
                            int linha = 0)
    {
        auto* g = componente<TDBGrid>(t, grade);
        auto* m = g->datasetModel();
        const int coluna = m->columnOf(QString::fromLatin1(campo));
        if (coluna < 0)
            qFatal("no column %s", campo);
        const QModelIndex i = m->index(linha, coluna);
        if (!(m->flags(i) & (role == Qt::CheckStateRole ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable)))
            return false;
        return m->setData(i, v, role);
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QVERIFY(pasta.isValid());
        qputenv("TALMO_PASTA_TEMPORARIA", pasta.path().toLocal8Bit());
        db = telas::abreSessao("pesagemanimais", 1, false, pasta.path());
        plantaDeTeste(db);
        registraTelasRecebimento();
        msg::setScript([this](const msg::Shown& s) {
            return s.kind == msg::Kind::Confirmation ? respostaConfirmacao : QMessageBox::Ok;
        });
        QVERIFY(tcp.inicia({"--tcp", "0", "--rate", "20", "--weight", "0"}));
    }
    void init()
    {
        msg::clearLog();
        respostaConfirmacao = QMessageBox::No;
        leituraRecebimento = nullptr;
        tcp.comando("weight 0");
        db::execute(db, "DELETE FROM talmo_pec.lote_abate_pesagem");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo_pec.lote_abate_curral");
        db::execute(db, "DELETE FROM talmo_pec.lote_abate");
        db::execute(db, "DELETE FROM talmo_pec.item_recebimento_gado");
        db::execute(db, "DELETE FROM talmo.usuario_direito");
        db::execute(db,
                    "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                    "id_especie_gado, quantidade) VALUES (9001, 9001, 1, 4)");
        db::execute(db, "UPDATE talmo_pcp.parametro_balanca_item SET comunicacao = 'I', ip_porta = :p, porta = NULL",
                    {{"p", tcp.endereco.section(QLatin1Char(':'), 1).toInt()}});
        db::execute(db, "UPDATE talmo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, porta = NULL");
        permiteManual(0);
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        telas::esqueceEsperas();
    }
    void cleanupTestCase() { telas::fechaSessao("pesagemanimais"); }

    // A new item weighed in two groups from the live scale: F5 on a moving
    // weight stores nothing, the first confirmation stores the item and then
    // the weighing, and the item's head count in the database is what was
    // weighed after each group. Over TCP and over a serial line; the
    // receipt screen's serial port is closed (its settings kept) when this
    // screen takes the serial scale.
    void pesaDoisGruposDaBalanca_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::newRow("tcp") << false;
        QTest::newRow("serial") << true;
    }
    void pesaDoisGruposDaBalanca()
    {
        QFETCH(bool, serial);
        balancateste::Simulador sim;
        balancateste::Simulador* balanca = &tcp;
        balancateste::Pty portaRecebimento;
        LeituraBalanca recebimento;
        if (serial) {
            QVERIFY(sim.inicia({"--rate", "20", "--weight", "0"}));
            balanca = &sim;
            db::execute(db, "UPDATE talmo_pcp.parametro_balanca_item SET comunicacao = 'S', porta = :p",
                        {{"p", sim.endereco}});
            recebimento.ComPort()->setPortName(portaRecebimento.caminho);
            QVERIFY(Rotinas::AbrePortaSerial(recebimento.ComPort()));
            leituraRecebimento = &recebimento;
        }
        abre(
            true,
            [&](Tela& t, ItensRecebimento& itens) {
                QCOMPARE(t.windowTitle(), QString("Itens do Recebimento de Matéria Prima"));
                QCOMPARE(componente<QLabel>(t, "L_Local")->text(), QString("Curral(F9)"));
                QCOMPARE(componente<TDBGrid>(t, "DBGrid_Pesagens")->model()->headerData(0, Qt::Horizontal).toString(),
                         QString("Curral"));
                QCOMPARE(componente<TDBGrid>(t, "DBGrid_Alocacao")->model()->headerData(0, Qt::Horizontal).toString(),
                         QString("Curral"));
                QCOMPARE(itens.Q_Item()->FieldByName("Quantidade").AsInteger(), 1);
                if (serial) {
                    QVERIFY(!recebimento.ComPort()->isOpen());
                    QVERIFY(QFileInfo::exists(Rotinas::PastaTemporaria() + "PORT.INI"));
                    QVERIFY(t.Leitura()->ComPort()->isOpen());
                }
                auto* bruto = componente<QLabel>(t, "LblPesoBruto");

                // The species of the new item, typed.
                auto* especie = componente<QLineEdit>(t, "DBEdit1");
                especie->setFocus();
                QTest::keyClicks(especie, "2");
                digita(t, "NumEditLocal", "7");
                tecla(t, Qt::Key_F8);
                QVERIFY(!componente<QLineEdit>(t, "NumEditTara")->isReadOnly());
                QTest::keyClicks(componente<QLineEdit>(t, "NumEditTara"), "20");
                tecla(t, Qt::Key_F7);
                QVERIFY(componente<QLineEdit>(t, "NumEditTara")->isReadOnly());
                QTest::keyClicks(componente<QLineEdit>(t, "NumEditQuantidade"), "3");

                balanca->comando("motion 300 60");
                QTRY_COMPARE_WITH_TIMEOUT(corTexto(bruto), QColor(255, 255, 0), 10000);
                QVERIFY(!componente<QLabel>(t, "LedConfirma")->property("aceso").toBool());
                QCOMPARE(texto(t, "NumEditPeso"), QString("0"));
                tecla(t, Qt::Key_F5);
                QCOMPARE(mensagens(), QStringList{"Peso não informado!"});
                QCOMPARE(pesagens(), 0);
                QCOMPARE(valor("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado").toInt(), 1);

                balanca->comando("weight 500");
                QTRY_COMPARE_WITH_TIMEOUT(texto(t, "NumEditPeso"), QString("480"), 10000);
                QCOMPARE(corTexto(bruto), QColor(0, 255, 0));
                QVERIFY(componente<QLabel>(t, "LedConfirma")->property("aceso").toBool());
                QCOMPARE(componente<QLabel>(t, "LblPesoLiquido")->text(), QString("480,000"));
                QCOMPARE(componente<QLabel>(t, "LblTara")->text(), QString("20,000"));
                tecla(t, Qt::Key_F5);
                const qint64 item = itens.Q_Item()->FieldByName("ID_ITEM_RECEBIMENTO_GADO").AsInteger();
                QVERIFY(item != 9001);
                QCOMPARE(
                    valor(
                        "SELECT id_especie_gado FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
                        {{"i", item}})
                        .toInt(),
                    2);
                QCOMPARE(quantidadeItem(item), 3);
                QCOMPARE(linhaPesagem(), QString("7/3/480/20/0/V/") + UsuarioAtual());

                // The species is fixed once the item has weighings.
                QVERIFY(!especie->isEnabled());

                // The next group: the pen, tare and weight stay, the kind changes.
                componente<QRadioButton>(t, "RadioButton_Mortos")->setChecked(true);
                QCOMPARE(t.focusWidget(), componente<QLineEdit>(t, "NumEditQuantidade"));
                QCOMPARE(componente<QLineEdit>(t, "NumEditQuantidade")->selectedText(), QString("3"));
                QTest::keyClicks(componente<QLineEdit>(t, "NumEditQuantidade"), "2");
                componente<QToolButton>(t, "B_Confirma")->click();
                QCOMPARE(quantidadeItem(item), 5);
                QCOMPARE(t.QuantidadeGravada(), 5);
                QCOMPARE(t.Q_Pesagem()->RecordCount(), 2);
                QCOMPARE(linhaPesagem(), QString("7/2/480/20/0/M/") + UsuarioAtual());
                // Each group's weight with the scale's text it came from, listed
                // under "Leituras" for the weighing shown.
                const QString texto500 = QStringLiteral("\x02"
                                                        "E 0000500\x03");
                QCOMPARE(evidencias(),
                         QStringList({"animal/480/balanca/" + texto500, "animal/480/balanca/" + texto500}));
                auto* leituras = componente<LeiturasPesagem>(t, "Leituras");
                QCOMPARE(leituras->Q_Leituras()->RecordCount(), 1);
                QCOMPARE(componente<QLabel>(t, "L_TotalQuantidade")->text(), QString("5"));
                // Only live weighings count as live weight.
                QCOMPARE(componente<QLabel>(t, "L_TotalPesoVivo")->text(), QString("480,00"));
                QCOMPARE(mensagens(), QStringList{"Peso não informado!"});

                // A scale gone quiet: its last stable weight is not confirmed.
                LeituraBalanca* l = t.Leitura();
                qint64 relogio = 1000;
                l->setRelogio([&] { return relogio; });
                QVERIFY(balancateste::cala(*balanca, *l, relogio));
                QCOMPARE(texto(t, "NumEditPeso"), QString("0"));
                QCOMPARE(corTexto(bruto), QColor(128, 128, 128));
                QVERIFY(!componente<QLabel>(t, "LedConfirma")->property("aceso").toBool());
                QCOMPARE(componente<QLabel>(t, "L_EstadoBalanca")->text(),
                         QString("Balança conectada: sem leituras recentes"));
                msg::clearLog();
                tecla(t, Qt::Key_F5);
                QCOMPARE(mensagens(), QStringList{"Peso não informado!"});
                QCOMPARE(t.Q_Pesagem()->RecordCount(), 2);
                balanca->comando("weight 500");
                QTRY_COMPARE_WITH_TIMEOUT(texto(t, "NumEditPeso"), QString("480"), 10000);
                QCOMPARE(corTexto(bruto), QColor(0, 255, 0));
                msg::clearLog();
                // Closing without saving the item keeps the weighings and the
                // head count stored with them.
                respostaConfirmacao = QMessageBox::No;
            },
            [&](ItensRecebimento& itens) {
                QCOMPARE(itens.Q_Item()->FieldByName("Quantidade").AsInteger(), 5);
                QCOMPARE(itens.Q_Item()->FieldByName("Código Espécie").AsInteger(), 2);
            });
        QCOMPARE(pesagens(), 2);
        QCOMPARE(valor("SELECT SUM(quantidade) FROM talmo_pec.item_recebimento_gado").toInt(), 4 + 5);
    }

    // Manual weighing only for an employee allowed to: without the
    // permission the box cannot be ticked and the scale drives the weight;
    // with it a typed weight is stored as manual.
    void pesagemManual_data()
    {
        QTest::addColumn<int>("permite");
        QTest::newRow("sem permissão") << 0;
        QTest::newRow("com permissão") << 1;
    }
    void pesagemManual()
    {
        QFETCH(int, permite);
        permiteManual(permite);
        abre(false, [&](Tela& t, ItensRecebimento&) {
            auto* manual = componente<QCheckBox>(t, "CheckBoxManual");
            auto* peso = componente<QLineEdit>(t, "NumEditPeso");
            QVERIFY(!manual->isChecked());
            QCOMPARE(manual->isEnabled(), permite == 1);
            QVERIFY(peso->isReadOnly());
            if (permite == 0) {
                QTest::mouseClick(manual, Qt::LeftButton);
                QVERIFY(!manual->isChecked());
                tcp.comando("weight 730");
                QTRY_COMPARE_WITH_TIMEOUT(peso->text(), QString("730"), 10000);
                return;
            }
            QTest::mouseClick(manual, Qt::LeftButton);
            QVERIFY(manual->isChecked());
            QVERIFY(!peso->isReadOnly());
            // Readings no longer touch the typed weight.
            tecla(t, Qt::Key_F6);
            QCOMPARE(t.focusWidget(), peso);
            QTest::keyClicks(peso, "612,5");
            // The scale's texts still arrive (and are dropped): wait for a
            // few of them after the new weight, not for a time.
            int chegaram = 0;
            auto conexao = QObject::connect(
                t.Leitura()->ssClientBalanca(), &QIODevice::readyRead, &t, [&] { ++chegaram; }, Qt::QueuedConnection);
            tcp.comando("weight 999");
            QTRY_VERIFY_WITH_TIMEOUT(chegaram >= 3, 10000);
            QObject::disconnect(conexao);
            QCOMPARE(peso->text(), QString("612,5"));
            digita(t, "NumEditQuantidade", "2");
            tecla(t, Qt::Key_F5);
            QCOMPARE(valor("SELECT manual FROM talmo_pec.lote_abate_pesagem").toInt(), 1);
            QCOMPARE(valor("SELECT peso FROM talmo_pec.lote_abate_pesagem").toDouble(), 612.5);
            QCOMPARE(quantidadeItem(), 2);
            QCOMPARE(evidencias(), QStringList{"animal/612.5/digitado/612,5"});
            // Back to the scale, a typed weight is not kept as if read: the
            // box waits for the next stable reading.
            tecla(t, Qt::Key_F6);
            QTest::keyClicks(peso, "1");
            QTest::mouseClick(manual, Qt::LeftButton);
            QVERIFY(!manual->isChecked());
            QCOMPARE(peso->text(), QString("0"));
            tcp.comando("weight 640");
            QTRY_COMPARE_WITH_TIMEOUT(peso->text(), QString("640"), 10000);
            tecla(t, Qt::Key_F5);
            QCOMPARE(linhaPesagem(), QString("0/2/640/0/0/V/") + UsuarioAtual());
            QCOMPARE(evidencias().size(), 2);
            QVERIFY2(evidencias().last().startsWith("animal/640/balanca/"), qPrintable(evidencias().last()));
        });
    }

    // Reversal of the last weighing: refused while there is none, while its
    // pen is in a slaughter lot of the schedule and while a lot of the order
    // is released for invoicing; accepted with the pen link still empty,
    // when the item goes back to one head and its species can change again.
    void estorno_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem pesagem") << "vazio"
                                     << "Não existe pesagem a estornar!";
        QTest::newRow("lote na escala")
            << "escala"
            << "A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate";
        QTest::newRow("lote liberado") << "liberado"
                                       << "A pesagem não pode ser estornada. Lotes já liberados para o faturamento";
        QTest::newRow("sem curral") << "aceito"
                                    << "";
    }
    void estorno()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        if (caso == "escala") {
            loteAbate(1, false);
            curral(1, 1);
            pesagemGravada(4, 1);
        } else if (caso == "liberado") {
            loteAbate(1, true);
            pesagemGravada(4, QVariant());
        } else if (caso == "aceito") {
            pesagemGravada(4, QVariant());
        }
        const int antes = pesagens();
        abre(false, [&](Tela& t, ItensRecebimento& itens) {
            auto* especie = componente<QLineEdit>(t, "DBEdit1");
            QCOMPARE(especie->isEnabled(), caso == "vazio");
            componente<QToolButton>(t, "SpeedButtonEstornaUltimaPesagem")->click();
            if (!mensagem.isEmpty()) {
                QCOMPARE(mensagens(), QStringList{mensagem});
                QCOMPARE(pesagens(), antes);
                QCOMPARE(evidencias(), QStringList());
                return;
            }
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(pesagens(), 0);
            QCOMPARE(quantidadeItem(), 1);
            QCOMPARE(t.QuantidadeGravada(), 1);
            QVERIFY(especie->isEnabled());
            QCOMPARE(t.Q_Pesagem()->RecordCount(), 0);
            QCOMPARE(evidencias(), QStringList{"estorno/1900/digitado/quantidade=4 peso=1900"});
        });
    }

    // Grid edits of a weighing: the weight of an automatic weighing is
    // refused, its quantity and a manual weighing's weight are stored at
    // once, the head count with them.
    void edicaoDaPesagem_data()
    {
        QTest::addColumn<int>("manual");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("peso automático") << 0 << "PESO"
                                         << "2100" << false;
        QTest::newRow("quantidade") << 0 << "QUANTIDADE"
                                    << "6" << true;
        QTest::newRow("peso manual") << 1 << "PESO"
                                     << "2100" << true;
    }
    void edicaoDaPesagem()
    {
        QFETCH(int, manual);
        QFETCH(QString, campo);
        QFETCH(QString, novo);
        QFETCH(bool, aceita);
        pesagemGravada(4, QVariant(), manual, 1900);
        abre(false, [&](Tela& t, ItensRecebimento& itens) {
            componente<QToolButton>(t, "btnAlterar")->click();
            QVERIFY(editaCelula(t, "DBGrid_Pesagens", qPrintable(campo), novo) == aceita);
            const QString gravado = valor("SELECT " + campo + " FROM talmo_pec.lote_abate_pesagem").toString();
            if (!aceita) {
                QCOMPARE(mensagens(), QStringList{"Não é Possível Alterar o peso de uma Pesagem Automática. "});
                QCOMPARE(gravado.toDouble(), 1900.0);
                QCOMPARE(t.Q_Pesagem()->FieldByName("peso").AsDecimal(), Decimal(1900));
                QCOMPARE(t.Q_Pesagem()->State(), Dataset::dsBrowse);
                QCOMPARE(evidencias(), QStringList());
                return;
            }
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(gravado.toDouble(), novo.toDouble());
            const int cabecas = campo == "QUANTIDADE" ? novo.toInt() : 4;
            QCOMPARE(quantidadeItem(), cabecas);
            QCOMPARE(t.QuantidadeGravada(), cabecas);
            const QString pesoFinal = campo == "PESO" ? novo : "1900";
            QCOMPARE(evidencias(),
                     QStringList{QString("edicao/%1/digitado/quantidade=%2 peso=%1").arg(pesoFinal).arg(cabecas)});
        });
    }

    // With the company's setting on, a manual weighing and a grid edit are
    // stored only with a reason and another user's login, kept in their
    // evidence rows; a cancelled answer stores nothing and keeps what was
    // typed.
    void pesoDigitadoAutorizado_data()
    {
        QTest::addColumn<bool>("edicao");
        QTest::addColumn<bool>("autoriza");
        QTest::newRow("manual autorizada") << false << true;
        QTest::newRow("manual sem motivo") << false << false;
        QTest::newRow("edição autorizada") << true << true;
        QTest::newRow("edição sem motivo") << true << false;
    }
    void pesoDigitadoAutorizado()
    {
        QFETCH(bool, edicao);
        QFETCH(bool, autoriza);
        permiteManual(1);
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, peso_digitado_autorizado) "
                    "VALUES (1, 1)");
        routines::createUser(db, "autoriza_peso", "peso2027");
        if (edicao)
            pesagemGravada(4, QVariant(), 1, 1900);
        telas::quandoAtiva("F_PesoDigitado", [=](QWidget* f) {
            if (!autoriza) {
                componente<QPushButton>(*f, "B_Cancela")->click();
                return;
            }
            auto* c = componente<QComboBox>(*f, "CB_Motivo");
            c->setCurrentIndex(c->findData("OUTRO"));
            // "Outro" without its description is refused first.
            componente<QPushButton>(*f, "B_Confirma")->click();
            componente<QLineEdit>(*f, "E_Texto")->setText("boi agitado");
            componente<QPushButton>(*f, "B_Confirma")->click();
        });
        if (autoriza)
            telas::quandoAtiva("F_LoginOrdemCompra",
                               [](QWidget* l) { telas::entraComo(l, "autoriza_peso", "peso2027"); });
        abre(false, [&](Tela& t, ItensRecebimento&) {
            msg::clearLog();
            if (edicao) {
                componente<QToolButton>(t, "btnAlterar")->click();
                QCOMPARE(editaCelula(t, "DBGrid_Pesagens", "PESO", "2100"), autoriza);
                QCOMPARE(valor("SELECT peso FROM talmo_pec.lote_abate_pesagem").toDouble(), autoriza ? 2100.0 : 1900.0);
                return;
            }
            auto* manual = componente<QCheckBox>(t, "CheckBoxManual");
            QTest::mouseClick(manual, Qt::LeftButton);
            QVERIFY(manual->isChecked());
            tecla(t, Qt::Key_F6);
            QTest::keyClicks(componente<QLineEdit>(t, "NumEditPeso"), "612,5");
            digita(t, "NumEditQuantidade", "2");
            tecla(t, Qt::Key_F5);
            QCOMPARE(pesagens(), autoriza ? 1 : 0);
            if (!autoriza)
                QCOMPARE(texto(t, "NumEditPeso"), QString("612,5"));
        });
        if (autoriza)
            QVERIFY(mensagens().contains("Descreva o motivo do peso digitado!"));
        db::Query q(db,
                    "SELECT tipo, origem, motivo, motivo_texto, autorizador FROM talmo_pec.evidencia_pesagem "
                    "WHERE tabela = 'LOTE_ABATE_PESAGEM' ORDER BY id_evidencia_pesagem");
        q.exec();
        QStringList linhas;
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString()}
                          .join('/');
        const QString tipo = edicao ? "edicao" : "animal";
        QCOMPARE(linhas, autoriza ? QStringList{tipo + "/digitado/OUTRO/boi agitado/autoriza_peso"} : QStringList{});
    }

    // Another gate closes the order while this one weighs: the weighing is
    // refused with the message, nothing is stored, what was typed stays and
    // the order takes the closed mode.
    void pesagemDepoisDoFechamentoPorOutraEstacao()
    {
        permiteManual(1);
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        auto fim = qScopeGuard([&] {
            routines::fecharReabrirRecebimentoOc(outra, 101, u'R');
            outra.close();
        });
        abre(false, [&](Tela& t, ItensRecebimento& itens) {
            QVERIFY(itens.Ordem().RecebimentoAberto());
            componente<QCheckBox>(t, "CheckBoxManual")->click();
            digita(t, "NumEditPeso", "1000");
            digita(t, "NumEditQuantidade", "3");
            routines::fecharReabrirRecebimentoOc(outra, 101, u'F');
            tecla(t, Qt::Key_F5);
            QCOMPARE(mensagens(),
                     QStringList{
                         "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada."});
            QCOMPARE(pesagens(), 0);
            QCOMPARE(quantidadeItem(), 4);
            QCOMPARE(evidencias(), QStringList());
            QCOMPARE(texto(t, "NumEditQuantidade"), QString("3"));
            QCOMPARE(texto(t, "NumEditPeso"), QString("1000"));
            QVERIFY(!itens.Ordem().RecebimentoAberto());
        });
    }

    // Another gate weighs into the same item between two weighings of this
    // one: the stored head count is always the sum of the weighing rows, the
    // screen takes it from the database, and closing the item (answered Yes
    // or No) neither asks about the count nor writes a stale one back.
    void contagemComOutraEstacao_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("sim") << int(QMessageBox::Yes);
        QTest::newRow("não") << int(QMessageBox::No);
    }
    void contagemComOutraEstacao()
    {
        QFETCH(int, resposta);
        permiteManual(1);
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        auto fim = qScopeGuard([&] { outra.close(); });
        const auto soma = [this] {
            return valor("SELECT COALESCE(SUM(quantidade), 0) FROM talmo_pec.lote_abate_pesagem "
                         "WHERE id_item_recebimento_gado = 9001")
                .toInt();
        };
        abre(false, [&](Tela& t, ItensRecebimento&) {
            componente<QCheckBox>(t, "CheckBoxManual")->click();
            digita(t, "NumEditPeso", "1000");
            digita(t, "NumEditQuantidade", "3");
            tecla(t, Qt::Key_F5);
            QCOMPARE(quantidadeItem(), 3);
            // The other gate's weighings of 2 heads each, committed.
            const auto outraPesa = [&](int id) {
                db::Transaction tx(outra);
                db::execute(
                    outra,
                    "INSERT INTO talmo_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, "
                    "numero_curral, quantidade, peso, tara, manual, tipo_pesagem) "
                    "VALUES (:id, 9001, 7, 2, 600, 0, 1, 'V')",
                    {{"id", id}});
                routines::recontaQuantidadeItem(outra, 9001);
                tx.commit();
            };
            outraPesa(99001);
            QCOMPARE(quantidadeItem(), 5);
            digita(t, "NumEditPeso", "900");
            digita(t, "NumEditQuantidade", "4");
            tecla(t, Qt::Key_F5);
            QCOMPARE(quantidadeItem(), 9);
            QCOMPARE(quantidadeItem(), soma());
            QCOMPARE(t.QuantidadeGravada(), 9);
            // And once more while this screen is still open on the item.
            outraPesa(99002);
            QCOMPARE(quantidadeItem(), 11);
            respostaConfirmacao = QMessageBox::StandardButton(resposta);
        });
        QCOMPARE(quantidadeItem(), 11);
        QCOMPARE(quantidadeItem(), soma());
        QVERIFY2(!mensagens().contains("Dados alterados. Deseja gravar o registro?"),
                 qPrintable(mensagens().join('\n')));
    }

    // The weighing and the head count are one write: when the item's
    // count cannot be stored (a trigger refuses 13 heads here), the weighing
    // is not stored either and the screen shows what the database holds;
    // the next group goes through.
    void pesagemEQuantidadeNaMesmaTransacao()
    {
        if (testdb::isPostgres()) {
            db::execute(db,
                        "CREATE OR REPLACE FUNCTION talmo_pec.recusa_treze() RETURNS trigger AS $$ BEGIN "
                        "IF NEW.quantidade = 13 THEN RAISE EXCEPTION 'treze cabeças recusadas'; END IF; "
                        "RETURN NEW; END $$ LANGUAGE plpgsql");
            db::execute(db,
                        "CREATE TRIGGER recusa_treze BEFORE UPDATE ON talmo_pec.item_recebimento_gado "
                        "FOR EACH ROW EXECUTE FUNCTION talmo_pec.recusa_treze()");
        } else {
            db::execute(db,
                        "CREATE TRIGGER talmo_pec.recusa_treze BEFORE UPDATE ON item_recebimento_gado "
                        "WHEN NEW.quantidade = 13 BEGIN SELECT RAISE(ABORT, 'treze cabeças recusadas'); END");
        }
        auto remove = qScopeGuard([this] {
            db::execute(db,
                        testdb::isPostgres() ? "DROP TRIGGER recusa_treze ON talmo_pec.item_recebimento_gado"
                                             : "DROP TRIGGER talmo_pec.recusa_treze");
        });
        permiteManual(1);
        abre(false, [&](Tela& t, ItensRecebimento& itens) {
            componente<QCheckBox>(t, "CheckBoxManual")->click();
            digita(t, "NumEditPeso", "5000");
            digita(t, "NumEditQuantidade", "13");
            tecla(t, Qt::Key_F5);
            QCOMPARE(mensagens().size(), 1);
            QVERIFY2(mensagens().constFirst().contains("treze cabeças recusadas"), qPrintable(mensagens().join('\n')));
            QCOMPARE(pesagens(), 0);
            QCOMPARE(quantidadeItem(), 4);
            QCOMPARE(evidencias(), QStringList());
            QCOMPARE(t.Q_Pesagem()->RecordCount(), 0);
            QVERIFY(!t.Q_Pesagem()->UpdatesPending());
            // What was typed is still there for the next try.
            QCOMPARE(texto(t, "NumEditQuantidade"), QString("13"));
            digita(t, "NumEditQuantidade", "12");
            tecla(t, Qt::Key_F5);
            QCOMPARE(pesagens(), 1);
            QCOMPARE(quantidadeItem(), 12);
            QCOMPARE(t.QuantidadeGravada(), 12);
        });
    }

    // A confirm that may not write writes nothing, by any path: a disabled
    // confirm button and an opening without the update right (the read-only
    // mode) refuse F5, the button, grid edits and the reversal alike.
    void confirmacaoBloqueada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("botão desabilitado") << "botao";
        QTest::newRow("sem direito de alterar") << "direito";
    }
    void confirmacaoBloqueada()
    {
        QFETCH(QString, caso);
        permiteManual(1);
        pesagemGravada(4, QVariant(), 1, 1900);
        if (caso == "direito")
            direitos(0, 1);
        abre(false, [&](Tela& t, ItensRecebimento&) {
            auto* confirma = componente<QToolButton>(t, "B_Confirma");
            if (caso == "botao")
                confirma->setEnabled(false);
            QVERIFY(!confirma->isEnabled());
            componente<QCheckBox>(t, "CheckBoxManual")->setChecked(true);
            componente<QLineEdit>(t, "NumEditPeso")->setReadOnly(false);
            digita(t, "NumEditPeso", "500");
            digita(t, "NumEditQuantidade", "2");
            tecla(t, Qt::Key_F5);
            confirma->click();
            session::guarded([&] { t.B_ConfirmaClick(); });
        });
        QCOMPARE(pesagens(), 1);
        QCOMPARE(quantidadeItem(), 4);
        abre(false, [&](Tela& t, ItensRecebimento&) {
            if (caso == "botao")
                componente<QToolButton>(t, "B_Confirma")->setEnabled(false);
            QVERIFY(!editaCelula(t, "DBGrid_Pesagens", "QUANTIDADE", "9"));
            session::guarded([&] { t.SpeedButtonEstornaUltimaPesagemClick(); });
        });
        QCOMPARE(pesagens(), 1);
        QCOMPARE(valor("SELECT quantidade FROM talmo_pec.lote_abate_pesagem").toInt(), 4);
        QCOMPARE(quantidadeItem(), 4);
        QCOMPARE(evidencias(), QStringList());
    }

    // The pens grid: remarks, tracking and status are stored at once; the
    // status reaches the slaughter lot of a pen that has one.
    void alocacao()
    {
        loteAbate(1, false);
        curral(1, 1, 7);
        curral(2, QVariant(), 8);
        abre(false, [&](Tela& t, ItensRecebimento&) {
            QCOMPARE(t.Q_LoteAbateCurral()->RecordCount(), 2);
            QCOMPARE(componente<QLabel>(t, "L_TotalVivos")->text(), QString("8"));
            QCOMPARE(componente<QLabel>(t, "L_TotalMortos")->text(), QString("2"));
            // Counts are not edited here.
            QVERIFY(!editaCelula(t, "DBGrid_Alocacao", "QUANTIDADE", "9"));
            QVERIFY(editaCelula(t, "DBGrid_Alocacao", "OBSERVACAO", "Mancando", Qt::EditRole, 0));
            QVERIFY(editaCelula(t, "DBGrid_Alocacao", "SITUACAO", Qt::Checked, Qt::CheckStateRole, 0));
            QVERIFY(editaCelula(t, "DBGrid_Alocacao", "RASTREADO", Qt::Checked, Qt::CheckStateRole, 1));
            QVERIFY(editaCelula(t, "DBGrid_Alocacao", "SITUACAO", Qt::Checked, Qt::CheckStateRole, 1));
        });
        QCOMPARE(valor("SELECT observacao || '/' || situacao || '/' || rastreado FROM talmo_pec.lote_abate_curral "
                       "WHERE id_lote_abate_curral = 1")
                     .toString(),
                 QString("Mancando/R/0"));
        QCOMPARE(valor("SELECT situacao || '/' || rastreado FROM talmo_pec.lote_abate_curral "
                       "WHERE id_lote_abate_curral = 2")
                     .toString(),
                 QString("R/1"));
        QCOMPARE(valor("SELECT situacao_lote FROM talmo_pec.lote_abate WHERE id_lote_abate = 1").toString(),
                 QString("R"));
        QCOMPARE(mensagens(), QStringList());
    }

    // Species of the item: an inactive or unknown code is refused with its
    // message and leaves the description empty.
    void especieInativa()
    {
        abre(false, [&](Tela& t, ItensRecebimento& itens) {
            auto* especie = componente<QLineEdit>(t, "DBEdit1");
            especie->setFocus();
            especie->selectAll();
            QTest::keyClicks(especie, "3");
            // The code is checked when the focus leaves the box, so moving to the pen box is what
            // triggers the refusal.
            componente<QLineEdit>(t, "NumEditLocal")->setFocus();
            QCOMPARE(mensagens(), QStringList{"Atenção! Esta espécie Búfalo está inativado no sistema!"});
            QCOMPARE(itens.Q_Item()->FieldByName("Espécie").AsString(), QString());
            // The focus is brought back to the species, so the operator cannot go on with a
            // refused code; a valid one then fills in its description.
            QCOMPARE(t.focusWidget(), especie);
            especie->selectAll();
            QTest::keyClicks(especie, "1");
            componente<QLineEdit>(t, "NumEditLocal")->setFocus();
            QCOMPARE(itens.Q_Item()->FieldByName("Espécie").AsString(), QString("Boi"));
        });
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

// Provides main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a .cpp file, so its generated moc code has to be included at the end, after the class is
// known.
QTEST_MAIN(TestPesagemAnimais)
#include "test_pesagem_animais.moc"
