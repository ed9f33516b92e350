#pragma once
// The statements of the cloud API client, all on the session it was given.
#include <QDate>
#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

#include "db/core/sql.h"

class TDMBrevantoAPI {
public:
    explicit TDMBrevantoAPI(QSqlDatabase dataBase) : m_db(dataBase) { }

    // The statement texts, named after the queries.
    static const QLatin1StringView Q_LinhaProducaoOrdemCompra;
    static const QLatin1StringView Q_LinhaProducao;
    static const QLatin1StringView Q_BrevantoApi_Contingencia;
    static const QLatin1StringView Q_OrdemCompraGado;
    static const QLatin1StringView Q_recebimento_cnpj;
    static const QLatin1StringView q_recebimento_gado;
    static const QLatin1StringView q_recebimento_gado_item;
    static const QLatin1StringView q_recebimento_curral;
    static const QLatin1StringView q_recebimento_balancao;
    static const QLatin1StringView q_recebimento_nota_produtor;
    static const QLatin1StringView q_recebimento_nota_produtor_item;
    static const QLatin1StringView q_lote_abate;
    static const QLatin1StringView q_lote_abate_curral;
    static const QLatin1StringView q_lote_abate_cnpj;
    static const QLatin1StringView q_carcaca_pesagem_lote;
    static const QLatin1StringView q_carcaca_pesagem;
    static const QLatin1StringView q_log_integracao;
    static const QLatin1StringView SQLBuscaRecurso;

    // A production line's use of the API.
    struct Linha {
        bool encontrada = false;
        QVariant utiliza_integ_api_brevanto;
        QVariant modo_operacao_integracao;
        QVariant id_linha_producao;
        QVariant id_ordem_compra_integracao; // only for an order's line
    };
    Linha LinhaProducaoOrdemCompra(qint64 idOrdemCompraGado);
    Linha LinhaProducao(const QDate& dataAbate);
    // The line's open contingency period (null when none).
    QVariant BrevantoApiContingencia(const QVariant& idLinhaProducao);
    QVariant OrdemCompraIntegracao(qint64 idOrdemCompraGado);

    // One section of a document: every row of the statement.
    nlohmann::ordered_json Secao(const QString& sql, const db::Params& params);

    struct LogIntegracao {
        bool encontrado = false;
        QString identificador;
        QString nomeAPI;
        QString chave; // the text key when there is one, else the number's text
        QVariant id_brevantoapi_contingencia;
    };
    LogIntegracao LogIntegracaoDe(qint64 idIntegracaoLog);

    QSqlDatabase dataBase() const { return m_db; }

private:
    QSqlDatabase m_db;
};
