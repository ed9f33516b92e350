// talmo-integra, the program a plant schedules: its lines, its exit status,
// and what it leaves in the database.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "support/httpserver.h"
#include "support/testdb.h"
#include "test_integra_fixture.h"

#include <QProcess>
#include <QtTest>

// Each case runs the real talmo-integra binary as a child process against a database this class
// also holds open, while a local HTTP server plays the remote APIs. A case can therefore compare
// four things: the printed lines, the exit status, the requests that arrived and the rows that
// were committed. init() empties the request list and the log before every case and every data
// row, but the fixtures from initTestCase() stay. A case that alters those must put them back
// itself, which the scope guards do.
class TestIntegraTool : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Stands behind both APIs registered in initTestCase(), so requestCount() adds up webhook
    // posts and cloud calls alike. roda() blocks this thread without running its event loop, so
    // the server must be able to answer without that loop.
    testhttp::Server srv;
    // The accepting answer: result 1, where the refusals below use 0. Its status text comes back
    // in the program's output, after "Executada: " or "Resolvido: ".
    const QByteArray okApi = R"({"result":1,"status":"Recebimento integrado"})";

    // The defaults describe a run that gave no usable result: -1 matches none of the statuses the
    // cases expect (0, 1 or 2), so a timeout or crash can't pass for an expected failure.
    struct Saida {
        int codigo = -1;
        QStringList linhas;
        QString erro;
    };

    // Runs the program once to its end, placing the arguments that locate the test database before
    // those of the case. If it doesn't start or takes over 60 seconds, the default Saida comes
    // back, and destroying the QProcess kills a child still running.
    Saida roda(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-integra"), testdb::locationArgs("integra_tool") + args);
        if (!p.waitForFinished(60000))
            return {};
        Saida s;
        // exitCode() means something only after a normal exit, so a crash is reported as -1.
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Output ending in a newline would otherwise yield an extra empty last entry; "a\n" must
        // count as one line, since cases compare whole lists.
        s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        s.erro = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    // Makes the database refuse (or take again) every new log row.
    void recusaLog(bool recusa)
    {
        // SQLite keeps the action inside the trigger. The schema goes on the trigger's name and
        // not on the table, because a trigger lives in the same attached database as its table.
        if (db::isSqlite(db)) {
            db::execute(db,
                        recusa ? "CREATE TRIGGER talmo_mat.tg_recusa_log BEFORE INSERT ON integracao_log "
                                 "BEGIN SELECT RAISE(ABORT, 'log recusado pelo teste'); END"
                               : "DROP TRIGGER talmo_mat.tg_recusa_log");
            return;
        }
        if (recusa) {
            // PostgreSQL triggers call a function, so the function has to exist first. Both
            // branches raise the same text, which lets the cases look for one message whatever the
            // database.
            db::execute(db,
                        "CREATE FUNCTION talmo_mat.recusa_log() RETURNS trigger LANGUAGE plpgsql AS $$ "
                        "BEGIN RAISE EXCEPTION 'log recusado pelo teste'; END $$");
            db::execute(db,
                        "CREATE TRIGGER tg_recusa_log BEFORE INSERT ON talmo_mat.integracao_log "
                        "FOR EACH ROW EXECUTE FUNCTION talmo_mat.recusa_log()");
        } else {
            // The reverse of the creation order: PostgreSQL refuses to drop a function that a
            // trigger still depends on.
            db::execute(db, "DROP TRIGGER tg_recusa_log ON talmo_mat.integracao_log");
            db::execute(db, "DROP FUNCTION talmo_mat.recusa_log()");
        }
    }

    // Queues an operation straight into the log, without running the program, so a case can pick
    // its resource, text and period. The returned id is the number the program prints in its
    // "resolver <id> ..." line.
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
        // The name has to be the one roda() passes to locationArgs(), or the program and the test
        // would look at different databases.
        db = testdb::create("integra_tool");
        fx::base(db);
        fx::api(db, 1, "BrevantoWebhooks", srv.baseUrl() + "/hooks");
        fx::recurso(db, 1, 1, "RecebimentoAnimais", "recebimento-animais");
        fx::api(db, 2, "BREVANTOAPI", QStringLiteral("http://127.0.0.1:%1").arg(srv.port()));
        fx::recurso(db, 11, 2, "Recebimento", "/api/recebimento");
        fx::recurso(db, 12, 2, "EscalaAbate", "/api/escala-abate");
        // 5000 is the number given on the command line; 88011 is the one sent to the API as
        // id_ordem_compra_gado.
        fx::ordem(db, 5000, 88011);
        fx::recebimento(db, 501, 5000);
        fx::ordem(db, 1000);
        // With a single note on order 1000, a webhook run makes one post. escritoresParalelos()
        // adds a second note and gets two posts per run.
        fx::nota(db, 1, 1000);
    }
    void cleanupTestCase()
    {
        // Lets go of this object's handle first, so that the database is not dropped with a
        // connection to it still held here.
        db = QSqlDatabase();
        testdb::drop("integra_tool");
    }
    void init()
    {
        srv.clear();
        db::execute(db, "DELETE FROM talmo_mat.integracao_log");
    }

    // Rows are read through this class's own connection, not the child's, so they show up only
    // once the program has committed them.
    void recebimento()
    {
        srv.setDefaultReply(testhttp::Reply::json(okApi));
        Saida s = roda({"recebimento", "5000", "--operacao", "insere"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, QStringList{"recebimento 5000 insere: Executada: Recebimento integrado"});
        QCOMPARE(fx::logs(db).size(), 1); // committed

        // A refusal rolls the operation back; its log row stays as a record
        // (not pending) that says so.
        srv.setDefaultReply(testhttp::Reply::json(R"({"result":0,"status":"Ordem inexistente"})"));
        s = roda({"recebimento", "5000", "--operacao", "exclui"});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.linhas, QStringList{"recebimento 5000 exclui: Falha: Ordem inexistente"});
        const auto rows = fx::logs(db);
        // The accepted run's row is still there, so the refusal is the second one, rows[1].
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].situacao, QString("Falha na Execução"));
        QCOMPARE(rows[1].resolve.toInt(), 0);
        QVERIFY(rows[1].mensagem.contains("operação revertida"));
        // The deletion sends nothing but the order's external number, 88011 rather than 5000.
        QCOMPARE(srv.requests().last().body, QByteArray(R"({"id_ordem_compra_gado":88011})"));
    }

    // On success the line shows the reply's status, "OK", and not its message. The 503 body isn't
    // valid JSON, and its raw text is then what follows "Falha: ".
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
    // recorded, once each, each settling its own row.
    void resolver()
    {
        srv.setDefaultReply(testhttp::Reply::json(okApi));
        // The oldest row belongs to another resource than the next two, so the expected order can
        // only come from the log and not from grouping by resource.
        const qint64 a = offline(12, "excluirEscalaAbate (Data Abate)", "20/01/2026", 3);
        const qint64 b = offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 3);
        // Same resource, text and period as the row before: duplicates are not merged, and each
        // one costs a request and gets its own output line.
        const qint64 c = offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 3);
        offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 4); // another period
        Saida s = roda({"resolver", "--contingencia", "3"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(
            s.linhas,
            QStringList({QStringLiteral(
                             "resolver %1 excluirEscalaAbate (Data Abate) 20/01/2026: Resolvido: Recebimento integrado")
                             .arg(a),
                         QStringLiteral(
                             "resolver %1 enviarRecebimento (Ordem Compra Gado) 5000: Resolvido: Recebimento integrado")
                             .arg(b),
                         QStringLiteral(
                             "resolver %1 enviarRecebimento (Ordem Compra Gado) 5000: Resolvido: Recebimento integrado")
                             .arg(c)}));
        const auto reqs = srv.requests();
        QCOMPARE(reqs.size(), 3);
        // The key stored as 20/01/2026 is sent as an ISO-style date with a midnight time.
        QCOMPARE(reqs[0].method + ' ' + reqs[0].body, QByteArray(R"(POST {"data_abate":"2026-01-20 00:00:00"})"));
        QCOMPARE(reqs[1].method + ' ' + reqs[1].path, QByteArray("PUT /api/recebimento"));
        QCOMPARE(reqs[2].method + ' ' + reqs[2].path, QByteArray("PUT /api/recebimento"));

        // The second run finds the three rows settled and sends nothing, so the count stays at 3.
        // The row of period 4 is still queued but doesn't count as work for period 3.
        s = roda({"resolver", "--contingencia", "3"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.linhas, QStringList{"resolver contingencia 3: Nada a reenviar"});
        QCOMPARE(srv.requestCount(), 3);
    }

    // Closed, reopened and closed again while the line was offline: the
    // drain replays every operation of the order in its order, so the API
    // ends with the state the plant has. A re-run settles the rows queued up
    // to the one it re-runs, never a later one.
    void resolverReplaysEachOperation_data()
    {
        // Pairs the operations recorded offline with the HTTP methods expected on replay: insere
        // becomes PUT and exclui becomes POST.
        QTest::addColumn<QStringList>("operacoes");
        QTest::addColumn<QByteArrayList>("metodos");
        QTest::newRow("fecha, reabre, fecha")
            << QStringList{"insere", "exclui", "insere"} << QByteArrayList{"PUT", "POST", "PUT"};
        QTest::newRow("reabre, fecha") << QStringList{"exclui", "insere"} << QByteArrayList{"POST", "PUT"};
        QTest::newRow("fecha, reabre") << QStringList{"insere", "exclui"} << QByteArrayList{"PUT", "POST"};
        QTest::newRow("fecha, reabre, fecha, reabre")
            << QStringList{"insere", "exclui", "insere", "exclui"} << QByteArrayList{"PUT", "POST", "PUT", "POST"};
    }
    void resolverReplaysEachOperation()
    {
        QFETCH(QStringList, operacoes);
        QFETCH(QByteArrayList, metodos);
        // Mode 1 together with a period that has no end date puts the line offline, so the runs
        // below record their operation instead of sending it.
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 1");
        fx::insert(db, "talmo_pcp.brevantoapi_contingencia",
                   {{"id_brevantoapi_contingencia", 7}, {"id_linha_producao", 10}});
        // A failing QCOMPARE returns from the function at once. Without the guard the line would
        // stay offline and break the cases that follow.
        auto volta = qScopeGuard([&] {
            db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 0");
            db::execute(db, "DELETE FROM talmo_pcp.brevantoapi_contingencia");
        });
        for (const QString& op : operacoes)
            QCOMPARE(roda({"recebimento", "5000", "--operacao", op}).codigo, 0);
        QCOMPARE(srv.requestCount(), 0); // offline: only recorded
        // Ends the period and then puts the line back online, so the drain really sends.
        db::execute(db, "UPDATE talmo_pcp.brevantoapi_contingencia SET data_fim = :d",
                    {{"d", QDateTime::currentDateTime()}});
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 0");

        srv.setDefaultReply(testhttp::Reply::json(okApi));
        const Saida s = roda({"resolver", "--contingencia", "7"});
        QCOMPARE(s.codigo, 0);
        // Draining one period prints a line per operation and no closing summary, unlike
        // --pendentes.
        QCOMPARE(s.linhas.size(), operacoes.size());
        for (const QString& l : s.linhas)
            QVERIFY2(l.endsWith(": Resolvido: Recebimento integrado"), qPrintable(l));
        QByteArrayList enviados;
        for (const auto& r : srv.requests())
            enviados << r.method;
        // Compares order as well as number: insere, exclui, insere must arrive as PUT, POST, PUT.
        // Sending just the final state would give a single PUT.
        QCOMPARE(enviados, metodos);
        // Every recorded operation is settled by its own re-run.
        for (const fx::Log& l : fx::logs(db)) {
            // The re-runs write log rows too, and this picks out the queued originals. Each must
            // point to a row with a higher id, one logged after it; an unset idResolve reads as 0
            // and fails.
            if (l.situacao == "Offline") {
                QCOMPARE(l.resolve.toInt(), 0);
                QVERIFY(l.idResolve.toLongLong() > l.id);
            }
        }
        QCOMPARE(roda({"resolver", "--contingencia", "7"}).linhas,
                 QStringList{"resolver contingencia 7: Nada a reenviar"});
    }

    // The scheduled drain: every queued offline operation of every period,
    // oldest first; a failed online exchange beside them is a record and is
    // never resent; anything left unsent makes the run fail.
    void resolverPendentes()
    {
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 1");
        fx::insert(db, "talmo_pcp.brevantoapi_contingencia",
                   {{"id_brevantoapi_contingencia", 8}, {"id_linha_producao", 10}});
        auto volta = qScopeGuard([&] {
            db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 0");
            db::execute(db, "DELETE FROM talmo_pcp.brevantoapi_contingencia");
        });
        for (const QString& op : {QStringLiteral("insere"), QStringLiteral("exclui"), QStringLiteral("insere")})
            QCOMPARE(roda({"recebimento", "5000", "--operacao", op}).codigo, 0);
        // Recorded last and under period 9, so it must come out fourth, at linhas[3], after the
        // three operations of period 8.
        const qint64 outroPeriodo = offline(12, "excluirEscalaAbate (Data Abate)", "20/01/2026", 9);
        db::execute(db, "UPDATE talmo_pcp.brevantoapi_contingencia SET data_fim = :d",
                    {{"d", QDateTime::currentDateTime()}});
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 0");

        // Online, refused: rolled back, recorded.
        srv.setDefaultReply(testhttp::Reply::json(R"({"result":0,"status":"Ordem inexistente"})"));
        QCOMPARE(roda({"recebimento", "5000", "--operacao", "insere"}).codigo, 1);
        // Forgets the refused request, so that the list checked below holds nothing but resends.
        srv.clear();

        srv.setDefaultReply(testhttp::Reply::json(okApi));
        Saida s = roda({"resolver", "--pendentes"});
        QCOMPARE(s.codigo, 0);
        // Three operations from period 8, one from period 9 and the closing summary.
        QCOMPARE(s.linhas.size(), 5);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(s.linhas[i].endsWith(": Resolvido: Recebimento integrado"), qPrintable(s.linhas[i]));
        QVERIFY(s.linhas[3].startsWith(QStringLiteral("resolver %1 excluirEscalaAbate").arg(outroPeriodo)));
        QCOMPARE(s.linhas[4], QString("resolver pendentes: Concluído: 4 na fila, 0 sem envio"));
        QByteArrayList enviados;
        for (const auto& r : srv.requests())
            enviados << r.method + ' ' + r.path;
        QCOMPARE(enviados,
                 (QByteArrayList{"PUT /api/recebimento", "POST /api/recebimento", "PUT /api/recebimento",
                                 "POST /api/escala-abate"}));
        int falhas = 0;
        for (const fx::Log& l : fx::logs(db)) {
            if (l.situacao == "Falha na Execução") {
                ++falhas;
                QCOMPARE(l.resolve.toInt(), 0);
                QVERIFY(l.idResolve.isNull());
            }
        }
        // Proves the loop did meet the refused record, whose checks would otherwise be skipped
        // unnoticed.
        QCOMPARE(falhas, 1);
        QCOMPARE(roda({"resolver", "--pendentes"}).linhas, QStringList{"resolver pendentes: Nada a reenviar"});

        // A resend the API refuses stays queued: the run says so and fails.
        const qint64 fila = offline(11, "enviarRecebimento (Ordem Compra Gado)", "5000", 8);
        srv.setDefaultReply(testhttp::Reply::json("indisponível", 503));
        s = roda({"resolver", "--pendentes"});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.linhas.size(), 2);
        QVERIFY2(s.linhas[0].startsWith(QStringLiteral("resolver %1 enviarRecebimento").arg(fila)),
                 qPrintable(s.linhas[0]));
        QCOMPARE(s.linhas[1], QString("resolver pendentes: Pendências: 1 na fila, 1 sem envio"));
        // Naming both selections at once is a usage error, status 2, as opposed to the 1 of a run
        // that left something unsent.
        QCOMPARE(roda({"resolver", "--pendentes", "--contingencia", "8"}).codigo, 2);
        db::execute(db, "DELETE FROM talmo_mat.integracao_log WHERE id_integracao_log = :id", {{"id", fila}});
    }

    // Several programs writing one embedded folder at once wait for each
    // other instead of losing log rows: every post delivered is logged.
    void escritoresParalelos()
    {
        // A second note makes every run post twice, so 12 runs should give 24 posts and 24 log
        // rows.
        fx::nota(db, 2, 1000, 4, 1101, 1235);
        auto semNota = qScopeGuard(
            [&] { db::execute(db, "DELETE FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = 2"); });
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK","message":"recebido"})"));
        const int n = 12;
        // QProcess can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QProcess>> ps;
        // start() doesn't wait for the child to end, so all twelve are launched before the first
        // wait and compete for the database.
        for (int i = 0; i < n; ++i) {
            ps.push_back(std::make_unique<QProcess>());
            ps.back()->start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-integra"),
                             testdb::locationArgs("integra_tool")
                                 + QStringList{"webhook", "1000", "--operacao", i % 2 ? "I" : "D"});
        }
        int falhas = 0;
        for (auto& p : ps) {
            // Twice the limit of roda(), since a writer may spend time waiting for the others.
            QVERIFY(p->waitForFinished(120000));
            // Failures are counted and printed instead of ending the case at the first, so the log
            // shows the output of every run that failed.
            if (p->exitCode() != 0) {
                ++falhas;
                qWarning() << p->readAllStandardOutput() << p->readAllStandardError();
            }
        }
        QCOMPARE(falhas, 0);
        QCOMPARE(srv.requestCount(), 2 * n);
        QCOMPARE(fx::logs(db).size(), 2 * n);
    }

    // A log row the database refuses is never passed over in silence: the
    // program says why and exits non-zero, while the post it made stays
    // made.
    void logRecusado()
    {
        recusaLog(true);
        // The trigger would otherwise outlive the case and make every later log insert fail.
        auto volta = qScopeGuard([&] { recusaLog(false); });
        srv.setDefaultReply(testhttp::Reply::json(R"({"status":"OK","message":"recebido"})"));
        const Saida s = roda({"webhook", "1000", "--operacao", "I"});
        QCOMPARE(s.codigo, 1);
        // The message may come on either stream, but the database's own reason, checked next, must
        // come with it.
        QVERIFY2(s.erro.contains("Não foi possível gravar o log de integração")
                     || s.linhas.join(' ').contains("Não foi possível gravar o log de integração"),
                 qPrintable(s.erro + s.linhas.join('\n')));
        QVERIFY2((s.erro + s.linhas.join(' ')).contains("log recusado pelo teste"), qPrintable(s.erro));
        QVERIFY(!(s.erro + s.linhas.join(' ')).contains("não existe"));
        // The post went out once and was not repeated because its log row failed; no row is left
        // behind.
        QCOMPARE(srv.requestCount(), 1);
        QCOMPARE(fx::logs(db).size(), 0);
    }

    // The record of a refused cloud exchange that the database does not take
    // is told on its own; the refusal stays what the operation reports.
    void registroDaRecusaRecusado()
    {
        recusaLog(true);
        auto volta = qScopeGuard([&] { recusaLog(false); });
        srv.setDefaultReply(testhttp::Reply::json(R"({"result":0,"status":"Ordem inexistente"})"));
        const Saida s = roda({"recebimento", "5000", "--operacao", "insere"});
        QCOMPARE(s.codigo, 1);
        // Standard output carries the API's refusal alone. The log failure has to appear on the
        // error stream, so it can't replace the operation's result.
        QCOMPARE(s.linhas, QStringList{"recebimento 5000 insere: Falha: Ordem inexistente"});
        QVERIFY2(s.erro.contains("Não foi possível gravar o log de integração")
                     && s.erro.contains("log recusado pelo teste"),
                 qPrintable(s.erro));
        QCOMPARE(srv.requestCount(), 1);
    }

    // Status 2 marks a run that could not begin: an unknown operation, an unknown command or a
    // database that can't be opened. Status 1 is kept for operations that failed.
    void usoInvalido()
    {
        QCOMPARE(roda({"recebimento", "5000", "--operacao", "X"}).codigo, 2);
        QCOMPARE(roda({"desconhecido"}).codigo, 2);
        // Started by hand because roda() would add the location of the working test database.
        QProcess p;
        p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-integra"),
                {"--sqlite", "/nao/existe", "webhook", "1", "--operacao", "I"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
    }
};

// Needs no display, as it creates a QCoreApplication. The .moc include below is required because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestIntegraTool)
#include "test_integra_tool.moc"
