#pragma once
// The root of every window of the module.
//
// A dialog (so a screen can be shown modally with exec() or modelessly with
// show()) with a white toolbar panel on top and a client area below it where
// the screen lays out its own controls.
//
// Conventions every derived screen follows:
//  - components are members named as the screen's design names them, and the
//    same name is the widget's objectName (B_Novo, MainTable, PopupMenu1...);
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
class QKeyEvent;
class QMenu;
class QToolBar;
class QVBoxLayout;

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    QWidget* Panel_ToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    // Where the derived screen puts its controls (give it a layout).
    QWidget* ClientArea = nullptr;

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
    // Called once per show (not for spontaneous re-shows after minimising).
    virtual void FormShow() {}
    // Called when the window is about to close; e->ignore() keeps it open.
    virtual void FormClose(QCloseEvent* e) {}
    // Sets every text of this class's components.
    virtual void retranslateUi();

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
    bool m_keyPreview = false;
    bool m_resizable = true;
    bool m_placed = false;
    bool m_closing = false;
    QList<QPair<QPointer<QAction>, QPointer<QAction>>> m_menuButtons; // item -> button
};
