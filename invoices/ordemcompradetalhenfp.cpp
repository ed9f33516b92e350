/*
 * Edits one producer invoice of a cattle order: a header row, its items, its sanitary certificates
 * and a permit block, tied together by m_idNotaFiscalProdutor. The constructor wires dataset
 * events and widget exits; FormShow then opens the child queries and decides whether the screen is
 * locked. Field exits fill in the header columns that follow from a code, and
 * Q_NotaFiscalBeforePost checks the row again before it is stored. The header must be saved before
 * item work starts, because an item's post rewrites the header totals and discarding an item
 * reverts the header. Closing or starting a new invoice compares the item sum with the stored
 * total.
 */
#include "invoices/ordemcompradetalhenfp.h"
#include "db/core/transaction.h"
#include "ui_ordemcompradetalhenfp.h"

#include "db/routines/configuracao.h"
#include "invoices/blocogta.h"

#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "invoices/notafiscalprodutor.h"
#include "invoices/propriedaderural.h"
#include "invoices/ordemcompradetalhenfpitem.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

// The most recently constructed screen; the destructor resets it when it still points at the
// instance being destroyed.
TF_OrdemCompraDetalheNFP* F_OrdemCompraDetalheNFP = nullptr;

namespace {

// DBLookupComboBox1CloseUp turns these codes into ESPECIE: 5 gives NFe, 6 gives NF, 7 gives GTA
// and the others NFP. The code is not the model number in the label (5 is model 55, 6 is model
// 01), so a row added here needs its own branch there or it is saved as NFP.
constexpr text::Literal kModelos(
    u"SELECT 1 AS modelo_documento_fiscal, '1B - Nota Fiscal Avulsa' AS descricao_documento_fiscal FROM dual\n"
    "UNION ALL SELECT 4, '04 - Nota Fiscal de Produtor' FROM dual\n"
    "UNION ALL SELECT 5, '55 - Nota Fiscal Eletrônica' FROM dual\n"
    "UNION ALL SELECT 6, '01 - Nota Fiscal Modelo 1' FROM dual\n"
    "UNION ALL SELECT 7, 'GTA - Guia Trânsito Animal' FROM dual");

// A row here means the order has a closed settlement, and FormShow then locks the screen. In SQL a
// null cancelado does not satisfy "<> 1", so such a settlement does not lock it.
constexpr QLatin1StringView kConsultaAcerto("SELECT a.encerrado FROM talmo_pec.acerto a\n"
                                            " WHERE a.id_ordem_compra_gado = :id_ordem_compra_gado\n"
                                            "   AND encerrado = 1 AND cancelado <> 1");

// Ends up in m_itensParametro; the value 1 lets SpeedButton7Click generate the items of an invoice
// that has none.
constexpr QLatin1StringView kParametro("SELECT itens_recebido_automatico FROM talmo_pec.parametros\n"
                                       " WHERE codigo_empresa = :codigo_empresa");

// The tax type of the operation for the property's region; %1 is the city
// column the property's CEP is joined by.
QString sqlTributacao(const QString& colunaCidade)
{
    // A column name cannot be a bound parameter, so it is pasted into the text and must be a fixed
    // identifier from the code. The joins are inner ones: a property whose CEP, city, state or tax
    // group is absent gives no row at all. TRIM on both region codes keeps padding from spoiling
    // the match.
    return QStringLiteral("SELECT sit.codigo_tipo_tributacao\n"
                          "  FROM talmo_pec.propriedade_rural p\n"
                          "  JOIN talmo_fin.cep cep ON p.cep = cep.cep\n"
                          "  JOIN talmo_fin.cidade cid ON cep.codigo_cidade = cid.%1\n"
                          "  JOIN talmo_mat.estado est ON cid.uf = est.uf\n"
                          "  JOIN talmo_ven.item_grupo_icms i ON TRIM(est.codigo_regiao_uf) = TRIM(i.destino)\n"
                          "  JOIN talmo_pec.parametros a ON a.sequencial_grupo_icms = i.sequencial_grupo_icms\n"
                          "  JOIN talmo_fis.situacao_tributaria sit ON i.codigo_situacao_tributaria = "
                          "sit.codigo_situacao_tributaria\n"
                          " WHERE p.id_propriedade_rural = :id_propriedade_rural\n"
                          "   AND a.codigo_empresa = :codigo_empresa\n"
                          "   AND i.codigo_natureza_operacao = :codigo_natureza_operacao")
        .arg(colunaCidade);
}

// DBEdit2Exit reads column 0 as the name and column 1 as the entity id, so the order of the select
// list matters. An entity that exists but has no relationship of type 5 gives no row and is
// refused as a producer.
constexpr QLatin1StringView kProdutor(
    "SELECT /*PRG# 3363*/ E.Nome, E.Id_Entidade FROM TALMO_VEN.RELACIONAMENTO_ENTIDADE R, TALMO_VEN.ENTIDADE E, "
    "TALMO_VEN.TIPO_ENTIDADE T \n"
    " WHERE T.CODIGO_TIPO_ENTIDADE = 5\n"
    "   AND R.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE\n"
    "   AND R.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "   AND E.CODIGO_ENTIDADE = :codigo");

// The text must end inside its WHERE clause: Q_NotaFiscalBeforePost appends one more AND to test a
// given property, so an ORDER BY added here would break that query.
constexpr QLatin1StringView kPropriedadeDoProdutor(
    "SELECT P.ID_PROPRIEDADE_RURAL FROM TALMO_VEN.RELACIONAMENTO_ENTIDADE R, TALMO_VEN.ENTIDADE E, "
    "TALMO_VEN.TIPO_ENTIDADE T,\n"
    "       TALMO_PEC.PROPRIEDADE_RURAL P\n"
    " WHERE T.CODIGO_TIPO_ENTIDADE = 5\n"
    "   AND R.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE\n"
    "   AND R.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "   AND E.CODIGO_ENTIDADE = :codigo\n"
    "   AND P.ID_ENTIDADE = E.ID_ENTIDADE");

// Outer joins keep the property's row even when its producer, CEP, city or state is absent; the
// agency code or the document is then null, and the key check handles that. A null
// utiliza_cnpj_sefaz falls to the ELSE branch and yields cpf_cnpj.
constexpr QLatin1StringView kDocumentoSefaz(
    "SELECT est.codigo_orgao_sefaz,\n"
    "       CASE WHEN pc.utiliza_cnpj_sefaz = 1 THEN pc.cnpj ELSE pc.cpf_cnpj END AS documento\n"
    "  FROM talmo_pec.propriedade_rural p\n"
    "  LEFT JOIN talmo_pec.pecuarista pc ON pc.id_entidade = p.id_entidade\n"
    "  LEFT JOIN talmo_fin.cep cep ON p.cep = cep.cep\n"
    "  LEFT JOIN talmo_fin.cidade cid ON cep.codigo_cidade = cid.id_cidade\n"
    "  LEFT JOIN talmo_mat.estado est ON cid.uf = est.uf\n"
    " WHERE p.id_propriedade_rural = :id_propriedade_rural");

// The number has to be registered for the supplier that shares the invoice's entity, so one
// belonging to a different supplier is not found. buscaTimbrado reads columns 0 and 2 by position.
constexpr QLatin1StringView kTimbrado(
    " SELECT c.id_controle_timbrado, c.numero_timbrado, c.data_validade FROM talmo_fis.controle_timbrado c, "
    "talmo_mat.fornecedor f \n"
    " WHERE c.codigo_fornecedor = f.codigo_fornecedor\n"
    "   AND f.id_entidade = :id_entidade\n"
    "   AND c.numero_timbrado = :numero_timbrado");

// A text that must be a whole number, as the key check reads the series and
// the number: anything else is the conversion error the user sees.
int inteiro(const QVariant& v)
{
    // Null becomes an empty text, which toInt refuses, so a series left empty raises the error
    // instead of passing as 0. For example, " 12 " gives 12, while "", "12A" and "3000000000"
    // (beyond int) throw.
    const QString t = db::isNullValue(v) ? QString() : v.toString().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw ConversionError(t);
    return n;
}

// The certificate grid: the number column takes typing while the screen
// allows it (the other grids are never edited in place).
class GradeAtestados : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    // The model's half of the switch; the grid's edit triggers are the other half, and
    // editaAtestados sets the two together.
    void setEditavel(bool on) { m_editavel = on; }

    // Adds the editable flag to whatever the base class grants, for the number column alone. The
    // test on campo covers a column that has no field behind it.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = DatasetModel::flags(index);
        const Field* campo = fieldAt(index.column());
        if (m_editavel && campo
            && campo->FieldName().compare(QLatin1String("NUMERO_ATESTADO"), Qt::CaseInsensitive) == 0)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Asks flags() again, so a write that arrives while the grid is closed for typing is refused
    // here too.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        // Stays false when an exception leaves the lambda early, which tells the view that the
        // text was not taken.
        bool feito = false;
        session::guarded([&] {
            Dataset* q = dataset();
            // The field write below goes to the dataset's current record. Without this move, text
            // typed on row 3 while the cursor is on row 1 would land on row 1.
            if (currentRow() != index.row())
                setCurrentRow(index.row());
            // A row already being inserted or edited keeps its state; a browsed one must enter
            // edit before its field is written.
            if (q->State() == Dataset::dsBrowse)
                q->Edit();
            // Blank text is stored as null, so "   " leaves the number empty and
            // Q_AtestadoSanitarioBeforePost stops the post.
            const QString texto = value.toString().trimmed();
            fieldAt(index.column())->setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
            feito = true;
        });
        return feito;
    }

private:
    bool m_editavel = false;
};

} // namespace

