/*
 * Weighs the animals of one receipt item, by scale or by hand, and lets some details of its pen
 * rows be changed. Stable readings reach TrataLeitura, which fills the weight box. B_ConfirmaClick
 * stores a new item first, then IncluirPesagem posts a weighing row. Posting drives the rest
 * through dataset events: BeforePost asks for authorisation, AfterPost writes the row, its
 * evidence and the item's head count in one transaction. The origin, its text and the
 * authorisation are kept in members, so they must be set before the row is written. Afterwards the
 * grids are read again from the database.
 */
#include "receiving/recebimentogadodetalherecebimentopesagem.h"
#include "ui_recebimentogadodetalherecebimentopesagem.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "receiving/itensrecebimento.h"
#include "receiving/leituraspesagem.h"
#include "receiving/pesodigitado.h"
#include "receiving/recebimentogado.h"
#include "db/routines/routines.h"
#include "receiving/ordemrecebimento.h"
#include "scale/formato.h"
#include "scale/leitura.h"
#include "scale/rotinas.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// The grouping includes the weighing's id, so the SUM covers a single weighing: peso_vivo is the
// row's own weight for type 'V' and 0 for the others. A 'V' row of 480 gives 480 and an 'M' row of
// 480 gives 0, which lets AtualizaTotais add up the column without looking at the type. The newest
// weighing comes first.
constexpr QLatin1StringView kPesagem(
    "SELECT SUM(COALESCE(CASE WHEN lap.tipo_pesagem = 'V' THEN lap.peso END, 0)) AS peso_vivo,\n"
    "       lap.id_lote_abate_pesagem, lap.id_lote_abate_curral, lap.id_item_recebimento_gado, lap.numero_curral,\n"
    "       lap.quantidade, lap.peso, lap.tara, lap.manual, lap.tipo_pesagem, lap.data_criacao, lap.usuario_criacao\n"
    "  FROM talmo_pec.lote_abate_pesagem lap\n"
    " WHERE lap.id_item_recebimento_gado = :id_item_recebimento_gado\n"
    " GROUP BY lap.id_lote_abate_pesagem, lap.id_lote_abate_curral, lap.id_item_recebimento_gado, lap.numero_curral,\n"
    "          lap.quantidade, lap.peso, lap.tara, lap.manual, lap.tipo_pesagem, "
    "lap.data_criacao, lap.usuario_criacao\n"
    " ORDER BY lap.id_lote_abate_pesagem DESC");
// peso_vivo is left out because it is calculated by the query and is no column of the table. The
// key is already filled when this runs: Q_PesagemAfterInsert takes it from the sequence.
constexpr QLatin1StringView kPesagemInsert(
    "INSERT INTO talmo_pec.lote_abate_pesagem\n"
    "  (id_lote_abate_pesagem, id_lote_abate_curral, id_item_recebimento_gado, quantidade, peso, numero_curral, tara,\n"
    "   manual, tipo_pesagem, data_criacao, usuario_criacao)\n"
    "VALUES (:id_lote_abate_pesagem, :id_lote_abate_curral, :id_item_recebimento_gado, :quantidade,"
    " :peso, :numero_curral,\n"
    "        :tara, :manual, :tipo_pesagem, :data_criacao, :usuario_criacao)");
constexpr QLatin1StringView kPesagemModify(
    "UPDATE talmo_pec.lote_abate_pesagem\n"
    "   SET id_lote_abate_pesagem = :id_lote_abate_pesagem, id_lote_abate_curral = :id_lote_abate_curral,\n"
    "       id_item_recebimento_gado = :id_item_recebimento_gado, quantidade = :quantidade, peso = :peso,\n"
    "       numero_curral = :numero_curral, tara = :tara, manual = :manual, tipo_pesagem = :tipo_pesagem,\n"
    "       data_criacao = :data_criacao, usuario_criacao = :usuario_criacao\n"
    " WHERE id_lote_abate_pesagem = :OLD_id_lote_abate_pesagem");
constexpr QLatin1StringView kPesagemDelete(
    "DELETE FROM talmo_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = :OLD_id_lote_abate_pesagem");

// CARCACA_PESAGEM counts the carcass weighings of the whole lot, so pens of the same lot show the
// same count, and a pen without a lot gets 0. The row id in the ORDER BY keeps two rows of one pen
// number in a fixed order.
constexpr QLatin1StringView kCurral(
    "SELECT /*PRG# 3413*/ L.NUMERO_CURRAL, L.QUANTIDADE, L.OBSERVACAO, L.ID_LOTE_ABATE, L.ID_LOTE_ABATE_CURRAL,\n"
    "       L.ID_ITEM_RECEBIMENTO_GADO, L.SITUACAO, L.QUANTIDADE_MORTO, L.QUANTIDADE_REJEITADO, "
    "L.QUANTIDADE_EMERGENCIA,\n"
    "       (SELECT COUNT(*) FROM TALMO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = "
    "L.ID_LOTE_ABATE) AS CARCACA_PESAGEM,\n"
    "       L.RASTREADO\n"
    "  FROM TALMO_PEC.LOTE_ABATE_CURRAL L\n"
    " WHERE L.ID_ITEM_RECEBIMENTO_GADO = :ID_ITEM_RECEBIMENTO_GADO\n"
    " ORDER BY L.NUMERO_CURRAL, L.ID_LOTE_ABATE_CURRAL");
// ID_LOTE_ABATE is not among the columns set, so a change made here cannot move a pen to another
// lot or detach it from its lot.
constexpr QLatin1StringView kCurralModify(
    "UPDATE /*PRG# 3413*/ TALMO_PEC.LOTE_ABATE_CURRAL\n"
    "   SET NUMERO_CURRAL = :NUMERO_CURRAL, QUANTIDADE = :QUANTIDADE, OBSERVACAO = :OBSERVACAO, SITUACAO = :SITUACAO,\n"
    "       QUANTIDADE_MORTO = :QUANTIDADE_MORTO, QUANTIDADE_REJEITADO = :QUANTIDADE_REJEITADO, "
    "RASTREADO = :RASTREADO,\n"
    "       QUANTIDADE_EMERGENCIA = :QUANTIDADE_EMERGENCIA\n"
    " WHERE ID_LOTE_ABATE_CURRAL = :OLD_ID_LOTE_ABATE_CURRAL");
// Pen rows come into being elsewhere: this screen neither inserts nor
// deletes them.
constexpr QLatin1StringView kCurralNenhum("/*PRG# 3413*/");
// Goes with a pen's own update, in the same transaction, so that the lot carries the SITUACAO of
// the pen row just posted. See Q_LoteAbateCurralAfterPost.
constexpr QLatin1StringView kSituacaoLote("update /*PRG# 3413*/ TALMO_PEC.LOTE_ABATE\n"
                                          "   set situacao_lote = :situacao_lote\n"
                                          " where id_lote_abate = :id_lote_abate");

// The company's word for a pen is found through the purchase order, not the item, so it can be
// read for an item that is still being inserted.
constexpr QLatin1StringView kLocal("SELECT local_recebimento_animais\n"
                                   "  FROM TALMO_PEC.PARAMETROS p\n"
                                   "  JOIN TALMO_PEC.ORDEM_COMPRA_GADO oc ON oc.codigo_empresa = p.codigo_empresa\n"
                                   " WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado");

// Every kind of weighing counts; an item without weighings keeps one head.
constexpr QLatin1StringView kLeQuantidadeItem(
    "SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = "
    ":id_item_recebimento_gado");

