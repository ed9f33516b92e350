#include "receiving/recebimentogadodetalhepesagem.h"
#include "ui_recebimentogadodetalhepesagem.h"

#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "receiving/leituraspesagem.h"
#include "receiving/pesodigitado.h"
#include "receiving/taraarmazenada.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "receiving/pesagemgeral.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "scale/arquivobalanca.h"
#include "scale/configuracaoporta.h"
#include "scale/leitura.h"
#include "scale/retornozero.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QCloseEvent>
#include <QSerialPort>

namespace {

constexpr QLatin1StringView kBruto("Peso Bruto");
constexpr QLatin1StringView kTara("Tara");
constexpr text::Literal kLiquido(u"Peso Líquido");
constexpr QLatin1StringView kDataBruto("Data Peso Bruto");
constexpr QLatin1StringView kDataTara("Data Tara");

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
    connect(m_leitura, &LeituraBalanca::leituraProcessada, this, [this](const ResultadoLeitura& r) {
        if (r.leu)
            m_leituraMostrada = true;
    });
    m_leitura->setCores(QColor(0, 255, 0), QColor(255, 255, 0));
    m_leitura->setRotuloEstado(ui->Label_EstadoBalanca);
    FirstTabField = ui->DBEdit_Placa;
}

EvidenciaPesagem& TF_RecebimentoGadoDetalhePesagem::evidencia()
{
    return EvidenciaPesagem::de(*m_dono.Q_Pesagem(), TabelaPesagem::PesagemGado, QStringLiteral("ID_PESAGEM_GADO"));
}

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
    m_data = DataHoraServidor();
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
    if (!e->isAccepted())
        return;
    // Settings are not stored here: only the connections end.
    if (m_leitura && db::isNullValue(m_arquivo))
        m_leitura->Desconecta(false);
}

bool TF_RecebimentoGadoDetalhePesagem::taraGuardada() const
{
    const QSqlDatabase db = session::dataBase();
    return configuracao::daEmpresa(db, routines::getEmpresa(db)).taraArmazenada;
}

std::optional<tara::Armazenada> TF_RecebimentoGadoDetalhePesagem::taraArmazenada() const
{
    if (!taraGuardada())
        return std::nullopt;
    const auto v = tara::veiculo(MainTable()->FieldByName(QStringLiteral("Placa")).AsString());
    if (!v)
        return std::nullopt;
    const QSqlDatabase db = session::dataBase();
    return tara::valida(db, *v, DataHoraServidor(),
                        configuracao::daEmpresa(db, routines::getEmpresa(db)).taraValidadeDias);
}

