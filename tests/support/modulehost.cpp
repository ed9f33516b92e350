/*
 * Loads the module library, resolves its exports into function pointers and forwards the test's
 * calls through them. Session rows are written to the database before DBSync is called, and the
 * exit export runs at most once, before the library is unloaded.
 */
#include "support/modulehost.h"

#include "support/telas.h"

#include "db/core/sql.h"

#include <QApplication>
#include <QTimer>
#include <stdexcept>

ModuleHost::ModuleHost() : m_lib(QStringLiteral(TALMO_MODULE_PATH))
{
    if (!m_lib.load())
        throw std::runtime_error(m_lib.errorString().toStdString());
    m_dbSync = reinterpret_cast<decltype(m_dbSync)>(m_lib.resolve("DBSync"));
    m_open = reinterpret_cast<decltype(m_open)>(m_lib.resolve("Ex_F_RecebimentoGado"));
    m_exit = reinterpret_cast<decltype(m_exit)>(m_lib.resolve("LibExit"));
    // A throw here leaves the object unbuilt, so the destructor, which calls through m_exit, does
    // not run.
    if (!m_dbSync || !m_open || !m_exit)
        throw std::runtime_error("module exports missing");
}

ModuleHost::~ModuleHost()
{
    libExit();
    m_lib.unload();
}

void ModuleHost::dbSync(QSqlDatabase db, const QList<QPair<QString, QString>>& params)
{
    // Numbers the rows from 1 in list order: the second pair gets n_value 2.
    int n = 0;
    for (const auto& [name, value] : params)
        db::execute(db, QStringLiteral("INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES (:n, :v, :o)"),
                    {{QStringLiteral("n"), QStringLiteral("*BDE*") + name},
                     {QStringLiteral("v"), value},
                     {QStringLiteral("o"), ++n}});
    // The UTF-8 bytes are a temporary that lives until this call returns; the pointer is good only
    // that long.
    dbSyncRaw(db.connectionName().toUtf8().constData());
}

void ModuleHost::dbSyncRaw(const char* handle) { m_dbSync(nullptr, const_cast<char*>(handle), nullptr); }

void ModuleHost::open(bool modal) { m_open(nullptr, modal ? 1 : 0); }

void ModuleHost::libExit()
{
    if (!m_exited) {
        // Set before the call, so a nested call or the destructor does not run the exit again.
        m_exited = true;
        m_exit();
    }
}

void ModuleHost::whenModal(std::function<void(QWidget*)> fn, int timeoutMs)
{
    telas::Opcoes o;
    // With no sobra, a window that fn leaves open stays open.
    o.sobra = nullptr;
    o.desisteMs = timeoutMs;
    telas::quandoModal(std::move(fn), std::move(o));
}

QWidget* ModuleHost::topLevel(const QString& objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}
