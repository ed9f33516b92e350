// A connection a host opened with plain Qt SQL, made ready for the module's
// statements by db::adoptConnection, and left as the host had it by
// db::releaseConnection.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "support/testdb.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestHostConnection : public QObject {
    Q_OBJECT
    QString folder; // SQLite
    QString url;    // PostgreSQL

    // What a host that knows only Qt opens: on SQLite the main file with the
    // session schema attached, on PostgreSQL a login with no setting made.
    QSqlDatabase openAsAHost(const QString& name)
    {
        QSqlDatabase h;
        if (!folder.isEmpty()) {
            h = QSqlDatabase::addDatabase("QSQLITE", name);
            h.setDatabaseName(QDir(folder).filePath("main.sqlite"));
            if (!h.open())
                return {};
            QSqlQuery q(h);
            q.prepare("ATTACH DATABASE ? AS talmo");
            q.addBindValue(QDir(folder).filePath("talmo.sqlite"));
            if (!q.exec())
                return {};
        } else {
            const QUrl u(url);
            h = QSqlDatabase::addDatabase("QPSQL", name);
            h.setHostName(u.host());
            h.setPort(u.port(5432));
            h.setDatabaseName(u.path().mid(1));
            h.setUserName(u.userName());
            h.setPassword(u.password());
            if (!h.open())
                return {};
        }
        return h;
    }

    static QString error(QSqlDatabase h, const QString& sql)
    {
        QSqlQuery q(h);
        return q.exec(sql) ? QString() : q.lastError().text();
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QSqlDatabase db = testdb::create("hc", true);
        const QStringList where = testdb::locationArgs("hc");
        (where.first() == "--sqlite" ? folder : url) = where.last();
        db::execute(db, "INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES ('x', 'y', 1)");
    }
    void cleanupTestCase()
    {
        QSqlDatabase::removeDatabase("host");
        testdb::drop("hc");
    }

    void readyForTheModuleAndBackAgain()
    {
        {
            QSqlDatabase h = openAsAHost("host");
            QVERIFY(h.isOpen());
            if (!folder.isEmpty())
                QVERIFY(error(h, "SELECT talmo_usuario()").contains("no such function"));
            db::adoptConnection(h);
            db::adoptConnection(h); // a second call changes nothing
            QVERIFY(!db::locationOf(h).isEmpty());
            // Every schema, and the functions the module's statements call.
            QCOMPARE(error(h, "SELECT COUNT(*) FROM talmo_pec.recebimento_gado"), QString());
            QCOMPARE(error(h, "SELECT talmo_get_empresa(), talmo_usuario(), talmo_so_numero('a1b2')"), QString());
            QCOMPARE(db::selectValue(h, "SELECT talmo_so_numero('a1b2')").toString(), QString("12"));
            db::setSessionUser(h, "gerente");
            db::setSessionCompany(h, 7);
            QCOMPARE(db::sessionCompany(h), 7);
            // The module's second connection reaches the same database.
            {
                QSqlDatabase sibling = db::openSibling(h, "host_sibling");
                QCOMPARE(
                    db::selectValue(sibling, "SELECT c_value FROM talmo.talmo_session WHERE name = 'x'").toString(),
                    QString("y"));
                QCOMPARE(db::sessionCompany(sibling), 7);
                if (!folder.isEmpty())
                    QCOMPARE(db::sessionUser(sibling), QString("GERENTE"));
            }
            db::closeConnection("host_sibling");

            db::releaseConnection(h);
            QVERIFY(db::locationOf(h).isEmpty());
            // The functions stay (their code stays in memory with them) and
            // answer for a session nobody set up any more.
            QCOMPARE(error(h, "SELECT talmo_so_numero('a1b2')"), QString());
            if (!folder.isEmpty()) {
                QCOMPARE(db::selectValue(h, "SELECT upper('ção')").toString(), QString("ÇÃO"));
                QCOMPARE(db::sessionUser(h), QString());
                QCOMPARE(db::sessionCompany(h), 0);
            }
            h.close();
        }
        QSqlDatabase::removeDatabase("host");
    }

    // SQLite attaches no file inside a transaction: the call says what is
    // missing and leaves the connection as it was.
    void openTransactionWithSchemasToAttach()
    {
        if (folder.isEmpty())
            QSKIP("SQLite only: the server has every schema in one database");
        {
            QSqlDatabase h = openAsAHost("host");
            QVERIFY(h.transaction());
            try {
                db::adoptConnection(h);
                QFAIL("attached inside a transaction");
            } catch (const db::Error& e) {
                QVERIFY2(QString(e.what()).contains("talmo_pec"), e.what());
            }
            QVERIFY(db::locationOf(h).isEmpty());
            QVERIFY(db::inTransaction(h));
            QVERIFY(h.rollback());
            db::adoptConnection(h);
            QCOMPARE(error(h, "SELECT COUNT(*) FROM talmo_pec.recebimento_gado"), QString());
            db::releaseConnection(h);
            h.close();
        }
        QSqlDatabase::removeDatabase("host");
    }
};

QTEST_MAIN(TestHostConnection)
#include "test_host_connection.moc"
