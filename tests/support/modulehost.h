#pragma once
// Drives the real module library the way a host does: hand-over rows, the
// three exports, and helpers to find the module's widgets by objectName.
// The module carries its own copy of the core, so tests reach its screens
// only through Qt (objectName, standard widget classes, events).
#include <QLibrary>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <functional>

class ModuleHost {
public:
    ModuleHost();
    ~ModuleHost(); // calls LibExit and unloads

    // Writes the hand-over rows (name without the prefix -> value) and calls
    // DBSync with the connection's name. Rethrows what DBSync raises.
    void dbSync(QSqlDatabase db, const QList<QPair<QString, QString>>& params);
    void dbSyncRaw(const char* handle);
    void open(bool modal);
    void libExit();

    // Runs fn on the next modal widget that appears (message box or dialog),
    // from inside its event loop; waits up to timeoutMs.
    static void whenModal(std::function<void(QWidget*)> fn, int timeoutMs = 5000);
    static QWidget* topLevel(const QString& objectName);

private:
    QLibrary m_lib;
    void (*m_dbSync)(void*, void*, void*) = nullptr;
    void (*m_open)(void*, unsigned char) = nullptr;
    void (*m_exit)() = nullptr;
    bool m_exited = false;
};
