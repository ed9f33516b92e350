/*
 * Keeps a code box, its search button and its description label in step. Loading a record shows
 * the description through a cache, while leaving the box or choosing in the search goes through
 * Valida, which asks again, may refuse the code and then runs the screen's check. Both paths meet
 * in mostraDescricao, which fills the label Valida judges by. Refusals leave as exceptions, so the
 * signal handlers here run under the session helpers.
 */
#include "forms/base/lookupfield.h"

#include "db/core/sql.h"
#include "db/dataset/field.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/globalform5.h"
#include "forms/base/pesquisaglobal5.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

TLookupField::TLookupField(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    m_edit = new TDBEdit(this);
    m_edit->setFixedWidth(80);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    // The button takes no focus: the code box keeps it, and its exit
    // handler runs when the user really leaves it.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_label = new QLabel(this);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(m_edit);
    lay->addWidget(m_button);
    lay->addWidget(m_label, 1);
    // Focus given to the composite, by tab order or setFocus, lands in the code box.
    setFocusProxy(m_edit);

    m_edit->OnExit = [this](QWidget*) { Valida(); };
    m_edit->installEventFilter(this);
    connect(m_edit, &TDBEdit::loaded, this, [this] { session::guarded([this] { mostraDescricao(false); }); });
    session::on(m_button, &QToolButton::clicked, this, [this] { Pesquisa(); });
    // The object name may be set after construction, so the default part names are worked out
    // again whenever it changes.
    connect(this, &QObject::objectNameChanged, this, [this] { nomeiaPartes(); });
    retranslateUi();
}

TLookupField::~TLookupField()
{
    // The code box may still hold the focus: QWidget's destructor takes it
    // away, and the box's focus-out would then reach this object's handlers
    // when only its QWidget part is left.
    disconnect(m_edit, nullptr, this, nullptr);
    // This handler is a stored function capturing this, not a signal connection, so the disconnect
    // above does not remove it.
    m_edit->OnExit = nullptr;
    m_edit->removeEventFilter(this);
}

void TLookupField::retranslateUi() { m_button->setToolTip(tr("Pesquisa (F3)")); }

void TLookupField::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(e);
}

// --- Properties -------------------------------------------------------------------

QString TLookupField::dataField() const { return m_edit->DataField(); }

void TLookupField::setDataField(const QString& field) { m_edit->setDataField(field); }

QString TLookupField::dataSourceName() const { return m_edit->dataSourceName(); }

void TLookupField::setDataSourceName(const QString& name) { m_edit->setDataSourceName(name); }

void TLookupField::setReadOnly(bool on)
{
    m_readOnly = on;
    m_edit->setReadOnly(on);
    m_button->setEnabled(!on);
}

// setFixedWidth sets minimum and maximum alike, so the maximum gives back the configured width
// even before any layout has run.
int TLookupField::codeWidth() const { return m_edit->maximumWidth(); }

void TLookupField::setCodeWidth(int w) { m_edit->setFixedWidth(w); }

QString TLookupField::editName() const { return m_edit->objectName(); }

void TLookupField::setEditName(const QString& name)
{
    m_editName = name;
    nomeiaPartes();
}

QString TLookupField::buttonName() const { return m_button->objectName(); }

void TLookupField::setButtonName(const QString& name)
{
    m_buttonName = name;
    nomeiaPartes();
}

QString TLookupField::labelName() const { return m_label->objectName(); }

void TLookupField::setLabelName(const QString& name)
{
    m_labelName = name;
    nomeiaPartes();
}

// An explicit name wins over the default. With object name "raca" and no explicit names the box
// becomes "raca_Codigo"; with neither, the part's name is empty. Safe to repeat, since it starts
// from the stored names.
void TLookupField::nomeiaPartes()
{
    const auto nome = [this](const QString& dado, const char* sufixo) {
        if (!dado.isEmpty())
            return dado;
        return objectName().isEmpty() ? QString() : objectName() + QLatin1String(sufixo);
    };
    m_edit->setObjectName(nome(m_editName, "_Codigo"));
    m_button->setObjectName(nome(m_buttonName, "_Pesquisa"));
    m_label->setObjectName(nome(m_labelName, "_Descricao"));
}

// --- Behaviour --------------------------------------------------------------------

