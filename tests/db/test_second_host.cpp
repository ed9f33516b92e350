// A host written in another language, from the README's host contract alone
// (tests/hosts/pyqt_host.py: Python, PyQt6 and ctypes), drives the built
// module three times in one process on the backend under test.
#include "support/modulehost.h"
#include "support/testdb.h"

#include <QProcess>
#include <QTableView>
#include <QtTest>

class TestSecondHost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TALMO_REQUIRE_DATABASE(); }

    void threeRoundsInOneProcess()
    {
        QSqlDatabase db;
        try {
            db = testdb::create("second_host", true);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QStringList where = testdb::locationArgs("second_host");
        // What the list shows a host built from this tree.
        QString expected;
        {
            ModuleHost own;
            own.dbSync(db, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}});
            own.open(false);
            QWidget* list = ModuleHost::topLevel("F_RecebimentoGado");
            QVERIFY(list);
            auto* grid = list->findChild<QTableView*>("DBGrid1");
            QVERIFY(grid && grid->model() && grid->model()->rowCount() > 0);
            QStringList cells;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                cells << grid->model()->index(0, c).data().toString();
            expected = QStringLiteral("rows %1: %2").arg(grid->model()->rowCount()).arg(cells.join(" | "));
        }
        // The host opens the database by its own means, not through a
        // connection this process keeps.
        db = QSqlDatabase();
        QSqlDatabase::database("second_host", false).close();

        // Debian's interpreter, the one python3-pyqt6 installs into; a
        // missing PyQt6 fails here (scripts/install-deps.sh installs it).
        QProcess host;
        if (!QByteArray(TALMO_ASAN_RUNTIME).isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("LD_PRELOAD", TALMO_ASAN_RUNTIME);
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
            host.setProcessEnvironment(env);
        }
        host.setProgram(QStringLiteral(TALMO_SYSTEM_PYTHON));
        host.setArguments(QStringList{QStringLiteral(TALMO_SOURCE_DIR "/tests/hosts/pyqt_host.py"),
                                      QStringLiteral("--module"), QStringLiteral(TALMO_MODULE_PATH)}
                          + where);
        host.start();
        QVERIFY2(host.waitForFinished(300000), "the Python host did not finish");
        const QString out = QString::fromUtf8(host.readAllStandardOutput());
        const QString err = QString::fromUtf8(host.readAllStandardError());
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1\n%2\n%3").arg(host.exitCode()).arg(out, err)));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // Every round sees the orders the module shows its own host: nothing
        // of one round reaches the next.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lines[i], QStringLiteral("round %1: ").arg(i + 1) + expected);
        testdb::drop("second_host");
    }
};

QTEST_MAIN(TestSecondHost)
#include "test_second_host.moc"
