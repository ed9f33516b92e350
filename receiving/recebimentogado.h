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
class TF_RecebimentoGadoDetalhe;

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
    // The slaughter date typed in the box; null while it is not a date. The
    // list shows the date of the last search that had one.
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
    // The date box's background while its text is not a date.
    static QColor corDataInvalida() { return QColor(255, 200, 200); }

    // Handlers that other screens and the tests run directly.
    void B_LocalizaClick() override;
    void DBLookupComboBox1Click();
    void E_DataAbateChange();
    // Leaving the date box: a text that is not a date is marked and
    // reported, and the focus goes back to the box.
    void E_DataAbateExit();
    void DBGrid1TitleClick(int column);
    // The pens' rest board of the line and date shown.
    void B_DescansoCurraisClick();
    QAction* B_DescansoCurrais() const { return m_descanso; }

protected:
    void FormShow() override;
    void B_AlteraClick() override;
    void B_PrintClick() override;
    void retranslateUi() override;
    // Enter on the list opens the selected order, as "&Detalhe" does.
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Shows the receiving of the selected order modally (MainTable's current
    // row); "Detalhe" refreshes the list when it returns.
    virtual void ExecutaDetalhe();

public:
    // The order receiving screen, created with the list and owned by it.
    TF_RecebimentoGadoDetalhe* Detalhe() const { return m_detalhe; }

private:
    void carregaParametroPeriferico();
    int codigoEmpresa() const;
    void marcaDataInvalida(bool invalida);

    std::unique_ptr<Ui::TF_RecebimentoGado> ui;
    Dataset* m_empresa = nullptr;
    Dataset* m_totalAReceber = nullptr;
    Dataset* m_totalRecebidas = nullptr;
    Dataset* m_balancaPec = nullptr;
    TParametrizacaoPeriferico m_parametroPeriferico;
    // The date of the list shown.
    QDate m_dataBuscada;
    // Whether a search with a text that is not a date says so (the search
    // button does; a line chosen or the detail closing only keep the date).
    bool m_avisaData = true;
    QMetaObject::Connection m_saidaData;
    TF_RecebimentoGadoDetalhe* m_detalhe = nullptr;
    QAction* m_descanso = nullptr;
};

// The module-wide reference to the open receiving list.
extern TF_RecebimentoGado* F_RecebimentoGado;
