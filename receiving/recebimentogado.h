#pragma once
#include <QDialog>

// The receiving list.
class TF_RecebimentoGado : public QDialog {
    Q_OBJECT
public:
    explicit TF_RecebimentoGado(QWidget* parent = nullptr);
};

// The module-wide reference to the open receiving list.
extern TF_RecebimentoGado* F_RecebimentoGado;