// "Last" means the highest id, not the latest date. MAX over no rows still returns one row holding
// null, which ObterUltimaPesagemItemRecebimento turns into 0.
constexpr QLatin1StringView kUltimaPesagem("SELECT MAX(id_lote_abate_pesagem)\n"
                                           "  FROM talmo_pec.lote_abate_pesagem\n"
                                           " WHERE id_item_recebimento_gado = :id_item_recebimento_gado");
// Returns a row when the weighing is linked to a pen row that already belongs to a lot. A weighing
// with no id_lote_abate_curral drops out of the join and so does not count as allocated.
constexpr QLatin1StringView kMontagemEscala(
    "SELECT lac.id_lote_abate\n"
    "  FROM talmo_pec.lote_abate_curral lac\n"
    "  JOIN talmo_pec.lote_abate_pesagem lap ON lap.id_lote_abate_curral = lac.id_lote_abate_curral\n"
    " WHERE lap.id_lote_abate_pesagem = :id_lote_abate_pesagem\n"
    "   AND lac.id_lote_abate IS NOT NULL");
// The lots are reached through the receipt's order, so one released lot of the order is enough to
// block the reversal for any of its items. Both the release date and the user must be filled.
// DISTINCT folds several released lots into a single row with 1; without one there is no row.
constexpr QLatin1StringView kLotesLiberados(
    "SELECT DISTINCT 1 LoteLiberado\n"
    "  FROM talmo_pec.lote_abate l, talmo_pec.recebimento_gado r, talmo_pec.item_recebimento_gado ir\n"
    " WHERE r.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "   AND ir.id_recebimento_gado = r.id_recebimento_gado\n"
    "   AND l.data_liberacao_fat IS NOT NULL\n"
    "   AND l.usuario_liberacao_fat IS NOT NULL\n"
    "   AND ir.id_item_recebimento_gado = :id_item_recebimento_gado");

const QColor kCorEstavel(0, 255, 0);    // lime
const QColor kCorInstavel(255, 255, 0); // yellow
const QColor kCorAntiga(128, 128, 128); // grey: no recent reading

// Writes q's pending changes and then what goes with them in one
// transaction, after the order's guard (antes: it takes the order's lock
// and refuses what the order's state no longer allows). On failure nothing
// is kept, in the database or in q (the screen shows again what the
// database holds) and the error goes on. False when nothing was pending.
bool gravaJunto(Dataset& q, const std::function<void()>& antes, const std::function<void(QSqlDatabase)>& junto)
{
    // Leaving here avoids opening a transaction and taking the order's lock for nothing. Callers
    // use the false result to skip their screen updates.
    if (!q.UpdatesPending())
        return false;
    const QSqlDatabase db = q.Database();
    db::Transaction tx(db);
    try {
        // The guard comes before any write, so a refusal reaches the catch with nothing written
        // yet, and the lock is held until the commit or rollback.
        antes();
        q.ApplyUpdates();
        // Runs on the same connection after the rows were written, so a recount made here already
        // sees the weighing just added, changed or removed.
        junto(db);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // Without this the refused rows would stay pending in the dataset and be sent again with
        // the next weighing.
        q.CancelUpdates();
        throw;
    }
    return true;
}

// A number for an edit box: the workstation's decimal mark, no thousands
// separators (ConverteNumero reads it back).
QString textoNumero(const Decimal& v, int casas)
{
    // Ties go to the even digit: with 0 decimals 2.5 becomes 2 and 3.5 becomes 4. On a workstation
    // with a decimal comma "12.5" is then shown as "12,5".
    QString t = v.roundedHalfEven(casas).toString();
    return t.replace(QLatin1Char('.'), Rotinas::SeparadorDecimal);
}

// The grids' model with the cells the user may change: text and number
// cells edited in place, check boxes storing the column's checked or
// unchecked value. Each change is posted at once; a refused change leaves
// the record as it was.
class ModeloEditavel : public DatasetModel {
public:
    // An editable column is either typed text or, with caixa set, a check box that stores one of
    // two given values. For SITUACAO a tick stores "R" and no tick stores "C".
    struct Editavel {
        QString campo;
        bool caixa = false;
        QVariant marcado, desmarcado;
        // Not explicit on purpose of use: the lists given to setEditaveis name a plain column by
        // its text alone, and this conversion builds the entry.
        Editavel(QString c) : campo(std::move(c)) { }
        Editavel(QString c, QVariant sim, QVariant nao)
            : campo(std::move(c)), caixa(true), marcado(std::move(sim)), desmarcado(std::move(nao))
        {
        }
    };
    ModeloEditavel(Dataset* ds, QObject* parent) : DatasetModel(ds, parent) { }
    void setEditaveis(QList<Editavel> e) { m_editaveis = std::move(e); }
    // Runs before a change; throws to refuse it.
    std::function<void()> AntesDeEditar;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = DatasetModel::flags(index);
        // A check box column gets the checkable flag and not the editable one from here, so its
        // stored code is changed by ticking and not by typing.
        if (const Editavel* e = editavel(index.column()))
            f |= e->caixa ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Editavel* e = index.isValid() ? editavel(index.column()) : nullptr;
        if (!e)
            return DatasetModel::data(index, role);
        const Field* f = fieldAt(index.column());
        const QVariant v = f ? dataset()->value(index.row(), f->Index()) : QVariant();
        // The tick is drawn from the check state. The text roles return nothing, otherwise the
        // stored "R", "C", 1 or 0 would appear beside the box.
        if (e->caixa) {
            if (role == Qt::CheckStateRole)
                return igual(v, e->marcado) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return QVariant();
            return DatasetModel::data(index, role);
        }
        // The editor starts from a plain number instead of the display format, because thousands
        // separators could not be read back. Null opens as an empty editor.
        if (role == Qt::EditRole) {
            if (db::isNullValue(v))
                return QString();
            // The field's type is tested as well as the value, so a remark such as "007" in a text
            // column is edited as it stands and not turned into a number. f cannot be null here,
            // since editavel found the column through it.
            if (const auto d = Decimal::fromVariant(v); d && f->IsNumeric())
                return textoNumero(*d, 4);
            return v.toString();
        }
        return DatasetModel::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const Editavel* e = index.isValid() ? editavel(index.column()) : nullptr;
        // A view may offer values for several roles. A check box column accepts the check state
        // alone and a typed column the edit role alone; anything else is refused without touching
        // the record.
        if (!e || (e->caixa ? role != Qt::CheckStateRole : role != Qt::EditRole))
            return false;
        const QVariant novo = e->caixa ? (value.toInt() == Qt::Checked ? e->marcado : e->desmarcado) : value;
        // Stays false when the change is refused partway, so the view is not told that a value was
        // stored.
        bool ok = false;
        session::guarded([&] {
            Dataset* q = dataset();
            if (AntesDeEditar)
                AntesDeEditar();
            // The dataset edits its current record, so it has to be moved to the row of the cell
            // first; otherwise the value would land in whichever row was current.
            setCurrentRow(index.row());
            const QString campo = e->campo;
            try {
                // A record already being edited or inserted takes this value together with its
                // other unsaved changes, and the Post below stores them all.
                if (q->State() == Dataset::dsBrowse)
                    q->Edit();
                q->FieldByName(campo).setValue(novo);
                // Post runs the dataset's events, so for weighings and pens this line also does
                // the checks and the database write before setData returns.
                q->Post();
            } catch (...) {
                q->Cancel();
                throw;
            }
            ok = true;
        });
        return ok;
    }

