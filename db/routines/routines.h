#pragma once
// The plant database's routines, implemented by this project. Every caller
// goes through this interface; each routine runs on the connection it is
// given and inside the transaction open there (joining it, never ending it).
// Failures throw db::Error with a readable message.
#include "db/core/decimal.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace routines {

// --- Session ---------------------------------------------------------------
// TALMO.SET_NLS_PARAMETERS: nothing to do on these backends (values are bound
// typed and formatted in C++); kept so callers read as the plant expects.
void setNlsParameters(QSqlDatabase db);
// TALMO.PKG_TALMO.SET_EMPRESA / GET_EMPRESA.
void setEmpresa(QSqlDatabase db, int empresa);
int getEmpresa(QSqlDatabase db);

// The hand-over rows of talmo.talmo_session (NAME "*BDE*" + parameter,
// C_VALUE, in N_VALUE order) as (NAME, C_VALUE) pairs, deleted once read,
// in one piece of work that joins a transaction open on db. On the server
// database a session reads and deletes only the rows its own backend wrote,
// and deletes the hand-over rows of backends that no longer exist: rows
// another session committed are never used, and none stays at rest once its
// writer is gone. The embedded database is the workstation's own: every row
// is read and deleted.
QList<QPair<QString, QString>> takeHandOverRows(QSqlDatabase db);

// TALMO.PKG_TALMO.GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE for the
// session's user: 1 = barred, 0 = allowed (also when no row exists).
// Rights live in talmo.usuario_direito, one row per user (upper case).
int getNoInsert(QSqlDatabase db);
int getNoUpdate(QSqlDatabase db);
int getNoDelete(QSqlDatabase db);

// TALMO.PERMISSAO_EMPRESA: 1 when the session's user may work on the company.
// A user without any row in talmo.usuario_empresa may work on every company;
// a user with rows only on those listed.
int permissaoEmpresa(QSqlDatabase db, int empresa);
// The same test as an SQL condition on a company-code expression, for
// queries that filter many rows at once.
QString permissaoEmpresaSql(const QString& empresaExpr);

// --- Messages --------------------------------------------------------------
// TALMO.PKG_ERRO.MENSAGEM_ERRO: the text shown to the user for an error
// message; the raw text when nothing matches. Texts live in
// talmo.mensagem_erro: the first row (by id) whose PADRAO occurs in the raw
// message, letter case ignored.
QString mensagemErro(QSqlDatabase db, const QString& message);

// TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA / ZERA_INCONSISTENCIA.
// The accounting integration that records inconsistencies lives outside this
// system and writes talmo_fis.inconsistencia_contabilizacao itself, so both
// have no work of their own here; callers still run them where the plant
// expects them (the error dialog deletes the rows after ZERA).
void gravaInconsistencia(QSqlDatabase db);
void zeraInconsistencia(QSqlDatabase db);

// --- Pure helpers (also SQL-callable, see db/core/sqlfunctions.h) ------------
// TALMO.HORAS(TALMO.DIFERENCA_DATA_HORA(later, earlier)): whole seconds,
// partial minutes dropped; 2 h 30 min -> 2.30.
Decimal horas(const QDateTime& later, const QDateTime& earlier);
// TALMO.SO_NUMERO.
QString soNumero(const QString& text);

// --- Purchase orders ---------------------------------------------------------
// TALMO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO / LOTES, as SQL
// expressions over a situation-code / order-id expression (used inside the
// receiving list's query), and as plain calls. An unknown situation has no
// description (null); the lots are the order's distinct lot numbers in
// ascending order separated by ",", null when the order has none.
QString descricaoSituacaoSql(const QString& situacaoExpr);
QString lotesSql(const QString& idOrdemExpr);
QString descricaoSituacao(QSqlDatabase db, const QString& situacao);
QString lotes(QSqlDatabase db, qint64 idOrdemCompraGado);

// TALMO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL:
// tipo 'T' (dirt road) or 'A' (paved); null when not recorded. Another tipo
// throws db::Error.
QString distanciaPropriedadeRuralSql(const QString& idPropriedadeExpr, const QString& empresaExpr, QChar tipo);
QVariant distanciaPropriedadeRural(QSqlDatabase db, qint64 idPropriedade, int empresa, QChar tipo);

// --- Receiving ---------------------------------------------------------------
// TALMO_PEC.PKG_RECEBIMENTO_GADO.FECHAR_REABRIR_RECEBIMENTO_OC, operacao 'F'
// (close) or 'R' (reopen). Closing stamps every open receipt of the order
// with the server time and the session's user; reopening clears them.
// Refusals throw db::Error with a readable text: unknown operation or order,
// closing an order whose receipts are all closed already, reopening an order
// with nothing closed or with a closed slaughter lot.
void fecharReabrirRecebimentoOc(QSqlDatabase db, qint64 idOrdemCompraGado, QChar operacao);

