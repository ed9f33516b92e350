// The module is a library that a host loads and unloads, several times in
// one process. A constant object at namespace scope whose type owns memory
// (QString, QStringList, QByteArray, QRegularExpression, a Qt or standard
// container, ...) runs its constructor at every load and its destructor at
// every unload. The product's constants are literals the compiler builds:
// QLatin1StringView for an ASCII text, text::Literal (db/core/text.h) for one
// with accented letters, constexpr arrays of those for lists. A function-local
// static is left alone: it is built on first use.
//
// The scan reads lines, as the formatter writes them (no indentation inside
// a namespace):
//   - at column 0, a const object of such a type: defined with `=`, `{` or
//     a parenthesised literal, or declared (extern, or a class's static
//     member defined out of the class, `T::name`);
//   - at any indentation, a class's static member of such a type (`static
//     inline ...`, or `static const T name;`).
// A second rule keeps the Latin-1 views honest: the source is UTF-8, so an
// accented letter in a QLatin1StringView, QLatin1String or `_L1` literal
// would be read as two wrong characters. Comments are not code and are left
// out. tests/ and bench/ are not part of the module.
#include "db/core/text.h"
#include "support/fontes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

QString root() { return QStringLiteral(TALMO_SOURCE_DIR); }

// The types whose objects own memory and so need code to build and free.
const char* const kOwningType = "(?:QString|QStringList|QByteArray|QByteArrayList|QRegularExpression|"
                                "QVariant(?:Map|List|Hash)?|QUrl|QLocale|QDir|QFont|QIcon|QPixmap|"
                                "(?:QList|QVector|QMap|QHash|QSet|QMultiMap|QMultiHash)\\s*<[^;=(]*>|"
                                "std::(?:string|u16string|vector|map|set|unordered_map|unordered_set|function)\\b"
                                "(?:\\s*<[^;=(]*>)?)";

const QRegularExpression& namespaceConstant()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:(?:static|inline|extern|thread_local)\\s+)*const\\s+%1\\s+(?:\\w+::)*\\w+\\s*"
                       "(?:=|\\{|;|\\(\\s*(?:[uUL]?\"|QStringLiteral|QLatin1String|QString))")
            .arg(QLatin1String(kOwningType)));
    return re;
}

const QRegularExpression& staticMember()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*static\\s+(?:inline\\s+(?:const\\s+)?%1\\s+\\w+\\s*[={]|const\\s+%1\\s+\\w+\\s*;)")
            .arg(QLatin1String(kOwningType)));
    return re;
}

// A Latin-1 literal: `"..."_L1`, or QLatin1String[View] built from adjacent
// literals (a named constant or a temporary).
const QRegularExpression& latin1Literal()
{
    static const QRegularExpression re(
        QStringLiteral("(?:QLatin1String(?:View)?\\s*(?:\\w+\\s*)?[({]\\s*((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+))"
                       "|(\"(?:[^\"\\\\\\n]|\\\\.)*\"_L1)"));
    return re;
}

bool beyondAscii(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0x7f; });
}

// "line: text" for each offending line of one source.
QStringList offences(const QString& source)
{
    QStringList found;
    const QString code = fontes::semComentarios(source);
    const QStringList lines = code.split(u'\n');
    for (int i = 0; i < lines.size(); ++i)
        if (namespaceConstant().match(lines[i]).hasMatch() || staticMember().match(lines[i]).hasMatch())
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed());
    for (auto it = latin1Literal().globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (beyondAscii(text)) {
            const int line = int(code.left(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1: Latin-1 literal with a letter beyond ASCII: %2")
                         .arg(line)
                         .arg(text.simplified());
        }
    }
    return found;
}

// "file:line: text" for the sources under dir, skipping the folders given
// (relative to the tree).
QStringList offencesUnder(const QString& dir, const QStringList& skip)
{
    QStringList found;
    for (const fontes::Fonte& f : fontes::sob(dir, skip))
        for (const QString& o : offences(f.texto))
            found << f.caminho + u':' + o;
    found.sort();
    return found;
}

} // namespace

