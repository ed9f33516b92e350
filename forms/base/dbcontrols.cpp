#include "forms/base/dbcontrols.h"

#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "session/guard.h"
#include "session/messages.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <memory>

// --- TDataSource ----------------------------------------------------------------

TDataSource::TDataSource(QObject* parent, Dataset* dataSet) : QObject(parent) { setDataSet(dataSet); }

void TDataSource::setDataSet(Dataset* ds)
{
    if (ds == m_ds)
        return;
    for (const auto& c : m_links)
        disconnect(c);
    m_links.clear();
    m_ds = ds;
    if (ds) {
        // A dataset read again says so three times over (reset, state, current
        // record), each time with the record the first one already showed:
        // the controls load it once. Whatever comes in between (a handler
        // that edits, moves or reads again) is passed on as it comes.
        const auto outro = [this] { m_aposReset = false; };
        m_links << connect(ds, &Dataset::resetDone, this, [this] {
            m_aposReset = false;
            emit recordChanged();
            if (m_ds) {
                m_estadoVisto = int(m_ds->State());
                m_linhaVista = m_ds->currentRow();
                m_aposReset = true;
            }
        }) << connect(ds, &Dataset::stateChanged, this, [this](int estado) {
            if (m_aposReset && m_ds && estado == m_estadoVisto && m_ds->currentRow() == m_linhaVista)
                return;
            m_aposReset = false;
            emit recordChanged();
        }) << connect(ds, &Dataset::currentRowChanged, this, [this](int linha) {
            // The last of the three.
            const bool visto = m_aposReset && m_ds && linha == m_linhaVista && int(m_ds->State()) == m_estadoVisto;
            m_aposReset = false;
            if (!visto)
                emit recordChanged();
        }) << connect(ds, &Dataset::fieldChanged, this, [this](Field* f) {
            m_aposReset = false;
            emit fieldChanged(f);
        }) << connect(ds, &QObject::destroyed, this, [this] {
            m_aposReset = false;
            emit recordChanged();
        });
        m_links << connect(ds, &Dataset::aboutToReset, this, outro);
        m_links << connect(ds, &Dataset::fieldsChanged, this, outro);
        m_links << connect(ds, &Dataset::rowChanged, this, outro);
        m_links << connect(ds, &Dataset::rowInserted, this, outro);
        m_links << connect(ds, &Dataset::rowRemoved, this, outro);
    }
    emit recordChanged();
}

// Destroyed controls leave null pointers in the list and are skipped. An exception from one
// control ends the loop, so the controls after it stay unwritten and dirty.
void TDataSource::UpdateRecord()
{
    for (const QPointer<QWidget>& w : std::as_const(m_controls)) {
        TDBControl* c = w ? TDBControl::of(w) : nullptr;
        if (c && c->DataSource() == this && c->isDirty())
            c->UpdateRecord();
    }
}

// --- TDBControl -------------------------------------------------------------------

