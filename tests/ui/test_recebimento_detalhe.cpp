#include "db/schema/check.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/impressoratexto.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/codigoticket.h"
#include "receiving/painelgta.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/telasrecebimento.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/escp.h"
#include "support/leituraqr.h"
#include "support/ordens.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QGroupBox>
#include <QListWidget>
#include <QtTest>

using telas::componente;
using telas::mensagens;

// The order receiving screen opened from the receiving list over a small
// plant: company 1 (each receipt carries its own weighing record) with the
// line "Bovinos", company 2 (trucks weighed on the "Pesagem" tab) with
// "Abate Outra Empresa"; orders due tomorrow: 101 open, 102 with a closed
// settlement, 103 with a closed slaughter lot, 104 with its receiving
// closed, 201 of company 2.
namespace {

// Counted from the database server's date, not the workstation's. Orders and receipts are both
// dated with it, so the tests can compare a new receipt's default emission date with amanha().
QDate amanha() { return DataHoraServidor().date().addDays(1); }

// Runs once, from initTestCase(). The numbers asserted throughout the tests come from these rows,
// so changing a quantity, weight or distance here means following it into the expected texts.
void plantaDeTeste(QSqlDatabase db)
{
    // Short form for the inserts below, all on the connection passed in; p defaults to no
    // parameters because most statements carry their values inline.
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    planta::duasEmpresas(db);
    exec(
        "INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES "
        "(11, 1, 'Bovinos', 1, 'M'), (10, 2, 'Abate Outra Empresa', 1, 'M')");
    // pesagem_recebimento is 0 for company 1 and 1 for company 2, matching the weighing tab the
    // tests expect hidden for the first and visible for the second. informar_veiculo_ponto1 starts
    // at 0; tests of the vehicle check turn it on and init() turns it off again.
    exec("INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento, "
         "informar_veiculo_ponto1) VALUES (1, 'toledo', 1, 0, 0), (2, 'prix', 1, 1, 0)");
    exec("INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES "
         "(1, 'R'), (2, 'F')");
    // One species of each sex, because the head counts are split by sex: species 1 feeds the male
    // boxes and species 2 the female ones.
    exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES "
         "(1, 'Boi', 'M', 1), (2, 'Vaca', 'F', 1)");
    // Each entity has two numbers that must not be mixed up: id_entidade is what other rows refer
    // to, codigo_entidade is what a user types. Producer 601 is entity 2, 602 is entity 3 and 603
    // is entity 4. A producer, a carrier and a driver exist in inactive form too, for the checks
    // that refuse them.
    exec(
        "INSERT INTO talmo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) VALUES "
        "(1, 501, 'Assessor', 'Assessor', 1), (2, 601, 'Zeca Pecuarista', 'Zeca', 1), (3, 602, 'Ana Pecuarista', 'Ana', 1), "
        "(4, 603, 'Inativo Pecuarista', 'Inativo', 0), (5, 701, 'Transportes Um', 'T1', 1), "
        "(6, 702, 'Transportes Parados', 'T2', 0), (7, 801, 'João Motorista', 'João', 1), (8, 802, 'Ex Motorista', 'Ex', 0)");
    planta::campoGrande(db);
    // Entity 3 owns three properties so that a test can change the property and keep the producer:
    // 22 is accepted, 23 is blocked, and 24 serves as the one that differs from the property
    // already recorded on the order.
    exec(
        "INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) VALUES "
        "(21, 2, 'Fazenda Zeca', '79000000'), (22, 3, 'Sítio Ana', '79000000'), (23, 3, 'Fazenda Bloqueada', '79000000'), "
        "(24, 3, 'Sítio Dois', '79000000'), (25, 4, 'Fazenda Inativo', '79000000')");
    // The distance is the sum of dirt and asphalt for the company: 10 + 90 = 100 km for property
    // 21 in company 1, and 20 + 30 = 50 km for property 22 in company 2. Both sums are asserted as
    // defaults further down.
    exec(
        "INSERT INTO talmo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, km_terra, km_asfalto) "
        "VALUES (21, 1, 10, 90), (22, 2, 20, 30)");
    // Property 23 was released in January and blocked in February. The later row is the one that
    // counts, and its motive is quoted in the refusal message.
    exec("INSERT INTO talmo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo) VALUES "
         "(23, :d1, 'L', NULL), (23, :d2, 'B', 'Aftosa')",
         {{"d1", QDateTime(QDate(2024, 1, 1), QTime(8, 0))}, {"d2", QDateTime(QDate(2024, 2, 1), QTime(8, 0))}});
    // Being inactive is recorded on the entity, not here: carrier 2 is refused because it points
    // at entity 6, whose ativa is 0. The drivers below work the same way, 32 pointing at entity 8.
    exec("INSERT INTO talmo_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES "
         "(1, 'Transportes Um', 5), (2, 'Transportes Parados', 6)");
    exec("INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome) VALUES "
         "(31, 7, 'João Motorista'), (32, 8, 'Ex Motorista')");
    exec("INSERT INTO talmo_fro.tipo_frota (codigo_tipo, descricao) VALUES (1, 'Truck')");
    // Vehicle 1 is complete, vehicle 2 differs by being inactive and vehicle 3 by having no
    // reception stamp, so each of the last two trips one particular vehicle check.
    exec(
        "INSERT INTO talmo_fro.equipamento (codigo_equipamento, codigo_tipo, numero_placa, uf_placa, carimbo_recepcao, "
        "ativo_inativo) VALUES (1, 1, 'ABC1D23', 'SP', 'C-100', 'A'), (2, 1, 'XYZ9K88', 'SP', 'C-200', 'I'), "
        "(3, 1, 'SEM0C00', 'SP', NULL, 'A')");
    planta::situacaoAprovada(db);

    // The tuple is order, company, line, producer entity and property. Orders 101 to 104 start out
    // alike, and the rows added afterwards are what lock three of them. Carrier 1 on every order
    // becomes the default carrier of a new receipt.
    for (const auto& [id, empresa, linha, pecuarista, propriedade] :
         {std::tuple{101, 1, 11, 2, 21}, std::tuple{102, 1, 11, 2, 21}, std::tuple{103, 1, 11, 2, 21},
          std::tuple{104, 1, 11, 2, 21}, std::tuple{201, 2, 10, 3, 22}})
        planta::ordemAprovada(db, {id, empresa, linha, pecuarista, propriedade, amanha()},
                              {{"sequencial_transportadora", 1}});
    // 10 bulls and 5 cows ordered, the figures the received and invoiced heads are compared with.
    exec("INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (1, 101, 1, 10), (2, 101, 2, 5)");
    // 101: one receipt of 4 bulls weighed at 15,000 kg; an older signature
    // check and the latest one.
    exec("INSERT INTO talmo_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, id_ordem_compra_gado, "
         "data_conferencia) VALUES (51, 101, :d1), (52, 101, :d2)",
         {{"d1", QDateTime(QDate(2024, 3, 1), QTime(8, 0))}, {"d2", QDateTime(QDate(2024, 3, 2), QTime(8, 0))}});
    // Adds a receipt for producer entity 2 and property 21, with one item of 4 bulls. The weighing
    // is given by number only: 7001 is inserted below, while 7003 and 7104-style rows are left to
    // the tests that need a weight. A null fechamento means the receipt is open.
    const auto recebimento = [&](int id, int ordem, int pesagem, const QVariant& fechamento) {
        exec(
            "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, "
            "id_propriedade_rural, id_entidade_proprietario, id_pesagem_gado, km_recebimento, data_fechamento) "
            "VALUES (:id, :o, 'TESTE', :d, 21, 2, :p, 100, :f)",
            {{"id", id}, {"o", ordem}, {"d", amanha()}, {"p", pesagem}, {"f", fechamento}});
        // The same :id serves as the item's key and as its receipt, which works because each
        // receipt here gets exactly one item.
        exec(
            "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, "
            "quantidade) VALUES (:id, :id, 1, 4)",
            {{"id", id}});
    };
    // Order 102 gets no receipt, which anOrderWithoutReceiptsOpensWithEmptyTotals() relies on. The
    // closing date on 9004 is what puts order 104 in its closed mode.
    recebimento(9001, 101, 7001, QVariant());
    recebimento(9003, 103, 7003, QVariant());
    recebimento(9004, 104, 7004, QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    // 25,000 gross less 10,000 tare leaves 15,000 kg net; over the 4 bulls of receipt 9001 that is
    // the 3,750 kg average shown on the screen.
    exec("INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, placa_caminhao, peso_bruto, tara, "
         "peso_liquido) VALUES (7001, 101, 'ABC1D23', 25000, 10000, 15000)");
    // Closed and not cancelled: this row puts order 102 under the settlement lock.
    exec("INSERT INTO talmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (1, 102, 1, 0)");
    exec("INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data_fechamento) VALUES "
         "(1, 103, 7, :f)",
         {{"f", QDateTime(QDate(2024, 5, 1), QTime(10, 0))}});
    // 101's invoices: 8001 with 3 bulls and 2 cows, 8002 without items;
    // 8001 is referenced by a supplies entry note.
    exec("INSERT INTO talmo_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1, 'Compra de gado')");
    exec("INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, "
         "id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, valor_total, valor_icms) VALUES "
         "(8001, 101, 2, 21, 1, 55, 12345.6, 100), (8002, 101, 2, 21, 1, 56, 500, 0)");
    exec("INSERT INTO talmo_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, "
         "id_especie_gado, quantidade) VALUES (1, 8001, 1, 3), (2, 8001, 2, 2)");
    exec(
        "INSERT INTO talmo_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, serie, data_entrada, codigo_empresa) "
        "VALUES (1, 4455, 'A', :d, 1)",
        {{"d", QDate(2024, 6, 7)}});
    exec(
        "INSERT INTO talmo_mat.nota_entrada_documentos (sequencial_nota_entrada, id_nota_fiscal_produtor) VALUES (1, 8001)");
    // 201 (company 2): a weighing to ticket and one not weighed yet.
    exec("INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, placa_caminhao, uf_placa, data, "
         "peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido, balanceiro, observacao) VALUES "
         "(7201, 201, 'ABC1D23', 'SP', :d, 25000, :b, 10000.5, :t, 14999.5, 'BALANCEIRO', :obs), "
         "(7202, 201, 'XYZ9K88', 'SP', :d, 0, NULL, 0, NULL, 0, 'BALANCEIRO', NULL)",
         {{"d", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
          {"b", QDateTime(QDate(2024, 7, 1), QTime(7, 15, 30))},
          {"t", QDateTime(QDate(2024, 7, 1), QTime(9, 40))},
          {"obs", QString(52, u'a') + QString(52, u'é') + QString(52, u'c') + QString(44, u'd')}});
}

// Looks for a line edit of that name first and falls back to a label, so that boxes such as
// DBEdit1 and labels such as L_PedidasM are read the same way.
QString texto(const QWidget& form, const char* nome)
{
    if (auto* e = form.findChild<QLineEdit*>(QString::fromLatin1(nome)))
        return e->text();
    return componente<QLabel>(form, nome)->text();
}

// A receipt record screen standing in for the real one: it edits
// Q_Recebimento in place as that screen does, and runs the test's script
// once it is shown.
class TelaRecebimento : public TF_DetailGrid5 {
public:
    explicit TelaRecebimento(TF_RecebimentoGadoDetalhe& dono) : TF_DetailGrid5(&dono), m_dono(dono)
    {
        // Takes the object name of the receipt screen it stands for.
        setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimento"));
    }
    // Static because the screen object is created by the hook inside the command, out of the
    // test's reach. A script captures the test's locals by reference, so it has to be reset once
    // the command returns.
    static inline std::function<void(TelaRecebimento&)> roteiro;
    TF_RecebimentoGadoDetalhe& dono() const { return m_dono; }
    // Saves as "&Grava" does; true when the window closed (saved).
    bool grava()
    {
        // The outcome is read from the window: a successful save closes it, while a refused one
        // leaves it visible with the record still being edited.
        B_Grava()->trigger();
        return !isVisible();
    }

protected:
    void FormShow() override
    {
        TF_DetailGrid5::FormShow();
        // Deferred by a zero timer so that the script starts from the event loop after the show
        // has finished. Passing this as context drops the call if the screen is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (roteiro)
                roteiro(*this);
            // A script that did not save, or whose save was refused, leaves the window open.
            // Closing it here lets the command that opened it return to the test.
            if (isVisible())
                close();
        });
    }

private:
    TF_RecebimentoGadoDetalhe& m_dono;
};