class TestStaticTexts : public QObject {
    Q_OBJECT
private slots:
    void noConstantBuiltAtLoadInTheProduct()
    {
        const QStringList found = offencesUnder(root(), {QStringLiteral("tests/"), QStringLiteral("bench/")});
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("constants built at load, or Latin-1 texts that are not ASCII:\n")
                             + found.join(u'\n')));
    }

    // What the scan flags and what it leaves alone, one source line (or a
    // few) each.
    void scanTellsConstantsApart_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("flagged");
        const auto row = [](const char* name, const char* source, bool flagged) {
            QTest::newRow(name) << QString::fromUtf8(source) << flagged;
        };
        row("QString constant", "const QString kX = QStringLiteral(\"a\");", true);
        row("inline in a header", "inline const QString kX = QStringLiteral(\"a\");", true);
        row("static, list", "static const QStringList kL = {\"a\", \"b\"};", true);
        row("braces", "const QStringList kL{\"a\"};", true);
        row("byte array, parentheses", "const QByteArray kB(\"x\");", true);
        row("expression", "const QRegularExpression kRe(QStringLiteral(\"x+\"));", true);
        row("container", "const QHash<QString, int> kH = {{\"a\", 1}};", true);
        row("member defined outside", "const QString Classe::Texto = QStringLiteral(\n    \"a\");", true);
        row("extern declaration", "extern const QString kX;", true);
        row("member declared", "    static const QString Texto;", true);
        row("inline member", "    static inline const QStringList Nomes{\"a\"};", true);
        row("Latin-1 view, accented", "constexpr QLatin1StringView kX(\"Número\");", true);
        row("Latin-1 view over lines, accented", "constexpr QLatin1StringView kX(\n    \"a\"\n    \"ção\");", true);
        row("Latin-1 temporary, accented", "if (s == QLatin1String(\"Emissão\"))", true);
        row("_L1, accented", "auto x = \"Emissão\"_L1;", true);
        row("Latin-1 view", "constexpr QLatin1StringView kX(\"SELECT 1\\n\"\n    \"FROM DUAL\");", false);
        row("Latin-1 temporary", "if (s == QLatin1String(\"B\"))", false);
        row("_L1", "constexpr QLatin1StringView kL[] = {\"A\"_L1, \"B\"_L1};", false);
        row("UTF-16 literal", "constexpr text::Literal kX(u\"Número\");", false);
        row("function returning a list", "const QStringList& sequenceNames()", false);
        row("function returning a text", "QString texto(const QVariant& v)", false);
        row("function returning a const text", "const QString nome(int codigo);", false);
        row("local", "    const QString x = QStringLiteral(\"a\");", false);
        row("function-local static", "    static const QStringList nomes{QStringLiteral(\"a\")};", false);
        row("line comment", "// const QString kX = QStringLiteral(\"a\");", false);
        row("block comment", "/*\nconst QString kX = QStringLiteral(\"a\");\n*/", false);
        row("comment naming a Latin-1 text", "// QLatin1String(\"ção\") reads badly", false);
        row("plain integer", "const int kLimite = 3;", false);
    }
    void scanTellsConstantsApart()
    {
        QFETCH(QString, source);
        QFETCH(bool, flagged);
        QCOMPARE(!offences(source).isEmpty(), flagged);
    }

    // The two literal forms read as their texts wherever a QString is taken;
    // a QString made from a text::Literal owns its characters.
    void literalsReadAsTheirTexts()
    {
        static constexpr text::Literal acentuado(u"Falha na Execução");
        static constexpr text::Literal emPartes(u"SELECT \"Número\"\n"
                                                "  FROM DUAL");
        static constexpr QLatin1StringView ascii("SELECT 1\n"
                                                 "  FROM DUAL");
        const QString texto = acentuado;
        QCOMPARE(texto, QString::fromUtf8("Falha na Execução"));
        QCOMPARE(acentuado.view().size(), 17);
        QVERIFY(texto.constData() != reinterpret_cast<const QChar*>(acentuado.view().data()));
        QVERIFY(texto == acentuado);
        QVERIFY(acentuado == texto);
        QVERIFY(QString::fromUtf8("Falha na Execucao") != acentuado);
        QCOMPARE(acentuado.toString(), texto);
        QCOMPARE(QString(emPartes), QString::fromUtf8("SELECT \"Número\"\n  FROM DUAL"));
        QCOMPARE(QString(ascii), QStringLiteral("SELECT 1\n  FROM DUAL"));
    }

    // The place of a finding: the file from the tree's root and the line.
    void findingsNameFileAndLine()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&](const QString& rel, const QByteArray& text) {
            QDir(dir.path()).mkpath(QFileInfo(rel).path());
            QFile f(dir.filePath(rel));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(QStringLiteral("receiving/a.cpp"), "namespace {\n\nconst QString kX = QStringLiteral(\"a\");\n}\n");
        write(QStringLiteral("forms/b.h"), "inline constexpr QLatin1StringView kY(\"y\");\n");
        write(QStringLiteral("tests/c.cpp"), "const QString kZ = QStringLiteral(\"z\");\n");
        QCOMPARE(offencesUnder(dir.path(), {QStringLiteral("tests/")}),
                 QStringList{QStringLiteral("receiving/a.cpp:3: const QString kX = QStringLiteral(\"a\");")});
    }
};

QTEST_GUILESS_MAIN(TestStaticTexts)
#include "test_static_texts.moc"
