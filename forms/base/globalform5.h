#pragma once
// The root of every window of the module.
//
// A dialog (so a screen can be shown modally with exec() or modelessly with
// show()) with a white toolbar panel on top and a client area below it where
// the screen lays out its own controls.
//
// Life cycle, the same for every form derived from this one:
//   constructor   builds the components; a screen sets up its Designer file
//                 into ClientArea() with setupClientArea(), which binds the
//                 data controls it names (see below);
//   FormCreate    runs once, when the object is complete, so overrides in
//                 derived screens are called: just before the first show,
//                 or before the first operation a parent runs on a screen
//                 it never showed (TF_DetailGrid5::ExcluiRegistro). Never
//                 call virtual handlers from a constructor: they would run
//                 the base class's version only;
//   FormShow      runs at every show (not for spontaneous re-shows after
//                 minimising);
//   FormClose     runs when the window is about to close and may keep it
//                 open;
//   destructor    FormDestroy's work. The screen's Ui:: object goes with
//                 the screen's destructor, before the base hides the window
//                 and deletes the widgets: a slot that reads ui and may fire
//                 then (application-wide signals such as focusChanged) is
//                 connected with a widget of ui as its context, not the form.
//
// Conventions every derived screen follows:
//  - one class per screen, its layout in a Designer file (.ui) whose object
//    names are the screen's component names; the generated Ui:: object is a
//    private member, and the screen has no public data members: other
//    screens and the tests use its methods, and tests reach its widgets with
//    findChild<T*>("Name"). The base forms' components are reached the same
//    way, through accessors named as the component (B_Novo(), MainTable());
//  - data controls are the TDB* widgets of forms/base/dbcontrols.h promoted
//    in the .ui; their "dataField" property names the field and the
//    optional "dataSource" property names the TDataSource (a child of the
//    form, by objectName) when it is not the form's main one;
//  - handlers are virtual members named after the control and the event
//    (FormShow, B_NovoClick...); a derived screen replaces one by overriding
//    it and usually calls the base one first;
//  - every slot bound to a user action runs through session::on / guarded,
//    so a failure reaches the error dialog and msg::Abort stays silent;
//  - texts are Portuguese in tr(); each class sets them in its own
//    retranslateUi(), which calls the base one first. A constructor calls its
//    own class's version (TF_X::retranslateUi()) once; a language switch calls
//    the most derived one.
#include <QDialog>
#include <QKeySequence>
#include <QPointer>

class QAction;
class QCloseEvent;
class TDataSource;
class QKeyEvent;
class QMenu;
class QToolBar;
class QVBoxLayout;

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    QWidget* Panel_ToolBar() const { return m_panelToolBar; }
    QToolBar* ToolBar1() const { return m_toolBar1; }
    // Where the derived screen puts its controls.
    QWidget* ClientArea() const { return m_clientArea; }

    // Runs FormCreate now unless it has run already (see the life cycle).
    void ensureCreated();
    // True while FormShow runs. A screen whose opening waits on a device
    // (a scale's socket) lets events through meanwhile; whoever drives the
    // screen from outside waits until its opening is over.
    bool EmFormShow() const { return m_emFormShow; }

    // The form handles Enter before its controls (see FormKeyPress).
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);

    // Whether the user may resize the window (a single border when false:
    // the size is fixed at the first show).
    bool Resizable() const { return m_resizable; }
    void setResizable(bool on);

    // A toolbar button: an action named name (its tool button gets the same
    // objectName), inserted before `before` or appended.
    QAction* addToolButton(const QString& name, QAction* before = nullptr);
    // A pop-up menu item named name with a shortcut. The item is also added
    // to the form so its shortcut works while the form is active; when
    // `button` is given, triggering the item clicks that button and the item
    // follows the button's enabled state through syncMenuItems().
    QAction* addMenuItem(QMenu* menu, const QString& name, const QKeySequence& shortcut, QAction* button = nullptr);
    // Enables each menu item bound to a button exactly when its button is.
    void syncMenuItems();

    // Enter on a grid moves to its next column (wrapping), in a memo it is a
    // new line, anywhere else it moves the focus to the next control.
    // Returns true when the key was used.
    bool FormKeyPress(QKeyEvent* e);

    // The control focused when the form was built (see TF_DetailGrid5).
    static bool canTakeFocus(const QWidget* w);

protected:
    // Called once, before the first show or the first operation (see the
    // life cycle above).
    virtual void FormCreate() { }
    // Called once per show (not for spontaneous re-shows after minimising).
    virtual void FormShow() { }
    // Called when the window is about to close; e->ignore() keeps it open.
    virtual void FormClose(QCloseEvent* e) { }
    // Sets every text of this class's components.
    virtual void retranslateUi();

    // Sets a Designer layout up into ClientArea() and binds the data
    // controls it holds (bindDataControls). The data sources and datasets
    // the .ui names must exist by then.
    template <class Ui> void setupClientArea(Ui& ui)
    {
        ui.setupUi(m_clientArea);
        bindDataControls();
    }
    // Binds every data control of the form not bound yet whose "dataField"
    // (or, for grids and drop-down lists, "dataSource" / "listSource") is set,
    // looking the named sources up among the form's children. A name that
    // matches nothing throws std::logic_error: a wrong name in a .ui is found
    // on the first opening, not by a user typing into a dead box.
    void bindDataControls();
    // The data source of controls that name none (TF_DetailGrid5's
    // DS_MainTable); none in this base.
    virtual TDataSource* mainDataSource() const { return nullptr; }

    void setVisible(bool visible) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Esc and window-manager closes go through closeEvent, so FormClose can
    // ask its question.
    void reject() override;

    QVBoxLayout* m_layout = nullptr;
    // While set, showing the window does not run FormShow.
    bool m_suspendFormShow = false;

private:
    void centre();
    QWidget* m_panelToolBar = nullptr;
    QToolBar* m_toolBar1 = nullptr;
    QWidget* m_clientArea = nullptr;
    bool m_created = false;
    bool m_keyPreview = false;
    bool m_resizable = true;
    bool m_placed = false;
    bool m_emFormShow = false;
    bool m_closing = false;
    QString m_placeholderTitle;                                       // the title shown until the screen sets its own
    QList<QPair<QPointer<QAction>, QPointer<QAction>>> m_menuButtons; // item -> button
};
