/*
 * Declares a window base whose button and menu entry lead to one close handler; subclasses may
 * override either click, FormCreate and retranslateUi.
 */
#pragma once
// A plain resizable window with a close button (and Esc).
#include "forms/base/globalform5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QAction* B_Sair() const { return m_sair; }
    QMenu* PopupMenu1() const { return m_popupMenu1; }
    QAction* Sair1() const { return m_sair1; }

protected:
    void FormCreate() override;
    virtual void B_SairClick();
    virtual void Sair1Click();
    void retranslateUi() override;

private:
    QAction* m_sair = nullptr;
    // Parented to the window, so Qt deletes it together with it.
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_sair1 = nullptr;
};
