/*
 * Edits one cattle receipt of an order: producer and property, transport, items and, where
 * configured, its own weighing. Leaving a box runs a check that reads the code from MainTable(),
 * looks it up and writes the description back through ajusta(), which changes nothing unless the
 * record is being edited. FormShow() sets the tab order first, then opens the weighing and item
 * rows, repeats the checks and last applies the locks for a closed receipt. Going to the items
 * tab, or adding an item, first saves the receipt through gravaEContinua(), which leaves it in
 * edit. The weighing row belongs to the order, so FormClose() drops what was not applied.
 */
#include "receiving/recebimentogadodetalherecebimento.h"
#include "ui_recebimentogadodetalherecebimento.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/field.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "invoices/propriedaderural.h"
#include "receiving/itensrecebimento.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/placaveiculo.h"
#include "receiving/recebimentogado.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Points to the screen constructed last. The destructor sets it to null only if it still points to
// the screen being destroyed, so an older screen going away does not clear the pointer of a newer
// one.
TF_RecebimentoGadoDetalheRecebimento* F_RecebimentoGadoDetalheRecebimento = nullptr;

namespace {

// HH:MM from the database's hour count: whole hours, then the first two
// decimals as minutes, each padded (and cut) to two characters. An arrival
// before the departure gives no time at all.
constexpr QLatin1StringView kTempoViagem(
    "SELECT CASE WHEN h < 0 THEN NULL\n"
    "            ELSE lpad(trunc(h), 2, '0') || ':' || lpad(round((h - trunc(h)) * 100), 2, '0') END\n"
    "  FROM (SELECT talmo_horas(:chegada, :embarque) AS h FROM DUAL) x");

// The joins go through the entity's relationships, so an entity comes back only if it has the
// requested type among them. An empty result therefore means either an unknown code or a known
// entity that is not a producer.
constexpr QLatin1StringView kPecuarista("SELECT e.nome, e.id_entidade\n"
                                        "  FROM TALMO_VEN.entidade e\n"
                                        "  JOIN TALMO_VEN.relacionamento_entidade r ON r.id_entidade = e.id_entidade\n"
                                        "  JOIN TALMO_VEN.tipo_entidade t ON t.id_tipo_entidade = r.id_tipo_entidade\n"
                                        " WHERE t.codigo_tipo_entidade = :tipo_pecuarista\n"
                                        "   AND e.codigo_entidade = :codigo_entidade");

// DBEdit3Exit() reads these columns from the result by their upper-case names, so a column renamed
// here has to be renamed there too.
constexpr QLatin1StringView kPesagemGado(
    "SELECT km_rodado, data_embarque, data_chegada, motorista, placa_caminhao, uf_placa\n"
    "  FROM TALMO_PEC.PESAGEM_GADO\n"
    " WHERE id_pesagem_gado = :id_pesagem_gado");

// The inner join leaves out a vehicle whose fleet type has no row. veiculo() hands this text to
// placa::comparaPlaca together with the names eq.numero_placa and numero_placa, so the alias, the
// column and the parameter must stay the same in both places.
constexpr QLatin1StringView kVeiculo(
    "SELECT eq.codigo_equipamento, eq.carimbo_recepcao, t.codigo_tipo, t.descricao, t.visibilidade_compras\n"
    "  FROM TALMO_FRO.equipamento eq\n"
    "  JOIN TALMO_FRO.tipo_frota t ON t.codigo_tipo = eq.codigo_tipo\n"
    " WHERE eq.numero_placa = :numero_placa\n"
    "   AND eq.uf_placa = :uf_placa");

// The truck weighings of the receipt's order.
QString sqlPesagens()
{
    // The parameter name must match the key that the constructor's setSearchParamsLookup function
    // returns; the quoted aliases are the names the result columns get.
    return QStringLiteral("SELECT ID_PESAGEM_GADO AS \"Código\", PLACA_CAMINHAO AS \"Placa\", DATA AS \"Data\",\n"
                          "       MOTORISTA AS \"Motorista\"\n"
                          "  FROM TALMO_PEC.PESAGEM_GADO\n"
                          " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// Writes a value only when it differs, so a check that runs on show leaves
// an untouched record unchanged (and the row may be browsed read-only).
void ajusta(Dataset& q, const QString& nome, const QVariant& v)
{
    const QVariant atual = q.value(nome);
    // Null on both sides is handled apart, because the text comparison below applies only when
    // both sides hold a value. A null against a value falls through both tests and counts as a
    // difference.
    if (db::isNullValue(atual) && db::isNullValue(v))
        return;
    // Compared as text, so the number 12 in the field and the text "12" from a lookup are equal
    // and do not mark the record as changed.
    if (!db::isNullValue(atual) && !db::isNullValue(v) && atual.toString() == v.toString())
        return;
    // Outside edit and insert the difference is dropped without a message. This lets the exit
    // handlers run on a browsed record without testing its state first.
    if (!q.isEditing())
        return;
    q.setValue(nome, v);
}

// A date-time field as a date-time, whatever form the typed text took; null
// when empty.
QVariant dataHora(const Dataset& q, const char* nome)
{
    const Field& f = q.FieldByName(QString::fromUtf8(nome));
    // Blank text is turned into a null here, so DataViagemExit() can test for a missing date with
    // isNullValue alone.
    if (db::isBlank(f.Value()))
        return QVariant();
    return f.AsDateTime();
}

} // namespace

// Builds and wires the controls. The handlers ask for MainTable() when they run, not here, so they
// work on whichever receipt is open at that moment.
TF_RecebimentoGadoDetalheRecebimento::TF_RecebimentoGadoDetalheRecebimento(QWidget* pai, OrdemRecebimento& ordem)
    : TF_DetailGrid5(pai), ui(std::make_unique<Ui::TF_RecebimentoGadoDetalheRecebimento>()), m_ordem(ordem)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimento"));
    m_itens = new ItensRecebimento(ordem, this);
    setupClientArea(*ui);
    ui->DBGrid3->setModel(m_itens->M_Item());

    m_configuracao = addToolButton(QStringLiteral("b_Configuracao"), B_Sair());

    // The descriptions live in the receipt's own fields, filled by the
    // checks; the lookups show the code and the search only.
    for (TLookupField* lf :
         {ui->LF_Pecuarista, ui->LF_Propriedade, ui->LF_Pesagem, ui->LF_Transportadora, ui->LF_Frota, ui->LF_Motorista})
        lf->label()->hide();
    // The searches that depend on the receipt bind its values when opened.
    propriedade::pesquisaDoProdutor(*ui->LF_Propriedade, [this] {
        // DBEditPecuaristaExit() fills this id from the typed producer code, so the property
        // search follows the last producer found. With no open receipt the parameter is null.
        return MainTable() && MainTable()->Active() ? MainTable()->value(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))
                                                    : QVariant();
    });
    ui->LF_Pesagem->setSearchSql(sqlPesagens());
    ui->LF_Pesagem->setSearchParamsLookup([this] {
        return QVariantMap{{QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_ordem.IdOrdemCompraGado()}};
    });

