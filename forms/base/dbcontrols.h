#pragma once
// Data-bound controls: each shows one field of the current record of a
// dataset reached through a TDataSource, writes what the user typed back into
// the field, and runs its OnExit validation when the focus moves to another
// control of the window.
//
// In a Designer file the controls are promoted from their Qt base class and
// bound by properties: "dataField" (the field) and, when the source is not
// the form's main one, "dataSource" (a TDataSource child of the form, by
// objectName). The form binds them when the layout is set up
// (TF_Global_Form5::bindDataControls); code may bind with setDataBinding.
//
// An OnExit that throws (msg::fail after its message, or db::Error) keeps the
// focus in the control; the failure is reported through the error handling
// of session/guard.h. TF_DetailGrid5::ExecutaOnExit runs the same handler
// from a toolbar button, where it stops the save.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QTableView>
#include <QLineEdit>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "db/dataset/dataset.h"
class DatasetModel;
class Field;
class QSettings;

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
    // The record the controls loaded at the dataset's last reset, until
    // anything else happens to the dataset.
    bool m_aposReset = false;
    int m_estadoVisto = -1;
    int m_linhaVista = -1;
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
    // The field, as a .ui sets it: a bound control shows the new field at
    // once, an unbound one keeps it for the form to bind.
    void setDataField(const QString& field);
    // The TDataSource the form binds the control to (objectName); empty for
    // the form's main one.
    const QString& dataSourceName() const { return m_sourceName; }
    void setDataSourceName(const QString& name) { m_sourceName = name; }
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
    virtual void bindingChanged() { }
    // The focus-out work shared by every control: write, then OnExit.
    void leave(Qt::FocusReason reason);
    // A choice made (clicked, picked from a list) is written at once; one the
    // field refuses puts the control back to the field's value.
    void choose();
    void startEdit();
    // Shows the message naming the field and aborts silently when the field
    // cannot take value (too long, out of range, not a number or a date).
    void checkFits(const QVariant& value) const;
    bool m_dirty = false;
    bool m_loading = false;

private:
    QPointer<TDataSource> m_source;
    QString m_field;
    QString m_sourceName;
    QList<QMetaObject::Connection> m_links;
    bool m_suspended = false;
};

// A Qt widget bound to a field: the control is the widget itself, and the
// focus leaving it writes and validates.
template <class W> class TDBWidget : public W, public TDBControl {
public:
    using W::W;

protected:
    QWidget* widget() override { return this; }
    void focusOutEvent(QFocusEvent* e) override
    {
        W::focusOutEvent(e);
        leave(e->reason());
    }
};

// "charCase" converts the letters of what the box holds, typed, pasted or
// shown, and so what it writes: ecUpperCase / ecLowerCase (a .ui sets it by
// the key's name), ecNormal keeps them as typed.
class TDBEdit : public TDBWidget<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
    Q_PROPERTY(CharCase charCase READ charCase WRITE setCharCase)
public:
    enum CharCase { ecNormal, ecUpperCase, ecLowerCase };
    Q_ENUM(CharCase)

    explicit TDBEdit(QWidget* parent = nullptr);
    CharCase charCase() const;
    void setCharCase(CharCase c);
    void UpdateRecord() override;
    void LoadFromField() override;
    // Writes a value into the field as typing would (starting an edit when
    // the data source allows it) and shows it; unbound, shows it as text.
    void setFieldValue(const QVariant& value);

signals:
    // The box shows its field's value anew (record moved, field changed).
    void loaded();

protected:
    void bindingChanged() override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The field's edit mask as the box's input mask (on), or none.
    void mascara(bool on);
    QString m_mask;
    QString m_shown; // the text the field's value was shown as
    bool m_typing = false;
    class QValidator* m_validator = nullptr;
    bool m_rejectPending = false;
};

class TDBMemo : public TDBWidget<QPlainTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    void UpdateRecord() override;
    void LoadFromField() override;
};

// Writes ValueChecked / ValueUnchecked into the field when clicked.
class TDBCheckBox : public TDBWidget<QCheckBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;
    void UpdateRecord() override;
    void LoadFromField() override;
};

// A drop-down list whose items are the values stored (or, with Values set,
// the items are shown and the matching value is stored).
class TDBComboBox : public TDBWidget<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    QVariantList Values;
    void UpdateRecord() override;
    void LoadFromField() override;
};

