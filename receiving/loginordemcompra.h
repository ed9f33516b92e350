#pragma once
// The authorisation login: a user proves a database user name and password
// before a signature check is stored. The credentials are checked against
// the database (routines::verifyCredentials) without touching the module's
// session; the dialog grants nothing else.
#include <QDialog>
#include <memory>

class QKeyEvent;

namespace Ui {
class TF_LoginOrdemCompra;
}

class TF_LoginOrdemCompra : public QDialog {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* parent = nullptr);
    ~TF_LoginOrdemCompra() override;

    // True after a successful login (false until then).
    bool conectou() const { return m_conectou; }

    void B_OkClick();
    void B_CancelClick();

protected:
    // Each activation puts the session's user back in the user box and the
    // focus in the password.
    void FormActivate();
    void FormKeyDown(QKeyEvent* e);
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();

    std::unique_ptr<Ui::TF_LoginOrdemCompra> ui;
    bool m_conectou = false;
};
