/*
 * Turns three database flags into the session's rights, and refuses a barred action with its
 * message and the abort of msg::fail.
 */
#include "forms/base/direitos.h"

#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/messages.h"

TDireitos TDireitos::LeDireitos()
{
    const QSqlDatabase db = session::dataBase();
    TDireitos d;
    // Only a result of exactly 1 bars the action; any other number leaves it allowed.
    d.NO_Insert = routines::getNoInsert(db) == 1;
    d.NO_Update = routines::getNoUpdate(db) == 1;
    d.NO_Delete = routines::getNoDelete(db) == 1;
    return d;
}

bool TDireitos::barrado(Acao acao) const
{
    switch (acao) {
    case Incluir: return NO_Insert;
    case Alterar: return NO_Update;
    case Excluir: return NO_Delete;
    }
    // A value outside the enum counts as barred, and mensagem gives it an empty text.
    return true;
}

void TDireitos::verifica(Acao acao) const
{
    if (barrado(acao))
        recusa(acao);
}

void TDireitos::recusa(Acao acao) { msg::fail(mensagem(acao)); }

QString TDireitos::mensagem(Acao acao)
{
    switch (acao) {
    case Incluir: return tr("Usuário sem permissão para incluir registros.");
    case Alterar: return tr("Usuário sem permissão para alterar registros.");
    case Excluir: return tr("Usuário sem permissão para excluir registros.");
    }
    return {};
}
