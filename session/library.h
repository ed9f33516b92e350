#pragma once
// The small routines every screen uses: the server's clock and user,
// configuration values, single-column lookups, sequences, the terminal's
// name, switching a screen's controls on and off, the access-key check and
// the integration questions. Each database routine runs its own statement on
// the module's session (session::dataBase()) and keeps nothing between calls.
#include "db/core/sql.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <stdexcept>

class QWidget;
class Dataset;
class Field;

// The server's current date-time (whole seconds), through db::clock.
QDateTime DataHoraServidor();
// The workstation's current date-time, through the same source, for what is
// compared with the server's or stamped on the workstation's side.
QDateTime DataHoraLocal();
// The session's database user, upper case.
QString UsuarioAtual();

// One column of the plant's configuration row; null when the table has no
// row. The column name must be an identifier (db::Error otherwise).
QVariant BuscaConfiguracao(const QString& coluna);

// The result column of the first row of table whose key column equals
// valor, null when there is none. Table and column names must be
// identifiers (letters, digits, '_' and '.'); anything else is refused with
// db::Error before any SQL runs. condicao, when not empty, is an extra SQL
// condition written by the calling code: values in it go through
// condicaoParams as ":NAME" parameters, never into its text.
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& chave, const QVariant& valor,
                    const QString& condicao = {}, const db::Params& condicaoParams = {});

// The next value of a sequence; "Sequence <name> não existe!" on failure.
qint64 ProximoSequencial(const QString& sequencia);

// The entity's ATIVA flag; 0 when the entity does not exist.
int EntidadeAtiva(qint64 idEntidade);

// Whether the cattle species is active (false for a code that does not
// exist); descricao receives its description (empty when it does not exist).
bool EspecieGadoAtiva(const QVariant& idEspecieGado, QString* descricao);
// An item's species code on leaving it: an empty or zero code clears the
// species name; an inactive or unknown one says so, clears the name, puts the
// focus on foco (when podeFocar, if given, lets it take it then) and aborts;
// an active one fills the name in. The name is touched only while editando
// (the item being typed).
void ConfereEspecieGado(Field& codigo, Field& especie, bool editando, QWidget* foco,
                        bool (*podeFocar)(const QWidget*) = nullptr);

// The terminal's name, upper case: the remote-desktop client's name
// (environment "ClientName") when it looks like one, else this computer's.
QString NomeComputador();
// The rule itself, given the variable's value and the computer's name.
QString NomeComputador(const QString& clientName, const QString& localName);

// Switches the input controls inside container (at any depth) on or off.
// Line edits stay enabled and become read-only, so their text stays
// readable; other editors, buttons, check and radio boxes, date edits, combo
// boxes and grids are enabled or disabled; containers (panels, group boxes,
// tab pages), labels and tab bars are left as they are. Controls are
// recognised by their Qt base class, so data-bound controls derived from
// these behave the same.
void HabilitaControles(QWidget* container, bool enable);

// Raised when a text that must be a whole number is not.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The divergences between an electronic invoice's access key and the typed
// invoice data, one message per line; empty when they agree. The key is
// digits, except that characters 7 to 18 (the issuer's CNPJ before its check
// digits) may be upper-case letters, as alphanumeric CNPJs have them; any
// other character raises ConversionError.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& documentoEmitente, const QDateTime& emissao,
                          int modelo, int serie, int numero, const QString& segundoDocumento = {});

// Whether the dataset's current record holds unsaved changes. Every
// non-null field of a record being inserted counts as a change.
bool RegistroAlterado(const Dataset* q);

// --- Integration -------------------------------------------------------------
enum TRecursoIntegracaoProtheus {
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO
};
// The resource's name in INTEGRACAO_RECURSO.NOME_RECURSO ("RECEBIMENTOANIMAIS").
QString NomeRecursoProtheus(TRecursoIntegracaoProtheus recurso);

// An outside-ERP endpoint (name containing PROTHEUS) with a URL exists.
bool IntegracaoProtheusAtiva();
// Runs the resource's procedure with the key and the operation (0 insert,
// 1 update, 2 delete; valorExtra only for riRECLASSIFICACAO). The procedure
// must be one the database routines know; it is never built as SQL text.
// A missing resource or a failure is shown as a message and gives false.
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                            const QString& valorExtra = {});
// An endpoint whose name contains nomeApi has the resource and a URL.
bool RecursoIntegracaoAtivo(const QString& nomeApi, const QString& nomeRecurso);
// The current row's "utiliza_integ_api_brevanto" is 1.
bool UtilizaIntegracaoApi(const Dataset& q);
// The current row's "modo_operacao_integracao".
int ModoOperacaoIntegracao(const Dataset& q);

// --- Company -------------------------------------------------------------------
// "<Todas>" for 0 or less, else the company's name in upper case (empty when
// unknown).
QString RazaoSocialEmpresa(int empresa);
// The session company's logo; a null image when there is none or on any error.
QImage LogotipoEmpresa();
// The session's company context.
int EmpresaAtual();

template <class T> T Iif(bool condicao, const T& verdadeiro, const T& falso) { return condicao ? verdadeiro : falso; }
