/*
 * Writes exchanges into talmo_mat.integracao_log over a connection of its own, opened when first
 * needed and opened again once it has dropped. A row takes one of two paths: escreve stores it at
 * once, while adia queues it until the shared session's transaction ends and escrevePendentes then
 * writes the batch. Both paths run through usa, which retries once on a dead connection, and end
 * in escreveEm, which holds the SQL. The lookup functions work on whatever connection they are
 * given. Writing and lookup split keys by the same rule, so a stored key is found again in the
 * column it went to.
 */
#include "integration/conexaolog.h"

#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "session/guard.h"

#include <QAtomicInteger>

namespace integracao {

namespace {
// Qt keeps connections in a process-wide table by name, and adding a name twice replaces the first
// entry. The atomic counter gives each ConexaoLog a distinct name, also when several threads
// create them.
QString nomeNovaConexao()
{
    static QAtomicInteger<quint64> contador;
    return QStringLiteral("talmo_integracao_log_%1").arg(++contador);
}
} // namespace

ErroLog::ErroLog(const QString& motivo) : Erro(QStringLiteral("Não foi possível gravar o log de integração: ") + motivo)
{
}

namespace {
// Asks the engine at each call; escreveEm caches the answer, ultimaMensagem does not.
bool temIdMensagem(QSqlDatabase c)
{
    return db::engine(c).hasColumn(c, QStringLiteral("talmo_mat.integracao_log"), QStringLiteral("id_mensagem"));
}

// The key's column and value, as the log keeps keys.
std::pair<QString, QVariant> condicaoChave(const QString& chave)
{
    // "123" gives CHAVE = 123, while "0123" gives CHAVE_CARACTER = "0123". Only the fixed
    // condition text is joined into the SQL; the key itself is always bound as :chave.
    qint64 numero = 0;
    if (chaveNumerica(chave, &numero))
        return {QStringLiteral("CHAVE = :chave"), QVariant(numero)};
    return {QStringLiteral("CHAVE_CARACTER = :chave"), QVariant(chave)};
}
} // namespace

qint64 idRecurso(QSqlDatabase c, const QString& nomeRecurso, const QString& servico)
{
    // The first resource of that name whose service path contains the
    // service (compared here: a path may hold LIKE wildcards).
    db::Query q(c,
                QStringLiteral("SELECT ID_INTEGRACAO_RECURSO, STORED_PROCEDURE "
                               "FROM talmo_mat.integracao_recurso "
                               "WHERE UPPER(NOME_RECURSO) = UPPER(:nome_recurso) "
                               "ORDER BY ID_INTEGRACAO_RECURSO"));
    q.exec({{QStringLiteral("nome_recurso"), nomeRecurso}});
    while (q.next()) {
        const QVariant sp = q.value(1);
        // A NULL path never matches, whereas an empty servico is contained in any other path and
        // so picks the lowest id of that name.
        if (!sp.isNull() && sp.toString().toUpper().contains(servico.toUpper()))
            return q.value(0).toLongLong();
    }
    return 0;
}

QString ultimaMensagem(QSqlDatabase c, const QString& nomeRecurso, const QString& servico, const QString& chave,
                       const QString& identificador)
{
    const qint64 recurso = idRecurso(c, nomeRecurso, servico);
    // The column check has to precede the query below, which names ID_MENSAGEM and would fail on a
    // log table without it.
    if (recurso == 0 || !temIdMensagem(c))
        return {};
    const auto [condicao, valor] = condicaoChave(chave);
    db::Query q(c,
                QStringLiteral("SELECT ID_MENSAGEM, IDENTIFICADOR FROM talmo_mat.integracao_log "
                               "WHERE ID_INTEGRACAO_RECURSO = :recurso AND ID_MENSAGEM IS NOT NULL AND ")
                    + condicao + QStringLiteral(" ORDER BY ID_INTEGRACAO_LOG DESC"));
    q.exec({{QStringLiteral("recurso"), recurso}, {QStringLiteral("chave"), valor}});
    // Only the newest identified row counts, so the operation is compared here and not in the
    // WHERE clause. If a key has operation X and later Y, asking for X returns empty; a filter in
    // the SQL would wrongly bring back the older X.
    if (!q.next() || q.value(1).toString() != identificador)
        return {};
    return q.value(0).toString();
}

bool chaveNumerica(const QString& chave, qint64* numero)
{
    const QString t = chave.trimmed();
    if (t.isEmpty() || t != chave)
        return false;
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. A sign is no digit,
    // so "-5" is a text key.
    for (int i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() || t[i].unicode() > 127)
            return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // A number beyond the qint64 range fails the conversion and stays a text key. "007" converts
    // to 7, which prints as "7" and differs from the input.
    if (!ok || QString::number(n) != t) // leading zeros are part of a text key
        return false;
    if (numero)
        *numero = n;
    return true;
}

// Opens nothing yet. The shared session is remembered by name and looked up again at each opening.
ConexaoLog::ConexaoLog(QSqlDatabase shared, ParametrosConexao parametros)
    : m_sharedName(shared.connectionName()), m_parametros(std::move(parametros)), m_nome(nomeNovaConexao())
{
}

ConexaoLog::~ConexaoLog()
{
    if (QSqlDatabase::contains(m_nome))
        db::closeConnection(m_nome);
}

void ConexaoLog::abre()
{
    // On a reconnect the dropped connection is still registered under this name and must be
    // removed first.
    if (QSqlDatabase::contains(m_nome))
        db::closeConnection(m_nome);
    const QSqlDatabase shared = QSqlDatabase::database(m_sharedName, false);
    if (!shared.isValid())
        throw db::Error(QStringLiteral("Conexão de integração: sessão %1 não está aberta").arg(m_sharedName));
    QSqlDatabase c = db::openOwn(shared, m_nome, m_parametros.servidor, m_parametros.usuario, m_parametros.senha);
    try {
        aposConectar(c);
    } catch (...) {
        // Qt expects no handle to remain when a connection is removed, so this one is released
        // first. Closing here keeps conexao from later handing out a connection whose role and
        // company were never set.
        c = QSqlDatabase();
        db::closeConnection(m_nome);
        throw;
    }
}

// Runs for every newly opened connection, so a reconnected one has its role and company again
// before it is used.
void ConexaoLog::aposConectar(QSqlDatabase c)
{
    // The plant's role, where the deployment grants it to the user.
    db::useRole(c, QStringLiteral("talmo_user"));
    routines::setEmpresa(c, m_parametros.empresa);
}

QSqlDatabase ConexaoLog::conexao()
{
    if (QSqlDatabase::contains(m_nome)) {
        QSqlDatabase c = QSqlDatabase::database(m_nome, false);
        if (c.isOpen())
            return c;
    }
    abre();
    return QSqlDatabase::database(m_nome, false);
}

// False makes usa reconnect and retry, true makes it rethrow. A connection that failed to open is
// no longer registered and counts as dead, so opening gets a second attempt too.
bool ConexaoLog::viva()
{
    if (!QSqlDatabase::contains(m_nome))
        return false;
    return db::connectionAlive(QSqlDatabase::database(m_nome, false));
}

void ConexaoLog::reconecta() { abre(); }

qint64 ConexaoLog::escreve(const RegistroLog& r)
{
    try {
        return usa([&](QSqlDatabase c) { return escreveEm(c, r); });
    } catch (const db::Error& e) {
        throw ErroLog(e.message());
    }
}

qint64 ConexaoLog::escreveEm(QSqlDatabase c, const RegistroLog& r)
{
    db::Transaction tx(c);

    const qint64 recurso = r.idRecurso != 0 ? r.idRecurso : idRecurso(c, r.nomeRecurso, r.servico);
    if (recurso == 0)
        return 0;

    // The id is drawn before the search because it bounds the query for earlier rows and is later
    // stored in the rows it settles.
    const qint64 novo = routines::nextval(c, QStringLiteral("talmo_mat.sq_integracao_log"));

    qint64 numero = 0;
    const bool numerica = chaveNumerica(r.chave, &numero);
    const auto [condicao, valorChave] = condicaoChave(r.chave);
    if (!m_comIdMensagem)
        m_comIdMensagem = temIdMensagem(c);

    QList<qint64> pendentes;
    if (!r.registroApenas) {
        db::Query q(c,
                    QStringLiteral("SELECT ID_INTEGRACAO_LOG FROM talmo_mat.integracao_log "
                                   "WHERE ID_INTEGRACAO_RECURSO = :id_integracao_recurso "
                                   "AND ID_INTEGRACAO_LOG < :id_integracao_log "
                                   "AND IDENTIFICADOR = :identificador "
                                   "AND RESOLVE_INTEGRACAO = 1 AND ")
                        + condicao + QStringLiteral(" ORDER BY ID_INTEGRACAO_LOG"));
        q.exec({{QStringLiteral("id_integracao_recurso"), recurso},
                {QStringLiteral("id_integracao_log"), novo},
                {QStringLiteral("identificador"), r.identificador},
                {QStringLiteral("chave"), valorChave}});
        while (q.next())
            pendentes << q.value(0).toLongLong();
    }

    // A log made before messages had identifiers keeps working without them.
    const bool comId = *m_comIdMensagem;
    // %1 and %2 add the column and its placeholder together. The key fills exactly one of CHAVE
    // and CHAVE_CARACTER, leaving the other NULL.
    db::execute(c,
                QStringLiteral("INSERT INTO talmo_mat.integracao_log (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                               "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, CHAVE_CARACTER, SITUACAO, JSON_ENVIO, "
                               "JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, ID_BREVANTOAPI_CONTINGENCIA%1) "
                               "VALUES (:id, :recurso, :quando, "
                               ":identificador, :chave, :chave_caracter, :situacao, :envio, :retorno, :mensagem, "
                               ":resolve, :contingencia%2)")
                    .arg(comId ? QStringLiteral(", ID_MENSAGEM") : QString(),
                         comId ? QStringLiteral(", :id_mensagem") : QString()),
                {{QStringLiteral("id"), novo},
                 {QStringLiteral("recurso"), recurso},
                 {QStringLiteral("id_mensagem"), r.idMensagem},
                 {QStringLiteral("quando"), r.quando},
                 {QStringLiteral("identificador"), r.identificador},
                 {QStringLiteral("chave"), numerica ? QVariant(numero) : QVariant()},
                 {QStringLiteral("chave_caracter"), numerica ? QVariant() : QVariant(r.chave)},
                 {QStringLiteral("situacao"), r.situacao},
                 {QStringLiteral("envio"), r.jsonEnvio},
                 // The peer's body is kept whatever it holds: its control
                 // characters as escapes, so a NUL never costs the row.
                 {QStringLiteral("retorno"), db::escapedControls(r.jsonRetorno)},
                 {QStringLiteral("mensagem"), db::escapedControls(r.mensagemRetorno)},
                 {QStringLiteral("resolve"), r.resolve},
                 {QStringLiteral("contingencia"), r.contingencia == 0 ? QVariant() : QVariant(r.contingencia)}});

    // With rows 10 and 12 pending and 15 new, both get ID_RESOLVE_INTEGRACAO = 15 and
    // RESOLVE_INTEGRACAO = 0, so the next write no longer finds them. This happens whatever
    // r.resolve holds.
    for (const qint64 id : pendentes)
        db::execute(c,
                    QStringLiteral("UPDATE talmo_mat.integracao_log SET ID_RESOLVE_INTEGRACAO = :novo, "
                                   "RESOLVE_INTEGRACAO = 0 WHERE ID_INTEGRACAO_LOG = :id"),
                    {{QStringLiteral("novo"), novo}, {QStringLiteral("id"), id}});

    // A row that settled earlier ones leaves the resource's pointer and last message untouched.
    if (pendentes.isEmpty() && !r.registroApenas)
        db::execute(c,
                    QStringLiteral("UPDATE talmo_mat.integracao_recurso SET PONTEIRO_INTEGRACAO = :ponteiro, "
                                   "ULTIMA_MENSAGEM = :mensagem WHERE ID_INTEGRACAO_RECURSO = :id"),
                    {{QStringLiteral("ponteiro"), r.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
                     {QStringLiteral("mensagem"), db::escapedControls(r.ultimaMensagem)},
                     {QStringLiteral("id"), recurso}});
    tx.commit();
    return novo;
}

void ConexaoLog::adia(const RegistroLog& registro, QSqlDatabase shared)
{
    m_pendentes.push_back(registro);
    // One hook serves the whole batch: three rows queued in one transaction register it once.
    if (m_aguardando)
        return;
    m_aguardando = true;
    // shared_from_this requires that a shared_ptr already owns this object.
    auto self = shared_from_this();
    db::afterTransaction(shared, [self](bool) { session::guarded([&] { self->escrevePendentes(); }); });
}

void ConexaoLog::escrevePendentes()
{
    // The flag is reset before writing, so a row queued from now on registers a new hook instead
    // of waiting for one that has already run.
    m_aguardando = false;
    const std::vector<RegistroLog> lista = std::move(m_pendentes);
    m_pendentes.clear();
    if (lista.empty())
        return;
    try {
        usa([&](QSqlDatabase c) {
            db::Transaction tx(c);
            for (const RegistroLog& r : lista)
                escreveEm(c, r);
            tx.commit();
        });
        return;
    } catch (const std::exception&) {
        // One row the database refuses must not cost the others: row by row.
    }
    // Every row the database refuses is one message: the user learns that
    // the log is missing rows, and why.
    std::exception_ptr primeiro;
    for (const RegistroLog& r : lista) {
        try {
            escreve(r);
        } catch (...) {
            // The error is held until the loop ends so that later rows still get their turn. If
            // rows 2 and 4 of 5 are refused, 1, 3 and 5 are written and the reason for row 2 is
            // raised.
            if (!primeiro)
                primeiro = std::current_exception();
        }
    }
    if (primeiro)
        std::rethrow_exception(primeiro);
}

} // namespace integracao
