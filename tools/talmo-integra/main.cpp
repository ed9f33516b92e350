// talmo-integra: runs the integrations of the receiving outside the screens,
// as a plant schedules it to push what was recorded while a line was offline.
//
//   talmo-integra (--sqlite DIR | --postgres URL) recebimento ORDER --operacao insere|exclui
//   talmo-integra (--sqlite DIR | --postgres URL) webhook ORDER --operacao I|D|U
//   talmo-integra (--sqlite DIR | --postgres URL) resolver --contingencia ID
//   talmo-integra (--sqlite DIR | --postgres URL) resolver --pendentes
//   talmo-integra --help | --version
//
// One line per operation with its situation and message. Each operation runs
// in its own transaction: committed when it succeeds, rolled back when it
// fails, as the closing screen does. Exit status 0 when everything
// succeeded, 1 when an operation failed or its integration log could not be
// written (the reason goes to the error output), 2 for a usage or database
// error.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "integration/brevantoapi.h"
#include "integration/logging.h"
#include "integration/recebimentoanimais.h"
#include "integration/requisicao.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "talmo_version.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

// Built on first use and kept for the whole run. The stream buffers its text, so the callers flush
// it themselves.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

const char* const kUso =
    "Uso: talmo-integra (--sqlite PASTA | --postgres URL) COMANDO\n"
    "  recebimento ORDEM --operacao insere|exclui   envia ou retira o recebimento na BrevantoAPI\n"
    "  webhook ORDEM --operacao I|D|U              envia as notas do recebimento ao webhook\n"
    "  resolver --contingencia ID                  reenvia as operações offline do período\n"
    "  resolver --pendentes                        reenvia as operações offline de todos os períodos\n"
    "  -h, --help                                  mostra esta ajuda\n"
    "  -v, --version                               mostra a versão\n";

// A wrong argument: named in one line on stderr, exit status 2.
struct ErroDeUso {
    // Shown by main after the program's name. The type does not derive from std::exception, so a
    // handler for that class would let it through; main catches it by its own type around
    // leOpcoes.
    QString texto;
};

// Never returns, so leOpcoes can use a value right after the check that refuses it, such as *ordem
// after if (!ordem).
[[noreturn]] void recusa(const QString& texto) { throw ErroDeUso{texto}; }

// The two known types carry their text as a QString and are tried first. Another exception gives
// its what(), read as UTF-8.
QString textoDoErro(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const integracao::Erro*>(&e))
        return x->mensagem();
    if (const auto* x = dynamic_cast<const db::Error*>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

// Errors reported after an operation's own result, such as a log row that
// the database refused once the operation's transaction had ended.
bool g_erroRelatado = false;

// main installs this as the session's error handler. It reports and returns instead of throwing,
// so the operation's own result stands and the flag alone turns the exit status into 1.
void relataErro(std::exception_ptr erro)
{
    g_erroRelatado = true;
    // Rethrowing recovers the type behind the exception_ptr, which textoDoErro needs to pick the
    // text.
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        err() << textoDoErro(e) << '\n';
    } catch (...) {
        err() << "erro desconhecido\n";
    }
    err().flush();
}

// The flush makes a line visible as soon as its operation ends, even when the output is a pipe.
void linha(const QString& operacao, const QString& situacao, const QString& mensagem)
{
    out() << operacao << ": " << situacao;
    // Line breaks in a message become blanks, so "a\nb" prints as "a b" and one operation stays on
    // one line. replace changes a string in place, hence the copy.
    if (!mensagem.isEmpty())
        out() << ": " << QString(mensagem).replace(u'\n', u' ').replace(u'\r', u' ');
    out() << '\n';
    out().flush();
}

// Blanks around the number are accepted. Empty text, stray characters and a value outside 64 bits
// make toLongLong clear ok, and the caller gets nullopt instead of a 0 that could pass for an
// order.
std::optional<qint64> numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// The cloud API result of one operation; false when it failed.
bool relata(const QString& operacao, const TResultado& r)
{
    // An empty situation means that the integration did not apply. It is printed as ignored and
    // counts as success, so the exit status stays 0.
    if (r.situacaoIntegracao.isEmpty()) {
        linha(operacao, QStringLiteral("Ignorada"),
              QStringLiteral("linha sem BrevantoAPI ou endpoint não configurado"));
        return true;
    }
    linha(operacao, r.situacaoIntegracao, r.mensagemRetorno);
    return r.result;
}

