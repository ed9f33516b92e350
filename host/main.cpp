// talmo-host: the small host program that starts the receiving module.
//
// It does what the plant's ERP does for the module: opens the database,
// writes the hand-over rows into talmo.talmo_session, loads the module,
// calls DBSync with the name of its open connection, opens the receiving
// screen with Ex_F_RecebimentoGado and calls LibExit before unloading.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/schema/demo_configuracao.h"
#include "db/schema/schema.h"
#include "platform/platform.h"
#include "talmo_version.h"
#include "tools/ajuda.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QInputDialog>
#include <QLibrary>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using OpenFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

// The Qt connection name that main opens under, passes to DBSync as bytes and closes at the end;
// the three uses have to agree.
const char* kConnection = "talmo_host";

// std::exit does not unwind the stack, so locals of the caller are not destroyed. In main's catch
// blocks the transaction is already gone by then, because leaving the try block destroyed it.
[[noreturn]] void die(const QString& message)
{
    std::fprintf(stderr, "talmo-host: %s\n", qPrintable(message));
    std::exit(1);
}

// An unset and an empty XDG_DATA_HOME are treated alike and fall back to the home folder. With the
// variable set to /data the result is /data/talmo/demo.
QString defaultDemoFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/talmo/demo");
}

// Creates the demo database on first run, in a sibling folder renamed into
// place at the end, so an interrupted first run leaves nothing half-made.
void ensureDemo(const QString& folder)
{
    if (QDir(folder).exists())
        return;
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QString work = folder + QStringLiteral(".creating");
    QDir(work).removeRecursively();
    {
        QSqlDatabase db = db::openSqlite(work, QStringLiteral("talmo_host_create"), true);
        db::Transaction tx(db);
        schema::create(db);
        schema::loadDemo(db);
        schema::ligaConfiguracoesDemo(db);
        tx.commit();
    }
    // The demo keeps its weighing evidence chained: it needs the plant key.
    if (!QFileInfo::exists(evidencia::caminhoChave())) {
        try {
            evidencia::criaChave();
        } catch (const db::Error& e) {
            die(e.message());
        }
    }
    db::closeConnection(QStringLiteral("talmo_host_create"));
    if (!QDir().rename(work, folder))
        die(QStringLiteral("não foi possível criar %1").arg(folder));
}

// The module beside the program, then where the package installs it (from
// the program's own folder, so an installed tree works wherever its root
// is), then in the build tree. The first that exists; the installed place
// when none does, so the error names it.
QString moduleDefaultPath(const QString& programDir)
{
    const QString name = QStringLiteral(TALMO_DEFAULT_MODULE);
    const QStringList places{programDir + u'/' + name,
                             programDir + QStringLiteral("/" TALMO_MODULE_FROM_BINDIR "/") + name,
                             programDir + QStringLiteral("/../module/") + name};
    for (const QString& p : places)
        if (QFileInfo(p).isFile())
            return QDir::cleanPath(p);
    return QDir::cleanPath(places[1]);
}

