#pragma once
// Display formats and edit masks, written the way the screens declare them.
//
// Numbers: "###,##0", "#,0", "##,###,##0.00", "0.00##", "#,##0.00;(#,##0.00);Zero",
//   '0' a digit always shown, '#' a digit shown when significant, '.' the
//   decimal mark, ',' anywhere before the mark turns on thousands grouping,
//   text in quotes and any other character are copied; up to three sections
//   (positive;negative;zero). Values round half away from zero.
// Dates: "dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss" ('m' right after an hour means
//   minutes, 'n' is always minutes, 'c' is the short date plus the time when
//   it is not midnight).
// Edit masks: "!99/99/9999;1;_", "LLL 0A00", "999.999.999-99;1;_"; the part
//   after the first ';' says whether the literals are stored with the value
//   (1) or only the typed characters (0), the last part is the blank shown
//   for an empty position.
//
// The separators and names come from Settings, Brazilian by default
// ("1.234,56", "15/12/2026").
#include "db/core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace format {

struct Settings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList shortMonthNames; // 12 entries
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 entries, Sunday first
    QStringList longDayNames;

    static Settings brazil();
};

// The settings every function below uses when none is given; Brazilian until
// changed.
const Settings& settings();
void setSettings(const Settings& s);

// --- Numbers -----------------------------------------------------------------

// A number format parsed once, for fields that format many values.
class NumberFormat {
public:
    explicit NumberFormat(const QString& pattern = {});
    const QString& pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }
    QString format(const Decimal& value, const Settings& s = settings()) const;

    struct Section;

private:
    QString m_pattern;
    std::shared_ptr<const std::vector<Section>> m_sections;
};

// FormatFloat: the value through the pattern; an empty pattern gives the
// plain number with the decimal separator ("1234,5").
QString formatNumber(const QString& pattern, const Decimal& value, const Settings& s = settings());
// The plain number: no grouping, no trailing zeros, settings' decimal mark.
QString plainNumber(const Decimal& value, const Settings& s = settings());

// A number typed by a user: "1.234,56" and "1234,56" (Brazilian grouping and
// mark), or "1234.56" when no comma is present; blanks around are ignored.
// Nothing for text that is not a number.
std::optional<Decimal> parseNumber(const QString& text, const Settings& s = settings());

// --- Dates -------------------------------------------------------------------

QString formatDateTime(const QString& pattern, const QDateTime& value, const Settings& s = settings());
QString formatDate(const QString& pattern, const QDate& value, const Settings& s = settings());
// The default texts: "15/12/2026" and "15/12/2026 10:30:00"; a date-time at
// midnight shows its date only.
QString dateText(const QDate& d, const Settings& s = settings());
QString dateTimeText(const QDateTime& dt, const Settings& s = settings());

// A date or date-time typed by a user: "15/12/2026", "15/12/2026 10:30",
// "15/12/2026 10:30:59", "15/12/26" (20xx), or the ISO forms. A text made
// only of separators and blanks (an empty mask) is null. Nothing for text
// that is not a valid date.
std::optional<QDateTime> parseDateTime(const QString& text, const Settings& s = settings());

// --- Edit masks --------------------------------------------------------------

struct EditMask {
    QString mask;             // the picture alone
    bool saveLiterals = true; // literals are part of the stored value
    QChar blank = u'_';

    static EditMask parse(const QString& editMask);
    bool isEmpty() const { return mask.isEmpty(); }
    // The same picture as a QLineEdit input mask ("LLL 0A00" -> "AAA 9N99;_").
    QString inputMask() const;
    // Number of character positions the picture has.
    int length() const;
};

inline QString inputMask(const QString& editMask) { return EditMask::parse(editMask).inputMask(); }

// The stored value shown through the picture (FormatMaskText): with saved
// literals the value already holds them; otherwise they are put in between
// the typed characters. A value kept the other way round (without the
// literals the picture saves, or with those it does not) shows the same.
// Empty positions show a blank. A value the picture cannot hold whole (too
// long, a character its position refuses) is shown as it is.
QString formatMaskText(const QString& editMask, const QString& value);
// The same, or nothing when the picture cannot hold the value whole. With
// position (a cursor in value), it becomes the same place in the text shown.
std::optional<QString> fitMaskText(const QString& editMask, const QString& value, int* position = nullptr);

// The value to store from a masked line edit's displayText() (every position
// present, empty ones as the blank character): null text when nothing was
// typed; without saved literals only the typed characters.
QString maskedValue(const QString& editMask, const QString& displayText);

} // namespace format