// The result line is printed after the transaction has been settled. An exception ends here as a
// "Falha" line and a false result, which gives exit status 1 and not the 2 that main gives to what
// reaches its own handler.
bool recebimento(QSqlDatabase db, tBrevantoApi& api, qint64 ordem, tOperacao operacao)
{
    const QString nome = QStringLiteral("recebimento %1 %2")
                             .arg(ordem)
                             .arg(operacao == tOperacao::tInsere ? QStringLiteral("insere") : QStringLiteral("exclui"));
    db::Transaction tx(db);
    try {
        // A false result with an empty situation is not a refusal: it is committed, and relata
        // prints it as ignored. Only false together with a situation rolls back.
        const TResultado r = api.integrarRecebimentoGado(ordem, operacao);
        // A refusal is undone as the closing screen undoes it.
        if (!r.result && !r.situacaoIntegracao.isEmpty())
            tx.rollback();
        else
            tx.commit();
        return relata(nome, r);
    } catch (const std::exception& e) {
        tx.rollback();
        linha(nome, QStringLiteral("Falha"), textoDoErro(e));
        return false;
    }
}

// Takes the order as text, already trimmed and checked as a number by leOpcoes.
// Post_RecebimentoAnimais answers with a text: exactly "OK" commits, and a different text is
// printed as the reason of the failure after the rollback.
bool webhook(QSqlDatabase db, const QString& ordem, const QString& operacao)
{
    const QString nome = QStringLiteral("webhook %1 %2").arg(ordem, operacao);
    db::Transaction tx(db);
    TRecebimentoAnimais w(db);
    const QString resultado = w.Post_RecebimentoAnimais(ordem, operacao, QStringLiteral("N"));
    if (resultado == QLatin1String("OK")) {
        tx.commit();
        linha(nome, QStringLiteral("OK"), {});
        return true;
    }
    tx.rollback();
    linha(nome, QStringLiteral("Falha"), resultado);
    return false;
}