void TF_RecebimentoGadoDetalhePesagem::OnCommit(int operacao)
{
    TF_DetailGrid5::OnCommit(operacao);
    // A tare weighed and saved becomes the vehicle's stored tare, with the
    // drift from the one it replaces.
    if (operacao == 0 && m_taraFresca) {
        const TaraFresca f = *std::exchange(m_taraFresca, std::nullopt);
        Dataset* q = MainTable();
        const auto v = tara::veiculo(q->FieldByName(QStringLiteral("Placa")).AsString());
        const auto salva = Decimal::fromVariant(q->FieldByName(kTara).Value());
        if (v && salva && *salva == f.peso)
            tara::grava(session::dataBase(), *v,
                        {f.peso, DataHoraServidor(), UsuarioAtual(), textoTabela(TabelaPesagem::PesagemGado),
                         q->FieldByName(QStringLiteral("ID_PESAGEM_GADO")).Value()},
                        f.anterior, f.divisoes);
    }
    if (operacao == 0)
        ui->Leituras->mostra(TabelaPesagem::PesagemGado,
                             MainTable()->FieldByName(QStringLiteral("ID_PESAGEM_GADO")).Value());
}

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
    Decimal valor;
    OrigemEvidencia origem;
    QString texto;
    QDateTime hora;
    // A valid stored tare of the vehicle is offered before weighing it.
    const std::optional<tara::Armazenada> armazenada = bruto ? std::nullopt : taraArmazenada();
    m_taraFresca.reset();
    if (armazenada
        && msg::confirm(tr("%1. Usar a tara armazenada em vez de pesar?").arg(tara::textoOferta(*armazenada)))) {
        valor = armazenada->peso;
        origem = OrigemEvidencia::TaraArmazenada;
        texto = QStringLiteral("%1 %2").arg(armazenada->tabela, armazenada->idPesagem.toString()).trimmed();
        hora = DataHoraServidor();
    } else if (!db::isNullValue(m_arquivo)) {
        const Rotinas::LeituraArquivoBalanca lido = Rotinas::LeArquivoBalancaOuAvisa(m_arquivo.toString());
        valor = lido.peso;
        origem = OrigemEvidencia::Arquivo;
        texto = lido.linha;
        hora = DataHoraServidor();
    } else {
        if (bruto && !RetornoZero::liberaBruto(*m_leitura))
            return;
        const CapturaLeitura lida = m_leitura->Captura();
        valor = lida.peso;
        texto = lida.texto;
        origem = texto.isEmpty() ? OrigemEvidencia::SemLeitura : OrigemEvidencia::Balanca;
        if (lida.motivo == CapturaLeitura::Motivo::Antiga)
            msg::show(msg::Kind::Warning, tr("Atenção"),
                      tr("Sem leitura recente da balança: o peso não foi capturado."));
        const QString balanca = m_dono.Q_Parametro()->Active() && !m_dono.Q_Parametro()->IsEmpty()
            ? m_dono.Q_Parametro()->FieldByName(QStringLiteral("balanca")).AsString()
            : QString();
        hora = balanca == QLatin1String("TOLEDO") ? m_data : DataHoraServidor();
    }
    if (!bruto && (origem == OrigemEvidencia::Balanca || origem == OrigemEvidencia::Arquivo) && taraGuardada()) {
        TaraFresca f{valor, {}, {}};
        if (armazenada) {
            const configuracao::Empresa c = configuracao::daEmpresa(session::dataBase(),
                                                                    routines::getEmpresa(session::dataBase()));
            const Decimal divisao = configuracao::daEstacao(session::dataBase(), NomeComputador()).divisaoBalanca;
            f.anterior = armazenada->peso;
            f.divisoes = tara::divisoes(valor, armazenada->peso, divisao);
            if (tara::deriva(valor, armazenada->peso, divisao, c.taraDivisoes))
                msg::show(msg::Kind::Warning, tr("Atenção"),
                          tr("A tara pesada difere %1 divisões da tara armazenada (%2).")
                              .arg(*f.divisoes)
                              .arg(tara::textoOferta(*armazenada)));
        }
        m_taraFresca = f;
    }
    // Both readings are dated by the gross weight's date box.
    const QVariant data = q->FieldByName(kDataBruto).Value();
    const QString campo = bruto ? kBruto : kTara;
    q->FieldByName(campo).setValue(QVariant::fromValue(valor));
    q->FieldByName(bruto ? kDataBruto : kDataTara).setValue(data);
    q->FieldByName(bruto ? QStringLiteral("Horário Peso Bruto") : QStringLiteral("Horário Tara"))
        .setValue(hora.toString(QStringLiteral("HH:mm")));
    calculaLiquido();
    q->FieldByName(QStringLiteral("Balanceiro")).setValue(UsuarioAtual());
    evidencia().anota(campo, bruto ? TipoEvidencia::Bruto : TipoEvidencia::Tara, origem, texto);
    // Only a weight the scale gave holds the next truck back until zero (a
    // 0 stored for want of a stable reading weighed nothing).
    if (bruto && db::isNullValue(m_arquivo) && origem == OrigemEvidencia::Balanca)
        RetornoZero::brutoCapturado(*m_leitura);
    lembraPesos();
}

void TF_RecebimentoGadoDetalhePesagem::calculaLiquido()
{
    Dataset* q = MainTable();
    q->FieldByName(kLiquido).setValue(
        QVariant::fromValue(q->FieldByName(kBruto).AsDecimal() - q->FieldByName(kTara).AsDecimal()));
}

void TF_RecebimentoGadoDetalhePesagem::pesoDigitado(const QString& campo, TipoEvidencia tipo)
{
    Dataset* q = MainTable();
    if (!q || !q->Active() || !q->isEditing())
        return;
    calculaLiquido();
    QVariant& conhecido = tipo == TipoEvidencia::Bruto ? m_brutoConhecido : m_taraConhecida;
    const QVariant atual = q->FieldByName(campo).Value();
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
    if (!editando())
        return;
    Dataset* q = MainTable();
    q->FieldByName(kBruto).setValue(dados->pesoBruto);
    q->FieldByName(kDataBruto).setValue(dados->dataPesoBruto);
    q->FieldByName(kTara).setValue(dados->tara);
    q->FieldByName(kDataTara).setValue(dados->dataTara);
    q->FieldByName(kLiquido).setValue(dados->pesoLiquido);
    q->FieldByName(QStringLiteral("Placa")).setValue(dados->placa);
    const QString origem = QStringLiteral("TALMO_PEC.PESAGEM %1").arg(id.toString());
    auto& ev = evidencia();
    ev.anota(kBruto, TipoEvidencia::Bruto, OrigemEvidencia::PesagemGeral, origem);
    ev.anota(kTara, TipoEvidencia::Tara, OrigemEvidencia::PesagemGeral, origem);
    lembraPesos();
}

void TF_RecebimentoGadoDetalhePesagem::b_ConfiguracaoClick()
{
    if (!m_configurar->isEnabled())
        return;
    QSerialPort* porta = m_leitura->ComPort();
    if (porta->isOpen())
        porta->close();
    Rotinas::MostraConfiguracaoPorta(porta, this);
    // The workstation's parameters win over the dialog's choices.
    Rotinas::AbrePortaPeriferico(porta, m_leitura->parametros());
}
