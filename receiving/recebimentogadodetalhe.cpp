#include "receiving/recebimentogadodetalhe.h"
#include "ui_recebimentogadodetalhe.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "receiving/codigoticket.h"
#include "receiving/placaveiculo.h"
#include "receiving/recebimentogado.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "receiving/ticketpesagem.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

using namespace recebimento_sql;

TF_RecebimentoGadoDetalhe* F_RecebimentoGadoDetalhe = nullptr;

std::function<std::unique_ptr<TF_DetailGrid5>(TF_RecebimentoGadoDetalhe&)> TF_RecebimentoGadoDetalhe::Telas::Recebimento;
std::function<std::unique_ptr<TF_DetailGrid5>(TF_RecebimentoGadoDetalhe&)> TF_RecebimentoGadoDetalhe::Telas::Pesagem;
std::function<std::unique_ptr<TelaNotaProdutor>(TF_RecebimentoGadoDetalhe&)> TF_RecebimentoGadoDetalhe::Telas::NotaProdutor;
std::function<bool(TF_RecebimentoGadoDetalhe&, qint64)> TF_RecebimentoGadoDetalhe::Telas::ConferirAssinatura;
std::function<void(TF_RecebimentoGadoDetalhe&)> TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento;

namespace {

const QString kFormatoInteiro = QStringLiteral("###,##0");
const QString kFormatoValor = QStringLiteral("###,###,##0.00");
const QString kMascaraChaveAcesso = QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");

bool vazio(const QVariant& v)
{
    return db::isNullValue(v) || v.toString().trimmed().isEmpty();
}

// A key or code: null and 0 both mean "none".
bool zero(const QVariant& v)
{
    return db::isNullValue(v) || db::toInt64(v) == 0;
}

QVariant campo(const Dataset& q, const char* nome)
{
    return q.FieldByName(QString::fromUtf8(nome)).Value();
}

void poe(Dataset& q, const char* nome, const QVariant& v)
{
    q.FieldByName(QString::fromUtf8(nome)).setValue(v);
}

// The first row of a statement as column -> value; empty when none.
QVariantMap primeiraLinha(const QString& sql, const db::Params& params)
{
    db::Query q(session::dataBase(), sql);
    q.exec(params);
    QVariantMap linha;
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            linha.insert(q.columnName(i).toUpper(), q.value(i));
    return linha;
}

// The close/reopen button's caption and hint in each mode.
void textoModo(QAction* botao, bool aberto)
{
    botao->setText(aberto ? TF_RecebimentoGadoDetalhe::tr("&Fechar") : TF_RecebimentoGadoDetalhe::tr("&Reabrir"));
    botao->setToolTip(aberto ? TF_RecebimentoGadoDetalhe::tr("Fechar Recebimento Gado")
                             : TF_RecebimentoGadoDetalhe::tr("Reabrir Recebimento Gado"));
}

DatasetModel::Column coluna(const QString& campo, const QString& titulo)
{
    DatasetModel::Column c;
    c.field = campo;
    c.title = titulo;
    return c;
}

} // namespace

