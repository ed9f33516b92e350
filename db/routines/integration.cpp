// The integration log procedure and the registry of the outside ERP's
// procedures.
#include "db/routines/routines.h"

#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/transaction.h"
#include "db/routines/internal.h"

#include <QRegularExpression>
#include <functional>
#include <nlohmann/json.hpp>

namespace routines {

namespace {

// These texts are stored as the log's situacao and compared whole by inserirLog, so changing one
// also changes which rows count as pending or as settling.
constexpr text::Literal kFalha(u"Falha na Execução");
constexpr QLatin1StringView kOffline("Offline");
constexpr QLatin1StringView kExecutada("Executada");
constexpr QLatin1StringView kResolvido("Resolvido");
// Not among the situations inserirLog treats as pending; queueForErp passes the pending flag to
// insertRow itself.
constexpr text::Literal kPendenteServidor(u"Integração Pendente (Servidor)");

// A key made only of digits (an order or receipt number) is numeric.
bool isNumericKey(const QString& key, qint64* value)
{
    // Eighteen digits always fit a qint64, whose largest value has nineteen. A longer run of
    // digits is kept as text, and leading zeros are lost: "00701" and "701" are the same key 701.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!re.match(key).hasMatch())
        return false;
    bool ok = false;
    *value = key.toLongLong(&ok);
    return ok;
}

// One log row; `pendente` leaves it to be replayed, `resolve` settles the
// pending rows it supersedes.
qint64 insertRow(QSqlDatabase db, const LogEntry& row, bool pendente, bool resolve)
{
    // Settling the old rows and adding the new one succeed or fail together.
    db::Transaction tx(db);
    // The id is taken first because the settled rows record it as the one that replaced them.
    const qint64 id = nextval(db, QStringLiteral("talmo_mat.sq_integracao_log"));
    const QString key = row.chave.trimmed();
    qint64 numeric = 0;
    const bool isNumeric = isNumericKey(key, &numeric);
    const QVariant recurso = row.idIntegracaoRecurso == 0 ? QVariant() : QVariant(row.idIntegracaoRecurso);

    // Example with resolvePendencia 1: row 40 is pending for key 701 and its re-run, logged as 57
    // with idLogRelancado 40, fails again. The update sets resolve_integracao to 0 on row 40 and
    // points it at 57; the insert below then adds 57 as pending, so of the two only 57 is left to
    // replay.
    if (resolve) {
        QString keyCondition;
        QVariant keyValue;
        if (key.isEmpty()) {
            keyCondition = QStringLiteral("chave IS NULL AND chave_caracter IS NULL");
        } else if (isNumeric) {
            // The same column as the insert below uses for a numeric key; the two must agree, or
            // an earlier row would not be found by its key.
            keyCondition = QStringLiteral("chave = :CHAVE");
            keyValue = numeric;
        } else {
            keyCondition = QStringLiteral("chave_caracter = :CHAVE");
            keyValue = key;
        }
        // A re-run stands for the rows queued up to the one it re-runs (the
        // same key's earlier operations are superseded by it), never for a
        // later operation, which the drain replays after it. A new operation
        // stands for the earlier attempts at itself.
        const QString scope = row.idLogRelancado != 0
            ? QStringLiteral("id_integracao_log <= :RELANCADO")
            : QStringLiteral("identificador = :IDENTIFICADOR AND id_integracao_log < :ID");
        db::execute(
            db,
            QStringLiteral("UPDATE talmo_mat.integracao_log SET resolve_integracao = 0, id_resolve_integracao = :ID "
                           "WHERE id_integracao_recurso = :RECURSO AND resolve_integracao = 1 AND ")
                + scope + QStringLiteral(" AND ") + keyCondition,
            {{QStringLiteral("ID"), id},
             {QStringLiteral("RECURSO"), recurso},
             {QStringLiteral("IDENTIFICADOR"), row.identificador},
             {QStringLiteral("RELANCADO"), row.idLogRelancado},
             {QStringLiteral("CHAVE"), keyValue}});
    }

    db::execute(
        db,
        QStringLiteral("INSERT INTO talmo_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, "
                       "identificador, chave, chave_caracter, situacao, json_envio, json_retorno, mensagem_retorno, "
                       "resolve_integracao, id_brevantoapi_contingencia) "
                       "VALUES (:ID, :RECURSO, %1, :IDENTIFICADOR, :CHAVE, :CHAVE_CARACTER, :SITUACAO, :JSON_ENVIO, "
                       ":JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE, :CONTINGENCIA)")
            .arg(db::engine(db).sysdate()),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("RECURSO"), recurso},
         {QStringLiteral("IDENTIFICADOR"), row.identificador},
         {QStringLiteral("CHAVE"), isNumeric ? QVariant(numeric) : QVariant()},
         {QStringLiteral("CHAVE_CARACTER"), isNumeric ? QVariant() : QVariant(key)},
         {QStringLiteral("SITUACAO"), row.situacao},
         {QStringLiteral("JSON_ENVIO"), row.jsonEnvio},
         {QStringLiteral("JSON_RETORNO"), row.jsonRetorno},
         {QStringLiteral("MENSAGEM_RETORNO"), row.mensagemRetorno},
         {QStringLiteral("RESOLVE"), pendente ? 1 : 0},
         {QStringLiteral("CONTINGENCIA"),
          row.idBrevantoApiContingencia == 0 ? QVariant() : QVariant(row.idBrevantoApiContingencia)}});
    tx.commit();
    return id;
}