namespace {
// The text a stored value is compared by (keys of any numeric kind).
QString chave(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (isDecimal(v))
        return v.value<Decimal>().toString();
    if (auto d = Decimal::fromVariant(v))
        return d->toString();
    return v.toString();
}
// The message for a value the field cannot take, naming the field as the
// screen calls it.
QString misfitMessage(const Field& f, const Field::Misfit& m)
{
    const QString name = f.DisplayLabel();
    switch (m.problem) {
    case Field::Misfit::TooLarge:
        return QCoreApplication::translate("TDBControl",
                                           "O valor informado para %1 é maior que o permitido (máximo %2).")
            .arg(name, m.limit);
    case Field::Misfit::TooSmall:
        return QCoreApplication::translate("TDBControl",
                                           "O valor informado para %1 é menor que o permitido (mínimo %2).")
            .arg(name, m.limit);
    case Field::Misfit::TooLong:
        return QCoreApplication::translate("TDBControl",
                                           "O texto informado para %1 é maior que o permitido (máximo %2 caracteres).")
            .arg(name, m.limit);
    case Field::Misfit::NotNumber:
        return QCoreApplication::translate("TDBControl", "O valor informado para %1 não é um número válido.").arg(name);
    case Field::Misfit::NotInteger:
        return QCoreApplication::translate("TDBControl", "O valor informado para %1 não é um número inteiro válido.")
            .arg(name);
    case Field::Misfit::NotDate:
        return QCoreApplication::translate("TDBControl", "O valor informado para %1 não é uma data válida.").arg(name);
    case Field::Misfit::ControlCharacter:
        return QCoreApplication::translate(
                   "TDBControl", "O texto informado para %1 contém caracteres de controle, que não podem ser gravados.")
            .arg(name);
    case Field::Misfit::None: break;
    }
    return {};
}

// Refuses, as they are typed or pasted, what a line can never hold: control
// characters (NUL included) and more characters than the column's length.
// Everything else is checked when the box is left, so a number or a date
// being typed is never refused half-way. The letter case is converted here,
// so typing, pasting and showing all go through it and the cursor stays
// where it was.
class LineValidator : public QValidator {
public:
    explicit LineValidator(QObject* parent) : QValidator(parent) { }
    int maxLength = 0;
    TDBEdit::CharCase charCase = TDBEdit::ecNormal;
    // Why the last text was refused.
    mutable Field::Misfit::Problem refused = Field::Misfit::None;
    State validate(QString& input, int& pos) const override
    {
        for (const QChar c : std::as_const(input)) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
                refused = Field::Misfit::ControlCharacter;
                return Invalid;
            }
        }
        if (charCase != TDBEdit::ecNormal) {
            const QString convertido = charCase == TDBEdit::ecUpperCase ? input.toUpper() : input.toLower();
            // A letter may become two ("ß" upper-cased): the cursor keeps
            // its place after what was typed.
            pos = std::clamp(pos + int(convertido.size() - input.size()), 0, int(convertido.size()));
            input = convertido;
        }
        if (maxLength > 0 && input.size() > maxLength) {
            refused = Field::Misfit::TooLong;
            return Invalid;
        }
        refused = Field::Misfit::None;
        return Acceptable;
    }
};

} // namespace

void TDBControl::checkFits(const QVariant& value) const
{
    const Field* f = field();
    if (!f)
        return;
    if (const Field::Misfit m = f->misfit(value))
        msg::fail(misfitMessage(*f, m));
}

// Removes the control from its old source before adding it to the new one, so binding twice to the
// same source lists it once. It calls virtual methods, so the control must be fully constructed.
void TDBControl::setDataBinding(TDataSource* source, const QString& fieldName)
{
    QWidget* w = widget();
    for (const auto& c : m_links)
        QObject::disconnect(c);
    m_links.clear();
    if (m_source)
        m_source->m_controls.removeAll(QPointer<QWidget>(w));
    m_source = source;
    m_field = fieldName;
    if (source) {
        source->m_controls.append(QPointer<QWidget>(w));
        // Starting an edit changes the dataset's state and so arrives here while the user is
        // typing. A focused dirty control is left alone, or the first keystroke would be
        // overwritten by the stored value.
        m_links << QObject::connect(source, &TDataSource::recordChanged, w, [this] {
            if (!m_dirty || !widget()->hasFocus())
                LoadFromField();
        });
        // A change to the field itself is shown even over pending typing. Names are compared
        // without case, so a control bound to "nome" follows the field "NOME".
        m_links << QObject::connect(source, &TDataSource::fieldChanged, w, [this](Field* f) {
            if (f && f->FieldName().compare(m_field, Qt::CaseInsensitive) == 0)
                LoadFromField();
        });
    }
    // Comes before the load so that a control can forget what belonged to the old field; TDBEdit
    // drops its mask here.
    bindingChanged();
    LoadFromField();
}

void TDBControl::setDataField(const QString& fieldName)
{
    if (m_source)
        setDataBinding(m_source, fieldName);
    else
        m_field = fieldName;
}

