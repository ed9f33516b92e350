#include "scale/rotinas.h"

#include "scale/logging.h"

#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/messages.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

namespace Rotinas {

namespace {
const char* const propriedadePorta = "talmoPorta";
const char* const propriedadeHost = "talmoHost";
const char* const propriedadePortaIp = "talmoPortaIp";
const QString arquivoPorta = QStringLiteral("PORT.INI");

QString advertencia(const QString& texto)
{
    msg::warning(QStringLiteral(".:: Advertência ::."), texto);
    return texto;
}

QString caminhoPortIni() { return PastaTemporaria() + arquivoPorta; }

QString textoParidade(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::NoParity: return TextoParidade(ppNenhum);
    case QSerialPort::EvenParity: return TextoParidade(ppPar);
    case QSerialPort::OddParity: return TextoParidade(ppImpar);
    case QSerialPort::MarkParity: return TextoParidade(ppMarca);
    case QSerialPort::SpaceParity: return TextoParidade(ppEspaco);
    }
    return TextoParidade(ppNenhum);
}

QSerialPort::Parity paridadeSerial(TParidadePeriferico p)
{
    switch (p) {
    case ppNenhum: return QSerialPort::NoParity;
    case ppPar: return QSerialPort::EvenParity;
    case ppImpar: return QSerialPort::OddParity;
    case ppMarca: return QSerialPort::MarkParity;
    case ppEspaco: break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl fluxoSerial(TControleFluxo c)
{
    switch (c) {
    case cfNenhum: break;
    case cfHardware: return QSerialPort::HardwareControl;
    case cfSoftware: return QSerialPort::SoftwareControl;
    }
    return QSerialPort::NoFlowControl;
}

QString textoFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl: return TextoControleFluxo(cfHardware);
    case QSerialPort::SoftwareControl: return TextoControleFluxo(cfSoftware);
    default: break;
    }
    return TextoControleFluxo(cfNenhum);
}

QSqlDatabase sessao(QSqlDatabase db) { return db.isValid() ? db : session::dataBase(); }
} // namespace

