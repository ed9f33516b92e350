#pragma once
// Diagnostics of the HTTP integrations, off unless switched on with the
// standard QT_LOGGING_RULES ("talmo.integration.debug=true"): each request's
// method, address (without user, password or query), status or failure,
// body sizes and time taken, and what it was about (order, invoice,
// webhook-id). Bodies and headers are never written: they carry
// credentials, keys and the plant's documents.
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcIntegration)

namespace integracao {

// What the exchanges under way are about, for their log lines.
struct ContextoLog {
    QString ordem;
    QString nota;
    QString webhookId;
};

// Sets the context for its lifetime (what it does not name is kept from
// the enclosing one) and restores the previous one.
class EscopoLog {
public:
    explicit EscopoLog(const ContextoLog& contexto);
    ~EscopoLog();
    EscopoLog(const EscopoLog&) = delete;
    EscopoLog& operator=(const EscopoLog&) = delete;

private:
    ContextoLog m_anterior;
};

ContextoLog contextoLog();
// " ordem=1 nota=2 webhook-id=msg_..." (only what is set).
QString textoContextoLog();

} // namespace integracao

namespace diagnostico {

// Writes the module's log lines (categories "talmo.*") with a time stamp,
// to the error output and, when the workstation turned it on (group
// "diagnostico" of talmo/recebimento.ini: arquivo=true, tamanho_kb,
// arquivos), to talmo/talmo.log under the user's state folder
// (XDG_STATE_HOME, else ~/.local/state), rotated by size. Lines of other
// categories go on to the handler that was installed before. Idempotent.
void instala();

// Puts back the handler instala found (also done when the library that
// holds this code is unloaded).
void desinstala();

// The file lines go to when the file is on; empty when it is off.
QString arquivoLog();

// One line as written: "2027-01-05T00:28:33.123+00:00 talmo.integration
// debug: text".
QString formataLinha(QtMsgType tipo, const char* categoria, const QString& texto);

} // namespace diagnostico
