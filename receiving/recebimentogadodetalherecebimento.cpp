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

TF_RecebimentoGadoDetalheRecebimento* F_RecebimentoGadoDetalheRecebimento = nullptr;

namespace {

// HH:MM from the database's hour count: whole hours, then the first two
// decimals as minutes, each padded (and cut) to two characters. An arrival
// before the departure gives no time at all.
constexpr QLatin1StringView kTempoViagem(
    "SELECT CASE WHEN h < 0 THEN NULL\n"
    "            ELSE lpad(trunc(h), 2, '0') || ':' || lpad(round((h - trunc(h)) * 100), 2, '0') END\n"
    "  FROM (SELECT talmo_horas(:chegada, :embarque) AS h FROM DUAL) x");

constexpr QLatin1StringView kPecuarista("SELECT e.nome, e.id_entidade\n"
                                        "  FROM TALMO_VEN.entidade e\n"
                                        "  JOIN TALMO_VEN.relacionamento_entidade r ON r.id_entidade = e.id_entidade\n"
                                        "  JOIN TALMO_VEN.tipo_entidade t ON t.id_tipo_entidade = r.id_tipo_entidade\n"
                                        " WHERE t.codigo_tipo_entidade = :tipo_pecuarista\n"
                                        "   AND e.codigo_entidade = :codigo_entidade");

constexpr QLatin1StringView kPesagemGado(
    "SELECT km_rodado, data_embarque, data_chegada, motorista, placa_caminhao, uf_placa\n"
    "  FROM TALMO_PEC.PESAGEM_GADO\n"
    " WHERE id_pesagem_gado = :id_pesagem_gado");

constexpr QLatin1StringView kVeiculo(
    "SELECT eq.codigo_equipamento, eq.carimbo_recepcao, t.codigo_tipo, t.descricao, t.visibilidade_compras\n"
    "  FROM TALMO_FRO.equipamento eq\n"
    "  JOIN TALMO_FRO.tipo_frota t ON t.codigo_tipo = eq.codigo_tipo\n"
    " WHERE eq.numero_placa = :numero_placa\n"
    "   AND eq.uf_placa = :uf_placa");

// The order's property's owner: ids come from the receipt row, never from
// typed text, and are written as numbers.
QString sqlPropriedades(qint64 idEntidade)
{
    return QStringLiteral(
               "SELECT id_propriedade_rural AS \"Propriedade Rural\", inscricao_produtor AS \"Inscrição Produtor\",\n"
               "       cep AS \"Cep\", cnpj_propriedade AS \"CNPJ\", endereco || ' ' || numero AS \"Endereço\",\n"
               "       telefone AS \"Telefone\"\n"
               "  FROM TALMO_PEC.propriedade_rural\n"
               " WHERE id_entidade = %1")
        .arg(idEntidade);
}

QString sqlPesagens(qint64 idOrdem)
{
    return QStringLiteral("SELECT ID_PESAGEM_GADO AS \"Código\", PLACA_CAMINHAO AS \"Placa\", DATA AS \"Data\",\n"
                          "       MOTORISTA AS \"Motorista\"\n"
                          "  FROM TALMO_PEC.PESAGEM_GADO\n"
                          " WHERE ID_ORDEM_COMPRA_GADO = %1")
        .arg(idOrdem);
}

bool vazio(const QVariant& v) { return db::isNullValue(v) || v.toString().trimmed().isEmpty(); }

bool zero(const QVariant& v) { return db::isNullValue(v) || v.toString().trimmed().isEmpty() || db::toInt64(v) == 0; }

QVariant campo(const Dataset& q, const char* nome) { return q.FieldByName(QString::fromUtf8(nome)).Value(); }

bool editandoDataset(const Dataset& q) { return q.State() == Dataset::dsInsert || q.State() == Dataset::dsEdit; }

// Writes a value only when it differs, so a check that runs on show leaves
// an untouched record unchanged (and the row may be browsed read-only).
void poe(Dataset& q, const char* nome, const QVariant& v)
{
    Field& f = q.FieldByName(QString::fromUtf8(nome));
    const QVariant atual = f.Value();
    if (db::isNullValue(atual) && db::isNullValue(v))
        return;
    if (!db::isNullValue(atual) && !db::isNullValue(v) && atual.toString() == v.toString())
        return;
    if (!editandoDataset(q))
        return;
    f.setValue(v);
}

// A date-time field as a date-time, whatever form the typed text took; null
// when empty.
QVariant dataHora(const Dataset& q, const char* nome)
{
    const Field& f = q.FieldByName(QString::fromUtf8(nome));
    if (f.IsNull() || f.Value().toString().trimmed().isEmpty())
        return QVariant();
    return f.AsDateTime();
}

QVariantMap primeiraLinha(const QString& sql, const db::Params& params)
{
    return db::firstRow(session::dataBase(), sql, params);
}

void maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m == t)
            return;
        const int pos = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(pos);
    });
}

} // namespace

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
    for (QLineEdit* e : {static_cast<QLineEdit*>(ui->DBEdit_MeioTransporte), static_cast<QLineEdit*>(ui->DBEdit_Placa),
                         static_cast<QLineEdit*>(ui->DBEdit9)})
        maiusculas(e);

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
        if (MainTable() && editandoDataset(*MainTable()))
            poe(*MainTable(), "TEMPO_VIAGEM", campo(*MainTable(), "TEMPO"));
    };

    session::on(ui->DBCheckBox1, &QCheckBox::clicked, this, [this](bool) { DBCheckBox1Click(); });
    session::on(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    session::on(ui->SpeedButton4, &QPushButton::clicked, this, [this](bool) { SpeedButton4Click(); });
    session::on(ui->SpeedButton17, &QPushButton::clicked, this, [this](bool) { SpeedButton17Click(); });
    session::on(ui->SpeedButton21, &QPushButton::clicked, this, [this](bool) { SpeedButton21Click(); });
    session::on(ui->DBGrid3, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { DBGrid3DblClick(); });
    // The grid's menu presses the matching button when it can be pressed.
    usaPopupMenu2(ui->DBGrid3);
    const auto aperta = [](QPushButton* b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    session::on(Adiciona1(), &QAction::triggered, this, [=, this](bool) { aperta(ui->SpeedButton4); });
    session::on(Modifica1(), &QAction::triggered, this, [=, this](bool) { aperta(ui->SpeedButton17); });
    session::on(Exclui1(), &QAction::triggered, this, [=, this](bool) { aperta(ui->SpeedButton21); });

    F_RecebimentoGadoDetalheRecebimento = this;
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
    ExecutaOnExit();
    gravaFocando();
    close();
}

bool TF_RecebimentoGadoDetalheRecebimento::MostraTempo() const
{
    return !ui->Panel_Pesagem->isHidden() && !ui->DBEdit_Tempo->isHidden();
}

void TF_RecebimentoGadoDetalheRecebimento::setTempoViagem(const QString& tempo)
{
    Dataset* q = MainTable();
    if (!q || !editandoDataset(*q))
        return;
    // A negative count (arrival before departure) is no travel time.
    const QVariant valor = tempo.isEmpty() || tempo.startsWith(u'-') ? QVariant() : QVariant(tempo);
    poe(*q, "TEMPO", valor);
    poe(*q, "TEMPO_VIAGEM", valor);
}

QString TF_RecebimentoGadoDetalheRecebimento::TempoViagem(const QVariant& embarque, const QVariant& chegada)
{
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
    if (TelasItensRecebimento::ItemDetalhe)
        m_itemDetalhe = TelasItensRecebimento::ItemDetalhe(this, *m_itens);
    if (TelasItensRecebimento::Aba) {
        m_aba = TelasItensRecebimento::Aba(ui->TS_Pesagem, m_ordem, *m_itens);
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
    return MainTable() && MainTable()->Active() && editandoDataset(*MainTable());
}

bool TF_RecebimentoGadoDetalheRecebimento::escalaFechada()
{
    if (m_escalaFechada < 0)
        m_escalaFechada = m_ordem.VerificaExisteEscalaAbate() ? 1 : 0;
    return m_escalaFechada == 1;
}

void TF_RecebimentoGadoDetalheRecebimento::layout()
{
    QTabWidget* abas = ui->PageControl1;
    const QSignalBlocker bloqueio(abas);
    const bool itensPrimeiro = m_ordem.Parametro("pesagem_recebimento") != 0;
    QTabBar* barra = abas->tabBar();
    const auto poeEm = [&](QWidget* pagina, int posicao) {
        const int i = abas->indexOf(pagina);
        if (i != posicao)
            barra->moveTab(i, posicao);
    };
    if (itensPrimeiro) {
        poeEm(ui->TS_Itens, 0);
        poeEm(ui->TS_Transporte, 1);
        abas->setTabVisible(abas->indexOf(ui->TS_Pesagem), false);
        abas->setCurrentWidget(ui->TS_Itens);
    } else {
        poeEm(ui->TS_Transporte, 0);
        poeEm(ui->TS_Itens, 1);
        const bool balanca = db::toInt64(m_ordem.Ordem(QStringLiteral("PESAR_BALANCA"))) == 1;
        abas->setTabVisible(abas->indexOf(ui->TS_Pesagem), balanca);
        abas->setCurrentWidget(balanca ? ui->TS_Pesagem : ui->TS_Transporte);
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
    p.Close();
    p.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), campo(r, "Número Ordem"));
    p.setParam(QStringLiteral("ID_PESAGEM_GADO"), db::toInt64(campo(r, "Código Pesagem Gado")));
    p.Open();
    const bool novo = r.State() == Dataset::dsInsert || r.UpdateStatus() == Dataset::usInserted;
    if (novo && p.IsEmpty())
        p.Insert();
    else if (r.State() == Dataset::dsEdit && !p.IsEmpty())
        p.Edit();
}

void TF_RecebimentoGadoDetalheRecebimento::pesquisasDinamicas()
{
    ui->LF_Propriedade->setSearchSql(sqlPropriedades(db::toInt64(campo(*MainTable(), "ID_ENTIDADE_PROPRIETARIO"))));
    ui->LF_Propriedade->setDefaultField(2);
    ui->LF_Propriedade->setDefaultOperator(3);
    ui->LF_Pesagem->setSearchSql(sqlPesagens(m_ordem.IdOrdemCompraGado()));
}

void TF_RecebimentoGadoDetalheRecebimento::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (!MainTable() || !MainTable()->Active())
        return;
    m_escalaFechada = -1;
    m_itens->AbreFuncionario();
    layout();
    if (m_ordem.Parametro("pesagem_recebimento") == 0)
        abrePesagem();
    m_itens->AbreItens();
    pesquisasDinamicas();

    try {
        DBEditPecuaristaExit();
        DBEditPropriedadeExit();
    } catch (...) {
        // An inactive producer stops the opening itself, after its message.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        throw;
    }

    const bool fechada = escalaFechada();
    const QVariant permite = BuscaConfiguracao(QStringLiteral("permite_pecuarista_nulo_oc"));
    ui->DBCheckBox1->setVisible(!db::isNullValue(permite) && db::toInt64(permite) == 1 && !fechada);

    if (m_aba)
        m_aba->PreparaBalanca(ui->PageControl1->isTabVisible(ui->PageControl1->indexOf(ui->TS_Pesagem)));

    mascaraPlaca();
    opcaoFornecedor();
    veiculo();

    // Open while the closing date is empty (a zero date counts as empty).
    const QVariant fechamento = campo(*MainTable(), "DATA_FECHAMENTO");
    const bool semData = db::isNullValue(fechamento) || fechamento.toString().trimmed().isEmpty()
        || (fechamento.typeId() != QMetaType::QDateTime && fechamento.typeId() != QMetaType::QDate
            && db::toInt64(fechamento) == 0);
    estadoEditavel(semData);

    if (!ModoSomenteLeitura())
        B_Novo()->setEnabled(!NO_Insert() && !fechada);
    ui->DBEdit_DataEmissao->setEnabled(!fechada);
    syncMenuItems();
}

