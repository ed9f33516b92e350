#pragma once
// The updatable query the screens are written against.
//
// A parameterised SELECT (":NAME" parameters, every value bound) whose rows
// are read into memory on Open and edited in place: Edit / Insert / Append
// put the current record into an edit buffer, Post keeps it, Cancel drops
// it, Delete removes the record. With cached updates (the default) the
// changes wait in the dataset until ApplyUpdates writes them through the
// dataset's own insert, modify and delete statements; without, each Post and
// Delete writes at once through the same statements.
//
// Write statements bind ":FIELD" to the field's value in the record and
// ":OLD_FIELD" to the value the database held before the change. A field
// whose name has spaces is bound with underscores in their place, letter
// case and accents as they are: ":NÚMERO_RECEBIMENTO" and
// ":OLD_Número_Recebimento" are both the field "Número Recebimento".
//
// Events are plain function members, set by the screen that owns the query
// (Q_Item->AfterInsert = [this](Dataset& q) { ... }). An exception thrown by
// a Before... event stops the operation and leaves the dataset as it was:
// a check in BeforePost that refuses the record keeps it in edit or insert
// state with everything typed.
//
// Records are numbered from 1 (RecNo), as the screens count them; the row
// access used by grids (rowCount, value, displayText) counts from 0.
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/field.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Dataset;

class Param {
public:
    const QString& Name() const { return m_name; }
    QVariant Value() const { return m_value; }
    void setValue(const QVariant& v) { m_value = v; }
    void Clear() { m_value = QVariant(); }
    bool IsNull() const { return db::isNullValue(m_value); }

private:
    friend class Dataset;
    explicit Param(const QString& name) : m_name(name) { }
    QString m_name;
    QVariant m_value;
};

// The three write statements of a dataset. A statement made only of comments
// ("/* inserido para permitir inserir */") writes nothing, for datasets kept
// only in memory; an empty one refuses that kind of change.
struct UpdateSql {
    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum DataSetState { dsInactive, dsBrowse, dsInsert, dsEdit };
    enum UpdateKind { usUnmodified, usModified, usInserted, usDeleted };
    enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
    using Event = std::function<void(Dataset&)>;

    explicit Dataset(QSqlDatabase db, QObject* parent = nullptr);
    Dataset(QSqlDatabase db, const QString& sql, QObject* parent = nullptr);
    ~Dataset() override;

    QSqlDatabase Database() const { return m_db; }

    // --- Statement and parameters ---------------------------------------------
    // The text is kept exactly as given. Changing it closes the dataset;
    // parameters that keep their name keep their value.
    const QString& Sql() const { return m_sql; }
    void setSql(const QString& sql);
    int ParamCount() const { return int(m_params.size()); }
    Param& Params(int i) { return *m_params.at(i); }
    // Throws db::Error for a name the statement does not have.
    Param& ParamByName(const QString& name);
    Param* FindParam(const QString& name);
    void setParam(const QString& name, const QVariant& value) { ParamByName(name).setValue(value); }

    void setUpdateSql(const QString& insertSql, const QString& modifySql, const QString& deleteSql);
    UpdateSql& updateSql() { return m_update; }
    bool CachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool v) { m_cached = v; }

    // --- Opening ----------------------------------------------------------------
    // Runs the statement and reads every row. Throws db::Error and stays
    // closed when the statement fails.
    void Open();
    // Discards an unposted edit and every pending cached change.
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void setActive(bool a) { a ? Open() : Close(); }
    DataSetState State() const { return m_state; }

    // --- Fields -----------------------------------------------------------------
    int FieldCount() const { return int(m_fields.size()); }
    Field& Fields(int i) const { return *m_fields.at(i); }
    // Without regard to letter case. FieldByName throws db::Error when
    // there is no such field; FindField returns null.
    Field& FieldByName(const QString& name) const;
    Field* FindField(const QString& name) const;
    // A field set up before the dataset opens (label, format, mask...); it
    // keeps its settings across Close and Open and joins the result when a
    // column of that name comes back.
    Field& DefineField(const QString& name);
    // The current record's value of a field, and setting it, by name (as
    // FieldByName, so an unknown name throws db::Error).
    QVariant value(const QString& name) const { return FieldByName(name).Value(); }
    void setValue(const QString& name, const QVariant& v) { FieldByName(name).setValue(v); }

    // --- Navigation ---------------------------------------------------------------
    // Moving while editing posts the record first (and stays put when the
    // post fails). AfterScroll runs when the current record changes.
    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    int RecNo() const { return m_cur + 1; } // 0 when there is no record
    void setRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance); // records actually moved
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    // fields: one name or several separated by ';'; values: one value or a
    // QVariantList. Moves to the first match and returns true, or stays.
    bool Locate(const QString& fields, const QVariant& values, int options = 0);

    // --- Editing ------------------------------------------------------------------
    void Insert(); // before the current record
    void Append(); // after the last record
    // Editing an empty dataset inserts, as the screens expect.
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // A field was assigned since Edit / Insert (assignments made by
    // OnNewRecord do not count).
    bool Modified() const { return m_modified; }
    // In Edit or Insert: the current record is in the edit buffer.
    bool isEditing() const { return m_state == dsEdit || m_state == dsInsert; }

    // --- Cached updates -------------------------------------------------------
    bool UpdatesPending() const;
    UpdateKind UpdateStatus() const;
    // Posts an unposted record, then writes every pending change (deletions
    // first, then changes and new records in record order) inside a
    // transaction: its own, committed here, or the caller's, joined. Pending
    // changes are forgotten once the transaction that wrote them commits
    // (at once when it is this call's own). On failure nothing is forgotten:
    // the error propagates, the records keep their values and the changes
    // stay pending, so the user can correct them and save again.
    void ApplyUpdates();
    // Forgets the pending changes now, as written.
    void CommitUpdates();
    // Undoes every pending change: new records go, deleted ones come back,
    // changed ones get their database values again.
    void CancelUpdates();
    // Undoes the pending change of the current record.
    void RevertRecord();

    // --- Grids ----------------------------------------------------------------
    // Signals to views are held back between these calls (nestable); the end
    // refreshes every view once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_cur; }
    // A record's values by position, the edit buffer for the current one.
    QVariant value(int row, int field) const;
    QString displayText(int row, int field) const;

    // --- Events -----------------------------------------------------------------
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, OnNewRecord, AfterInsert;
    Event BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;
    // Runs right after each record's write statement, inside the same
    // transaction (ApplyUpdates', or the Post / Delete of a dataset without
    // cached updates), also when that kind's statement is only a comment.
    // values: the record as written; for a deletion, as the database held
    // it. A throw fails the save as a failed statement does, so rows written
    // here are stored with the record or not at all. It must not change
    // this dataset. For rows that belong
    // with a record, such as the evidence of its weights
    // (receiving/evidenciapesagem.h).
    using RecordWriteEvent = std::function<void(Dataset&, UpdateKind kind, const std::vector<QVariant>& values)>;
    RecordWriteEvent AfterWriteRecord;

