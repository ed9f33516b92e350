// talmo-scale-probe: what a technician runs when setting up a workstation's
// scale. It takes the workstation's scale parameters from the database or
// from a JSON file, connects to the scale, runs every text it receives
// through the weighing screens' reading cycle and prints one line per
// reading:
//   peso=<weight> estavel=<1|0>
// The weight is plain decimal text ('.' as the mark, no trailing zeros).
// With the model routine a line is printed only when a weight was read, and
// estavel is the verdict the workstation's settings choose. A scale that
// hangs up or closes the connection ends the probe with status 1, after the
// warning the weighing screens would show (on standard error).
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "scale/leitura.h"
#include "scale/parametrizacao.h"
#include "scale/rotinas.h"
#include "session/messages.h"
#include "tools/ajuda.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Ends the process on the spot, also from inside a signal handler while the event loop runs.
// std::exit does not unwind main, so its local objects are not destroyed. The default status 1
// stands for a failure at run time; callers pass 2 for wrong options or an unreadable parameter
// file.
[[noreturn]] void falha(const QString& texto, int codigo = 1)
{
    err() << "talmo-scale-probe: " << texto << "\n";
    err().flush();
    std::exit(codigo);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("talmo-scale-probe");
    QCommandLineParser p;
    p.setApplicationDescription(
        "Lê uma balança como as telas de pesagem leem e imprime uma linha por leitura: "
        "peso=<peso> estavel=<1|0>.\n"
        "Parâmetros: --sqlite PASTA ou --postgres URL com --empresa e --estacao, ou --params ARQUIVO "
        "(um objeto JSON cujos membros são os nomes dos campos do registro de parâmetros; os membros "
        "omitidos ficam com o padrão do registro).\n"
        "Conexão: --serial DISPOSITIVO (COM1 ou o caminho de um dispositivo) ou --tcp SERVIDOR:PORTA; sem "
        "nenhum dos dois, a conexão que os parâmetros indicam.");
    const QCommandLineOption pedeAjuda = ajuda::opcaoAjuda();
    const QCommandLineOption pedeVersao = ajuda::opcaoVersao();
    p.addOptions({
        pedeAjuda,
        pedeVersao,
        {"sqlite", "Pasta do banco embarcado.", "pasta"},
        {"postgres", "URL do PostgreSQL (senha na URL ou em PGPASSWORD).", "url"},
        {"empresa", "Código da empresa.", "codigo"},
        {"estacao", "Nome da estação de trabalho.", "nome"},
        {"params", "Arquivo JSON com os parâmetros da balança.", "arquivo"},
        {"serial", "Porta serial a ler.", "dispositivo"},
        {"tcp", "Balança acessível por TCP.", "servidor:porta"},
        {"count", "Para depois deste número de linhas.", "n"},
        {"seconds", "Para depois deste número de segundos.", "s"},
    });
    // parse only reports a problem, where QCommandLineParser::process would print it and exit by
    // itself. That keeps the message format and status 2 in this program's hands.
    if (!p.parse(app.arguments())) {
        err() << "talmo-scale-probe: " << p.errorText() << " (talmo-scale-probe --help mostra as opções)\n";
        return 2;
    }
    if (p.isSet(pedeAjuda)) {
        ajuda::mostra(p, QStringLiteral("talmo-scale-probe"));
        return 0;
    }
    if (p.isSet(pedeVersao)) {
        ajuda::mostraVersao("talmo-scale-probe");
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        err() << "talmo-scale-probe: argumento inesperado '" << p.positionalArguments().first() << "'\n";
        return 2;
    }

    TParametrizacaoPeriferico parametros;
    // A parameter file wins over a database when both are given, and then --empresa and --estacao
    // are not looked at.
    if (p.isSet("params")) {
        QFile f(p.value("params"));
        if (!f.open(QIODevice::ReadOnly))
            falha(QStringLiteral("cannot read %1").arg(f.fileName()), 2);
        // Covers both the JSON syntax and the conversion to the parameter record, so a malformed
        // file and an unsuitable value end in the same message with the file's name.
        try {
            parametros = Rotinas::ParametrizacaoDoJson(nlohmann::ordered_json::parse(f.readAll().toStdString()));
        } catch (const std::exception& e) {
            falha(QStringLiteral("%1: %2").arg(f.fileName(), QString::fromUtf8(e.what())), 2);
        }
    } else if (p.isSet("sqlite") || p.isSet("postgres")) {
        if (!p.isSet("empresa") || !p.isSet("estacao"))
            falha(QStringLiteral("--empresa and --estacao are needed with a database"), 2);
        bool ok = false;
        const int empresa = p.value("empresa").toInt(&ok);
        if (!ok)
            falha(QStringLiteral("--empresa must be a number"), 2);
        try {
            // --sqlite wins when both databases are given. The handle lives only in this block,
            // since the parameters are all that the rest of the program takes from the database.
            QSqlDatabase db = p.isSet("sqlite") ? db::openSqlite(p.value("sqlite"), "probe")
                                                : db::openPostgres(p.value("postgres"), "probe");
            parametros = CarregaParametrizacaoPeriferico(db, empresa, p.value("estacao"));
        } catch (const db::Error& e) {
            // A database failure ends with status 1, unlike the option errors around it, which
            // give 2.
            falha(e.message());
        }
        // Checked only on the database path, where a workstation may have no parameters recorded;
        // a JSON file is taken as it is.
        if (!parametros.Parametrizado)
            falha(QStringLiteral("workstation \"%1\" has no scale parameters for company %2")
                      .arg(p.value("estacao"), p.value("empresa")));
    } else {
        falha(QStringLiteral("give --params FILE, or --sqlite DIR / --postgres URL with --empresa and --estacao"), 2);
    }

    // A negative limit means no limit. --count 0 is refused below, so zero never has to be given a
    // meaning.
    int limite = -1;
    if (p.isSet("count")) {
        bool ok = false;
        limite = p.value("count").toInt(&ok);
        if (!ok || limite <= 0)
            falha(QStringLiteral("--count must be a positive number"), 2);
    }
    if (p.isSet("seconds")) {
        bool ok = false;
        const double s = p.value("seconds").toDouble(&ok);
        if (!ok || s <= 0)
            falha(QStringLiteral("--seconds must be a positive number"), 2);
        // Fractions are kept to the millisecond: 2.5 gives 2500. The time counts from here, so
        // connecting to the scale uses part of it. quit ends the event loop with status 0.
        QTimer::singleShot(int(s * 1000), &app, &QCoreApplication::quit);
    }

    // What the screens would show in a message box goes to standard error.
    msg::setScript([](const msg::Shown& m) {
        err() << "talmo-scale-probe: " << m.caption << ": " << QString(m.text).replace(u'\r', u' ') << "\n";
        err().flush();
        return QMessageBox::Ok;
    });

    LeituraBalanca leitura;
    // The parameters go in first because the two configuration calls take no arguments and have
    // only the object's own state to work from.
    leitura.setParametros(parametros);
    leitura.ConfiguraBalanca();
    leitura.ConfiguraPacote();

    int linhas = 0;
    // The handler uses main's local variables by reference; they stay alive because main remains
    // inside app.exec() while readings arrive.
    QObject::connect(&leitura, &LeituraBalanca::leituraProcessada, &app, [&](const ResultadoLeitura& r) {
        if (!r.leu)
            return;
        std::printf("peso=%s estavel=%d\n", r.peso.toString().toUtf8().constData(), r.estavel ? 1 : 0);
        // Without the flush, lines sent to a pipe or a file would wait in the buffer instead of
        // appearing reading by reading.
        std::fflush(stdout);
        // With --count 3, the third printed line brings linhas to 3 and ends the probe. exit takes
        // effect only when control returns to the event loop, so the reading is switched off first
        // to keep further lines from being printed.
        if (limite > 0 && ++linhas >= limite) {
            leitura.setAtivo(false);
            QCoreApplication::exit(0);
        }
    });

    QString serial = p.value("serial");
    QString tcp = p.value("tcp");
    // The recorded connection is used only when neither option was given, so a technician can try
    // another port with the same parameters. "I" selects TCP and other values the serial port.
    if (serial.isEmpty() && tcp.isEmpty()) {
        if (parametros.balancaComunicacao == QLatin1String("I"))
            tcp = parametros.balancaIP + QLatin1Char(':') + QString::number(parametros.balancaIpPorta);
        else
            serial = parametros.PortaComunicacao;
    }
    const QString rotina = parametros.TipoRotinaBalanca == QLatin1String("G")
        ? QStringLiteral("generic routine")
        : QStringLiteral("model routine (%1)").arg(parametros.Balanca);
    if (!tcp.isEmpty()) {
        // The last colon separates the port: "balanca:4001" gives dois = 7 and port 4001. With no
        // colon, or with nothing before it, ok stays false and the text is refused.
        const int dois = int(tcp.lastIndexOf(u':'));
        bool ok = false;
        const int porta = dois > 0 ? tcp.mid(dois + 1).toInt(&ok) : 0;
        // The range is checked before the cast to quint16, which would otherwise turn 70000 into
        // 4464.
        if (!ok || porta <= 0 || porta > 65535)
            falha(QStringLiteral("--tcp must be HOST:PORT"), 2);
        QTcpSocket* s = leitura.ssClientBalanca();
        s->connectToHost(tcp.left(dois), quint16(porta));
        // Waits up to five seconds without needing the event loop, which has not started yet.
        if (!s->waitForConnected(5000))
            falha(QStringLiteral("cannot connect to %1: %2").arg(tcp, s->errorString()));
        QObject::connect(s, &QTcpSocket::disconnected, &app, [&] {
            // Texts already received are still handled before leaving.
            QTimer::singleShot(0, &app, [] { falha(QStringLiteral("the scale closed the connection")); });
        });
        err() << "talmo-scale-probe: reading " << tcp << " with the " << rotina << "\n";
    } else if (!serial.isEmpty()) {
        QSerialPort* s = leitura.ComPort();
        // Only the port name is replaced in this copy, so a device given by --serial is still
        // opened with the line settings from the parameters.
        TParametrizacaoPeriferico conexao = parametros;
        conexao.PortaComunicacao = serial;
        Rotinas::AplicaConfiguracaoPorta(s, conexao);
        // The check uses the name that the port object holds after configuration, which may differ
        // from the text given. It comes before the opening so that an unsuitable path is never
        // opened.
        if (!Rotinas::DispositivoSerialAceito(s->portName()))
            falha(QStringLiteral("%1 is not a serial device (a character device under /dev)").arg(serial));
        if (!Rotinas::AbrePortaSerial(s))
            falha(QStringLiteral("cannot open %1 (%2): %3").arg(serial, s->portName(), s->errorString()));
        // Drops bytes buffered before the probe began, so the first line comes from a fresh text.
        // QSerialPort can clear only an open port, hence the place after the opening.
        s->clear();
        QObject::connect(&leitura, &LeituraBalanca::conexaoPerdida, &app,
                         [](const QString& porta) { falha(QStringLiteral("the scale hung up on %1").arg(porta)); });
        err() << "talmo-scale-probe: reading " << serial << " (" << s->portName() << ", " << s->baudRate()
              << " baud) with the " << rotina << "\n";
    } else {
        // Reached when no option was given and the parameters name no serial port either.
        falha(QStringLiteral("no connection: give --serial DEVICE or --tcp HOST:PORT"), 2);
    }
    err().flush();
    return app.exec();
}
