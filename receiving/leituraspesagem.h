#pragma once
// The "Leituras" list of a weighing screen: the evidence rows of the
// weighing shown (talmo_pec.evidencia_pesagem), read only, oldest first.
//
// Place it in a screen's .ui as a QTableView promoted to LeiturasPesagem
// (header receiving/leituraspesagem.h) or create it in code; call
// mostra(tabela, id) when the weighing shown changes and atualiza() after a
// save. Rows still waiting for their record's save are not listed.
//
// A double click on a reading opens its evidence, read only, with whether
// its chain still holds (TF_ConferenciaEvidencia).
#include "forms/base/dbcontrols.h"
#include "receiving/evidenciapesagem.h"

#include <QVariant>

class Dataset;
class DatasetModel;

class LeiturasPesagem : public TDBGrid {
    Q_OBJECT
public:
    explicit LeiturasPesagem(QWidget* parent = nullptr);
    ~LeiturasPesagem() override;

    // Reads the rows of that weighing (none for a null id).
    void mostra(TabelaPesagem tabela, const QVariant& idPesagem);
    // Reads them again.
    void atualiza();

    Dataset* Q_Leituras() const { return m_leituras; }

    // Opens the evidence window of the reading on that row (from 0) and
    // returns when it closes; nothing for a row that is not there.
    void mostraEvidencia(int linha);

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();

    Dataset* m_leituras = nullptr;
    DatasetModel* m_modelo = nullptr;
    TabelaPesagem m_tabela = TabelaPesagem::PesagemGado;
    QVariant m_id;
};
