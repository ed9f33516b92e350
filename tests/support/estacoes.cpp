/*
 * Lets a test program start copies of itself as stations and drive them through pipes, with a
 * tab-separated line for each command and a prefixed JSON line for each answer. In the test,
 * Estacao starts the process, waits for its ready answer, then sends commands and reads answers.
 * In the station, ehEstacao must run first, since it stores the name and arguments; roda then
 * starts a reader thread and the event loop. The thread fills a locked queue, from which despacha
 * runs handlers on the main thread and espera takes lines inside a handler. correQuandoLiberado
 * stands apart: it waits for one line and runs one function.
 */
#include "support/estacoes.h"

#include "support/telas.h"

#include "db/core/sql.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QTimer>
#include <QWidget>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace estacoes {

namespace {
// Tells answers from anything else printed on standard output; resposta skips lines without it.
const QByteArray kPrefixo = "@estacao ";

QJsonObject falha(const QString& texto) { return QJsonObject{{QStringLiteral("erro"), texto}}; }
} // namespace

// --- Conductor ------------------------------------------------------------------------

Estacao::Estacao(QString nome) : m_nome(std::move(nome))
{
    // The station is this same executable; the --estacao argument is what makes ehEstacao choose
    // the other role.
    m_processo.setProgram(QCoreApplication::applicationFilePath());
}

// Asks first, by "fim" and by closing the input, either of which ends a station that is reading
// its queue. One still busy after 30 seconds is killed.
Estacao::~Estacao()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    m_processo.write("fim\n");
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(30000)) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

bool Estacao::inicia(const QStringList& argumentos)
{
    m_processo.setArguments(QStringList{QStringLiteral("--estacao"), m_nome} + argumentos);
    m_processo.start();
    if (!m_processo.waitForStarted(30000)) {
        m_erro = m_processo.errorString();
        return false;
    }
    // The first answer is either "pronta" from roda or an "erro" sent before roda was reached,
    // such as a database that did not open.
    const QJsonObject pronta = resposta();
    if (pronta.value(QStringLiteral("pronta")).toBool())
        return true;
    m_erro = pronta.value(QStringLiteral("erro")).toString();
    return false;
}

// Tabs part the words and a newline ends the command, so no word may contain either.
void Estacao::envia(const QStringList& comando)
{
    m_processo.write(comando.join(QLatin1Char('\t')).toUtf8() + '\n');
    m_processo.waitForBytesWritten(30000);
}

// Answers carry no identifier and are taken in order of arrival, so each command sent needs its
// own call. Whole lines beyond the first stay in m_buffer for the next one.
QJsonObject Estacao::resposta(int limiteMs)
{
    QDeadlineTimer limite(limiteMs);
    QElapsedTimer relogio;
    relogio.start();
    auto registra = qScopeGuard([&] {
        if (qEnvironmentVariableIsSet("TALMO_ESTACOES_TEMPOS"))
            qInfo("%s answered in %lld ms", qPrintable(m_nome), relogio.elapsed());
    });
    for (;;) {
        int fim;
        while ((fim = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray linha = m_buffer.left(fim);
            m_buffer.remove(0, fim + 1);
            if (!linha.startsWith(kPrefixo))
                continue; // whatever else the station prints
            QJsonParseError e;
            const QJsonDocument d = QJsonDocument::fromJson(linha.mid(kPrefixo.size()), &e);
            if (!d.isObject())
                return falha(m_nome + QStringLiteral(": unreadable answer: ") + QString::fromUtf8(linha));
            return d.object();
        }
        m_stderr += m_processo.readAllStandardError();
        // A station may answer and exit at once, so its last output is drained and searched before
        // it is reported as ended.
        if (m_processo.state() == QProcess::NotRunning) {
            m_buffer += m_processo.readAllStandardOutput();
            if (m_buffer.contains('\n'))
                continue;
            return falha(m_nome + QStringLiteral(" ended without answering:\n") + diagnostico());
        }
        if (limite.hasExpired())
            return falha(m_nome + QStringLiteral(" did not answer:\n") + diagnostico());
        // Waiting at most a second at a time keeps standard error collected and the end of the
        // process noticed. bytesAvailable covers output that arrived before the wait.
        if (m_processo.waitForReadyRead(int(qMin<qint64>(limite.remainingTime(), 1000))) || m_processo.bytesAvailable())
            m_buffer += m_processo.readAllStandardOutput();
    }
}

QString Estacao::diagnostico()
{
    m_stderr += m_processo.readAllStandardError();
    return QString::fromUtf8(m_stderr.right(6000));
}

// Every command goes out before any answer is awaited, so the stations work at the same time.
// Answer i belongs to station i, and limiteMs applies to each wait in turn, not to the whole.
QList<QJsonObject> pedeATodas(const QList<Estacao*>& estacoes, const QStringList& comando, int limiteMs)
{
    for (Estacao* e : estacoes)
        e->envia(comando);
    QList<QJsonObject> r;
    for (Estacao* e : estacoes)
        r << e->resposta(limiteMs);
    return r;
}

// --- Station --------------------------------------------------------------------------

namespace {

// m guards both linhas and fechada; cv wakes espera when either changes.
struct Entrada {
    std::mutex m;
    std::condition_variable cv;
    std::deque<QString> linhas;
    bool fechada = false;
};
Entrada& entrada()
{
    static Entrada e;
    return e;
}

QString g_nome;
QStringList g_argumentos;
bool g_respondeu = false;
QMap<QString, Comando> g_comandos;

void despacha();

// Reading blocks, so it has its own thread. Each line queues one despacha on the main thread; if
// espera took the line meanwhile, that call may find the queue empty and simply returns.
void leitor()
{
    std::string linha;
    while (std::getline(std::cin, linha)) {
        {
            std::lock_guard l(entrada().m);
            entrada().linhas.push_back(QString::fromStdString(linha));
        }
        entrada().cv.notify_all();
        QMetaObject::invokeMethod(
            qApp, [] { despacha(); }, Qt::QueuedConnection);
    }
    {
        std::lock_guard l(entrada().m);
        // The end of input also queues a despacha, so an idle station notices it and exits.
        entrada().fechada = true;
    }
    entrada().cv.notify_all();
    QMetaObject::invokeMethod(
        qApp, [] { despacha(); }, Qt::QueuedConnection);
}

void despacha()
{
    QString linha;
    {
        // The lock covers only the queue: a handler may call espera, which locks the same mutex.
        std::lock_guard l(entrada().m);
        if (entrada().linhas.empty()) {
            // The conductor is gone: so is the station, whatever screens
            // it had open (their transactions go with the connection).
            if (entrada().fechada) {
                // _Exit does not flush stdio, so pending output would be lost without this.
                std::fflush(stdout);
                std::_Exit(0);
            }
            return;
        }
        linha = entrada().linhas.front();
        entrada().linhas.pop_front();
    }
    QStringList palavras = linha.split(QLatin1Char('\t'));
    const QString nome = palavras.takeFirst();
    if (nome == QLatin1String("fim")) {
        // Windows still open go with the process, as when a gate is switched off.
        std::fflush(stdout);
        std::_Exit(0);
    }
    const auto c = g_comandos.constFind(nome);
    if (c == g_comandos.constEnd()) {
        responde(falha(g_nome + QStringLiteral(": unknown command ") + nome));
        return;
    }
    // A handler that runs an event loop can let another command in before it returns; saving the
    // flag keeps the inner command's answer from counting as the outer one's.
    const bool antes = g_respondeu;
    g_respondeu = false;
    try {
        (*c)(palavras);
        if (!g_respondeu)
            responde(QJsonObject{{QStringLiteral("ok"), true}});
    } catch (const std::exception& e) {
        responde(
            falha(g_nome + QStringLiteral(": ") + nome + QStringLiteral(" failed: ") + QString::fromUtf8(e.what())));
    } catch (...) {
        responde(falha(g_nome + QStringLiteral(": ") + nome + QStringLiteral(" failed")));
    }
    g_respondeu = antes;
}

} // namespace

bool ehEstacao(int argc, char** argv)
{
    // The flag counts only with a name after it: "--estacao a --postgres x" gives the name "a" and
    // the arguments "--postgres" and "x".
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--estacao") == 0) {
            g_nome = QString::fromLocal8Bit(argv[i + 1]);
            g_argumentos.clear();
            for (int j = i + 2; j < argc; ++j)
                g_argumentos << QString::fromLocal8Bit(argv[j]);
            return true;
        }
    return false;
}

