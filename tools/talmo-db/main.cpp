// talmo-db: creates a plant database.
//
//   talmo-db create --sqlite DIR     [--demo] [--generate N]
//   talmo-db create --postgres URL   [--demo] [--generate N]
//   talmo-db check  --sqlite DIR | --postgres URL
//   talmo-db repair --sqlite DIR
//   talmo-db evidence ...            (see evidence.cpp)
//   talmo-db --help | --version
//
// check lists every stored value that does not fit its column (dates kept
// as text, numbers past the column's range, texts past its length) and
// exits with 1 when it finds any; repair rewrites the dates kept as
// dd/mm/yyyy text in the canonical form in one transaction and lists those
// it could not read (exit 1 when any is left).
// --demo loads the demo plant; --generate N loads the demo plant and N
// synthetic purchase orders with their receipts, invoices and weighings.
// A failure leaves nothing behind: the embedded database is built in a
// temporary folder next to DIR and renamed at the end; on the server
// everything runs in one transaction. Errors are one line on stderr and a
// non-zero exit status.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/schema/check.h"
#include "db/schema/schema.h"
#include "talmo_version.h"
#include "tools/talmo-db/command.h"
#include "tools/talmo-db/evidence.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

namespace {

// Kept on one line because parse puts it in parentheses at the end of its error messages, and
// ASCII only because those messages read it with fromLatin1.
const char* kUsage = "uso: talmo-db create (--sqlite PASTA | --postgres URL) [--demo] [--generate N] | "
                     "talmo-db check (--sqlite PASTA | --postgres URL) | talmo-db repair --sqlite PASTA";

const char* kAjuda =
    "uso: talmo-db create (--sqlite PASTA | --postgres URL) [--demo] [--generate N]\n"
    "     talmo-db check (--sqlite PASTA | --postgres URL)\n"
    "     talmo-db repair --sqlite PASTA\n"
    "\n"
    "create: cria um banco de dados da planta com todos os esquemas.\n"
    "check:  lista os valores guardados que não cabem na sua coluna (datas como texto,\n"
    "        números fora da faixa, textos longos demais); sai com 1 quando há algum.\n"
    "repair: converte as datas guardadas como texto dd/mm/aaaa para a forma canônica,\n"
    "        numa transação, e lista as que não pôde converter.\n"
    "  --sqlite PASTA    banco embarcado numa pasta nova ou vazia\n"
    "  --postgres URL    banco vazio num servidor (postgresql://usuario@servidor:porta/banco;\n"
    "                    senha na URL ou em PGPASSWORD)\n"
    "  --demo            carrega a planta de demonstração\n"
    "  --generate N      carrega a planta de demonstração e N ordens de compra sintéticas\n"
    "  -h, --help        mostra esta ajuda\n"
    "  -v, --version     mostra a versão\n"
    "\n"
    "uso: talmo-db evidence verify (--sqlite PASTA | --postgres URL) [--from AAAA-MM-DD] [--to "
    "AAAA-MM-DD] [--chave ARQUIVO]\n"
    "     talmo-db evidence seal   (--sqlite PASTA | --postgres URL) [--from AAAA-MM-DD] [--to "
    "AAAA-MM-DD] [--chave ARQUIVO]\n"
    "     talmo-db evidence key    [--chave ARQUIVO]\n"
    "     talmo-db evidence ticket CODIGO (--sqlite PASTA | --postgres URL) [--chave ARQUIVO]\n"
    "     talmo-db evidence export --weighing ID [--tabela PESAGEM_GADO|LOTE_ABATE_PESAGEM] --out PASTA\n"
    "                              (--sqlite PASTA | --postgres URL) [--chave ARQUIVO]\n"
    "\n"
    "Confere (verify: só lê; sai com 3 quando acha uma falha), sela as linhas sem código (seal) ou cria a\n"
    "chave da planta (key) da cadeia de evidências das pesagens; mostra o que o código de um ticket\n"
    "registra (ticket) ou grava numa pasta nova o registro de uma pesagem, com os tickets em PDF (export).\n"
    "  --chave ARQUIVO   a chave da planta (padrão: $TALMO_CHAVE_EVIDENCIA ou ~/.config/talmo/chave-evidencia)\n";

using talmodb::UsageError;

// Result of parse. Exactly one of sqliteDir and postgresUrl is non-empty when parse returns, so
// the rest of the code picks the backend by testing sqliteDir alone.
struct Options {
    QString command;
    QString sqliteDir;
    QString postgresUrl;
    bool demo = false;
    // -1 means the option was not given. 0 is a real request that still goes through
    // schema::generate, so fill tests for >= 0 rather than > 0.
    int generate = -1;
};

// Takes the arguments without the program name: the command first, then options in any order.
// Every refusal is a UsageError, thrown before a database is opened or a folder touched.
Options parse(const QStringList& args)
{
    if (args.isEmpty())
        throw UsageError(kUsage);
    const QString command = args.first();
    // "evidence" is not in this list because main hands it to evidenceCommand before parse is
    // reached.
    if (command != QLatin1String("create") && command != QLatin1String("check") && command != QLatin1String("repair"))
        throw UsageError(QStringLiteral("comando desconhecido '%1' (%2)")
                             .arg(args.first(), QString::fromLatin1(kUsage))
                             .toStdString());
    Options o;
    o.command = command;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // Fetches the current option's value and advances the loop's i, so the next round starts
        // after it. A following word that begins with "--" counts as a missing value: "--sqlite
        // --demo" is an error, not a folder called --demo. A folder really named so has to be
        // given as ./--demo.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                throw UsageError(QStringLiteral("falta o valor de %1").arg(a).toStdString());
            return args[++i];
        };
        if (a == QLatin1String("--sqlite")) {
            if (!o.sqliteDir.isEmpty())
                throw UsageError("--sqlite informado mais de uma vez");
            o.sqliteDir = value();
        } else if (a == QLatin1String("--postgres")) {
            if (!o.postgresUrl.isEmpty())
                throw UsageError("--postgres informado mais de uma vez");
            // --demo and --generate match only together with create; after check or repair they
            // fall through to the unknown-option error.
            o.postgresUrl = value();
        } else if (a == QLatin1String("--demo") && command == QLatin1String("create")) {
            o.demo = true;
        } else if (a == QLatin1String("--generate") && command == QLatin1String("create")) {
            const QString v = value();
            bool ok = false;
            // toInt also clears ok when the number does not fit an int, so 3000000000 is refused
            // just like "abc". "-5" gets past value(), having a single dash, and is stopped by n <
            // 0.
            const int n = v.toInt(&ok);
            if (!ok || n < 0)
                throw UsageError(QStringLiteral("--generate espera um número inteiro não negativo, recebeu '%1'")
                                     .arg(v)
                                     .toStdString());
            o.generate = n;
        } else {
            throw UsageError(
                QStringLiteral("opção desconhecida '%1' (%2)").arg(a, QString::fromLatin1(kUsage)).toStdString());
        }
    }
    // The two flags are equal in both bad cases: neither destination given (true, true) or both
    // given (false, false). An empty value, as in --sqlite "", counts as not given.
    if (o.sqliteDir.isEmpty() == o.postgresUrl.isEmpty())
        throw UsageError(QStringLiteral("informe exatamente um destino, --sqlite ou --postgres (%1)")
                             .arg(QString::fromLatin1(kUsage))
                             .toStdString());
    if (command == QLatin1String("repair") && o.sqliteDir.isEmpty())
        throw UsageError("repair trabalha só sobre o banco embarcado (--sqlite PASTA)");
    return o;
}