TF_RecebimentoGadoDetalhe::TF_RecebimentoGadoDetalhe(TF_RecebimentoGado* lista)
    : TF_DetailGrid5(lista), ui(std::make_unique<Ui::TF_RecebimentoGadoDetalhe>()), m_lista(lista)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalhe"));
    const QSqlDatabase db = session::dataBase();

    const auto consulta = [this, &db](const char* nome, const QString& sql) {
        auto* q = new Dataset(db, sql, this);
        q->setObjectName(QLatin1String(nome));
        q->setCachedUpdates(false);
        return q;
    };
    m_recebimento = consulta("Q_Recebimento", kRecebimento);
    m_recebimento->setCachedUpdates(true);
    m_recebimento->setUpdateSql(kRecebimentoInsert, kRecebimentoModify, kRecebimentoDelete);
    m_totalRecebimento = consulta("Q_Total_Recebimento", kTotalRecebimento);
    m_consultaAcerto = consulta("Q_Consulta_Acerto", kConsultaAcerto);
    m_parametro = consulta("Q_Parametro", kParametro);
    m_verificaSituacao = consulta("Q_VerificaSituacao", kVerificaSituacao);
    m_transacao = consulta("Q_Transacao", kTransacao);
    m_pesagem = consulta("Q_Pesagem", kPesagem);
    m_pesagem->setCachedUpdates(true);
    m_pesagem->setUpdateSql(kPesagemInsert, kPesagemModify, kPesagemDelete);
    m_notaFiscal = consulta("Q_NotaFiscal", kNotaFiscal);
    m_totalNota = consulta("Q_TotalNota", kTotalNota);
    m_notaEntradaParametro = consulta("Q_NotaEntradaParametro", kNotaEntradaParametro);

    const auto fonte = [this](const char* nome, Dataset* q) {
        auto* ds = new TDataSource(this, q);
        ds->setObjectName(QLatin1String(nome));
        return ds;
    };
    m_dsRecebimento = fonte("DS_Recebimento", m_recebimento);
    m_dsPesagem = fonte("DS_Pesagem", m_pesagem);
    m_dsTotalRecebimento = fonte("DS_Total_Recebimento", m_totalRecebimento);
    m_dsTotalNota = fonte("DS_TotalNota", m_totalNota);
    fonte("DS_NotaFiscal", m_notaFiscal);
    const auto modelo = [this](const char* nome, Dataset* q) {
        auto* m = new DatasetModel(q, this);
        m->setObjectName(QLatin1String(nome));
        return m;
    };
    m_mRecebimento = modelo("M_Recebimento", m_recebimento);
    m_mPesagem = modelo("M_Pesagem", m_pesagem);
    m_mNotaFiscal = modelo("M_NotaFiscal", m_notaFiscal);

    m_recebimento->AfterOpen = [this](Dataset&) { Q_RecebimentoAfterOpen(); };
    m_recebimento->AfterInsert = [this](Dataset&) { Q_RecebimentoAfterInsert(); };
    m_recebimento->BeforePost = [this](Dataset&) { Q_RecebimentoBeforePost(); };
    m_totalRecebimento->AfterOpen = [this](Dataset&) { Q_Total_RecebimentoAfterOpen(); };
    m_notaFiscal->AfterOpen = [this](Dataset&) { Q_NotaFiscalAfterOpen(); };
    m_totalNota->AfterOpen = [this](Dataset&) { Q_TotalNotaAfterOpen(); };
    m_pesagem->AfterOpen = [this](Dataset&) { Q_PesagemAfterOpen(); };
    m_pesagem->AfterInsert = [this](Dataset&) { Q_PesagemAfterInsert(); };
    m_pesagem->AfterScroll = [this](Dataset&) { Q_PesagemAfterScroll(); };

    Q_Total_RecebimentoAfterOpen();
    Q_TotalNotaAfterOpen();
    setupClientArea(*ui);

    // Not a record editor: the order is closed or reopened, never saved.
    B_Novo()->setVisible(false);
    B_Grava()->setVisible(false);
    m_fecharRecebimento = addToolButton(QStringLiteral("B_FecharRecebimento"), B_Sair());

    // The receipts grid takes the base form's grid menu; the invoices grid
    // has its own.
    usaPopupMenu2(ui->DBGrid3);
    m_popupNota = new QMenu(this);
    m_popupNota->setObjectName(QStringLiteral("PopupMenu3"));
    const auto item = [this](const char* nome, const QKeySequence& tecla) {
        QAction* a = m_popupNota->addAction(QString());
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    m_adiciona4 = item("Adiciona4", QKeySequence(Qt::Key_Insert));
    m_modifica4 = item("Modifica4", QKeySequence(Qt::Key_Return));
    m_exclui4 = item("Exclui4", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ligaGrade(ui->DBGrid2, m_popupNota);

    session::on(Adiciona1(), &QAction::triggered, this, [this](bool) { SpeedButton5Click(); });
    session::on(Modifica1(), &QAction::triggered, this, [this](bool) { SpeedButton6Click(); });
    session::on(Exclui1(), &QAction::triggered, this, [this](bool) { SpeedButton7Click(); });
    session::on(ui->SpeedButton5, &QPushButton::clicked, this, [this](bool) { SpeedButton5Click(); });
    session::on(ui->SpeedButton6, &QPushButton::clicked, this, [this](bool) { SpeedButton6Click(); });
    session::on(ui->SpeedButton7, &QPushButton::clicked, this, [this](bool) { SpeedButton7Click(); });
    session::on(ui->DBGrid3, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DBGrid3DblClick(); });

    session::on(ui->SpeedButton11, &QPushButton::clicked, this, [this](bool) { SpeedButton11Click(IncluiNota); });
    session::on(ui->SpeedButton12, &QPushButton::clicked, this, [this](bool) { SpeedButton11Click(AlteraNota); });
    session::on(ui->SpeedButton13, &QPushButton::clicked, this, [this](bool) { SpeedButton11Click(ExcluiNota); });
    session::on(ui->DBGrid2, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { SpeedButton11Click(AlteraNota); });
    session::on(m_adiciona4, &QAction::triggered, this, [this](bool) { SpeedButton11Click(IncluiNota); });
    session::on(m_modifica4, &QAction::triggered, this, [this](bool) { SpeedButton11Click(AlteraNota); });
    session::on(m_exclui4, &QAction::triggered, this, [this](bool) { SpeedButton11Click(ExcluiNota); });

    session::on(ui->b_IncluiPesagem, &QPushButton::clicked, this, [this](bool) { b_IncluiPesagemClick(IncluiPesagem); });
    session::on(ui->b_AlteraPesagem, &QPushButton::clicked, this, [this](bool) { b_IncluiPesagemClick(AlteraPesagem); });
    session::on(ui->b_ExcluiPesagem, &QPushButton::clicked, this, [this](bool) { b_IncluiPesagemClick(ExcluiPesagem); });
    session::on(ui->DBGrid1, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { b_IncluiPesagemClick(AlteraPesagem); });
    session::on(ui->b_ImprimeTicket, &QPushButton::clicked, this, [this](bool) { b_ImprimeTicketClick(); });
    session::on(m_fecharRecebimento, &QAction::triggered, this, [this](bool) { B_FecharRecebimentoClick(); });
    session::on(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    for (QHeaderView* h : {ui->DBGrid3->horizontalHeader(), ui->DBGrid2->horizontalHeader()}) {
        auto* grade = static_cast<QTableView*>(h->parentWidget());
        session::on(h, &QHeaderView::sectionClicked, this, [this, grade](int c) { CliqueTitulo(grade, c); });
    }

    TF_RecebimentoGadoDetalhe::retranslateUi();
}

TF_RecebimentoGadoDetalhe::~TF_RecebimentoGadoDetalhe() = default;

void TF_RecebimentoGadoDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Detalhes do Recebimento de Gado"));
    m_adiciona4->setText(tr("&Adiciona"));
    m_modifica4->setText(tr("&Modifica"));
    m_exclui4->setText(tr("&Exclui"));
    // Texts only: a language switch leaves the locks as they are.
    textoModo(m_fecharRecebimento, m_aberto);

    m_mRecebimento->setColumns({
        coluna(QStringLiteral("Número Recebimento"), tr("Número")),
        coluna(QStringLiteral("Pecuarista"), tr("Pecuarista")),
        coluna(QStringLiteral("Propriedade Rural"), tr("Propriedade Rural")),
        coluna(QStringLiteral("Cidade"), tr("Cidade")),
        coluna(QStringLiteral("UF"), tr("UF")),
        coluna(QStringLiteral("Conferente"), tr("Conferente")),
        coluna(QStringLiteral("Transportadora"), tr("Transportadora")),
        coluna(QStringLiteral("Razão Social"), tr("Razão Social")),
        coluna(QStringLiteral("Placa"), tr("Placa")),
        coluna(QStringLiteral("Cabeças"), tr("Cabeças")),
        coluna(QStringLiteral("OBSERVACAO_MOSTRA"), tr("Observação")),
    });
    m_mNotaFiscal->setColumns({
        coluna(QStringLiteral("Número Nota Fiscal"), tr("Número")),
        coluna(QStringLiteral("Data Emissão"), tr("Data Emissão")),
        coluna(QStringLiteral("Pecuarista"), tr("Pecuarista")),
        coluna(QStringLiteral("Propriedade Rural"), tr("Propriedade Rural")),
        coluna(QStringLiteral("Valor Total"), tr("Valor Total")),
        coluna(QStringLiteral("Valor Icms"), tr("Valor ICMS")),
    });
    m_mPesagem->setColumns({
        coluna(QStringLiteral("Placa"), tr("Placa")),
        coluna(QStringLiteral("Km Rodado"), tr("Km Rodado")),
        coluna(QStringLiteral("Data Embarque"), tr("Data Embarque")),
        coluna(QStringLiteral("Data Chegada"), tr("Data Chegada")),
        coluna(QStringLiteral("Motorista"), tr("Motorista")),
        coluna(QStringLiteral("Quantidade Bovino"), tr("Quantidade Bovino")),
        coluna(QStringLiteral("OBSERVACAO_MOSTRA"), tr("Observação")),
    });
}