void TF_RecebimentoGadoDetalheRecebimento::mascaraPlaca()
{
    const QVariant pais = BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    const bool brasil = !db::isNullValue(pais) && db::toInt64(pais) == 55;
    MainTable()
        ->FieldByName(QStringLiteral("Placa"))
        .setEditMask(brasil ? QStringLiteral("LLL 0A00") : QStringLiteral("LLL 000"));
    MainTable()->FieldByName(QStringLiteral("TEMPO_VIAGEM")).setEditMask(QStringLiteral("!90:00;1;_"));
    MainTable()->FieldByName(QStringLiteral("TEMPO")).setEditMask(QStringLiteral("!90:00;1;_"));
    for (TDBEdit* e : {ui->DBEdit_Placa, ui->DBEdit_TempoViagem, ui->DBEdit_Tempo})
        e->LoadFromField();
}

void TF_RecebimentoGadoDetalheRecebimento::FormClose(QCloseEvent* e)
{
    TF_DetailGrid5::FormClose(e);
    if (!e->isAccepted())
        return;
    // Whatever the answer, the weighing row left in insert or edit is not
    // kept for another receipt.
    Dataset& p = *m_ordem.Q_Pesagem();
    if (p.Active() && m_ordem.Parametro("pesagem_recebimento") == 0) {
        if (editandoDataset(p))
            p.Cancel();
        p.CancelUpdates();
    }
    if (MainTable() && editandoDataset(*MainTable()) && !RegistroAlterado(MainTable()))
        MainTable()->Cancel();
    // The order screen shows the receipts as they are stored now.
    Dataset& r = *m_ordem.Q_Recebimento();
    if (!editandoDataset(r)) {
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
    if (!abas->isTabVisible(abas->indexOf(ui->TS_Pesagem))) {
        const QSignalBlocker bloqueio(abas);
        abas->setCurrentWidget(ui->TS_Transporte);
    }
}

// --- Producer and property ------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::DBEditPecuaristaExit()
{
    Dataset& q = *MainTable();
    const QVariant codigo = campo(q, "Código Pecuarista");
    if (zero(codigo)) {
        poe(q, "Pecuarista", QVariant());
        return;
    }
    const QVariantMap p = primeiraLinha(
        kPecuarista, {{QStringLiteral("tipo_pecuarista"), 5}, {QStringLiteral("codigo_entidade"), codigo}});
    if (p.isEmpty()) {
        msg::information(tr("O Código selecionado não é um pecuarista válido! "));
        if (canTakeFocus(ui->LF_Pecuarista->edit()))
            ui->LF_Pecuarista->edit()->setFocus(Qt::OtherFocusReason);
        poe(q, "Pecuarista", QVariant());
        return;
    }
    poe(q, "Pecuarista", p.value(QStringLiteral("NOME")));
    poe(q, "ID_ENTIDADE_PROPRIETARIO", p.value(QStringLiteral("ID_ENTIDADE")));
    pesquisasDinamicas();
    if (EntidadeAtiva(db::toInt64(p.value(QStringLiteral("ID_ENTIDADE")))) == 0)
        msg::fail(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);
}

void TF_RecebimentoGadoDetalheRecebimento::DBEditPropriedadeExit()
{
    Dataset& q = *MainTable();
    const QVariant propriedade = campo(q, "Código Propriedade Rural");
    if (ui->DBCheckBox1->isChecked()) {
        Dataset& s = *m_ordem.Q_VerificaSituacao();
        s.Close();
        s.setParam(QStringLiteral("id_propriedade_rural"), propriedade);
        s.Open();
        if (!s.IsEmpty() && campo(s, "TIPO").toString() == QLatin1String("B")) {
            msg::show(msg::Kind::Warning, tr("Atenção"),
                      tr("Atenção! Propriedade Rural Bloqueada!") + QLatin1Char('\n') + tr("Motivo: ")
                          + campo(s, "MOTIVO").toString());
            poe(q, "Propriedade Rural", QVariant());
            if (canTakeFocus(ui->LF_Propriedade->edit()))
                ui->LF_Propriedade->edit()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    poe(q, "Propriedade Rural",
        BuscaCampo(QStringLiteral("TALMO_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                   QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade));
}

void TF_RecebimentoGadoDetalheRecebimento::opcaoFornecedor()
{
    const bool marcada = ui->DBCheckBox1->isChecked();
    HabilitaControles(ui->Panel_Pecuarista, marcada);
    // The descriptions are filled by the checks only.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(ui->DBEdit_Pecuarista), static_cast<QLineEdit*>(ui->DBEdit_Propriedade)})
        e->setReadOnly(true);
    for (TLookupField* lf : {ui->LF_Pecuarista, ui->LF_Propriedade})
        lf->setReadOnly(!marcada);

    Dataset& q = *MainTable();
    if (!marcada && editandoDataset(q)) {
        const QVariant propriedadeReceb = m_ordem.Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"));
        if (!zero(propriedadeReceb)) {
            poe(q, "Código Pecuarista", m_ordem.Ordem(QStringLiteral("CODIGO_ENTIDADE_RECEB")));
            poe(q, "Código Propriedade Rural", propriedadeReceb);
        } else {
            poe(q, "Código Pecuarista", campo(q, "CODIGO_PECUARISTA_OC"));
            poe(q, "Código Propriedade Rural", campo(q, "ID_PROPRIEDADE_RURAL_OC"));
        }
        DBEditPecuaristaExit();
        DBEditPropriedadeExit();
    }
    ui->DBCheckBox1->setEnabled(!escalaFechada() && zero(m_ordem.Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))));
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
    const QVariant id = campo(q, "Código Pesagem Gado");
    if (db::isNullValue(id))
        return;
    const QVariantMap p = primeiraLinha(kPesagemGado, {{QStringLiteral("id_pesagem_gado"), id}});
    if (p.isEmpty())
        return;
    poe(q, "KM Recebimento", p.value(QStringLiteral("KM_RODADO")));
    poe(q, "Data Embarque", p.value(QStringLiteral("DATA_EMBARQUE")));
    poe(q, "Chegada", p.value(QStringLiteral("DATA_CHEGADA")));
    poe(q, "Motorista", p.value(QStringLiteral("MOTORISTA")));
    poe(q, "Placa", p.value(QStringLiteral("PLACA_CAMINHAO")));
    poe(q, "UF Placa", p.value(QStringLiteral("UF_PLACA")));
    if (MostraTempo())
        setTempoViagem(TempoViagem(p.value(QStringLiteral("DATA_EMBARQUE")), p.value(QStringLiteral("DATA_CHEGADA"))));
}

void TF_RecebimentoGadoDetalheRecebimento::DBEdit8Exit()
{
    Dataset& q = *MainTable();
    const QVariant codigo = campo(q, "Transportadora");
    const QVariant nome = BuscaCampo(QStringLiteral("TALMO_VEN.transportadora"), QStringLiteral("razao_social"),
                                     QStringLiteral("sequencial_transportadora"), codigo);
    poe(q, "Razão Social", nome);
    if (vazio(codigo) || vazio(nome))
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
    poe(q, "Descrição Frota",
        BuscaCampo(QStringLiteral("TALMO_FRO.tipo_frota"), QStringLiteral("descricao"), QStringLiteral("codigo_tipo"),
                   campo(q, "Codigo Frota"), QStringLiteral("visibilidade_compras = 1")));
}

void TF_RecebimentoGadoDetalheRecebimento::edtMotoristaExit()
{
    Dataset& q = *MainTable();
    const QVariant codigo = campo(q, "CODIGO_MOTORISTA");
    if (zero(codigo)) {
        editavel(ui->DBEdit_Motorista, true);
        return;
    }
    const QVariant nome = BuscaCampo(QStringLiteral("TALMO_RH.funcionario"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_funcionario"), codigo);
    if (db::isNullValue(nome)) {
        poe(q, "Motorista", QVariant());
        editavel(ui->DBEdit_Motorista, true);
        msg::fail(tr("Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!"));
    }
    poe(q, "Motorista", nome);
    const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_RH.funcionario"), QStringLiteral("id_entidade"),
                                         QStringLiteral("codigo_funcionario"), codigo);
    if (EntidadeAtiva(db::toInt64(entidade)) == 0)
        msg::fail(tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);
    editavel(ui->DBEdit_Motorista, false);
}

void TF_RecebimentoGadoDetalheRecebimento::corCarimbo(const QColor& cor)
{
    QPalette p = ui->Panel_Carimbo->palette();
    p.setColor(QPalette::Window, cor);
    ui->Panel_Carimbo->setPalette(p);
    ui->Panel_Carimbo->setAutoFillBackground(true);
}

void TF_RecebimentoGadoDetalheRecebimento::veiculo()
{
    ui->Panel_Carimbo->setVisible(false);
    Dataset& q = *MainTable();
    if (db::isNullValue(campo(q, "Placa")) && db::isNullValue(campo(q, "UF Placa")))
        return;
    if (!editandoDataset(q))
        return;
    ui->Panel_Carimbo->setVisible(m_ordem.Parametro("informar_veiculo_ponto1") == 1);
    const placa::Consulta c = placa::comparaPlaca(placa::normalizaPlacas(session::dataBase()), kVeiculo,
                                                  QStringLiteral("eq.numero_placa"), QStringLiteral("numero_placa"),
                                                  {{QStringLiteral("numero_placa"), campo(q, "Placa").toString()},
                                                   {QStringLiteral("uf_placa"), campo(q, "UF Placa").toString()}});
    const QVariantMap v = primeiraLinha(c.sql, c.params);
    if (v.isEmpty()) {
        poe(q, "EQUIPAMENTO_CODIGO", QVariant());
        poe(q, "CARIMBO_RECEPCAO", QVariant());
        corCarimbo(CorSemCarimbo());
        return;
    }
    poe(q, "CARIMBO_RECEPCAO", v.value(QStringLiteral("CARIMBO_RECEPCAO")));
    poe(q, "EQUIPAMENTO_CODIGO", v.value(QStringLiteral("CODIGO_EQUIPAMENTO")));
    if (db::isNullValue(campo(q, "Codigo Frota"))
        && db::toInt64(v.value(QStringLiteral("VISIBILIDADE_COMPRAS"))) == 1) {
        poe(q, "Codigo Frota", v.value(QStringLiteral("CODIGO_TIPO")));
        poe(q, "Descrição Frota", v.value(QStringLiteral("DESCRICAO")));
    }
    if (vazio(v.value(QStringLiteral("CARIMBO_RECEPCAO")))) {
        poe(q, "CARIMBO_RECEPCAO", QVariant());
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
    if (auto* lf = qobject_cast<TLookupField*>(w)) {
        lf->setReadOnly(!on);
        w = lf->edit();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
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
                                && zero(m_ordem.Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))));
    if (m_aba)
        m_aba->setEditavel(aberto);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->DBEdit_Tempo, ui->LF_Transportadora, ui->DBEdit_Motorista,
                                                      ui->DBEdit_Placa, ui->DBEdit9, ui->LF_Frota,
                                                      ui->DBEdit_MeioTransporte, ui->DBEdit_Embarque,
                                                      ui->DBEdit_Chegada, ui->DBEdit_TempoViagem, ui->DBEdit_Minuta})
        editavel(w, aberto);
    ui->LF_Motorista->button()->setEnabled(aberto);
    ui->SpeedButton4->setEnabled(aberto && !fechada);
    ui->SpeedButton21->setEnabled(aberto && !fechada);
}

// --- Items ----------------------------------------------------------------------------

bool TF_RecebimentoGadoDetalheRecebimento::gravaEContinua()
{
    Dataset& q = *MainTable();
    if (!editandoDataset(q))
        return true;
    const bool novo = q.State() == Dataset::dsInsert || q.UpdateStatus() == Dataset::usInserted;
    if (novo ? NO_Insert() : (NO_Update() || ModoSomenteLeitura()))
        return false;
    gravaFocando();
    Altera();
    return true;
}

void TF_RecebimentoGadoDetalheRecebimento::PageControl1Change()
{
    if (ui->PageControl1->currentWidget() != ui->TS_Itens || !MainTable() || !MainTable()->Active())
        return;
    // Without the right to write the receipt nothing is written, and the
    // items are not generated for a receipt the database may not hold.
    if (!gravaEContinua())
        return;
    Dataset& q = *MainTable();
    if (m_ordem.Parametro("itens_compra_automatico") == 1 && m_itens->Q_Item()->IsEmpty()) {
        routines::inserirItensAutomatico(session::dataBase(), db::toInt64(campo(q, "Número Ordem")),
                                         db::toInt64(campo(q, "Número Recebimento")));
        m_itens->AbreItens();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::comandoItem(ComandoItem comando)
{
    Dataset* item = m_itens->Q_Item();
    const bool pesagemItem = [this] {
        Dataset* e = m_ordem.Lista() ? m_ordem.Lista()->Q_Empresa() : nullptr;
        if (!e || !e->Active() || e->IsEmpty())
            return false;
        const Field* f = e->FindField(QStringLiteral("pesagem_item_recebimento"));
        return f && f->AsInteger() == 1;
    }();
    std::unique_ptr<TF_DetailGrid5> pesagem;
    TF_DetailGrid5* tela = m_itemDetalhe.get();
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
    if (editando()) {
        // The receipt's save writes its weighing row in the same
        // transaction (the order screen's checks do it last); a session
        // that may not write the receipt writes neither.
        if (gravaEContinua() && pesagemPropria && p.Active() && !p.IsEmpty() && p.State() == Dataset::dsBrowse)
            p.Edit();
    } else if (pesagemPropria && p.Active() && editandoDataset(p)) {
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
    TF_DetailGrid5 exclui(this);
    exclui.ExcluiRegistro(item, true);
}

void TF_RecebimentoGadoDetalheRecebimento::DBGrid3DblClick()
{
    if (ui->SpeedButton17->isVisible() && ui->SpeedButton17->isEnabled())
        ui->SpeedButton17->click();
}
