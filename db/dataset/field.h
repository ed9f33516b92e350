#pragma once
// One column of a Dataset: its value in the current record, the value it had
// in the database, and how screens show and edit it.
#include "db/core/columns.h"
#include "db/core/decimal.h"
#include "db/dataset/format.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <Qt>
#include <optional>

class Dataset;

class Field {
public:
    // What the column holds: as its table declares it (the server's
    // description of the result, the plant's description of the table on
    // the embedded database), as the screen declares it for an expression
    // (setDataType), and only for an undeclared expression on the embedded
    // database from the values read.
    enum DataType { ftUnknown, ftString, ftInteger, ftDecimal, ftDate, ftDateTime, ftTime, ftBoolean, ftBlob };

    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset* DataSet() const { return m_ds; }
    // The column's name as the driver gives it: aliases keep their case,
    // spaces and accents ("Número Ordem Compra").
    const QString& FieldName() const { return m_name; }
    // Position among the open dataset's fields; -1 while the column is not
    // part of the open result.
    int Index() const { return m_index; }
    DataType Type() const { return m_type; }
    // Pins the type of a field set up before opening (DefineField), for a
    // column whose result may come back empty on a backend that describes
    // it only as text: texts assigned to it are then converted.
    void setDataType(DataType t)
    {
        m_type = t;
        m_typeFixed = true;
    }
    bool IsNumeric() const { return m_type == ftInteger || m_type == ftDecimal; }

    // --- Capacity, from the column -------------------------------------------
    // Most characters of a text (0: no limit).
    int Size() const { return m_column.kind == db::ColumnType::Text ? m_column.length : 0; }
    // Significant digits and decimal places of a decimal (0 / -1: any).
    int Precision() const { return m_column.kind == db::ColumnType::Decimal ? m_column.precision : 0; }
    int Scale() const { return m_column.kind == db::ColumnType::Decimal ? m_column.scale : -1; }
    // The column as declared (Unknown for an undeclared expression).
    const db::ColumnType& Column() const { return m_column; }
    // The largest and smallest number the column holds, when it has limits.
    std::optional<Decimal> Maximum() const { return m_max; }
    std::optional<Decimal> Minimum() const { return m_min; }

    // Why a value cannot go into this field: a text typed or pasted into a
    // box, or a value set by code. limit is the bound passed, as a box shows
    // it ("99999999999,9999", "20").
    struct Misfit {
        enum Problem { None, NotNumber, NotInteger, NotDate, TooLong, TooLarge, TooSmall, ControlCharacter };
        Problem problem = None;
        QString limit;
        explicit operator bool() const { return problem != None; }
    };
    Misfit misfit(const QVariant& value) const;

    // --- Value of the current record (the edit buffer while editing) --------
    QVariant Value() const;
    // Converts to the column's type ("12,5" into a decimal column, a QDate
    // into a date-time one; '' is null). Throws db::Error when the dataset
    // is not editing, the field is read-only or the text does not convert.
    void setValue(const QVariant& v);
    // The value in the database before the pending change of this record:
    // null for a new record.
    QVariant OldValue() const;
    bool IsNull() const { return Value().isNull(); }
    void Clear() { setValue(QVariant()); }
    // Assigned since the record entered edit or insert state.
    bool Modified() const;

    QString AsString() const;    // "1234,5", "15/12/2026", "15/12/2026 10:30:00"
    qlonglong AsInteger() const; // 0 when null
    Decimal AsDecimal() const;   // 0 when null
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    void setAsString(const QString& text) { setValue(text); }
    void setAsInteger(qlonglong v) { setValue(v); }
    void setAsDecimal(const Decimal& v) { setValue(QVariant::fromValue(v)); }
    void setAsDate(const QDate& v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }

    // The value as a grid shows it: through DisplayFormat (numbers, dates) or
    // the edit mask (texts).
    QString DisplayText() const { return displayText(Value()); }
    QString displayText(const QVariant& value) const;

    // --- Presentation ----------------------------------------------------------
    QString DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString& s);
    QString DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& s);
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString& s);
    bool Visible() const { return m_visible; }
    void setVisible(bool v);
    // A read-only field refuses assignments, also from code.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    // Checked when the record is posted, after BeforePost.
    bool Required() const { return m_required; }
    void setRequired(bool v) { m_required = v; }
    // Width in characters a grid gives the column (0: the grid decides).
    int DisplayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int w);
    // Numbers are right-aligned unless set otherwise.
    Qt::Alignment Alignment() const;
    void setAlignment(Qt::Alignment a);

private:
    friend class Dataset;
    Field(Dataset* ds, const QString& name) : m_ds(ds), m_name(name) { }
    QVariant coerce(const QVariant& v) const;
    void setColumn(const db::ColumnType& c);
    std::optional<Decimal> bound() const;
    void settingsChanged();

    Dataset* m_ds;
    QString m_name;
    int m_index = -1;
    DataType m_type = ftUnknown;
    bool m_typeFixed = false;
    db::ColumnType m_column; // as declared, for the open result
    std::optional<Decimal> m_max, m_min;
    bool m_defined = false; // set up by the screen, kept when its column is absent
    QString m_label;
    QString m_displayFormat;
    format::NumberFormat m_numberFormat;
    QString m_editMask;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    int m_displayWidth = 0;
    Qt::Alignment m_alignment;
};
