/*
 * Builds a window with a white toolbar panel above a client area, and drives it from first show to
 * close through hooks that derived screens fill in. Showing it goes through setVisible, which
 * creates the form once, binding data controls by name before FormCreate, and then through
 * showEvent, which sizes and places it the first time and calls FormShow. Closing, Esc included,
 * passes through closeEvent, where FormClose may refuse. With key preview on, an application-wide
 * filter hands Enter to FormKeyPress before the focused control gets it. The flags for created,
 * placed and closing keep these steps from repeating or re-entering each other.
 */
#include "forms/base/globalform5.h"
#include "forms/base/molduras.h"

#include "db/dataset/datasetmodel.h"
#include "forms/base/atalhosbarra.h"
#include "forms/base/dbcontrols.h"
#include "session/guard.h"

#include <QScopeGuard>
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
#include <stdexcept>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_panelToolBar = new QWidget(this);
    m_panelToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A child widget paints no background of its own by default, so without this the white set in
    // the palette would not show.
    m_panelToolBar->setAutoFillBackground(true);
    QPalette pal = m_panelToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_panelToolBar->setPalette(pal);
    auto* pl = new QHBoxLayout(m_panelToolBar);
    pl->setContentsMargins(2, 2, 2, 2);
    m_toolBar1 = new QToolBar(m_panelToolBar);
    m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar1->setMovable(false);
    m_toolBar1->setFloatable(false);
    // Its buttons show their texts without the "&": the window keeps their
    // Alt+letter keys.
    new AtalhosBarra(m_toolBar1, this);
    pl->addWidget(m_toolBar1);
    m_layout->addWidget(m_panelToolBar);

    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_layout->addWidget(m_clientArea, 1);

    TF_Global_Form5::retranslateUi();
}

TF_Global_Form5::~TF_Global_Form5()
{
    // Taken off before the base classes destroy the child widgets, so events sent during that
    // teardown no longer pass through this form.
    if (m_keyPreview)
        qApp->removeEventFilter(this);
}

void TF_Global_Form5::retranslateUi()
{
    // Until the derived screen names itself.
    if (windowTitle().isEmpty() || windowTitle() == m_placeholderTitle) {
        // The old placeholder is compared before being replaced, so a language switch translates
        // the placeholder but leaves a title set by the screen alone.
        m_placeholderTitle = tr("<Inserir um Título>");
        setWindowTitle(m_placeholderTitle);
    }
}

void TF_Global_Form5::ensureCreated()
{
    if (m_created)
        return;
    // Set first: a FormCreate that shows the window does not run twice.
    m_created = true;
    // Catches controls added after setupClientArea did its own binding; those already bound are
    // skipped. If this or FormCreate throws, m_created stays true and a later show does not try
    // again.
    bindDataControls();
    FormCreate();
}

void TF_Global_Form5::setVisible(bool visible)
{
    // Before the window is laid out, so what FormCreate adds is sized too.
    if (visible && !m_created)
        session::guarded([this] { ensureCreated(); });
    QDialog::setVisible(visible);
}

