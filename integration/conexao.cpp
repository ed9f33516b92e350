/*
 * Sends JSON to endpoints registered in the database, judges the answer and records the exchange
 * in a log meant to survive a rollback by the caller. RequestJson drives the sequence: it reads
 * the endpoint, sends, checks the answer, and hands the outcome to GravaLogIntegracao, which turns
 * the status into a situation text and passes the record to GravaRegistroSobrevivente. Two
 * connections are in play, the session's shared one and the log's own; which of them reads, and
 * when the log is written, depends on whether the database engine allows concurrent writers.
 */
#include "integration/conexao.h"

#include "db/core/clock.h"
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/transaction.h"
#include "integration/conexaolog.h"
#include "integration/logging.h"
#include "integration/requisicao.h"
#include "session/datamodule.h"

#include <QUuid>

using nlohmann::ordered_json;

namespace {

// Without a session module the parameters stay at their defaults. The user name and password are
// taken from the same source, both from the parameter table or both from the shared connection, so
// a login is never mixed from two places.
integracao::ParametrosConexao parametrosDaSessao(const QSqlDatabase& shared)
{
    integracao::ParametrosConexao p;
    if (!DataModule_Library)
        return p;
    p.servidor = DataModule_Library->Param(QStringLiteral("SERVER NAME"));
    if (DataModule_Library->HasParam(QStringLiteral("PASSWORD"))) {
        p.usuario = DataModule_Library->Param(QStringLiteral("USER NAME"));
        p.senha = DataModule_Library->Param(QStringLiteral("PASSWORD"));
    } else {
        // A host that keeps its password off the hand-over table: the login
        // of the connection it shares with the module, as Qt keeps it.
        p.usuario = shared.userName();
        p.senha = shared.password();
    }
    bool ok = false;
    const int empresa = DataModule_Library->Param(QStringLiteral("DEFAULT COMPANY")).trimmed().toInt(&ok);
    // A company that is missing or not a number becomes 1: " 3 " gives 3, an empty text gives 1.
    p.empresa = ok ? empresa : 1;
    return p;
}

// The project's own exceptions carry their text as a QString and are asked first; what() is the
// fallback for other types and is read as UTF-8.
QString textoDoErro(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const integracao::Erro*>(&e))
        return erro->mensagem();
    if (const auto* erro = dynamic_cast<const db::Error*>(&e))
        return erro->message();
    return QString::fromUtf8(e.what());
}

constexpr text::Literal kErroJsonForaDoPadrao(u"Atenção Json fora do padrão esperado pelo Brevanto ERP! "
                                              "Campos esperados: status e message, por favor verifique!");

} // namespace

TConexao::TConexao(QSqlDatabase shared, QObject* parent)
    : QObject(parent), m_shared(shared),
      m_log(std::make_shared<integracao::ConexaoLog>(shared, parametrosDaSessao(shared)))
{
    setObjectName(QStringLiteral("Conexao"));
    // Where a second connection would wait for the shared session's write
    // transaction, it is opened when it first writes, which is never while
    // that transaction is open.
    if (db::engine(m_shared).concurrentWriters())
        m_log->conexao();
}

TConexao::TConexao(QObject* parent) : TConexao(session::dataBase(), parent) { }

TConexao::~TConexao() = default;

// This is the log's connection, not the shared one: work done on it lies outside the transaction
// of the shared session.
QSqlDatabase TConexao::Conexao() { return m_log->conexao(); }

// Runs a read on the log connection where the engine allows concurrent writers, and on the shared
// one elsewhere. A reader must not count on seeing changes the shared session has not committed
// yet, since that depends on the engine. The return type is deduced, so this definition has to
// stay above its first use.
template <class F> auto TConexao::le(F f)
{
    return db::engine(m_shared).concurrentWriters() ? m_log->usa(f) : f(m_shared);
}

// The name must match in full apart from case, and the lowest id wins among duplicates. When there
// is no row the result comes back with encontrado unset, which RequestJson tests.
TConexao::TDadosAPI TConexao::DadosAPI(const QString& nomeApi)
{
    auto ler = [&](QSqlDatabase c) {
        TDadosAPI d;
        db::Query q(c,
                    QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA "
                                   "FROM talmo_mat.integracao_api WHERE UPPER(NOME) = :nome_api "
                                   "ORDER BY ID_INTEGRACAO_API"));
        q.exec({{QStringLiteral("nome_api"), nomeApi.toUpper()}});
        if (!q.next())
            return d;
        d.encontrado = true;
        d.ID_INTEGRACAO_API = q.value(0).toLongLong();
        d.NOME = q.value(1).toString();
        d.URL = q.value(2).toString();
        if (d.URL.endsWith(u'/'))
            d.URL.chop(1);
        d.USUARIO = q.value(3).toString().trimmed();
        d.SENHA = q.value(4).toString().trimmed();
        return d;
    };
    return le(ler);
}