// The order of the steps matters: datasets and models come first, then the widgets, then the exits
// and menus that use those widgets, and the texts last. The header is opened near the end, when
// its event handlers are in place.
TF_OrdemCompraDetalheNFP::TF_OrdemCompraDetalheNFP(QWidget* parent)
    : TF_DetailGrid5(parent), ui(std::make_unique<Ui::TF_OrdemCompraDetalheNFP>())
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheNFP"));
    F_OrdemCompraDetalheNFP = this;
    const QSqlDatabase db = session::dataBase();

    m_notaFiscal = notafiscal::criaNotaFiscal(db, this);
    // m_codigoEmpresa is read when the query opens, not here, so a company set after construction
    // takes effect at the next open.
    m_notaFiscal->BeforeOpen = [this](Dataset& q) { notafiscal::aplicaFormatos(q, m_codigoEmpresa); };
    m_notaFiscal->AfterInsert = [this](Dataset&) { Q_NotaFiscalAfterInsert(); };
    m_notaFiscal->BeforePost = [this](Dataset&) { Q_NotaFiscalBeforePost(); };
    m_notaFiscal->BeforeDelete = [this](Dataset&) { Q_NotaFiscalBeforeDelete(); };
    // These names carry accents and are UTF-8 literals, hence fromUtf8; read as Latin-1 they would
    // name a different field.
    for (const char* data : {"Data Emissão", "Data Entrada"})
        m_notaFiscal->DefineField(QString::fromUtf8(data)).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));

    // The list comes from constants and nothing is written back, so it keeps no cached changes.
    m_modeloDocumentoFiscal = new Dataset(db, kModelos, this);
    m_modeloDocumentoFiscal->setObjectName(QStringLiteral("Q_modeloDocumentoFiscal"));
    m_modeloDocumentoFiscal->setCachedUpdates(false);

    m_itemNotaFiscal = notafiscal::criaItens(db, this);
    m_itemNotaFiscal->AfterInsert = [this](Dataset&) { Q_ItemNotaFiscalAfterInsert(); };
    m_itemNotaFiscal->AfterPost = [this](Dataset&) { AtualizaTotaisNota(); };
    // Items ask for the right to alter even when a row is being inserted or deleted, because what
    // changes is an invoice that already exists. The certificates follow the same rule.
    m_itemNotaFiscal->BeforePost = [this](Dataset&) { guarda(EscritaNota::Altera); };
    m_itemNotaFiscal->BeforeDelete = [this](Dataset&) { guarda(EscritaNota::Altera); };
    m_dsItem = new DatasetModel(m_itemNotaFiscal, this);
    m_dsItem->setObjectName(QStringLiteral("DS_ItemNotaFiscal"));

    m_atestadoSanitario = notafiscal::criaAtestados(db, this);
    m_atestadoSanitario->AfterInsert = [this](Dataset&) { Q_AtestadoSanitarioAfterInsert(); };
    m_atestadoSanitario->BeforePost = [this](Dataset&) { Q_AtestadoSanitarioBeforePost(); };
    m_atestadoSanitario->BeforeDelete = [this](Dataset&) { guarda(EscritaNota::Altera); };
    // Must remain a GradeAtestados: editaAtestados casts m_dsAtestado to that type without
    // checking.
    m_dsAtestado = new GradeAtestados(m_atestadoSanitario, this);
    m_dsAtestado->setObjectName(QStringLiteral("DS_AtestadoSanitario"));

    setupClientArea(*ui);
    // The transit permit's block, a tab shown where the company keeps it.
    m_gta = new BlocoGta(ui->PageControl1);
    // Added without a title and hidden: retranslateUi supplies the text, and FormShow shows the
    // tab according to the company's setting.
    ui->PageControl1->addTab(m_gta, QString());
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(m_gta), false);

    // Exits: the lookup composites run the screen's checks after their
    // description; the other boxes through their own exit handler.
    ui->LF_Pecuarista->OnExit = [this](QWidget*) { DBEdit2Exit(); };
    ui->LF_PropriedadeRural->OnExit = [this](QWidget*) { DBEdit3Exit(); };
    ui->LF_NaturezaOperacao->OnExit = [this](QWidget*) { DBEdit7Exit(); };
    // A property's description only for the invoice's own producer: the
    // entity is a bound value, and an unknown producer has none to match.
    ui->LF_PropriedadeRural->setDescriptionLookup([this](const QVariant& codigo) -> QVariant {
        const QVariant entidade = idEntidade();
        if (db::isNullValue(entidade))
            return QVariant();
        return BuscaCampo(QStringLiteral("TALMO_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("ID_PROPRIEDADE_RURAL"), codigo, QStringLiteral("ID_ENTIDADE = :ID_ENTIDADE"),
                          {{QStringLiteral("ID_ENTIDADE"), entidade}});
    });
    // The property search lists the invoice's producer's properties.
    propriedade::pesquisaDoProdutor(*ui->LF_PropriedadeRural, [this] { return idEntidade(); });
    ui->DBETimbrado->OnExit = [this](QWidget*) { DBETimbradoExit(); };
    // Leaving the box and clicking it run the same handler, so ESPECIE follows the model whether
    // it was chosen by keyboard or by mouse. The handler works from the field's value, so a second
    // run gives the same ESPECIE.
    ui->DBLookupComboBox1->OnExit = [this](QWidget*) { DBLookupComboBox1CloseUp(); };
    session::on(ui->DBLookupComboBox1, &TDBLookupComboBox::clicked, this, [this] { DBLookupComboBox1CloseUp(); });
    // Kept so that eventFilter can recognise focus entering the producer box and note the code it
    // held before typing.
    m_caixaPecuarista = ui->LF_Pecuarista->edit();
    m_caixaPecuarista->installEventFilter(this);

    // Items.
    session::on(ui->SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(IncluiItem); });
    session::on(ui->SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton14Click(AlteraItem); });
    session::on(ui->SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton14Click(ExcluiItem); });
    // Goes through the button, so when the button is disabled the double click does nothing
    // either.
    session::on(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (ui->SpeedButton15->isEnabled())
            ui->SpeedButton15->click();
    });
    session::on(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { CliqueTitulo(ui->DBGrid1, coluna); });
    session::on(ui->SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });

    // Certificates.
    session::on(ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    session::on(ui->SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    session::on(ui->SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    session::on(ui->SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });

    // One pop-up menu for both grids; "Grava" only means something for the
    // certificates.
    usaPopupMenu2(ui->DBGrid1);
    usaPopupMenu2(ui->DBGrid2);
    // Created without text; retranslateUi fills it in, so the action has to exist before that call
    // at the end of the constructor.
    m_grava2 = PopupMenu2()->addAction(QString());
    m_grava2->setObjectName(QStringLiteral("Grava2"));
    // The same actions serve both grids, so acaoMenuGrade gets the action and looks up which grid
    // the menu was raised over.
    for (QAction* a : {Adiciona1(), Modifica1(), Exclui1(), m_grava2})
        session::on(a, &QAction::triggered, this, [this, a](bool) { acaoMenuGrade(a); });
    // Decided each time the menu opens, since the grid it belongs to can differ from one opening
    // to the next.
    connect(PopupMenu2(), &QMenu::aboutToShow, this, [this] { m_grava2->setVisible(PopupMenu2Grid() == ui->DBGrid2); });

    // With no invoice the query opens empty, ready for NovoRegistro.
    m_notaFiscal->setParam(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), 0);
    m_notaFiscal->Open();

    // Named with its class because a constructor cannot dispatch to a derived override. It comes
    // last since it uses m_grava2, m_gta and both grid models.
    TF_OrdemCompraDetalheNFP::retranslateUi();
}

