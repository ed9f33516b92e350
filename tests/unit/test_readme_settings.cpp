// The settings the README lists are the ones the programs read: a variable
// documented but read nowhere makes a deployment believe it set something
// (a role password) that nothing uses.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kRoot = QStringLiteral(TALMO_SOURCE_DIR);

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The README's "Settings" section; empty when there is none.
QString settingsSection()
{
    const QString readme = readAll(kRoot + QStringLiteral("/README.md"));
    const qsizetype start = readme.indexOf(QLatin1String("\n## Settings"));
    if (start < 0)
        return {};
    const qsizetype end = readme.indexOf(QLatin1String("\n## "), start + 1);
    return readme.mid(start, end < 0 ? -1 : end - start);
}

// The environment variables of the README's "Settings" table.
QStringList documentedVariables()
{
    const QString section = settingsSection();
    static const QRegularExpression row(QStringLiteral("^\\|\\s*`([A-Z_][A-Z0-9_]*)`\\s*\\|\\s*environment\\s*\\|"),
                                        QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = row.globalMatch(section); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// The keys of the workstation's preferences file the "Settings" table lists.
QStringList documentedPreferences()
{
    const QString section = settingsSection();
    // Fixed keys only: a key with a <placeholder> is built by the program.
    static const QRegularExpression row(
        QStringLiteral("^\\|\\s*`([A-Za-z_]+/[A-Za-z_]+)`\\s*\\|\\s*`talmo/recebimento\\.ini`"),
        QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = row.globalMatch(section); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Every program source and script outside the tests.
QString programSources()
{
    QString all;
    for (const QString& dir :
         {QStringLiteral("db"), QStringLiteral("session"), QStringLiteral("forms"), QStringLiteral("receiving"),
          QStringLiteral("invoices"), QStringLiteral("scale"), QStringLiteral("integration"), QStringLiteral("module"),
          QStringLiteral("host"), QStringLiteral("tools"), QStringLiteral("scripts")}) {
        QDirIterator it(kRoot + u'/' + dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.sh")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all += readAll(it.next()) + u'\n';
    }
    return all;
}

} // namespace

class TestReadmeSettings : public QObject {
    Q_OBJECT

private slots:
    void everyDocumentedVariableIsRead()
    {
        const QStringList variables = documentedVariables();
        QVERIFY2(!variables.isEmpty(), "no environment setting found in the README's Settings table");
        const QString sources = programSources();
        for (const QString& v : variables) {
            // Read from C++ (a quoted name) or from a script ($NAME, ${NAME).
            const QRegularExpression use(QStringLiteral("\"%1\"|\\$\\{?%1\\b").arg(v));
            QVERIFY2(sources.contains(use), qPrintable(v + " is documented in the README but no program reads it"));
        }
    }

    // The README's recipes run programs of the build folder; the run command
    // builds every one of them.
    void runBuildsTheToolsTheReadmeRuns()
    {
        const QString readme = readAll(kRoot + QStringLiteral("/README.md"));
        const QString run = readAll(kRoot + QStringLiteral("/scripts/run.sh"));
        static const QRegularExpression ferramenta(QStringLiteral("build/tools/([a-z0-9-]+)"));
        static const QRegularExpression alvos(QStringLiteral("--target([^\\n]*)"));
        const auto m = alvos.match(run);
        QVERIFY2(m.hasMatch(), "scripts/run.sh builds no named targets");
        const QStringList construidos = m.captured(1).split(u' ', Qt::SkipEmptyParts);
        int vistos = 0;
        for (auto it = ferramenta.globalMatch(readme); it.hasNext(); ++vistos) {
            const QString nome = it.next().captured(1);
            QVERIFY2(construidos.contains(nome),
                     qPrintable(nome + " is run by the README but scripts/run.sh does not build it"));
        }
        QVERIFY(vistos > 0);
    }

    void everyDocumentedPreferenceIsRead()
    {
        const QStringList keys = documentedPreferences();
        QVERIFY2(keys.contains(QStringLiteral("balanca/frescorLeituraMs")), qPrintable(keys.join(u' ')));
        const QString sources = programSources();
        for (const QString& k : keys)
            QVERIFY2(sources.contains(u'"' + k + u'"'),
                     qPrintable(k + " is documented in the README but no program reads it"));
    }
};

QTEST_GUILESS_MAIN(TestReadmeSettings)
#include "test_readme_settings.moc"
