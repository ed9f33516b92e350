#include "db/core/connection.h"
#include "db/core/sql.h"
#include "support/modulehost.h"
#include "support/testdb.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QMessageBox>
#include <QToolButton>
#include <ctime>
#include <QtTest>

// The module through its exports, as a host drives it.
class TestModule : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("mod", true);
    }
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

    // The hand-over's language reaches the module's screens and Qt's own
    // buttons; LibExit takes both translations away from the host.
    void languageFromTheHandOverUntilLibExit()
    {
        ModuleHost host;
        host.dbSync(db, {{"LANGUAGE", "2"}});
        host.open(false);
        QWidget* w = ModuleHost::topLevel("F_RecebimentoGado");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Recepción de Ganado"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Sí"));
        host.libExit();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
        QCOMPARE(QCoreApplication::translate("TF_RecebimentoGado", "Recebimento do Gado"),
                 QString("Recebimento do Gado"));
    }

    // Every list opened non-modally is closed by LibExit, also after another
    // one was closed by the user.
    void libExitClosesEveryOpenList()
    {
        ModuleHost host;
        host.dbSync(db, {});
        host.open(false);
        host.open(false);
        QList<QWidget*> abertas = listas();
        QCOMPARE(abertas.size(), 2);
        abertas.first()->close();
        QTRY_COMPARE(listas().size(), 1);
        // The one left works: a search through its button lists the orders.
        QWidget* segunda = listas().first();
        QCOMPARE(segunda, abertas.last());
        auto* localiza = segunda->findChild<QToolButton*>("B_Localiza");
        QVERIFY(localiza);
        localiza->click();
        QVERIFY(segunda->findChild<QTableView*>("DBGrid1")->model()->rowCount() > 0);
        host.libExit();
        QVERIFY(listas().isEmpty());
        QVERIFY(!ModuleHost::topLevel("F_RecebimentoGado"));
    }

    // The server's clock moved by `desvio` (its statement time, found first
    // in the session's search path): the list opens only within three hours.
    void clockCheck_data()
    {
        QTest::addColumn<QString>("desvio");
        QTest::addColumn<bool>("abre");
        QTest::newRow("3 hours ahead") << "3 hours" << true;
        QTest::newRow("3 hours 1 second behind") << "-3 hours -1 second" << false;
        QTest::newRow("a day ahead") << "1 day" << false;
    }
    void clockCheck()
    {
        QFETCH(QString, desvio);
        QFETCH(bool, abre);
        if (!testdb::isPostgres())
            QSKIP("the embedded database reads this computer's own clock");
        const QString caminho = db::selectValue(db, "SHOW search_path").toString();
        db::execute(db,
                    "CREATE FUNCTION public.statement_timestamp() RETURNS timestamptz LANGUAGE sql STABLE AS "
                    "$$ SELECT pg_catalog.statement_timestamp() + interval '"
                        + desvio + "' $$");
        db::execute(db, "SET search_path = public, pg_catalog");
        auto volta = qScopeGuard([&] {
            db::execute(db, "SET search_path = " + caminho);
            db::execute(db, "DROP FUNCTION public.statement_timestamp()");
        });
        ModuleHost host;
        host.dbSync(db, {});
        QString aviso;
        bool listaMostrada = false;
        ModuleHost::whenModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                aviso = box->text();
            else
                listaMostrada = true;
            w->close();
        });
        host.open(true);
        QCOMPARE(listaMostrada, abre);
        QCOMPARE(aviso, abre ? QString() : QString("Data/hora do servidor é muito diferente do computador local."));
    }

    // The server keeps its own time zone, the host's session is left in it,
    // and the workstation is in another one: the clocks agree, the list
    // opens, and "tomorrow" is the workstation's tomorrow.
    void serverInAnotherTimeZone()
    {
        if (!testdb::isPostgres())
            QSKIP("the embedded database has no time zone of its own");
        const bool tinhaTz = qEnvironmentVariableIsSet("TZ");
        const QByteArray tz = qgetenv("TZ");
        // The workstation ten hours behind UTC, the server fourteen ahead:
        // the server's calendar is always one day ahead of the workstation's.
        qputenv("TZ", "<-10>10");
        tzset();
        db::execute(db, "SET TIME ZONE 'Etc/GMT-14'");
        auto volta = qScopeGuard([&] {
            db::execute(db, "SET TIME ZONE LOCAL");
            if (tinhaTz)
                qputenv("TZ", tz);
            else
                qunsetenv("TZ");
            tzset();
        });
        ModuleHost host;
        host.dbSync(db, {});
        QString aviso, data;
        bool listaMostrada = false;
        ModuleHost::whenModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                aviso = box->text();
            } else {
                listaMostrada = true;
                if (auto* e = w->findChild<QLineEdit*>("E_DataAbate"))
                    data = e->text();
            }
            w->close();
        });
        host.open(true);
        QCOMPARE(aviso, QString());
        QVERIFY(listaMostrada);
        QCOMPARE(data, QDate::currentDate().addDays(1).toString("dd/MM/yyyy"));
        QCOMPARE(db::selectValue(db, "SHOW timezone").toString(), QString("Etc/GMT-14"));
    }

private:
    static QList<QWidget*> listas()
    {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("F_RecebimentoGado") && w->isVisible())
                out << w;
        return out;
    }
};

QTEST_MAIN(TestModule)
#include "test_module.moc"
