// The module's three exports and its life cycle inside the host process.
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/recebimentogado.h"
#include "session/errordialog.h"
#include "session/clock.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/language.h"
#include "session/messages.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>

#define TALMO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool g_started = false;

template <class T>
void freeInstance(T*& ref)
{
    // The reference is cleared first, so nothing reaches a freed object.
    T* object = ref;
    ref = nullptr;
    delete object;
}

// What the module creates once per load. Widgets need the host's application
// object, which exists by the time the host calls the first export.
void startModule()
{
    if (g_started)
        return;
    g_started = true;
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    if (!F_Erro)
        F_Erro = new TF_Erro();
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library();
    // Without TZ the C library checks the zone file on every local-time
    // conversion, which cost more than the queries on long lists. The value
    // names the zone the system already uses.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // Dates the module turns into text without a format read dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace

// The host's database handle is the name (const char*) of the Qt SQL
// connection it opened on this thread; the module shares that connection.
TALMO_EXPORT void DBSync(void* /*unused*/, void* handle, void* /*unused*/)
{
    startModule();
    session::setErrorHandler(&TF_Erro::Handle);
    const char* name = static_cast<const char*>(handle);
    DataModule_Library->HandOver(name ? QString::fromUtf8(name) : QString());
    session::setLanguage(DataModule_Library->Language());
}

TALMO_EXPORT void Ex_F_RecebimentoGado(void* /*unused*/, unsigned char modal)
{
    startModule();
    session::guarded([&] {
        auto* form = new TF_RecebimentoGado();
        F_RecebimentoGado = form;
        if (!modal) {
            form->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(form, &QObject::destroyed, [] { F_RecebimentoGado = nullptr; });
            form->show();
            return;
        }
        struct Free {
            TF_RecebimentoGado* f;
            ~Free()
            {
                if (F_RecebimentoGado == f)
                    F_RecebimentoGado = nullptr;
                delete f;
            }
        } free{form};
        QSqlDatabase db = session::dataBase();
        const QDateTime server =
            db::selectValue(db, QStringLiteral("SELECT %1 AS Data FROM dual").arg(db::engine(db).sysdate())).toDateTime();
        if (session::relogiosDivergem(server, QDateTime::currentDateTime())) {
            msg::show(msg::Kind::Warning, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            return;
        }
        form->exec();
    });
}

TALMO_EXPORT void LibExit()
{
    if (F_RecebimentoGado) {
        // A list still open non-modally goes with the module.
        F_RecebimentoGado->setAttribute(Qt::WA_DeleteOnClose, false);
        freeInstance(F_RecebimentoGado);
    }
    freeInstance(F_PesquisaGlobal5);
    session::setErrorHandler(nullptr);
    freeInstance(F_Erro);
    freeInstance(DataModule_Library);
    // The host's connection outlives this library: nothing of it may stay
    // waiting there.
    db::releaseTransactionWork();
    session::setLanguage(1);
    g_started = false;
}
