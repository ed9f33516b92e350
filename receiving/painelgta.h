#pragma once
// The order screen's transit permit panel, beside the head-count box: one
// line per receipt and one for the order, each with the checklist's worst
// result and its reasons (ChecklistGta). Hidden while the company has every
// permit rule off (talmo_pec.configuracao_empresa, regra_gta_*).
//
//     painel->Mostra(session::dataBase(), idOrdemCompra, codigoEmpresa);
//
// "Confirmar" stores what the chosen line leaves to be confirmed: the
// permits' holding code for a property without one, and the paper permits'
// authenticity, with the user and the server's time.
#include <QGroupBox>
#include <QSqlDatabase>
#include <memory>

class QListWidget;
class QPushButton;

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
    QPushButton* B_ConfirmaGta() const;
    void B_ConfirmaGtaClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void atualizaBotao();

    std::unique_ptr<Ui::PainelGta> ui;
    QSqlDatabase m_db;
    qint64 m_idOrdemCompra = 0;
    int m_codigoEmpresa = 0;
};
