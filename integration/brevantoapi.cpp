/*
 * Turns purchase orders, slaughter days and weighed lots into JSON documents and exchanges them
 * with one configured endpoint. The public entry points first settle whether and how to integrate;
 * the private send and withdraw methods then describe the operation as a resource, HTTP method,
 * log identifier, key and a function that builds the document. executa carries that description
 * through lookup, port check, document, request, judgement and log row, and raises last. Mode,
 * contingency, resend flag and resource data travel in members, not arguments, so they must be set
 * before the step that reads them, and one object handles one operation at a time.
 */
#include "integration/brevantoapi.h"

#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "integration/conexao.h"
#include "integration/conexaolog.h"
#include "integration/jsonvalores.h"
#include "integration/logging.h"
#include "integration/requisicao.h"
#include "integration/secaogta.h"
#include "session/guard.h"

#include <QUrl>

using nlohmann::ordered_json;

constinit const text::Literal tBrevantoApi::MensagemPorta(
    u"Porta de comunicação não detectada na url BrevantoAPI\" Por favor verifique");

namespace {

// These texts are stored with the log rows and compared character by character in
// resolverIntegracao. Changing one cuts off the rows already logged under the old text: their
// resend would match no branch and return an empty result.
constexpr QLatin1StringView kIdEnviarRecebimento("enviarRecebimento (Ordem Compra Gado)");
constexpr QLatin1StringView kIdExcluirRecebimento("excluirRecebimento (Ordem Compra Gado)");
constexpr QLatin1StringView kIdEnviarEscala("enviarEscalaAbate (Data Abate)");
constexpr QLatin1StringView kIdExcluirEscala("excluirEscalaAbate (Data Abate)");
constexpr QLatin1StringView kIdEnviarPesagens("enviarPesagensAbate (id_lote_abate)");
constexpr QLatin1StringView kIdExcluirPesagens("excluirPesagensAbate (id_lote_abate)");

// Writes the key that dataDaChave reads back on a resend, so both must keep the same pattern: 5
// March 2024 is stored as "05/03/2024".
QString chaveData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Raises on a key that is not a whole number instead of going on with 0, which toLongLong returns
// on failure and which would name another record.
qint64 numeroDaChave(const QString& chave)
{
    bool ok = false;
    const qint64 n = chave.trimmed().toLongLong(&ok);
    if (!ok)
        throw integracao::Erro(QStringLiteral("'%1' não é um número válido").arg(chave));
    return n;
}

QDate dataDaChave(const QString& chave)
{
    const QDate d = QDate::fromString(chave.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw integracao::Erro(QStringLiteral("'%1' não é uma data válida").arg(chave));
    return d;
}

// Null and values that do not convert to a number count as different, so a flag that was not
// filled in reads as "not set" and never raises.
bool inteiroIgual(const QVariant& v, int valor)
{
    if (v.isNull())
        return false;
    const auto d = Decimal::fromVariant(v);
    return d && *d == Decimal(valor);
}

} // namespace

tBrevantoApi::tBrevantoApi(QSqlDatabase dataBase) : FDataBase(dataBase), FDados(dataBase)
{
    db::Query q(FDataBase,
                QStringLiteral("SELECT URL, USUARIO, SENHA FROM talmo_mat.integracao_api "
                               "WHERE NOME = 'BREVANTOAPI' ORDER BY ID_INTEGRACAO_API"));
    q.exec();
    if (q.next()) {
        // scheme "://" host ":" port: the base address ends at the second colon.
        const QString url = q.value(0).toString();
        const int primeira = url.indexOf(u':');
        const int segunda = primeira < 0 ? -1 : url.indexOf(u':', primeira + 1);
        FHost = segunda < 0 ? url : url.left(segunda);
        FPorta = segunda < 0 ? QString() : url.mid(segunda + 1);
        FUsuario = q.value(1).toString();
        FSenha = q.value(2).toString();
    }
}

// Defined here because TConexao is only forward-declared in the header, and the unique_ptr that
// owns one needs the complete type to delete it.
tBrevantoApi::~tBrevantoApi() = default;

// Returns false, with the members untouched, when the line was not found or does not use the API;
// the callers then skip the operation. Otherwise it sets the mode and the contingency that the
// judging and logging steps read later.
bool tBrevantoApi::configuraLinha(const TDMBrevantoAPI::Linha& linha)
{
    if (!linha.encontrada || !inteiroIgual(linha.utiliza_integ_api_brevanto, 1))
        return false;
    // Null and 0 both mean online; a filled-in value other than 0 means offline.
    const bool offline = !linha.modo_operacao_integracao.isNull() && !inteiroIgual(linha.modo_operacao_integracao, 0);
    FModoOperacao = offline ? tModoOperacao::toffline : tModoOperacao::tonline;
    FidBrevantoAPIContingencia = FDados.BrevantoApiContingencia(linha.id_linha_producao);
    return true;
}

TResultado tBrevantoApi::integrarRecebimentoGado(qint64 id_ordem_compra_gado, tOperacao operacao)
{
    // The use of the API is tested before the integration id, so an order on a line that does not
    // integrate is skipped without being asked for that id.
    const TDMBrevantoAPI::Linha linha = FDados.LinhaProducaoOrdemCompra(id_ordem_compra_gado);
    if (!linha.encontrada || !inteiroIgual(linha.utiliza_integ_api_brevanto, 1))
        return {};
    if (linha.id_ordem_compra_integracao.isNull())
        throw integracao::Erro(QStringLiteral("Ordem de Compra Integração não Informada!"));
    // The result can be ignored: the conditions that make it false were ruled out above. The call
    // is here for the members it sets.
    configuraLinha(linha);
    return operacao == tOperacao::tInsere ? enviarRecebimento(id_ordem_compra_gado)
                                          : excluirRecebimento(id_ordem_compra_gado);
}

TResultado tBrevantoApi::integrarEscalaAbate(const QDate& data_abate, tOperacao operacao)
{
    if (!configuraLinha(FDados.LinhaProducao(data_abate)))
        return {};
    return operacao == tOperacao::tInsere ? enviarEscalaAbate(data_abate) : excluirEscalaAbate(data_abate);
}

TResultado tBrevantoApi::integrarPesagensAbate(qint64 id_lote_abate, const QDate& data_abate, tOperacao operacao)
{
    if (!configuraLinha(FDados.LinhaProducao(data_abate)))
        return {};
    return operacao == tOperacao::tInsere ? enviarPesagensAbate(id_lote_abate) : excluirPesagensAbate(id_lote_abate);
}

TResultado tBrevantoApi::resolverIntegracao(qint64 id_log)
{
    // Clears the resend state on every way out, exceptions included. If it stayed set, the next
    // new operation on this object would be logged as "Resolvido" and as a re-run of the old row,
    // and its refusal would miss the path that outlives the rollback.
    struct Volta {
        int& resolve;
        qint64& relancado;
        ~Volta()
        {
            resolve = 0;
            relancado = 0;
        }
    } volta{FResolve, FIdLogRelancado};

    const TDMBrevantoAPI::LogIntegracao log = FDados.LogIntegracaoDe(id_log);
    // The contingency comes from the logged row and the mode is forced to online: a resend does
    // not consult the production line, so an operation recorded offline is really sent this time.
    FidBrevantoAPIContingencia = log.id_brevantoapi_contingencia;
    FModoOperacao = tModoOperacao::tonline;
    FResolve = 1;
    FIdLogRelancado = id_log;
    if (!log.encontrado || log.nomeAPI.toUpper() != QLatin1String("BREVANTOAPI"))
        return {};
    // The document is built again from the current data through the key; the JSON stored with the
    // row is not reused.
    if (log.identificador == kIdEnviarRecebimento)
        return enviarRecebimento(numeroDaChave(log.chave));
    if (log.identificador == kIdExcluirRecebimento)
        return excluirRecebimento(numeroDaChave(log.chave));
    if (log.identificador == kIdEnviarEscala)
        return enviarEscalaAbate(dataDaChave(log.chave));
    if (log.identificador == kIdExcluirEscala)
        return excluirEscalaAbate(dataDaChave(log.chave));
    if (log.identificador == kIdEnviarPesagens)
        return enviarPesagensAbate(numeroDaChave(log.chave));
    if (log.identificador == kIdExcluirPesagens)
        return excluirPesagensAbate(numeroDaChave(log.chave));
    return {};
}

TResultado tBrevantoApi::enviarRecebimento(qint64 id)
{
    // The document function captures p and id by reference. That holds only because executa calls
    // it before returning; an Operacao kept for later would point at dead variables.
    const db::Params p{{QStringLiteral("id_ordem_compra_gado"), id}};
    return executa({QStringLiteral("Recebimento"), "PUT", kIdEnviarRecebimento, QString::number(id), [&] {
                        // ordered_json writes the keys in the order they are inserted, so the
                        // order of these assignments is the order in the document sent.
                        ordered_json d = ordered_json::object();
                        d["cnpj"] = FDados.Secao(TDMBrevantoAPI::Q_recebimento_cnpj, p);
                        d["recebimento"] = FDados.Secao(TDMBrevantoAPI::q_recebimento_gado, p);
                        d["recebimento_item"] = FDados.Secao(TDMBrevantoAPI::q_recebimento_gado_item, p);
                        d["recebimento_curral"] = FDados.Secao(TDMBrevantoAPI::q_recebimento_curral, p);
                        d["recebimento_pesagens"] = FDados.Secao(TDMBrevantoAPI::q_recebimento_balancao, p);
                        d["recebimento_npr"] = FDados.Secao(TDMBrevantoAPI::q_recebimento_nota_produtor, p);
                        d["recebimento_npr_item"] = FDados.Secao(TDMBrevantoAPI::q_recebimento_nota_produtor_item, p);
                        // The permits and their checklist only where the company asks for them.
                        integracao::SecaoGta(FDataBase, id).acrescentaNuvem(d);
                        return d;
                    }});
}

TResultado tBrevantoApi::excluirRecebimento(qint64 id)
{
    return executa({QStringLiteral("Recebimento"), "POST", kIdExcluirRecebimento, QString::number(id), [&] {
                        // The API knows the order by the id it gave it.
                        ordered_json d = ordered_json::object();
                        d["id_ordem_compra_gado"] = integracao::numeroJson(FDados.OrdemCompraIntegracao(id));
                        return d;
                    }});
}

TResultado tBrevantoApi::enviarEscalaAbate(const QDate& data)
{
    const db::Params p{{QStringLiteral("data_abate"), data}};
    return executa({QStringLiteral("EscalaAbate"), "PUT", kIdEnviarEscala, chaveData(data), [&] {
                        ordered_json d = ordered_json::object();
                        d["lote_abate"] = FDados.Secao(TDMBrevantoAPI::q_lote_abate, p);
                        d["lote_abate_curral"] = FDados.Secao(TDMBrevantoAPI::q_lote_abate_curral, p);
                        return d;
                    }});
}

TResultado tBrevantoApi::excluirEscalaAbate(const QDate& data)
{
    return executa({QStringLiteral("EscalaAbate"), "POST", kIdExcluirEscala, chaveData(data), [&] {
                        ordered_json d = ordered_json::object();
                        // The document carries the date in the API's own form; the dd/MM/yyyy text
                        // of chaveData serves only as the log key.
                        d["data_abate"] = integracao::dataHoraJson(data).toStdString();
                        return d;
                    }});
}

TResultado tBrevantoApi::enviarPesagensAbate(qint64 id)
{
    const db::Params p{{QStringLiteral("id_lote_abate"), id}};
    return executa({QStringLiteral("PesagemAbate"), "PUT", kIdEnviarPesagens, QString::number(id), [&] {
                        ordered_json d = ordered_json::object();
                        d["cnpj"] = FDados.Secao(TDMBrevantoAPI::q_lote_abate_cnpj, p);
                        d["lote_abate"] = FDados.Secao(TDMBrevantoAPI::q_carcaca_pesagem_lote, p);
                        d["carcaca_pesagem"] = FDados.Secao(TDMBrevantoAPI::q_carcaca_pesagem, p);
                        return d;
                    }});
}

TResultado tBrevantoApi::excluirPesagensAbate(qint64 id)
{
    return executa({QStringLiteral("PesagemAbate"), "POST", kIdExcluirPesagens, QString::number(id), [&] {
                        ordered_json d = ordered_json::object();
                        // The lot is named by its own id here, whereas excluirRecebimento
                        // translates the order's id first.
                        d["id_lote_abate"] = id;
                        return d;
                    }});
}

// Leaves the path for ExecutaRequisicao and the resource id for both log writers, so it has to run
// before them. A missing resource raises if the endpoint is registered; if the endpoint is not
// registered either, it returns false and the operation is silently skipped.
bool tBrevantoApi::BuscaRecurso(const QString& nomeRecurso)
{
    db::Query q(FDataBase, TDMBrevantoAPI::SQLBuscaRecurso);
    q.exec({{QStringLiteral("nome_recurso"), nomeRecurso}});
    if (q.next()) {
        // Columns are read by position: SQLBuscaRecurso must keep the id first and the path
        // fourth.
        FServicoIdRecurso = q.value(0).toLongLong();
        FServico = q.value(3).toString();
        FServicoHost = FHost + FServico;
        return true;
    }
    if (db::exists(FDataBase,
                   QStringLiteral("SELECT 1 FROM talmo_mat.integracao_api WHERE UPPER(NOME) = 'BREVANTOAPI'")))
        throw integracao::Erro(QStringLiteral("Recurso ") + nomeRecurso
                               + QStringLiteral(" não parametrizado na BrevantoAPI! Por forvor verifique"));
    return false;
}

TResultado tBrevantoApi::executa(const Operacao& op)
{
    if (!BuscaRecurso(op.recurso))
        return {};
    if (FModoOperacao == tModoOperacao::tonline) {
        // Only an operation that sends needs the port.
        bool ok = false;
        // toInt accepts nothing but the number, so "8080" passes while an empty port, "8080/" or
        // "70000" raises before any document is built or log row written.
        const int porta = FPorta.toInt(&ok);
        if (!ok || porta <= 0 || porta > 65535)
            throw integracao::Erro(MensagemPorta);
    }

    const integracao::EscopoLog escopo({op.recurso == QLatin1String("Recebimento") ? op.chave : QString(), {}, {}});
    TResultado r;
    // Built offline too, since the log row must hold the document for the later resend.
    const QString jsonEnvio = QString::fromStdString(op.documento().dump());
    QString retorno;
    if (FModoOperacao == tModoOperacao::tonline)
        retorno = ExecutaRequisicao(op.metodo, jsonEnvio);
    // Offline, retorno is still empty at this point; AvaliaRetorno knows the mode and does not
    // treat that as a failure.
    AvaliaRetorno(r, jsonEnvio, retorno);
    // A refusal of a new operation is undone by its caller (the closing, the
    // reopening): its row must outlive that rollback, or the failure leaves
    // no trace. A failed resend keeps its row in the drain's transaction,
    // where the queued row it re-ran stays pending.
    if (FModoOperacao == tModoOperacao::tonline && !r.result && FResolve == 0)
        GravaFalhaDesfeita(r, op.identificador, op.chave);
    else
        GravaLog(r, op.identificador, op.chave);
    // Only a refusal that carries a message raises. An answer whose "result"
    // is not 1 and that has no "status" (or a blank answer) comes back with
    // result false and a "Falha na Execução" log row: callers that must not
    // go on after it (the closing of an order) look at result themselves.
    if (!r.result && !r.mensagemRetorno.trimmed().isEmpty())
        throw integracao::Erro(db::escapedControls(r.mensagemRetorno));
    return r;
}

// Failures come back as text instead of exceptions. That text starts with "Erro", so it never
// parses as JSON: AvaliaRetorno takes it whole as the message, and executa logs it before raising.
QString tBrevantoApi::ExecutaRequisicao(const QByteArray& metodo, const QString& json)
{
    // Straight to the configured host and port, with the resource's path.
    QString caminho = FServico;
    if (!caminho.isEmpty() && !caminho.startsWith(u'/'))
        caminho.prepend(u'/');
    const QUrl url(FHost + u':' + FPorta + caminho);
    // The endpoint's proxy and authorities; its wait stays the two minutes
    // of the client's read time-out.
    integracao::OpcoesEnvio opcoes = integracao::opcoesDoEndpoint(QStringLiteral("BREVANTOAPI"));
    opcoes.prazoMs = 0;
    opcoes.leituraMs = 0;
    const integracao::Resposta r = integracao::envia(metodo, url, {{"Content-Type", "application/json"}}, json.toUtf8(),
                                                     FUsuario, FSenha, opcoes);
    switch (r.falha) {
    case integracao::Resposta::Falha::Nenhuma: return QString::fromUtf8(r.corpo);
    case integracao::Resposta::Falha::StatusHttp:
        return QStringLiteral("Erro na requisição") + FServico + QString::fromUtf8(r.corpo);
    default: return QStringLiteral("Erro na requisição") + FServico + r.erro;
    }
}

// Success needs a numeric "result" equal to 1; the string "1" or true is a refusal.
// {"result":0,"status":"x"} fails with the message "x", {"result":0} fails without one, and
// {"status":"x"} was not judged, so the whole answer becomes the message.
void tBrevantoApi::AvaliaRetorno(TResultado& r, const QString& jsonEnvio, const QString& retorno) const
{
    r.jsonEnvio = jsonEnvio;
    r.jsonRetorno = retorno;
    r.result = false;
    r.mensagemRetorno.clear();
    bool julgado = false;
    if (!retorno.trimmed().isEmpty()) {
        // With exceptions turned off, malformed text gives a discarded value and follows the
        // unjudged path below.
        const ordered_json j = ordered_json::parse(retorno.toStdString(), nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            const auto resultado = j.find("result");
            if (resultado != j.end() && !resultado->is_null()) {
                julgado = true;
                r.result = resultado->is_number() && resultado->get<double>() == 1.0;
                const auto status = j.find("status");
                if (status != j.end() && !status->is_null())
                    r.mensagemRetorno = status->is_string() ? QString::fromStdString(status->get<std::string>())
                                                            : QString::fromStdString(status->dump());
            }
        }
    }
    if (!julgado)
        r.mensagemRetorno = retorno;
    if (r.result)
        r.situacaoIntegracao = FResolve == 1 ? QStringLiteral("Resolvido") : QStringLiteral("Executada");
    else
        r.situacaoIntegracao = QStringLiteral("Falha na Execução");
    // Must come last: the empty answer of an offline operation has just been marked as a failure,
    // and this replaces that verdict.
    if (FModoOperacao == tModoOperacao::toffline) {
        r.result = true;
        r.situacaoIntegracao = QStringLiteral("Offline");
    }
}

void tBrevantoApi::GravaFalhaDesfeita(const TResultado& r, const QString& identificador, const QString& chave)
{
    integracao::RegistroLog reg;
    reg.idRecurso = FServicoIdRecurso;
    reg.identificador = identificador;
    reg.chave = chave;
    reg.situacao = r.situacaoIntegracao;
    reg.resolve = 0;
    reg.registroApenas = true;
    reg.jsonEnvio = r.jsonEnvio;
    reg.jsonRetorno = r.jsonRetorno;
    // Takes the first text that is not blank: the message, the raw answer, then the situation.
    // {"result":0} is therefore recorded with its own JSON as the reason, and a blank answer with
    // "Falha na Execução".
    const QString motivo = !r.mensagemRetorno.trimmed().isEmpty() ? r.mensagemRetorno
        : !r.jsonRetorno.trimmed().isEmpty()                      ? r.jsonRetorno
                                                                  : r.situacaoIntegracao;
    reg.mensagemRetorno = motivo
        + QStringLiteral(" (operação revertida: a transação que a pediu foi desfeita; registro da falha, "
                         "não é reenviado)");
    const QDateTime agora = QDateTime::currentDateTime();
    // Rebuilt to whole seconds, dropping the milliseconds.
    reg.quando = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    const auto contingencia = Decimal::fromVariant(FidBrevantoAPIContingencia);
    reg.contingencia = contingencia ? contingencia->toLongLong() : 0;
    // A record that cannot be written is told on its own (as on the embedded
    // database, where it is written after the rollback): the refusal stays
    // what the caller reports.
    try {
        if (!FLogProprio)
            FLogProprio = std::make_unique<TConexao>(FDataBase);
        FLogProprio->GravaRegistroSobrevivente(reg);
    } catch (const std::exception&) {
        session::reportException(std::current_exception());
    }
}

void tBrevantoApi::GravaLog(const TResultado& r, const QString& identificador, const QString& chave)
{
    routines::LogEntry e;
    e.idIntegracaoRecurso = FServicoIdRecurso;
    e.identificador = identificador;
    e.chave = chave;
    e.situacao = r.situacaoIntegracao;
    // The document needs no escaping here: dump() already writes control characters as JSON
    // escapes.
    e.jsonEnvio = r.jsonEnvio;
    // The peer's answer is kept whatever it holds: its control characters
    // as escapes, so a NUL never cuts or refuses the row.
    e.jsonRetorno = db::escapedControls(r.jsonRetorno);
    e.mensagemRetorno = db::escapedControls(r.mensagemRetorno);
    e.resolvePendencia = 0;
    // Zero except during resolverIntegracao, when it ties the new row to the one being re-run.
    e.idLogRelancado = FIdLogRelancado;
    const auto contingencia = Decimal::fromVariant(FidBrevantoAPIContingencia);
    e.idBrevantoApiContingencia = contingencia ? contingencia->toLongLong() : 0;
    routines::inserirLog(FDataBase, e);
}
