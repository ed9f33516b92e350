/*
 * Gives the screens free functions over the current database connection: single-value lookups,
 * checks that inform the user, switching of input widgets, validation of an invoice's access key
 * and calls to integration procedures. No state is kept here between calls; the database helpers
 * ask base() for the connection each time. Failures end differently: ConfereEspecieGado shows a
 * message and aborts, ValidaChaveAcesso returns a text or throws ConversionError,
 * ExecutaRecursoProtheus turns a failed procedure into a message and false, and LogotipoEmpresa
 * swallows the error.
 */
#include "session/library.h"

#include "db/core/clock.h"
#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace {
QSqlDatabase base() { return session::dataBase(); }

} // namespace

QDateTime DataHoraServidor()
{
    // One handle serves both calls, so the date expression is written for the same engine that
    // runs the query.
    QSqlDatabase db = base();
    return db::selectValue(db, QStringLiteral("SELECT %1 AS Data").arg(db::engine(db).sysdate())).toDateTime();
}

QDateTime DataHoraLocal() { return db::clock::workstationNow(); }

QString UsuarioAtual() { return db::sessionUser(base()); }

QVariant BuscaConfiguracao(const QString& coluna)
{
    // A column name cannot be a bound parameter and becomes part of the SQL text, so it has to
    // pass this check first.
    db::requireIdentifier(coluna, QStringLiteral("coluna"));
    return db::selectValue(base(), QStringLiteral("SELECT %1 FROM TALMO.CONFIG_TALMO\nLIMIT 1").arg(coluna.trimmed()));
}

// Returns one column of the first row whose chave equals valor, narrowed by an optional condition.
// Without an ORDER BY, which row comes first is open when several match. No match gives an invalid
// QVariant, not an error.
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& chave, const QVariant& valor,
                    const QString& condicao, const db::Params& condicaoParams)
{
    db::requireIdentifier(tabela, QStringLiteral("tabela"));
    db::requireIdentifier(campo, QStringLiteral("coluna"));
    db::requireIdentifier(chave, QStringLiteral("coluna"));
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(campo.trimmed(), tabela.trimmed(), chave.trimmed());
    // The parentheses keep an OR in the condition from bypassing the key: with "a = 1 OR b = 2"
    // the row must still match chave. The condition enters the SQL as written, so its values
    // belong in condicaoParams, under names other than the "1" used for valor.
    if (!condicao.trimmed().isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(condicao);
    sql += QStringLiteral("\nLIMIT 1");
    db::Query q(base(), sql);
    q.bind(condicaoParams);
    q.bind(QStringLiteral("1"), valor);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

qint64 ProximoSequencial(const QString& sequencia) { return routines::nextval(base(), sequencia); }

int EntidadeAtiva(qint64 idEntidade)
{
    return int(db::toInt64(db::selectValue(
        base(), QStringLiteral(" select ativa \n   from talmo_ven.entidade \n  where id_entidade = :id_entidade "),
        {{QStringLiteral("id_entidade"), idEntidade}})));
}

// A missing row, a null ativo and a zero ativo all count as inactive. The description is filled
// for an inactive species too, because ConfereEspecieGado names it in its message; a missing row
// leaves it empty.
bool EspecieGadoAtiva(const QVariant& idEspecieGado, QString* descricao)
{
    db::Query c(base(),
                QStringLiteral("select descricao, ativo \n"
                               " from talmo_pec.especie_gado \n"
                               "where id_especie_gado =:id_especie_gado"));
    c.exec({{QStringLiteral("id_especie_gado"), idEspecieGado}});
    const bool achou = c.next();
    if (descricao)
        *descricao = achou ? c.value(0).toString() : QString();
    return achou && !db::isNullValue(c.value(1)) && db::toInt64(c.value(1)) != 0;
}

// Checks the species code and keeps the description field in step with it. The field is written
// only when editando is true; the check itself runs either way. A null or zero code means no
// species: it clears the description and is accepted. foco must be a valid widget unless podeFocar
// refuses it.
void ConfereEspecieGado(Field& codigo, Field& especie, bool editando, QWidget* foco, bool (*podeFocar)(const QWidget*))
{
    if (codigo.IsNull() || codigo.AsInteger() == 0) {
        if (editando)
            especie.Clear();
        return;
    }
    QString descricao;
    if (!EspecieGadoAtiva(codigo.Value(), &descricao)) {
        // The invoice item's wording, which every screen of items shares.
        msg::information(QCoreApplication::translate("TF_OrdemCompraDetalheNFPItem",
                                                     "Atenção! Esta espécie %1 está inativado no sistema!")
                             .arg(descricao));
        // The description is cleared and the focus moved before the abort, which leaves by
        // exception and skips whatever follows.
        if (editando)
            especie.Clear();
        if (!podeFocar || podeFocar(foco))
            foco->setFocus(Qt::OtherFocusReason);
        msg::abort();
    }
    if (editando)
        especie.setValue(descricao);
}

// Chooses between the client name and the local name, trimmed and in upper case. " caixa01 " gives
// "CAIXA01", while "PC1" has fewer than four characters and gives the local name, as do an empty
// name, the two listed texts and a name holding "?" or character 0xFF.
QString NomeComputador(const QString& clientName, const QString& localName)
{
    const QString trimmed = clientName.trimmed();
    const bool useLocal = trimmed.isEmpty() || trimmed == QLatin1String("Console")
        || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 || clientName.contains(u'?')
        || clientName.contains(QChar(0x00FF));
    return (useLocal ? localName.trimmed() : trimmed).toUpper();
}

QString NomeComputador() { return NomeComputador(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName()); }

// --- HabilitaControles -----------------------------------------------------------

namespace {
enum class Kind { ReadOnlyEdit, Enable, Container, Leave };

// Decides how HabilitaControles treats a widget; the tests run in order and the first match wins.
// A line edit becomes read-only instead of disabled, so its text can still be selected and copied.
// Combo boxes and spin boxes are switched whole, which covers the line edit inside them.
Kind kindOf(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w))
        return Kind::ReadOnlyEdit;
    if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
        || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w))
        return Kind::Enable;
    // A tab bar's scroll buttons belong to the tab bar, not to the screen.
    if (qobject_cast<QTabBar*>(w))
        return Kind::Leave;
    // Anything unrecognised is searched for children, such as a group box or the stacked widget
    // holding a tab widget's pages. A label has no input children, so it stays as it is.
    return Kind::Container;
}
} // namespace

