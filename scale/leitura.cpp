#include "scale/leitura.h"

#include "scale/configuracaoporta.h"
#include "scale/formato.h"
#include "scale/logging.h"
#include "scale/pacote.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSerialPort>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>

#include <QScopeGuard>

#include <utility>

#include "platform/platform.h"

namespace {
// Whether the far end of an open serial port is gone, rather than one read
// having failed: the device reports the hang-up to every poll from then on,
// and every read returns nothing.
bool portaDesligada(QSerialPort* porta)
{
    if (const std::optional<bool> desligado = platform::deviceHungUp(porta->handle()))
        return *desligado;
    return porta->error() == QSerialPort::ResourceError;
}
qint64 relogioDoSistema()
{
    static QElapsedTimer inicio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return inicio.elapsed();
}

const QColor kCorSemLeitura(255, 255, 0);
} // namespace

int LeituraBalanca::LimiteFrescorDaEstacao()
{
    const QSettings prefs(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("talmo"),
                          QStringLiteral("recebimento"));
    bool ok = false;
    const int ms = prefs.value(QStringLiteral("balanca/frescorLeituraMs")).toInt(&ok);
    return ok && ms > 0 ? ms : LimiteFrescorPadrao;
}

LeituraBalanca::LeituraBalanca(QObject* parent)
    : QObject(parent), m_porta(new QSerialPort(this)), m_pacoteSerial(new PacoteSerial(this)),
      m_socket(new QTcpSocket(this)), m_pacoteSocket(new PacoteSerial(this)), m_reconexao(new QTimer(this)),
      m_frescor(new QTimer(this)), m_relogio(relogioDoSistema), m_limiteFrescor(LimiteFrescorDaEstacao())
{
    qRegisterMetaType<EstadoConexaoBalanca>();
    m_pacoteSerial->anexa(m_porta);
    m_pacoteSocket->anexa(m_socket);
    connect(m_pacoteSerial, &PacoteSerial::pacote, this, &LeituraBalanca::recebe);
    connect(m_pacoteSocket, &PacoteSerial::pacote, this, &LeituraBalanca::recebe);
    // Socket errors are not the user's business: no message, the state line
    // and the greyed display say it.
    // A scale that closes the connection or refuses it is tried again at the
    // reconnection pace (our own close happens outside Conecta..Desconecta).
    connect(m_socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { atualizaEstado(); });
    connect(m_socket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState estado) {
        if (estado == QAbstractSocket::UnconnectedState && m_conectando
            && m_parametros.balancaComunicacao == QLatin1String("I") && !m_reconexao->isActive()) {
            m_tentativas = 0;
            m_reconexao->start(m_intervaloReconexao);
        }
        if (estado == QAbstractSocket::ConnectedState && m_conectando) {
            const bool retomada = m_reconexao->isActive();
            m_reconexao->stop();
            // A new connection has not had time to send anything yet.
            m_horaTexto = m_relogio();
            if (retomada)
                emit conexaoRestabelecida(
                    QStringLiteral("%1:%2").arg(m_parametros.balancaIP).arg(m_parametros.balancaIpPorta));
        }
        atualizaEstado();
    });
    // A port whose far end hung up is readable forever with nothing to
    // read, and each read fails again: left open it spins. The check runs
    // after the port's own handler has returned, since it closes the port.
    connect(m_porta, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError erro) {
        if ((erro == QSerialPort::ReadError || erro == QSerialPort::ResourceError) && !m_quedaEmVerificacao) {
            m_quedaEmVerificacao = true;
            QMetaObject::invokeMethod(this, &LeituraBalanca::verificaQueda, Qt::QueuedConnection);
        }
    });
    connect(m_reconexao, &QTimer::timeout, this, [this] {
        if (m_parametros.balancaComunicacao == QLatin1String("I"))
            tentaReconectarSocket();
        else
            tentaReconectar();
    });
    connect(m_frescor, &QTimer::timeout, this, &LeituraBalanca::verificaFrescor);
}

LeituraBalanca::~LeituraBalanca()
{
    m_pacoteSerial->desanexa();
    m_pacoteSocket->desanexa();
}