// A producer invoice screen standing in for the real one: it logs the
// setters called, in order, and edits an invoice query of its own.
class NotaTeste : public TF_DetailGrid5 {
public:
    // Static so that the log outlives the instance, which the command creates and is done with
    // before the test looks. Tests clear it before each command they check.
    static inline QStringList chamadas;
    explicit NotaTeste(QWidget* dono) : TF_DetailGrid5(dono)
    {
        m_nota = new Dataset(
            session::dataBase(),
            "SELECT id_nota_fiscal_produtor, numero_nota_fiscal_produtor FROM talmo_pec.nota_fiscal_produtor "
            "WHERE id_nota_fiscal_produtor = :ID",
            this);
        // Just the delete is a working statement; the insert and the change are bare SQL comments,
        // since no test saves an invoice through this query. The OLD_ parameter carries the key as
        // it was read.
        m_nota->setUpdateSql(
            "/* nova */", "/* alterada */",
            "DELETE FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :OLD_ID_NOTA_FISCAL_PRODUTOR");
        // No invoice of the plant has id 0, so the query starts open but empty until
        // SetId_Nota_Fiscal_Produtor() gives it a row.
        AbreNotaFiscal(0);
    }
    // The setters are reached through adaptaTelaNotaProdutor<NotaTeste>, not called by the tests
    // directly. Each one logs a name and its value, which lets a test compare context and order in
    // a single list.
    void SetCodigo_Empresa(int v) { chamadas << QString("Empresa=%1").arg(v); }
    void SetId_Ordem_Compra_Gado(qint64 v) { chamadas << QString("Ordem=%1").arg(v); }
    void SetCodigo_Pecuarista(qint64 v) { chamadas << QString("Pecuarista=%1").arg(v); }
    // Logs the date without its time, so the expected text can be built from amanha() alone.
    void SetData_Emissao(const QDateTime& v) { chamadas << "Emissao=" + v.date().toString("dd/MM/yyyy"); }
    void SetId_Recebimento_Gado(qint64 v) { chamadas << QString("Recebimento=%1").arg(v); }
    void SetUf_Propriedade(const QString& v) { chamadas << "UF=" + v; }
    void SetId_Propriedade_Rural(qint64 v) { chamadas << QString("Propriedade=%1").arg(v); }
    // Besides logging, moves the query to that invoice. It is expected when an existing invoice is
    // opened and absent from the log when a new one is included.
    void SetId_Nota_Fiscal_Produtor(qint64 v)
    {
        chamadas << QString("Nota=%1").arg(v);
        AbreNotaFiscal(v);
    }
    Dataset* Q_NotaFiscal() const { return m_nota; }
    void AbreNotaFiscal(qint64 id)
    {
        // The dataset is closed first and reopened afterwards so that the new ID takes effect;
        // setting the parameter does not by itself fetch another row.
        m_nota->Close();
        m_nota->setParam("ID", id);
        m_nota->Open();
    }

protected:
    void FormShow() override
    {
        TF_DetailGrid5::FormShow();
        // Logged at show time, so its place at the end of the list proves that the whole context
        // was given before the window appeared.
        chamadas << "Mostrada";
        // Closes itself on the next turn of the event loop, letting the command that opened it
        // finish without help from the test.
        QTimer::singleShot(0, this, [this] { close(); });
    }

private:
    Dataset* m_nota;
};

// A truck weighing screen that only counts its openings.
class PesagemTeste : public TF_DetailGrid5 {
public:
    // Static for the same reason as the invoice log: the test has no hold on the instances. It is
    // zeroed by the test before counting.
    static inline int aberturas = 0;
    explicit PesagemTeste(QWidget* dono) : TF_DetailGrid5(dono) { }

protected:
    void FormShow() override
    {
        TF_DetailGrid5::FormShow();
        ++aberturas;
        QTimer::singleShot(0, this, [this] { close(); });
    }
};

} // namespace

