#include "session/datamodule.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/routines.h"

#include <QSqlDriver>
#include <QThread>

TDataModule_Library* DataModule_Library = nullptr;

namespace {
constexpr QLatin1StringView kPrefix("*BDE*");
}

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
}

TDataModule_Library::~TDataModule_Library()
{
    // What the hand-over set up on a host's connection runs this library's
    // code; it goes before the library does.
    if (Database1.isValid())
        db::releaseConnection(Database1);
}

void TDataModule_Library::Attach(const QSqlDatabase& db) { Database1 = db; }

void TDataModule_Library::HandOver(const QString& handle)
{
    // A handle is the name of a connection the host opened on this thread;
    // anything else belongs to another session and is refused.
    if (handle.isEmpty() || !QSqlDatabase::contains(handle))
        throw db::Error(QStringLiteral("Database handle owned by a different session"));
    QSqlDatabase host = QSqlDatabase::database(handle, false);
    if (!host.isValid() || !host.isOpen() || !host.driver() || host.driver()->thread() != QThread::currentThread())
        throw db::Error(QStringLiteral("Database handle owned by a different session"));

    // A host that is not built from this tree opened the connection by its
    // own means: the module's SQL functions and schemas are made ready on it.
    db::adoptConnection(host);
    Database1 = host;
    Params = LeLinhasSessao(); // throws: Params stay as they were

    // The user and company a host set on its session stay; a host that can
    // set neither (one in another language, on SQLite) names them in the
    // hand-over rows it writes anyway. On PostgreSQL the user is the login.
    bool ok = false;
    const QString user = Param(QStringLiteral("USER NAME")).trimmed();
    if (!user.isEmpty() && db::sessionUser(Database1).isEmpty())
        db::setSessionUser(Database1, user);
    const int empresa = Param(QStringLiteral("DEFAULT COMPANY")).trimmed().toInt(&ok);
    if (ok && db::sessionCompany(Database1) == 0)
        routines::setEmpresa(Database1, empresa);

    int language = Param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    SetLanguage(ok ? language : 1);
}

QStringList TDataModule_Library::LeLinhasSessao()
{
    QStringList out;
    for (auto [name, value] : routines::takeHandOverRows(Database1)) {
        name.remove(kPrefix, Qt::CaseSensitive);
        out << name + u'=' + value;
    }
    return out;
}

QString TDataModule_Library::LeParametrosSessao() { return LeLinhasSessao().join(u'\n'); }

void TDataModule_Library::SetEmpresa(int empresa) { routines::setEmpresa(Database1, empresa); }

QString TDataModule_Library::Param(const QString& name) const
{
    for (const QString& line : Params) {
        // Split at the first '=', so "A=B=C" gives the name A and the value "B=C".
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// Tells a parameter stored with an empty value from a missing one; Param returns an empty text for
// both.
bool TDataModule_Library::HasParam(const QString& name) const
{
    for (const QString& line : Params) {
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TDataModule_Library::SetLanguage(int language)
{
    // A number outside 1 to 3, such as 7, falls back to 1.
    if (language < 1 || language > 3)
        language = 1;
    m_language = language;
    emit languageChanged(language);
}

namespace session {
QSqlDatabase dataBase()
{
    if (!DataModule_Library || !DataModule_Library->Database1.isValid() || !DataModule_Library->Database1.isOpen())
        throw db::Error(QStringLiteral("Sessão do banco de dados não está conectada"));
    return DataModule_Library->Database1;
}
} // namespace session