void LeituraBalanca::setParametros(const TParametrizacaoPeriferico& parametros) { m_parametros = parametros; }

void LeituraBalanca::setCores(const QColor& estavel, const QColor& instavel)
{
    m_corEstavel = estavel;
    m_corInstavel = instavel;
}

void LeituraBalanca::ConfiguraBalanca()
{
    if (m_parametros.TipoRotinaBalanca != QLatin1String("G"))
        return;
    const auto& p = m_parametros;
    m_objBalanca.setPosicaoCaracterEstabilizacao(qint16(p.PosicoesInicioEstab));
    m_objBalanca.setCaracterPesoEstavel(p.CaracterEstab);
    m_objBalanca.setPosicaoInicioPeso(qint16(p.PosicoesInicioPeso));
    m_objBalanca.setTamanhoPeso(qint16(p.TamanhoString));
    m_objBalanca.setCasasDecimaisPeso(qint16(p.NumeroDecimais));
    m_objBalanca.setUtilizaEstabilizacaoBalanca(qint16(p.UtilizaEstabilizacaoBalanca));
    m_objBalanca.setQuantidadeVerificacoesPeso(qint16(p.QuantidadeVerificacaoPeso));
}

void LeituraBalanca::ConfiguraPacote()
{
    m_pacoteSerial->setCaracteres(m_parametros.CaracterInicio, m_parametros.CaracterFim);
    m_pacoteSocket->setCaracteres(m_parametros.CaracterInicio, m_parametros.CaracterFim);
}

void LeituraBalanca::setNumero(const Decimal& numero, const QString& texto)
{
    m_numero = numero;
    m_textoNumero = texto;
    m_horaNumero = m_relogio();
}

void LeituraBalanca::Conecta(QSqlDatabase db)
{
    m_emConexao = true;
    QPointer<LeituraBalanca> vivo(this);
    const auto fim = qScopeGuard([this, vivo] {
        if (!vivo)
            return;
        m_emConexao = false;
        if (m_temRecebido)
            agendaCiclo();
    });
    m_reconexao->stop();
    m_conectando = false;
    // Texts may come while the socket is checked below.
    m_temTexto = false;
    m_recente = true;
    m_horaTexto = m_relogio();
    const auto& p = m_parametros;
    ConfiguraBalanca();
    if (p.Parametrizado)
        ConfiguraPacote();
    if (p.TerminalSemPortaSerial == 0 && p.balancaComunicacao == QLatin1String("S")) {
        Rotinas::AbrePortaPeriferico(m_porta, p);
        Rotinas::DetectaPortaSerial(p, m_porta, db);
    }
    if (p.balancaComunicacao == QLatin1String("I")) {
        Rotinas::AbrePortaPeriferico(m_socket, p);
        Rotinas::VerificaConexaoSocket(m_socket);
    }
    m_conectando = true;
    if (!m_temTexto)
        m_horaTexto = m_relogio();
    if (conexaoConfigurada()) {
        // A scale switched on later is found without reopening the screen.
        if (!conectada() && !m_reconexao->isActive()) {
            m_tentativas = 0;
            m_reconexao->start(m_intervaloReconexao);
        }
        m_frescor->start(qBound(50, m_limiteFrescor / 4, 500));
    }
    atualizaEstado();
}

void LeituraBalanca::Desconecta(bool gravaConfiguracao)
{
    m_conectando = false;
    m_reconexao->stop();
    m_frescor->stop();
    if (gravaConfiguracao) {
        Rotinas::FechaPortaPeriferico(m_porta);
    } else if (m_porta->isOpen()) {
        m_porta->clear();
        m_porta->close();
    }
    Rotinas::FechaPortaPeriferico(m_socket);
    m_recebido.clear();
    m_temRecebido = false;
    atualizaEstado();
}

void LeituraBalanca::LiberaPortaSerial()
{
    if (m_parametros.balancaComunicacao != QLatin1String("I"))
        m_reconexao->stop();
    if (m_porta->isOpen()) {
        Rotinas::GravaConfiguracaoPorta(m_porta, QString(), Rotinas::kArquivoPorta);
        m_porta->clear();
        m_porta->close();
    }
    atualizaEstado();
    mostraEstado(); // "retrying" no longer holds
}

