#pragma once
// The items of the receipt being edited (one species, breed and head count
// per line) with the employee permissions that steer them. The receipt
// record screen owns one; the item screens it opens (the item detail with
// its pens, the animal weighing) edit its Q_Item in place, so the new-item
// defaults and the species check run on every save, whichever screen makes
// it.
#include <QObject>
#include <QVariant>

class Dataset;
class TDataSource;
class DatasetModel;
class LeituraBalanca;
class OrdemRecebimento;

class ItensRecebimento : public QObject {
    Q_OBJECT
public:
    // ordem: the order whose current receipt (Q_Recebimento) the
    // items belong to.
    ItensRecebimento(OrdemRecebimento& ordem, QObject* parent);
    ~ItensRecebimento() override;

    OrdemRecebimento& Ordem() const { return m_ordem; }
    Dataset* Q_Item() const { return m_item; }
    TDataSource* DS_Item() const { return m_dsItem; }
    DatasetModel* M_Item() const { return m_mItem; }
    Dataset* Q_Funcionario() const { return m_funcionario; }

    // Q_Item closed and opened for the receipt's "Número Recebimento".
    void AbreItens();
    // Q_Funcionario closed and opened for the session's database user.
    void AbreFuncionario();
    // A permission of the session's employee (permite_recepcionar_especie,
    // permite_pesomanual_recebimento): true only when it is 1. A user
    // without an employee row has none.
    bool Permite(const char* coluna) const;

    // The receipt screen's scale reading, which the animal weighing screen
    // closes before it opens its own port (null when the receipt screen
    // holds none).
    LeituraBalanca* LeituraRecebimento() const { return m_leituraRecebimento; }
    void setLeituraRecebimento(LeituraBalanca* leitura) { m_leituraRecebimento = leitura; }

    // Handlers of Q_Item.
    void Q_ItemAfterOpen();
    void Q_ItemAfterInsert();
    void Q_ItemBeforePost();

    // The species was negotiated on the order (any species on a dead-weight
    // order).
    bool EspecieNegociada(qint64 idOrdemCompraGado, const QVariant& especie) const;

private:
    OrdemRecebimento& m_ordem;
    Dataset* m_item;
    TDataSource* m_dsItem;
    DatasetModel* m_mItem;
    Dataset* m_funcionario;
    LeituraBalanca* m_leituraRecebimento = nullptr;
};