// The operations recorded offline and not yet settled, in the order they
// happened: of one contingency period, or (pendentes) of every period of
// every line. Failed online exchanges are records, never queued.
QList<qint64> filaOffline(QSqlDatabase db, std::optional<qint64> contingencia)
{
    QList<qint64> ids;
    db::Query q(db,
                contingencia ? QStringLiteral("SELECT id_integracao_log FROM talmo_mat.integracao_log "
                                              "WHERE id_brevantoapi_contingencia = :id AND situacao = 'Offline' "
                                              "AND resolve_integracao = 1 ORDER BY id_integracao_log")
                             : QStringLiteral("SELECT id_integracao_log FROM talmo_mat.integracao_log "
                                              "WHERE id_brevantoapi_contingencia IS NOT NULL AND situacao = 'Offline' "
                                              "AND resolve_integracao = 1 ORDER BY id_integracao_log"));
    // Only the first statement has the :id parameter, so a value is bound only when a period was
    // given.
    if (contingencia)
        q.exec({{QStringLiteral("id"), *contingencia}});
    else
        q.exec();
    // The ids are copied to a list, so the caller does not walk an open query while it resends the
    // rows.
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

// Resends the queued rows one by one, each in its own transaction, so a failure leaves the earlier
// ones committed and the loop goes on to the next. An empty queue counts as success.
bool resolver(QSqlDatabase db, tBrevantoApi& api, std::optional<qint64> contingencia)
{
    const QList<qint64> ids = filaOffline(db, contingencia);
    bool tudo = true;
    for (const qint64 id : ids) {
        QString identificador, chave;
        bool pendente = false;
        {
            // The row is read again because the list was taken before the loop and an earlier
            // resend may have settled it. The inner block ends this query before the transaction
            // starts.
            db::Query q(db,
                        QStringLiteral("SELECT identificador, chave_caracter, chave, resolve_integracao "
                                       "FROM talmo_mat.integracao_log WHERE id_integracao_log = :id"));
            q.exec({{QStringLiteral("id"), id}});
            // A row that no longer exists is passed over without a line.
            if (!q.next())
                continue;
            identificador = q.value(0).toString();
            // The text key is preferred; the numeric one is used only when the text column is
            // NULL.
            chave = q.value(1).isNull() ? QString::number(q.value(2).toLongLong()) : q.value(1).toString();
            pendente = q.value(3).toInt() == 1;
        }
        const QString nome = QStringLiteral("resolver %1 %2 %3").arg(id).arg(identificador, chave);
        if (!pendente) {
            // Settled meanwhile, by a later operation on the same key.
            linha(nome, QStringLiteral("Resolvido anteriormente"), {});
            continue;
        }
        db::Transaction tx(db);
        try {
            // The commit does not depend on r.result; only an exception rolls back. relata then
            // decides whether the row counts as failed.
            const TResultado r = api.resolverIntegracao(id);
            tx.commit();
            // relata stands first so that its line is printed even when tudo is already false;
            // with the operands swapped, && would skip the call.
            tudo = relata(nome, r) && tudo;
        } catch (const std::exception& e) {
            tx.rollback();
            linha(nome, QStringLiteral("Falha"), textoDoErro(e));
            tudo = false;
        }
    }
    const QString todos = contingencia ? QStringLiteral("resolver contingencia %1").arg(*contingencia)
                                       : QStringLiteral("resolver pendentes");
    if (ids.isEmpty()) {
        linha(todos, QStringLiteral("Nada a reenviar"), {});
    } else if (!contingencia) {
        // What the run leaves unsent of what it found, whatever each resend
        // said (rows queued meanwhile wait for the next run).
        qsizetype restam = 0;
        // Reads the queue a second time and counts only the ids of the first list. With 5 found, 3
        // settled and 1 queued during the run, this read gives 3 rows, restam ends at 2 and the
        // line says "5 na fila, 2 sem envio".
        for (const qint64 id : filaOffline(db, contingencia))
            restam += ids.contains(id) ? 1 : 0;
        linha(todos, restam == 0 ? QStringLiteral("Concluído") : QStringLiteral("Pendências"),
              QStringLiteral("%1 na fila, %2 sem envio").arg(ids.size()).arg(restam));
        // Rows still waiting make the run fail even when no resend reported an error.
        tudo = tudo && restam == 0;
    }
    return tudo;
}

struct Opcoes {
    // leOpcoes leaves exactly one of these two non-empty, and main picks the database by that.
    QString sqlite, postgres;
    QString comando;
    qint64 ordem = 0;
    // webhook passes the order on as text and recebimento as a number, so both forms are kept.
    QString ordemTexto;
    QString operacao;
    qint64 contingencia = 0;
    bool pendentes = false;
};

// Every argument is checked before the database is opened.
Opcoes leOpcoes(const QStringList& args)
{
    Opcoes o;
    QString contingencia;
    bool temOperacao = false, temContingencia = false, temPendentes = false;
    QStringList posicionais;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it. A
        // repeated option is refused by its flag where one is given, otherwise by the destination
        // being filled already. The flags also let the later checks tell an option with an empty
        // value from one left out.
        auto valor = [&](QString& destino, bool* visto = nullptr) {
            if (i + 1 >= args.size())
                recusa(QStringLiteral("falta o valor de %1").arg(a));
            if (visto ? *visto : !destino.isEmpty())
                recusa(QStringLiteral("%1 informado mais de uma vez").arg(a));
            if (visto)
                *visto = true;
            destino = args[++i];
        };
        if (a == QLatin1String("--sqlite"))
            valor(o.sqlite);
        else if (a == QLatin1String("--postgres"))
            valor(o.postgres);
        else if (a == QLatin1String("--operacao"))
            valor(o.operacao, &temOperacao);
        else if (a == QLatin1String("--contingencia"))
            valor(contingencia, &temContingencia);
        else if (a == QLatin1String("--pendentes")) {
            if (temPendentes)
                recusa(QStringLiteral("%1 informado mais de uma vez").arg(a));
            temPendentes = true;
        } else if (a.startsWith(u'-') && a.size() > 1)
            recusa(QStringLiteral("opção desconhecida '%1'").arg(a));
        else
            posicionais << a;
    }
    // The two tests are equal both when neither option is given and when both are, so one
    // comparison refuses the two cases.
    if (o.sqlite.isEmpty() == o.postgres.isEmpty())
        recusa(QStringLiteral("informe o banco com --sqlite PASTA ou --postgres URL, um dos dois"));
    if (posicionais.isEmpty())
        recusa(QStringLiteral("falta o comando (recebimento, webhook ou resolver)"));
    // From here on posicionais holds only what follows the command.
    o.comando = posicionais.takeFirst();
    // Names the first argument beyond the expected number: for "recebimento 10 20", sobra(1)
    // refuses '20'.
    auto sobra = [&](int esperados) {
        if (posicionais.size() > esperados)
            recusa(QStringLiteral("argumento inesperado '%1'").arg(posicionais.at(esperados)));
    };
    // An option that belongs to another command is refused instead of being ignored, so a command
    // never runs with part of its line dropped.
    auto semOpcao = [&](bool presente, const char* nome) {
        if (presente)
            recusa(QStringLiteral("%1 não se aplica ao comando %2").arg(QLatin1String(nome), o.comando));
    };
    if (o.comando == QLatin1String("recebimento") || o.comando == QLatin1String("webhook")) {
        if (posicionais.isEmpty())
            recusa(QStringLiteral("falta a ordem de compra do comando %1").arg(o.comando));
        sobra(1);
        o.ordemTexto = posicionais.first().trimmed();
        const auto ordem = numero(o.ordemTexto);
        if (!ordem)
            recusa(QStringLiteral("ordem de compra inválida '%1'").arg(posicionais.first()));
        o.ordem = *ordem;
        semOpcao(temContingencia, "--contingencia");
        semOpcao(temPendentes, "--pendentes");
        // The comparison is case-sensitive: webhook takes "I" but not "i".
        const QStringList validas = o.comando == QLatin1String("recebimento")
            ? QStringList{QStringLiteral("insere"), QStringLiteral("exclui")}
            : QStringList{QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("U")};
        if (!temOperacao)
            recusa(QStringLiteral("falta --operacao (%1)").arg(validas.join(u'|')));
        if (!validas.contains(o.operacao))
            recusa(
                QStringLiteral("--operacao '%1' inválida para %2 (%3)").arg(o.operacao, o.comando, validas.join(u'|')));
    } else if (o.comando == QLatin1String("resolver")) {
        sobra(0);
        semOpcao(temOperacao, "--operacao");
        if (temContingencia && temPendentes)
            recusa(QStringLiteral("informe --contingencia ID ou --pendentes, um dos dois"));
        if (temPendentes) {
            o.pendentes = true;
            // contingencia stays 0 on this path, so main must look at pendentes before using it.
            return o;
        }
        if (!temContingencia)
            recusa(QStringLiteral("falta --contingencia ID ou --pendentes"));
        const auto id = numero(contingencia);
        if (!id)
            recusa(QStringLiteral("--contingencia '%1' inválida: informe o número do período").arg(contingencia));
        o.contingencia = *id;
    } else {
        recusa(QStringLiteral("comando desconhecido '%1' (recebimento, webhook ou resolver)").arg(o.comando));
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    diagnostico::instala();
    const QStringList args = app.arguments().mid(1);
    // Searched for anywhere in the arguments and before they are checked, so "resolver --help"
    // shows the help instead of a usage error.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out() << kUso;
        out().flush();
        return 0;
    }
    if (args.contains(QLatin1String("--version")) || args.contains(QLatin1String("-v"))) {
        out() << "talmo-integra " << TALMO_VERSION << "\n";
        out().flush();
        return 0;
    }
    Opcoes o;
    try {
        o = leOpcoes(args);
    } catch (const ErroDeUso& e) {
        err() << "talmo-integra: " << e.texto << " (talmo-integra --help mostra o uso)\n";
        err().flush();
        return 2;
    }

    const QString conexao = QStringLiteral("talmo_integra");
    bool ok = true;
    try {
        QSqlDatabase db = o.sqlite.isEmpty() ? db::openPostgres(o.postgres, conexao)
                                             : db::openSqlite(o.sqlite, conexao);
        // The data module is attached and the error handler installed before the first operation,
        // so an error that the session reports during it reaches relataErro.
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);
        session::setErrorHandler(relataErro);

        if (o.comando == QLatin1String("recebimento")) {
            tBrevantoApi api(db);
            // leOpcoes accepts only insere and exclui here, so the other branch can only mean
            // exclui.
            ok = recebimento(db, api, o.ordem,
                             o.operacao == QLatin1String("insere") ? tOperacao::tInsere : tOperacao::tDelete);
        } else if (o.comando == QLatin1String("webhook")) {
            ok = webhook(db, o.ordemTexto, o.operacao);
        } else {
            tBrevantoApi api(db);
            ok = resolver(db, api, o.pendentes ? std::nullopt : std::optional<qint64>(o.contingencia));
        }
    } catch (const std::exception& e) {
        err() << textoDoErro(e) << '\n';
        err().flush();
        return 2;
    }
    // Taken down in the reverse order of the setup: handler, data module, connection. Qt expects
    // no QSqlDatabase copy in use when a connection is removed; db itself ended with the try
    // block.
    session::setErrorHandler(nullptr);
    delete DataModule_Library;
    DataModule_Library = nullptr;
    db::closeConnection(conexao);
    // An error that came only through relataErro gives 1 even when the operation returned true.
    return ok && !g_erroRelatado ? 0 : 1;
}
