// A stand-in for the module with the same three exports, for tests of the
// host program: DBSync writes the names of the hand-over rows it finds on
// the host's connection to the file named by TALMO_PROBE_OUT, one a line,
// and deletes them as the module does; the other two exports do nothing,
// so the host program runs to its end without a screen.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT void DBSync(void*, void* handle, void*)
{
    QSqlDatabase db = QSqlDatabase::database(QString::fromUtf8(static_cast<const char*>(handle)), false);
    QFile out(qEnvironmentVariable("TALMO_PROBE_OUT"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM talmo.talmo_session WHERE name LIKE '*BDE*%' ORDER BY n_value"));
    while (q.next())
        out.write(q.value(0).toString().toUtf8() + '\n');
    q.exec(QStringLiteral("DELETE FROM talmo.talmo_session WHERE name LIKE '*BDE*%'"));
}

PROBE_EXPORT void Ex_F_RecebimentoGado(void*, unsigned char) { }

PROBE_EXPORT void LibExit() { }