// --- Registry ----------------------------------------------------------------

using Handler = std::function<void(QSqlDatabase, const QString& name, const QStringList& args)>;

// minArgs and maxArgs are inclusive and checked by executaProcedimento, so run may rely on the
// count. The name must be in upper case here because find raises only the requested name.
struct Procedure {
    QString name; // upper case
    int minArgs;
    int maxArgs;
    Handler run;
};

// The word becomes the log row's identificador; any other letter throws before queueForErp has
// touched the database.
QString operationWord(const QString& letter)
{
    if (letter == QLatin1String("I"))
        return QStringLiteral("INCLUSÃO");
    if (letter == QLatin1String("U"))
        return QStringLiteral("ALTERAÇÃO");
    if (letter == QLatin1String("D"))
        return QStringLiteral("EXCLUSÃO");
    throw db::Error(QStringLiteral("Operação de integração inválida: '%1' (use I, U ou D).").arg(letter));
}

// Queues one operation of a resource for the outside ERP, which reads the
// pending log rows of its resources and settles them when processed.
void queueForErp(QSqlDatabase db, const QString& name, const QStringList& args)
{
    const QString key = args.value(0);
    const QString letter = args.value(1).trimmed().toUpper();
    const QString word = operationWord(letter);
    // MIN returns one row in either case: the lowest id when several resources share the
    // procedure, NULL when none has it.
    const QVariant recurso = db::selectValue(
        db,
        QStringLiteral("SELECT MIN(ir.id_integracao_recurso) FROM talmo_mat.integracao_recurso ir "
                       "WHERE upper(trim(ir.stored_procedure)) = :NOME"),
        {{QStringLiteral("NOME"), name}});
    if (recurso.isNull())
        throw db::Error(QStringLiteral("Nenhum recurso de integração usa o procedimento %1.").arg(name));

    // An ordered_json keeps the fields in the order they are added: key 701 with letter i is
    // stored as {"chave":"701","operacao":"I"}.
    nlohmann::ordered_json doc;
    doc["chave"] = key.toStdString();
    doc["operacao"] = letter.toStdString();
    if (args.size() > 2)
        doc["valor"] = args.at(2).toStdString();

    LogEntry row;
    row.idIntegracaoRecurso = detail::toInt64(recurso);
    row.identificador = word;
    row.chave = key;
    row.situacao = kPendenteServidor;
    row.jsonEnvio = QString::fromStdString(doc.dump());
    // Pending and settling nothing: an inclusion and a later change of the same key stay as two
    // rows, both to be processed.
    insertRow(db, row, true, false);
}

const std::vector<Procedure>& registry()
{
    static const std::vector<Procedure> procedures{
        {QStringLiteral("TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS"), 2, 2, queueForErp},
    };
    return procedures;
}

// The returned pointer stays valid because the registry is static and is not changed after it is
// built.
const Procedure* find(const QString& name)
{
    const QString key = name.trimmed().toUpper();
    for (const Procedure& p : registry())
        if (p.name == key)
            return &p;
    return nullptr;
}

} // namespace

qint64 inserirLog(QSqlDatabase db, const LogEntry& entry)
{
    // The two flags are independent. A failure logged with resolvePendencia 1 is itself pending
    // and still settles the rows before it, whereas a situation outside these four, without
    // resolvePendencia 1, does neither.
    const bool pendente = entry.situacao == kFalha || entry.situacao == kOffline;
    const bool resolve = entry.resolvePendencia == 1 || entry.situacao == kExecutada || entry.situacao == kResolvido;
    return insertRow(db, entry, pendente, resolve);
}

bool isKnownProcedure(const QString& name) { return find(name) != nullptr; }

QStringList knownProcedures()
{
    QStringList out;
    for (const Procedure& p : registry())
        out << p.name;
    return out;
}

void executaProcedimento(QSqlDatabase db, const QString& name, const QStringList& args)
{
    // Name and argument count are checked before the work starts, so a wrong call leaves no trace
    // in the database.
    const Procedure* p = find(name);
    if (!p)
        throw db::Error(QStringLiteral("Procedimento de integração desconhecido: \"%1\".").arg(name.trimmed()));
    if (args.size() < p->minArgs || args.size() > p->maxArgs)
        throw db::Error(QStringLiteral("Procedimento %1: esperados %2 argumentos, recebidos %3.")
                            .arg(p->name)
                            .arg(p->minArgs == p->maxArgs ? QString::number(p->minArgs)
                                                          : QStringLiteral("%1 a %2").arg(p->minArgs).arg(p->maxArgs))
                            .arg(args.size()));
    // Under the savepoint a failed procedure throws to the caller, whose own earlier changes can
    // still be committed. p->name is passed rather than name because the resource lookup compares
    // with the upper-case form.
    detail::isolated(db, QStringLiteral("talmo_procedimento"), [&] { p->run(db, p->name, args); });
}

} // namespace routines
