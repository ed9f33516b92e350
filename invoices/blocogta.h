#pragma once
// The transit permit (GTA) block of a producer invoice: series and number,
// state of issue, electronic or paper, species, purpose, origin holding and
// destination establishment codes, issue and validity, heads by sex and age
// band. The codes a table of the plant keeps have their search: the state
// (talmo_mat.estado), the species (talmo_pec.especie_gado_gta), the origin
// holding (talmo_pec.propriedade_rural_exploracao) and the destination
// establishment (the companies' talmo_pec.configuracao_empresa); the codes
// are not refused when no row has them, since a permit may name a holding or
// a plant this database has never seen.
// Its row (talmo_pec.gta_nota_fiscal_produtor) is written in the
// invoice's own save transaction; a block left empty writes nothing. Shown
// where the company's gta_campos is on (talmo_pec.configuracao_empresa).
//
// The invoice screen owns one and calls:
//     bloco->abre(idNota);          // when the invoice is (re)loaded
//     bloco->grava(idNota);         // inside the invoice's save transaction
//     bloco->exclui(idNota);        // inside the invoice's delete
#include <QWidget>
#include <memory>

class Dataset;
class TDataSource;

namespace Ui {
class BlocoGta;
}

class BlocoGta : public QWidget {
    Q_OBJECT
public:
    explicit BlocoGta(QWidget* parent = nullptr);
    ~BlocoGta() override;

    void abre(qint64 idNotaFiscalProdutor);
    // Writes what was typed (the caller's transaction); a failure leaves it
    // pending, so a later save writes it again.
    void grava(qint64 idNotaFiscalProdutor);
    void exclui(qint64 idNotaFiscalProdutor);
    // The read-only invoice (settled order): the boxes take no input.
    void setSomenteLeitura(bool somenteLeitura);

    Dataset* Q_Gta() const { return m_gta; }

protected:
    void changeEvent(QEvent* e) override;

private:
    bool vazio() const;

    std::unique_ptr<Ui::BlocoGta> ui;
    Dataset* m_gta = nullptr;
    TDataSource* m_dsGta = nullptr;
};
