/*
 * Holds the whole result of one SQL statement as a list of rows that can be browsed, edited and
 * written back through separate insert, modify and delete statements. Open fetches the rows raw,
 * and a row is converted when its values are first needed. An edit lives in m_buffer until Post
 * moves it into the row; moving, locating or inserting posts an open edit first. Without caching,
 * Post and Delete write at once. With it they mark rows and fill m_deleted, ApplyUpdates writes
 * the marked rows in one transaction, and forgetApplied clears the marks once that transaction has
 * committed.
 */
#include "db/dataset/dataset.h"

#include "db/core/transaction.h"
#include "db/core/values.h"

#include <QHash>
#include <QPointer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

using db::isIntegerType;
using db::isNullValue;

// Decimals, integers and floating-point values count as numbers; a text of digits does not, so
// sameValue compares it as text.
bool isNumber(const QVariant& v)
{
    const int id = v.typeId();
    return isDecimal(v) || isIntegerType(id) || id == QMetaType::Double || id == QMetaType::Float;
}

// Equal as the user sees them: 5 and 5.00 are the same number, a date and
// the same day at midnight are the same date.
bool sameValue(const QVariant& a, const QVariant& b, int options = 0)
{
    // Nulls are settled first, so an empty text equals a null and a null never equals a value,
    // whatever the options.
    const bool na = isNullValue(a), nb = isNullValue(b);
    if (na || nb)
        return na && nb;
    // Numbers are compared before the options are looked at: a partial key applies to texts, so a
    // wanted 1 does not find 12.
    if (isNumber(a) && isNumber(b))
        return Decimal::fromVariant(a) == Decimal::fromVariant(b);
    const int ia = a.typeId(), ib = b.typeId();
    if ((ia == QMetaType::QDate || ia == QMetaType::QDateTime)
        && (ib == QMetaType::QDate || ib == QMetaType::QDateTime)) {
        const QDateTime da = ia == QMetaType::QDate ? QDateTime(a.toDate(), QTime(0, 0)) : a.toDateTime();
        const QDateTime dbt = ib == QMetaType::QDate ? QDateTime(b.toDate(), QTime(0, 0)) : b.toDateTime();
        return da == dbt;
    }
    // With no options, values of one type compare directly. Mixed types, or a search with options,
    // fall through to a comparison of their texts.
    if (options == 0 && ia == ib)
        return a == b;
    const QString sa = a.toString(), sb = b.toString();
    const Qt::CaseSensitivity cs = (options & Dataset::loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The second argument is the prefix: a row holding "Silva" matches a wanted "Sil", not the
    // other way round. Locate therefore passes the row's value first and the wanted one second.
    if (options & Dataset::loPartialKey)
        return sa.startsWith(sb, cs);
    return sa.compare(sb, cs) == 0;
}

// Type of a column judged by what the result reports, for columns without a known declaration. A
// result of ftString or ftUnknown is provisional, as inferTypes may replace it after looking at
// the values.
Field::DataType typeOfMeta(QMetaType t)
{
    const int id = t.id();
    if (isIntegerType(id))
        return Field::ftInteger;
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float: return Field::ftDecimal;
    case QMetaType::QDate: return Field::ftDate;
    case QMetaType::QDateTime: return Field::ftDateTime;
    case QMetaType::QTime: return Field::ftTime;
    case QMetaType::Bool: return Field::ftBoolean;
    case QMetaType::QByteArray: return Field::ftBlob;
    case QMetaType::QString: return Field::ftString;
    default: return Field::ftUnknown;
    }
}

// Type of a column whose declaration is known; this takes precedence over typeOfMeta, and
// inferTypes does not look at such a column's values.
Field::DataType typeOfColumn(const db::ColumnType& c)
{
    switch (c.kind) {
    case db::ColumnType::Text: return Field::ftString;
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt: return Field::ftInteger;
    case db::ColumnType::Decimal: return Field::ftDecimal;
    case db::ColumnType::Date: return Field::ftDate;
    case db::ColumnType::DateTime: return Field::ftDateTime;
    case db::ColumnType::Time: return Field::ftTime;
    case db::ColumnType::Blob: return Field::ftBlob;
    default: return Field::ftUnknown;
    }
}