TF_OrdemCompraDetalheNFP::~TF_OrdemCompraDetalheNFP()
{
    // A screen built later may have taken the pointer over; it then belongs to that one and is
    // left as it is.
    if (F_OrdemCompraDetalheNFP == this)
        F_OrdemCompraDetalheNFP = nullptr;
}

void TF_OrdemCompraDetalheNFP::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Notas Fiscais dos Produtores"));
    m_grava2->setText(tr("Grava"));
    if (m_gta)
        ui->PageControl1->setTabText(ui->PageControl1->indexOf(m_gta), tr("GTA"));

    // The first text of each pair is the query's field name and must stay untranslated; the second
    // is the heading, which follows the language.
    m_dsItem->setColumns({
        {QStringLiteral("Código"), tr("Código")},
        {QStringLiteral("Espécie"), tr("Espécie")},
        {QStringLiteral("Quantidade"), tr("Quantidade")},
        {QStringLiteral("Unitário"), tr("Unitário")},
        {QStringLiteral("Valor Total"), tr("Valor Total")},
        {QStringLiteral("BASE_CALCULO_ICMS"), tr("Base Cálculo")},
        {QStringLiteral("ALIQUOTA_ICMS"), tr("ICMS")},
        {QStringLiteral("VALOR_ICMS"), tr("Valor ICMS")},
    });
    m_dsAtestado->setColumns({
        {QStringLiteral("ID_ATESTADO_SANITARIO"), tr("Código")},
        {QStringLiteral("NUMERO_ATESTADO"), tr("Atestados Sanitários")},
    });
}

void TF_OrdemCompraDetalheNFP::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = ui->DBLookupComboBox1;
}

// --- Queries ----------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::reabre(Dataset* q, qint64 idNota)
{
    // Header, items and certificates name their parameter alike, which lets one routine serve
    // them. Closing first makes Open run with the new id instead of keeping the rows read for the
    // earlier one.
    q->Close();
    q->setParam(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), idNota);
    q->Open();
}

void TF_OrdemCompraDetalheNFP::AbreNotaFiscal(qint64 idNotaFiscalProdutor)
{
    // Remembered as well as opened, because FormShow reads the invoice again from this member. A 0
    // there makes FormShow take the id from the header row instead.
    m_idNotaFiscalProdutor = idNotaFiscalProdutor;
    reabre(m_notaFiscal, idNotaFiscalProdutor);
}

QVariant TF_OrdemCompraDetalheNFP::idEntidade() const
{
    // Null while the header is closed or has no producer yet. Callers count on that: the property
    // description stays empty, and the timbrado query, comparing with null, matches nothing.
    return m_notaFiscal->Active() ? m_notaFiscal->FieldByName(QStringLiteral("ID_ENTIDADE")).Value() : QVariant();
}

void TF_OrdemCompraDetalheNFP::editaNota()
{
    // Does nothing on a row already in insert or edit, nor on an empty query, so callers can use
    // it after a save without checking the state first.
    if (m_notaFiscal->Active() && m_notaFiscal->State() == Dataset::dsBrowse && !m_notaFiscal->IsEmpty())
        m_notaFiscal->Edit();
}

void TF_OrdemCompraDetalheNFP::gravaCabecalho()
{
    // Called before item work, so that the items have a stored invoice to refer to and discarding
    // one later cannot take typed header data with it. With the header in browse there is nothing
    // to save. If Grava throws, the return to edit is skipped and the caller stops as well.
    if (!m_notaFiscal->isEditing())
        return;
    Grava();
    editaNota();
}

// Asks the box itself instead of a separate flag; Q_NotaFiscalBeforePost zeroes the ICMS of an
// untaxed operation only while the operation can be changed on the screen.
bool TF_OrdemCompraDetalheNFP::NaturezaEditavel() const { return !ui->LF_NaturezaOperacao->edit()->isReadOnly(); }

// --- New invoice ------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::Q_NotaFiscalAfterInsert()
{
    // Sets the defaults of a new header. When FormShow finds the row still in insert it replaces
    // the dates and ESPECIE given here, so these values last for rows inserted while the screen is
    // already showing.
    Dataset& q = *m_notaFiscal;
    // The id is drawn at insert and not at post, because items, certificates and the permit refer
    // to it.
    q.FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))
        .setValue(ProximoSequencial(QStringLiteral("talmo_pec.sq_nota_fiscal_produtor")));
    q.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(m_idOrdemCompraGado);
    q.FieldByName(QStringLiteral("ESPECIE")).setValue(QStringLiteral("NF"));
    q.FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setValue(m_idRecebimentoGado);
    // A 0 in the member means that the order gave no producer. It becomes null so that the box
    // starts empty instead of showing a code 0; the property below is treated the same way.
    q.FieldByName(QStringLiteral("Código Pecuarista"))
        .setValue(m_codigoPecuaristaOrdem != 0 ? QVariant(m_codigoPecuaristaOrdem) : QVariant());
    q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
        .setValue(m_idPropriedadeRural != 0 ? QVariant(m_idPropriedadeRural) : QVariant());
    q.FieldByName(QStringLiteral("Data Emissão")).setValue(m_dataEmissao);
    q.FieldByName(QStringLiteral("Data Entrada")).setValue(m_dataEmissao);

    const QVariant ufEmpresa = BuscaCampo(QStringLiteral("TALMO_FIS.EMPRESA"), QStringLiteral("UF"),
                                          QStringLiteral("CODIGO_EMPRESA"), m_codigoEmpresa);
    // Compares the company's state with the property's: SP against MS reads NATUREZA_FORA_ESTADO,
    // SP against SP reads NATUREZA_DENTRO_ESTADO. A state missing on one side alone counts as
    // outside.
    const bool foraEstado = ufEmpresa.toString() != m_ufPropriedade;
    const QVariant natureza = BuscaCampo(QStringLiteral("talmo_pec.parametros"),
                                         foraEstado ? QStringLiteral("NATUREZA_FORA_ESTADO")
                                                    : QStringLiteral("NATUREZA_DENTRO_ESTADO"),
                                         QStringLiteral("CODIGO_EMPRESA"), m_codigoEmpresa);
    // Without a configured operation the new invoice cannot go on, so the message names the
    // setting to fill in, according to the case found above.
    if (db::isBlank(natureza))
        msg::fail(foraEstado
                      ? tr("Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra "
                           "Gado Aba \"Faturamento\" - \"Natureza da Operação / Categoria\" - \"Faturamento "
                           "Entrada\" - \"Natureza Operação\".")
                      : tr("Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra "
                           "Gado Aba \"Faturamento\" - \"Natureza da Operação / Categoria\" - \"Faturamento "
                           "Entrada\" - \"Natureza Operação\"."));
    q.FieldByName(QStringLiteral("Código Natureza Operação")).setValue(natureza);

    // The tax columns start as 0 and not null, so an invoice without ICMS still stores figures.
    for (const char* campo : {"BASE_CALCULO_ICMS", "Alíquota ICMS", "Valor Icms"})
        q.FieldByName(QString::fromUtf8(campo)).setAsDecimal(Decimal(0));
}

