/*
 * Drives a modal dialog that edits one row of a dataset belonging to the calling screen. The entry
 * points bind that dataset and, except for the delete, block in exec() until the window closes.
 * Both the save buttons and the question asked on closing end in Grava, which posts, applies and
 * commits within one transaction and throws on failure, so that the steps after it do not run.
 * Opening a row for editing without the update right starts a read-only mode: the states of
 * buttons, menu items and grids go into m_savedObjects, which is both the record for undoing the
 * mode and the sign that it is on. The mode outlasts the closing of the window and is undone at
 * the next opening for insert or edit.
 */
#include "forms/base/detailgrid5.h"

#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "forms/base/clausulas.h"
#include "forms/base/dbcontrols.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setResizable(false);
    setKeyPreview(true);

    m_novo = addToolButton(QStringLiteral("B_Novo"));
    m_grava = addToolButton(QStringLiteral("B_Grava"));
    ToolBar1()->addSeparator();
    m_sair = addToolButton(QStringLiteral("B_Sair"));

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_novo1 = addMenuItem(m_popupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert), m_novo);
    m_grava1 = addMenuItem(m_popupMenu1, QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S), m_grava);
    m_popupMenu1->addSeparator();
    m_sair1 = addMenuItem(m_popupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), m_sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popupMenu1->popup(mapToGlobal(p)); });

    // The grids' menu: its keys work in the grid that has the focus (see
    // eventFilter), so they never clash with the window's own.
    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_adiciona1 = m_popupMenu2->addAction(QString());
    m_adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    m_adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    m_modifica1 = m_popupMenu2->addAction(QString());
    m_modifica1->setObjectName(QStringLiteral("Modifica1"));
    m_modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    m_exclui1 = m_popupMenu2->addAction(QString());
    m_exclui1->setObjectName(QStringLiteral("Exclui1"));
    m_exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Insert belongs to both Novo1 and Adiciona1. With the widget context this one does not
    // compete for the key across the whole window; eventFilter triggers it instead.
    for (QAction* a : {m_adiciona1, m_modifica1, m_exclui1})
        a->setShortcutContext(Qt::WidgetShortcut);

    session::on(m_novo, &QAction::triggered, this, [this](bool) { B_NovoClick(); });
    session::on(m_grava, &QAction::triggered, this, [this](bool) { B_GravaClick(); });
    session::on(m_sair, &QAction::triggered, this, [this](bool) { B_SairClick(); });

    m_dsMainTable = new TDataSource(this);
    m_dsMainTable->setObjectName(QStringLiteral("DS_MainTable"));

    // Must come after the actions exist, since it sets their texts. Virtual dispatch inside a
    // constructor stops at this class, so an override in a derived screen is not reached from
    // here.
    TF_DetailGrid5::retranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    m_novo->setText(tr("&Novo"));
    m_novo->setToolTip(tr("Gravar e inserir um registro"));
    m_grava->setText(tr("&Grava"));
    m_grava->setToolTip(tr("Gravar e fechar a tela"));
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a janela"));
    m_novo1->setText(tr("&Novo"));
    m_grava1->setText(tr("&Grava"));
    m_sair1->setText(tr("&Sair"));
    m_adiciona1->setText(tr("&Adiciona"));
    m_modifica1->setText(tr("&Modifica"));
    m_exclui1->setText(tr("&Exclui"));
}

QString TF_DetailGrid5::IDS_0() const { return tr("Deseja excluir registro?"); }