Field* TDBControl::field() const
{
    Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->Active() || m_field.isEmpty())
        return nullptr;
    Field* f = ds->FindField(m_field);
    // Field indexes serve as column numbers in this code, so a field with a negative index counts
    // as absent.
    return f && f->Index() >= 0 ? f : nullptr;
}

TDBControl* TDBControl::of(QWidget* w) { return dynamic_cast<TDBControl*>(w); }

void TDBControl::startEdit()
{
    Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    // Only a record in browse state is switched to editing; an insert or edit already under way
    // continues untouched.
    if (ds && m_source->AutoEdit && ds->State() == Dataset::dsBrowse)
        ds->Edit();
}

void TDBControl::leave(Qt::FocusReason reason)
{
    QWidget* w = widget();
    // The window losing the focus (a message box, another window, closing)
    // is not leaving the control.
    if (m_suspended || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || w->window()->isHidden())
        return;
    if (!session::attempt([&] {
            if (m_dirty)
                UpdateRecord();
            if (OnExit)
                OnExit(w);
        })) {
        QPointer<QWidget> back(w);
        QTimer::singleShot(0, w, [back] {
            if (back && back->isVisible() && back->isEnabled())
                back->setFocus(Qt::OtherFocusReason);
        });
    }
}

void TDBControl::choose()
{
    if (m_loading)
        return;
    m_dirty = true;
    if (!session::attempt([&] { UpdateRecord(); }))
        LoadFromField();
}

// --- TDBEdit ----------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent) : TDBWidget(parent)
{
    m_validator = new LineValidator(this);
    setValidator(m_validator);
    // A control character or a text past the column's length, typed or
    // pasted, is refused whole; the message names the field once the paste
    // or the key press is over.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (m_loading || isReadOnly() || m_rejectPending)
            return;
        Field* f = field();
        const auto problem = static_cast<LineValidator*>(m_validator)->refused;
        if (!f || problem == Field::Misfit::None)
            return; // refused by the input mask, which words nothing
        static_cast<LineValidator*>(m_validator)->refused = Field::Misfit::None;
        // Typing stops at the column's length without a word, as any box
        // with a maximum length does; a paste that does not fit is told.
        if (m_typing && problem == Field::Misfit::TooLong)
            return;
        const Field::Misfit m{problem, problem == Field::Misfit::TooLong ? QString::number(f->Size()) : QString()};
        const QString message = misfitMessage(*f, m);
        m_rejectPending = true;
        QPointer<TDBEdit> self(this);
        QTimer::singleShot(0, this, [self, message] {
            if (!self)
                return;
            self->m_rejectPending = false;
            msg::warning(message);
            self->setFocus(Qt::OtherFocusReason);
        });
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_dirty = true;
        // A box showing a value its mask could not hold takes the mask back
        // as soon as what is typed fits it, so a typed value is laid out
        // (and stored) as the mask says.
        if (!m_mask.isEmpty() && inputMask().isEmpty()) {
            const QString typed = text();
            int cursor = cursorPosition();
            if (const auto shown = format::fitMaskText(m_mask, typed, &cursor)) {
                mascara(true);
                setText(*shown);
                if (format::maskedValue(m_mask, displayText()) == format::maskedValue(m_mask, *shown)) {
                    setCursorPosition(cursor);
                } else {
                    mascara(false);
                    setText(typed);
                }
            }
        }
        session::guarded([&] { startEdit(); });
    });
}

TDBEdit::CharCase TDBEdit::charCase() const { return static_cast<LineValidator*>(m_validator)->charCase; }

void TDBEdit::setCharCase(CharCase c)
{
    auto* v = static_cast<LineValidator*>(m_validator);
    if (v->charCase == c)
        return;
    v->charCase = c;
    // What the box already shows takes the new case, as it is not typed
    // (the same text set again would not be looked at).
    if (c == ecNormal)
        return;
    const QString convertido = c == ecUpperCase ? text().toUpper() : text().toLower();
    if (convertido == text())
        return;
    const bool loading = m_loading;
    const int pos = cursorPosition();
    m_loading = true;
    setText(convertido);
    setCursorPosition(pos);
    m_loading = loading;
}

