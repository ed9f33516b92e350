#include "forms/base/detailgrid5.h"

#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/clausulas.h"
#include "forms/base/dbcontrols.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAbstractItemView>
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

    B_Novo = addToolButton(QStringLiteral("B_Novo"));
    B_Grava = addToolButton(QStringLiteral("B_Grava"));
    ToolBar1->addSeparator();
    B_Sair = addToolButton(QStringLiteral("B_Sair"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = addMenuItem(PopupMenu1, QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // The grids' menu: its keys work in the grid that has the focus (see
    // eventFilter), so they never clash with the window's own.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addAction(QString());
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(QString());
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(QString());
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        a->setShortcutContext(Qt::WidgetShortcut);

    session::on(B_Novo, &QAction::triggered, this, [this](bool) { B_NovoClick(); });
    session::on(B_Grava, &QAction::triggered, this, [this](bool) { B_GravaClick(); });
    session::on(B_Sair, &QAction::triggered, this, [this](bool) { B_SairClick(); });

    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));

    TF_DetailGrid5::retranslateUi();
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

QString TF_DetailGrid5::IDS_0() const
{
    return tr("Deseja excluir registro?");
}

QString TF_DetailGrid5::IDS_1() const
{
    return tr("Dados alterados. Deseja gravar o registro?");
}

void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](int) {};
}

void TF_DetailGrid5::setMainTable(Dataset* t)
{
    MainTable = t;
    DS_MainTable->setDataSet(t);
    m_gravado = false;
}

void TF_DetailGrid5::LeDireitos()
{
    QSqlDatabase db = session::dataBase();
    NO_Insert = routines::getNoInsert(db) == 1;
    NO_Update = routines::getNoUpdate(db) == 1;
    NO_Delete = routines::getNoDelete(db) == 1;
    B_Novo->setEnabled(!NO_Insert);
    Adiciona1->setEnabled(!NO_Insert);
    Exclui1->setEnabled(!NO_Delete);
    syncMenuItems();
}

// --- Operations of the parent screens ------------------------------------------

void TF_DetailGrid5::cancelaPendente()
{
    if (MainTable && (MainTable->State() == Dataset::dsInsert || MainTable->State() == Dataset::dsEdit))
        MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(Dataset* MTable)
{
    setMainTable(MTable);
    restauraObjetos();
    LeDireitos();
    if (NO_Insert)
        msg::fail(tr("Usuário sem permissão para incluir registros."));
    auto cancela = qScopeGuard([this] { cancelaPendente(); });
    Novo();
    exec();
}

void TF_DetailGrid5::AlteraRegistro(Dataset* MTable)
{
    setMainTable(MTable);
    restauraObjetos();
    LeDireitos();
    auto cancela = qScopeGuard([this] { cancelaPendente(); });
    Altera();
    SaveObjectsNow = NO_Update;
    exec();
}

bool TF_DetailGrid5::ExcluiRegistro(Dataset* MTable, bool Pergunta, bool Retorno)
{
    setMainTable(MTable);
    LeDireitos();
    if (NO_Delete)
        msg::fail(tr("Usuário sem permissão para excluir registros."));
    bool sim = Retorno;
    if (Pergunta)
        sim = msg::confirm(IDS_0());
    if (!sim || !MainTable)
        return false;
    // Joins a transaction the caller has open and then leaves its end to it.
    db::Transaction tx(MainTable->Database());
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(1);
        tx.commit();
    } catch (...) {
        tx.rollback();
        Cancela();
        throw;
    }
    return true;
}

void TF_DetailGrid5::ConsultaRegistro(Dataset* MTable)
{
    setMainTable(MTable);
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    syncMenuItems();
    auto volta = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        syncMenuItems();
    });
    exec();
}

// --- Operations of the derived screens --------------------------------------------

void TF_DetailGrid5::Novo()
{
    if (!MainTable)
        return;
    if (NO_Insert)
        msg::fail(tr("Usuário sem permissão para incluir registros."));
    m_gravado = false;
    MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    if (!MainTable)
        return;
    m_gravado = false;
    MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    // Whatever path leads here, a barred change is not written.
    const bool novo = MainTable->State() == Dataset::dsInsert
                      || (MainTable->State() == Dataset::dsEdit && MainTable->UpdateStatus() == Dataset::usInserted);
    if (novo && NO_Insert)
        msg::fail(tr("Usuário sem permissão para incluir registros."));
    if (!novo && (NO_Update || ModoSomenteLeitura()))
        msg::fail(tr("Usuário sem permissão para alterar registros."));

    // What the other boxes hold reaches the record before it is posted.
    DS_MainTable->UpdateRecord();
    db::Transaction tx(MainTable->Database());
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(0);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // The user corrects the row: a refused post left it in insert or
        // edit state; a refused write left it posted, so it is edited again.
        if (MainTable->State() == Dataset::dsBrowse && !MainTable->IsEmpty()) {
            try {
                MainTable->Edit();
            } catch (...) {
            }
        }
        throw;
    }
    m_gravado = true;
}

