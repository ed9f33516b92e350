/*
 * Edits one item of a cattle receipt together with its split over pens and the slaughter lot
 * number of its order. The item row follows the base screen's save, while pen rows go to the
 * database as soon as they are posted or deleted, so the two can disagree and are compared on the
 * way out. Showing the screen reloads the pens for the current item, remembers the stored lot
 * number and finds out whether the item is frozen. Closing the screen or starting another item
 * settles a pending pen row, checks the head counts, writes a changed lot number and only then
 * lets the base class continue. A failed check throws msg::Abort, which skips the steps after it.
 */
#include "receiving/recebimentogadodetalherecebimentodetalhe.h"
#include "ui_recebimentogadodetalherecebimentodetalhe.h"

#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "receiving/itensrecebimento.h"
#include "db/core/transaction.h"
#include "receiving/ordemrecebimento.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// The item's pen allocations; CARCACA_PESAGEM counts the carcasses already
// weighed for the row's lot.
constexpr text::Literal kCurral(u"SELECT L.NUMERO_CURRAL AS \"Número Curral\",\n"
                                "       L.QUANTIDADE AS \"Quantidade\",\n"
                                "       L.QUANTIDADE_MORTO,\n"
                                "       L.QUANTIDADE_REJEITADO,\n"
                                "       L.QUANTIDADE_EMERGENCIA,\n"
                                "       L.OBSERVACAO AS \"Observação\",\n"
                                "       L.RASTREADO,\n"
                                "       L.SITUACAO,\n"
                                "       L.ID_LOTE_ABATE,\n"
                                "       L.ID_LOTE_ABATE_CURRAL,\n"
                                "       L.ID_ITEM_RECEBIMENTO_GADO,\n"
                                "       (SELECT COUNT(*) FROM TALMO_PEC.CARCACA_PESAGEM C\n"
                                "         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) AS CARCACA_PESAGEM\n"
                                "  FROM TALMO_PEC.LOTE_ABATE_CURRAL L\n"
                                " WHERE L.ID_ITEM_RECEBIMENTO_GADO = :ID_ITEM_RECEBIMENTO_GADO\n"
                                " ORDER BY L.ID_LOTE_ABATE_CURRAL");

// The placeholders :Número_Curral and :OLD_... are tied to the field names of kCurral, with an
// underscore where the alias has a space, so renaming an alias there means changing these
// statements too. CARCACA_PESAGEM is computed by the select and is written by none of them.
constexpr text::Literal kCurralInsert(
    u"INSERT INTO TALMO_PEC.LOTE_ABATE_CURRAL\n"
    "  (NUMERO_CURRAL, QUANTIDADE, OBSERVACAO, ID_LOTE_ABATE, ID_LOTE_ABATE_CURRAL, ID_ITEM_RECEBIMENTO_GADO,\n"
    "   SITUACAO, QUANTIDADE_MORTO, QUANTIDADE_REJEITADO, RASTREADO, QUANTIDADE_EMERGENCIA)\n"
    "VALUES (:Número_Curral, :Quantidade, :Observação, :ID_LOTE_ABATE, :ID_LOTE_ABATE_CURRAL, "
    ":ID_ITEM_RECEBIMENTO_GADO,\n"
    "        :SITUACAO, :QUANTIDADE_MORTO, :QUANTIDADE_REJEITADO, :RASTREADO, :QUANTIDADE_EMERGENCIA)");
// The item and slaughter lot ids are left out on purpose of the SET list's reach: editing a pen
// row changes its pen, counts, note and flags but never moves it to another item or lot.
constexpr text::Literal kCurralModify(
    u"UPDATE TALMO_PEC.LOTE_ABATE_CURRAL\n"
    "   SET NUMERO_CURRAL = :Número_Curral, QUANTIDADE = :Quantidade, OBSERVACAO = :Observação,\n"
    "       SITUACAO = :SITUACAO, QUANTIDADE_MORTO = :QUANTIDADE_MORTO,\n"
    "       QUANTIDADE_REJEITADO = :QUANTIDADE_REJEITADO, RASTREADO = :RASTREADO,\n"
    "       QUANTIDADE_EMERGENCIA = :QUANTIDADE_EMERGENCIA\n"
    " WHERE ID_LOTE_ABATE_CURRAL = :OLD_ID_LOTE_ABATE_CURRAL");
