#include "forms/base/globalform5.h"

#include "session/guard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(pal);
    auto* pl = new QHBoxLayout(Panel_ToolBar);
    pl->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    pl->addWidget(ToolBar1);
    m_layout->addWidget(Panel_ToolBar);

    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    m_layout->addWidget(ClientArea, 1);

    TF_Global_Form5::retranslateUi();
}

TF_Global_Form5::~TF_Global_Form5()
{
    if (m_keyPreview)
        qApp->removeEventFilter(this);
}

void TF_Global_Form5::retranslateUi()
{
    // Until the derived screen names itself.
    if (windowTitle().isEmpty() || windowTitle() == QStringLiteral("<Inserir um Título>"))
        setWindowTitle(QStringLiteral("<Inserir um Título>"));
}

void TF_Global_Form5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

void TF_Global_Form5::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // Keys reach the focused control first; watching the application is the
    // one way to see them before it, for this window's controls only.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TF_Global_Form5::setResizable(bool on)
{
    m_resizable = on;
    setSizeGripEnabled(false);
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

QAction* TF_Global_Form5::addToolButton(const QString& name, QAction* before)
{
    auto* a = new QAction(this);
    a->setObjectName(name);
    if (before)
        ToolBar1->insertAction(before, a);
    else
        ToolBar1->addAction(a);
    if (QWidget* w = ToolBar1->widgetForAction(a))
        w->setObjectName(name);
    return a;
}

QAction* TF_Global_Form5::addMenuItem(QMenu* menu, const QString& name, const QKeySequence& shortcut, QAction* button)
{
    auto* a = new QAction(menu);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    addAction(a); // the shortcut works while the window is active
    if (button) {
        session::on(a, &QAction::triggered, this, [button](bool) {
            if (button->isEnabled() && button->isVisible())
                button->trigger();
        });
        m_menuButtons.append({QPointer<QAction>(a), QPointer<QAction>(button)});
    }
    return a;
}

void TF_Global_Form5::syncMenuItems()
{
    for (const auto& [item, button] : m_menuButtons)
        if (item && button) {
            item->setEnabled(button->isEnabled());
            item->setVisible(button->isVisible());
        }
}

bool TF_Global_Form5::canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

bool TF_Global_Form5::FormKeyPress(QKeyEvent* e)
{
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    QWidget* focus = focusWidget();
    if (!focus || focus->window() != this)
        return false;
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus))
        return false; // a new line
    if (auto* grid = qobject_cast<QAbstractItemView*>(focus)) {
        QAbstractItemModel* m = grid->model();
        if (!m)
            return true;
        QModelIndex cur = grid->currentIndex();
        const int row = cur.isValid() ? cur.row() : 0;
        const int cols = m->columnCount(grid->rootIndex());
        if (cols <= 0 || m->rowCount(grid->rootIndex()) <= 0)
            return true;
        int col = cur.isValid() ? cur.column() : -1;
        auto* table = qobject_cast<QTableView*>(grid);
        for (int i = 0; i < cols; ++i) {
            col = (col + 1) % cols;
            if (!table || !table->isColumnHidden(col))
                break;
        }
        grid->setCurrentIndex(m->index(row, col, grid->rootIndex()));
        return true;
    }
    focusNextPrevChild(true);
    return true;
}

bool TF_Global_Form5::eventFilter(QObject* watched, QEvent* e)
{
    if (m_keyPreview && e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Keys go to the focused control; only this window's are previewed.
        if (w->window() == this && w == focusWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            bool used = false;
            session::guarded([&] { used = FormKeyPress(k); });
            if (used)
                return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TF_Global_Form5::centre()
{
    if (parentWidget() && parentWidget()->isVisible()) {
        const QRect pr = parentWidget()->window()->geometry();
        move(pr.center() - rect().center());
    } else if (QScreen* s = screen()) {
        move(s->availableGeometry().center() - rect().center());
    }
}

void TF_Global_Form5::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        if (!m_resizable)
            setFixedSize(size());
        centre();
    }
    if (!m_suspendFormShow)
        session::guarded([&] { FormShow(); });
}

void TF_Global_Form5::closeEvent(QCloseEvent* e)
{
    e->accept();
    session::guarded([&] {
        try {
            FormClose(e);
        } catch (...) {
            e->ignore(); // a failed question or save keeps the window open
            throw;
        }
    });
    if (!e->isAccepted())
        return;
    // Ends exec() and hides, without going back through reject().
    m_closing = true;
    QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
    m_closing = false;
}

void TF_Global_Form5::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    close();
}
