/*
 * Drives the cattle receipt screen through its real widgets over a test database, then compares
 * the screen, the logged messages and the stored rows. One session and one plant serve the whole
 * run, so a test puts back what it changes, while init() resets the shared switches before it
 * starts. Control goes from a test through naOrdem() to the order's screen, then through novo() or
 * altera() to the receipt's modal screen, where a script runs. The script copies what it sees into
 * locals, because the screen is gone by the time they are compared. Questions are answered by a
 * message script whose reply to confirmations is the member resposta.
 */
#include "db/schema/check.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/itensrecebimento.h"
#include "receiving/motivoviagem.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalherecebimento.h"
#include "receiving/telasrecebimento.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/ordens.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using telas::componente;
using telas::digitaESai;
using telas::mensagens;

// The receipt record opened the way a clerk opens it: the receiving list,
// the order's screen, then its receipt commands. The plant: company 1 weighs
// each truck with its receipt, generates items from the order and asks for
// the vehicle's reception stamp; company 2 links receipts to truck
// weighings made beforehand (items first). Orders due tomorrow: 101 (one
// receipt without items), 102 (names a receiving producer and property),
// 103 (a receipt of a producer inactivated since), 104 (receiving closed),
// 201 (company 2, one truck weighing).
namespace {

// Reads DataHoraServidor() rather than the machine's clock, so the orders' due date and the times
// typed on the screens fall on the same day.
QDate amanha() { return DataHoraServidor().date().addDays(1); }

// A time of day on the day the orders are due: as(10, 30) is tomorrow at 10:30, and the minutes
// default to zero.
QDateTime as(int hora, int minuto = 0) { return QDateTime(amanha(), QTime(hora, minuto)); }

// Inserts the rows the tests count on by fixed number. Several tests compare exact counts and sums
// against them (one receipt on order 101, 15 head on its items), so a row added here can change
// what those tests expect.
void plantaDeTeste(QSqlDatabase db)
{
    // The parameters default to none, so plain statements and statements with bound values go
    // through the same call.
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    planta::duasEmpresas(db);
    exec("INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, "
         "pesagem_item_recebimento) VALUES (11, 1, 'Bovinos', 1, 'M', 0), (10, 2, 'Abate Dois', 1, 'M', 0)");
    // The last three values set the two companies apart: 0, 1, 1 for company 1 and 1, 0, 0 for
    // company 2. init() puts the last two of company 1 back before each test, so a change to them
    // here must be repeated there.
    exec("INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento, "
         "itens_compra_automatico, informar_veiculo_ponto1) VALUES (1, 'toledo', 1, 0, 1, 1), (2, 'prix', 1, 1, 0, 0)");
    exec("INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES "
         "(1, 'R'), (2, 'F')");
    // Species 3 is left out of the items of order 101 below, which lets the species check try one
    // that was not negotiated.
    exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES "
         "(1, 'Boi', 'M', 1), (2, 'Vaca', 'F', 1), (3, 'Novilha', 'F', 1)");
    // Identifiers and codes differ on purpose: the screen takes the code, the tables keep the
    // identifier. Producer 601 is entity 2, 602 is entity 3 and 603, inactive, is entity 4. Entity
    // 9, code 901, exists and is active but gets no type below, which makes it the "unknown
    // producer" of the checks.
    exec(
        "INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) VALUES "
        "(1, 501, 'Assessor', 'Assessor', 1), (2, 601, 'Zeca Pecuarista', 'Zeca', 1), (3, 602, 'Ana Pecuarista', 'Ana', 1), "
        "(4, 603, 'Inativo Pecuarista', 'Inativo', 0), (5, 701, 'Transportes Um', 'T1', 1), "
        "(6, 702, 'Transportes Parados', 'T2', 0), (7, 801, 'João Motorista', 'João', 1), (8, 802, 'Ex Motorista', 'Ex', 0), "
        "(9, 901, 'Sem Tipo', 'Sem', 1)");
    exec(
        "INSERT INTO talmo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES (1, 5, 'Pecuarista')");
    // Entities 2, 3 and 4 are producers. Giving entity 9 a row here would make code 901 a valid
    // producer and break the check that refuses it.
    exec("INSERT INTO talmo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (2, 1), (3, 1), (4, 1)");
    planta::campoGrande(db);
    // Property 21 belongs to entity 2, 22 and 23 to entity 3, and 25 to entity 4. Tests that set
    // producer and property by hand keep to these pairs, so that a refusal comes from the rule
    // being tried and not from a mismatched owner.
    exec(
        "INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) VALUES "
        "(21, 2, 'Fazenda Zeca', '79000000'), (22, 3, 'Sítio Ana', '79000000'), (23, 3, 'Fazenda Bloqueada', '79000000'), "
        "(25, 4, 'Fazenda Inativo', '79000000')");
    exec(
        "INSERT INTO talmo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, km_terra, km_asfalto) "
        "VALUES (21, 1, 10, 90), (22, 1, 20, 30), (25, 1, 5, 5), (22, 2, 20, 30)");
    // Two history rows for property 23, the later one of type 'B'. The tests expect the property
    // to count as blocked and its motivo, 'Aftosa', to appear in the message, so the order of the
    // two dates matters.
    exec("INSERT INTO talmo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo) VALUES "
         "(23, :d1, 'L', NULL), (23, :d2, 'B', 'Aftosa')",
         {{"d1", QDateTime(QDate(2024, 1, 1), QTime(8, 0))}, {"d2", QDateTime(QDate(2024, 2, 1), QTime(8, 0))}});
    // One carrier for each outcome of the carrier check: 1 has an active entity, 2 an inactive
    // one, and 3 has none at all.
    exec("INSERT INTO talmo_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES "
         "(1, 'Transportes Um', 5), (2, 'Transportes Parados', 6), (3, 'Transportes Sem Cadastro', NULL)");
    // Both drivers have situacao 'A'. What makes 32 inactive is its entity 8, inserted above with
    // ativa = 0, so the driver check has to look past the employee row.
    exec("INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome, situacao) VALUES "
         "(31, 7, 'João Motorista', 'A'), (32, 8, 'Ex Motorista', 'A')");
    exec("INSERT INTO talmo_fro.tipo_frota (codigo_tipo, descricao, visibilidade_compras) VALUES (1, 'Truck', 1), "
         "(2, 'Passeio', 0)");
    // Vehicle 1 carries the stamp 'C-100' and vehicle 3 has none. The plates are stored with the
    // space of the mask, 'ABC 1D23', while the tests type them without it.
    exec(
        "INSERT INTO talmo_fro.equipamento (codigo_equipamento, codigo_tipo, numero_placa, uf_placa, carimbo_recepcao, "
        "ativo_inativo) VALUES (1, 1, 'ABC 1D23', 'SP', 'C-100', 'A'), (3, 1, 'SEM 0C00', 'SP', NULL, 'A')");
    planta::situacaoAprovada(db);

    // The tuples are order, company, line, producer entity and property. Orders start with
    // peso_morto 0, which keeps the species check active; the species test switches it on for its
    // dead-weight case and back afterwards.
    for (const auto& [id, empresa, linha, pecuarista, propriedade] :
         {std::tuple{101, 1, 11, 2, 21}, std::tuple{102, 1, 11, 2, 21}, std::tuple{103, 1, 11, 2, 21},
          std::tuple{104, 1, 11, 2, 21}, std::tuple{201, 2, 10, 3, 22}})
        planta::ordemAprovada(db, {id, empresa, linha, pecuarista, propriedade, amanha()},
                              {{"sequencial_transportadora", 1}, {"pesar_balanca", 0}, {"peso_morto", 0}});
    // Order 102 keeps producer 2 and property 21 as negotiated but receives from producer 3 at
    // property 22. The supplier option must therefore fall back to Ana and not to Zeca.
    exec("UPDATE talmo_pec.ordem_compra_gado SET id_propriedade_rural_receb = 22, id_entidade_proprietario_receb = 3 "
         "WHERE id_ordem_compra_gado = 102");
    // The rows have no column list, so they follow the table's column order. Their quantities, 10
    // and 5, are the 15 head the automatic items test adds up.
    exec("INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (1, 101, 1, 10), (2, 101, 2, 5)");
    // Stores a receipt directly, without the screen and its checks, which is how a receipt of an
    // inactive producer can exist at all. A null fechamento leaves it open.
    const auto recebimento = [&](int id, int ordem, int entidade, int propriedade, const QVariant& fechamento) {
        exec(
            "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, "
            "id_propriedade_rural, id_entidade_proprietario, km_recebimento, tempo_viagem, pecuarista_principal, "
            "data_fechamento, placa_caminhao, uf_placa) VALUES (:id, :o, 'TESTE', :d, :prop, :e, 100, '01:00', 0, :f, "
            "'ABC 1D23', 'SP')",
            {{"id", id}, {"o", ordem}, {"d", amanha()}, {"prop", propriedade}, {"e", entidade}, {"f", fechamento}});
    };
    // The single receipt of order 101. Tests that add others to this order delete them again,
    // because a later one expects the order to list exactly one.
    recebimento(9001, 101, 2, 21, QVariant());
    // Its producer is entity 4, inactive, though the order itself names entity 2. The refusal on
    // opening thus comes from the receipt's own producer.
    recebimento(9003, 103, 4, 25, QVariant());
    // The closing date is what makes this receipt, and with it order 104, closed.
    recebimento(9004, 104, 2, 21, QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    // The weighing runs from 01:15 to 06:45, which the link test expects back as a travel time of
    // 05:30, together with the 240 km, the plate and the driver's name.
    exec(
        "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, placa_caminhao, uf_placa, km_rodado, "
        "data_embarque, data_chegada, motorista, peso_bruto, tara, peso_liquido) VALUES "
        "(7201, 201, 'XYZ 9K88', 'MS', 240, :e, :c, 'Pedro Estrada', 0, 0, 0)",
        {{"e", as(1, 15)}, {"c", as(6, 45)}});
}

// Returns what the clerk sees in a box, after any formatting. To check what the record holds, use
// valor(), which reads the dataset's field; the two can differ while a box is still being typed
// in.
QString texto(const QWidget& tela, const char* nome) { return componente<QLineEdit>(tela, nome)->text(); }

// Field names such as "Número Recebimento" have accents and the source is UTF-8, hence the
// explicit conversion from the byte string.
QVariant valor(const Dataset* q, const char* campo) { return q->FieldByName(QString::fromUtf8(campo)).Value(); }

using Roteiro = std::function<void(TF_RecebimentoGadoDetalheRecebimento&)>;

// Runs fn on the receipt record once it is shown modally; a screen fn
// leaves open is closed (the close question answered by the test's script).
std::shared_ptr<bool> naTela(Roteiro fn)
{
    // Arms the script and returns at once, so call it before the click that opens the screen: that
    // click does not come back until the modal screen closes. fn is captured by value because it
    // runs after this function has returned. The shared flag tells the caller whether the script
    // ran; without checking it, a screen that did not open would go unnoticed.
    return telas::quandoTela<TF_RecebimentoGadoDetalheRecebimento>(
        [fn](TF_RecebimentoGadoDetalheRecebimento* t) { fn(*t); }, {.ativa = true});
}

// A stand-in for the item detail screen: it counts its commands and, for
// a new item, posts one of the species the test asks for.
class ItemTeste : public TF_DetailGrid5 {
public:
    // Static, because the instances are created and destroyed by the item commands and the test
    // reads the list after they are gone. It holds "novo" or "altera" in the order the screens
    // were shown, and init() empties it.
    static inline QStringList comandos;
    // The species code put into a new item. Species 1 is on order 101; the species test sets 3 and
    // restores 1 when it ends.
    static inline int especie = 1;
    explicit ItemTeste(QWidget* dono) : TF_DetailGrid5(dono) { }

protected:
    // The state of the main table tells the two uses apart: in insert it is a new item, which gets
    // the species and a quantity of 3 and is saved; otherwise the screen just records its visit
    // and closes.
    void FormShow() override
    {
        // The base class goes first, so the state logged on the next step is the one its own
        // showing leaves behind.
        TF_DetailGrid5::FormShow();
        comandos << (MainTable()->State() == Dataset::dsInsert ? "novo" : "altera");
        // The zero timer puts the work off until the event loop runs again, when the screen is
        // fully shown. Saving and closing inside FormShow would end the screen while it is still
        // being opened.
        QTimer::singleShot(0, this, [this] {
            session::guarded([this] {
                if (MainTable()->State() == Dataset::dsInsert) {
                    MainTable()->FieldByName("Código Espécie").setValue(especie);
                    MainTable()->FieldByName("Quantidade").setValue(3);
                    Grava();
                }
            });
            close();
        });
    }
};

} // namespace

