#include "scale/configuracaoporta.h"
#include "scale/leitura.h"
#include "scale/pacote.h"
#include "scale/rotinas.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/telas.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace balancateste;

namespace {
// Maps a plant port name to a device in PORT.INI.
void mapeia(const QString& com, const QString& dispositivo)
{
    // PastaTemporaria() ends in a slash, so the file name can simply be appended. The QSettings
    // object goes out of scope on return and writes the entry to disk then, before a port is
    // looked up.
    QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
    ini.setValue("Dispositivos/" + com, dispositivo);
}

void removeMapa()
{
    QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
    ini.remove("Dispositivos");
}

// Returns the texts of the logged messages in order. A text whose caption is not the expected one
// gets the caption put in front, so a test comparing only the texts fails on a wrong caption too.
QStringList avisos()
{
    QStringList r;
    for (const auto& s : msg::log()) {
        // The expected caption depends on the text: the warning about a scale not located carries
        // "Atenção", any other message ".:: Advertência ::.".
        const bool proprio = s.text.startsWith(QStringLiteral("Atenção! Balança não localizada"));
        if (s.caption != (proprio ? QStringLiteral("Atenção") : QStringLiteral(".:: Advertência ::.")))
            r << "(caption " + s.caption + ") " + s.text;
        else
            r << s.text;
    }
    return r;
}
} // namespace

// Real connections: serial through pseudo-terminals, TCP on 127.0.0.1.
class TestScaleConnections : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;
    // Readings received since the last observa(). A test that does not call observa() still sees
    // those of an earlier one.
    QList<ResultadoLeitura> lidos;

    // Has to run before bytes can arrive, since readings reported earlier are not collected. The
    // connection ends when l is destroyed, so a later test's reader does not add to it.
    void observa(LeituraBalanca& l)
    {
        lidos.clear();
        connect(&l, &LeituraBalanca::leituraProcessada, this, [this](const ResultadoLeitura& r) { lidos << r; });
    }
    // Turns each reading into a short text: a weight of 1250 gives "1250/1" when stable and
    // "1250/0" when not, and a text that yielded no weight gives "-".
    QStringList resumo() const
    {
        QStringList r;
        for (const auto& x : lidos)
            r << (x.leu ? x.peso.toString() + (x.estavel ? "/1" : "/0") : QString("-"));
        return r;
    }

