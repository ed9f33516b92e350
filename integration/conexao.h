#pragma once
// The webhook connection: sends one JSON document to an endpoint configured
// in TALMO_MAT.INTEGRACAO_API / INTEGRACAO_RECURSO, judges the answer and
// records every exchange in TALMO_MAT.INTEGRACAO_LOG.
//
// The log must outlive a rollback of the operation that caused it, so it is
// written on a connection of its own that commits at once. On the server
// database that connection writes immediately. On the embedded database a
// second connection cannot write while the shared session holds a write
// transaction, so the exchanges are kept in memory and written as soon as
// that transaction ends, committed or rolled back; reads then go through the
// shared session, which never waits on itself.
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>

namespace integracao {
class ConexaoLog;
struct RegistroLog;
} // namespace integracao

class TConexao : public QObject {
    Q_OBJECT
public:
    // Opens the module's own connection (from the hand-over parameters
    // "SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT COMPANY" of the data
    // module; on the embedded database a second connection to the same
    // files). shared is the module's session, where the resource lookups run.
    explicit TConexao(QSqlDatabase shared, QObject* parent = nullptr);
    explicit TConexao(QObject* parent = nullptr); // on session::dataBase()
    ~TConexao() override;

    // The endpoint row read by RequestJson.
    struct TDadosAPI {
        bool encontrado = false;
        qint64 ID_INTEGRACAO_API = 0;
        QString NOME;
        QString URL;     // without one trailing "/"
        QString USUARIO; // trimmed
        QString SENHA;   // trimmed; never logged or shown
    };
    TDadosAPI DadosAPI(const QString& nomeApi);

    // A resource of an endpoint whose NOME contains ANomeApi and whose URL is
    // filled; names compared without regard to case.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static QString RetornaJsonErro(const QString& AMensagem);
    // The word written into IDENTIFICADOR for an operation letter.
    static QString PalavraOperacao(const QString& letra);

    // Sends AJson to URL + "/" + AServico of the endpoint ANomeApi with the
    // HTTP method of the letter AOperacao and logs the exchange under the
    // letter AMetodoLog and the key Aid_integracao. AStatusCode receives the
    // HTTP status or the pseudo-status (10061 refused, 404 any other
    // failure). An HTTP error status comes back as the result; any other
    // failure is logged and raised as integracao::Erro. AIdMensagem, when
    // given, identifies the message to the endpoint (header "webhook-id")
    // and is kept with the log row.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno, const QString& AIdMensagem = {});

    // A log row that cannot be written raises integracao::Erro saying so
    // and why (on the embedded database, where the row waits for the end
    // of the shared session's transaction, through the session's error
    // handler when that transaction ends).
    void GravaLogIntegracao(const QString& servico, const QString& operacao, const QString& mensagem,
                            const QString& nomeApi, const QString& prefixo, const QString& retorno,
                            const QString& jsonEnvio, const QString& chave, int status, const QString& idMensagem = {});

    // Writes a row that outlives the shared session's transaction whatever
    // its outcome (written at once on the own connection, or, on the
    // embedded database, when that transaction ends).
    void GravaRegistroSobrevivente(const integracao::RegistroLog& registro);

    // The event a post of the operation letter AMetodoLog for the key
    // Aid_integracao belongs to ("msg_" and 32 hexadecimal digits): when the
    // latest identified exchange of the resource and key was the same
    // operation, this is that message sent again and keeps its event;
    // otherwise (first post, or another operation came in between, as a
    // reopening between two closings) a new event. The message of one
    // document is the event, "_" and the document's id.
    QString IdEvento(const QString& ANomeApi, const QString& AServico, const QString& Aid_integracao,
                     const QString& AMetodoLog);

    // The own connection (opened on first use on the embedded database).
    QSqlDatabase Conexao();

private:
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico);
    // Reads of the log's own tables: through the shared session where a
    // second connection may wait for it (it never waits on itself), else
    // through the log connection, which does not depend on the shared
    // session staying up (a post delivered while it dropped is still
    // logged).
    template <class F> auto le(F f);

    QSqlDatabase m_shared;
    std::shared_ptr<integracao::ConexaoLog> m_log;
};