void LeituraBalanca::ConfiguraPortaSerial(QWidget* parent, AposConfigurar apos)
{
    if (m_porta->isOpen())
        m_porta->close();
    Rotinas::MostraConfiguracaoPorta(m_porta, parent);
    if (apos == AposConfigurar::ParametrosDaEstacao) {
        Rotinas::AbrePortaPeriferico(m_porta, m_parametros);
        return;
    }
    Rotinas::GravaConfiguracaoPorta(m_porta, QString(), Rotinas::kArquivoPorta);
    if (Rotinas::AbrePortaSerial(m_porta))
        m_porta->clear();
}

void LeituraBalanca::setAtivo(bool ativo)
{
    m_ativo = ativo;
    atualizaEstado();
}

void LeituraBalanca::TrataLeitura(const QString& texto)
{
    if (!m_ativo)
        return;
    guarda(texto);
    ciclo();
}

void LeituraBalanca::recebe(const QString& texto)
{
    if (!m_ativo)
        return;
    // Without a delay nothing waits: every text is read as it comes, and
    // stability by repeated readings counts each of them.
    if (m_parametros.TempoEspera <= 0 && !m_processando) {
        TrataLeitura(texto);
        return;
    }
    guarda(texto);
    // The cycle does not run inside the device's read handler: the device
    // does not report more data while that handler has not returned, and the
    // texts that arrive during the delay would pile up unread, to be taken
    // one delay each afterwards.
    if (!m_processando)
        agendaCiclo();
}

void LeituraBalanca::agendaCiclo()
{
    if (m_cicloAgendado)
        return;
    m_cicloAgendado = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_cicloAgendado = false;
            ciclo();
        },
        Qt::QueuedConnection);
}

void LeituraBalanca::guarda(const QString& texto)
{
    // Only the newest text counts: one that arrived earlier and has not
    // been handled yet shows a weight the scale no longer shows.
    if (m_temRecebido)
        qCDebug(lcScale) << "texto substituído pelo mais novo:" << m_recebido;
    m_recebido = texto;
    m_temRecebido = true;
}

void LeituraBalanca::ciclo()
{
    if (m_processando)
        return; // the delay running now ends with the newest text
    if (m_emConexao)
        return; // read once Conecta has returned
    m_processando = true;
    QPointer<LeituraBalanca> vivo(this);
    while (m_temRecebido) {
        Rotinas::Espera(m_parametros.TempoEspera);
        if (!vivo)
            return;
        if (!m_temRecebido || !m_ativo)
            break;
        const QString atual = std::exchange(m_recebido, QString());
        m_temRecebido = false;
        processa(atual);
        if (!vivo)
            return;
    }
    m_recebido.clear();
    m_temRecebido = false;
    m_processando = false;
}

void LeituraBalanca::limpaBuffers()
{
    if (!m_porta->isOpen())
        return;
    // A text still waiting was in the port's buffer when the stable weight
    // came; it goes with it.
    m_porta->clear();
    m_pacoteSerial->limpa();
    m_recebido.clear();
    m_temRecebido = false;
}

bool LeituraBalanca::reconectando() const { return m_reconexao->isActive(); }

void LeituraBalanca::verificaQueda()
{
    m_quedaEmVerificacao = false;
    if (!m_porta->isOpen() || !portaDesligada(m_porta))
        return;
    const QString nome = Rotinas::NomePorta(m_porta);
    // Closed without storing PORT.INI: the settings did not change, the
    // device went away.
    m_porta->close();
    m_pacoteSerial->limpa();
    m_recebido.clear();
    m_temRecebido = false;
    m_tentativas = 0;
    m_reconexao->start(m_intervaloReconexao);
    atualizaEstado();
    QPointer<LeituraBalanca> vivo(this);
    Rotinas::AvisaPortaIndisponivel(nome);
    if (vivo)
        emit conexaoPerdida(nome);
}