// Whether a write statement holds nothing but blanks and comments.
bool onlyComments(const QString& sql)
{
    // Walks the text one blank, comment or semicolon at a time and stops at the first other
    // character. For "-- none\n;" the line comment ends at index 7, the scan goes on at 8, passes
    // the semicolon and reaches the end, so the answer is true. An empty text gives true as well,
    // which is why the callers refuse an empty statement before asking.
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            // A line comment with no line end after it runs to the end of the text, as does an
            // unclosed block comment below.
            const int j = sql.indexOf(u'\n', i);
            i = j < 0 ? n : j + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (sql[i] == u';') {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Common form for field names and statement parameters, since a parameter name cannot hold a
// space: a field "Unit Price" is reached as :UNIT_PRICE.
QString bindKey(const QString& name)
{
    QString k = name.toUpper();
    k.replace(u' ', u'_');
    return k;
}

} // namespace

// --- Construction, statement and parameters -------------------------------------

Dataset::Dataset(QSqlDatabase db, QObject* parent) : QObject(parent), m_db(db) { }

Dataset::Dataset(QSqlDatabase db, const QString& sql, QObject* parent) : Dataset(db, parent) { setSql(sql); }

Dataset::~Dataset() = default;

// Closes the dataset, then keeps the Param object of every name the new statement still uses, so
// its value and pointers to it survive. Parameters the new statement lacks are destroyed, and
// pointers to them become invalid.
void Dataset::setSql(const QString& sql)
{
    Close();
    m_sql = sql;
    const QStringList names = db::parseNamedSql(sql).names;
    std::vector<std::unique_ptr<Param>> params;
    for (const QString& name : names) {
        // Entries already moved to the new list are left null in m_params, hence the test of p
        // before its name is read.
        auto it = std::find_if(m_params.begin(), m_params.end(), [&](const auto& p) { return p && p->m_name == name; });
        if (it != m_params.end())
            params.push_back(std::move(*it));
        else
            params.push_back(std::unique_ptr<Param>(new Param(name)));
    }
    m_params = std::move(params);
}

// Only the name asked for is upper-cased, so the lookup relies on the stored names being upper
// case already.
Param* Dataset::FindParam(const QString& name)
{
    const QString key = name.toUpper();
    for (auto& p : m_params) {
        if (p->m_name == key)
            return p.get();
    }
    return nullptr;
}

Param& Dataset::ParamByName(const QString& name)
{
    if (Param* p = FindParam(name))
        return *p;
    throw db::Error(who(QStringLiteral("Parâmetro '%1' não encontrado").arg(name)), m_sql);
}

void Dataset::setUpdateSql(const QString& insertSql, const QString& modifySql, const QString& deleteSql)
{
    m_update = {insertSql, modifySql, deleteSql};
}

// --- Fields ------------------------------------------------------------------------

Field* Dataset::FindField(const QString& name) const { return m_byName.value(name.toUpper(), nullptr); }

Field& Dataset::FieldByName(const QString& name) const
{
    if (Field* f = FindField(name))
        return *f;
    throw db::Error(who(QStringLiteral("Campo '%1' não encontrado").arg(name)));
}

// Lets a screen set a field up before the first Open. A field of the same name, in any letter
// case, is returned as it is; Open later finds the object by name and gives it its column.
Field& Dataset::DefineField(const QString& name)
{
    const QString key = name.toUpper();
    for (auto& f : m_allFields) {
        if (f->m_name.toUpper() == key)
            return *f;
    }
    m_allFields.push_back(std::unique_ptr<Field>(new Field(this, name)));
    Field* f = m_allFields.back().get();
    f->m_defined = true;
    if (!m_byName.contains(key))
        m_byName.insert(key, f);
    return *f;
}

void Dataset::rebuildFieldIndex()
{
    m_byName.clear();
    // Fields the screen set up answer FieldByName even before the first
    // open; columns of an earlier statement that this one lacks do not
    // (their objects stay, so pointers held elsewhere remain valid).
    for (auto& f : m_allFields) {
        if (f->m_defined)
            m_byName.insert(f->m_name.toUpper(), f.get());
    }
    // Runs after the declared fields so that a column of the current result replaces a declared
    // field indexed under the same name.
    for (Field* f : m_fields)
        m_byName.insert(f->m_name.toUpper(), f);
}

// Types of expressions the embedded database cannot trace to a table column
// and no screen declared are taken from the values; a column holding both whole
// and fractional numbers becomes decimal throughout, one holding days and
// date-times becomes date-time throughout. Runs as the result is opened,
// on what was read, without converting a value.
void Dataset::inferTypes()
{
    using Kind = db::ResultRows::Kind;
    // One entry per column, in the order of m_fields; cells and cell apply it when they convert a
    // value. It has to be rebuilt with every result, before any row is read.
    m_promote.assign(m_fields.size(), KeepType);
    for (Field* f : m_fields) {
        // A declared type takes every value to it: a day stored in a
        // date-time column reads as that day at midnight, a whole number in
        // a decimal column as a decimal.
        if (f->m_typeFixed || f->m_column.known()) {
            if (f->m_type == Field::ftDateTime)
                m_promote[size_t(f->m_index)] = DayToMoment;
            else if (f->m_type == Field::ftDecimal)
                m_promote[size_t(f->m_index)] = WholeToDecimal;
            continue;
        }
        // Columns already typed as a number, date or the like keep that type; just text and
        // unknown ones are judged by their values.
        if (f->m_type != Field::ftString && f->m_type != Field::ftUnknown)
            continue;
        const int i = f->m_index;
        bool text = false, day = false, moment = false, dec = false, whole = false;
        for (const Row& r : m_rows) {
            // Asks for the kind of the stored value without converting it, so the rows stay raw.
            // Nulls set no flag, and a column of nothing but nulls keeps the type it had.
            switch (m_raw->kind(r.raw, i)) {
            case Kind::Text: text = true; break;
            case Kind::Decimal: dec = true; break;
            case Kind::Date: day = true; break;
            case Kind::DateTime: moment = true; break;
            case Kind::Integer: whole = true; break;
            default: break;
            }
            // One text is enough to leave the column as it is, so the remaining rows need not be
            // looked at.
            if (text)
                break;
        }
        if (text)
            continue;
        if (moment) {
            f->m_type = Field::ftDateTime;
            if (day)
                m_promote[size_t(i)] = DayToMoment;
        } else if (day) {
            f->m_type = Field::ftDate;
        } else if (dec) {
            f->m_type = Field::ftDecimal;
            // With 5 and 7.25 in a column, both flags are set: the type becomes decimal and the 5
            // will be read as a Decimal, so the column does not mix two number types.
            if (whole)
                m_promote[size_t(i)] = WholeToDecimal;
        } else if (whole) {
            f->m_type = Field::ftInteger;
        }
    }
}

// Changes the value only if it has the narrower type; nulls and values already of the wider type
// pass through untouched.
void Dataset::promote(QVariant& v, int field) const
{
    switch (m_promote[size_t(field)]) {
    case DayToMoment:
        if (v.typeId() == QMetaType::QDate)
            v = QDateTime(v.toDate(), QTime(0, 0));
        break;
    case WholeToDecimal:
        if (isIntegerType(v.typeId()))
            v = QVariant::fromValue(Decimal(v.toLongLong()));
        break;
    default: break;
    }
}

// Converts a raw row once and keeps the values in it; r.raw >= 0 means they are still in m_raw at
// that index, -1 that r.v holds them. The reference returned points into the row, so it must not
// be kept across a change of m_rows.
std::vector<QVariant>& Dataset::cells(const Row& r) const
{
    if (r.raw >= 0) {
        m_raw->readRow(r.raw, r.v);
        for (size_t i = 0; i < m_promote.size(); ++i) {
            if (m_promote[i] != KeepType)
                promote(r.v[i], int(i));
        }
        // Marked as read only after the promotions, so a conversion that throws leaves the row raw
        // and it is read afresh next time.
        r.raw = -1;
    }
    return r.v;
}

// Gives one value without converting or storing the rest of the row, which keeps Locate and grid
// painting cheap on large results. The promotion is the same as in cells, so both give the same
// value.
QVariant Dataset::cell(const Row& r, int field) const
{
    if (r.raw < 0)
        return r.v[size_t(field)];
    QVariant v = m_raw->value(r.raw, field);
    promote(v, field);
    return v;
}

// --- Opening -------------------------------------------------------------------------

void Dataset::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    if (m_sql.trimmed().isEmpty())
        throw db::Error(who(QStringLiteral("Nenhuma instrução SQL definida")));

    // The statement runs and its rows are fetched into locals before any member changes. If a step
    // here throws, the dataset stays closed and its fields are as they were.
    db::Query q(m_db, m_sql);
    for (const auto& p : m_params)
        q.bind(p->m_name, p->m_value);
    q.exec();
    const QSqlRecord rec = q.record();
    const std::vector<db::ColumnType> declared = q.declaredTypes();
    std::unique_ptr<db::ResultRows> raw = q.fetchAll();
    const int n = raw->columnCount();
    std::vector<Row> rows(size_t(raw->rowCount()));
    for (int r = 0; r < int(rows.size()); ++r)
        rows[size_t(r)].raw = r;

    if (!quiet())
        emit aboutToReset();
    // Columns: a field of the same name keeps its object and its settings;
    // a name repeated in the result gets a suffix, as the first one wins.
    for (auto& f : m_allFields)
        f->m_index = -1;
    m_fields.clear();
    QHash<QString, bool> used;
    for (int i = 0; i < n; ++i) {
        QString name = rec.fieldName(i);
        QString upper = name.toUpper();
        // Three columns named ID become ID, ID_1 and ID_2: the counter goes on until the name is
        // free, so a column really named ID_1 cannot be overwritten in the index.
        for (int k = 1; used.contains(upper); ++k) {
            name = rec.fieldName(i) + QLatin1Char('_') + QString::number(k);
            upper = name.toUpper();
        }
        used.insert(upper, true);
        Field* f = nullptr;
        for (auto& existing : m_allFields) {
            // m_index was set to -1 for every field above, so a negative index marks an object no
            // column has claimed in this pass. Fields left at -1 are not in the result, and
            // setFieldValue refuses them.
            if (existing->m_index < 0 && existing->m_name.compare(name, Qt::CaseInsensitive) == 0) {
                f = existing.get();
                break;
            }
        }
        if (!f) {
            m_allFields.push_back(std::unique_ptr<Field>(new Field(this, name)));
            f = m_allFields.back().get();
        }
        f->m_name = name;
        f->m_index = i;
        // The list of declared types may be shorter than the list of columns; a column beyond its
        // end gets a default ColumnType.
        const db::ColumnType column = size_t(i) < declared.size() ? declared[size_t(i)] : db::ColumnType();
        f->setColumn(column);
        if (!f->m_typeFixed)
            f->m_type = column.known() ? typeOfColumn(column) : typeOfMeta(raw->type(i));
        m_fields.push_back(f);
    }
    // Rows and raw data are replaced together, because each row's raw index refers to this m_raw.
    // inferTypes below needs both, and m_fields, already in place.
    m_rows = std::move(rows);
    m_raw = std::move(raw);
    m_deleted.clear();
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    inferTypes();
    rebuildFieldIndex();
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_state = dsBrowse;
    if (!quiet()) {
        emit resetDone();
        emit stateChanged(m_state);
        emit currentRowChanged(m_cur);
    }
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// Drops an open edit and all pending changes without posting or writing them; a caller that wants
// them kept must post and apply first. The Field objects stay, so pointers to them remain valid
// after a reopen.
void Dataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    if (!quiet())
        emit aboutToReset();
    m_rows.clear();
    m_raw.reset();
    m_deleted.clear();
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    m_cur = -1;
    m_bof = m_eof = true;
    m_state = dsInactive;
    if (!quiet()) {
        emit resetDone();
        emit stateChanged(m_state);
        emit currentRowChanged(m_cur);
    }
    if (AfterClose)
        AfterClose(*this);
}

