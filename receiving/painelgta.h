#pragma once
// The order screen's transit permit panel, beside the head-count box: one
// line per receipt and one for the order, each with the checklist's worst
// result and its reasons (ChecklistGta). Hidden while the company has every
// permit rule off (talmo_pec.configuracao_empresa, regra_gta_*).
//
//     painel->Mostra(session::dataBase(), idOrdemCompra, codigoEmpresa);
#include <QGroupBox>
#include <QSqlDatabase>
#include <memory>

class QListWidget;

namespace Ui {
class PainelGta;
}

class PainelGta : public QGroupBox {
    Q_OBJECT
public:
    explicit PainelGta(QWidget* parent = nullptr);
    ~PainelGta() override;

    // Reads the order's checklist again; a database that cannot be read
    // shows the error in the panel.
    void Mostra(QSqlDatabase db, qint64 idOrdemCompra, int codigoEmpresa);
    QListWidget* LB_Gta() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    std::unique_ptr<Ui::PainelGta> ui;
};
