/*
 * Brings a scale's connection up and down, over a serial port or a network socket, and keeps the
 * serial settings in PORT.INI between runs. A serial port carries two names: the plant's name
 * (such as COM3), held in a dynamic property, and the device it resolves to, held as the
 * QSerialPort's own name; DefinePorta sets both together. Opening starts by closing, which saves
 * the settings of an open port, and then takes new ones from the parameters or the file. Each
 * serial open here passes through AbrePortaSerial. Socket connections finish later, so
 * VerificaConexaoSocket is where their outcome is learned.
 */
#include "scale/rotinas.h"

#include "scale/logging.h"

#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/messages.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>
#include <QSet>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>

#include "platform/platform.h"

namespace Rotinas {

namespace {
const char* const propriedadePorta = "talmoPorta";
const char* const propriedadeHost = "talmoHost";
const char* const propriedadePortaIp = "talmoPortaIp";

QString advertencia(const QString& texto)
{
    // The caption follows the interface language, the text stays Portuguese.
    msg::warning(QCoreApplication::translate("Balanca", ".:: Advertência ::."), texto);
    return texto;
}

// A NUL (or any other control character) has no place in a port name, and
// Qt's lock-file code does not survive one.
bool temCaracterDeControle(const QString& texto)
{
    // A tab (0x09) or DEL (0x7f) is caught, a space (0x20) is not.
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// The path alone is the key, so a second refusal of the same path is silent for the rest of the
// run, even when the reason differs.
void avisaUmaVez(const QString& pasta, const char* motivo)
{
    static QSet<QString> avisadas;
    if (!avisadas.contains(pasta)) {
        avisadas.insert(pasta);
        qWarning("Scale settings folder %s refused: %s", qPrintable(pasta), motivo);
    }
}

// The folder exists, is a real folder (not a link to one) owned by this
// user, and nobody else may enter it (made so when it is ours).
bool pastaPrivada(const QString& pasta)
{
    switch (platform::makePrivateFolder(pasta)) {
    case platform::PrivateFolder::Ready: return true;
    case platform::PrivateFolder::CannotCreate: avisaUmaVez(pasta, "cannot be created"); return false;
    case platform::PrivateFolder::NotAFolder: avisaUmaVez(pasta, "not a folder of its own (a link?)"); return false;
    case platform::PrivateFolder::OtherOwner: avisaUmaVez(pasta, "owned by another user"); return false;
    case platform::PrivateFolder::CannotRestrict:
        avisaUmaVez(pasta, "open to other users and its mode cannot be changed");
        return false;
    }
    // A value outside the cases above counts as a refusal.
    return false;
}

// PORT.INI may be created, or is a plain file of this user: never a link,
// through which the settings would be read from or written to another file.
bool arquivoProprio(const QString& caminho)
{
    switch (platform::ownFile(caminho)) {
    // An absent file is fine: QSettings creates it on the first write.
    case platform::OwnFile::Absent: return true;
    case platform::OwnFile::Own: return true;
    // Refused without a log line; the warning below is for NotOwn alone.
    case platform::OwnFile::CannotCheck: return false;
    case platform::OwnFile::NotOwn: break;
    }
    avisaUmaVez(caminho, "not a plain file of this user (a link?)");
    return false;
}

// Empty when the folder or the file may not be used.
QString caminhoPortIni()
{
    const QString pasta = PastaTemporaria();
    if (pasta.isEmpty())
        return {};
    // PastaTemporaria() ends its result with a slash, so the file name is simply appended.
    const QString caminho = pasta + kArquivoPorta;
    return arquivoProprio(caminho) ? caminho : QString();
}

// Gives the text stored in PORT.INI, which LeConfiguracaoPorta turns back through ParidadeDoTexto.
// An unknown parity is written as none.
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
    // Space parity shares the final return with any value outside the enum.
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

// A default-constructed QSqlDatabase is not valid, so callers that pass one get the session's
// connection.
QSqlDatabase sessao(QSqlDatabase db) { return db.isValid() ? db : session::dataBase(); }
} // namespace

// Waits without freezing the program: a nested event loop keeps timers, sockets and repaints
// going. Other slots can therefore run before this returns, and callers must not assume that state
// is unchanged afterwards. Zero or a negative time returns at once, with no events handled.
void Espera(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    // The default coarse timer may be off by about 5 percent, some 12 ms in a wait of 250.
    relogio.setTimerType(Qt::PreciseTimer);
    QObject::connect(&relogio, &QTimer::timeout, &laco, &QEventLoop::quit);
    relogio.start(ms);
    // Clicks and keys are held back, not lost, so the user cannot start a second operation from
    // inside the wait.
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

// Returns the private folder with a trailing slash, or an empty string when it may not be used.
// Callers must test for empty before adding a file name, or the path would become relative to the
// current directory.
QString PastaTemporaria()
{
    QString pasta = qEnvironmentVariable("TALMO_PASTA_TEMPORARIA");
    if (pasta.isEmpty()) {
        // The user's own cache, not the shared temporary folder, where
        // anyone could plant the folder or a link in it first.
        QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty())
            cache = QDir::homePath() + QStringLiteral("/.cache");
        pasta = cache + QStringLiteral("/talmo");
    }
    // Cleaning drops a trailing slash, which the next line depends on: the parent of "/a/b" is
    // "/a", whereas QFileInfo would give "/a/b" for "/a/b/".
    pasta = QDir::cleanPath(pasta);
    // Only the parents are made here. The last folder is left to pastaPrivada, which also sees to
    // its owner and mode.
    QDir().mkpath(QFileInfo(pasta).path());
    if (!pastaPrivada(pasta))
        return {};
    return pasta + QLatin1Char('/');
}

// Resolves a plant name to a device. Names other than COM plus digits are taken as devices already
// and come back trimmed. For " com3 " the key Dispositivos/COM3 in PORT.INI is tried first, then
// the platform's own device for number 3. A control character gives an empty result.
QString DispositivoDaPorta(const QString& porta)
{
    const QString nome = porta.trimmed();
    if (temCaracterDeControle(nome))
        return {};
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(nome);
    if (!m.hasMatch())
        return nome;
    if (const QString ini = caminhoPortIni(); !ini.isEmpty()) {
        const QString mapeado = QSettings(ini, QSettings::IniFormat)
                                    .value(QStringLiteral("Dispositivos/") + nome.toUpper())
                                    .toString()
                                    .trimmed();
        // A blank or unusable mapping is treated as absent, so the platform's numbering still
        // applies.
        if (!mapeado.isEmpty() && !temCaracterDeControle(mapeado))
            return mapeado;
    }
    return platform::serialDeviceOfNumber(m.captured(1).toInt());
}

bool DispositivoSerialAceito(const QString& dispositivo)
{
    if (dispositivo.isEmpty() || temCaracterDeControle(dispositivo))
        return false;
    return platform::isSerialDevice(dispositivo);
}

// Checks the device before opening it. A refusal here never reaches open(), so the port's
// errorString() says nothing about it.
bool AbrePortaSerial(QSerialPort* porta)
{
    if (!DispositivoSerialAceito(porta->portName()))
        return false;
    return porta->open(QIODevice::ReadWrite);
}

void DefinePorta(QSerialPort* porta, const QString& nome)
{
    // A name that can never be a port is not kept either: stored back in
    // PORT.INI it would come back on every start.
    const QString aceito = temCaracterDeControle(nome.trimmed()) ? QString() : nome;
    // An empty name is stored too, replacing the earlier one, so that NomePorta does not go on
    // reporting a port that was given up.
    porta->setProperty(propriedadePorta, aceito);
    porta->setPortName(DispositivoDaPorta(aceito));
}

QString NomePorta(const QSerialPort* porta)
{
    const QVariant v = porta->property(propriedadePorta);
    // A port that never went through DefinePorta has no property and answers with its device name.
    // A stored empty string is still a valid QVariant and is returned as empty.
    return v.isValid() ? v.toString() : porta->portName();
}

// Copies the parameters onto the port without opening it. Rates and data bits outside the accepted
// values leave the port's present setting alone, while stop bits, parity and flow control are
// always set.
void AplicaConfiguracaoPorta(QSerialPort* porta, const TParametrizacaoPeriferico& p)
{
    DefinePorta(porta, p.PortaComunicacao);
    static const int taxas[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};
    // Only listed rates get through: 9600 is set, 9601 changes nothing.
    for (int t : taxas)
        if (p.BitsSegundos == t)
            porta->setBaudRate(t);
    if (p.BitsDados >= 5 && p.BitsDados <= 8)
        porta->setDataBits(QSerialPort::DataBits(p.BitsDados));
    // Whatever is not 1 or 1.5, zero included, becomes two stop bits.
    if (p.BitsParada == 1)
        porta->setStopBits(QSerialPort::OneStop);
    else if (p.BitsParada == 1.5)
        porta->setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta->setStopBits(QSerialPort::TwoStop);
    porta->setParity(paridadeSerial(p.Paridade));
    porta->setFlowControl(fluxoSerial(p.ControleFluxo));
}

// Loads the group Porta of PORT.INI. It returns false with the port untouched when the file may
// not be used or holds no Nome; otherwise each value is taken with its own fallback.
bool LeConfiguracaoPorta(QSerialPort* porta)
{
    const QString caminho = caminhoPortIni();
    if (caminho.isEmpty())
        return false;
    QSettings ini(caminho, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Porta"));
    if (!ini.contains(QStringLiteral("Nome")))
        return false;
    DefinePorta(porta, ini.value(QStringLiteral("Nome")).toString());
    bool ok = false;
    // A missing or non-numeric rate clears ok and keeps the port's rate. Unlike the parameters,
    // the file may hold any positive rate.
    const int taxa = ini.value(QStringLiteral("BitsSegundos")).toInt(&ok);
    if (ok && taxa > 0)
        porta->setBaudRate(taxa);
    const int dados = ini.value(QStringLiteral("BitsDados")).toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        porta->setDataBits(QSerialPort::DataBits(dados));
    const QString parada = ini.value(QStringLiteral("BitsParada")).toString();
    // The text uses a point ("1.5") whatever the interface language; a missing value means two
    // stop bits.
    porta->setStopBits(parada == QLatin1String("1")         ? QSerialPort::OneStop
                           : parada == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                                                            : QSerialPort::TwoStop);
    porta->setParity(paridadeSerial(ParidadeDoTexto(ini.value(QStringLiteral("Paridade")))));
    porta->setFlowControl(fluxoSerial(ControleFluxoDoTexto(ini.value(QStringLiteral("ControleFluxo")))));
    return true;
}

// Writes the settings of a serial port and ignores any other component. A blank folder means the
// private one. Only the keys of the group Porta are set, so device mappings in the same file stay.
void GravaConfiguracaoPorta(QObject* componente, const QString& pasta, const QString& arquivo)
{
    auto* porta = qobject_cast<QSerialPort*>(componente);
    if (!porta)
        return;
    QString destino = pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta;
    if (destino.isEmpty())
        return;
    // Either slash is accepted as an ending, so a Windows path does not get a second one.
    if (!destino.endsWith(u'/') && !destino.endsWith(u'\\'))
        destino += u'/';
    if (!arquivoProprio(destino + arquivo))
        return;
    QSettings ini(destino + arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Porta"));
    // The plant's name is saved, not the device, so a changed mapping takes effect at the next
    // load.
    ini.setValue(QStringLiteral("Nome"), NomePorta(porta));
    ini.setValue(QStringLiteral("BitsSegundos"), porta->baudRate());
    ini.setValue(QStringLiteral("BitsDados"), int(porta->dataBits()));
    // Stored as text because the enum's numbers mislead: OneAndHalfStop is 3 and TwoStop is 2.
    ini.setValue(QStringLiteral("BitsParada"),
                 porta->stopBits() == QSerialPort::OneStop              ? QStringLiteral("1")
                     : porta->stopBits() == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                        : QStringLiteral("2"));
    ini.setValue(QStringLiteral("Paridade"), textoParidade(porta->parity()));
    ini.setValue(QStringLiteral("ControleFluxo"), textoFluxo(porta->flowControl()));
    ini.endGroup();
    ini.sync();
}

// Tests by really opening the port on a temporary object. QSerialPort opens exclusively, so a port
// in use, even by this program, also counts as missing; the caller must close its own first.
bool PortaSerialExiste(const QString& nome)
{
    QSerialPort teste;
    teste.setPortName(DispositivoDaPorta(nome));
    const bool aberta = AbrePortaSerial(&teste);
    if (aberta)
        teste.close();
    return aberta;
}

// Opens the serial port or starts the socket connection. True means an open serial port; a socket
// gives false even when it is connecting. A null or unknown component ends in the warning at the
// bottom.
bool AbrePortaPeriferico(QObject* componente, const TParametrizacaoPeriferico& p)
{
    PastaTemporaria();
    // Closing comes first for two reasons: it saves the settings that LeConfiguracaoPorta may read
    // just below, and it frees the device for the trial open in PortaSerialExiste.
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
            qCDebug(lcScale).noquote() << "porta serial" << p.PortaComunicacao << "="
                                       << DispositivoDaPorta(p.PortaComunicacao) << "indisponível";
            AvisaPortaIndisponivel(p.PortaComunicacao);
            return false;
        }
        if (!AbrePortaSerial(porta)) {
            qCDebug(lcScale).noquote() << "porta serial" << porta->portName() << "não abriu:" << porta->errorString();
            return false;
        }
        qCDebug(lcScale).noquote() << "porta serial" << porta->portName() << "aberta:" << porta->baudRate() << "bps,"
                                   << porta->dataBits() << "bits, paridade" << porta->parity() << ", parada"
                                   << porta->stopBits();
        // Drops bytes already buffered, so reading starts with what the scale sends from now on.
        porta->clear();
        return true;
    }
    if (auto* socket = qobject_cast<QAbstractSocket*>(componente)) {
        // abort() drops the old connection at once, without waiting for unsent data; the pause
        // then lets pending events run before the new attempt.
        socket->abort();
        socket->close();
        Espera(250);
        // Kept on the socket because VerificaConexaoSocket receives no parameters and needs them
        // for its message.
        socket->setProperty(propriedadeHost, p.balancaIP);
        socket->setProperty(propriedadePortaIp, p.balancaIpPorta);
        QString erro;
        // Bad addresses are caught before the socket is touched. Without the range check the cast
        // to quint16 would wrap, turning 65537 into port 1.
        if (p.balancaIP.trimmed().isEmpty())
            erro = QStringLiteral("Host not found");
        else if (p.balancaIpPorta <= 0 || p.balancaIpPorta > 65535)
            erro = QStringLiteral("Invalid port %1").arg(p.balancaIpPorta);
        else {
            socket->connectToHost(p.balancaIP, quint16(p.balancaIpPorta));
            // connectToHost() returns before the connection is made, so only a failure known
            // immediately shows here.
            if (socket->state() == QAbstractSocket::UnconnectedState
                && socket->error() != QAbstractSocket::UnknownSocketError)
                erro = socket->errorString();
        }
        qCDebug(lcScale).noquote() << "soquete" << p.balancaIP << p.balancaIpPorta
                                   << (erro.isEmpty() ? QStringLiteral("conectando")
                                                      : QStringLiteral("recusado: ") + erro);
        if (!erro.isEmpty())
            advertencia(
                QCoreApplication::translate("Balanca", "Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                    .arg(p.balancaIP)
                    .arg(p.balancaIpPorta)
                    .arg(erro));
        return false;
    }
    advertencia(
        QCoreApplication::translate("Balanca", "Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    return false;
}

// Closes either kind of component. A port that is already closed writes nothing to PORT.INI, and a
// null component is ignored, since both casts give null.
void FechaPortaPeriferico(QObject* componente)
{
    if (auto* porta = qobject_cast<QSerialPort*>(componente)) {
        if (!porta->isOpen())
            return;
        // Saved while the port is still open, through the private folder that an empty path
        // selects.
        GravaConfiguracaoPorta(porta, QString(), kArquivoPorta);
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

void AvisaPortaIndisponivel(const QString& nome)
{
    advertencia(QCoreApplication::translate(
                    "Balanca", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                    .arg(nome));
}

// Waits 2 x 300 ms for a connection started earlier, then looks at the state once. The full 600 ms
// pass even if it connects sooner. The socket must not be null.
bool VerificaConexaoSocket(QAbstractSocket* socket)
{
    for (int i = 0; i < 2; ++i) {
        Espera(300);
        // Also delivers the user input that Espera held back.
        QCoreApplication::processEvents();
    }
    qCDebug(lcScale) << "soquete" << socket->property(propriedadeHost).toString()
                     << socket->property(propriedadePortaIp).toInt() << "estado" << socket->state();
    if (socket->state() == QAbstractSocket::ConnectedState)
        return true;
    advertencia(QCoreApplication::translate(
                    "Balanca", "Porta de Comunicação parametrizada \"%1:%2\" não existe ou está indisponível.")
                    .arg(socket->property(propriedadeHost).toString())
                    .arg(socket->property(propriedadePortaIp).toInt()));
    return false;
}

// Points the port at nome and returns the first bytes that arrive. Empty means either that it did
// not open or that nothing came. After a successful open the port stays open, and the next call
// closes it.
QString LePortaSerial(QSerialPort* porta, const QString& nome)
{
    porta->close();
    DefinePorta(porta, nome);
    // What arrives here is read directly: a packet reader attached to the
    // port must not take it.
    const QSignalBlocker bloqueio(porta);
    if (!AbrePortaSerial(porta))
        return {};
    QByteArray lido;
    // 31 tries of up to 4 ms give a silent port about 124 ms; the loop ends at the first bytes.
    for (int i = 0; i < 31 && lido.isEmpty(); ++i) {
        porta->waitForReadyRead(4);
        lido = porta->read(1024);
    }
    qCDebug(lcScale).noquote() << "detecção:" << nome << (lido.isEmpty() ? "sem resposta" : "respondeu");
    // Latin-1 maps each byte to one character, so no byte is lost or merged.
    return QString::fromLatin1(lido);
}

void GravaPortaSerialDetectada(const TParametrizacaoPeriferico& p, const QString& nome, QSqlDatabase db)
{
    if (nome.trimmed().isEmpty())
        return;
    routines::setarPortaSerialBalanca(sessao(db), p.id_parametro_balanca_item.toLongLong(), nome);
}

// Looks for the port on which a scale is sending, and runs only when the parameter is 1. The
// configured port is tried first, then COM1 to COM20. Only the name changes between tries; rate,
// parity and the rest stay as set. A port that answers is left open.
void DetectaPortaSerial(const TParametrizacaoPeriferico& p, QSerialPort* porta, QSqlDatabase db)
{
    if (p.detectar_porta_serial != 1)
        return;
    // Read before the first try, because each LePortaSerial call replaces the stored name.
    const QString configurada = NomePorta(porta);
    QString encontrada;
    bool procurada = false;
    if (!LePortaSerial(porta, configurada).isEmpty()) {
        encontrada = configurada;
    } else {
        procurada = true;
        // With nothing connected this takes up to 20 x 124 ms, about 2.5 s, plus the time for
        // opening.
        for (int n = 1; n <= 20; ++n) {
            const QString nome = QStringLiteral("COM%1").arg(n);
            if (!LePortaSerial(porta, nome).isEmpty()) {
                encontrada = nome;
                break;
            }
        }
    }
    if (encontrada.isEmpty()) {
        msg::warning(
            QCoreApplication::translate("Balanca",
                                        "Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                        "conectada na Estação de Trabalho!!"));
        // Back on the configured port, so that a scale switched on later is
        // read where the workstation expects it.
        porta->close();
        DefinePorta(porta, configurada);
        if (AbrePortaSerial(porta))
            porta->clear();
        return;
    }
    // Saved only when the search found another port: with COM1 configured and COM4 answering, COM4
    // is stored. An answer on the configured port writes nothing.
    if (procurada && encontrada != p.PortaComunicacao)
        GravaPortaSerialDetectada(p, encontrada, db);
}

} // namespace Rotinas
