/*
 * Runs the weighing form of an order receipt, filling gross weight and tare from the scale or a
 * weight file, a stored tare, a general weighing or the keyboard. FormShow prepares the reader and
 * remembers the weights already in the record. The capture buttons go through editando(), write
 * the weights and refresh that memory, so that leaving a weight box treats only a differing value
 * as typed. Typed weights need authorisation, and their origin is noted in the evidence attached
 * to the weighing dataset. FormClose ends the connections that FormShow opened.
 */
#include "receiving/recebimentogadodetalhepesagem.h"
#include "ui_recebimentogadodetalhepesagem.h"

#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "receiving/capturapeso.h"
#include "receiving/leituraspesagem.h"
#include "receiving/pesodigitado.h"
#include "session/datamodule.h"
#include "receiving/pesagemgeral.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "scale/leitura.h"
#include "scale/retornozero.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QCloseEvent>

namespace {

constexpr QLatin1StringView kBruto("Peso Bruto");
constexpr QLatin1StringView kTara("Tara");
// The accented letter needs a UTF-16 literal; the other field names are plain ASCII.
constexpr text::Literal kLiquido(u"Peso Líquido");
constexpr QLatin1StringView kDataBruto("Data Peso Bruto");
constexpr QLatin1StringView kDataTara("Data Tara");

// Compares as numbers, so 100 and 100.00 are the same weight. If either side has no decimal value,
// they match only when both are null.
bool mesmoPeso(const QVariant& a, const QVariant& b)
{
    const auto x = Decimal::fromVariant(a);
    const auto y = Decimal::fromVariant(b);
    if (x && y)
        return *x == *y;
    return db::isNullValue(a) && db::isNullValue(b);
}

} // namespace

TF_RecebimentoGadoDetalhePesagem::TF_RecebimentoGadoDetalhePesagem(QWidget* pai, OrdemRecebimento& dono)
    : TF_DetailGrid5(pai), m_dono(dono), ui(std::make_unique<Ui::TF_RecebimentoGadoDetalhePesagem>())
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalhePesagem"));
    setupClientArea(*ui);
    m_configurar = addToolButton(QStringLiteral("b_Configuracao"), B_Sair());
    m_configurar->setEnabled(false);

    session::on(ui->b_PesoBruto, &QPushButton::clicked, this, [this](bool) { b_PesoBrutoClick(); });
    session::on(ui->b_Tara, &QPushButton::clicked, this, [this](bool) { b_TaraClick(); });
    session::on(ui->b_Pesagem, &QPushButton::clicked, this, [this](bool) { b_PesagemClick(); });
    session::on(m_configurar, &QAction::triggered, this, [this](bool) { b_ConfiguracaoClick(); });
    ui->DBNumEdit1->OnExit = [this](QWidget*) { DBNumEdit1Exit(); };
    ui->DBNumEdit2->OnExit = [this](QWidget*) { DBNumEdit2Exit(); };

    // The qualified name fixes which version runs, as virtual calls in a constructor do not reach
    // a derived class. It must come after addToolButton, because it sets the text of m_configurar.
    TF_RecebimentoGadoDetalhePesagem::retranslateUi();
}

TF_RecebimentoGadoDetalhePesagem::~TF_RecebimentoGadoDetalhePesagem() = default;

QLabel* TF_RecebimentoGadoDetalhePesagem::lblPesoBruto() const { return ui->lblPesoBruto; }
LeiturasPesagem* TF_RecebimentoGadoDetalhePesagem::Leituras() const { return ui->Leituras; }

void TF_RecebimentoGadoDetalhePesagem::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    // The live label keeps the reading it shows.
    const QString leitura = ui->lblPesoBruto->text();
    ui->retranslateUi(ClientArea());
    if (m_leituraMostrada)
        ui->lblPesoBruto->setText(leitura);
    setWindowTitle(tr("Recebimento Gado Detalhe Pesagem"));
    m_configurar->setText(tr("Configurar"));
    m_configurar->setToolTip(tr("Configurar a porta serial da balança"));
}

