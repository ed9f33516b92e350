#pragma once
// One item of the receipt being edited (species, breed, head count) and how
// its animals were put into the pens of the order's slaughter lot. The
// receipt record screen creates it once and runs NovoRegistro,
// AlteraRegistro or ExcluiRegistro over ItensRecebimento::Q_Item(), so the
// item's defaults and species check (ItensRecebimento) run on every save
// made here.
//
// Pen rows (Q_Curral) are written as soon as each one is posted or deleted,
// outside the item's own save: an item must be stored before pens can be
// added to it, and another workstation sees pens of an item whose change is
// not saved yet. The slaughter lot number of the order is shown and, when
// the company types its lot numbers ("M"), stored for every lot of the order
// when it changed.
#include "forms/base/detailgrid5.h"

#include <memory>

namespace Ui {
class TF_RecebimentoGadoDetalheRecebimentoDetalhe;
}

class Dataset;
class DatasetModel;
class ItensRecebimento;
class QCloseEvent;

class TF_RecebimentoGadoDetalheRecebimentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_RecebimentoGadoDetalheRecebimentoDetalhe(QWidget* dono, ItensRecebimento& itens);
    ~TF_RecebimentoGadoDetalheRecebimentoDetalhe() override;

    Dataset* Q_Curral() const { return m_curral; }
    DatasetModel* DS_Curral() const { return m_dsCurral; }

    // The lot number as loaded (or last stored).
    qint64 lote_old() const { return m_loteOld; }
    // Stores the typed lot number for every slaughter lot of the order, only
    // when the company types its lot numbers ("M"); otherwise nothing.
    void atualizarNumeroLote();

    // The pen commands.
    void SpeedButton4Click();     // add
    void b_alteraAlocacaoClick(); // change
    void SpeedButton7Click();     // delete

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void retranslateUi() override;

private:
    void DBEdit1Exit();
    void DBEdit5Exit();
    void Q_CurralAfterInsert();
    void Q_CurralAfterPost();
    void Q_CurralAfterScroll();

    // The receipt's order ("Número Ordem").
    qint64 ordem() const;
    bool editandoItem() const;
    bool editandoCurral() const;
    // The company types its lot numbers (tipo_lote_abate "M").
    bool loteManual() const;
    qint64 numeroLote() const;
    qint64 loteDigitado() const;
    void mostraLote(qint64 numero);
    // What closing and "Novo" check before the item is left: a pen row
    // still being typed (saved on Yes, dropped on No), then the head count
    // of the pens against the item's. Refuses with a silent abort.
    void verificaCurrais();
    // The same check against the count stored, once the close question is answered.
    void verificaCurraisGravados();
    void focaGrade(int coluna);
    void habilitaGrade(bool habilita);
    // Nothing of the item can be changed (read-only mode, closed lot).
    bool congelado() const;

    std::unique_ptr<Ui::TF_RecebimentoGadoDetalheRecebimentoDetalhe> ui;
    // Posts the pen row being edited in a transaction of its own.
    void postaCurral();
    ItensRecebimento& m_itens;
    Dataset* m_curral = nullptr;
    DatasetModel* m_dsCurral = nullptr;
    qint64 m_loteOld = 0;
    bool m_escalaFechada = false;
    // The company's name for a pen (local_recebimento_animais); empty: "Local".
    QString m_local;
};