    ui->LF_Pecuarista->OnExit = [this](QWidget*) { DBEditPecuaristaExit(); };
    ui->LF_Propriedade->OnExit = [this](QWidget*) { DBEditPropriedadeExit(); };
    ui->LF_Pesagem->OnExit = [this](QWidget*) { DBEdit3Exit(); };
    ui->LF_Transportadora->OnExit = [this](QWidget*) { DBEdit8Exit(); };
    ui->LF_Frota->OnExit = [this](QWidget*) { DBNumEdit4Exit(); };
    ui->LF_Motorista->OnExit = [this](QWidget*) { edtMotoristaExit(); };
    ui->DBEdit_Placa->OnExit = [this](QWidget*) { DBEdit9Exit(); };
    ui->DBEdit9->OnExit = [this](QWidget*) { DBEdit9Exit(); };
    ui->DBEdit_Embarque->OnExit = [this](QWidget* w) { DataViagemExit(w); };
    ui->DBEdit_Chegada->OnExit = [this](QWidget* w) { DataViagemExit(w); };
    // The header's travel time is the same column: what is typed there is
    // what is saved.
    ui->DBEdit_Tempo->OnExit = [this](QWidget*) {
        if (MainTable() && MainTable()->isEditing())
            ajusta(*MainTable(), "TEMPO_VIAGEM", MainTable()->value("TEMPO"));
    };