QString Dataset::who(const QString& message) const
{
    return objectName().isEmpty() ? message : objectName() + QStringLiteral(": ") + message;
}

void Dataset::checkActive() const
{
    if (!Active())
        throw db::Error(who(QStringLiteral("Não é possível executar esta operação em um dataset fechado")));
}

// Leaves no edit open, by posting it. If Post throws (a required field is empty, a write fails),
// the exception also stops the caller, so the user stays on the record with the edit intact.
void Dataset::checkBrowseMode()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        Post();
}

void Dataset::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    if (!quiet())
        emit stateChanged(s);
}

// --- Navigation ----------------------------------------------------------------------

void Dataset::moveTo(int row, bool bof, bool eof)
{
    const bool moves = row != m_cur;
    if (moves && BeforeScroll)
        BeforeScroll(*this);
    m_cur = row;
    m_bof = bof;
    m_eof = eof;
    if (moves) {
        if (!quiet())
            emit currentRowChanged(row);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

void Dataset::First()
{
    checkBrowseMode();
    moveTo(m_rows.empty() ? -1 : 0, true, m_rows.empty());
}

void Dataset::Last()
{
    checkBrowseMode();
    moveTo(int(m_rows.size()) - 1, m_rows.empty(), true);
}

void Dataset::Next() { MoveBy(1); }

void Dataset::Prior() { MoveBy(-1); }

// Returns how far it really moved. The end flag is set when the move was cut short, not on
// arriving at the last row: with 10 rows and m_cur 8, MoveBy(1) gives row 9 with m_eof false, and
// the next MoveBy(1) moves 0 and sets it. A loop that runs Next until the end thus visits the last
// row too.
int Dataset::MoveBy(int distance)
{
    checkBrowseMode();
    const int n = int(m_rows.size());
    if (n == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = std::clamp(m_cur + distance, 0, n - 1);
    const int moved = target - m_cur;
    moveTo(target, distance < 0 && moved != distance, distance > 0 && moved != distance);
    return moved;
}

void Dataset::setRecNo(int recNo)
{
    checkBrowseMode();
    if (m_rows.empty())
        return;
    // Record numbers start at 1 and are clamped: with 3 rows, 0 goes to index 0 and 9 to index 2.
    moveTo(std::clamp(recNo, 1, int(m_rows.size())) - 1, false, false);
}

// Searches from the first row, not from the current one, and stops at the first match. Without a
// match the position stays where it was, though an open edit has been posted by then.
bool Dataset::Locate(const QString& fields, const QVariant& values, int options)
{
    checkBrowseMode();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    QVariantList wanted;
    // Several fields need a list of values in the same order; a single field takes either a plain
    // value or a list of one.
    if (names.size() > 1 || values.typeId() == QMetaType::QVariantList)
        wanted = values.toList();
    else
        wanted << values;
    if (wanted.size() != names.size())
        throw db::Error(who(QStringLiteral("Locate com %1 campos e %2 valores").arg(names.size()).arg(wanted.size())));
    std::vector<int> idx;
    for (const QString& name : names)
        idx.push_back(FieldByName(name.trimmed()).m_index);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        bool match = true;
        for (size_t k = 0; k < idx.size() && match; ++k)
            match = sameValue(cell(m_rows[size_t(r)], idx[k]), wanted[int(k)], options);
        if (match) {
            moveTo(r, false, false);
            return true;
        }
    }
    return false;
}

// --- Editing -------------------------------------------------------------------------

void Dataset::touch(Row& r)
{
    if (!r.id)
        r.id = m_nextId++;
    r.stamp = m_nextStamp++;
}

QVariant Dataset::bufferValue(int field) const
{
    if (m_state == dsEdit || m_state == dsInsert)
        return m_buffer[field];
    if (m_cur < 0)
        return {};
    return cells(m_rows[m_cur])[field];
}

QVariant Dataset::value(int row, int field) const
{
    if (row < 0 || row >= int(m_rows.size()) || field < 0 || field >= int(m_fields.size()))
        return {};
    if (row == m_cur && (m_state == dsEdit || m_state == dsInsert))
        return m_buffer[field];
    return cells(m_rows[row])[field];
}

QString Dataset::displayText(int row, int field) const
{
    if (field < 0 || field >= int(m_fields.size()) || row < 0 || row >= int(m_rows.size()))
        return {};
    // A grid shows a few of a row's columns: a row not read yet gives the
    // one value asked for, and the rest stay unconverted.
    const bool editing = row == m_cur && (m_state == dsEdit || m_state == dsInsert);
    return m_fields[field]->displayText(editing ? m_buffer[field] : cell(m_rows[row], field));
}

// Writes into m_buffer, not into the row, so Cancel has nothing to restore. The checks come first:
// a refused value changes nothing.
void Dataset::setFieldValue(Field& f, const QVariant& v)
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw db::Error(who(QStringLiteral("Dataset não está em modo de edição ou inserção")));
    if (f.m_index < 0)
        throw db::Error(who(QStringLiteral("Campo '%1' não está no resultado da consulta").arg(f.m_name)));
    if (f.m_readOnly)
        throw db::Error(QStringLiteral("Campo '%1' não pode ser modificado").arg(f.DisplayLabel()));
    m_buffer[f.m_index] = f.coerce(v);
    m_assigned[f.m_index] = true;
    // Defaults given by OnNewRecord do not count as the user's changes, so a fresh record is not
    // reported as modified.
    if (!m_inNewRecord)
        m_modified = true;
    if (!quiet()) {
        emit fieldChanged(&f);
        emit rowChanged(m_cur);
    }
}

// Puts an empty row into m_rows at once, at an index from 0 to the number of rows, and makes it
// current in dsInsert. The row is there before it is posted, so code that walks m_rows for pending
// work must skip it, as UpdatesPending and CommitUpdates do.
void Dataset::beginInsert(int at)
{
    checkBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    Row r;
    r.v.assign(m_fields.size(), QVariant());
    r.status = usInserted;
    if (!quiet())
        emit aboutToInsertRow(at);
    m_rows.insert(m_rows.begin() + at, std::move(r));
    m_buffer.assign(m_fields.size(), QVariant());
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    m_cur = at;
    m_bof = m_eof = false;
    m_state = dsInsert;
    if (!quiet()) {
        emit rowInserted(at);
        emit stateChanged(m_state);
        emit currentRowChanged(at);
    }
    // A record whose defaults cannot be given (a key sequence that fails)
    // is not left half made.
    try {
        m_inNewRecord = true;
        if (OnNewRecord)
            OnNewRecord(*this);
        m_inNewRecord = false;
        m_modified = false;
        std::fill(m_assigned.begin(), m_assigned.end(), false);
        if (AfterInsert)
            AfterInsert(*this);
    } catch (...) {
        m_inNewRecord = false;
        // A handler may have posted or cancelled the record before the failure; the row is taken
        // out only while it is still being inserted.
        if (m_state == dsInsert)
            removeRow(m_cur);
        throw;
    }
    if (AfterScroll)
        AfterScroll(*this);
}

// The row after the removed one takes its index and becomes current; after the last one it is the
// new last row. Removing index 2 of 3 leaves m_cur at 1, and removing the sole row leaves -1.
void Dataset::removeRow(int at)
{
    if (!quiet())
        emit aboutToRemoveRow(at);
    m_rows.erase(m_rows.begin() + at);
    m_buffer.clear();
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    m_bof = m_eof = m_rows.empty();
    setState(dsBrowse);
    if (!quiet()) {
        emit rowRemoved(at);
        emit currentRowChanged(m_cur);
    }
}

void Dataset::Insert()
{
    checkBrowseMode();
    beginInsert(m_cur < 0 ? 0 : m_cur);
}

void Dataset::Append()
{
    // The open edit is posted before the row count is read, as its handlers may change the list
    // and the count is the index passed on.
    checkBrowseMode();
    beginInsert(int(m_rows.size()));
}

void Dataset::Edit()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // With no row to edit, editing starts a new record instead.
    if (m_rows.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    // The buffer is a copy, so the row keeps its old values until Post. Reading them through cells
    // also ends the row's raw state, which lets Post assign r.v directly.
    m_buffer = cells(m_rows[m_cur]);
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    setState(dsEdit);
    if (AfterEdit)
        AfterEdit(*this);
}

// Checks the required fields, then writes or records the change. An exception from a handler, a
// check or the write leaves the state and the buffer as they are, so the user can correct the
// record and post again.
void Dataset::Post()
{
    checkActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforePost)
        BeforePost(*this);
    // The handler may have ended the edit itself.
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    for (Field* f : m_fields) {
        if (f->m_required && isNullValue(m_buffer[f->m_index]))
            throw db::Error(QStringLiteral("Campo '%1' deve ter um valor").arg(f->DisplayLabel()));
    }
    Row& r = m_rows[m_cur];
    if (!m_cached) {
        // The write precedes the change of the row: r still holds the old values that :OLD_
        // parameters need, and a failed write leaves it untouched.
        writeNow(r, m_buffer, m_state == dsInsert ? usInserted : usModified);
        r.v = std::move(m_buffer);
        r.status = usUnmodified;
        r.orig.reset();
    } else if (m_state == dsInsert) {
        r.v = std::move(m_buffer);
        touch(r);
    } else {
        // A row already marked takes the buffer without a comparison; an unmodified one is marked
        // only if some value differs.
        bool changed = r.status != usUnmodified;
        cells(r);
        // sameValue finds an integer 5 and a decimal 5.00 equal, so the types are compared too: a
        // value that only changed its type still counts as changed.
        for (size_t i = 0; i < r.v.size() && !changed; ++i)
            changed = !sameValue(r.v[i], m_buffer[i]) || r.v[i].typeId() != m_buffer[i].typeId();
        if (changed) {
            if (r.status == usUnmodified) {
                // Kept at the first change only. Later posts leave r.orig alone, so it goes on
                // holding the values from before the first of them, for :OLD_ parameters and for
                // CancelUpdates.
                r.orig = std::make_shared<std::vector<QVariant>>(r.v);
                r.status = usModified;
            }
            r.v = std::move(m_buffer);
            touch(r);
        }
    }
    m_buffer.clear();
    setState(dsBrowse);
    if (!quiet())
        emit rowChanged(m_cur);
    if (AfterPost)
        AfterPost(*this);
}