// --- The opening list ----------------------------------------------------------

QVariant TF_RecebimentoGadoDetalhe::Ordem(const QString& nome) const
{
    Dataset* q = m_lista ? m_lista->MainTable() : nullptr;
    if (!q || !q->Active() || q->IsEmpty())
        return QVariant();
    const Field* f = q->FindField(nome);
    return f ? f->Value() : QVariant();
}

qint64 TF_RecebimentoGadoDetalhe::IdOrdemCompraGado() const
{
    return db::toInt64(Ordem(QStringLiteral("Número Ordem Compra")));
}

int TF_RecebimentoGadoDetalhe::CodigoEmpresa() const
{
    Dataset* e = m_lista ? m_lista->Q_Empresa() : nullptr;
    if (!e || !e->Active() || e->IsEmpty())
        return 0;
    return int(e->FieldByName(QStringLiteral("codigo_empresa")).AsInteger());
}

int TF_RecebimentoGadoDetalhe::Parametro(const char* nome) const
{
    if (!m_parametro->Active() || m_parametro->IsEmpty())
        return 0;
    const Field* f = m_parametro->FindField(QLatin1String(nome));
    return f ? int(f->AsInteger()) : 0;
}

void TF_RecebimentoGadoDetalhe::MostraOrdem()
{
    TF_RecebimentoGadoDetalhe* anterior = F_RecebimentoGadoDetalhe;
    F_RecebimentoGadoDetalhe = this;
    auto volta = qScopeGuard([anterior] { F_RecebimentoGadoDetalhe = anterior; });
    // The screen shows the list's row; it saves nothing of it.
    ConsultaRegistro(m_lista->MainTable());
}

// --- Showing ------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = ui->PageControl1;
}

void TF_RecebimentoGadoDetalhe::reabre(Dataset* q, const QString& param, const QVariant& valor)
{
    q->Close();
    q->setParam(param, valor);
    q->Open();
}

void TF_RecebimentoGadoDetalhe::reabrePesagem(qint64 idPesagem)
{
    m_pesagem->Close();
    m_pesagem->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
    m_pesagem->setParam(QStringLiteral("ID_PESAGEM_GADO"), idPesagem);
    m_pesagem->Open();
}

