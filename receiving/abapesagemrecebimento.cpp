/*
 * Puts truck weights into a weighing row that belongs to the order object; the row is put into
 * edit here but not saved here. A weighing button checks the weight's date, readies the row, gets
 * a weight through CapturaPeso and hands it back to be stored with its evidence. A typed weight is
 * handled when its edit is left, and a general weighing is copied field by field. PreparaBalanca
 * has to run before the weighing buttons are used, because it sets the scale's parameters and the
 * opening time the readings rely on. The ticket runs on its own query, apart from the row in edit.
 */
#include "receiving/abapesagemrecebimento.h"
#include "ui_abapesagemrecebimento.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/impressoratexto.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/capturapeso.h"
#include "receiving/codigoticket.h"
#include "receiving/evidenciapesagem.h"
#include "receiving/itensrecebimento.h"
#include "receiving/leituraspesagem.h"
#include "receiving/pesagemgeral.h"
#include "receiving/pesodigitado.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/ticketrecebimento.h"
#include "scale/leitura.h"
#include "scale/retornozero.h"
#include "scale/rotinas.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// A row of a query the screen edits in place, ready to take values.
bool prontaParaEditar(Dataset& q)
{
    if (!q.Active())
        return false;
    // A row already in edit is accepted before the emptiness test, so a first row still being
    // inserted is not turned away if the dataset counts as empty.
    if (q.isEditing())
        return true;
    if (q.IsEmpty())
        return false;
    q.Edit();
    return true;
}

// The receipt's plate: the vehicle of its stored tare.
QString placaDe(const Dataset* recebimento)
{
    // Gives an empty string for a null, closed or empty dataset. The callback in lePeso depends on
    // this, since its QPointer may have become null by the time of the save.
    return recebimento && recebimento->Active() && !recebimento->IsEmpty() ? recebimento->value("Placa").toString()
                                                                           : QString();
}

} // namespace

// The page is the Qt parent and deletes the tab with it. The order is held by reference and must
// outlive the tab, while the items object is watched through a QPointer and may go first.
TF_AbaPesagemRecebimento::TF_AbaPesagemRecebimento(QWidget* pagina, OrdemRecebimento& ordem, ItensRecebimento& itens)
    : QWidget(pagina), ui(std::make_unique<Ui::TF_AbaPesagemRecebimento>()), m_ordem(ordem), m_itens(&itens),
      m_leitura(new LeituraBalanca(this))
{
    ui->setupUi(this);
    // A page that already has a layout keeps it, with its margins set to zero. A null page leaves
    // the tab on its own.
    if (pagina) {
        auto* layout = pagina->layout() ? pagina->layout() : new QVBoxLayout(pagina);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this);
    }
    const QSqlDatabase db = session::dataBase();
    m_ticketQuery = new Dataset(db, kTicketRecebimento, this);
    m_ticketQuery->setObjectName(QStringLiteral("Q_Ticket"));
    m_pesagemCurral = new Dataset(db, kPesagensCurralRecebimento, this);
    // The receipt's pen weighings (the animal weighing screen's rows): read
    // here for the ticket only.
    m_pesagemCurral->setObjectName(QStringLiteral("Q_Pesagem"));

    // The edits show the order screen's rows; they are bound here, since
    // those sources are not the receipt screen's children.
    for (QWidget* w : findChildren<QWidget*>()) {
        TDBControl* c = TDBControl::of(w);
        if (!c || c->DataField().isEmpty())
            continue;
        // Any source name other than DS_Recebimento falls to the weighing row, so an edit added to
        // the form for a third source would need its own case here.
        c->setDataBinding(c->dataSourceName() == QLatin1String("DS_Recebimento") ? ordem.DS_Recebimento()
                                                                                 : ordem.DS_Pesagem(),
                          c->DataField());
    }
    m_leitura->setDisplay(ui->L_Peso);
    m_leitura->setRotuloEstado(ui->L_EstadoBalanca);
    RetornoZero::acompanha(*m_leitura);
    // Once a reading has come with leu set, the flag stays set for the life of the tab.
    // retranslateUi uses it to tell a weight on the label from the form's own text.
    connect(m_leitura, &LeituraBalanca::leituraProcessada, this,
            [this](const ResultadoLeitura& r) { m_pesoMostrado = m_pesoMostrado || r.leu; });
    // The reader is shared with the items object but stays a child of this tab, so the destructor
    // has to take it back.
    itens.setLeituraRecebimento(m_leitura);

    session::on(ui->b_PesoBruto, &QPushButton::clicked, this, [this] { b_PesoBrutoClick(); });
    session::on(ui->b_Tara, &QPushButton::clicked, this, [this] { b_TaraClick(); });
    session::on(ui->b_Pesagem, &QPushButton::clicked, this, [this] { b_PesagemClick(); });
    session::on(ui->SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton8Click(); });
    // A weight typed by the user, noted as such when the edit is left.
    connect(ui->DBNumEdit1, &QLineEdit::textEdited, this, [this] { m_brutoDigitado = true; });
    // textEdited is emitted for user input and not for setText, so a weight put into the edit by a
    // reading or a copy is not taken for a typed one.
    connect(ui->DBNumEdit2, &QLineEdit::textEdited, this, [this] { m_taraDigitado = true; });
    ui->DBNumEdit1->OnExit = [this](QWidget*) { DBNumEdit1Exit(); };
    ui->DBNumEdit2->OnExit = [this](QWidget*) { DBNumEdit2Exit(); };
    retranslateUi();
}