void TDBEdit::bindingChanged()
{
    m_mask.clear();
    setInputMask(QString());
    m_shown.clear();
}

void TDBEdit::mascara(bool on)
{
    const QString wanted = on ? format::inputMask(m_mask) : QString();
    if (inputMask() != wanted)
        setInputMask(wanted);
    // A mask shows literals the column does not keep: its length is checked
    // on the value when the box is left.
    Field* f = field();
    static_cast<LineValidator*>(m_validator)->maxLength = f && f->Type() == Field::ftString && !on ? f->Size() : 0;
}

void TDBEdit::LoadFromField()
{
    m_loading = true;
    Field* f = field();
    const QString mask = f ? f->EditMask() : QString();
    if (mask != m_mask)
        m_mask = mask;
    if (!f) {
        mascara(!m_mask.isEmpty());
        clear();
    } else if (!m_mask.isEmpty()) {
        // A stored value the picture cannot hold whole is shown as it is,
        // without the mask, which would drop or shift its characters; the
        // mask comes back with the next value that fits it, or once the box
        // is emptied.
        const QString value = f->IsNull() ? QString() : f->AsString();
        const std::optional<QString> shown = format::fitMaskText(m_mask, value);
        bool fits = shown.has_value();
        if (fits) {
            mascara(true);
            setText(*shown);
            fits = format::maskedValue(m_mask, displayText()) == format::maskedValue(m_mask, *shown);
        }
        if (!fits) {
            mascara(false);
            setText(value);
        }
    } else {
        mascara(false);
        setText(hasFocus() ? f->AsString() : f->DisplayText());
    }
    m_shown = text();
    m_dirty = false;
    m_loading = false;
    emit loaded();
}

// The dirty flag is dropped before the write, so text pending in the box cannot be written over
// this value later. The final load shows the value as the field holds it.
void TDBEdit::setFieldValue(const QVariant& value)
{
    Field* f = field();
    if (!f) {
        setText(chave(value));
        m_dirty = false;
        return;
    }
    startEdit();
    m_dirty = false;
    f->setValue(value);
    LoadFromField();
}

void TDBEdit::UpdateRecord()
{
    Field* f = field();
    if (!f)
        return;
    // Not typed into, the box holds the field's own value: writing back what
    // it shows would store the display (a mask's blanks, a picture laid on a
    // value kept another way) in its place.
    if (!m_dirty && text() == m_shown)
        return;
    const QString value = inputMask().isEmpty() ? text() : format::maskedValue(m_mask, displayText());
    // What the field cannot take is refused in words before anything is
    // written; the box keeps what was typed.
    checkFits(value);
    startEdit();
    f->setValue(value);
    m_dirty = false;
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    m_typing = !e->matches(QKeySequence::Paste);
    QLineEdit::keyPressEvent(e);
    m_typing = false;
}

void TDBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!m_dirty && m_mask.isEmpty())
        LoadFromField();
    // Arriving by the keyboard selects the whole text, so typing replaces
    // it; a click leaves the cursor where it was put.
    const Qt::FocusReason r = e->reason();
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
        selectAll();
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    TDBWidget::focusOutEvent(e);
    if (!m_dirty && !hasFocus())
        LoadFromField();
}

// --- TDBMemo ----------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent) : TDBWidget(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_dirty = true;
        session::guarded([&] { startEdit(); });
    });
}

void TDBMemo::LoadFromField()
{
    // setPlainText emits textChanged, unlike a line edit's textEdited. Without this flag each load
    // would mark the memo dirty and start an edit.
    m_loading = true;
    Field* f = field();
    setPlainText(f ? f->AsString() : QString());
    m_dirty = false;
    m_loading = false;
}

void TDBMemo::UpdateRecord()
{
    Field* f = field();
    if (!f)
        return;
    const QString value = toPlainText();
    checkFits(value);
    startEdit();
    f->setValue(value);
    m_dirty = false;
}

// --- TDBCheckBox ------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget* parent) : TDBWidget(parent)
{
    connect(this, &QCheckBox::clicked, this, [this] { choose(); });
}