// --- Showing ----------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::FormShow()
{
    TF_DetailGrid5::FormShow();

    // Set before aplicaBloqueio runs below, which reads m_timbrado to decide whether the stamp
    // panel takes part in the locking.
    m_timbrado = notafiscal::usaTimbrado();
    ui->PnlControleTimbrado->setVisible(m_timbrado);

    m_modeloDocumentoFiscal->Close();
    m_modeloDocumentoFiscal->Open();

    // An invoice chosen beforehand is read afresh. Otherwise the id comes from the header's
    // current row, so that the child queries below filter by the same invoice.
    if (m_idNotaFiscalProdutor != 0)
        reabre(m_notaFiscal, m_idNotaFiscalProdutor);
    else
        m_idNotaFiscalProdutor = m_notaFiscal->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).AsInteger();

    reabre(m_itemNotaFiscal, m_idNotaFiscalProdutor);
    reabre(m_atestadoSanitario, m_idNotaFiscalProdutor);
    // Typing in the certificates starts closed; the add and change buttons open it.
    editaAtestados(false);
    // The permit is opened only where the company keeps those fields. OnCommit tests whether its
    // query is active before writing it.
    const bool gta = configuracao::daEmpresa(session::dataBase(), m_codigoEmpresa).gtaCampos;
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(m_gta), gta);
    if (gta)
        m_gta->abre(m_idNotaFiscalProdutor);

    const QSqlDatabase db = session::dataBase();
    // Kept in a member because FormClose needs it again to choose between a notice and a stop.
    m_bloqueada = db::exists(db, kConsultaAcerto, {{QStringLiteral("id_ordem_compra_gado"), m_idOrdemCompraGado}});
    m_itensParametro = int(
        db::toInt64(db::selectValue(db, kParametro, {{QStringLiteral("codigo_empresa"), m_codigoEmpresa}})));
    // Must come before the branches below: it switches whole panels, and the access-key box has to
    // get its final state from habilitaChaveAcesso afterwards.
    aplicaBloqueio(m_bloqueada);

    Dataset& q = *m_notaFiscal;
    // A new invoice takes its dates from the server's clock, not the workstation's. Model 4 and
    // NFP are the pair that DBLookupComboBox1CloseUp would produce, so the access key, which
    // belongs to model 5, starts closed.
    if (q.State() == Dataset::dsInsert) {
        const QDateTime agora = DataHoraServidor();
        q.FieldByName(QStringLiteral("Data Emissão")).setValue(agora);
        q.FieldByName(QStringLiteral("Data Entrada")).setValue(agora);
        q.FieldByName(QStringLiteral("MODELO_DOCUMENTO_FISCAL")).setValue(4);
        q.FieldByName(QStringLiteral("ESPECIE")).setValue(QStringLiteral("NFP"));
        habilitaChaveAcesso(false);
    } else {
        // For an existing invoice the stored ESPECIE decides, since the model box has not run its
        // handler yet. A locked order keeps the key closed even for an NFe.
        habilitaChaveAcesso(q.FieldByName(QStringLiteral("ESPECIE")).AsString() == QLatin1String("NFe")
                            && !m_bloqueada);
        editaNota();
    }

    // The starting point for DBEdit2Exit: leaving the box with the order's own producer unchanged
    // must not replace the property.
    vPecuaristaOld = m_codigoPecuaristaOrdem;

    ui->LF_Pecuarista->Valida();
    ui->LF_PropriedadeRural->Valida();
    ui->LF_NaturezaOperacao->Valida();
}

void TF_OrdemCompraDetalheNFP::pintaCaixa(QWidget* caixa, bool editavel)
{
    // Changes the background alone; whether the box accepts input is settled by the callers. The
    // palette is copied and put back, so its other colours are kept.
    QPalette p = caixa->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : QColor(Qt::lightGray));
    caixa->setPalette(p);
}

void TF_OrdemCompraDetalheNFP::aplicaBloqueio(bool bloqueada)
{
    // Switches whole panels first and then restores the exceptions, so the individual settings
    // have to stay below the HabilitaControles calls or the panels would override them.
    const bool livre = !bloqueada;
    m_gta->setSomenteLeitura(bloqueada);
    HabilitaControles(ui->Panel_Topo, livre);
    HabilitaControles(ui->Panel_Cabecalho, livre);
    if (m_timbrado)
        HabilitaControles(ui->PnlControleTimbrado, livre);
    HabilitaControles(ui->PageControl1, livre);
    // What takes no input by design stays that way when the rest opens up.
    for (QLineEdit* fixo : {static_cast<QLineEdit*>(ui->DBEdit5), static_cast<QLineEdit*>(ui->DBEdit6),
                            static_cast<QLineEdit*>(ui->DBEdit9), static_cast<QLineEdit*>(ui->DBEdit_Validade)})
        fixo->setReadOnly(true);
    ui->DBComboBox1->setEnabled(false);
    ui->DBLookupComboBox1->setEnabled(livre);
    // A new invoice needs both an unlocked order and the user's right to include.
    B_Novo()->setEnabled(livre && permite(TDireitos::Incluir));
    B_Grava()->setEnabled(livre);
    // Leaving must remain possible when the rest is locked.
    B_Sair()->setEnabled(true);
    syncMenuItems();
    for (QWidget* caixa :
         {static_cast<QWidget*>(ui->DBEdit1), static_cast<QWidget*>(ui->DBEdit8),
          static_cast<QWidget*>(ui->LF_Pecuarista->edit()), static_cast<QWidget*>(ui->LF_PropriedadeRural->edit()),
          static_cast<QWidget*>(ui->LF_NaturezaOperacao->edit()), static_cast<QWidget*>(ui->DBEdit4),
          static_cast<QWidget*>(ui->DBEdtValorIcmsFrete)})
        pintaCaixa(caixa, livre);
}

void TF_OrdemCompraDetalheNFP::habilitaChaveAcesso(bool habilita)
{
    // The enabled state and the colour change together, so a closed key box does not look open.
    ui->DBEdit10ChaveAcesso->setEnabled(habilita);
    pintaCaixa(ui->DBEdit10ChaveAcesso, habilita);
}

