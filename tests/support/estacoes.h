#pragma once
// Several workstations at once, as real processes: a test program starts
// copies of itself as stations ("--estacao NAME ..."), each with its own
// database connection and its own screens, and leads them step by step.
//
// The conductor writes one command per line on a station's standard input;
// the station answers with one JSON object per line on its standard output
// (lines starting with "@estacao "; anything else it prints is ignored).
// Every step waits for the other side's line, never for the clock: the
// time limits below only turn a hung station into a failure.
//
// A station runs its commands from its event loop, so a command may open
// modal screens, answer early with responde() from inside them and leave
// them open: the next command runs inside the innermost screen's loop. A
// station that must stop half-way through a step (a question it is about to
// answer, a save it is about to press) says so with responde() and blocks in
// espera() until the conductor sends the word it waits for.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace estacoes {

// --- The conductor's side -------------------------------------------------------------

class Estacao {
public:
    explicit Estacao(QString nome);
    ~Estacao(); // asks the station to end ("fim"); kills it when it does not
    Estacao(const Estacao&) = delete;
    Estacao& operator=(const Estacao&) = delete;

    // Starts this same program as a station with these arguments after
    // "--estacao NAME"; false (with the reason in erro()) when it cannot run.
    bool inicia(const QStringList& argumentos);

    // One command line (words joined by tabs).
    void envia(const QStringList& comando);
    // The station's next answer; an object with "erro" when it died, hung
    // past limiteMs, or its command failed.
    QJsonObject resposta(int limiteMs = 60000);
    QJsonObject pede(const QStringList& comando, int limiteMs = 60000)
    {
        envia(comando);
        return resposta(limiteMs);
    }

    const QString& nome() const { return m_nome; }
    // What the station printed on its standard error (for a failure's text).
    QString diagnostico();
    QString erro() const { return m_erro; }

private:
    QString m_nome;
    QProcess m_processo;
    QByteArray m_buffer;
    QByteArray m_stderr;
    QString m_erro;
};

// The answers of several stations to one command sent to all of them at
// once (in the order given).
QList<QJsonObject> pedeATodas(const QList<Estacao*>& estacoes, const QStringList& comando, int limiteMs = 60000);

// --- The station's side ---------------------------------------------------------------

// Whether this process was started as a station (argv holds "--estacao").
bool ehEstacao(int argc, char** argv);
// The station's name and the arguments after it.
QString nome();
QStringList argumentos();

// A command receives the words after its name.
using Comando = std::function<void(const QStringList& args)>;

// Reads commands until "fim" (or the end of standard input, when the
// conductor is gone), runs each from the event loop and ends the process
// there, open screens and all; a command that throws is answered with
// "erro", one that never called responde() with {"ok": true}.
int roda(const QMap<QString, Comando>& comandos);

// Answers the command being run (one line).
void responde(const QJsonObject& resposta);
// Whether the command being run has been answered.
bool respondido();
// The command being run is answered later, by another part of the station
// (no {"ok": true} when it returns).
void respondeDepois();
// Blocks until the conductor sends a line whose first word is palavra and
// gives the words after it (the event loop does not run meanwhile: the
// station is stopped at that point of its step).
QStringList espera(const QString& palavra);

// --- A racing writer ------------------------------------------------------------------

// The body of a plain child process that races its peers on the database:
// it waits for the conductor's start line on standard input (3 when the
// input ends first), then runs corrida; a db::Error from it is written to
// standard error and ends the process with 1, else with 0.
int correQuandoLiberado(const std::function<void()>& corrida);

// Runs fn on the next shown window of type T from inside its event loop
// (once it is the active modal window, when it is one).
template <class T> void quandoAbrir(std::function<void(T*)> fn);

namespace detail {
void quandoAbrir(std::function<QWidget*(QWidget*)> tipo, std::function<void(QWidget*)> fn);
}

template <class T> void quandoAbrir(std::function<void(T*)> fn)
{
    detail::quandoAbrir([](QWidget* w) -> QWidget* { return qobject_cast<T*>(w); },
                        [fn](QWidget* w) { fn(static_cast<T*>(w)); });
}

} // namespace estacoes