    // clicked, unlike toggled, is not emitted when code sets the check mark, so loading a record
    // into the box does not run opcaoFornecedor() and overwrite the producer codes.
    session::on(ui->DBCheckBox1, &QCheckBox::clicked, this, [this](bool) { DBCheckBox1Click(); });
    session::on(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    session::on(ui->SpeedButton4, &QPushButton::clicked, this, [this](bool) { SpeedButton4Click(); });
    session::on(ui->SpeedButton17, &QPushButton::clicked, this, [this](bool) { SpeedButton17Click(); });
    session::on(ui->SpeedButton21, &QPushButton::clicked, this, [this](bool) { SpeedButton21Click(); });
    session::on(ui->DBGrid3, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { DBGrid3DblClick(); });
    // The grid's menu presses the matching button when it can be pressed.
    usaPopupMenu2(ui->DBGrid3);
    // isVisible() is also false while the button sits on a tab page that is not current, so a menu
    // action then does nothing. Going through click() keeps the menu on the same path as the
    // button.
    const auto aperta = [](QPushButton* b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    session::on(Adiciona1(), &QAction::triggered, this, [=, this](bool) { aperta(ui->SpeedButton4); });
    session::on(Modifica1(), &QAction::triggered, this, [=, this](bool) { aperta(ui->SpeedButton17); });
    session::on(Exclui1(), &QAction::triggered, this, [=, this](bool) { aperta(ui->SpeedButton21); });

    F_RecebimentoGadoDetalheRecebimento = this;
    // Named with its class because virtual dispatch in a constructor does not reach a derived
    // class anyway. It has to come after m_configuracao and m_itens exist, since it sets the texts
    // of both.
    TF_RecebimentoGadoDetalheRecebimento::retranslateUi();
}

TF_RecebimentoGadoDetalheRecebimento::~TF_RecebimentoGadoDetalheRecebimento()
{
    if (F_RecebimentoGadoDetalheRecebimento == this)
        F_RecebimentoGadoDetalheRecebimento = nullptr;
    // The companions reach this screen's items while they go.
    m_itemDetalhe.reset();
    m_aba.reset();
}

void TF_RecebimentoGadoDetalheRecebimento::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Controle Recebimento Gado"));
    m_configuracao->setText(tr("Configurar"));
    m_configuracao->setToolTip(tr("Configurar a balança"));
    // The field names are the dataset's column names and stay untranslated; only the titles go
    // through tr(). Setting the whole list again is what changes the headings when the language
    // changes.
    DatasetModel::Column codigo;
    codigo.field = QStringLiteral("Código Espécie");
    codigo.title = tr("Código");
    DatasetModel::Column especie;
    especie.field = QStringLiteral("Espécie");
    especie.title = tr("Espécie");
    DatasetModel::Column quantidade;
    quantidade.field = QStringLiteral("Quantidade");
    quantidade.title = tr("Quantidade");
    m_itens->M_Item()->setColumns({codigo, especie, quantidade});
}

// --- Where a refusing rule puts the focus ---------------------------------------------

QWidget* TF_RecebimentoGadoDetalheRecebimento::EditorDe(const QString& campo) const
{
    // The accented names are compared as UTF-16: QLatin1String would read each byte of the UTF-8
    // literal as one character and never match. A field not listed gives null, and gravaFocando()
    // then leaves the focus where it is.
    if (campo == QStringView(u"Código Pecuarista"))
        return ui->LF_Pecuarista->edit();
    if (campo == QStringView(u"Código Propriedade Rural"))
        return ui->LF_Propriedade->edit();
    if (campo == QStringView(u"Data Emissão"))
        return ui->DBEdit_DataEmissao;
    if (campo == QLatin1String("Data Embarque"))
        return ui->DBEdit_Embarque;
    if (campo == QLatin1String("Chegada"))
        return ui->DBEdit_Chegada;
    return nullptr;
}

void TF_RecebimentoGadoDetalheRecebimento::gravaFocando()
{
    // The refusal is thrown again after the focus is set, so callers stop too: B_GravaClick() does
    // not reach close(), and gravaEContinua() does not put the receipt back into edit.
    try {
        Grava();
    } catch (const RecusaCampo& r) {
        QWidget* w = EditorDe(r.campo());
        if (canTakeFocus(w))
            w->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void TF_RecebimentoGadoDetalheRecebimento::B_GravaClick()
{
    // The pending exit handling goes before the write so that values it derives are part of what
    // is saved. close() comes last and is reached only if the save did not throw.
    ExecutaOnExit();
    gravaFocando();
    close();
}

bool TF_RecebimentoGadoDetalheRecebimento::MostraTempo() const
{
    // isHidden() reports the widget's own flag, which layout() sets. isVisible() would also be
    // false while a parent is not on screen, for example during the opening.
    return !ui->Panel_Pesagem->isHidden() && !ui->DBEdit_Tempo->isHidden();
}

void TF_RecebimentoGadoDetalheRecebimento::setTempoViagem(const QString& tempo)
{
    // TEMPO and TEMPO_VIAGEM are written together so the header and the transport page agree.
    // "08:30" goes to both; an empty text puts null in both and so removes a time left from
    // earlier dates.
    Dataset* q = MainTable();
    if (!q || !q->isEditing())
        return;
    // A negative count (arrival before departure) is no travel time.
    const QVariant valor = tempo.isEmpty() || tempo.startsWith(u'-') ? QVariant() : QVariant(tempo);
    ajusta(*q, "TEMPO", valor);
    ajusta(*q, "TEMPO_VIAGEM", valor);
}

QString TF_RecebimentoGadoDetalheRecebimento::TempoViagem(const QVariant& embarque, const QVariant& chegada)
{
    // A missing date gives an empty text without asking the database. With both present, the
    // decimals of the hour count are the minutes themselves: 7.05 becomes "07:05", and 12.5
    // becomes "12:50", not "12:30".
    if (db::isNullValue(embarque) || db::isNullValue(chegada))
        return {};
    const QVariant t = db::selectValue(session::dataBase(), kTempoViagem,
                                       {{QStringLiteral("chegada"), chegada}, {QStringLiteral("embarque"), embarque}});
    return db::isNullValue(t) ? QString() : t.toString();
}

// --- Life cycle ---------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The companion screens come from factories that may be unset. Without ItemDetalhe,
    // m_itemDetalhe stays null and SpeedButton21Click() deletes through a plain TF_DetailGrid5
    // instead.
    if (TelasItensRecebimento::ItemDetalhe)
        m_itemDetalhe = TelasItensRecebimento::ItemDetalhe(this, *m_itens);
    if (TelasItensRecebimento::Aba) {
        m_aba = TelasItensRecebimento::Aba(ui->TabSheet_PesagemRecebimento, m_ordem, *m_itens);
        // The factory may also return nothing, so m_aba can be null for the whole life of the
        // screen and its users test it. The scale reading is handed to the items here, before any
        // of them is opened.
        if (m_aba) {
            m_aba->setEditorDataEmissao(ui->DBEdit_DataEmissao);
            m_aba->setConfigurar(m_configuracao);
            m_itens->setLeituraRecebimento(m_aba->Leitura());
        }
    }
    FirstTabField = ui->DBEdit_DataEmissao;
}

bool TF_RecebimentoGadoDetalheRecebimento::editando() const
{
    return MainTable() && MainTable()->Active() && MainTable()->isEditing();
}

bool TF_RecebimentoGadoDetalheRecebimento::escalaFechada()
{
    // Three states: -1 not asked yet, 0 open, 1 closed. The check runs once and its answer is
    // reused by the several callers until FormShow() sets -1 again.
    if (m_escalaFechada < 0)
        m_escalaFechada = m_ordem.VerificaExisteEscalaAbate() ? 1 : 0;
    return m_escalaFechada == 1;
}

void TF_RecebimentoGadoDetalheRecebimento::layout()
{
    QTabWidget* abas = ui->PageControl1;
    // Moving and selecting pages emits currentChanged, which would run PageControl1Change(). That
    // saves the receipt and may generate items, so without the blocker merely opening the screen
    // could write to the database.
    const QSignalBlocker bloqueio(abas);
    const bool itensPrimeiro = m_ordem.Parametro("pesagem_recebimento") != 0;
    QTabBar* barra = abas->tabBar();
    // The index is looked up at each call because an earlier move shifts the pages. From the order
    // weighing, transport, items, putting items at 0 gives items, weighing, transport; putting
    // transport at 1 then gives items, transport, weighing. Position 0 has to be filled before
    // position 1.
    const auto poeEm = [&](QWidget* pagina, int posicao) {
        const int i = abas->indexOf(pagina);
        if (i != posicao)
            barra->moveTab(i, posicao);
    };
    if (itensPrimeiro) {
        poeEm(ui->TabSheet_ItensRecebimento, 0);
        poeEm(ui->TabSheet_Transporte, 1);
        abas->setTabVisible(abas->indexOf(ui->TabSheet_PesagemRecebimento), false);
        abas->setCurrentWidget(ui->TabSheet_ItensRecebimento);
    } else {
        poeEm(ui->TabSheet_Transporte, 0);
        poeEm(ui->TabSheet_ItensRecebimento, 1);
        // An order to be weighed on the scale (PESAR_BALANCA = 1) shows the weighing page and
        // opens on it; any other opens on the transport page with the weighing page hidden.
        const bool balanca = db::toInt64(m_ordem.Ordem(QStringLiteral("PESAR_BALANCA"))) == 1;
        abas->setTabVisible(abas->indexOf(ui->TabSheet_PesagemRecebimento), balanca);
        abas->setCurrentWidget(balanca ? ui->TabSheet_PesagemRecebimento : ui->TabSheet_Transporte);
    }
    ui->Panel_Pesagem->setVisible(itensPrimeiro);
    ui->DBEdit_Tempo->setVisible(itensPrimeiro);
    ui->Label_Tempo->setVisible(itensPrimeiro);
    // Items first: of the transport only the carrier, and the driver code
    // when the company's vehicle check asks for it on saving (plate and
    // plate state come from the truck weighing).
    const bool motorista = itensPrimeiro && m_ordem.Parametro("informar_veiculo_ponto1") == 1;
    ui->Panel_TransporteDetalhe->setVisible(!itensPrimeiro || motorista);
    const QList<QWidget*> linhaMotorista{ui->Label_Motorista, ui->LF_Motorista, ui->DBEdit_Motorista};
    // Direct children only: a deeper search would also reach the inner parts of the lookups, and
    // showing those could bring back the labels the constructor hid.
    for (QWidget* w : ui->Panel_TransporteDetalhe->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == ui->Panel_Carimbo)
            continue; // the vehicle lookup shows or hides it
        w->setVisible(!itensPrimeiro || linhaMotorista.contains(w));
    }
}

void TF_RecebimentoGadoDetalheRecebimento::abrePesagem()
{
    // The receipt's own weighing row, written with the receipt.
    Dataset& r = *MainTable();
    Dataset& p = *m_ordem.Q_Pesagem();
    // Closed first so that Open() runs the query with the new parameters. A receipt that has no
    // weighing yet binds 0 as the weighing id.
    p.Close();
    p.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), r.value("Número Ordem"));
    p.setParam(QStringLiteral("ID_PESAGEM_GADO"), db::toInt64(r.value("Código Pesagem Gado")));
    p.Open();
    // A receipt counts as new while it is being inserted and also once posted but not yet applied.
    // A new receipt without a weighing gets an inserted row; a receipt in edit with a weighing
    // gets that row in edit; a browsed receipt leaves the row in browse.
    const bool novo = r.State() == Dataset::dsInsert || r.UpdateStatus() == Dataset::usInserted;
    if (novo && p.IsEmpty())
        p.Insert();
    else if (r.State() == Dataset::dsEdit && !p.IsEmpty())
        p.Edit();
}