// Notes the producer code at the moment its box gains focus, so that DBEdit2Exit can tell a
// changed code from a mere pass through the box. The event still goes on to the base form.
bool TF_OrdemCompraDetalheNFP::eventFilter(QObject* watched, QEvent* e)
{
    // The base form filters the whole application's events, also before
    // the layout exists.
    if (e->type() == QEvent::FocusIn && m_caixaPecuarista && watched == m_caixaPecuarista)
        vPecuaristaOld = m_notaFiscal->Active()
            ? m_notaFiscal->FieldByName(QStringLiteral("Código Pecuarista")).AsInteger()
            : 0;
    return TF_DetailGrid5::eventFilter(watched, e);
}

// --- Field exits --------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::DBEdit2Exit()
{
    // Resolves the typed code to the producer's name and entity and, on a new invoice, proposes a
    // property. Fields are written only in insert or edit, while the checks on the producer also
    // run in browse.
    Dataset& q = *m_notaFiscal;
    Field& codigo = q.FieldByName(QStringLiteral("Código Pecuarista"));
    // An empty code or 0 is accepted here so the user can leave the box. The post still refuses
    // it, because no property matches a producer without a code.
    if (codigo.IsNull() || codigo.AsInteger() == 0) {
        if (q.isEditing())
            q.FieldByName(QStringLiteral("Pecuarista")).Clear();
        return;
    }
    db::Query produtor(session::dataBase(), kProdutor);
    produtor.exec({{QStringLiteral("codigo"), codigo.Value()}});
    if (produtor.next()) {
        if (q.isEditing()) {
            q.FieldByName(QStringLiteral("Pecuarista")).setValue(produtor.value(0));
            // The entity drives the property description, the property search and the timbrado
            // lookup, so it has to follow the code at once.
            q.FieldByName(QStringLiteral("ID_ENTIDADE")).setValue(produtor.value(1));
        }
        // A result of 0 is taken as inactive. The same test is made again at post time.
        if (EntidadeAtiva(db::toInt64(produtor.value(1))) == 0)
            msg::fail(
                tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                msg::Kind::Error);
    } else {
        msg::information(tr("O Código selecionado não é um pecuarista válido! "));
        if (q.isEditing())
            q.FieldByName(QStringLiteral("Pecuarista")).Clear();
        msg::abort(); // the focus stays in the producer box
    }

    // The property is replaced only on a new invoice and only when the code differs from the one
    // noted on entry. With 120 noted and 245 typed, a property of 245 is proposed; leaving with
    // 120 keeps the property already chosen.
    if (q.State() == Dataset::dsInsert && codigo.AsInteger() != vPecuaristaOld) {
        const QVariant propriedade = db::selectValue(session::dataBase(), kPropriedadeDoProdutor,
                                                     {{QStringLiteral("codigo"), codigo.Value()}});
        if (!db::isNullValue(propriedade)) {
            q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(propriedade);
            q.FieldByName(QStringLiteral("Propriedade Rural"))
                .setValue(BuscaCampo(QStringLiteral("TALMO_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade));
            ui->LF_PropriedadeRural->Valida();
        } else {
            msg::information(tr("Não existe Propriedade Rural cadastrada para o Pecuarista! "));
            // The property columns are cleared along with the name, so nothing of the former
            // producer's property stays on the row.
            q.FieldByName(QStringLiteral("Pecuarista")).Clear();
            q.FieldByName(QStringLiteral("Propriedade Rural")).Clear();
            q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Clear();
            msg::abort();
        }
        // Marks this code as dealt with, so another exit with the same code does not overwrite a
        // property picked by hand.
        vPecuaristaOld = codigo.AsInteger();
    }
}

void TF_OrdemCompraDetalheNFP::DBEdit3Exit()
{
    // The row has a description column of its own, which would keep the former property's name
    // until the query is reopened.
    Dataset& q = *m_notaFiscal;
    if (q.isEditing() && !q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).IsNull())
        q.FieldByName(QStringLiteral("Propriedade Rural")).setValue(ui->LF_PropriedadeRural->Descricao());
}

void TF_OrdemCompraDetalheNFP::DBEdit7Exit()
{
    // As with the property, the row's own description column is brought in line. There is no null
    // test here, so after the code is emptied the lookup's current description is copied too.
    Dataset& q = *m_notaFiscal;
    if (q.isEditing())
        q.FieldByName(QStringLiteral("Descrição Natureza Operação")).setValue(ui->LF_NaturezaOperacao->Descricao());
}

void TF_OrdemCompraDetalheNFP::DBLookupComboBox1CloseUp()
{
    Dataset& q = *m_notaFiscal;
    if (!q.isEditing())
        return;
    const QVariant modelo = q.FieldByName(QStringLiteral("MODELO_DOCUMENTO_FISCAL")).Value();
    const qint64 m = db::isNullValue(modelo) ? 0 : db::toInt64(modelo);
    // Models 1 and 4, and an empty model read as 0, reach the last branch and give NFP.
    const QString especie = m == 5 ? QStringLiteral("NFe")
        : m == 6                   ? QStringLiteral("NF")
        : m == 7                   ? QStringLiteral("GTA")
                                   : QStringLiteral("NFP");
    q.FieldByName(QStringLiteral("ESPECIE")).setValue(especie);
    if (m == 5) {
        // The box is enabled before it is given the focus, since a disabled widget cannot take it.
        habilitaChaveAcesso(true);
        ui->DBEdit10ChaveAcesso->setFocus(Qt::OtherFocusReason);
    } else {
        // A key belongs to the electronic model. Without this, switching from 5 to 4 would save
        // the old key on an invoice that has none.
        q.FieldByName(QStringLiteral("CHAVE_ACESSO")).Clear();
        habilitaChaveAcesso(false);
    }
}

std::optional<TF_OrdemCompraDetalheNFP::Timbrado> TF_OrdemCompraDetalheNFP::buscaTimbrado(const QVariant& numero) const
{
    // Returns nothing when the number is not registered for the invoice's producer. With no
    // producer resolved the entity is null and no row matches, so the producer has to be settled
    // first.
    db::Query c(session::dataBase(), kTimbrado);
    c.exec({{QStringLiteral("id_entidade"), idEntidade()},
            {QStringLiteral("numero_timbrado"), numero.toString().trimmed()}});
    if (!c.next())
        return std::nullopt;
    return Timbrado{c.value(0), c.value(2)};
}

void TF_OrdemCompraDetalheNFP::DBETimbradoExit()
{
    // Completes the row from the typed number: the stamp's id, which is what links it, and its
    // expiry date for display.
    Dataset& q = *m_notaFiscal;
    if (!q.isEditing())
        return;
    const QVariant numero = q.FieldByName(QStringLiteral("NUMERO_TIMBRADO")).Value();
    // An emptied number also clears the two columns taken from it, so the row does not keep the id
    // of the former stamp. A missing number is no error here; the post demands it where the
    // country uses stamps.
    if (db::isBlank(numero)) {
        q.FieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO")).Clear();
        q.FieldByName(QStringLiteral("DATA_VALIDADE")).Clear();
        return;
    }
    const auto t = buscaTimbrado(numero);
    // fail does not return, and the lines below rely on that when they read t.
    if (!t)
        msg::fail(tr("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"), msg::Kind::Error);
    q.FieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO")).setValue(t->id);
    q.FieldByName(QStringLiteral("DATA_VALIDADE")).setValue(t->validade);
}

// --- Header checks ------------------------------------------------------------------

bool TF_OrdemCompraDetalheNFP::VerificaTributacao()
{
    // True only for a row with tax type 1. Finding no row therefore counts as untaxed, and the
    // caller then zeroes the ICMS columns.
    Dataset& q = *m_notaFiscal;
    const QVariant tipo = db::selectValue(
        session::dataBase(), sqlTributacao(QStringLiteral("codigo")),
        {{QStringLiteral("id_propriedade_rural"), q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Value()},
         {QStringLiteral("codigo_empresa"), m_codigoEmpresa},
         {QStringLiteral("codigo_natureza_operacao"),
          q.FieldByName(QStringLiteral("Código Natureza Operação")).AsString()}});
    return !db::isNullValue(tipo) && db::toInt64(tipo) == 1;
}

Decimal TF_OrdemCompraDetalheNFP::Valor_ICMS(const Decimal& aliquota, const Decimal& valor)
{
    // The rate is a percentage and the result is cut, not rounded, at two decimals: 12 on 1234.56
    // gives 148.1472 and so 148.14, where rounding would give 148.15.
    return (valor * aliquota / Decimal(100)).truncated(2);
}

void TF_OrdemCompraDetalheNFP::Q_NotaFiscalBeforePost()
{
    // The checks run in order and the first failure stops the post, so a later check may rely on
    // the earlier ones: the key check, for instance, runs with a property and a number known to be
    // present.
    Dataset& q = *m_notaFiscal;
    // A row that was posted to the cache but not yet written is edited again in another state, yet
    // it is still new to the database. UpdateStatus catches that case, so the right to include is
    // asked for.
    guarda(q.State() == Dataset::dsInsert || q.UpdateStatus() == Dataset::usInserted ? EscritaNota::Inclui
                                                                                     : EscritaNota::Altera);
    const QSqlDatabase db = session::dataBase();
    Field& codigo = q.FieldByName(QStringLiteral("Código Pecuarista"));
    Field& propriedade = q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    Field& natureza = q.FieldByName(QStringLiteral("Código Natureza Operação"));

    // 1. The property belongs to the producer.
    if (!db::exists(
            db, kPropriedadeDoProdutor + QStringLiteral("\n   AND P.ID_PROPRIEDADE_RURAL = :propriedade"),
            {{QStringLiteral("codigo"), codigo.Value()}, {QStringLiteral("propriedade"), propriedade.Value()}})) {
        // Cleared before the message, because fail leaves the handler; the user then has to choose
        // a property again.
        propriedade.Clear();
        q.FieldByName(QStringLiteral("Propriedade Rural")).Clear();
        msg::fail(tr("Propriedade Rural inválida para o Pecuarista informado ! "), msg::Kind::Information);
    }
    // 2-4. Model, number and total.
    if (db::isBlank(q.FieldByName(QStringLiteral("MODELO_DOCUMENTO_FISCAL")).Value()))
        msg::fail(tr("O modelo do documento fiscal deve ser informado ! "), msg::Kind::Information);
    if (db::isBlank(q.FieldByName(QStringLiteral("Número Nota Fiscal")).Value()))
        msg::fail(tr("O número do documento fiscal deve ser informado ! "), msg::Kind::Information);
    // Null alone is refused. A total of 0 passes, as it may be replaced once items are posted.
    if (q.FieldByName(QStringLiteral("Valor Total")).IsNull())
        msg::fail(tr("O valor do documento fiscal deve ser informado ! "), msg::Kind::Information);
    // 5. The company's ICMS group covers the operation in the property's region.
    if (!db::exists(db, sqlTributacao(QStringLiteral("id_cidade")),
                    {{QStringLiteral("id_propriedade_rural"), propriedade.Value()},
                     {QStringLiteral("codigo_empresa"), m_codigoEmpresa},
                     {QStringLiteral("codigo_natureza_operacao"), natureza.AsString()}}))
        msg::fail(
            tr("Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! Verifique o "
               "cadastro de Grupo de ICMS. ")
                .arg(natureza.AsString()),
            msg::Kind::Information);
    // 6. An untaxed operation carries no ICMS.
    if (NaturezaEditavel() && !VerificaTributacao())
        for (const char* campo : {"BASE_CALCULO_ICMS", "Alíquota ICMS", "Valor Icms"})
            q.FieldByName(QString::fromUtf8(campo)).setAsDecimal(Decimal(0));
    // 7. An electronic invoice agrees with its access key.
    if (q.FieldByName(QStringLiteral("ESPECIE")).AsString() == QLatin1String("NFe")) {
        // Trimmed, so a key made of blanks counts as missing.
        const QString chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
        if (chave.isEmpty())
            msg::fail(tr("A chave de acesso deve ser informada quando espécie for NFe! "), msg::Kind::Information);
        db::Query d(db, kDocumentoSefaz);
        d.exec({{QStringLiteral("id_propriedade_rural"), propriedade.Value()}});
        QVariant sefaz;
        QString documento;
        if (d.next()) {
            sefaz = d.value(0);
            // Letters and digits only, so a CNPJ stored with its punctuation
            // compares, and an alphanumeric one keeps its letters.
            documento = text::alphanumeric(d.value(1).toString()).rightJustified(14, u'0');
        } else {
            // With no row for the property the document becomes fourteen zeros, so the comparison
            // below still has a value of the right length.
            documento = QString(14, u'0');
        }
        // Takes the 7th to the 20th character, where the key holds the issuer's document. The
        // registered document was padded to the same 14 characters, so an 11-digit CPF gets three
        // zeros in front before the two are compared.
        const QString cnpjChave = chave.mid(6, 14);
        if (cnpjChave != documento)
            msg::fail(
                tr("O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou "
                   "Entidade %2 !")
                    .arg(cnpjChave, documento),
                msg::Kind::Error);
        // An empty answer means that the key agrees with the invoice; otherwise the text lists
        // what differs. A missing agency code is passed as 0, and 55 is the electronic invoice's
        // model. A series or number that is not whole raises the conversion error from inteiro
        // instead.
        const QString divergencias = ValidaChaveAcesso(
            chave, db::isNullValue(sefaz) ? 0 : int(db::toInt64(sefaz)), documento,
            q.FieldByName(QStringLiteral("Data Emissão")).AsDateTime(), 55,
            inteiro(q.FieldByName(QStringLiteral("Serie Nota Fiscal")).Value()),
            inteiro(q.FieldByName(QStringLiteral("Número Nota Fiscal")).Value()));
        if (!divergencias.trimmed().isEmpty())
            msg::fail(divergencias, msg::Kind::Error);
    }
    // 8. The printed stamp, where the country uses one.
    if (notafiscal::usaTimbrado()) {
        // Checked again although the exit handler did so, because the producer or the issue date
        // may have changed since the number was typed.
        const QVariant numero = q.FieldByName(QStringLiteral("NUMERO_TIMBRADO")).Value();
        if (db::isBlank(numero))
            msg::fail(tr("O Número do Timbrado não foi informado! Por favor, verifique!"), msg::Kind::Error);
        const auto t = buscaTimbrado(numero);
        if (!t)
            msg::fail(tr("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"), msg::Kind::Error);
        const QDate emissao = q.FieldByName(QStringLiteral("Data Emissão")).AsDate();
        // A stamp without an expiry date sets no limit. The last day still counts: with validity
        // 30/06, an invoice issued on 30/06 passes and one issued on 01/07 is refused.
        const QDate validade = db::isNullValue(t->validade) ? QDate() : t->validade.toDate();
        if (validade.isValid() && emissao > validade)
            msg::fail(
                tr("A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por "
                   "favor, verifique!")
                    .arg(format::dateText(emissao), format::dateText(validade)),
                msg::Kind::Error);
        // Rewritten from this lookup, so the stored id and date match the number even when the
        // exit handler has not run.
        q.FieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO")).setValue(t->id);
        q.FieldByName(QStringLiteral("DATA_VALIDADE")).setValue(t->validade);
    }
    // 9. An active producer.
    const QVariant entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE")).Value();
    // Repeats the test of DBEdit2Exit, since a producer may have been deactivated after the code
    // was entered. A row without an entity skips it.
    if (!db::isNullValue(entidade) && EntidadeAtiva(db::toInt64(entidade)) == 0)
        msg::fail(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);
}

void TF_OrdemCompraDetalheNFP::Q_NotaFiscalBeforeDelete()
{
    guarda(EscritaNota::Exclui);
    // Items are looked for in the database and not in m_itemNotaFiscal, which may be closed at
    // this point. They have to be deleted by the user first.
    const QVariant id = m_notaFiscal->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).Value();
    if (db::exists(
            session::dataBase(),
            QStringLiteral("SELECT 1 FROM TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = :id"),
            {{QStringLiteral("id"), id}}))
        msg::fail(
            tr("Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente "
               "novamente!"),
            msg::Kind::Error);
    // Comes after the refusals above, so an invoice that may not be deleted keeps its permit.
    m_gta->exclui(db::toInt64(id));
}

void TF_OrdemCompraDetalheNFP::OnCommit(int)
{
    // The permit is written in the invoice's own transaction.
    if (m_gta->Q_Gta()->Active())
        m_gta->grava(m_idNotaFiscalProdutor);
}

// --- Totals ---------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::validaValoresNota(qint64 idNotaFiscalProdutor, bool apenasAvisa)
{
    // Compares the stored total with the item sum, so header changes not yet saved do not count.
    // The items query is reopened for the given id and closed at the end; a caller that keeps the
    // screen in use has to open it again, as B_NovoClick does.
    const QVariant gravado = db::selectValue(
        session::dataBase(),
        QStringLiteral("SELECT COALESCE(valor_total,0) VALOR_TOTAL \n"
                       "  FROM talmo_pec.nota_fiscal_produtor \n"
                       " WHERE id_nota_fiscal_produtor = :id_nota_fiscal_produtor "),
        {{QStringLiteral("id_nota_fiscal_produtor"), idNotaFiscalProdutor}});
    // An invoice that was not stored gives no row, and its total is taken as 0.
    const Decimal total = Decimal::fromVariant(gravado).value_or(Decimal(0));
    reabre(m_itemNotaFiscal, idNotaFiscalProdutor);
    Decimal itens(0);
    // Reads by row index, which leaves the dataset's cursor where it is; an item without a value
    // adds 0.
    for (int r = 0; r < m_itemNotaFiscal->rowCount(); ++r)
        itens += Decimal::fromVariant(
                     m_itemNotaFiscal->value(r, m_itemNotaFiscal->FieldByName(QStringLiteral("Valor Total")).Index()))
                     .value_or(Decimal(0));
    // The comparison is exact: items of 300.00 and 199.99 against a total of 500.00 are reported.
    // An invoice without items is not compared at all.
    if (m_itemNotaFiscal->RecordCount() > 0 && itens != total) {
        msg::information(tr("O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! ")
                             .arg(format::formatNumber(QStringLiteral("0.00"), itens),
                                  format::formatNumber(QStringLiteral("0.00"), total)));
        // With apenasAvisa the message is the end of it. Otherwise the header goes back to edit
        // for correction and the abort stops the caller's action, skipping the Close below.
        if (!apenasAvisa) {
            editaNota();
            msg::abort();
        }
    }
    m_itemNotaFiscal->Close();
}

void TF_OrdemCompraDetalheNFP::AtualizaTotaisNota()
{
    // Runs after an item is posted and rebuilds the header figures from the full item list, not by
    // adding the difference, so a changed item is not counted twice.
    Dataset& itens = *m_itemNotaFiscal;
    Decimal total(0), base(0), icms(0);
    QVariant aliquota;
    itens.DisableControls();
    // Turns the controls back on even if reading a row throws; without it the grid would stay
    // frozen.
    auto volta = qScopeGuard([&] { itens.EnableControls(); });
    for (itens.First(); !itens.Eof(); itens.Next()) {
        total += itens.FieldByName(QStringLiteral("Valor Total")).AsDecimal();
        base += itens.FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).AsDecimal();
        icms += itens.FieldByName(QStringLiteral("VALOR_ICMS")).AsDecimal();
        // Overwritten at each turn, so the header gets the rate of the last item in the list:
        // items at 12 and then 7 leave 7. The other three figures are sums, such as 1000.00 and
        // 500.00 giving 1500.00.
        aliquota = itens.FieldByName(QStringLiteral("ALIQUOTA_ICMS")).Value();
    }
    Dataset& q = *m_notaFiscal;
    // A header still in insert stays there; one in browse must enter edit before its totals are
    // written.
    if (q.State() == Dataset::dsBrowse)
        q.Edit();
    q.FieldByName(QStringLiteral("Valor Total")).setAsDecimal(total);
    q.FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).setAsDecimal(base);
    q.FieldByName(QStringLiteral("Alíquota ICMS")).setValue(aliquota);
    q.FieldByName(QStringLiteral("Valor Icms")).setAsDecimal(icms);
    // Saved inside the item's own transaction: when the item is not
    // stored, neither is this.
    Grava();
    editaNota();
}

