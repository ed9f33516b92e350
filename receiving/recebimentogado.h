#pragma once
// The receiving list: the purchase orders of live cattle due for slaughter
// on one date in one production line, with the heads to receive and already
// received, and the door to the receiving of the selected order.
//
// While it is open, the screens opened from it read two things through
// F_RecebimentoGado: the selected production line (Q_Empresa()'s current
// row) and the workstation's scale parameters (parametroPeriferico()).
//
// The worked example of a screen (see the README): the layout is
// recebimentogado.ui set up into the base form's client area, the widgets
// are private (tests reach them with findChild by name), and what other
// screens need is a method.
#include "forms/base/entrygrid5.h"
#include "scale/parametrizacao.h"

#include <QColor>
#include <QDate>
#include <memory>

class Dataset;

namespace Ui {
class TF_RecebimentoGado;
}

class TF_RecebimentoGado : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_RecebimentoGado(QWidget* parent = nullptr);
    // FormDestroy.
    ~TF_RecebimentoGado() override;

    // The production lines the user may work on; its current row is the
    // selected line.
    Dataset* Q_Empresa() const { return m_empresa; }
    // The workstation's scale parameters for the selected line's company.
    const TParametrizacaoPeriferico& parametroPeriferico() const { return m_parametroPeriferico; }
    // The slaughter date typed in the box; null while it is not a date.
    QDate DataAbate() const;
    // The selected production line's key; null when there is none.
    QVariant LinhaProducao() const;

    // The text colour of a data cell of the list's row: white on the
    // selected row while the grid has the focus, blue for a received order
    // ("RE"), the grid's own otherwise (invalid colour).
    QColor DBGrid1DrawColumnCell(int row) const;

    // Text colours of the list.
    static QColor corRecebida() { return QColor(Qt::blue); }
    // "Seq Abate" background (12320767 in the plant's colour numbering).
    static QColor corSequencia() { return QColor(255, 255, 187); }

    // Handlers that other screens and the tests run directly.
    void B_LocalizaClick() override;
    void DBLookupComboBox1Click();
    void E_DataAbateChange();
    void DBGrid1TitleClick(int column);

protected:
    void FormShow() override;
    void B_AlteraClick() override;
    void B_PrintClick() override;
    void MainTableAfterOpen() override;
    void retranslateUi() override;

    // Shows the receiving of the selected order modally (MainTable's current
    // row). The order receiving screen is not part of this build yet, so
    // "Detalhe" only refreshes the list when it returns.
    virtual void ExecutaDetalhe();

private:
    void carregaParametroPeriferico();
    int codigoEmpresa() const;

    std::unique_ptr<Ui::TF_RecebimentoGado> ui;
    Dataset* m_empresa = nullptr;
    Dataset* m_totalAReceber = nullptr;
    Dataset* m_totalRecebidas = nullptr;
    Dataset* m_balancaPec = nullptr;
    TParametrizacaoPeriferico m_parametroPeriferico;
};

// The module-wide reference to the open receiving list.
extern TF_RecebimentoGado* F_RecebimentoGado;