void TF_RecebimentoGadoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    const qint64 ordem = IdOrdemCompraGado();

    // A lock of the order shown before does not carry over to this one.
    for (QWidget* g : {static_cast<QWidget*>(ui->DBGrid1), static_cast<QWidget*>(ui->DBGrid2),
                       static_cast<QWidget*>(ui->DBGrid3), static_cast<QWidget*>(ui->SpeedButton6)})
        g->setEnabled(true);

    m_escalaFechada = -1;
    reabrePesagem(0);
    ui->b_ImprimeTicket->setEnabled(!m_pesagem->IsEmpty());

    reabre(m_recebimento, QStringLiteral("ID_ORDEM_COMPRA"), ordem);
    reabre(m_notaFiscal, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
    reabre(m_totalNota, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
    reabre(m_totalRecebimento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
    reabre(m_consultaAcerto, QStringLiteral("id_ordem_compra_gado"), ordem);
    reabre(m_parametro, QStringLiteral("codigo_empresa"), CodigoEmpresa());
    AtualizaCabecas();

    const int abaPesagem = ui->PageControl1->indexOf(ui->TabSheet_Pesagem);
    {
        // Choosing the first tab is not the user's tab change.
        const QSignalBlocker bloqueio(ui->PageControl1);
        if (Parametro("pesagem_recebimento") != 0) {
            ui->PageControl1->setTabVisible(abaPesagem, true);
            ui->PageControl1->setCurrentIndex(abaPesagem);
        } else {
            ui->PageControl1->setTabVisible(abaPesagem, false);
            ui->PageControl1->setCurrentWidget(ui->TabSheet_Recebimento);
        }
    }

    const bool acertoFechado = !m_consultaAcerto->IsEmpty();
    if (acertoFechado) {
        HabilitaControles(ClientArea(), false);
        habilitaMenus(false);
    } else {
        habilitaMenus(true);
    }

    if (!m_aberto)
        return;

    if (acertoFechado) {
        for (QPushButton* b : {ui->b_IncluiPesagem, ui->b_AlteraPesagem, ui->b_ExcluiPesagem, ui->SpeedButton5,
                               ui->SpeedButton6, ui->SpeedButton7, ui->SpeedButton11, ui->SpeedButton13})
            b->setEnabled(false);
    } else {
        for (QPushButton* b : {ui->b_IncluiPesagem, ui->b_AlteraPesagem, ui->b_ExcluiPesagem, ui->SpeedButton6,
                               ui->SpeedButton11, ui->SpeedButton12, ui->SpeedButton13})
            b->setEnabled(true);
        if (m_escalaFechada < 0)
            m_escalaFechada = VerificaExisteEscalaAbate() ? 1 : 0;
        const bool escalaFechada = m_escalaFechada == 1;
        ui->SpeedButton5->setEnabled(!escalaFechada);
        ui->SpeedButton7->setEnabled(!escalaFechada);
    }
    ui->SpeedButton12->setEnabled(true);
}

void TF_RecebimentoGadoDetalhe::habilitaMenus(bool habilita)
{
    for (QAction* a : {Adiciona1(), Modifica1(), Exclui1(), m_adiciona4, m_modifica4, m_exclui4})
        a->setEnabled(habilita);
}

void TF_RecebimentoGadoDetalhe::AplicaModo(bool aberto)
{
    m_aberto = aberto;
    textoModo(m_fecharRecebimento, aberto);
    for (QPushButton* b : {ui->b_IncluiPesagem, ui->b_AlteraPesagem, ui->b_ExcluiPesagem, ui->SpeedButton11,
                           ui->SpeedButton12, ui->SpeedButton13})
        b->setEnabled(aberto);
    // Asked of the database once per showing (and after a closing or
    // reopening), not at every reopening of the receipts.
    if (aberto && m_escalaFechada < 0)
        m_escalaFechada = VerificaExisteEscalaAbate() ? 1 : 0;
    const bool escalaFechada = aberto && m_escalaFechada == 1;
    ui->SpeedButton5->setEnabled(aberto && !escalaFechada);
    ui->SpeedButton7->setEnabled(aberto && !escalaFechada);
}

bool TF_RecebimentoGadoDetalhe::VerificaExisteEscalaAbate() const
{
    const qint64 ordem = IdOrdemCompraGado();
    if (ordem == 0)
        return false;
    return db::exists(session::dataBase(), kEscalaAbate, {{QStringLiteral("id_ordem_compra_gado"), ordem}});
}

// --- Head-count box ---------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::AtualizaCabecas()
{
    struct Linha {
        Decimal m, f, t;
    };
    QMap<QString, Linha> linhas;
    db::Query q(session::dataBase(), kCabecas);
    q.exec({{QStringLiteral("id_ordem_compra_gado"), IdOrdemCompraGado()}});
    while (q.next()) {
        Linha& l = linhas[q.value(0).toString()];
        const Decimal n = db::isNullValue(q.value(2)) ? Decimal(0) : Decimal::fromString(q.value(2).toString());
        const QString sexo = q.value(1).toString();
        if (sexo == QLatin1String("M"))
            l.m = l.m + n;
        else if (sexo == QLatin1String("F"))
            l.f = l.f + n;
        l.t = l.t + n;
    }
    const Linha pedidas = linhas.value(QStringLiteral("O"));
    const auto mostra = [](QLabel* rotulo, const Decimal& valor, const Decimal* pedido) {
        rotulo->setText(format::formatNumber(kFormatoInteiro, valor));
        const bool difere = pedido && !(valor == *pedido);
        rotulo->setStyleSheet(difere ? QStringLiteral("color: red; font-weight: bold;") : QString());
        rotulo->setProperty("difere", difere);
    };
    mostra(ui->L_PedidasM, pedidas.m, nullptr);
    mostra(ui->L_PedidasF, pedidas.f, nullptr);
    mostra(ui->L_PedidasT, pedidas.t, nullptr);
    const Linha recebidas = linhas.value(QStringLiteral("R"));
    mostra(ui->L_RecebidasM, recebidas.m, &pedidas.m);
    mostra(ui->L_RecebidasF, recebidas.f, &pedidas.f);
    mostra(ui->L_RecebidasT, recebidas.t, &pedidas.t);
    const Linha notas = linhas.value(QStringLiteral("N"));
    mostra(ui->L_NotasM, notas.m, &pedidas.m);
    mostra(ui->L_NotasF, notas.f, &pedidas.f);
    mostra(ui->L_NotasT, notas.t, &pedidas.t);
}

// --- Receipts query ------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::Q_RecebimentoAfterOpen()
{
    if (Field* f = m_recebimento->FindField(QStringLiteral("KM Recebimento")))
        f->setDisplayFormat(QStringLiteral("#,0"));
    // The first receipt tells the whole order's state.
    bool aberto = true;
    if (!m_recebimento->IsEmpty())
        aberto = db::isNullValue(m_recebimento->value(0, m_recebimento->FieldByName(QStringLiteral("DATA_FECHAMENTO")).Index()));
    AplicaModo(aberto);
}

void TF_RecebimentoGadoDetalhe::Q_Total_RecebimentoAfterOpen()
{
    // Defined, so the boxes bound to them show the format from the first
    // opening on.
    for (const char* nome : {"TOTAL_BOI", "TOTAL_VACA", "TOTAL_GERAL", "PESO_TOTAL", "MEDIA"})
        m_totalRecebimento->DefineField(QLatin1String(nome)).setDisplayFormat(kFormatoInteiro);
}

void TF_RecebimentoGadoDetalhe::Q_RecebimentoAfterInsert()
{
    Dataset& q = *m_recebimento;
    if (Parametro("pesagem_recebimento") == 0)
        poe(q, "Código Pesagem Gado", ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_PESAGEM_GADO")));
    poe(q, "Número Recebimento", ProximoSequencial(QStringLiteral("talmo_pec.sq_recebimento_gado")));
    poe(q, "Número Ordem", IdOrdemCompraGado());
    poe(q, "Conferente", UsuarioAtual());
    poe(q, "Data Emissão", Ordem(QStringLiteral("Data Abate")));
    poe(q, "CODIGO_PECUARISTA_OC", Ordem(QStringLiteral("Codigo Pecuarista")));
    poe(q, "NOME_PECURAISTA_OC", Ordem(QStringLiteral("Pecuarista")));
    poe(q, "ID_PROPRIEDADE_RURAL_OC", Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL")));
    poe(q, "DESCRICAO_PROPRIEDADE_OC", Ordem(QStringLiteral("Propriedade Rural")));
    poe(q, "MEIO_TRANSPORTE", QStringLiteral("CA"));
    if (!zero(Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB")))) {
        poe(q, "Código Propriedade Rural", Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB")));
        poe(q, "Propriedade Rural", Ordem(QStringLiteral("DESCRICAO_PROPRIEDADE_RECEB")));
        poe(q, "Código Pecuarista", Ordem(QStringLiteral("CODIGO_ENTIDADE_RECEB")));
        poe(q, "Pecuarista", Ordem(QStringLiteral("NOME_PECUARISTA_RECEB")));
        poe(q, "PECUARISTA_PRINCIPAL", 1);
    } else {
        poe(q, "Código Propriedade Rural", Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL")));
        poe(q, "Propriedade Rural", Ordem(QStringLiteral("Propriedade Rural")));
        poe(q, "Código Pecuarista", Ordem(QStringLiteral("Codigo Pecuarista")));
        poe(q, "Pecuarista", Ordem(QStringLiteral("Pecuarista")));
        poe(q, "PECUARISTA_PRINCIPAL", 0);
    }
    poe(q, "KM Negociado", 0);
    poe(q, "Chegada", DataHoraServidor());
    const QVariant transportadora = Ordem(QStringLiteral("Transportadora"));
    poe(q, "Transportadora", zero(transportadora) ? QVariant() : transportadora);
    poe(q, "KM Recebimento", Ordem(QStringLiteral("Distância Total")));
    poe(q, "ID_RECEBIMENTO_GADO_ASSINATURA",
        db::selectValue(session::dataBase(), kUltimaAssinatura, {{QStringLiteral("id_ordem_compra_gado"), IdOrdemCompraGado()}}));
}

void TF_RecebimentoGadoDetalhe::recusa(const QString& texto) const
{
    msg::show(msg::Kind::Warning, tr("Atenção"), texto);
    msg::abort();
}

void TF_RecebimentoGadoDetalhe::foca(QWidget* (EditoresRecebimento::*editor)() const) const
{
    if (!m_editores)
        return;
    QWidget* w = (m_editores->*editor)();
    if (canTakeFocus(w))
        w->setFocus(Qt::OtherFocusReason);
}

void TF_RecebimentoGadoDetalhe::Q_RecebimentoBeforePost()
{
    Dataset& q = *m_recebimento;
    verificaPropriedadeDoPecuarista(q);

    const QVariant km = campo(q, "KM Recebimento");
    if (db::isNullValue(km) || Decimal::fromString(km.toString()) == Decimal(0))
        msg::fail(tr("Atenção! Distância \"KM\" não informada no Cadastro de Propriedade Rural! Por favor, verifique."));

    // The receipt's own weighing record is written last, once every check
    // has passed (GravaPesagemRecebimento below).

    poe(q, "Cidade", db::selectValue(session::dataBase(), kCidadePropriedade,
                                     {{QStringLiteral("id_propriedade_rural"), campo(q, "Código Propriedade Rural")}}));
    calculaTempoViagem(q);

    const QVariant entidade = campo(q, "ID_ENTIDADE_PROPRIETARIO");
    if (!db::isNullValue(entidade) && EntidadeAtiva(db::toInt64(entidade)) == 0)
        msg::fail(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);

    verificaTransportadoraEMotorista(q);
    if (db::toInt64(campo(q, "PECUARISTA_PRINCIPAL")) == 1)
        verificaFornecedorDiferente(q);
    verificaVeiculo(q);
    verificaDatas(q);

    // A change never writes an empty negotiated distance.
    if (db::isNullValue(campo(q, "KM Negociado")))
        poe(q, "KM Negociado", 0);

    GravaPesagemRecebimento();
}

void TF_RecebimentoGadoDetalhe::verificaPropriedadeDoPecuarista(Dataset& q)
{
    if (!db::exists(session::dataBase(), kPropriedadeDoPecuarista,
                    {{QStringLiteral("codigo_pecuarista"), campo(q, "Código Pecuarista")},
                     {QStringLiteral("id_propriedade_rural"), campo(q, "Código Propriedade Rural")}}))
        recusa(tr("A Propriedade Rural não é do Pecuarista Informado!"));
}

QString TF_RecebimentoGadoDetalhe::TempoViagem(const QDateTime& chegada, const QDateTime& embarque)
{
    // 'FM999900D00' with the decimal comma written as ':'.
    const Decimal horas = routines::horas(chegada, embarque);
    // An arrival before the departure is no travel time (the date checks
    // refuse what is out of range).
    if (horas < Decimal(0))
        return QString();
    const QString texto = horas.toString(2);
    const int ponto = texto.indexOf(u'.');
    QString inteiro = texto.left(ponto);
    while (inteiro.size() < 2)
        inteiro.prepend(u'0');
    return inteiro + u':' + texto.mid(ponto + 1);
}

bool TF_RecebimentoGadoDetalhe::pesagemPendente(const QVariant& idPesagem) const
{
    if (!m_pesagem->Active() || db::isNullValue(idPesagem))
        return false;
    const bool editando = m_pesagem->State() == Dataset::dsInsert || m_pesagem->State() == Dataset::dsEdit;
    return editando || m_pesagem->UpdatesPending();
}

void TF_RecebimentoGadoDetalhe::calculaTempoViagem(Dataset& q)
{
    const QVariant idPesagem = campo(q, "Código Pesagem Gado");
    QVariant chegada, embarque;
    bool existe = false;
    const Field* id = m_pesagem->Active() ? m_pesagem->FindField(QStringLiteral("ID_PESAGEM_GADO")) : nullptr;
    if (Parametro("pesagem_recebimento") == 0 && pesagemPendente(idPesagem) && id
        && db::toInt64(id->Value()) == db::toInt64(idPesagem)) {
        // Not written yet: the weighing as it will be stored with the receipt.
        chegada = campo(*m_pesagem, "Data Chegada");
        embarque = campo(*m_pesagem, "Data Embarque");
        existe = true;
    } else {
        const QVariantMap linha = primeiraLinha(kDatasPesagem, {{QStringLiteral("id_pesagem_gado"), idPesagem}});
        existe = !linha.isEmpty();
        chegada = linha.value(QStringLiteral("DATA_CHEGADA"));
        embarque = linha.value(QStringLiteral("DATA_EMBARQUE"));
    }
    if (!existe || !m_editores || !m_editores->MostraTempo())
        return;
    const QString tempo = db::isNullValue(chegada) || db::isNullValue(embarque)
                              ? QString()
                              : TempoViagem(chegada.toDateTime(), embarque.toDateTime());
    m_editores->setTempoViagem(tempo);
}

void TF_RecebimentoGadoDetalhe::verificaTransportadoraEMotorista(Dataset& q)
{
    if (!vazio(campo(q, "Razão Social")) && !vazio(campo(q, "Transportadora"))) {
        const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_VEN.TRANSPORTADORA"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), campo(q, "Transportadora"));
        if (db::isNullValue(entidade))
            poe(q, "Transportadora", QVariant());
        else if (EntidadeAtiva(db::toInt64(entidade)) == 0)
            msg::fail(tr("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
                      msg::Kind::Error);
    }
    if (!vazio(campo(q, "CODIGO_MOTORISTA"))) {
        const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("CODIGO_FUNCIONARIO"), campo(q, "CODIGO_MOTORISTA"));
        if (db::isNullValue(entidade))
            poe(q, "CODIGO_MOTORISTA", QVariant());
        else if (EntidadeAtiva(db::toInt64(entidade)) == 0)
            msg::fail(tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                      msg::Kind::Error);
    }
}

void TF_RecebimentoGadoDetalhe::verificaFornecedorDiferente(Dataset& q)
{
    const QVariant pecuarista = campo(q, "Código Pecuarista");
    if (!db::isNullValue(pecuarista) && db::toInt64(pecuarista) == db::toInt64(campo(q, "CODIGO_PECUARISTA_OC"))) {
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!"));
        for (const char* nome : {"Código Pecuarista", "Pecuarista", "Código Propriedade Rural", "Propriedade Rural"})
            poe(q, nome, QVariant());
        foca(&EditoresRecebimento::EditorPecuarista);
        msg::abort();
    }

    reabre(m_verificaSituacao, QStringLiteral("id_propriedade_rural"), campo(q, "Código Propriedade Rural"));
    if (!m_verificaSituacao->IsEmpty() && campo(*m_verificaSituacao, "TIPO").toString() == QLatin1String("B")) {
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("Atenção! Propriedade Rural Bloqueada!") + u'\r' + tr("Motivo: ")
                      + campo(*m_verificaSituacao, "MOTIVO").toString());
        poe(q, "Propriedade Rural", QVariant());
        foca(&EditoresRecebimento::EditorPropriedade);
        msg::abort();
    }

    // The order as stored now, inside the save's transaction: a receipt
    // saved earlier in this session may have named the order's alternative
    // producer and property already.
    const QVariantMap ordem =
        primeiraLinha(kOrdemReceb, {{QStringLiteral("id_ordem_compra_gado"), campo(q, "Número Ordem")}});
    const QVariant propriedadeReceb = ordem.value(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"));
    const QVariant pecuaristaReceb = ordem.value(QStringLiteral("CODIGO_ENTIDADE_RECEB"));
    if (!zero(propriedadeReceb) && db::toInt64(propriedadeReceb) != db::toInt64(campo(q, "Código Propriedade Rural")))
        recusa(tr("Operação não permitida! A propriedade rural informada é diferente do cadastro da ordem de compra!"));
    if (!zero(pecuaristaReceb) && db::toInt64(pecuaristaReceb) != db::toInt64(campo(q, "Código Pecuarista")))
        recusa(tr("Operação não permitida! O pecuarista informado é diferente do cadastro da ordem de compra!"));
    if (zero(propriedadeReceb))
        db::execute(session::dataBase(), kGravaOrdemReceb,
                    {{QStringLiteral("id_propriedade_rural"), campo(q, "Código Propriedade Rural")},
                     {QStringLiteral("id_entidade"), campo(q, "ID_ENTIDADE_PROPRIETARIO")},
                     {QStringLiteral("id_ordem_compra_gado"), campo(q, "Número Ordem")}});
}

void TF_RecebimentoGadoDetalhe::verificaVeiculo(Dataset& q)
{
    const QString placa = campo(q, "Placa").toString().trimmed();
    const QString uf = campo(q, "UF Placa").toString().trimmed();
    bool ativo = false;
    if (!placa.isEmpty() || !uf.isEmpty()) {
        const placa::Consulta c = placa::comparaPlaca(placa::normalizaPlacas(session::dataBase()), kVeiculo,
                                                      QStringLiteral("eq.NUMERO_PLACA"), QStringLiteral("placa"),
                                                      {{QStringLiteral("placa"), campo(q, "Placa")}, {QStringLiteral("uf_placa"), campo(q, "UF Placa")}});
        const QVariantMap veiculo = primeiraLinha(c.sql, c.params);
        // An unknown plate takes nothing of the vehicle the receipt had.
        poe(q, "CARIMBO_RECEPCAO", veiculo.value(QStringLiteral("CARIMBO_RECEPCAO")));
        poe(q, "EQUIPAMENTO_CODIGO", veiculo.value(QStringLiteral("CODIGO_EQUIPAMENTO")));
        ativo = veiculo.value(QStringLiteral("ATIVO_INATIVO")).toString() == QLatin1String("A");
    }
    if (Parametro("informar_veiculo_ponto1") == 0)
        return;
    if (placa.isEmpty() || uf.isEmpty())
        recusa(tr("Atenção! Placa ou UF Placa do Veículo não informados"));
    if (vazio(campo(q, "EQUIPAMENTO_CODIGO")))
        recusa(tr("Atenção! Veículo não Localizado com a Placa Informada: ") + placa + QStringLiteral(" - ") + uf);
    if (vazio(campo(q, "CARIMBO_RECEPCAO")))
        recusa(tr("Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: ") + placa
               + QStringLiteral(" - ") + uf);
    if (vazio(campo(q, "CODIGO_MOTORISTA")))
        recusa(tr("Atenção! Motorista não Informado!"));
    if (!ativo)
        recusa(tr("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"));
}

void TF_RecebimentoGadoDetalhe::verificaDatas(Dataset& q)
{
    const QVariant emissaoV = campo(q, "Data Emissão");
    if (db::isNullValue(emissaoV)) {
        foca(&EditoresRecebimento::EditorDataEmissao);
        recusa(tr("Operação não permitida! Data de Emissão Inválida, Verifique!"));
    }
    const QDateTime emissao = emissaoV.typeId() == QMetaType::QDate ? QDateTime(emissaoV.toDate(), QTime(0, 0))
                                                                      : emissaoV.toDateTime();
    const qint64 limite = 30LL * 24 * 3600;
    const auto foraDoPrazo = [&](const QVariant& data) {
        if (db::isNullValue(data))
            return false;
        const QDateTime d = data.typeId() == QMetaType::QDate ? QDateTime(data.toDate(), QTime(0, 0)) : data.toDateTime();
        return std::llabs(emissao.secsTo(d)) > limite;
    };
    if (foraDoPrazo(campo(q, "Data Embarque"))) {
        foca(&EditoresRecebimento::EditorDataEmbarque);
        recusa(tr("Operação não permitida! Data de Embarque Inválida, Verifique!"));
    }
    if (foraDoPrazo(campo(q, "Chegada"))) {
        foca(&EditoresRecebimento::EditorChegada);
        recusa(tr("Operação não permitida! Data de Chegada Inválida, Verifique!"));
    }
}

void TF_RecebimentoGadoDetalhe::GravaPesagemRecebimento()
{
    Dataset& r = *m_recebimento;
    const QVariant idPesagem = campo(r, "Código Pesagem Gado");
    if (Parametro("pesagem_recebimento") != 0 || !pesagemPendente(idPesagem))
        return;
    Dataset& p = *m_pesagem;
    if (p.State() == Dataset::dsBrowse) {
        // Left pending by a save that failed: edited again to take the
        // receipt's values as they are now.
        if (!p.Locate(QStringLiteral("ID_PESAGEM_GADO"), idPesagem))
            return;
        p.Edit();
    }
    poe(p, "Placa", campo(r, "Placa"));
    poe(p, "UF Placa", campo(r, "UF Placa"));
    poe(p, "Km Rodado", campo(r, "KM Recebimento"));
    poe(p, "Motorista", campo(r, "Motorista"));
    poe(p, "Observação", campo(r, "Observação"));
    p.Post();
    // Joins the receipt's transaction: a failure later in the save rolls it
    // back and leaves the change pending for the next save.
    p.ApplyUpdates();
}

// --- Receipt commands ------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::SpeedButton5Click()
{
    if (!ui->SpeedButton5->isEnabled())
        return;
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            reabre(m_totalRecebimento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
            AtualizaCabecas();
        });
    });
    bool inserir = true;
    if (Telas::ConferirAssinatura)
        inserir = Telas::ConferirAssinatura(*this, IdOrdemCompraGado());
    if (!inserir || !Telas::Recebimento)
        return;
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Recebimento(*this);
    tela->NovoRegistro(m_recebimento);
}

void TF_RecebimentoGadoDetalhe::SpeedButton6Click()
{
    if (!ui->SpeedButton6->isEnabled() || !m_recebimento->Active() || m_recebimento->IsEmpty())
        return;
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            reabre(m_totalRecebimento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
            AtualizaCabecas();
        });
    });
    if (!Telas::Recebimento)
        return;
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Recebimento(*this);
    tela->AlteraRegistro(m_recebimento);
}

void TF_RecebimentoGadoDetalhe::SpeedButton7Click()
{
    // The locks disable the button; every other path (menu, Ctrl+Delete)
    // obeys it as well.
    if (!ui->SpeedButton7->isEnabled() || !m_recebimento->Active() || m_recebimento->IsEmpty())
        return;
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            reabre(m_totalRecebimento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
            AtualizaCabecas();
        });
    });
    std::unique_ptr<TF_DetailGrid5> tela =
        Telas::Recebimento ? Telas::Recebimento(*this) : std::make_unique<TF_DetailGrid5>(this);
    tela->ExcluiRegistro(m_recebimento, true);
}

