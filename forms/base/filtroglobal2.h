#pragma once
// The criteria filter of the list screens.
//
// The user lists conditions (column, operator, values, connector); on OK the
// main query's statement gets them at its "/* Clausula WHERE */" marker,
// after the statement has been tried once, and is reopened.
//
// The columns are only ever the query's own result columns, written as quoted
// identifiers; every typed value reaches the database as a bound parameter
// (named FILTRO_<row>_<n>), converted first to the column's type: text as
// typed, dates from DD/MM/AAAA, numbers from the Brazilian notation.
#include "forms/base/criterios.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <vector>

#include "db/dataset/dataset.h"
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // The dialog's components, named as the component.
    QToolBar* ToolBar1() const { return m_toolBar1; }
    QAction* B_OK() const { return m_ok; }
    QAction* B_Cancela() const { return m_cancela; }

    TCriterioTable* Q_Criterio() const { return m_criterio; }
    // One panel per criteria row (eight visible at a time), each holding
    // DBComboBox1 (column), DBComboBox2 (operator), DBEdit1, DBEdit2 (values)
    // and DBComboBox3 (connector).
    QScrollArea* DBCtrlGrid1() const { return m_dbCtrlGrid1; }
    QWidget* DBNavigator1() const { return m_dbNavigator1; }
    QToolButton* nbInsert() const { return m_nbInsert; }
    QToolButton* nbDelete() const { return m_nbDelete; }

    // Whether the last Filtro ended with OK and reopened the query.
    bool OK() const { return m_confirmado; }

    // Runs the dialog on the list's main query; on OK with valid criteria the
    // query is reopened with them and OK becomes true. Invalid criteria show
    // their message and keep the dialog open with what the user typed.
    bool Filtro(Dataset* MTable);

    // The row whose controls have the focus (the current criteria row).
    int linhaCorrente() const { return m_current; }
    void setLinhaCorrente(int row);
    // The panel of a criteria row.
    QFrame* painel(int row) const;

    // Builds the filtered statement and its values from the criteria and
    // the query's columns; throws msg::Abort after showing the date message,
    // db::Error for a value that does not fit its column.
    struct Resultado {
        QString sql;     // without the ORDER BY tail
        QString ordemBy; // the ORDER BY tail, may be empty
        std::vector<std::pair<QString, QVariant>> valores;
    };
    Resultado MontaFiltro(const Dataset& MTable) const;
    // Tries the statement on the session with a condition that matches no
    // row; false when the database refuses it.
    bool TestaCriterio(const Dataset& MTable, const Resultado& r) const;

protected:
    virtual void B_OK1Click();
    virtual void B_Cancela1Click();
    virtual void Q_CriterioAfterInsert(int row);
    virtual void DBEdit1Click(int row);
    virtual void DBEdit2Click(int row);
    virtual void DBComboBox2Change(int row);
    virtual void retranslateUi();
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool aplica();
    void reconstroiPaineis();
    void atualizaPainel(int row);
    void ajustaValores(int row);
    QFrame* criaPainel(int row);

    QToolBar* m_toolBar1 = nullptr;
    QAction* m_ok = nullptr;
    QAction* m_cancela = nullptr;
    TCriterioTable* m_criterio = nullptr;
    QScrollArea* m_dbCtrlGrid1 = nullptr;
    QWidget* m_dbNavigator1 = nullptr;
    QToolButton* m_nbInsert = nullptr;
    QToolButton* m_nbDelete = nullptr;
    // The column a new criteria row starts on.
    QString m_campoDefault;
    std::vector<std::pair<QString, QVariant>> m_parametersValues;
    bool m_confirmado = false;
    QPointer<Dataset> m_table;
    QStringList m_campos;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    std::vector<QFrame*> m_paineis;
    int m_current = -1;
    bool m_updating = false;
    QLabel* m_lblCriterio = nullptr;
    QLabel* m_lblCampo = nullptr;
    QLabel* m_lblOperador = nullptr;
    QLabel* m_lblValor = nullptr;
};
