/*
 * Feeds tables of patterns, masks and texts to the format functions and compares the results as
 * text or dates. Numbers and dates are tested both ways, printed and read back, with the Brazilian
 * separators unless settings are passed in. A mask is tested from three sides: its translation
 * into a Qt input mask for typing, the text shown for a stored value, and the value taken from the
 * text shown. The tables are the specification here: each row holds one rule of the pattern
 * language, so a changed expectation changes what users see.
 */
#include "db/dataset/format.h"

#include <QtTest>

// Number and date display formats and edit masks, as the screens write them.
class TestFormat : public QObject {
    Q_OBJECT
private slots:
    // In a pattern 0 is a digit that is always printed and # one that appears only when needed.
    // The comma asks for grouping and the point marks the decimals, whatever characters the
    // settings then print. Semicolons part the sections for positive, negative and zero.
    void numbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped integer") << "###,##0"
                                         << "1234567"
                                         << "1.234.567";
        QTest::newRow("grouped zero") << "###,##0"
                                      << "0"
                                      << "0";
        QTest::newRow("grouped negative") << "###,##0"
                                          << "-1234"
                                          << "-1.234";
        QTest::newRow("rounds half away") << "###,##0"
                                          << "1234.5"
                                          << "1.235";
        // Ties go away from zero on both sides: rounding towards the larger number would give 0
        // here.
        QTest::newRow("rounds negative half away") << "###,##0"
                                                   << "-0.5"
                                                   << "-1";
        // The sign is decided after rounding, so -0.001 does not print as -0,00.
        QTest::newRow("small rounds to unsigned zero") << "#,##0.00"
                                                       << "-0.001"
                                                       << "0,00";
        // One comma is enough to group by thousands, and the number of placeholders sets no upper
        // limit on the digits.
        QTest::newRow("short grouping") << "#,0"
                                        << "1234"
                                        << "1.234";
        QTest::newRow("short grouping small") << "#,0"
                                              << "12"
                                              << "12";
        QTest::newRow("money") << "##,###,##0.00"
                               << "1234.5"
                               << "1.234,50";
        QTest::newRow("money millions") << "##,###,##0.00"
                                        << "12345678.9"
                                        << "12.345.678,90";
        // The value has ten integer digits for eight placeholders and none is cut; the fraction
        // .125 becomes ,13.
        QTest::newRow("money beyond placeholders") << "##,###,##0.00"
                                                   << "1234567890.125"
                                                   << "1.234.567.890,13";
        QTest::newRow("money below one") << "##,###,##0.00"
                                         << "0.05"
                                         << "0,05";
        QTest::newRow("no grouping") << "0.00"
                                     << "1234.5"
                                     << "1234,50";
        QTest::newRow("three places") << "#,##0.000"
                                      << "1234.5"
                                      << "1.234,500";
        // Two places are fixed and two optional, so 1.23456 is rounded at the fourth. In the next
        // row the optional places would be zeros and are left out, while the fixed ones keep 1,50.
        QTest::newRow("optional places kept") << "0.00##"
                                              << "1.23456"
                                              << "1,2346";
        QTest::newRow("optional places dropped") << "0.00##"
                                                 << "1.5"
                                                 << "1,50";
        // A # prints no zero for an empty integer part, so 0.5 starts with the comma. By the same
        // rule 0 gives an empty text in the next row.
        QTest::newRow("no integer digit") << "#.##"
                                          << "0.5"
                                          << ",5";
        QTest::newRow("nothing significant") << "#.##"
                                             << "0"
                                             << "";
        // No decimals are left to print, so the decimal mark goes too.
        QTest::newRow("whole without mark") << "#.##"
                                            << "12"
                                            << "12";
        // The second section brings its own way of showing a negative, so no minus sign is added
        // to the parentheses.
        QTest::newRow("negative section") << "#,##0.00;(#,##0.00)"
                                          << "-1234"
                                          << "(1.234,00)";
        QTest::newRow("zero section") << "#,##0.00;;Zero"
                                      << "0"
                                      << "Zero";
        // An empty negative section does not hide the value: the first section is used, with a
        // minus sign.
        QTest::newRow("empty negative section") << "#,##0;;Zero"
                                                << "-5"
                                                << "-5";
        // The comma follows a literal and not a digit, and still it asks for grouping.
        QTest::newRow("literal prefix") << "Total:,0"
                                        << "1500"
                                        << "Total:1.500";
        QTest::newRow("quoted literal") << "\"R$ \"#,##0.00"
                                        << "10"
                                        << "R$ 10,00";
        // 2.25 is a tie and goes up to 2,3; half-even would give 2,2.
        QTest::newRow("suffix") << "0.0 kg"
                                << "2.25"
                                << "2,3 kg";
        // The literal keeps its place in the picture and the digits are laid around it, so 1234 is
        // split as 12-34.
        QTest::newRow("literal between digits") << "00-00"
                                                << "1234"
                                                << "12-34";
        QTest::newRow("padded") << "000000"
                                << "42"
                                << "000042";
        // Without a pattern the value prints in its shortest form, but still with the comma of the
        // settings.
        QTest::newRow("no pattern") << ""
                                    << "1234.50"
                                    << "1234,5";
    }
    void numbers()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(format::formatNumber(pattern, Decimal::fromString(value)), expected);
    }

    void otherSeparators()
    {
        // A copy is changed and passed in, so the other tests keep the Brazilian defaults.
        format::Settings en = format::Settings::brazil();
        en.decimalSeparator = u'.';
        en.thousandSeparator = u',';
        QCOMPARE(format::formatNumber("##,###,##0.00", Decimal::fromString("1234.5"), en), QString("1,234.50"));
        // The same settings must serve for reading: the comma is now the thousands mark and is
        // skipped, and the point starts the decimals.
        QCOMPARE(format::parseNumber("1,234.50", en)->toString(2), QString("1234.50"));
    }

    void parseNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "" = not a number
        // With both marks present the point separates thousands. In "point only" below it is the
        // decimal mark, so 12.5 stays 12.5 and does not become 125.
        QTest::newRow("brazilian") << "1.234,56"
                                   << "1234.56";
        QTest::newRow("comma only") << " 12,5 "
                                    << "12.5";
        QTest::newRow("point only") << "12.5"
                                    << "12.5";
        QTest::newRow("signed") << "-3,25"
                                << "-3.25";
        QTest::newRow("plus") << "+7"
                              << "7";
        // The whole text must be a number; the leading 12 is not taken on its own.
        QTest::newRow("letters") << "12a"
                                 << "";
        // Blanks are no number, which keeps an untouched field apart from a typed 0.
        QTest::newRow("empty") << "  "
                               << "";
    }
    void parseNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto d = format::parseNumber(text);
        // A refused text becomes an empty string, which equals the "" that the table uses for it.
        QCOMPARE(d ? d->toString() : QString(), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        // Day, month, hour, minute and second all differ and have one digit, so a swapped part or
        // a missing leading zero shows at once.
        const QDateTime dt(QDate(2026, 3, 5), QTime(7, 8, 9));
        QTest::newRow("short date") << "dd/mm/yyyy" << dt << "05/03/2026";
        QTest::newRow("date time") << "dd/mm/yyyy hh:nn:ss" << dt << "05/03/2026 07:08:09";
        // mm means the month except after an hour, where it means minutes: 08 here and not 03.
        QTest::newRow("minutes after hour") << "hh:mm" << dt << "07:08";
        QTest::newRow("unpadded") << "d/m/yy" << dt << "5/3/26";
        // The quoted 'de' is copied as text; unquoted, its d would be read as the day.
        QTest::newRow("month names") << "d 'de' mmmm 'de' yyyy" << dt << "5 de março de 2026";
        QTest::newRow("short month") << "dd-mmm" << dt << "05-mar";
        QTest::newRow("day name") << "dddd" << dt << "quinta-feira";
        QTest::newRow("twelve hour") << "h:nn am/pm" << QDateTime(QDate(2026, 1, 1), QTime(15, 4)) << "3:04 PM";
        // The c pattern prints the date and adds the time only when it is not midnight, as the
        // next row shows. An empty pattern gives the same text at midnight.
        QTest::newRow("c with time") << "c" << dt << "05/03/2026 07:08:09";
        QTest::newRow("c at midnight") << "c" << QDateTime(QDate(2026, 3, 5), QTime(0, 0)) << "05/03/2026";
        QTest::newRow("default at midnight") << "" << QDateTime(QDate(2026, 3, 5), QTime(0, 0)) << "05/03/2026";
    }
    void dates()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(format::formatDateTime(pattern, value), expected);
    }

    void parseDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // A separate flag is needed because a null date has two meanings here: an empty mask is
        // accepted and gives null, while a bad text is refused.
        QTest::addColumn<bool>("valid");
        QTest::newRow("day") << "15/12/2026" << QDateTime(QDate(2026, 12, 15), QTime(0, 0)) << true;
        QTest::newRow("day and minutes") << "15/12/2026 10:30" << QDateTime(QDate(2026, 12, 15), QTime(10, 30)) << true;
        // The day comes first, so 1/2 is the first of February, and neither part needs a leading
        // zero.
        QTest::newRow("day and seconds") << "1/2/2026 10:30:59" << QDateTime(QDate(2026, 2, 1), QTime(10, 30, 59))
                                         << true;
        QTest::newRow("two-digit year") << "15/12/26" << QDateTime(QDate(2026, 12, 15), QTime(0, 0)) << true;
        QTest::newRow("iso") << "2026-12-15 08:00:00" << QDateTime(QDate(2026, 12, 15), QTime(8, 0)) << true;
        QTest::newRow("empty mask is null") << "  /  /    " << QDateTime() << true;
        // An impossible day is refused and not carried over into March.
        QTest::newRow("no such day") << "31/02/2026" << QDateTime() << false;
        QTest::newRow("not a date") << "amanhã" << QDateTime() << false;
    }
    void parseDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QFETCH(bool, valid);
        const auto dt = format::parseDateTime(text);
        QCOMPARE(dt.has_value(), valid);
        if (valid)
            QCOMPARE(*dt, expected);
    }

    // The two mask languages use the digits the opposite way round: in the edit mask 0 is a
    // required digit and 9 an optional one, in Qt 9 is required and 0 optional. For letters, L
    // becomes A and l becomes a.
    void inputMasks_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("inputMask");
        // The leading ! and the middle field, which says whether literals are stored, have no
        // place in a Qt mask and are left out; the blank character passes through.
        QTest::newRow("date") << "!99/99/9999;1;_"
                              << "00/00/0000;_";
        // With no fields after the picture the blank character is the underscore. The A, a
        // required letter or digit, becomes N.
        QTest::newRow("plate mercosul") << "LLL 0A00"
                                        << "AAA 9N99;_";
        QTest::newRow("plate old") << "LLL 000"
                                   << "AAA 999;_";
        QTest::newRow("time") << "00:00"
                              << "99:99;_";
        // Only the first hour digit may stay empty: 9 becomes 0, and the three zeros become 9.
        QTest::newRow("travel time") << "!90:00;1;_"
                                     << "09:99;_";
        QTest::newRow("cpf") << "999.999.999-99;1;_"
                             << "000.000.000-00;_";
        QTest::newRow("upper case") << ">LLL<ll"
                                    << ">AAA<aa;_";
        // An escaped A is text, and the escape must survive, or Qt would read the A as a place for
        // a letter.
        QTest::newRow("escaped literal") << "\\A-000"
                                         << "\\A-999;_";
        // A bare x is plain text in the edit mask but a place for a character in Qt, so the
        // translation has to add the backslash.
        QTest::newRow("qt special literal") << "0x00"
                                            << "9\\x99;_";
        // The third field is a single blank, which becomes the blank character in place of the
        // underscore.
        QTest::newRow("blank character") << "000;0; "
                                         << "999; ";
    }
    void inputMasks()
    {
        QFETCH(QString, editMask);
        QFETCH(QString, inputMask);
        QCOMPARE(format::inputMask(editMask), inputMask);
    }

    void maskText_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("display");
        // The field after the picture tells how the value is stored: 1 with its literals, 0
        // without them. In the next row it is 0, so the points, dashes and slash are put in for
        // display.
        QTest::newRow("stored with literals") << "999.999.999-99;1;_"
                                              << "123.456.789-09"
                                              << "123.456.789-09";
        QTest::newRow("stored without literals") << "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"
                                                 << "35200112345678000190550010000001231000001234"
                                                 << "35-2001-12.345.678/0001-90-55-001-000000123-100000123-4";
        QTest::newRow("plate") << "LLL 0A00"
                               << "ABC 1D23"
                               << "ABC 1D23";
        QTest::newRow("upper case") << ">LLL"
                                    << "abc"
                                    << "ABC";
        // Places without a character are shown as blanks and the literal stays, so 12 gives "12",
        // a blank, the dash and three blanks.
        QTest::newRow("short value") << "000-000;0;_"
                                     << "12"
                                     << "12 -   ";
        // An empty value shows nothing at all, not the bare literals of the picture.
        QTest::newRow("null") << "000;0;_"
                              << ""
                              << "";
        // Kept the other way round, by another screen or register.
        QTest::newRow("plate without its blank") << "LLL 0A00"
                                                 << "DEF2G45"
                                                 << "DEF 2G45";
        QTest::newRow("cpf without its literals") << "999.999.999-99;1;_"
                                                  << "12345678909"
                                                  << "123.456.789-09";
        // The mask says the value comes without its dash, yet it has one; the dash is matched with
        // the literal and not printed twice.
        QTest::newRow("key with its literals") << "000-000;0;_"
                                               << "123-456"
                                               << "123-456";
        // What the picture cannot hold whole is shown as it is.
        QTest::newRow("longer than the picture") << "LLL 0A00"
                                                 << "ABCD1234"
                                                 << "ABCD1234";
        // The dash stands where the picture has a blank, so the old plate does not fit and none of
        // it is changed or lost.
        QTest::newRow("refused character") << "LLL 0A00"
                                           << "ABC-1234"
                                           << "ABC-1234";
        // The colon comes while the picture still expects an hour digit. No zero is put in front
        // and no digit is moved, so the text stays 2:30.
        QTest::newRow("travel time without its leading zero") << "!90:00;1;_"
                                                              << "2:30"
                                                              << "2:30";
    }
    void maskText()
    {
        QFETCH(QString, editMask);
        QFETCH(QString, value);
        QFETCH(QString, display);
        QCOMPARE(format::formatMaskText(editMask, value), display);
    }

    // This is the way back from maskText: from what the field shows, blank characters included, to
    // the value to keep.
    void maskedValues_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("displayText");
        QTest::addColumn<QString>("value");
        QTest::newRow("literals kept") << "!99/99/9999;1;_"
                                       << "01/02/2026"
                                       << "01/02/2026";
        // Only literals and blank characters are left, so the value is empty and not a text such
        // as "/  /".
        QTest::newRow("nothing typed") << "!99/99/9999;1;_"
                                       << "__/__/____"
                                       << "";
        QTest::newRow("literals dropped") << "999.999.999-99;0;_"
                                          << "123.456.789-09"
                                          << "12345678909";
        // An untyped place inside the text becomes a space, so the colon keeps its position; the
        // spaces at the end are cut, which turns "1_:__" into "1 :".
        QTest::newRow("partly typed") << "00:00"
                                      << "1_:__"
                                      << "1 :";
        // The > changes the value itself and not just its display, and it reaches across the blank
        // to the last letter.
        QTest::newRow("case forced") << ">LLL 0A00"
                                     << "abc 1d23"
                                     << "ABC 1D23";
    }
    void maskedValues()
    {
        QFETCH(QString, editMask);
        QFETCH(QString, displayText);
        QFETCH(QString, value);
        QCOMPARE(format::maskedValue(editMask, displayText), value);
    }
};

// The format functions work on texts and values alone, so no window system is started.
QTEST_GUILESS_MAIN(TestFormat)
#include "test_format.moc"