void TF_RecebimentoGadoDetalhePesagem::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    m_leitura = new LeituraBalanca(this);
    m_leitura->setDisplay(ui->lblPesoBruto);
    RetornoZero::acompanha(*m_leitura);
    // Only a successful reading sets the flag. Until then the label holds placeholder text, which
    // retranslateUi may replace.
    connect(m_leitura, &LeituraBalanca::leituraProcessada, this, [this](const ResultadoLeitura& r) {
        if (r.leu)
            m_leituraMostrada = true;
    });
    m_leitura->setCores(QColor(0, 255, 0), QColor(255, 255, 0));
    m_leitura->setRotuloEstado(ui->L_EstadoBalanca);
    FirstTabField = ui->DBEdit_Placa;
}

EvidenciaPesagem& TF_RecebimentoGadoDetalhePesagem::evidencia() { return CapturaPeso::evidencia(*m_dono.Q_Pesagem()); }

// Sets the baseline that pesoDigitado compares with. Code that writes weights itself must call
// this afterwards, or leaving the box would ask for authorisation of a weight nobody typed.
void TF_RecebimentoGadoDetalhePesagem::lembraPesos()
{
    Dataset* q = MainTable();
    m_brutoConhecido = q->FieldByName(kBruto).Value();
    m_taraConhecida = q->FieldByName(kTara).Value();
}

void TF_RecebimentoGadoDetalhePesagem::FormShow()
{
    TF_DetailGrid5::FormShow();
    Dataset* q = MainTable();
    evidencia(); // attached before the first weight, for every later save
    m_arquivo = BuscaConfiguracao(QStringLiteral("arquivo_balancao"));
    // A configured file replaces the live scale: the reader stays inactive and no connection is
    // opened.
    const bool semArquivo = db::isNullValue(m_arquivo);

    Dataset* parametro = m_dono.Q_Parametro();
    parametro->Close();
    parametro->setParam(QStringLiteral("codigo_empresa"), m_dono.CodigoEmpresa());
    parametro->Open();

    ui->Panel_Display->setVisible(semArquivo);
    m_configurar->setEnabled(false);
    ui->lblPesoBruto->setText(tr("Peso"));
    m_leituraMostrada = false;
    {
        QPalette p = ui->lblPesoBruto->palette();
        p.setColor(QPalette::WindowText, QColor(255, 255, 0));
        ui->lblPesoBruto->setPalette(p);
    }

    const TParametrizacaoPeriferico& parametros = m_dono.Lista()->parametroPeriferico();
    m_leitura->setParametros(parametros);
    m_leitura->setAtivo(semArquivo);
    if (semArquivo) {
        m_leitura->Conecta(session::dataBase());
        // The button was disabled above, so a form shown again does not keep the state of its last
        // showing.
        if (parametros.TerminalSemPortaSerial == 0 && parametros.balancaComunicacao == QLatin1String("S"))
            m_configurar->setEnabled(true);
    }
    if (parametros.Parametrizado) {
        ui->Panel_Display->setVisible(true);
        m_leitura->ConfiguraPacote();
    } else {
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da "
                     "Produção!"));
        ui->Panel_Display->setVisible(false);
    }

    m_leitura->setNumero(Decimal(0));
    // Server time is read once per showing and passed to each later scale or file capture.
    m_data = DataHoraServidor();
    // Only a new record gets default dates, at midnight; they also let the first capture pass the
    // date check in lePeso. An existing record keeps its own.
    if (q->State() == Dataset::dsInsert) {
        const QDateTime hoje(m_data.date(), QTime(0, 0));
        q->FieldByName(kDataBruto).setValue(hoje);
        q->FieldByName(kDataTara).setValue(hoje);
    }
    lembraPesos();
    ui->Leituras->mostra(TabelaPesagem::PesagemGado, q->FieldByName(QStringLiteral("ID_PESAGEM_GADO")).Value());
}