TF_AbaPesagemRecebimento::~TF_AbaPesagemRecebimento()
{
    // Cleared only while it is still this tab's reader: another tab built for the same items may
    // already have set its own, and that one must stay.
    if (m_itens && m_itens->LeituraRecebimento() == m_leitura)
        m_itens->setLeituraRecebimento(nullptr);
}

void TF_AbaPesagemRecebimento::retranslateUi()
{
    // The live label keeps the weight it shows.
    const QString peso = ui->L_Peso->text();
    // The form's texts are set again here, which can include the label, so its weight is read
    // before this call and put back after it.
    ui->retranslateUi(this);
    if (m_pesoMostrado)
        ui->L_Peso->setText(peso);
}

void TF_AbaPesagemRecebimento::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(e);
}

// --- Scale ------------------------------------------------------------------------------

void TF_AbaPesagemRecebimento::setConfigurar(QAction* configurar)
{
    // The old connection goes first, so setting the same action twice does not run the handler
    // twice per trigger.
    disconnect(m_ligacaoConfigurar);
    m_configurar = configurar;
    if (!configurar)
        return;
    // Stays disabled until PreparaBalanca has the station's parameters and finds that the port can
    // be configured.
    configurar->setEnabled(false);
    m_ligacaoConfigurar = session::on(configurar, &QAction::triggered, this, [this] { b_ConfiguracaoClick(); });
}

void TF_AbaPesagemRecebimento::PreparaBalanca(bool abaVisivel)
{
    m_arquivoBalancao = BuscaConfiguracao(QStringLiteral("arquivo_balancao"));
    // A null file name means the scale is used. With a file configured the scale is not connected,
    // and weights come from the file.
    const bool balanca = db::isNullValue(m_arquivoBalancao);
    ui->Panel_Balanca->setVisible(balanca);
    if (m_configurar)
        m_configurar->setEnabled(false);

    const TF_RecebimentoGado* lista = m_ordem.Lista();
    // Without a list screen the parameters are default constructed, so the steps below run on
    // default values instead of a null pointer.
    const TParametrizacaoPeriferico parametros = lista ? lista->parametroPeriferico() : TParametrizacaoPeriferico();
    // Handed over before Conecta, so the reader already holds this station's parameters when it
    // connects.
    m_leitura->setParametros(parametros);
    if (balanca) {
        m_leitura->Conecta(session::dataBase());
        // The action is enabled only when all three conditions hold: the scale is the source,
        // TerminalSemPortaSerial is 0 and balancaComunicacao is exactly S.
        if (m_configurar && parametros.TerminalSemPortaSerial == 0
            && parametros.balancaComunicacao == QLatin1String("S"))
            m_configurar->setEnabled(true);
    }
    if (parametros.Parametrizado) {
        ui->Panel_Balanca->setVisible(true);
    } else {
        // abaVisivel decides only about the message; the panel is hidden either way. A caller
        // preparing the scale behind another tab passes false to keep the user undisturbed.
        if (abaVisivel)
            msg::show(msg::Kind::Warning, tr("Atenção"),
                      tr("Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em "
                         "Parâmetros da Produção!"));
        ui->Panel_Balanca->setVisible(false);
    }
    m_leitura->setNumero(Decimal(0));
    // Becomes the opening time that lePeso hands to CapturaPeso::le. With a TOLEDO scale, a screen
    // prepared at 07:10 and a weight taken at 09:45 give the hour 07:10.
    m_data = DataHoraServidor();
    mostraLeituras();
}

