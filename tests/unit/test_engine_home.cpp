// Engine knowledge lives in db/ only. Outside it no source names a Qt SQL
// driver (QSQLITE, QPSQL), writes SAVEPOINT statements, or asks which engine
// a connection runs on (isSqlite, backendOf, driverName, Engine::Id): it asks
// db::engine(db) for a fact, uses db::Savepoint, or writes a statement both
// engines accept.
//
// The rule covers every C++ source of the tree except db/, which is the
// engine's home, and tests/, whose programs choose a backend on purpose to
// set up their fixtures and expectations. Comments are not code and are
// left out; names in string literals count (a driver name or a SAVEPOINT
// statement is a literal).
#include "support/fontes.h"

#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kRoot = QStringLiteral(TALMO_SOURCE_DIR);

// The text with comments blanked out (line numbers kept); string literals
// are kept.
QString withoutComments(const QString& s)
{
    QString out;
    out.reserve(s.size());
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && n == u'/') {
                state = Line;
                out += u' ';
                continue;
            }
            if (c == u'/' && n == u'*') {
                state = Block;
                out += u' ';
                continue;
            }
            if (c == u'"')
                state = Str;
            else if (c == u'\'')
                state = Chr;
            out += c;
            break;
        case Line:
            if (c == u'\n') {
                state = Code;
                out += c;
            } else
                out += u' ';
            break;
        case Block:
            if (c == u'*' && n == u'/') {
                state = Code;
                out += QLatin1String("  ");
                ++i;
                continue;
            }
            out += c == u'\n' ? c : QChar(u' ');
            break;
        case Str:
        case Chr:
            out += c;
            if (c == u'\\' && i + 1 < s.size()) {
                out += n;
                ++i;
                continue;
            }
            if ((state == Str && c == u'"') || (state == Chr && c == u'\''))
                state = Code;
            break;
        }
    }
    return out;
}

const QList<QRegularExpression>& rules()
{
    static const QList<QRegularExpression> r{
        QRegularExpression(QStringLiteral("\\bQSQLITE\\b")),
        QRegularExpression(QStringLiteral("\\bQPSQL\\b")),
        // Inside a string literal: the class db::Savepoint is what to use.
        QRegularExpression(QStringLiteral("\"[^\"\\n]*\\bsavepoint\\b"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bisSqlite\\b")),
        QRegularExpression(QStringLiteral("\\bbackendOf\\b")),
        QRegularExpression(QStringLiteral("\\bdriverName\\b")),
        QRegularExpression(QStringLiteral("\\bEngine::Id\\b")),
    };
    return r;
}

// "file:line: text" for each engine question in the sources under dir
// (relative to the tree), skipping the folders given.
QStringList questionsUnder(const QString& dir, const QStringList& skip)
{
    QStringList found;
    for (const fontes::Fonte& f : fontes::daArvore(kRoot, dir, skip)) {
        const QStringList lines = withoutComments(f.texto).split(u'\n');
        for (int i = 0; i < lines.size(); ++i)
            for (const QRegularExpression& re : rules())
                if (re.match(lines[i]).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(f.caminho).arg(i + 1).arg(lines[i].trimmed());
    }
    return found;
}

} // namespace

class TestEngineHome : public QObject {
    Q_OBJECT
private slots:
    void noEngineQuestionOutsideDb()
    {
        const QStringList found = questionsUnder(QString(), {QStringLiteral("db/"), QStringLiteral("tests/")});
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("engine knowledge outside db/:\n") + found.join(u'\n')));
    }

    // The scan itself sees what it looks for: the engine's home names both
    // drivers and writes SAVEPOINT, and a comment never counts.
    void scanFindsWhatItLooksFor()
    {
        const QStringList home = questionsUnder(QStringLiteral("db/core"), {});
        auto has = [&](const QString& what) {
            return std::any_of(home.begin(), home.end(), [&](const QString& l) { return l.contains(what); });
        };
        QVERIFY(has(QStringLiteral("QSQLITE")));
        QVERIFY(has(QStringLiteral("QPSQL")));
        QVERIFY(has(QStringLiteral("SAVEPOINT")));
        QCOMPARE(withoutComments(QStringLiteral("a // QSQLITE\nb /* QPSQL\n */ \"// x\"")).split(u'\n').size(), 3);
        QVERIFY(!withoutComments(QStringLiteral("a // QSQLITE")).contains(QLatin1String("QSQLITE")));
        QVERIFY(!withoutComments(QStringLiteral("/* isSqlite */ b")).contains(QLatin1String("isSqlite")));
        QVERIFY(withoutComments(QStringLiteral("x(\"// QPSQL\")")).contains(QLatin1String("QPSQL")));
    }
};

QTEST_GUILESS_MAIN(TestEngineHome)
#include "test_engine_home.moc"