void Dataset::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    if (m_state == dsInsert) {
        removeRow(m_cur);
    } else {
        m_buffer.clear();
        setState(dsBrowse);
        if (!quiet())
            emit rowChanged(m_cur);
    }
    if (AfterCancel)
        AfterCancel(*this);
}

// A record still being inserted is cancelled rather than deleted, without the delete handlers. In
// dsEdit the values not yet posted are discarded.
void Dataset::Delete()
{
    checkActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (m_rows.empty())
        throw db::Error(who(QStringLiteral("Operação não permitida em um dataset vazio")));
    if (BeforeDelete)
        BeforeDelete(*this);
    const int at = m_cur;
    Row& r = m_rows[at];
    if (!m_cached) {
        if (r.status != usInserted)
            writeNow(r, *oldValues(r), usDeleted);
    } else if (r.status != usInserted) {
        cells(r);
        // A copy goes to m_deleted while the row leaves the list. It must have orig set even if it
        // was never modified, because CancelUpdates restores from it, and deletedAt tells where to
        // put it back.
        Row d = r;
        if (!d.orig)
            d.orig = std::make_shared<std::vector<QVariant>>(d.v);
        d.status = usDeleted;
        d.deletedAt = at;
        touch(d);
        m_deleted.push_back(std::move(d));
    }
    m_buffer.clear();
    removeRow(at);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// --- Writing -------------------------------------------------------------------------

const std::vector<QVariant>* Dataset::oldValues(const Row& r) const
{
    if (r.orig)
        return r.orig.get();
    if (r.status == usInserted)
        return nullptr;
    return &cells(r);
}

namespace {
const char* kindName(Dataset::UpdateKind k)
{
    switch (k) {
    case Dataset::usInserted: return "inclusão";
    case Dataset::usModified: return "alteração";
    default: return "exclusão";
    }
}
} // namespace

// Which field each parameter of a write statement takes: ":X" the value of
// field X in the record, ":OLD_X" its value in the database. Unknown names
// are refused rather than written as null.
std::vector<std::pair<int, bool>> Dataset::bindingFor(db::Query& q, const QString& kind) const
{
    // Built from the normalized names so that spaces and letter case do not matter. If two fields
    // share a key, the later one takes it.
    QHash<QString, int> byKey;
    for (Field* f : m_fields)
        byKey.insert(bindKey(f->m_name), f->m_index);
    std::vector<std::pair<int, bool>> out;
    for (const QString& name : q.paramNames()) {
        const QString key = bindKey(name);
        // With a field CODE at index 2, :OLD_CODE gives (2, true) and :CODE gives (2, false). A
        // field itself named OLD_CODE is reached only when there is no field CODE.
        if (key.startsWith(QLatin1String("OLD_")) && byKey.contains(key.mid(4)))
            out.push_back({byKey.value(key.mid(4)), true});
        else if (byKey.contains(key))
            out.push_back({byKey.value(key), false});
        else
            throw db::Error(who(QStringLiteral("O parâmetro :%1 da instrução de %2 não corresponde a nenhum campo")
                                    .arg(name, kind)),
                            q.sql());
    }
    return out;
}

void Dataset::writeRow(db::Query& q, const std::vector<std::pair<int, bool>>& binding, const std::vector<QVariant>& cur,
                       const std::vector<QVariant>* old)
{
    const QStringList& names = q.paramNames();
    for (size_t k = 0; k < binding.size(); ++k) {
        const auto [field, isOld] = binding[k];
        // An inserted record has no old values, so its :OLD_ parameters are bound to a null.
        q.bind(names[int(k)], isOld ? (old ? (*old)[field] : QVariant()) : cur[field]);
    }
    q.exec();
    // A statement keyed on the old values that finds no row means the record
    // changed or went away underneath: that is a failed save, not a success.
    const int affected = q.numRowsAffected();
    // A negative count means the number is not known and passes unchecked. 0 and 2 both throw, and
    // the exception makes the transaction's opener roll back.
    if (affected >= 0 && affected != 1)
        throw db::Error(
            who(QStringLiteral("Falha na gravação: a instrução atingiu %1 registros em vez de 1").arg(affected)),
            q.sql());
}

// Writes one record at once, for Post and Delete without caching. For a deletion the caller passes
// the old values as cur, so :X and :OLD_X give the same value there.
void Dataset::writeNow(const Row& r, const std::vector<QVariant>& cur, UpdateKind kind)
{
    const QString& sql = kind == usInserted ? m_update.InsertSQL
        : kind == usModified                ? m_update.ModifySQL
                                            : m_update.DeleteSQL;
    const QString kindText = QString::fromUtf8(kindName(kind));
    if (sql.trimmed().isEmpty())
        throw db::Error(who(QStringLiteral("Não há instrução de %1 para gravar o registro").arg(kindText)));
    // A statement of comments alone says there is nothing to run for this kind of change, while an
    // empty one is an error. AfterWriteRecord still runs, in a transaction of its own or the one
    // already open, so it can do the writing itself.
    if (onlyComments(sql)) {
        if (AfterWriteRecord) {
            db::Transaction tx(m_db);
            AfterWriteRecord(*this, kind, kind == usDeleted ? *oldValues(r) : cur);
            tx.commit();
        }
        return;
    }
    db::Query q(m_db, sql);
    // The parameters are matched before the transaction opens, so a wrong name is reported without
    // starting one.
    const auto binding = bindingFor(q, kindText);
    db::Transaction tx(m_db);
    writeRow(q, binding, cur, oldValues(r));
    // Runs inside the transaction: if the handler throws, tx is destroyed without a commit and the
    // record's write is undone with it, unless the transaction was joined, when its opener
    // decides.
    if (AfterWriteRecord)
        AfterWriteRecord(*this, kind, kind == usDeleted ? *oldValues(r) : cur);
    tx.commit();
}

bool Dataset::UpdatesPending() const
{
    if (!m_deleted.empty())
        return true;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        // The row of an insert not yet posted is marked usInserted already but is not a pending
        // change.
        if (m_rows[i].status != usUnmodified && !(m_state == dsInsert && i == m_cur))
            return true;
    }
    return false;
}

