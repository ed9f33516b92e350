/*
 * Turns clicks, menu keys and double clicks into receipt, invoice and weighing commands on one
 * cattle purchase order. The data and the lock states come from a shared OrdemRecebimento, whose
 * signals bring the controls up to date. FormShow opens the queries first and applies the locks
 * afterwards. A command tests whether its button is enabled, since a menu or key can reach it too,
 * then opens a screen obtained from a registered function. Reloads sit in scope guards, so they
 * also run when a screen is cancelled or throws.
 */
#include "receiving/recebimentogadodetalhe.h"
#include "ui_recebimentogadodetalhe.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/codigoticket.h"
#include "receiving/painelgta.h"
#include "receiving/recebimentogado.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "receiving/ticketpesagem.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QBoxLayout>
#include <QFont>
#include <QPalette>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

using namespace recebimento_sql;

TF_RecebimentoGadoDetalhe* F_RecebimentoGadoDetalhe = nullptr;

// These static functions start out empty, and calling an empty std::function throws
// std::bad_function_call. That is why the handlers test them before use.
std::function<std::unique_ptr<TF_DetailGrid5>(TF_RecebimentoGadoDetalhe&)>
    TF_RecebimentoGadoDetalhe::Telas::Recebimento;
std::function<std::unique_ptr<TF_DetailGrid5>(TF_RecebimentoGadoDetalhe&)> TF_RecebimentoGadoDetalhe::Telas::Pesagem;
std::function<std::unique_ptr<TelaNotaProdutor>(TF_RecebimentoGadoDetalhe&)>
    TF_RecebimentoGadoDetalhe::Telas::NotaProdutor;
std::function<bool(TF_RecebimentoGadoDetalhe&, qint64)> TF_RecebimentoGadoDetalhe::Telas::ConferirAssinatura;
std::function<void(TF_RecebimentoGadoDetalhe&)> TF_RecebimentoGadoDetalhe::Telas::FecharRecebimento;

namespace {

// Whole heads with thousands grouping; the closing 0 of the pattern keeps a digit on the label
// when the count is zero.
constexpr QLatin1StringView kFormatoInteiro("###,##0");

// The close/reopen button's caption and hint in each mode.
void textoModo(QAction* botao, bool aberto)
{
    // The caption names what the click will do, not the present state: an open order offers
    // "Fechar", a closed one "Reabrir".
    botao->setText(aberto ? TF_RecebimentoGadoDetalhe::tr("&Fechar") : TF_RecebimentoGadoDetalhe::tr("&Reabrir"));
    botao->setToolTip(aberto ? TF_RecebimentoGadoDetalhe::tr("Fechar Recebimento Gado")
                             : TF_RecebimentoGadoDetalhe::tr("Reabrir Recebimento Gado"));
}

} // namespace

