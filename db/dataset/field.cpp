/*
 * Gives typed access to one column of a dataset's current record, converting values on the way in
 * and out. The values themselves live in the dataset; a field holds its column index, type, limits
 * and display settings. For incoming values, misfit judges whether one fits the column and coerce
 * turns it into the column's type or throws. The As... readers start from Value() and treat null
 * as empty, zero or false, and displayText formats whatever value it is given. Changes to display
 * settings are passed to the dataset so that its views can follow.
 */
#include "db/dataset/field.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"

#include <QCoreApplication>
#include <limits>

namespace {

using db::isIntegerType;
using db::isNullValue;

// The one route from a variant to a number, shared by the checks, the conversions and the readers,
// so they agree on what counts as numeric. Text goes through the number parser of format; dates,
// times and bytes give nullopt.
std::optional<Decimal> numberOf(const QVariant& v)
{
    if (isDecimal(v))
        return v.value<Decimal>();
    const int id = v.typeId();
    if (isIntegerType(id))
        return Decimal(v.toLongLong());
    if (id == QMetaType::Double || id == QMetaType::Float)
        return Decimal::fromDouble(v.toDouble());
    if (id == QMetaType::Bool)
        return Decimal(v.toBool() ? 1 : 0);
    if (id == QMetaType::QString)
        return format::parseNumber(v.toString());
    return std::nullopt;
}

// A plain date becomes midnight of that day, which lets date and date-time fields share one path.
// Text that parses to an invalid moment counts as unreadable, whereas a QDateTime variant is
// handed back as it is, so callers still have to check isValid().
std::optional<QDateTime> dateTimeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QString: {
        auto dt = format::parseDateTime(v.toString());
        if (dt && !dt->isValid())
            return std::nullopt;
        return dt;
    }
    default: return std::nullopt;
    }
}

} // namespace

QVariant Field::Value() const
{
    // A field can exist without a column in the open result, for instance one defined before
    // opening. Its index is then negative and it reads as null instead of failing.
    if (m_index < 0 || !m_ds)
        return {};
    return m_ds->bufferValue(m_index);
}

void Field::setValue(const QVariant& v) { m_ds->setFieldValue(*this, v); }

// Null has several causes here: no column, no current record, or no earlier values kept for the
// record, as with a new one.
QVariant Field::OldValue() const
{
    if (m_index < 0 || !m_ds || m_ds->m_cur < 0)
        return {};
    const auto* old = m_ds->oldValues(m_ds->m_rows[m_ds->m_cur]);
    return old ? (*old)[m_index] : QVariant();
}

bool Field::Modified() const
{
    // The flags may be shorter than the field list, so the index is checked first. They count only
    // during an edit or insert.
    if (m_index < 0 || !m_ds || m_index >= int(m_ds->m_assigned.size()))
        return false;
    if (m_ds->m_state != Dataset::dsEdit && m_ds->m_state != Dataset::dsInsert)
        return false;
    return m_ds->m_assigned[m_index];
}

// The limits are worked out once per column because they are needed at each check. Integer
// minimums are set apart since they are not the negated maximum: -2147483648 against 2147483647.
// Decimal limits are symmetric, and a column without a maximum gets no minimum either.
void Field::setColumn(const db::ColumnType& c)
{
    m_column = c;
    m_max = bound();
    m_min = std::nullopt;
    if (m_column.kind == db::ColumnType::Integer)
        m_min = Decimal((long long)std::numeric_limits<qint32>::min());
    else if (m_column.kind == db::ColumnType::BigInt)
        m_min = Decimal((long long)std::numeric_limits<qint64>::min());
    else if (m_max)
        m_min = -*m_max;
}

// The largest value the column can hold, or nullopt when no limit is known. Precision 5 with scale
// 2 leaves 3 whole digits and gives 999.99; precision 2 with scale 2 leaves none and gives 0.99,
// the 0 being put in so that the text still parses as a number.
std::optional<Decimal> Field::bound() const
{
    switch (m_column.kind) {
    case db::ColumnType::Integer: return Decimal((long long)std::numeric_limits<qint32>::max());
    case db::ColumnType::BigInt: return Decimal((long long)std::numeric_limits<qint64>::max());
    case db::ColumnType::Decimal: {
        if (m_column.precision <= 0)
            return std::nullopt;
        const int places = std::max(m_column.scale, 0);
        const int whole = m_column.precision - places;
        QString nines = QString(std::max(whole, 0), u'9');
        if (nines.isEmpty())
            nines = QStringLiteral("0");
        if (places > 0)
            nines += u'.' + QString(places, u'9');
        return Decimal::parse(nines);
    }
    default: return std::nullopt;
    }
}