void TF_RecebimentoGadoDetalhe::DBGrid3DblClick()
{
    if (ui->SpeedButton5->isEnabled())
        SpeedButton6Click();
}

// --- Close / reopen ------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::B_FecharRecebimentoClick()
{
    if (!m_fecharRecebimento->isEnabled() || !Telas::FecharRecebimento)
        return;
    Telas::FecharRecebimento(*this);
}

void TF_RecebimentoGadoDetalhe::FecharReabrirRecebimento(qint64 idOrdemCompraGado, QChar operacao)
{
    routines::fecharReabrirRecebimentoOc(session::dataBase(), idOrdemCompraGado, operacao);
    m_escalaFechada = -1;
    AplicaModo(operacao != u'F');
}

void TF_RecebimentoGadoDetalhe::ValidaRecebimentoIntegracao(qint64 idOrdemCompraGado)
{
    const QVariantMap primeiro =
        primeiraLinha(kIntegracaoRecebimento, {{QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado}});
    if (!vazio(primeiro.value(QStringLiteral("ID_RECEBIMENTO_GADO_INTEGRA"))))
        msg::fail(tr("Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração."),
                  msg::Kind::Error);
}

// --- Invoices ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::Q_NotaFiscalAfterOpen()
{
    const QVariant pais = BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    if (!db::isNullValue(pais) && db::toInt64(pais) == 5860) {
        reabre(m_notaEntradaParametro, QStringLiteral("codigo_empresa"), CodigoEmpresa());
        if (!m_notaEntradaParametro->IsEmpty()) {
            const QString mascara = campo(*m_notaEntradaParametro, "MASCARA_NUMERO_DOCUMENTO").toString();
            Field& numero = m_notaFiscal->FieldByName(QStringLiteral("Número Nota Fiscal"));
            numero.setDisplayFormat(mascara);
            numero.setEditMask(mascara);
        }
    }
    for (const char* nome : {"Valor Total", "Valor Icms", "BASE_CALCULO_ICMS", "VALOR_ICMS_FRETE_REC_ORIGEM"})
        if (Field* f = m_notaFiscal->FindField(QString::fromUtf8(nome)))
            f->setDisplayFormat(kFormatoValor);
    if (Field* f = m_notaFiscal->FindField(QStringLiteral("CHAVE_ACESSO")))
        f->setEditMask(kMascaraChaveAcesso);
}