TF_RecebimentoGadoDetalhe::TF_RecebimentoGadoDetalhe(TF_RecebimentoGado* lista)
    : TF_DetailGrid5(lista), ui(std::make_unique<Ui::TF_RecebimentoGadoDetalhe>()), m_lista(lista)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalhe"));
    // Created before the models because they are built over its three datasets. With this form as
    // parent, it is deleted together with the form.
    m_ordem = new OrdemRecebimento(lista, this);
    const auto modelo = [this](const char* nome, Dataset* q) {
        auto* m = new DatasetModel(q, this);
        m->setObjectName(QLatin1String(nome));
        return m;
    };
    m_mRecebimento = modelo("M_Recebimento", m_ordem->Q_Recebimento());
    m_mPesagem = modelo("M_Pesagem", m_ordem->Q_Pesagem());
    m_mNotaFiscal = modelo("M_NotaFiscal", m_ordem->Q_NotaFiscal());

    // The screen follows the order's mode and locks, whoever changed them.
    connect(m_ordem, &OrdemRecebimento::modoMudou, this, [this] { aplicaTravas(); });
    // Covers weighings that change outside the handlers here: the ticket button is worked out
    // again from the current weighing whenever the order reports a change.
    connect(m_ordem, &OrdemRecebimento::pesagemMudou, this, [this] { estadoTicket(); });
    setupClientArea(*ui);
    {
        // Beside the head-count box, in the header's row.
        m_painelGta = new PainelGta(ui->GroupBox_Cabecas->parentWidget());
        m_painelGta->setObjectName(QStringLiteral("GroupBox_Gta"));
        // Inserted right after the head-count box: with the box at index 0 the panel takes index
        // 1. Stretch 1 lets it take spare width. The cast gives null for a layout that is not a
        // box layout, and then nothing is inserted.
        if (auto* caixa = qobject_cast<QBoxLayout*>(ui->GroupBox_Cabecas->parentWidget()->layout()))
            caixa->insertWidget(caixa->indexOf(ui->GroupBox_Cabecas) + 1, m_painelGta, 1);
    }
    // Why the controls are greyed out, beside the header.
    m_textoTrava = new QLabel(ClientArea());
    m_textoTrava->setObjectName(QStringLiteral("L_Trava"));
    m_textoTrava->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    m_textoTrava->setWordWrap(true);
    // Starts hidden; aplicaTravas shows it only when there is a lock to explain.
    m_textoTrava->hide();
    ui->Layout_Cabecalho->addWidget(m_textoTrava);

    // Not a record editor: the order is closed or reopened, never saved.
    B_Novo()->setVisible(false);
    B_Grava()->setVisible(false);
    m_fecharRecebimento = addToolButton(QStringLiteral("B_FecharRecebimento"), B_Sair());

    // The receipts grid takes the base form's grid menu; the invoices grid
    // has its own.
    usaPopupMenu2(ui->DBGrid3);
    m_popupNota = new QMenu(this);
    m_popupNota->setObjectName(QStringLiteral("PopupMenu3"));
    // Items are made without text because retranslateUi gives them their captions, at the end of
    // the constructor and again at a language change.
    const auto item = [this](const char* nome, const QKeySequence& tecla) {
        QAction* a = m_popupNota->addAction(QString());
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        // Widget context keeps Insert, Return and Ctrl+Delete from firing across the whole window.
        // In the invoices grid the key reaches the action through eventFilter, which compares the
        // shortcut itself.
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    m_adiciona4 = item("Adiciona4", QKeySequence(Qt::Key_Insert));
    m_modifica4 = item("Modifica4", QKeySequence(Qt::Key_Return));
    m_exclui4 = item("Exclui4", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ligaGrade(ui->DBGrid2, m_popupNota);

    // The base form's menu items and the tab's buttons lead to the same handlers, so a rule placed
    // in a handler covers both ways in.
    session::on(Adiciona1(), &QAction::triggered, this, [this](bool) { SpeedButton5Click(); });
    session::on(Modifica1(), &QAction::triggered, this, [this](bool) { SpeedButton6Click(); });
    session::on(Exclui1(), &QAction::triggered, this, [this](bool) { SpeedButton7Click(); });
    session::on(ui->SpeedButton5, &QPushButton::clicked, this, [this](bool) { SpeedButton5Click(); });
    session::on(ui->SpeedButton6, &QPushButton::clicked, this, [this](bool) { SpeedButton6Click(); });
    session::on(ui->SpeedButton7, &QPushButton::clicked, this, [this](bool) { SpeedButton7Click(); });
    session::on(ui->DBGrid3, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { DBGrid3DblClick(); });

    // The three invoice commands share one handler and differ only in the argument, as the
    // weighing commands do further down.
    session::on(ui->SpeedButton11, &QPushButton::clicked, this, [this](bool) { SpeedButton11Click(IncluiNota); });
    session::on(ui->SpeedButton12, &QPushButton::clicked, this, [this](bool) { SpeedButton11Click(AlteraNota); });
    session::on(ui->SpeedButton13, &QPushButton::clicked, this, [this](bool) { SpeedButton11Click(ExcluiNota); });
    session::on(ui->DBGrid2, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { SpeedButton11Click(AlteraNota); });
    session::on(m_adiciona4, &QAction::triggered, this, [this](bool) { SpeedButton11Click(IncluiNota); });
    session::on(m_modifica4, &QAction::triggered, this, [this](bool) { SpeedButton11Click(AlteraNota); });
    session::on(m_exclui4, &QAction::triggered, this, [this](bool) { SpeedButton11Click(ExcluiNota); });

    session::on(ui->b_IncluiPesagem, &QPushButton::clicked, this,
                [this](bool) { b_IncluiPesagemClick(IncluiPesagem); });
    session::on(ui->b_AlteraPesagem, &QPushButton::clicked, this,
                [this](bool) { b_IncluiPesagemClick(AlteraPesagem); });
    session::on(ui->b_ExcluiPesagem, &QPushButton::clicked, this,
                [this](bool) { b_IncluiPesagemClick(ExcluiPesagem); });
    session::on(ui->DBGrid1, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex&) { b_IncluiPesagemClick(AlteraPesagem); });
    session::on(ui->b_ImprimeTicket, &QPushButton::clicked, this, [this](bool) { b_ImprimeTicketClick(); });
    session::on(m_fecharRecebimento, &QAction::triggered, this, [this](bool) { B_FecharRecebimentoClick(); });
    session::on(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    // Title clicks are connected for the receipts and invoices grids only. A header's parent
    // widget is its table view, and the lambda copies that pointer, so the two connections each
    // keep their own grid.
    for (QHeaderView* h : {ui->DBGrid3->horizontalHeader(), ui->DBGrid2->horizontalHeader()}) {
        auto* grade = static_cast<QTableView*>(h->parentWidget());
        session::on(h, &QHeaderView::sectionClicked, this, [this, grade](int c) { CliqueTitulo(grade, c); });
    }

    // Qualified because a virtual call inside a constructor does not reach a derived override
    // anyway. It has to come last: it uses the menu items, the toolbar action, the order and the
    // models created above.
    TF_RecebimentoGadoDetalhe::retranslateUi();
}

// Defaulted here and not in the header, since destroying the unique_ptr members needs the complete
// Ui and TImpressoraTexto types, which the header only declares.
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
    if (m_textoTrava)
        m_textoTrava->setText(TextoTrava());
    // The caption depends on the mode, so it is rebuilt from the order's present state instead of
    // being reset to a fixed text.
    textoModo(m_fecharRecebimento, m_ordem->RecebimentoAberto());

    // In each pair the first string is the dataset's field name and must match the query in any
    // language; only the second, the column heading, goes through tr.
    m_mRecebimento->setColumns({
        {QStringLiteral("Número Recebimento"), tr("Número")},
        {QStringLiteral("Pecuarista"), tr("Pecuarista")},
        {QStringLiteral("Propriedade Rural"), tr("Propriedade Rural")},
        {QStringLiteral("Cidade"), tr("Cidade")},
        {QStringLiteral("UF"), tr("UF")},
        {QStringLiteral("Conferente"), tr("Conferente")},
        {QStringLiteral("Transportadora"), tr("Transportadora")},
        {QStringLiteral("Razão Social"), tr("Razão Social")},
        {QStringLiteral("Placa"), tr("Placa")},
        {QStringLiteral("Cabeças"), tr("Cabeças")},
        {QStringLiteral("OBSERVACAO_MOSTRA"), tr("Observação")},
    });
    m_mNotaFiscal->setColumns({
        {QStringLiteral("Número Nota Fiscal"), tr("Número")},
        {QStringLiteral("Data Emissão"), tr("Data Emissão")},
        {QStringLiteral("Pecuarista"), tr("Pecuarista")},
        {QStringLiteral("Propriedade Rural"), tr("Propriedade Rural")},
        {QStringLiteral("Valor Total"), tr("Valor Total")},
        {QStringLiteral("Valor Icms"), tr("Valor ICMS")},
    });
    m_mPesagem->setColumns({
        {QStringLiteral("Placa"), tr("Placa")},
        {QStringLiteral("Km Rodado"), tr("Km Rodado")},
        {QStringLiteral("Data Embarque"), tr("Data Embarque")},
        {QStringLiteral("Data Chegada"), tr("Data Chegada")},
        {QStringLiteral("Motorista"), tr("Motorista")},
        {QStringLiteral("Quantidade Bovino"), tr("Quantidade Bovino")},
        {QStringLiteral("OBSERVACAO_MOSTRA"), tr("Observação")},
    });
}