constexpr QLatin1StringView kCurralDelete("DELETE FROM TALMO_PEC.LOTE_ABATE_CURRAL\n"
                                          " WHERE ID_LOTE_ABATE_CURRAL = :OLD_ID_LOTE_ABATE_CURRAL");

// Every head put into the item's pens; a count left empty is none.
constexpr QLatin1StringView kTotalCurrais(
    "SELECT COALESCE(SUM(COALESCE(QUANTIDADE, 0) + COALESCE(QUANTIDADE_MORTO, 0)\n"
    "                  + COALESCE(QUANTIDADE_REJEITADO, 0) + COALESCE(QUANTIDADE_EMERGENCIA, 0)), 0)\n"
    "  FROM TALMO_PEC.LOTE_ABATE_CURRAL\n"
    " WHERE ID_ITEM_RECEBIMENTO_GADO = :id_item_recebimento_gado");

// The head count as stored, which can differ from the one in the item's dataset while that is
// being edited.
constexpr QLatin1StringView kQuantidadeGravada("SELECT QUANTIDADE FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO\n"
                                               " WHERE ID_ITEM_RECEBIMENTO_GADO = :id_item_recebimento_gado");

// An order may have several lots; sorting by id keeps the row order stable between readings.
constexpr QLatin1StringView kNumeroLote("SELECT numero_lote FROM talmo_pec.lote_abate\n"
                                        " WHERE id_ordem_compra_gado = :id_ordem_compra_gado\n"
                                        " ORDER BY id_lote_abate");
// Writes the same number to every lot of the order, so afterwards it no longer matters which lot
// numeroLote() reads.
constexpr QLatin1StringView kAtualizaNumeroLote("UPDATE talmo_pec.lote_abate SET numero_lote = :numero_lote\n"
                                                " WHERE id_ordem_compra_gado = :id_ordem_compra_gado");
// Carcasses know only their lot, so the order is reached through lote_abate.
constexpr QLatin1StringView kCarcacaOrdem("SELECT 1 FROM talmo_pec.carcaca_pesagem c\n"
                                          "  JOIN talmo_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate\n"
                                          " WHERE l.id_ordem_compra_gado = :id_ordem_compra_gado");
// The company is taken from the order itself, not from the session. The text becomes the heading
// of the pen column.
constexpr QLatin1StringView kLocalRecebimento(
    "SELECT p.local_recebimento_animais\n"
    "  FROM talmo_pec.parametros p\n"
    "  JOIN talmo_pec.ordem_compra_gado o ON o.codigo_empresa = p.codigo_empresa\n"
    " WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado");
// A flag left null on the order counts as 0, so a new pen row starts unchecked.
constexpr QLatin1StringView kRastreado("SELECT COALESCE(o.rastreado, 0) FROM talmo_pec.ordem_compra_gado o\n"
                                       " WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado");
constexpr QLatin1StringView kSituacaoLote("UPDATE talmo_pec.lote_abate SET situacao_lote = :situacao\n"
                                          " WHERE id_lote_abate = :id_lote_abate");

// These names must equal the select's column aliases, as both the fields and the grid columns are
// found by them.
constexpr text::Literal kCampoCurral(u"Número Curral");
constexpr QLatin1StringView kCampoRastreado("RASTREADO");
constexpr text::Literal kCampoObservacao(u"Observação");

// A null field matches no name, which lets callers pass the result of a column lookup directly.
bool ehCampo(const Field* campo, const QString& nome)
{
    return campo && campo->FieldName().compare(nome, Qt::CaseInsensitive) == 0;
}

