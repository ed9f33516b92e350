#pragma once
// The base of the list screens: a toolbar, a pop-up menu with shortcuts and a
// grid over one main query (MainTable), from which the user opens, adds,
// deletes, locates, filters and prints records.
//
// A derived screen:
//  - writes MainTable's statement (MainTable()->setSql(...)), with the marker
//    lines of forms/base/clausulas.h when it is to be filtered or sorted at
//    the outermost level, and its write statements when it has any;
//  - lays its grid out in its .ui (a TDBGrid whose "dataSource" is
//    DS_MainTable, or its own DatasetModel) and sets Grid to it for
//    printing; a title click calls CliqueTitulo (ascending) or
//    CliqueTituloCxGrid (toggling);
//  - overrides the handlers it needs (B_NovoClick, B_AlteraClick, FormShow,
//    MainTableAfterOpen...) and calls the base one first;
//  - hides the buttons it does not offer (B_Novo()->setVisible(false)).
//
// Rights: NO_Insert / NO_Update / NO_Delete are read when the screen is
// shown (TDireitos). A barred action is refused whichever way it is reached:
// its button and menu item are disabled (so neither the shortcut nor the
// menu works) and ClickNovo / ClickExclui refuse it with a message.
#include "forms/base/criterios.h"
#include "forms/base/direitos.h"
#include "forms/base/globalform5.h"

#include <QPointer>

class Dataset;
class DatasetModel;
class QTableView;
class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override; // FormDestroy: closes MainTable

    // Toolbar, in this order; each button's tool button has the same name.
    QAction* B_Novo() const { return m_novo; }
    QAction* B_Altera() const { return m_altera; }
    QAction* B_Exclui() const { return m_exclui; }
    QAction* B_Localiza() const { return m_localiza; }
    QAction* B_Pesquisa_Principal() const { return m_pesquisaPrincipal; } // hidden
    QAction* B_Filtro() const { return m_filtro; }
    QAction* B_Print() const { return m_print; }
    QAction* B_Sair() const { return m_sair; }

    // The form's pop-up menu; each item clicks its button.
    QMenu* PopupMenu1() const { return m_popupMenu1; }
    QAction* Novo1() const { return m_novo1; }       // Insert
    QAction* Altera1() const { return m_altera1; }   // Alt+Enter
    QAction* Exclui1() const { return m_exclui1; }   // Ctrl+Delete
    QAction* Filtro1() const { return m_filtro1; }   // Ctrl+F
    QAction* Imprime1() const { return m_imprime1; } // Ctrl+P
    QAction* Sair1() const { return m_sair1; }       // Alt+F4

    // The main query on the module's session, and its grid model.
    Dataset* MainTable() const { return m_mainTable; }
    DatasetModel* DS_MainTable() const { return m_dsMainTable; }

    // The criteria of the last confirmed filter, offered again by the next
    // filter until the screen closes.
    TCriterioTable* Q_Criterio_Filtro2() const { return m_criterioFiltro2; }
    // The filter dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2() const;

    // The rights read when the screen was shown.
    bool NO_Insert() const { return m_direitos.NO_Insert; }
    bool NO_Update() const { return m_direitos.NO_Update; }
    bool NO_Delete() const { return m_direitos.NO_Delete; }

    // Enables the buttons and menu items from the rights and MainTable.
    void Ativa_Desativa_Botoes();
    // Sorts the grid's query by the column, always ascending.
    void CliqueTitulo(QTableView* grid, int column);
    // Sorts by the column, descending when it is sorted ascending already.
    void CliqueTituloCxGrid(QTableView* grid, int column);

    // What the buttons and menu items run: the rights are checked here, then
    // the handler runs. Other paths to the same action (a double-click, a
    // key in the grid) call these too.
    void ClickNovo();
    void ClickAltera();
    void ClickExclui();

    // Reads NO_Insert / NO_Update / NO_Delete for the session's user.
    void LeDireitos();

protected:
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    virtual void B_NovoClick() { }
    virtual void B_AlteraClick() { }
    virtual void B_ExcluiClick() { }
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();
    void retranslateUi() override;

    // The grid printed by B_PrintClick (set by the derived screen).
    QPointer<QTableView> Grid;

private:
    QAction* m_novo = nullptr;
    QAction* m_altera = nullptr;
    QAction* m_exclui = nullptr;
    QAction* m_localiza = nullptr;
    QAction* m_pesquisaPrincipal = nullptr;
    QAction* m_filtro = nullptr;
    QAction* m_print = nullptr;
    QAction* m_sair = nullptr;
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_novo1 = nullptr;
    QAction* m_altera1 = nullptr;
    QAction* m_exclui1 = nullptr;
    QAction* m_filtro1 = nullptr;
    QAction* m_imprime1 = nullptr;
    QAction* m_sair1 = nullptr;
    Dataset* m_mainTable = nullptr;
    DatasetModel* m_dsMainTable = nullptr;
    TCriterioTable* m_criterioFiltro2 = nullptr;
    QPointer<TF_FiltroGlobal2> m_filtroGlobal2;
    TDireitos m_direitos;
};
