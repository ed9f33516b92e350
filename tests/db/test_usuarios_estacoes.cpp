// Two workstations that create or reset the same user at the same moment
// (two supervisors granting the typed-weight authorisation, two test runs
// on one server) both succeed: on the server a user is a role, and the
// server refuses a second concurrent change of one role instead of waiting.
// Real processes, each with its own connection, started at once.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "support/estacoes.h"
#include "support/testdb.h"

#include <QApplication>
#include <QJsonObject>
#include <QtTest>

namespace {

const QString kUsuario = QStringLiteral("corrida_estacoes");

int estacao()
{
    const QStringList args = estacoes::argumentos();
    QSqlDatabase db;
    try {
        db = args.value(0) == "--postgres" ? db::openPostgres(args.value(1), "estacao")
                                           : db::openSqlite(args.value(1), "estacao");
    } catch (const std::exception& e) {
        estacoes::responde({{"erro", QString::fromUtf8(e.what())}});
        return 1;
    }
    QMap<QString, estacoes::Comando> c;
    // "cria NAME PASSWORD TIMES": the user created (then its password reset)
    // that many times in a row.
    c["cria"] = [db](const QStringList& a) {
        const int vezes = a.value(2).toInt();
        for (int i = 0; i < vezes; ++i)
            routines::createUser(db, a.value(0), a.value(1));
        estacoes::responde({{"ok", true}});
    };
    return estacoes::roda(c);
}

} // namespace

class TestUsuariosEstacoes : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("usuarios_estacoes");
    }
    void cleanupTestCase()
    {
        if (db.isValid())
            routines::dropUser(db, kUsuario);
        db = QSqlDatabase();
        testdb::drop("usuarios_estacoes");
    }

    void mesmoUsuarioAoMesmoTempo()
    {
        estacoes::Estacao a("a"), b("b");
        QVERIFY2(a.inicia(testdb::locationArgs("usuarios_estacoes")), qPrintable(a.erro()));
        QVERIFY2(b.inicia(testdb::locationArgs("usuarios_estacoes")), qPrintable(b.erro()));
        // Hashing the password is most of an embedded user's time.
        const QString vezes = testdb::isPostgres() ? QStringLiteral("30") : QStringLiteral("3");
        const QList<QJsonObject> r = estacoes::pedeATodas({&a, &b}, {"cria", kUsuario, "senha2027", vezes});
        for (int i = 0; i < r.size(); ++i)
            QVERIFY2(!r[i].contains("erro"),
                     qPrintable(r[i].value("erro").toString() + " / " + (i ? b : a).diagnostico()));
        // The user works with the password both set.
        QVERIFY(routines::verifyCredentials(db, kUsuario, "senha2027"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (estacoes::ehEstacao(argc, argv))
        return estacao();
    TestUsuariosEstacoes t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_usuarios_estacoes.moc"
