#pragma once
// One item of a producer invoice: species, heads, total, unit price and the
// item's ICMS base, rate and amount. It edits the current row of the open
// invoice screen's item query (F_OrdemCompraDetalheNFP->Q_ItemNotaFiscal());
// posting the item recomputes and saves the invoice's totals inside the
// item's own save, so both are stored or neither is.
#include "db/core/decimal.h"
#include "forms/base/detailgrid5.h"

#include <QAbstractItemView> // PopupMenu2Grid() converts its pointer inline

#include <memory>

namespace Ui {
class TF_OrdemCompraDetalheNFPItem;
}

class TF_OrdemCompraDetalheNFPItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheNFPItem(QWidget* parent = nullptr);
    ~TF_OrdemCompraDetalheNFPItem() override;

    // Total / heads rounded half to even to the cent; 0 without heads.
    static Decimal Unitario(const Decimal& total, const QVariant& quantidade);

protected:
    void FormCreate() override;
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void DBEdit1Exit();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit9Exit();
    // The three ICMS boxes take input (white) or not (grey, values 0).
    void habilitaIcms(bool habilita);
    bool editandoItem() const;

    std::unique_ptr<Ui::TF_OrdemCompraDetalheNFPItem> ui;
    Decimal v_ValorTotalOld, v_ValorTotalNew;
    Decimal v_BaseICMSOld, v_BaseICMSNew;
    QWidget* m_caixaTotal = nullptr; // DBEdit3
    QWidget* m_caixaBase = nullptr;  // DBEdit9
};

// The open item screen.
extern TF_OrdemCompraDetalheNFPItem* F_OrdemCompraDetalheNFPItem;
