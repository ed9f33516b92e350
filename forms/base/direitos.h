#pragma once
// The session user's insert / update / delete rights and the one place that
// refuses a barred action.
//
// Every base form reads the rights through TDireitos::LeDireitos() and runs
// every path to an action (its button, its menu item and shortcut, a
// double-click, a save the screen runs by itself) through verifica(), so a
// barred action is refused the same way whichever way it is reached:
// the message, then the silent abort (msg::fail).
#include <QCoreApplication>
#include <QString>

class TDireitos {
    Q_DECLARE_TR_FUNCTIONS(TDireitos)
public:
    enum Acao { Incluir, Alterar, Excluir };

    // true: the session may not do it.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The rights of the session's user, read now from the database.
    static TDireitos LeDireitos();

    bool barrado(Acao acao) const;
    // Refuses the action when it is barred; returns when it is allowed.
    void verifica(Acao acao) const;
    // Shows the action's refusal and aborts silently.
    [[noreturn]] static void recusa(Acao acao);
    // The refusal's text, in the interface language.
    static QString mensagem(Acao acao);
};