void TF_RecebimentoGadoDetalhePesagem::FormClose(QCloseEvent* e)
{
    TF_DetailGrid5::FormClose(e);
    // If the close was refused the form stays open and still needs its scale connection.
    if (!e->isAccepted())
        return;
    // Settings are not stored here: only the connections end.
    if (m_leitura && db::isNullValue(m_arquivo))
        m_leitura->Desconecta(false);
}

void TF_RecebimentoGadoDetalhePesagem::OnCommit(int operacao)
{
    TF_DetailGrid5::OnCommit(operacao);
    // The list was filled in FormShow, so it is loaded again for the record's current key.
    if (operacao == 0)
        ui->Leituras->mostra(TabelaPesagem::PesagemGado,
                             MainTable()->FieldByName(QStringLiteral("ID_PESAGEM_GADO")).Value());
}

// Not a plain query: a record being browsed is switched to edit mode if the user has the Alterar
// right. A record already in insert or edit passes without that check, and a missing, closed or
// read-only table gives false.
bool TF_RecebimentoGadoDetalhePesagem::editando()
{
    Dataset* q = MainTable();
    if (!q || !q->Active() || ModoSomenteLeitura())
        return false;
    if (q->State() == Dataset::dsBrowse) {
        if (!permite(TDireitos::Alterar))
            return false;
        q->Edit();
    }
    return q->isEditing();
}

void TF_RecebimentoGadoDetalhePesagem::b_PesoBrutoClick() { lePeso(Peso::Bruto); }
void TF_RecebimentoGadoDetalhePesagem::b_TaraClick() { lePeso(Peso::Tara); }