void TF_RecebimentoGadoDetalheRecebimento::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (!MainTable() || !MainTable()->Active())
        return;
    // Forgets the answer of an earlier showing, because the slaughter schedule may have been
    // closed since. This must precede the first escalaFechada() call below.
    m_escalaFechada = -1;
    m_itens->AbreFuncionario();
    layout();
    // Zero means the receipt has a weighing row of its own. FormClose() and SpeedButton4Click()
    // test the same parameter before touching Q_Pesagem, so the three must stay in step.
    if (m_ordem.Parametro("pesagem_recebimento") == 0)
        abrePesagem();
    m_itens->AbreItens();

    // The checks fill the descriptions, and the producer check throws for an inactive producer.
    // The close is queued with a zero timer so that it runs after this showing has unwound, and
    // the exception goes on to report the message.
    try {
        DBEditPecuaristaExit();
        DBEditPropriedadeExit();
    } catch (...) {
        // An inactive producer stops the opening itself, after its message.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        throw;
    }

    const bool fechada = escalaFechada();
    const QVariant semPecuarista = BuscaConfiguracao(QStringLiteral("permite_pecuarista_nulo_oc"));
    // Hiding the box does not change its mark: opcaoFornecedor() and DBEditPropriedadeExit() go by
    // isChecked(), whether it is shown or not.
    ui->DBCheckBox1->setVisible(!db::isNullValue(semPecuarista) && db::toInt64(semPecuarista) == 1 && !fechada);

    // layout() has to run earlier, since it decides whether the weighing tab is visible, and that
    // is what the companion is told here.
    if (m_aba)
        m_aba->PreparaBalanca(
            ui->PageControl1->isTabVisible(ui->PageControl1->indexOf(ui->TabSheet_PesagemRecebimento)));

    mascaraPlaca();
    opcaoFornecedor();
    veiculo();

    // Open while the closing date is empty (a zero date counts as empty).
    const QVariant fechamento = MainTable()->value("DATA_FECHAMENTO");
    // A real date or date-time counts as closed without being converted to a number. For any other
    // type a value of 0 is treated like an empty date, so the receipt stays open.
    const bool semData = db::isBlank(fechamento)
        || (fechamento.typeId() != QMetaType::QDateTime && fechamento.typeId() != QMetaType::QDate
            && db::toInt64(fechamento) == 0);
    // Runs after opcaoFornecedor() because both set whether DBCheckBox1 is enabled and the later
    // one wins; this one also takes the closing date into account.
    estadoEditavel(semData);

    if (!ModoSomenteLeitura())
        B_Novo()->setEnabled(permite(TDireitos::Incluir) && !fechada);
    ui->DBEdit_DataEmissao->setEnabled(!fechada);
    syncMenuItems();
}

