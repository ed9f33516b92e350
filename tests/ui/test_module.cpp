#include "db/core/connection.h"
#include "db/core/sql.h"
#include "support/modulehost.h"
#include "support/testdb.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QMessageBox>
#include <QtTest>

// The module through its exports, as a host drives it.
class TestModule : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase() { db = testdb::create("mod", true); }
    void cleanupTestCase() { testdb::drop("mod"); }

    void foreignHandleRaisesOutOfDBSync()
    {
        ModuleHost host;
        try {
            host.dbSyncRaw("not_a_connection");
            QFAIL("DBSync accepted a foreign handle");
        } catch (const std::exception& e) {
            QCOMPARE(QString(e.what()), QString("Database handle owned by a different session"));
        }
    }

    void modalOpensListAndConsumesRows()
    {
        ModuleHost host;
        host.dbSync(db, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}});
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo.talmo_session").toInt(), 0);
        QString title;
        ModuleHost::whenModal([&](QWidget* w) {
            title = w->windowTitle();
            w->close();
        });
        host.open(true);
        QCOMPARE(title, QString("Recebimento do Gado"));
        QVERIFY(!ModuleHost::topLevel("F_RecebimentoGado")); // freed when the call returns
    }

    void nonModalStaysOpenUntilLibExit()
    {
        ModuleHost host;
        host.dbSync(db, {});
        host.open(false);
        QWidget* w = ModuleHost::topLevel("F_RecebimentoGado");
        QVERIFY(w && w->isVisible());
        // The demo plant has orders due tomorrow: that is what a user sees first.
        auto* grid = w->findChild<QTableView*>("DBGrid1");
        QVERIFY(grid && grid->model());
        QVERIFY(grid->model()->rowCount() > 0);
        auto* data = w->findChild<QLineEdit*>("E_DataAbate");
        QVERIFY(data);
        QCOMPARE(data->text(), QDate::currentDate().addDays(1).toString("dd/MM/yyyy"));
        if (qEnvironmentVariableIsSet("TALMO_TEST_SHOT"))
            w->grab().save(qEnvironmentVariable("TALMO_TEST_SHOT"));
        host.libExit();
        QVERIFY(!ModuleHost::topLevel("F_RecebimentoGado"));
    }

    void clockMismatchWarnsAndDoesNotOpen()
    {
        if (!testdb::isPostgres())
            QSKIP("the embedded database reads this computer's own clock");
        ModuleHost host;
        host.dbSync(db, {});
        // Moves the server session's clock far from the local one.
        const QString tz = QDateTime::currentDateTime().offsetFromUtc() >= 0 ? "-10" : "+10";
        db::execute(db, "SET TIME ZONE '" + tz + "'");
        QString text;
        bool listShown = false;
        ModuleHost::whenModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                text = box->text();
            else
                listShown = true;
            w->close();
        });
        host.open(true);
        db::execute(db, "SET TIME ZONE LOCAL");
        QCOMPARE(text, QString("Data/hora do servidor é muito diferente do computador local."));
        QVERIFY(!listShown);
    }
};

QTEST_MAIN(TestModule)
#include "test_module.moc"
