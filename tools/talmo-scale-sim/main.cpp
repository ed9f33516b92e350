// talmo-scale-sim: plays a weighing scale for the workstations' scale
// routines. It sends the texts of one of three formats at a fixed rate over a
// pseudo-terminal (its device path is printed) or a TCP port on 127.0.0.1,
// with a weight that settles, drifts, moves, turns into garbage or stops, as
// commands from the command line, a script file or standard input say.
//
// Formats (1-based positions; S is 'E' when stable, 'M' in motion; the
// weight is a sign (blank or '-') and seven digits holding the weight times
// 10^decimals):
//   generic  STX S sign ddddddd ETX                 (11 characters)
//   toledo   STX S sign ddddddd 000000 CR           (tare digits after the weight)
//   lider    STX sign ddddddd blank S ETX
#include "db/core/decimal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include "platform/platform.h"
#include "tools/ajuda.h"

#include <cmath>
#include <cstdio>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// One parsed command. nome is in lower case, and texto keeps the whole command with its blanks
// reduced, for reports and error messages.
struct Comando {
    QString nome;
    QStringList args;
    QString texto;
};

enum class Formato { Generic, Toledo, Lider };

// Two timers drive the simulation. m_relogio ticks at the text rate, and tique sends one text made
// from the current mode and weight. m_fimComando ends a command that has a duration, and proximo
// then takes the next from the queue. Commands therefore change only the state, and their effect
// shows at the next tick. Everything runs in the event loop's thread, so the state needs no lock.
class Simulador : public QObject {
public:
    // Sets the clock's interval but does not start it; inicia does that. The same seed gives the
    // same sequence of random numbers.
    Simulador(Formato formato, int decimais, double taxa, bool quieto, quint32 semente)
        : m_formato(formato), m_decimais(decimais), m_quieto(quieto), m_rand(semente)
    {
        m_fator = std::pow(10.0, decimais);
        m_relogio.setTimerType(Qt::PreciseTimer);
        connect(&m_relogio, &QTimer::timeout, this, &Simulador::tique);
        defineTaxa(taxa);
        m_fimComando.setSingleShot(true);
        connect(&m_fimComando, &QTimer::timeout, this, &Simulador::proximo);
    }

    bool abrePty()
    {
        if (!m_pty.open()) {
            err() << "talmo-scale-sim: cannot open a pseudo-terminal\n";
            return false;
        }
        // Whatever the reader sends is read and ignored, so it never fills up.
        auto* leitor = new QSocketNotifier(m_pty.descriptor(), QSocketNotifier::Read, this);
        connect(leitor, &QSocketNotifier::activated, this, [this] { m_pty.discardInput(); });
        std::printf("%s\n", qPrintable(m_pty.deviceName()));
        std::fflush(stdout);
        return true;
    }

    // Port 0 lets the system choose a free port, so the number printed is the one the server
    // really got and not the argument.
    bool abreTcp(quint16 porta)
    {
        if (!m_servidor.listen(QHostAddress::LocalHost, porta)) {
            err() << "talmo-scale-sim: cannot listen on 127.0.0.1:" << porta << ": " << m_servidor.errorString()
                  << "\n";
            err().flush();
            return false;
        }
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                // The socket deletes itself after it disconnects. The list holds QPointers, which
                // then turn null, and envia removes them.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                // What a client sends is read and thrown away, so it does not pile up in the
                // socket's buffer.
                connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
                m_clientes << s;
                anuncia(QStringLiteral("client connected"));
            }
        });
        std::printf("127.0.0.1:%u\n", unsigned(m_servidor.serverPort()));
        std::fflush(stdout);
        return true;
    }

    // Replaces whatever runs now by these commands.
    void executa(const QList<Comando>& comandos)
    {
        // What was sent goes on the line before the command is reported, so
        // a reader that waits for the report has every text sent before it.
        for (const QPointer<QTcpSocket>& c : std::as_const(m_clientes))
            if (c)
                c->flush();
        m_fila = comandos;
        // The timer of the replaced command must not fire later, as it would cut short one of the
        // new commands.
        m_fimComando.stop();
        proximo();
    }

    void inicia() { m_relogio.start(); }

    // All or nothing: the first bad command sets erro and gives an empty list. Text with only
    // blanks or comments also gives an empty list but leaves erro alone, so callers must test erro
    // to tell the two apart.
    static QList<Comando> interpreta(const QString& texto, QString* erro)
    {
        QList<Comando> r;
        const QStringList linhas = QString(texto).replace(u';', u'\n').split(u'\n');
        for (QString l : linhas) {
            const int c = int(l.indexOf(u'#'));
            if (c >= 0)
                l.truncate(c);
            const QStringList partes = l.simplified().split(u' ', Qt::SkipEmptyParts);
            if (partes.isEmpty())
                continue;
            Comando cmd{partes[0].toLower(), partes.mid(1), l.simplified()};
            // The least and greatest number of values for a command; "settle" takes a weight and
            // optionally a duration. A new command needs an entry here as well as a branch in
            // proximo.
            static const QHash<QString, QPair<int, int>> aridade = {
                {"weight", {1, 1}}, {"settle", {1, 2}}, {"drift", {1, 2}}, {"motion", {0, 2}}, {"garbage", {0, 1}},
                {"stop", {0, 1}},   {"wait", {1, 1}},   {"rate", {1, 1}},  {"loop", {0, 0}},   {"quit", {0, 0}}};
            if (!aridade.contains(cmd.nome)) {
                *erro = QStringLiteral("unknown command \"%1\"").arg(cmd.nome);
                return {};
            }
            const auto [min, max] = aridade.value(cmd.nome);
            if (cmd.args.size() < min || cmd.args.size() > max) {
                *erro = QStringLiteral("wrong number of values in \"%1\"").arg(cmd.texto);
                return {};
            }
            // Values are checked here so that numero can convert them later without an error path,
            // while the simulation runs.
            for (const QString& a : cmd.args)
                if (!Decimal::parse(a)) {
                    *erro = QStringLiteral("\"%1\" is not a number in \"%2\"").arg(a, cmd.texto);
                    return {};
                }
            r << cmd;
        }
        return r;
    }