// --- The opening list ----------------------------------------------------------

qint64 TF_RecebimentoGadoDetalhe::IdOrdemCompraGado() const { return m_ordem->IdOrdemCompraGado(); }

void TF_RecebimentoGadoDetalhe::MostraOrdem()
{
    // The earlier value is put back instead of null, so showing one order while another is on
    // display leaves the outer one current again afterwards. The scope guard does this on an
    // exception too.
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

void TF_RecebimentoGadoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();

    // A lock of the order shown before does not carry over to this one.
    for (QWidget* g : {static_cast<QWidget*>(ui->DBGrid1), static_cast<QWidget*>(ui->DBGrid2),
                       static_cast<QWidget*>(ui->DBGrid3), static_cast<QWidget*>(ui->SpeedButton6)})
        g->setEnabled(true);

    {
        // The locks are applied once every query is open.
        m_mostrando = true;
        // Cleared by a guard because Abre may throw; a flag left at true would make aplicaTravas
        // return at once for the rest of the form's life.
        auto fim = qScopeGuard([this] { m_mostrando = false; });
        m_ordem->Abre();
    }
    ui->b_ImprimeTicket->setEnabled(!m_ordem->Q_Pesagem()->IsEmpty());
    AtualizaCabecas();

    const int abaPesagem = ui->PageControl1->indexOf(ui->TabSheet_Pesagem);
    {
        // Choosing the first tab is not the user's tab change.
        const QSignalBlocker bloqueio(ui->PageControl1);
        // The parameter decides whether the order has a weighing tab. Nonzero shows it and starts
        // there; zero hides it and starts on the receipts tab. Without the blocker above, the
        // switch would run PageControl1Change and reopen the weighings just loaded.
        if (m_ordem->Parametro("pesagem_recebimento") != 0) {
            ui->PageControl1->setTabVisible(abaPesagem, true);
            ui->PageControl1->setCurrentIndex(abaPesagem);
        } else {
            ui->PageControl1->setTabVisible(abaPesagem, false);
            ui->PageControl1->setCurrentWidget(ui->TabSheet_Recebimento);
        }
    }
    // The call that counts for this showing: those triggered by modoMudou while Abre was running
    // returned early.
    aplicaTravas();
}