void TDBCheckBox::LoadFromField()
{
    m_loading = true;
    Field* f = field();
    // A null field shows as unchecked, and so does any value other than ValueChecked, even one
    // that differs from ValueUnchecked too.
    setChecked(f && !f->IsNull() && chave(f->Value()) == chave(ValueChecked));
    m_dirty = false;
    m_loading = false;
}

void TDBCheckBox::UpdateRecord()
{
    Field* f = field();
    if (!f)
        return;
    startEdit();
    m_dirty = false;
    f->setValue(isChecked() ? ValueChecked : ValueUnchecked);
}

// --- TDBComboBox ------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget* parent) : TDBWidget(parent)
{
    connect(this, &QComboBox::activated, this, [this] { choose(); });
}

void TDBComboBox::LoadFromField()
{
    m_loading = true;
    Field* f = field();
    int i = -1;
    if (f && !f->IsNull()) {
        // Values runs parallel to the items: with Values {10, 20}, a field holding 20 selects the
        // second item. Should a value occur twice, the last position wins.
        if (!Values.isEmpty()) {
            const QString k = chave(f->Value());
            for (int j = 0; j < Values.size(); ++j)
                if (chave(Values.at(j)) == k)
                    i = j;
        } else {
            i = findText(f->AsString());
        }
    }
    setCurrentIndex(i);
    // A stored text that is not in the list can still be shown when the box is editable.
    if (i < 0 && isEditable())
        setEditText(f ? f->AsString() : QString());
    m_dirty = false;
    m_loading = false;
}

void TDBComboBox::UpdateRecord()
{
    Field* f = field();
    if (!f)
        return;
    const int i = currentIndex();
    const QVariant value = !Values.isEmpty()
        ? (i >= 0 && i < Values.size() ? Values.at(i) : QVariant())
        : QVariant(i >= 0 ? itemText(i) : (isEditable() ? currentText() : QString()));
    checkFits(value);
    startEdit();
    f->setValue(value);
    m_dirty = false;
}

// --- TDBLookupComboBox ------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TDBWidget(parent)
{
    connect(this, &QComboBox::activated, this, [this](int) {
        if (m_loading)
            return;
        session::guarded([&] {
            if (m_list && m_list->Active())
                m_list->Locate(m_keyField, KeyValue());
            if (field()) {
                m_dirty = true;
                UpdateRecord();
            }
            emit clicked();
        });
    });
}

void TDBLookupComboBox::setListSource(Dataset* list, const QString& keyField, const QString& listField)
{
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    // UniqueConnection keeps a second call with the same list from reloading twice on each reset.
    if (list)
        connect(list, &Dataset::resetDone, this, &TDBLookupComboBox::reloadList, Qt::UniqueConnection);
    reloadList();
}

void TDBLookupComboBox::reloadList()
{
    // Read before clear() discards the items. An unbound box has no field to restore its choice
    // from, so this key is looked up again in the new rows; if it is gone, nothing is selected.
    const QVariant keep = KeyValue();
    m_loading = true;
    clear();
    if (m_list && m_list->Active()) {
        Field* k = m_list->FindField(m_keyField);
        Field* l = m_list->FindField(m_listField);
        if (k && l && k->Index() >= 0 && l->Index() >= 0)
            for (int r = 0; r < m_list->rowCount(); ++r)
                addItem(m_list->displayText(r, l->Index()), m_list->value(r, k->Index()));
    }
    m_loading = false;
    if (field())
        LoadFromField();
    else
        setKeyValue(keep);
}

QVariant TDBLookupComboBox::KeyValue() const { return currentIndex() >= 0 ? currentData() : QVariant(); }

// Selects the first item whose key has the same text as the given one. A null or unknown key
// clears the selection, after which KeyValue returns null.
void TDBLookupComboBox::setKeyValue(const QVariant& key)
{
    const bool was = m_loading;
    m_loading = true;
    int i = -1;
    const QString k = chave(key);
    if (!key.isNull())
        for (int j = 0; j < count(); ++j)
            if (chave(itemData(j)) == k) {
                i = j;
                break;
            }
    setCurrentIndex(i);
    // Puts back the earlier flag instead of clearing it, so a call made during a load does not end
    // that load's protection.
    m_loading = was;
}

