#pragma once
// The plant database's routines, implemented by this project. Every caller
// goes through this interface; each routine runs on the connection it is
// given and inside the transaction open there (joining it, never ending it).
// Failures throw db::Error with a readable message.
#include "db/core/decimal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace routines {

// --- Session ---------------------------------------------------------------
// TALMO.SET_NLS_PARAMETERS: nothing to do on these backends (values are bound
// typed and formatted in C++); kept so callers read as the plant expects.
void setNlsParameters(QSqlDatabase db);
// TALMO.PKG_TALMO.SET_EMPRESA / GET_EMPRESA.
void setEmpresa(QSqlDatabase db, int empresa);
int getEmpresa(QSqlDatabase db);

// TALMO.PKG_TALMO.GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE for the
// session's user: 1 = barred, 0 = allowed (also when no row exists).
int getNoInsert(QSqlDatabase db);
int getNoUpdate(QSqlDatabase db);
int getNoDelete(QSqlDatabase db);

// TALMO.PERMISSAO_EMPRESA: 1 when the session's user may work on the company.
int permissaoEmpresa(QSqlDatabase db, int empresa);
// The same test as an SQL condition on a company-code expression, for
// queries that filter many rows at once.
QString permissaoEmpresaSql(const QString& empresaExpr);

// --- Messages --------------------------------------------------------------
// TALMO.PKG_ERRO.MENSAGEM_ERRO: the text shown to the user for an error
// message; the raw text when nothing matches.
QString mensagemErro(QSqlDatabase db, const QString& message);

// TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA / ZERA_INCONSISTENCIA.
void gravaInconsistencia(QSqlDatabase db);
void zeraInconsistencia(QSqlDatabase db);

// --- Pure helpers (also SQL-callable, see db/core/sqlfunctions.h) ------------
// TALMO.HORAS(TALMO.DIFERENCA_DATA_HORA(later, earlier)).
Decimal horas(const QDateTime& later, const QDateTime& earlier);
// TALMO.SO_NUMERO.
QString soNumero(const QString& text);

// --- Purchase orders ---------------------------------------------------------
// TALMO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO / LOTES, as SQL
// expressions over a situation-code / order-id expression (used inside the
// receiving list's query), and as plain calls.
QString descricaoSituacaoSql(const QString& situacaoExpr);
QString lotesSql(QSqlDatabase db, const QString& idOrdemExpr);
QString descricaoSituacao(QSqlDatabase db, const QString& situacao);
QString lotes(QSqlDatabase db, qint64 idOrdemCompraGado);

// TALMO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL:
// tipo 'T' (dirt road) or 'A' (paved); null when not recorded.
QString distanciaPropriedadeRuralSql(const QString& idPropriedadeExpr, const QString& empresaExpr, QChar tipo);
QVariant distanciaPropriedadeRural(QSqlDatabase db, qint64 idPropriedade, int empresa, QChar tipo);

// --- Receiving ---------------------------------------------------------------
// TALMO_PEC.PKG_RECEBIMENTO_GADO.FECHAR_REABRIR_RECEBIMENTO_OC, operacao 'F'
// (close) or 'R' (reopen). Refusals throw db::Error with a readable text.
void fecharReabrirRecebimentoOc(QSqlDatabase db, qint64 idOrdemCompraGado, QChar operacao);
// TALMO_PEC.PKG_ITEM_RECEBIMENTO_GADO.INSERIR_ITENS_AUTOMATICO.
void inserirItensAutomatico(QSqlDatabase db, qint64 idOrdemCompraGado, qint64 idRecebimentoGado);
// TALMO_PEC.PKG_NOTA_FISCAL_PRODUTOR.INSERIR_ITENS_NOTA_AUTOMATICO.
void inserirItensNotaAutomatico(QSqlDatabase db, qint64 idRecebimentoGado, qint64 idNotaFiscalProdutor);

// --- Scale -------------------------------------------------------------------
// TALMO_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA.
void setarPortaSerialBalanca(QSqlDatabase db, qint64 idParametroBalancaItem, const QString& porta);

// --- Integration -------------------------------------------------------------
// TALMO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG: one log row per call, in the
// caller's transaction. Numeric keys go to CHAVE, other keys to
// CHAVE_CARACTER; a contingency id of 0 is stored as null.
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
};
qint64 inserirLog(QSqlDatabase db, const LogEntry& entry);

// The procedures that TALMO_MAT.INTEGRACAO_RECURSO.STORED_PROCEDURE may name.
// Only procedures known to this registry can run; an unknown name throws
// db::Error naming it, and nothing typed by anyone is ever run as SQL.
// args: the key and the operation letter (I/U/D), and an extra value for
// some resources.
bool isKnownProcedure(const QString& name);
void executaProcedimento(QSqlDatabase db, const QString& name, const QStringList& args);

// Next value of a sequence ("talmo_pec.sq_recebimento_gado", any letter
// case). Throws db::Error "Sequence <name> não existe!" when unknown.
qint64 nextval(QSqlDatabase db, const QString& sequence);

} // namespace routines