void LeituraBalanca::tentaReconectar()
{
    if (m_porta->isOpen()) { // opened again by someone else
        m_reconexao->stop();
        return;
    }
    ++m_tentativas;
    // The plant's name is mapped again: a COMn entry of PORT.INI may now
    // name the device the adapter came back as.
    Rotinas::DefinePorta(m_porta, Rotinas::NomePorta(m_porta));
    if (!Rotinas::AbrePortaSerial(m_porta))
        return;
    m_reconexao->stop();
    m_porta->clear();
    m_horaTexto = m_relogio();
    atualizaEstado();
    emit conexaoRestabelecida(Rotinas::NomePorta(m_porta));
}

void LeituraBalanca::tentaReconectarSocket()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        m_reconexao->stop();
        return;
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return; // the previous attempt is still on its way
    ++m_tentativas;
    const auto& p = m_parametros;
    if (p.balancaIP.trimmed().isEmpty() || p.balancaIpPorta <= 0 || p.balancaIpPorta > 65535)
        return;
    m_socket->connectToHost(p.balancaIP, quint16(p.balancaIpPorta));
}

// --- Freshness and state --------------------------------------------------------

void LeituraBalanca::setLimiteFrescor(int ms)
{
    m_limiteFrescor = ms > 0 ? ms : LimiteFrescorPadrao;
    if (m_frescor->isActive())
        m_frescor->start(qBound(50, m_limiteFrescor / 4, 500));
}

void LeituraBalanca::setRelogio(Relogio relogio)
{
    m_relogio = relogio ? std::move(relogio) : Relogio(relogioDoSistema);
    const qint64 agora = m_relogio();
    m_horaTexto = agora;
    m_horaNumero = agora;
}

bool LeituraBalanca::conectada() const
{
    if (m_parametros.balancaComunicacao == QLatin1String("I"))
        return m_socket->state() == QAbstractSocket::ConnectedState;
    return m_porta->isOpen();
}

bool LeituraBalanca::conexaoEsperada() const { return m_ativo && conexaoConfigurada(); }

bool LeituraBalanca::conexaoConfigurada() const
{
    const auto& p = m_parametros;
    if (!m_conectando)
        return false;
    if (p.balancaComunicacao == QLatin1String("I"))
        return true;
    return p.balancaComunicacao == QLatin1String("S") && p.TerminalSemPortaSerial == 0;
}

bool LeituraBalanca::leituraRecente() const { return conectada() && m_relogio() - m_horaTexto <= m_limiteFrescor; }

bool LeituraBalanca::estavelRecente() const
{
    return !m_textoNumero.isEmpty() && m_relogio() - m_horaNumero <= m_limiteFrescor && leituraRecente();
}

void LeituraBalanca::verificaFrescor()
{
    if (!conexaoEsperada()) {
        atualizaEstado();
        return;
    }
    const bool recente = leituraRecente();
    if (!recente && m_temTexto)
        pintaDisplay(m_corAntiga);
    atualizaEstado();
    if (recente != m_recente) {
        m_recente = recente;
        emit frescorAlterado(recente);
    }
}

CapturaLeitura LeituraBalanca::Captura()
{
    verificaFrescor();
    CapturaLeitura c;
    if (estavelRecente()) {
        c.motivo = CapturaLeitura::Motivo::Estavel;
        c.peso = m_numero;
        c.texto = m_textoNumero;
        return c;
    }
    c.peso = Decimal(0);
    if (conexaoEsperada() && !leituraRecente()) {
        c.motivo = CapturaLeitura::Motivo::Antiga;
        return c;
    }
    // No stable weight to take: the display says so the moment 0 is stored.
    c.motivo = CapturaLeitura::Motivo::SemEstavel;
    if (m_temTexto)
        pintaDisplay(kCorSemLeitura);
    if (m_rotuloEstado)
        m_rotuloEstado->setText(tr("Sem leitura estável: o peso capturado é 0"));
    return c;
}

void LeituraBalanca::pintaDisplay(const QColor& cor)
{
    if (!m_display)
        return;
    QPalette paleta = m_display->palette();
    paleta.setColor(QPalette::WindowText, cor);
    m_display->setPalette(paleta);
}

void LeituraBalanca::setRotuloEstado(QLabel* rotulo)
{
    m_rotuloEstado = rotulo;
    mostraEstado();
}

