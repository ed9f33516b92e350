/*
 * Turns decimals, dates and masked texts into display text and reads typed text back, driven by
 * pattern strings and a Settings value with separators and names. A number pattern is parsed once
 * into sections, which NumberFormat keeps and renders for each value, while a date pattern is
 * walked again at each call. Edit masks are expanded into a list of elements, from which the Qt
 * input mask, the displayed text and the stored value are all derived. The parsers for numbers and
 * dates return nullopt for text they cannot read. The current Settings is one shared object that
 * setSettings overwrites in place.
 */
#include "db/dataset/format.h"

#include <QRegularExpression>

namespace format {

// Fills in the names alone; separators and date formats keep the defaults that Settings declares.
Settings Settings::brazil()
{
    Settings s;
    // Looked up with month() - 1, so January must stay first in both month lists.
    s.shortMonthNames = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
                         QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
                         QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    s.longMonthNames = {QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
                        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
                        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
                        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    // Sunday comes first because lookups use dayOfWeek() % 7, which turns Qt's 7 for Sunday into 0
    // and leaves Monday at 1.
    s.shortDayNames = {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"),
                       QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sáb")};
    s.longDayNames = {QStringLiteral("domingo"),      QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"),
                      QStringLiteral("quarta-feira"), QStringLiteral("quinta-feira"),  QStringLiteral("sexta-feira"),
                      QStringLiteral("sábado")};
    return s;
}

namespace {
Settings& current()
{
    // Built on first use, so static initialisers elsewhere can already format.
    static Settings s = Settings::brazil();
    return s;
}
} // namespace

const Settings& settings() { return current(); }
// References obtained from settings() see the new values at once. A NumberFormat needs no new
// parse, since separators are passed in when it formats.
void setSettings(const Settings& s) { current() = s; }

// --- Numbers -----------------------------------------------------------------

struct NumberFormat::Section {
    enum Kind { Literal, IntDigit, Point, DecDigit };
    struct Item {
        Kind kind;
        QString text; // literal text
    };
    // In pattern order; neighbouring literal characters are merged into one item.
    std::vector<Item> items;
    // An empty negative or zero section makes format() fall back to the first one.
    bool empty = true;
    bool grouping = false;
    int intPlaceholders = 0;
    // Integer placeholders from the first '0' up to the point: "#,##0" gives 1 and "0##" gives 3.
    // Shorter numbers are padded with zeros to this length.
    int minIntDigits = 0;
    // The value is rounded to this many places before it is rendered.
    int decPlaces = 0;
    // Position of the last '0' after the point: "0.0#" gives 1 and "0.#0" gives 2. Trailing zeros
    // beyond it are dropped.
    int minDecPlaces = 0;
    bool hasPoint = false;
};

namespace {

using Section = NumberFormat::Section;

// Splits at each ';' outside quotes. The quotes stay in the pieces because parseSection needs them
// to recognise literals; an unclosed quote keeps the rest of the pattern in its section.
std::vector<QString> splitSections(const QString& pattern)
{
    // Starting with one element guarantees that format() can read secs[0].
    std::vector<QString> out(1);
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out.back() += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out.back() += c;
        } else if (c == u';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

Section parseSection(const QString& text)
{
    Section s;
    s.empty = text.isEmpty();
    bool afterPoint = false;
    bool seenRequiredInt = false;
    auto literal = [&](const QString& t) {
        if (!s.items.empty() && s.items.back().kind == Section::Literal)
            s.items.back().text += t;
        else
            s.items.push_back({Section::Literal, t});
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            int j = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            if (j < 0)
                j = text.size();
            literal(text.mid(i + 1, j - i - 1));
            i = j;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                s.items.push_back({Section::DecDigit, {}});
                ++s.decPlaces;
                if (c == u'0')
                    s.minDecPlaces = s.decPlaces;
            } else {
                s.items.push_back({Section::IntDigit, {}});
                ++s.intPlaceholders;
                if (c == u'0')
                    seenRequiredInt = true;
                // Counts every placeholder from the first '0' on, so a '#' to the right of a '0'
                // also forces a digit.
                if (seenRequiredInt)
                    ++s.minIntDigits;
            }
        } else if (c == u'.') {
            // Further points are ignored, and digits after them still count as decimals: "0.0.0"
            // has two places.
            if (!afterPoint) {
                afterPoint = true;
                s.hasPoint = true;
                s.items.push_back({Section::Point, {}});
            }
        } else if (c == u',') {
            // Where the comma stands does not matter: groups are counted from the units digit, not
            // from the comma.
            if (!afterPoint)
                s.grouping = true;
        } else {
            literal(QString(c));
        }
    }
    return s;
}

// Expects a magnitude without sign, already rounded to the section's places. The digits are cut
// out of its text first, then the items are walked in order, each placing its share of them.
QString render(const Section& sec, const Decimal& absRounded, bool negative, const Settings& st)
{
    // Digits of the rounded magnitude; a zero integer part has no digits of
    // its own, so "#.##" shows ",5" and "0.00" shows "0,50".
    const QString text = absRounded.toString(sec.decPlaces);
    const int dot = text.indexOf(u'.');
    QString intDigits = dot < 0 ? text : text.left(dot);
    QString decDigits = dot < 0 ? QString() : text.mid(dot + 1);
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    // "000" with 7 gives "007"; a zero, whose digits were just cleared, becomes "000".
    if (intDigits.size() < sec.minIntDigits)
        intDigits = QString(sec.minIntDigits - intDigits.size(), u'0') + intDigits;
    // "0.0#" shows 1.50 as "1,5" and 1.00 as "1,0" when the decimal separator is a comma.
    while (decDigits.size() > sec.minDecPlaces && decDigits.endsWith(u'0'))
        decDigits.chop(1);

    QString out;
    // The sign goes before leading literals too: -5 under "R$ 0" shows "-R$ 5".
    if (negative)
        out += u'-';
    const int n = intDigits.size();
    auto emitDigit = [&](int j) {
        out += intDigits[j];
        const int remaining = n - 1 - j;
        // A separator follows a digit when a multiple of three digits remains: in 1234567 that is
        // after the 1 (six left) and after the 4 (three left).
        if (sec.grouping && remaining > 0 && remaining % 3 == 0)
            out += st.thousandSeparator;
    };
    auto emitAllIntDigits = [&] {
        for (int j = 0; j < n; ++j)
            emitDigit(j);
    };
    int intIndex = 0;
    int decIndex = 0;
    // With no integer placeholder and no digits there is nothing to place. If ".00" meets 12.5,
    // this stays false and the point writes the 12 first, so no digits are lost.
    bool intDone = sec.intPlaceholders == 0 && n == 0;
    for (const auto& item : sec.items) {
        switch (item.kind) {
        case Section::Literal: out += item.text; break;
        case Section::IntDigit: {
            // Placeholders are matched to digits from the right; digits beyond
            // the placeholders all go out at the first one.
            const int k = intIndex++;
            // For 1234567 under "#,##0", n is 7 with 4 placeholders, so the first one gets index 3
            // and the loop below writes digits 0 to 2 ahead of it. For 12 the indexes run -2, -1,
            // 0, 1, and the first two placeholders write nothing.
            const int first = n - sec.intPlaceholders + k;
            if (k == 0) {
                for (int j = 0; j < first && j < n; ++j)
                    emitDigit(j);
            }
            if (first >= 0 && first < n)
                emitDigit(first);
            intDone = true;
            break;
        }
        case Section::Point:
            if (!intDone) {
                emitAllIntDigits();
                intDone = true;
            }
            // Without surviving decimals the separator is left out as well: "0.##" shows 5 as "5".
            if (!decDigits.isEmpty())
                out += st.decimalSeparator;
            break;
        case Section::DecDigit:
            if (decIndex < decDigits.size())
                out += decDigits[decIndex];
            ++decIndex;
            break;
        }
    }
    // Reached with integer digits still pending when the section has neither integer placeholder
    // nor point; the number then follows the literals.
    if (!intDone)
        emitAllIntDigits();
    return out;
}

} // namespace

NumberFormat::NumberFormat(const QString& pattern) : m_pattern(pattern)
{
    // No sections at all means "no pattern": format() then writes the plain number.
    if (pattern.isEmpty())
        return;
    auto secs = std::make_shared<std::vector<Section>>();
    for (const QString& text : splitSections(pattern))
        secs->push_back(parseSection(text));
    m_sections = std::move(secs);
}

// Picks the section by sign, rounds to that section's places, and picks again if the rounded value
// is zero. Sections are positive, negative and zero, in that order.
QString NumberFormat::format(const Decimal& value, const Settings& s) const
{
    if (!m_sections)
        return plainNumber(value, s);
    const auto& secs = *m_sections;
    const bool negative = value.sign() < 0;
    const Section* sec = &secs[0];
    bool showSign = negative;
    // A negative section supplies its own marks, so no minus is added: -5 under "0.00;(0.00)"
    // shows "(5,00)" with a comma separator. If it is empty, the first section is used with a
    // minus.
    if (negative && secs.size() >= 2 && !secs[1].empty) {
        sec = &secs[1];
        showSign = false;
    }
    Decimal rounded = value.abs().roundedHalfUp(sec->decPlaces);
    // Tested after rounding, so that -0.004 under "0.00" shows as a zero without a minus and takes
    // the zero section if there is one.
    if (rounded.isZero()) {
        showSign = false;
        if (secs.size() >= 3 && !secs[2].empty)
            sec = &secs[2];
        else
            sec = &secs[0];
        rounded = Decimal(0);
    }
    return render(*sec, rounded, showSign, s);
}

QString formatNumber(const QString& pattern, const Decimal& value, const Settings& s)
{
    return NumberFormat(pattern).format(value, s);
}

QString plainNumber(const Decimal& value, const Settings& s)
{
    QString t = value.toString();
    if (s.decimalSeparator != u'.')
        t.replace(u'.', s.decimalSeparator);
    return t;
}

// Blank text gives nullopt just like unreadable text; a caller that treats blank as null must
// check for it first.
std::optional<Decimal> parseNumber(const QString& text, const Settings& s)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // With ',' for decimals and '.' for thousands, "1.234,5" becomes "1234.5". Thousand separators
    // must go first, or the point written for the decimals would be removed with them. Without a
    // comma the text is left alone, so "1.234" is read with its point as the decimal point.
    if (t.contains(s.decimalSeparator)) {
        t.remove(s.thousandSeparator);
        t.replace(s.decimalSeparator, u'.');
    } else if (s.decimalSeparator != u',') {
        t.remove(s.thousandSeparator);
    }
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    return Decimal::parse(t);
}

// --- Dates -------------------------------------------------------------------

namespace {

// lower must already be lower case. The caller passes the lower-case form of p[i], so the run is
// at least 1 and its loop advances.
int runLength(const QString& p, int i, QChar lower)
{
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == lower)
        ++n;
    return n;
}

QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }

