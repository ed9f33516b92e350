#include "forms/base/atalhosbarra.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QToolBar>

AtalhosBarra::AtalhosBarra(QToolBar* barra, QWidget* janela) : QObject(barra), m_barra(barra), m_janela(janela)
{
    barra->installEventFilter(this);
    // Keys reach the focused box first; the application sees them before it.
    qApp->installEventFilter(this);
    for (QAction* a : barra->actions())
        if (!a->isSeparator())
            atualiza(a);
}

AtalhosBarra::~AtalhosBarra() { qApp->removeEventFilter(this); }

void AtalhosBarra::atualiza(QAction* a)
{
    QShortcut*& atalho = m_atalhos[a];
    if (!atalho) {
        atalho = new QShortcut(m_janela);
        atalho->setContext(Qt::WindowShortcut);
        QPointer<QAction> acao(a);
        connect(atalho, &QShortcut::activated, this, [acao] {
            if (acao && acao->isEnabled() && acao->isVisible())
                acao->trigger();
        });
    }
    const QKeySequence tecla = QKeySequence::mnemonic(a->text());
    atalho->setKey(tecla);
    // A key whose button is off is free for another control of the window.
    atalho->setEnabled(!tecla.isEmpty() && a->isEnabled() && a->isVisible());
}

void AtalhosBarra::remove(QAction* a)
{
    if (QShortcut* atalho = m_atalhos.take(a))
        atalho->deleteLater();
}

bool AtalhosBarra::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_barra) {
        // The bar gets other events too (a child added, a paint): only the
        // action events are QActionEvents.
        const QEvent::Type t = e->type();
        if (t == QEvent::ActionAdded || t == QEvent::ActionChanged) {
            QAction* a = static_cast<QActionEvent*>(e)->action();
            if (!a->isSeparator())
                atualiza(a);
        } else if (t == QEvent::ActionRemoved) {
            remove(static_cast<QActionEvent*>(e)->action());
        }
        return false;
    }
    // An Alt+letter no control answered (an accelerator takes the key
    // before anyone sees it pressed) types nothing.
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_janela) {
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (m == Qt::AltModifier && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    }
    return false;
}