signals:
    void stateChanged(int state);
    // Every record may have changed (open, close, cancel of all updates, end
    // of DisableControls).
    void aboutToReset();
    void resetDone();
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    // A record's values changed (posted, cancelled, typed into).
    void rowChanged(int row);
    // Another record became the current one, or the current one was put
    // back to what it was: editors bound to it read it again.
    void currentRowChanged(int row);
    // A field of the current record took a new value.
    void fieldChanged(Field* field);
    // A field's label, format, mask, visibility or width changed.
    void fieldsChanged();

private:
    friend class Field;
    // A record read from the database keeps the values as they came (a row
    // of m_raw) until something first reads it; then v holds them converted
    // (see cells). Every other record holds v from the start.
    struct Row {
        mutable std::vector<QVariant> v;
        mutable int raw = -1;
        // Database values before this record's pending change (none for new
        // records and for records without a change).
        std::shared_ptr<std::vector<QVariant>> orig;
        UpdateKind status = usUnmodified;
        quint64 id = 0;    // set when the record gets a pending change
        quint64 stamp = 0; // bumped on every change
        int deletedAt = -1;
    };

    QString who(const QString& message) const; // the message, prefixed with the dataset's name
    void checkActive() const;
    void checkBrowseMode();
    void setState(DataSetState s);
    void moveTo(int row, bool bof, bool eof);
    void beginInsert(int at);
    // Takes record `at` out, keeps the cursor on a record, ends any edit
    // and tells the views.
    void removeRow(int at);
    void touch(Row& r);
    QVariant bufferValue(int field) const;
    void setFieldValue(Field& f, const QVariant& v);
    const std::vector<QVariant>* oldValues(const Row& r) const;
    // The record's values, converted from what was read on first use.
    std::vector<QVariant>& cells(const Row& r) const;
    // One value, without converting the rest of a record not read yet.
    QVariant cell(const Row& r, int field) const;
    void promote(QVariant& v, int field) const;
    void writeRow(db::Query& q, const std::vector<std::pair<int, bool>>& binding, const std::vector<QVariant>& cur,
                  const std::vector<QVariant>* old);
    std::vector<std::pair<int, bool>> bindingFor(db::Query& q, const QString& kind) const;
    void writeNow(const Row& r, const std::vector<QVariant>& cur, UpdateKind kind);
    struct Applied;
    void forgetApplied(const std::vector<Applied>& applied);
    void inferTypes();
    void fieldSettingsChanged()
    {
        if (!quiet())
            emit fieldsChanged();
    }
    void rebuildFieldIndex();

    // Signals to views, held back while controls are disabled.
    bool quiet() const { return m_disabled > 0; }

    QSqlDatabase m_db;
    QString m_sql;
    std::vector<std::unique_ptr<Param>> m_params;
    UpdateSql m_update;
    bool m_cached = true;

    DataSetState m_state = dsInactive;
    std::vector<std::unique_ptr<Field>> m_allFields; // every field ever made; pointers stay valid
    std::vector<Field*> m_fields;                    // the open result's, in column order
    QHash<QString, Field*> m_byName;                 // upper-cased names

    std::vector<Row> m_rows;
    std::unique_ptr<db::ResultRows> m_raw; // what Open read, for records not read yet
    // A column whose values are taken to one type (inferTypes): days become
    // date-times, whole numbers decimals, as each record is converted.
    enum Promotion : quint8 { KeepType, DayToMoment, WholeToDecimal };
    std::vector<Promotion> m_promote;
    std::vector<Row> m_deleted; // deletions waiting to be written
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;

    std::vector<QVariant> m_buffer; // the record being edited or inserted
    std::vector<bool> m_assigned;
    bool m_modified = false;
    bool m_inNewRecord = false;

    int m_disabled = 0;
    quint64 m_nextId = 1;
    quint64 m_nextStamp = 1;
};
