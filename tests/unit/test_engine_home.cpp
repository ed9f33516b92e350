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

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

namespace {

const QString kRoot = QStringLiteral(TALMO_SOURCE_DIR);

using fontes::semComentarios;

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
    for (const fontes::Fonte& f : fontes::sob(kRoot, skip, dir)) {
        const QStringList lines = semComentarios(f.texto).split(u'\n');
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
        QCOMPARE(semComentarios(QStringLiteral("a // QSQLITE\nb /* QPSQL\n */ \"// x\"")).split(u'\n').size(), 3);
        QVERIFY(!semComentarios(QStringLiteral("a // QSQLITE")).contains(QLatin1String("QSQLITE")));
        QVERIFY(!semComentarios(QStringLiteral("/* isSqlite */ b")).contains(QLatin1String("isSqlite")));
        QVERIFY(semComentarios(QStringLiteral("x(\"// QPSQL\")")).contains(QLatin1String("QPSQL")));
    }
};

QTEST_GUILESS_MAIN(TestEngineHome)
#include "test_engine_home.moc"
