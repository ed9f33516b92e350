#pragma once
// A plain resizable window with a close button (and Esc).
#include "forms/base/globalform5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QAction* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    virtual void FormCreate();
    virtual void B_SairClick();
    virtual void Sair1Click();
    void retranslateUi() override;
};