QString pick(const QStringList& names, int index, const QString& fallback)
{
    return index >= 0 && index < names.size() ? names[index] : fallback;
}

// Walks the pattern by runs of one letter, ignoring case. The runs that stand for a whole format
// from the settings expand at depth 0 and not below, so a settings format that contains "c" cannot
// recurse without end.
void appendFormatted(QString& out, const QString& p, const QDate& d, const QTime& t, bool hasTime, const Settings& s,
                     int depth)
{
    // Decided before the walk because the marker normally comes after the hour it affects: "h:nn
    // am/pm" shows 15:05 as "3:05 PM".
    const bool twelveHour = p.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
        || p.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    bool lastWasHour = false;
    int i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == u'\'' || c == u'"') {
            int j = p.indexOf(c, i + 1);
            if (j < 0)
                j = p.size();
            out += p.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (lc == u'a' && p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        if (lc == u'a' && p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            i += 3;
            continue;
        }
        if (lc == u'c' && depth == 0) {
            appendFormatted(out, s.shortDateFormat, d, t, hasTime, s, depth + 1);
            // A time of exactly midnight is left out, so a date-time column holding plain dates
            // shows just the date.
            if (hasTime && t != QTime(0, 0)) {
                out += u' ';
                appendFormatted(out, s.longTimeFormat, d, t, hasTime, s, depth + 1);
            }
            ++i;
            lastWasHour = false;
            continue;
        }
        const int n = runLength(p, i, lc);
        if (lc == u'd') {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += two(d.day());
            else if (n == 3)
                out += pick(s.shortDayNames, d.dayOfWeek() % 7, d.toString(QStringLiteral("ddd")));
            else if (n == 4)
                out += pick(s.longDayNames, d.dayOfWeek() % 7, d.toString(QStringLiteral("dddd")));
            else if (depth == 0)
                appendFormatted(out, s.shortDateFormat, d, t, hasTime, s, depth + 1);
            lastWasHour = false;
        } else if (lc == u'm') {
            // An "m" run means minutes when the last field written was an hour. Separators and
            // literals leave the flag alone, so in "dd/mm/yyyy hh:mm" the first "mm" is the month
            // and the second the minutes.
            if (lastWasHour) {
                out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            } else if (n == 1) {
                out += QString::number(d.month());
            } else if (n == 2) {
                out += two(d.month());
            } else if (n == 3) {
                out += pick(s.shortMonthNames, d.month() - 1, d.toString(QStringLiteral("MMM")));
            } else {
                out += pick(s.longMonthNames, d.month() - 1, d.toString(QStringLiteral("MMMM")));
            }
            lastWasHour = false;
        } else if (lc == u'y') {
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year()).rightJustified(4, u'0');
            lastWasHour = false;
        } else if (lc == u'h') {
            int h = t.hour();
            if (twelveHour) {
                // Both midnight and noon give 0 here and are shown as 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : two(h);
            lastWasHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            lastWasHour = false;
        } else if (lc == u's') {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            lastWasHour = false;
        } else if (lc == u'z') {
            out += n >= 3 ? QString::number(t.msec()).rightJustified(3, u'0') : QString::number(t.msec());
            lastWasHour = false;
        } else if (lc == u't' && depth == 0) {
            appendFormatted(out, n == 1 ? QStringLiteral("hh:nn") : s.longTimeFormat, d, t, hasTime, s, depth + 1);
            lastWasHour = false;
        } else if (c == u'/') {
            // '/' and ':' in a pattern stand for the separators of the settings; a literal one
            // must be quoted.
            out += QString(s.dateSeparator).repeated(n);
        } else if (c == u':') {
            out += QString(s.timeSeparator).repeated(n);
        } else {
            out += p.mid(i, n);
        }
        i += n;
    }
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value, const Settings& s)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return dateTimeText(value, s);
    QString out;
    appendFormatted(out, pattern, value.date(), value.time(), true, s, 0);
    return out;
}

