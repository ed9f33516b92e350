// talmo-integra, the program a plant schedules: its lines, its exit status,
// and what it leaves in the database.
#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "support/httpserver.h"
#include "support/testdb.h"
#include "test_integra_fixture.h"

#include <QProcess>
#include <QtTest>

class TestIntegraTool : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    testhttp::Server srv;
    const QByteArray okApi = R"({"result":1,"status":"Recebimento integrado"})";

    struct Saida {
        int codigo = -1;
        QStringList linhas;
        QString erro;
    };

    Saida roda(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-integra"), testdb::locationArgs("integra_tool") + args);
        if (!p.waitForFinished(60000))
            return {};
        Saida s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        s.erro = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    qint64 offline(qint64 recurso, const QString& identificador, const QString& chave, qint64 contingencia)
    {
        routines::LogEntry e;
        e.idIntegracaoRecurso = recurso;
        e.identificador = identificador;
        e.chave = chave;
        e.situacao = "Offline";
        e.idBrevantoApiContingencia = contingencia;
        return routines::inserirLog(db, e);
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("integra_tool");
        fx::base(db);
        fx::api(db, 1, "BrevantoWebhooks", srv.baseUrl() + "/hooks");
        fx::recurso(db, 1, 1, "RecebimentoAnimais", "recebimento-animais");
        fx::api(db, 2, "BREVANTOAPI", QStringLiteral("http://127.0.0.1:%1").arg(srv.port()));
        fx::recurso(db, 11, 2, "Recebimento", "/api/recebimento");
        fx::recurso(db, 12, 2, "EscalaAbate", "/api/escala-abate");
        fx::ordem(db, 5000, 88011);
        fx::recebimento(db, 501, 5000);
        fx::ordem(db, 1000);
        fx::nota(db, 1, 1000);
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("integra_tool");
    }
    void init()
    {
        srv.clear();
        db::execute(db, "DELETE FROM talmo_mat.integracao_log");
    }

    void recebimento()
    {
        srv.setDefaultReply(testhttp::Reply::json(okApi));
        Saida s = roda({"recebimento", "5000", "--operacao", "insere"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, QStringList{"recebimento 5000 insere: Executada: Recebimento integrado"});
        QCOMPARE(fx::logs(db).size(), 1); // committed

        // A refusal rolls the operation back, its log row with it.
        srv.setDefaultReply(testhttp::Reply::json(R"({"result":0,"status":"Ordem inexistente"})"));
        s = roda({"recebimento", "5000", "--operacao", "exclui"});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.linhas, QStringList{"recebimento 5000 exclui: Falha: Ordem inexistente"});
        QCOMPARE(fx::logs(db).size(), 1);
        QCOMPARE(srv.requests().last().body, QByteArray(R"({"id_ordem_compra_gado":88011})"));
    }

    void webhook()
    {
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK","message":"recebido"})"));
        Saida s = roda({"webhook", "1000", "--operacao", "D"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, QStringList{"webhook 1000 D: OK"});

        srv.setDefaultReply(testhttp::Reply::json("indisponível", 503));
        s = roda({"webhook", "1000", "--operacao", "I"});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.linhas, QStringList{"webhook 1000 I: Falha: indisponível"});
        // The webhook's log outlives the rollback.
        const auto rows = fx::logs(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].situacao, QString("Integração Pendente (Servidor)"));
    }

    // The offline operations of a period are re-run in the order they were
    // recorded, once each.
    void resolver()
    {
        srv.setDefaultReply(testhttp::Reply::json(okApi));
        const qint64 a = offline(12, "excluirEscalaAbate (Data Abate)", "20/01/2026", 3);
        const qint64 b = offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 3);
        const qint64 c = offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 3);
        offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 4); // another period
        Saida s = roda({"resolver", "--contingencia", "3"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas,
                 QStringList({QStringLiteral("resolver %1 excluirEscalaAbate (Data Abate) 20/01/2026: Resolvido: Recebimento integrado").arg(a),
                              QStringLiteral("resolver %1 enviarRecebimento (Ordem Compra Gado) 5000: Resolvido: Recebimento integrado").arg(b),
                              QStringLiteral("resolver %1 enviarRecebimento (Ordem Compra Gado) 5000: Resolvido anteriormente").arg(c)}));
        const auto reqs = srv.requests();
        QCOMPARE(reqs.size(), 2);
        QCOMPARE(reqs[0].method + ' ' + reqs[0].body, QByteArray(R"(POST {"data_abate":"2026-01-20 00:00:00"})"));
        QCOMPARE(reqs[1].method + ' ' + reqs[1].path, QByteArray("PUT /api/recebimento"));

        s = roda({"resolver", "--contingencia", "3"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, QStringList{"resolver contingencia 3: Nada a reenviar"});
        QCOMPARE(srv.requestCount(), 2);
    }

    void usoInvalido()
    {
        QCOMPARE(roda({"recebimento", "5000", "--operacao", "X"}).codigo, 2);
        QCOMPARE(roda({"desconhecido"}).codigo, 2);
        QProcess p;
        p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-integra"), {"--sqlite", "/nao/existe", "webhook", "1", "--operacao", "I"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestIntegraTool)
#include "test_integra_tool.moc"