namespace {
// The window a component belongs to: a form owns other windows (the screens
// it opens), whose components are theirs, not its.
const QWidget* janelaDe(const QObject* o)
{
    // Datasets, models and data sources are not widgets and have no window, so the walk goes up to
    // the nearest widget and takes its window. An object with no widget above it yields null and
    // matches no form.
    for (; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

template <class T> T* componente(const QWidget* form, const QString& nome)
{
    // findChildren also descends into windows owned by this form. If an opened screen has a
    // component of the same name, the window check passes over it and the search goes on.
    for (T* c : form->findChildren<T*>(nome))
        if (janelaDe(c) == form)
            return c;
    return nullptr;
}
} // namespace

void TF_Global_Form5::bindDataControls()
{
    const auto falta = [this](const char* tipo, const QString& nome, const QWidget* w) {
        return std::logic_error(QStringLiteral("%1: the %2 \"%3\" named by %4 is not a child of the form")
                                    .arg(objectName(), QLatin1String(tipo), nome, w->objectName())
                                    .toStdString());
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this)
            continue;
        if (auto* grid = qobject_cast<TDBGrid*>(w)) {
            if (grid->model() || grid->dataSourceName().isEmpty())
                continue;
            auto* model = componente<DatasetModel>(this, grid->dataSourceName());
            if (!model)
                throw falta("grid model", grid->dataSourceName(), grid);
            grid->setModel(model);
            continue;
        }
        // No continue here, unlike the grid: a drop-down list has a source for its choices and may
        // also have a dataField of its own, bound further down.
        if (auto* lista = qobject_cast<TDBLookupComboBox*>(w);
            lista && !lista->ListSource() && !lista->listSourceName().isEmpty()) {
            auto* ds = componente<Dataset>(this, lista->listSourceName());
            if (!ds)
                throw falta("dataset", lista->listSourceName(), lista);
            lista->setListSource(ds, lista->keyField(), lista->listField());
        }
        TDBControl* c = TDBControl::of(w);
        if (!c || c->DataSource() || c->DataField().isEmpty())
            continue;
        // A control naming no source gets the form's main one. Where mainDataSource() is not
        // overridden that is null, so such a control throws.
        TDataSource* fonte = c->dataSourceName().isEmpty() ? mainDataSource()
                                                           : componente<TDataSource>(this, c->dataSourceName());
        if (!fonte)
            throw falta("data source", c->dataSourceName().isEmpty() ? QStringLiteral("(main)") : c->dataSourceName(),
                        w);
        c->setDataBinding(fonte, c->DataField());
    }
}

void TF_Global_Form5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

void TF_Global_Form5::setKeyPreview(bool on)
{
    // Keeps a repeated call from installing the filter again, which would change its place among
    // the application's filters.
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
        // Lifts the limits that setFixedSize puts on at the first show. Turning resizing off only
        // records the choice, which showEvent reads that one time.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

QAction* TF_Global_Form5::addToolButton(const QString& name, QAction* before)
{
    auto* a = new QAction(this);
    a->setObjectName(name);
    if (before)
        m_toolBar1->insertAction(before, a);
    else
        m_toolBar1->addAction(a);
    // The toolbar creates the button when the action is added, so it can be named only after that.
    if (QWidget* w = m_toolBar1->widgetForAction(a))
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
            // Checked when the item fires, because the button may have changed since the last
            // syncMenuItems().
            if (button->isEnabled() && button->isVisible())
                button->trigger();
        });
        // The item belongs to the menu and the button may have another owner, so either can go
        // first; the pointers then become null and syncMenuItems() skips the pair.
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
    // isVisible() also needs every ancestor shown, so this is false for all controls until the
    // window is on screen.
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

bool TF_Global_Form5::FormKeyPress(QKeyEvent* e)
{
    // The keypad's Enter carries KeypadModifier, so that one is let through; Shift+Enter or
    // Ctrl+Enter goes on to the control.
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
        // Starting at -1 makes the first step land on column 0 when no cell is current.
        int col = cur.isValid() ? cur.column() : -1;
        auto* table = qobject_cast<QTableView*>(grid);
        // The row never changes. With 4 columns and column 1 hidden, Enter goes from 0 to 2, then
        // 3, then back to 0. Stopping after cols steps keeps the loop finite when every column is
        // hidden.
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
        // A key the control leaves unaccepted is offered to its parents in turn, and the filter
        // sees each delivery. Requiring the focused widget makes one key press count once.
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
        // rect() starts at 0,0, so its centre is half the window's size. A parent centred on
        // 500,400 and a 401x301 window give 500-200, 400-150, that is 300,250.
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
        // A size set explicitly by the screen is kept. The order matters: the size is settled,
        // then fixed if need be, and centring uses the result. Later shows skip this block, so the
        // window stays where the user left it.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        if (!m_resizable)
            setFixedSize(size());
        centre();
        molduras::pintaDeMemoria(this);
    }
    if (!m_suspendFormShow) {
        m_emFormShow = true;
        // Clears the flag on every way out, including an exception from FormShow.
        const auto fim = qScopeGuard([this] { m_emFormShow = false; });
        session::guarded([&] { FormShow(); });
    }
}

void TF_Global_Form5::closeEvent(QCloseEvent* e)
{
    // Accepted beforehand, so a FormClose that does nothing lets the window close.
    e->accept();
    session::guarded([&] {
        try {
            FormClose(e);
        } catch (...) {
            e->ignore(); // a failed question or save keeps the window open
            // Thrown again so session::guarded still reports the failure.
            throw;
        }
    });
    if (!e->isAccepted())
        return;
    // Ends exec() and hides, without going back through reject().
    m_closing = true;
    // A result of Accepted set before the close survives it; any other value becomes Rejected,
    // which is what exec() returns.
    QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
    m_closing = false;
}

void TF_Global_Form5::reject()
{
    // Outside a close, reject() only asks for one, so FormClose gets its say. During a close it
    // must go to the base, or close() would be entered again.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    close();
}
