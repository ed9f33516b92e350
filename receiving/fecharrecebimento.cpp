#include "receiving/fecharrecebimento.h"

#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/routines/checklistgta.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "integration/brevantoapi.h"
#include "integration/recebimentoanimais.h"
#include "integration/requisicao.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QScopeGuard>
#include <optional>
#include <stdexcept>

namespace {

qint64 inteiro(const QVariant& v)
{
    const auto d = Decimal::fromVariant(v);
    return d ? d->toLongLong() : 0;
}

// Heads by sex of one statement returning (sexo, quantidade) rows.
void somaPorSexo(QSqlDatabase db, const QString& sql, qint64 idOrdem, qint64& machos, qint64& femeas)
{
    db::Query q(db, sql);
    q.exec({{QStringLiteral("ID_ORDEM"), idOrdem}});
    while (q.next()) {
        const QString sexo = q.value(0).toString().trimmed().toUpper();
        if (sexo == QLatin1String("M"))
            machos += inteiro(q.value(1));
        else if (sexo == QLatin1String("F"))
            femeas += inteiro(q.value(1));
    }
}

// An error whose text is shown as it stands.
class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& texto) : std::runtime_error(texto.toStdString()) { }
};

} // namespace

// --- Head-count reconciliation ----------------------------------------------------