// The pen grid: typed into in place while the screen allows it; the
// traceability flag is a check box (1 checked, anything else unchecked).
class GradeCurrais : public DatasetModel {
public:
    // The permission is a function asked on each call of flags(), so the grid follows the screen's
    // state when it is frozen or released without the model being rebuilt.
    GradeCurrais(Dataset* q, std::function<bool()> permite, QObject* parent)
        : DatasetModel(q, parent), m_permite(std::move(permite))
    {
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = DatasetModel::flags(index);
        const Field* campo = fieldAt(index.column());
        if (!campo || !m_permite())
            return f;
        // The flag column gains a check box and the others gain an editor, not both: a text editor
        // on the flag would have nothing to show, since data() returns no text for it.
        return f | (ehCampo(campo, kCampoRastreado) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Field* campo = fieldAt(index.column());
        if (campo && index.isValid()) {
            // Read by row number and not through the field's current value, so painting other rows
            // does not depend on which record is current.
            const QVariant v = dataset()->value(index.row(), campo->Index());
            if (ehCampo(campo, kCampoRastreado)) {
                if (role == Qt::CheckStateRole)
                    return marcado(v) ? Qt::Checked : Qt::Unchecked;
                // Without this the raw number would be drawn next to the check box.
                if (role == Qt::DisplayRole || role == Qt::EditRole)
                    return {};
            } else if (role == Qt::EditRole) {
                // Edited as plain text (no grouping), so the editor is a
                // line edit whatever the column's type.
                return db::isNullValue(v) ? QString() : campo->displayText(v);
            }
        }
        return DatasetModel::data(index, role);
    }

    // Puts the typed value into the dataset's row, which stays in edit or insert until something
    // posts it; nothing reaches the table here. False means that the value was not taken.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        Field* campo = fieldAt(index.column());
        // The flags are asked again here, so a value arriving after the screen froze is turned
        // away even if its editor was opened before.
        if (!campo || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            return false;
        // Stays null when the text is blank, so clearing a count stores null, which kTotalCurrais
        // adds up as zero.
        QVariant novo;
        if (ehCampo(campo, kCampoRastreado)) {
            // The flag is accepted only as a check state; other roles are ignored for it.
            if (role != Qt::CheckStateRole)
                return false;
            novo = value.toInt() == Qt::Checked ? 1 : 0;
        } else {
            if (role != Qt::EditRole)
                return false;
            const QString texto = value.toString().trimmed();
            if (!texto.isEmpty()) {
                if (ehCampo(campo, kCampoObservacao)) {
                    novo = texto;
                } else {
                    bool ok = false;
                    // Apart from the note, the typed columns take whole numbers. The conversion
                    // ignores the locale and accepts no grouping: "1205" gives 1205, while "1.205"
                    // and "12a" are refused.
                    const qlonglong n = texto.toLongLong(&ok);
                    if (!ok) {
                        // Reported on the spot and not thrown, because setData is called from the
                        // view's event handling, which an exception must not cross.
                        session::reportException(std::make_exception_ptr(ConversionError(texto)));
                        return false;
                    }
                    novo = n;
                }
            }
        }
        // Set to true as the last step of the guarded block, so it remains false if moving,
        // editing or assigning fails midway.
        bool feito = false;
        session::guarded([&] {
            // Field::setValue acts on the current record, so the dataset has to stand on the
            // edited row before the assignment.
            if (currentRow() != index.row())
                setCurrentRow(index.row());
            Dataset* q = dataset();
            // Only a row at rest is switched to edit; one being inserted keeps its insert state
            // and is later written with kCurralInsert.
            if (q->State() == Dataset::dsBrowse)
                q->Edit();
            campo->setValue(novo);
            feito = true;
        });
        return feito;
    }

private:
    static bool marcado(const QVariant& v) { return !db::isNullValue(v) && db::toInt64(v) == 1; }
    std::function<bool()> m_permite;
};

} // namespace