// Unlike DadosAPI, this accepts an endpoint whose name merely contains ANomeApi. An endpoint
// without a URL counts as disabled.
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso)
{
    return db::exists(m_shared,
                      QStringLiteral("SELECT 1 FROM talmo_mat.integracao_recurso ir "
                                     "JOIN talmo_mat.integracao_api ia ON ia.ID_INTEGRACAO_API = ir.ID_INTEGRACAO_API "
                                     "WHERE UPPER(ir.NOME_RECURSO) = UPPER(:nome_recurso) "
                                     "AND UPPER(ia.NOME) LIKE '%' || UPPER(:nome_api) || '%' "
                                     "AND ia.URL IS NOT NULL"),
                      {{QStringLiteral("nome_recurso"), ANomeRecurso}, {QStringLiteral("nome_api"), ANomeApi}});
}

// Maps a resource name to its service; RetornaNomeRecurso does the reverse. Both return their
// input when nothing is registered, so callers get a usable name either way, and both take the
// lowest resource id when several match.
QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso)
{
    const QVariant v = db::selectValue(
        m_shared,
        QStringLiteral("SELECT ir.STORED_PROCEDURE FROM talmo_mat.integracao_recurso ir "
                       "JOIN talmo_mat.integracao_api ia ON ia.ID_INTEGRACAO_API = ir.ID_INTEGRACAO_API "
                       "WHERE UPPER(ir.NOME_RECURSO) = UPPER(:nome_recurso) "
                       "AND UPPER(ia.NOME) LIKE '%' || UPPER(:nome_api) || '%' "
                       "AND ia.URL IS NOT NULL AND ir.STORED_PROCEDURE IS NOT NULL "
                       "ORDER BY ir.ID_INTEGRACAO_RECURSO"),
        {{QStringLiteral("nome_recurso"), ANomeRecurso}, {QStringLiteral("nome_api"), ANomeApi}});
    return v.isNull() ? ANomeRecurso : v.toString();
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico)
{
    const QVariant v = le([&](QSqlDatabase c) {
        return db::selectValue(
            c,
            QStringLiteral("SELECT ir.NOME_RECURSO FROM talmo_mat.integracao_recurso ir "
                           "JOIN talmo_mat.integracao_api ia ON ia.ID_INTEGRACAO_API = ir.ID_INTEGRACAO_API "
                           "WHERE UPPER(ir.STORED_PROCEDURE) = UPPER(:servico) "
                           "AND UPPER(ia.NOME) LIKE '%' || UPPER(:nome_api) || '%' "
                           "AND ia.URL IS NOT NULL AND ir.NOME_RECURSO IS NOT NULL "
                           "ORDER BY ir.ID_INTEGRACAO_RECURSO"),
            {{QStringLiteral("servico"), AServico}, {QStringLiteral("nome_api"), ANomeApi}});
    });
    return v.isNull() ? AServico : v.toString();
}

// Repeats of the same operation on the same record share one event id, so that they can be
// recognised as one event. The search uses the word from PalavraOperacao, the same word the log
// identifier is built with, so the two must stay in step.
QString TConexao::IdEvento(const QString& ANomeApi, const QString& AServico, const QString& Aid_integracao,
                           const QString& AMetodoLog)
{
    const QString nomeRecurso = RetornaNomeRecurso(ANomeApi, AServico);
    const QString anterior = le([&](QSqlDatabase c) {
        return integracao::ultimaMensagem(c, nomeRecurso, AServico, Aid_integracao, PalavraOperacao(AMetodoLog));
    });
    // Cuts the suffix after the last underscore: "msg_ab12_2" gives "msg_ab12".
    if (!anterior.isEmpty())
        return anterior.left(anterior.lastIndexOf(u'_'));
    // Id128 yields 32 hexadecimal digits without braces or dashes, so the only underscore in a new
    // id is the one after "msg".
    return QStringLiteral("msg_") + QUuid::createUuid().toString(QUuid::Id128);
}

