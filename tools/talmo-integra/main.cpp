// talmo-integra: runs the integrations of the receiving outside the screens,
// as a plant schedules it to push what was recorded while a line was offline.
//
//   talmo-integra (--sqlite DIR | --postgres URL) recebimento ORDER --operacao insere|exclui
//   talmo-integra (--sqlite DIR | --postgres URL) webhook ORDER --operacao I|D|U
//   talmo-integra (--sqlite DIR | --postgres URL) resolver --contingencia ID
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
#include "integration/recebimentoanimais.h"
#include "integration/requisicao.h"
#include "session/datamodule.h"
#include "session/guard.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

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

int uso()
{
    err() << "Uso: talmo-integra (--sqlite PASTA | --postgres URL) COMANDO\n"
             "  recebimento ORDEM --operacao insere|exclui   envia ou retira o recebimento na BrevantoAPI\n"
             "  webhook ORDEM --operacao I|D|U              envia as notas do recebimento ao webhook\n"
             "  resolver --contingencia ID                  reenvia as operações offline do período\n";
    err().flush();
    return 2;
}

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

void relataErro(std::exception_ptr erro)
{
    g_erroRelatado = true;
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        err() << textoDoErro(e) << '\n';
    } catch (...) {
        err() << "erro desconhecido\n";
    }
    err().flush();
}

void linha(const QString& operacao, const QString& situacao, const QString& mensagem)
{
    out() << operacao << ": " << situacao;
    if (!mensagem.isEmpty())
        out() << ": " << QString(mensagem).replace(u'\n', u' ').replace(u'\r', u' ');
    out() << '\n';
    out().flush();
}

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
    if (r.situacaoIntegracao.isEmpty()) {
        linha(operacao, QStringLiteral("Ignorada"), QStringLiteral("linha sem BrevantoAPI ou endpoint não configurado"));
        return true;
    }
    linha(operacao, r.situacaoIntegracao, r.mensagemRetorno);
    return r.result;
}

bool recebimento(QSqlDatabase db, tBrevantoApi& api, qint64 ordem, tOperacao operacao)
{
    const QString nome = QStringLiteral("recebimento %1 %2")
                             .arg(ordem)
                             .arg(operacao == tOperacao::tInsere ? QStringLiteral("insere") : QStringLiteral("exclui"));
    db::Transaction tx(db);
    try {
        const TResultado r = api.integrarRecebimentoGado(ordem, operacao);
        tx.commit();
        return relata(nome, r);
    } catch (const std::exception& e) {
        tx.rollback();
        linha(nome, QStringLiteral("Falha"), textoDoErro(e));
        return false;
    }
}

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

bool resolver(QSqlDatabase db, tBrevantoApi& api, qint64 contingencia)
{
    // The operations recorded offline in the period and not yet settled, in
    // the order they happened.
    QList<qint64> ids;
    {
        db::Query q(db, QStringLiteral("SELECT id_integracao_log FROM talmo_mat.integracao_log "
                                       "WHERE id_brevantoapi_contingencia = :id AND situacao = 'Offline' "
                                       "AND resolve_integracao = 1 ORDER BY id_integracao_log"));
        q.exec({{QStringLiteral("id"), contingencia}});
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    bool tudo = true;
    for (const qint64 id : ids) {
        QString identificador, chave;
        bool pendente = false;
        {
            db::Query q(db, QStringLiteral("SELECT identificador, chave_caracter, chave, resolve_integracao "
                                           "FROM talmo_mat.integracao_log WHERE id_integracao_log = :id"));
            q.exec({{QStringLiteral("id"), id}});
            if (!q.next())
                continue;
            identificador = q.value(0).toString();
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
            const TResultado r = api.resolverIntegracao(id);
            tx.commit();
            tudo = relata(nome, r) && tudo;
        } catch (const std::exception& e) {
            tx.rollback();
            linha(nome, QStringLiteral("Falha"), textoDoErro(e));
            tudo = false;
        }
    }
    if (ids.isEmpty())
        linha(QStringLiteral("resolver contingencia %1").arg(contingencia), QStringLiteral("Nada a reenviar"), {});
    return tudo;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    QString sqlite, postgres, operacao, contingencia;
    QStringList posicionais;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        auto valor = [&](QString& destino) {
            if (i + 1 >= args.size())
                return false;
            destino = args[++i];
            return true;
        };
        if (a == QLatin1String("--sqlite")) {
            if (!valor(sqlite))
                return uso();
        } else if (a == QLatin1String("--postgres")) {
            if (!valor(postgres))
                return uso();
        } else if (a == QLatin1String("--operacao")) {
            if (!valor(operacao))
                return uso();
        } else if (a == QLatin1String("--contingencia")) {
            if (!valor(contingencia))
                return uso();
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            return uso();
        } else if (a.startsWith(QLatin1String("--"))) {
            err() << "Opção desconhecida: " << a << '\n';
            return uso();
        } else {
            posicionais << a;
        }
    }
    if (sqlite.isEmpty() == postgres.isEmpty() || posicionais.isEmpty())
        return uso();
    const QString comando = posicionais.first();

    const QString conexao = QStringLiteral("talmo_integra");
    bool ok = true;
    try {
        QSqlDatabase db = sqlite.isEmpty() ? db::openPostgres(postgres, conexao) : db::openSqlite(sqlite, conexao);
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(db);
        session::setErrorHandler(relataErro);

        if (comando == QLatin1String("recebimento")) {
            const auto ordem = numero(posicionais.value(1));
            if (!ordem || posicionais.size() != 2 || (operacao != QLatin1String("insere") && operacao != QLatin1String("exclui")))
                return uso();
            tBrevantoApi api(db);
            ok = recebimento(db, api, *ordem, operacao == QLatin1String("insere") ? tOperacao::tInsere : tOperacao::tDelete);
        } else if (comando == QLatin1String("webhook")) {
            if (!numero(posicionais.value(1)) || posicionais.size() != 2
                || (operacao != QLatin1String("I") && operacao != QLatin1String("D") && operacao != QLatin1String("U")))
                return uso();
            ok = webhook(db, posicionais.value(1).trimmed(), operacao);
        } else if (comando == QLatin1String("resolver")) {
            const auto id = numero(contingencia);
            if (!id || posicionais.size() != 1)
                return uso();
            tBrevantoApi api(db);
            ok = resolver(db, api, *id);
        } else {
            return uso();
        }
    } catch (const std::exception& e) {
        err() << textoDoErro(e) << '\n';
        err().flush();
        return 2;
    }
    session::setErrorHandler(nullptr);
    delete DataModule_Library;
    DataModule_Library = nullptr;
    db::closeConnection(conexao);
    return ok && !g_erroRelatado ? 0 : 1;
}
