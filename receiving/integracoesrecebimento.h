#pragma once
// "Integrações": what the peers were told about an order's receiving (the
// webhook's and the cloud API's log rows, newest first, with situation,
// operation, time and the peer's message) and, for the order's production
// line, the cloud API's open contingency period and how many operations
// wait in it. Read-only.
//
// The order receiving screen opens it for its order:
//
//     TF_IntegracoesRecebimento integracoes(this);
//     integracoes.Mostra(idOrdemCompraGado);   // modal
#include "forms/base/singleform5.h"

#include <QVariant>
#include <memory>

class Dataset;
class DatasetModel;

namespace Ui {
class TF_IntegracoesRecebimento;
}

class TF_IntegracoesRecebimento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_IntegracoesRecebimento(QWidget* parent = nullptr);
    ~TF_IntegracoesRecebimento() override;

    // Reads the order's rows and the line's period, then shows the window
    // modally.
    void Mostra(qint64 idOrdemCompraGado);
    // Reads them without showing (the window's contents for the order).
    void Carrega(qint64 idOrdemCompraGado);

    Dataset* Q_Log() const { return m_log; }

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::TF_IntegracoesRecebimento> ui;
    Dataset* m_log = nullptr;
    DatasetModel* m_dsLog = nullptr;
};