QString TConexao::RetornaOperacao(const QString& AOperacao)
{
    if (AOperacao == QLatin1String("D"))
        return QStringLiteral("delete");
    if (AOperacao == QLatin1String("I"))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

// These words end up in the log identifier and are searched for by IdEvento, so rewording one
// would hide the earlier messages. A letter not listed here, or an empty one, becomes "PATCH".
QString TConexao::PalavraOperacao(const QString& letra)
{
    if (letra == QLatin1String("I"))
        return QStringLiteral("INCLUSÃO");
    if (letra == QLatin1String("U"))
        return QStringLiteral("ALTERAÇÃO");
    if (letra == QLatin1String("D"))
        return QStringLiteral("EXCLUSÃO");
    if (letra == QLatin1String("G"))
        return QStringLiteral("CONSULTA");
    return QStringLiteral("PATCH");
}

// Gives local failures the "status" and "message" fields expected of a server's answer, so callers
// can read both alike. The errorCode is fixed at 404, whatever the cause.
QString TConexao::RetornaJsonErro(const QString& AMensagem)
{
    ordered_json j;
    j["errorCode"] = "404";
    j["status"] = "Erro";
    j["message"] = AMensagem.toStdString();
    return QString::fromStdString(j.dump());
}

// AOperacao picks the HTTP method, while AMetodoLog only picks the word for the log. With
// AJsonRetorno "N" the answer is judged and "OK" is returned or an error raised; with another
// value the raw answer comes back. An HTTP error status does not raise: its body is returned and
// AStatusCode tells the caller.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const ordered_json& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno, const QString& AIdMensagem)
{
    const std::string envioUtf8 = AJson.dump();
    const QString envio = QString::fromStdString(envioUtf8);
    QString retorno;
    bool foraDoPadrao = false;
    bool statusHttp = false;
    QByteArray corpoErro;
    AStatusCode = 0;
    try {
        // A missing endpoint or empty URL ends here with an error document: nothing is logged or
        // raised, and AStatusCode stays 0.
        const TDadosAPI api = DadosAPI(ANomeApi);
        if (!api.encontrado || api.URL.isEmpty())
            return RetornaJsonErro(QStringLiteral("URL API não informado."));

        integracao::Cabecalhos cabecalhos{
            {"Content-Type", "application/json"},
            {"Content-Encoding", "UTF-8"},
            {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
            {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
        };
        if (!AIdMensagem.isEmpty())
            cabecalhos.append({"webhook-id", AIdMensagem.toUtf8()});
        // Another letter leaves the method empty and nothing is sent; the empty answer then fails
        // the field check below and raises.
        QByteArray metodo;
        if (AOperacao == QLatin1String("I"))
            metodo = "POST";
        else if (AOperacao == QLatin1String("U"))
            metodo = "PUT";
        else if (AOperacao == QLatin1String("D"))
            metodo = "DELETE";

        if (!metodo.isEmpty()) {
            const integracao::EscopoLog escopo({{}, {}, AIdMensagem});
            const integracao::Resposta r = integracao::envia(metodo, QUrl(api.URL + u'/' + AServico), cabecalhos,
                                                             QByteArray::fromStdString(envioUtf8), api.USUARIO,
                                                             api.SENHA, integracao::opcoesDoEndpoint(ANomeApi));
            switch (r.falha) {
            case integracao::Resposta::Falha::Nenhuma:
                AStatusCode = r.status;
                retorno = QString::fromUtf8(r.corpo);
                break;
            case integracao::Resposta::Falha::StatusHttp:
                AStatusCode = r.status;
                statusHttp = true;
                corpoErro = r.corpo;
                break;
            // Failures without an HTTP status are thrown into this function's own catch, which
            // logs them and raises again.
            default: throw integracao::Erro(r.erro);
            }
        }

        if (!statusHttp) {
            // Renames the first "mensagem" key to "message" before the check. The 10 is the length
            // of the word with its two quotes.
            const int i = retorno.indexOf(QLatin1String("\"mensagem\""));
            if (i >= 0)
                retorno.replace(i, 10, QStringLiteral("\"message\""));
            // A plain text search, not a parse: {"data":{"status":"x","message":"y"}} passes here,
            // and in "N" mode is returned whole below because it has no "status" at the top level.
            if (!retorno.contains(QLatin1String("status")) || !retorno.contains(QLatin1String("message"))) {
                foraDoPadrao = true;
                throw integracao::Erro(kErroJsonForaDoPadrao);
            }

            GravaLogIntegracao(AServico, AMetodoLog, {}, ANomeApi, {}, retorno, envio, Aid_integracao, AStatusCode,
                               AIdMensagem);

            if (AJsonRetorno != QLatin1String("N"))
                return retorno;
            const ordered_json resposta = ordered_json::parse(retorno.toStdString(), nullptr, false);
            if (resposta.is_discarded() || !resposta.is_object())
                throw integracao::Erro(QStringLiteral("Resposta fora do formato JSON: %1").arg(retorno));
            const auto status = resposta.find("status");
            if (status == resposta.end())
                return retorno;
            // A status that is not a string is compared in its JSON form, so the number 1 becomes
            // "1" and counts as a refusal. The comparison with "OK" is case-sensitive.
            const QString textoStatus = status->is_string() ? QString::fromStdString(status->get<std::string>())
                                                            : QString::fromStdString(status->dump());
            if (textoStatus != QLatin1String("OK")) {
                const auto mensagem = resposta.find("message");
                QString texto;
                if (mensagem == resposta.end() || mensagem->is_null())
                    texto = retorno;
                else
                    texto = mensagem->is_string() ? QString::fromStdString(mensagem->get<std::string>())
                                                  : QString::fromStdString(mensagem->dump());
                throw integracao::Erro(texto);
            }
            return textoStatus;
        }
    } catch (const integracao::ErroLog&) {
        throw; // the log itself failed: logging the failure would fail too
    } catch (const std::exception& e) {
        const QString texto = textoDoErro(e);
        // An answer of the wrong shape is logged as received, with the reason as its message;
        // other failures are wrapped in an error document.
        const QString resultado = foraDoPadrao ? retorno : RetornaJsonErro(texto);
        // In "Socket Error # 10061" the five characters from position 15 are the code for a
        // refused connection. Other failures become 404, replacing even a 200 received earlier.
        AStatusCode = texto.mid(15, 5).trimmed() == QLatin1String("10061") ? 10061 : 404;
        GravaLogIntegracao(AServico, AMetodoLog, foraDoPadrao ? texto : QString(), ANomeApi, {}, resultado, envio,
                           Aid_integracao, AStatusCode, AIdMensagem);
        throw integracao::Erro(texto);
    }

    // The server answered with an error status: the caller judges the answer.
    const QString resultado = AStatusCode == 403 && corpoErro.trimmed().isEmpty()
        ? RetornaJsonErro(QStringLiteral("403 : Permissão negada"))
        : QString::fromUtf8(corpoErro);
    // The row gets the real status but not the body, which goes only to the caller; a 503 is
    // logged as "Integração Pendente (Servidor)".
    GravaLogIntegracao(AServico, AMetodoLog, {}, ANomeApi, {}, QString(), envio, Aid_integracao, AStatusCode,
                       AIdMensagem);
    return resultado;
}

void TConexao::GravaLogIntegracao(const QString& servico, const QString& operacao, const QString& mensagem,
                                  const QString& nomeApi, const QString& prefixo, const QString& retorno,
                                  const QString& jsonEnvio, const QString& chave, int status, const QString& idMensagem)
{
    integracao::RegistroLog r;
    r.identificador = (prefixo.isEmpty() ? QString() : prefixo + u' ') + PalavraOperacao(operacao);
    // The ranges leave gaps: 0 and 415 to 499 match none of them and end as "ERRO DESCONHECIDO".
    // Only success sets resolve to 0; the other branches keep the record's default.
    if (status >= 200 && status <= 299) {
        r.situacao = QStringLiteral("Integração Concluida");
        r.resolve = 0;
        r.ultimaMensagem = QStringLiteral("Integração OK");
    } else if (status >= 300 && status <= 414) {
        r.situacao = QStringLiteral("Integração Pendente (Cliente)");
        r.ultimaMensagem = QStringLiteral("Integração com pendências");
    } else if (status >= 500 && status <= 511) {
        r.situacao = QStringLiteral("Integração Pendente (Servidor)");
        r.ultimaMensagem = QStringLiteral("Integração com pendências");
    } else if (status == 10061) {
        r.situacao = QStringLiteral("Conexão Recusada (Servidor não está online)");
        r.ultimaMensagem = QStringLiteral("Não Houve Integração");
    } else {
        r.situacao = QStringLiteral("ERRO DESCONHECIDO");
        r.ultimaMensagem = QStringLiteral("Integração com pendências");
    }
    // The explicit message wins; without one the answer itself fills the field, so the row still
    // shows a reason when there is an answer.
    r.mensagemRetorno = mensagem.isEmpty() ? retorno : mensagem;
    r.jsonRetorno = retorno;
    r.jsonEnvio = jsonEnvio;
    r.chave = chave;
    const QDateTime agora = db::clock::workstationNow();
    r.quando = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    r.servico = servico;
    r.idMensagem = idMensagem;
    // A database error in this lookup is turned into ErroLog, the type RequestJson lets through.
    // As a plain db::Error it would reach the general catch there, which would try to log again
    // and hit the same lookup.
    try {
        r.nomeRecurso = RetornaNomeRecurso(nomeApi, servico);
    } catch (const db::Error& e) {
        throw integracao::ErroLog(e.message());
    }

    GravaRegistroSobrevivente(r);
}

void TConexao::GravaRegistroSobrevivente(const integracao::RegistroLog& r)
{
    // With a single-writer engine, a second connection could not write while the shared
    // transaction is open, so the record is put off. The row may therefore not exist yet when this
    // returns; in the other cases it is written at once.
    if (!db::engine(m_shared).concurrentWriters() && db::inTransaction(m_shared)) {
        // Written on the log connection once the shared transaction is over,
        // whatever its outcome.
        m_log->adia(r, m_shared);
        return;
    }
    m_log->escreve(r);
}