void TF_RecebimentoGadoDetalheRecebimento::mascaraPlaca()
{
    const QVariant pais = BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // Without a configured country the comparison is false and the shorter plate mask is used.
    const bool brasil = !db::isNullValue(pais) && db::toInt64(pais) == 55;
    MainTable()
        ->FieldByName(QStringLiteral("Placa"))
        .setEditMask(brasil ? QStringLiteral("LLL 0A00") : QStringLiteral("LLL 000"));
    MainTable()->FieldByName(QStringLiteral("TEMPO_VIAGEM")).setEditMask(QStringLiteral("!90:00;1;_"));
    MainTable()->FieldByName(QStringLiteral("TEMPO")).setEditMask(QStringLiteral("!90:00;1;_"));
    // The boxes may already show text from before the masks were set, so each one is loaded again
    // to display its value under the new mask.
    for (TDBEdit* e : {ui->DBEdit_Placa, ui->DBEdit_TempoViagem, ui->DBEdit_Tempo})
        e->LoadFromField();
}

void TF_RecebimentoGadoDetalheRecebimento::FormClose(QCloseEvent* e)
{
    TF_DetailGrid5::FormClose(e);
    // The base class may refuse the close. In that case nothing below may run, since the screen
    // stays open with its edits and its scale in use.
    if (!e->isAccepted())
        return;
    // Whatever the answer, the weighing row left in insert or edit is not
    // kept for another receipt.
    Dataset& p = *m_ordem.Q_Pesagem();
    if (p.Active() && m_ordem.Parametro("pesagem_recebimento") == 0) {
        // Cancel() ends the edit in progress, and CancelUpdates() then drops rows that were posted
        // but not applied. The second is needed even when the row is no longer in edit.
        if (p.isEditing())
            p.Cancel();
        p.CancelUpdates();
    }
    // Only an untouched receipt is taken out of edit here; one with changes is left as it is.
    if (MainTable() && MainTable()->isEditing() && !RegistroAlterado(MainTable()))
        MainTable()->Cancel();
    // The order screen shows the receipts as they are stored now.
    Dataset& r = *m_ordem.Q_Recebimento();
    // Reopening refreshes the list but would lose an edit still in progress, so a record in insert
    // or edit is left alone.
    if (!r.isEditing()) {
        r.Close();
        r.Open();
    }
    if (m_aba)
        m_aba->FechaBalanca();
}

void TF_RecebimentoGadoDetalheRecebimento::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    QTabWidget* abas = ui->PageControl1;
    // A new receipt starts on the transport page unless the weighing page is offered; then the
    // current page is kept.
    if (!abas->isTabVisible(abas->indexOf(ui->TabSheet_PesagemRecebimento))) {
        const QSignalBlocker bloqueio(abas);
        abas->setCurrentWidget(ui->TabSheet_Transporte);
    }
}

// --- Producer and property ------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::DBEditPecuaristaExit()
{
    Dataset& q = *MainTable();
    const QVariant codigo = q.value("Código Pecuarista");
    // An empty code and 0 are treated alike: the name is cleared without a message, since a
    // receipt may have no producer yet.
    if (db::toInt64(codigo) == 0) {
        ajusta(q, "Pecuarista", QVariant());
        return;
    }
    const QVariantMap p = db::firstRow(
        session::dataBase(), kPecuarista,
        {{QStringLiteral("tipo_pecuarista"), 5}, {QStringLiteral("codigo_entidade"), codigo}});
    // This case only informs and returns, so the opening of the screen goes on. An inactive
    // producer, below, throws instead, and FormShow() then closes the screen.
    if (p.isEmpty()) {
        msg::information(tr("O Código selecionado não é um pecuarista válido! "));
        if (canTakeFocus(ui->LF_Pecuarista->edit()))
            ui->LF_Pecuarista->edit()->setFocus(Qt::OtherFocusReason);
        ajusta(q, "Pecuarista", QVariant());
        return;
    }
    ajusta(q, "Pecuarista", p.value(QStringLiteral("NOME")));
    // The id is stored besides the name because the property search is restricted by it.
    ajusta(q, "ID_ENTIDADE_PROPRIETARIO", p.value(QStringLiteral("ID_ENTIDADE")));
    if (EntidadeAtiva(db::toInt64(p.value(QStringLiteral("ID_ENTIDADE")))) == 0)
        msg::fail(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);
}

