#pragma once
// The base of the record-editing screens. A parent screen owns an updatable
// query listing the records; to add, change or delete one it calls
// NovoRegistro / AlteraRegistro / ExcluiRegistro with that query. The screen
// edits the parent's current row in place (the parent's query events run for
// every save) and saves it with Grava: post, apply the query's own write
// statements, OnCommit, commit, in one transaction (or inside the caller's,
// which it then never ends).
//
// A derived screen binds its controls to DS_MainTable (forms/base/dbcontrols.h),
// whose dataset is the parent's query while the screen is open; gives the
// controls that validate on exit an OnExit handler; binds PopupMenu2's items
// for its own grids (PopupMenu2Grid() tells which grid the menu is for);
// overrides FormShow for its defaults and focus (calling the base first).
#include "forms/base/globalform5.h"

#include <QPointer>
#include <functional>
#include <vector>

class Dataset;
class TDataSource;
class QAbstractItemView;
class QKeyEvent;
class QTableView;

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    int EditTriggers = 0; // grids: how editing started before the read-only mode
};

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QAction* B_Novo = nullptr;  // save and insert another
    QAction* B_Grava = nullptr; // save and close
    QAction* B_Sair = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;  // Insert
    QAction* Grava1 = nullptr; // Ctrl+S
    QAction* Sair1 = nullptr;  // Esc

    // For the derived screen's grids (usaPopupMenu2 attaches it).
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr; // Insert
    QAction* Modifica1 = nullptr; // Enter
    QAction* Exclui1 = nullptr;   // Ctrl+Delete
    void usaPopupMenu2(QAbstractItemView* grid);
    QAbstractItemView* PopupMenu2Grid() const { return m_popupGrid; }

    // The parent's query being edited, and the data source the screen's
    // controls are bound to (its dataset follows MainTable).
    Dataset* MainTable = nullptr;
    TDataSource* DS_MainTable = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Focused at each show.
    QPointer<QWidget> FirstTabField;

    // The read-only mode (an existing record opened without the update
    // right): states saved to be restored at the next opening.
    bool SaveObjectsNow = false;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount() const { return int(SavedObjects.size()); }
    bool ModoSomenteLeitura() const { return !SavedObjects.empty(); }

    // Runs inside the save's transaction after the updates are applied: 0
    // after a save, 1 after a delete.
    std::function<void(int)> OnCommit;

    // --- Called by parent screens -----------------------------------------
    // Inserts a new row into MTable and shows the screen modally; the row is
    // cancelled afterwards when it was not saved. Refused (message, silent
    // abort) without the insert right.
    void NovoRegistro(Dataset* MTable);
    // Edits MTable's current row; read-only without the update right.
    void AlteraRegistro(Dataset* MTable);
    // Deletes MTable's current row and saves at once. With Pergunta the user
    // is asked IDS_0 first; otherwise Retorno is the caller's answer. Returns
    // whether the row was deleted. Refused without the delete right.
    bool ExcluiRegistro(Dataset* MTable, bool Pergunta = true, bool Retorno = false);
    // Shows the current row without the save buttons.
    void ConsultaRegistro(Dataset* MTable);

    // --- Used by derived screens -------------------------------------------
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Runs the focused data control's exit validation now (a toolbar button
    // takes no focus): its text is written into the field, its OnExit runs
    // once, and the focus goes back to it. Throws what OnExit throws.
    void ExecutaOnExit();
    // Ascending sort of a grid by the clicked column.
    void CliqueTitulo(QTableView* grid, int column);

    void LeDireitos();

    // The translated texts of the two questions.
    QString IDS_0() const;
    QString IDS_1() const;

protected:
    virtual void FormCreate();
    void FormShow() override;
    virtual void FormActivate();
    void FormClose(QCloseEvent* e) override;
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void retranslateUi() override;

    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setMainTable(Dataset* t);
    void salvaObjetos();
    void restauraObjetos();
    void cancelaPendente();
    QAction* acaoPopup2(QKeyEvent* k) const;
    QPointer<QAbstractItemView> m_popupGrid;
    QList<QPointer<QAbstractItemView>> m_popupGrids;
    // The record was saved and not touched since (its pending state may
    // still wait for a transaction the caller commits).
    bool m_gravado = false;
};