// Checks made inside a lambda or a helper return from that lambda or helper, not from the test
// slot. Qt Test still marks the test as failed, but the lines after abre() go on running, so they
// must cope with a screen script that stopped halfway.
class TestRecebimentoDetalhe : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Receives the session's files and the printed tickets; the directory is removed with the test
    // object.
    QTemporaryDir pasta;
    // The answer given to the next confirmation. It rests at No so that a question a test did not
    // expect changes nothing; tests that mean to confirm set Yes themselves.
    QMessageBox::StandardButton respostaConfirmacao = QMessageBox::No;

    // Opens order `ordem` of the list's line from "&Detalhe" and runs fn on
    // the screen while it is shown.
    static void abre(TF_RecebimentoGado& lista, int ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn)
    {
        // naOrdem runs fn while the order screen is up and returns afterwards, so code following
        // abre() sees the state after the screen was left.
        QVERIFY(telas::naOrdem(lista, ordem, fn));
        // A window still open here would mix its order with the one the next call opens on the
        // same list.
        QVERIFY(!lista.Detalhe()->isVisible());
    }
    // Runs the include command with the stand-in receipt screen running fn.
    static void novoRecebimento(TF_RecebimentoGadoDetalhe& d, const std::function<void(TelaRecebimento&)>& fn)
    {
        TelaRecebimento::roteiro = fn;
        componente<QPushButton>(d, "SpeedButton5")->click();
        TelaRecebimento::roteiro = nullptr;
    }
    static QVariant valor(const Dataset* q, const char* campo)
    {
        // Field names carry accents, as in "Código Pecuarista", so the literals are decoded as
        // UTF-8.
        return q->FieldByName(QString::fromUtf8(campo)).Value();
    }
    static void poe(Dataset* q, const char* campo, const QVariant& v)
    {
        // Writes straight to the field, with no input control in between. Values that a control
        // would fill in on the way, such as the producer's entity, have to be set by the test.
        q->FieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // The producer and property a user types, with the entity the producer
    // field's check fills.
    static void fornecedor(Dataset* q, int codigo, int idEntidade, int propriedade)
    {
        poe(q, "Código Pecuarista", codigo);
        // The entity must agree with the typed code, as no lookup runs here: code 602 goes with
        // entity 3, and properties 22, 23 and 24 belong to it.
        poe(q, "ID_ENTIDADE_PROPRIETARIO", idEntidade);
        poe(q, "Código Propriedade Rural", propriedade);
    }
    // Reads the first value of the query as an integer. Some tests use it for a stored id and not
    // a count, for instance a vehicle code; a NULL value reads as 0.
    int contagem(const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p).toInt(); }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        // The session name is repeated in cleanupTestCase(), which closes the session by it. The
        // plant is built on the connection this call returns.
        db = telas::abreSessao("detalhe", 1, false, pasta.path());
        plantaDeTeste(db);
        // Stands in for the message boxes, which would otherwise wait for a user. Confirmations
        // get whatever respostaConfirmacao holds at that moment, other boxes get Ok. The lambda
        // captures this, so a test may change the answer halfway through.
        msg::setScript([this](const msg::Shown& s) {
            return s.kind == msg::Kind::Confirmation ? respostaConfirmacao : QMessageBox::Ok;
        });
        // Plugged in for the whole run because the include and change commands of many tests need
        // it. The other hooks are set by the tests that use them and cleared by a guard.
        TF_RecebimentoGadoDetalhe::Telas::Recebimento = [](TF_RecebimentoGadoDetalhe& dono) {
            return std::make_unique<TelaRecebimento>(dono);
        };
    }
    void init()
    {
        // Tests compare the complete message list, so anything left from the test before would
        // make them fail. This slot also runs before each data row, not just once per test
        // function.
        msg::clearLog();
        respostaConfirmacao = QMessageBox::No;
        // Undoes the METODO_C row that weighingTicket() inserts.
        db::execute(db, "DELETE FROM talmo.config_talmo");
        // The vehicle check goes back to off, so a test that saves a receipt without a plate or
        // driver is not refused by it unless it asks for the check.
        db::execute(db, "UPDATE talmo_pec.parametros SET informar_veiculo_ponto1 = 0");
    }
    void cleanupTestCase()
    {
        // The hook is static and outlives this object, so it is cleared together with the session.
        TF_RecebimentoGadoDetalhe::Telas::Recebimento = nullptr;
        telas::fechaSessao("detalhe");
    }

    void showsTheOrderWithItsTabsAndTotals()
    {
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            QCOMPARE(d.windowTitle(), QString("Detalhes do Recebimento de Gado"));
            QCOMPARE(texto(d, "DBEdit1"), QString("101"));
            QCOMPARE(texto(d, "DBEdit3"), QString("Zeca Pecuarista"));
            QCOMPARE(texto(d, "DBEdit4"), QString("Fazenda Zeca"));
            QCOMPARE(texto(d, "DBEdit5"), QString("Campo Grande"));
            QCOMPARE(texto(d, "DBEdit16"), QString("Aprovada"));
            QCOMPARE(texto(d, "DBEdit11"), QString("COMPRADOR"));
            auto* abas = componente<QTabWidget>(d, "PageControl1");
            QCOMPARE(abas->tabText(0), QString("Pesagem"));
            QCOMPARE(abas->tabText(1), QString("Recebimento"));
            QCOMPARE(abas->tabText(2), QString("Notas Fiscais"));
            // Company 1 weighs each receipt on its own record: no weighing tab.
            QVERIFY(!abas->isTabVisible(0));
            // With the first tab hidden the screen has to start on the receipts tab, not on index
            // 0.
            QCOMPARE(abas->currentWidget()->objectName(), QString("TabSheet_Recebimento"));
            QCOMPARE(d.Ordem().Q_Recebimento()->RecordCount(), 1);
            // DBEdit20, 21 and 22 are bulls, cows and total. There is no cow in the receipts, so
            // the cow box is blank and not 0, although L_RecebidasF further down shows the same
            // count as 0.
            QCOMPARE(texto(d, "DBEdit20"), QString("4"));
            QCOMPARE(texto(d, "DBEdit21"), QString());
            QCOMPARE(texto(d, "DBEdit22"), QString("4"));
            QCOMPARE(texto(d, "DBEdit23"), QString("15.000"));
            // 15,000 kg over 4 heads.
            QCOMPARE(texto(d, "DBEdit24"), QString("3.750"));
            // Invoice totals count the invoice with items only.
            QCOMPARE(d.Ordem().Q_NotaFiscal()->RecordCount(), 2);
            // Invoice 8002 is in the list but has no items, so it stays out of the count and its
            // 500 stays out of the value: 12,345.60 is invoice 8001 alone.
            QCOMPARE(texto(d, "DBEdit30"), QString("1"));
            QCOMPARE(texto(d, "DBEdit31"), QString("3"));
            QCOMPARE(texto(d, "DBEdit32"), QString("2"));
            QCOMPARE(texto(d, "DBEdit33"), QString("12.345,60"));
            // Heads ordered, received and invoiced; what differs from the
            // order is red.
            QStringList cabecas;
            // Reads each label together with its "difere" property and appends "!" when it is set.
            // The ordered figures carry no mark because they are the reference.
            for (const char* l : {"L_PedidasM", "L_PedidasF", "L_PedidasT", "L_RecebidasM", "L_RecebidasF",
                                  "L_RecebidasT", "L_NotasM", "L_NotasF", "L_NotasT"})
                cabecas << texto(d, l) + (componente<QLabel>(d, l)->property("difere").toBool() ? "!" : "");
            // Ordered 10, 5 and 15; received 4, 0 and 4; invoiced 3, 2 and 5. All six received and
            // invoiced figures differ from the order, so all six are marked.
            QCOMPARE(cabecas, QStringList({"10", "5", "15", "4!", "0!", "4!", "3!", "2!", "5!"}));
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Fechar"));
            QCOMPARE(d.Ordem().CodigoEmpresa(), 1);
        });
    }

    // The header's date-time boxes are wide enough for the whole date and
    // time, not its last characters.
    // The permit panel beside the head-count box: hidden with every permit
    // rule off; with one on, a line for the receipt and one for the order.
    void transitPermitPanel()
    {
        // The guard empties the rule table even when a check returns early, since a rule left on
        // would change the closing and panel tests that follow.
        auto limpa = qScopeGuard([this] { db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa"); });
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            auto* painel = componente<QGroupBox>(d, "GroupBox_Gta");
            QCOMPARE(painel, d.Painel_Gta());
            QVERIFY(componente<QGroupBox>(d, "GroupBox_Cabecas")->isVisible());
            QVERIFY(!painel->isVisible());
        });
        // Inserted between two openings of the same order: the panel is expected to follow the
        // rules as they stand when the order is opened, without a new list.
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, regra_gta_cabecas) VALUES (1, 1)");
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            auto* painel = d.Painel_Gta();
            QVERIFY(painel->isVisible());
            QCOMPARE(painel->title(), QString("Conferência da GTA"));
            auto* linhas = painel->LB_Gta();
            // One receipt plus the order itself. Receipt 9001 has no permit, and for the order as
            // a whole 4 bulls received stand against 0 on permits, so both lines report a
            // mismatch.
            QCOMPARE(linhas->count(), 2);
            QVERIFY2(linhas->item(0)->text().startsWith("Recebimento 9001: não confere - "),
                     qPrintable(linhas->item(0)->text()));
            QVERIFY(linhas->item(0)->text().contains("Recebimento sem GTA."));
            QCOMPARE(linhas->item(1)->text(),
                     QString("Ordem 101: não confere - Cabeças por sexo: 4 machos recebidos, "
                             "0 na GTA."));
        });
    }
    // "Confirmar" on a receipt's line stores the permit's holding code for
    // its property and the paper permit's authenticity, with the user.
    void transitPermitPanelConfirms()
    {
        // Removes what the test inserts and also what the confirmation writes. The holding code
        // and the authenticity row would otherwise satisfy the origin rule for good.
        auto limpa = qScopeGuard([this] {
            for (const char* sql :
                 {"DELETE FROM talmo_pec.configuracao_empresa", "DELETE FROM talmo_pec.gta_autenticidade",
                  "DELETE FROM talmo_pec.gta_nota_fiscal_produtor",
                  "DELETE FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = 8801",
                  "DELETE FROM talmo_pec.propriedade_rural_exploracao"})
                db::execute(db, sql);
        });
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, regra_gta_origem) VALUES (1, 1)");
        // The permit reaches the receipt through an invoice: permit 8801 belongs to invoice 8801,
        // which names receipt 9001.
        db::execute(db,
                    "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                    "id_recebimento_gado) VALUES (8801, 101, 9001)");
        // A paper permit (eletronica 0) from holding 7700 for 4 males, the same number as the
        // bulls received. What remains open on the line is the origin and the authenticity, the
        // two things the button confirms.
        db::execute(db,
                    "INSERT INTO talmo_pec.gta_nota_fiscal_produtor (id_gta_nota_fiscal_produtor, "
                    "id_nota_fiscal_produtor, eletronica, codigo_origem, machos_acima_36) "
                    "VALUES (8801, 8801, 0, '7700', 4)");
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            auto* painel = d.Painel_Gta();
            auto* linhas = painel->LB_Gta();
            QVERIFY(linhas->item(0)->text().contains("Origem: A propriedade 21 não tem código de exploração"));
            QVERIFY(linhas->item(0)->text().contains("autenticidade a confirmar"));
            // With no line selected there is no receipt to confirm, so the button is expected to
            // be disabled until a row becomes current.
            QVERIFY(!painel->B_ConfirmaGta()->isEnabled());
            linhas->setCurrentRow(0);
            QVERIFY(painel->B_ConfirmaGta()->isEnabled());
            respostaConfirmacao = QMessageBox::Yes;
            painel->B_ConfirmaGta()->click();
            QVERIFY2(mensagens().contains(
                         "Confirma o código de exploração 7700 para a propriedade 21 e a autenticidade de 1 "
                         "GTA(s) em papel?"),
                     qPrintable(mensagens().join(" | ")));
            // The item is fetched from the list again after the click, in case confirming rebuilt
            // the list. The same receipt must now be free of both remarks.
            QVERIFY(!linhas->item(0)->text().contains("Origem"));
            QVERIFY(!linhas->item(0)->text().contains("autenticidade a confirmar"));
        });
        QCOMPARE(db::selectValue(db,
                                 "SELECT codigo_exploracao FROM talmo_pec.propriedade_rural_exploracao "
                                 "WHERE id_propriedade_rural = 21")
                     .toString(),
                 QString("7700"));
        // What is asserted is that some user name was recorded, not which one.
        QVERIFY(!db::selectValue(db,
                                 "SELECT usuario FROM talmo_pec.gta_autenticidade "
                                 "WHERE id_gta_nota_fiscal_produtor = 8801")
                     .toString()
                     .isEmpty());
    }
    // The order screen's "&Fechar" with a permit rule blocked stops with the
    // reason; as a warning the reason is in the question (answered No here).
    void closingWithThePermitChecklist_data()
    {
        // The rule's level: 2 blocks the closing, 1 turns the same findings into a warning inside
        // the question.
        QTest::addColumn<int>("nivel");
        QTest::newRow("bloqueio") << 2;
        QTest::newRow("aviso") << 1;
    }
    void closingWithThePermitChecklist()
    {
        QFETCH(int, nivel);
        auto limpa = qScopeGuard([this] { db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa"); });
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, regra_gta_cabecas) VALUES (1, :n)",
                    {{"n", nivel}});
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            msg::clearLog();
            d.B_FecharRecebimento()->trigger();
            // The command still offers to close, so the order did not change mode. With level 2
            // the closing was refused; with level 1 the question was answered No, the default set
            // by init().
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Fechar"));
        });
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001 "
                          "AND data_fechamento IS NOT NULL"),
                 0);
        const QString falta = "Recebimento 9001 - Cabeças por sexo: não confere: Recebimento sem GTA.";
        // Exactly one message in either case. As a warning the checklist has to be part of the
        // closing question, not a second box before it.
        QCOMPARE(msg::log().size(), size_t(1));
        const msg::Shown& m = msg::log().front();
        if (nivel == 2) {
            QCOMPARE(m.kind, msg::Kind::Error);
            QVERIFY(m.text.startsWith("O fechamento está bloqueado pela conferência da GTA:"));
        } else {
            QCOMPARE(m.kind, msg::Kind::Confirmation);
            QVERIFY(m.text.startsWith("Confirma o Fechamento do Recebimento Gado?"));
            QVERIFY(m.text.contains("Conferência da GTA:"));
        }
        // Both levels must name the receipt's finding and the order's finding, so these checks sit
        // outside the branch.
        QVERIFY2(m.text.contains(falta), qPrintable(m.text));
        QVERIFY(m.text.contains("Ordem 101 - Cabeças por sexo: não confere: 4 machos recebidos, 0 na GTA."));
    }
    void headerDateTimesShowWhole()
    {
        db::execute(
            db,
            "UPDATE talmo_pec.ordem_compra_gado SET data_compra = :c, data_fechamento = :d, data_aprovacao = :d "
            "WHERE id_ordem_compra_gado = 101",
            {{"c", QDate(2026, 12, 28)}, {"d", QDateTime(QDate(2026, 12, 28), QTime(17, 30, 0))}});
        // Puts the order's dates back. Order 101 must be without its closing and approval dates
        // again for the tests that follow.
        auto volta = qScopeGuard([&] {
            db::execute(db,
                        "UPDATE talmo_pec.ordem_compra_gado SET data_compra = :c, data_fechamento = NULL, "
                        "data_aprovacao = NULL WHERE id_ordem_compra_gado = 101",
                        {{"c", QDate(2024, 1, 10)}});
        });
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            // The order's date ("Data") is a date only; closing and approval
            // are dates with their times.
            QCOMPARE(texto(d, "DBEdit10"), QString("28/12/2026"));
            for (const char* nome : {"DBEdit10", "DBEdit12", "DBEdit14"}) {
                auto* e = componente<QLineEdit>(d, nome);
                // qstrcmp returns 0 for equal names, so DBEdit10 expects the bare date and the
                // other two the date with its time.
                QCOMPARE(e->text(), QString(qstrcmp(nome, "DBEdit10") ? "28/12/2026 17:30:00" : "28/12/2026"));
                // text() returns the full string even when the box cuts it off, so the width is
                // checked separately. The style is asked for the area left inside the frame, and
                // the text drawn in the box's own font has to fit there.
                QStyleOptionFrame opcao;
                opcao.initFrom(e);
                // initFrom() copies the general widget state but not the frame's width, which the
                // style needs to work out the contents rectangle.
                opcao.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e);
                const QRect area =
                    e->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, e).marginsRemoved(e->textMargins());
                // QLineEdit keeps two pixels on each side of its text.
                QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= area.width() - 4,
                         qPrintable(QStringLiteral("%1: %2 of %3")
                                        .arg(nome)
                                        .arg(e->fontMetrics().horizontalAdvance(e->text()))
                                        .arg(area.width())));
            }
        });
    }

    // Enter and a double-click on the list open the selected order too.
    void enterAndDoubleClickOnTheListOpenTheOrder()
    {
        TF_RecebimentoGado lista;
        lista.show();
        QVERIFY(lista.MainTable()->Locate("Número Ordem Compra", 102));
        auto* grade = componente<TDBGrid>(lista, "DBGrid1");
        QStringList abertas;
        // The closing step is queued before the action runs, because the action does not return
        // while the order screen is up. The timer fires inside that screen's event loop, notes
        // which order it shows and closes it.
        const auto abreE = [&](const std::function<void()>& acao) {
            QTimer::singleShot(0, lista.Detalhe(), [&] {
                abertas << QString::number(lista.Detalhe()->IdOrdemCompraGado());
                lista.Detalhe()->close();
            });
            acao();
        };
        abreE([&] {
            // The key press goes to the grid, so the window is activated and the grid focused
            // first.
            lista.activateWindow();
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Return);
        });
        QVERIFY(lista.MainTable()->Locate("Número Ordem Compra", 101));
        // RecNo counts from 1 and model rows from 0, so the record located at position 1 is row 0.
        abreE([&] { emit grade->doubleClicked(grade->model()->index(lista.MainTable()->RecNo() - 1, 0)); });
        // The list was moved from 102 to 101 between the two openings, so this also shows that
        // each one used the record current at that moment.
        QCOMPARE(abertas, QStringList({"102", "101"}));
    }

    void anOrderWithoutReceiptsOpensWithEmptyTotals()
    {
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 102, [&](TF_RecebimentoGadoDetalhe& d) {
            // No receipts means no totals row at all, which is why the boxes below are blank
            // instead of showing 0.
            QVERIFY(d.Ordem().Q_Recebimento()->IsEmpty());
            QVERIFY(d.Ordem().Q_Total_Recebimento()->IsEmpty());
            QCOMPARE(texto(d, "DBEdit22"), QString());
            QCOMPARE(texto(d, "DBEdit24"), QString());
            // Having no receipt counts as open, even though the closed settlement locks this
            // order's commands.
            QVERIFY(d.Ordem().RecebimentoAberto());
        });
    }

    void newReceiptDefaults()
    {
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            // The values are copied out while the record is being inserted; closing the window
            // without saving discards the record itself.
            QVariantMap visto;
            novoRecebimento(d, [&](TelaRecebimento& t) {
                const Dataset* q = t.MainTable();
                QCOMPARE(q->State(), Dataset::dsInsert);
                for (const char* c : {"Código Pesagem Gado",
                                      "Número Recebimento",
                                      "Número Ordem",
                                      "Conferente",
                                      "Data Emissão",
                                      "CODIGO_PECUARISTA_OC",
                                      "NOME_PECURAISTA_OC",
                                      "ID_PROPRIEDADE_RURAL_OC",
                                      "DESCRICAO_PROPRIEDADE_OC",
                                      "MEIO_TRANSPORTE",
                                      "Código Propriedade Rural",
                                      "Propriedade Rural",
                                      "Código Pecuarista",
                                      "Pecuarista",
                                      "PECUARISTA_PRINCIPAL",
                                      "KM Negociado",
                                      "Chegada",
                                      "Transportadora",
                                      "KM Recebimento",
                                      "ID_RECEBIMENTO_GADO_ASSINATURA"})
                    visto.insert(QString::fromUtf8(c), valor(q, c));
            });
            // The weighing and receipt numbers are given out as soon as the insert starts, before
            // anything is saved.
            QVERIFY(!db::isNullValue(visto["Código Pesagem Gado"]));
            QVERIFY(db::toInt64(visto["Número Recebimento"]) > 0);
            QCOMPARE(db::toInt64(visto["Número Ordem"]), 101);
            QCOMPARE(visto["Conferente"].toString(), UsuarioAtual());
            // The default is the day the order is due, here tomorrow, not the current date.
            QCOMPARE(visto["Data Emissão"].toDate(), amanha());
            QCOMPARE(db::toInt64(visto["CODIGO_PECUARISTA_OC"]), 601);
            QCOMPARE(visto["NOME_PECURAISTA_OC"].toString(), QString("Zeca Pecuarista"));
            QCOMPARE(db::toInt64(visto["ID_PROPRIEDADE_RURAL_OC"]), 21);
            QCOMPARE(visto["DESCRICAO_PROPRIEDADE_OC"].toString(), QString("Fazenda Zeca"));
            QCOMPARE(visto["MEIO_TRANSPORTE"].toString(), QString("CA"));
            QCOMPARE(db::toInt64(visto["Código Propriedade Rural"]), 21);
            QCOMPARE(db::toInt64(visto["Código Pecuarista"]), 601);
            // 0 means the supplier is the one named on the order; a receipt from another supplier
            // carries 1.
            QCOMPARE(db::toInt64(visto["PECUARISTA_PRINCIPAL"]), 0);
            QCOMPARE(db::toInt64(visto["KM Negociado"]), 0);
            // Arrival defaults to the server's current time. The two-minute tolerance in either
            // direction covers the time the test itself takes.
            QVERIFY(qAbs(visto["Chegada"].toDateTime().secsTo(DataHoraServidor())) < 120);
            QCOMPARE(db::toInt64(visto["Transportadora"]), 1);
            // 10 km of dirt plus 90 km of asphalt for property 21 in company 1.
            QCOMPARE(db::toInt64(visto["KM Recebimento"]), 100);
            // Order 101 has signature checks 51 and 52; the later of the two is taken.
            QCOMPARE(db::toInt64(visto["ID_RECEBIMENTO_GADO_ASSINATURA"]), 52);
            // Left without saving: nothing stays behind.
            QCOMPARE(d.Ordem().Q_Recebimento()->RecordCount(), 1);
            QVERIFY(!d.Ordem().Q_Recebimento()->UpdatesPending());
        });
    }

    // Each check refuses with its message, writes nothing and keeps what the
    // user typed.
    void checksRefuseAndKeepTheInput_data()
    {
        // caso is a position, shared by the names and messages here and by the typed values in the
        // test. A new case has to go into all three at the same index, and the range that turns on
        // the vehicle check must still cover the right ones.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        const char* nomes[] = {"propriedade de outro",      "km zero",           "pecuarista inativo",
                               "transportadora inativa",    "motorista inativo", "veiculo sem placa",
                               "placa desconhecida",        "sem carimbo",       "sem motorista",
                               "veiculo inativo",           "sem emissao",       "embarque 31 dias",
                               "chegada 30 dias e 1 minuto"};
        const char* textos[] = {
            "A Propriedade Rural não é do Pecuarista Informado!",
            "Atenção! Distância \"KM\" não informada no Cadastro de Propriedade Rural! Por favor, verifique.",
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
            "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            "Atenção! Placa ou UF Placa do Veículo não informados",
            "Atenção! Veículo não Localizado com a Placa Informada: QQQ1Q11 - SP",
            "Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: SEM0C00 - SP",
            "Atenção! Motorista não Informado!",
            "Atenção! Veículo encontra-se Inativo no sistema. Verifique!",
            "Operação não permitida! Data de Emissão Inválida, Verifique!",
            "Operação não permitida! Data de Embarque Inválida, Verifique!",
            "Operação não permitida! Data de Chegada Inválida, Verifique!",
        };
        // The loop runs to the size of nomes, so textos must have at least as many entries.
        for (int i = 0; i < int(std::size(nomes)); ++i)
            QTest::newRow(nomes[i]) << i << QString::fromUtf8(textos[i]);
    }
    void checksRefuseAndKeepTheInput()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        // Cases 5 to 9 are the vehicle ones, from the blank plate to the inactive vehicle, and
        // need the company to ask for the vehicle. init() switches the setting off before the next
        // row.
        if (caso >= 5 && caso <= 9)
            db::execute(db, "UPDATE talmo_pec.parametros SET informar_veiculo_ponto1 = 1");
        // Midnight of the day a new receipt gets as emission date. The last two cases are counted
        // from it: loading 31 days earlier, and arrival 30 days and 60 seconds later, one minute
        // past a full 30 days.
        const QDateTime emissao(amanha(), QTime(0, 0));
        // What the user typed for each case: field, value.
        const std::vector<std::vector<std::pair<const char*, QVariant>>> digitado = {
            {{"Código Propriedade Rural", 22}},
            {{"KM Recebimento", 0}},
            {{"Código Pecuarista", 603}, {"ID_ENTIDADE_PROPRIETARIO", 4}, {"Código Propriedade Rural", 25}},
            {{"Transportadora", 2}, {"Razão Social", "Transportes Parados"}},
            {{"CODIGO_MOTORISTA", 32}},
            {{"Placa", QVariant()}, {"UF Placa", QVariant()}},
            {{"Placa", "QQQ1Q11"}, {"UF Placa", "SP"}, {"CODIGO_MOTORISTA", 31}},
            {{"Placa", "SEM0C00"}, {"UF Placa", "SP"}, {"CODIGO_MOTORISTA", 31}},
            {{"Placa", "ABC1D23"}, {"UF Placa", "SP"}},
            {{"Placa", "XYZ9K88"}, {"UF Placa", "SP"}, {"CODIGO_MOTORISTA", 31}},
            {{"Data Emissão", QVariant()}},
            {{"Data Embarque", emissao.addDays(-31)}},
            {{"Chegada", emissao.addDays(30).addSecs(60)}},
        };
        TF_RecebimentoGado lista;
        lista.show();
        // Counted before the screen opens, so the comparison at the end covers everything the
        // refused save could have written.
        const int antes = contagem("SELECT COUNT(*) FROM talmo_pec.recebimento_gado");
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            novoRecebimento(d, [&](TelaRecebimento& t) {
                Dataset* q = t.MainTable();
                // Set before the case's own values so that a case can replace it, as the inactive
                // producer does with entity 4.
                poe(q, "ID_ENTIDADE_PROPRIETARIO", 2);
                poe(q, "Observação", "digitado pelo usuário");
                for (const auto& [campo, v] : digitado[caso])
                    poe(q, campo, v);
                QVERIFY(!t.grava());
                // A single message: the save stops at the first check that fails, so each case has
                // to be valid for the checks that come before its own. That is why most vehicle
                // cases also fill in driver 31.
                QCOMPARE(mensagens(), QStringList({mensagem}));
                // Still being inserted, with what was typed.
                QCOMPARE(q->State(), Dataset::dsInsert);
                QCOMPARE(valor(q, "Observação").toString(), QString("digitado pelo usuário"));
                // Fields the case blanked are skipped and the rest must still hold what was typed,
                // compared as text because the column may return another type.
                for (const auto& [campo, v] : digitado[caso])
                    if (!db::isNullValue(v))
                        QCOMPARE(valor(q, campo).toString(), v.toString());
            });
        });
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.recebimento_gado"), antes);
    }

    // With the company's placa_normalizada on, the save's vehicle check
    // finds the vehicle stored in Mercosul form from its old plate; off, the
    // plate compares as typed and the vehicle is not found.
    void vehicleCheckWithPlatesInNormalForm_data()
    {
        QTest::addColumn<bool>("normaliza");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("mensagem"); // empty: saved
        QTest::newRow("desligada") << false << "ABC1323"
                                   << "Atenção! Veículo não Localizado com a Placa Informada: ABC1323 - SP";
        // In the Mercosul form the fifth character of an old plate turns from a digit into a
        // letter, 0 to A up to 9 to J. ABC1323 has a 3 there, which gives ABC1D23, the plate of
        // vehicle 1.
        QTest::newRow("ligada, antiga") << true << "ABC1323"
                                        << "";
        QTest::newRow("ligada, minúsculas e hífen") << true << "abc-1d23"
                                                    << "";
        // ABC13 is too short to be a plate, so it is not converted and is quoted in the message as
        // typed.
        QTest::newRow("ligada, não é placa") << true << "ABC13"
                                             << "Atenção! Veículo não Localizado com a Placa Informada: ABC13 - SP";
    }
    void vehicleCheckWithPlatesInNormalForm()
    {
        QFETCH(bool, normaliza);
        QFETCH(QString, placa);
        QFETCH(QString, mensagem);
        db::execute(db, "UPDATE talmo_pec.parametros SET informar_veiculo_ponto1 = 1");
        // Clears other rules as well, so that placa_normalizada is the one company setting in
        // force.
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, placa_normalizada) VALUES (1, :n)",
                    {{"n", normaliza ? 1 : 0}});
        TF_RecebimentoGado lista;
        lista.show();
        qint64 idRecebimento = 0;
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            novoRecebimento(d, [&](TelaRecebimento& t) {
                Dataset* q = t.MainTable();
                idRecebimento = db::toInt64(valor(q, "Número Recebimento"));
                poe(q, "ID_ENTIDADE_PROPRIETARIO", 2);
                poe(q, "Placa", placa);
                poe(q, "UF Placa", "SP");
                poe(q, "CODIGO_MOTORISTA", 31);
                // An empty expected message stands for a save that goes through, so the result of
                // the save and the message list are checked against the same column.
                QCOMPARE(t.grava(), mensagem.isEmpty());
                QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
            });
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        if (mensagem.isEmpty()) {
            // Reads the stored vehicle code, not a count: the receipt must point at vehicle 1
            // although the plate typed was not the one registered.
            QCOMPARE(
                contagem("SELECT equipamento_codigo FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r",
                         {{"r", idRecebimento}}),
                1);
            // Only a saved receipt has a row to delete; in the refused rows nothing was written.
            db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r",
                        {{"r", idRecebimento}});
        }
    }

    // The receipt's weighing record is written with the receipt, only once
    // every check passed: a refused save leaves it pending, the corrected
    // save writes it.
    void weighingWrittenWithTheReceiptOnlyWhenEveryCheckPasses()
    {
        TF_RecebimentoGado lista;
        lista.show();
        qint64 idPesagem = 0, idRecebimento = 0;
        const QDateTime emissao(amanha(), QTime(0, 0));
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            novoRecebimento(d, [&](TelaRecebimento& t) {
                Dataset* q = t.MainTable();
                // Both numbers are noted while the receipt is being inserted. They are needed
                // after the screen is gone, to find the two stored rows and to delete them.
                idPesagem = db::toInt64(valor(q, "Código Pesagem Gado"));
                idRecebimento = db::toInt64(valor(q, "Número Recebimento"));
                // The receipt screen's weighing: the sequence's id, the
                // truck's departure and arrival.
                Dataset* p = d.Ordem().Q_Pesagem();
                // Reopened on the new weighing number, for which no row exists yet. The Insert()
                // then takes its key from this parameter, as the check below confirms, and that
                // ties the weighing to the receipt.
                p->Close();
                p->setParam("ID_PESAGEM_GADO", idPesagem);
                p->Open();
                p->Insert();
                QCOMPARE(db::toInt64(valor(p, "ID_PESAGEM_GADO")), idPesagem);
                // 5 hours and 30 minutes before arrival. Only the two times are set on the
                // weighing; plate, driver and remark are typed on the receipt and expected to be
                // carried over when it is saved.
                poe(p, "Data Embarque", emissao.addSecs(-(5 * 3600 + 30 * 60)));
                poe(p, "Data Chegada", emissao);
                poe(q, "ID_ENTIDADE_PROPRIETARIO", 2);
                poe(q, "Placa", "ABC1D23");
                poe(q, "UF Placa", "SP");
                poe(q, "Motorista", "João");
                poe(q, "Observação", "Carga boa");
                // 40 days before emission is out of range, so the first save is refused although
                // the weighing itself is in order.
                poe(q, "Data Embarque", emissao.addDays(-40));
                QVERIFY(!t.grava());
                QCOMPARE(mensagens(), QStringList({"Operação não permitida! Data de Embarque Inválida, Verifique!"}));
                QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p",
                                  {{"p", idPesagem}}),
                         0);
                // The weighing may be posted in memory or still in insert state after the refusal;
                // either way it must not have been dropped, or the second save would have nothing
                // to write.
                QVERIFY(p->UpdatesPending() || p->State() == Dataset::dsInsert);
                poe(q, "Data Embarque", emissao.addSecs(-(5 * 3600 + 30 * 60)));
                QVERIFY(t.grava());
                // The travel time is worked out during the save, from loading at 5 h 30 min before
                // arrival.
                QCOMPARE(valor(q, "TEMPO_VIAGEM").toString(), QString("05:30"));
            });
        });
        QCOMPARE(
            contagem(
                "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r AND id_pesagem_gado = :p",
                {{"r", idRecebimento}, {"p", idPesagem}}),
            1);
        // Read with plain SQL, independent of the screen's queries. None of these columns was
        // typed on the weighing: they come from the receipt, including the 100 km it took as a
        // default.
        QSqlQuery r = db.exec(QString("SELECT placa_caminhao, uf_placa, km_rodado, motorista, observacao FROM "
                                      "talmo_pec.pesagem_gado WHERE id_pesagem_gado = %1")
                                  .arg(idPesagem));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QString("ABC1D23"));
        QCOMPARE(r.value(1).toString(), QString("SP"));
        QCOMPARE(r.value(2).toInt(), 100);
        QCOMPARE(r.value(3).toString(), QString("João"));
        QCOMPARE(r.value(4).toString(), QString("Carga boa"));
        // The vehicle's codes came with the plate; the city with the property.
        QCOMPARE(contagem("SELECT equipamento_codigo FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r",
                          {{"r", idRecebimento}}),
                 1);
        // Both rows go, since other tests count the receipts of order 101 and read its totals.
        db::execute(db, "DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r",
                    {{"r", idRecebimento}});
        db::execute(db, "DELETE FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :p", {{"p", idPesagem}});
    }

    // The first receipt flagged "supplier different from the order" names
    // the order's alternative producer and property; a second one in the
    // same session is compared with it although the list's row is older.
    void supplierDifferentFromTheOrderAcrossTwoReceipts()
    {
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            novoRecebimento(d, [&](TelaRecebimento& t) {
                Dataset* q = t.MainTable();
                poe(q, "PECUARISTA_PRINCIPAL", 1);
                // The order's own producer cannot be the different one.
                fornecedor(q, 601, 2, 21);
                poe(q, "Pecuarista", "Zeca Pecuarista");
                QVERIFY(!t.grava());
                QCOMPARE(mensagens().value(0),
                         QString("Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não "
                                 "pode ser o mesmo informado na OC!"));
                // Unlike the other refusals, this one empties the producer and property fields, so
                // the user has to choose again.
                for (const char* c :
                     {"Código Pecuarista", "Pecuarista", "Código Propriedade Rural", "Propriedade Rural"})
                    QVERIFY2(db::isNullValue(valor(q, c)), c);
                msg::clearLog();
                // A blocked property is refused with its reason.
                fornecedor(q, 602, 3, 23);
                // Property 23 belongs to producer 602, so the ownership check is satisfied and the
                // block is what refuses it.
                QVERIFY(!t.grava());
                QCOMPARE(mensagens().value(0), QString("Atenção! Propriedade Rural Bloqueada!\rMotivo: Aftosa"));
                msg::clearLog();
                fornecedor(q, 602, 3, 22);
                QVERIFY(t.grava());
            });
            // Reads ids, not counts. Saving the first flagged receipt writes its property 22 and
            // entity 3 onto the order, as the reference for receipts that follow.
            QCOMPARE(
                contagem(
                    "SELECT id_propriedade_rural_receb FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 101"),
                22);
            QCOMPARE(
                contagem(
                    "SELECT id_entidade_proprietario_receb FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 101"),
                3);
            msg::clearLog();
            novoRecebimento(d, [&](TelaRecebimento& t) {
                Dataset* q = t.MainTable();
                // The list's row still names no alternative property.
                QCOMPARE(db::toInt64(valor(q, "PECUARISTA_PRINCIPAL")), 0);
                poe(q, "PECUARISTA_PRINCIPAL", 1);
                // Same producer, another of her properties. The producer matches what the first
                // receipt recorded, so the refusal comes from 24 differing from 22.
                fornecedor(q, 602, 3, 24);
                QVERIFY(!t.grava());
                QCOMPARE(mensagens(),
                         QStringList({"Operação não permitida! A propriedade rural informada é diferente do "
                                      "cadastro da ordem de compra!"}));
            });
        });
        // Receipt 9001 and the first one saved here; the refused second one left no row.
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 101"), 2);
        // Takes order 101 back to receipt 9001, weighing 7001 and no alternative supplier. Left on
        // the order, the recorded property would be compared with flagged receipts of later tests.
        db::execute(
            db,
            "DELETE FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 101 AND id_recebimento_gado <> 9001");
        db::execute(db,
                    "DELETE FROM talmo_pec.pesagem_gado WHERE id_ordem_compra_gado = 101 AND id_pesagem_gado <> 7001");
        db::execute(db,
                    "UPDATE talmo_pec.ordem_compra_gado SET id_propriedade_rural_receb = NULL, "
                    "id_entidade_proprietario_receb = NULL WHERE id_ordem_compra_gado = 101");
    }

    // A plate that is not registered takes none of the old vehicle's codes.
    void anUnknownPlateClearsTheVehicleCodes()
    {
        db::execute(db,
                    "UPDATE talmo_pec.recebimento_gado SET placa_caminhao = 'ABC1D23', uf_placa = 'SP', "
                    "equipamento_codigo = 1 WHERE id_recebimento_gado = 9001");
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            // Confirms the starting point: the stamp shown belongs to the vehicle linked to the
            // receipt, so there is something to clear.
            QCOMPARE(valor(d.Ordem().Q_Recebimento(), "CARIMBO_RECEPCAO").toString(), QString("C-100"));
            // The script is set by hand because novoRecebimento() clicks the include button, while
            // this test needs the change button on an existing receipt.
            TelaRecebimento::roteiro = [&](TelaRecebimento& t) {
                poe(t.MainTable(), "Placa", "QQQ1Q11");
                // The save goes through with an unregistered plate because the vehicle check is
                // off here.
                QVERIFY(t.grava());
            };
            componente<QPushButton>(d, "SpeedButton6")->click();
            TelaRecebimento::roteiro = nullptr;
        });
        QVERIFY(db::isNullValue(db::selectValue(
            db, "SELECT equipamento_codigo FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001")));
        // The plate is kept as typed; it is the link to the vehicle that goes.
        QCOMPARE(db::selectValue(
                     db, "SELECT placa_caminhao FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001")
                     .toString(),
                 QString("QQQ1Q11"));
    }

    // Open, settlement closed, slaughter lot closed, receiving closed: what
    // each leaves enabled, and that a locked delete does nothing by any path.
    void locksAndModes_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("modo");
        // Enabled, in order: weighing include/change/delete, receipt
        // include/change/delete, invoice include/change/delete, grid menus.
        QTest::addColumn<QString>("habilitados");
        // The line beside the header naming the lock.
        QTest::addColumn<QString>("trava");
        // Whether the toolbar's close/reopen command runs, by any path.
        QTest::addColumn<bool>("fecha");
        QTest::newRow("aberta") << 101 << "&Fechar"
                                << "111 111 111 1"
                                << "" << true;
        // The settlement lock leaves a single command, changing an invoice, which serves to look
        // at it.
        QTest::newRow("acerto encerrado") << 102 << "&Fechar"
                                          << "000 000 010 0"
                                          << "Acerto fechado: somente consulta" << false;
        // A closed lot leaves weighings and invoices free, but receipts can only be changed.
        QTest::newRow("lote de abate fechado")
            << 103 << "&Fechar"
            << "111 010 111 1"
            << "Lote de abate fechado: inclusão e exclusão de recebimentos bloqueadas" << true;
        // The last digit stays 1 with every delete button off: the menu items look enabled, so the
        // delete itself has to refuse. The lines after the close command test that.
        QTest::newRow("recebimento fechado") << 104 << "&Reabrir"
                                             << "000 010 000 1"
                                             << "Recebimento fechado: inclusões e exclusões bloqueadas" << true;
    }
    void locksAndModes()
    {
        QFETCH(int, ordem);
        QFETCH(QString, modo);
        QFETCH(QString, habilitados);
        QFETCH(QString, trava);
        QFETCH(bool, fecha);
        int fechamentos = 0;
        // Replaces the real closing by a counter, so the test can tell whether the command got
        // through without changing the order. The lambda refers to a local, hence the guard that
        // clears the hook.
        TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento = [&](TF_RecebimentoGadoDetalhe&) { ++fechamentos; };
        auto semFechar = qScopeGuard([] { TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento = nullptr; });
        respostaConfirmacao = QMessageBox::Yes; // a delete that runs is confirmed
        TF_RecebimentoGado lista;
        lista.show();
        // Taken per order, because 102 starts with no receipts and the others with one.
        const int antes = contagem("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o",
                                   {{"o", ordem}});
        abre(lista, ordem, [&](TF_RecebimentoGadoDetalhe& d) {
            QCOMPARE(d.B_FecharRecebimento()->text(), modo);
            QString estado;
            int i = 0;
            for (const char* b : {"b_IncluiPesagem", "b_AlteraPesagem", "b_ExcluiPesagem", "SpeedButton5",
                                  "SpeedButton6", "SpeedButton7", "SpeedButton11", "SpeedButton12", "SpeedButton13"}) {
                estado += componente<QPushButton>(d, b)->isEnabled() ? u'1' : u'0';
                // A blank after each group of three gives the pattern used in the data, such as
                // "111 010 111 1".
                if (++i % 3 == 0)
                    estado += u' ';
            }
            estado += d.Exclui1()->isEnabled() && d.Exclui4()->isEnabled() ? u'1' : u'0';
            QCOMPARE(estado, habilitados);
            auto* linha = componente<QLabel>(d, "L_Trava");
            QCOMPARE(linha->text(), trava);
            QCOMPARE(linha->isVisible(), !trava.isEmpty());
            // The toolbar's action: its button, its accelerator and the
            // handler itself.
            QCOMPARE(d.B_FecharRecebimento()->isEnabled(), fecha);
            // Triggering a disabled action does nothing, so the handler is called directly as
            // well: it has to check the lock on its own. When allowed both calls count, giving 2;
            // when locked neither does.
            d.B_FecharRecebimento()->trigger();
            d.B_FecharRecebimentoClick();
            QCOMPARE(fechamentos, fecha ? 2 : 0);
            // Exit stays.
            QVERIFY(d.B_Sair()->isEnabled());
            // Stops here for 101, whose delete is allowed, and for 102, which has no receipt to
            // delete. The locked delete is tried on 103 and 104.
            if (d.Ordem().Q_Recebimento()->IsEmpty() || componente<QPushButton>(d, "SpeedButton7")->isEnabled())
                return;
            // The delete is locked: Ctrl+Delete in the grid and the menu item
            // delete nothing.
            auto* grade = componente<TDBGrid>(d, "DBGrid3");
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
            // The menu item is enabled by force, so that what stops the delete is the command's
            // own check and not the state of the menu.
            d.Exclui1()->setEnabled(true);
            d.Exclui1()->trigger();
        });
        QCOMPARE(
            contagem("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o", {{"o", ordem}}),
            antes);
        // Confirmations are answered Yes in this test, so a question would have led to a delete.
        // An empty log shows that the locked commands stop before asking.
        QVERIFY(mensagens().isEmpty());
    }

    // The settlement lock of one order does not stay on the screen when the
    // list opens the next one.
    void aLockDoesNotCarryOverToTheNextOrder()
    {
        TF_RecebimentoGado lista;
        lista.show();
        // Order 102 locks the receipts grid and the change button. Both openings go through the
        // same list and its Detalhe(), so order 104 has to enable them again.
        abre(lista, 102, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(!componente<TDBGrid>(d, "DBGrid3")->isEnabled());
            QVERIFY(!componente<QPushButton>(d, "SpeedButton6")->isEnabled());
        });
        abre(lista, 104, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(componente<TDBGrid>(d, "DBGrid3")->isEnabled());
            QVERIFY(componente<QPushButton>(d, "SpeedButton6")->isEnabled());
        });
    }

    // Received items of no heads: the average is empty, not a division error.
    void theAverageOfNoHeadsIsEmpty()
    {
        db::execute(db, "UPDATE talmo_pec.item_recebimento_gado SET quantidade = 0 WHERE id_recebimento_gado = 9003");
        // Receipt 9003 already names weighing 7003, which the plant does not create. Adding it
        // gives the order a weight to divide while its item has 0 heads.
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_liquido) "
                    "VALUES (7003, 103, 9000)");
        auto volta = qScopeGuard([this] {
            db::execute(db,
                        "UPDATE talmo_pec.item_recebimento_gado SET quantidade = 4 WHERE id_recebimento_gado = 9003");
            db::execute(db, "DELETE FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = 7003");
        });
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 103, [&](TF_RecebimentoGadoDetalhe& d) {
            // The item exists, so the total is 0 and not blank as on an order without receipts.
            // The weight is shown, and the average is left blank instead of dividing 9,000 by 0.
            QCOMPARE(texto(d, "DBEdit22"), QString("0"));
            QCOMPARE(texto(d, "DBEdit23"), QString("9.000"));
            QCOMPARE(texto(d, "DBEdit24"), QString());
        });
        QVERIFY(mensagens().isEmpty());
    }

    void anInvoiceOfASuppliesEntryCannotBeDeleted()
    {
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(d.Ordem().Q_NotaFiscal()->Locate("ID_NOTA_FISCAL_PRODUTOR", 8001));
            componente<QPushButton>(d, "SpeedButton13")->click();
        });
        // The refusal is the one message, so it comes before any confirmation. It names the entry
        // note that holds the invoice: number 4455, series A, company 1, of 7 June 2024.
        QCOMPARE(mensagens(),
                 QStringList({"Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma "
                              "nota de suprimentos. Nota Entrada: 4455 | Série: A | Empresa: 1 | Data Entrada: "
                              "07/06/2024. Para continuar com a operação, exclua o vinculo pelo programa de "
                              "Notas de Entrada. "}));
        QCOMPARE(msg::log().front().kind, msg::Kind::Error);
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = 8001"),
                 1);
    }

    // The ticket of a METODO_C weighing: the grid the engine laid out, and
    // the ESC/P bytes written to a file.
    void weighingTicket()
    {
        db::execute(db, "INSERT INTO talmo.config_talmo (id_config_talmo, calculo_faturamento) VALUES (1, 'METODO_C')");
        const QString arquivo = pasta.filePath("ticket.prn");
        // Keeps a copy of the printed page, because the file is compared with it after the order
        // screen has been left.
        std::unique_ptr<TImpressoraTexto> grade;
        TF_RecebimentoGado lista;
        lista.show();
        // Order 201 belongs to company 2, so the list has to be switched to that company's line
        // before the order can be opened.
        telas::escolheLinha(lista, "Abate Outra Empresa");
        abre(lista, 201, [&](TF_RecebimentoGadoDetalhe& d) {
            auto* abas = componente<QTabWidget>(d, "PageControl1");
            QVERIFY(abas->isTabVisible(0));
            QCOMPARE(abas->currentIndex(), 0);
            auto* ticket = componente<QPushButton>(d, "b_ImprimeTicket");
            QVERIFY(ticket->isEnabled());
            // The weighing not weighed yet cannot be ticketed.
            d.Ordem().Q_Pesagem()->Last();
            // The last weighing is 7202, with zero weights and no weighing times. The button
            // follows the current record, and going back to 7201 enables it again.
            QVERIFY(!ticket->isEnabled());
            d.Ordem().Q_Pesagem()->First();
            QVERIFY(ticket->isEnabled());
            // The setup dialog: raw text into a file.
            telas::imprimeEmArquivo(arquivo);
            // The answer to the setup dialog was prepared on the line above, because the dialog
            // comes up during this click.
            ticket->click();
            const TImpressoraTexto* rd = d.Ticket();
            QVERIFY(rd);
            grade = std::make_unique<TImpressoraTexto>(*rd);
            QCOMPARE(rd->Paginas(), 1);
            QCOMPARE(rd->TamanhoPagina(), 36);
            QCOMPARE(rd->Texto(1, 12), QString("  Pesagem 7201          Data  01/07/2024"));
            QCOMPARE(rd->Texto(1, 14), QString("    Placa ABC1D23"));
            QCOMPARE(rd->Texto(1, 18), QString("Peso Bruto  01/07/2024 07:15:30   25.000,00 Kg"));
            QCOMPARE(rd->Texto(1, 20), QString("      Tara  01/07/2024 09:40:00   10.000,50 Kg"));
            // 7 letters and 27 blanks put the weight in columns 35 to 43 and "Kg" at 45, the same
            // columns as on the gross and tare lines. The net weight is 25,000 - 10,000.5 =
            // 14,999.5.
            QCOMPARE(rd->Texto(1, 22), QString("Liquido") + QString(27, u' ') + "14.999,50 Kg");
            QCOMPARE(rd->EstiloEm(1, 12, 3), TImpressoraTexto::Estilo(TImpressoraTexto::Negrito));
            QCOMPARE(rd->EstiloEm(1, 18, 36), TImpressoraTexto::Estilo(TImpressoraTexto::Comprimido));
            // Styles combine as flags, so the net weight is bold and condensed at once.
            QCOMPARE(rd->EstiloEm(1, 22, 43), TImpressoraTexto::Negrito | TImpressoraTexto::Comprimido);
            QCOMPARE(rd->EstiloEm(1, 15, 1), TImpressoraTexto::Estilo(TImpressoraTexto::Normal));
            // 156 characters of the 200-character remark, accents plain.
            QCOMPARE(rd->Texto(1, 26), QString(52, u'a'));
            QCOMPARE(rd->Texto(1, 27), QString(52, u'e'));
            QCOMPARE(rd->Texto(1, 28), QString(52, u'c'));
            QCOMPARE(rd->Texto(1, 29), QString());
            QCOMPARE(rd->Texto(1, 31), QString("           BALANCEIRO"));
        });
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // What the printer draws is what was laid out: every character on
        // its column of the 17-cpi grid, bold where the labels and the net
        // weight are, one form per page.
        const escp::Impressao impresso = escp::le(bytes);
        // The parser reports byte sequences it cannot follow as errors. This is checked first
        // because the positions compared below depend on a complete reading.
        QCOMPARE(impresso.erros, QStringList());
        QCOMPARE(impresso.tamanhoForm, 36);
        QVERIFY(impresso.formAntesDoTexto);
        QCOMPARE(impresso.forms, 1);
        // Compares the characters read from the file with those expected from the saved page; an
        // empty string means no difference.
        QCOMPARE(escp::diferenca(impresso.caracteres, escp::esperado(*grade)), QString());
        // Column 38 ("Peso") and column 45 ("Kg") at their places however
        // bold the text before them.
        const auto em = [&](int linha, char c) {
            // Returns the horizontal position of the first such character on the line, or -1 when
            // it is absent, which cannot match an expected position.
            for (const escp::Caractere& x : impresso.caracteres)
                if (x.linha == linha && x.c == c)
                    return x.x;
            return -1;
        };
        // Positions advance 7 units per column from 0, so column 38 lies at 37 * 7 = 259 and
        // column 45 at 44 * 7 = 308.
        QCOMPARE(em(16, 'P'), 37 * 7);
        QCOMPARE(em(18, 'K'), 44 * 7);
        QCOMPARE(em(22, 'K'), 44 * 7);
        QVERIFY(!bytes.contains("ddd")); // nothing past character 156
        // The output chosen is this workstation's from now on.
        QCOMPARE(int(TImpressoraTexto::DestinoSalvo().saida), int(TImpressoraTexto::Saida::Arquivo));
        QCOMPARE(TImpressoraTexto::DestinoSalvo().caminho, arquivo);
    }

    // With the company's ticket_codigo on, the order's weighing ticket
    // prints the record's verification code on its last line.
    void weighingTicketVerificationCode()
    {
        // Turns the setting on for each company in the table, so the test does not depend on which
        // one the ticket consults.
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, ticket_codigo) "
                    "SELECT codigo_empresa, 1 FROM talmo_fis.empresa");
        // The printed code joins the evidence record's id and the first eight characters of its
        // stored code in capitals: 950 and abcdef12 give 950-ABCDEF12.
        db::execute(
            db,
            "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, "
            "codigo) VALUES (950, 7201, 'PESAGEM_GADO', 'tara', 10000.5, 'balanca', 'abcdef1234567890')");
        const QString arquivo = pasta.filePath("ticket-codigo.prn");
        TF_RecebimentoGado lista;
        lista.show();
        telas::escolheLinha(lista, "Abate Outra Empresa");
        abre(lista, 201, [&](TF_RecebimentoGadoDetalhe& d) {
            d.Ordem().Q_Pesagem()->First();
            auto configurada = telas::imprimeEmArquivo(arquivo);
            componente<QPushButton>(d, "b_ImprimeTicket")->click();
            // Confirms that the prepared print setup was really used during the click, so the page
            // below comes from this print.
            QVERIFY(*configurada);
            const TImpressoraTexto* rd = d.Ticket();
            QVERIFY(rd);
            QCOMPARE(rd->TamanhoPagina(), 36);
            QCOMPARE(rd->Texto(1, 12), QString("  Pesagem 7201          Data  01/07/2024"));
            QCOMPARE(rd->Texto(1, 36), QString("Verificacao: 950-ABCDEF12")); // the text printer has no accents
        });
        db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = 950");
    }

    // On a graphical ticket the code is also a QR code, at the page's right
    // edge beside the code line, where the ticket prints nothing; a reader
    // gets the exact code back from the PDF. With the setting off, neither.
    void weighingTicketQrCode_data()
    {
        QTest::addColumn<bool>("ligado");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    // The QR code carries the line's ticket code wherever a translation of
    // the label puts it; a line with no code gives none.
    void ticketCodeFoundAnywhereOnItsLine_data()
    {
        QTest::addColumn<QString>("linha"); // as the text printer keeps it (no accents)
        QTest::addColumn<QString>("qr");
        QTest::newRow("as written") << "Verificacao: 950-ABCDEF12"
                                    << "950-ABCDEF12";
        QTest::newRow("text after the code") << "Code 950-ABCDEF12 (verify online)"
                                             << "950-ABCDEF12";
        QTest::newRow("code first") << "950-ABCDEF12 : verificacion"
                                    << "950-ABCDEF12";
        QTest::newRow("no code") << "Verificacao: pendente"
                                 << "";
    }
    void ticketCodeFoundAnywhereOnItsLine()
    {
        QFETCH(QString, linha);
        QFETCH(QString, qr);
        TImpressoraTexto rd;
        // Uses the printer class directly, without a screen. The graphical output is chosen
        // because the QR code belongs to that kind of ticket.
        rd.setDestino({TImpressoraTexto::Saida::Grafica, {}, pasta.filePath(QStringLiteral("linha-codigo.pdf")), {}});
        rd.setTamanhoPagina(36);
        rd.setColunas(80);
        rd.Abrir();
        ImprimeCodigoTicket(rd, linha);
        // Trimmed because what matters here is that the line is printed whole, not the column it
        // starts at.
        QCOMPARE(rd.Texto(1, 36).trimmed(), linha);
        if (qr.isEmpty()) {
            QCOMPARE(rd.Qrs(1).size(), size_t(0));
        } else {
            QCOMPARE(rd.Qrs(1).size(), size_t(1));
            QCOMPARE(rd.Qrs(1)[0].texto, qr);
        }
    }

    void weighingTicketQrCode()
    {
        QFETCH(bool, ligado);
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, ticket_codigo) "
                    "SELECT codigo_empresa, :l FROM talmo_fis.empresa",
                    {{"l", ligado ? 1 : 0}});
        db::execute(
            db,
            "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, "
            "codigo) VALUES (950, 7201, 'PESAGEM_GADO', 'tara', 10000.5, 'balanca', 'abcdef1234567890')");
        // A guard and not plain deletes at the end, so that a check failing in the slot itself
        // still removes the setting and the evidence row.
        auto limpa = qScopeGuard([&] {
            db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
            db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = 950");
        });
        // The two rows print to ticket-qr-1.pdf and ticket-qr-0.pdf, so neither can be judged by
        // the other's file.
        const QString arquivo = pasta.filePath(QStringLiteral("ticket-qr-%1.pdf").arg(ligado));
        QFile::remove(arquivo);
        TF_RecebimentoGado lista;
        lista.show();
        auto* combo = componente<TDBLookupComboBox>(lista, "DBLookupComboBox1");
        combo->setCurrentIndex(combo->findText("Abate Outra Empresa"));
        // Setting the index from code does not emit activated, the signal sent when a user picks
        // an item, so it is emitted by hand to make the list change line.
        emit combo->activated(combo->currentIndex());
        abre(lista, 201, [&](TF_RecebimentoGadoDetalhe& d) {
            d.Ordem().Q_Pesagem()->First();
            telas::imprimeEmArquivo(arquivo, true);
            componente<QPushButton>(d, "b_ImprimeTicket")->click();
            const TImpressoraTexto* rd = d.Ticket();
            QVERIFY(rd);
            if (!ligado) {
                QCOMPARE(rd->Qrs(1).size(), size_t(0));
                QCOMPARE(rd->Texto(1, 36), QString());
                // Leaves the lambda, not the test: the PDF of the row with the setting off is
                // still checked below, and must hold no QR code.
                return;
            }
            QCOMPARE(rd->Texto(1, 36), QString("Verificacao: 950-ABCDEF12"));
            QCOMPARE(rd->Qrs(1).size(), size_t(1));
            const TImpressoraTexto::Qr& qr = rd->Qrs(1)[0];
            QCOMPARE(qr.texto, QString("950-ABCDEF12"));
            // Lines 31 to 36, columns 64 to 80 (one inch at 17 cpi): blank paper.
            QCOMPARE(qr.linha, 31);
            QCOMPARE(qr.coluna, 64);
            QCOMPARE(qr.linhas, 6);
            // A line of fewer than 64 characters ends before column 64, so no text runs under the
            // symbol.
            for (int l = 31; l <= 36; ++l)
                QVERIFY2(rd->Texto(1, l).size() < 64, qPrintable(rd->Texto(1, l)));
        });
        QVERIFY(QFile::exists(arquivo));
        // Decodes the finished PDF, which covers the drawing and not just the entry kept in the
        // printer object.
        QCOMPARE(leituraqr::doPdf(arquivo), ligado ? QStringList{"950-ABCDEF12"} : QStringList());
    }

    // The graphical output: the same page drawn into a PDF file.
    void ticketToPdf()
    {
        const QString arquivo = pasta.filePath("ticket.pdf");
        TImpressoraTexto rd;
        rd.setTamanhoPagina(36);
        rd.setDestino({TImpressoraTexto::Saida::Grafica, {}, arquivo, {}});
        // Set before the printer is opened. The heading found on page 2 below comes from this
        // callback, as nothing else prints there.
        rd.OnNovaPagina = [](TImpressoraTexto& r) { r.Imp(12, 1, "  Pesagem", TImpressoraTexto::Negrito); };
        rd.Abrir();
        // ImpD ends the text at the given column: 9 characters ending at 43 begin at 35, hence the
        // 34 blanks expected below.
        rd.ImpD(22, 43, "14.999,50", TImpressoraTexto::Negrito | TImpressoraTexto::Comprimido);
        rd.NovaPagina();
        rd.Fechar();
        QCOMPARE(rd.Paginas(), 2);
        // Pages are addressed by number after closing, so page 1 can still be read once page 2 was
        // started.
        QCOMPARE(rd.Texto(2, 12), QString("  Pesagem"));
        QCOMPARE(rd.Texto(1, 22), QString(34, u' ') + "14.999,50");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    void aQueueNameIsNeverAnOption_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<bool>("valida");
        QTest::newRow("nome") << "Matricial_Portaria" << true;
        // An empty name is valid and stands for the default queue. A leading hyphen, a blank or a
        // slash makes a name invalid.
        QTest::newRow("padrao") << "" << true;
        QTest::newRow("opcao") << "-oraw" << false;
        QTest::newRow("espaco") << "fila -h host" << false;
        QTest::newRow("barra") << "../fila" << false;
    }
    void aQueueNameIsNeverAnOption()
    {
        QFETCH(QString, fila);
        QFETCH(bool, valida);
        QCOMPARE(TImpressoraTexto::FilaValida(fila), valida);
        if (valida)
            return;
        // Goes on with the invalid name without asking FilaValida(). Opening and printing are
        // accepted, and the refusal is an exception from Fechar(), where the page would be sent.
        TImpressoraTexto rd;
        rd.setDestino({TImpressoraTexto::Saida::Fila, fila, {}, {}});
        rd.Abrir();
        rd.Imp(1, 1, "x");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, rd.Fechar());
    }

    // The invoices tab gives the producer invoice screen its context through
    // its setters, in order, and reloads the list afterwards.
    void invoiceCommandsGiveTheInvoiceScreenItsContext()
    {
        TF_RecebimentoGadoDetalhe::Telas::NotaProdutor = [](TF_RecebimentoGadoDetalhe& d) {
            return adaptaTelaNotaProdutor<NotaTeste>(&d);
        };
        auto limpa = qScopeGuard([] { TF_RecebimentoGadoDetalhe::Telas::NotaProdutor = nullptr; });
        respostaConfirmacao = QMessageBox::Yes;
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            NotaTeste::chamadas.clear();
            componente<QPushButton>(d, "SpeedButton11")->click();
            // A new invoice gets the order's context: producer 601, tomorrow's date, state MS and
            // property 21. Recebimento=0 means it is not tied to a receipt, and no Nota entry
            // appears because there is no invoice yet.
            QCOMPARE(
                NotaTeste::chamadas,
                QStringList({"Empresa=1", "Ordem=101", "Pecuarista=601", "Emissao=" + amanha().toString("dd/MM/yyyy"),
                             "Recebimento=0", "UF=MS", "Propriedade=21", "Mostrada"}));
            NotaTeste::chamadas.clear();
            QVERIFY(d.Ordem().Q_NotaFiscal()->Locate("ID_NOTA_FISCAL_PRODUTOR", 8002));
            auto* grade = componente<TDBGrid>(d, "DBGrid2");
            emit grade->doubleClicked(grade->model()->index(d.Ordem().Q_NotaFiscal()->RecNo() - 1, 0));
            // An existing invoice needs just the company and its own id, since the rest is already
            // stored with it.
            QCOMPARE(NotaTeste::chamadas, QStringList({"Empresa=1", "Nota=8002", "Mostrada"}));
            // Delete: the invoice without a supplies entry goes, the list
            // (reloaded after the change) follows.
            QVERIFY(d.Ordem().Q_NotaFiscal()->Locate("ID_NOTA_FISCAL_PRODUTOR", 8002));
            componente<QPushButton>(d, "SpeedButton13")->click();
            // The delete was confirmed with Yes and the list was read again: of 8001 and 8002 one
            // is left.
            QCOMPARE(d.Ordem().Q_NotaFiscal()->RecordCount(), 1);
            // The one in a supplies entry stays.
            QVERIFY(d.Ordem().Q_NotaFiscal()->Locate("ID_NOTA_FISCAL_PRODUTOR", 8001));
            // This time through the menu item. Even with Yes as the standing answer the invoice
            // stays, because the supplies entry refuses it.
            d.Exclui4()->trigger();
            QCOMPARE(d.Ordem().Q_NotaFiscal()->RecordCount(), 1);
        });
        QCOMPARE(mensagens().size(), 2); // the confirmation, then the refusal
        QCOMPARE(contagem("SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 101"), 1);
        // Puts invoice 8002 back with the values it had in the plant.
        db::execute(
            db,
            "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, "
            "id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, valor_total, valor_icms) "
            "VALUES (8002, 101, 2, 21, 1, 56, 500, 0)");
    }

    // Under the settlement lock an invoice can still be looked at; the list
    // is not reloaded afterwards.
    void invoiceChangeUnderTheSettlementLock()
    {
        TF_RecebimentoGadoDetalhe::Telas::NotaProdutor = [](TF_RecebimentoGadoDetalhe& d) {
            return adaptaTelaNotaProdutor<NotaTeste>(&d);
        };
        auto limpa = qScopeGuard([this] {
            TF_RecebimentoGadoDetalhe::Telas::NotaProdutor = nullptr;
            db::execute(db, "DELETE FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 102");
        });
        // Uses the id as the invoice number too, which keeps the two invoices distinct with a
        // single argument.
        const auto nota = [this](int id) {
            db::execute(
                db,
                "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                "id_entidade, codigo_natureza_operacao, numero_nota_fiscal_produtor) VALUES (:id, 102, 2, 1, :id)",
                {{"id", id}});
        };
        nota(8201);
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 102, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(!componente<QPushButton>(d, "SpeedButton11")->isEnabled());
            // Added while the screen is open. A reload after the change command would bring it in,
            // so the count of 1 below shows that none took place.
            nota(8202);
            NotaTeste::chamadas.clear();
            componente<QPushButton>(d, "SpeedButton12")->click();
            // Under the lock the order is passed along with the invoice id, unlike the plain
            // change, which gives company and invoice alone.
            QCOMPARE(NotaTeste::chamadas, QStringList({"Empresa=1", "Ordem=102", "Nota=8201", "Mostrada"}));
            QCOMPARE(d.Ordem().Q_NotaFiscal()->RecordCount(), 1);
        });
    }

    // Closing and reopening through the screen's operations move the order
    // between its two modes; a receiving that came from the integration API
    // is not reopened.
    void closingAndReopeningSwitchTheMode()
    {
        // A closing without questions, so the test is about the order's operations and the
        // screen's mode. It works both ways: open receipts are closed with F, closed ones reopened
        // with R.
        TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento = [](TF_RecebimentoGadoDetalhe& d) {
            if (d.Ordem().RecebimentoAberto()) {
                d.Ordem().FecharReabrirRecebimento(d.IdOrdemCompraGado(), u'F');
            } else {
                // Has to come before the reopening: when it refuses, the next line is not reached
                // and the receiving stays closed.
                d.Ordem().ValidaRecebimentoIntegracao(d.IdOrdemCompraGado());
                d.Ordem().FecharReabrirRecebimento(d.IdOrdemCompraGado(), u'R');
            }
        };
        auto limpa = qScopeGuard([] { TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento = nullptr; });
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            d.B_FecharRecebimento()->trigger();
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Reabrir"));
            QCOMPARE(d.B_FecharRecebimento()->toolTip(), QString("Reabrir Recebimento Gado"));
            // Closing has the same effect as opening an order already closed: including is off and
            // changing a receipt stays on.
            QVERIFY(!componente<QPushButton>(d, "SpeedButton5")->isEnabled());
            QVERIFY(!componente<QPushButton>(d, "b_IncluiPesagem")->isEnabled());
            QVERIFY(componente<QPushButton>(d, "SpeedButton6")->isEnabled());
            QVERIFY(!db::isNullValue(db::selectValue(
                db, "SELECT data_fechamento FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001")));
            // A receipt with an integration number counts as coming from the API. It is set with
            // the screen open, and the check still finds it.
            db::execute(
                db,
                "UPDATE talmo_pec.recebimento_gado SET id_recebimento_gado_integra = 5 WHERE id_recebimento_gado = 9001");
            d.B_FecharRecebimento()->trigger();
            QCOMPARE(mensagens(),
                     QStringList({"Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da "
                                  "API de Integração."}));
            QVERIFY(!d.Ordem().RecebimentoAberto());
            // Removes the mark so that the last trigger can reopen the receiving, which also
            // leaves receipt 9001 open for the tests that follow.
            db::execute(
                db,
                "UPDATE talmo_pec.recebimento_gado SET id_recebimento_gado_integra = NULL WHERE id_recebimento_gado = 9001");
            d.B_FecharRecebimento()->trigger();
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Fechar"));
            QVERIFY(componente<QPushButton>(d, "SpeedButton5")->isEnabled());
        });
        QVERIFY(db::isNullValue(db::selectValue(
            db, "SELECT data_fechamento FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001")));
    }

    // The closing the module plugs in: one question, the receipts stamped,
    // the screen in its closed mode, and back again by the reopening.
    void theModulesClosingClosesAndReopens()
    {
        // Plugs in the module's own screens in place of the test's. They are static, so the guard
        // takes them out again before another test opens an order.
        registraTelasRecebimento();
        auto limpa = qScopeGuard([] {
            TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento = nullptr;
            TF_RecebimentoGadoDetalhe::Telas::ConferirAssinatura = nullptr;
            TF_RecebimentoGadoDetalhe::Telas::NotaProdutor = nullptr;
        });
        // The module's closing asks first, and the default answer No would leave the order open.
        respostaConfirmacao = QMessageBox::Yes;
        const char* fechamento =
            "SELECT data_fechamento FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 9001";
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            d.B_FecharRecebimento()->trigger();
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Reabrir"));
            QVERIFY(!db::isNullValue(db::selectValue(db, fechamento)));
            d.B_FecharRecebimento()->trigger();
            QCOMPARE(d.B_FecharRecebimento()->text(), QString("&Fechar"));
        });
        // The reopening must clear the stamp in the table, not just change the command's caption.
        QVERIFY(db::isNullValue(db::selectValue(db, fechamento)));
    }

    // Weighing commands open the truck weighing screen only while the
    // include button is enabled: a closed receiving's weighings do not open
    // on a double-click.
    void weighingCommandsFollowTheIncludeButton()
    {
        TF_RecebimentoGadoDetalhe::Telas::Pesagem = [](TF_RecebimentoGadoDetalhe& d) {
            return std::make_unique<PesagemTeste>(&d);
        };
        auto limpa = qScopeGuard([] { TF_RecebimentoGadoDetalhe::Telas::Pesagem = nullptr; });
        // Gives the closed order 104 a weighing, so that its grid has a row to double-click and
        // opening nothing is the result of the lock.
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_liquido) "
                    "VALUES (7104, 104, 100)");
        PesagemTeste::aberturas = 0;
        TF_RecebimentoGado lista;
        lista.show();
        abre(lista, 104, [&](TF_RecebimentoGadoDetalhe& d) {
            auto* grade = componente<TDBGrid>(d, "DBGrid1");
            QVERIFY(!d.Ordem().Q_Pesagem()->IsEmpty());
            emit grade->doubleClicked(grade->model()->index(0, 0));
            componente<QPushButton>(d, "b_AlteraPesagem")->click();
        });
        // The double-click and the change button were both tried on order 104, and neither opened
        // the screen.
        QCOMPARE(PesagemTeste::aberturas, 0);
        abre(lista, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            componente<QPushButton>(d, "b_IncluiPesagem")->click();
            auto* grade = componente<TDBGrid>(d, "DBGrid1");
            emit grade->doubleClicked(grade->model()->index(0, 0));
        });
        // Order 101 is open: the include button opens the screen once and the double-click on its
        // weighing once more.
        QCOMPARE(PesagemTeste::aberturas, 2);
        db::execute(db, "DELETE FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = 7104");
    }

    // Each order screen reads the list that opened it, whichever list was
    // created last.
    void twoListsEachOrderScreenReadsItsOwnList()
    {
        TF_RecebimentoGado primeira;
        primeira.show();
        TF_RecebimentoGado segunda;
        segunda.show();
        telas::escolheLinha(segunda, "Abate Outra Empresa");
        // Points the global at the second list while the order is opened from the first. An order
        // screen that read the global would show company 2 here.
        F_RecebimentoGado = &segunda;
        abre(primeira, 101, [&](TF_RecebimentoGadoDetalhe& d) {
            QCOMPARE(d.Ordem().CodigoEmpresa(), 1);
            QCOMPARE(d.IdOrdemCompraGado(), 101);
            QVERIFY(!componente<QTabWidget>(d, "PageControl1")->isTabVisible(0));
        });
        abre(segunda, 201, [&](TF_RecebimentoGadoDetalhe& d) {
            QCOMPARE(d.Ordem().CodigoEmpresa(), 2);
            QCOMPARE(texto(d, "DBEdit3"), QString("Ana Pecuarista"));
            QVERIFY(componente<QTabWidget>(d, "PageControl1")->isTabVisible(0));
            // A new weighing takes this list's order and distance.
            d.Ordem().Q_Pesagem()->Insert();
            QCOMPARE(db::toInt64(valor(d.Ordem().Q_Pesagem(), "ID_ORDEM_COMPRA_GADO")), 201);
            // The distance of property 22 for company 2, 20 + 30 km. Company 1 would have given
            // the 100 km of property 21.
            QCOMPARE(db::toInt64(valor(d.Ordem().Q_Pesagem(), "Km Rodado")), 50);
            QCOMPARE(valor(d.Ordem().Q_Pesagem(), "Peso Bruto").toInt(), 0);
            // Drops the inserted weighing so that order 201 keeps its two.
            d.Ordem().Q_Pesagem()->Cancel();
        });
        // Both lists are locals of this test, so the global must not go on pointing at one of
        // them.
        F_RecebimentoGado = nullptr;
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        // Gathers every misfit before checking, so that a failure lists them together with table,
        // column and key instead of stopping at the first.
        QStringList fora;
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

// Creates the application object and runs the slots above. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRecebimentoDetalhe)
#include "test_recebimento_detalhe.moc"