// Tests run in the order they are declared and share the database, the session and the plant. A
// new test should leave order 101 with its one receipt and two items, and should restore by scope
// guard whatever init() does not reset. QVERIFY and QCOMPARE inside a script leave just that
// lambda: the failure is recorded, but the test method goes on to its later comparisons.
class TestRecebimentoRegistro : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Folder handed to the session when it opens; it is deleted with the test object.
    QTemporaryDir pasta;
    // The reply to confirmations. The message script reads it when the question comes up, so a
    // test can change it halfway through a script, as the item test does just before deleting.
    // init() sets it back to No.
    QMessageBox::StandardButton resposta = QMessageBox::No;

    // Opens order `ordem` from the list and runs fn on its screen.
    void naOrdem(int ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn)
    {
        // Company 2's line is the list's second production line.
        QVERIFY2(telas::naOrdem(ordem, fn, ordem >= 200 ? QString("Abate Dois") : QString()),
                 qPrintable(QString::number(ordem)));
    }
    // A new receipt on order `ordem`, with fn run on the receipt screen.
    void novo(int ordem, const Roteiro& fn)
    {
        // naTela() comes before the click because the click blocks until the receipt screen
        // closes. By the time *rodou is checked the script has finished, so locals it filled by
        // reference are ready for the caller.
        naOrdem(ordem, [&](TF_RecebimentoGadoDetalhe& d) {
            auto rodou = naTela(fn);
            componente<QPushButton>(d, "SpeedButton5")->click();
            QVERIFY(*rodou);
        });
    }
    // The order's receipt `recebimento` changed, with fn run on the screen.
    void altera(int ordem, int recebimento, const Roteiro& fn)
    {
        naOrdem(ordem, [&](TF_RecebimentoGadoDetalhe& d) {
            // The change command works on the current row, so the receipt must be located first;
            // otherwise the script would run on whichever receipt the list happens to stand on.
            QVERIFY(d.Ordem().Q_Recebimento()->Locate("Número Recebimento", recebimento));
            auto rodou = naTela(fn);
            componente<QPushButton>(d, "SpeedButton6")->click();
            QVERIFY(*rodou);
        });
    }
    // One value read through the session's own connection. Callers also use it as an existence
    // test: when no row matches, the result is null.
    QVariant consulta(const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p); }
    void config(const QVariant& permite, const QVariant& pais)
    {
        // The row is replaced as a whole, so the values given are the only configuration in force.
        // A null permite hides the supplier option, and the country picks the plate mask: 55 gives
        // "LLL 0A00", 595 gives "LLL 000". Call it before the receipt screen opens.
        db::execute(db, "DELETE FROM talmo.config_talmo");
        db::execute(db,
                    "INSERT INTO talmo.config_talmo (id_config_talmo, permite_pecuarista_nulo_oc, codigo_pais_empresa) "
                    "VALUES (1, :p, :c)",
                    {{"p", permite}, {"c", pais}});
    }
    // A value of 1 takes the right away: direitos(0, 1) still allows inserting but opens receipts
    // read-only, and direitos(0, 0) allows both.
    void direitos(int noInsert, int noUpdate) { planta::direitos(db, noInsert, noUpdate); }
    // What a clerk types on the transport tab of company 1 for a receipt
    // that saves.
    static void transporte(TF_RecebimentoGadoDetalheRecebimento& t)
    {
        // The order follows the screen's exit checks: departure before arrival, then plate and its
        // state, which together find the vehicle. From 08:00 to 10:30 the trip takes 2 h 30, under
        // the 8-hour limit, so no reason is asked for. Plate and state are typed in lower case
        // without the space and are expected back as "ABC 1D23" and "SP".
        digitaESai(t, "DBEdit8", "1");
        digitaESai(t, "DBNumEdit4", "1");
        digitaESai(t, "DBEdit_Embarque", as(8).toString("dd/MM/yyyy HH:mm:ss"));
        digitaESai(t, "DBEdit_Chegada", as(10, 30).toString("dd/MM/yyyy HH:mm:ss"));
        digitaESai(t, "DBEdit_Placa", "abc1d23");
        digitaESai(t, "DBEdit9", "sp");
        digitaESai(t, "edtMotorista", "31");
        digitaESai(t, "DBEdit_Minuta", "M-77");
    }

