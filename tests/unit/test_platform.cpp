// The platform layer's calls that the rest of the module cannot show on its
// own: a library is looked into only when someone else loaded it, and a
// library kept in memory stays through an unload.
#include "platform/platform.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
bool mapped(const QString& fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(fileName.toUtf8());
}
} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void symbolOfALibraryAlreadyLoaded()
    {
        QVERIFY(platform::symbolOfLoadedLibrary("libc.so.6", "strlen"));
        QVERIFY(!platform::symbolOfLoadedLibrary("libc.so.6", "no_such_function_here"));
        // Nobody here loaded libpq: it is not found, and not loaded either.
        QVERIFY(!mapped("libpq.so"));
        QVERIFY(!platform::symbolOfLoadedLibrary("libpq.so.5", "PQbackendPID"));
        QVERIFY(!mapped("libpq.so"));
    }

    void aLibraryKeptInMemoryOutlivesItsUnload()
    {
        QLibrary probe(QStringLiteral(TALMO_PROBE_MODULE_PATH));
        QVERIFY2(probe.load(), qPrintable(probe.errorString()));
        const QString name = QFileInfo(probe.fileName()).fileName();
        QFunctionPointer f = probe.resolve("DBSync");
        QVERIFY(f);
        QVERIFY(platform::keepLibraryLoaded(reinterpret_cast<const void*>(f)));
        QVERIFY(probe.unload());
        QVERIFY(mapped(name));
        // The program itself never goes.
        QVERIFY(platform::keepLibraryLoaded(reinterpret_cast<const void*>(&mapped)));
    }

    // Refusals of the plain-file reader, each with what it says.
    void plainFileReader()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath("peso.txt");
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12345\n");
        f.close();
        QVERIFY(QFile::link(plain, dir.filePath("link.txt")));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("fila")).constData(), 0600) == 0);

        platform::ReadFailure why{};
        QString system;
        QCOMPARE(platform::readPlainFile(plain, 100, why, system).value_or("?"), QByteArray("12345\n"));
        QCOMPARE(why, platform::ReadFailure::None);
        QVERIFY(!platform::readPlainFile(plain, 5, why, system));
        QCOMPARE(why, platform::ReadFailure::TooLarge);
        QVERIFY(!platform::readPlainFile(dir.filePath("link.txt"), 100, why, system));
        QCOMPARE(why, platform::ReadFailure::NotPlain);
        QVERIFY(!platform::readPlainFile(dir.filePath("fila"), 100, why, system)); // not waited on
        QCOMPARE(why, platform::ReadFailure::NotPlain);
        QVERIFY(!platform::readPlainFile(dir.filePath("none"), 100, why, system));
        QCOMPARE(why, platform::ReadFailure::Missing);
        QVERIFY(!system.isEmpty());

        QCOMPARE(platform::ownFile(plain), platform::OwnFile::Own);
        QCOMPARE(platform::ownFile(dir.filePath("link.txt")), platform::OwnFile::NotOwn);
        QCOMPARE(platform::ownFile(dir.filePath("none")), platform::OwnFile::Absent);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
