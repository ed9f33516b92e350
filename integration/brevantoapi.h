#pragma once
// The cloud API client: pushes the receiving of a purchase order, the
// slaughter schedule of a day and the carcass weighings of a lot to the
// endpoint "BREVANTOAPI", withdraws them, and re-runs logged operations.
//
// Each production line says whether it uses the API and whether it works
// online (send now) or offline (record the document in the line's open
// contingency period, for later sending with resolverIntegracao). Every
// operation, sent or not, is logged through INSERIR_LOG in the caller's
// transaction, so a rollback of the caller takes the log row with it;
// except a refusal of a new operation sent online, which its caller undoes:
// that row is written so that it outlives the rollback, as a record
// ("Falha na Execução", not pending) that nothing settles or resends.
#include "db/core/text.h"
#include "integration/dmbrevantoapi.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct TResultado {
    bool result = false;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QString situacaoIntegracao;
};

enum class tOperacao { tInsere, tDelete };
enum class tModoOperacao { tonline, toffline };

class TConexao;

class tBrevantoApi {
public:
    // Reads the endpoint "BREVANTOAPI" (address, port, credentials). A URL
    // without a numeric port does not fail here: the operations that need
    // the port report it.
    explicit tBrevantoApi(QSqlDatabase dataBase);
    ~tBrevantoApi();
    tBrevantoApi(const tBrevantoApi&) = delete;
    tBrevantoApi& operator=(const tBrevantoApi&) = delete;

    // Each raises integracao::Erro with the answer's message when the API
    // refused the operation with one ("status", or the whole answer when it
    // is not a judged JSON object). A refusal without a message (an answer
    // whose "result" is not 1 and that has no "status", or a blank answer)
    // does not raise: it returns result false with situacaoIntegracao
    // "Falha na Execução". A skipped operation returns an empty result (no
    // situacaoIntegracao).
    TResultado integrarRecebimentoGado(qint64 id_ordem_compra_gado, tOperacao operacao);
    TResultado integrarEscalaAbate(const QDate& data_abate, tOperacao operacao);
    TResultado integrarPesagensAbate(qint64 id_lote_abate, const QDate& data_abate, tOperacao operacao);
    TResultado resolverIntegracao(qint64 id_log);

    tModoOperacao modoOperacao() const { return FModoOperacao; }

    static const text::Literal MensagemPorta;

private:
    struct Operacao {
        QString recurso;
        QByteArray metodo;
        QString identificador;
        QString chave;
        std::function<nlohmann::ordered_json()> documento;
    };

    TResultado executa(const Operacao& op);
    bool BuscaRecurso(const QString& nomeRecurso);
    QString ExecutaRequisicao(const QByteArray& metodo, const QString& json);
    void AvaliaRetorno(TResultado& r, const QString& jsonEnvio, const QString& retorno) const;
    void GravaLog(const TResultado& r, const QString& identificador, const QString& chave);
    void GravaFalhaDesfeita(const TResultado& r, const QString& identificador, const QString& chave);
    bool configuraLinha(const TDMBrevantoAPI::Linha& linha);

    TResultado enviarRecebimento(qint64 id_ordem_compra_gado);
    TResultado excluirRecebimento(qint64 id_ordem_compra_gado);
    TResultado enviarEscalaAbate(const QDate& data_abate);
    TResultado excluirEscalaAbate(const QDate& data_abate);
    TResultado enviarPesagensAbate(qint64 id_lote_abate);
    TResultado excluirPesagensAbate(qint64 id_lote_abate);

    QSqlDatabase FDataBase;
    TDMBrevantoAPI FDados;
    QString FHost;
    QString FPorta;
    QString FUsuario;
    QString FSenha;
    QString FServico;
    QString FServicoHost;
    qint64 FServicoIdRecurso = 0;
    tModoOperacao FModoOperacao = tModoOperacao::tonline;
    int FResolve = 0;
    qint64 FIdLogRelancado = 0; // the log row being re-run, while it is
    QVariant FidBrevantoAPIContingencia;
    std::unique_ptr<TConexao> FLogProprio; // where refusals are recorded
};
