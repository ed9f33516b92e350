#pragma once
// The base of the list screens: a toolbar, a pop-up menu with shortcuts and a
// grid over one main query (MainTable), from which the user opens, adds,
// deletes, locates, filters and prints records.
//
// A derived screen:
//  - writes MainTable's statement (MainTable->setSql(...)), with the marker
//    lines of forms/base/clausulas.h when it is to be filtered or sorted at
//    the outermost level, and its write statements when it has any;
//  - builds its grid (a QTableView over DS_MainTable, or over its own
//    DatasetModel) inside ClientArea and sets Grid to it for printing; a title
//    click calls CliqueTitulo (ascending) or CliqueTituloCxGrid (toggling);
//  - overrides the handlers it needs (B_NovoClick, B_AlteraClick, FormShow,
//    MainTableAfterOpen...) and calls the base one first;
//  - hides the buttons it does not offer (B_Novo->setVisible(false)).
//
// Rights: NO_Insert / NO_Update / NO_Delete are read when the screen is
// shown. A barred action is refused whichever way it is reached: its button
// and menu item are disabled (so neither the shortcut nor the menu works)
// and ClickNovo / ClickExclui refuse it with a message.
#include "forms/base/criterios.h"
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
    QAction* B_Novo = nullptr;
    QAction* B_Altera = nullptr;
    QAction* B_Exclui = nullptr;
    QAction* B_Localiza = nullptr;
    QAction* B_Pesquisa_Principal = nullptr; // hidden
    QAction* B_Filtro = nullptr;
    QAction* B_Print = nullptr;
    QAction* B_Sair = nullptr;

    // The form's pop-up menu; each item clicks its button.
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;    // Insert
    QAction* Altera1 = nullptr;  // Alt+Enter
    QAction* Exclui1 = nullptr;  // Ctrl+Delete
    QAction* Filtro1 = nullptr;  // Ctrl+F
    QAction* Imprime1 = nullptr; // Ctrl+P
    QAction* Sair1 = nullptr;    // Alt+F4

    // The main query on the module's session, and its grid model.
    Dataset* MainTable = nullptr;
    DatasetModel* DS_MainTable = nullptr;

    // The criteria of the last confirmed filter, offered again by the next
    // filter until the screen closes.
    TCriterioTable* Q_Criterio_Filtro2 = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid printed by B_PrintClick (set by the derived screen).
    QPointer<QTableView> Grid;
    // The filter dialog while it is open.
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;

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
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();
    void retranslateUi() override;
};