void TF_AbaPesagemRecebimento::FechaBalanca()
{
    // Matches PreparaBalanca, which connects the scale only when no file is configured.
    if (db::isNullValue(m_arquivoBalancao))
        m_leitura->Desconecta();
}

void TF_AbaPesagemRecebimento::b_ConfiguracaoClick()
{
    // The handler is public and can be called without the action, so the action's state is checked
    // here too.
    if (!m_configurar || !m_configurar->isEnabled())
        return;
    m_leitura->ConfiguraPortaSerial(this, LeituraBalanca::AposConfigurar::GravaConfiguracao);
}

// --- Editable state ---------------------------------------------------------------------

void TF_AbaPesagemRecebimento::setEditavel(bool editavel)
{
    // Runs first because it switches the controls of the whole tab by one flag; the exceptions
    // below would be lost if they came before it.
    HabilitaControles(this, editavel);
    // Figures the tab computes or the reading fills are never typed.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(ui->DBEdit_PesoLiquido), static_cast<QLineEdit*>(ui->DBEdit_Balanceiro),
          static_cast<QLineEdit*>(ui->DBEdit_HorarioPesoBruto), static_cast<QLineEdit*>(ui->DBEdit_HorarioTara)})
        e->setReadOnly(true);
    // A closed receipt's remark stays readable to its end.
    ui->DBMemo_Observacao->setEnabled(true);
    ui->DBMemo_Observacao->setReadOnly(!editavel);
    // The ticket prints what is stored: a closed receipt's too.
    ui->SpeedButton8->setEnabled(true);
}

// --- Readings ---------------------------------------------------------------------------

bool TF_AbaPesagemRecebimento::pesagemEditavel() const { return prontaParaEditar(*m_ordem.Q_Pesagem()); }

void TF_AbaPesagemRecebimento::b_PesoBrutoClick()
{
    // A direct call must respect the disabled state as a click does, hence the test here and in
    // the other button handlers.
    if (ui->b_PesoBruto->isEnabled())
        lePeso(Peso::Bruto);
}

void TF_AbaPesagemRecebimento::b_TaraClick()
{
    if (ui->b_Tara->isEnabled())
        lePeso(Peso::Tara);
}

