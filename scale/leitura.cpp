#include "scale/leitura.h"

#include "scale/formato.h"
#include "scale/logging.h"
#include "scale/pacote.h"

#include <QLabel>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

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
} // namespace

LeituraBalanca::LeituraBalanca(QObject* parent)
    : QObject(parent),
      m_porta(new QSerialPort(this)),
      m_pacoteSerial(new PacoteSerial(this)),
      m_socket(new QTcpSocket(this)),
      m_pacoteSocket(new PacoteSerial(this)),
      m_reconexao(new QTimer(this))
{
    m_pacoteSerial->anexa(m_porta);
    m_pacoteSocket->anexa(m_socket);
    connect(m_pacoteSerial, &PacoteSerial::pacote, this, &LeituraBalanca::recebe);
    connect(m_pacoteSocket, &PacoteSerial::pacote, this, &LeituraBalanca::recebe);
    // Socket errors are not the user's business: the display simply keeps
    // its last reading.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [](QAbstractSocket::SocketError) {});
    // A port whose far end hung up is readable forever with nothing to
    // read, and each read fails again: left open it spins. The check runs
    // after the port's own handler has returned, since it closes the port.
    connect(m_porta, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError erro) {
        if ((erro == QSerialPort::ReadError || erro == QSerialPort::ResourceError) && !m_quedaEmVerificacao) {
            m_quedaEmVerificacao = true;
            QMetaObject::invokeMethod(this, &LeituraBalanca::verificaQueda, Qt::QueuedConnection);
        }
    });
    connect(m_reconexao, &QTimer::timeout, this, &LeituraBalanca::tentaReconectar);
}

LeituraBalanca::~LeituraBalanca()
{
    m_pacoteSerial->desanexa();
    m_pacoteSocket->desanexa();
}

void LeituraBalanca::setParametros(const TParametrizacaoPeriferico& parametros)
{
    m_parametros = parametros;
}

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
    objBalanca.setPosicaoCaracterEstabilizacao(qint16(p.PosicoesInicioEstab));
    objBalanca.setCaracterPesoEstavel(p.CaracterEstab);
    objBalanca.setPosicaoInicioPeso(qint16(p.PosicoesInicioPeso));
    objBalanca.setTamanhoPeso(qint16(p.TamanhoString));
    objBalanca.setCasasDecimaisPeso(qint16(p.NumeroDecimais));
    objBalanca.setUtilizaEstabilizacaoBalanca(qint16(p.UtilizaEstabilizacaoBalanca));
    objBalanca.setQuantidadeVerificacoesPeso(qint16(p.QuantidadeVerificacaoPeso));
}

void LeituraBalanca::ConfiguraPacote()
{
    m_pacoteSerial->setCaracteres(m_parametros.CaracterInicio, m_parametros.CaracterFim);
    m_pacoteSocket->setCaracteres(m_parametros.CaracterInicio, m_parametros.CaracterFim);
}

void LeituraBalanca::Conecta(QSqlDatabase db)
{
    m_reconexao->stop();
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
}

void LeituraBalanca::Desconecta(bool gravaConfiguracao)
{
    m_reconexao->stop();
    if (gravaConfiguracao) {
        Rotinas::FechaPortaPeriferico(m_porta);
    } else if (m_porta->isOpen()) {
        m_porta->clear();
        m_porta->close();
    }
    Rotinas::FechaPortaPeriferico(m_socket);
    m_recebido.clear();
    m_temRecebido = false;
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
    if (!m_processando && !m_cicloAgendado) {
        m_cicloAgendado = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_cicloAgendado = false;
                ciclo();
            },
            Qt::QueuedConnection);
    }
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
    emit conexaoRestabelecida(Rotinas::NomePorta(m_porta));
}

void LeituraBalanca::processa(const QString& texto)
{
    ResultadoLeitura r;
    r.bruto = texto;
    if (m_parametros.TipoRotinaBalanca == QLatin1String("G")) {
        objBalanca.processarString(texto);
        r.rotinaGenerica = true;
        r.leu = true;
        r.peso = objBalanca.Peso();
        r.estavel = objBalanca.PesoEstavel();
        r.texto = Rotinas::FormataNumero(r.peso, 10, objBalanca.CasasDecimaisPeso());
    } else {
        Rotinas::InterpretaStringBalanca(Pesagem, m_parametros, texto);
        r.rotinaGenerica = false;
        r.leu = Pesagem.LeuString;
        if (r.leu) {
            r.peso = Pesagem.Peso;
            r.texto = Pesagem.PesoTela;
            r.estavel = m_parametros.UtilizaEstabilizacaoBalancao == 1 ? Pesagem.EstabilizadoModulo
                                                                      : Pesagem.EstabilizadoSistema;
        }
    }
    qCDebug(lcScale).nospace() << "texto " << texto << " -> "
                               << (r.leu ? QStringLiteral("peso %1 %2").arg(r.peso.toString(), r.estavel ? QStringLiteral("estável") : QStringLiteral("em movimento"))
                                         : QStringLiteral("não lido"))
                               << (r.rotinaGenerica ? " (rotina genérica)" : " (rotina do modelo)");
    if (r.leu) {
        if (m_display) {
            m_display->setText(r.texto);
            QPalette paleta = m_display->palette();
            paleta.setColor(QPalette::WindowText, r.estavel ? m_corEstavel : m_corInstavel);
            m_display->setPalette(paleta);
        }
        if (r.estavel) {
            m_numero = r.peso;
            m_textoNumero = texto;
            limpaBuffers();
        }
    }
    QPointer<LeituraBalanca> vivo(this);
    emit leituraProcessada(r);
    if (vivo && r.leu && r.estavel)
        emit numeroAlterado(m_numero);
}
