#include "scale/leitura.h"

#include "scale/formato.h"
#include "scale/logging.h"
#include "scale/pacote.h"

#include <QLabel>
#include <QSerialPort>
#include <QTcpSocket>

LeituraBalanca::LeituraBalanca(QObject* parent)
    : QObject(parent),
      m_porta(new QSerialPort(this)),
      m_pacoteSerial(new PacoteSerial(this)),
      m_socket(new QTcpSocket(this)),
      m_pacoteSocket(new PacoteSerial(this))
{
    m_pacoteSerial->anexa(m_porta);
    m_pacoteSocket->anexa(m_socket);
    connect(m_pacoteSerial, &PacoteSerial::pacote, this, &LeituraBalanca::TrataLeitura);
    connect(m_pacoteSocket, &PacoteSerial::pacote, this, &LeituraBalanca::TrataLeitura);
    // Socket errors are not the user's business: the display simply keeps
    // its last reading.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [](QAbstractSocket::SocketError) {});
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
    if (gravaConfiguracao) {
        Rotinas::FechaPortaPeriferico(m_porta);
    } else if (m_porta->isOpen()) {
        m_porta->clear();
        m_porta->close();
    }
    Rotinas::FechaPortaPeriferico(m_socket);
    m_fila.clear();
}

void LeituraBalanca::TrataLeitura(const QString& texto)
{
    if (!m_ativo)
        return;
    m_fila.enqueue(texto);
    while (m_fila.size() > FilaMaxima) {
        qCDebug(lcScale) << "fila cheia: texto descartado" << m_fila.head();
        m_fila.dequeue();
    }
    if (m_processando)
        return; // the text is handled when the one waiting now is done
    m_processando = true;
    QPointer<LeituraBalanca> vivo(this);
    while (!m_fila.isEmpty()) {
        Rotinas::Espera(m_parametros.TempoEspera);
        if (!vivo)
            return;
        if (m_fila.isEmpty() || !m_ativo)
            break;
        processa(m_fila.dequeue());
        if (!vivo)
            return;
    }
    m_fila.clear();
    m_processando = false;
}

void LeituraBalanca::limpaBuffers()
{
    if (!m_porta->isOpen())
        return;
    // Texts still waiting were in the port's buffer when the stable weight
    // came; they go with it.
    m_porta->clear();
    m_pacoteSerial->limpa();
    m_fila.clear();
}

void LeituraBalanca::processa(const QString& texto)
{
    ResultadoLeitura r;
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
            limpaBuffers();
        }
    }
    QPointer<LeituraBalanca> vivo(this);
    emit leituraProcessada(r);
    if (vivo && r.leu && r.estavel)
        emit numeroAlterado(m_numero);
}