// The items object is held by reference and must outlive the screen. The pen dataset and its grid
// model are created with the screen as parent, which is why they are plain pointers.
TF_RecebimentoGadoDetalheRecebimentoDetalhe::TF_RecebimentoGadoDetalheRecebimentoDetalhe(QWidget* dono,
                                                                                         ItensRecebimento& itens)
    : TF_DetailGrid5(dono), ui(std::make_unique<Ui::TF_RecebimentoGadoDetalheRecebimentoDetalhe>()), m_itens(itens)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimentoDetalhe"));
    m_curral = new Dataset(session::dataBase(), kCurral, this);
    m_curral->setObjectName(QStringLiteral("Q_Curral"));
    // Each pen row is written when it is posted or deleted, not with the
    // item's save.
    m_curral->setCachedUpdates(false);
    m_curral->setUpdateSql(kCurralInsert, kCurralModify, kCurralDelete);
    // The post sequence is the guard in BeforePost, the row's own statement, then the lot's
    // situation in AfterPost. A guard that throws stops the write.
    m_curral->AfterInsert = [this](Dataset&) { Q_CurralAfterInsert(); };
    m_curral->AfterPost = [this](Dataset&) { Q_CurralAfterPost(); };
    // A pen row is a write of the order's data: the order's guard first.
    m_curral->BeforePost = [this](Dataset&) { m_itens.Ordem().Guarda(OrdemRecebimento::Escrita::Curral); };
    m_curral->BeforeDelete = [this](Dataset&) { m_itens.Ordem().Guarda(OrdemRecebimento::Escrita::Curral); };
    // Keeps the delete button in step with the row the cursor is on.
    m_curral->AfterScroll = [this](Dataset&) { Q_CurralAfterScroll(); };
    m_dsCurral = new GradeCurrais(
        m_curral, [this] { return !congelado(); }, this);
    m_dsCurral->setObjectName(QStringLiteral("DS_Curral"));

    // The members of ui are usable only after this call, so the wiring below has to stay after it.
    setupClientArea(*ui);

    // The species name is the item's own field (DBEdit2), filled by the
    // species check; the code field shows no second description.
    ui->LF_Especie->label()->hide();
    ui->LF_Especie->OnExit = [this](QWidget*) { DBEdit1Exit(); };
    ui->LF_Raca->OnExit = [this](QWidget*) { DBEdit5Exit(); };

    ui->DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    session::on(ui->SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    session::on(ui->b_alteraAlocacao, &QToolButton::clicked, this, [this] { b_alteraAlocacaoClick(); });
    session::on(ui->SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    usaPopupMenu2(ui->DBGrid1);
    // The popup entries forward to the buttons, so a button's enabled state and its handler rule
    // both ways of giving the command.
    const QList<QPair<QAction*, QToolButton*>> menu = {
        {Adiciona1(), ui->SpeedButton4}, {Modifica1(), ui->b_alteraAlocacao}, {Exclui1(), ui->SpeedButton7}};
    for (const auto& [acao, botao] : menu)
        session::on(acao, &QAction::triggered, this, [botao](bool) {
            if (botao->isEnabled())
                botao->click();
        });

    // Named with its class because virtual dispatch does not reach derived classes from a
    // constructor. It needs m_dsCurral, whose columns it sets, so it comes last.
    TF_RecebimentoGadoDetalheRecebimentoDetalhe::retranslateUi();
}

TF_RecebimentoGadoDetalheRecebimentoDetalhe::~TF_RecebimentoGadoDetalheRecebimentoDetalhe() = default;

// Runs again from FormShow when the company's name for the pen place changes, since that name is
// part of the column headings.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Itens do Recebimento Gado"));
    ui->LF_Especie->button()->setToolTip(tr("Pesquisa Espécie de Gado"));
    ui->LF_Raca->button()->setToolTip(tr("Pesquisa Raça"));
    m_dsCurral->setColumns({{kCampoCurral, m_local.isEmpty() ? tr("Local") : m_local},
                            {QStringLiteral("Quantidade"), tr("Vivos")},
                            {QStringLiteral("QUANTIDADE_MORTO"), tr("Mortos")},
                            {QStringLiteral("QUANTIDADE_REJEITADO"), tr("Rejeitados")},
                            {QStringLiteral("QUANTIDADE_EMERGENCIA"), tr("Emergência")},
                            {kCampoObservacao, tr("Observação")},
                            {kCampoRastreado, tr("Rastreado")}});
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = ui->LF_Raca->edit();
}

// --- Helpers ------------------------------------------------------------------------