void TF_RecebimentoGadoDetalhe::Q_TotalNotaAfterOpen()
{
    for (const char* nome : {"Total Boi", "Total Vaca"})
        m_totalNota->DefineField(QLatin1String(nome)).setDisplayFormat(kFormatoInteiro);
    m_totalNota->DefineField(QStringLiteral("Valor Total Geral")).setDisplayFormat(kFormatoValor);
}

void TF_RecebimentoGadoDetalhe::VerificaNotaEntrada(qint64 idNotaFiscalProdutor)
{
    const QVariantMap nota =
        primeiraLinha(kNotaEntrada, {{QStringLiteral("id_nota_fiscal_produtor"), idNotaFiscalProdutor}});
    if (nota.isEmpty())
        return;
    const QVariant entrada = nota.value(QStringLiteral("DATA_ENTRADA"));
    const QString dataEntrada = db::isNullValue(entrada) ? QString()
                                : entrada.typeId() == QMetaType::QDateTime ? format::dateText(entrada.toDateTime().date())
                                                                            : format::dateText(entrada.toDate());
    msg::fail(tr("Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. "
                 "Nota Entrada: ")
                  + nota.value(QStringLiteral("NOTA_ENTRADA")).toString() + tr(" | Série: ")
                  + nota.value(QStringLiteral("SERIE")).toString() + tr(" | Empresa: ")
                  + nota.value(QStringLiteral("CODIGO_EMPRESA")).toString() + tr(" | Data Entrada: ") + dataEntrada
                  + tr(". Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. "),
              msg::Kind::Error);
}