private slots:
    void initTestCase()
    {
        // Stands before anything that touches the database, since the rest of the setup needs one.
        TALMO_REQUIRE_DATABASE();
        // Opens the session for company 1. The name "registro" identifies it, and
        // cleanupTestCase() closes it by the same name.
        db = telas::abreSessao("registro", 1, false, pasta.path());
        plantaDeTeste(db);
        // Message boxes are answered by this function and logged, so nothing waits for a person.
        // Confirmations get the current resposta, read through this, and other messages get Ok. A
        // test that installs its own script has to put this one back, as it is set just once.
        msg::setScript(
            [this](const msg::Shown& s) { return s.kind == msg::Kind::Confirmation ? resposta : QMessageBox::Ok; });
        // Registration precedes the assignment below, so the null document check is what remains
        // in force.
        registraTelasRecebimento();
        // The document check has its own tests; here every receipt goes on.
        TF_RecebimentoGadoDetalhe::Telas::ConferirAssinatura = nullptr;
    }
    // Runs before each test and each data row, and puts back the settings several tests change:
    // log, reply, configuration, rights, company 1's parameters and the item screens. What it
    // leaves out (employees, the orders' own columns, stored receipts) is for the test to restore.
    void init()
    {
        msg::clearLog();
        resposta = QMessageBox::No;
        config(1, 55);
        direitos(0, 0);
        // Two tests turn automatic items off, and with that left behind the first visit to the
        // items tab would generate nothing.
        db::execute(db,
                    "UPDATE talmo_pec.parametros SET itens_compra_automatico = 1, informar_veiculo_ponto1 = 1 "
                    "WHERE codigo_empresa = 1");
        // These hooks are static and outlast the test that set them, so an item screen registered
        // by one test would otherwise open in the next.
        TelasItensRecebimento::ItemDetalhe = nullptr;
        TelasItensRecebimento::PesagemItem = nullptr;
        ItemTeste::comandos.clear();
    }
    // The screen hooks are global, so they are emptied before the session they work in is closed.
    void cleanupTestCase()
    {
        TF_RecebimentoGadoDetalhe::Telas::Recebimento = nullptr;
        TelasItensRecebimento::ItemDetalhe = nullptr;
        telas::fechaSessao("registro");
    }

    // Another gate closes the order while this one types a new receipt:
    // the save is refused with the message, nothing is written, what was
    // typed stays on screen and the order screen takes the closed mode. A
    // change of a stored receipt, which the closed mode allows, still saves.
    void writesAfterAnotherGateClosedTheOrder_data()
    {
        // One column decides both what is typed and what is expected: true opens a new receipt,
        // false changes receipt 9001.
        QTest::addColumn<bool>("novo");
        QTest::newRow("novo recebimento") << true;
        QTest::newRow("alteração permitida") << false;
    }
    void writesAfterAnotherGateClosedTheOrder()
    {
        // The local name hides the method novo() within this test, which therefore calls naOrdem()
        // and naTela() itself. It also needs the order's screen afterwards, to read its button and
        // lock label.
        QFETCH(bool, novo);
        // A second connection, so the closing is committed by a session other than the one the
        // screen works in, just as another workstation would do it.
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        // Runs however the test ends, a failed check included. The order is reopened only if a
        // closing date is found, since the test may stop before it closes anything, and this must
        // happen before the second connection is closed.
        auto reabre = qScopeGuard([&] {
            if (!db::isNullValue(consulta(
                    "SELECT MAX(data_fechamento) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 101")))
                routines::fecharReabrirRecebimentoOc(outra, 101, u'R');
            outra.close();
            // Receipt 9001 as the plant has it, for the cases after this one.
            db::execute(db,
                        "UPDATE talmo_pec.recebimento_gado SET minuta = NULL, codigo_motorista = NULL, "
                        "equipamento_codigo = NULL, tempo_viagem = '01:00' WHERE id_recebimento_gado = 9001");
        });
        // Taken before the screen opens. Both cases must end with the same count: the refused
        // insert adds nothing, and the change touches an existing row.
        const int antes =
            consulta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 101").toInt();
        bool aberta = false;
        QString minuta, botao, trava;
        bool incluir = true;
        // The closing falls between the typing and the save. Done earlier, the screen could open
        // already locked; done later, there would be nothing to refuse.
        const Roteiro roteiro = [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            if (novo) {
                transporte(t);
            } else {
                // Receipt 9001 was stored without driver or Minuta, so these two values show that
                // a change was written.
                digitaESai(t, "edtMotorista", "31");
                digitaESai(t, "DBEdit_Minuta", "M-99");
            }
            // The other workstation closes the receiving, committed.
            routines::fecharReabrirRecebimentoOc(outra, 101, u'F');
            // A save that succeeds closes the screen, so isVisible() right after the command tells
            // a refused save from an accepted one.
            t.B_Grava()->trigger();
            aberta = t.isVisible();
            minuta = texto(t, "DBEdit_Minuta");
        };
        naOrdem(101, [&](TF_RecebimentoGadoDetalhe& d) {
            // Makes sure the order starts open. If it were already closed, the "&Reabrir" expected
            // at the end would show nothing about the refusal.
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Fechar"));
            if (!novo)
                QVERIFY(d.Ordem().Q_Recebimento()->Locate("Número Recebimento", 9001));
            auto rodou = naTela(roteiro);
            componente<QPushButton>(d, novo ? "SpeedButton5" : "SpeedButton6")->click();
            QVERIFY(*rodou);
            // The receipt screen has closed by now, so these values show the order's own screen
            // after the refusal reached it.
            botao = d.B_FecharRecebimento()->text();
            incluir = componente<QPushButton>(d, "SpeedButton5")->isEnabled();
            trava = componente<QLabel>(d, "L_Trava")->text();
        });
        const int depois =
            consulta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 101").toInt();
        if (novo) {
            // Looks for the message among the others instead of comparing the whole list: the
            // screen stays open after the refusal and is closed for the script, which may add the
            // question about unsaved data.
            QVERIFY(mensagens().contains(
                "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada."));
            QVERIFY(aberta);
            QCOMPARE(minuta, QString("M-77"));
            QCOMPARE(depois, antes);
            QCOMPARE(botao, QString("&Reabrir"));
            QVERIFY(!incluir);
            QVERIFY(!trava.isEmpty());
        } else {
            // Here the log must be empty: the save goes through, so there is neither a refusal nor
            // a question on closing.
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(" | ")));
            QVERIFY(!aberta);
            QCOMPARE(
                consulta("SELECT minuta FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001").toString(),
                QString("M-99"));
            QCOMPARE(depois, antes);
        }
    }

    // What each state of the order refuses, write by write: exactly what
    // the screens' locks disable, with the strongest lock's message.
    void theGuardRefusesWhatTheLocksForbid_data()
    {
        using E = OrdemRecebimento::Escrita;
        // The kind of write travels as an int, which Qt's test tables take without registering the
        // enumeration as a metatype; the test casts it back.
        QTest::addColumn<int>("escrita");
        QTest::addColumn<bool>("recebimentoFechado");
        QTest::addColumn<bool>("acertoFechado");
        QTest::addColumn<bool>("escalaFechada");
        // The mode the screen is in, kept apart from the states because they can disagree: a
        // screen opened before another station closed the order is still in open mode.
        QTest::addColumn<bool>("modoAberto");
        // An empty text means the write is allowed.
        QTest::addColumn<QString>("recusa");
        const QString rec = "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada.";
        const QString ace = "O acerto desta ordem de compra foi fechado em outra estação. A tela será atualizada.";
        const QString lote =
            "O lote de abate desta ordem de compra foi fechado em outra estação. A tela será atualizada.";
        // The three flags are receiving, settlement and slaughter lot, in that order, followed by
        // the screen's mode. Mixing them up would still compile, as all four are booleans.
        const auto linha = [](const char* nome, E e, bool r, bool a, bool l, bool modo, const QString& msg) {
            QTest::newRow(nome) << int(e) << r << a << l << modo << msg;
        };
        // Baseline: with nothing closed, the write passes.
        linha("aberta: novo recebimento", E::IncluiRecebimento, false, false, false, true, QString());
        linha("fechado: novo recebimento", E::IncluiRecebimento, true, false, false, true, rec);
        // A closed receiving still lets an existing receipt or item be changed, but refuses
        // adding, deleting, weighing, changing a note and the conference, as the rows that follow
        // show.
        linha("fechado: alteração do recebimento", E::AlteraRecebimento, true, false, false, false, QString());
        linha("fechado: exclusão do recebimento", E::ExcluiRecebimento, true, false, false, false, rec);
        linha("fechado: alteração de item", E::AlteraItem, true, false, false, false, QString());
        linha("fechado: novo item", E::IncluiItem, true, false, false, false, rec);
        linha("fechado: exclusão de item", E::ExcluiItem, true, false, false, false, rec);
        linha("fechado: pesagem de animais", E::PesagemAnimal, true, false, false, false, rec);
        linha("fechado: pesagem do caminhão", E::PesagemCaminhao, true, false, false, false, rec);
        linha("fechado: alteração de nota", E::AlteraNota, true, false, false, false, rec);
        linha("fechado: conferência", E::Conferencia, true, false, false, false, rec);
        // The one write here whose answer depends on the mode: with the settlement closed,
        // changing a note passes in open mode and is refused in closed mode. Adding a note is
        // refused even in open mode.
        linha("acerto: alteração de nota, modo aberto", E::AlteraNota, false, true, false, true, QString());
        linha("acerto: alteração de nota, modo fechado", E::AlteraNota, false, true, false, false, ace);
        linha("acerto: nova nota", E::IncluiNota, false, true, false, true, ace);
        linha("acerto: alteração do recebimento", E::AlteraRecebimento, false, true, false, true, ace);
        // Two locks at once: the settlement's message wins over the receiving's.
        linha("acerto e recebimento fechados", E::IncluiRecebimento, true, true, false, false, ace);
        // A closed slaughter lot refuses adding or deleting a receipt and the Curral write, while
        // changing the receipt, weighing the truck and adding a note go on.
        linha("lote: novo recebimento", E::IncluiRecebimento, false, false, true, true, lote);
        linha("lote: exclusão do recebimento", E::ExcluiRecebimento, false, false, true, true, lote);
        linha("lote: alteração do recebimento", E::AlteraRecebimento, false, false, true, true, QString());
        linha("lote: pesagem do caminhão", E::PesagemCaminhao, false, false, true, true, QString());
        linha("lote: curral", E::Curral, false, false, true, true, lote);
        linha("lote: nova nota", E::IncluiNota, false, false, true, true, QString());
    }
    void theGuardRefusesWhatTheLocksForbid()
    {
        QFETCH(int, escrita);
        QFETCH(bool, recebimentoFechado);
        QFETCH(bool, acertoFechado);
        QFETCH(bool, escalaFechada);
        QFETCH(bool, modoAberto);
        QFETCH(QString, recusa);
        // Recusa() works from the states it is handed, so this test needs neither a screen nor
        // rows in the database.
        OrdemRecebimento::Estados e;
        e.recebimentoFechado = recebimentoFechado;
        e.acertoFechado = acertoFechado;
        e.escalaFechada = escalaFechada;
        QCOMPARE(OrdemRecebimento::Recusa(OrdemRecebimento::Escrita(escrita), e, modoAberto), recusa);
    }

    // A new receipt of company 1 from the order's defaults to the database:
    // the carrier through its search, the other codes typed, the stamp
    // panel, the travel time, and the receipt's own weighing row written
    // with it.
    void aNewReceiptTakesItsDefaultsLookupsAndSaves()
    {
        // The numbers are read from the record while the receipt is still unsaved. The stored rows
        // are later looked up by them, which shows that saving keeps the numbers given on opening.
        qint64 numero = 0, pesagem = 0;
        QString titulo, pecuarista, propriedade, conferente, razao, frota, motorista, tempo, placa;
        bool motoristaSoLeitura = false, carimboVisivel = false, pesquisou = false;
        QColor cor;
        // Each value is read right after the step that should produce it, so a later step cannot
        // cover up one that came out wrong.
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            Dataset* q = t.MainTable();
            titulo = t.windowTitle();
            numero = valor(q, "Número Recebimento").toLongLong();
            pesagem = valor(q, "Código Pesagem Gado").toLongLong();
            pecuarista = texto(t, "DBEdit_Pecuarista");
            propriedade = texto(t, "DBEdit_Propriedade");
            conferente = texto(t, "DBEdit_Conferente");
            // Company 1 weighs with the receipt: its weighing row waits in insert.
            QCOMPARE(t.Ordem().Q_Pesagem()->State(), Dataset::dsInsert);

            auto* codigo = componente<QLineEdit>(t, "DBEdit8");
            codigo->setFocus();
            // Armed before F3, because the search opens modally and the key press returns only
            // when it has closed. The word "um" finds "Transportes Um" and Return picks it.
            telas::quandoPesquisa([&pesquisou](TF_PesquisaGlobal5* d) {
                pesquisou = true;
                QTest::keyClicks(d->Word_Search(), "um");
                QTest::keyClick(d->Word_Search(), Qt::Key_Return);
            });
            QTest::keyClick(codigo, Qt::Key_F3);
            razao = texto(t, "DBEdit_RazaoSocial");
            // The search took the activation with it. The exit checks depend on focus moving
            // between boxes, so the receipt window must be active again before anything more is
            // typed.
            t.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&t));

            digitaESai(t, "DBNumEdit4", "1");
            frota = texto(t, "DBEdit_DescricaoFrota");
            digitaESai(t, "DBEdit_Embarque", as(8).toString("dd/MM/yyyy HH:mm:ss"));
            digitaESai(t, "DBEdit_Chegada", as(10, 30).toString("dd/MM/yyyy HH:mm:ss"));
            // 08:00 to 10:30 gives "02:30", available as soon as the arrival box is left and
            // before any save.
            tempo = texto(t, "DBEdit_TempoViagem");
            digitaESai(t, "DBEdit_Placa", "abc1d23");
            digitaESai(t, "DBEdit9", "sp");
            // Read from the record and not from the box, to show that the space of the mask is
            // stored as well: "abc1d23" becomes "ABC 1D23".
            placa = valor(q, "Placa").toString();
            carimboVisivel = componente<QWidget>(t, "Panel_Carimbo")->isVisible();
            cor = componente<QWidget>(t, "Panel_Carimbo")->palette().color(QPalette::Window);
            digitaESai(t, "edtMotorista", "31");
            motorista = texto(t, "DBEdit_Motorista");
            // A driver found by code locks the name box. The driver checks further down cover the
            // cases where the name stays open for typing.
            motoristaSoLeitura = componente<QLineEdit>(t, "DBEdit_Motorista")->isReadOnly();
            digitaESai(t, "DBEdit_Minuta", "M-77");
            t.B_Grava()->trigger();
        });
        QCOMPARE(titulo, QString("Controle Recebimento Gado"));
        // A complete receipt saves without a message, and as the screen is already closed there is
        // no question about unsaved data either.
        QCOMPARE(mensagens(), QStringList());
        QVERIFY(pesquisou);
        QCOMPARE(pecuarista, QString("Zeca Pecuarista"));
        QCOMPARE(propriedade, QString("Fazenda Zeca"));
        QCOMPARE(conferente, UsuarioAtual());
        QCOMPARE(razao, QString("Transportes Um"));
        QCOMPARE(frota, QString("Truck"));
        QCOMPARE(tempo, QString("02:30"));
        QCOMPARE(placa, QString("ABC 1D23"));
        QVERIFY(carimboVisivel);
        QCOMPARE(cor, TF_RecebimentoGadoDetalheRecebimento::CorComCarimbo());
        QCOMPARE(motorista, QString("João Motorista"));
        QVERIFY(motoristaSoLeitura);

        // The column order must match the expected list below, which is compared position by
        // position. The ninth value, equipamento_codigo, was not typed: it is vehicle 1, found
        // through the plate.
        db::Query r(db,
                    "SELECT sequencial_transportadora, codigo_tipo_frota, tempo_viagem, placa_caminhao, uf_placa, "
                    "codigo_motorista, motorista, minuta, equipamento_codigo, id_pesagem_gado "
                    "FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id");
        r.exec({{"id", numero}});
        QVERIFY(r.next());
        QStringList gravado;
        // Ten is the number of columns selected above; a column added there needs this bound and
        // the expected list changed too.
        for (int i = 0; i < 10; ++i)
            gravado << r.value(i).toString();
        QCOMPARE(gravado,
                 QStringList({"1", "1", "02:30", "ABC 1D23", "SP", "31", "João Motorista", "M-77", "1",
                              QString::number(pesagem)}));
        // The weighing row was waiting in insert while the receipt was typed. The receipt's plate
        // on it shows that both were written by the one save.
        QCOMPARE(
            consulta("SELECT placa_caminhao FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p", {{"p", pesagem}})
                .toString(),
            QString("ABC 1D23"));
        QCOMPARE(consulta("SELECT data_embarque FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toDateTime(),
                 as(8));
        // The first receipt of the order: its emission date, a default, is
        // stored as a date as every other row's, on both engines.
        db::Query e(
            db,
            testdb::isPostgres()
                ? "SELECT 'text', CAST(data_emissao AS text) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id"
                : "SELECT typeof(data_emissao), data_emissao FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id");
        // For SQLite the first column is the storage class of the value; for PostgreSQL it is the
        // constant 'text', so the same two comparisons serve both engines.
        e.exec({{"id", numero}});
        QVERIFY(e.next());
        QCOMPARE(e.raw().value(0).toString(), QString("text"));
        // raw() gives the value as the driver returns it. The strict format also rejects a date
        // followed by a time, since fromString() requires the whole text to match.
        QVERIFY2(QDate::fromString(e.raw().value(1).toString(), "yyyy-MM-dd").isValid(),
                 qPrintable(e.raw().value(1).toString()));
        // Order 101 goes back to its one planted receipt. The weighing row stays, so tests that
        // count weighings compare before and after instead of expecting a fixed number.
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", numero}});
    }

    // The option "Fornecedor Diferente da Ordem de Compra": offered by the
    // configuration, locked when the order names a receiving property, and
    // unchecking it puts back the order's receiving producer and property
    // when it names them, otherwise the order's own.
    void theSupplierOption_data()
    {
        // Three columns describe the option on opening: shown, enabled, and whether the producer
        // code may be typed. The last two hold the names expected once the option has been
        // switched on and off again.
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QVariant>("permite");
        QTest::addColumn<bool>("visivel");
        QTest::addColumn<bool>("habilitada");
        QTest::addColumn<bool>("codigos");
        QTest::addColumn<QString>("pecuarista");
        QTest::addColumn<QString>("propriedade");
        QTest::newRow("offered") << 101 << QVariant(1) << true << true << false << "Zeca Pecuarista"
                                 << "Fazenda Zeca";
        // Without the configuration the box is hidden but not disabled, which is why visibility
        // and enabling are checked separately.
        QTest::newRow("not configured") << 101 << QVariant() << false << true << false << "Zeca Pecuarista"
                                        << "Fazenda Zeca";
        // With order 102 the option starts checked and locked, so the producer code is editable
        // from the start, and the fallback is the receiving producer, Ana, not the negotiated one.
        QTest::newRow("order names the receiving property")
            << 102 << QVariant(1) << true << false << true << "Ana Pecuarista"
            << "Sítio Ana";
    }
    void theSupplierOption()
    {
        QFETCH(int, ordem);
        QFETCH(QVariant, permite);
        QFETCH(bool, visivel);
        QFETCH(bool, habilitada);
        QFETCH(bool, codigos);
        QFETCH(QString, pecuarista);
        QFETCH(QString, propriedade);
        // Replaces the configuration init() has just set, and does so before the screen opens.
        config(permite, 55);
        bool viuOpcao = false, opcaoHabilitada = false, codigoHabilitado = true;
        QString depois, depoisPropriedade;
        novo(ordem, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            auto* opcao = componente<QCheckBox>(t, "DBCheckBox1");
            viuOpcao = opcao->isVisible();
            opcaoHabilitada = opcao->isEnabled();
            codigoHabilitado = !componente<QLineEdit>(t, "DBEditPecuarista")->isReadOnly();
            // Another producer typed while the option is on, then the option
            // taken off again.
            Dataset* q = t.MainTable();
            // The fields are set by the program, which also works when the box is hidden or
            // locked. Producer 603 with property 25 differs from what both orders name, so the
            // names read afterwards can only come from the fallback.
            q->FieldByName("PECUARISTA_PRINCIPAL").setValue(1);
            q->FieldByName("Código Pecuarista").setValue(603);
            q->FieldByName("Código Propriedade Rural").setValue(25);
            q->FieldByName("PECUARISTA_PRINCIPAL").setValue(0);
            // Setting the field does not click the box, so its handler is called directly. This is
            // the step that puts the order's producer and property back.
            t.DBCheckBox1Click();
            depois = texto(t, "DBEdit_Pecuarista");
            depoisPropriedade = texto(t, "DBEdit_Propriedade");
        });
        QCOMPARE(viuOpcao, visivel);
        QCOMPARE(opcaoHabilitada, habilitada);
        // The producer group follows the option (checked by default when the
        // order names its receiving property).
        QCOMPARE(codigoHabilitado, codigos);
        QCOMPARE(depois, pecuarista);
        QCOMPARE(depoisPropriedade, propriedade);
    }

    // Producer and property checks on leaving their codes.
    void producerAndPropertyChecks_data()
    {
        // opcao chooses between two routes: true checks the option and types the code, false sets
        // the property by program. focoFica is compared on the first route only.
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("focoFica");
        // Code 901 exists as an entity but is not a producer, so the name stays empty.
        QTest::newRow("unknown producer") << true << "DBEditPecuarista"
                                          << "901"
                                          << "O Código selecionado não é um pecuarista válido! "
                                          << "" << true;
        // An inactive producer is refused, yet its name is still shown.
        QTest::newRow("inactive producer")
            << true << "DBEditPecuarista"
            << "603"
            << "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "
            << "Inativo Pecuarista" << true;
        // On leaving the box, the two parts of the message are separated by a line feed. The save
        // check for the same blocked property uses a carriage return, so the two expected texts
        // are not interchangeable.
        QTest::newRow("blocked property, option on") << true << "DBEditPropriedade"
                                                     << "23"
                                                     << "Atenção! Propriedade Rural Bloqueada!\nMotivo: Aftosa"
                                                     << "" << true;
        QTest::newRow("blocked property, option off: no history read") << false << "DBEditPropriedade"
                                                                       << "23"
                                                                       << ""
                                                                       << "Fazenda Bloqueada" << false;
    }
    void producerAndPropertyChecks()
    {
        QFETCH(bool, opcao);
        QFETCH(QString, caixa);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, descricao);
        QFETCH(bool, focoFica);
        QString viu, codigoFicou;
        bool ficou = false;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            Dataset* q = t.MainTable();
            if (opcao) {
                // The click goes near the left edge, onto the check mark. The default position is
                // the widget's centre, which can miss the clickable part of a check box wider than
                // its text.
                QTest::mouseClick(componente<QCheckBox>(t, "DBCheckBox1"), Qt::LeftButton, {}, QPoint(5, 5));
                // Confirms that the click reached the record. Without the option the code boxes
                // stay locked and the typing below would do nothing.
                QCOMPARE(valor(q, "PECUARISTA_PRINCIPAL").toInt(), 1);
            } else {
                // Typed by the program: the option off still reads the property.
                q->FieldByName("Código Propriedade Rural").setValue(23);
                // With the option off the box cannot be typed in, so its exit handler is called by
                // hand. The return that follows skips the focus checks, which need real typing.
                t.DBEditPropriedadeExit();
                viu = texto(t, "DBEdit_Propriedade");
                return;
            }
            msg::clearLog();
            digitaESai(t, caixa.toLatin1(), codigo);
            // A refused code keeps the focus in its box, and the code typed stays there to be
            // corrected.
            ficou = t.focusWidget() == componente<QWidget>(t, caixa.toLatin1());
            viu = caixa == "DBEditPecuarista" ? texto(t, "DBEdit_Pecuarista") : texto(t, "DBEdit_Propriedade");
            codigoFicou = texto(t, caixa.toLatin1());
            // Drops the record while its code is still refused, so closing the screen has no
            // changed receipt left to ask about.
            t.MainTable()->Cancel();
        });
        // When no message is expected, the log is searched for "Bloqueada", the word a block
        // warning would contain, and must have none. Otherwise the full text must appear exactly
        // once.
        QCOMPARE(mensagens().filter(mensagem.isEmpty() ? "Bloqueada" : mensagem),
                 mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
        QCOMPARE(viu, descricao);
        if (opcao) {
            QCOMPARE(ficou, focoFica);
            QCOMPARE(codigoFicou, codigo);
        }
    }

    // A save refused for a field leaves the focus in that field's box, the
    // accented field names included.
    void aRefusedSaveFocusesTheBoxOfItsField_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no emission date") << "DBEdit_DataEmissao"
                                          << "Operação não permitida! Data de Emissão Inválida, Verifique!";
        QTest::newRow("the order's own producer")
            << "DBEditPecuarista"
            << "Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!";
        QTest::newRow("blocked property") << "DBEditPropriedade"
                                          << "Atenção! Propriedade Rural Bloqueada!\rMotivo: Aftosa";
    }
    void aRefusedSaveFocusesTheBoxOfItsField()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, mensagem);
        QString focada;
        bool aberta = false;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            // Starts from a receipt that would save, so that the one field spoiled below is the
            // reason for the refusal.
            transporte(t);
            Dataset* q = t.MainTable();
            if (caixa == "DBEdit_DataEmissao") {
                q->FieldByName("Data Emissão").setValue(QVariant());
            } else {
                // The supplier option on, with the order's producer or a
                // producer whose property is blocked.
                const bool daOrdem = caixa == "DBEditPecuarista";
                // The producer is set both as a code and as an entity identifier, and the two must
                // match: 601 with 2 for the order's own, 602 with 3 for the other. Property 21
                // goes with the first and the blocked 23 with the second.
                q->FieldByName("PECUARISTA_PRINCIPAL").setValue(1);
                q->FieldByName("Código Pecuarista").setValue(daOrdem ? 601 : 602);
                q->FieldByName("ID_ENTIDADE_PROPRIETARIO").setValue(daOrdem ? 2 : 3);
                q->FieldByName("Código Propriedade Rural").setValue(daOrdem ? 21 : 23);
            }
            // Puts the focus in a box none of the cases expects, so finding it elsewhere
            // afterwards means the refusal moved it.
            componente<QWidget>(t, "DBEdit_Minuta")->setFocus();
            msg::clearLog();
            t.B_Grava()->trigger();
            aberta = t.isVisible();
            // Checked before the name is read, since focusWidget() returns null when nothing in
            // the window has the focus.
            QVERIFY(t.focusWidget());
            focada = t.focusWidget()->objectName();
            t.MainTable()->Cancel();
        });
        QVERIFY(aberta);
        // value(0) gives an empty text when the log is empty, so a missing message fails the
        // comparison instead of reading past the end.
        QCOMPARE(mensagens().value(0), mensagem);
        QCOMPARE(focada, caixa);
    }

    // Carrier and driver checks on leaving their codes.
    void carrierAndDriverChecks_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("nomeEditavel");
        // An unknown carrier leaves the name empty and gives no warning, unlike an unknown driver.
        QTest::newRow("unknown carrier") << "DBEdit8"
                                         << "99"
                                         << ""
                                         << "" << false;
        // Carrier 3 is in the carriers' table, so its name is shown, but it has no entity, and the
        // message speaks of a carrier not found.
        QTest::newRow("carrier without entity") << "DBEdit8"
                                                << "3"
                                                << "Atenção! Transportadora não localizada com o código informado!"
                                                << "Transportes Sem Cadastro" << false;
        QTest::newRow("inactive carrier")
            << "DBEdit8"
            << "2"
            << "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "
            << "Transportes Parados" << false;
        // With no driver found, the name box stays open for typing. The same holds for an inactive
        // driver, while a valid one locks it.
        QTest::newRow("unknown driver") << "edtMotorista"
                                        << "99"
                                        << "Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!"
                                        << "" << true;
        QTest::newRow("inactive driver")
            << "edtMotorista"
            << "32"
            << "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "
            << "Ex Motorista" << true;
        QTest::newRow("driver") << "edtMotorista"
                                << "31"
                                << ""
                                << "João Motorista" << false;
        // Code 0 counts as no code: no lookup message, and the name is free.
        QTest::newRow("no driver code: the name is typed") << "edtMotorista"
                                                           << "0"
                                                           << ""
                                                           << "" << true;
    }
    void carrierAndDriverChecks()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, nome);
        QFETCH(bool, nomeEditavel);
        QString viu;
        bool editavel = false;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            msg::clearLog();
            digitaESai(t, caixa.toLatin1(), codigo);
            const bool transportadora = caixa == "DBEdit8";
            viu = texto(t, transportadora ? "DBEdit_RazaoSocial" : "DBEdit_Motorista");
            // Read in every case but compared only for the driver's rows, because the carrier's
            // code does not concern this box.
            editavel = !componente<QLineEdit>(t, "DBEdit_Motorista")->isReadOnly();
            // A refused code would refuse leaving the box again.
            t.MainTable()->FieldByName(transportadora ? "Transportadora" : "CODIGO_MOTORISTA").setValue(QVariant());
            t.MainTable()->Cancel();
        });
        const QStringList vistas = mensagens();
        QCOMPARE(vistas.filter(mensagem.isEmpty() ? "Atenção!|Motorista não" : mensagem).size(),
                 mensagem.isEmpty() ? 0 : 1);
        // The cases without a message must not mention the carrier or the driver at all, whatever
        // the wording.
        if (mensagem.isEmpty())
            QVERIFY2(vistas.filter("Transportadora").isEmpty() && vistas.filter("Motorista").isEmpty(),
                     qPrintable(vistas.join('|')));
        QCOMPARE(viu, nome);
        if (caixa == "edtMotorista")
            QCOMPARE(editavel, nomeEditavel);
    }

    // The travel time as the database counts it: hours of three digits keep
    // their first two, and an arrival before the departure gives none.
    void travelTime_data()
    {
        QTest::addColumn<QDateTime>("embarque");
        QTest::addColumn<QDateTime>("chegada");
        QTest::addColumn<QString>("tempo");
        // Fixed dates, so the results do not depend on the day the test runs.
        const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
        QTest::newRow("2 h 30") << base << base.addSecs(2 * 3600 + 30 * 60) << "02:30";
        QTest::newRow("minutes under ten") << base << base.addSecs(5 * 60) << "00:05";
        // Seconds are cut, not rounded: 3599 seconds give 59 minutes, not an hour.
        QTest::newRow("59 minutes 59 seconds") << base << base.addSecs(59 * 60 + 59) << "00:59";
        // 123 h 45 would be "123:45"; the hours keep "12", so the text reads "12:45". Anything
        // that needs the real length of a trip must count it from the two times, as the travel
        // limit test below shows.
        QTest::newRow("123 h 45: cut to two digits") << base << base.addSecs(123 * 3600 + 45 * 60) << "12:45";
        // Minus 2 h 03 gives an empty text, not a negative time.
        QTest::newRow("arrival before departure") << base << base.addSecs(-(2 * 3600 + 3 * 60)) << "";
    }
    void travelTime()
    {
        QFETCH(QDateTime, embarque);
        QFETCH(QDateTime, chegada);
        QFETCH(QString, tempo);
        QCOMPARE(TF_RecebimentoGadoDetalheRecebimento::TempoViagem(embarque, chegada), tempo);
    }

    // On the screen: the arrival typed before the departure leaves the
    // travel time empty, and an emptied departure is asked for.
    void travelTimeOnTheScreen()
    {
        QString antes, depois;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            // A valid pair comes first, so that the field is known to hold "02:30" before the
            // earlier arrival has to empty it.
            digitaESai(t, "DBEdit_Embarque", as(8).toString("dd/MM/yyyy HH:mm:ss"));
            digitaESai(t, "DBEdit_Chegada", as(10, 30).toString("dd/MM/yyyy HH:mm:ss"));
            antes = valor(t.MainTable(), "TEMPO_VIAGEM").toString();
            digitaESai(t, "DBEdit_Chegada", as(6).toString("dd/MM/yyyy HH:mm:ss"));
            depois = valor(t.MainTable(), "TEMPO_VIAGEM").toString();
            // The message about the empty departure is the only one wanted, so anything logged by
            // the arrival steps is dropped here.
            msg::clearLog();
            auto* e = componente<QLineEdit>(t, "DBEdit_Embarque");
            e->setFocus();
            // Backspace on the full selection empties the box in one key, and Tab then leaves it,
            // which sets off the exit check.
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Tab);
            t.MainTable()->Cancel();
        });
        QCOMPARE(antes, QString("02:30"));
        QCOMPARE(depois, QString());
        // Asked for again each time the focus leaves the empty departure.
        QStringList vistas = mensagens();
        // How often the message repeats depends on how often the focus leaves the box, so the test
        // fixes its text and not its count.
        vistas.removeDuplicates();
        QCOMPARE(vistas, QStringList({"O Campo Embarque deve ser preenchido! "}));
    }

    // Plate mask by the company's country, and the stamp panel by the
    // vehicle found.
    void plateMaskAndStampPanel_data()
    {
        QTest::addColumn<int>("pais");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QColor>("cor");
        // carimbo and equipamento are what the lookup should leave in the record; an empty
        // QVariant stands for null.
        QTest::addColumn<QVariant>("carimbo");
        QTest::addColumn<QVariant>("equipamento");
        // Typed without a space, the plate is matched to the stored 'ABC 1D23' and brings vehicle
        // 1 with its stamp.
        QTest::newRow("stamped vehicle") << 55 << "ABC1D23"
                                         << "LLL 0A00" << TF_RecebimentoGadoDetalheRecebimento::CorComCarimbo()
                                         << QVariant("C-100") << QVariant(1);
        // A known vehicle without a stamp keeps its code, 3, but shows the same colour as an
        // unknown plate. The colour alone does not tell the two apart.
        QTest::newRow("vehicle without stamp")
            << 55 << "SEM0C00"
            << "LLL 0A00" << TF_RecebimentoGadoDetalheRecebimento::CorSemCarimbo() << QVariant() << QVariant(3);
        QTest::newRow("unknown plate") << 55 << "QQQ1A11"
                                       << "LLL 0A00" << TF_RecebimentoGadoDetalheRecebimento::CorSemCarimbo()
                                       << QVariant() << QVariant();
        QTest::newRow("other country") << 595 << "ABC123"
                                       << "LLL 000" << TF_RecebimentoGadoDetalheRecebimento::CorSemCarimbo()
                                       << QVariant() << QVariant();
    }
    void plateMaskAndStampPanel()
    {
        QFETCH(int, pais);
        QFETCH(QString, placa);
        QFETCH(QString, mascara);
        QFETCH(QColor, cor);
        QFETCH(QVariant, carimbo);
        QFETCH(QVariant, equipamento);
        // The mask is read as soon as the screen opens, so the country has to be in place by then.
        config(1, pais);
        QString mascaraVista;
        QColor corVista;
        QVariant carimboVisto, equipamentoVisto;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            Dataset* q = t.MainTable();
            mascaraVista = q->FieldByName("Placa").EditMask();
            // A vehicle the receipt had before is forgotten by an unknown plate.
            q->FieldByName("EQUIPAMENTO_CODIGO").setValue(1);
            digitaESai(t, "DBEdit_Placa", placa);
            // The state is typed after the plate, and the panel is read once both are in.
            digitaESai(t, "DBEdit9", "SP");
            corVista = componente<QWidget>(t, "Panel_Carimbo")->palette().color(QPalette::Window);
            carimboVisto = valor(q, "CARIMBO_RECEPCAO");
            equipamentoVisto = valor(q, "EQUIPAMENTO_CODIGO");
            q->Cancel();
        });
        QCOMPARE(mascaraVista, mascara);
        QCOMPARE(corVista, cor);
        // Nulls are reduced to an empty QVariant and the others converted to the expected type.
        // Database drivers return nulls and numbers in different variant types, which would
        // otherwise compare as different.
        QCOMPARE(carimboVisto.isNull() ? QVariant() : QVariant(carimboVisto.toString()), carimbo);
        QCOMPARE(equipamentoVisto.isNull() ? QVariant() : QVariant(equipamentoVisto.toInt()), equipamento);
    }

    // Items-first layout (company 2): the weighing code links the truck
    // weighing, whose transport data and travel time come into the receipt.
    void theTruckWeighingLinkFillsTheTransport()
    {
        QStringList abas;
        // The starting values are the opposite of what is expected, so a script that did not run
        // cannot pass these checks.
        bool pesagemVisivel = true, cabecalho = false;
        QString km, placa, motorista, tempo;
        novo(201, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            // Lists the tabs by name, in order, with a "-" after a hidden one; the last entry
            // repeats the current tab. A single comparison then covers order, visibility and the
            // tab the screen opens on.
            auto* pc = componente<QTabWidget>(t, "PageControl1");
            for (int i = 0; i < pc->count(); ++i)
                abas << pc->widget(i)->objectName() + (pc->isTabVisible(i) ? "" : "-");
            abas << pc->currentWidget()->objectName();
            // isHidden() rather than isVisible(): the panel's tab is not the current one, so
            // isVisible() would be false even for a panel the screen did not hide.
            pesagemVisivel = !componente<QWidget>(t, "Panel_TransporteDetalhe")->isHidden();
            cabecalho = componente<QWidget>(t, "Panel_Pesagem")->isVisible();
            // Leaving the code box sets off the link, and the values read next come from weighing
            // 7201. From 01:15 to 06:45 makes 05:30.
            digitaESai(t, "DBEdit3", "7201");
            Dataset* q = t.MainTable();
            km = valor(q, "KM Recebimento").toString();
            placa = valor(q, "Placa").toString();
            motorista = valor(q, "Motorista").toString();
            tempo = texto(t, "DBEdit_Tempo");
            q->Cancel();
        });
        // The items tab comes first and is current, and the receipt's own weighing tab is hidden,
        // since company 2 weighs beforehand.
        QCOMPARE(abas,
                 QStringList({"TabSheet_ItensRecebimento", "TabSheet_Transporte", "TabSheet_PesagemRecebimento-",
                              "TabSheet_ItensRecebimento"}));
        QVERIFY(!pesagemVisivel);
        QVERIFY(cabecalho);
        QCOMPARE(km, QString("240"));
        QCOMPARE(placa, QString("XYZ 9K88"));
        QCOMPARE(motorista, QString("Pedro Estrada"));
        QCOMPARE(tempo, QString("05:30"));
    }

    // Every bound box of the receipt record, on each tab but the items',
    // refuses what its column cannot hold: one message naming the field,
    // the typed text kept, nothing written into the record.
    void everyBoxRefusesWhatItsColumnCannotHold()
    {
        // Failures are collected, so one run reports all the boxes that misbehave and not just the
        // first.
        QStringList falhas;
        // Counts the inputs tried. The minimum checked at the end keeps the test from passing when
        // the filters below leave nothing to try.
        int provadas = 0;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            auto* pc = componente<QTabWidget>(t, "PageControl1");
            for (int aba = 0; aba < pc->count(); ++aba) {
                if (pc->widget(aba)->objectName() == "TabSheet_ItensRecebimento" || !pc->isTabVisible(aba))
                    continue;
                // Boxes on a tab that is not current count as not visible and would be skipped, so
                // each tab is brought forward and its events handled before its boxes are listed.
                pc->setCurrentIndex(aba);
                QApplication::setActiveWindow(&t);
                QApplication::processEvents();
                // The screen's own exit checks (a departure before the
                // arrival...) are not what is tried here.
                std::vector<std::pair<TDBEdit*, TDBControl::ExitHandler>> checagens;
                // Handlers are taken off every box first and not just the one being tried, because
                // leaving or entering a neighbour could set off a check of its own.
                for (TDBEdit* caixa : t.findChildren<TDBEdit*>()) {
                    checagens.push_back({caixa, caixa->OnExit});
                    caixa->OnExit = nullptr;
                }
                // Belongs to one tab's turn of the loop, so the handlers are back before the next
                // tab is selected and saved again.
                auto devolve = qScopeGuard([&] {
                    for (auto& [caixa, h] : checagens)
                        caixa->OnExit = h;
                });
                for (TDBEdit* caixa : t.findChildren<TDBEdit*>()) {
                    Field* f = caixa->field();
                    // Leaves out boxes a clerk could not type in: without a field, hidden,
                    // disabled, read-only or out of the focus order.
                    if (!f || !caixa->isVisible() || !caixa->isEnabled() || caixa->isReadOnly()
                        || caixa->focusPolicy() == Qt::NoFocus)
                        continue;
                    std::vector<std::pair<QString, bool>> provas; // input, pasted
                    // A box with an input mask takes only what the mask
                    // allows, as long as the mask is.
                    if (f->Type() == Field::ftString && caixa->inputMask().isEmpty()) {
                        // A character zero cannot be entered by key, hence pasted. The 5000
                        // letters are tried only if the field declares a size; without one there
                        // is no length to exceed.
                        provas.push_back({QString("a") + QChar(0) + "b", true});
                        if (f->Size() > 0)
                            provas.push_back({QString(5000, u'x'), true});
                    } else if (f->IsNumeric()) {
                        // "1e308" is a number, but far too large for a column; "12a" is not a
                        // number at all. They cover the range check and the parsing.
                        provas.push_back({"1e308", false});
                        provas.push_back({"12a", false});
                    } else if (f->Type() == Field::ftDate || f->Type() == Field::ftDateTime) {
                        // A day that February does not have, and a date of zeros: both fit the
                        // date pattern and can be refused only by checking the date itself.
                        provas.push_back({"31/02/2027", false});
                        provas.push_back({"00/00/0000", false});
                    }
                    // The box to which the focus tries to escape. A text box is chosen because
                    // leaving it again does not depend on a number or date being valid.
                    QWidget* fuga = nullptr;
                    for (TDBEdit* outra : t.findChildren<TDBEdit*>())
                        if (outra != caixa && outra->isVisible() && outra->isEnabled()
                            && outra->focusPolicy() != Qt::NoFocus && outra->field()
                            && outra->field()->Type() == Field::ftString) {
                            fuga = outra;
                            break;
                        }
                    // Without a second box the focus has nowhere to go, so the refusal cannot be
                    // tried and these inputs are not counted.
                    if (!fuga)
                        continue;
                    for (const auto& [entrada, colada] : provas) {
                        ++provadas;
                        // recusaNaCaixa() returns an empty text when the box behaved, and
                        // otherwise a description of what went wrong.
                        if (const QString falha = telas::recusaNaCaixa(caixa, fuga, entrada, colada); !falha.isEmpty())
                            falhas << falha;
                    }
                }
            }
            t.MainTable()->Cancel();
        });
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(provadas >= 10);
    }

    // The first visit to "Itens" saves the receipt and generates its items
    // from the order; a later visit, with items there, generates nothing
    // even when the order changed meanwhile.
    void automaticItemsOnTheFirstVisitOnly()
    {
        qint64 numero = 0;
        int primeira = -1, segunda = -1;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            // Visiting the items saves the receipt first, so everything the save requires must be
            // typed before the tab is changed.
            transporte(t);
            numero = valor(t.MainTable(), "Número Recebimento").toLongLong();
            auto* pc = componente<QTabWidget>(t, "PageControl1");
            pc->setCurrentWidget(componente<QWidget>(t, "TabSheet_ItensRecebimento"));
            // Order 101 has two items, so two are generated. The third, added to the order next,
            // must not show up in the second count.
            primeira = t.Itens().Q_Item()->RecordCount();
            db::execute(db, "INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (3, 101, 3, 7)");
            pc->setCurrentWidget(componente<QWidget>(t, "TabSheet_Transporte"));
            pc->setCurrentWidget(componente<QWidget>(t, "TabSheet_ItensRecebimento"));
            segunda = t.Itens().Q_Item()->RecordCount();
        });
        // Removed before the first comparison: a failed check returns from the method, and the
        // extra item would then stay on order 101 for the tests that follow.
        db::execute(db, "DELETE FROM talmo_pec.item_ordem_compra_gado WHERE id_item_ordem_compra_gado = 3");
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(primeira, 2);
        QCOMPARE(segunda, 2);
        QCOMPARE(consulta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toInt(),
                 1);
        // 10 + 5 = 15. With the item added later it would be 22.
        QCOMPARE(consulta("SELECT SUM(quantidade) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toInt(),
                 15);
        // The items go before the receipt they refer to.
        db::execute(db, "DELETE FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :id",
                    {{"id", numero}});
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", numero}});
    }

    // A user who may not update opens an existing receipt read-only:
    // switching to "Itens" writes neither the receipt nor generated items.
    void withoutTheUpdateRightSwitchingTabsWritesNothing()
    {
        // Only updating is denied; init() gives the right back before the next test.
        direitos(0, 1);
        bool somenteLeitura = false;
        altera(101, 9001, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            somenteLeitura = t.ModoSomenteLeitura();
            // Changes the record from the program, past the locked boxes, so that there is
            // something a careless tab switch could write.
            t.MainTable()->FieldByName("Minuta").setValue("MUDOU");
            auto* pc = componente<QTabWidget>(t, "PageControl1");
            pc->setCurrentWidget(componente<QWidget>(t, "TabSheet_ItensRecebimento"));
        });
        QVERIFY(somenteLeitura);
        // Not even the question about unsaved data appears when the screen is closed.
        QCOMPARE(mensagens(), QStringList());
        QVERIFY(consulta("SELECT minuta FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001").isNull());
        // Automatic items are on and the order has two, so zero shows that the generation was held
        // back and not that there was nothing to generate.
        QCOMPARE(
            consulta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = 9001").toInt(),
            0);
    }

    // A closed receipt shows its transport read-only; items can be opened
    // but not added or deleted.
    void aClosedReceiptIsReadOnly()
    {
        // Collects the state of the controls by name, so one comparison covers them and the names
        // show which one differs.
        QMap<QString, bool> estado;
        altera(104, 9004, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            for (const char* e :
                 {"DBEdit_Placa", "DBEdit9", "DBEdit_Embarque", "DBEdit_Chegada", "DBEdit_TempoViagem", "DBEdit_Minuta",
                  "DBEdit_MeioTransporte", "DBEdit8", "DBNumEdit4", "DBEdit_DataEmissao"})
                estado[e] = !componente<QLineEdit>(t, e)->isReadOnly();
            for (const char* b : {"SpeedButton4", "SpeedButton17", "SpeedButton21"})
                estado[b] = componente<QPushButton>(t, b)->isEnabled();
            // Asked for separately because this control is a QToolButton, while the loop above
            // looks for QPushButton.
            estado["SpeedButton2"] = componente<QToolButton>(t, "SpeedButton2")->isEnabled();
            estado["DBCheckBox1"] = componente<QCheckBox>(t, "DBCheckBox1")->isEnabled();
        });
        QMap<QString, bool> esperado;
        // The expectation is built from the same names: only SpeedButton17, which opens an item,
        // stays enabled. A control added above is therefore expected to be locked unless this line
        // says otherwise.
        for (const QString& k : estado.keys())
            esperado[k] = k == "SpeedButton17";
        QCOMPARE(estado, esperado);
    }

    // An inactive producer stops even the opening of a receipt stored
    // before the producer was inactivated.
    void anInactiveProducerStopsTheOpening()
    {
        bool mostrou = false;
        // Does not go through altera(), which fails when the receipt screen is not shown, the very
        // thing expected here.
        naOrdem(103, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(d.Ordem().Q_Recebimento()->Locate("Número Recebimento", 9003));
            componente<QPushButton>(d, "SpeedButton6")->click();
            mostrou = F_RecebimentoGadoDetalheRecebimento != nullptr;
        });
        QVERIFY(!mostrou);
        QCOMPARE(
            mensagens(),
            QStringList(
                {"Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}));
    }

    // Closing a new receipt without saving it discards it: the only message
    // is the question (no save check runs on the way out), nothing reaches
    // the database, and the order screen lists its receipts as stored.
    void closingWithoutSavingDiscardsTheReceipt()
    {
        int listados = -1, pesagens = -1;
        naOrdem(101, [&](TF_RecebimentoGadoDetalhe& d) {
            // Uses naOrdem() and naTela() directly because the order's list must still be read
            // after the receipt screen has closed.
            auto rodou = naTela([&](TF_RecebimentoGadoDetalheRecebimento& t) {
                digitaESai(t, "DBEdit_Minuta", "DESISTIU");
                t.close();
            });
            // Counted just before the command, as other tests leave weighing rows behind. The new
            // receipt's own weighing must not add to it.
            pesagens = db::selectValue(db, "SELECT COUNT(*) FROM talmo_pec.pesagem_gado").toInt();
            componente<QPushButton>(d, "SpeedButton5")->click();
            QVERIFY(*rodou);
            // Read while the order's screen is still open: the discarded receipt must be gone from
            // the list in memory too, not only from the table.
            listados = d.Ordem().Q_Recebimento()->RecordCount();
        });
        // The question is answered No, the reply init() sets, and this is what discards the
        // receipt.
        QCOMPARE(mensagens(), QStringList({"Dados alterados. Deseja gravar o registro?"}));
        QCOMPARE(listados, 1);
        QCOMPARE(consulta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 101").toInt(),
                 1);
        QCOMPARE(consulta("SELECT COUNT(*) FROM talmo_pec.pesagem_gado").toInt(), pesagens);
    }

    // "Novo" saves the receipt and starts another with the order's defaults,
    // on the transport tab.
    // The property and weighing searches list only the receipt's producer's
    // properties and its order's truck weighings: the keys go to the search
    // as bound values, never into its text.
    void searchesListOnlyTheReceiptsRows_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("parametro");
        // The query that gives the expected rows straight from the table, with the key as a bound
        // value. Reading them at run time spares the test from knowing which other rows the plant
        // holds.
        QTest::addColumn<QString>("esperados");
        // The property box takes a code once "another supplier" is on.
        QTest::newRow("producer's properties")
            << 101 << "DBEditPropriedade"
            << "ID_ENTIDADE"
            << "SELECT id_propriedade_rural FROM talmo_pec.propriedade_rural WHERE id_entidade = :chave ORDER BY 1";
        QTest::newRow("order's weighings")
            << 201 << "DBEdit3"
            << "ID_ORDEM_COMPRA_GADO"
            << "SELECT id_pesagem_gado FROM talmo_pec.pesagem_gado WHERE id_ordem_compra_gado = :chave ORDER BY 1";
    }
    void searchesListOnlyTheReceiptsRows()
    {
        QFETCH(int, ordem);
        QFETCH(QString, caixa);
        QFETCH(QString, parametro);
        QFETCH(QString, esperados);
        QVariant chave;
        QStringList listados;
        // This local hides the helper of the same name, so box contents cannot be read with
        // texto() inside this test.
        QString texto;
        bool pesquisou = false;
        novo(ordem, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            // The mouse click is needed for the producer's case alone; the weighing code of
            // company 2 can be typed in as the screen opens.
            if (parametro == "ID_ENTIDADE")
                QTest::mouseClick(componente<QCheckBox>(t, "DBCheckBox1"), Qt::LeftButton, {}, QPoint(5, 5));
            // The key as the receipt has it: the producer's entity identifier, not its code, or
            // the order's number.
            chave = parametro == "ID_ENTIDADE" ? valor(t.MainTable(), "ID_ENTIDADE_PROPRIETARIO")
                                               : QVariant(t.Ordem().IdOrdemCompraGado());
            auto* codigo = componente<QLineEdit>(t, qPrintable(caixa));
            codigo->setFocus();
            // Inspects the open search and then cancels it, so no row is picked and the receipt
            // stays unchanged.
            telas::quandoPesquisa([&](TF_PesquisaGlobal5* d) {
                pesquisou = true;
                for (d->Query()->First(); !d->Query()->Eof(); d->Query()->Next())
                    listados << d->Query()->Fields(0).AsString();
                texto = d->Query()->Sql();
                // The bound value must be the receipt's own key, which together with the check of
                // the text below shows how the list is restricted.
                QCOMPARE(d->Query()->ParamByName(parametro).Value().toLongLong(), chave.toLongLong());
                d->B_CancelaClick();
            });
            QTest::keyClick(codigo, Qt::Key_F3);
            t.close();
        });
        QVERIFY(pesquisou);
        QVERIFY(!db::isNullValue(chave));
        // For key 2 the text must contain the parameter's name and must not contain "= 2".
        QVERIFY2(texto.contains(":" + parametro) && !texto.contains("= " + chave.toString()), qPrintable(texto));
        QStringList todos;
        db::Query q(db, esperados);
        q.exec({{"chave", chave}});
        while (q.next())
            todos << q.value(0).toString();
        // Two empty lists would be equal, so the expected one must have rows before the comparison
        // means anything.
        QVERIFY(!todos.isEmpty());
        // Both lists are sorted as text, so the order in which the search presents its rows does
        // not matter.
        listados.sort();
        todos.sort();
        QCOMPARE(listados, todos);
    }

    void novoSavesAndStartsAnother()
    {
        // Both numbers are kept because the two receipts end differently: the first is stored, the
        // second is discarded when the screen closes.
        qint64 primeiro = 0, segundo = 0;
        QString aba, minuta;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            transporte(t);
            primeiro = valor(t.MainTable(), "Número Recebimento").toLongLong();
            t.B_Novo()->trigger();
            segundo = valor(t.MainTable(), "Número Recebimento").toLongLong();
            aba = componente<QTabWidget>(t, "PageControl1")->currentWidget()->objectName();
            minuta = texto(t, "DBEdit_Minuta");
        });
        // One question for two receipts. It is answered No, yet the first receipt is stored, so
        // "Novo" saved without asking and the question belongs to closing the second.
        QCOMPARE(mensagens(), QStringList({"Dados alterados. Deseja gravar o registro?"}));
        QVERIFY(segundo != primeiro && segundo != 0);
        QCOMPARE(aba, QString("TabSheet_Transporte"));
        // What was typed for the first receipt must not carry over to the next.
        QCOMPARE(minuta, QString());
        QCOMPARE(consulta("SELECT minuta FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", primeiro}})
                     .toString(),
                 QString("M-77"));
        // A null result means no row, so the second receipt was not written.
        QVERIFY(consulta("SELECT 1 FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", segundo}})
                    .isNull());
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", primeiro}});
    }

    // The species check of a new item, reached through this screen's items:
    // a species the order did not negotiate is refused for an employee
    // without the permission, asked for one with it, and passes on a
    // dead-weight order.
    void theSpeciesCheckOfANewItem_data()
    {
        QTest::addColumn<int>("permissao");
        QTest::addColumn<int>("pesoMorto");
        // Items expected in the database at the end: none if the species is refused, one if it is
        // accepted.
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("refused") << 0 << 0 << 0 << "Será necessário incluir esta espécie na Ordem de Compra";
        // With the permission the species becomes a question, and the script below answers it with
        // Yes.
        QTest::newRow("asked, yes") << 1 << 0 << 1 << "Deseja continuar ?";
        QTest::newRow("dead-weight order") << 0 << 1 << 1 << "";
    }
    void theSpeciesCheckOfANewItem()
    {
        QFETCH(int, permissao);
        QFETCH(int, pesoMorto);
        QFETCH(int, itens);
        QFETCH(QString, mensagem);
        // The factory replaces the item screen with ItemTeste, which fills in and saves the new
        // item by itself. init() removes it before the next test.
        TelasItensRecebimento::ItemDetalhe = [](QWidget* dono, ItensRecebimento&) -> std::unique_ptr<TF_DetailGrid5> {
            return std::make_unique<ItemTeste>(dono);
        };
        // Order 101 lists species 1 and 2, so 3 is one it did not negotiate.
        ItemTeste::especie = 3;
        // Generated items would add two to the count and hide whether the new one was accepted.
        // init() turns the option back on.
        db::execute(db, "UPDATE talmo_pec.parametros SET itens_compra_automatico = 0 WHERE codigo_empresa = 1");
        db::execute(db, "UPDATE talmo_pec.ordem_compra_gado SET peso_morto = :p WHERE id_ordem_compra_gado = 101",
                    {{"p", pesoMorto}});
        // The username comes from talmo_usuario(), so this employee row stands for the user the
        // session runs as, and its permission is the one under test.
        db::execute(db,
                    "INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome, situacao, username, "
                    "permite_recepcionar_especie) VALUES (99, 7, 'Conferente', 'A', talmo_usuario(), :p)",
                    {{"p", permissao}});
        // Only the species question gets a Yes. Other confirmations still get No, so an unexpected
        // one does not go through unnoticed.
        msg::setScript([](const msg::Shown& s) {
            return s.text.contains("Deseja continuar") ? QMessageBox::Yes
                : s.kind == msg::Kind::Confirmation    ? QMessageBox::No
                                                       : QMessageBox::Ok;
        });
        // Puts back what init() does not: the species, the employee, the order's peso_morto and
        // the shared message script. As a scope guard it also runs when a check fails halfway.
        auto volta = qScopeGuard([&] {
            ItemTeste::especie = 1;
            db::execute(db, "DELETE FROM talmo_rh.funcionario WHERE codigo_funcionario = 99");
            db::execute(db, "UPDATE talmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = 101");
            msg::setScript(
                [this](const msg::Shown& s) { return s.kind == msg::Kind::Confirmation ? resposta : QMessageBox::Ok; });
        });
        qint64 numero = 0;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            transporte(t);
            numero = valor(t.MainTable(), "Número Recebimento").toLongLong();
            msg::clearLog();
            // Adding an item from the transport tab saves the receipt first, which is why the
            // transport data is typed before.
            componente<QPushButton>(t, "SpeedButton4")->click();
        });
        // Keeps only the messages about the species, so others logged along the way do not disturb
        // the comparison.
        const QStringList especie = mensagens().filter("espécie informada");
        if (mensagem.isEmpty())
            QCOMPARE(especie, QStringList());
        else
            QVERIFY2(especie.size() == 1 && especie.first().contains(mensagem)
                         && especie.first().contains("Ordem de Compra: 101"),
                     qPrintable(mensagens().join('|')));
        // Asks the database and not the screen, as a refused item could still be listed there.
        QCOMPARE(consulta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toInt(),
                 itens);
        db::execute(db, "DELETE FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :id",
                    {{"id", numero}});
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", numero}});
    }

    // A save the database refuses (here the receipt number is taken) rolls
    // the weighing row back with the receipt and keeps what was typed; the
    // corrected receipt then saves both.
    void aFailedSaveRollsBackReceiptAndWeighingTogether()
    {
        qint64 pesagem = 0, numero = 0;
        bool aberta = false;
        QString minuta;
        int pesagensDepoisDaFalha = -1;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            transporte(t);
            Dataset* q = t.MainTable();
            pesagem = valor(q, "Código Pesagem Gado").toLongLong();
            numero = valor(q, "Número Recebimento").toLongLong();
            // Number 9001 belongs to the planted receipt of this order, so the insert breaks the
            // key. The screen has no reason to refuse it beforehand; the failure comes from the
            // database.
            q->FieldByName("Número Recebimento").setValue(9001);
            t.B_Grava()->trigger();
            aberta = t.isVisible();
            minuta = texto(t, "DBEdit_Minuta");
            // Read through the session's own connection, which would also see a row written but
            // not committed. Zero therefore means the weighing was really undone.
            pesagensDepoisDaFalha = consulta("SELECT COUNT(*) FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p",
                                             {{"p", pesagem}})
                                        .toInt();
            // Only the number is corrected. The rest must still be in the record, or the second
            // save could not succeed.
            q->FieldByName("Número Recebimento").setValue(numero);
            t.B_Grava()->trigger();
        });
        QVERIFY(aberta);
        QCOMPARE(minuta, QString("M-77"));
        QCOMPARE(pesagensDepoisDaFalha, 0);
        QCOMPARE(mensagens().size(), 1); // the database's refusal
        // The receipt must point to the weighing number it had before the failure, which shows
        // that the pending weighing was kept for the second attempt and not replaced by a new one.
        QCOMPARE(consulta("SELECT id_pesagem_gado FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toLongLong(),
                 pesagem);
        QCOMPARE(
            consulta("SELECT placa_caminhao FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p", {{"p", pesagem}})
                .toString(),
            QString("ABC 1D23"));
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", numero}});
    }

    // Item commands: adding saves the receipt and its weighing first, then
    // runs the registered item screen; changing runs it on the current item;
    // deleting asks and deletes.
    void itemCommandsGoThroughTheItemScreen()
    {
        TelasItensRecebimento::ItemDetalhe = [](QWidget* dono, ItensRecebimento&) -> std::unique_ptr<TF_DetailGrid5> {
            return std::make_unique<ItemTeste>(dono);
        };
        // Without this the first visit to the items would generate two, and the counts of 1 and 0
        // below would not hold.
        db::execute(db, "UPDATE talmo_pec.parametros SET itens_compra_automatico = 0 WHERE codigo_empresa = 1");
        qint64 numero = 0;
        int itens = -1, itensDepois = -1;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            transporte(t);
            numero = valor(t.MainTable(), "Número Recebimento").toLongLong();
            componente<QTabWidget>(t, "PageControl1")
                ->setCurrentWidget(componente<QWidget>(t, "TabSheet_ItensRecebimento"));
            // ItemTeste saves one item of species 1, which the order has, so no question about the
            // species comes up.
            componente<QPushButton>(t, "SpeedButton4")->click();
            itens = t.Itens().Q_Item()->RecordCount();
            // On an existing item ItemTeste just opens and closes, leaving "altera" in its list.
            componente<QPushButton>(t, "SpeedButton17")->click();
            // Changed only now, so that the Yes goes to the delete question and earlier
            // confirmations still get No.
            resposta = QMessageBox::Yes;
            componente<QPushButton>(t, "SpeedButton21")->click();
            itensDepois = t.Itens().Q_Item()->RecordCount();
        });
        QCOMPARE(mensagens().filter("Deseja excluir"), QStringList({"Deseja excluir registro?"}));
        // Two entries for three commands: deleting does not open the item screen.
        QCOMPARE(ItemTeste::comandos, QStringList({"novo", "altera"}));
        QCOMPARE(itens, 1);
        QCOMPARE(itensDepois, 0);
        // The receipt is there although B_Grava was not used, so adding the item saved it.
        // Deleting the item leaves it in place.
        QCOMPARE(consulta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toInt(),
                 1);
        QCOMPARE(consulta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :id",
                          {{"id", numero}})
                     .toInt(),
                 0);
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", numero}});
    }

    // Travel over the company's limit asks for a reason at save, from the
    // departure and arrival (not from the two-digit travel text); no answer
    // refuses the save and keeps what was typed; the answer is written with
    // the receipt. Off, or within the limit, nothing is asked.
    void travelOverTheLimitAsksForAReason_data()
    {
        QTest::addColumn<bool>("ligado");
        // The arrival stays at 10:30 in all cases, so the departure alone sets the length of the
        // trip.
        QTest::addColumn<QDateTime>("embarque");
        QTest::addColumn<QString>("resposta"); // "-": not asked; "": cancelled first, then OUTRO
        QTest::addColumn<QString>("horas");
        QTest::newRow("off") << false << as(0) << "-" << QString();
        QTest::newRow("within the limit") << true << as(8) << "-" << QString();
        // 02:30 to 10:30 is exactly 8 hours, and nothing is asked: the trip has to exceed the
        // limit, not just reach it.
        QTest::newRow("at the limit") << true << as(2, 30) << "-" << QString();
        // Midnight to 10:30 makes 10.5 hours.
        QTest::newRow("over the limit") << true << as(0) << "ESTRADA"
                                        << "10.5";
        // Five days more: 5 × 24 + 10.5 = 130.5 hours. The travel text would keep just "13" of the
        // hours, so this case shows that the limit uses the full length.
        QTest::newRow("over 100 hours") << true << as(0).addDays(-5) << "DISTANCIA"
                                        << "130.5";
        QTest::newRow("no answer, then one") << true << as(0) << ""
                                             << "10.5";
    }
    void travelOverTheLimitAsksForAReason()
    {
        QFETCH(bool, ligado);
        QFETCH(QDateTime, embarque);
        // The column hides the member resposta, which the shared message script goes on reading,
        // so confirmations still get No in this test.
        QFETCH(QString, resposta);
        QFETCH(QString, horas);
        // Starts without a configuration row, which is the "off" case; the row added next switches
        // the question on for company 1.
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        if (ligado)
            db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, motivo_viagem) VALUES (1, 1)");
        // Answers the reason question when it is shown: cancels it when
        // `codigo` is empty.
        struct Resposta : QObject {
            // The reason to choose, or empty to cancel. It is read when the question is answered,
            // so the script can change it between two saves.
            QString codigo;
            // The text of each question shown, in order. Its length also tells how often the
            // reason was asked for.
            QStringList vistas;
            // Installed on the application, it sees the events of all its objects; the cast picks
            // out the reason screen, which exists only while a save is asking. Returning false
            // lets each event go on as usual.
            bool eventFilter(QObject* o, QEvent* e) override
            {
                auto* w = qobject_cast<TF_MotivoViagem*>(o);
                if (w && e->type() == QEvent::Show)
                    QTimer::singleShot(0, w, [this, w] {
                        vistas << w->findChild<QLabel*>("L_Mensagem")->text();
                        auto* combo = w->findChild<QComboBox*>("CB_Motivo");
                        combo->setCurrentIndex(combo->findData(codigo));
                        w->findChild<QPushButton*>(codigo.isEmpty() ? "B_Cancela" : "B_Confirma")->click();
                    });
                return false;
            }
        } pergunta;
        // Cases that expect no question still get a valid answer. If one did appear it would be
        // answered and recorded, and the test would fail on vistas instead of stopping at an open
        // screen.
        pergunta.codigo = resposta == "-" ? "OUTRO" : resposta;
        qApp->installEventFilter(&pergunta);
        // The guard is declared after the filter object, so the filter is removed before that
        // object is destroyed.
        auto tira = qScopeGuard([&] { qApp->removeEventFilter(&pergunta); });
        qint64 numero = 0;
        bool abertaDepoisDaRecusa = false;
        QString minuta;
        QVariant gravadoDepoisDaRecusa;
        QString tempo;
        novo(101, [&](TF_RecebimentoGadoDetalheRecebimento& t) {
            transporte(t);
            // Replaces the 08:00 departure that transporte() has just typed.
            digitaESai(t, "DBEdit_Embarque", embarque.toString("dd/MM/yyyy HH:mm:ss"));
            numero = valor(t.MainTable(), "Número Recebimento").toLongLong();
            // The first save is cancelled at the question. What the screen and the table hold is
            // noted before the second save answers it.
            if (resposta.isEmpty()) {
                t.B_Grava()->trigger();
                abertaDepoisDaRecusa = t.isVisible();
                minuta = texto(t, "DBEdit_Minuta");
                gravadoDepoisDaRecusa = consulta(
                    "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                    {{"id", numero}});
                pergunta.codigo = "OUTRO";
            }
            t.B_Grava()->trigger();
            tempo = consulta("SELECT tempo_viagem FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id",
                             {{"id", numero}})
                        .toString();
        });
        // The hours are shown with two decimals, while the data column has one, which explains the
        // two spellings below, "10.50" and "10.5".
        const QString aviso = "A viagem levou %1 horas, acima do limite de 8 horas. Informe o motivo:";
        if (resposta == "-") {
            QCOMPARE(pergunta.vistas, QStringList());
            QCOMPARE(mensagens(), QStringList());
        } else if (resposta.isEmpty()) {
            QVERIFY(abertaDepoisDaRecusa);
            QCOMPARE(minuta, QString("M-77"));
            QCOMPARE(gravadoDepoisDaRecusa.toInt(), 0);
            QCOMPARE(mensagens(), QStringList({"Informe o motivo do tempo de viagem acima de 8 horas!"}));
            // Asked twice with the same hours: the cancelled save is not remembered, so the next
            // one asks again.
            QCOMPARE(pergunta.vistas, QStringList({aviso.arg("10.50"), aviso.arg("10.50")}));
        } else {
            QCOMPARE(pergunta.vistas, QStringList({aviso.arg(horas == "10.5" ? "10.50" : "130.50")}));
            QCOMPARE(mensagens(), QStringList());
        }
        // A receipt that was not stored would give a null and so an empty text; the arrival
        // follows the departure in every case, so a stored one has a travel time.
        QVERIFY(!tempo.isEmpty()); // saved
        db::Query m(db,
                    "SELECT motivo, horas_viagem, usuario FROM talmo_pec.recebimento_gado_motivo_viagem "
                    "WHERE id_recebimento_gado = :id");
        m.exec({{"id", numero}});
        // Where nothing was asked, no reason row may exist.
        if (horas.isEmpty()) {
            QVERIFY(!m.next());
        } else {
            QVERIFY(m.next());
            QCOMPARE(m.value(0).toString(), resposta.isEmpty() ? QString("OUTRO") : resposta);
            // Compared as a decimal with one place, so trailing zeros from the column's scale make
            // no difference.
            QCOMPARE(Decimal::fromVariant(m.value(1))->toString(1), horas);
            QCOMPARE(m.value(2).toString(), UsuarioAtual());
        }
        // The reasons go before the receipts they refer to, and with the configuration gone no
        // later test is asked for one.
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado_motivo_viagem");
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :id", {{"id", numero}});
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        // Looks at the rows the earlier tests left behind as well as the plant's. Qt runs the test
        // methods as declared, so a new test belongs above this one to be covered.
        QStringList fora;
        // Each entry names the table, column, row key, value and problem, enough to find the row
        // without running the test again.
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

// Creates the QApplication the widgets need and runs the class. The generated file is included
// after it because a class with Q_OBJECT declared in a .cpp file has no header to carry its
// meta-object code.
QTEST_MAIN(TestRecebimentoRegistro)
#include "test_recebimento_registro.moc"
