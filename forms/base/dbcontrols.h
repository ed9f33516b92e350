#pragma once
// Data-bound controls: each shows one field of the current record of a
// dataset reached through a TDataSource, writes what the user typed back into
// the field, and runs its OnExit validation when the focus moves to another
// control of the window.
//
// An OnExit that throws (msg::fail after its message, or db::Error) keeps the
// focus in the control; the failure is reported through the error handling
// of session/guard.h. TF_DetailGrid5::ExecutaOnExit runs the same handler
// from a toolbar button, where it stops the save.
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "db/dataset/dataset.h"
class DatasetModel;
class Field;

// The link between a dataset and the controls bound to it; the dataset can
// be replaced at run time (a detail screen edits its parent's query).
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr, Dataset* dataSet = nullptr);
    Dataset* DataSet() const { return m_ds; }
    void setDataSet(Dataset* ds);
    // Typing into a bound control of a record in browse state starts editing.
    bool AutoEdit = true;
    // Writes into their fields what the bound controls hold and have not
    // written yet (done before a record is saved). Throws db::Error when a
    // value does not fit its field.
    void UpdateRecord();

signals:
    // The record shown may have changed (dataset replaced, opened, closed,
    // scrolled, cancelled, state changed).
    void recordChanged();
    // One field of the current record took a new value.
    void fieldChanged(Field* field);

private:
    friend class TDBControl;
    QPointer<Dataset> m_ds;
    QList<QMetaObject::Connection> m_links;
    QList<QPointer<QWidget>> m_controls;
};

// What every data-bound control has.
class TDBControl {
public:
    using ExitHandler = std::function<void(QWidget* sender)>;

    virtual ~TDBControl() = default;

    // Typed into and not yet written into the field.
    bool isDirty() const { return m_dirty; }

    TDataSource* DataSource() const { return m_source; }
    const QString& DataField() const { return m_field; }
    void setDataBinding(TDataSource* source, const QString& field);
    // The bound field of the open dataset, or null.
    Field* field() const;

    // Runs when the focus leaves the control for another control of the
    // same window (not when the window itself loses the focus).
    ExitHandler OnExit;

    // Writes the control's value into the field (starting an edit when the
    // data source allows it). Throws db::Error when the value does not fit.
    virtual void UpdateRecord() = 0;
    // Shows the field's value.
    virtual void LoadFromField() = 0;

    // While suspended, leaving the control neither writes nor validates
    // (ExecutaOnExit does both itself).
    void setExitSuspended(bool on) { m_suspended = on; }
    bool exitSuspended() const { return m_suspended; }

    static TDBControl* of(QWidget* w);

protected:
    virtual QWidget* widget() = 0;
    virtual void bindingChanged() {}
    // The focus-out work shared by every control: write, then OnExit.
    void leave(Qt::FocusReason reason);
    void startEdit();
    bool m_dirty = false;
    bool m_loading = false;

private:
    QPointer<TDataSource> m_source;
    QString m_field;
    QList<QMetaObject::Connection> m_links;
    bool m_suspended = false;
};

class TDBEdit : public QLineEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    void UpdateRecord() override;
    void LoadFromField() override;

protected:
    QWidget* widget() override { return this; }
    void bindingChanged() override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString m_mask;
};

class TDBMemo : public QPlainTextEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    void UpdateRecord() override;
    void LoadFromField() override;

protected:
    QWidget* widget() override { return this; }
    void focusOutEvent(QFocusEvent* e) override;
};

// Writes ValueChecked / ValueUnchecked into the field when clicked.
class TDBCheckBox : public QCheckBox, public TDBControl {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;
    void UpdateRecord() override;
    void LoadFromField() override;

protected:
    QWidget* widget() override { return this; }
    void focusOutEvent(QFocusEvent* e) override;
};

// A drop-down list whose items are the values stored (or, with Values set,
// the items are shown and the matching value is stored).
class TDBComboBox : public QComboBox, public TDBControl {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    QVariantList Values;
    void UpdateRecord() override;
    void LoadFromField() override;

protected:
    QWidget* widget() override { return this; }
    void focusOutEvent(QFocusEvent* e) override;
};

// A drop-down list of another dataset's rows (ListField shown, KeyField
// kept); bound to a field it writes the key there, unbound it only keeps
// KeyValue. Choosing a row moves the list dataset to it.
class TDBLookupComboBox : public QComboBox, public TDBControl {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    void setListSource(Dataset* list, const QString& keyField, const QString& listField);
    Dataset* ListSource() const { return m_list; }
    // Re-reads the list's rows (after the list dataset is reopened).
    void reloadList();
    QVariant KeyValue() const;
    void setKeyValue(const QVariant& key);
    void UpdateRecord() override;
    void LoadFromField() override;

signals:
    // The user chose a row.
    void clicked();

protected:
    QWidget* widget() override { return this; }
    void focusOutEvent(QFocusEvent* e) override;

private:
    QPointer<Dataset> m_list;
    QString m_keyField;
    QString m_listField;
};

// A grid over a DatasetModel: the selected row follows the dataset's current
// record and moving the selection moves the dataset (a refused post keeps the
// selection where it was); column widths come from the model's columns.
// Cells are never edited in place: a screen opens its detail screen instead.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    DatasetModel* datasetModel() const;
    Dataset* DataSet() const;
    // A read-only grid takes no action keys (the read-only mode of a detail
    // screen sets it).
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    // Applies the model's column widths (done after every reset).
    void applyColumnWidths();

private:
    void followDataset(int row);
    bool m_readOnly = false;
    bool m_syncing = false;
};