// Without a field the selection stays as it is, since an unbound box is the only holder of its
// key.
void TDBLookupComboBox::LoadFromField()
{
    if (Field* f = field())
        setKeyValue(f->Value());
    m_dirty = false;
}

void TDBLookupComboBox::UpdateRecord()
{
    Field* f = field();
    if (!f)
        return;
    startEdit();
    m_dirty = false;
    f->setValue(KeyValue());
}

// --- TDBGrid ------------------------------------------------------------------------

namespace {

// A part of a settings key: '/' would open a group.
QString parteDaChave(QString s) { return s.replace(u'/', u'_').replace(u'\\', u'_'); }

// Tells the grid when a column is resized by the user's hand (a drag or a
// double-click on the header's handle) rather than by code.
class MaoNoCabecalho : public QObject {
public:
    using QObject::QObject;
    // True from a left press on the header until just after its release. The grid treats a resize
    // as the user's only in that time.
    bool ativa = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: ativa = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton; break;
        case QEvent::MouseButtonRelease:
            // After the header has handled the release.
            QTimer::singleShot(0, this, [this] { ativa = false; });
            break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setVisible(false);

    auto* mao = new MaoNoCabecalho(this);
    // The header's mouse events arrive at its viewport, so a filter on the header itself would
    // miss them.
    horizontalHeader()->viewport()->installEventFilter(mao);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this, mao](int c, int antes, int agora) {
        if (mao->ativa)
            columnResized(c, antes, agora);
    });
}

TDBGrid::~TDBGrid()
{
    // The delayed save is a timer tied to this grid and is lost with it, so widths dragged in the
    // last half second are written here.
    saveColumnWidths();
    // A model parented to the grid (a list that owns its query) dies with
    // the grid's children, after this destructor; the reset it sends on the
    // way must not reach a grid that is half gone.
    if (QAbstractItemModel* m = model())
        disconnect(m, nullptr, this, nullptr);
    if (QItemSelectionModel* s = selectionModel())
        disconnect(s, nullptr, this, nullptr);
}

DatasetModel* TDBGrid::datasetModel() const { return qobject_cast<DatasetModel*>(model()); }

Dataset* TDBGrid::DataSet() const
{
    DatasetModel* m = datasetModel();
    return m ? m->dataset() : nullptr;
}

void TDBGrid::setModel(QAbstractItemModel* m)
{
    // While the dataset takes a row out (a cancelled insert), the view moves
    // its current index by itself: that is not the user moving the record,
    // and moving it would post the very row being cancelled. The dataset
    // tells the grid its new row once the row is gone. Connected before the
    // view's own handlers, which move the index.
    if (auto* dm = qobject_cast<DatasetModel*>(m); dm && dm != model()) {
        connect(dm, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_removendo = true; });
        connect(dm, &QAbstractItemModel::rowsRemoved, this, [this] { m_removendo = false; });
    }
    QTableView::setModel(m);
    auto* dm = qobject_cast<DatasetModel*>(m);
    if (!dm)
        return;
    connect(dm, &DatasetModel::currentRowChanged, this, &TDBGrid::followDataset);
    connect(dm, &QAbstractItemModel::modelReset, this, [this] {
        // A search closes the dataset before it opens it again: the empty
        // moment in between keeps the widths the last rows were given.
        if (model()->rowCount() > 0 || m_fittedColumns != model()->columnCount())
            applyColumnWidths();
        followDataset(datasetModel() ? datasetModel()->currentRow() : -1);
    });
    // A grid fitted while empty (its titles only) fits its first rows when
    // they arrive one by one, as a record is typed and saved into it: its
    // texts come with the typing and the save, not with the new row.
    connect(dm, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_fittedColumns != model()->columnCount())
            applyColumnWidths();
    });
    connect(dm, &QAbstractItemModel::dataChanged, this, [this] {
        if (m_fittedColumns != model()->columnCount() && model()->rowCount() > 0)
            applyColumnWidths();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                if (m_syncing || m_removendo || !cur.isValid() || (prev.isValid() && prev.row() == cur.row()))
                    return;
                DatasetModel* dm = datasetModel();
                if (!dm || dm->currentRow() == cur.row())
                    return;
                if (!session::attempt([&] { dm->setCurrentRow(cur.row()); }))
                    followDataset(dm->currentRow());
            });
    applyColumnWidths();
    followDataset(dm->currentRow());
}

