#pragma once
// Closing and reopening the receiving of a whole purchase order: the
// closing procedure, the outside ERP's resource, the cloud API and the
// animal-receiving webhook, in one transaction on the module's session that
// is rolled back whole when any of them fails.
//
// The order (OrdemRecebimento::FecharReabrir) hands in the cloud API client
// and its mode:
//
//     TFecharRecebimento f(session::dataBase(), api);
//     f.setAplicaModo([this](bool fechado) { AplicaModo(!fechado); });
//     f.setAtualizaModo([this] { AtualizaModo(); });
//     f.Executa(idOrdemCompraGado, RecebimentoAberto());
//
// The transaction takes the order's lock first and checks the state it
// expects before the outside ERP, the cloud API or the webhook hear of it:
// another gate may have closed or reopened the order since this screen read
// it.
//
// Every message (the question, refusals, errors) is shown here; the calls
// never throw.
#include <QChar>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class tBrevantoApi;

// Heads of an order by sex: ordered (its items), received (its receipts'
// items) and invoiced (its producer invoices' items), read from the database.
struct TConciliacaoCabecas {
    qint64 compradoMachos = 0, compradoFemeas = 0;
    qint64 recebidoMachos = 0, recebidoFemeas = 0;
    qint64 faturadoMachos = 0, faturadoFemeas = 0;

    static TConciliacaoCabecas Le(QSqlDatabase db, qint64 idOrdemCompraGado);
    bool confere() const;
    // The lines shown under the closing question.
    QString texto() const;
};

class TFecharRecebimento {
    Q_DECLARE_TR_FUNCTIONS(TFecharRecebimento)
public:
    TFecharRecebimento(QSqlDatabase db, tBrevantoApi& api);

    // Called with true when the screen must show the order as closed
    // ("&Reabrir") and false for open ("&Fechar"); also to restore the mode
    // after a failure.
    void setAplicaModo(std::function<void(bool fechado)> aplicaModo) { m_aplicaModo = std::move(aplicaModo); }
    // Called after a refusal or a failure, once the transaction has ended:
    // the screen reads its mode and locks again from the database.
    void setAtualizaModo(std::function<void()> atualiza) { m_atualizaModo = std::move(atualiza); }

    // B_FecharRecebimentoClick: closes when fechar is true (the button reads
    // "&Fechar"), else reopens. Returns true when the closing or reopening
    // was committed; false when the user said No, a check refused it or
    // something failed (already shown, everything rolled back).
    bool Executa(qint64 idOrdemCompraGado, bool fechar);
    bool Fechar(qint64 idOrdemCompraGado);
    bool Reabrir(qint64 idOrdemCompraGado);

    // Runs the closing procedure ('F') or the reopening ('R') and puts the
    // screen in the matching mode; raises the procedure's error, leaving the
    // mode unchanged.
    void FecharReabrirRecebimento(qint64 idOrdemCompraGado, QChar operacao);
    // False (after the error message) when the order's receipts came from
    // the integration API, whose receiving cannot be reopened here.
    bool ValidaRecebimentoIntegracao(qint64 idOrdemCompraGado);

private:
    void aplicaModo(bool fechado);
    // The cloud API and the webhook, raising on any refusal.
    void integra(qint64 idOrdemCompraGado, bool inserir);
    QString chaveProtheus(qint64 idOrdemCompraGado);

    QSqlDatabase m_db;
    tBrevantoApi& m_api;
    // The mode as the database holds it after a failure: read again, or,
    // when the database cannot be read, the mode from before.
    void restauraModo(bool fechadoAntes);
    // The closing ('F') or reopening ('R') under the order's lock, in a
    // transaction of its own. `trabalho` returning false undoes everything;
    // a refusal it leaves in its argument is shown once the work is undone
    // (one it showed itself is not shown again).
    bool executaComTrava(qint64 idOrdemCompraGado, QChar operacao,
                         const std::function<bool(QString& recusa)>& trabalho);
    std::function<void(bool)> m_aplicaModo;
    std::function<void()> m_atualizaModo;
    bool m_modoAplicado = false;
};
