#pragma once
// The animal-receiving webhook: tells the endpoint "BrevantoWebhooks" that the
// cattle of a purchase order were received (or that the receiving was undone),
// one document per producer invoice of the order, each with its items.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

class TRecebimentoAnimais : public QObject {
    Q_OBJECT
public:
    explicit TRecebimentoAnimais(QSqlDatabase dataBase, QObject* parent = nullptr);
    explicit TRecebimentoAnimais(QObject* parent = nullptr); // on session::dataBase()

    // Sends the invoices of the order AId_Recebimento_Gado (the order number
    // as text, also the log key) with "operacao" from AOperacao ('I', 'D' or
    // 'U'), always by POST. Returns "OK" (with AJsonRetorno "N") when every
    // invoice was accepted or the resource is not configured; otherwise the
    // answer or error text of the first invoice that failed. Never throws.
    QString Post_RecebimentoAnimais(const QString& AId_Recebimento_Gado, const QString& AOperacao,
                                    const QString& AJsonRetorno);

    // The documents of an order, one per invoice, in the order they are sent.
    std::vector<nlohmann::ordered_json> Documentos(const QVariant& idOrdemCompraGado, const QString& AOperacao);

private:
    QSqlDatabase m_db;
};