QString formatDate(const QString& pattern, const QDate& value, const Settings& s)
{
    if (!value.isValid())
        return {};
    QString out;
    // The false flag keeps "c" from adding a time; hour letters in the pattern would still show
    // midnight.
    appendFormatted(out, pattern.isEmpty() ? s.shortDateFormat : pattern, value, QTime(0, 0), false, s, 0);
    return out;
}

QString dateText(const QDate& d, const Settings& s) { return formatDate(s.shortDateFormat, d, s); }

QString dateTimeText(const QDateTime& dt, const Settings& s)
{
    if (!dt.isValid())
        return {};
    QString out;
    appendFormatted(out, QStringLiteral("c"), dt.date(), dt.time(), true, s, 0);
    return out;
}

// Has three outcomes: nullopt for text that is not a date, a null QDateTime for blank input, and
// otherwise a valid value, at midnight if no time was typed.
std::optional<QDateTime> parseDateTime(const QString& text, const Settings& s)
{
    const QString t = text.trimmed();
    bool blank = true;
    for (const QChar c : t) {
        // Separators and underscores alone count as blank, so an unfilled box such as "__/__/____"
        // clears the value instead of failing.
        if (!(c.isSpace() || c == u'_' || c == u'/' || c == u':' || c == u'-' || c == u'.' || c == s.dateSeparator
              || c == s.timeSeparator)) {
            blank = false;
            break;
        }
    }
    if (blank)
        return QDateTime();

    static const QRegularExpression local(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    // The separators of the settings are mapped to '/' and ':' so that the expressions need not
    // depend on them.
    QString norm = t;
    if (s.dateSeparator != u'/')
        norm.replace(s.dateSeparator, u'/');
    if (s.timeSeparator != u':')
        norm.replace(s.timeSeparator, u':');
    int day, month, year;
    QRegularExpressionMatch m = iso.match(norm);
    if (m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else {
        m = local.match(norm);
        if (!m.hasMatch())
            return std::nullopt;
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // Two-digit years fall in 2000 to 2099: "15/12/26" is 2026.
        if (m.captured(3).size() == 2)
            year += 2000;
    }
    const QDate d(year, month, day);
    // The expressions check digits alone; impossible dates such as 31/02 are refused here.
    if (!d.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(d, time);
}

// --- Edit masks --------------------------------------------------------------

namespace {

// One position of the displayed text. Each element yields exactly one character, so an index into
// the elements is also an index into the text.
struct MaskElem {
    bool placeholder;
    QChar ch;     // picture character, or the literal
    int caseMode; // 0 none, 1 upper, 2 lower
};

bool isPlaceholder(QChar c)
{
    switch (c.unicode()) {
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
    case '0':
    case '9':
    case '#': return true;
    default: return false;
    }
}

// Expands a picture into its positions. Control characters yield no element: ">LLL\-0000" gives
// eight, three letters, a literal '-' and four digits, all in upper-case mode.
std::vector<MaskElem> elements(const QString& picture)
{
    std::vector<MaskElem> out;
    int caseMode = 0;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'!')
            continue;
        if (c == u'>') {
            if (i + 1 < picture.size() && picture[i + 1] == u'<') {
                caseMode = 0;
                ++i;
            } else {
                caseMode = 1;
            }
            continue;
        }
        if (c == u'<') {
            caseMode = 2;
            continue;
        }
        // The escaped character becomes a literal even if it is a picture character: "\0" shows a
        // 0. A backslash at the very end stands for itself.
        if (c == u'\\' && i + 1 < picture.size()) {
            out.push_back({false, picture[++i], caseMode});
            continue;
        }
        if (isPlaceholder(c))
            out.push_back({true, c, caseMode});
        else if (c == u'_')
            out.push_back({false, u' ', caseMode});
        else
            out.push_back({false, c, caseMode});
    }
    return out;
}

QChar applyCase(QChar c, int mode) { return mode == 1 ? c.toUpper() : mode == 2 ? c.toLower() : c; }

// Whether a line edit's input mask takes c at the position (the classes of
// the QLineEdit mask each picture character becomes); a blank stands for a
// position left empty.
bool accepts(const MaskElem& e, QChar c)
{
    // Holds for required positions as well, so a half-filled value can still be shown.
    if (c == u' ')
        return true;
    switch (e.ch.unicode()) {
    case 'L':
    case 'l': return c.isLetter();
    case 'A':
    case 'a': return c.isLetterOrNumber();
    case 'C':
    case 'c': return c.isPrint();
    case '#': return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
    default: return c >= u'0' && c <= u'9';
    }
}

// value laid on the picture, holding its literals or only the characters of
// its positions; nothing when a character has no place there.
std::optional<QString> laid(const std::vector<MaskElem>& picture, const QString& value, bool withLiterals,
                            int* position)
{
    QString out;
    qsizetype pos = 0;
    int at = -1; // where the character at *position of value went
    for (const MaskElem& e : picture) {
        // Maps a cursor in value to one in the result: under "LLL 0A00", position 4 of "ABC1D23"
        // becomes 5, because the literal blank has been written before it.
        if (position && at < 0 && pos == *position && pos < value.size())
            at = int(out.size());
        if (e.placeholder) {
            if (pos < value.size()) {
                const QChar c = value[pos++];
                if (!accepts(e, c))
                    return std::nullopt;
                out += applyCase(c, e.caseMode);
            } else {
                out += u' ';
            }
        } else {
            // A value that carries literals must match them exactly. Once the value has run out,
            // the remaining literals and blanks are still written, so the result has full length.
            if (withLiterals && pos < value.size()) {
                if (value[pos] != e.ch)
                    return std::nullopt;
                ++pos;
            }
            out += e.ch;
        }
    }
    // Characters left over mean the value is too long for the picture; it is refused rather than
    // cut.
    if (pos < value.size())
        return std::nullopt;
    if (position) {
        // Past the value's last character: right after it.
        if (at < 0) {
            at = int(out.size());
            // Steps back over literals and blanks so that the cursor lands after the last filled
            // position.
            while (at > 0 && (!picture[size_t(at - 1)].placeholder || out[at - 1] == u' '))
                --at;
        }
        *position = at;
    }
    return out;
}

} // namespace

// Splits "picture;save literals;blank", as in "00000\-000;0;_". Parts that are missing or empty
// keep the defaults of EditMask.
EditMask EditMask::parse(const QString& editMask)
{
    EditMask m;
    QStringList parts;
    QString cur;
    for (int i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask[i];
        if (c == u'\\' && i + 1 < editMask.size()) {
            // The backslash is kept along with its character: here it stops "\;" from splitting,
            // and elements() needs it later to see a literal.
            cur += c;
            cur += editMask[++i];
        } else if (c == u';') {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    m.mask = parts[0];
    if (parts.size() >= 2 && !parts[1].isEmpty())
        m.saveLiterals = parts[1] != QLatin1String("0");
    if (parts.size() >= 3 && !parts[2].isEmpty())
        m.blank = parts[2][0];
    return m;
}

int EditMask::length() const { return int(elements(mask).size()); }

// Translates the picture for QLineEdit: ">LLL 0A00" with blank '_' becomes ">AAA 9N99;_".
QString EditMask::inputMask() const
{
    if (mask.isEmpty())
        return {};
    // Literals with a meaning of their own in a Qt mask must be escaped, or they would turn into
    // input positions or switches.
    static const QString qtSpecial = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{};");
    QString out;
    int caseMode = 0;
    for (const MaskElem& e : elements(mask)) {
        if (e.caseMode != caseMode) {
            // Written just where the mode changes; '!' ends case conversion in a Qt mask.
            out += e.caseMode == 1 ? u'>' : e.caseMode == 2 ? u'<' : u'!';
            caseMode = e.caseMode;
        }
        if (e.placeholder) {
            switch (e.ch.unicode()) {
            case 'L': out += u'A'; break;
            case 'l': out += u'a'; break;
            case 'A': out += u'N'; break;
            case 'a': out += u'n'; break;
            case 'C': out += u'X'; break;
            case 'c': out += u'x'; break;
            // The two digits swap roles: Qt uses '9' for a required digit and '0' for an optional
            // one.
            case '0': out += u'9'; break;
            case '9': out += u'0'; break;
            default: out += u'#'; break;
            }
        } else {
            if (qtSpecial.contains(e.ch))
                out += u'\\';
            out += e.ch;
        }
    }
    out += u';';
    out += blank;
    return out;
}

std::optional<QString> fitMaskText(const QString& editMask, const QString& value, int* position)
{
    // An empty value stays empty instead of showing the bare literals of the picture.
    if (value.isEmpty()) {
        if (position)
            *position = 0;
        return QString();
    }
    const EditMask m = EditMask::parse(editMask);
    if (m.mask.isEmpty())
        return value;
    const std::vector<MaskElem> picture = elements(m.mask);
    // Values reach a column from other screens and registers too: a plate
    // kept as "ABC1D23" under "LLL 0A00" is the same plate without its
    // blank, and shows with it.
    if (auto shown = laid(picture, value, m.saveLiterals, position))
        return shown;
    // Tries the opposite convention on literals. The failed attempt returned before writing to
    // position, so this one starts from the caller's cursor.
    return laid(picture, value, !m.saveLiterals, position);
}

QString formatMaskText(const QString& editMask, const QString& value)
{
    // A value that fits neither way is shown unchanged, so no stored characters are hidden.
    return fitMaskText(editMask, value).value_or(value);
}

// Reverse of formatMaskText: from "ABC 1D23" under "LLL 0A00" it returns "ABC1D23" or, when
// literals are saved, "ABC 1D23".
QString maskedValue(const QString& editMask, const QString& displayText)
{
    const EditMask m = EditMask::parse(editMask);
    if (m.mask.isEmpty())
        return displayText;
    QString out;
    bool typed = false;
    int i = 0;
    for (const MaskElem& e : elements(m.mask)) {
        // Text shorter than the picture is read as if the remaining positions were blank.
        const QChar c = i < displayText.size() ? displayText[i] : m.blank;
        ++i;
        if (e.placeholder) {
            if (c == m.blank || c == u' ') {
                // A gap is kept as a space so that later characters stay in their positions; gaps
                // at the end are trimmed below.
                out += u' ';
            } else {
                typed = true;
                out += applyCase(c, e.caseMode);
            }
        } else if (m.saveLiterals) {
            out += e.ch;
        }
    }
    // With no position filled the result is empty, even if out already holds saved literals.
    if (!typed)
        return {};
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

} // namespace format