void TF_OrdemCompraDetalheNFP::descartaItensNaoGravados()
{
    Dataset& itens = *m_itemNotaFiscal;
    // Cancel drops the row being typed, then CancelUpdates drops rows posted to the cache but not
    // written. After an item was saved normally neither condition holds and the items stay as they
    // are.
    if (itens.Active()) {
        if (itens.isEditing())
            itens.Cancel();
        if (itens.UpdatesPending())
            itens.CancelUpdates();
    }
    // Header totals raised for an item that was not stored were written in
    // the item's transaction and rolled back with it, or never posted: back
    // to what the database holds. Everything else on the header was saved
    // before the item screen opened, so nothing typed is lost.
    Dataset& q = *m_notaFiscal;
    if (!q.Active() || q.IsEmpty())
        return;
    // The order matters: RevertRecord is for a row in browse, so an edit in progress is cancelled
    // first. A header still in insert passes both tests untouched.
    if (q.State() == Dataset::dsEdit)
        q.Cancel();
    if (q.State() == Dataset::dsBrowse && q.UpdatesPending())
        q.RevertRecord();
    editaNota();
}

// --- Items ------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::Q_ItemNotaFiscalAfterInsert()
{
    // Runs inside the item screen's insert and links the new item to the invoice through
    // m_idNotaFiscalProdutor, so that member has to be right before the item screen opens.
    Dataset& q = *m_itemNotaFiscal;
    q.FieldByName(QStringLiteral("ID_ITEM_NOTA_FISCAL_PRODUTOR"))
        .setValue(ProximoSequencial(QStringLiteral("talmo_pec.sq_item_nota_fiscal_produtor")));
    q.FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(m_idNotaFiscalProdutor);
    for (const char* campo : {"BASE_CALCULO_ICMS", "ALIQUOTA_ICMS", "VALOR_ICMS"})
        q.FieldByName(QString::fromUtf8(campo)).setAsDecimal(Decimal(0));
}