Dataset::UpdateKind Dataset::UpdateStatus() const { return m_cur < 0 ? usUnmodified : m_rows[m_cur].status; }

// Notes what was written for one row. It refers to the row by id, not by position, since rows may
// move or go before a joined transaction ends.
struct Dataset::Applied {
    quint64 id;
    quint64 stamp;
    std::shared_ptr<std::vector<QVariant>> written; // what the database holds now (not for deletions)
};

// Posts an open edit, then writes every pending change in one transaction. The rows keep their
// marks until the commit, so after a failure everything is still pending and can be applied again.
void Dataset::ApplyUpdates()
{
    checkBrowseMode();
    if (!UpdatesPending())
        return;

    struct Writer {
        explicit Writer(QSqlDatabase db) : q(db) { }
        db::Query q;
        std::vector<std::pair<int, bool>> binding;
        bool skip = false;
        bool ready = false;
    };
    // Prepares a statement when the first row of its kind turns up, and then reuses it. A missing
    // insert statement, for example, is thus an error only if there is a row to insert.
    auto prepare = [this](Writer& w, const QString& sql, UpdateKind kind) {
        if (w.ready)
            return;
        const QString kindText = QString::fromUtf8(kindName(kind));
        if (sql.trimmed().isEmpty())
            throw db::Error(who(QStringLiteral("Não há instrução de %1 para gravar o registro").arg(kindText)));
        w.skip = onlyComments(sql);
        if (!w.skip) {
            w.q.setSql(sql);
            w.binding = bindingFor(w.q, kindText);
        }
        w.ready = true;
    };
    Writer ins(m_db), mod(m_db), del(m_db);
    auto applied = std::make_shared<std::vector<Applied>>();

    db::Transaction tx(m_db);
    // Deletions go first, so that a new or changed row can take a key that a deleted one held.
    for (const Row& d : m_deleted) {
        prepare(del, m_update.DeleteSQL, usDeleted);
        if (!del.skip)
            writeRow(del.q, del.binding, *oldValues(d), oldValues(d));
        if (AfterWriteRecord)
            AfterWriteRecord(*this, usDeleted, *oldValues(d));
        applied->push_back({d.id, d.stamp, nullptr});
    }
    for (const Row& r : m_rows) {
        if (r.status == usUnmodified)
            continue;
        Writer& w = r.status == usInserted ? ins : mod;
        prepare(w, r.status == usInserted ? m_update.InsertSQL : m_update.ModifySQL, r.status);
        if (!w.skip)
            writeRow(w.q, w.binding, cells(r), oldValues(r));
        if (AfterWriteRecord)
            AfterWriteRecord(*this, r.status, cells(r));
        // Stores a copy of the values: the row may be edited again before the transaction ends,
        // and forgetApplied then needs what was really written.
        applied->push_back({r.id, r.stamp, std::make_shared<std::vector<QVariant>>(cells(r))});
    }
    if (tx.owns()) {
        // If commit throws, forgetApplied is not reached and the changes stay pending.
        tx.commit();
        forgetApplied(*applied);
        return;
    }
    // Joined: the changes are the caller's transaction's until it ends; a
    // rollback leaves them pending to be written again.
    QPointer<Dataset> self(this);
    db::afterTransaction(m_db, [self, applied](bool committed) {
        if (self && committed)
            self->forgetApplied(*applied);
    });
}