// Reports the first problem found, with the limit as text where there is one, and neither throws
// nor changes the value. Null always fits. A value that is not text and cannot be read as a number
// is let through, as coerce does.
Field::Misfit Field::misfit(const QVariant& v) const
{
    if (isNullValue(v))
        return {};
    const bool text = v.typeId() == QMetaType::QString;
    if (text) {
        const QString s = v.toString();
        // A NUL or another control character cannot be shown or kept in a
        // line; a memo keeps its line breaks and tabs.
        for (const QChar c : s) {
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                return {Misfit::ControlCharacter, {}};
        }
    }
    auto limitText = [](const Decimal& d) { return format::plainNumber(d); };
    auto inRange = [&](const Decimal& d) -> Misfit {
        // An absent limit skips its comparison, so an unbounded column accepts any size.
        if (const auto max = Maximum(); max && d > *max)
            return {Misfit::TooLarge, limitText(*max)};
        if (const auto min = Minimum(); min && d < *min)
            return {Misfit::TooSmall, limitText(*min)};
        return {};
    };
    switch (m_type) {
    case ftInteger:
    case ftDecimal: {
        const auto d = numberOf(v);
        if (!d)
            return {text ? (m_type == ftInteger ? Misfit::NotInteger : Misfit::NotNumber) : Misfit::None, {}};
        return inRange(*d);
    }
    case ftDate:
    case ftDateTime:
        if (text && !dateTimeOf(v))
            return {Misfit::NotDate, {}};
        return {};
    case ftString:
        // Length is counted in UTF-16 units, so a character outside the basic plane takes two. A
        // size of 0 or less means no limit.
        if (text && Size() > 0 && v.toString().size() > Size())
            return {Misfit::TooLong, QString::number(Size())};
        return {};
    default: return {};
    }
}