// A drop-down list of another dataset's rows (ListField shown, KeyField
// kept); bound to a field it writes the key there, unbound it only keeps
// KeyValue. Choosing a row moves the list dataset to it. In a .ui the list
// is named by "listSource" (a Dataset child of the form, by objectName),
// "keyField" and "listField".
class TDBLookupComboBox : public TDBWidget<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
    Q_PROPERTY(QString listSource READ listSourceName WRITE setListSourceName)
    Q_PROPERTY(QString keyField READ keyField WRITE setKeyField)
    Q_PROPERTY(QString listField READ listField WRITE setListField)
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    void setListSource(Dataset* list, const QString& keyField, const QString& listField);
    Dataset* ListSource() const { return m_list; }
    const QString& listSourceName() const { return m_listName; }
    void setListSourceName(const QString& name) { m_listName = name; }
    const QString& keyField() const { return m_keyField; }
    void setKeyField(const QString& field) { m_keyField = field; }
    const QString& listField() const { return m_listField; }
    void setListField(const QString& field) { m_listField = field; }
    // Re-reads the list's rows (after the list dataset is reopened).
    void reloadList();
    QVariant KeyValue() const;
    void setKeyValue(const QVariant& key);
    void UpdateRecord() override;
    void LoadFromField() override;

signals:
    // The user chose a row.
    void clicked();

private:
    QPointer<Dataset> m_list;
    QString m_listName;
    QString m_keyField;
    QString m_listField;
};

// A grid over a DatasetModel: the selected row follows the dataset's current
// record and moving the selection moves the dataset (a refused post keeps the
// selection where it was). Cells are never edited in place: a screen opens
// its detail screen instead. In a .ui, "dataSource" names the DatasetModel
// (a child of the form, by objectName) the form sets as its model.
//
// Column widths, each time the dataset opens: the width the user dragged on
// this workstation (kept in the user's settings under the form's, the grid's
// and the column's field name), else the model column's own width, else the
// field's display width, else the width of what the column shows (its
// title at least, its contents up to maxColumnWidth).
class TDBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
    Q_PROPERTY(int maxColumnWidth READ maxColumnWidth WRITE setMaxColumnWidth)
    Q_PROPERTY(bool rememberColumnWidths READ rememberColumnWidths WRITE setRememberColumnWidths)
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;
    void setModel(QAbstractItemModel* model) override;
    DatasetModel* datasetModel() const;
    Dataset* DataSet() const;
    // A read-only grid takes no action keys (the read-only mode of a detail
    // screen sets it).
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    const QString& dataSourceName() const { return m_sourceName; }
    void setDataSourceName(const QString& name) { m_sourceName = name; }
    int maxColumnWidth() const { return m_maxColumnWidth; }
    void setMaxColumnWidth(int w) { m_maxColumnWidth = w; }
    bool rememberColumnWidths() const { return m_remember; }
    void setRememberColumnWidths(bool on) { m_remember = on; }

    // Applies the column widths (done after every reset).
    void applyColumnWidths();
    // The settings key of a column's remembered width; empty when the
    // column has no field.
    QString columnWidthKey(int column) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followDataset(int row);
    int larguraDoConteudo(int column) const;
    int larguraDoTitulo(int column) const;
    int larguraLembrada(const QString& chave);
    void columnResized(int column, int oldWidth, int newWidth);
    void saveColumnWidths();
    QSettings& preferences();
    QString m_sourceName;
    int m_maxColumnWidth = 300;
    bool m_remember = true;
    bool m_readOnly = false;
    bool m_syncing = false;
    bool m_removendo = false; // the model is taking rows out
    bool m_applying = false;
    QMap<QString, int> m_dragged;                  // widths the user set, not saved yet
    int m_fittedColumns = -1;                      // columns last fitted to rows, -1 when none
    QSettings* m_preferences = nullptr;            // read once: every search resets the grid
    QHash<QString, int> m_lembradas;               // remembered widths, read once per grid
    QHash<QString, int> m_medidas;                 // what a column's texts measured, by field: columns only widen
    bool m_ajustePendente = false;                 // rows arrived while hidden: fitted when first shown
    mutable QHash<QString, int> m_larguraDoTexto;  // a text's width in the grid's font
    mutable QHash<QString, int> m_larguraDoTitulo; // a title's section hint, with the header's font
    mutable QFont m_fonteMedida;                   // the font both were measured in
    mutable QFont m_fonteTitulo;                   // the header's font, and its name
    mutable QString m_chaveFonteTitulo;
};