QString LeituraBalanca::textoEstado() const
{
    switch (m_estado) {
    case EstadoConexaoBalanca::Nenhuma: break;
    case EstadoConexaoBalanca::Lendo: return tr("Balança conectada: lendo");
    case EstadoConexaoBalanca::Silenciosa: return tr("Balança conectada: sem leituras recentes");
    case EstadoConexaoBalanca::Desconectada:
        return m_reconexao->isActive() ? tr("Balança desconectada: tentando reconectar") : tr("Balança desconectada");
    }
    return {};
}

void LeituraBalanca::mostraEstado()
{
    if (!m_rotuloEstado)
        return;
    m_rotuloEstado->setText(textoEstado());
    m_rotuloEstado->setVisible(m_estado != EstadoConexaoBalanca::Nenhuma);
    m_rotuloEstado->setProperty("estado", int(m_estado));
}

void LeituraBalanca::atualizaEstado()
{
    EstadoConexaoBalanca novo = EstadoConexaoBalanca::Nenhuma;
    if (conexaoEsperada()) {
        if (!conectada())
            novo = EstadoConexaoBalanca::Desconectada;
        else if (m_relogio() - m_horaTexto > m_limiteFrescor)
            novo = EstadoConexaoBalanca::Silenciosa;
        else
            novo = EstadoConexaoBalanca::Lendo;
    }
    if (novo == EstadoConexaoBalanca::Desconectada && m_temTexto)
        pintaDisplay(m_corAntiga);
    if (novo == m_estado) {
        // Whether it is being tried again may have changed.
        if (novo == EstadoConexaoBalanca::Desconectada)
            mostraEstado();
        return;
    }
    m_estado = novo;
    mostraEstado();
    emit estadoAlterado(novo);
}

void LeituraBalanca::processa(const QString& texto)
{
    ResultadoLeitura r;
    r.bruto = texto;
    if (m_parametros.TipoRotinaBalanca == QLatin1String("G")) {
        m_objBalanca.processarString(texto);
        r.rotinaGenerica = true;
        r.leu = true;
        r.peso = m_objBalanca.Peso();
        r.estavel = m_objBalanca.PesoEstavel();
        r.texto = Rotinas::FormataNumero(r.peso, 10, m_objBalanca.CasasDecimaisPeso());
    } else {
        Rotinas::InterpretaStringBalanca(m_pesagem, m_parametros, texto);
        r.rotinaGenerica = false;
        r.leu = m_pesagem.LeuString;
        if (r.leu) {
            r.peso = m_pesagem.Peso;
            r.texto = m_pesagem.PesoTela;
            r.estavel = m_parametros.UtilizaEstabilizacaoBalancao == 1 ? m_pesagem.EstabilizadoModulo
                                                                       : m_pesagem.EstabilizadoSistema;
        }
    }
    qCDebug(lcScale).nospace()
        << "texto " << texto << " -> "
        << (r.leu ? QStringLiteral("peso %1 %2")
                        .arg(r.peso.toString(), r.estavel ? QStringLiteral("estável") : QStringLiteral("em movimento"))
                  : QStringLiteral("não lido"))
        << (r.rotinaGenerica ? " (rotina genérica)" : " (rotina do modelo)");
    // Any text, read or not, shows the scale is there.
    m_horaTexto = m_relogio();
    const bool eraAntiga = !m_recente;
    m_recente = true;
    if (r.leu) {
        m_temTexto = true;
        if (m_display)
            m_display->setText(r.texto);
        pintaDisplay(r.estavel ? m_corEstavel : m_corInstavel);
        if (r.estavel) {
            m_numero = r.peso;
            m_textoNumero = texto;
            m_horaNumero = m_horaTexto;
            limpaBuffers();
        }
    }
    // The state line drops a "no stable reading" note of a capture once a
    // stable weight comes.
    if (r.leu && r.estavel)
        mostraEstado();
    atualizaEstado();
    QPointer<LeituraBalanca> vivo0(this);
    if (eraAntiga)
        emit frescorAlterado(true);
    if (!vivo0)
        return;
    QPointer<LeituraBalanca> vivo(this);
    emit leituraProcessada(r);
    if (vivo && r.leu && r.estavel)
        emit numeroAlterado(m_numero);
}
