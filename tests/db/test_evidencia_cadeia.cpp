/*
 * Exercises the chain of weighing evidence from the writing of a row to verification, sealing,
 * ticket lookup and export, with tampering done in plain SQL. With the company's setting on,
 * gravaEvidencia gives each row a position, the code of the row before and its own keyed code, and
 * a head for each workstation and day names the last row. The tests share one database and one key
 * file, found through an environment variable; init empties the tables and restores both settings
 * before each test. The same executable also serves as the concurrent writer when main finds
 * TALMO_CADEIA_ESCRITOR set.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "receiving/evidenciapesagem.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "support/estacoes.h"
#include "support/leituraqr.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QApplication>
#include <QtTest>
#include <cstdio>

// The chained evidence: rows coded with the plant's key as they are
// written, and a verification that names each row edited, inserted or
// removed without the key, and each weight edited under its evidence.
class TestEvidenciaCadeia : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Holds the key files of the whole run; they go away with the test object.
    QTemporaryDir pasta;
    QString chaveArquivo;
    // The key as read back from the file. The tests hand it to verifica and sela, while
    // gravaEvidencia finds its own through the environment variable.
    QByteArray chave;
    std::vector<qint64> ids; // the day's evidence rows, oldest first

    // An UPDATE, so it depends on the row for company 1 that initTestCase inserts; company 2 has
    // none and is not touched.
    void liga(bool sim)
    {
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET evidencia_encadeada = :s WHERE codigo_empresa = 1",
                    {{"s", sim ? 1 : 0}});
    }

    // Two truck weighings and an animal weighing's evidence, as the screens
    // write them: six rows of one chain.
    void escreveDia()
    {
        // The weights here and in the next insert equal the ones in the evidence below.
        // Verification compares the two, so changing only one side makes an untouched day fail.
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara) "
                    "VALUES (1, 10, 30000.5, 12000)");
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara) "
                    "VALUES (2, 10, 28000, 11500)");
        // The value goes in as a decimal and the frame as the scale sent it, with two leading
        // spaces and a decimal comma; exportacao expects that frame back byte for byte.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Bruto,
                       QVariant::fromValue(Decimal::fromString("30000.5")), OrigemEvidencia::Balanca, "  30000,5 kg");
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Tara, 12000, OrigemEvidencia::Arquivo,
                       "T;12000");
        // A typed weight has no frame from a scale, so its raw text is left out.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 2, TipoEvidencia::Bruto, 28000, OrigemEvidencia::Digitado, {});
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 2, TipoEvidencia::Tara, 11500, OrigemEvidencia::Balanca,
                       "11500");
        // Weighing 77 gets evidence only and no row of its own here, so these two rows lengthen
        // the chain without adding to the weighings verified.
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, 77, TipoEvidencia::Animal, 5230, OrigemEvidencia::Balanca,
                       "5230");
        // The only row with a reason and an authoriser. It must stay the sixth: adulteracao and
        // ticketLidoDeVolta reach it as ids[5].
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, 77, TipoEvidencia::Edicao, 5200, OrigemEvidencia::Digitado,
                       "quantidade=10 peso=5200", {"CORRECAO", "balança travou", "SUPERVISOR", false});
        // Refilled on each call, since init deletes the rows but leaves this list alone. The keys
        // are read back because they go on counting from one test to the next.
        ids.clear();
        db::Query q(db, "SELECT id_evidencia_pesagem FROM talmo_pec.evidencia_pesagem ORDER BY id_evidencia_pesagem");
        q.exec();
        while (q.next())
            ids.push_back(db::toInt64(q.value(0)));
    }

    // Everything verify could change, as text.
    QString retrato()
    {
        QStringList out;
        // The rows are sorted so that two snapshots of the same data give the same text, and all
        // columns are taken so that a change in any of them shows.
        for (const char* sql : {"SELECT * FROM talmo_pec.evidencia_pesagem ORDER BY id_evidencia_pesagem",
                                "SELECT * FROM talmo_pec.evidencia_pesagem_cadeia ORDER BY estacao, data",
                                "SELECT * FROM talmo_pec.pesagem_gado ORDER BY id_pesagem_gado"}) {
            db::Query q(db, sql);
            q.exec();
            while (q.next()) {
                QStringList linha;
                for (int i = 0; i < q.record().count(); ++i)
                    linha << q.value(i).toString();
                out << linha.join('|');
            }
        }
        return out.join('\n');
    }

    struct Saida {
        // Stays -1 when the tool did not start, did not finish in time or crashed, so it cannot be
        // mistaken for one of the exit codes 0 to 3 that the tests expect.
        int codigo = -1;
        QString out, err;
    };
    // Runs the command as a process of its own on the test's database, so it sees only what is
    // committed. It inherits the environment, but most calls name the key file outright.
    Saida ferramenta(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-db"), args);
        if (!p.waitForFinished(60000))
            return {};
        // The exit code means something only after a normal exit; a crash is turned into -1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // One failure to a line. It serves as the message of failed checks, and adulteracao also
    // searches it for row keys.
    static QString falhas(const evidencia::Verificacao& v)
    {
        QStringList out;
        for (const auto& f : v.falhas)
            out << QStringLiteral("%1 %2: %3").arg(f.tabela, f.chave, f.motivo);
        return out.join('\n');
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QVERIFY(pasta.isValid());
        // The folder "chaves" does not exist yet, so creating the key has to create its folder
        // too.
        chaveArquivo = pasta.filePath("chaves/chave-evidencia");
        // Set before criaChave and leChave, which are called without a path and take it from here.
        qputenv("TALMO_CHAVE_EVIDENCIA", chaveArquivo.toLocal8Bit());
        evidencia::criaChave();
        chave = evidencia::leChave();
        QCOMPARE(chave.size(), 32);
        // Qt also reports what the current user may do, in separate bits. Those are masked out, so
        // what is compared is the file's own mode: read and write for the owner, nothing for group
        // or others.
        QCOMPARE(QFile::permissions(chaveArquivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db = telas::anexaSessao("cadeia", "ana");
        db::execute(db,
                    "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigorífico', 'SP')");
        // Company 2 never gets a settings row; configuracoes reads it as the case without one.
        db::execute(db, "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (2, 'Filial', 'MS')");
        db::execute(db,
                    "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) VALUES (10, 1)");
        // Only the key column is given, so the settings of company 1 start from the database's
        // defaults.
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa) VALUES (1)");
        routines::setEmpresa(db, 1);
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        telas::largaSessao("cadeia");
    }
    void init()
    {
        // chaveAusenteOuAberta points the variable at another file and does not put it back.
        qputenv("TALMO_CHAVE_EVIDENCIA", chaveArquivo.toLocal8Bit());
        // Rows and heads are deleted together: a head left behind would still name a last row that
        // is gone, and the next test's chain would not start at position 1.
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem_cadeia");
        db::execute(db, "DELETE FROM talmo_pec.pesagem_gado");
        liga(true);
    }

    // A company or workstation without a row reads as the columns'
    // defaults, every setting off; a row reads as stored.
    void configuracoes()
    {
        db::execute(db, "INSERT INTO talmo_pec.configuracao_estacao (estacao) VALUES ('BALANCA-2')");
        const auto semLinha = configuracao::daEmpresa(db, 2);
        // init has just switched the setting on, so it is switched off before company 1 is
        // compared with the company that has no row.
        liga(false);
        const auto padrao = configuracao::daEmpresa(db, 1); // a row with the database's defaults
        QCOMPARE(semLinha.evidenciaEncadeada, false);
        QCOMPARE(semLinha.placaNormalizada, false);
        QCOMPARE(padrao.evidenciaEncadeada, semLinha.evidenciaEncadeada);
        QCOMPARE(padrao.placaNormalizada, semLinha.placaNormalizada);
        // BALANCA-2 takes the column's default and OUTRA the default in the code. The next check
        // pins the value to 10, so the two cannot drift away together unnoticed.
        QCOMPARE(configuracao::daEstacao(db, "BALANCA-2").divisaoBalanca,
                 configuracao::daEstacao(db, "OUTRA").divisaoBalanca);
        QCOMPARE(configuracao::daEstacao(db, "OUTRA").divisaoBalanca, Decimal(10));
        db::execute(db, "UPDATE talmo_pec.configuracao_estacao SET divisao_balanca = 20 WHERE estacao = 'BALANCA-2'");
        QCOMPARE(configuracao::daEstacao(db, "BALANCA-2").divisaoBalanca, Decimal(20));
        liga(true);
        QCOMPARE(configuracao::daEmpresa(db, 1).evidenciaEncadeada, true);
        // init does not clear this table, so the test removes its own row.
        db::execute(db, "DELETE FROM talmo_pec.configuracao_estacao");
    }

    // Each row carries its place, the code before it and its own code; the
    // head names the last one; the day verifies whole.
    void cadeiaIntegra()
    {
        escreveDia();
        QCOMPARE(int(ids.size()), 6);
        db::Query q(db,
                    "SELECT posicao, codigo_anterior, codigo, estacao FROM talmo_pec.evidencia_pesagem "
                    "ORDER BY id_evidencia_pesagem");
        q.exec();
        QString anterior;
        int posicao = 0;
        while (q.next()) {
            // Positions run from 1 without a gap. The first row's previous code reads as empty
            // text, which is why anterior starts empty.
            QCOMPARE(int(db::toInt64(q.value(0))), ++posicao);
            QCOMPARE(q.value(1).toString(), anterior);
            anterior = q.value(2).toString();
            // A code is 64 characters long; case 4 of adulteracao makes up one of the same length.
            QCOMPARE(anterior.size(), 64);
            QCOMPARE(q.value(3).toString(), NomeComputador());
        }
        // Read without a condition, which works because one workstation writing on one day leaves
        // a single head.
        QCOMPARE(db::selectValue(db, "SELECT codigo_ultimo FROM talmo_pec.evidencia_pesagem_cadeia").toString(),
                 anterior);
        QCOMPARE(
            db::toInt64(db::selectValue(db, "SELECT id_evidencia_pesagem FROM talmo_pec.evidencia_pesagem_cadeia")),
            ids.back());

        const auto v = evidencia::verifica(db, chave);
        QVERIFY2(v.integra(), qPrintable(falhas(v)));
        QCOMPARE(v.cadeias, 1);
        QCOMPARE(v.linhas, 6);
        // Six rows but two weighings: weighings 1 and 2 have two rows each, and the rows of animal
        // 77 are not counted here.
        QCOMPARE(v.pesagens, 2);
        // The dates asked bound the chains read.
        const QDate hoje = DataHoraServidor().date();
        // Both ends of the range are included, so today to today finds all six rows. From tomorrow
        // on, with a null date leaving the end open, it finds none.
        QCOMPARE(evidencia::verifica(db, chave, hoje, hoje).linhas, 6);
        QCOMPARE(evidencia::verifica(db, chave, hoje.addDays(1), {}).linhas, 0);
        // Another key does not vouch for it.
        QVERIFY(!evidencia::verifica(db, QByteArray(32, 'x')).integra());
    }

    // Rows of one save share its transaction's head; a row a savepoint
    // took back leaves no gap for the next one.
    void umaTransacao()
    {
        {
            db::Transaction tx(db);
            gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Bruto, 30000, OrigemEvidencia::Balanca,
                           "30000");
            {
                // Rolling back has to undo the head's step along with the row. Otherwise the next
                // row would take position 3 and point to the code of a row that no longer exists.
                db::Savepoint sp(db, "desfeita");
                gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Tara, 1, OrigemEvidencia::Digitado,
                               {});
                sp.rollback();
            }
            gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Tara, 12000, OrigemEvidencia::Balanca,
                           "12000");
            tx.commit();
        }
        // Written after the commit and outside any transaction of the test, so it has to pick up
        // the chain from the stored head and become position 3.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 2, TipoEvidencia::Bruto, 28000, OrigemEvidencia::Balanca,
                       "28000");
        // The value goes through the function that writes a number the same way on both engines,
        // so 30000 does not come back with trailing decimals on one of them.
        db::Query q(
            db,
            "SELECT posicao, talmo_numero_texto(valor) FROM talmo_pec.evidencia_pesagem ORDER BY id_evidencia_pesagem");
        q.exec();
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString() + ":" + q.value(1).toString();
        QCOMPARE(linhas, (QStringList{"1:30000", "2:12000", "3:28000"}));
        // init left pesagem_gado empty and this test adds nothing to it, so the result also shows
        // that evidence without its weighing row is not counted as a failure.
        const auto v = evidencia::verifica(db, chave);
        QVERIFY2(v.integra(), qPrintable(falhas(v)));
    }

    void adulteracao_data()
    {
        // Selects the branch of the switch in adulteracao that does the tampering; the other
        // columns say which failure must come out of it.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("tabela");
        // Zero and above is an index into ids, so 2 is the third row. A value of -4 stands for a
        // removed row, which can only be named by the position it left empty.
        QTest::addColumn<int>("linha");      // index of the row named (-1: weighing 1; -2: the head; -3: new row)
        QTest::addColumn<QString>("motivo"); // part of what is said
        // The stored weight is reported with four decimals, so the 31000 written by case 0 is
        // looked for as 31000.0000.
        QTest::newRow("peso editado por SQL") << 0 << "PESAGEM_GADO" << -1 << "peso_bruto gravado 31000.0000";
        QTest::newRow("evidência editada") << 1 << "EVIDENCIA_PESAGEM" << 2 << "linha alterada";
        QTest::newRow("evidência removida do meio") << 2 << "EVIDENCIA_PESAGEM" << -4 << "linha removida";
        QTest::newRow("última evidência removida") << 3 << "EVIDENCIA_PESAGEM" << 5 << "fim da cadeia";
        QTest::newRow("evidência inserida") << 4 << "EVIDENCIA_PESAGEM" << -3 << "linha inserida";
        QTest::newRow("recalculada sem a chave") << 5 << "EVIDENCIA_PESAGEM" << 2 << "sem a chave";
        QTest::newRow("inserida sem código") << 6 << "EVIDENCIA_PESAGEM" << -3 << "sem código";
        QTest::newRow("cabeça removida") << 7 << "EVIDENCIA_PESAGEM_CADEIA" << -2 << "cabeça";
        QTest::newRow("autorizador trocado") << 8 << "EVIDENCIA_PESAGEM" << 5 << "linha alterada";
        QTest::newRow("motivo apagado") << 9 << "EVIDENCIA_PESAGEM" << 5 << "linha alterada";
    }
    void adulteracao()
    {
        QFETCH(int, caso);
        QFETCH(QString, tabela);
        QFETCH(int, linha);
        QFETCH(QString, motivo);
        escreveDia();
        // Well past the keys just written, so the inserted row collides with none of them and
        // sorts last.
        const qint64 novo = ids.back() + 100;
        const auto id = [&](int i) { return QVariant(ids[size_t(i)]); };
        switch (caso) {
        case 0:
            // The evidence stays at 30000.5 and its chain is whole, so only the comparison of the
            // weighing with its evidence can find this.
            db::execute(db, "UPDATE talmo_pec.pesagem_gado SET peso_bruto = 31000 WHERE id_pesagem_gado = 1");
            break;
        case 1:
            db::execute(db, "UPDATE talmo_pec.evidencia_pesagem SET valor = 28500 WHERE id_evidencia_pesagem = :id",
                        {{"id", id(2)}});
            // The weighing is changed to agree with the edited evidence. The comparison of weights
            // then finds nothing, and the row's code alone has to give the edit away.
            db::execute(db, "UPDATE talmo_pec.pesagem_gado SET peso_bruto = 28500 WHERE id_pesagem_gado = 2");
            break;
        case 2:
            // Leaves position 2 followed by position 4, whose previous code belongs to no row
            // still there.
            db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = :id",
                        {{"id", id(2)}});
            break;
        case 3:
            // The remaining five rows still link up perfectly; only the head, which goes on naming
            // the sixth, shows that the end was cut off.
            db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = :id",
                        {{"id", id(5)}});
            break;
        case 4:
        case 6: {
            // A copy of the third row under a new key, as someone would
            // slip in a weight; case 4 with a made-up code.
            db::execute(
                db,
                "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, "
                "texto_bruto, estacao, usuario, data_hora, posicao, codigo_anterior, codigo) "
                "SELECT :novo, id_pesagem, tabela, tipo, 27000, origem, texto_bruto, estacao, usuario, data_hora, "
                "posicao, codigo_anterior, :codigo FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = :id",
                {{"novo", novo}, {"id", id(2)}, {"codigo", caso == 4 ? QVariant(QString(64, 'a')) : QVariant()}});
            break;
        }
        case 5: {
            // Edited and coded again with a key of one's own.
            db::execute(db, "UPDATE talmo_pec.evidencia_pesagem SET valor = 27000 WHERE id_evidencia_pesagem = :id",
                        {{"id", id(2)}});
            // Read back after the edit, so the forged code is calculated over exactly what is
            // stored, the new weight included.
            db::Query q(
                db,
                "SELECT id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, texto_bruto, estacao, usuario, "
                "data_hora, posicao, codigo_anterior FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = :id");
            q.exec({{"id", id(2)}});
            QVERIFY(q.next());
            evidencia::Linha l;
            l.id = db::toInt64(q.value(0));
            l.idPesagem = q.value(1);
            l.tabela = q.value(2).toString();
            l.tipo = q.value(3).toString();
            l.valor = q.value(4);
            l.origem = q.value(5).toString();
            l.textoBruto = q.value(6).toString();
            l.estacao = q.value(7).toString();
            l.usuario = q.value(8).toString();
            l.dataHora = q.value(9).toDateTime();
            l.posicao = int(db::toInt64(q.value(10)));
            l.codigoAnterior = q.value(11).toString();
            // Makes sure the key really enters the code. If both keys gave the same result, the
            // forged row would be a genuine one and this case would prove nothing.
            QVERIFY(evidencia::calculaCodigo(chave, l) != evidencia::calculaCodigo(QByteArray(32, 'k'), l));
            db::execute(db, "UPDATE talmo_pec.evidencia_pesagem SET codigo = :c WHERE id_evidencia_pesagem = :id",
                        {{"c", evidencia::calculaCodigo(QByteArray(32, 'k'), l)}, {"id", id(2)}});
            // As in case 1, the weighing follows the edited evidence, so the failure can come only
            // from the code.
            db::execute(db, "UPDATE talmo_pec.pesagem_gado SET peso_bruto = 27000 WHERE id_pesagem_gado = 2");
            break;
        }
        case 7: db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem_cadeia"); break;
        case 8:
            // No weight changes here: the code has to cover who authorised the row as well as its
            // value.
            db::execute(db,
                        "UPDATE talmo_pec.evidencia_pesagem SET autorizador = 'OUTRO' WHERE id_evidencia_pesagem = :id",
                        {{"id", id(5)}});
            break;
        // A row whose reason was wiped must not pass for one that never had it, so the code has to
        // depend on these fields being present.
        case 9:
            // Back to the form of a row without a typed weight's reason.
            db::execute(db,
                        "UPDATE talmo_pec.evidencia_pesagem SET motivo = NULL, motivo_texto = NULL, autorizador = NULL "
                        "WHERE id_evidencia_pesagem = :id",
                        {{"id", id(5)}});
            break;
        }
        // Taken after the tampering and compared right after verifica, to show that verifying a
        // damaged chain changes nothing in it.
        const QString antes = retrato();
        const auto v = evidencia::verifica(db, chave);
        QCOMPARE(retrato(), antes);
        QVERIFY(!v.integra());
        QString chaveEsperada;
        switch (linha) {
        // A failure is keyed by what it concerns: a row or weighing by its id, a head by
        // workstation and date joined with a bar, a removed row by its position.
        case -1: chaveEsperada = "1"; break;
        case -2: chaveEsperada = NomeComputador() + "|" + DataHoraServidor().date().toString(Qt::ISODate); break;
        case -3: chaveEsperada = QString::number(novo); break;
        case -4: chaveEsperada = "posição 3"; break;
        default: chaveEsperada = QString::number(ids[size_t(linha)]);
        }
        bool achou = false;
        // Table, key and reason must match in the same failure; three partial matches spread over
        // different failures do not count.
        for (const auto& f : v.falhas)
            achou = achou || (f.tabela == tabela && f.chave == chaveEsperada && f.motivo.contains(motivo));
        QVERIFY2(achou, qPrintable(falhas(v)));
        // Nothing else is blamed but the row touched (and the weight its
        // edit no longer matches).
        QVERIFY2(v.falhas.size() <= 2, qPrintable(falhas(v)));
        // The removed row cannot be named any more, so the report has to name its neighbours:
        // ids[1] at position 2 and ids[3] at position 4.
        if (caso == 2)
            QVERIFY2(falhas(v).contains(QString::number(ids[1])) && falhas(v).contains(QString::number(ids[3])),
                     qPrintable(falhas(v)));
    }

    // With the setting off nothing is coded, as before; verify says no
    // chain vouches for the rows, seal starts their chain once, and the
    // setting turned on later extends that chain.
    void semConfiguracaoESelagem()
    {
        liga(false);
        escreveDia();
        QCOMPARE(db::selectValue(
                     db, "SELECT COUNT(*) FROM talmo_pec.evidencia_pesagem WHERE codigo IS NULL AND posicao IS NULL")
                     .toInt(),
                 6);
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo_pec.evidencia_pesagem_cadeia").toInt(), 0);
        auto v = evidencia::verifica(db, chave);
        // Rows without a code are counted apart from the failures. With none at fault the day is
        // still not whole, so a caller that looks only at falhas would miss them.
        QCOMPARE(v.semCodigo, 6);
        QVERIFY(v.falhas.empty());
        QVERIFY(!v.integra());
        const auto s = evidencia::sela(db, chave);
        QCOMPARE(s.linhas, 6);
        QCOMPARE(s.cadeias, 1);
        // Sealing again finds nothing left to code, so repeating it is harmless to the chain.
        QCOMPARE(evidencia::sela(db, chave).linhas, 0);
        v = evidencia::verifica(db, chave);
        QVERIFY2(v.integra(), qPrintable(falhas(v)));
        liga(true);
        // The same tare that weighing 2 already holds, so the new row lengthens the chain without
        // disagreeing with the weighing.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 2, TipoEvidencia::Tara, 11500, OrigemEvidencia::Balanca,
                       "11500");
        // Six sealed rows and this one: the new row continues the sealed chain at 7 and does not
        // start another at 1.
        QCOMPARE(db::selectValue(db, "SELECT MAX(posicao) FROM talmo_pec.evidencia_pesagem").toInt(), 7);
        v = evidencia::verifica(db, chave);
        QVERIFY2(v.integra(), qPrintable(falhas(v)));
        // A row written with the setting off into a sealed chain is not
        // sealed later: verify keeps naming it.
        liga(false);
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 2, TipoEvidencia::Tara, 11500, OrigemEvidencia::Balanca,
                       "11500");
        const auto s2 = evidencia::sela(db, chave);
        // The row is reported as left out and gets no code, so the chain stays as it was and the
        // later verification still has something to name.
        QCOMPARE(s2.linhas, 0);
        QCOMPARE(s2.deixadas, 1);
        QVERIFY(!evidencia::verifica(db, chave).falhas.empty());
    }

    // No key, or a key others may read: the weight is not stored with an
    // uncoded row; the save fails with the reason.
    void chaveAusenteOuAberta_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("diz");
        QTest::newRow("ausente") << false << "não foi encontrada";
        QTest::newRow("legível por outros") << true << "chmod 600";
    }
    void chaveAusenteOuAberta()
    {
        QFETCH(bool, existe);
        QFETCH(QString, diz);
        // One path for each data row, apart from the run's real key, so neither case can find a
        // file the other one made.
        const QString outra = pasta.filePath(QString("outra-%1").arg(QTest::currentDataTag()));
        if (existe) {
            evidencia::criaChave(outra);
            // criaChave makes the file readable by its owner only, so it is opened to group and
            // others afterwards to get the refused case.
            QFile::setPermissions(outra,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
        }
        qputenv("TALMO_CHAVE_EVIDENCIA", outra.toLocal8Bit());
        // Caught by hand because the message is examined: it has to say what is wrong and name the
        // file concerned.
        try {
            gravaEvidencia(db, TabelaPesagem::PesagemGado, 1, TipoEvidencia::Bruto, 1, OrigemEvidencia::Digitado, {});
            QFAIL("stored without a usable key");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(diz), qPrintable(e.message()));
            QVERIFY(e.message().contains(outra));
        }
        // The refusal must come before anything is stored, so not even a row without a code is
        // left.
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo_pec.evidencia_pesagem").toInt(), 0);
        // An existing file is never replaced by a new key.
        if (existe)
            QVERIFY_THROWS_EXCEPTION(db::Error, evidencia::criaChave(outra));
    }

    // Two processes of one workstation appending to its chain at once: the
    // head's lock puts every row in its own place.
    void duasSessoesNaMesmaCadeia()
    {
        QProcess a, b;
        QStringList env = QProcess::systemEnvironment();
        // The first variable turns the child into a writer of 40 rows. ClientName gives both
        // children the same workstation, so they compete for one chain and their rows can be
        // picked out below.
        env << "TALMO_CADEIA_ESCRITOR=40"
            << "ClientName=CORRIDA" << ("TALMO_CHAVE_EVIDENCIA=" + chaveArquivo);
        for (QProcess* p : {&a, &b}) {
            p->setEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), testdb::locationArgs("cadeia"));
            QVERIFY(p->waitForStarted());
        }
        // Sent only when both processes are running, so that their writing overlaps; released one
        // at a time, the first could finish before the other began.
        for (QProcess* p : {&a, &b})
            p->write("vai\n");
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        // Two writers of 40 rows make 80. With 80 distinct positions and 80 as the highest,
        // counting from 1, no place was taken twice and none was skipped.
        QCOMPARE(db::selectValue(
                     db, "SELECT COUNT(DISTINCT posicao) FROM talmo_pec.evidencia_pesagem WHERE estacao = 'CORRIDA'")
                     .toInt(),
                 80);
        QCOMPARE(db::selectValue(db, "SELECT MAX(posicao) FROM talmo_pec.evidencia_pesagem WHERE estacao = 'CORRIDA'")
                     .toInt(),
                 80);
        // Each writer stores its own process id as the raw text, so two distinct texts show that
        // both of them really wrote.
        QCOMPARE(
            db::selectValue(
                db, "SELECT COUNT(DISTINCT texto_bruto) FROM talmo_pec.evidencia_pesagem WHERE estacao = 'CORRIDA'")
                .toInt(),
            2);
        const auto v = evidencia::verifica(db, chave);
        QVERIFY2(v.integra(), qPrintable(falhas(v)));
    }

    // A ticket's code read back: what was weighed, from where, by whom, and
    // whether its chain still holds.
    void ticketLidoDeVolta()
    {
        escreveDia();
        const QStringList onde = testdb::locationArgs("cadeia");
        // The second row is the tare of weighing 1, read from a file, which is what the lines
        // expected below describe.
        const auto tara = evidencia::linha(db, ids[1]);
        QVERIFY(tara);
        const QString codigo = evidencia::codigoTicket(tara->id, tara->codigo);
        // A code typed in lower case is accepted too. Its form is the row's id, a dash and a short
        // piece taken from the row's code, so "12-XYZ" is turned down.
        QVERIFY(evidencia::leCodigoTicket(codigo.toLower()));
        QCOMPARE(evidencia::leCodigoTicket(codigo)->id, tara->id);
        QVERIFY(!evidencia::leCodigoTicket("12-XYZ"));
        const QStringList args = QStringList{"evidence", "ticket", codigo} + onde
            + QStringList{"--chave", chaveArquivo};
        Saida s = ferramenta(args);
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains("pesagem PESAGEM_GADO 1"), qPrintable(s.out));
        QVERIFY2(s.out.contains(QString("pesado: %1 tara 12000 kg, origem arquivo (\"T;12000\")").arg(tara->id)),
                 qPrintable(s.out));
        QVERIFY2(s.out.contains(QString(" por %1 na estação %2").arg(tara->usuario, NomeComputador())),
                 qPrintable(s.out));
        QVERIFY2(s.out.contains(QString("%1 bruto 30000.5 kg, origem balanca").arg(ids[0])),
                 qPrintable(s.out)); // the weighing's history
        // The chain reported is the whole day's, six rows, although the ticket's weighing has only
        // two of them.
        QVERIFY2(s.out.contains("(6 linhas): se mantém"), qPrintable(s.out));
        // A typed weight's reason and authoriser.
        const auto editada = evidencia::linha(db, ids[5]);
        s = ferramenta(QStringList{"evidence", "ticket", evidencia::codigoTicket(editada->id, editada->codigo)} + onde
                       + QStringList{"--chave", chaveArquivo});
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains("digitado, motivo CORRECAO - balança travou, autorizado por SUPERVISOR"),
                 qPrintable(s.out));

        // A row of the same chain edited: the ticket's chain no longer holds.
        db::execute(db,
                    "UPDATE talmo_pec.evidencia_pesagem SET texto_bruto = 'editado' WHERE id_evidencia_pesagem = :id",
                    {{"id", ids[4]}});
        s = ferramenta(args);
        // Exit code 3 means the command ran and the evidence did not hold. The edited row belongs
        // to another weighing, yet it spoils this ticket because they share the chain.
        QCOMPARE(s.codigo, 3);
        QVERIFY2(s.out.contains(QString("FALHA EVIDENCIA_PESAGEM %1:").arg(ids[4])), qPrintable(s.out));
        QVERIFY2(s.out.contains("NÃO se mantém"), qPrintable(s.out));
        // A code the record does not have, and a row that is gone.
        s = ferramenta(QStringList{"evidence", "ticket", QString("%1-00000000").arg(tara->id)} + onde
                       + QStringList{"--chave", chaveArquivo});
        // Eight zeros have the form of a ticket code, so it is read and looked up, and then fails
        // against the code stored for that row.
        QCOMPARE(s.codigo, 3);
        QVERIFY2(s.out.contains("NÃO CONFERE"), qPrintable(s.out));
        s = ferramenta(QStringList{"evidence", "ticket", QString("%1-00000000").arg(ids.back() + 50)} + onde
                       + QStringList{"--chave", chaveArquivo});
        // No row has this id, since it lies 50 past the last one. A missing row ends like a
        // mismatch, with 3, and not like a wrong argument.
        QCOMPARE(s.codigo, 3);
    }

    // A weighing exported for a dispute: its row, its evidence, the raw
    // frames, the whole chain and its verification.
    void exportacao()
    {
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET ticket_codigo = 1 WHERE codigo_empresa = 1");
        // init does not reset this setting, and a failed check returns from the middle of the
        // test, so the guard switches it off on every way out.
        auto desliga = qScopeGuard([&] {
            db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET ticket_codigo = 0 WHERE codigo_empresa = 1");
        });
        escreveDia();
        QTemporaryDir destino;
        // The folder does not exist yet; the export has to create it.
        const QString pastaExportada = destino.filePath("pesagem-1");
        const QStringList onde = testdb::locationArgs("cadeia");
        const QStringList args = QStringList{"evidence", "export", "--weighing", "1", "--out", pastaExportada} + onde
            + QStringList{"--chave", chaveArquivo};
        Saida s = ferramenta(args);
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains("2 linhas de evidência, 1 cadeias, ticket.pdf: íntegro"), qPrintable(s.out));
        // A missing file reads as empty bytes, so its absence shows up as a failed comparison
        // further down.
        auto le = [&](const QString& nome) {
            QFile f(pastaExportada + "/" + nome);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QJsonObject pesagem = QJsonDocument::fromJson(le("pesagem.json")).object();
        QCOMPARE(pesagem["tabela"].toString(), QString("PESAGEM_GADO"));
        // The weight is exported as text in its plain form, so no reader can turn it into a
        // rounded floating-point number.
        QCOMPARE(pesagem["registro"].toObject()["peso_bruto"].toString(), QString("30000.5"));
        const QJsonArray evid = QJsonDocument::fromJson(le("evidencias.json")).array();
        QCOMPARE(evid.size(), 2);
        const auto bruto = evidencia::linha(db, ids[0]);
        QCOMPARE(evid[0].toObject()["codigo_ticket"].toString(), evidencia::codigoTicket(bruto->id, bruto->codigo));
        QCOMPARE(evid[0].toObject()["valor"].toString(), QString("30000.5"));
        QCOMPARE(evid[1].toObject()["origem"].toString(), QString("arquivo"));
        // The frame comes out exactly as stored, leading spaces and comma included, while the same
        // row's value is given as 30000.5.
        QCOMPARE(le(QString("quadros/%1.txt").arg(ids[0])), QByteArray("  30000,5 kg"));
        QCOMPARE(le(QString("quadros/%1.txt").arg(ids[1])), QByteArray("T;12000"));
        const QString cadeia =
            QString("cadeia-%1-%2.json").arg(NomeComputador(), DataHoraServidor().date().toString(Qt::ISODate));
        QCOMPARE(QDir(pastaExportada).entryList({"cadeia-*"}, QDir::Files), QStringList{cadeia});
        // All six rows are exported although the weighing has two, because a row's link can be
        // followed only with the rows around it.
        QCOMPARE(QJsonDocument::fromJson(le(cadeia)).array().size(), 6);
        QVERIFY2(le("verificacao.txt").contains("(6 linhas): se mantém"), le("verificacao.txt").constData());
        // The ticket as the order screen prints it, its code on the last
        // line and in the QR code, for the weighing's last coded row.
        const auto tara = evidencia::linha(db, ids[1]);
        const QString codigo = evidencia::codigoTicket(tara->id, tara->codigo);
        QVERIFY(le("ticket.pdf").startsWith("%PDF-"));
        // The QR code is read back from the finished PDF, so the check covers what a scanner would
        // find and not just what was sent to be printed.
        QCOMPARE(leituraqr::doPdf(pastaExportada + "/ticket.pdf"), QStringList{codigo});
        QPdfDocument pdf;
        QCOMPARE(pdf.load(pastaExportada + "/ticket.pdf"), QPdfDocument::Error::None);
        const QString texto = pdf.getAllText(0).text();
        QVERIFY2(texto.contains("Pesagem 1"), qPrintable(texto));
        // The printed form has a point for thousands, a comma for decimals and two places: 30000.5
        // becomes 30.000,50.
        QVERIFY2(texto.contains("30.000,50"), qPrintable(texto));
        QVERIFY2(texto.contains("Verificacao: " + codigo), qPrintable(texto));
        // Never into a folder that holds something.
        s = ferramenta(args);
        // The first run filled the folder, so the second is refused with 1, the code for a command
        // that could not be carried out, and not 3.
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains("não está vazia"), qPrintable(s.err));
    }

    // The command: verify only reads, names the fault and exits non-zero;
    // seal says how many rows it coded.
    void ferramenta()
    {
        escreveDia();
        const QStringList onde = testdb::locationArgs("cadeia");
        Saida s = ferramenta(QStringList{"evidence", "verify"} + onde + QStringList{"--chave", chaveArquivo});
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains("1 cadeias, 6 linhas de evidência, 2 pesagens conferidas, 0 falhas"),
                 qPrintable(s.out));
        // The evidence still says 11500, so verify has to report this weighing while the chain
        // itself stays whole.
        db::execute(db, "UPDATE talmo_pec.pesagem_gado SET tara = 9000 WHERE id_pesagem_gado = 2");
        const QString antes = retrato();
        const QString hoje = DataHoraServidor().date().toString(Qt::ISODate);
        s = ferramenta(QStringList{"evidence", "verify"} + onde
                       + QStringList{"--from", hoje, "--to", hoje, "--chave", chaveArquivo});
        QCOMPARE(s.codigo, 3);
        QVERIFY2(s.out.contains("FALHA PESAGEM_GADO 2: tara gravado 9000.0000"), qPrintable(s.out));
        QCOMPARE(retrato(), antes);
        // Without the key nothing is opened.
        s = ferramenta(QStringList{"evidence", "verify"} + onde + QStringList{"--chave", pasta.filePath("nenhuma")});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains("nenhuma"), qPrintable(s.err));
        s = ferramenta(QStringList{"evidence", "verify", "--from", "ontem"} + onde);
        // A date that cannot be read is a mistake in the command line and ends with 2, apart from
        // 1 and 3 above.
        QCOMPARE(s.codigo, 2);

        // Rows and head both go, because seal leaves alone any uncoded row whose chain has already
        // been started.
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem_cadeia");
        liga(false);
        // Must be 9000, the tare set on weighing 2 earlier in this test; with 11500 the last
        // verify would find a mismatch instead of a whole day.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 2, TipoEvidencia::Tara, 9000, OrigemEvidencia::Balanca, "9000");
        s = ferramenta(QStringList{"evidence", "seal"} + onde + QStringList{"--chave", chaveArquivo});
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains("1 linhas seladas em 1 cadeias novas"), qPrintable(s.out));
        s = ferramenta(QStringList{"evidence", "verify"} + onde + QStringList{"--chave", chaveArquivo});
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
    }
};

// The other process of duasSessoesNaMesmaCadeia: on the database named by
// its arguments, waits for a line on its input, then writes its rows, each
// in a transaction of its own.
static int escritor(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The arguments come from testdb::locationArgs: first the option that names the engine, then
    // the place of the database.
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString conexao = QStringLiteral("escritor");
    QSqlDatabase db = args[1] == QLatin1String("--postgres") ? db::openPostgres(args[2], conexao)
                                                             : db::openSqlite(args[2], conexao);
    // Differs between the two processes, and goes into each row's raw text, where the parent
    // counts the distinct values.
    const QString usuario = QStringLiteral("P%1").arg(QCoreApplication::applicationPid());
    db::setSessionUser(db, usuario);
    // A new process has no session, so the user, the library module and the company are set up
    // here before the first row is written.
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Attach(db);
    routines::setEmpresa(db, 1);
    // Reads as 0 when the variable does not hold a number, and then no row is written.
    const int n = qEnvironmentVariableIntValue("TALMO_CADEIA_ESCRITOR");
    return estacoes::correQuandoLiberado([&] {
        // Both processes use the same weighing ids from 1000 up, for which there is no weighing
        // row, so their rows differ only in the user and raw text.
        for (int i = 0; i < n; ++i)
            gravaEvidencia(db, TabelaPesagem::PesagemGado, 1000 + i, TipoEvidencia::Bruto, 1000 + i,
                           OrigemEvidencia::Balanca, usuario);
    });
}

int main(int argc, char** argv)
{
    // Decided before QApplication is made, because escritor creates an application object of its
    // own and Qt allows only one in a process.
    if (qEnvironmentVariableIsSet("TALMO_CADEIA_ESCRITOR"))
        return escritor(argc, argv);
    QApplication app(argc, argv);
    TestEvidenciaCadeia t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "test_evidencia_cadeia.moc"