void TF_RecebimentoGadoDetalheRecebimento::DBEditPropriedadeExit()
{
    Dataset& q = *MainTable();
    const QVariant propriedade = q.value("Código Propriedade Rural");
    // The blocking status is asked for only when the receipt names its own producer and property.
    // A blocked property (TIPO "B") shows its reason, loses its description and gets the focus
    // back.
    if (ui->DBCheckBox1->isChecked()) {
        Dataset& s = *m_ordem.Q_VerificaSituacao();
        s.Close();
        s.setParam(QStringLiteral("id_propriedade_rural"), propriedade);
        s.Open();
        if (!s.IsEmpty() && s.value("TIPO").toString() == QLatin1String("B")) {
            msg::show(msg::Kind::Warning, tr("Atenção"),
                      tr("Atenção! Propriedade Rural Bloqueada!") + QLatin1Char('\n') + tr("Motivo: ")
                          + s.value("MOTIVO").toString());
            ajusta(q, "Propriedade Rural", QVariant());
            if (canTakeFocus(ui->LF_Propriedade->edit()))
                ui->LF_Propriedade->edit()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    ajusta(q, "Propriedade Rural",
           BuscaCampo(QStringLiteral("TALMO_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade));
}

void TF_RecebimentoGadoDetalheRecebimento::opcaoFornecedor()
{
    const bool marcada = ui->DBCheckBox1->isChecked();
    // This switches the whole panel at once, so the read-only state of the descriptions and
    // lookups is set again afterwards.
    HabilitaControles(ui->Panel_Pecuarista, marcada);
    // The descriptions are filled by the checks only.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(ui->DBEdit_Pecuarista), static_cast<QLineEdit*>(ui->DBEdit_Propriedade)})
        e->setReadOnly(true);
    for (TLookupField* lf : {ui->LF_Pecuarista, ui->LF_Propriedade})
        lf->setReadOnly(!marcada);

    Dataset& q = *MainTable();
    // With the box unmarked the codes follow the order: its receiving property and entity if that
    // property is set, otherwise the property and producer of the purchase order. A browsed
    // receipt keeps its stored codes. The two checks then run to fill the names belonging to the
    // new codes.
    if (!marcada && q.isEditing()) {
        const QVariant propriedadeReceb = m_ordem.Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"));
        if (db::toInt64(propriedadeReceb) != 0) {
            ajusta(q, "Código Pecuarista", m_ordem.Ordem(QStringLiteral("CODIGO_ENTIDADE_RECEB")));
            ajusta(q, "Código Propriedade Rural", propriedadeReceb);
        } else {
            ajusta(q, "Código Pecuarista", q.value("CODIGO_PECUARISTA_OC"));
            ajusta(q, "Código Propriedade Rural", q.value("ID_PROPRIEDADE_RURAL_OC"));
        }
        DBEditPecuaristaExit();
        DBEditPropriedadeExit();
    }
    // An order that already fixes a receiving property leaves no choice, and neither does a closed
    // slaughter schedule.
    ui->DBCheckBox1->setEnabled(!escalaFechada()
                                && db::toInt64(m_ordem.Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))) == 0);
}

void TF_RecebimentoGadoDetalheRecebimento::DBCheckBox1Click()
{
    if (!MainTable() || !MainTable()->Active())
        return;
    opcaoFornecedor();
}

// --- Transport ------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::DBEdit3Exit()
{
    Dataset& q = *MainTable();
    const QVariant id = q.value("Código Pesagem Gado");
    // With no weighing chosen, or one that is not found, the transport fields stay as typed. A
    // weighing that is found replaces all six, and its empty columns clear theirs.
    if (db::isNullValue(id))
        return;
    const QVariantMap p = db::firstRow(session::dataBase(), kPesagemGado, {{QStringLiteral("id_pesagem_gado"), id}});
    if (p.isEmpty())
        return;
    ajusta(q, "KM Recebimento", p.value(QStringLiteral("KM_RODADO")));
    ajusta(q, "Data Embarque", p.value(QStringLiteral("DATA_EMBARQUE")));
    ajusta(q, "Chegada", p.value(QStringLiteral("DATA_CHEGADA")));
    ajusta(q, "Motorista", p.value(QStringLiteral("MOTORISTA")));
    ajusta(q, "Placa", p.value(QStringLiteral("PLACA_CAMINHAO")));
    ajusta(q, "UF Placa", p.value(QStringLiteral("UF_PLACA")));
    if (MostraTempo())
        setTempoViagem(TempoViagem(p.value(QStringLiteral("DATA_EMBARQUE")), p.value(QStringLiteral("DATA_CHEGADA"))));
}

void TF_RecebimentoGadoDetalheRecebimento::DBEdit8Exit()
{
    Dataset& q = *MainTable();
    const QVariant codigo = q.value("Transportadora");
    const QVariant nome = BuscaCampo(QStringLiteral("TALMO_VEN.transportadora"), QStringLiteral("razao_social"),
                                     QStringLiteral("sequencial_transportadora"), codigo);
    ajusta(q, "Razão Social", nome);
    // An empty or unknown carrier code ends here without a message, its company name already
    // cleared. Only a carrier that exists is checked further, first for its entity and then for
    // that entity being active.
    if (db::isBlank(codigo) || db::isBlank(nome))
        return;
    const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_VEN.transportadora"), QStringLiteral("id_entidade"),
                                         QStringLiteral("sequencial_transportadora"), codigo);
    if (db::isNullValue(entidade)) {
        msg::warning(tr("Atenção! Transportadora não localizada com o código informado!"));
        return;
    }
    if (EntidadeAtiva(db::toInt64(entidade)) == 0)
        msg::fail(
            tr("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
            msg::Kind::Error);
}

void TF_RecebimentoGadoDetalheRecebimento::DBNumEdit4Exit()
{
    Dataset& q = *MainTable();
    // The extra condition limits the search to fleet types visible to purchases. veiculo() applies
    // the same rule before it copies a type from the vehicle, so the two must be changed together.
    ajusta(q, "Descrição Frota",
           BuscaCampo(QStringLiteral("TALMO_FRO.tipo_frota"), QStringLiteral("descricao"),
                      QStringLiteral("codigo_tipo"), q.value("Codigo Frota"),
                      QStringLiteral("visibilidade_compras = 1")));
}

void TF_RecebimentoGadoDetalheRecebimento::edtMotoristaExit()
{
    Dataset& q = *MainTable();
    const QVariant codigo = q.value("CODIGO_MOTORISTA");
    // Without a driver code the name is free text, so its box is opened for typing. With a valid
    // code the name comes from the employee register and the box is locked at the end.
    if (db::toInt64(codigo) == 0) {
        editavel(ui->DBEdit_Motorista, true);
        return;
    }
    const QVariant nome = BuscaCampo(QStringLiteral("TALMO_RH.funcionario"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_funcionario"), codigo);
    if (db::isNullValue(nome)) {
        ajusta(q, "Motorista", QVariant());
        editavel(ui->DBEdit_Motorista, true);
        msg::fail(tr("Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!"));
    }
    ajusta(q, "Motorista", nome);
    const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_RH.funcionario"), QStringLiteral("id_entidade"),
                                         QStringLiteral("codigo_funcionario"), codigo);
    if (EntidadeAtiva(db::toInt64(entidade)) == 0)
        msg::fail(tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);
    // Reached only for a registered and active driver: both msg::fail calls above leave by
    // exception, so a refused code does not lock the name.
    editavel(ui->DBEdit_Motorista, false);
}

void TF_RecebimentoGadoDetalheRecebimento::corCarimbo(const QColor& cor)
{
    QPalette p = ui->Panel_Carimbo->palette();
    p.setColor(QPalette::Window, cor);
    ui->Panel_Carimbo->setPalette(p);
    // A plain widget paints its palette's Window colour only with this switched on; without it the
    // new colour may not show.
    ui->Panel_Carimbo->setAutoFillBackground(true);
}

void TF_RecebimentoGadoDetalheRecebimento::veiculo()
{
    // Hidden first, so that each early return below leaves no stamp from a previous vehicle on
    // screen.
    ui->Panel_Carimbo->setVisible(false);
    Dataset& q = *MainTable();
    // Returns only when plate and state are both missing; with one of them filled the search still
    // runs, and the missing one is bound as empty text.
    if (db::isNullValue(q.value("Placa")) && db::isNullValue(q.value("UF Placa")))
        return;
    if (!q.isEditing())
        return;
    ui->Panel_Carimbo->setVisible(m_ordem.Parametro("informar_veiculo_ponto1") == 1);
    const placa::Consulta c = placa::comparaPlaca(placa::normalizaPlacas(session::dataBase()), kVeiculo,
                                                  QStringLiteral("eq.numero_placa"), QStringLiteral("numero_placa"),
                                                  {{QStringLiteral("numero_placa"), q.value("Placa").toString()},
                                                   {QStringLiteral("uf_placa"), q.value("UF Placa").toString()}});
    const QVariantMap v = db::firstRow(session::dataBase(), c.sql, c.params);
    // No such vehicle: the equipment code and stamp of an earlier plate are removed, so the
    // receipt does not keep data of another truck.
    if (v.isEmpty()) {
        ajusta(q, "EQUIPAMENTO_CODIGO", QVariant());
        ajusta(q, "CARIMBO_RECEPCAO", QVariant());
        corCarimbo(CorSemCarimbo());
        return;
    }
    ajusta(q, "CARIMBO_RECEPCAO", v.value(QStringLiteral("CARIMBO_RECEPCAO")));
    ajusta(q, "EQUIPAMENTO_CODIGO", v.value(QStringLiteral("CODIGO_EQUIPAMENTO")));
    // A fleet type already on the receipt is kept. The vehicle's own type is copied only into an
    // empty field, and only if purchases may see it.
    if (db::isNullValue(q.value("Codigo Frota")) && db::toInt64(v.value(QStringLiteral("VISIBILIDADE_COMPRAS"))) == 1) {
        ajusta(q, "Codigo Frota", v.value(QStringLiteral("CODIGO_TIPO")));
        ajusta(q, "Descrição Frota", v.value(QStringLiteral("DESCRICAO")));
    }
    // A blank stamp is stored as null, so the field does not hold an empty text in place of no
    // stamp.
    if (db::isBlank(v.value(QStringLiteral("CARIMBO_RECEPCAO")))) {
        ajusta(q, "CARIMBO_RECEPCAO", QVariant());
        corCarimbo(CorSemCarimbo());
    } else {
        corCarimbo(CorComCarimbo());
    }
}

void TF_RecebimentoGadoDetalheRecebimento::DBEdit9Exit() { veiculo(); }

void TF_RecebimentoGadoDetalheRecebimento::DataViagemExit(QWidget* /*sender*/)
{
    Dataset& q = *MainTable();
    const QVariant embarque = dataHora(q, "Data Embarque");
    const QVariant chegada = dataHora(q, "Chegada");
    // Both date boxes share this handler and the departure is tested first. Leaving the arrival
    // box with no departure therefore sends the focus back to the departure; the time is computed
    // once both are filled.
    if (db::isNullValue(embarque)) {
        msg::information(tr("O Campo Embarque deve ser preenchido! "));
        if (canTakeFocus(ui->DBEdit_Embarque))
            ui->DBEdit_Embarque->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (db::isNullValue(chegada)) {
        msg::information(tr("O Campo Chegada deve ser preenchido! "));
        if (canTakeFocus(ui->DBEdit_Chegada))
            ui->DBEdit_Chegada->setFocus(Qt::OtherFocusReason);
        return;
    }
    setTempoViagem(TempoViagem(embarque, chegada));
}

// --- Editable state -------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::editavel(QWidget* w, bool on)
{
    // A lookup is locked as a whole and then replaced by its inner edit box, so the branch below
    // gives it the same colour as the plain boxes. A null widget falls through every branch.
    if (auto* lf = qobject_cast<TLookupField*>(w)) {
        lf->setReadOnly(!on);
        w = lf->edit();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Read-only rather than disabled, so the text can still be selected and copied; the button
        // colour shows that it is locked.
        e->setReadOnly(!on);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setReadOnly(!on);
    } else if (w) {
        w->setEnabled(on);
    }
}

void TF_RecebimentoGadoDetalheRecebimento::estadoEditavel(bool aberto)
{
    const bool fechada = escalaFechada();
    editavel(ui->DBEdit_DataEmissao, aberto);
    ui->DBCheckBox1->setEnabled(aberto && !fechada
                                && db::toInt64(m_ordem.Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))) == 0);
    if (m_aba)
        m_aba->setEditavel(aberto);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->DBEdit_Tempo, ui->LF_Transportadora, ui->DBEdit_Motorista,
                                                      ui->DBEdit_Placa, ui->DBEdit9, ui->LF_Frota,
                                                      ui->DBEdit_MeioTransporte, ui->DBEdit_Embarque,
                                                      ui->DBEdit_Chegada, ui->DBEdit_TempoViagem, ui->DBEdit_Minuta})
        editavel(w, aberto);
    ui->LF_Motorista->button()->setEnabled(aberto);
    // Adding and deleting need an open receipt and an open slaughter schedule. SpeedButton17,
    // which opens an existing item, is not changed here.
    ui->SpeedButton4->setEnabled(aberto && !fechada);
    ui->SpeedButton21->setEnabled(aberto && !fechada);
}

// --- Items ----------------------------------------------------------------------------

bool TF_RecebimentoGadoDetalheRecebimento::gravaEContinua()
{
    Dataset& q = *MainTable();
    if (!q.isEditing())
        return true;
    // Decided before the save, because saving ends the inserted state. A new receipt needs the
    // right to include, an existing one the right to alter; read-only mode stops just the existing
    // one.
    const bool novo = q.State() == Dataset::dsInsert || q.UpdateStatus() == Dataset::usInserted;
    if (!permite(novo ? TDireitos::Incluir : TDireitos::Alterar) || (!novo && ModoSomenteLeitura()))
        return false;
    // A refused save throws and does not return false, so false means only that the right is
    // missing. Altera() puts the saved receipt back into edit so the user can go on.
    gravaFocando();
    Altera();
    return true;
}

void TF_RecebimentoGadoDetalheRecebimento::PageControl1Change()
{
    if (ui->PageControl1->currentWidget() != ui->TabSheet_ItensRecebimento || !MainTable() || !MainTable()->Active())
        return;
    // Without the right to write the receipt nothing is written, and the
    // items are not generated for a receipt the database may not hold.
    if (!gravaEContinua())
        return;
    Dataset& q = *MainTable();
    // Items are generated only into an empty list, so coming back to this tab does not add them
    // twice. The routine works in the database by order and receipt number, which is why the save
    // comes first and the list is reopened afterwards.
    if (m_ordem.Parametro("itens_compra_automatico") == 1 && m_itens->Q_Item()->IsEmpty()) {
        routines::inserirItensAutomatico(session::dataBase(), db::toInt64(q.value("Número Ordem")),
                                         db::toInt64(q.value("Número Recebimento")));
        m_itens->AbreItens();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::comandoItem(ComandoItem comando)
{
    Dataset* item = m_itens->Q_Item();
    // A company dataset that is missing, closed or empty, or that lacks the column, counts as no
    // item weighing, so the ordinary item screen is used.
    const bool pesagemItem = [this] {
        Dataset* e = m_ordem.Lista() ? m_ordem.Lista()->Q_Empresa() : nullptr;
        if (!e || !e->Active() || e->IsEmpty())
            return false;
        const Field* f = e->FindField(QStringLiteral("pesagem_item_recebimento"));
        return f && f->AsInteger() == 1;
    }();
    std::unique_ptr<TF_DetailGrid5> pesagem;
    TF_DetailGrid5* tela = m_itemDetalhe.get();
    // With item weighing on, the other screen is not a fallback: if its factory is unset, tela is
    // null and nothing opens. The weighing screen is owned by this call and destroyed when it
    // returns, while m_itemDetalhe is kept between calls.
    if (pesagemItem) {
        if (TelasItensRecebimento::PesagemItem)
            pesagem = TelasItensRecebimento::PesagemItem(this, *m_itens);
        tela = pesagem.get();
    }
    if (!tela)
        return;
    if (comando == ComandoItem::Novo)
        tela->NovoRegistro(item);
    else
        tela->AlteraRegistro(item);
}

void TF_RecebimentoGadoDetalheRecebimento::SpeedButton4Click()
{
    if (!ui->SpeedButton4->isEnabled())
        return;
    Dataset& p = *m_ordem.Q_Pesagem();
    const bool pesagemPropria = m_ordem.Parametro("pesagem_recebimento") == 0;
    // Two ways to store pending data before an item is added. A receipt in edit is saved together
    // with its weighing, and the weighing row, back in browse after that, is reopened for editing.
    // If only the weighing row is in edit, it is written by itself.
    if (editando()) {
        // The receipt's save writes its weighing row in the same
        // transaction (the order screen's checks do it last); a session
        // that may not write the receipt writes neither.
        if (gravaEContinua() && pesagemPropria && p.Active() && !p.IsEmpty() && p.State() == Dataset::dsBrowse)
            p.Edit();
    } else if (pesagemPropria && p.Active() && p.isEditing()) {
        // Post() moves the edit into the dataset's pending changes and ApplyUpdates() writes them,
        // so the order cannot be swapped. Edit() then lets the user continue on the same row.
        p.Post();
        p.ApplyUpdates();
        p.Edit();
    }
    comandoItem(ComandoItem::Novo);
}

void TF_RecebimentoGadoDetalheRecebimento::SpeedButton17Click()
{
    if (!ui->SpeedButton17->isEnabled() || m_itens->Q_Item()->IsEmpty())
        return;
    comandoItem(ComandoItem::Altera);
}

void TF_RecebimentoGadoDetalheRecebimento::SpeedButton21Click()
{
    Dataset* item = m_itens->Q_Item();
    if (!ui->SpeedButton21->isEnabled() || !item->Active() || item->IsEmpty())
        return;
    if (m_itemDetalhe) {
        m_itemDetalhe->ExcluiRegistro(item, true);
        return;
    }
    // Without the item screen a temporary base form does the deletion; it lives just for this
    // call.
    TF_DetailGrid5 exclui(this);
    exclui.ExcluiRegistro(item, true);
}

void TF_RecebimentoGadoDetalheRecebimento::DBGrid3DblClick()
{
    // The double click goes through the button and does nothing while the button is hidden or
    // disabled, so it cannot open an item that the button would not.
    if (ui->SpeedButton17->isVisible() && ui->SpeedButton17->isEnabled())
        ui->SpeedButton17->click();
}