// Each refusal comes before a weight is written: with no row, no date, no edit or no reading, the
// method returns and the weights stay as they were.
void TF_AbaPesagemRecebimento::lePeso(Peso qual)
{
    const bool bruto = qual == Peso::Bruto;
    const char* campoData = bruto ? "Data Peso Bruto" : "Data Tara";
    Dataset& pesagem = *m_ordem.Q_Pesagem();
    // An empty dataset passes when a new row is being inserted, as that row can take the weight.
    if (!pesagem.Active() || (pesagem.IsEmpty() && !pesagem.isEditing()))
        return;
    // The date tested is the weighing row's, but the focus goes to the editor of the issue date,
    // because that is the date grava receives for this field below.
    if (db::isNullValue(pesagem.value(campoData))) {
        msg::information(bruto ? tr("Preencha a data do Peso Bruto!") : tr("Preencha a data do Tara!"));
        if (m_editorDataEmissao && m_editorDataEmissao->isEnabled() && m_editorDataEmissao->isVisible())
            m_editorDataEmissao->setFocus();
        return;
    }

    // Ready before the weighbridge file is read: the file is consumed by
    // the reading, so its weight must have a row to land in.
    if (!pesagemEditavel())
        return;
    // Read again at each click, so a configuration changed since PreparaBalanca decides where this
    // weight comes from.
    m_arquivoBalancao = BuscaConfiguracao(QStringLiteral("arquivo_balancao"));
    const CapturaPeso::Qual q = bruto ? CapturaPeso::Bruto : CapturaPeso::Tara;
    // A valid stored tare of the vehicle is offered beside weighing it.
    const std::optional<tara::Armazenada> armazenada = bruto
        ? std::nullopt
        : CapturaPeso::taraOferecida(placaDe(m_ordem.Q_Recebimento()));
    std::optional<CapturaPeso::Lido> lido;
    // Declining the offer leads to a normal reading. armazenada stays set in that case, so the
    // fresh tare can be compared with the stored one.
    if (armazenada && CapturaPeso::usaTaraArmazenada(*armazenada))
        lido = CapturaPeso::daTaraArmazenada(*armazenada);
    else
        lido = CapturaPeso::le(q, {m_leitura, m_arquivoBalancao, m_ordem.Q_Parametro(), m_data});
    // Nothing comes back only for a gross weight held back until zero. A tare that gets this far
    // has a value, which can be 0 when the scale had no stable weight.
    if (!lido)
        return;
    // Called for an accepted stored tare as well, because the call also discards a fresh tare
    // still pending from an earlier weighing.
    if (!bruto)
        // The receipt's plate when its weighing is saved (the tab may be
        // gone by then; the order's rows are not).
        CapturaPeso::guardaTaraFresca(pesagem, *lido, armazenada,
                                      [r = QPointer<Dataset>(m_ordem.Q_Recebimento())] { return placaDe(r); });
    // The reading's date is the receipt's; its hour is shown, not stored.
    const QVariant emissao = m_ordem.Q_Recebimento()->value("Data Emissão");
    // The time of day is cut off: an issue date at 14:35 is passed on as the same day at 00:00. A
    // null issue date is passed on as null.
    const QVariant data = db::isNullValue(emissao) ? QVariant()
                                                   : QVariant(QDateTime(emissao.toDateTime().date(), QTime(0, 0)));
    CapturaPeso::grava(pesagem, q, *lido, data, m_leitura);
}

void TF_AbaPesagemRecebimento::saiPeso(Peso qual)
{
    // A reference, so that a refusal below can set the same member again.
    bool& digitado = qual == Peso::Bruto ? m_brutoDigitado : m_taraDigitado;
    // Tested before the mark is cleared, so leaving the box while the row is not in edit keeps the
    // weight marked as typed.
    if (!m_ordem.Q_Pesagem()->isEditing())
        return;
    // The mark is cleared before the authorization is asked. If asking moves the focus and this
    // handler runs again, the second call finds it false and does not ask twice.
    if (std::exchange(digitado, false)) {
        AutorizacaoDigitado a;
        // Refused: the weight stays on screen, its save fails, and leaving
        // the box again asks again.
        if (!PesoDigitado::autoriza(this, a)) {
            a.recusada = true;
            digitado = true;
        }
        // Noted after a refusal too; the refusal travels in the authorization through recusada.
        evidencia().anota(qual == Peso::Bruto ? QStringLiteral("Peso Bruto") : QStringLiteral("Tara"),
                          qual == Peso::Bruto ? TipoEvidencia::Bruto : TipoEvidencia::Tara, OrigemEvidencia::Digitado,
                          {}, a);
    }
    CapturaPeso::calculaLiquido(*m_ordem.Q_Pesagem());
}

void TF_AbaPesagemRecebimento::DBNumEdit1Exit() { saiPeso(Peso::Bruto); }

void TF_AbaPesagemRecebimento::DBNumEdit2Exit() { saiPeso(Peso::Tara); }

EvidenciaPesagem& TF_AbaPesagemRecebimento::evidencia() const { return CapturaPeso::evidencia(*m_ordem.Q_Pesagem()); }

void TF_AbaPesagemRecebimento::mostraLeituras()
{
    const Dataset& pesagem = *m_ordem.Q_Pesagem();
    // A row being inserted counts as a row. Without one a null key is passed, and no value is read
    // from a closed or empty dataset.
    const bool linha = pesagem.Active() && (!pesagem.IsEmpty() || pesagem.isEditing());
    ui->Leituras->mostra(TabelaPesagem::PesagemGado, linha ? pesagem.value("ID_PESAGEM_GADO") : QVariant());
}