// Changes the widgets inside the container, never the container itself. The recursion stops at a
// widget that is switched, since Qt disables its children along with it.
void HabilitaControles(QWidget* container, bool enable)
{
    if (!container)
        return;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A dialog parented to the container is a child object too, but a window of its own, so it
        // keeps its state.
        if (!w || w->isWindow())
            continue;
        switch (kindOf(w)) {
        case Kind::ReadOnlyEdit: static_cast<QLineEdit*>(w)->setReadOnly(!enable); break;
        case Kind::Enable: w->setEnabled(enable); break;
        case Kind::Container: HabilitaControles(w, enable); break;
        case Kind::Leave: break;
        }
    }
}

// --- ValidaChaveAcesso ---------------------------------------------------------------

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString()),
      m_message(QStringLiteral("'%1' não é um valor inteiro válido").arg(text))
{
}

namespace {
// Strict conversion: empty text or a stray letter throws instead of counting as zero.
qint64 inteiro(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok)
        throw ConversionError(text);
    return v;
}
} // namespace

// Returns an empty string when the key is accepted, otherwise the text to show; a character that
// is not valid in its place throws ConversionError. Counting from 0, the key holds the state at 0,
// year at 2, month at 4, document at 6, model at 20, series at 22, number at 25 and check digit at
// 43.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& documentoEmitente, const QDateTime& emissao,
                          int modelo, int serie, int numero, const QString& segundoDocumento)
{
    const QString quebra = QStringLiteral("\r\n");
    // The fixed length comes first because the slices below rely on it.
    if (chave.size() != 44)
        return QCoreApplication::translate("Rotinas", "Chave de Acesso deve possuir 44 dígitos") + quebra;

    // Check digit of the first 43 characters: weights 2..9 from the right,
    // modulo 11. The issuer's CNPJ (characters 7 to 20) may be alphanumeric:
    // upper-case letters are accepted in its first twelve characters (7 to
    // 18) and valued as the CNPJ's own check digits value them.
    qsizetype invalido = 0;
    const std::optional<int> digito = text::modulo11(QStringView(chave).left(43), 9, false, &invalido, 6, 18);
    if (!digito)
        throw ConversionError(chave.mid(invalido, 1));
    if (*digito != inteiro(chave.mid(43, 1)))
        return QCoreApplication::translate("Rotinas", "Chave de Acesso Inválida!") + quebra;

    // Without an issuer document only the length and the check digit are tested.
    if (documentoEmitente.trimmed().isEmpty())
        return {};

    // Left-pads a shorter document with zeros to the 14 characters of the key's slice: an 11-digit
    // one gains three zeros.
    auto pad14 = [](const QString& s) { return s.trimmed().rightJustified(14, u'0'); };
    QString divergencias;
    if (inteiro(chave.mid(0, 2)) != uf)
        divergencias += QCoreApplication::translate("Rotinas", "   Estado inválido") + quebra;
    // Month and year are compared as two-character text, so March must appear as "03". An invalid
    // emissao formats as empty text and reports both.
    if (chave.mid(4, 2) != emissao.toString(QStringLiteral("MM")))
        divergencias += QCoreApplication::translate("Rotinas", "   Mês Inválido") + quebra;
    if (chave.mid(2, 2) != emissao.toString(QStringLiteral("yy")))
        divergencias += QCoreApplication::translate("Rotinas", "   Ano Inválido") + quebra;
    const QString documentoChave = chave.mid(6, 14);
    const qint64 serieChave = inteiro(chave.mid(22, 3));
    if (documentoChave != pad14(documentoEmitente) && !segundoDocumento.trimmed().isEmpty()
        && documentoChave != pad14(segundoDocumento) && !(serieChave >= 890 && serieChave <= 899))
        divergencias += QCoreApplication::translate("Rotinas", "   CNPJ/CPF inválido") + quebra;
    if (inteiro(chave.mid(20, 2)) != modelo)
        divergencias += QCoreApplication::translate("Rotinas", "   Modelo inválido") + quebra;
    if (serieChave != serie)
        divergencias += QCoreApplication::translate("Rotinas", "   Série inválida") + quebra;
    if (inteiro(chave.mid(25, 9)) != numero)
        divergencias += QCoreApplication::translate("Rotinas", "   Número inválido") + quebra;

    if (divergencias.isEmpty())
        return {};
    return QCoreApplication::translate("Rotinas", "Divergencia entre Chave de Acesso e Informação Digitada na Nota: ")
        + quebra + divergencias
        + QCoreApplication::translate("Rotinas", "Por Favor Corrija a Informação e Tente Novamente!");
}