void TF_RecebimentoGadoDetalhe::habilitaMenus(bool habilita)
{
    // The first three items belong to the receipts menu, the rest to the invoices menu. They
    // follow the settlement lock alone; the narrower locks are enforced by the handlers, which
    // test the matching buttons.
    for (QAction* a : {Adiciona1(), Modifica1(), Exclui1(), m_adiciona4, m_modifica4, m_exclui4})
        a->setEnabled(habilita);
}

void TF_RecebimentoGadoDetalhe::aplicaTravas()
{
    // While Abre runs, the mode may be announced before the other queries are open, so the locks
    // wait for FormShow's own call.
    if (m_mostrando)
        return;
    const bool aberto = m_ordem->RecebimentoAberto();
    const bool acertoFechado = m_ordem->AcertoFechado();
    textoModo(m_fecharRecebimento, aberto);

    // The settlement lock: everything read-only but the way out and, in
    // open mode, the invoice change button; the toolbar's close/reopen
    // action too, so its button, its accelerator and any menu showing it
    // are all locked.
    if (acertoFechado)
        HabilitaControles(ClientArea(), false);
    // Set in both directions, so the items come back when the form is shown again for an order
    // whose settlement is open.
    habilitaMenus(!acertoFechado);
    m_fecharRecebimento->setEnabled(!acertoFechado);

    // The buttons that follow the order's open or closed mode as one group. The receipt buttons
    // are handled apart because the slaughter lot restricts them too.
    const QList<QPushButton*> modo{ui->b_IncluiPesagem, ui->b_AlteraPesagem, ui->b_ExcluiPesagem,
                                   ui->SpeedButton11,   ui->SpeedButton12,   ui->SpeedButton13};
    // Closed mode is tested before the settlement, so with both in force SpeedButton12 stays off
    // as well. SpeedButton6 is not touched in this branch: with the settlement open, a receipt can
    // still be opened from a closed order.
    if (!aberto) {
        for (QPushButton* b : modo)
            b->setEnabled(false);
        ui->SpeedButton5->setEnabled(false);
        ui->SpeedButton7->setEnabled(false);
    } else if (acertoFechado) {
        for (QPushButton* b : {ui->b_IncluiPesagem, ui->b_AlteraPesagem, ui->b_ExcluiPesagem, ui->SpeedButton5,
                               ui->SpeedButton6, ui->SpeedButton7, ui->SpeedButton11, ui->SpeedButton13})
            b->setEnabled(false);
        // Must come after HabilitaControles, which would otherwise turn it off again. Enabled
        // while SpeedButton11 is disabled, it is the state that leads SpeedButton11Click to its
        // read-only branch.
        ui->SpeedButton12->setEnabled(true);
    } else {
        for (QPushButton* b : modo)
            b->setEnabled(true);
        ui->SpeedButton6->setEnabled(true);
        // A closed slaughter lot blocks only including and deleting receipts. Changing a receipt,
        // the invoices and the weighings stay available, as the last two groups were enabled just
        // above.
        const bool escalaFechada = m_ordem->EscalaFechada();
        ui->SpeedButton5->setEnabled(!escalaFechada);
        ui->SpeedButton7->setEnabled(!escalaFechada);
    }
    m_textoTrava->setText(TextoTrava());
    // An empty text means no lock, and the label then gives up its space in the header.
    m_textoTrava->setVisible(!m_textoTrava->text().isEmpty());
}