void TF_AbaPesagemRecebimento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Back on the tab after the weighing was saved (an item added first).
    session::guarded([this] { mostraLeituras(); });
}

// --- General weighing -------------------------------------------------------------------

void TF_AbaPesagemRecebimento::b_PesagemClick()
{
    if (!ui->b_Pesagem->isEnabled())
        return;
    // The search form is a shared global, created on first use and kept afterwards. It has to
    // exist before the choice below is made.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    const TF_RecebimentoGado* lista = m_ordem.Lista();
    const QVariant escolhida = PesagemGeral::Escolhe(lista ? lista->DataAbate() : QDate(), true);
    if (db::isNullValue(escolhida))
        return;
    const std::optional<PesagemGeral::Dados> geral = PesagemGeral::Le(escolhida);
    if (!geral)
        return;
    Dataset& pesagem = *m_ordem.Q_Pesagem();
    Dataset& recebimento = *m_ordem.Q_Recebimento();
    // Both rows must be ready before the first value is written, so the weights are not copied
    // without their plate. If the weighing is refused, the receipt is not put into edit.
    if (!pesagemEditavel() || !prontaParaEditar(recebimento))
        return;
    // Copied as the weighbridge stored them; the weigher stays.
    const QString origem = QStringLiteral("ID_PESAGEM %1").arg(escolhida.toString());
    pesagem.setValue("Peso Bruto", geral->pesoBruto);
    // The raw text names the weighing copied from: choosing id 1234 gives ID_PESAGEM 1234 for both
    // weights.
    evidencia().anota(QStringLiteral("Peso Bruto"), TipoEvidencia::Bruto, OrigemEvidencia::PesagemGeral, origem);
    pesagem.setValue("Data Peso Bruto", geral->dataPesoBruto);
    pesagem.setValue("Tara", geral->tara);
    evidencia().anota(QStringLiteral("Tara"), TipoEvidencia::Tara, OrigemEvidencia::PesagemGeral, origem);
    pesagem.setValue("Data Tara", geral->dataTara);
    // Copied and not computed, so it can differ from gross minus tare until a weight edit is left
    // and saiPeso calculates it again.
    pesagem.setValue("Peso Líquido", geral->pesoLiquido);
    recebimento.setValue("Placa", geral->placa);
    recebimento.setValue("UF Placa", geral->ufPlaca);
}

// --- Ticket -----------------------------------------------------------------------------

void TF_AbaPesagemRecebimento::SpeedButton8Click()
{
    if (!ui->SpeedButton8->isEnabled())
        return;
    const Dataset& recebimento = *m_ordem.Q_Recebimento();
    // Closed first so that opening runs the query again with this receipt's parameter.
    m_ticketQuery->Close();
    m_ticketQuery->setParam(QStringLiteral("ID_PESAGEM_GADO"), recebimento.value("Código Pesagem Gado"));
    m_ticketQuery->Open();
    // Replaces and destroys the job of the previous ticket. The new one is a member because
    // Ticket() still gives access to it after this handler ends.
    m_ticket = std::make_unique<TImpressoraTexto>();
    TImpressoraTexto& rd = *m_ticket;
    bool imprime = false;
    // The job and the ticket query are closed also when printing fails.
    auto fecha = qScopeGuard([&] {
        // Reached on the early return and on an exception, when the job was not sent to its normal
        // close.
        if (!imprime)
            rd.Fechar(false);
        m_ticketQuery->Close();
    });
    const LayoutTicketRecebimento layout = LayoutTicketDoTexto(
        BuscaConfiguracao(QStringLiteral("LAYOUT_TICKET_BALANCAO_RECEB")).toString());
    // The printer setup is passed as a callback, so the layout function decides when it is called
    // and can act on its answer.
    if (!MontaTicketRecebimento(rd, *m_ticketQuery, *m_pesagemCurral, layout, recebimento.value("Código Pesagem Gado"),
                                recebimento.value("Número Recebimento"), [&] { return rd.Setup(this); }))
        return;
    // Set before the close, so that a failure inside Fechar does not make the guard close the job
    // a second time.
    imprime = true;
    rd.Fechar();
}