// Shared by both create paths: schemas first, then the data that needs them. It opens no
// transaction of its own; undoing a failure is up to the caller, by a discarded folder or a
// rolled-back transaction.
void fill(QSqlDatabase db, const Options& o)
{
    schema::create(db);
    // --generate wins over --demo, since it already brings the demo plant; with both given,
    // loadDemo is not called on top of it.
    if (o.generate >= 0) {
        QTextStream out(stdout);
        int lastTenth = -1;
        schema::generate(db, o.generate, [&](int done) {
            // Reports progress only when the tenth changes, not at every order. With N = 2000,
            // done = 199 gives 0 and done = 200 gives 1, which prints a line. The qint64 keeps
            // done * 10 from overflowing an int past 214748364, and N = 0 avoids the division by
            // zero.
            const int tenth = o.generate ? int(qint64(done) * 10 / o.generate) : 10;
            if (tenth != lastTenth) {
                lastTenth = tenth;
                out << QStringLiteral("ordens de compra geradas: %1 de %2").arg(done).arg(o.generate) << Qt::endl;
            }
        });
    } else if (o.demo) {
        schema::loadDemo(db);
    }
}

// Checks the destination, builds the database in a sibling folder, closes it, then swaps it into
// place. Until the final rename any exception leaves through work's destructor, which deletes the
// partial build.
void createSqlite(const Options& o)
{
    const QFileInfo target(o.sqliteDir);
    if (target.exists()) {
        if (!target.isDir())
            throw std::runtime_error(
                QStringLiteral("o destino %1 existe e não é uma pasta").arg(o.sqliteDir).toStdString());
        // Hidden and System are added so that a folder holding nothing but dotfiles is still
        // refused.
        if (!QDir(target.absoluteFilePath())
                 .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            throw std::runtime_error(
                QStringLiteral("a pasta de destino %1 não está vazia").arg(o.sqliteDir).toStdString());
    }
    const QString finalPath = target.absoluteFilePath();
    const QFileInfo parent(QFileInfo(finalPath).absolutePath());
    // Only the last folder of the path is created: for --sqlite a/b, a must already exist.
    if (!parent.isDir())
        throw std::runtime_error(QStringLiteral("a pasta %1 não existe").arg(parent.absoluteFilePath()).toStdString());

    // Built aside and renamed at the end, so a failure leaves no half-made
    // database under the target name.
    QTemporaryDir work(parent.absoluteFilePath()
                       + QStringLiteral("/.%1.tmp-XXXXXX").arg(QFileInfo(finalPath).fileName()));
    // The temporary folder sits beside the target, not in the system's temporary directory, so the
    // final rename stays within one parent folder.
    if (!work.isValid())
        throw std::runtime_error(QStringLiteral("não foi possível criar uma pasta temporária em %1: %2")
                                     .arg(parent.absoluteFilePath(), work.errorString())
                                     .toStdString());
    const QString connection = QStringLiteral("talmo-db");
    try {
        // The handle lives only inside the try block. It is gone before closeConnection runs, on
        // success and on failure alike; Qt complains when a connection is removed while a
        // QSqlDatabase still refers to it.
        QSqlDatabase db = db::openSqlite(work.path(), connection, true);
        fill(db, o);
    } catch (...) {
        db::closeConnection(connection);
        throw;
    }
    // Must come before the rename, so the database is not moved while this connection has it open.
    db::closeConnection(connection);
    // A temporary folder is private to its creator; the database is not.
    QFile::setPermissions(work.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);
    // The rename needs the name to be free. rmdir removes only an empty folder, so files that
    // appeared there during the build make this fail instead of being lost.
    if (QFileInfo::exists(finalPath) && !QDir().rmdir(finalPath))
        throw std::runtime_error(
            QStringLiteral("não foi possível substituir a pasta vazia %1").arg(o.sqliteDir).toStdString());
    if (!QDir().rename(work.path(), finalPath))
        throw std::runtime_error(
            QStringLiteral("não foi possível mover o banco criado para %1").arg(o.sqliteDir).toStdString());
    // Only after the rename has succeeded: switched off earlier, a failed rename would leave the
    // temporary folder behind.
    work.setAutoRemove(false);
}

// The check for existing schemas comes before the transaction and before any DDL, so a database
// already in use is refused unchanged. tx is declared after db and so is destroyed first, and both
// are gone before the connection is closed.
void createPostgres(const Options& o)
{
    const QString connection = QStringLiteral("talmo-db");
    try {
        QSqlDatabase db = db::openPostgres(o.postgresUrl, connection);
        if (schema::hasPlantSchema(db))
            throw std::runtime_error("o banco de dados já possui os esquemas da planta; use um banco vazio");
        // One transaction: PostgreSQL undoes the DDL too when anything fails.
        db::Transaction tx(db);
        fill(db, o);
        tx.commit();
    } catch (...) {
        db::closeConnection(connection);
        throw;
    }
    db::closeConnection(connection);
}

// Opens the database for check and repair. The folder is tested first, so a mistyped path gets a
// clear error; the last argument is false here, where createSqlite passes true.
QSqlDatabase openExisting(const Options& o, const QString& connection)
{
    if (o.sqliteDir.isEmpty())
        return db::openPostgres(o.postgresUrl, connection);
    if (!QFileInfo(o.sqliteDir).isDir())
        throw std::runtime_error(QStringLiteral("a pasta %1 não existe").arg(o.sqliteDir).toStdString());
    return db::openSqlite(o.sqliteDir, connection, false);
}

void list(QTextStream& out, const std::vector<schema::Misfit>& found)
{
    // The five-argument arg() replaces all the markers in one pass, so a stored value that itself
    // contains "%5" is printed as it is. Chained calls would substitute inside it.
    for (const schema::Misfit& m : found)
        out << QStringLiteral("%1.%2 [%3]: '%4': %5").arg(m.table, m.column, m.key, m.value, m.problem) << Qt::endl;
}

int check(const Options& o)
{
    const QString connection = QStringLiteral("talmo-db");
    std::vector<schema::Misfit> found;
    try {
        // The handle is a temporary that ends with this statement, so none is alive when
        // closeConnection runs. found is declared outside the try because it is printed after the
        // connection is closed.
        found = schema::misfits(openExisting(o, connection));
    } catch (...) {
        db::closeConnection(connection);
        throw;
    }
    db::closeConnection(connection);
    QTextStream out(stdout);
    list(out, found);
    out << QStringLiteral("%1 valor(es) que não cabem na coluna").arg(found.size()) << Qt::endl;
    // Status 1 here means misfits were found, not that the check failed to run; the total is
    // printed even when it is 0.
    return found.empty() ? 0 : 1;
}

// Status 1 does not mean nothing was changed: with 40 dates converted and 2 unreadable, it prints
// both counts, lists the 2 and returns 1.
int repair(const Options& o)
{
    const QString connection = QStringLiteral("talmo-db");
    schema::DateRepair r;
    try {
        r = schema::repairDates(openExisting(o, connection));
    } catch (...) {
        db::closeConnection(connection);
        throw;
    }
    db::closeConnection(connection);
    QTextStream out(stdout);
    out << QStringLiteral("%1 data(s) convertida(s)").arg(r.converted) << Qt::endl;
    list(out, r.left);
    if (!r.left.empty())
        out << QStringLiteral("%1 data(s) não convertida(s)").arg(r.left.size()) << Qt::endl;
    return r.left.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The export draws the weighing's ticket (a painter, fonts): it needs
    // Qt's GUI side, though never a display.
    const bool desenha = argc > 2 && qstrcmp(argv[1], "evidence") == 0 && qstrcmp(argv[2], "export") == 0;
    // Has to be set before the QGuiApplication is constructed, which is when the platform is
    // chosen. A value already in the environment is kept.
    if (desenha && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The choice rests on the raw argv because arguments() needs the application object to exist.
    // The object lives until main returns, so it covers every command.
    const std::unique_ptr<QCoreApplication> app = desenha ? std::make_unique<QGuiApplication>(argc, argv)
                                                          : std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = app->arguments();
    args.removeFirst();
    // Looked for anywhere in the line and before parse, so help is shown even when the rest is
    // invalid or the command is evidence.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << kAjuda << Qt::flush;
        return 0;
    }
    if (args.contains(QLatin1String("--version")) || args.contains(QLatin1String("-v"))) {
        QTextStream(stdout) << "talmo-db " << TALMO_VERSION << "\n" << Qt::flush;
        return 0;
    }
    if (!args.isEmpty() && args.first() == QLatin1String("evidence"))
        return evidenceCommand(args.mid(1));
    // parse runs inside the lambda too, so its UsageError reaches runCommand by the same way as a
    // failure of the command itself.
    return talmodb::runCommand([&] {
        const Options o = parse(args);
        if (o.command == QLatin1String("check"))
            return check(o);
        if (o.command == QLatin1String("repair"))
            return repair(o);
        // Only create is left at this point, since parse accepts no other command.
        QElapsedTimer timer;
        timer.start();
        if (!o.sqliteDir.isEmpty())
            createSqlite(o);
        else
            createPostgres(o);
        // For a server it prints just "PostgreSQL", not the URL, which may contain the password.
        // The time goes from milliseconds to seconds with one decimal: 12340 becomes 12.3.
        QTextStream(stdout) << QStringLiteral("banco de dados criado em %1 (%2 s)")
                                   .arg(o.sqliteDir.isEmpty() ? QStringLiteral("PostgreSQL") : o.sqliteDir)
                                   .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1)
                            << Qt::endl;
        return 0;
    });
}
