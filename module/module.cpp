// The module's three exports and its life cycle inside the host process.
#include "db/core/transaction.h"
#include "db/schema/schema.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/cartaoassinatura.h"
#include "receiving/recebimentogado.h"
#include "receiving/telasrecebimento.h"
#include "integration/logging.h"
#include "session/errordialog.h"
#include "session/clock.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/language.h"
#include "session/logging.h"
#include "talmo_version.h"
#include "session/library.h"
#include "session/messages.h"

#include <QApplication>
#include <QLocale>
#include <QEvent>
#include <QPointer>
#include <utility>
#include <vector>

#ifdef _WIN32
#define TALMO_EXPORT extern "C" __declspec(dllexport)
#else
#define TALMO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

bool g_started = false;

// Every receiving list opened non-modally and not closed yet, oldest first.
// F_RecebimentoGado names the one the user worked in last, so the screens
// opened from a list read that list.
std::vector<QPointer<TF_RecebimentoGado>>& listasAbertas()
{
    static std::vector<QPointer<TF_RecebimentoGado>> listas;
    return listas;
}

TF_RecebimentoGado* ultimaListaAberta()
{
    const auto& listas = listasAbertas();
    return listas.empty() ? nullptr : listas.back().data();
}

class AcompanhaLista : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            if (auto* lista = qobject_cast<TF_RecebimentoGado*>(watched))
                F_RecebimentoGado = lista;
        return false;
    }
};

void acompanha(TF_RecebimentoGado* form)
{
    listasAbertas().emplace_back(form);
    form->installEventFilter(new AcompanhaLista(form));
    QObject::connect(form, &QObject::destroyed, [form] {
        auto& listas = listasAbertas();
        std::erase_if(listas, [form](const QPointer<TF_RecebimentoGado>& l) { return !l || l == form; });
        // The reference never outlives its list; it falls back on the most
        // recent list still open.
        if (F_RecebimentoGado == form || !F_RecebimentoGado)
            F_RecebimentoGado = ultimaListaAberta();
    });
}

template <class T> void freeInstance(T*& ref)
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
    registraTelasRecebimento();
    // Fields of the embedded database are typed by the plant's description
    // of its tables.
    schema::useColumnTypes();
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
    diagnostico::instala();
    session::setErrorHandler(&TF_Erro::Handle);
    const char* name = static_cast<const char*>(handle);
    DataModule_Library->HandOver(name ? QString::fromUtf8(name) : QString());
    session::setLanguage(DataModule_Library->Language());
    qCInfo(session::lcSession).noquote() << "talmo-recebimento" << TALMO_VERSION << "na conexão" << name << "do host";
}

TALMO_EXPORT void Ex_F_RecebimentoGado(void* /*unused*/, unsigned char modal)
{
    startModule();
    session::guarded([&] {
        auto* form = new TF_RecebimentoGado();
        F_RecebimentoGado = form;
        if (!modal) {
            form->setAttribute(Qt::WA_DeleteOnClose);
            acompanha(form);
            form->show();
            return;
        }
        struct Free {
            TF_RecebimentoGado* f;
            ~Free()
            {
                delete f;
                if (F_RecebimentoGado == f || !F_RecebimentoGado)
                    F_RecebimentoGado = ultimaListaAberta();
            }
        } free{form};
        if (session::relogiosDivergem(DataHoraServidor(), DataHoraLocal())) {
            msg::show(msg::Kind::Warning,
                      TF_RecebimentoGado::tr("Data/hora do servidor é muito diferente do computador local."));
            return;
        }
        form->exec();
    });
}

TALMO_EXPORT void LibExit()
{
    // Every list still open non-modally goes with the module.
    F_RecebimentoGado = nullptr;
    const auto listas = std::exchange(listasAbertas(), {});
    for (const QPointer<TF_RecebimentoGado>& lista : listas)
        delete lista.data();
    F_RecebimentoGado = nullptr;
    // Signature cards left to a desktop viewer leave the temporary folder.
    cartao::limpa();
    freeInstance(F_PesquisaGlobal5);
    session::setErrorHandler(nullptr);
    freeInstance(F_Erro);
    freeInstance(DataModule_Library);
    // The host's connection outlives this library: nothing of it may stay
    // waiting there.
    db::releaseTransactionWork();
    // The translations go too: the host gets its application back as it was.
    session::resetLanguage();
    // The host's message handler back: this library's code is about to go.
    diagnostico::desinstala();
    g_started = false;
    qCInfo(session::lcSession).noquote() << "talmo-recebimento" << TALMO_VERSION << "encerrado (LibExit)";
}