// Returns the value in the column's type, with every null turned into an empty QVariant. Text that
// cannot be read throws db::Error with a message for the user, while other types that cannot be
// converted are returned unchanged. Of misfit's findings only the length and range ones are raised
// here; unreadable text gets its own message in the branches below.
QVariant Field::coerce(const QVariant& v) const
{
    if (isNullValue(v))
        return {};
    // Capacity first: a value the column cannot hold is refused here, in
    // words, rather than cut or refused by the database.
    if (const Misfit m = misfit(v);
        m.problem == Misfit::TooLong || m.problem == Misfit::TooLarge || m.problem == Misfit::TooSmall) {
        const QString shown = isDecimal(v) ? format::plainNumber(v.value<Decimal>()) : v.toString().left(40);
        if (m.problem == Misfit::TooLong)
            throw db::Error(
                QCoreApplication::translate("Field", "O texto para %1 tem %2 caracteres; o campo aceita até %3.")
                    .arg(DisplayLabel())
                    .arg(v.toString().size())
                    .arg(m.limit));
        throw db::Error(QCoreApplication::translate("Field", "O valor %1 não cabe em %2 (%3 %4).")
                            .arg(shown, DisplayLabel(),
                                 m.problem == Misfit::TooLarge ? QCoreApplication::translate("Field", "máximo")
                                                               : QCoreApplication::translate("Field", "mínimo"),
                                 m.limit));
    }
    const bool text = v.typeId() == QMetaType::QString;
    switch (m_type) {
    case ftInteger: {
        if (isIntegerType(v.typeId()))
            return v.toLongLong();
        // Text and floating values go through Decimal: "12" and 12.0 both end as the integer 12,
        // and 12.5 stays a Decimal.
        const auto d = numberOf(v);
        if (!d) {
            if (text)
                throw db::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
            return v;
        }
        // A fraction in an integer column is kept rather than cut: the
        // database decides what to do with it.
        if (d->isInteger())
            return d->toLongLong();
        return QVariant::fromValue(*d);
    }
    // Integers, doubles and text all become Decimal, so the column's values share one type. Extra
    // decimals are not rounded: with precision 5 and scale 2, 12.345 is kept as typed, while
    // 999.995 has already been refused for exceeding 999.99.
    case ftDecimal: {
        const auto d = numberOf(v);
        if (!d) {
            if (text)
                throw db::Error(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
            return v;
        }
        return QVariant::fromValue(*d);
    }
    case ftDate:
    case ftDateTime: {
        const auto dt = dateTimeOf(v);
        if (!dt) {
            if (text)
                throw db::Error(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
            return v;
        }
        if (!dt->isValid())
            return {};
        // A date column drops the time of day. A date-time column keeps whole seconds, so
        // 10:20:30.456 is stored as 10:20:30.
        if (m_type == ftDate)
            return dt->date();
        const QTime t = dt->time();
        return QDateTime(dt->date(), QTime(t.hour(), t.minute(), t.second()));
    }
    // Only these four words mean true, after trimming and ignoring case; any other text is false
    // and raises no error. AsBoolean accepts the same list, and the two must stay alike.
    case ftBoolean:
        if (text) {
            const QString s = v.toString().trimmed().toUpper();
            return s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("S")
                || s == QLatin1String("T");
        }
        return v.toBool();
    default: return v;
    }
}

// Ignores the display format and the edit mask, so the result does not vary with a screen's
// settings; displayText is the one that applies them. Bytes are decoded as UTF-8 here but shown as
// a placeholder there.
QString Field::AsString() const
{
    const QVariant v = Value();
    if (isNullValue(v))
        return {};
    if (isDecimal(v))
        return format::plainNumber(v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::QDate: return format::dateText(v.toDate());
    case QMetaType::QDateTime: return format::dateTimeText(v.toDateTime());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return format::plainNumber(Decimal::fromDouble(v.toDouble()));
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// Null reads as 0, so a caller that must tell the two apart has to look at Value(). Text holding a
// number is accepted; anything not numeric throws.
qlonglong Field::AsInteger() const
{
    const QVariant v = Value();
    if (isNullValue(v))
        return 0;
    if (isIntegerType(v.typeId()))
        return v.toLongLong();
    const auto d = numberOf(v);
    if (!d)
        throw db::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
    return d->toLongLong();
}

Decimal Field::AsDecimal() const
{
    const QVariant v = Value();
    if (isNullValue(v))
        return Decimal(0);
    const auto d = numberOf(v);
    if (!d)
        throw db::Error(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
    return *d;
}

// Null gives an invalid date, because AsDateTime then returns an empty QDateTime. The time of day
// is dropped.
QDate Field::AsDate() const { return AsDateTime().date(); }

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (isNullValue(v))
        return {};
    const auto dt = dateTimeOf(v);
    if (!dt)
        throw db::Error(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
    return *dt;
}

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (isNullValue(v))
        return false;
    // Text is kept out of the numeric test and compared with the word list instead: the number 2
    // is true, but the text "2" is false.
    if (const auto d = numberOf(v); d && v.typeId() != QMetaType::QString)
        return !d->isZero();
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("S") || s == QLatin1String("T");
}

// Works on the value passed in, not on the current record, so a grid can draw any row without
// moving the dataset. The value's own type picks the format, not the column's declared type.
QString Field::displayText(const QVariant& v) const
{
    if (isNullValue(v))
        return {};
    if (isDecimal(v))
        return m_numberFormat.format(v.value<Decimal>());
    const int id = v.typeId();
    // Without a format, integers are written as bare digits and skip the number formatter.
    if (isIntegerType(id))
        return m_numberFormat.isEmpty() ? QString::number(v.toLongLong())
                                        : m_numberFormat.format(Decimal(v.toLongLong()));
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float: return m_numberFormat.format(Decimal::fromDouble(v.toDouble()));
    case QMetaType::QDate: return format::formatDate(m_displayFormat, v.toDate());
    case QMetaType::QDateTime: return format::formatDateTime(m_displayFormat, v.toDateTime());
    case QMetaType::QTime:
        // The formatter takes a date-time, so the time is attached to a fixed day that is not part
        // of the value. The long time format stands in when the field has none.
        return format::formatDateTime(m_displayFormat.isEmpty() ? format::settings().longTimeFormat : m_displayFormat,
                                      QDateTime(QDate(1899, 12, 30), v.toTime()));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QStringLiteral("(BLOB)");
    default: break;
    }
    const QString s = v.toString();
    // The mask applies only to values that reach this point, mainly text; numbers and dates have
    // returned already.
    return m_editMask.isEmpty() ? s : format::formatMaskText(m_editMask, s);
}

// The dataset emits fieldsChanged unless its controls are disabled, and DatasetModel answers by
// dropping its cached texts. A setter that skipped this call would leave old texts in the grids.
void Field::settingsChanged()
{
    if (m_ds)
        m_ds->fieldSettingsChanged();
}

// The same string serves numbers and dates. The number form is prepared once here instead of for
// each cell painted.
void Field::setDisplayFormat(const QString& s)
{
    m_displayFormat = s;
    m_numberFormat = format::NumberFormat(s);
    settingsChanged();
}

void Field::setDisplayLabel(const QString& s)
{
    m_label = s;
    settingsChanged();
}

void Field::setEditMask(const QString& s)
{
    m_editMask = s;
    settingsChanged();
}

// Where a model has no configured columns, this adds or removes a column and so resets its views.
void Field::setVisible(bool v)
{
    m_visible = v;
    settingsChanged();
}

void Field::setDisplayWidth(int w)
{
    m_displayWidth = w;
    settingsChanged();
}

void Field::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    settingsChanged();
}

// An empty alignment means none was chosen, so setting it back to empty restores the default by
// type: right for numbers, left for the rest.
Qt::Alignment Field::Alignment() const
{
    if (m_alignment)
        return m_alignment;
    return IsNumeric() ? Qt::AlignRight : Qt::AlignLeft;
}
