#include "receiving/loginordemcompra.h"
#include "ui_loginordemcompra.h"

#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

namespace {

struct Tentativas {
    int falhas = 0;
    qint64 liberaEm = 0; // clock reading from which the user may try again
};

QHash<QString, Tentativas>& tentativas()
{
    static QHash<QString, Tentativas> t;
    return t;
}

std::function<qint64()>& relogio()
{
    static std::function<qint64()> r;
    return r;
}

qint64 agora()
{
    if (relogio())
        return relogio()();
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

// Names differing in case are one user to the count, so the count cannot be
// dodged by changing the case.
QString chave(const QString& usuario) { return usuario.trimmed().toUpper(); }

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

qint64 TentativasLogin::esperaApos(int falhas)
{
    if (falhas <= 3)
        return 0;
    const int n = falhas - 4; // the fourth failure waits one second
    return n >= 5 ? 30000 : std::min<qint64>(30000, qint64(1000) << n);
}

qint64 TentativasLogin::esperaMs(const QString& usuario)
{
    const auto it = tentativas().constFind(chave(usuario));
    if (it == tentativas().constEnd())
        return 0;
    return std::max<qint64>(0, it->liberaEm - agora());
}

void TentativasLogin::falhou(const QString& usuario)
{
    Tentativas& t = tentativas()[chave(usuario)];
    ++t.falhas;
    t.liberaEm = agora() + esperaApos(t.falhas);
}

void TentativasLogin::acertou(const QString& usuario) { tentativas().remove(chave(usuario)); }

void TentativasLogin::setRelogio(std::function<qint64()> r) { relogio() = std::move(r); }

void TentativasLogin::limpa() { tentativas().clear(); }

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_LoginOrdemCompra>())
{
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    ui->setupUi(this);
    ui->E_Senha->setEchoMode(QLineEdit::Password);
    ui->E_Senha->setValidator(new MinusculasValidator(ui->E_Senha));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    session::on(ui->B_Ok, &QPushButton::clicked, this, [this] { B_OkClick(); });
    session::on(ui->B_Cancel, &QPushButton::clicked, this, [this] { B_CancelClick(); });

    // The pop-up menu: the same commands and keys as the buttons (the keys
    // themselves are read by FormKeyDown, so they run once).
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_ok1 = m_popupMenu1->addAction(QString());
    m_ok1->setObjectName(QStringLiteral("Ok1"));
    m_ok1->setShortcut(QKeySequence(Qt::Key_Return));
    m_cancel1 = m_popupMenu1->addAction(QString());
    m_cancel1->setObjectName(QStringLiteral("Cancel1"));
    m_cancel1->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {m_ok1, m_cancel1})
        a->setShortcutContext(Qt::WidgetShortcut);
    session::on(m_ok1, &QAction::triggered, this, [this](bool) { B_OkClick(); });
    session::on(m_cancel1, &QAction::triggered, this, [this](bool) { B_CancelClick(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popupMenu1->popup(mapToGlobal(p)); });
    retranslateUi();
}

TF_LoginOrdemCompra::~TF_LoginOrdemCompra() = default;

void TF_LoginOrdemCompra::retranslateUi()
{
    ui->retranslateUi(this);
    m_ok1->setText(tr("&Ok"));
    m_cancel1->setText(tr("&Cancel"));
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
    const QString usuario = ui->E_Usuario->text().trimmed();
    // After repeated wrong passwords the user waits before the database is
    // asked again, so the dialog cannot be tried at the server's speed.
    const qint64 espera = TentativasLogin::esperaMs(usuario);
    if (espera > 0) {
        m_conectou = false;
        const int segundos = int((espera + 999) / 1000);
        msg::warning(tr("Muitas tentativas sem sucesso. Aguarde %n segundo(s) e tente de novo.", nullptr, segundos));
        ui->E_Senha->setFocus();
        return;
    }
    // One answer for every failure: wrong name or password, a locked user
    // or a server out of reach.
    m_conectou = routines::verifyCredentials(session::dataBase(), usuario, ui->E_Senha->text());
    if (!m_conectou) {
        TentativasLogin::falhou(usuario);
        msg::error(tr("Senha e usuário não combinam !"));
        ui->E_Senha->setFocus();
        return;
    }
    TentativasLogin::acertou(usuario);
    m_usuario = usuario;
    accept();
}

void TF_LoginOrdemCompra::B_CancelClick() { reject(); }