private slots:
    // The variable must be set before a test asks for the folder, otherwise PORT.INI would be
    // looked for outside the test's own directory. The script answers each message with Ok, so a
    // warning does not wait for a person.
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        qputenv("TALMO_PASTA_TEMPORARIA", pasta.path().toLocal8Bit());
        msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
    }
    // Qt Test calls this before every data row as well as every plain test, so counts of warnings
    // start from zero in each row.
    void init() { msg::clearLog(); }

    void leituraSerial_data()
    {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("balanca");
        QTest::addColumn<QByteArrayList>("envios");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("numero");
        // Frames cut anywhere and glued together arrive whole at the parser.
        QTest::newRow("generic") << "G"
                                 << ""
                                 << QByteArrayList{"lixo\x02I 0001",
                                                   "200\x03\x02"
                                                   "E 0001250\x03\x02"
                                                   "I -00001",
                                                   "0\x03"}
                                 << QStringList{"1200/0", "1250/1", "1250/0"} << "1250";
        QTest::newRow("toledo") << "M"
                                << "TOLEDO"
                                << QByteArrayList{"\x02"
                                                  "E 0002",
                                                  "500\x03",
                                                  "\x02"
                                                  "M 0002600\x03"}
                                << QStringList{"2500/1", "2600/0"} << "2500";
        QTest::newRow("lider minus is no reading") << "M"
                                                   << "LIDER"
                                                   << QByteArrayList{"\x02"
                                                                     "E -0000100\x03\x02"
                                                                     "E 0000300\x03"}
                                                   << QStringList{"-", "300/1"} << "300";
    }
    void leituraSerial()
    {
        QFETCH(QString, rotina);
        QFETCH(QString, balanca);
        QFETCH(QByteArrayList, envios);
        QFETCH(QStringList, esperado);
        QFETCH(QString, numero);
        Pty pty;
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.TipoRotinaBalanca = rotina;
        p.Balanca = balanca;
        p.PosicoesInicioEstab = 1; // model routine: offset from the start character
        if (rotina == "G")
            p.PosicoesInicioEstab = 2;
        else
            p.PosicoesInicioPeso = 2;
        p.UtilizaEstabilizacaoBalancao = 1;
        p.MascaraStringPeso = "#,##0";
        p.balancaComunicacao = "S";
        p.PortaComunicacao = pty.caminho;
        LeituraBalanca l;
        QLabel display;
        l.setDisplay(&display);
        l.setParametros(p);
        observa(l);
        l.Conecta();
        QVERIFY2(l.ComPort()->isOpen(), qPrintable(avisos().join('\n')));
        QCOMPARE(l.ComPort()->baudRate(), 9600);
        // Each piece is read before the next is sent, as a slow line splits them.
        int lidas = 0;
        connect(
            l.ComPort(), &QIODevice::readyRead, this, [&] { ++lidas; }, Qt::QueuedConnection);
        for (const QByteArray& b : envios) {
            const int antes = lidas;
            pty.envia(b);
            QTRY_VERIFY(lidas > antes);
        }
        QTRY_COMPARE(lidos.size(), esperado.size());
        QCOMPARE(resumo(), esperado);
        QCOMPARE(l.Numero().toString(), numero);
        const auto& ultimo = lidos.last();
        QCOMPARE(display.palette().color(QPalette::WindowText),
                 ultimo.estavel ? QColor(0, 128, 0) : QColor(255, 255, 0));
        QCOMPARE(display.text(), ultimo.texto);
        l.Desconecta();
        QVERIFY(avisos().isEmpty());
    }

    void leituraTcp_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QByteArrayList>("envios");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("framed chunks") << 2 << 3
                                       << QByteArrayList{"\x03\x02"
                                                         "I 00",
                                                         "01000\x03\x02"
                                                         "E 0001000\x03\x02"
                                                         "E 000",
                                                         "2000\x03"}
                                       << QStringList{"1000/0", "1000/1", "2000/1"};
        // Without start and end characters each chunk is one text.
        QTest::newRow("chunks as they come")
            << 0 << 0 << QByteArrayList{"xE 0000700", "xI 0000800"} << QStringList{"700/1", "800/0"};
    }
    void leituraTcp()
    {
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QByteArrayList, envios);
        QFETCH(QStringList, esperado);
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.CaracterInicio = inicio;
        p.CaracterFim = fim;
        p.balancaComunicacao = "I";
        p.TerminalSemPortaSerial = 1; // a TCP scale needs no serial port
        p.balancaIP = "127.0.0.1";
        p.balancaIpPorta = servidor.serverPort();
        LeituraBalanca l;
        l.setParametros(p);
        observa(l);
        l.Conecta();
        QVERIFY2(avisos().isEmpty(), qPrintable(avisos().join('\n')));
        QTcpSocket* balanca = balancateste::conexao(servidor);
        QVERIFY(balanca);
        // Each piece is read before the next is sent, as a slow network splits them.
        int lidas = 0;
        connect(
            l.ssClientBalanca(), &QIODevice::readyRead, this, [&] { ++lidas; }, Qt::QueuedConnection);
        for (const QByteArray& b : envios) {
            const int antes = lidas;
            balanca->write(b);
            balanca->flush();
            QTRY_VERIFY(balanca->bytesToWrite() == 0);
            QTRY_VERIFY(lidas > antes);
        }
        QTRY_COMPARE(lidos.size(), esperado.size());
        QCOMPARE(resumo(), esperado);
        QVERIFY(!l.ComPort()->isOpen());
        // A scale that goes away is silent: no message, the last weight stays.
        balanca->disconnectFromHost();
        QTRY_COMPARE(l.ssClientBalanca()->state(), QAbstractSocket::UnconnectedState);
        QCoreApplication::processEvents();
        QVERIFY(avisos().isEmpty());
        l.Desconecta();
    }

    void esperaMantemJanela()
    {
        // During the workstation's delay timers keep running (the window is
        // painted); when it ends the newest text is read, the older one
        // that arrived meanwhile is dropped.
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.TempoEspera = 150;
        LeituraBalanca l;
        l.setParametros(p);
        l.ConfiguraBalanca();
        bool timerRodou = false;
        QStringList ordem;
        connect(&l, &LeituraBalanca::leituraProcessada, this, [&](const ResultadoLeitura& r) {
            ordem << r.peso.toString();
            // A text arriving while one is handled waits, it is not handled inside it.
            if (ordem.size() == 1) {
                l.TrataLeitura("\x02"
                               "E 0000003\x03");
                QCOMPARE(ordem.size(), 1);
            }
        });
        QTimer::singleShot(20, this, [&] { timerRodou = true; });
        QTimer::singleShot(30, this, [&] {
            l.TrataLeitura("\x02"
                           "E 0000002\x03");
        });
        l.TrataLeitura("\x02"
                       "E 0000001\x03");
        QVERIFY(timerRodou);
        QCOMPARE(ordem, (QStringList{"2", "3"}));
    }

    void leituraDesativada()
    {
        LeituraBalanca l;
        l.setParametros(parametrosGenericos());
        l.ConfiguraBalanca();
        observa(l);
        l.setAtivo(false);
        l.TrataLeitura("\x02"
                       "E 0000001\x03");
        QVERIFY(lidos.isEmpty());
        l.setAtivo(true);
        l.TrataLeitura("\x02"
                       "E 0000001\x03");
        QCOMPARE(resumo(), QStringList{"1/1"});
    }

    void portaIni()
    {
        Pty pty;
        QSerialPort porta;
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.PortaComunicacao = pty.caminho;
        // These values differ from what a new QSerialPort starts with (9600, 8 data bits, one stop
        // bit, no parity, no flow control), so finding them on the second port proves that they
        // came from PORT.INI.
        p.BitsSegundos = 4800;
        p.BitsDados = 7;
        p.BitsParada = 2;
        p.Paridade = ppPar;
        p.ControleFluxo = cfSoftware;
        QVERIFY(Rotinas::AbrePortaPeriferico(&porta, p));
        Rotinas::FechaPortaPeriferico(&porta);
        QVERIFY(!porta.isOpen());
        QVERIFY(QFile::exists(Rotinas::PastaTemporaria() + "PORT.INI"));

        // A workstation without parameters takes the stored settings but
        // opens nothing (its port name is empty).
        QSerialPort outra;
        TParametrizacaoPeriferico vazio;
        // False is returned, yet the port object is changed: the stored name and settings have
        // been applied to it, as the comparisons below show.
        QVERIFY(!Rotinas::AbrePortaPeriferico(&outra, vazio));
        QVERIFY(!outra.isOpen());
        QCOMPARE(Rotinas::NomePorta(&outra), pty.caminho);
        QCOMPARE(outra.baudRate(), 4800);
        QCOMPARE(outra.dataBits(), QSerialPort::Data7);
        QCOMPARE(outra.stopBits(), QSerialPort::TwoStop);
        QCOMPARE(outra.parity(), QSerialPort::EvenParity);
        QCOMPARE(outra.flowControl(), QSerialPort::SoftwareControl);
        QVERIFY(avisos().isEmpty());
    }

    void configuracaoSerial_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("bits");
        QTest::addColumn<double>("parada");
        QTest::addColumn<int>("paridade");
        QTest::addColumn<int>("baudEsperado");
        QTest::addColumn<int>("paradaEsperada");
        QTest::addColumn<int>("paridadeEsperada");
        QTest::newRow("known values") << 19200 << 7 << 1.0 << int(ppImpar) << 19200 << int(QSerialPort::OneStop)
                                      << int(QSerialPort::OddParity);
        // An unknown rate keeps the component's own; stop bits 0 give two.
        QTest::newRow("unknown rate, zero stop bits")
            << 4000 << 9 << 0.0 << int(ppEspaco) << 2400 << int(QSerialPort::TwoStop) << int(QSerialPort::SpaceParity);
        QTest::newRow("one and a half") << 110 << 5 << 1.5 << int(ppMarca) << 110 << int(QSerialPort::OneAndHalfStop)
                                        << int(QSerialPort::MarkParity);
    }
    void configuracaoSerial()
    {
        QFETCH(int, baud);
        QFETCH(int, bits);
        QFETCH(double, parada);
        QFETCH(int, paridade);
        QFETCH(int, baudEsperado);
        QFETCH(int, paradaEsperada);
        QFETCH(int, paridadeEsperada);
        QSerialPort porta;
        porta.setBaudRate(2400); // the truck weighing screen's own rate
        porta.setDataBits(QSerialPort::Data8);
        TParametrizacaoPeriferico p;
        p.PortaComunicacao = "COM1";
        p.BitsSegundos = baud;
        p.BitsDados = bits;
        p.BitsParada = parada;
        p.Paridade = TParidadePeriferico(paridade);
        Rotinas::AplicaConfiguracaoPorta(&porta, p);
        QCOMPARE(porta.baudRate(), baudEsperado);
        QCOMPARE(porta.dataBits(), bits >= 5 && bits <= 8 ? QSerialPort::DataBits(bits) : QSerialPort::Data8);
        QCOMPARE(int(porta.stopBits()), paradaEsperada);
        QCOMPARE(int(porta.parity()), paridadeEsperada);
        QCOMPARE(Rotinas::NomePorta(&porta), QString("COM1"));
    }

    // A path or a bare device name is returned unchanged. A COM name without an entry in the map
    // counts from one while the devices count from zero, so COM3 becomes /dev/ttyS2; an entry in
    // PORT.INI takes precedence and is found in lower case too.
    void nomesDePorta()
    {
        QCOMPARE(Rotinas::DispositivoDaPorta("/dev/ttyUSB0"), QString("/dev/ttyUSB0"));
        QCOMPARE(Rotinas::DispositivoDaPorta("ttyUSB1"), QString("ttyUSB1"));
        QCOMPARE(Rotinas::DispositivoDaPorta("COM3"), QString("/dev/ttyS2"));
        {
            // The inner block destroys the object, which writes the file before the lookup that
            // follows reads it.
            QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
            ini.setValue("Dispositivos/COM3", "/dev/ttyUSB0");
        }
        QCOMPARE(Rotinas::DispositivoDaPorta("com3"), QString("/dev/ttyUSB0"));
        // Storing a port's settings keeps the device map.
        QSerialPort porta;
        porta.setPortName("/dev/null");
        Rotinas::GravaConfiguracaoPorta(&porta, "", "PORT.INI");
        QCOMPARE(Rotinas::DispositivoDaPorta("COM3"), QString("/dev/ttyUSB0"));
        // The folder is shared by all tests, so a COM3 entry left behind would change what later
        // ones find.
        QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
        ini.remove("Dispositivos");
    }

    void portaIndisponivel()
    {
        Pty pty;
        QSerialPort dona;
        dona.setPortName(pty.caminho);
        QVERIFY(dona.open(QIODevice::ReadWrite));
        QVERIFY(!Rotinas::PortaSerialExiste(pty.caminho)); // held by this process
        QSerialPort porta;
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.PortaComunicacao = pty.caminho;
        QVERIFY(!Rotinas::AbrePortaPeriferico(&porta, p));
        QCOMPARE(
            avisos(),
            QStringList{"Porta de Comunicação parametrizada \"" + pty.caminho + "\" não existe ou está indisponível."});
        dona.close();
        QVERIFY(Rotinas::PortaSerialExiste(pty.caminho));

        msg::clearLog();
        QObject outro;
        QVERIFY(!Rotinas::AbrePortaPeriferico(&outro, p));
        QCOMPARE(avisos(), QStringList{"Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"});
    }

    void socketSemServidor()
    {
        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const quint16 porta = fechado.serverPort();
        fechado.close();
        QTcpSocket socket;
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.balancaIP = "127.0.0.1";
        p.balancaIpPorta = porta;
        QVERIFY(!Rotinas::AbrePortaPeriferico(&socket, p));
        QVERIFY(!Rotinas::VerificaConexaoSocket(&socket));
        QCOMPARE(
            avisos(),
            QStringList{QString("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está indisponível.")
                            .arg(porta)});
        msg::clearLog();
        p.balancaIP = "";
        QVERIFY(!Rotinas::AbrePortaPeriferico(&socket, p));
        QCOMPARE(avisos().size(), 1);
        QVERIFY(avisos().first().startsWith("Não foi possível abrir a porta de comunicação \":"));
    }

    void dialogoDeConfiguracao()
    {
        QSerialPort porta;
        Rotinas::DefinePorta(&porta, "COM2");
        porta.setBaudRate(2400);
        {
            TConfiguracaoPorta d(&porta);
            QCOMPARE(d.cbPorta()->currentText(), QString("COM2"));
            QCOMPARE(d.cbBitsSegundos()->currentText(), QString("2400"));
            d.cbPorta()->setCurrentText("com5");
            d.cbBitsSegundos()->setCurrentText("19200");
            d.cbParidade()->setCurrentIndex(d.cbParidade()->findData(int(QSerialPort::OddParity)));
            d.cbBitsParada()->setCurrentIndex(d.cbBitsParada()->findData(int(QSerialPort::TwoStop)));
            d.reject(); // cancelled: nothing changes
        }
        QCOMPARE(Rotinas::NomePorta(&porta), QString("COM2"));
        QCOMPARE(porta.baudRate(), 2400);
        TConfiguracaoPorta d(&porta);
        d.cbPorta()->setCurrentText("com5");
        d.cbBitsSegundos()->setCurrentText("19200");
        d.cbParidade()->setCurrentIndex(d.cbParidade()->findData(int(QSerialPort::OddParity)));
        d.cbBitsParada()->setCurrentIndex(d.cbBitsParada()->findData(int(QSerialPort::TwoStop)));
        d.accept();
        QCOMPARE(Rotinas::NomePorta(&porta), QString("COM5"));
        QCOMPARE(porta.baudRate(), 19200);
        QCOMPARE(porta.parity(), QSerialPort::OddParity);
        QCOMPARE(porta.stopBits(), QSerialPort::TwoStop);
    }

    // "Configurar" of the weighing screens: the open port is closed for its
    // dialog and opened again; the settings chosen either go to PORT.INI and
    // stay on the port, or give way to the workstation's own (nothing
    // stored). A cancelled dialog changes nothing but reopens the port.
    void configurarPortaSerial_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<int>("taxa");    // the port's rate afterwards
        QTest::addColumn<QString>("ini"); // the rate in PORT.INI; empty: none stored
        QTest::newRow("stored") << true << true << 19200 << "19200";
        QTest::newRow("stored, cancelled") << true << false << 9600 << "9600";
        QTest::newRow("workstation's settings") << false << true << 9600 << "";
    }
    void configurarPortaSerial()
    {
        QFETCH(bool, grava);
        QFETCH(bool, confirma);
        QFETCH(int, taxa);
        QFETCH(QString, ini);
        QFile::remove(Rotinas::PastaTemporaria() + "PORT.INI");
        Pty pty;
        LeituraBalanca l;
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.PortaComunicacao = pty.caminho;
        p.BitsSegundos = 9600;
        l.setParametros(p);
        QVERIFY(Rotinas::AbrePortaPeriferico(l.ComPort(), p));
        QFile::remove(Rotinas::PastaTemporaria() + "PORT.INI");
        bool estavaAberta = true;
        auto mostrado = telas::quandoTela<TConfiguracaoPorta>([&](TConfiguracaoPorta* d) {
            estavaAberta = l.ComPort()->isOpen();
            d->cbBitsSegundos()->setCurrentText("19200");
            if (confirma)
                d->accept();
            else
                d->reject();
        });
        l.ConfiguraPortaSerial(nullptr,
                               grava ? LeituraBalanca::AposConfigurar::GravaConfiguracao
                                     : LeituraBalanca::AposConfigurar::ParametrosDaEstacao);
        QVERIFY(*mostrado);
        QVERIFY(!estavaAberta);
        QVERIFY(l.ComPort()->isOpen());
        QCOMPARE(l.ComPort()->baudRate(), taxa);
        QCOMPARE(Rotinas::NomePorta(l.ComPort()), pty.caminho);
        const QString arquivo = Rotinas::PastaTemporaria() + "PORT.INI";
        QCOMPARE(QFile::exists(arquivo), !ini.isEmpty());
        if (!ini.isEmpty())
            QCOMPARE(QSettings(arquivo, QSettings::IniFormat).value("Porta/BitsSegundos").toString(), ini);
        QCOMPARE(avisos(), QStringList());
    }

    // A scale sends faster than a workstation with a long delay reads: the
    // reading cycle takes the newest text and drops the ones that piled up,
    // so after the weight changes at most one old reading (the one whose
    // delay was running) is reported before the new one.
    void leituraAtual_data()
    {
        QTest::addColumn<QString>("conexao");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("estabilizacao");
        QTest::newRow("tcp, stable weights") << "tcp"
                                             << "generic" << 1;
        QTest::newRow("tcp, model routine") << "tcp"
                                            << "toledo" << 1;
        // Never stable: nothing clears the serial port's buffers either.
        QTest::newRow("serial, never stable") << "pty"
                                              << "generic" << 2;
    }
    void leituraAtual()
    {
        QFETCH(QString, conexao);
        QFETCH(QString, formato);
        QFETCH(int, estabilizacao);
        Simulador sim;
        QStringList argumentos{"--rate", "10", "--weight", "100", "--format", formato};
        if (conexao == "tcp")
            argumentos << "--tcp"
                       << "0";
        QVERIFY(sim.inicia(argumentos));
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.TempoEspera = 200;
        p.UtilizaEstabilizacaoBalanca = estabilizacao;
        if (formato == "toledo") {
            p.TipoRotinaBalanca = "M";
            p.Balanca = "TOLEDO";
            p.CaracterFim = 13;
            p.PosicoesInicioEstab = 1;
            p.PosicoesInicioPeso = 2;
            p.MascaraStringPeso = "0";
            p.UtilizaEstabilizacaoBalancao = 1;
        }
        if (conexao == "tcp") {
            p.balancaComunicacao = "I";
            p.TerminalSemPortaSerial = 1;
            p.balancaIP = "127.0.0.1";
            p.balancaIpPorta = sim.endereco.section(':', 1).toInt();
        } else {
            p.balancaComunicacao = "S";
            p.PortaComunicacao = sim.endereco;
        }
        LeituraBalanca l;
        l.setParametros(p);
        observa(l);
        l.Conecta();
        QVERIFY2(avisos().isEmpty(), qPrintable(avisos().join('\n')));
        // Twice as many texts arrive as are read: a queue would grow, in
        // the workstation or in the connection.
        QTRY_VERIFY_WITH_TIMEOUT(lidos.size() >= 8, 15000);
        const qsizetype mudanca = lidos.size();
        sim.comando("weight 500");
        QTRY_VERIFY_WITH_TIMEOUT(!lidos.isEmpty() && lidos.last().leu && lidos.last().peso == Decimal(500), 20000);
        int antigas = 0;
        for (qsizetype i = mudanca; i < lidos.size(); ++i)
            if (lidos[i].leu && lidos[i].peso == Decimal(100))
                ++antigas;
        QVERIFY2(antigas <= 1, qPrintable(resumo().join(' ')));
        if (estabilizacao == 1)
            QCOMPARE(l.Numero(), Decimal(500));
        l.Desconecta();
    }

    // A serial scale that hangs up: the port is closed instead of failing
    // reads in a loop, the warning is shown once per hang-up (not on every
    // attempt), and the port is tried again at the configured pace until
    // the scale is back, under whatever device PORT.INI now names.
    void desligamentoSerial()
    {
        QTemporaryDir ausente;
        auto pty = std::make_unique<Pty>();
        mapeia("COM7", pty->caminho);
        auto limpa = qScopeGuard([] { removeMapa(); });
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.balancaComunicacao = "S";
        p.PortaComunicacao = "COM7";
        LeituraBalanca l;
        l.setIntervaloReconexao(300);
        l.setParametros(p);
        observa(l);
        int falhas = 0, perdas = 0, retomadas = 0;
        connect(l.ComPort(), &QSerialPort::errorOccurred, this, [&](QSerialPort::SerialPortError e) {
            if (e != QSerialPort::NoError)
                ++falhas;
        });
        connect(&l, &LeituraBalanca::conexaoPerdida, this, [&](const QString& porta) {
            QCOMPARE(porta, QString("COM7"));
            ++perdas;
        });
        connect(&l, &LeituraBalanca::conexaoRestabelecida, this, [&] { ++retomadas; });
        l.Conecta();
        QVERIFY(l.ComPort()->isOpen());
        pty->envia(texto(100));
        QTRY_COMPARE(lidos.size(), 1);
        const QString aviso = "Porta de Comunicação parametrizada \"COM7\" não existe ou está indisponível.";
        for (int queda = 1; queda <= 2; ++queda) {
            falhas = 0;
            // The device's name goes with it: a pseudo-terminal freed here
            // is soon another program's, and the retries must not open it.
            mapeia("COM7", ausente.filePath("ttyUSB0"));
            pty.reset(); // the scale's end goes away
            QTRY_COMPARE_WITH_TIMEOUT(perdas, queda, 10000);
            QElapsedTimer desdeAQueda;
            desdeAQueda.start();
            QVERIFY(!l.ComPort()->isOpen());
            QVERIFY(l.reconectando());
            QCOMPARE(avisos(), QStringList(queda, aviso));
            // Two attempts at the port, each one interval after the last.
            QTRY_VERIFY_WITH_TIMEOUT(l.tentativasReconexao() >= 2, 10000);
            // A port left open fails thousands of reads while it is tried
            // again; a closed one fails no more.
            QVERIFY2(falhas <= 5, qPrintable(QString::number(falhas)));
            // Not a spin: a busy machine only spaces the attempts further, so
            // more attempts than intervals elapsed is a fault however loaded.
            QVERIFY2(
                l.tentativasReconexao() <= desdeAQueda.elapsed() / 250 + 1,
                qPrintable(
                    QStringLiteral("%1 attempts in %2 ms").arg(l.tentativasReconexao()).arg(desdeAQueda.elapsed())));
            pty = std::make_unique<Pty>();
            mapeia("COM7", pty->caminho);
            QTRY_VERIFY_WITH_TIMEOUT(l.ComPort()->isOpen(), 5000);
            QCOMPARE(retomadas, queda);
            QVERIFY(!l.reconectando());
            pty->envia(texto(100 + queda));
            QTRY_COMPARE(lidos.size(), queda + 1);
            QCOMPARE(lidos.last().peso, Decimal(100 + queda));
        }
        QCOMPARE(avisos().size(), 2);
        l.Desconecta();
        QVERIFY(!l.reconectando());
    }

    // The connection's state and the freshness of its readings, with the
    // simulator as the scale and a clock of the test's own: connected and
    // reading, silent (greyed, a capture takes 0 as too old, live again with
    // the next text), killed (not connected, tried again), back.
    void estadoDaConexao_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("tcp") << true;
        QTest::newRow("pty") << false;
    }
    void estadoDaConexao()
    {
        QFETCH(bool, tcp);
        quint16 portaTcp = 0;
        if (tcp) {
            QTcpServer livre;
            QVERIFY(livre.listen(QHostAddress::LocalHost));
            portaTcp = livre.serverPort();
        }
        auto sim = std::make_unique<Simulador>();
        const auto inicia = [&](int peso) {
            QStringList args{"--rate", "50", "--weight", QString::number(peso)};
            args += tcp ? QStringList{"--tcp", QString::number(portaTcp)} : QStringList{"--pty"};
            if (!sim->inicia(args))
                return false;
            if (!tcp)
                mapeia("COM7", sim->endereco);
            return true;
        };
        QVERIFY(inicia(18450));
        auto limpa = qScopeGuard([] { removeMapa(); });
        TParametrizacaoPeriferico p = parametrosGenericos();
        if (tcp) {
            p.balancaComunicacao = "I";
            p.TerminalSemPortaSerial = 1;
            p.balancaIP = "127.0.0.1";
            p.balancaIpPorta = portaTcp;
        } else {
            p.balancaComunicacao = "S";
            p.PortaComunicacao = "COM7";
        }
        qint64 relogio = 1'000'000;
        LeituraBalanca l;
        l.setRelogio([&] { return relogio; });
        l.setLimiteFrescor(3000);
        l.setIntervaloReconexao(100);
        QLabel display, rotulo;
        l.setDisplay(&display);
        l.setRotuloEstado(&rotulo);
        l.setCores(QColor(0, 255, 0), QColor(255, 255, 0));
        l.setParametros(p);
        QList<bool> frescor;
        connect(&l, &LeituraBalanca::frescorAlterado, this, [&](bool r) { frescor << r; });
        const auto cor = [&] { return display.palette().color(QPalette::WindowText); };
        l.Conecta();
        QTRY_COMPARE(l.Numero(), Decimal(18450));
        QCOMPARE(l.estado(), EstadoConexaoBalanca::Lendo);
        QCOMPARE(rotulo.text(), QString("Balança conectada: lendo"));
        QCOMPARE(cor(), QColor(0, 255, 0));
        CapturaLeitura c = l.Captura();
        QCOMPARE(int(c.motivo), int(CapturaLeitura::Motivo::Estavel));
        QCOMPARE(c.peso, Decimal(18450));
        QVERIFY(c.texto.contains("0018450"));

        // Silent: greyed, and the weight it still holds is not taken.
        QVERIFY(cala(*sim, l, relogio));
        QCOMPARE(rotulo.text(), QString("Balança conectada: sem leituras recentes"));
        QCOMPARE(cor(), QColor(128, 128, 128));
        QCOMPARE(frescor, QList<bool>{false});
        c = l.Captura();
        QCOMPARE(int(c.motivo), int(CapturaLeitura::Motivo::Antiga));
        QCOMPARE(c.peso, Decimal(0));
        QVERIFY(c.texto.isEmpty());
        QCOMPARE(l.Numero(), Decimal(18450)); // kept: the display's last reading

        // Texts again: live without anything pressed.
        sim->comando("weight 18460");
        QTRY_COMPARE(l.Numero(), Decimal(18460));
        QCOMPARE(l.estado(), EstadoConexaoBalanca::Lendo);
        QCOMPARE(cor(), QColor(0, 255, 0));
        QCOMPARE(frescor, (QList<bool>{false, true}));
        QCOMPARE(int(l.Captura().motivo), int(CapturaLeitura::Motivo::Estavel));

        // In motion for longer than the limit: the texts are fresh, the
        // stable weight is not; 0 is taken and the display shows why.
        sim->comando("motion 300 60");
        QTRY_COMPARE(cor(), QColor(255, 255, 0));
        relogio += l.limiteFrescor() + 1;
        QTRY_VERIFY(l.leituraRecente());
        c = l.Captura();
        QCOMPARE(int(c.motivo), int(CapturaLeitura::Motivo::SemEstavel));
        QCOMPARE(c.peso, Decimal(0));
        QCOMPARE(rotulo.text(), QString("Sem leitura estável: o peso capturado é 0"));
        QCOMPARE(cor(), QColor(255, 255, 0));

        // Killed: not connected, tried again; what it showed is stale.
        sim->comando("weight 18470");
        QTRY_COMPARE(l.Numero(), Decimal(18470));
        sim.reset();
        if (!tcp) // its freed pseudo-terminal may go to another program
            mapeia("COM7", "/dev/talmo-sem-balanca");
        QTRY_COMPARE(l.estado(), EstadoConexaoBalanca::Desconectada);
        QVERIFY(l.reconectando());
        QCOMPARE(rotulo.text(), QString("Balança desconectada: tentando reconectar"));
        QCOMPARE(cor(), QColor(128, 128, 128));
        QCOMPARE(int(l.Captura().motivo), int(CapturaLeitura::Motivo::Antiga));
        // A serial hang-up is told once; a TCP scale is silent about it.
        QCOMPARE(avisos().size(), tcp ? 0 : 1);

        // Back: connected again on its own, reading again.
        sim = std::make_unique<Simulador>();
        QVERIFY(inicia(7230));
        QTRY_COMPARE_WITH_TIMEOUT(l.estado(), EstadoConexaoBalanca::Lendo, 10000);
        QTRY_COMPARE(l.Numero(), Decimal(7230));
        QVERIFY(!l.reconectando());
        QCOMPARE(cor(), QColor(0, 255, 0));
        c = l.Captura();
        QCOMPARE(int(c.motivo), int(CapturaLeitura::Motivo::Estavel));
        QCOMPARE(c.peso, Decimal(7230));
        l.Desconecta();
        QCOMPARE(l.estado(), EstadoConexaoBalanca::Nenhuma);
        QVERIFY(rotulo.isHidden());
    }

    // A serial port absent when the screen opens is tried again, until the
    // port is handed over to another screen (the animal weighing), which
    // then reads it alone.
    void portaAusenteEEntregue()
    {
        Pty pty;
        mapeia("COM8", "/dev/talmo-sem-balanca");
        auto limpa = qScopeGuard([] { removeMapa(); });
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.balancaComunicacao = "S";
        p.PortaComunicacao = "COM8";
        LeituraBalanca l;
        l.setIntervaloReconexao(50);
        QLabel rotulo;
        l.setRotuloEstado(&rotulo);
        l.setParametros(p);
        l.Conecta();
        QVERIFY(!l.ComPort()->isOpen());
        QVERIFY(l.reconectando());
        QCOMPARE(rotulo.text(), QString("Balança desconectada: tentando reconectar"));
        // Switched on later: found without reopening the screen.
        mapeia("COM8", pty.caminho);
        QTRY_VERIFY(l.ComPort()->isOpen());
        QVERIFY(!l.reconectando());
        pty.envia(texto(250));
        QTRY_COMPARE(l.estado(), EstadoConexaoBalanca::Lendo);
        l.LiberaPortaSerial();
        QVERIFY(!l.ComPort()->isOpen());
        QVERIFY(!l.reconectando());
        QCOMPARE(l.estado(), EstadoConexaoBalanca::Desconectada);
        QCOMPARE(rotulo.text(), QString("Balança desconectada"));
        l.Desconecta();
    }

    // The workstation's limit comes from its preferences file.
    void limiteDaEstacao_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("limite");
        QTest::newRow("absent") << QVariant() << 3000;
        QTest::newRow("set") << QVariant(5000) << 5000;
        QTest::newRow("zero") << QVariant(0) << 3000;
        QTest::newRow("not a number") << QVariant("depressa") << 3000;
    }
    void limiteDaEstacao()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, limite);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path() + "/config");
        {
            QSettings prefs(QSettings::IniFormat, QSettings::UserScope, "talmo", "recebimento");
            if (valor.isValid())
                prefs.setValue("balanca/frescorLeituraMs", valor);
            else
                prefs.remove("balanca/frescorLeituraMs");
        }
        QCOMPARE(LeituraBalanca::LimiteFrescorDaEstacao(), limite);
        QCOMPARE(LeituraBalanca().limiteFrescor(), limite);
    }

    // The probe a technician runs ends with an error when the scale hangs
    // up, instead of spinning until its time is up and reporting success.
    void sondaTerminaAoDesligar()
    {
        Simulador sim;
        QVERIFY(sim.inicia({"--rate", "10", "--weight", "100"}));
        QFile parametros(pasta.filePath("sonda.json"));
        QVERIFY(parametros.open(QIODevice::WriteOnly));
        parametros.write(QByteArray::fromStdString(Rotinas::ParametrizacaoParaJson(parametrosGenericos()).dump()));
        parametros.close();
        QProcess sonda;
        sonda.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-scale-probe"),
                    {"--params", parametros.fileName(), "--serial", sim.endereco, "--seconds", "60"});
        QVERIFY(sonda.waitForStarted(5000));
        QByteArray saida;
        QTRY_VERIFY2_WITH_TIMEOUT((saida += sonda.readAllStandardOutput()).contains("peso=100 estavel=1\n"),
                                  sonda.readAllStandardError().constData(), 10000);
        sim.processo.terminate();
        QVERIFY(sim.processo.waitForFinished(5000));
        QVERIFY(sonda.waitForFinished(20000));
        QCOMPARE(sonda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sonda.exitCode(), 1);
        const QString erro = QString::fromUtf8(sonda.readAllStandardError());
        QVERIFY2(erro.contains("Porta de Comunicação parametrizada \"" + sim.endereco
                               + "\" não existe ou está indisponível."),
                 qPrintable(erro));
        QVERIFY2(erro.contains("hung up"), qPrintable(erro));
    }

    // Native port names open only character devices under /dev; a NUL or
    // another control character never reaches the serial port (its lock
    // file code does not survive a NUL).
    void dispositivosAceitos_data()
    {
        // PTY: a pseudo-terminal's path; TMP: a folder outside /dev.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("device path") << "PTY" << true;
        QTest::newRow("name under /dev") << "pts/N" << true;
        QTest::newRow("link outside /dev to a device") << "TMP/link" << false;
        QTest::newRow("plain file") << "TMP/arquivo" << false;
        // Begins with /dev but leaves it again through the two dots, so a check of the prefix
        // alone would let it pass.
        QTest::newRow("out of /dev and back") << "/dev/../TMP/link" << false;
        QTest::newRow("working folder") << "./ttyS0" << false;
        QTest::newRow("folder above the working one") << "../dev/ttyS0" << false;
        QTest::newRow("folder under /dev") << "/dev/pts" << false;
        QTest::newRow("missing device") << "/dev/ttyNAOEXISTE9" << false;
        // The NUL is added as a QChar because a plain literal would end at it and the rest of the
        // name would be lost.
        QTest::newRow("NUL inside") << QString("PTY") + QChar(0) + "x" << false;
        QTest::newRow("line break") << "PTY\nx" << false;
    }
    void dispositivosAceitos()
    {
        QFETCH(QString, nome);
        QFETCH(bool, aceito);
        Pty pty;
        QTemporaryDir fora;
        QVERIFY(QFile::link(pty.caminho, fora.filePath("link")));
        QFile arquivo(fora.filePath("arquivo"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // Fills in the placeholders: from /dev/pts/7, mid(5) leaves pts/7 for the name relative to
        // /dev. The temporary path comes last, so its random letters are not searched for the
        // other placeholders.
        nome.replace("pts/N", pty.caminho.mid(5)).replace("PTY", pty.caminho).replace("TMP", fora.path());
        QCOMPARE(Rotinas::DispositivoSerialAceito(Rotinas::DispositivoDaPorta(nome)), aceito);
        // Opened as a weighing screen opens it: the port's warning when refused.
        QSerialPort porta;
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.PortaComunicacao = nome;
        QCOMPARE(Rotinas::AbrePortaPeriferico(&porta, p), aceito);
        QCOMPARE(porta.isOpen(), aceito);
        // A refusal gives exactly one warning, and an accepted device none.
        QCOMPARE(avisos().size(), aceito ? 0 : 1);
        porta.close();
        // A name no port can have is not kept to be stored again.
        for (QChar c : Rotinas::NomePorta(&porta))
            QVERIFY(c.unicode() >= 0x20);
    }

    // The temporary folder (PORT.INI, the serial settings and the COMn map)
    // is the user's own: created closed to others, closed when found open,
    // refused when it is a link or another user's; the default lies in the
    // user's cache, not in the shared temporary folder.
    void pastaTemporariaPrivada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("new") << "nova" << true;
        QTest::newRow("open to everyone") << "aberta" << true;
        QTest::newRow("link to a folder") << "link" << false;
        QTest::newRow("another user's") << "alheia" << false;
        QTest::newRow("default") << "padrao" << true;
    }
    void pastaTemporariaPrivada()
    {
        QFETCH(QString, caso);
        QFETCH(bool, aceita);
        if (caso == "alheia" && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir raiz;
        const QString alvo = raiz.filePath("talmo");
        const QByteArray pastaAntes = qgetenv("TALMO_PASTA_TEMPORARIA");
        const QByteArray cacheAntes = qgetenv("XDG_CACHE_HOME");
        auto restaura = qScopeGuard([&] {
            qputenv("TALMO_PASTA_TEMPORARIA", pastaAntes);
            if (cacheAntes.isNull())
                qunsetenv("XDG_CACHE_HOME");
            else
                qputenv("XDG_CACHE_HOME", cacheAntes);
        });
        qputenv("TALMO_PASTA_TEMPORARIA", alvo.toLocal8Bit());
        const QByteArray local = QFile::encodeName(alvo);
        if (caso == "aberta") {
            QCOMPARE(::mkdir(local.constData(), 0700), 0);
            QCOMPARE(::chmod(local.constData(), 0777), 0);
        } else if (caso == "link") {
            QVERIFY(QDir(raiz.path()).mkdir("outra"));
            QVERIFY(QFile::link(raiz.filePath("outra"), alvo));
        } else if (caso == "alheia") {
            QCOMPARE(::mkdir(local.constData(), 0777), 0);
            QCOMPARE(::chmod(local.constData(), 0777), 0);
            QCOMPARE(::chown(local.constData(), 65534, 65534), 0);
        } else if (caso == "padrao") {
            qunsetenv("TALMO_PASTA_TEMPORARIA");
            qputenv("XDG_CACHE_HOME", raiz.path().toLocal8Bit());
        }
        QCOMPARE(Rotinas::PastaTemporaria(), aceita ? alvo + "/" : QString());
        QSerialPort porta;
        Rotinas::DefinePorta(&porta, "COM2");
        Rotinas::GravaConfiguracaoPorta(&porta, "", "PORT.INI");
        QCOMPARE(QFile::exists(alvo + "/PORT.INI"), aceita);
        QVERIFY(!QFile::exists(raiz.filePath("outra/PORT.INI")));
        struct stat st { };
        QCOMPARE(::lstat(local.constData(), &st), 0);
        if (aceita) {
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_mode & 0777, mode_t(0700));
            QCOMPARE(st.st_uid, ::geteuid());
        } else if (caso == "alheia") {
            QCOMPARE(st.st_mode & 0777, mode_t(0777)); // not touched
        }
    }

    // A PORT.INI planted as a link is neither written through nor read.
    void portIniNaoSegueLinks()
    {
        QTemporaryDir outra;
        const QString vitima = outra.filePath("vitima.ini");
        // Each entry would show if it were read: the name and rate through LeConfiguracaoPorta,
        // the map through the device of COM3.
        const QByteArray conteudo = "[Porta]\nNome=/dev/tty0\nBitsSegundos=110\n[Dispositivos]\nCOM3=/dev/tty0\n";
        {
            QFile f(vitima);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        const QString ini = Rotinas::PastaTemporaria() + "PORT.INI";
        // Earlier tests leave a PORT.INI behind, and QFile::link fails when the name is taken.
        QFile::remove(ini);
        QVERIFY(QFile::link(vitima, ini));
        // Removes the link, not the file it points to, so later tests get an ordinary PORT.INI
        // again.
        auto limpa = qScopeGuard([&] { QFile::remove(ini); });
        QSerialPort porta;
        Rotinas::DefinePorta(&porta, "COM2");
        porta.setBaudRate(4800);
        Rotinas::GravaConfiguracaoPorta(&porta, "", "PORT.INI");
        QFile f(vitima);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), conteudo);
        // The link itself must still be there: writing must not have replaced it with a new file
        // either.
        QVERIFY(QFileInfo(ini).isSymLink());
        QSerialPort outraPorta;
        QVERIFY(!Rotinas::LeConfiguracaoPorta(&outraPorta));
        // With the map ignored, the plain rule applies again: COM3 is the third port, /dev/ttyS2.
        QCOMPARE(Rotinas::DispositivoDaPorta("COM3"), QString("/dev/ttyS2"));
    }

    void detectaPortaSemBalanca()
    {
        Pty configurada;
        // COM1 to COM20 lead nowhere on this machine.
        {
            QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
            for (int n = 1; n <= 20; ++n)
                ini.setValue(QString("Dispositivos/COM%1").arg(n), QString("/nonexistent/tty%1").arg(n));
            ini.setValue("Dispositivos/COM7", configurada.caminho);
        }
        TParametrizacaoPeriferico p = parametrosGenericos();
        p.PortaComunicacao = "COM7";
        p.detectar_porta_serial = 1;
        QSerialPort porta;
        QVERIFY(Rotinas::AbrePortaPeriferico(&porta, p));
        Rotinas::DetectaPortaSerial(p, &porta);
        QCOMPARE(
            avisos(),
            QStringList{
                "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!"});
        // Back on the configured port, open: a scale switched on now is read.
        QVERIFY(porta.isOpen());
        QCOMPARE(Rotinas::NomePorta(&porta), QString("COM7"));
        QCOMPARE("/dev/" + porta.portName(), configurada.caminho);
        configurada.envia("ok");
        QVERIFY(porta.waitForReadyRead(1000));
        QCOMPARE(porta.readAll(), QByteArray("ok"));

        // A scale answering on the configured port: nothing is stored (no
        // database is needed at all).
        msg::clearLog();
        {
            // The scale talks on its own (detection blocks this thread).
            Balanca balanca(configurada.master);
            Rotinas::DetectaPortaSerial(p, &porta);
            QVERIFY(avisos().isEmpty());
            QCOMPARE(Rotinas::NomePorta(&porta), QString("COM7"));
            QVERIFY(!Rotinas::LePortaSerial(&porta, "COM7").isEmpty());
        }
        porta.close();

        // Without the flag nothing is probed.
        p.detectar_porta_serial = 0;
        Rotinas::DetectaPortaSerial(p, &porta);
        QVERIFY(!porta.isOpen());
        QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
        ini.remove("Dispositivos");
    }
};

// A full application object is needed, unlike in the settings test, because a QLabel and the
// configuration dialog are widgets.
QTEST_MAIN(TestScaleConnections)
#include "test_scale_connections.moc"
