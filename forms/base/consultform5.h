#pragma once
// A query screen: search, details, print, optional chart.
#include "forms/base/singleform5.h"

class Dataset;
class QPrinter;
class QPrintDialog;
class QTableView;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QAction* B_Localiza() const { return m_localiza; }
    QAction* b_detalhe() const { return m_detalhe; }
    QAction* b_imprime() const { return m_imprime; }
    QAction* b_grafico() const { return m_grafico; } // hidden unless the screen has a chart

    // The printer-selection dialog offered to derived screens (made on first
    // use) and the printer it configures.
    QPrintDialog* PrintDialog1();
    QPrinter* Printer1();

    // Ascending sort of the grid's dataset by the clicked column.
    void CliqueTitulo(QTableView* grid, int column);

protected:
    virtual void B_LocalizaClick();
    virtual void b_detalheClick() { }
    virtual void b_imprimeClick() { }
    virtual void b_graficoClick() { }
    void retranslateUi() override;

private:
    QAction* m_localiza = nullptr;
    QAction* m_detalhe = nullptr;
    QAction* m_imprime = nullptr;
    QAction* m_grafico = nullptr;
    QPrinter* m_printer = nullptr;
    QPrintDialog* m_printDialog = nullptr;
};
