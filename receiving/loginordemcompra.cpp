/*
 * Asks for a database user name and password and ends as accepted only when the database confirms
 * them. The buttons and the Enter and Escape keys lead to the same two handlers. The outcome is
 * read from the dialog result or conectou(), and a failed attempt leaves the dialog open for
 * another try.
 */
#include "receiving/loginordemcompra.h"
#include "ui_loginordemcompra.h"

#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// Every letter typed into the password becomes lower case.
class MinusculasValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Works by rewriting the text in place. It answers Acceptable for any input, so it never
    // refuses a key: "AbC1" becomes "abc1".
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_LoginOrdemCompra>())
{
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    ui->setupUi(this);
    ui->E_Senha->setEchoMode(QLineEdit::Password);
    // The line edit is the validator's parent and deletes it.
    ui->E_Senha->setValidator(new MinusculasValidator(ui->E_Senha));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    session::on(ui->B_Ok, &QPushButton::clicked, this, [this] { B_OkClick(); });
    session::on(ui->B_Cancel, &QPushButton::clicked, this, [this] { B_CancelClick(); });
    retranslateUi();
}

TF_LoginOrdemCompra::~TF_LoginOrdemCompra() = default;

void TF_LoginOrdemCompra::retranslateUi()
{
    ui->retranslateUi(this);
}

void TF_LoginOrdemCompra::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

bool TF_LoginOrdemCompra::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        session::guarded([this] { FormActivate(); });
    return QDialog::event(e);
}

void TF_LoginOrdemCompra::FormActivate()
{
    ui->E_Usuario->setText(UsuarioAtual());
    ui->E_Senha->setFocus();
}

void TF_LoginOrdemCompra::keyPressEvent(QKeyEvent* e)
{
    // FormKeyDown sets the event's accepted flag, and only the keys it ignores go on to QDialog,
    // which has its own handling of Enter and Escape.
    FormKeyDown(e);
    if (!e->isAccepted())
        QDialog::keyPressEvent(e);
}

void TF_LoginOrdemCompra::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        session::guarded([this] { B_OkClick(); });
    } else if (e->key() == Qt::Key_Escape) {
        e->accept();
        session::guarded([this] { B_CancelClick(); });
    } else {
        e->ignore();
    }
}

void TF_LoginOrdemCompra::B_OkClick()
{
    // One answer for every failure: wrong name or password, a locked user
    // or a server out of reach.
    m_conectou = routines::verifyCredentials(session::dataBase(), ui->E_Usuario->text().trimmed(), ui->E_Senha->text());
    if (!m_conectou) {
        msg::error(tr("Senha e usuário não combinam !"));
        ui->E_Senha->setFocus();
        return;
    }
    accept();
}

void TF_LoginOrdemCompra::B_CancelClick()
{
    reject();
}