QString TF_RecebimentoGadoDetalhe::TextoTrava() const
{
    // The strongest lock that applies.
    if (m_ordem->AcertoFechado())
        return tr("Acerto fechado: somente consulta");
    if (!m_ordem->RecebimentoAberto())
        return tr("Recebimento fechado: inclusões e exclusões bloqueadas");
    if (m_ordem->EscalaFechada())
        return tr("Lote de abate fechado: inclusão e exclusão de recebimentos bloqueadas");
    if (ModoSomenteLeitura())
        return tr("Sem direito de alteração: somente consulta");
    return {};
}

// --- Head-count box ---------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::AtualizaCabecas()
{
    struct Linha {
        Decimal m, f, t;
    };
    // Sums keyed by the query's first column: "O" for ordered, "R" for received and "N" for
    // invoiced, as the labels below read them.
    QMap<QString, Linha> linhas;
    db::Query q(session::dataBase(), kCabecas);
    q.exec({{QStringLiteral("id_ordem_compra_gado"), IdOrdemCompraGado()}});
    while (q.next()) {
        // The operator creates the entry on first sight of a key, so several rows with the same
        // key and sex add up instead of replacing one another.
        Linha& l = linhas[q.value(0).toString()];
        // A null count adds zero instead of being handed to the decimal parser.
        const Decimal n = db::isNullValue(q.value(2)) ? Decimal(0) : Decimal::fromString(q.value(2).toString());
        const QString sexo = q.value(1).toString();
        if (sexo == QLatin1String("M"))
            l.m = l.m + n;
        else if (sexo == QLatin1String("F"))
            l.f = l.f + n;
        // The total takes in rows whose sex is neither M nor F. With received rows M 12, F 8 and
        // one of 1 without a sex, the line reads 12, 8 and 21, so the total can exceed the two
        // columns.
        l.t = l.t + n;
    }
    const Linha pedidas = linhas.value(QStringLiteral("O"));
    const auto mostra = [](QLabel* rotulo, const Decimal& valor, const Decimal* pedido) {
        rotulo->setText(format::formatNumber(kFormatoInteiro, valor));
        // A label without an ordered figure to compare with, passed as null, never counts as
        // different. With 20 ordered and 21 received the received label turns red; equal figures
        // leave it plain.
        const bool difere = pedido && !(valor == *pedido);
        // Red and bold by palette and font, and only when the state turns:
        // a style sheet set on every show repolishes the label each time.
        const QVariant antes = rotulo->property("difere");
        // The property is invalid until the first call, so that call always sets the look; later
        // ones go on only when the state flips. The text has been updated before this point in
        // either case.
        if (antes.isValid() && antes.toBool() == difere)
            return;
        rotulo->setProperty("difere", difere);
        if (!difere) {
            // Back to what the box gives its labels (nothing of its own).
            rotulo->setPalette(QPalette());
            // A default-constructed font or palette clears the label's own settings, so it
            // inherits from its parent again.
            rotulo->setFont(QFont());
            return;
        }
        // Starts from the label's present palette and changes the text colour alone, leaving its
        // other roles as they are.
        QPalette paleta = rotulo->palette();
        paleta.setColor(QPalette::WindowText, Qt::red);
        rotulo->setPalette(paleta);
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        rotulo->setFont(fonte);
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
    // Refreshed along with the figures, so the handlers that reload the head counts bring the
    // permit panel up to date too.
    m_painelGta->Mostra(session::dataBase(), IdOrdemCompraGado(), m_ordem->CodigoEmpresa());
}

// --- Receipt commands ------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::SpeedButton5Click()
{
    // Insert and the menu item arrive here even when the button is disabled by a closed order or
    // lot, since those locks leave the menu enabled.
    if (!ui->SpeedButton5->isEnabled())
        return;
    // Declared before the screen, so it runs after the screen is destroyed, and also when the
    // document check answers no. An exception leaving a scope guard's destructor would end the
    // program, hence session::guarded around the reload.
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            m_ordem->ReabreTotalRecebimento();
            AtualizaCabecas();
        });
    });
    bool inserir = true;
    if (Telas::ConferirAssinatura)
        inserir = Telas::ConferirAssinatura(*this, IdOrdemCompraGado());
    // Tested after the document check, so the check runs even when no receipt screen is
    // registered.
    if (!inserir || !Telas::Recebimento)
        return;
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Recebimento(*this);
    tela->NovoRegistro(m_ordem->Q_Recebimento());
}