// A field NOME in a grid named "itens" on a window named "F_Lista" gives
// "grades/F_Lista/itens/NOME". Renaming any of the three leaves the saved width behind under the
// old key.
QString TDBGrid::columnWidthKey(int column) const
{
    const DatasetModel* m = datasetModel();
    const Field* f = m ? m->fieldAt(column) : nullptr;
    if (!f)
        return {};
    return QStringLiteral("grades/%1/%2/%3")
        .arg(parteDaChave(window()->objectName()), parteDaChave(objectName()), parteDaChave(f->FieldName()));
}

void TDBGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (m_ajustePendente)
        applyColumnWidths();
}

int TDBGrid::larguraLembrada(const QString& chave)
{
    if (const auto it = m_dragged.constFind(chave); it != m_dragged.cend())
        return it.value();
    auto it = m_lembradas.find(chave);
    if (it == m_lembradas.end())
        it = m_lembradas.insert(chave, preferences().value(chave).toInt());
    return it.value();
}

void TDBGrid::applyColumnWidths()
{
    DatasetModel* m = datasetModel();
    if (!m)
        return;
    // Rows for a grid not on screen (a tab not shown) are measured when it
    // first shows: nobody reads them before.
    if (!isVisible() && m->rowCount() > 0) {
        m_ajustePendente = true;
        return;
    }
    m_ajustePendente = false;
    m_applying = true;
    const auto& cols = m->columns();
    for (int c = 0; c < m->columnCount(); ++c) {
        int w = 0;
        const QString chave = m_remember ? columnWidthKey(c) : QString();
        if (!chave.isEmpty())
            w = larguraLembrada(chave);
        if (w <= 0)
            w = c < cols.size() ? cols.at(c).width : 0;
        if (w <= 0) {
            if (Field* f = m->fieldAt(c); f && f->DisplayWidth() > 0)
                w = f->DisplayWidth() * fontMetrics().averageCharWidth() + 8;
        }
        if (w <= 0) {
            // What the column shows, so a name is not cut beside empty
            // space; a long text stops at the maximum, the title never.
            // A column only widens: the next rows (another search, the
            // screen opened again) keep what wider texts were given.
            const Field* f = m->fieldAt(c);
            const QString campo = f ? f->FieldName() : QString::number(c);
            int& medida = m_medidas[campo];
            // A column at the maximum widens no more: its texts are not read.
            if (m->rowCount() > 0 && medida < m_maxColumnWidth)
                medida = std::max(medida, std::min(larguraDoConteudo(c), m_maxColumnWidth));
            w = std::max(larguraDoTitulo(c), medida);
        }
        if (w > 0)
            setColumnWidth(c, w);
    }
    // Fitted to rows only once a row is there and not being typed.
    const Dataset* ds = m->dataset();
    const bool digitando = ds && ds->State() != Dataset::dsBrowse;
    m_fittedColumns = m->rowCount() > 0 && !digitando ? m->columnCount() : -1;
    m_applying = false;
}