TConciliacaoCabecas TConciliacaoCabecas::Le(QSqlDatabase db, qint64 idOrdem)
{
    TConciliacaoCabecas c;
    somaPorSexo(db,
                QStringLiteral("SELECT E.SEXO, SUM(I.QUANTIDADE) FROM TALMO_PEC.ITEM_ORDEM_COMPRA_GADO I "
                               "JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                               "WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM GROUP BY E.SEXO"),
                idOrdem, c.compradoMachos, c.compradoFemeas);
    somaPorSexo(db,
                QStringLiteral("SELECT E.SEXO, SUM(I.QUANTIDADE) FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO I "
                               "JOIN TALMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
                               "JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                               "WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM GROUP BY E.SEXO"),
                idOrdem, c.recebidoMachos, c.recebidoFemeas);
    somaPorSexo(
        db,
        QStringLiteral("SELECT E.SEXO, SUM(I.QUANTIDADE) FROM TALMO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
                       "JOIN TALMO_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_NOTA_FISCAL_PRODUTOR = I.ID_NOTA_FISCAL_PRODUTOR "
                       "JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                       "WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM GROUP BY E.SEXO"),
        idOrdem, c.faturadoMachos, c.faturadoFemeas);
    return c;
}

bool TConciliacaoCabecas::confere() const
{
    return compradoMachos == recebidoMachos && recebidoMachos == faturadoMachos && compradoFemeas == recebidoFemeas
        && recebidoFemeas == faturadoFemeas;
}

QString TConciliacaoCabecas::texto() const
{
    // Received and invoiced are marked where they differ from what was
    // ordered; the total line marks any difference of its own.
    const QString marca = TFecharRecebimento::tr(" (diferença)");
    auto linha = [&](const QString& rotulo, qint64 comprado, qint64 recebido, qint64 faturado) {
        QString t = TFecharRecebimento::tr("%1: comprado %2, recebido %3, faturado %4")
                        .arg(rotulo)
                        .arg(comprado)
                        .arg(recebido)
                        .arg(faturado);
        if (comprado != recebido || recebido != faturado)
            t += marca;
        return t;
    };
    QStringList linhas{TFecharRecebimento::tr("Cabeças:"),
                       linha(TFecharRecebimento::tr("Machos"), compradoMachos, recebidoMachos, faturadoMachos),
                       linha(TFecharRecebimento::tr("Fêmeas"), compradoFemeas, recebidoFemeas, faturadoFemeas),
                       linha(TFecharRecebimento::tr("Total"), compradoMachos + compradoFemeas,
                             recebidoMachos + recebidoFemeas, faturadoMachos + faturadoFemeas)};
    if (!confere())
        linhas << TFecharRecebimento::tr("Atenção! As quantidades não conferem.");
    return linhas.join(u'\n');
}

// --- Closing and reopening --------------------------------------------------------------

TFecharRecebimento::TFecharRecebimento(QSqlDatabase db, tBrevantoApi& api) : m_db(db), m_api(api) { }

void TFecharRecebimento::aplicaModo(bool fechado)
{
    if (m_aplicaModo)
        m_aplicaModo(fechado);
}

bool TFecharRecebimento::Executa(qint64 idOrdemCompraGado, bool fechar)
{
    return fechar ? Fechar(idOrdemCompraGado) : Reabrir(idOrdemCompraGado);
}

void TFecharRecebimento::FecharReabrirRecebimento(qint64 idOrdemCompraGado, QChar operacao)
{
    routines::fecharReabrirRecebimentoOc(m_db, idOrdemCompraGado, operacao);
    m_modoAplicado = true;
    aplicaModo(operacao.toUpper() == u'F');
}

bool TFecharRecebimento::ValidaRecebimentoIntegracao(qint64 idOrdemCompraGado)
{
    db::Query q(m_db,
                QStringLiteral("SELECT ID_RECEBIMENTO_GADO_INTEGRA FROM TALMO_PEC.RECEBIMENTO_GADO "
                               "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM ORDER BY ID_RECEBIMENTO_GADO"));
    q.exec({{QStringLiteral("ID_ORDEM"), idOrdemCompraGado}});
    if (q.next() && !q.value(0).isNull()) {
        msg::error(
            tr("Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração."));
        return false;
    }
    return true;
}

QString TFecharRecebimento::chaveProtheus(qint64 idOrdemCompraGado)
{
    // The order's first receipt; an order without receipts sends an empty key.
    const QVariant v = db::selectValue(m_db,
                                       QStringLiteral("SELECT MIN(ID_RECEBIMENTO_GADO) FROM TALMO_PEC.RECEBIMENTO_GADO "
                                                      "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM"),
                                       {{QStringLiteral("ID_ORDEM"), idOrdemCompraGado}});
    return v.isNull() ? QString() : QString::number(inteiro(v));
}

void TFecharRecebimento::integra(qint64 idOrdemCompraGado, bool inserir)
{
    const TResultado r = m_api.integrarRecebimentoGado(idOrdemCompraGado,
                                                       inserir ? tOperacao::tInsere : tOperacao::tDelete);
    // A refusal the API gave without a message does not raise; an operation
    // that ran (it has a situation) and did not succeed is still a refusal.
    if (!r.result && !r.situacaoIntegracao.isEmpty())
        throw Falha(!r.mensagemRetorno.trimmed().isEmpty()   ? r.mensagemRetorno
                        : !r.jsonRetorno.trimmed().isEmpty() ? r.jsonRetorno
                                                             : QStringLiteral("Falha na Execução"));

    if (!RecursoIntegracaoAtivo(QStringLiteral("BrevantoWebhooks"), QStringLiteral("RecebimentoAnimais")))
        return;
    TRecebimentoAnimais webhook(m_db);
    const QString resultado = webhook.Post_RecebimentoAnimais(
        QString::number(idOrdemCompraGado), inserir ? QStringLiteral("I") : QStringLiteral("D"), QStringLiteral("N"));
    if (resultado != QLatin1String("OK"))
        throw Falha(QStringLiteral("Erro ao comunicar com o WebHooks ") + u'\r' + resultado);
}

void TFecharRecebimento::restauraModo(bool fechadoAntes)
{
    // Never raises: it runs on the way out of a failure, whose own message
    // is the one shown. The mode is put back only where the procedure had
    // already changed it.
    try {
        if (m_modoAplicado)
            aplicaModo(fechadoAntes);
        if (m_atualizaModo)
            m_atualizaModo();
    } catch (...) {
        try {
            aplicaModo(fechadoAntes);
        } catch (...) {
        }
    }
}

namespace {
// Ends the work of a closing or reopening that failed: rolls back what is
// still open, never letting a failure of the rollback (a savepoint a lost
// session no longer has, a dropped connection) replace the first error.
void desfazSemFalhar(db::Savepoint& sp, db::Transaction& tx)
{
    try {
        if (sp.active())
            sp.rollback();
    } catch (...) {
    }
    try {
        tx.rollback();
    } catch (...) {
    }
}
} // namespace

bool TFecharRecebimento::executaComTrava(qint64 idOrdemCompraGado, QChar operacao,
                                         const std::function<bool(QString&)>& trabalho)
{
    // Whatever happens below, the screen ends in the mode the database
    // holds; on success the closing or reopening itself put it there.
    const bool fechadoAntes = operacao == u'R';
    bool concluido = false;
    m_modoAplicado = false;
    auto modo = qScopeGuard([&] {
        if (!concluido)
            restauraModo(fechadoAntes);
    });
    try {
        db::selectValue(m_db, QStringLiteral("SELECT 1 FROM DUAL"));
        db::Transaction tx(m_db);
        // Inside a transaction someone else opened, only this work is undone.
        db::Savepoint sp(m_db,
                         operacao == u'F' ? QStringLiteral("talmo_fechamento") : QStringLiteral("talmo_reabertura"));
        try {
            try {
                // The order's lock, then the state: an order another gate
                // changed meanwhile is refused before anybody is told.
                routines::verificaFecharReabrirRecebimentoOc(m_db, idOrdemCompraGado, operacao);
            } catch (const db::Error& e) {
                desfazSemFalhar(sp, tx);
                msg::error(e.message());
                return false;
            }
            QString recusa;
            if (!trabalho(recusa)) {
                desfazSemFalhar(sp, tx);
                if (!recusa.isEmpty())
                    msg::error(recusa);
                return false;
            }
            sp.release();
            tx.commit();
            concluido = true;
            return true;
        } catch (...) {
            desfazSemFalhar(sp, tx);
            throw;
        }
    } catch (...) {
        session::reportException(std::current_exception());
        return false;
    }
}

bool TFecharRecebimento::Fechar(qint64 idOrdemCompraGado)
{
    QString pergunta = tr("Confirma o Fechamento do Recebimento Gado?");
    try {
        pergunta += QStringLiteral("\n\n") + TConciliacaoCabecas::Le(m_db, idOrdemCompraGado).texto();
    } catch (const db::Error&) {
        // The question alone still lets the user decide.
    }
    // The transit permit checklist, where the company turned any rule on:
    // a blocked rule stops the closing, a warning joins the question.
    std::optional<configuracao::Empresa> config;
    try {
        config = configuracao::daEmpresa(
            m_db,
            int(db::toInt64(
                db::selectValue(m_db,
                                QStringLiteral("SELECT CODIGO_EMPRESA FROM TALMO_PEC.ORDEM_COMPRA_GADO WHERE "
                                               "ID_ORDEM_COMPRA_GADO = :ID"),
                                {{QStringLiteral("ID"), idOrdemCompraGado}}))));
    } catch (const db::Error&) {
        // Settings that cannot be read leave the question as it was.
    }
    if (config && ChecklistGta::ativa(*config)) {
        try {
            const auto p = ChecklistGta::pendencias(m_db, idOrdemCompraGado, *config);
            if (!p.bloqueios.isEmpty()) {
                msg::error(tr("O fechamento está bloqueado pela conferência da GTA:\n\n%1")
                               .arg(p.bloqueios.join(QLatin1Char('\n'))));
                return false;
            }
            if (!p.avisos.isEmpty())
                pergunta += QStringLiteral("\n\n") + tr("Conferência da GTA:") + QLatin1Char('\n')
                    + p.avisos.join(QLatin1Char('\n'));
        } catch (const db::Error& e) {
            // A check that cannot be made must not let a blocked rule pass.
            msg::error(e.message());
            return false;
        }
    }
    if (!msg::confirm(pergunta))
        return false;

    return executaComTrava(idOrdemCompraGado, u'F', [&](QString&) {
        if (IntegracaoProtheusAtiva()
            && !ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, chaveProtheus(idOrdemCompraGado), 0)) {
            // Already shown; the peers must not hear of a closing that
            // did not happen.
            return false;
        }
        FecharReabrirRecebimento(idOrdemCompraGado, u'F');
        integra(idOrdemCompraGado, true);
        return true;
    });
}

bool TFecharRecebimento::Reabrir(qint64 idOrdemCompraGado)
{
    if (!msg::confirm(tr("Confirma a Reabertura do Recebimento Gado?")))
        return false;

    return executaComTrava(idOrdemCompraGado, u'R', [&](QString& recusa) {
        if (!ValidaRecebimentoIntegracao(idOrdemCompraGado))
            return false;
        try {
            FecharReabrirRecebimento(idOrdemCompraGado, u'R');
        } catch (const db::Error& e) {
            // The procedure's refusal, in its own words; nothing was
            // reopened, so nobody else is told.
            recusa = e.message();
            return false;
        }
        // Its result is not used; a failure here runs under its own
        // savepoint and leaves the transaction usable.
        if (IntegracaoProtheusAtiva())
            ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, chaveProtheus(idOrdemCompraGado), 2);
        integra(idOrdemCompraGado, false);
        return true;
    });
}
