#pragma once
// The receiving list: the purchase orders of live cattle due for slaughter
// on one date in one production line, with the heads to receive and already
// received, and the door to the receiving of the selected order.
//
// While it is open, the screens opened from it read two things through
// F_RecebimentoGado: the selected production line (Q_Empresa's current row)
// and the workstation's scale parameters (parametroPeriferico).
#include "forms/base/entrygrid5.h"
#include "scale/parametrizacao.h"

#include <QColor>
#include <QDate>

class Dataset;
class QLabel;
class QLineEdit;
class TDBGrid;
class TDBLookupComboBox;

// The layout: controls, queries and texts.
class TCF_RecebimentoGado : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_RecebimentoGado(QWidget* parent = nullptr);
    ~TCF_RecebimentoGado() override;

    // Selection (top panel).
    QWidget* Panel_Selecao = nullptr;
    QLabel* Label1 = nullptr; // "Linha Produção"
    TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    QLabel* Label2 = nullptr; // "Data do Abate"
    QLineEdit* E_DataAbate = nullptr;

    TDBGrid* DBGrid1 = nullptr;

    // Totals (bottom panel): rows Machos, Fêmeas, Total Geral under
    // A Receber, Recebidas, Diferença.
    QWidget* Panel_Totais = nullptr;
    QLabel* L_AReceber = nullptr;
    QLabel* L_Recebidas = nullptr;
    QLabel* L_Diferenca = nullptr;
    QLabel* L_Machos = nullptr;
    QLabel* L_Femeas = nullptr;
    QLabel* L_TotalGeral = nullptr;
    QLineEdit* E_BoiAReceber = nullptr;
    QLineEdit* E_VacaAReceber = nullptr;
    QLineEdit* E_GeralAReceber = nullptr;
    QLineEdit* E_BoiRecebido = nullptr;
    QLineEdit* E_VacaRecebido = nullptr;
    QLineEdit* E_GeralRecebido = nullptr;
    QLineEdit* E_DiferencaBoi = nullptr;
    QLineEdit* E_DiferencaVaca = nullptr;
    QLineEdit* E_DiferencaGeral = nullptr;
    // Legend.
    QLabel* L_Recebidas_Legenda = nullptr;
    QLabel* L_NaoRecebidas_Legenda = nullptr;

    Dataset* Q_Empresa = nullptr;
    Dataset* Q_TotalAReceber = nullptr;
    Dataset* Q_TotalRecebidas = nullptr;
    Dataset* Q_BalancaPec = nullptr;

    // Text colours of the list.
    static QColor corRecebida() { return QColor(Qt::blue); }
    // "Seq Abate" background (12320767 in the plant's colour numbering).
    static QColor corSequencia() { return QColor(255, 255, 187); }

protected:
    void retranslateUi() override;
};

class TF_RecebimentoGado : public TCF_RecebimentoGado {
    Q_OBJECT
public:
    // FormCreate.
    explicit TF_RecebimentoGado(QWidget* parent = nullptr);
    // FormDestroy.
    ~TF_RecebimentoGado() override;

    // The workstation's scale parameters for the selected line's company.
    TParametrizacaoPeriferico parametroPeriferico;

    // The slaughter date typed in the box; null while it is not a date.
    QDate DataAbate() const;
    // The selected production line's key; null when there is none.
    QVariant LinhaProducao() const;

    // The text colour of a data cell of the list's row: white on the
    // selected row while the grid has the focus, blue for a received order
    // ("RE"), the grid's own otherwise (invalid colour).
    QColor DBGrid1DrawColumnCell(int row) const;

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

    // Shows the receiving of the selected order modally (MainTable's current
    // row). The order receiving screen is not part of this build yet, so
    // "Detalhe" only refreshes the list when it returns.
    virtual void ExecutaDetalhe();

private:
    void carregaParametroPeriferico();
};

// The module-wide reference to the open receiving list.
extern TF_RecebimentoGado* F_RecebimentoGado;