void TF_RecebimentoGadoDetalhe::SpeedButton11Click(ComandoNota comando)
{
    const bool notaAtual = m_notaFiscal->Active() && !m_notaFiscal->IsEmpty();
    const qint64 idNota = notaAtual ? db::toInt64(campo(*m_notaFiscal, "ID_NOTA_FISCAL_PRODUTOR")) : 0;
    if (ui->SpeedButton11->isEnabled()) {
        auto depois = qScopeGuard([this] {
            session::guarded([this] {
                reabre(m_notaFiscal, QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
                AtualizaCabecas();
            });
        });
        if (comando != IncluiNota && !notaAtual)
            return;
        std::unique_ptr<TelaNotaProdutor> tela = Telas::NotaProdutor ? Telas::NotaProdutor(*this) : nullptr;
        if (tela)
            tela->SetCodigo_Empresa(CodigoEmpresa());
        switch (comando) {
        case IncluiNota: {
            if (!tela)
                return;
            tela->SetId_Ordem_Compra_Gado(IdOrdemCompraGado());
            tela->SetCodigo_Pecuarista(db::toInt64(Ordem(QStringLiteral("Codigo Pecuarista"))));
            const bool recebimento = m_recebimento->Active() && !m_recebimento->IsEmpty();
            tela->SetData_Emissao(recebimento ? campo(*m_recebimento, "Data Emissão").toDateTime() : QDateTime());
            tela->SetId_Recebimento_Gado(0);
            tela->SetUf_Propriedade(Ordem(QStringLiteral("UF")).toString());
            tela->SetId_Propriedade_Rural(db::toInt64(Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL"))));
            tela->Tela().NovoRegistro(tela->Q_NotaFiscal());
            break;
        }
        case AlteraNota:
            if (!tela)
                return;
            tela->SetId_Nota_Fiscal_Produtor(idNota);
            tela->Tela().AlteraRegistro(tela->Q_NotaFiscal());
            break;
        case ExcluiNota:
            if (!tela) {
                // The refusal holds even before the invoice screen exists.
                VerificaNotaEntrada(idNota);
                return;
            }
            tela->AbreNotaFiscal(idNota);
            if (tela->Q_NotaFiscal()->IsEmpty())
                return;
            VerificaNotaEntrada(idNota);
            tela->Tela().ExcluiRegistro(tela->Q_NotaFiscal(), true);
            break;
        }
        return;
    }
    if (ui->SpeedButton12->isEnabled() && comando == AlteraNota && notaAtual && Telas::NotaProdutor) {
        // Read-only look at the invoice: the list is not reloaded.
        std::unique_ptr<TelaNotaProdutor> tela = Telas::NotaProdutor(*this);
        tela->SetCodigo_Empresa(CodigoEmpresa());
        tela->SetId_Ordem_Compra_Gado(IdOrdemCompraGado());
        tela->SetId_Nota_Fiscal_Produtor(idNota);
        tela->Tela().AlteraRegistro(tela->Q_NotaFiscal());
    }
}

// --- Weighings ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::Q_PesagemAfterOpen()
{
    for (const char* nome : {"Peso Bruto", "Peso Líquido", "Tara"})
        if (Field* f = m_pesagem->FindField(QString::fromUtf8(nome)))
            f->setDisplayFormat(QStringLiteral("#,0"));
    if (Field* f = m_pesagem->FindField(QStringLiteral("Placa")))
        f->setEditMask(QStringLiteral("LLL 0A00"));
}

void TF_RecebimentoGadoDetalhe::Q_PesagemAfterInsert()
{
    Dataset& p = *m_pesagem;
    if (Parametro("pesagem_recebimento") != 0)
        poe(p, "ID_PESAGEM_GADO", ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_PESAGEM_GADO")));
    else
        poe(p, "ID_PESAGEM_GADO", m_recebimento->Active() && !m_recebimento->IsEmpty()
                                      ? campo(*m_recebimento, "Código Pesagem Gado")
                                      : QVariant());
    poe(p, "ID_ORDEM_COMPRA_GADO", IdOrdemCompraGado());
    poe(p, "Balanceiro", UsuarioAtual());
    for (const char* nome : {"Peso Líquido", "Peso Bruto", "Tara"})
        poe(p, nome, 0);
    poe(p, "Data Chegada", DataHoraServidor());
    poe(p, "Km Rodado", Ordem(QStringLiteral("Distância Total")));
}

void TF_RecebimentoGadoDetalhe::estadoTicket()
{
    const bool pesagem = m_pesagem->Active() && !m_pesagem->IsEmpty();
    ui->b_ImprimeTicket->setEnabled(pesagem && campo(*m_pesagem, "Peso Líquido").isValid()
                                    && !db::isNullValue(campo(*m_pesagem, "Peso Líquido"))
                                    && Decimal::fromString(campo(*m_pesagem, "Peso Líquido").toString()) > Decimal(0));
}

void TF_RecebimentoGadoDetalhe::Q_PesagemAfterScroll()
{
    estadoTicket();
}

void TF_RecebimentoGadoDetalhe::b_IncluiPesagemClick(ComandoPesagem comando)
{
    if (!ui->b_IncluiPesagem->isEnabled())
        return;
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            estadoTicket();
            AtualizaCabecas();
        });
    });
    const bool atual = m_pesagem->Active() && !m_pesagem->IsEmpty();
    if (comando != IncluiPesagem && !atual)
        return;
    if (comando == ExcluiPesagem) {
        std::unique_ptr<TF_DetailGrid5> tela =
            Telas::Pesagem ? Telas::Pesagem(*this) : std::make_unique<TF_DetailGrid5>(this);
        tela->ExcluiRegistro(m_pesagem, true);
        return;
    }
    if (!Telas::Pesagem)
        return;
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Pesagem(*this);
    if (comando == IncluiPesagem)
        tela->NovoRegistro(m_pesagem);
    else
        tela->AlteraRegistro(m_pesagem);
}