QString nome() { return g_nome; }
QStringList argumentos() { return g_argumentos; }

int roda(const QMap<QString, Comando>& comandos)
{
    g_comandos = comandos;
    // Detached because getline may stay blocked until the process ends. Commands that arrive
    // before exec wait in the queue.
    std::thread(leitor).detach();
    responde(QJsonObject{{QStringLiteral("pronta"), true}});
    return QCoreApplication::exec();
}

void responde(const QJsonObject& resposta)
{
    g_respondeu = true;
    // Compact JSON has no line breaks, so an answer is always one line.
    const QByteArray linha = kPrefixo + QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fflush(stdout);
}

bool respondido() { return g_respondeu; }

// Stops despacha from adding its default "ok"; the handler must see that responde is called later,
// or the conductor waits until its limit.
void respondeDepois() { g_respondeu = true; }

// Blocks the calling thread until a line starting with palavra comes, and returns the words after
// it. Other lines keep their place for despacha, but "fim" ends the process at once.
QStringList espera(const QString& palavra)
{
    std::unique_lock l(entrada().m);
    for (;;) {
        for (auto i = entrada().linhas.begin(); i != entrada().linhas.end(); ++i) {
            QStringList palavras = i->split(QLatin1Char('\t'));
            if (palavras.constFirst() == QLatin1String("fim"))
                std::_Exit(0);
            if (palavras.constFirst() == palavra) {
                entrada().linhas.erase(i);
                palavras.removeFirst();
                return palavras;
            }
        }
        if (entrada().fechada) {
            std::_Exit(3);
        }
        // The wait releases the mutex so that leitor can add lines; the whole queue is searched
        // again after each wake, since the new line may be another command.
        entrada().cv.wait(l);
    }
}

namespace detail {

void quandoAbrir(std::function<QWidget*(QWidget*)> tipo, std::function<void(QWidget*)> fn)
{
    // A station's step may wait long for its window, and what fn leaves
    // open stays open for the next commands.
    telas::Opcoes o;
    o.modal = false;
    o.ativa = true;
    o.sobra = nullptr;
    // A full day, 86400000 ms, which still fits an int.
    o.desisteMs = 24 * 3600 * 1000;
    telas::quandoMostrada([tipo = std::move(tipo)](QWidget* w) { return tipo(w) != nullptr; }, std::move(fn),
                          std::move(o));
}

} // namespace detail

// Returns 3 if the input closes before a line comes, 1 after a database error and 0 otherwise. A
// blank line releases it too, because readLine keeps the newline.
int correQuandoLiberado(const std::function<void()>& corrida)
{
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly) || entrada.readLine().isEmpty())
        return 3;
    try {
        corrida();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace estacoes