void Dataset::forgetApplied(const std::vector<Applied>& applied)
{
    QHash<quint64, const Applied*> byId;
    for (const Applied& a : applied)
        byId.insert(a.id, &a);
    for (Row& r : m_rows) {
        if (!r.id || r.status == usUnmodified)
            continue;
        const Applied* a = byId.value(r.id, nullptr);
        if (!a || !a->written)
            continue;
        // A row written with stamp 7 and still at 7 is done. If it was posted again and is now at
        // 9, it stays pending with the written values as its old ones. A row that was inserted
        // also becomes usModified here, so the next write updates it instead of inserting it
        // twice.
        if (a->stamp == r.stamp) {
            r.status = usUnmodified;
            r.orig.reset();
        } else {
            // Changed again after it was written: what is pending now is a
            // change of what was written.
            r.status = usModified;
            r.orig = a->written;
        }
    }
    m_deleted.erase(
        std::remove_if(m_deleted.begin(), m_deleted.end(), [&](const Row& d) { return byId.contains(d.id); }),
        m_deleted.end());
}

// Writes nothing: it takes the rows as they stand for saved and forgets their old values and the
// deletions, so CancelUpdates can no longer bring them back. The record being inserted keeps its
// mark.
void Dataset::CommitUpdates()
{
    for (Row& r : m_rows) {
        if (m_state == dsInsert && &r == &m_rows[m_cur])
            continue;
        r.status = usUnmodified;
        r.orig.reset();
    }
    m_deleted.clear();
}