void TF_RecebimentoGadoDetalhe::PageControl1Change()
{
    if (ui->PageControl1->currentWidget() == ui->TabSheet_Pesagem)
        reabrePesagem(0);
}

void TF_RecebimentoGadoDetalhe::b_ImprimeTicketClick()
{
    if (!ui->b_ImprimeTicket->isEnabled() || !m_pesagem->Active() || m_pesagem->IsEmpty())
        return;
    m_ticket = std::make_unique<TImpressoraTexto>();
    TImpressoraTexto& rd = *m_ticket;
    rd.setTamanhoPagina(36);
    rd.setColunas(80);
    // The job's default font: 17 characters per inch.
    rd.setEstiloPadrao(TImpressoraTexto::Comprimido);
    rd.OnNovaPagina = [](TImpressoraTexto& r) { RDprint1NewPage(r); };
    rd.Abrir();
    bool imprime = false;
    // Closed also when the printing fails.
    auto fecha = qScopeGuard([&] {
        if (imprime)
            return;
        rd.Fechar(false);
    });
    if (!rd.Setup(this))
        return;
    const bool metodoC =
        BuscaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString().trimmed() == QLatin1String("METODO_C");
    ImprimeValoresTicketPesagem(rd, *m_pesagem, metodoC);
    ImprimeCodigoTicket(rd, LinhaCodigoTicket(m_pesagem->Database(), TabelaPesagem::PesagemGado,
                                              m_pesagem->FieldByName(QStringLiteral("ID_PESAGEM_GADO")).Value()));
    imprime = true;
    rd.Fechar();
}

// --- Grid menus ---------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::ligaGrade(QAbstractItemView* grade, QMenu* menu)
{
    m_gradesMenu.append({grade, menu});
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade, &QWidget::customContextMenuRequested, this,
            [grade, menu](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
}

bool TF_RecebimentoGadoDetalhe::eventFilter(QObject* watched, QEvent* e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        for (const auto& [grade, menu] : m_gradesMenu) {
            if (watched != grade || grade != focusWidget())
                continue;
            const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
            for (QAction* a : menu->actions()) {
                if (a->shortcut() != tecla)
                    continue;
                if (!a->isEnabled())
                    return true; // a locked command: the key does nothing else either
                if (e->type() == QEvent::ShortcutOverride)
                    e->accept();
                else
                    a->trigger();
                return true;
            }
        }
    }
    return TF_DetailGrid5::eventFilter(watched, e);
}