void Espera(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    relogio.setTimerType(Qt::PreciseTimer);
    QObject::connect(&relogio, &QTimer::timeout, &laco, &QEventLoop::quit);
    relogio.start(ms);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

QString PastaTemporaria()
{
    QString pasta = qEnvironmentVariable("TALMO_PASTA_TEMPORARIA");
    if (pasta.isEmpty())
        pasta = QDir::tempPath() + QStringLiteral("/talmo");
    pasta = QDir::cleanPath(pasta);
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/');
}

QString DispositivoDaPorta(const QString& porta)
{
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(porta.trimmed());
    if (!m.hasMatch())
        return porta.trimmed();
    QSettings ini(caminhoPortIni(), QSettings::IniFormat);
    const QString mapeado = ini.value(QStringLiteral("Dispositivos/") + porta.trimmed().toUpper()).toString();
    if (!mapeado.isEmpty())
        return mapeado;
#ifdef Q_OS_WIN
    return porta.trimmed().toUpper();
#else
    return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
#endif
}

void DefinePorta(QSerialPort* porta, const QString& nome)
{
    porta->setProperty(propriedadePorta, nome);
    porta->setPortName(DispositivoDaPorta(nome));
}

QString NomePorta(const QSerialPort* porta)
{
    const QVariant v = porta->property(propriedadePorta);
    return v.isValid() ? v.toString() : porta->portName();
}

void AplicaConfiguracaoPorta(QSerialPort* porta, const TParametrizacaoPeriferico& p)
{
    DefinePorta(porta, p.PortaComunicacao);
    static const int taxas[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                38400, 56000, 57600, 115200, 128000, 256000};
    for (int t : taxas)
        if (p.BitsSegundos == t)
            porta->setBaudRate(t);
    if (p.BitsDados >= 5 && p.BitsDados <= 8)
        porta->setDataBits(QSerialPort::DataBits(p.BitsDados));
    if (p.BitsParada == 1)
        porta->setStopBits(QSerialPort::OneStop);
    else if (p.BitsParada == 1.5)
        porta->setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta->setStopBits(QSerialPort::TwoStop);
    porta->setParity(paridadeSerial(p.Paridade));
    porta->setFlowControl(fluxoSerial(p.ControleFluxo));
}

bool LeConfiguracaoPorta(QSerialPort* porta)
{
    QSettings ini(caminhoPortIni(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Porta"));
    if (!ini.contains(QStringLiteral("Nome")))
        return false;
    DefinePorta(porta, ini.value(QStringLiteral("Nome")).toString());
    bool ok = false;
    const int taxa = ini.value(QStringLiteral("BitsSegundos")).toInt(&ok);
    if (ok && taxa > 0)
        porta->setBaudRate(taxa);
    const int dados = ini.value(QStringLiteral("BitsDados")).toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        porta->setDataBits(QSerialPort::DataBits(dados));
    const QString parada = ini.value(QStringLiteral("BitsParada")).toString();
    porta->setStopBits(parada == QLatin1String("1") ? QSerialPort::OneStop
                       : parada == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                                                        : QSerialPort::TwoStop);
    porta->setParity(paridadeSerial(ParidadeDoTexto(ini.value(QStringLiteral("Paridade")))));
    porta->setFlowControl(fluxoSerial(ControleFluxoDoTexto(ini.value(QStringLiteral("ControleFluxo")))));
    return true;
}

void GravaConfiguracaoPorta(QObject* componente, const QString& pasta, const QString& arquivo)
{
    auto* porta = qobject_cast<QSerialPort*>(componente);
    if (!porta)
        return;
    QString destino = pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta;
    if (!destino.endsWith(u'/') && !destino.endsWith(u'\\'))
        destino += u'/';
    QSettings ini(destino + arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Porta"));
    ini.setValue(QStringLiteral("Nome"), NomePorta(porta));
    ini.setValue(QStringLiteral("BitsSegundos"), porta->baudRate());
    ini.setValue(QStringLiteral("BitsDados"), int(porta->dataBits()));
    ini.setValue(QStringLiteral("BitsParada"), porta->stopBits() == QSerialPort::OneStop       ? QStringLiteral("1")
                                               : porta->stopBits() == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                                                 : QStringLiteral("2"));
    ini.setValue(QStringLiteral("Paridade"), textoParidade(porta->parity()));
    ini.setValue(QStringLiteral("ControleFluxo"), textoFluxo(porta->flowControl()));
    ini.endGroup();
    ini.sync();
}

bool PortaSerialExiste(const QString& nome)
{
    QSerialPort teste;
    teste.setPortName(DispositivoDaPorta(nome));
    const bool aberta = teste.open(QIODevice::ReadWrite);
    if (aberta)
        teste.close();
    return aberta;
}

bool AbrePortaPeriferico(QObject* componente, const TParametrizacaoPeriferico& p)
{
    PastaTemporaria();
    FechaPortaPeriferico(componente);
    if (auto* porta = qobject_cast<QSerialPort*>(componente)) {
        if (p.Parametrizado)
            AplicaConfiguracaoPorta(porta, p);
        else
            LeConfiguracaoPorta(porta);
        if (p.PortaComunicacao.isEmpty()) {
            qCDebug(lcScale) << "porta serial não parametrizada";
            return false;
        }
        if (!PortaSerialExiste(p.PortaComunicacao)) {
            qCDebug(lcScale).noquote() << "porta serial" << p.PortaComunicacao << "=" << DispositivoDaPorta(p.PortaComunicacao)
                                       << "indisponível";
            advertencia(QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                            .arg(p.PortaComunicacao));
            return false;
        }
        if (!porta->open(QIODevice::ReadWrite)) {
            qCDebug(lcScale).noquote() << "porta serial" << porta->portName() << "não abriu:" << porta->errorString();
            return false;
        }
        qCDebug(lcScale).noquote() << "porta serial" << porta->portName() << "aberta:" << porta->baudRate() << "bps,"
                                   << porta->dataBits() << "bits, paridade" << porta->parity() << ", parada"
                                   << porta->stopBits();
        porta->clear();
        return true;
    }
    if (auto* socket = qobject_cast<QAbstractSocket*>(componente)) {
        socket->abort();
        socket->close();
        Espera(250);
        socket->setProperty(propriedadeHost, p.balancaIP);
        socket->setProperty(propriedadePortaIp, p.balancaIpPorta);
        QString erro;
        if (p.balancaIP.trimmed().isEmpty())
            erro = QStringLiteral("Host not found");
        else if (p.balancaIpPorta <= 0 || p.balancaIpPorta > 65535)
            erro = QStringLiteral("Invalid port %1").arg(p.balancaIpPorta);
        else {
            socket->connectToHost(p.balancaIP, quint16(p.balancaIpPorta));
            if (socket->state() == QAbstractSocket::UnconnectedState && socket->error() != QAbstractSocket::UnknownSocketError)
                erro = socket->errorString();
        }
        qCDebug(lcScale).noquote() << "soquete" << p.balancaIP << p.balancaIpPorta
                                   << (erro.isEmpty() ? QStringLiteral("conectando") : QStringLiteral("recusado: ") + erro);
        if (!erro.isEmpty())
            advertencia(QStringLiteral("Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                            .arg(p.balancaIP).arg(p.balancaIpPorta).arg(erro));
        return false;
    }
    advertencia(QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    return false;
}

void FechaPortaPeriferico(QObject* componente)
{
    if (auto* porta = qobject_cast<QSerialPort*>(componente)) {
        if (!porta->isOpen())
            return;
        GravaConfiguracaoPorta(porta, QString(), arquivoPorta);
        porta->clear();
        porta->close();
        return;
    }
    if (auto* socket = qobject_cast<QAbstractSocket*>(componente)) {
        if (socket->state() != QAbstractSocket::UnconnectedState) {
            socket->abort();
            socket->close();
        }
    }
}

bool VerificaConexaoSocket(QAbstractSocket* socket)
{
    for (int i = 0; i < 2; ++i) {
        Espera(300);
        QCoreApplication::processEvents();
    }
    qCDebug(lcScale) << "soquete" << socket->property(propriedadeHost).toString()
                     << socket->property(propriedadePortaIp).toInt() << "estado" << socket->state();
    if (socket->state() == QAbstractSocket::ConnectedState)
        return true;
    advertencia(QStringLiteral("Porta de Comunicação parametrizada \"%1:%2\" não existe ou está indisponível.")
                    .arg(socket->property(propriedadeHost).toString())
                    .arg(socket->property(propriedadePortaIp).toInt()));
    return false;
}

QString LePortaSerial(QSerialPort* porta, const QString& nome)
{
    porta->close();
    DefinePorta(porta, nome);
    // What arrives here is read directly: a packet reader attached to the
    // port must not take it.
    const QSignalBlocker bloqueio(porta);
    if (!porta->open(QIODevice::ReadWrite))
        return {};
    QByteArray lido;
    for (int i = 0; i < 31 && lido.isEmpty(); ++i) {
        porta->waitForReadyRead(4);
        lido = porta->read(1024);
    }
    qCDebug(lcScale).noquote() << "detecção:" << nome << (lido.isEmpty() ? "sem resposta" : "respondeu");
    return QString::fromLatin1(lido);
}

void GravaPortaSerialDetectada(const TParametrizacaoPeriferico& p, const QString& nome, QSqlDatabase db)
{
    if (nome.trimmed().isEmpty())
        return;
    routines::setarPortaSerialBalanca(sessao(db), p.id_parametro_balanca_item.toLongLong(), nome);
}

void DetectaPortaSerial(const TParametrizacaoPeriferico& p, QSerialPort* porta, QSqlDatabase db)
{
    if (p.detectar_porta_serial != 1)
        return;
    const QString configurada = NomePorta(porta);
    QString encontrada;
    bool procurada = false;
    if (!LePortaSerial(porta, configurada).isEmpty()) {
        encontrada = configurada;
    } else {
        procurada = true;
        for (int n = 1; n <= 20; ++n) {
            const QString nome = QStringLiteral("COM%1").arg(n);
            if (!LePortaSerial(porta, nome).isEmpty()) {
                encontrada = nome;
                break;
            }
        }
    }
    if (encontrada.isEmpty()) {
        msg::warning(QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!"));
        // Back on the configured port, so that a scale switched on later is
        // read where the workstation expects it.
        porta->close();
        DefinePorta(porta, configurada);
        if (porta->open(QIODevice::ReadWrite))
            porta->clear();
        return;
    }
    if (procurada && encontrada != p.PortaComunicacao)
        GravaPortaSerialDetectada(p, encontrada, db);
}

} // namespace Rotinas