QVariant TLookupField::Codigo() const
{
    if (Field* f = m_edit->field())
        return f->IsNull() ? QVariant() : f->Value();
    const QString texto = m_edit->text().trimmed();
    if (texto.isEmpty())
        return {};
    bool inteiro = false;
    const qlonglong n = texto.toLongLong(&inteiro);
    // Typed " 007 " gives the number 7, while "12A" stays text.
    return inteiro ? QVariant(n) : QVariant(texto);
}

QString TLookupField::Descricao() const { return m_label->text(); }

QVariantMap TLookupField::searchParams() const
{
    QVariantMap params = m_searchParams;
    if (m_searchParamsLookup) {
        const QVariantMap dados = m_searchParamsLookup();
        // insert replaces an equal key: fixed values A=1, B=2 with an answer of B=3 bind A=1, B=3.
        for (auto it = dados.cbegin(); it != dados.cend(); ++it)
            params.insert(it.key(), it.value());
    }
    return params;
}

// The first source configured decides alone: a null answer from it does not fall through to the
// next. With none configured the description is null.
QVariant TLookupField::buscaDescricao(const QVariant& codigo) const
{
    if (m_lookup)
        return m_lookup(codigo);
    if (!m_descriptionSql.trimmed().isEmpty())
        return db::selectValue(session::dataBase(), m_descriptionSql, {{QStringLiteral("CODIGO"), codigo}});
    if (!m_descriptionTable.isEmpty() && !m_descriptionColumn.isEmpty() && !m_keyColumn.isEmpty())
        return BuscaCampo(m_descriptionTable, m_descriptionColumn, m_keyColumn, codigo);
    return {};
}

void TLookupField::mostraDescricao(bool consultar)
{
    const QVariant codigo = Codigo();
    Field* f = m_edit->field();
    const QString chave = codigo.isNull() ? QString() : f ? f->AsString() : m_edit->text().trimmed();
    // Moving from one record with code 12 to another with code 12 stops here without a query.
    // Valida passes true, so it always looks the code up again.
    if (!consultar && m_temDescricao && chave == m_codigoMostrado)
        return;
    // Shown as unknown until the answer comes, so a failed lookup never
    // leaves the previous code's description beside this one.
    m_codigoMostrado = chave;
    m_temDescricao = false;
    m_label->clear();
    if (codigo.isNull()) {
        m_temDescricao = true;
        return;
    }
    const QVariant d = buscaDescricao(codigo);
    m_label->setText(d.isNull() ? QString() : d.toString());
    // Set only once the lookup has returned: if it throws, the next load of the same code tries
    // again. A null answer counts as an answer and is kept too.
    m_temDescricao = true;
}

void TLookupField::Valida()
{
    mostraDescricao(true);
    // Unknown is judged by the empty label, so mostraDescricao must run first. An empty code is
    // never refused here. A refusal throws, and the screen's OnExit is then not reached.
    if (m_refuseUnknown && !Codigo().isNull() && m_label->text().isEmpty())
        msg::fail(m_unknownMessage.isEmpty() ? tr("Código não cadastrado!") : m_unknownMessage);
    if (OnExit)
        OnExit(m_edit);
}

void TLookupField::Pesquisa()
{
    // isEnabled is also false when a parent widget is disabled, which m_readOnly alone would not
    // show.
    if (m_readOnly || !m_button->isEnabled() || m_searchSql.trimmed().isEmpty())
        return;
    // One dialog serves every lookup field: it is created at the first search and kept for the
    // next.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    const QVariant escolhido = F_PesquisaGlobal5->Open(m_searchSql, m_resultField, m_defaultField, m_defaultOperator,
                                                       pgWordSearch, QString(), searchParams());
    if (escolhido.isNull())
        return;
    m_edit->setFieldValue(escolhido);
    if (TF_Global_Form5::canTakeFocus(m_edit))
        m_edit->setFocus(Qt::OtherFocusReason);
    // The box keeps the focus after a choice, so its exit handler has not run for the new code.
    // Focus is set before this call, which may throw.
    Valida();
}

bool TLookupField::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier) {
            // click() emits clicked, so F3 takes the same guarded path as the mouse.
            if (m_button->isEnabled())
                m_button->click();
            // Plain F3 is consumed even with the button disabled, so neither the box nor a parent
            // acts on it; with a modifier it passes through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
