#pragma once
// What every screen test does the same way: a session on a fresh database,
// a window driven once it is shown, typing into a box, finding a component.
// Each screen test keeps only its plant and its cases.
#include "session/messages.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class TDBEdit;
class TF_PesquisaGlobal5;

namespace telas {

// --- Windows shown modally ---------------------------------------------------

// What is done with a window the test's function left open, so a failing
// case never hangs on it.
using Sobra = std::function<void(QWidget*)>;
// Closed, then hidden if it refused.
void fecha(QWidget* w);

struct Opcoes {
    // Only the window that is the active modal one (the screens under it
    // are modal too); false for any top-level window being shown (one that
    // is modal is still driven once it is the active modal one).
    bool modal = true;
    // The window is made the active one first (focus, Tab, a box's exit).
    bool ativa = false;
    Sobra sobra = fecha;
    // The watch ends unused after this long (a window that never came).
    int desisteMs = 10000;
    // Whether the window is ready for the steps, beyond its opening being
    // over (which is always awaited): e.g. a scale's reading cycle not in
    // its wait, which lets events through and would run the steps nested.
    std::function<bool(QWidget*)> pronta;
};

// Runs fn once on the next window shown for which aceita is true, from
// inside its own event loop: the window's Show event arms it and the call
// is queued to the loop the window runs. The flag tells the test fn ran.
std::shared_ptr<bool> quandoMostrada(std::function<bool(QWidget*)> aceita, std::function<void(QWidget*)> fn,
                                     Opcoes opcoes = {});

// The next modal window, whatever it is.
inline std::shared_ptr<bool> quandoModal(std::function<void(QWidget*)> fn, Opcoes opcoes = {})
{
    return quandoMostrada([](QWidget*) { return true; }, std::move(fn), std::move(opcoes));
}

// The next window of class T.
template <class T> std::shared_ptr<bool> quandoTela(std::function<void(T*)> fn, Opcoes opcoes = {})
{
    return quandoMostrada([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                          [fn = std::move(fn)](QWidget* w) { fn(static_cast<T*>(w)); }, std::move(opcoes));
}

// The search dialog; left open, it is cancelled.
std::shared_ptr<bool> quandoPesquisa(std::function<void(TF_PesquisaGlobal5*)> fn);

// Runs f once pronto() holds, looked at whenever the windows change (one is
// shown, hidden, blocked by a modal one or activated) and after each step
// run. Steps are looked at in the order they were given, so a scenario
// across several dialogs is written beforehand, each dialog running its own
// loop.
void quando(std::function<bool()> pronto, std::function<void()> f);

// The active modal window of that name, once it is shown and has the
// keyboard; nullptr before.
QWidget* modalAtiva(const char* nome);
// A step of quando(): fn runs on that window once it is the active modal
// one with the keyboard (its keys reach it).
void quandoAtiva(const char* nome, std::function<void(QWidget*)> fn);

// Forgets every watch and step not yet run (a case's end: what it expected
// and never came must not act on the next case's windows).
void esqueceEsperas();

// --- Components and typing ---------------------------------------------------

// The window's child of that name; the test stops when there is none.
template <class T = QWidget> T* componente(const QWidget& w, const char* nome)
{
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    if (!c)
        qFatal("%s has no %s", qPrintable(w.objectName()), nome);
    return c;
}
template <class T = QWidget> T* componente(const QWidget* w, const char* nome) { return componente<T>(*w, nome); }

// Makes the window the active one (focus and Tab need the keyboard).
void ativa(QWidget* w);
// Replaces the box's text by typing, as a clerk does.
void digita(QLineEdit* e, const QString& texto);
// The same into the window's box, its window made the active one first so
// the box's exit runs when the focus later leaves it; the focus stays.
void digitaEm(QWidget& janela, const char* nome, const QString& texto);
inline void digitaEm(QWidget* janela, const char* nome, const QString& texto) { digitaEm(*janela, nome, texto); }
// Types into the window's box, then puts the focus on the component depois
// (the box's exit runs, as when the clerk clicks into the next one).
void digitaEVaiPara(QWidget& janela, const char* nome, const QString& texto, const char* depois);
// Types into the window's box and leaves it with Tab, so its exit runs.
void digitaESai(QWidget& janela, const char* nome, const QString& texto);
inline void digitaESai(QWidget* janela, const char* nome, const QString& texto) { digitaESai(*janela, nome, texto); }

// Types a cell of the window's grid DBGrid1 in the current row, in the
// column of that title, through its editor, ended with Enter.
void digitaCelula(QWidget* janela, const QString& titulo, const QString& texto);

// Puts entrada into the bound box, pasted or typed, and leaves the box for
// fuga, as a clerk who tries what its column cannot hold. Empty when the box
// refused it as it should (one message naming the field, the typed text
// kept or the paste undone, nothing written into the field); else what went
// wrong. The box shows its field again afterwards.
QString recusaNaCaixa(TDBEdit* caixa, QWidget* fuga, const QString& entrada, bool colada);

// Answers the authorisation login window as that user, the password typed
// and ended with Enter.
void entraComo(QWidget* login, const QString& usuario, const QString& senha);

// Answers the printer setup dialog, which must be the next modal window,
// with a file: raw text, or the graphic printer's PDF when grafica. The
// flag tells the dialog came.
std::shared_ptr<bool> imprimeEmArquivo(const QString& arquivo, bool grafica = false);

// The texts of the messages shown since the log was last cleared.
QStringList mensagens();

// --- The session -------------------------------------------------------------

// A fresh database (the demo plant when demo) under nome as the module's
// session: user TESTE on the embedded engine, the data module attached, the
// company chosen, settings in a folder of the run's own, failures shown as
// error messages and every message answered with Ok (a test sets its own
// script after). Settings go to preferencias when given (a folder the test
// reads), else to one of the run's own. fechaSessao undoes it all.
QSqlDatabase abreSessao(const QString& nome, int empresa, bool demo = false, const QString& preferencias = {},
                        const QString& usuario = QStringLiteral("TESTE"));
void fechaSessao(const QString& nome);

// The part of it a test of the data layer needs: the fresh database under
// nome with the data module attached, user `usuario` on the embedded
// engine; no company chosen, messages and settings left as they are.
// largaSessao frees the data module and drops the database.
QSqlDatabase anexaSessao(const QString& nome, const QString& usuario, bool demo = false);
void largaSessao(const QString& nome);

// The messages of a session without its database: every message answered
// with Ok and a failure of a guarded slot shown as an error message, as the
// user would read it. paraMensagens undoes both.
void respondeMensagens();
void mostraFalhas();
void paraMensagens();

} // namespace telas