qint64 TF_RecebimentoGadoDetalheRecebimentoDetalhe::ordem() const
{
    // The receipt being shown decides the order; the order screen's own id serves only when there
    // is no open receipt row or its order number is null.
    const Dataset* r = m_itens.Ordem().Q_Recebimento();
    if (r && r->Active() && !r->IsEmpty()) {
        const QVariant v = r->FieldByName(QStringLiteral("Número Ordem")).Value();
        if (!db::isNullValue(v))
            return db::toInt64(v);
    }
    return m_itens.Ordem().IdOrdemCompraGado();
}

// True for an insert as well as an edit, and false while no table is attached.
bool TF_RecebimentoGadoDetalheRecebimentoDetalhe::editandoItem() const
{
    const Dataset* q = MainTable();
    return q && q->isEditing();
}

bool TF_RecebimentoGadoDetalheRecebimentoDetalhe::editandoCurral() const { return m_curral->isEditing(); }

// One rule for both reasons not to change anything: a closed slaughter schedule and read-only
// mode. The first is refreshed by FormShow, so the answer is current only after that.
bool TF_RecebimentoGadoDetalheRecebimentoDetalhe::congelado() const { return m_escalaFechada || ModoSomenteLeitura(); }

// Lacking parameters, whether closed, empty or without the column, count as not manual, so the lot
// number is then neither opened for typing nor written.
bool TF_RecebimentoGadoDetalheRecebimentoDetalhe::loteManual() const
{
    const Dataset* p = m_itens.Ordem().Q_Parametro();
    if (!p || !p->Active() || p->IsEmpty())
        return false;
    const Field* f = p->FindField(QStringLiteral("tipo_lote_abate"));
    return f && f->AsString().trimmed() == QLatin1String("M");
}

// Zero stands for both no lot and a lot without a number, the same value loteDigitado() gives for
// an empty box, so an untouched box is not taken for a change.
qint64 TF_RecebimentoGadoDetalheRecebimentoDetalhe::numeroLote() const
{
    const QVariant v = db::selectValue(session::dataBase(), kNumeroLote,
                                       {{QStringLiteral("id_ordem_compra_gado"), ordem()}});
    return db::isNullValue(v) ? 0 : db::toInt64(v);
}

// Throws ConversionError on text that is not a whole number, so a caller stops before writing.
// With "." as separator, "1.205" becomes "1205" and then 1205; "12x" throws.
qint64 TF_RecebimentoGadoDetalheRecebimentoDetalhe::loteDigitado() const
{
    const QString texto = ui->E_NumeroLote->text().trimmed();
    if (texto.isEmpty())
        return 0;
    // A whole number, shown with its thousands grouped ("1.205").
    QString digitos = texto;
    digitos.remove(format::settings().thousandSeparator);
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    if (!ok)
        throw ConversionError(texto);
    return n;
}

// What is shown here is read back by loteDigitado(), so the format must stay a whole number with
// the separator that method strips.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::mostraLote(qint64 numero)
{
    ui->E_NumeroLote->setText(format::formatNumber(QStringLiteral("###,##0"), Decimal(numero)));
}

// A negative column means staying in the current one. With no current cell the view reports column
// -1, which becomes 0. With no current row the grid gets the focus and no cell is chosen.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::focaGrade(int coluna)
{
    QTableView* grade = ui->DBGrid1;
    grade->setFocus(Qt::OtherFocusReason);
    const int linha = m_dsCurral->currentRow();
    if (linha < 0)
        return;
    const int c = coluna >= 0 ? coluna : std::max(grade->currentIndex().column(), 0);
    grade->setCurrentIndex(m_dsCurral->index(linha, c));
}

