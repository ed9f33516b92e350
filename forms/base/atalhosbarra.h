#pragma once
// Toolbar buttons show their captions without the "&" and so answer no
// Alt+letter of their own. AtalhosBarra keeps one window shortcut per
// action of a toolbar, on the caption's accelerator, triggering the action
// while it is enabled and visible; a caption changed (a language change,
// "&Fechar" becoming "&Reabrir") moves its key. It also keeps an Alt+letter
// that nothing of the window answers from typing its letter into the
// focused box.
#include <QHash>
#include <QObject>

class QAction;
class QShortcut;
class QToolBar;
class QWidget;

class AtalhosBarra : public QObject {
    Q_OBJECT
public:
    // Owned by the toolbar; janela is the window whose keys it watches.
    AtalhosBarra(QToolBar* barra, QWidget* janela);
    ~AtalhosBarra() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void atualiza(QAction* a);
    void remove(QAction* a);

    QToolBar* m_barra;
    QWidget* m_janela;
    QHash<QAction*, QShortcut*> m_atalhos;
};
