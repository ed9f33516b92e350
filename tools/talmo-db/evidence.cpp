// talmo-db evidence: the tamper-evident chain of the weighing evidence.
//
//   talmo-db evidence verify (--sqlite DIR | --postgres URL) [--from DATE] [--to DATE] [--chave ARQUIVO]
//   talmo-db evidence seal   (--sqlite DIR | --postgres URL) [--from DATE] [--to DATE] [--chave ARQUIVO]
//   talmo-db evidence key    [--chave ARQUIVO]
//
// verify only reads; it prints one line per fault (table, key, what) and
// exits 3 when it found any, or rows no chain vouches for; 0 when every
// chain holds. Usage errors exit 2, other errors 1.
#include "tools/talmo-db/evidence.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/cadeiaevidencia.h"

#include <QDate>
#include <QTextStream>
#include <stdexcept>

namespace {

const char* kUso =
    "uso: talmo-db evidence (verify | seal) (--sqlite PASTA | --postgres URL) [--from AAAA-MM-DD] [--to AAAA-MM-DD] "
    "[--chave ARQUIVO] | talmo-db evidence key [--chave ARQUIVO]";

struct Uso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Opcoes {
    QString comando, sqlite, postgres, chave;
    QDate de, ate;
};

Opcoes analisa(const QStringList& args)
{
    if (args.isEmpty())
        throw Uso(kUso);
    Opcoes o;
    o.comando = args.first();
    if (o.comando != QLatin1String("verify") && o.comando != QLatin1String("seal") && o.comando != QLatin1String("key"))
        throw Uso(QStringLiteral("comando desconhecido 'evidence %1' (%2)").arg(o.comando, QString::fromLatin1(kUso)).toStdString());
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        auto valor = [&]() -> QString {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                throw Uso(QStringLiteral("falta o valor de %1").arg(a).toStdString());
            return args[++i];
        };
        auto data = [&]() {
            const QString v = valor();
            const QDate d = QDate::fromString(v, Qt::ISODate);
            if (!d.isValid())
                throw Uso(QStringLiteral("%1 espera uma data AAAA-MM-DD, recebeu '%2'").arg(a, v).toStdString());
            return d;
        };
        if (a == QLatin1String("--sqlite") && o.comando != QLatin1String("key"))
            o.sqlite = valor();
        else if (a == QLatin1String("--postgres") && o.comando != QLatin1String("key"))
            o.postgres = valor();
        else if (a == QLatin1String("--from") && o.comando != QLatin1String("key"))
            o.de = data();
        else if (a == QLatin1String("--to") && o.comando != QLatin1String("key"))
            o.ate = data();
        else if (a == QLatin1String("--chave"))
            o.chave = valor();
        else
            throw Uso(QStringLiteral("opção desconhecida '%1' (%2)").arg(a, QString::fromLatin1(kUso)).toStdString());
    }
    if (o.comando != QLatin1String("key") && o.sqlite.isEmpty() == o.postgres.isEmpty())
        throw Uso(QStringLiteral("informe exatamente um banco, --sqlite ou --postgres (%1)").arg(QString::fromLatin1(kUso)).toStdString());
    if (o.de.isValid() && o.ate.isValid() && o.de > o.ate)
        throw Uso("--from depois de --to");
    if (o.chave.isEmpty())
        o.chave = evidencia::caminhoChave();
    return o;
}

int executa(const Opcoes& o)
{
    QTextStream out(stdout);
    if (o.comando == QLatin1String("key")) {
        evidencia::criaChave(o.chave);
        out << QStringLiteral("chave de evidência criada em %1 (só o dono a lê)").arg(o.chave) << Qt::endl;
        return 0;
    }
    // The key first: nothing is opened without it.
    const QByteArray chave = evidencia::leChave(o.chave);
    const QString conexao = QStringLiteral("talmo-db-evidence");
    int codigo = 0;
    try {
        QSqlDatabase db = o.sqlite.isEmpty() ? db::openPostgres(o.postgres, conexao) : db::openSqlite(o.sqlite, conexao);
        if (o.comando == QLatin1String("verify")) {
            const evidencia::Verificacao v = evidencia::verifica(db, chave, o.de, o.ate);
            for (const evidencia::Falha& f : v.falhas)
                out << QStringLiteral("FALHA %1 %2: %3").arg(f.tabela, f.chave, f.motivo) << Qt::endl;
            if (v.semCodigo)
                out << QStringLiteral("SEM CODIGO: %1 linhas de evidência sem código, que nenhuma cadeia garante "
                                      "(talmo-db evidence seal as sela)")
                           .arg(v.semCodigo)
                    << Qt::endl;
            out << QStringLiteral("%1 cadeias, %2 linhas de evidência, %3 pesagens conferidas, %4 falhas: %5")
                       .arg(v.cadeias)
                       .arg(v.linhas)
                       .arg(v.pesagens)
                       .arg(v.falhas.size())
                       .arg(v.integra() ? QStringLiteral("íntegro") : QStringLiteral("NÃO ÍNTEGRO"))
                << Qt::endl;
            codigo = v.integra() ? 0 : 3;
        } else {
            const evidencia::Selagem s = evidencia::sela(db, chave, o.de, o.ate);
            out << QStringLiteral("%1 linhas seladas em %2 cadeias novas").arg(s.linhas).arg(s.cadeias) << Qt::endl;
            if (s.deixadas)
                out << QStringLiteral("%1 linhas sem código deixadas em cadeias já iniciadas (a verificação as aponta)").arg(s.deixadas)
                    << Qt::endl;
        }
    } catch (...) {
        db::closeConnection(conexao);
        throw;
    }
    db::closeConnection(conexao);
    return codigo;
}

} // namespace

int evidenceCommand(const QStringList& args)
{
    QTextStream err(stderr);
    try {
        return executa(analisa(args));
    } catch (const Uso& e) {
        err << "talmo-db: " << QString::fromUtf8(e.what()).simplified() << Qt::endl;
        return 2;
    } catch (const db::Error& e) {
        err << "talmo-db: " << e.message().simplified() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err << "talmo-db: " << QString::fromUtf8(e.what()).simplified() << Qt::endl;
        return 1;
    }
}