// Takes one weight from start to finish: checks the date, chooses the source, then stores value
// and origin. Each early return leaves the weights as they were, although the record may already
// be in edit mode.
void TF_RecebimentoGadoDetalhePesagem::lePeso(Peso peso)
{
    QPushButton* botao = peso == Peso::Bruto ? ui->b_PesoBruto : ui->b_Tara;
    if (!botao->isEnabled() || !editando())
        return;
    Dataset* q = MainTable();
    const bool bruto = peso == Peso::Bruto;
    if (q->FieldByName(bruto ? kDataBruto : kDataTara).IsNull()) {
        msg::information(bruto ? tr("Preencha a data do Peso Bruto!") : tr("Preencha a data da Tara!"));
        // The tare's message sends the user to the gross date too.
        ui->DBEdit_DataPesoBruto->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString placa = q->FieldByName(QStringLiteral("Placa")).AsString();
    // A valid stored tare of the vehicle is offered before weighing it.
    const std::optional<tara::Armazenada> armazenada = bruto ? std::nullopt : CapturaPeso::taraOferecida(placa);
    std::optional<CapturaPeso::Lido> lido;
    // The user is asked only when a stored tare exists; declining it falls through to a normal
    // reading. For the gross weight armazenada is always empty.
    if (armazenada && CapturaPeso::usaTaraArmazenada(*armazenada))
        lido = CapturaPeso::daTaraArmazenada(*armazenada);
    else
        lido = CapturaPeso::le(bruto ? CapturaPeso::Bruto : CapturaPeso::Tara,
                               {m_leitura, m_arquivo, m_dono.Q_Parametro(), m_data});
    if (!lido)
        return;
    // The plate goes in as a function, so it is read when called and not taken from the copy
    // above.
    if (!bruto)
        CapturaPeso::guardaTaraFresca(*q, *lido, armazenada,
                                      [q] { return q->FieldByName(QStringLiteral("Placa")).AsString(); });
    // Both readings are dated by the gross weight's date box.
    CapturaPeso::grava(*q, bruto ? CapturaPeso::Bruto : CapturaPeso::Tara, *lido, q->FieldByName(kDataBruto).Value(),
                       m_leitura);
    // Without this, leaving the box would treat the captured weight as typed.
    lembraPesos();
}

void TF_RecebimentoGadoDetalhePesagem::pesoDigitado(const QString& campo, TipoEvidencia tipo)
{
    Dataset* q = MainTable();
    if (!q || !q->Active() || !q->isEditing())
        return;
    // The net weight is recalculated before the comparison, so it follows the boxes even when no
    // authorisation is needed.
    CapturaPeso::calculaLiquido(*q);
    QVariant& conhecido = tipo == TipoEvidencia::Bruto ? m_brutoConhecido : m_taraConhecida;
    const QVariant atual = q->FieldByName(campo).Value();
    // With 17500 remembered, leaving the box at 17500 ends here, while 17600 goes on to ask for
    // authorisation.
    if (mesmoPeso(atual, conhecido))
        return;
    AutorizacaoDigitado a;
    if (!PesoDigitado::autoriza(this, a)) {
        // The weight stays on screen, and its record cannot be saved until
        // it is authorised (leaving the box again asks again).
        a.recusada = true;
        evidencia().anota(campo, tipo, OrigemEvidencia::Digitado, {}, a);
        return;
    }
    evidencia().anota(campo, tipo, OrigemEvidencia::Digitado, {}, a);
    // conhecido is a reference, so this updates the member itself. It happens only after
    // authorisation, which stops the same weight from being asked about twice.
    conhecido = atual;
}

void TF_RecebimentoGadoDetalhePesagem::DBNumEdit1Exit() { pesoDigitado(kBruto, TipoEvidencia::Bruto); }
void TF_RecebimentoGadoDetalhePesagem::DBNumEdit2Exit() { pesoDigitado(kTara, TipoEvidencia::Tara); }

void TF_RecebimentoGadoDetalhePesagem::b_PesagemClick()
{
    if (!ui->b_Pesagem->isEnabled() || !editando())
        return;
    const QVariant id = PesagemGeral::Escolhe(m_dono.Lista()->DataAbate(), false);
    if (db::isNullValue(id))
        return;
    const auto dados = PesagemGeral::Le(id);
    if (!dados)
        return;
    // Choosing and reading the weighing came in between, so the edit state is confirmed again
    // before writing.
    if (!editando())
        return;
    Dataset* q = MainTable();
    q->FieldByName(kBruto).setValue(dados->pesoBruto);
    q->FieldByName(kDataBruto).setValue(dados->dataPesoBruto);
    q->FieldByName(kTara).setValue(dados->tara);
    q->FieldByName(kDataTara).setValue(dados->dataTara);
    // The net weight is copied from the general weighing and not recalculated here.
    q->FieldByName(kLiquido).setValue(dados->pesoLiquido);
    q->FieldByName(QStringLiteral("Placa")).setValue(dados->placa);
    // Ties both weights to their source row: id 42 gives "TALMO_PEC.PESAGEM 42".
    const QString origem = QStringLiteral("TALMO_PEC.PESAGEM %1").arg(id.toString());
    auto& ev = evidencia();
    ev.anota(kBruto, TipoEvidencia::Bruto, OrigemEvidencia::PesagemGeral, origem);
    ev.anota(kTara, TipoEvidencia::Tara, OrigemEvidencia::PesagemGeral, origem);
    lembraPesos();
}

void TF_RecebimentoGadoDetalhePesagem::b_ConfiguracaoClick()
{
    // FormShow enables the action only for a live scale on a terminal with a serial port, so other
    // calls stop here.
    if (!m_configurar->isEnabled())
        return;
    // Settings are not stored here: the workstation's parameters win over
    // the dialog's choices.
    m_leitura->ConfiguraPortaSerial(this, LeituraBalanca::AposConfigurar::ParametrosDaEstacao);
}
