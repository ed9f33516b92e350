#pragma once
// The base of the record-editing screens. A parent screen owns an updatable
// query listing the records; to add, change or delete one it calls
// NovoRegistro / AlteraRegistro / ExcluiRegistro with that query. The screen
// edits the parent's current row in place (the parent's query events run for
// every save) and saves it with Grava: post, apply the query's own write
// statements, OnCommit, commit, in one transaction (or inside the caller's,
// which it then never ends).
//
// A derived screen lays its controls out in its .ui with "dataField" set
// (bound to DS_MainTable, whose dataset is the parent's query while the
// screen is open); gives the controls that validate on exit an OnExit
// handler; binds PopupMenu2's items for its own grids (PopupMenu2Grid()
// tells which grid the menu is for); overrides FormShow for its defaults and
// focus and OnCommit for work inside the save's transaction (calling the
// base first).
//
// Rights (TDireitos) are read at each opening. Every path to a barred
// action is refused: NovoRegistro, ExcluiRegistro, Novo and Grava check
// them, so the buttons, the menu items, their shortcuts and the save of the
// close question all go through the same check; the read-only mode refuses
// every save.
#include "forms/base/direitos.h"
#include "forms/base/globalform5.h"

#include <QPointer>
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

    QAction* B_Novo() const { return m_novo; }   // save and insert another
    QAction* B_Grava() const { return m_grava; } // save and close
    QAction* B_Sair() const { return m_sair; }

    QMenu* PopupMenu1() const { return m_popupMenu1; }
    QAction* Novo1() const { return m_novo1; }   // Insert
    QAction* Grava1() const { return m_grava1; } // Ctrl+S
    QAction* Sair1() const { return m_sair1; }   // Esc

    // For the derived screen's grids (usaPopupMenu2 attaches it).
    QMenu* PopupMenu2() const { return m_popupMenu2; }
    QAction* Adiciona1() const { return m_adiciona1; } // Insert
    QAction* Modifica1() const { return m_modifica1; } // Enter
    QAction* Exclui1() const { return m_exclui1; }     // Ctrl+Delete
    void usaPopupMenu2(QAbstractItemView* grid);
    QAbstractItemView* PopupMenu2Grid() const { return m_popupGrid; }

    // The parent's query being edited, and the data source the screen's
    // controls are bound to (its dataset follows MainTable).
    Dataset* MainTable() const { return m_mainTable; }
    TDataSource* DS_MainTable() const { return m_dsMainTable; }

    // The rights read at the last opening.
    bool NO_Insert() const { return m_direitos.NO_Insert; }
    bool NO_Update() const { return m_direitos.NO_Update; }
    bool NO_Delete() const { return m_direitos.NO_Delete; }

    // The read-only mode (an existing record opened without the update
    // right): the states it saved, restored at the next opening.
    int SavedObjectsCount() const { return int(m_savedObjects.size()); }
    bool ModoSomenteLeitura() const { return !m_savedObjects.empty(); }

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

    // Reads the session user's rights and sets the insert and delete items.
    void LeDireitos();

    // The translated texts of the two questions.
    QString IDS_0() const;
    QString IDS_1() const;

protected:
    // Whether the rights read at the last opening allow the action; exige
    // refuses it (the message, then the silent abort) when they do not.
    bool permite(TDireitos::Acao acao) const { return !m_direitos.barrado(acao); }
    void exige(TDireitos::Acao acao) const { m_direitos.verifica(acao); }

    void FormCreate() override;
    void FormShow() override;
    virtual void FormActivate();
    void FormClose(QCloseEvent* e) override;
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    // Runs inside the save's transaction after the updates are applied: 0
    // after a save, 1 after a delete. A throw rolls the save back.
    virtual void OnCommit(int operacao) { }
    void retranslateUi() override;
    TDataSource* mainDataSource() const override { return m_dsMainTable; }

    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Focused at each show; the first control in tab order unless the
    // screen names another.
    QPointer<QWidget> FirstTabField;

private:
    void setMainTable(Dataset* t);
    void salvaObjetos();
    void restauraObjetos();
    // Holds a button or menu item off while the read-only mode lasts.
    void trava(QObject* o, bool habilitado);
    void cancelaPendente();
    QAction* acaoPopup2(QKeyEvent* k) const;

    QAction* m_novo = nullptr;
    QAction* m_grava = nullptr;
    QAction* m_sair = nullptr;
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_novo1 = nullptr;
    QAction* m_grava1 = nullptr;
    QAction* m_sair1 = nullptr;
    QMenu* m_popupMenu2 = nullptr;
    QAction* m_adiciona1 = nullptr;
    QAction* m_modifica1 = nullptr;
    QAction* m_exclui1 = nullptr;
    Dataset* m_mainTable = nullptr;
    TDataSource* m_dsMainTable = nullptr;
    TDireitos m_direitos;
    // The read-only mode: set by AlteraRegistro, done at the next activation.
    bool m_saveObjectsNow = false;
    std::vector<TSavedObject> m_savedObjects;
    QList<QMetaObject::Connection> m_ligacoesTrava;
    bool m_destravando = false;
    QPointer<QAbstractItemView> m_popupGrid;
    QList<QPointer<QAbstractItemView>> m_popupGrids;
    // The record was saved and not touched since (its pending state may
    // still wait for a transaction the caller commits).
    bool m_gravado = false;
};
