/*
 * Shows what the outside integrations logged for one purchase order, along with the state of the
 * cloud API on the order's production line. Mostra calls Carrega and then runs the form. Carrega
 * reruns the log query for the order given, then reads the line, its open contingency period and
 * the operations still waiting in that period, and turns these into two label texts. The log rows
 * reach the screen through a dataset and its model, both created in the constructor, while the
 * labels are filled directly. Nothing here writes to the database.
 */
#include "receiving/integracoesrecebimento.h"
#include "ui_integracoesrecebimento.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "session/datamodule.h"

namespace {

// The webhook's and the cloud API's rows of the order (both log the order
// number as their numeric key).
constexpr QLatin1StringView kLog(
    "SELECT L.ID_INTEGRACAO_LOG,\n"
    "       L.TIMESTAMP_LOG,\n"
    "       A.NOME AS INTEGRACAO,\n"
    "       L.IDENTIFICADOR,\n"
    "       L.SITUACAO,\n"
    "       L.MENSAGEM_RETORNO,\n"
    "       L.ID_BREVANTOAPI_CONTINGENCIA\n"
    "  FROM TALMO_MAT.INTEGRACAO_LOG L\n"
    "  JOIN TALMO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO\n"
    "  JOIN TALMO_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
    " WHERE L.CHAVE = :ID_ORDEM_COMPRA_GADO\n"
    "   AND ((UPPER(A.NOME) = 'BREVANTOAPI' AND R.NOME_RECURSO = 'Recebimento')\n"
    "     OR (UPPER(A.NOME) LIKE '%WEBHOOK%' AND R.NOME_RECURSO = 'RecebimentoAnimais'))\n"
    " ORDER BY L.ID_INTEGRACAO_LOG DESC");

} // namespace

TF_IntegracoesRecebimento::TF_IntegracoesRecebimento(QWidget* parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_IntegracoesRecebimento>())
{
    setObjectName(QStringLiteral("F_IntegracoesRecebimento"));
    resize(900, 420);
    m_log = new Dataset(session::dataBase(), kLog, this);
    m_log->setObjectName(QStringLiteral("Q_Log"));
    m_log->setCachedUpdates(false);
    m_dsLog = new DatasetModel(m_log, this);
    m_dsLog->setObjectName(QStringLiteral("DS_Log"));
    setupClientArea(*ui);
    // Named with its class because virtual dispatch does not reach further derived classes during
    // construction. It needs ui set up and m_dsLog created, so it comes last.
    TF_IntegracoesRecebimento::retranslateUi();
}

// Defined here, where the generated ui header makes the type held by ui complete, as its deletion
// requires.
TF_IntegracoesRecebimento::~TF_IntegracoesRecebimento() = default;

void TF_IntegracoesRecebimento::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Integrações"));
    m_dsLog->setColumns({{QStringLiteral("TIMESTAMP_LOG"), tr("Data/Hora")},
                         {QStringLiteral("INTEGRACAO"), tr("Integração")},
                         {QStringLiteral("IDENTIFICADOR"), tr("Operação")},
                         {QStringLiteral("SITUACAO"), tr("Situação")},
                         {QStringLiteral("MENSAGEM_RETORNO"), tr("Mensagem")}});
}

void TF_IntegracoesRecebimento::Carrega(qint64 idOrdemCompraGado)
{
    ensureCreated();
    const QSqlDatabase db = session::dataBase();
    // Closed before the parameter changes, so that Open runs the query for the new order when the
    // form is reused.
    m_log->Close();
    m_log->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompraGado);
    m_log->Open();

    // The order's line: whether it uses the cloud API, and its open period.
    db::Query linha(
        db,
        QStringLiteral(
            "SELECT LP.ID_LINHA_PRODUCAO, LP.DESCRICAO, LP.UTILIZA_INTEG_API_BREVANTO, LP.MODO_OPERACAO_INTEGRACAO\n"
            "  FROM TALMO_PEC.ORDEM_COMPRA_GADO OC\n"
            "  JOIN TALMO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = OC.ID_LINHA_PRODUCAO\n"
            " WHERE OC.ID_ORDEM_COMPRA_GADO = :ID"));
    linha.exec({{QStringLiteral("ID"), idOrdemCompraGado}});
    // These stand when the join finds no row, for instance an order without a line; the empty text
    // then clears what an earlier order left in the second label.
    QString textoLinha = tr("Linha de produção não encontrada.");
    QString textoContingencia;
    if (linha.next()) {
        const QVariant idLinha = linha.value(0);
        // Null counts as not using the API, and so does any value but 1.
        const bool usa = !db::isNullValue(linha.value(2)) && db::toInt64(linha.value(2)) == 1;
        // Null or 0 means online, any other value offline. The choice below tests usa first, so a
        // line with usage 0 and mode 1 reads "não utiliza".
        const bool offline = !db::isNullValue(linha.value(3)) && db::toInt64(linha.value(3)) != 0;
        textoLinha = !usa ? tr("Linha %1: não utiliza a API de integração.").arg(linha.value(1).toString())
            : offline ? tr("Linha %1: API de integração em modo offline (contingência).").arg(linha.value(1).toString())
                      : tr("Linha %1: API de integração em modo online.").arg(linha.value(1).toString());
        // MAX gives one row even when no period is open, with a null that selects the "Nenhum
        // período" text; with periods 7 and 9 both open, 9 is taken.
        const QVariant periodo = db::selectValue(
            db,
            QStringLiteral("SELECT MAX(ID_BREVANTOAPI_CONTINGENCIA) FROM TALMO_PCP.BREVANTOAPI_CONTINGENCIA "
                           "WHERE ID_LINHA_PRODUCAO = :LINHA AND DATA_FIM IS NULL"),
            {{QStringLiteral("LINHA"), idLinha}});
        if (db::isNullValue(periodo)) {
            textoContingencia = tr("Nenhum período de contingência aberto.");
        } else {
            // Counts the whole period, not just this order, so the number can exceed the rows
            // listed in the log.
            const qint64 pendentes = db::toInt64(db::selectValue(
                db,
                QStringLiteral("SELECT COUNT(*) FROM TALMO_MAT.INTEGRACAO_LOG WHERE ID_BREVANTOAPI_CONTINGENCIA = :P "
                               "AND RESOLVE_INTEGRACAO = 1"),
                {{QStringLiteral("P"), periodo}}));
            textoContingencia = tr("Período de contingência aberto: %1, com %2 operação(ões) aguardando envio.")
                                    .arg(db::toInt64(periodo))
                                    .arg(pendentes);
        }
    }
    ui->L_Linha->setText(textoLinha);
    ui->L_Contingencia->setText(textoContingencia);
}

void TF_IntegracoesRecebimento::Mostra(qint64 idOrdemCompraGado)
{
    Carrega(idOrdemCompraGado);
    exec();
}