// --- RegistroAlterado ---------------------------------------------------------------------

namespace {
// Gives the text form RegistroAlterado compares. Null becomes an empty string, so null and ""
// count as equal, and date-times are cut to seconds, so a difference in milliseconds is no change.
QString asText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (isDecimal(v))
        return v.value<Decimal>().toString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}
} // namespace

// Tells whether the current record holds something to save. In edit state values are compared with
// the old ones, so 10 changed to 12 and back to 10 is no change; in insert state one filled field
// is enough, a default value included.
bool RegistroAlterado(const Dataset* q)
{
    if (!q || !q->Active())
        return false;
    const Dataset::DataSetState state = q->State();
    // A record being inserted into an empty dataset still has to be examined, hence the exception
    // for dsInsert.
    if (state != Dataset::dsInsert && q->IsEmpty())
        return false;
    for (int i = 0; i < q->FieldCount(); ++i) {
        const Field& f = q->Fields(i);
        // For blobs the modified flag settles it in whatever state, before any comparison of
        // contents.
        if (f.Type() == Field::ftBlob && f.Modified())
            return true;
        if (state == Dataset::dsEdit && asText(f.Value()) != asText(f.OldValue()))
            return true;
        if (state == Dataset::dsInsert && !f.IsNull())
            return true;
    }
    return false;
}

// --- Integration -------------------------------------------------------------------------

QString NomeRecursoProtheus(TRecursoIntegracaoProtheus recurso)
{
    // Indexed by the enum's value, so the order here must follow the enum's. Each entry keeps its
    // "ri" prefix, which is cut off on return: "riABATE" gives "ABATE".
    static const char* const names[] = {
        "riGRUPO",      "riFAMILIA",           "riPRODUTO",         "riRECEBIMENTOANIMAIS", "riACERTOPECUARISTA",
        "riABATE",      "riQUARTEIO",          "riDESOSSA",         "riRECLASSIFICACAO",    "riREPROCESSO",
        "riINVENTARIO", "riROMANEIOEXPEDICAO", "riDEVOLUCAOFISICA", "riRECEPCAOPRODUTO"};
    const int i = int(recurso);
    if (i < 0 || i >= int(std::size(names)))
        return {};
    return QString::fromLatin1(names[i]).mid(2);
}

