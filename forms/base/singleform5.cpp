/*
 * Base for screens that offer a single way out: a Sair button, a context menu and the Esc key
 * shown in it. The menu item triggers the toolbar action, whose handler calls close, so leaving
 * takes the same path however it starts.
 */
#include "forms/base/singleform5.h"

#include "session/guard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // These flags replace the whole set, so anything not listed, such as a maximize button, is not
    // requested. Changing window flags hides a visible widget in Qt, which makes the constructor
    // the right moment for it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setResizable(true);
    setKeyPreview(true);

    m_sair = addToolButton(QStringLiteral("B_Sair"));
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_sair1 = addMenuItem(m_popupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popupMenu1->popup(mapToGlobal(p)); });

    session::on(m_sair, &QAction::triggered, this, [this](bool) { B_SairClick(); });
    session::on(m_sair1, &QAction::triggered, this, [this](bool) { Sair1Click(); });

    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a tela"));
    m_sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::FormCreate()
{
    TF_Global_Form5::FormCreate();
    // Nothing here: the window is painted when it is first shown (running
    // pending events while it is being built would let other handlers in).
}

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::Sair1Click() { m_sair->trigger(); }
