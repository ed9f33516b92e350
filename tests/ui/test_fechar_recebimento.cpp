// Closing and reopening an order's receiving against real peers on
// 127.0.0.1: the outside ERP's resource, the cloud API and the webhook, in
// one transaction that is rolled back whole when any of them fails.
#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "db/test_integra_fixture.h"
#include "integration/brevantoapi.h"
#include "integration/logging.h"
#include "integration/requisicao.h"
#include "receiving/fecharrecebimento.h"
#include "receiving/integracoesrecebimento.h"
#include "db/dataset/dataset.h"
#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/messages.h"
#include "support/httpserver.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Gets the text by rethrowing and letting the type choose the handler. Handlers are tried in
// order, so the two project types stand before std::exception, which would take them first if they
// derive from it. The pointer must not be null, and an exception of another kind passes through to
// the caller.
QString textoDe(std::exception_ptr p)
{
    try {
        std::rethrow_exception(p);
    } catch (const db::Error& e) {
        return e.message();
    } catch (const integracao::Erro& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

const QByteArray kOk = R"({"result":1,"status":"OK","message":"recebido"})"; // what both peers accept

} // namespace

class TestFecharRecebimento : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    testhttp::Server srv;
    std::vector<bool> modos; // what the screen was told, in order
    QStringList erros;       // what reached the error dialog
    QMessageBox::StandardButton resposta = QMessageBox::Yes;
    QTemporaryDir configuracao; // the workstation's settings and state folder

    bool fechar(qint64 ordem, bool fecha)
    {
        tBrevantoApi api(db);
        TFecharRecebimento f(db, api);
        f.setAplicaModo([this](bool fechado) { modos.push_back(fechado); });
        return f.Executa(ordem, fecha);
    }
    int fechados(qint64 ordem)
    {
        return int(db::selectValue(db,
                                   "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o "
                                   "AND data_fechamento IS NOT NULL",
                                   {{"o", ordem}})
                       .toLongLong());
    }
    int pedidos(const QByteArray& trecho) const
    {
        int n = 0;
        for (const auto& r : srv.requests())
            n += r.path.contains(trecho) ? 1 : 0;
        return n;
    }
    QList<fx::Log> linhasDe(qint64 recurso)
    {
        db::settleTransactions();
        QList<fx::Log> out;
        for (const fx::Log& l : fx::logs(db))
            if (l.recurso == recurso)
                out << l;
        return out;
    }
    QStringList situacoes(qint64 recurso)
    {
        QStringList out;
        db::settleTransactions(); // the webhook's rows wait for the end of the session's transaction
        for (const fx::Log& l : fx::logs(db))
            if (l.recurso == recurso)
                out << l.situacao;
        return out;
    }
    QStringList mensagens(msg::Kind kind) const
    {
        QStringList out;
        for (const msg::Shown& s : msg::log())
            if (s.kind == kind)
                out << s.text;
        return out;
    }

private slots:
    void initTestCase()
    {
        // The webhook's deadline and silence limit, scaled down from two
        // minutes; the log file on, in a folder of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
        {
            QSettings ini(QSettings::IniFormat, QSettings::UserScope, "talmo", "recebimento");
            ini.setValue("integracao-BREVANTOWEBHOOKS/prazo_ms", 700);
            ini.setValue("integracao-BREVANTOWEBHOOKS/leitura_ms", 400);
            ini.setValue("diagnostico/arquivo", true);
        }
        qputenv("XDG_STATE_HOME", configuracao.filePath("estado").toLocal8Bit());
        diagnostico::instala();
        TALMO_REQUIRE_DATABASE();
        db = telas::anexaSessao("fechar_recebimento", "ana");

        fx::base(db);
        fx::api(db, 1, "BrevantoWebhooks", srv.baseUrl() + "/hooks");
        fx::recurso(db, 1, 1, "RecebimentoAnimais", "recebimento-animais");
        fx::api(db, 2, "BREVANTOAPI", srv.baseUrl());
        fx::recurso(db, 11, 2, "Recebimento", "/api/recebimento");
        fx::api(db, 3, "PROTHEUS", "http://127.0.0.1:1");
        fx::recurso(db, 21, 3, "RECEBIMENTOANIMAIS", "TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS");

        // Order 7000: 10 bulls and 6 cows ordered; 10 and 5 received on two
        // trucks; 10 and 5 invoiced.
        fx::ordem(db, 7000, 99);
        fx::insert(db, "talmo_pec.item_ordem_compra_gado",
                   {{"id_item_ordem_compra_gado", 1},
                    {"id_ordem_compra_gado", 7000},
                    {"id_especie_gado", 1},
                    {"quantidade", 10}});
        fx::insert(db, "talmo_pec.item_ordem_compra_gado",
                   {{"id_item_ordem_compra_gado", 2},
                    {"id_ordem_compra_gado", 7000},
                    {"id_especie_gado", 2},
                    {"quantidade", 6}});
        fx::recebimento(db, 702, 7000);
        fx::recebimento(db, 701, 7000);
        fx::itemRecebimento(db, 7011, 701, 1, 10);
        fx::itemRecebimento(db, 7021, 702, 2, 5);
        fx::nota(db, 71, 7000);
        fx::itemNota(db, 711, 71, 1, 10, "15000.00");
        fx::itemNota(db, 712, 71, 2, 5, "5000.00");
        // Order 7100: received, no invoice.
        fx::ordem(db, 7100, 98);
        fx::recebimento(db, 710, 7100);

        session::setErrorHandler([this](std::exception_ptr e) { erros << textoDe(e); });
        msg::setScript(
            [this](const msg::Shown& s) { return s.kind == msg::Kind::Confirmation ? resposta : QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        msg::clearScript();
        session::setErrorHandler({});
        db = QSqlDatabase();
        telas::largaSessao("fechar_recebimento");
    }
    void init()
    {
        db::execute(db,
                    "UPDATE talmo_pec.recebimento_gado SET data_fechamento = NULL, usuario_fechamento = NULL, "
                    "id_recebimento_gado_integra = NULL");
        db::execute(db,
                    "UPDATE talmo_pcp.linha_producao SET utiliza_integ_api_brevanto = 1, modo_operacao_integracao = 0");
        db::execute(db,
                    "UPDATE talmo_mat.integracao_recurso SET stored_procedure = "
                    "'TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS' WHERE id_integracao_recurso = 21");
        db::execute(db, "DELETE FROM talmo_pec.lote_abate");
        db::execute(db, "DELETE FROM talmo_mat.integracao_log");
        srv.clear();
        srv.setDefaultReply(testhttp::Reply::json(kOk));
        integracao::setTemposLimite({});
        msg::clearLog();
        modos.clear();
        erros.clear();
        resposta = QMessageBox::Yes;
    }
    void cleanup() { QVERIFY(!db::inTransaction(db)); } // nothing is ever left open

    void fechaComTodasAsIntegracoes()
    {
        QVERIFY(fechar(7000, true));
        QCOMPARE(fechados(7000), 2);
        // The screen is told once and not switched back.
        QCOMPARE(modos, std::vector<bool>{true});
        QVERIFY(erros.isEmpty());

        // The question carries the head count, read from the database.
        const QStringList perguntas = mensagens(msg::Kind::Confirmation);
        QCOMPARE(perguntas.size(), 1);
        QVERIFY(perguntas[0].startsWith("Confirma o Fechamento do Recebimento Gado?\n\n"));
        QVERIFY(perguntas[0].contains("Machos: comprado 10, recebido 10, faturado 10\n"));
        // A line is marked when its three numbers are not all equal: 6, 5, 5 gets the mark, while
        // 10, 10, 10 above does not. The total of 16, 15, 15 is marked for the same missing cow.
        QVERIFY(perguntas[0].contains("Fêmeas: comprado 6, recebido 5, faturado 5 (diferença)"));
        QVERIFY(perguntas[0].contains("Total: comprado 16, recebido 15, faturado 15 (diferença)"));

        // The outside ERP queued with the first receipt, then the cloud API, then the webhook.
        QCOMPARE(srv.requests().size(), 2);
        QCOMPARE(srv.requests()[0].method, QByteArray("PUT"));
        QVERIFY(srv.requests()[0].path.endsWith("/api/recebimento"));
        QVERIFY(srv.requests()[1].path.contains("recebimento-animais"));
        const auto rows = fx::logs(db);
        QStringList erp;
        for (const fx::Log& l : rows)
            if (l.recurso == 21)
                erp << l.identificador + " " + l.chave.toString();
        // One entry for the whole order, keyed by its first receipt, although two receipts were
        // closed.
        QCOMPARE(erp, QStringList{"INCLUSÃO 701"});
        QCOMPARE(situacoes(11), QStringList{"Executada"});
    }

    // Another workstation closed (or reopened) the order after this one
    // read its mode: the closing takes the order's lock, finds the state it
    // did not expect and refuses with the routine's words before the
    // outside ERP, the cloud API or the webhook hear anything; the screen
    // reads its mode again.
    void estadoMudadoPorOutraEstacao_data()
    {
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("fechar já fechada") << true << "O recebimento da ordem de compra 7000 já está fechado.";
        QTest::newRow("reabrir já aberta") << false << "O recebimento da ordem de compra 7000 não está fechado.";
    }
    void estadoMudadoPorOutraEstacao()
    {
        QFETCH(bool, fecha);
        QFETCH(QString, mensagem);
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        auto fim = qScopeGuard([&] { outra.close(); });
        if (fecha)
            routines::fecharReabrirRecebimentoOc(outra, 7000, u'F');
        const int antes = fechados(7000);
        int atualizou = 0;
        tBrevantoApi api(db);
        TFecharRecebimento f(db, api);
        f.setAplicaModo([this](bool fechado) { modos.push_back(fechado); });
        f.setAtualizaModo([&] { ++atualizou; });
        QVERIFY(!f.Executa(7000, fecha));
        QCOMPARE(mensagens(msg::Kind::Error), QStringList{mensagem});
        QCOMPARE(fechados(7000), antes);
        QCOMPARE(srv.requestCount(), 0);
        QVERIFY(fx::logs(db).isEmpty()); // the outside ERP was not queued either
        QVERIFY(modos.empty());
        QCOMPARE(atualizou, 1);
        QVERIFY(erros.isEmpty());
    }

    // The order's situation follows its receiving: 'RE' once closed; at
    // reopening 'AP' where the company approves purchase orders, else 'FE'.
    void situacaoDaOrdem_data()
    {
        QTest::addColumn<int>("aprovacao");
        QTest::addColumn<QString>("reaberta");
        QTest::newRow("aprova ordens") << 1 << "AP";
        QTest::newRow("não aprova") << 0 << "FE";
    }
    void situacaoDaOrdem()
    {
        QFETCH(int, aprovacao);
        QFETCH(QString, reaberta);
        db::execute(db, "DELETE FROM talmo_pec.parametros WHERE codigo_empresa = 1");
        db::execute(db, "INSERT INTO talmo_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (1, :a)",
                    {{"a", aprovacao}});
        auto fim = qScopeGuard(
            [this] { db::execute(db, "DELETE FROM talmo_pec.parametros WHERE codigo_empresa = 1"); });
        const auto situacao = [this] {
            return db::selectValue(db,
                                   "SELECT situacao FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 7000")
                .toString();
        };
        QVERIFY(fechar(7000, true));
        QCOMPARE(situacao(), QString("RE"));
        QVERIFY(fechar(7000, false));
        QCOMPARE(situacao(), reaberta);
    }

    // The closing fails after the screen was put in the closed mode and the
    // engine has already thrown the transaction away (the session killed on
    // the server; on the embedded folder a write the engine rolls back whole,
    // as a full disk does): the rollback that follows fails too, but the
    // message is the first error's, and the mode goes back to open, as the
    // database holds it.
    void falhaQueDesfazATransacao()
    {
        if (testdb::isPostgres()) {
            db::execute(db,
                        "CREATE OR REPLACE FUNCTION talmo_mat.derruba_sessao() RETURNS trigger AS $$ "
                        "BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql");
            db::execute(
                db,
                "CREATE TRIGGER derruba_sessao BEFORE INSERT ON talmo_mat.integracao_log "
                "FOR EACH ROW WHEN (NEW.id_integracao_recurso = 11) EXECUTE FUNCTION talmo_mat.derruba_sessao()");
        } else {
            db::execute(
                db,
                "CREATE TRIGGER talmo_mat.disco_cheio BEFORE INSERT ON integracao_log "
                "WHEN NEW.id_integracao_recurso = 11 BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END");
        }
        auto fim = qScopeGuard([this] {
            if (testdb::isPostgres()) {
                // The killed session is opened again for the cases after this one.
                db.close();
                QVERIFY(db.open());
                db::execute(db, "DROP TRIGGER derruba_sessao ON talmo_mat.integracao_log");
            } else {
                db::execute(db, "DROP TRIGGER talmo_mat.disco_cheio");
            }
        });
        QVERIFY(!fechar(7000, true));
        QCOMPARE(modos, (std::vector<bool>{true, false})); // closed by the procedure, then back to open
        QCOMPARE(erros.size(), 1);
        if (testdb::isPostgres())
            QVERIFY2(erros[0].contains("terminat", Qt::CaseInsensitive)
                         || erros[0].contains("closed", Qt::CaseInsensitive),
                     qPrintable(erros[0]));
        else
            QVERIFY2(erros[0].contains("database or disk is full"), qPrintable(erros[0]));
        QVERIFY2(!erros[0].contains("savepoint", Qt::CaseInsensitive), qPrintable(erros[0]));
        fim.dismiss();
        if (testdb::isPostgres()) {
            db.close();
            QVERIFY(db.open());
            db::execute(db, "DROP TRIGGER derruba_sessao ON talmo_mat.integracao_log");
        } else {
            db::execute(db, "DROP TRIGGER talmo_mat.disco_cheio");
        }
        QCOMPARE(fechados(7000), 0);
    }

    // On the embedded folder a closing holds the folder's write lock while
    // it waits for the peers: another gate's save that meets it is told
    // that another workstation is saving or closing, not the engine's bare
    // "database is locked".
    void gravacaoQueEncontraAOutraEstacao()
    {
        if (testdb::isPostgres())
            QSKIP("a server lets other writers through (the order's row lock orders them)");
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        auto fim = qScopeGuard([&] {
            sqlite3_busy_timeout(db::sqliteHandle(db), 5000);
            outra.close();
        });
        db::Transaction dela(outra); // the other gate's closing, under way
        // The wait for the lock is the engine's; none here.
        sqlite3_busy_timeout(db::sqliteHandle(db), 0);
        QString texto;
        try {
            db::Transaction minha(db);
            QFAIL("the write lock was taken twice");
        } catch (const db::Error& e) {
            texto = e.message();
        }
        QVERIFY2(texto.startsWith("Outra estação está gravando ou fechando um recebimento neste momento."),
                 qPrintable(texto));
        QVERIFY(!texto.contains("database is locked"));
        dela.rollback();
    }

    // The question comes before any change, so a No leaves no closing date, no request, no log row
    // and no call to the screen.
    void naoConfirmado()
    {
        resposta = QMessageBox::No;
        QVERIFY(!fechar(7000, true));
        QCOMPARE(fechados(7000), 0);
        QCOMPARE(srv.requestCount(), 0);
        QVERIFY(modos.empty());
        QVERIFY(fx::logs(db).isEmpty());
    }

    // Every refusal after the procedure rolls the closing back whole.
    void falhaNoFechamento_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<QByteArray>("api");     // the cloud API's answer
        QTest::addColumn<QByteArray>("webhook"); // the webhook's, when it is asked
        QTest::addColumn<QString>("erro");
        QTest::addColumn<int>("webhooks"); // requests to the webhook

        QTest::newRow("api recusa") << qint64(7000) << QByteArray(R"({"result":0,"status":"Ordem inexistente"})")
                                    << QByteArray() << "Ordem inexistente" << 0;
        QTest::newRow("api recusa sem status")
            << qint64(7000) << QByteArray(R"({"result":0})") << QByteArray() << R"({"result":0})" << 0;
        QTest::newRow("api resposta vazia") << qint64(7000) << QByteArray() << QByteArray() << "Falha na Execução" << 0;
        QTest::newRow("webhook recusa") << qint64(7000) << kOk
                                        << QByteArray(R"({"status":"ERRO","message":"Nota recusada"})")
                                        << "Erro ao comunicar com o WebHooks \r" << 1;
        QTest::newRow("ordem sem nota")
            << qint64(7100) << kOk << QByteArray()
            << "Erro ao comunicar com o WebHooks \rNão foi encontrado nenhuma nota fiscal para o recebimento 7100" << 0;
    }
    void falhaNoFechamento()
    {
        QFETCH(qint64, ordem);
        QFETCH(QByteArray, api);
        QFETCH(QByteArray, webhook);
        QFETCH(QString, erro);
        QFETCH(int, webhooks);
        srv.queueReply(testhttp::Reply::json(api));
        if (!webhook.isEmpty())
            srv.queueReply(testhttp::Reply::json(webhook));

        QVERIFY(!fechar(ordem, true));
        QCOMPARE(fechados(ordem), 0);
        QCOMPARE(modos, (std::vector<bool>{true, false})); // back to open
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].startsWith(erro), qPrintable(erros[0]));
        QCOMPARE(pedidos("recebimento-animais"), webhooks);
        // The ERP's queue went with the rollback; the webhook's own log
        // stays, and so does the record of a refusal of the cloud API (an
        // accepted exchange that was undone leaves nothing).
        QVERIFY(situacoes(21).isEmpty());
        const bool apiRecusou = api != kOk;
        QCOMPARE(situacoes(11), apiRecusou ? QStringList{"Falha na Execução"} : QStringList{});
        if (apiRecusou) {
            const fx::Log registro = linhasDe(11).first();
            QCOMPARE(registro.resolve.toInt(), 0); // a record, not a pending item
            QVERIFY2(registro.mensagem.contains("operação revertida"), qPrintable(registro.mensagem));
            QCOMPARE(registro.identificador, QString("enviarRecebimento (Ordem Compra Gado)"));
        }
        QCOMPARE(situacoes(1).isEmpty(), webhooks == 0);
    }

    // The record of an undone refusal is never settled by a later exchange
    // of the same order, and the drain does not pick it up.
    void recusaDaApiFicaRegistrada()
    {
        srv.queueReply(testhttp::Reply::json(R"({"result":0,"status":"Ordem inexistente"})"));
        QVERIFY(!fechar(7000, true));
        QVERIFY(fechar(7000, true)); // the default answer accepts it
        QCOMPARE(fechados(7000), 2);
        const QList<fx::Log> linhas = linhasDe(11);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0].situacao, QString("Falha na Execução"));
        QCOMPARE(linhas[0].resolve.toInt(), 0);
        QVERIFY(linhas[0].idResolve.isNull());
        QCOMPARE(linhas[1].situacao, QString("Executada"));
        QVERIFY(fechar(7000, false)); // reopened, for the next tests
    }

    // A webhook peer that sends one byte every so often (scaled down from
    // two seconds) keeps each read alive but not the exchange: the closing
    // ends at the deadline, says what it waited for, and the order stays
    // open. Meanwhile the gate shows the wait and takes no input.
    void webhookAGotas()
    {
        QWidget janela;
        janela.resize(400, 300);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));

        srv.queueReply(testhttp::Reply::json(kOk)); // the cloud API
        testhttp::Reply gotas = testhttp::Reply::json(QByteArray(1000, ' ') + kOk);
        gotas.trickleMs = 100;
        srv.queueReply(gotas);

        QString aviso;
        bool cursorDeEspera = false;
        QTimer espia;
        espia.setInterval(50);
        connect(&espia, &QTimer::timeout, this, [&] {
            if (srv.requestCount() < 2)
                return;
            if (auto* l = janela.findChild<QLabel*>("L_AguardandoIntegracao"); l && l->isVisible())
                aviso = l->text();
            cursorDeEspera = cursorDeEspera
                || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        });
        espia.start();
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(!fechar(7000, true));
        espia.stop();
        QVERIFY2(relogio.elapsed() < 10000, qPrintable(QString::number(relogio.elapsed())));

        QCOMPARE(fechados(7000), 0);
        QCOMPARE(modos, (std::vector<bool>{true, false}));
        QCOMPARE(erros.size(), 1);
        const QString endereco = srv.baseUrl() + "/hooks/recebimento-animais";
        QVERIFY2(erros[0].startsWith("Erro ao comunicar com o WebHooks \r"), qPrintable(erros[0]));
        QVERIFY2(
            erros[0].endsWith("Tempo esgotado: BrevantoWebhooks (" + endereco + ") não concluiu a resposta em 0,7 s."),
            qPrintable(erros[0]));
        QCOMPARE(pedidos("recebimento-animais"), 1);

        QVERIFY2(aviso.contains("BrevantoWebhooks") && aviso.contains("0,7 s"), qPrintable(aviso));
        QVERIFY(cursorDeEspera);
        QVERIFY(!janela.findChild<QLabel*>("L_AguardandoIntegracao"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // What support reads of a closing: a time stamp, the order, the invoice
    // and the message id on each exchange's line; never a password.
    void linhaDoLog()
    {
        QLoggingCategory::setFilterRules("talmo.integration.debug=true");
        auto volta = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        QVERIFY(fechar(7000, true));
        QVERIFY(fechar(7000, false));
        QFile arquivo(diagnostico::arquivoLog());
        QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(arquivo.fileName()));
        QCOMPARE(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        const QString texto = QString::fromUtf8(arquivo.readAll());
        const QStringList linhas = texto.split(u'\n', Qt::SkipEmptyParts);
        const QRegularExpression carimbo(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\S* talmo\.integration debug: )");
        QStringList webhook, api;
        for (const QString& l : linhas) {
            QVERIFY2(carimbo.match(l).hasMatch(), qPrintable(l));
            if (l.contains("/hooks/recebimento-animais"))
                webhook << l;
            if (l.contains("/api/recebimento"))
                api << l;
        }
        QCOMPARE(webhook.size(), 2);
        const QRegularExpression contexto(R"(ordem=7000 nota=71 webhook-id=msg_[0-9a-f]{32}_71$)");
        for (const QString& l : webhook)
            QVERIFY2(contexto.match(l).hasMatch(), qPrintable(l));
        QCOMPARE(api.size(), 2);
        for (const QString& l : api)
            QVERIFY2(l.endsWith("ordem=7000"), qPrintable(l));
        QVERIFY(!texto.contains("s3nh@-Secreta"));
        QVERIFY(!texto.contains(QByteArray("talmo:s3nh@-Secreta").toBase64()));
        const QString senhaBanco = QUrl(qEnvironmentVariable("TALMO_TEST_PG_URL")).password();
        if (!senhaBanco.isEmpty())
            QVERIFY(!texto.contains(senhaBanco));
    }

    void falhaDoProtheusParaTudo()
    {
        db::execute(
            db,
            "UPDATE talmo_mat.integracao_recurso SET stored_procedure = 'TALMO_MAT.NAO_EXISTE' WHERE id_integracao_recurso = 21");
        QVERIFY(!fechar(7000, true));
        QCOMPARE(fechados(7000), 0);
        QCOMPARE(srv.requestCount(), 0);
        QVERIFY(modos.empty());
        QCOMPARE(mensagens(msg::Kind::Information),
                 QStringList{"Procedimento de integração desconhecido: \"TALMO_MAT.NAO_EXISTE\"."});
        QVERIFY(erros.isEmpty());
        QVERIFY(fx::logs(db).isEmpty());
    }

    // Offline concerns the cloud API alone: its call is logged as "Offline" and not sent, the
    // webhook is still asked, and the closing stands.
    void offline()
    {
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 1");
        QVERIFY(fechar(7000, true));
        QCOMPARE(fechados(7000), 2);
        QCOMPARE(pedidos("/api/"), 0);
        QCOMPARE(pedidos("recebimento-animais"), 1);
        QCOMPARE(situacoes(11), QStringList{"Offline"});
    }

    void reabre()
    {
        QVERIFY(fechar(7000, true));
        // Drops the closing's requests, so that index 0 below is the first request of the
        // reopening.
        srv.clear();
        modos.clear();
        QVERIFY(fechar(7000, false));
        QCOMPARE(fechados(7000), 0);
        QCOMPARE(modos, std::vector<bool>{false});
        QCOMPARE(srv.requests().size(), 2);
        QCOMPARE(srv.requests()[0].method, QByteArray("POST"));
        // 99 is the number given to fx::ordem for order 7000: the cloud API is told that one and
        // not the local 7000.
        QCOMPARE(fx::json(srv.requests()[0].body).dump(), std::string(R"({"id_ordem_compra_gado":99})"));
        // The webhook learns of a reopening as the deletion of what the closing had sent.
        QVERIFY(fx::json(srv.requests()[1].body).dump().find(R"("operacao":"delete")") != std::string::npos);
        // The message log still holds the closing's question, hence the last one.
        QCOMPARE(mensagens(msg::Kind::Confirmation).last(), QString("Confirma a Reabertura do Recebimento Gado?"));
    }

    void reaberturaRecusada_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("origem integração")
            << "UPDATE talmo_pec.recebimento_gado SET id_recebimento_gado_integra = 5 WHERE id_recebimento_gado = 701"
            << "Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.";
        QTest::newRow("lote fechado")
            << "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) "
               "VALUES (1, 7000, CURRENT_TIMESTAMP)"
            << "Não é possível reabrir o recebimento da ordem de compra 7000: há lote de abate fechado.";
    }
    void reaberturaRecusada()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, mensagem);
        db::execute(
            db,
            "UPDATE talmo_pec.recebimento_gado SET data_fechamento = CURRENT_TIMESTAMP WHERE id_ordem_compra_gado = 7000");
        db::execute(db, preparo);
        QVERIFY(!fechar(7000, false));
        QCOMPARE(mensagens(msg::Kind::Error), QStringList{mensagem});
        QCOMPARE(fechados(7000), 2);
        QVERIFY(modos.empty());
        QCOMPARE(srv.requestCount(), 0); // nobody told of a reopening that did not happen
        QVERIFY(fx::logs(db).isEmpty());
        QVERIFY(erros.isEmpty());
    }

    // The reopening's own write refused by the database: its message comes
    // once the work is undone, and nobody else is told.
    void reaberturaRecusadaPelaGravacao()
    {
        db::execute(
            db,
            "UPDATE talmo_pec.recebimento_gado SET data_fechamento = CURRENT_TIMESTAMP WHERE id_ordem_compra_gado = 7000");
        if (testdb::isPostgres())
            db::execute(db,
                        "ALTER TABLE talmo_pec.recebimento_gado ADD CONSTRAINT t_sem_reabertura "
                        "CHECK (data_fechamento IS NOT NULL OR id_ordem_compra_gado <> 7000) NOT VALID");
        else
            db::execute(db,
                        "CREATE TRIGGER talmo_pec.t_sem_reabertura BEFORE UPDATE ON recebimento_gado "
                        "WHEN NEW.data_fechamento IS NULL AND NEW.id_ordem_compra_gado = 7000 "
                        "BEGIN SELECT RAISE(ABORT, 'reabertura recusada'); END");
        bool abertaAoMostrar = false;
        msg::setScript([&](const msg::Shown& s) {
            if (s.kind == msg::Kind::Error)
                abertaAoMostrar = db::inTransaction(db);
            return s.kind == msg::Kind::Confirmation ? resposta : QMessageBox::Ok;
        });
        const bool reaberto = fechar(7000, false);
        msg::setScript(
            [this](const msg::Shown& s) { return s.kind == msg::Kind::Confirmation ? resposta : QMessageBox::Ok; });
        if (testdb::isPostgres())
            db::execute(db, "ALTER TABLE talmo_pec.recebimento_gado DROP CONSTRAINT t_sem_reabertura");
        else
            db::execute(db, "DROP TRIGGER talmo_pec.t_sem_reabertura");

        QVERIFY(!reaberto);
        QCOMPARE(mensagens(msg::Kind::Error).size(), 1);
        QVERIFY(!abertaAoMostrar);
        QCOMPARE(fechados(7000), 2);
        QVERIFY(modos.empty());
        QCOMPARE(srv.requestCount(), 0);
        QVERIFY(erros.isEmpty());
    }

    void reaberturaRecusadaPelaApi()
    {
        db::execute(
            db,
            "UPDATE talmo_pec.recebimento_gado SET data_fechamento = CURRENT_TIMESTAMP WHERE id_ordem_compra_gado = 7000");
        srv.queueReply(testhttp::Reply::json(R"({"result":0})"));
        QVERIFY(!fechar(7000, false));
        QCOMPARE(fechados(7000), 2);
        QCOMPARE(modos, (std::vector<bool>{false, true})); // back to closed
        QCOMPARE(erros, QStringList{R"({"result":0})"});
        QCOMPARE(pedidos("recebimento-animais"), 0);
        QVERIFY(situacoes(21).isEmpty());
    }

    // The ERP's withdrawal may fail without stopping the reopening, and
    // leaves the transaction usable for what follows.
    void reaberturaComFalhaDoProtheus()
    {
        db::execute(
            db,
            "UPDATE talmo_pec.recebimento_gado SET data_fechamento = CURRENT_TIMESTAMP WHERE id_ordem_compra_gado = 7000");
        if (testdb::isPostgres())
            db::execute(
                db,
                "ALTER TABLE talmo_mat.integracao_log ADD CONSTRAINT t_sem_exclusao "
                "CHECK (id_integracao_recurso IS DISTINCT FROM 21 OR identificador IS DISTINCT FROM 'EXCLUSÃO')");
        else
            db::execute(
                db,
                "CREATE TRIGGER talmo_mat.t_sem_exclusao BEFORE INSERT ON integracao_log "
                "WHEN NEW.id_integracao_recurso = 21 AND NEW.identificador = 'EXCLUSÃO' BEGIN SELECT RAISE(ABORT, 'exclusão recusada'); END");
        const bool reaberto = fechar(7000, false);
        if (testdb::isPostgres())
            db::execute(db, "ALTER TABLE talmo_mat.integracao_log DROP CONSTRAINT t_sem_exclusao");
        else
            db::execute(db, "DROP TRIGGER talmo_mat.t_sem_exclusao");

        QVERIFY(reaberto);
        QCOMPARE(mensagens(msg::Kind::Information).size(), 1); // the ERP's failure, shown
        QCOMPARE(fechados(7000), 0);
        QCOMPARE(situacoes(11), QStringList{"Executada"}); // written after the failure, committed
        QVERIFY(situacoes(21).isEmpty());
        QCOMPARE(erros, QStringList());
    }

    // What the "Integrações" window shows of an order closed in contingency.
    void janelaIntegracoes()
    {
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET modo_operacao_integracao = 1");
        fx::insert(db, "talmo_pcp.brevantoapi_contingencia",
                   {{"id_brevantoapi_contingencia", 5}, {"id_linha_producao", 10}});
        QVERIFY(fechar(7000, true));
        db::settleTransactions();
        TF_IntegracoesRecebimento janela;
        janela.Carrega(7000);
        db::execute(db, "DELETE FROM talmo_mat.integracao_log");
        db::execute(db, "DELETE FROM talmo_pcp.brevantoapi_contingencia");

        auto* grade = janela.findChild<QTableView*>("DBGrid1");
        QAbstractItemModel* m = grade->model();
        QCOMPARE(m->rowCount(), 2);
        QStringList linhas;
        for (int r = 0; r < m->rowCount(); ++r)
            linhas << m->index(r, 1).data().toString() + " | " + m->index(r, 2).data().toString() + " | "
                    + m->index(r, 3).data().toString();
        QVERIFY2(linhas[1] == "BREVANTOAPI | enviarRecebimento (Ordem Compra Gado) | Offline",
                 qPrintable(linhas.join('\n')));
        QVERIFY2(linhas[0].startsWith("BrevantoWebhooks | "), qPrintable(linhas[0]));
        QCOMPARE(janela.findChild<QLabel*>("L_Linha")->text(),
                 QString("Linha Abate Bovinos: API de integração em modo offline (contingência)."));
        QCOMPARE(janela.findChild<QLabel*>("L_Contingencia")->text(),
                 QString("Período de contingência aberto: 5, com 1 operação(ões) aguardando envio."));
    }

    void semIntegracoes()
    {
        db::execute(db, "UPDATE talmo_pcp.linha_producao SET utiliza_integ_api_brevanto = 0");
        db::execute(db, "UPDATE talmo_mat.integracao_api SET url = NULL WHERE id_integracao_api IN (1, 3)");
        const bool fechado = fechar(7100, true);
        const bool reaberto = fechar(7100, false);
        db::execute(db, "UPDATE talmo_mat.integracao_api SET url = :u WHERE id_integracao_api = 1",
                    {{"u", srv.baseUrl() + "/hooks"}});
        db::execute(db, "UPDATE talmo_mat.integracao_api SET url = 'http://127.0.0.1:1' WHERE id_integracao_api = 3");
        QVERIFY(fechado);
        QVERIFY(reaberto);
        QCOMPARE(modos, (std::vector<bool>{true, false}));
        QCOMPARE(srv.requestCount(), 0);
        QVERIFY(fx::logs(db).isEmpty());
    }

    // The transit permit checklist at closing: receipt 701's permit covers
    // its 10 males, 702 has none. Blocked, the closing stops with the
    // reason before anything is written or sent; as a warning, the reason
    // joins the question and the closing goes on.
    void checklistGta_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::newRow("bloqueio") << 2;
        QTest::newRow("aviso") << 1;
    }
    void checklistGta()
    {
        QFETCH(int, nivel);
        auto limpa = qScopeGuard([this] {
            db::execute(db, "DELETE FROM talmo_pec.gta_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = 7901");
            db::execute(db, "DELETE FROM talmo_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor = 7901");
            db::execute(db, "DELETE FROM talmo_pec.configuracao_empresa");
        });
        db::execute(db,
                    "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, regra_gta_cabecas, "
                    "regra_gta_finalidade) VALUES (1, :n, 0)",
                    {{"n", nivel}});
        db::execute(db,
                    "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                    "id_recebimento_gado) VALUES (7901, 7000, 701)");
        db::execute(db,
                    "INSERT INTO talmo_pec.gta_nota_fiscal_produtor (id_gta_nota_fiscal_produtor, "
                    "id_nota_fiscal_produtor, serie, numero, finalidade, machos_13_24) "
                    "VALUES (7901, 7901, 'A', 55, 'CRIA', 10)");

        const bool fechado = fechar(7000, true);
        const QString falta = "Recebimento 702 - Cabeças por sexo: não confere: Recebimento sem GTA.";
        if (nivel == 2) {
            QVERIFY(!fechado);
            QCOMPARE(fechados(7000), 0);
            QCOMPARE(srv.requestCount(), 0);
            QVERIFY(mensagens(msg::Kind::Confirmation).isEmpty());
            const QStringList e = mensagens(msg::Kind::Error);
            QCOMPARE(e.size(), 1);
            QVERIFY2(e[0].startsWith("O fechamento está bloqueado pela conferência da GTA:\n\n"), qPrintable(e[0]));
            QVERIFY2(e[0].contains(falta), qPrintable(e[0]));
            // 701's heads are covered; the order's permits (10 males) are
            // short of its 5 females. The purpose is off: not shown.
            QVERIFY(!e[0].contains("Recebimento 701"));
            QVERIFY(e[0].contains("Ordem 7000 - Cabeças por sexo: não confere: 5 fêmeas recebidas, 0 na GTA."));
            QVERIFY(!e[0].contains("Finalidade"));
        } else {
            QVERIFY(fechado);
            QCOMPARE(fechados(7000), 2);
            const QStringList perguntas = mensagens(msg::Kind::Confirmation);
            QCOMPARE(perguntas.size(), 1);
            QVERIFY(perguntas[0].startsWith("Confirma o Fechamento do Recebimento Gado?\n\n"));
            QVERIFY2(perguntas[0].contains("\n\nConferência da GTA:\n"), qPrintable(perguntas[0]));
            QVERIFY(perguntas[0].contains(falta));
            QVERIFY(mensagens(msg::Kind::Error).isEmpty());
        }
    }
};

QTEST_MAIN(TestFecharRecebimento)
#include "test_fechar_recebimento.moc"