private:
    // What tique sends. Only Fixo and Derivando send texts marked stable, besides the last text of
    // Estabilizando; Lixo starts from a stable text and damages it.
    enum class Modo { Parado, Fixo, Estabilizando, Derivando, Movimento, Lixo };

    // A rate of zero or less falls back to 5 per second. The interval is rounded to whole
    // milliseconds and is at least 1: 5 Hz gives 200 ms and 3 Hz gives 333 ms. m_taxa keeps the
    // exact rate, which the drift uses.
    void defineTaxa(double hz)
    {
        m_taxa = hz > 0 ? hz : 5;
        m_relogio.setInterval(qMax(1, int(std::lround(1000.0 / m_taxa))));
    }

    // padrao stands in for a value left out of the command, such as the 2 seconds of "settle 50".
    double numero(const Comando& c, int i, double padrao) const
    {
        return i < c.args.size() ? Decimal::fromString(c.args[i]).toDouble() : padrao;
    }

    // --quiet silences these reports only; error messages are written directly to err().
    void anuncia(const QString& t)
    {
        if (!m_quieto) {
            err() << "talmo-scale-sim: " << t << "\n";
            err().flush();
        }
    }

    // Starts the next command; commands without a duration run at once.
    void proximo()
    {
        m_fimComando.stop();
        while (!m_fila.isEmpty()) {
            const Comando c = m_fila.takeFirst();
            // Recorded before it runs, so a loop command is itself among the commands that it puts
            // back in the queue.
            m_feitos << c;
            anuncia(c.texto);
            // The sign says how the command ends: positive runs for that many seconds, negative
            // runs until replaced, zero goes straight on to the next. "motion 5" gives -1 and
            // "motion 5 3" gives 3.
            const double segundos = c.nome == "settle"      ? numero(c, 1, 2)
                : c.nome == "wait"                          ? numero(c, 0, 0)
                : c.nome == "drift"                         ? numero(c, 1, -1)
                : c.nome == "motion"                        ? numero(c, 1, -1)
                : (c.nome == "garbage" || c.nome == "stop") ? numero(c, 0, -1)
                                                            : 0;
            if (c.nome == "weight") {
                m_peso = numero(c, 0, 0);
                m_modo = Modo::Fixo;
            } else if (c.nome == "settle") {
                // The movement starts from the current weight, even if that was itself in the
                // middle of a movement. The floor of 0.001 keeps tique from dividing by zero for
                // "settle 50 0".
                m_inicio = m_peso;
                m_alvo = numero(c, 0, 0);
                m_duracao = qMax(0.001, segundos);
                m_tempo.start();
                m_modo = Modo::Estabilizando;
            } else if (c.nome == "drift") {
                m_passo = numero(c, 0, 0);
                m_modo = Modo::Derivando;
            } else if (c.nome == "motion") {
                // The centre is fixed when the command starts. tique overwrites m_peso, so
                // swinging around the current weight would let it wander away.
                m_centro = m_peso;
                // The default amplitude is 2% of the weight but at least 1: a weight of 500 swings
                // by up to 10, a weight of 20 by up to 1.
                m_amplitude = numero(c, 0, qMax(1.0, std::abs(m_peso) * 0.02));
                m_modo = Modo::Movimento;
            } else if (c.nome == "garbage") {
                m_modo = Modo::Lixo;
            } else if (c.nome == "stop") {
                m_modo = Modo::Parado;
            } else if (c.nome == "rate") {
                defineTaxa(numero(c, 0, 5));
            } else if (c.nome == "loop") {
                // Puts the started commands back in the queue, this loop included, so the cycle
                // repeats: "weight 10; wait 2; loop" shows 10, waits and finds the same three
                // commands again.
                m_fila = m_feitos;
                m_feitos.clear();
                continue;
            } else if (c.nome == "quit") {
                QCoreApplication::quit();
                return;
            }
            // wait reaches this point without having touched m_modo, so the texts of the command
            // before it go on during the wait.
            if (segundos > 0) {
                m_fimComando.start(int(std::lround(segundos * 1000)));
                return;
            }
            if (segundos < 0)
                return; // runs until another command replaces it
        }
    }

    // Builds one text of the chosen format. With two decimals, 123.45 becomes 12345 and the field
    // " 0012345", so a stable generic text is STX, 'E', that field and ETX, 11 characters in all.
    QByteArray quadro(double peso, bool estavel) const
    {
        qint64 bruto = std::llround(peso * m_fator);
        // The sign is taken after rounding, so -0.4 without decimals is sent as zero with a blank
        // sign.
        const bool negativo = bruto < 0;
        // A value beyond seven digits is held at 9999999, which keeps the field's width and the
        // positions after it.
        bruto = qMin<qint64>(std::llabs(bruto), 9999999);
        const QByteArray campo = QByteArray(negativo ? "-" : " ") + QByteArray::number(bruto).rightJustified(7, '0');
        const char s = estavel ? 'E' : 'M';
        switch (m_formato) {
        // STX is a literal of its own because a hexadecimal escape takes in all the hex digits
        // that follow it: "\x02E" would be the single character 0x2E.
        case Formato::Generic: return "\x02" + QByteArray(1, s) + campo + "\x03";
        case Formato::Toledo: return "\x02" + QByteArray(1, s) + campo + "000000\r";
        case Formato::Lider: return "\x02" + campo + " " + QByteArray(1, s) + "\x03";
        }
        return {};
    }

    // Spoils a text in one of four ways, picked at random. m_peso is not changed, so a later
    // command goes on from the weight before the garbage.
    QByteArray lixo()
    {
        const QByteArray bom = quadro(m_peso, true);
        switch (m_rand.bounded(4)) {
        case 0: { // letters in the weight field
            QByteArray q = bom;
            // Position 4 falls among the seven digits in all three formats, whether the field
            // begins after the status or right after STX.
            q[4] = char('A' + m_rand.bounded(26));
            return q;
        }
        case 1: { // line noise
            QByteArray q;
            // The upper bound is excluded, so these are characters from 32 to 126, without STX,
            // ETX or CR.
            for (int i = 0; i < 8; ++i)
                q += char(m_rand.bounded(32, 127));
            return q;
        }
        case 2: // a text cut short
            // A generic text of 11 characters is cut to 5: STX, the status, the sign and two
            // digits, with no end character.
            return bom.left(bom.size() / 2);
        default: // an end character ahead of the text
            return bom.right(1) + bom;
        }
    }

    void tique()
    {
        QByteArray texto;
        switch (m_modo) {
        case Modo::Parado: return;
        case Modo::Fixo: texto = quadro(m_peso, true); break;
        case Modo::Estabilizando: {
            // The share of the duration already passed, measured by the clock and not by counting
            // ticks, so changing the rate does not change how long the settling takes.
            const double t = m_tempo.elapsed() / (m_duracao * 1000.0);
            // The last step sets the target itself, without noise, and the mode changes so that
            // later ticks repeat it as stable.
            if (t >= 1) {
                m_peso = m_alvo;
                m_modo = Modo::Fixo;
                texto = quadro(m_peso, true);
                break;
            }
            const double delta = m_alvo - m_inicio;
            // Moves fast at first and slows down near the target. From 0 to 100, at t = 0.5 suave
            // is 0.75 and the noise is at most 1 either way, so the weight lies between 74 and 76.
            // The noise fades out as t nears 1.
            const double suave = 1 - (1 - t) * (1 - t);
            const double ruido = (m_rand.generateDouble() - 0.5) * std::abs(delta) * 0.04 * (1 - t);
            m_peso = m_inicio + delta * suave + ruido;
            texto = quadro(m_peso, false);
            break;
        }
        case Modo::Derivando:
            // The step is per second and is shared among the ticks: a step of 2 at 5 texts per
            // second adds 0.4 to each text, which still says stable.
            m_peso += m_passo / m_taxa;
            texto = quadro(m_peso, true);
            break;
        case Modo::Movimento:
            // Draws a new weight between the centre minus and plus the amplitude, independent of
            // the previous one.
            m_peso = m_centro + (m_rand.generateDouble() * 2 - 1) * m_amplitude;
            texto = quadro(m_peso, false);
            break;
        case Modo::Lixo: texto = lixo(); break;
        }
        envia(texto);
    }

    void envia(const QByteArray& texto)
    {
        // Nobody holds the port open: the bytes are lost on the line, as
        // with a real cable, instead of piling up for the next reader.
        m_pty.sendIfListened(texto);
        for (auto it = m_clientes.begin(); it != m_clientes.end();) {
            // The client is gone. erase returns the next position, so the iterator is not advanced
            // here.
            if (!*it) {
                it = m_clientes.erase(it);
                continue;
            }
            (*it)->write(texto);
            ++it;
        }
    }

    Formato m_formato;
    int m_decimais;
    // 10 to the number of decimals; quadro multiplies the weight by it to get the digits.
    double m_fator = 1;
    bool m_quieto;
    QRandomGenerator m_rand;
    QTimer m_relogio;
    QTimer m_fimComando;
    // The exact texts per second, before the rounding to a timer interval.
    double m_taxa = 5;
    platform::PseudoTerminal m_pty;
    QTcpServer m_servidor;
    QList<QPointer<QTcpSocket>> m_clientes;
    QList<Comando> m_fila;
    // The commands started so far, kept for loop.
    QList<Comando> m_feitos;
    Modo m_modo = Modo::Fixo;
    // m_peso is the weight last shown and passes from one command to the next. The others are set
    // when their command starts: m_inicio, m_alvo and m_duracao by settle, m_passo by drift,
    // m_centro and m_amplitude by motion.
    double m_peso = 0, m_inicio = 0, m_alvo = 0, m_duracao = 1, m_passo = 0, m_centro = 0, m_amplitude = 0;
    QElapsedTimer m_tempo;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("talmo-scale-sim");
    QCommandLineParser p;
    p.setApplicationDescription(
        "Simula uma balança num pseudo-terminal (padrão; o caminho do dispositivo é impresso) ou numa porta TCP "
        "de 127.0.0.1 (o endereço é impresso).\n\n"
        "Comandos (separados por ';' ou por linhas; '#' começa um comentário):\n"
        "  weight W            mostra W de imediato, estável\n"
        "  settle W [S]        vai a W em movimento em S segundos (2), depois estável\n"
        "  drift STEP [S]      anda STEP por segundo dizendo-se estável (S segundos, ou até ser substituído)\n"
        "  motion [AMP] [S]    oscila em torno do peso atual até AMP, em movimento\n"
        "  garbage [S]         envia textos malformados\n"
        "  stop [S]            não envia nada\n"
        "  wait S              mantém o estado atual por S segundos\n"
        "  rate HZ             textos por segundo\n"
        "  loop                recomeça os comandos do primeiro\n"
        "  quit                termina o programa\n"
        "Com --stdin, cada linha digitada na entrada padrão substitui o que estiver em curso.\n\n"
        "Formatos (S = 'E' estável, 'M' em movimento; peso = sinal e 7 dígitos de peso x 10^decimais):\n"
        "  generic  STX S sinal ddddddd ETX\n"
        "  toledo   STX S sinal ddddddd 000000 CR\n"
        "  lider    STX sinal ddddddd espaço S ETX");
    const QCommandLineOption pedeAjuda = ajuda::opcaoAjuda();
    const QCommandLineOption pedeVersao = ajuda::opcaoVersao();
    p.addOptions({
        pedeAjuda,
        pedeVersao,
        {"pty", "Serve num pseudo-terminal novo (padrão)."},
        {"tcp", "Serve em 127.0.0.1:<porta> (0 escolhe uma porta livre).", "porta"},
        {"format", "generic, toledo ou lider (padrão generic).", "formato", "generic"},
        {"rate", "Textos por segundo (padrão 5).", "hz", "5"},
        {"decimals", "Casas decimais implícitas nos dígitos do peso (padrão 0).", "n", "0"},
        {"weight", "Peso inicial, estável (padrão 0).", "p", "0"},
        {"script", "Executa os comandos deste arquivo.", "arquivo"},
        {"do", "Executa estes comandos (depois de --script).", "comandos"},
        {"seed", "Semente do movimento e do lixo aleatórios.", "n", "1"},
        {"stdin", "Recebe comandos digitados na entrada padrão; cada linha substitui o que estiver em curso."},
        {"quiet", "Não relata comandos e clientes na saída de erro."},
    });
    if (!p.parse(app.arguments())) {
        err() << "talmo-scale-sim: " << p.errorText() << " (talmo-scale-sim --help mostra as opções)\n";
        return 2;
    }
    if (p.isSet(pedeAjuda)) {
        ajuda::mostra(p, QStringLiteral("talmo-scale-sim"));
        return 0;
    }
    if (p.isSet(pedeVersao)) {
        ajuda::mostraVersao("talmo-scale-sim");
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        err() << "talmo-scale-sim: argumento inesperado '" << p.positionalArguments().first() << "'\n";
        return 2;
    }

    const QString nomeFormato = p.value("format").toLower();
    Formato formato;
    if (nomeFormato == "generic")
        formato = Formato::Generic;
    else if (nomeFormato == "toledo")
        formato = Formato::Toledo;
    else if (nomeFormato == "lider")
        formato = Formato::Lider;
    else {
        err() << "talmo-scale-sim: unknown format \"" << nomeFormato << "\"\n";
        return 2;
    }
    bool ok = false;
    const double taxa = p.value("rate").toDouble(&ok);
    const int decimais = p.value("decimals").toInt();
    // Six decimals at most leave one of the seven digits for the whole part, so the largest weight
    // is then 9.999999.
    if (!ok || taxa <= 0 || decimais < 0 || decimais > 6) {
        err() << "talmo-scale-sim: invalid --rate or --decimals\n";
        return 2;
    }
    // The initial weight becomes the first command, so it gets the same number check as the rest
    // and is set before the script and --do, which follow in that order. The line breaks between
    // the parts keep a comment at the end of one from swallowing the next.
    QString comandos = QStringLiteral("weight ") + p.value("weight");
    if (p.isSet("script")) {
        QFile f(p.value("script"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err() << "talmo-scale-sim: cannot read " << f.fileName() << "\n";
            return 2;
        }
        comandos += QLatin1Char('\n') + QString::fromUtf8(f.readAll());
    }
    if (p.isSet("do"))
        comandos += QLatin1Char('\n') + p.value("do");
    QString erro;
    // Everything is parsed before a terminal or port is opened, so a bad script ends with status 2
    // and no address printed.
    const QList<Comando> lista = Simulador::interpreta(comandos, &erro);
    if (!erro.isEmpty()) {
        err() << "talmo-scale-sim: " << erro << "\n";
        return 2;
    }

    Simulador sim(formato, decimais, taxa, p.isSet("quiet"), p.value("seed").toUInt());
    if (p.isSet("tcp")) {
        if (!sim.abreTcp(quint16(p.value("tcp").toUInt())))
            return 1;
    } else if (!sim.abrePty()) {
        return 1;
    }

    // Standard input, when asked for: each line replaces what runs.
    QSocketNotifier entrada(platform::standardInputDescriptor(), QSocketNotifier::Read);
    // A notifier is enabled when created. It is switched off before the event loop runs unless
    // --stdin was given, so standard input is otherwise left unread.
    entrada.setEnabled(p.isSet("stdin"));
    // Holds the start of a line whose end has not arrived. After "weight 5\nsto" the first command
    // runs and "sto" waits here for the next block.
    QByteArray pendente;
    QObject::connect(&entrada, &QSocketNotifier::activated, &sim, [&] {
        char bloco[4096];
        const qint64 n = platform::readStandardInput(bloco, sizeof bloco);
        if (n <= 0) {
            entrada.setEnabled(false); // end of input: the commands go on
            return;
        }
        pendente.append(bloco, n);
        qsizetype fim;
        while ((fim = pendente.indexOf('\n')) >= 0) {
            // Decoded only once the line is complete, so a UTF-8 character split between two
            // blocks is put together first.
            const QString linha = QString::fromUtf8(pendente.left(fim));
            pendente.remove(0, fim + 1);
            QString e;
            // A line with an error is reported, and an empty line does nothing; in both cases the
            // running commands go on undisturbed.
            const auto c = Simulador::interpreta(linha, &e);
            if (!e.isEmpty())
                err() << "talmo-scale-sim: " << e << "\n";
            else if (!c.isEmpty())
                sim.executa(c);
            err().flush();
        }
    });

    // The commands come before the clock, so the first tick already sends what the first of them
    // asked for.
    sim.executa(lista);
    sim.inicia();
    return app.exec();
}