QString TF_DetailGrid5::IDS_1() const { return tr("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid5::FormCreate()
{
    TF_Global_Form5::FormCreate();
    if (!FirstTabField) {
        // The first control in tab order, as the screen was designed.
        QWidget* w = ClientArea();
        // The focus chain is a ring through the whole window, so coming back to the client area
        // means nothing was found. The count bounds the walk if the ring never passes there again.
        for (int guard = 0; guard < 1000; ++guard) {
            w = w->nextInFocusChain();
            if (!w || w == ClientArea())
                break;
            // The ancestor test skips toolbar widgets, which share the chain. The policy is tested
            // by bit: StrongFocus includes TabFocus and passes, ClickFocus does not.
            if (ClientArea()->isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus && w->isEnabled()) {
                FirstTabField = w;
                break;
            }
        }
    }
}

// Keeps a plain pointer and takes no ownership, so the caller's dataset must outlive its use here.
// Clearing m_gravado stops a save made on an earlier opening from hiding pending updates of this
// one.
void TF_DetailGrid5::setMainTable(Dataset* t)
{
    m_mainTable = t;
    m_dsMainTable->setDataSet(t);
    m_gravado = false;
}

// The update right sets no item here. AlteraRegistro turns it into the read-only mode, and Grava
// checks it again.
void TF_DetailGrid5::LeDireitos()
{
    m_direitos = TDireitos::LeDireitos();
    m_novo->setEnabled(!m_direitos.NO_Insert);
    m_adiciona1->setEnabled(!m_direitos.NO_Insert);
    m_exclui1->setEnabled(!m_direitos.NO_Delete);
    syncMenuItems();
}

// --- Operations of the parent screens ------------------------------------------

void TF_DetailGrid5::cancelaPendente()
{
    // Does nothing on a null dataset or one that is not editing, so the scope guards can run it
    // after a successful save as well.
    if (m_mainTable && m_mainTable->isEditing())
        m_mainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(Dataset* MTable)
{
    ensureCreated();
    setMainTable(MTable);
    // Comes before LeDireitos, because it puts back enabled states recorded at an earlier opening.
    // In the opposite order those would overwrite what the rights just read have set.
    restauraObjetos();
    LeDireitos();
    m_direitos.verifica(TDireitos::Incluir);
    // Set up before Novo so that the inserted row is cancelled on both ways out: the dialog
    // closing without a save, or an exception.
    auto cancela = qScopeGuard([this] { cancelaPendente(); });
    Novo();
    exec();
}

void TF_DetailGrid5::AlteraRegistro(Dataset* MTable)
{
    ensureCreated();
    setMainTable(MTable);
    restauraObjetos();
    LeDireitos();
    auto cancela = qScopeGuard([this] { cancelaPendente(); });
    Altera();
    // Only requests the read-only mode; FormActivate carries it out once the dialog is shown.
    // Assigning the right directly also clears a request left from an earlier opening when updates
    // are allowed.
    m_saveObjectsNow = m_direitos.NO_Update;
    exec();
}

bool TF_DetailGrid5::ExcluiRegistro(Dataset* MTable, bool Pergunta, bool Retorno)
{
    ensureCreated();
    setMainTable(MTable);
    LeDireitos();
    m_direitos.verifica(TDireitos::Excluir);
    // Without a question Retorno decides alone, so ExcluiRegistro(t, false) deletes nothing and
    // returns false, while ExcluiRegistro(t, false, true) deletes straight away.
    bool sim = Retorno;
    if (Pergunta)
        sim = msg::confirm(IDS_0());
    if (!sim || !m_mainTable)
        return false;
    // Joins a transaction the caller has open and then leaves its end to it.
    db::Transaction tx(m_mainTable->Database());
    try {
        m_mainTable->Delete();
        m_mainTable->ApplyUpdates();
        OnCommit(1);
        tx.commit();
    } catch (...) {
        // The database is rolled back first, then Cancela discards the change held in the dataset,
        // and the caller still receives the original exception.
        tx.rollback();
        Cancela();
        throw;
    }
    return true;
}

void TF_DetailGrid5::ConsultaRegistro(Dataset* MTable)
{
    ensureCreated();
    setMainTable(MTable);
    const bool grava = m_grava->isEnabled();
    const bool novo = m_novo->isEnabled();
    m_grava->setEnabled(false);
    m_novo->setEnabled(false);
    syncMenuItems();
    // Puts the two buttons back even if exec() throws. The captured locals are declared earlier,
    // so they are still alive when the guard runs.
    auto volta = qScopeGuard([&] {
        m_grava->setEnabled(grava);
        m_novo->setEnabled(novo);
        syncMenuItems();
    });
    exec();
}

// --- Operations of the derived screens --------------------------------------------

void TF_DetailGrid5::Novo()
{
    if (!m_mainTable)
        return;
    m_direitos.verifica(TDireitos::Incluir);
    // B_NovoClick gets here just after Grava has set the flag to true. Left that way, the next
    // record's cached updates would be skipped by the pending test in FormClose.
    m_gravado = false;
    m_mainTable->Insert();
}

// Makes no rights check of its own: a row may be opened without the update right, and it is Grava
// that refuses to write it.
void TF_DetailGrid5::Altera()
{
    if (!m_mainTable)
        return;
    m_gravado = false;
    m_mainTable->Edit();
}

// A row still counts as new in edit state if its status is usInserted. Example: a new row is
// posted, ApplyUpdates fails, and the handler below calls Edit; on the second attempt the state is
// dsEdit but the status is usInserted, so the insert right is checked and not the update right.
void TF_DetailGrid5::Grava()
{
    if (!m_mainTable)
        return;
    // Whatever path leads here, a barred change is not written.
    const bool novo = m_mainTable->State() == Dataset::dsInsert
        || (m_mainTable->State() == Dataset::dsEdit && m_mainTable->UpdateStatus() == Dataset::usInserted);
    if (!novo && ModoSomenteLeitura())
        TDireitos::recusa(TDireitos::Alterar);
    m_direitos.verifica(novo ? TDireitos::Incluir : TDireitos::Alterar);

    // What the other boxes hold reaches the record before it is posted.
    m_dsMainTable->UpdateRecord();
    db::Transaction tx(m_mainTable->Database());
    try {
        m_mainTable->Post();
        m_mainTable->ApplyUpdates();
        OnCommit(0);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // The user corrects the row: a refused post left it in insert or
        // edit state; a refused write left it posted, so it is edited again.
        if (m_mainTable->State() == Dataset::dsBrowse && !m_mainTable->IsEmpty()) {
            // A failure to reopen the row is swallowed so that the error the user sees is the one
            // that stopped the save.
            try {
                m_mainTable->Edit();
            } catch (...) {
            }
        }
        throw;
    }
    // Reached only when nothing threw. Inside a caller's transaction the dataset may still report
    // pending updates, and this flag keeps FormClose from asking about them.
    m_gravado = true;
}

void TF_DetailGrid5::Cancela()
{
    if (!m_mainTable)
        return;
    // The open edit is dropped first, then the changes already posted to the cache.
    cancelaPendente();
    m_mainTable->CancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* w = focusWidget();
    if (!w || w->window() != this)
        return;
    TDBControl* c = TDBControl::of(w);
    if (!c) {
        // Other editors commit what they hold when they lose the focus.
        w->clearFocus();
        // Tested again because losing the focus may have run code that disabled or hid the widget.
        if (canTakeFocus(w))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Suspended so that clearFocus below does not run the exit handler too; the explicit call at
    // the end is then the only one. The guard lifts the suspension before giving the focus back,
    // also when the handler throws.
    c->setExitSuspended(true);
    auto volta = qScopeGuard([c, w] {
        c->setExitSuspended(false);
        if (canTakeFocus(w))
            w->setFocus(Qt::OtherFocusReason);
    });
    // The typed text goes into the field before OnExit runs, so the handler validates the new
    // value and not the former one.
    c->UpdateRecord();
    w->clearFocus();
    if (c->OnExit)
        c->OnExit(w);
}

void TF_DetailGrid5::CliqueTitulo(QTableView* grid, int column)
{
    clausulas::ordenaGrade(grid, column, QString(), clausulas::RegraWhere::PrimeiraOrdenacao);
}

// --- Handlers ---------------------------------------------------------------------

void TF_DetailGrid5::FormShow()
{
    // B_NovoClick calls this again for each further record, so an override that fills in defaults
    // runs per record and not just once per window.
    TF_Global_Form5::FormShow();
    if (canTakeFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate()
{
    // Reached from both showEvent and each window activation. The flag lets the read-only mode be
    // set up once per request, not again whenever the user switches back to the window.
    if (!m_saveObjectsNow)
        return;
    salvaObjetos();
    m_saveObjectsNow = false;
}

void TF_DetailGrid5::showEvent(QShowEvent* e)
{
    // The base goes first, so whatever it enables or disables on showing is already in place when
    // FormActivate records the states.
    TF_Global_Form5::showEvent(e);
    session::guarded([&] { FormActivate(); });
}

bool TF_DetailGrid5::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        session::guarded([&] { FormActivate(); });
    return TF_Global_Form5::event(e);
}

void TF_DetailGrid5::FormClose(QCloseEvent* e)
{
    TF_Global_Form5::FormClose(e);
    // Only the read-only mode closes without asking: a user who may insert
    // but not update is still asked about the new record typed.
    if (!m_mainTable || ModoSomenteLeitura() || !m_mainTable->Active())
        return;
    const bool editando = m_mainTable->isEditing();
    if (editando) {
        // The focused control has to deliver its text before the pending test, or a change typed
        // just before closing would be missed. If its validation throws, the question is not
        // reached.
        ExecutaOnExit();
        m_dsMainTable->UpdateRecord();
    }
    // Two separate signs of unsaved work: cached updates this screen has not saved, or an altered
    // current record. The second still counts after a save, so a row edited again is asked about.
    const bool pendente = (!m_gravado && m_mainTable->CachedUpdates() && m_mainTable->UpdatesPending())
        || RegistroAlterado(m_mainTable);
    if (!pendente)
        return;
    const auto resposta = msg::show(msg::Kind::Confirmation, IDS_1(),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (resposta == QMessageBox::Yes) {
        Grava(); // a failure keeps the window open (closeEvent)
    } else if (resposta == QMessageBox::No) {
        Cancela();
    } else {
        // Cancel, like any answer other than Yes or No, keeps the window open with the edit
        // untouched.
        e->ignore();
    }
}

void TF_DetailGrid5::B_NovoClick()
{
    // Refused before the current record is saved.
    m_direitos.verifica(TDireitos::Incluir);
    // A throw from the validation or the save leaves before Novo, so the record typed so far stays
    // on screen to be corrected.
    ExecutaOnExit();
    Grava();
    Novo();
    if (!m_suspendFormShow)
        FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Closing passes through FormClose again; with m_gravado set by Grava, the updates just saved
    // raise no second question.
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

// --- PopupMenu2 -------------------------------------------------------------------

void TF_DetailGrid5::usaPopupMenu2(QAbstractItemView* grid)
{
    // A second call for the same grid is ignored; otherwise its menu request would be connected
    // twice.
    if (!grid || m_popupGrids.contains(grid))
        return;
    m_popupGrids << grid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& p) {
        // Recorded before the menu opens, so that the items' handlers can ask PopupMenu2Grid which
        // grid they act on. Item views report the position in viewport coordinates, hence the
        // viewport in the mapping.
        m_popupGrid = grid;
        m_popupMenu2->popup(grid->viewport()->mapToGlobal(p));
    });
}

QAction* TF_DetailGrid5::acaoPopup2(QKeyEvent* k) const
{
    // The combination includes modifiers. Main Enter arrives as Key_Return alone and equals
    // Modifica1's shortcut; keypad Enter arrives as Key_Enter with KeypadModifier, equals none of
    // them and needs the extra test below.
    const QKeySequence tecla(k->keyCombination());
    for (QAction* a : {m_adiciona1, m_modifica1, m_exclui1}) {
        if (a->shortcut() == tecla)
            return a;
        // Enter on the keypad is Enter too.
        if (a == m_modifica1 && k->key() == Qt::Key_Enter && k->modifiers() == Qt::KeypadModifier)
            return a;
    }
    return nullptr;
}

bool TF_DetailGrid5::eventFilter(QObject* watched, QEvent* e)
{
    // A button the read-only mode holds off, enabled again by the screen:
    // noted for afterwards, and kept off.
    if (e->type() == QEvent::EnabledChange && !m_destravando && !m_savedObjects.empty()) {
        if (auto* b = qobject_cast<QAbstractButton*>(watched); b && b->isEnabled()) {
            for (TSavedObject& x : m_savedObjects)
                if (x.SavedObject == b) {
                    // The screen's wish is kept for restauraObjetos while the button goes off
                    // again. m_destravando covers the nested EnabledChange that setEnabled(false)
                    // sends, so it is not handled as another change.
                    x.Enabled = true;
                    m_destravando = true;
                    b->setEnabled(false);
                    m_destravando = false;
                    return false;
                }
        }
    }
    // Qt offers a key first as ShortcutOverride. Accepting it there stops the window's shortcut
    // and brings the same key back as KeyPress, which triggers the item. So Insert in a focused
    // grid runs Adiciona1, not Novo1.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        auto* grid = qobject_cast<QAbstractItemView*>(watched);
        if (grid && m_popupGrids.contains(grid) && grid == focusWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A disabled or hidden item does not claim its key, which then takes its ordinary
            // path.
            if (QAction* a = acaoPopup2(k); a && a->isEnabled() && a->isVisible()) {
                if (e->type() == QEvent::ShortcutOverride) {
                    e->accept(); // the grid's key, not the window's
                } else {
                    m_popupGrid = grid;
                    a->trigger();
                }
                return true;
            }
        }
    }
    return TF_Global_Form5::eventFilter(watched, e);
}

// --- Read-only mode ---------------------------------------------------------------

namespace {

// The screen a control or an action belongs to: the nearest screen among
// its owners, so a detail screen owned by this one (an item screen created
// with its record screen) keeps its own buttons.
const QObject* telaDe(const QObject* o)
{
    // The search starts at the object itself and gives null when no screen owns it, so callers
    // compare the result with this.
    for (; o; o = o->parent())
        if (qobject_cast<const TF_Global_Form5*>(o))
            return o;
    return nullptr;
}

// The ways out of a screen stay usable in every mode.
bool saida(const QObject* o)
{
    const QString n = o->objectName();
    return n == QLatin1String("B_Sair") || n == QLatin1String("Sair1");
}

} // namespace

void TF_DetailGrid5::trava(QObject* o, bool habilitado)
{
    TSavedObject s;
    s.SavedObject = o;
    s.Enabled = habilitado;
    if (auto* a = qobject_cast<QAction*>(o)) {
        s.SavedClass = QStringLiteral("QAction");
        // What the screen enables while the mode lasts is what it gets back
        // afterwards; until then it stays off.
        m_ligacoesTrava << connect(a, &QAction::enabledChanged, this, [this, a](bool on) {
            // Ignores changes made by the mode itself. If the screen enables the action, the entry
            // becomes true and the action is forced off; the signal from that forcing is skipped
            // here, so the entry stays true.
            if (m_destravando)
                return;
            for (TSavedObject& x : m_savedObjects)
                if (x.SavedObject == a)
                    x.Enabled = on;
            if (on) {
                m_destravando = true;
                a->setEnabled(false);
                m_destravando = false;
            }
        });
    } else {
        s.SavedClass = QString::fromLatin1(o->metaObject()->className());
        // Widgets have no enabledChanged signal, so eventFilter watches EnabledChange for them
        // instead.
        o->installEventFilter(this);
    }
    m_savedObjects.push_back(s);
    // Without the flag, the disabling below would reach the handler connected above and overwrite
    // the saved state with false, leaving the action off after the mode ends.
    m_destravando = true; // the mode's own change
    auto fim = qScopeGuard([this] { m_destravando = false; });
    if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(false);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(false);
}

void TF_DetailGrid5::salvaObjetos()
{
    // Undoes a mode still in force first; otherwise the states recorded below would be the locked
    // ones.
    restauraObjetos();
    // Entry 0: the show handler, suspended while the mode lasts.
    TSavedObject forma;
    forma.SavedObject = this;
    forma.SavedClass = QStringLiteral("FormShow");
    // This entry also keeps the list from being empty, so ModoSomenteLeitura is true even on a
    // screen with nothing to lock.
    m_savedObjects.push_back(forma);
    m_suspendFormShow = true;

    // Toolbar buttons and menu items of this screen, but the exit ones.
    for (QAction* a : findChildren<QAction*>()) {
        if (saida(a) || a == m_sair || a == m_sair1 || a->isSeparator() || telaDe(a) != this)
            continue;
        bool emMenuOuBarra = false;
        for (QObject* o : a->associatedObjects())
            if (qobject_cast<QMenu*>(o) || qobject_cast<QToolBar*>(o))
                emMenuOuBarra = true;
        // Actions that sit in no menu or toolbar are left as they are.
        if (!emMenuOuBarra)
            continue;
        trava(a, a->isEnabled());
    }
    // The screen's own buttons (the grids' "+", "...", "-", the ticket, the
    // searches beside code fields); check boxes and option buttons are
    // edit boxes and stay editable.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        auto* tb = qobject_cast<QToolButton*>(b);
        // A tool button with a default action takes its enabled state from that action, which the
        // loop above has dealt with, so it is not locked a second time.
        if ((tb && tb->defaultAction()) || saida(b) || b->objectName().startsWith(u"qt_") || telaDe(b) != this)
            continue;
        // Reads the button's own setting instead of isEnabled(), which is also false when just a
        // parent is disabled. A button on a disabled panel is thus recorded as enabled and does
        // not come back switched off by itself.
        trava(b, !b->testAttribute(Qt::WA_ForceDisabled));
    }
    for (QAbstractItemView* g : findChildren<QAbstractItemView*>()) {
        if (telaDe(g) != this || qobject_cast<QMenu*>(g->window()))
            continue;
        TSavedObject s;
        s.SavedObject = g;
        s.SavedClass = QStringLiteral("QAbstractItemView");
        s.EditTriggers = int(g->editTriggers());
        auto* dbg = qobject_cast<TDBGrid*>(g);
        s.ReadOnly = dbg && dbg->ReadOnly();
        m_savedObjects.push_back(s);
        // The grid is made uneditable but not disabled, so the user can still scroll and select in
        // it.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (dbg)
            dbg->setReadOnly(true);
    }
}

void TF_DetailGrid5::restauraObjetos()
{
    if (m_savedObjects.empty())
        return;
    // Disconnected before any state is put back; otherwise enabling an action would run its
    // handler, which works on the very list being walked.
    for (const QMetaObject::Connection& c : std::as_const(m_ligacoesTrava))
        disconnect(c);
    m_ligacoesTrava.clear();
    m_destravando = true;
    auto fim = qScopeGuard([this] { m_destravando = false; });
    for (const TSavedObject& s : m_savedObjects) {
        // The pointer is null if the object was destroyed while the mode lasted. The entry for the
        // form itself has no state to put back.
        if (!s.SavedObject || s.SavedObject == this)
            continue;
        if (auto* a = qobject_cast<QAction*>(s.SavedObject.data()))
            a->setEnabled(s.Enabled);
        else if (auto* g = qobject_cast<QAbstractItemView*>(s.SavedObject.data())) {
            g->setEditTriggers(QAbstractItemView::EditTriggers(s.EditTriggers));
            if (auto* dbg = qobject_cast<TDBGrid*>(g))
                dbg->setReadOnly(s.ReadOnly);
        } else if (auto* b = qobject_cast<QAbstractButton*>(s.SavedObject.data())) {
            b->removeEventFilter(this);
            b->setEnabled(s.Enabled);
        }
    }
    // Emptying the list is what ends the read-only mode, since ModoSomenteLeitura tests nothing
    // else.
    m_savedObjects.clear();
    m_suspendFormShow = false;
}