void TF_OrdemCompraDetalheNFP::SpeedButton14Click(AcaoItem acao)
{
    // Returns when the three item buttons are all disabled, which is how a locked screen shows
    // itself here.
    if (!ui->SpeedButton14->isEnabled() && !ui->SpeedButton15->isEnabled() && !ui->SpeedButton16->isEnabled())
        return;
    // Clicking a tool button may leave the focus where it was, so the exit checks are run here,
    // before the header is saved with what was typed.
    ExecutaOnExit();
    gravaCabecalho();
    // The items may have been left closed by validaValoresNota.
    if (!m_itemNotaFiscal->Active())
        reabre(m_itemNotaFiscal, m_idNotaFiscalProdutor);
    if (acao != IncluiItem && m_itemNotaFiscal->IsEmpty())
        return;

    auto* item = new TF_OrdemCompraDetalheNFPItem(this);
    // Runs however the item screen ends, also on an exception. The form is deleted first, so it is
    // gone before the dataset's leftover changes are dropped.
    auto libera = qScopeGuard([this, item] {
        delete item;
        descartaItensNaoGravados();
    });
    switch (acao) {
    case IncluiItem: item->NovoRegistro(m_itemNotaFiscal); break;
    case AlteraItem: item->AlteraRegistro(m_itemNotaFiscal); break;
    case ExcluiItem: item->ExcluiRegistro(m_itemNotaFiscal, true); break;
    }
}