void TF_RecebimentoGadoDetalhe::SpeedButton6Click()
{
    // A change needs a current row. This test comes before the reload guard, so a refused command
    // does not query the database again.
    if (!ui->SpeedButton6->isEnabled() || !m_ordem->Q_Recebimento()->Active() || m_ordem->Q_Recebimento()->IsEmpty())
        return;
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            m_ordem->ReabreTotalRecebimento();
            AtualizaCabecas();
        });
    });
    if (!Telas::Recebimento)
        return;
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Recebimento(*this);
    tela->AlteraRegistro(m_ordem->Q_Recebimento());
}

void TF_RecebimentoGadoDetalhe::SpeedButton7Click()
{
    // The locks disable the button; every other path (menu, Ctrl+Delete)
    // obeys it as well.
    if (!ui->SpeedButton7->isEnabled() || !m_ordem->Q_Recebimento()->Active() || m_ordem->Q_Recebimento()->IsEmpty())
        return;
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            m_ordem->ReabreTotalRecebimento();
            AtualizaCabecas();
        });
    });
    // Deleting needs no editors, so the base form stands in when no receipt screen is registered
    // and the command still works.
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Recebimento ? Telas::Recebimento(*this)
                                                              : std::make_unique<TF_DetailGrid5>(this);
    tela->ExcluiRegistro(m_ordem->Q_Recebimento(), true);
}

void TF_RecebimentoGadoDetalhe::DBGrid3DblClick()
{
    if (ui->SpeedButton5->isEnabled())
        SpeedButton6Click();
}

// --- Close / reopen ------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::B_FecharRecebimentoClick()
{
    // Keeps a direct call from getting past the settlement lock, which disables this action.
    if (!m_fecharRecebimento->isEnabled())
        return;
    // Only one of the two paths runs. Nothing is refreshed here: the caption, buttons and lock
    // text follow from the order's modoMudou signal.
    if (Telas::FecharRecebimento)
        Telas::FecharRecebimento(*this);
    else
        m_ordem->FecharReabrir();
}

