#pragma once
// One truck of cattle delivered against a purchase order: the receipt's
// producer and property, its transport (carrier, fleet, plate, driver, the
// vehicle's reception stamp, travel times), its items and, in one layout,
// the truck weighing tab.
//
// The screen owns no receipt: it edits the order screen's current receipt
// (Q_Recebimento, bound through DS_MainTable while open) in place, so the
// order screen's new-receipt defaults and save checks run for every save
// made here. The items are an ItensRecebimento of its own, edited by the
// item screens registered in TelasItensRecebimento; the weighing tab is an
// AbaPesagem laid into the "Pesagem" page when one is registered.
//
// Two layouts, by the company parameter pesagem_recebimento: non-zero puts
// the items first and links the receipt to a truck weighing typed in the
// header; zero shows the whole transport tab and the weighing tab (when the
// order weighs on the scale), whose weighing row (the order screen's
// Q_Pesagem) is written with the receipt.
#include "forms/base/detailgrid5.h"
#include "receiving/ordemrecebimento.h"

#include <QColor>
#include <memory>

class AbaPesagem;
class ItensRecebimento;
class TLookupField;
class QLineEdit;

namespace Ui {
class TF_RecebimentoGadoDetalheRecebimento;
}

class TF_RecebimentoGadoDetalheRecebimento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // pai: the window it is shown over; ordem: the order whose receipts it
    // edits (Q_Recebimento in place).
    TF_RecebimentoGadoDetalheRecebimento(QWidget* pai, OrdemRecebimento& ordem);
    ~TF_RecebimentoGadoDetalheRecebimento() override;

    OrdemRecebimento& Ordem() const { return m_ordem; }
    ItensRecebimento& Itens() const { return *m_itens; }
    // The weighing tab (null when none is registered).
    AbaPesagem* Aba() const { return m_aba.get(); }
    // The item detail screen created with this one (null when none is
    // registered).
    TF_DetailGrid5* ItemDetalhe() const { return m_itemDetalhe.get(); }
    // Toolbar button "Configurar", driven by the weighing tab.
    QAction* b_Configuracao() const { return m_configuracao; }

    // The stamp panel's colours: no stamp or no vehicle, and a stamped
    // vehicle.
    static QColor CorSemCarimbo() { return QColor(255, 0, 0); }
    static QColor CorComCarimbo() { return QColor(0, 185, 0); }

    // The travel time between departure and arrival as the database counts
    // it ("HH:MM"; hours of three digits or more keep their first two).
    // Empty when either is missing or the arrival comes before the departure.
    static QString TempoViagem(const QVariant& embarque, const QVariant& chegada);

    // The editor of a field the order's rules name when they refuse a save
    // (null for a field this screen has no editor of).
    QWidget* EditorDe(const QString& campo) const;
    // Whether the header's travel-time field (bound to TEMPO) is shown.
    bool MostraTempo() const;
    void setTempoViagem(const QString& tempo);

    // --- Handlers ------------------------------------------------------------
    void DBEditPecuaristaExit();          // producer check
    void DBEditPropriedadeExit();         // property check
    void DBCheckBox1Click();              // "Fornecedor Diferente da Ordem de Compra"
    void DBEdit3Exit();                   // truck weighing link (items-first layout)
    void DBEdit8Exit();                   // carrier check
    void DBNumEdit4Exit();                // fleet type
    void edtMotoristaExit();              // driver check
    void DBEdit9Exit();                   // plate / plate state: vehicle and stamp
    void DataViagemExit(QWidget* sender); // departure / arrival: travel time
    void PageControl1Change();
    void SpeedButton4Click();  // add item
    void SpeedButton17Click(); // change item
    void SpeedButton21Click(); // delete item
    void DBGrid3DblClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    void B_NovoClick() override;
    void retranslateUi() override;

private:
    enum class ComandoItem { Novo, Altera };
    void comandoItem(ComandoItem comando);
    void layout();
    void abrePesagem();
    void opcaoFornecedor();
    void mascaraPlaca();
    void veiculo();
    void estadoEditavel(bool editavel);
    void corCarimbo(const QColor& cor);
    void editavel(QWidget* w, bool on);
    // Saves the receipt being edited or inserted and edits it again; false
    // when the session may not write it (nothing is written then).
    bool gravaEContinua();
    // Grava, putting the focus on the box a refusing rule names.
    void gravaFocando();

protected:
    void B_GravaClick() override;

private:
    bool editando() const;
    bool escalaFechada();

    std::unique_ptr<Ui::TF_RecebimentoGadoDetalheRecebimento> ui;
    OrdemRecebimento& m_ordem;
    ItensRecebimento* m_itens;
    std::unique_ptr<AbaPesagem> m_aba;
    std::unique_ptr<TF_DetailGrid5> m_itemDetalhe;
    QAction* m_configuracao = nullptr;
    // A closed slaughter lot of the order: -1 not asked yet this showing.
    int m_escalaFechada = -1;
};

// The receipt record while it is open (null otherwise).
extern TF_RecebimentoGadoDetalheRecebimento* F_RecebimentoGadoDetalheRecebimento;
