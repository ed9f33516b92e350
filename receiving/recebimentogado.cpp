#include "receiving/recebimentogado.h"

TF_RecebimentoGado* F_RecebimentoGado = nullptr;

TF_RecebimentoGado::TF_RecebimentoGado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RecebimentoGado"));
    setWindowTitle(QStringLiteral("Recebimento do Gado"));
    resize(1000, 600);
}
