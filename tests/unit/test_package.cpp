// The Debian package as a plant's IT gets it: built by cpack from this build
// tree (no second build), unpacked into a staging root, and run from there.
#include "talmo_version.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds the Debian package with cpack, unpacks it and checks its metadata, file layout, binaries
// and the staged programs' own output. initTestCase does the building and unpacking once and fills
// deb, ddeb and root, which the other tests only read, so they do not depend on each other's
// order. External tools such as dpkg-deb, readelf and nm go through run(), which returns exit code
// and output in one Run. A code of -1 means that the program gave no normal exit.
struct Run {
    int code = -1;
    QString out, err;
};

// Blocks until the program ends, for at most 600000 ms, ten minutes, which leaves room for cpack.
// A program that cannot start, runs out of time or crashes gives code -1 with empty output, so
// callers need to compare only the code.
Run run(const QString& program, const QStringList& args, const QString& dir = {})
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Compares the first four bytes with the ELF magic. The literal is split because a hex escape
// takes every hex digit that follows, and the E of ELF would become part of it. A shorter or
// unreadable file gives false.
bool isElf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
        && f.read(4)
        == QByteArray("\x7f"
                      "ELF",
                      4);
}
} // namespace

class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir work;
    // Absolute paths inside work, which deletes its folder when the test object is destroyed.
    QString deb, ddeb, root;

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        // cpack runs in the build tree, where it finds its configuration, while -B sends the
        // packages to the temporary folder. If this or a later check here fails, QtTest runs none
        // of the tests.
        const Run r = run(QStringLiteral(TALMO_CPACK), {"-G", "DEB", "-B", work.path()}, QStringLiteral(TALMO_BIN_DIR));
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        // "*.deb" does not match the .ddeb file, so each list must hold exactly one entry.
        const QStringList debs = QDir(work.path()).entryList({"*.deb"});
        const QStringList ddebs = QDir(work.path()).entryList({"*-dbgsym_*.ddeb"});
        QCOMPARE(debs.size(), 1);
        QCOMPARE(ddebs.size(), 1);
        deb = work.filePath(debs.first());
        ddeb = work.filePath(ddebs.first());
        root = work.filePath("root");
        // -x only extracts the files: it needs no root rights, installs no dependencies and runs
        // no maintainer scripts.
        const Run x = run("dpkg-deb", {"-x", deb, root});
        QVERIFY2(x.code == 0, qPrintable(x.err));
    }

    void controlNamesWhatItNeeds()
    {
        QCOMPARE(run("dpkg-deb", {"-f", deb, "Version"}).out.trimmed(), QString(TALMO_VERSION));
        // The field is searched for names only, so version constraints after them do not matter.
        const QString depends = run("dpkg-deb", {"-f", deb, "Depends"}).out;
        for (const char* p :
             {"libqt6core6", "libqt6widgets6", "libqt6sql6 ", "libqt6serialport6", "libqt6network6",
              "libqt6printsupport6", "libqt6sql6-sqlite", "libqt6sql6-psql", "cups-client", "qt6-translations-l10n"})
            QVERIFY2(depends.contains(QString::fromLatin1(p).trimmed()),
                     qPrintable(QString("%1 in %2").arg(p, depends)));
    }

    void layout()
    {
        for (const char* f :
             {"usr/bin/talmo-host", "usr/bin/talmo-db", "usr/bin/talmo-integra", "usr/bin/talmo-scale-sim",
              "usr/bin/talmo-scale-probe", "usr/lib/talmo/libtalmo_recebimento.so",
              "usr/share/talmo/translations/talmo_es.qm", "usr/share/talmo/translations/talmo_en.qm",
              "usr/share/applications/talmo-host.desktop", "usr/share/doc/talmo-recebimento/README.md"})
            QVERIFY2(QFileInfo(QDir(root).filePath(f)).isFile(), f);
        // Units a tool ships go where systemd looks for a user's units.
        const QStringList units =
            QDir(QStringLiteral(TALMO_SOURCE_DIR "/tools")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The expected units are read from the source tree, so a unit added to a tool is checked
        // without a change here. A tool without a systemd folder gives an empty list and is passed
        // over.
        for (const QString& tool : units)
            for (const QString& unit :
                 QDir(QStringLiteral(TALMO_SOURCE_DIR "/tools/") + tool + "/systemd").entryList(QDir::Files))
                QVERIFY2(QFileInfo(QDir(root).filePath("usr/lib/systemd/user/" + unit)).isFile(), qPrintable(unit));
    }

    // Stripped, no path into the build tree (no RPATH at all), and the debug
    // information in the -dbgsym package.
    void binariesStrippedWithoutRunpath()
    {
        // Counting keeps the loop from passing because it found nothing. The six are the five
        // programs and the library that layout() names, so a new binary changes this number and
        // the count of .debug files below.
        int elves = 0;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!isElf(f))
                continue;
            ++elves;
            const Run d = run("readelf", {"-d", f});
            QVERIFY2(!d.out.contains("RPATH") && !d.out.contains("RUNPATH"), qPrintable(f + "\n" + d.out));
            const Run s = run("readelf", {"-S", "-W", f});
            QVERIFY2(!s.out.contains(".debug_info"), qPrintable(f));
        }
        QCOMPARE(elves, 6);
        const QString contents = run("dpkg-deb", {"-c", ddeb}).out;
        // Each entry in the listing ends with its path, so ".debug" before a line end counts one
        // debug file for each binary.
        QCOMPARE(contents.count(".debug\n"), 6);
    }

    void theLibraryExportsExactlyThree()
    {
        // -D reads the dynamic symbol table, the names other programs can link to, and
        // --defined-only drops those the library itself imports.
        const Run nm = run("nm",
                           {"-D", "--defined-only", QDir(root).filePath("usr/lib/talmo/libtalmo_recebimento.so")});
        QCOMPARE(nm.code, 0);
        QStringList names;
        // A line holds address, type and name, so the last field is the symbol: "... T DBSync"
        // gives "DBSync". Sorting then makes the comparison independent of nm's order, and an
        // extra export fails it as much as a missing one.
        for (const QString& line : nm.out.split(u'\n', Qt::SkipEmptyParts))
            names << line.section(u' ', -1);
        names.sort();
        QCOMPARE(names, QStringList({"DBSync", "Ex_F_RecebimentoGado", "LibExit"}));
    }

    // The staged talmo-host finds the staged library, not the build tree's.
    void stagedProgramsAnswer()
    {
        const QString host = QDir(root).filePath("usr/bin/talmo-host");
        const Run v = run(host, {"--version"});
        QCOMPARE(v.code, 0);
        // The output names the module the host found. It must be the one under root, written as a
        // canonical path with links resolved.
        QCOMPARE(v.out,
                 QString("talmo-host %1\nmódulo: %2\n")
                     .arg(TALMO_VERSION,
                          QFileInfo(QDir(root).filePath("usr/lib/talmo/libtalmo_recebimento.so")).canonicalFilePath()));
        const Run h = run(host, {"--help"});
        QCOMPARE(h.code, 0);
        QVERIFY2(h.out.contains("--module") && h.out.contains("Opções:"), qPrintable(h.out));
        for (const char* tool : {"talmo-db", "talmo-integra", "talmo-scale-sim", "talmo-scale-probe"}) {
            const Run t = run(QDir(root).filePath(QString("usr/bin/") + tool), {"--version"});
            QCOMPARE(t.code, 0);
            QCOMPARE(t.out, QString("%1 %2\n").arg(tool, TALMO_VERSION));
        }
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