// Works on the view, while the model's flags() refuses changes by itself; the triggers keep
// editors from being opened at all.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::habilitaGrade(bool habilita)
{
    ui->DBGrid1->setEditTriggers(habilita ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                         | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
}

// --- Show -------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    const qint64 idOrdem = ordem();
    const db::Params porOrdem = {{QStringLiteral("id_ordem_compra_gado"), idOrdem}};

    // A pen row still pending from the previous showing is written before the list is closed and
    // reloaded for another item.
    if (editandoCurral())
        postaCurral();
    // The parameter is changed between Close and Open so that the query runs again with the id of
    // the item now shown.
    m_curral->Close();
    m_curral->setParam(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"),
                       MainTable()->FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).Value());
    m_curral->Open();

    // Once a carcass of the order is weighed its lot number is settled.
    const bool carcacas = db::exists(session::dataBase(), kCarcacaOrdem, porOrdem);
    // The number can be typed only when the company numbers lots by hand and no carcass of the
    // order has been weighed.
    ui->E_NumeroLote->setEnabled(!carcacas && loteManual());

    const QString local = db::selectValue(session::dataBase(), kLocalRecebimento, porOrdem).toString().trimmed();
    if (local != m_local) {
        m_local = local;
        retranslateUi();
    }

    // The baseline for the change test on leaving: the lot number is written only when the typed
    // value differs from this one.
    m_loteOld = numeroLote();
    mostraLote(m_loteOld);

    // A closed slaughter lot leaves the item to be looked at only.
    m_escalaFechada = m_itens.Ordem().VerificaExisteEscalaAbate();
    // Set in both directions, because the same screen may be shown later for an order whose
    // schedule is open.
    for (QWidget* w : {static_cast<QWidget*>(ui->LF_Raca), static_cast<QWidget*>(ui->LF_Especie),
                       static_cast<QWidget*>(ui->DBEdit3)})
        w->setEnabled(!m_escalaFechada);
    if (m_escalaFechada) {
        ui->E_NumeroLote->setEnabled(false);
        B_Novo()->setEnabled(false);
        syncMenuItems();
    }
    ui->SpeedButton4->setEnabled(!m_escalaFechada);
    ui->b_alteraAlocacao->setEnabled(!m_escalaFechada);
    habilitaGrade(!m_escalaFechada);
    // Opening the pens may already have run this with the freeze state of the previous showing, so
    // it is repeated now that m_escalaFechada is current.
    Q_CurralAfterScroll();
}