// The states of a purchase order that decide what may still be written of
// it, read after taking the order's lock inside the transaction open on db
// (the caller's): on a server the order's row is locked until that
// transaction ends, so two writers of one order take turns; on the embedded
// folder the write transaction already holds the folder's lock. Outside a
// transaction the states are only read (nothing to hold a lock for).
// Throws db::Error when the order does not exist.
struct EstadoOrdemCompra {
    qint64 recebimentos = 0; // receipts of the order
    qint64 fechados = 0;     // of those, with DATA_FECHAMENTO
    bool acertoFechado = false;
    bool escalaFechada = false;
    // The receiving is closed as far as writes go: any receipt is closed.
    bool recebimentoFechado() const { return fechados > 0; }
};
EstadoOrdemCompra travaOrdemCompra(QSqlDatabase db, qint64 idOrdemCompraGado);
// Inside the transaction open on db: takes the order's lock and raises the
// closing procedure's refusal ('F': already closed; 'R': not closed, or a
// closed slaughter lot) before anything of the closing runs.
void verificaFecharReabrirRecebimentoOc(QSqlDatabase db, qint64 idOrdemCompraGado, QChar operacao);
// Inside the transaction open on db: locks the receipt item's row, then
// stores as its head count the sum of its animal weighings (1 when it has
// none) and returns it. Two gates weighing into one item take turns, so the
// stored count is always the sum of the rows.
qint64 recontaQuantidadeItem(QSqlDatabase db, qint64 idItemRecebimentoGado);
// TALMO_PEC.PKG_ITEM_RECEBIMENTO_GADO.INSERIR_ITENS_AUTOMATICO: one item per
// species of the order, with the heads of that species still to receive (the
// order's heads less those on the order's other receipts); species with
// nothing left are skipped. Does nothing when the receipt already has items.
void inserirItensAutomatico(QSqlDatabase db, qint64 idOrdemCompraGado, qint64 idRecebimentoGado);
// TALMO_PEC.PKG_NOTA_FISCAL_PRODUTOR.INSERIR_ITENS_NOTA_AUTOMATICO: one
// invoice item per species received, with the heads received and no value
// (the user prices them). Receipt id 0 (an invoice of the whole order) takes
// every receipt of the invoice's order. Does nothing when the invoice
// already has items.
void inserirItensNotaAutomatico(QSqlDatabase db, qint64 idRecebimentoGado, qint64 idNotaFiscalProdutor);

// --- Scale -------------------------------------------------------------------
// TALMO_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA. Throws when
// the scale item does not exist.
void setarPortaSerialBalanca(QSqlDatabase db, qint64 idParametroBalancaItem, const QString& porta);

// --- Integration -------------------------------------------------------------
// TALMO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG: one log row per call, in the
// caller's transaction, stamped with the server time. Numeric keys go to
// CHAVE, other keys to CHAVE_CARACTER; a contingency id of 0 is stored as
// null. "Falha na Execução" and "Offline" rows stay pending
// (RESOLVE_INTEGRACAO = 1). A successful row ("Executada", "Resolvido") or
// resolvePendencia = 1 settles pending rows of the same resource and key
// that it supersedes: a new operation settles every earlier pending row of
// the same identifier; a re-run of a logged row (idLogRelancado) settles
// only the rows queued up to that row, whatever their operation, and never
// a later one, which still has to be replayed after it. Returns the new
// row's id.
struct LogEntry {
    qint64 idIntegracaoRecurso = 0;
    QString identificador;
    QString chave;
    QString situacao;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    int resolvePendencia = 0;
    qint64 idBrevantoApiContingencia = 0;
    qint64 idLogRelancado = 0; // the log row this exchange re-runs, 0 for a new operation
};
qint64 inserirLog(QSqlDatabase db, const LogEntry& entry);

// The procedures that TALMO_MAT.INTEGRACAO_RECURSO.STORED_PROCEDURE may name.
// Only procedures known to this registry can run; an unknown name throws
// db::Error naming it, and nothing typed by anyone is ever run as SQL.
// args: the key and the operation letter (I/U/D), and an extra value for
// some resources.
//
// Known procedures:
//   TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS (key, I/U/D)
//     queues the receiving for the outside ERP: a pending row
//     (RESOLVE_INTEGRACAO = 1, "Integração Pendente (Servidor)") in
//     TALMO_MAT.INTEGRACAO_LOG for the resource naming the procedure, with
//     the key, the operation word ("INCLUSÃO", "ALTERAÇÃO", "EXCLUSÃO") and
//     {"chave": key, "operacao": letter} as the JSON sent. The ERP's
//     connector reads the pending rows and settles them.
// A failing procedure leaves the caller's open transaction usable (its own
// work is undone to a savepoint).
bool isKnownProcedure(const QString& name);
QStringList knownProcedures();
void executaProcedimento(QSqlDatabase db, const QString& name, const QStringList& args);

// Next value of a sequence ("talmo_pec.sq_recebimento_gado", any letter
// case). Throws db::Error "Sequence <name> não existe!" when unknown.
qint64 nextval(QSqlDatabase db, const QString& sequence);
// The sequences the module reads, lower case.
const QStringList& sequenceNames();

// --- Database users ----------------------------------------------------------
// User names are case-insensitive as on the plant database: letters, digits
// and '_' only. On PostgreSQL a user is a login role (lower case) that is a
// member of talmo_user; on SQLite a row of talmo.usuario_sistema (upper
// case) holding a salted password hash.

// The role every module user belongs to on PostgreSQL.
QString userRole();

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", PBKDF2-HMAC-SHA256
// with a random 16-byte salt.
QString hashPassword(const QString& password);
QString hashPassword(const QString& password, const QByteArray& salt, int iterations);
// Whether password matches a hash made by hashPassword (false for anything
// malformed); compares in constant time.
bool passwordMatches(const QString& password, const QString& stored);

// Creates the user, or sets a new password when it exists (a locked user
// stays locked). Throws db::Error; the password never appears
// in a message or a statement kept by an error.
void createUser(QSqlDatabase db, const QString& name, const QString& password);
// Removes the user (nothing when it does not exist).
void dropUser(QSqlDatabase db, const QString& name);
// Whether the database accepts these credentials: on PostgreSQL a new
// connection to the same database is tried with them (and closed); on SQLite
// the hash is checked and the user must be active. Never throws; an empty
// password is always refused. db's session is not touched.
bool verifyCredentials(QSqlDatabase db, const QString& user, const QString& password);

} // namespace routines