private:
    const Editavel* editavel(int coluna) const
    {
        const Field* f = fieldAt(coluna);
        if (!f)
            return nullptr;
        // Names are compared without regard to case because the weighing query writes its columns
        // in lower case while the editable list says "QUANTIDADE" and "PESO". The pointer returned
        // is valid until setEditaveis replaces the list.
        for (const Editavel& e : m_editaveis)
            if (e.campo.compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                return &e;
        return nullptr;
    }
    static bool igual(const QVariant& a, const QVariant& b)
    {
        // Null matches neither value, so a pen whose RASTREADO was not filled in shows as
        // unticked.
        if (db::isNullValue(a))
            return false;
        // Numbers are compared by value, so a stored 1.00 counts as the marked value 1. If one
        // side is no number, as with "R", the texts are compared.
        const auto da = Decimal::fromVariant(a), dbv = Decimal::fromVariant(b);
        if (da && dbv)
            return *da == *dbv;
        return a.toString() == b.toString();
    }
    QList<Editavel> m_editaveis;
};

} // namespace

// The order of construction matters. The datasets and models come first because retranslateUi sets
// the models' columns, and the client area must exist before RegistraEventos connects its buttons.
// No query is opened here: the item is known to the screen by FormShow, which opens both.
TF_RecebimentoGadoDetalheRecebimentoPesagem::TF_RecebimentoGadoDetalheRecebimentoPesagem(QWidget* parent,
                                                                                         ItensRecebimento& itens)
    : TF_DetailGrid5(parent), ui(std::make_unique<Ui::TF_RecebimentoGadoDetalheRecebimentoPesagem>()), m_itens(itens)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimentoPesagem"));
    const QSqlDatabase db = session::dataBase();

    m_pesagem = new Dataset(db, kPesagem, this);
    m_pesagem->setObjectName(QStringLiteral("Q_Pesagem"));
    // Posted rows wait in the dataset until gravaJunto applies them. That delay is what allows the
    // row, its evidence and the recount to share one transaction.
    m_pesagem->setCachedUpdates(true);
    m_pesagem->setUpdateSql(kPesagemInsert, kPesagemModify, kPesagemDelete);
    // The live weight is a sum, which no table declares.
    m_pesagem->DefineField(QStringLiteral("peso_vivo")).setDataType(Field::ftDecimal);
    auto* mPesagem = new ModeloEditavel(m_pesagem, this);
    mPesagem->setObjectName(QStringLiteral("M_Pesagem"));
    mPesagem->setEditaveis({{QStringLiteral("QUANTIDADE")}, {QStringLiteral("PESO")}});
    mPesagem->AntesDeEditar = [this] { verificaEscrita(); };
    m_mPesagem = mPesagem;

    m_curral = new Dataset(db, kCurral, this);
    m_curral->setObjectName(QStringLiteral("Q_LoteAbateCurral"));
    m_curral->setCachedUpdates(true);
    // The pens use the same text for insert and delete, one that holds no statement. Inserting is
    // also refused earlier, by the AfterInsert handler in RegistraEventos.
    m_curral->setUpdateSql(kCurralNenhum, kCurralModify, kCurralNenhum);
    auto* mCurral = new ModeloEditavel(m_curral, this);
    mCurral->setObjectName(QStringLiteral("M_LoteAbateCurral"));
    mCurral->setEditaveis({{QStringLiteral("OBSERVACAO")},
                           {QStringLiteral("RASTREADO"), 1, 0},
                           {QStringLiteral("SITUACAO"), QStringLiteral("R"), QStringLiteral("C")}});
    mCurral->AntesDeEditar = [this] { verificaEscrita(); };
    m_mCurral = mCurral;

    m_leitura = new LeituraBalanca(this);
    m_leitura->setObjectName(QStringLiteral("ComPortBalanca"));

    setupClientArea(*ui);
    RegistraEventos();
    // The class is named in the call because a virtual call made while constructing runs this
    // class's version in any case, not that of a class derived from it.
    TF_RecebimentoGadoDetalheRecebimentoPesagem::retranslateUi();
}

TF_RecebimentoGadoDetalheRecebimentoPesagem::~TF_RecebimentoGadoDetalheRecebimentoPesagem()
{
    // Members are destroyed after this body, while the reading object lives on as a child until
    // the base class is destroyed. Disconnecting here stops it while the widgets its handlers use
    // still exist, also when the screen goes away without passing through FormClose.
    m_leitura->Desconecta(false);
}

// Posting and deleting lead to the same GravaPesagem, so the head count is redone after either.
// The handlers use members and widgets of this screen, hence the registration after both are
// built.
void TF_RecebimentoGadoDetalheRecebimentoPesagem::RegistraEventos()
{
    m_pesagem->AfterOpen = [this](Dataset&) { Q_PesagemAfterOpen(); };
    m_pesagem->AfterInsert = [this](Dataset&) { Q_PesagemAfterInsert(); };
    m_pesagem->BeforePost = [this](Dataset&) { Q_PesagemBeforePost(); };
    m_pesagem->AfterPost = [this](Dataset&) { GravaPesagem(); };
    m_pesagem->AfterDelete = [this](Dataset&) { GravaPesagem(); };
    m_pesagem->AfterScroll = [this](Dataset&) { Q_PesagemAfterScroll(); };
    m_pesagem->AfterWriteRecord = [this](Dataset&, Dataset::UpdateKind kind, const std::vector<QVariant>& valores) {
        RegistraEvidencia(kind, valores);
    };
    m_curral->AfterInsert = [](Dataset& q) {
        // The new row is cancelled before the abort, so the dataset is not left in insert state
        // when the silent exception leaves the handler.
        q.Cancel();
        msg::abort();
    };
    m_curral->AfterPost = [this](Dataset&) { Q_LoteAbateCurralAfterPost(); };

    session::on(ui->B_Confirma, &QToolButton::clicked, this, [this] { B_ConfirmaClick(); });
    session::on(ui->SpeedButtonEstornaUltimaPesagem, &QToolButton::clicked, this,
                [this] { SpeedButtonEstornaUltimaPesagemClick(); });
    session::on(ui->btnAlterar, &QToolButton::clicked, this, [this] { btnAlterarClick(); });
    session::on(ui->b_Configuracao, &QToolButton::clicked, this, [this] { b_ConfiguracaoClick(); });
    session::on(ui->CheckBoxManual, &QCheckBox::clicked, this, [this] { CheckBoxManualClick(); });
    session::on(m_leitura, &LeituraBalanca::leituraProcessada, this,
                [this](const ResultadoLeitura& r) { TrataLeitura(r); });
    m_leitura->setRotuloEstado(ui->L_EstadoBalanca);
    // A reading gone stale is no weight to confirm: the box goes back to 0
    // and the displays grey until the scale sends again.
    session::on(m_leitura, &LeituraBalanca::frescorAlterado, this, [this](bool recente) {
        // In manual mode the box holds what the user typed, and a scale falling silent must not
        // wipe it.
        if (recente || ui->CheckBoxManual->isChecked() || pesagemDesativada())
            return;
        poeValor(ui->NumEditPeso, Decimal(0), 4);
        m_textoLeitura.clear();
        // The last gross text stays on display in grey, while the net weight is read back from the
        // box just cleared and so shows zero.
        mostraDisplays(ui->LblPesoBruto->text(), valorDe(ui->NumEditPeso), false, kCorAntiga);
    });
    ui->LF_Especie->OnExit = [this](QWidget*) { DBEdit1Exit(); };
    ui->LF_Raca->OnExit = [this](QWidget*) { DBEdit5Exit(); };
    // Needed for the FocusOut test in eventFilter, which makes the tare box read-only again.
    ui->NumEditTara->installEventFilter(this);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Itens do Recebimento de Matéria Prima"));
    ui->LF_Especie->button()->setToolTip(tr("Pesquisa Espécie de Gado"));
    ui->SpeedButtonEstornaUltimaPesagem->setToolTip(tr("Estorna última pesagem"));
    ui->btnAlterar->setToolTip(tr("Altera Item da Pesagem"));
    // m_local is still empty when the constructor calls this. FormShow loads the company's word
    // and calls it again, so the headings and the label must be set here and not just once.
    const QString local = m_local.isEmpty() ? tr("Local") : m_local;
    ui->L_Local->setText(local + QStringLiteral("(F9)"));
    m_mPesagem->setColumns({{"NUMERO_CURRAL", local}, {"QUANTIDADE", tr("Quantidade")}, {"PESO", tr("Peso Líquido")}});
    m_mCurral->setColumns({{"NUMERO_CURRAL", local},
                           {"QUANTIDADE", tr("Vivos")},
                           {"QUANTIDADE_MORTO", tr("Mortos")},
                           {"QUANTIDADE_REJEITADO", tr("Rejeitados")},
                           {"QUANTIDADE_EMERGENCIA", tr("Emergência")},
                           {"OBSERVACAO", tr("Observação")},
                           {"RASTREADO", tr("Rastreado")},
                           {"SITUACAO", QStringLiteral("...")}});
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = ui->NumEditQuantidade;
    const auto edicao = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked;
    ui->DBGrid_Pesagens->setEditTriggers(edicao);
    ui->DBGrid_Alocacao->setEditTriggers(edicao);
    for (QLabel* l : {ui->LblPesoBruto, ui->LblTara, ui->LblPesoLiquido}) {
        QFont f = l->font();
        // Doubles the size set in the form: a label of 10 points is shown with 20. It must
        // therefore run once per screen, as a second pass would double it again.
        f.setPointSize(f.pointSize() * 2);
        f.setBold(true);
        l->setFont(f);
    }
    QPalette p = ui->Panel_Display->palette();
    p.setColor(QPalette::Window, Qt::black);
    ui->Panel_Display->setPalette(p);
}