bool IntegracaoProtheusAtiva()
{
    return db::exists(
        base(),
        QStringLiteral(" SELECT 1 \n   FROM TALMO_MAT.INTEGRACAO_API I \n  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  \n"
                       "    AND I.URL IS NOT NULL "));
}

// Looks up the stored procedure registered for the resource and runs it with the key and an
// operation letter. False means the user has already seen a message. The lookup stands outside the
// try block, so an error there goes to the caller.
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                            const QString& valorExtra)
{
    QSqlDatabase db = base();
    const QString nome = NomeRecursoProtheus(recurso);
    db::Query q(db,
                QStringLiteral(" SELECT IR.STORED_PROCEDURE \n"
                               "   FROM TALMO_MAT.INTEGRACAO_RECURSO IR, TALMO_MAT.INTEGRACAO_API IA \n"
                               "  WHERE IR.NOME_RECURSO = :NOME_RECURSO \n"
                               "    AND IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API \n"
                               "    AND UPPER(IA.NOME) LIKE '%PROTHEUS%' \n"
                               "    AND IA.URL IS NOT NULL "));
    q.exec({{QStringLiteral("NOME_RECURSO"), nome}});
    if (!q.next()) {
        msg::show(msg::Kind::Information,
                  QCoreApplication::translate(
                      "Rotinas", "Recurso (%1) não lozalizado no Console de Integração. Por favor verifique.")
                      .arg(nome));
        return false;
    }
    const QString procedimento = q.value(0).toString();
    // Operation 0 gives "I", 1 gives "U" and 2 gives "D"; another value passes an empty text.
    const QString letra = operacao == 0 ? QStringLiteral("I")
        : operacao == 1                 ? QStringLiteral("U")
        : operacao == 2                 ? QStringLiteral("D")
                                        : QString();
    QStringList args{chave, letra};
    // Arguments go by position, and this resource alone gets valorExtra as a third one.
    if (recurso == riRECLASSIFICACAO)
        args << valorExtra;
    try {
        routines::executaProcedimento(db, procedimento, args);
    } catch (const db::Error& e) {
        msg::show(msg::Kind::Information, e.message());
        return false;
    } catch (const std::exception& e) {
        msg::show(msg::Kind::Information, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// The resource name must match in full, the API name only in part, both ignoring case: "abc" finds
// an API called "My ABC Service". An API without a URL counts as inactive.
bool RecursoIntegracaoAtivo(const QString& nomeApi, const QString& nomeRecurso)
{
    return db::exists(
        base(),
        QStringLiteral("select 1 \n from talmo_mat.integracao_api     ia \n ,    talmo_mat.integracao_recurso ir \n"
                       "where upper(ir.nome_recurso) = upper(:NomeRecurso) \n"
                       "  and ir.id_integracao_api   = ia.id_integracao_api \n"
                       "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%') \n"
                       "  and ia.url                 is not null "),
        {{QStringLiteral("nomeApi"), nomeApi}, {QStringLiteral("NomeRecurso"), nomeRecurso}});
}

bool UtilizaIntegracaoApi(const Dataset& q)
{
    return q.FieldByName(QStringLiteral("utiliza_integ_api_brevanto")).AsInteger() == 1;
}

int ModoOperacaoIntegracao(const Dataset& q)
{
    return int(q.FieldByName(QStringLiteral("modo_operacao_integracao")).AsInteger());
}

// --- Company ---------------------------------------------------------------------------

QString RazaoSocialEmpresa(int empresa)
{
    // Zero or a negative code stands for all companies and needs no query.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    return db::selectValue(
               base(), QStringLiteral("select RAZAO_SOCIAL NOME from TALMO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
               {{QStringLiteral("empresa"), empresa}})
        .toString()
        .toUpper();
}

QImage LogotipoEmpresa()
{
    // A missing logo, unreadable image data and a database error all give a null image, so the
    // caller has one case to test with isNull().
    try {
        const QVariant v = db::selectValue(
            base(),
            QStringLiteral("SELECT LOGOTIPO FROM TALMO_FIS.EMPRESA WHERE CODIGO_EMPRESA = talmo_get_empresa()"));
        if (v.isNull())
            return {};
        return QImage::fromData(v.toByteArray());
    } catch (...) {
        return {};
    }
}

int EmpresaAtual() { return routines::getEmpresa(base()); }