// --- Invoices ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::SpeedButton11Click(ComandoNota comando)
{
    const bool notaAtual = m_ordem->Q_NotaFiscal()->Active() && !m_ordem->Q_NotaFiscal()->IsEmpty();
    // Taken before a screen opens or the list is reloaded, so the command keeps to the invoice
    // that was current at the click. Zero stands for no current invoice.
    const qint64 idNota = notaAtual ? db::toInt64(m_ordem->Q_NotaFiscal()->value("ID_NOTA_FISCAL_PRODUTOR")) : 0;
    // SpeedButton11 stands for full editing of invoices: aplicaTravas enables it only in open mode
    // with the settlement open. Otherwise control falls to the read-only branch at the end.
    if (ui->SpeedButton11->isEnabled()) {
        auto depois = qScopeGuard([this] {
            session::guarded([this] {
                m_ordem->ReabreNotaFiscal();
                AtualizaCabecas();
            });
        });
        if (comando != IncluiNota && !notaAtual)
            return;
        // May be null, so the cases below test it: include and change give up, while delete still
        // runs its check.
        std::unique_ptr<TelaNotaProdutor> tela = Telas::NotaProdutor ? Telas::NotaProdutor(*this) : nullptr;
        if (tela) {
            // Set before an operation starts, because the screen's writes go through it. The order
            // outlives this local screen, so the reference stays valid.
            tela->SetGuarda(*m_ordem);
            tela->SetCodigo_Empresa(m_ordem->CodigoEmpresa());
        }
        switch (comando) {
        case IncluiNota: {
            if (!tela)
                return;
            tela->SetId_Ordem_Compra_Gado(IdOrdemCompraGado());
            tela->SetCodigo_Pecuarista(db::toInt64(m_ordem->Ordem(QStringLiteral("Codigo Pecuarista"))));
            const bool recebimento = m_ordem->Q_Recebimento()->Active() && !m_ordem->Q_Recebimento()->IsEmpty();
            // The new invoice takes the issue date of the current receipt; with no receipt it gets
            // a null QDateTime, not today's date.
            tela->SetData_Emissao(recebimento ? m_ordem->Q_Recebimento()->value("Data Emissão").toDateTime()
                                              : QDateTime());
            tela->SetId_Recebimento_Gado(0);
            tela->SetUf_Propriedade(m_ordem->Ordem(QStringLiteral("UF")).toString());
            tela->SetId_Propriedade_Rural(db::toInt64(m_ordem->Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL"))));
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
                m_ordem->VerificaNotaEntrada(idNota);
                return;
            }
            tela->AbreNotaFiscal(idNota);
            // The screen's own query has just been opened on this number; no row means the invoice
            // is no longer there, for instance deleted elsewhere, and there is nothing to delete.
            if (tela->Q_NotaFiscal()->IsEmpty())
                return;
            m_ordem->VerificaNotaEntrada(idNota);
            tela->Tela().ExcluiRegistro(tela->Q_NotaFiscal(), true);
            break;
        }
        return;
    }
    // Reached with SpeedButton11 disabled. By aplicaTravas, SpeedButton12 is enabled in that case
    // only for an open order with its settlement closed; include and delete fall through and do
    // nothing.
    if (ui->SpeedButton12->isEnabled() && comando == AlteraNota && notaAtual && Telas::NotaProdutor) {
        // Read-only look at the invoice: the list is not reloaded.
        std::unique_ptr<TelaNotaProdutor> tela = Telas::NotaProdutor(*this);
        tela->SetGuarda(*m_ordem);
        tela->SetCodigo_Empresa(m_ordem->CodigoEmpresa());
        tela->SetId_Ordem_Compra_Gado(IdOrdemCompraGado());
        tela->SetId_Nota_Fiscal_Produtor(idNota);
        tela->Tela().AlteraRegistro(tela->Q_NotaFiscal());
    }
}

// --- Weighings ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::estadoTicket()
{
    const Dataset& p = *m_ordem->Q_Pesagem();
    // An invalid QVariant stands for no current weighing and is ruled out before the null test and
    // the conversion.
    const QVariant liquido = p.Active() && !p.IsEmpty() ? p.value("Peso Líquido") : QVariant();
    // A ticket needs a net weight above zero: null, 0 or a negative value keeps the button off.
    ui->b_ImprimeTicket->setEnabled(liquido.isValid() && !db::isNullValue(liquido)
                                    && Decimal::fromString(liquido.toString()) > Decimal(0));
}

void TF_RecebimentoGadoDetalhe::b_IncluiPesagemClick(ComandoPesagem comando)
{
    // One button speaks for all three commands, which holds because aplicaTravas switches the
    // three weighing buttons together. Enabling them separately would call for a test per command
    // here.
    if (!ui->b_IncluiPesagem->isEnabled())
        return;
    // Placed before the current-row test, so the ticket button and the head counts are worked out
    // again even when a change or delete finds no weighing.
    auto depois = qScopeGuard([this] {
        session::guarded([this] {
            estadoTicket();
            AtualizaCabecas();
        });
    });
    const bool atual = m_ordem->Q_Pesagem()->Active() && !m_ordem->Q_Pesagem()->IsEmpty();
    if (comando != IncluiPesagem && !atual)
        return;
    if (comando == ExcluiPesagem) {
        std::unique_ptr<TF_DetailGrid5> tela = Telas::Pesagem ? Telas::Pesagem(*this)
                                                              : std::make_unique<TF_DetailGrid5>(this);
        tela->ExcluiRegistro(m_ordem->Q_Pesagem(), true);
        return;
    }
    if (!Telas::Pesagem)
        return;
    std::unique_ptr<TF_DetailGrid5> tela = Telas::Pesagem(*this);
    if (comando == IncluiPesagem)
        tela->NovoRegistro(m_ordem->Q_Pesagem());
    else
        tela->AlteraRegistro(m_ordem->Q_Pesagem());
}

void TF_RecebimentoGadoDetalhe::PageControl1Change()
{
    // Coming back to the weighings tab reads them again; the other tabs keep the data they have.
    if (ui->PageControl1->currentWidget() == ui->TabSheet_Pesagem)
        m_ordem->ReabrePesagem(0);
}

void TF_RecebimentoGadoDetalhe::b_ImprimeTicketClick()
{
    if (!ui->b_ImprimeTicket->isEnabled() || !m_ordem->Q_Pesagem()->Active() || m_ordem->Q_Pesagem()->IsEmpty())
        return;
    // Replaces the previous job and stays in the member after printing, so Ticket() can still
    // return it; pointers obtained earlier from Ticket() become invalid here.
    m_ticket = std::make_unique<TImpressoraTexto>();
    TImpressoraTexto& rd = *m_ticket;
    PreparaTicketPesagem(rd);
    rd.Abrir();
    bool imprime = false;
    // Closed also when the printing fails.
    auto fecha = qScopeGuard([&] {
        if (imprime)
            return;
        rd.Fechar(false);
    });
    // A false answer leaves through the guard, which closes the job with Fechar(false), the same
    // way as an exception during the layout.
    if (!rd.Setup(this))
        return;
    // Surrounding blanks are ignored but case matters; any other setting, an empty one included,
    // gives false.
    const bool metodoC = BuscaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString().trimmed()
        == QLatin1String("METODO_C");
    ImprimeTicketPesagem(rd, *m_ordem->Q_Pesagem(), metodoC);
    // Set before the final Fechar so the guard does not close the job a second time, even if that
    // call throws.
    imprime = true;
    rd.Fechar();
}

// --- Grid menus ---------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::ligaGrade(QAbstractItemView* grade, QMenu* menu)
{
    // The pair is kept for eventFilter, which looks up the menu by the grid that received the key.
    m_gradesMenu.append({grade, menu});
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested position is in viewport coordinates, so it is mapped from
    // the viewport; mapping from the grid itself would shift the menu by the header's size.
    connect(grade, &QWidget::customContextMenuRequested, this,
            [grade, menu](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
}

bool TF_RecebimentoGadoDetalhe::eventFilter(QObject* watched, QEvent* e)
{
    // A key can come twice: first as ShortcutOverride, asking whether the widget wants it, then as
    // KeyPress. Both are handled here for a registered grid that has the focus.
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
                // Accepting the override keeps Qt from treating the key as a shortcut elsewhere
                // and has it delivered as a KeyPress, which then triggers the action. Triggering
                // in both events would run the command twice.
                if (e->type() == QEvent::ShortcutOverride)
                    e->accept();
                else
                    a->trigger();
                return true;
            }
        }
    }
    // Keys that match no item of the grid's menu, and events of other widgets, keep the base
    // form's handling.
    return TF_DetailGrid5::eventFilter(watched, e);
}