// --- Opening --------------------------------------------------------------------

qint64 TF_RecebimentoGadoDetalheRecebimentoPesagem::idItem() const
{
    return MainTable()->FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).AsInteger();
}

// Reopening is how the grid gets the database's state, including the calculated peso_vivo.
// Q_PesagemAfterOpen then renews the species lock, the totals and the readings.
void TF_RecebimentoGadoDetalheRecebimentoPesagem::AbrePesagem()
{
    m_pesagem->Close();
    m_pesagem->setParam(QStringLiteral("id_item_recebimento_gado"), idItem());
    m_pesagem->Open();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::AbreLoteAbateCurral()
{
    m_curral->Close();
    m_curral->setParam(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"), idItem());
    m_curral->Open();
    // The pens have no AfterOpen handler, unlike the weighings, so the totals have to be refreshed
    // here.
    AtualizaTotais();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::FormShow()
{
    TF_DetailGrid5::FormShow();
    ui->NumEditLocal->clear();
    // Remembered because the first confirmed weighing stores the item and ends its insert state.
    // verificaEscrita goes on asking for the right to include during the whole visit, so a user
    // who may include but not alter can weigh the second animal too.
    m_itemNovo = MainTable()->State() == Dataset::dsInsert;

    AbrePesagem();
    AbreLoteAbateCurral();

    // A new item has no order of its own yet: it is the receipt's.
    QVariant ordem = MainTable()->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).Value();
    if (db::isNullValue(ordem))
        ordem = m_itens.Ordem().IdOrdemCompraGado();
    const QVariant local = db::selectValue(session::dataBase(), kLocal,
                                           {{QStringLiteral("id_ordem_compra_gado"), ordem}});
    m_local = db::isNullValue(local) ? QString() : local.toString();
    // Second call, now with the company's pen name, so the label and both grids' headings take it.
    retranslateUi();

    if (m_itemNovo)
        MainTable()->FieldByName(QStringLiteral("Quantidade")).setValue(1);

    ui->CheckBoxManual->setChecked(false);
    ui->CheckBoxManual->setEnabled(m_itens.Permite("permite_pesomanual_recebimento"));
    // setChecked does not emit clicked, so the handler is called directly to lock the weight box,
    // clear it and set the reading state.
    CheckBoxManualClick();
    habilitaCaixa(ui->NumEditTara, false);
    // Boxes that already hold text keep it, such as a tare left from before. An empty one gets 0
    // and so never looks unfilled to the user.
    for (QLineEdit* caixa : {ui->NumEditTara, ui->NumEditQuantidade, ui->NumEditPeso})
        if (caixa->text().isEmpty())
            poeValor(caixa, Decimal(0), 0);
    ui->LedConfirma->setAutoFillBackground(true);
    mostraDisplays(QStringLiteral("0.000"), Decimal(0), false);
    ui->LblPesoBruto->setText(QStringLiteral("0.000"));
    ui->LblTara->setText(QStringLiteral("0.000"));
    ui->LblPesoLiquido->setText(QStringLiteral("0.000"));

    TF_RecebimentoGado* lista = m_itens.Ordem().Lista();
    const TParametrizacaoPeriferico parametros = lista ? lista->parametroPeriferico() : TParametrizacaoPeriferico();
    // The parameters must be in place before the scale is set up and connected, and
    // pesagemDesativada and formataPeso read them from the reading object as well.
    m_leitura->setParametros(parametros);
    m_desativada = false;
    if (parametros.Parametrizado) {
        ui->Panel_Display->setVisible(true);
        ConfiguraBalanca();
        ConectaBalanca();
    } else {
        // Keeps CheckBoxManualClick from starting the reading when the user leaves manual mode.
        // Weights can still be typed if the user has the right to manual weighing.
        m_desativada = true;
        m_leitura->setAtivo(false);
        ui->b_Configuracao->setEnabled(false);
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da "
                     "Produção!"));
        ui->Label_pesagem_desativada->setText(tr("Pesagem desativada. Balança não parametrizada."));
        ui->Label_pesagem_desativada->setVisible(true);
    }
    ui->NumEditQuantidade->selectAll();
    ui->NumEditQuantidade->setFocus(Qt::OtherFocusReason);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ConfiguraBalanca() { m_leitura->ConfiguraBalanca(); }

bool TF_RecebimentoGadoDetalheRecebimentoPesagem::pesagemDesativada() const
{
    const auto& p = m_leitura->parametros();
    // A terminal without a serial port can still weigh when the communication is "I". With
    // TerminalSemPortaSerial 1, "S" gives true and "I" gives false; with 0 the result is false for
    // both. A scale that was not parametrised is tracked in m_desativada, not here.
    return p.TerminalSemPortaSerial == 1 && p.balancaComunicacao != QLatin1String("I");
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ConectaBalanca()
{
    const auto& p = m_leitura->parametros();
    if (pesagemDesativada()) {
        // Mirrors the refusal in FormShow: the flag keeps the reading off later, and returning
        // here means no connection is tried.
        m_desativada = true;
        m_leitura->setAtivo(false);
        ui->Label_pesagem_desativada->setText(tr("Pesagem desativada. Terminal sem porta serial."));
        ui->Label_pesagem_desativada->setVisible(true);
        ui->b_Configuracao->setEnabled(false);
        return;
    }
    ui->Label_pesagem_desativada->clear();
    ui->Label_pesagem_desativada->setVisible(false);
    ui->b_Configuracao->setEnabled(true);
    if (p.balancaComunicacao == QLatin1String("S")) {
        // One workstation, one serial scale: the receipt screen lets go of
        // the port before this screen takes it.
        // The receipt's reading neither holds nor keeps trying the port
        // while this screen reads it.
        if (LeituraBalanca* recebimento = m_itens.LeituraRecebimento())
            recebimento->LiberaPortaSerial();
    } else if (p.balancaComunicacao == QLatin1String("I")) {
        // The button opens the serial port's setup, which has no use for a scale read through "I".
        ui->b_Configuracao->setEnabled(false);
    }
    m_leitura->Conecta(session::dataBase());
    m_leitura->setAtivo(!ui->CheckBoxManual->isChecked());
}

// --- Reading --------------------------------------------------------------------

QString TF_RecebimentoGadoDetalheRecebimentoPesagem::formataPeso(const Decimal& valor) const
{
    const QString mascara = m_leitura->parametros().MascaraStringPeso;
    // An empty mask falls back to three decimals, and a mask that cannot be applied falls back to
    // the plain number, so the display is not left without a weight.
    if (const auto t = Rotinas::FormataMascara(mascara.isEmpty() ? QStringLiteral("0.000") : mascara, valor))
        return *t;
    return valor.toString();
}

// A colour passed in wins over the stable and unstable ones, but the confirm light follows estavel
// alone. The call for a stale reading passes false and grey, giving grey figures with the light
// off.
void TF_RecebimentoGadoDetalheRecebimentoPesagem::mostraDisplays(const QString& bruto, const Decimal& liquido,
                                                                 bool estavel, std::optional<QColor> cor)
{
    ui->LblPesoBruto->setText(bruto);
    ui->LblPesoLiquido->setText(formataPeso(liquido));
    ui->LblTara->setText(formataPeso(valorDe(ui->NumEditTara)));
    for (QLabel* l : {ui->LblPesoBruto, ui->LblTara, ui->LblPesoLiquido}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor ? *cor : estavel ? kCorEstavel : kCorInstavel);
        l->setPalette(p);
    }
    QPalette led = ui->LedConfirma->palette();
    led.setColor(QPalette::Window, estavel ? kCorEstavel : QColor(Qt::darkGreen).darker());
    ui->LedConfirma->setPalette(led);
    ui->LedConfirma->setProperty("aceso", estavel);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::TrataLeitura(const ResultadoLeitura& r)
{
    // Drops readings that must not touch the box: in manual mode it holds a typed weight, and a
    // failed reading carries no weight to show.
    if (ui->CheckBoxManual->isChecked() || pesagemDesativada() || !r.leu)
        return;
    const Decimal tara = valorDe(ui->NumEditTara);
    // With 512.5 on the scale and a tare of 12.5 the net weight is 500. The tare is taken when the
    // reading arrives, so a changed tare counts from the next reading on.
    const Decimal liquido = r.peso - tara;
    const QString bruto = r.rotinaGenerica ? formataPeso(r.peso) : r.texto;
    // Cleared before the stability test, so an unstable reading leaves 0 in the box and
    // B_ConfirmaClick answers that no weight was given. The display still shows the moving weight,
    // in yellow.
    poeValor(ui->NumEditPeso, Decimal(0), 4);
    m_textoLeitura.clear();
    if (r.estavel) {
        poeValor(ui->NumEditPeso, liquido, 4);
        // The box and the scale's raw text are set together, since IncluirPesagem stores this text
        // as the evidence of where the weight came from.
        m_textoLeitura = r.bruto;
    }
    mostraDisplays(bruto, liquido, r.estavel);
}

// --- Input boxes ----------------------------------------------------------------

Decimal TF_RecebimentoGadoDetalheRecebimentoPesagem::valorDe(const QLineEdit* caixa)
{
    const QString t = caixa->text().trimmed();
    if (auto v = Rotinas::ConverteNumero(t))
        return *v;
    // Second chance for a number typed with a point on a workstation that uses a comma: "12.5" is
    // retried as "12,5".
    if (auto v = Rotinas::ConverteNumero(QString(t).replace(QLatin1Char('.'), Rotinas::SeparadorDecimal)))
        return *v;
    // Empty or unreadable text counts as 0. For weight and quantity the confirm step reports that
    // as not given, while an empty tare or pen box is stored as 0.
    return Decimal(0);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::poeValor(QLineEdit* caixa, const Decimal& valor, int casas)
{
    caixa->setText(textoNumero(valor, casas));
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::habilitaCaixa(QLineEdit* caixa, bool editavel)
{
    // Read-only instead of disabled, so the box can still take the focus and have its text
    // selected; the grey background shows that typing is off.
    caixa->setReadOnly(!editavel);
    QPalette p = caixa->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : QColor(Qt::lightGray));
    caixa->setPalette(p);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::CheckBoxManualClick()
{
    const bool manual = ui->CheckBoxManual->isChecked();
    habilitaCaixa(ui->NumEditPeso, manual);
    // A weight typed by hand is never stored as the scale's: back from
    // manual mode, only the next stable reading fills the box.
    if (!manual) {
        poeValor(ui->NumEditPeso, Decimal(0), 4);
        m_textoLeitura.clear();
    }
    // Reading is paused while a weight is typed, and stays off in automatic mode if the scale was
    // found unusable when the screen opened.
    m_leitura->setAtivo(!manual && !m_desativada);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::NumEditTaraExit() { habilitaCaixa(ui->NumEditTara, false); }

// Returns true when the key was used, which stops it from reaching the focused widget. This is
// also the case for F6 outside manual mode, where it does nothing.
bool TF_RecebimentoGadoDetalheRecebimentoPesagem::FormKeyDown(int key)
{
    auto foca = [](QLineEdit* caixa) {
        caixa->selectAll();
        caixa->setFocus(Qt::OtherFocusReason);
    };
    // The tare box is left as any move of the focus leaves it.
    if (key != Qt::Key_F8 && focusWidget() == ui->NumEditTara)
        NumEditTaraExit();
    switch (key) {
    case Qt::Key_F9: foca(ui->NumEditLocal); return true;
    case Qt::Key_F8:
        // The tare box is open for typing from F8 until the focus leaves it; NumEditTaraExit locks
        // it again.
        habilitaCaixa(ui->NumEditTara, true);
        foca(ui->NumEditTara);
        return true;
    case Qt::Key_F7: foca(ui->NumEditQuantidade); return true;
    case Qt::Key_F6:
        if (ui->CheckBoxManual->isChecked())
            foca(ui->NumEditPeso);
        return true;
    case Qt::Key_F5: B_ConfirmaClick(); return true;
    default: return false;
    }
}

bool TF_RecebimentoGadoDetalheRecebimentoPesagem::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->NumEditTara && e->type() == QEvent::FocusOut)
        session::guarded([&] { NumEditTaraExit(); });
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        auto* k = static_cast<QKeyEvent*>(e);
        // A key press that a widget ignores travels on to its parents and could pass this filter
        // again. Accepting it at the focused widget alone runs the command once, and the window
        // test leaves out keys typed in other windows.
        if (w->window() == this && w == focusWidget() && k->modifiers() == Qt::NoModifier && k->key() >= Qt::Key_F5
            && k->key() <= Qt::Key_F9) {
            // A key whose command failed (a refusal, a cancelled question)
            // was still used: passed on, it would run the command again.
            bool usada = true;
            session::guarded([&] { usada = FormKeyDown(k->key()); });
            if (usada)
                return true;
        }
    }
    return TF_DetailGrid5::eventFilter(watched, e);
}

// --- Weighings ------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::verificaEscrita() const
{
    // A disabled confirm button (read-only opening) stands for every path
    // that writes a weighing: the F5 key, the grids, the reversal.
    if (!ui->B_Confirma->isEnabled() || ModoSomenteLeitura())
        TDireitos::recusa(TDireitos::Alterar);
    // The right asked for depends on how the screen was opened, not on the item's present state,
    // which changes once the first weighing stores a new item.
    exige(m_itemNovo ? TDireitos::Incluir : TDireitos::Alterar);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::B_ConfirmaClick()
{
    // Outside the try, so a refused right leaves the screen as it is, without reading the grids
    // again.
    verificaEscrita();
    // The freshness timer may not have looked since the scale went quiet.
    if (!ui->CheckBoxManual->isChecked() && !pesagemDesativada())
        m_leitura->verificaFrescor();
    try {
        // A zero here also stands for an unstable or stale reading, since both clear the box.
        if (valorDe(ui->NumEditPeso).isZero()) {
            msg::show(msg::Kind::Warning, tr("Atenção"), tr("Peso não informado!"));
        } else if (valorDe(ui->NumEditQuantidade).isZero()) {
            msg::show(msg::Kind::Warning, tr("Atenção"), tr("Quantidade não informada!"));
        } else {
            // The weighing points to the item's id, so a new item has to be stored first.
            // ExecutaOnExit runs ahead of the save because a key such as F5 confirms without the
            // focus leaving the current field.
            if (MainTable()->State() == Dataset::dsInsert) {
                ExecutaOnExit();
                Grava();
                Altera();
            }
            IncluirPesagem();
        }
    } catch (...) {
        // After a failure the grids are read again to drop a row that was not stored. The inner
        // guard keeps an error of that second reading from replacing the first one, which is
        // thrown on.
        session::guarded([&] {
            AbrePesagem();
            AbreLoteAbateCurral();
        });
        throw;
    }
    AbrePesagem();
    AbreLoteAbateCurral();
    // Ready for the next animal: typing replaces the selected quantity at once.
    ui->NumEditQuantidade->selectAll();
    ui->NumEditQuantidade->setFocus(Qt::OtherFocusReason);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::IncluirPesagem()
{
    // The letter decides the weighing's type, and "V" is the result when none of the three other
    // buttons is chosen. The live weight total counts "V" rows alone.
    const char* tipo = ui->RadioButton_Mortos->isChecked() ? "M"
        : ui->RadioButton_Rejeitados->isChecked()          ? "R"
        : ui->RadioButton_Emergencia->isChecked()          ? "E"
                                                           : "V";
    // The origin is settled before the row is posted, because RegistraEvidencia reads it while the
    // row is being written. Manual mode is tested first; a weight without any scale text is
    // recorded as SemLeitura and not as the scale's.
    if (ui->CheckBoxManual->isChecked()) {
        m_origem = OrigemEvidencia::Digitado;
        m_textoOrigem = ui->NumEditPeso->text();
    } else if (!m_textoLeitura.isEmpty()) {
        m_origem = OrigemEvidencia::Balanca;
        m_textoOrigem = m_textoLeitura;
    } else {
        m_origem = OrigemEvidencia::SemLeitura;
        m_textoOrigem.clear();
    }
    Dataset& q = *m_pesagem;
    q.Append();
    try {
        q.setValue("numero_curral", valorDe(ui->NumEditLocal).roundedHalfEven(0).toLongLong());
        q.setValue("quantidade", valorDe(ui->NumEditQuantidade).roundedHalfEven(0).toLongLong());
        // Stores the box as it stands. For a scale weight that is already net of tare; a typed
        // weight has no tare taken off, and the tare is stored beside it in both cases.
        q.setValue("peso", QVariant::fromValue(valorDe(ui->NumEditPeso)));
        q.setValue("tara", QVariant::fromValue(valorDe(ui->NumEditTara)));
        q.setValue("manual", ui->CheckBoxManual->isChecked() ? 1 : 0);
        q.setValue("tipo_pesagem", QLatin1String(tipo));
        // The server's date is used, without the time, so the workstation's clock has no say in
        // it.
        q.setValue("data_criacao", DataHoraServidor().date());
        q.setValue("usuario_criacao", UsuarioAtual());
    } catch (...) {
        q.Cancel();
        throw;
    }
    // Outside the try above: a refused Post does not cancel the row here. B_ConfirmaClick clears
    // it by reopening the weighings.
    q.Post();
}

// Runs after a post and after a delete, so new, edited and reversed weighings share one path. The
// item's head count is recounted in the same transaction; if the guard, the evidence or the
// recount fails, the weighing is not kept either.
void TF_RecebimentoGadoDetalheRecebimentoPesagem::GravaPesagem()
{
    qint64 quantidade = 0;
    const bool gravou = gravaJunto(
        *m_pesagem, [this] { m_itens.Ordem().Guarda(OrdemRecebimento::Escrita::PesagemAnimal); },
        [&](QSqlDatabase db) { quantidade = routines::recontaQuantidadeItem(db, idItem()); });
    if (!gravou)
        return;
    AtualizaQuantidadeItem(quantidade);
    BloqueiaEspecie();
    AtualizaTotais();
    MostraLeituras();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::RegistraEvidencia(Dataset::UpdateKind kind,
                                                                    const std::vector<QVariant>& valores)
{
    // Reads from the values handed over with the written record, not from the dataset's current
    // row, which for a deleted weighing is already another one. A field outside the list gives
    // null.
    auto valor = [&](const char* campo) {
        const int i = m_pesagem->FieldByName(QLatin1String(campo)).Index();
        return i >= 0 && i < int(valores.size()) ? valores[size_t(i)] : QVariant();
    };
    auto texto = [](const QVariant& v) {
        if (const auto d = Decimal::fromVariant(v))
            return textoNumero(*d, 4);
        return v.toString();
    };
    const QVariant id = valor("id_lote_abate_pesagem");
    const QVariant peso = valor("peso");
    const QSqlDatabase db = m_pesagem->Database();
    switch (kind) {
    case Dataset::usInserted:
        // The origin and text come from IncluirPesagem. The authorisation is passed on for a typed
        // weight and left empty for one from the scale.
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, id, TipoEvidencia::Animal, peso, m_origem, m_textoOrigem,
                       m_origem == OrigemEvidencia::Digitado ? m_autorizacao : AutorizacaoDigitado{});
        break;
    case Dataset::usModified:
        // An edit is recorded as typed even when the scale made the row, because its quantity can
        // be changed by hand. The text keeps the new quantity and weight.
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, id, TipoEvidencia::Edicao, peso, OrigemEvidencia::Digitado,
                       QStringLiteral("quantidade=%1 peso=%2").arg(texto(valor("quantidade")), texto(peso)),
                       m_autorizacao);
        break;
    case Dataset::usDeleted:
        // The weight recorded is that of the weighing being removed, so it can still be read after
        // the row is gone. No authorisation goes with a reversal.
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, id, TipoEvidencia::Estorno, peso, OrigemEvidencia::Digitado,
                       QStringLiteral("quantidade=%1 peso=%2").arg(texto(valor("quantidade")), texto(peso)));
        break;
    case Dataset::usUnmodified: break;
    }
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::MostraLeituras()
{
    // A row being typed may not be stored yet, so during editing, as with an empty grid, a null id
    // is passed instead of the row's.
    const bool temPesagem = m_pesagem->Active() && !m_pesagem->IsEmpty() && !m_pesagem->isEditing();
    ui->Leituras->mostra(TabelaPesagem::LoteAbatePesagem,
                         temPesagem ? m_pesagem->FieldByName(QStringLiteral("id_lote_abate_pesagem")).Value()
                                    : QVariant());
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::AtualizaQuantidadeItem(qint64 quantidade)
{
    // The count is the database's, recounted in the weighing's
    // transaction; the item row is not put into edit with it, so the item's
    // save neither writes it (stale, when another gate weighs into the same
    // item) nor asks about it. A row at rest is read again; while the row is
    // being edited the count shows in the totals line, and the row is read
    // again when the screen closes.
    m_quantidadeGravada = quantidade;
    Dataset* item = MainTable();
    if (!item || !item->Active() || item->IsEmpty())
        return;
    if (item->State() == Dataset::dsBrowse && !item->UpdatesPending()) {
        // The id is noted before AbreItens, since reading the items again loses the position that
        // Locate then restores.
        const qint64 id = idItem();
        m_itens.AbreItens();
        item->Locate(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"), id);
    }
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::BloqueiaEspecie()
{
    // The species can be changed as long as the item has no weighing. A dataset that is closed
    // counts as locked, not as empty.
    const bool livre = m_pesagem->Active() && m_pesagem->IsEmpty();
    ui->LF_Especie->edit()->setEnabled(livre);
    ui->LF_Especie->button()->setEnabled(livre);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::AtualizaTotais()
{
    // Walks the loaded rows by index and leaves the current record alone. Moving through the
    // dataset would fire AfterScroll, which reopens the pens and calls this method again. Null
    // values add nothing.
    auto soma = [](Dataset* q, const char* campo) {
        Decimal total(0);
        // A closed dataset totals 0. That happens on opening, when the weighings' AfterOpen asks
        // for the totals before the pens are open.
        const Field* f = q->Active() ? q->FindField(QLatin1String(campo)) : nullptr;
        if (!f || f->Index() < 0)
            return total;
        for (int r = 0; r < q->rowCount(); ++r)
            if (const auto d = Decimal::fromVariant(q->value(r, f->Index())))
                total += *d;
        return total;
    };
    auto texto = [](const Decimal& v, const QString& mascara) {
        return Rotinas::FormataMascara(mascara, v).value_or(v.toString());
    };
    const QString inteiro = QStringLiteral("#,##");
    ui->L_TotalQuantidade->setText(texto(soma(m_pesagem, "quantidade"), inteiro));
    // Three weighings of 480 "V", 510.5 "V" and 300 "M" give a live weight of 990.50, while the
    // quantity total above includes the heads of the "M" row.
    ui->L_TotalPesoVivo->setText(texto(soma(m_pesagem, "peso_vivo"), QStringLiteral("#,##0.00")));
    ui->L_TotalVivos->setText(texto(soma(m_curral, "QUANTIDADE"), inteiro));
    ui->L_TotalMortos->setText(texto(soma(m_curral, "QUANTIDADE_MORTO"), inteiro));
    ui->L_TotalRejeitados->setText(texto(soma(m_curral, "QUANTIDADE_REJEITADO"), inteiro));
    ui->L_TotalEmergencia->setText(texto(soma(m_curral, "QUANTIDADE_EMERGENCIA"), inteiro));
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemAfterOpen()
{
    m_pesagem->FieldByName(QStringLiteral("peso")).setDisplayFormat(QStringLiteral("#,##0.00"));
    BloqueiaEspecie();
    AtualizaTotais();
    MostraLeituras();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemAfterInsert()
{
    // Taking the id now means it is known when the row and its evidence are written. A row that is
    // then cancelled leaves a gap in the numbers.
    m_pesagem->FieldByName(QStringLiteral("id_lote_abate_pesagem"))
        .setValue(ProximoSequencial(QStringLiteral("talmo_pec.sq_lote_abate_pesagem")));
    m_pesagem->FieldByName(QStringLiteral("id_item_recebimento_gado")).setValue(idItem());
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemBeforePost()
{
    Dataset& q = *m_pesagem;
    // Cleared on each post, so an authorisation given for an earlier weighing cannot be recorded
    // with this one.
    m_autorizacao = {};
    autorizaDigitado();
    // From here on only the edit of a scale weighing is left. New rows and rows typed by hand have
    // been dealt with by autorizaDigitado.
    if (q.State() != Dataset::dsEdit || q.FieldByName(QStringLiteral("manual")).AsInteger() != 0)
        return;
    const Field& peso = q.FieldByName(QStringLiteral("peso"));
    const auto antes = Decimal::fromVariant(peso.OldValue());
    // Compared as numbers, so changing just the quantity of a scale weighing is allowed. A changed
    // weight goes on to the refusal below.
    if (antes && peso.AsDecimal() == *antes)
        return;
    msg::warning(tr("Não é Possível Alterar o peso de uma Pesagem Automática. "));
    // Cancelling before the abort brings the scale's weight back; otherwise the refused value
    // would stay in the row being edited.
    q.Cancel();
    msg::abort();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::autorizaDigitado()
{
    Dataset& q = *m_pesagem;
    bool digitado = false;
    if (q.State() == Dataset::dsInsert) {
        digitado = q.FieldByName(QStringLiteral("manual")).AsInteger() != 0;
    } else if (q.State() == Dataset::dsEdit) {
        // An edit that changes nothing stored is no typed weight.
        for (const char* nome : {"peso", "quantidade"}) {
            const Field& f = q.FieldByName(QLatin1String(nome));
            const auto antes = Decimal::fromVariant(f.OldValue());
            const auto agora = Decimal::fromVariant(f.Value());
            // A value that appears or disappears counts as a change, and so does a different
            // number; 480 typed over 480.00 does not. Quantity counts too, although the weight
            // stays the same.
            if (antes.has_value() != agora.has_value() || (antes && *antes != *agora))
                digitado = true;
        }
        // A weight the scale gave is refused below, before anyone is asked.
        const Field& peso = q.FieldByName(QStringLiteral("peso"));
        const auto antes = Decimal::fromVariant(peso.OldValue());
        // Turning the flag off here does not let the change through: Q_PesagemBeforePost refuses
        // it right after this method returns.
        if (q.FieldByName(QStringLiteral("manual")).AsInteger() == 0 && !(antes && peso.AsDecimal() == *antes))
            digitado = false;
    }
    if (!digitado)
        return;
    AutorizacaoDigitado a;
    // Refused or cancelled: the record stays as typed, unsaved.
    if (!PesoDigitado::autoriza(this, a))
        msg::abort();
    // Kept for RegistraEvidencia, which stores it with the row during the same post.
    m_autorizacao = a;
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemAfterScroll()
{
    MostraLeituras();
    // Skipped while the pens are still closed, as when FormShow opens the weighings first. The
    // pens belong to the item, so another weighing shows the same pens, read afresh.
    if (m_curral->Active())
        AbreLoteAbateCurral();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::btnAlterarClick()
{
    verificaEscrita();
    // A row still being typed is posted first. If that is refused, the exception leaves here and
    // the row stays in edit.
    if (m_pesagem->isEditing())
        m_pesagem->Post();
    if (!m_pesagem->IsEmpty())
        m_pesagem->Edit();
    ui->DBGrid_Pesagens->setFocus(Qt::OtherFocusReason);
}

// --- Reversal -------------------------------------------------------------------

qint64 TF_RecebimentoGadoDetalheRecebimentoPesagem::ObterUltimaPesagemItemRecebimento(
    qint64 vIdItemRecebimentoGado) const
{
    const QVariant v = db::selectValue(session::dataBase(), kUltimaPesagem,
                                       {{QStringLiteral("id_item_recebimento_gado"), vIdItemRecebimentoGado}});
    return db::isNullValue(v) ? 0 : db::toInt64(v);
}

bool TF_RecebimentoGadoDetalheRecebimentoPesagem::VerificarMontagemEscalaAbate(qint64 vIdLoteAbatePesagem) const
{
    return db::exists(session::dataBase(), kMontagemEscala,
                      {{QStringLiteral("id_lote_abate_pesagem"), vIdLoteAbatePesagem}});
}

bool TF_RecebimentoGadoDetalheRecebimentoPesagem::VerificarLotesLiberadosFaturamento(
    qint64 vIdItemRecebimentoGado) const
{
    const QVariant v = db::selectValue(session::dataBase(), kLotesLiberados,
                                       {{QStringLiteral("id_item_recebimento_gado"), vIdItemRecebimentoGado}});
    // No released lot means no row, hence null and false.
    return !db::isNullValue(v) && db::toInt64(v) == 1;
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::EstornarUltimaPesagem(qint64 vIdLoteabatePesagem)
{
    // Half-typed changes are dropped, because moving to the weighing to be removed must not store
    // them on the way.
    if (m_pesagem->isEditing())
        m_pesagem->Cancel();
    if (m_pesagem->Locate(QStringLiteral("id_lote_abate_pesagem"), vIdLoteabatePesagem))
        m_pesagem->Delete();
    AbreLoteAbateCurral();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::SpeedButtonEstornaUltimaPesagemClick()
{
    verificaEscrita();
    // With an empty grid the item is 0, the query finds no weighing for it, and the user is told
    // there is nothing to reverse.
    const qint64 item = m_pesagem->IsEmpty()
        ? 0
        : m_pesagem->FieldByName(QStringLiteral("id_item_recebimento_gado")).AsInteger();
    // The weighing to reverse is the item's newest in the database, whichever row is selected in
    // the grid. The two checks after it must pass before anything is deleted.
    const qint64 ultima = ObterUltimaPesagemItemRecebimento(item);
    if (ultima == 0) {
        msg::show(msg::Kind::Warning, tr("Atenção"), tr("Não existe pesagem a estornar!"));
        return;
    }
    if (VerificarMontagemEscalaAbate(ultima)) {
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate"));
        return;
    }
    if (VerificarLotesLiberadosFaturamento(item)) {
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("A pesagem não pode ser estornada. Lotes já liberados para o faturamento"));
        return;
    }
    EstornarUltimaPesagem(ultima);
}

// --- Pens -----------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_LoteAbateCurralAfterPost()
{
    // Both values are taken from the posted row before the write starts, so the lot gets the state
    // of that pen.
    const QVariant lote = m_curral->FieldByName(QStringLiteral("ID_LOTE_ABATE")).Value();
    const QVariant situacao = m_curral->FieldByName(QStringLiteral("SITUACAO")).Value();
    const bool gravou = gravaJunto(
        *m_curral, [this] { m_itens.Ordem().Guarda(OrdemRecebimento::Escrita::Curral); },
        [&](QSqlDatabase db) {
            // A pen not yet in a lot has no lot to update, and its own row is saved alone.
            // Otherwise ticking the box stores "R" in both the pen and the lot, and unticking it
            // stores "C".
            if (!db::isNullValue(lote))
                db::execute(db, kSituacaoLote,
                            {{QStringLiteral("situacao_lote"), situacao}, {QStringLiteral("id_lote_abate"), lote}});
        });
    if (gravou)
        AtualizaTotais();
}

// --- Species and breed ----------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::DBEdit1Exit()
{
    Dataset* q = MainTable();
    ConfereEspecieGado(q->FieldByName(QStringLiteral("Código Espécie")), q->FieldByName(QStringLiteral("Espécie")),
                       q->isEditing(), ui->LF_Especie->edit());
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::DBEdit5Exit()
{
    Dataset* q = MainTable();
    // The description below can be set only on a record in edit, so merely leaving the breed box
    // may open one. FormClose allows for such an edit by asking RegistroAlterado before it drops
    // the row's state.
    if (!q->isEditing())
        q->Edit();
    const QVariant descricao = BuscaCampo(QStringLiteral("talmo_pec.raca"), QStringLiteral("descricao"),
                                          QStringLiteral("codigo_raca"),
                                          q->FieldByName(QStringLiteral("CODIGO_RACA")).Value());
    // An unknown breed code blanks the description, so the name of the former breed does not stay
    // beside the new code.
    q->FieldByName(QStringLiteral("DESCRICAO_RACA"))
        .setValue(db::isNullValue(descricao) ? QString() : descricao.toString());
}

// --- Scale setup ----------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::b_ConfiguracaoClick()
{
    if (!ui->b_Configuracao->isEnabled())
        return;
    m_leitura->ConfiguraPortaSerial(this, LeituraBalanca::AposConfigurar::GravaConfiguracao);
}

// --- Leaving --------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::B_SairClick()
{
    // The item is saved before the weighing still being edited, and close comes last. If either
    // save is refused, the exception leaves here and the screen stays open.
    if (MainTable() && MainTable()->isEditing() && !ModoSomenteLeitura()) {
        ExecutaOnExit();
        Grava();
    }
    if (m_pesagem->isEditing())
        m_pesagem->Post();
    close();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::B_GravaClick()
{
    // Posted ahead of the item's save, so a refused or unauthorised weighing stops the save as
    // well.
    if (m_pesagem->isEditing())
        m_pesagem->Post();
    TF_DetailGrid5::B_GravaClick();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::FormClose(QCloseEvent* e)
{
    TF_DetailGrid5::FormClose(e);
    // The base class may refuse to close, and then the scale must stay connected because weighing
    // goes on.
    if (!e->isAccepted())
        return;
    m_leitura->Desconecta(true);
    // The head count was stored with each weighing; a "no" to saving the
    // item put the row on screen back to the count it had before.
    Dataset* item = MainTable();
    if (!item || !item->Active() || item->IsEmpty())
        return;
    // An edit that changed nothing holds only the count as it was read: it
    // is dropped so the row can show the stored one.
    if (item->isEditing() && !RegistroAlterado(item))
        item->Cancel();
    // The row still holds real changes. Reading the items again would lose them, so the count on
    // screen is left alone.
    if (item->isEditing() || item->UpdatesPending())
        return;
    const qint64 id = idItem();
    const QVariant gravada = db::selectValue(session::dataBase(), kLeQuantidadeItem,
                                             {{QStringLiteral("id_item_recebimento_gado"), id}});
    // Read from the database because another station may have weighed into the same item. If the
    // row already shows 12 and 12 is stored, the list is not read again.
    if (db::isNullValue(gravada) || db::toInt64(gravada) == item->FieldByName(QStringLiteral("Quantidade")).AsInteger())
        return;
    m_itens.AbreItens();
    // Puts the cursor back on the item just weighed after the list was reopened.
    item->Locate(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"), id);
}
