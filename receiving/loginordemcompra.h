#pragma once
// The authorisation login: a user proves a database user name and password
// before a signature check is stored. The credentials are checked against
// the database (routines::verifyCredentials) without touching the module's
// session; the dialog grants nothing else.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QMenu;

// Wrong passwords, per user name, in the running module's memory only:
// the first three cost nothing, then each makes the next try wait 1, 2,
// 4... seconds (at most 30). A right one forgets the user's count.
class TentativasLogin {
public:
    // Milliseconds the user must still wait before trying again.
    static qint64 esperaMs(const QString& usuario);
    static void falhou(const QString& usuario);
    static void acertou(const QString& usuario);
    // The wait for a number of failures in a row.
    static qint64 esperaApos(int falhas);
    // A monotonic clock in milliseconds (tests give one of their own; empty
    // puts the steady clock back), and forgetting every count.
    static void setRelogio(std::function<qint64()> relogio);
    static void limpa();
};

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
    // The user name that logged in (empty until then).
    const QString& usuario() const { return m_usuario; }

    void B_OkClick();
    void B_CancelClick();

    QMenu* PopupMenu1() const { return m_popupMenu1; }
    QAction* Ok1() const { return m_ok1; }
    QAction* Cancel1() const { return m_cancel1; }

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
    QString m_usuario;
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_ok1 = nullptr;
    QAction* m_cancel1 = nullptr;
};