void TF_DetailGrid5::Cancela()
{
    if (!MainTable)
        return;
    cancelaPendente();
    MainTable->CancelUpdates();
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
        if (canTakeFocus(w))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    c->setExitSuspended(true);
    auto volta = qScopeGuard([c, w] {
        c->setExitSuspended(false);
        if (canTakeFocus(w))
            w->setFocus(Qt::OtherFocusReason);
    });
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
    TF_Global_Form5::FormShow();
    if (!FirstTabField) {
        // The first control in tab order, as the screen was designed.
        QWidget* w = ClientArea;
        for (int guard = 0; guard < 1000; ++guard) {
            w = w->nextInFocusChain();
            if (!w || w == ClientArea)
                break;
            if (ClientArea->isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus && w->isEnabled()) {
                FirstTabField = w;
                break;
            }
        }
    }
    if (canTakeFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    salvaObjetos();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::showEvent(QShowEvent* e)
{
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
    if (!MainTable || ModoSomenteLeitura() || !MainTable->Active())
        return;
    const bool editando = MainTable->State() == Dataset::dsInsert || MainTable->State() == Dataset::dsEdit;
    if (editando) {
        ExecutaOnExit();
        DS_MainTable->UpdateRecord();
    }
    const bool pendente =
        (!m_gravado && MainTable->CachedUpdates() && MainTable->UpdatesPending()) || RegistroAlterado(MainTable);
    if (!pendente)
        return;
    const auto resposta = msg::show(msg::Kind::Confirmation, IDS_1(),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (resposta == QMessageBox::Yes) {
        Grava(); // a failure keeps the window open (closeEvent)
    } else if (resposta == QMessageBox::No) {
        Cancela();
    } else {
        e->ignore();
    }
}

void TF_DetailGrid5::B_NovoClick()
{
    if (NO_Insert)
        msg::fail(tr("Usuário sem permissão para incluir registros."));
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
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

// --- PopupMenu2 -------------------------------------------------------------------

void TF_DetailGrid5::usaPopupMenu2(QAbstractItemView* grid)
{
    if (!grid || m_popupGrids.contains(grid))
        return;
    m_popupGrids << grid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& p) {
        m_popupGrid = grid;
        PopupMenu2->popup(grid->viewport()->mapToGlobal(p));
    });
}

QAction* TF_DetailGrid5::acaoPopup2(QKeyEvent* k) const
{
    const QKeySequence tecla(k->keyCombination());
    for (QAction* a : {Adiciona1, Modifica1, Exclui1}) {
        if (a->shortcut() == tecla)
            return a;
        // Enter on the keypad is Enter too.
        if (a == Modifica1 && k->key() == Qt::Key_Enter && k->modifiers() == Qt::KeypadModifier)
            return a;
    }
    return nullptr;
}

bool TF_DetailGrid5::eventFilter(QObject* watched, QEvent* e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        auto* grid = qobject_cast<QAbstractItemView*>(watched);
        if (grid && m_popupGrids.contains(grid) && grid == focusWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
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

void TF_DetailGrid5::salvaObjetos()
{
    restauraObjetos();
    // Entry 0: the show handler, suspended while the mode lasts.
    TSavedObject forma;
    forma.SavedObject = this;
    forma.SavedClass = QStringLiteral("FormShow");
    SavedObjects.push_back(forma);
    m_suspendFormShow = true;

    // Toolbar buttons and menu items, but the exit ones.
    for (QAction* a : findChildren<QAction*>()) {
        if (a == B_Sair || a == Sair1 || a->isSeparator())
            continue;
        bool emMenuOuBarra = false;
        for (QObject* o : a->associatedObjects())
            if (qobject_cast<QMenu*>(o) || qobject_cast<QToolBar*>(o))
                emMenuOuBarra = true;
        if (!emMenuOuBarra)
            continue;
        TSavedObject s;
        s.SavedObject = a;
        s.SavedClass = QStringLiteral("QAction");
        s.Enabled = a->isEnabled();
        SavedObjects.push_back(s);
        a->setEnabled(false);
    }
    // The screen's own tool buttons (search buttons beside code fields).
    for (QToolButton* b : findChildren<QToolButton*>()) {
        if (b->defaultAction() || b->objectName() == QStringLiteral("B_Sair") || b->objectName().startsWith(u"qt_")
            || b->window() != this)
            continue;
        TSavedObject s;
        s.SavedObject = b;
        s.SavedClass = QStringLiteral("QToolButton");
        s.Enabled = b->isEnabled();
        SavedObjects.push_back(s);
        b->setEnabled(false);
    }
    for (QAbstractItemView* g : findChildren<QAbstractItemView*>()) {
        if (g->window() != this)
            continue;
        TSavedObject s;
        s.SavedObject = g;
        s.SavedClass = QStringLiteral("QAbstractItemView");
        s.EditTriggers = int(g->editTriggers());
        auto* dbg = qobject_cast<TDBGrid*>(g);
        s.ReadOnly = dbg && dbg->ReadOnly();
        SavedObjects.push_back(s);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (dbg)
            dbg->setReadOnly(true);
    }
}

void TF_DetailGrid5::restauraObjetos()
{
    if (SavedObjects.empty())
        return;
    for (const TSavedObject& s : SavedObjects) {
        if (!s.SavedObject)
            continue;
        if (auto* a = qobject_cast<QAction*>(s.SavedObject.data()))
            a->setEnabled(s.Enabled);
        else if (auto* g = qobject_cast<QAbstractItemView*>(s.SavedObject.data())) {
            g->setEditTriggers(QAbstractItemView::EditTriggers(s.EditTriggers));
            if (auto* dbg = qobject_cast<TDBGrid*>(g))
                dbg->setReadOnly(s.ReadOnly);
        } else if (auto* b = qobject_cast<QToolButton*>(s.SavedObject.data()))
            b->setEnabled(s.Enabled);
    }
    SavedObjects.clear();
    m_suspendFormShow = false;
}