int TDBGrid::larguraDoConteudo(int column) const
{
    // The texts as the grid's font draws them, measured directly: asking
    // the delegate for each cell's size costs more than the search that
    // filled the grid. Measuring a text costs far more than reading it, so
    // only the longest few texts of the first rows are measured (the widest
    // is among those with the most characters).
    constexpr int kLinhas = 500;
    constexpr int kMedidas = 6;
    const int linhas = std::min(model()->rowCount(), kLinhas);
    QStringList textos;
    textos.reserve(linhas);
    for (int r = 0; r < linhas; ++r)
        textos << model()->data(model()->index(r, column), Qt::DisplayRole).toString();
    const int n = std::min<int>(kMedidas, int(textos.size()));
    std::partial_sort(textos.begin(), textos.begin() + n, textos.end(),
                      [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // A text is measured once per grid and font: a screen opened again, or
    // another search, mostly shows the texts it showed before.
    if (const QFont& fonte = font(); fonte != m_fonteMedida) {
        m_fonteMedida = fonte;
        m_larguraDoTexto.clear();
        m_larguraDoTitulo.clear();
    }
    const QFontMetrics fm(font());
    const int margem = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1)
        + (showGrid() ? 1 : 0);
    int largura = 0;
    for (int i = 0; i < n && !textos.at(i).isEmpty(); ++i) {
        auto it = m_larguraDoTexto.constFind(textos.at(i));
        if (it == m_larguraDoTexto.cend()) {
            // Bounded: a grid of ever new texts measures them afresh.
            if (m_larguraDoTexto.size() > 4096)
                m_larguraDoTexto.clear();
            it = m_larguraDoTexto.insert(textos.at(i), fm.horizontalAdvance(textos.at(i)));
        }
        largura = std::max(largura, it.value() + margem);
    }
    return largura;
}

int TDBGrid::larguraDoTitulo(int column) const
{
    // The header's own measure of its title, asked once per title and font.
    const QString titulo = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The header font's name is worked out again only when that font changes.
    if (const QFont& fonte = horizontalHeader()->font(); fonte != m_fonteTitulo || m_chaveFonteTitulo.isEmpty()) {
        m_fonteTitulo = fonte;
        m_chaveFonteTitulo = fonte.key();
    }
    const QString chave = titulo + QChar(0) + m_chaveFonteTitulo;
    if (const auto it = m_larguraDoTitulo.constFind(chave); it != m_larguraDoTitulo.cend())
        return it.value();
    const int w = horizontalHeader()->sectionSizeHint(column);
    // Not kept while the header cannot measure yet (a hidden section).
    if (w > 0)
        m_larguraDoTitulo.insert(chave, w);
    return w;
}

void TDBGrid::columnResized(int column, int, int newWidth)
{
    // A width of 0 is not kept, because applyColumnWidths reads 0 as no stored width.
    if (m_applying || !m_remember || newWidth <= 0)
        return;
    const QString chave = columnWidthKey(column);
    if (chave.isEmpty())
        return;
    m_dragged.insert(chave, newWidth);
    // A drag resizes many times a second: the file is written once it ends.
    QTimer::singleShot(500, this, &TDBGrid::saveColumnWidths);
}

void TDBGrid::saveColumnWidths()
{
    if (m_dragged.isEmpty())
        return;
    QSettings& prefs = preferences();
    for (auto it = m_dragged.cbegin(); it != m_dragged.cend(); ++it) {
        prefs.setValue(it.key(), it.value());
        m_lembradas.insert(it.key(), it.value());
    }
    m_dragged.clear();
}

// The user's preferences on this workstation.
QSettings& TDBGrid::preferences()
{
    // Owned by the grid as a child, so it still exists when the destructor saves the last widths.
    if (!m_preferences)
        m_preferences = new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("talmo"),
                                      QStringLiteral("recebimento"), this);
    return *m_preferences;
}

// Moves the selection to the dataset's row and keeps the column: from row 2, column 3, a move to
// row 5 selects row 5, column 3. A row outside the model, such as -1, clears the current cell.
void TDBGrid::followDataset(int row)
{
    if (!model() || m_syncing)
        return;
    // Stops the currentChanged handler from sending this move back to the dataset.
    m_syncing = true;
    const QModelIndex cur = currentIndex();
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearCurrentIndex();
    } else if (!cur.isValid() || cur.row() != row) {
        const int col = cur.isValid() ? cur.column() : 0;
        setCurrentIndex(model()->index(row, col));
    }
    m_syncing = false;
}