// Qt's own options (-platform, -style...), which QApplication takes out of
// the command line itself; the rest are the program's.
QStringList semOpcoesDoQt(const QStringList& args)
{
    static const QStringList comValor{QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
                                      QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
                                      QStringLiteral("style"),           QStringLiteral("stylesheet"),
                                      QStringLiteral("display"),         QStringLiteral("geometry"),
                                      QStringLiteral("title"),           QStringLiteral("name"),
                                      QStringLiteral("qmljsdebugger")};
    static const QStringList semValor{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync")};
    QStringList out;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i == 0 || !a.startsWith(u'-') || a.startsWith(QLatin1String("---"))) {
            out << a;
            continue;
        }
        QString nome = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype igual = nome.indexOf(u'=');
        const bool valorJunto = igual >= 0;
        if (valorJunto)
            nome.truncate(igual);
        if (comValor.contains(nome)) {
            if (!valorJunto)
                ++i;
        } else if (!semValor.contains(nome) || valorJunto) {
            out << a;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // The options are read before the window system starts, so --help and a
    // wrong option answer anywhere, also without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Abre o módulo de recebimento de gado."));
    const QCommandLineOption pedeAjuda = ajuda::opcaoAjuda();
    p.addOption(pedeAjuda);
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Mostra a versão e a biblioteca do módulo que seria aberta."));
    p.addOption(versao);
    p.addOption({QStringLiteral("sqlite"), QStringLiteral("Pasta do banco embarcado (padrão: banco de demonstração)."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("postgres"), QStringLiteral("URL do servidor PostgreSQL."), QStringLiteral("URL")});
    p.addOption({QStringLiteral("language"), QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês."),
                 QStringLiteral("N"), QStringLiteral("1")});
    p.addOption(
        {QStringLiteral("empresa"), QStringLiteral("Empresa padrão."), QStringLiteral("CODE"), QStringLiteral("1")});
    p.addOption({QStringLiteral("usuario"), QStringLiteral("Usuário (senha em TALMO_PASSWORD ou solicitada)."),
                 QStringLiteral("NAME")});
    p.addOption({QStringLiteral("modal"), QStringLiteral("1 abre modal (com verificação do relógio), 0 não modal."),
                 QStringLiteral("0|1"), QStringLiteral("1")});
    p.addOption({QStringLiteral("module"), QStringLiteral("Caminho da biblioteca do módulo."), QStringLiteral("FILE")});
    if (!p.parse(semOpcoesDoQt(args))) {
        std::fprintf(stderr, "talmo-host: %s (talmo-host --help mostra as opções)\n", qPrintable(p.errorText()));
        return 2;
    }
    if (p.isSet(pedeAjuda)) {
        // Without an application object the parser cannot name the program.
        ajuda::mostra(p, QStringLiteral("talmo-host"));
        return 0;
    }
    if (p.isSet(versao)) {
        const QString modulo = p.isSet(QStringLiteral("module")) ? p.value(QStringLiteral("module"))
                                                                 : moduleDefaultPath(platform::programFolder(argv[0]));
        std::printf("talmo-host %s\nmódulo: %s\n", TALMO_VERSION, qPrintable(modulo));
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "talmo-host: argumento inesperado '%s'\n", qPrintable(p.positionalArguments().first()));
        return 2;
    }

    if (p.isSet(QStringLiteral("sqlite")) && p.isSet(QStringLiteral("postgres")))
        die(QStringLiteral("use --sqlite ou --postgres, não ambos"));
    bool ok = false;
    const int language = p.value(QStringLiteral("language")).toInt(&ok);
    if (!ok || language < 1 || language > 3)
        die(QStringLiteral("--language deve ser 1, 2 ou 3, recebeu '%1'").arg(p.value(QStringLiteral("language"))));
    const int empresa = p.value(QStringLiteral("empresa")).toInt(&ok);
    if (!ok)
        die(QStringLiteral("--empresa deve ser um número, recebeu '%1'").arg(p.value(QStringLiteral("empresa"))));
    const QString modalText = p.value(QStringLiteral("modal"));
    if (modalText != QLatin1String("0") && modalText != QLatin1String("1"))
        die(QStringLiteral("--modal deve ser 0 ou 1, recebeu '%1'").arg(modalText));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talmo-host"));

    QString user = p.value(QStringLiteral("usuario")).trimmed().toUpper();
    QString password = qEnvironmentVariable("TALMO_PASSWORD");
    if (!user.isEmpty() && password.isEmpty()) {
        password = QInputDialog::getText(nullptr, QStringLiteral("Senha"), QStringLiteral("Senha de %1:").arg(user),
                                         QLineEdit::Password, QString(), &ok);
        if (!ok)
            return 1;
    }

    QSqlDatabase db;
    QString serverName;
    try {
        if (p.isSet(QStringLiteral("postgres"))) {
            QUrl url(p.value(QStringLiteral("postgres")));
            if (!user.isEmpty())
                url.setUserName(user.toLower());
            db = db::openPostgres(url.toString(), QString::fromLatin1(kConnection), password);
            serverName = db::locationOf(db);
        } else {
            const QString folder = p.isSet(QStringLiteral("sqlite")) ? p.value(QStringLiteral("sqlite"))
                                                                     : defaultDemoFolder();
            if (!p.isSet(QStringLiteral("sqlite")))
                ensureDemo(folder);
            db = db::openSqlite(folder, QString::fromLatin1(kConnection));
            serverName = db::locationOf(db);
            if (!user.isEmpty()) {
                if (!routines::verifyCredentials(db, user, password))
                    die(QStringLiteral("usuário ou senha inválidos"));
                db::setSessionUser(db, user);
            }
        }
        routines::setEmpresa(db, empresa);
    } catch (const std::exception& e) {
        die(QString::fromUtf8(e.what()));
    }

    QLibrary lib(p.isSet(QStringLiteral("module")) ? p.value(QStringLiteral("module"))
                                                   : moduleDefaultPath(QCoreApplication::applicationDirPath()));
    if (!lib.load())
        die(lib.errorString());
    auto dbSync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
    auto open = reinterpret_cast<OpenFn>(lib.resolve("Ex_F_RecebimentoGado"));
    auto libExit = reinterpret_cast<ExitFn>(lib.resolve("LibExit"));
    if (!dbSync || !open || !libExit)
        die(QStringLiteral("a biblioteca não exporta DBSync, Ex_F_RecebimentoGado e LibExit"));

    try {
        // No PASSWORD row: a row written to a table reaches the data files
        // and the server's log even when it is never committed. The module's
        // second connection takes the login of this connection instead. The
        // rows are written and consumed inside one transaction, so no other
        // session ever sees them.
        db::Transaction tx(db);
        const QList<QPair<QString, QString>> rows{
            {QStringLiteral("LANGUAGE"), QString::number(language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(empresa)},
            {QStringLiteral("SERVER NAME"), serverName},
            {QStringLiteral("USER NAME"), user},
        };
        int order = 0;
        for (const auto& [name, value] : rows)
            db::execute(db,
                        QStringLiteral("INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES (:n, :v, :o)"),
                        {{QStringLiteral("n"), QStringLiteral("*BDE*") + name},
                         {QStringLiteral("v"), value},
                         {QStringLiteral("o"), ++order}});
        const QByteArray handle(kConnection);
        dbSync(nullptr, const_cast<char*>(handle.constData()), nullptr); // reads and deletes them
        tx.commit();
    } catch (const std::exception& e) {
        die(QString::fromUtf8(e.what()));
    }

    const bool modal = modalText == QLatin1String("1");
    open(nullptr, modal ? 1 : 0);
    int rc = 0;
    if (!modal && !QApplication::topLevelWidgets().isEmpty())
        rc = app.exec();
    libExit();
    lib.unload();
    db::closeConnection(QString::fromLatin1(kConnection));
    return rc;
}