void TF_OrdemCompraDetalheNFP::SpeedButton7Click()
{
    // The button acts for the items tab alone; on another tab it does nothing.
    if (ui->PageControl1->currentWidget() != ui->TabSheet_Itens)
        return;
    ExecutaOnExit();
    gravaCabecalho();
    if (!m_itemNotaFiscal->Active())
        reabre(m_itemNotaFiscal, m_idNotaFiscalProdutor);
    // Generates items only when the company's setting is 1 and the invoice has none, so a second
    // press does not add them twice.
    if (m_itensParametro != 1 || !m_itemNotaFiscal->IsEmpty())
        return;
    routines::inserirItensNotaAutomatico(session::dataBase(), m_idRecebimentoGado, m_idNotaFiscalProdutor);
    // The routine writes straight to the database, past the dataset, so the new rows appear only
    // after reopening.
    reabre(m_itemNotaFiscal, m_idNotaFiscalProdutor);
}

void TF_OrdemCompraDetalheNFP::acaoMenuGrade(QAction* acao)
{
    // Clicks the matching button instead of calling its handler, so a disabled button disables its
    // menu entry's effect too. The items grid has no branch for the save action.
    if (PopupMenu2Grid() == ui->DBGrid1) {
        if (acao == Adiciona1())
            ui->SpeedButton14->click();
        else if (acao == Modifica1())
            ui->SpeedButton15->click();
        else if (acao == Exclui1())
            ui->SpeedButton16->click();
    } else if (PopupMenu2Grid() == ui->DBGrid2) {
        if (acao == Adiciona1())
            ui->SpeedButton2->click();
        else if (acao == Modifica1())
            ui->SpeedButton4->click();
        else if (acao == m_grava2)
            ui->SpeedButton5->click();
        else if (acao == Exclui1())
            ui->SpeedButton6->click();
    }
}

// --- Certificates --------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::editaAtestados(bool permite)
{
    // Model and grid have to agree: the flag lets the number column accept text, and the triggers
    // let the user start typing. With permite false both are shut.
    static_cast<GradeAtestados*>(m_dsAtestado)->setEditavel(permite);
    ui->DBGrid2->setEditTriggers(permite ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                         | QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
}

void TF_OrdemCompraDetalheNFP::Q_AtestadoSanitarioAfterInsert()
{
    // Gives the certificate its id and ties it to the current invoice before the user types the
    // number.
    Dataset& q = *m_atestadoSanitario;
    q.FieldByName(QStringLiteral("ID_ATESTADO_SANITARIO"))
        .setValue(ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_ATESTADO_SANITARIO")));
    q.FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(m_idNotaFiscalProdutor);
}

void TF_OrdemCompraDetalheNFP::Q_AtestadoSanitarioBeforePost()
{
    // A certificate without a number is not stored; the post ends without a message. The
    // permission check comes after, so it is not made for an empty row.
    if (db::isBlank(m_atestadoSanitario->FieldByName(QStringLiteral("NUMERO_ATESTADO")).Value()))
        msg::abort();
    guarda(EscritaNota::Altera);
}

namespace {
// Puts the focus on the number cell of the model's current row, so callers append or edit before
// calling it. Should the column not be found, column 0 is used; with no valid row the grid just
// gets the focus.
void focaNumero(TDBGrid* grade, DatasetModel* modelo)
{
    const int coluna = modelo->columnOf(QStringLiteral("NUMERO_ATESTADO"));
    const QModelIndex i = modelo->index(modelo->currentRow(), coluna < 0 ? 0 : coluna);
    grade->setFocus(Qt::OtherFocusReason);
    if (i.isValid())
        grade->setCurrentIndex(i);
}
} // namespace

void TF_OrdemCompraDetalheNFP::SpeedButton2Click()
{
    // Append comes first: it creates the row that focaNumero then looks for.
    m_atestadoSanitario->Append();
    editaAtestados(true);
    focaNumero(ui->DBGrid2, m_dsAtestado);
}

void TF_OrdemCompraDetalheNFP::SpeedButton4Click()
{
    // With no certificate there is nothing to change, and the grid stays closed for typing.
    if (m_atestadoSanitario->IsEmpty())
        return;
    editaAtestados(true);
    m_atestadoSanitario->Edit();
    focaNumero(ui->DBGrid2, m_dsAtestado);
}

void TF_OrdemCompraDetalheNFP::SpeedButton5Click()
{
    // A cell still being typed hands its text over first (the button takes
    // no focus, so the editor would keep it).
    if (QWidget* editor = ui->DBGrid2->indexWidget(ui->DBGrid2->currentIndex())) {
        // Both are protected slots of the view, hence the call by name. commitData ends in
        // GradeAtestados::setData and must come before closeEditor and the post, or a number still
        // in the editor would be missing from the row.
        QMetaObject::invokeMethod(ui->DBGrid2, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(ui->DBGrid2, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    if (m_atestadoSanitario->isEditing()) {
        // Written at once, under the order's lock.
        db::Transaction tx(session::dataBase());
        // If a check in BeforePost stops this, neither the commit nor the closing of the grid
        // below is reached, so the user can correct the row.
        m_atestadoSanitario->Post();
        tx.commit();
    }
    editaAtestados(false);
}

void TF_OrdemCompraDetalheNFP::SpeedButton6Click()
{
    if (m_atestadoSanitario->IsEmpty())
        return;
    editaAtestados(false);
    // A row not posted yet is only dropped; a stored one is deleted, and the
    // deletion is written at once.
    if (m_atestadoSanitario->State() == Dataset::dsInsert) {
        // Nothing of this row is in the database, so no transaction is opened.
        m_atestadoSanitario->Cancel();
        return;
    }
    // Typed changes are dropped first, so the deletion starts from the stored row in browse state.
    if (m_atestadoSanitario->State() == Dataset::dsEdit)
        m_atestadoSanitario->Cancel();
    db::Transaction tx(session::dataBase());
    // The BeforeDelete check runs inside this transaction; if it refuses, commit is not reached.
    m_atestadoSanitario->Delete();
    tx.commit();
    editaAtestados(false);
}

// --- Closing and "&Novo" -------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::FormClose(QCloseEvent* e)
{
    // The base form goes first because it may refuse to close; the totals are compared only once
    // the close has been accepted.
    TF_DetailGrid5::FormClose(e);
    if (!e->isAccepted())
        return;
    // An invoice that can only be looked at is never held open: the user is
    // told about its totals and may still leave.
    const bool soLeitura = m_bloqueada || ModoSomenteLeitura();
    validaValoresNota(m_idNotaFiscalProdutor, soLeitura);
}

void TF_OrdemCompraDetalheNFP::B_NovoClick()
{
    // Taken before the base click, so the check below looks at the invoice being left, whatever
    // the click does to the member.
    const qint64 id = m_idNotaFiscalProdutor;
    TF_DetailGrid5::B_NovoClick();
    validaValoresNota(id);
    // validaValoresNota left the items closed and set to the former invoice, so they are opened
    // again for the current one.
    reabre(m_itemNotaFiscal, m_idNotaFiscalProdutor);
    if (canTakeFocus(ui->DBLookupComboBox1))
        ui->DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}
