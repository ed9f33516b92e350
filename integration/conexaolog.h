#pragma once
// The integration log's own connection and the rows waiting for it.
//
// Shared between the webhook connection and the end-of-transaction hooks that
// write rows queued while the shared session held a write transaction, so the
// connection stays open until the last queued row is written, even when the
// webhook connection that queued it is gone.
#include "db/core/sql.h"
#include "integration/requisicao.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace integracao {

// A log row the database did not take: "Não foi possível gravar o log de
// integração: " and the database's own reason (a lock held too long, a full
// disk, a read-only folder, a lost connection...).
class ErroLog : public Erro {
public:
    explicit ErroLog(const QString& motivo);
};

// One exchange to log, as judged when it happened.
struct RegistroLog {
    QString nomeRecurso; // resource name (case-insensitive match)
    QString servico;     // service path contained in STORED_PROCEDURE
    QString identificador;
    QString chave;
    QString situacao;
    int resolve = 1;        // RESOLVE_INTEGRACAO
    QString ultimaMensagem; // for the resource's ULTIMA_MENSAGEM
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QDateTime quando;        // workstation clock at the exchange
    QString idMensagem;      // the message's identifier, when it had one
    qint64 idRecurso = 0;    // the resource's id, when known (else looked up by name)
    qint64 contingencia = 0; // ID_BREVANTOAPI_CONTINGENCIA, 0 for none
    // A record of a failure that was undone settles nothing and is not
    // the resource's last exchange.
    bool registroApenas = false;
};

struct ParametrosConexao {
    QString servidor; // "SERVER NAME"
    QString usuario;  // "USER NAME"
    QString senha;    // "PASSWORD"; kept in memory only
    int empresa = 1;  // "DEFAULT COMPANY"
};

class ConexaoLog : public std::enable_shared_from_this<ConexaoLog> {
public:
    ConexaoLog(QSqlDatabase shared, ParametrosConexao parametros);
    ~ConexaoLog();
    ConexaoLog(const ConexaoLog&) = delete;
    ConexaoLog& operator=(const ConexaoLog&) = delete;

    // The connection, opened when it is not.
    QSqlDatabase conexao();
    // Runs f on the connection; when f fails because the server dropped the
    // connection, connects again and runs f once more.
    template <class F> auto usa(F f)
    {
        try {
            return f(conexao());
        } catch (const db::Error&) {
            if (viva())
                throw;
            reconecta();
            return f(conexao());
        }
    }
    // Writes one row (and settles the earlier pending ones) and commits.
    // Returns the new row's id, 0 when the resource was not found. Throws
    // ErroLog.
    qint64 escreve(const RegistroLog& registro);
    // Keeps the row until the transaction open on shared ends, committed or
    // rolled back, and then writes every row kept meanwhile in one go; a row
    // that cannot be written then is reported (ErroLog) through the
    // session's error handler.
    void adia(const RegistroLog& registro, QSqlDatabase shared);

private:
    void abre();
    void aposConectar(QSqlDatabase c);
    void escrevePendentes();
    qint64 escreveEm(QSqlDatabase c, const RegistroLog& registro);
    bool viva();
    void reconecta();

    std::vector<RegistroLog> m_pendentes;
    bool m_aguardando = false;
    std::optional<bool> m_comIdMensagem; // the log table has id_mensagem

    QString m_sharedName; // the shared session, by connection name
    ParametrosConexao m_parametros;
    QString m_nome;
};

// Whether a log key goes to the numeric column CHAVE (true, with the value in
// numero) or to CHAVE_CARACTER.
bool chaveNumerica(const QString& chave, qint64* numero = nullptr);

// The first resource named nomeRecurso (any letter case) whose service path
// contains servico; 0 when there is none.
qint64 idRecurso(QSqlDatabase c, const QString& nomeRecurso, const QString& servico);

// The message identifier of the latest identified exchange of the resource
// and key, when that exchange was of the operation identificador; empty
// otherwise (and on a database whose log has no identifiers).
QString ultimaMensagem(QSqlDatabase c, const QString& nomeRecurso, const QString& servico, const QString& chave,
                       const QString& identificador);

} // namespace integracao