void Dataset::CancelUpdates()
{
    if (!Active())
        return;
    Cancel();
    if (!quiet())
        emit aboutToReset();
    // Goes backwards so that erasing a row does not shift those still to be visited.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        Row& r = m_rows[i];
        if (r.status == usInserted) {
            m_rows.erase(m_rows.begin() + i);
        } else if (r.status == usModified) {
            r.v = *r.orig;
            r.orig.reset();
            r.status = usUnmodified;
        }
    }
    // Undoes the deletions last first, because each deletedAt counts positions as they were at
    // that moment. From A, B, C, deleting B and then C records 1 twice; C goes back to 1, then B
    // to 1, giving A, B, C again.
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        Row r = std::move(*it);
        r.v = *r.orig;
        r.orig.reset();
        r.status = usUnmodified;
        // The inserted rows are gone by now, so the list may be shorter than the recorded
        // position; the row then goes to the end.
        const int at = std::min(r.deletedAt, int(m_rows.size()));
        r.deletedAt = -1;
        m_rows.insert(m_rows.begin() + at, std::move(r));
    }
    m_deleted.clear();
    m_cur = m_rows.empty() ? -1 : std::clamp(m_cur, 0, int(m_rows.size()) - 1);
    m_bof = m_eof = m_rows.empty();
    if (!quiet()) {
        emit resetDone();
        emit currentRowChanged(m_cur);
    }
}

// Undoes the changes of the current record alone: an inserted one is removed, a modified one gets
// its old values back. Deleted records are not current and are restored by CancelUpdates.
void Dataset::RevertRecord()
{
    if (!Active())
        return;
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (m_cur < 0)
        return;
    Row& r = m_rows[m_cur];
    if (r.status == usInserted) {
        removeRow(m_cur);
    } else if (r.status == usModified) {
        r.v = *r.orig;
        r.orig.reset();
        r.status = usUnmodified;
        if (!quiet()) {
            emit rowChanged(m_cur);
            emit currentRowChanged(m_cur); // editors of the current record read it again
        }
    }
}

// --- Views -----------------------------------------------------------------------------

void Dataset::DisableControls()
{
    if (m_disabled++ == 0)
        emit aboutToReset();
}

void Dataset::EnableControls()
{
    if (m_disabled == 0)
        return;
    // The last call ends the reset and announces state and row afresh, so the views catch up with
    // what changed meanwhile.
    if (--m_disabled == 0) {
        emit resetDone();
        emit stateChanged(m_state);
        emit currentRowChanged(m_cur);
    }
}
