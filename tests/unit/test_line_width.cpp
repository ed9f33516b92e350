// No line of the product's C++ sources is wider than 120 columns, the limit
// .clang-format keeps for code. The formatter leaves string literals whole,
// so a long message or statement is written as adjacent literals split
// between words or clauses (the compiler joins them, and tr() and lupdate
// read the joined text). Columns are characters, not bytes: an accented
// letter counts once. tests/ and bench/ are left out.
#include "support/fontes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kRoot = QStringLiteral(TALMO_SOURCE_DIR);
constexpr int kLimit = 120;

// The width of a line in columns: code points, a tab counting to the next
// multiple of four as clang-format's TabWidth does.
int width(const QString& line)
{
    int w = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\t')
            w = (w / 4 + 1) * 4;
        else if (!line[i].isLowSurrogate())
            ++w;
    }
    return w;
}

// "file:line: width" for each line over the limit under root, skipping the
// folders given.
QStringList wideLines(const QString& root, const QStringList& skip)
{
    QStringList found;
    for (const fontes::Fonte& f : fontes::daArvore(root, QString(), skip)) {
        const QStringList lines = f.texto.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString l = lines[i];
            if (l.endsWith(u'\r'))
                l.chop(1);
            if (width(l) > kLimit)
                found << QStringLiteral("%1:%2: %3 columns").arg(f.caminho).arg(i + 1).arg(width(l));
        }
    }
    found.sort();
    return found;
}

} // namespace

class TestLineWidth : public QObject {
    Q_OBJECT
private slots:
    void noProductLineOver120Columns()
    {
        const QStringList found = wideLines(kRoot, {QStringLiteral("tests/"), QStringLiteral("bench/")});
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("lines over %1 columns:\n").arg(kLimit) + found.join(u'\n')));
    }

    // Widths as an editor shows them: an accented letter is one column, a
    // character outside the basic plane (two UTF-16 units) is one, a tab
    // runs to the next stop of four.
    void widthCountsColumns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("columns");
        QTest::newRow("ascii") << QStringLiteral("abc") << 3;
        QTest::newRow("accents") << QStringLiteral("Operação") << 8;
        QTest::newRow("surrogate pair") << QString::fromUtf8("a\xF0\x9F\x90\x84"
                                                             "b")
                                        << 3;
        QTest::newRow("tab") << QStringLiteral("a\tb") << 5;
    }
    void widthCountsColumns()
    {
        QFETCH(QString, line);
        QFETCH(int, columns);
        QCOMPARE(width(line), columns);
    }

    // The scan finds a line one column too wide, in a header and a source
    // of any folder, and leaves alone a line at the limit that is longer in
    // bytes, and the folders it skips.
    void scanFindsWideLines()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto write = [&](const QString& rel, const QByteArray& text) {
            QDir(dir.path()).mkpath(QFileInfo(rel).path());
            QFile f(dir.filePath(rel));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        const QByteArray atLimit = "// " + QByteArray(114, 'x') + "ção\n";
        QCOMPARE(width(QString::fromUtf8(atLimit).trimmed()), kLimit);
        write(QStringLiteral("scale/ok.cpp"), "int a;\n" + atLimit);
        write(QStringLiteral("forms/base/wide.h"), "int a;\n" + QByteArray(kLimit + 1, 'y') + "\r\n");
        write(QStringLiteral("receiving/wide.cpp"), "\"" + QByteArray(kLimit, 'z') + "\"");
        write(QStringLiteral("tests/wide.cpp"), QByteArray(200, 'w'));
        QCOMPARE(wideLines(dir.path(), {QStringLiteral("tests/")}),
                 QStringList({QStringLiteral("forms/base/wide.h:2: 121 columns"),
                              QStringLiteral("receiving/wide.cpp:1: 122 columns")}));
    }
};

QTEST_GUILESS_MAIN(TestLineWidth)
#include "test_line_width.moc"