// --- Species and breed ----------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::DBEdit1Exit()
{
    Dataset* q = MainTable();
    ConfereEspecieGado(q->FieldByName(QStringLiteral("Código Espécie")), q->FieldByName(QStringLiteral("Espécie")),
                       editandoItem(), ui->LF_Especie->edit(), &canTakeFocus);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::DBEdit5Exit()
{
    Dataset* q = MainTable();
    // A field can be set only in edit or insert; an item being inserted is left as it is.
    if (!editandoItem())
        q->Edit();
    // The description is copied into the item's row and has to be looked up again each time the
    // code changes.
    q->FieldByName(QStringLiteral("DESCRICAO_RACA"))
        .setValue(BuscaCampo(QStringLiteral("talmo_pec.raca"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_raca"), q->FieldByName(QStringLiteral("CODIGO_RACA")).Value()));
}

// --- Pens -----------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SpeedButton4Click()
{
    if (!ui->SpeedButton4->isEnabled())
        return;
    // The item must be stored before pens can point at it. A check that
    // refuses it has said why already; anything else (a database error)
    // goes on to the error dialog.
    try {
        // The pending exit checks run before the save, so a value still in the focused box is
        // checked and can stop it.
        ExecutaOnExit();
        Grava();
    } catch (const msg::Abort&) {
        return;
    }
    MainTable()->Edit();
    // Append runs Q_CurralAfterInsert, which copies the item's id into the pen row, so the item
    // must be stored and current by now.
    m_curral->Append();
    focaGrade(m_dsCurral->columnOf(kCampoCurral));
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::b_alteraAlocacaoClick()
{
    if (!ui->b_alteraAlocacao->isEnabled() || m_curral->IsEmpty())
        return;
    // No save of the item is needed here: an existing pen row implies a stored item.
    m_curral->Edit();
    focaGrade(-1);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SpeedButton7Click()
{
    if (!ui->SpeedButton7->isEnabled())
        return;
    // An item still being inserted is stored and put back into edit before anything is deleted
    // beneath it.
    if (MainTable()->State() == Dataset::dsInsert) {
        Grava();
        MainTable()->Edit();
    }
    if (m_curral->IsEmpty())
        return;
    if (!msg::confirm(IDS_0()))
        return;
    // Written at once, with its slaughter lot, under the order's lock.
    db::Transaction tx(session::dataBase());
    // The guard in BeforeDelete runs inside the transaction; if it throws, commit is not reached.
    m_curral->Delete();
    tx.commit();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::postaCurral()
{
    // Written at once, with its slaughter lot, under the order's lock.
    db::Transaction tx(session::dataBase());
    // Post brings the guard, the row's statement and the lot's situation into this one
    // transaction, so commit covers them together.
    m_curral->Post();
    tx.commit();
}

// Fills what the user does not type: the key from the sequence, the owning item, the initial
// situation and the order's traceability flag. Dead, rejected and emergency counts start at 0; the
// pen and the live count stay empty for typing.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::Q_CurralAfterInsert()
{
    Dataset& q = *m_curral;
    q.FieldByName(QStringLiteral("ID_LOTE_ABATE_CURRAL"))
        .setValue(ProximoSequencial(QStringLiteral("talmo_pec.sq_lote_abate_curral")));
    q.FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"))
        .setValue(MainTable()->FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).Value());
    q.FieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("C"));
    for (const char* campo : {"QUANTIDADE_MORTO", "QUANTIDADE_REJEITADO", "QUANTIDADE_EMERGENCIA"})
        q.FieldByName(QLatin1String(campo)).setValue(0);
    q.FieldByName(kCampoRastreado)
        .setValue(
            db::selectValue(session::dataBase(), kRastreado, {{QStringLiteral("id_ordem_compra_gado"), ordem()}}));
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::Q_CurralAfterPost()
{
    // The row itself is written by its post; its slaughter lot follows the
    // row's situation.
    const QVariant lote = m_curral->FieldByName(QStringLiteral("ID_LOTE_ABATE")).Value();
    // A pen row not yet tied to a lot has no situation to pass on.
    if (db::isNullValue(lote))
        return;
    db::execute(session::dataBase(), kSituacaoLote,
                {{QStringLiteral("situacao"), m_curral->FieldByName(QStringLiteral("SITUACAO")).Value()},
                 {QStringLiteral("id_lote_abate"), lote}});
}

// A row can be deleted only while the item is not frozen and its lot has no weighed carcass: a
// count of 0 enables the button, 3 disables it. The count dates from when the pens were loaded.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::Q_CurralAfterScroll()
{
    bool permite = !congelado() && !m_curral->IsEmpty();
    if (permite) {
        const Field* carcacas = m_curral->FindField(QStringLiteral("CARCACA_PESAGEM"));
        permite = !carcacas || carcacas->AsInteger() <= 0;
    }
    ui->SpeedButton7->setEnabled(permite);
}

// --- Lot number ---------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::atualizarNumeroLote()
{
    if (!loteManual())
        return;
    // Parsed before the update, so an invalid text throws with nothing written. An empty box
    // writes 0.
    const qint64 numero = loteDigitado();
    db::execute(session::dataBase(), kAtualizaNumeroLote,
                {{QStringLiteral("numero_lote"), numero}, {QStringLiteral("id_ordem_compra_gado"), ordem()}});
    // Moved only after the update succeeded; had it failed, the typed number would still count as
    // changed at the next attempt.
    m_loteOld = numero;
}

// --- Leaving the item ---------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::verificaCurrais()
{
    // The pending row must be settled first, because the total below is summed from the table and
    // does not see unposted values.
    if (editandoCurral()) {
        // A pen row the user chose not to keep is dropped here: left
        // pending it would be written later, under whatever item the
        // screen shows next.
        if (msg::confirm(tr("Existem alterações pendentes na Alocação de Currais! Deseja gravar? ")))
            postaCurral();
        else
            m_curral->Cancel();
    }
    // Nothing can be changed here: holding the screen open would trap the
    // user.
    if (congelado() || !MainTable() || !MainTable()->Active())
        return;
    // Brings text still in a bound editor into the record, so the comparison uses the count just
    // typed.
    if (editandoItem())
        DS_MainTable()->UpdateRecord();
    const QVariant total = db::selectValue(
        session::dataBase(), kTotalCurrais,
        {{QStringLiteral("id_item_recebimento_gado"),
          MainTable()->FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).Value()}});
    const qint64 quantidade = MainTable()->FieldByName(QStringLiteral("Quantidade")).AsInteger();
    // Equal is allowed: with 40 received, pens holding 37 live, 2 dead and 1 rejected pass, and
    // one more head is refused. Pens may also hold fewer than were received.
    if (quantidade >= db::toInt64(total))
        return;
    msg::error(tr("A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!"));
    if (MainTable()->State() == Dataset::dsInsert) {
        Grava();
        MainTable()->Edit();
    }
    focaGrade(-1);
    // Throws, so the callers neither write the lot number nor go on to the new item or the
    // closing.
    msg::abort();
}

namespace {
// Moves the focus to the breed code so the field being left runs its exit
// check; a refusal keeps the focus where it was and stops the action (its
// message has been shown).
void focaRaca(TLookupField* raca, QWidget* janela)
{
    QWidget* codigo = raca->edit();
    // With the focus already on the breed code there is no other field to leave, and a box that
    // cannot take focus cannot be used to trigger the check.
    if (!TF_Global_Form5::canTakeFocus(codigo) || janela->focusWidget() == codigo)
        return;
    codigo->setFocus(Qt::OtherFocusReason);
    // Focus found elsewhere means that the exit check took it back. This is judged only in the
    // active window, where focus changes take effect at once.
    if (janela->isActiveWindow() && janela->focusWidget() != codigo)
        msg::abort();
}
} // namespace

// The base save runs only after the field being left has passed its exit check.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::B_GravaClick()
{
    focaRaca(ui->LF_Raca, this);
    TF_DetailGrid5::B_GravaClick();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::B_NovoClick()
{
    // The pens of the item being left are checked before it is saved, as
    // when the screen closes.
    verificaCurrais();
    // Done before the base class moves on, while the receipt and the typed number still belong to
    // the item being left.
    if (loteDigitado() != m_loteOld)
        atualizarNumeroLote();
    TF_DetailGrid5::B_NovoClick();
    // Read again from the database, so that the box and the baseline start equal for the new item.
    m_loteOld = numeroLote();
    mostraLote(m_loteOld);
}

// The order matters: exit check, pens against the typed count, lot number, then the base class
// with its own question about saving, and last the pens against what was really stored.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::FormClose(QCloseEvent* e)
{
    focaRaca(ui->LF_Raca, this);
    verificaCurrais();
    // When frozen, the text is not even parsed, so nothing in that box can keep the user from
    // leaving.
    if (!congelado() && loteDigitado() != m_loteOld)
        atualizarNumeroLote();
    TF_DetailGrid5::FormClose(e);
    // The pens were checked against the count typed; answered "No", the
    // item keeps its stored count, which the pens (written as they were
    // typed) may now exceed.
    if (e->isAccepted())
        verificaCurraisGravados();
}

// Repeats the pen check on stored values only. With 40 stored, 50 typed and 45 in pens,
// verificaCurrais() passes because 50 covers 45; if the edit is then dropped, 40 is less than 45
// and closing is stopped.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::verificaCurraisGravados()
{
    if (congelado() || ModoSomenteLeitura() || !MainTable() || !MainTable()->Active() || MainTable()->IsEmpty())
        return;
    const QVariant id = MainTable()->FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).Value();
    if (db::isNullValue(id))
        return;
    const QVariant gravada = db::selectValue(session::dataBase(), kQuantidadeGravada,
                                             {{QStringLiteral("id_item_recebimento_gado"), id}});
    // An item never stored has no pens either (adding one stores it first).
    if (db::isNullValue(gravada))
        return;
    const QVariant total = db::selectValue(session::dataBase(), kTotalCurrais,
                                           {{QStringLiteral("id_item_recebimento_gado"), id}});
    if (db::toInt64(gravada) >= db::toInt64(total))
        return;
    msg::error(tr("A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!"));
    // The screen stays open on the stored item, ready to be corrected.
    if (MainTable()->State() == Dataset::dsBrowse)
        Altera();
    focaGrade(-1);
    msg::abort();
}
