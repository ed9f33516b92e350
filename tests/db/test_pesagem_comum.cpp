/*
 * Checks weighing evidence and the list of general weighings against a real test database. The
 * evidence cases open a cached Dataset, note readings in the EvidenciaPesagem tied to it, and
 * compare what is still pending with the rows that ApplyUpdates leaves in the table. They share
 * one connection and order 10 from initTestCase, while init empties the evidence and puts back the
 * single weighing 1 before each data row. The last two cases need no dataset: one calls
 * gravaEvidencia directly and reads back through the LeiturasPesagem list, the other runs the
 * PesagemGeral query on rows it inserts itself.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "receiving/evidenciapesagem.h"
#include "receiving/leituraspesagem.h"
#include "receiving/pesagemgeral.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "support/telas.h"
#include "support/testdb.h"

using namespace recebimento_sql;

#include <QtTest>

// The evidence of the weights of a cached weighing dataset: written with the
// record that stores them, in its transaction, and never for a weight that
// was discarded before the save.
class TestPesagemComum : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // A member and not a local, so that init and cleanupTestCase can destroy it at a known moment:
    // a failed check returns from a test at once, and the dataset must be gone before the
    // connection it was built on is let go.
    std::unique_ptr<Dataset> q;

    // Opens the weighings of order 10 with the statements ApplyUpdates needs. Callers may go
    // straight to Edit, because the weighing that init inserted is then the current record.
    std::unique_ptr<Dataset> abre()
    {
        auto p = std::make_unique<Dataset>(db, kPesagem);
        p->setUpdateSql(kPesagemInsert, kPesagemModify, kPesagemDelete);
        p->setParam("ID_ORDEM_COMPRA_GADO", 10);
        p->setParam("ID_PESAGEM_GADO", 0);
        p->Open();
        return p;
    }

    // tipo:origem:valor:texto of a weighing's rows, in the order written.
    QStringList linhas(qint64 id)
    {
        db::Query r(db,
                    "SELECT tipo, origem, valor, texto_bruto, tabela, estacao, usuario, data_hora\n"
                    "  FROM talmo_pec.evidencia_pesagem WHERE id_pesagem = :id ORDER BY id_evidencia_pesagem");
        r.exec({{"id", id}});
        QStringList out;
        while (r.next()) {
            // On failure QCOMPARE and QVERIFY expand to a plain return, which does not compile in
            // a function returning a QStringList; the void lambda gives them something to return
            // from. A failed check leaves only the lambda, so the loop goes on, but the test is
            // already marked as failed.
            [&] {
                QCOMPARE(r.value(4).toString(), QString("PESAGEM_GADO"));
                QCOMPARE(r.value(5).toString(), NomeComputador());
                QCOMPARE(r.value(6).toString(), UsuarioAtual());
                QVERIFY(r.value(7).toDateTime().isValid());
            }();
            // A weight read from the scale comes out as "bruto:balanca:41020:41020". A null weight
            // would show as -1, so it cannot pass for a real zero, and a null text leaves the last
            // part empty.
            out << QString("%1:%2:%3:%4")
                       .arg(r.value(0).toString(), r.value(1).toString(),
                            Decimal::fromVariant(r.value(2)).value_or(Decimal(-1)).toString(), r.value(3).toString());
        }
        return out;
    }
    int total() { return db::selectValue(db, "SELECT COUNT(*) FROM talmo_pec.evidencia_pesagem").toInt(); }

    // Leaves the record still being inserted, so the caller can set weights and then either post
    // or cancel it. The key is given by the caller so that linhas can look for the evidence under
    // a known id.
    void novo(Dataset& p, qint64 id)
    {
        p.Append();
        p.FieldByName("ID_PESAGEM_GADO").setValue(id);
        p.FieldByName("ID_ORDEM_COMPRA_GADO").setValue(10);
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::anexaSessao("evidencia", "ana");
        db::execute(db,
                    "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigorífico', 'SP')");
        db::execute(db,
                    "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) VALUES (10, 1)");
    }
    void cleanupTestCase()
    {
        // The dataset goes first, then this copy of the handle, then the session: Qt wants no user
        // of a named connection left when that connection is removed.
        q.reset();
        db = QSqlDatabase();
        telas::largaSessao("evidencia");
    }
    void init()
    {
        q.reset();
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo_pec.pesagem_gado");
        // The stored weights differ from those the tests set later (45000 against 30000, for
        // example), so an edit of this row is a real change.
        db::execute(db,
                    "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara) "
                    "VALUES (1, 10, 30000, 12000)");
    }

    // Each kept weight gets its row with the record; a reading replaced by
    // another, typed over or cancelled leaves none.
    void escritaComORegistro()
    {
        q = abre();
        auto& ev = EvidenciaPesagem::de(*q, TabelaPesagem::PesagemGado, "ID_PESAGEM_GADO");
        QCOMPARE(&EvidenciaPesagem::de(*q, TabelaPesagem::PesagemGado, "ID_PESAGEM_GADO"), &ev); // one per dataset

        novo(*q, 2);
        q->FieldByName("Peso Bruto").setValue(41000);
        // The note has to come after setValue: giving the field a new value drops the note it had,
        // as the next lines show, so in the reverse order the reading would be lost.
        ev.anota("Peso Bruto", TipoEvidencia::Bruto, OrigemEvidencia::Balanca, "\x02 41000 E\x03");
        q->FieldByName("Peso Bruto").setValue(41020); // the clerk read again: only this one counts
        QCOMPARE(ev.pendentes(), 0);
        ev.anota("Peso Bruto", TipoEvidencia::Bruto, OrigemEvidencia::Balanca, "41020");
        // The tare goes through two notes, 0 without a reading and then 13500 typed. Only the
        // second survives, so with the gross weight two notes are pending after the post, not
        // three or four.
        q->FieldByName("Tara").setValue(0);
        ev.anota("Tara", TipoEvidencia::Tara, OrigemEvidencia::SemLeitura);
        q->FieldByName("Tara").setValue(13500);                           // typed over before the save...
        ev.anota("Tara", TipoEvidencia::Tara, OrigemEvidencia::Digitado); // ...and noted on leaving the edit
        q->Post();
        QCOMPARE(ev.pendentes(), 2);

        // A save that rolls back writes nothing and keeps the notes.
        {
            // ApplyUpdates runs inside this outer transaction, so its rows are visible on the same
            // connection until the rollback. The record must also go back to unsaved, or the
            // second ApplyUpdates below would have nothing to write.
            db::Transaction tx(db);
            q->ApplyUpdates();
            QCOMPARE(linhas(2).size(), 2);
            tx.rollback();
        }
        QCOMPARE(total(), 0);
        QCOMPARE(ev.pendentes(), 2);

        q->ApplyUpdates();
        // Rows come in the order noted, gross before tare. A typed weight has no raw text, hence
        // the empty end of the second one.
        QCOMPARE(linhas(2), QStringList({"bruto:balanca:41020:41020", "tara:digitado:13500:"}));
        QCOMPARE(ev.pendentes(), 0);

        // Saved again without new readings: nothing more.
        q->Edit();
        // Changing a field that is not a weight makes ApplyUpdates really save the record again,
        // which shows that the save alone creates no evidence.
        q->FieldByName("Motorista").setValue("João");
        q->Post();
        q->ApplyUpdates();
        QCOMPARE(linhas(2).size(), 2);
    }

    void descartadasNaoGravam_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("new record cancelled") << "cancel-insert";
        QTest::newRow("edit cancelled") << "cancel-edit";
        QTest::newRow("posted change reverted") << "revert";
        QTest::newRow("all changes cancelled") << "cancel-updates";
        QTest::newRow("record deleted") << "delete";
        QTest::newRow("dataset read again") << "reopen";
    }
    void descartadasNaoGravam()
    {
        QFETCH(QString, como);
        q = abre();
        auto& ev = EvidenciaPesagem::de(*q, TabelaPesagem::PesagemGado, "ID_PESAGEM_GADO");
        // Only the first case works on a new record; the others edit the weighing inserted by
        // init.
        if (como == "cancel-insert")
            novo(*q, 3);
        else
            q->Edit();
        q->FieldByName("Peso Bruto").setValue(45000);
        ev.anota("Peso Bruto", TipoEvidencia::Bruto, OrigemEvidencia::Arquivo, "ABC045000");
        QCOMPARE(ev.pendentes(), 1);
        // Cancel acts while the record is still being edited. The other four ways discard a change
        // that is already in the cache, so they need the Post first.
        if (como.startsWith("cancel-insert") || como == "cancel-edit") {
            q->Cancel();
        } else {
            q->Post();
            if (como == "revert")
                q->RevertRecord();
            else if (como == "cancel-updates")
                q->CancelUpdates();
            else if (como == "delete")
                q->Delete();
            else if (como == "reopen") {
                q->Close();
                q->Open();
            }
        }
        // The notes must be gone at the moment of the discard, before any save. ApplyUpdates then
        // still has work in the delete case, where it removes weighing 1, and even that may write
        // no evidence.
        QCOMPARE(ev.pendentes(), 0);
        q->ApplyUpdates();
        QCOMPARE(total(), 0);
    }

    // Rows written by statements of their own, and the list that shows a
    // weighing's rows.
    void gravacaoDiretaELista()
    {
        {
            db::Transaction tx(db);
            // The 300 characters are there to test the limit: further down the stored text must
            // measure exactly TamanhoTextoBruto.
            gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, 77, TipoEvidencia::Animal, 5230,
                           OrigemEvidencia::Balanca, QString(300, u'9'));
            gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, 77, TipoEvidencia::Estorno, 5230,
                           OrigemEvidencia::Digitado, {});
            tx.rollback();
        }
        QCOMPARE(total(), 0); // in the caller's transaction
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, 77, TipoEvidencia::Animal, 5230, OrigemEvidencia::Balanca,
                       QString(300, u'9'));
        // Same id 77 under another table, because a weighing is identified by table and id
        // together.
        gravaEvidencia(db, TabelaPesagem::PesagemGado, 77, TipoEvidencia::Bruto, 1, OrigemEvidencia::Digitado, {});
        QCOMPARE(db::selectValue(
                     db, "SELECT texto_bruto FROM talmo_pec.evidencia_pesagem WHERE tabela = 'LOTE_ABATE_PESAGEM'")
                     .toString()
                     .size(),
                 TamanhoTextoBruto);

        LeiturasPesagem lista;
        QCOMPARE(lista.objectName(), QString("Leituras"));
        lista.mostra(TabelaPesagem::LoteAbatePesagem, 77);
        QCOMPARE(lista.model()->rowCount(), 1); // the other table's row with the same id is not listed
        const auto texto = [&](int col) { return lista.model()->index(0, col).data().toString(); };
        QCOMPARE(texto(1), QString("animal"));
        QCOMPARE(texto(2), QString("5.230,00"));
        QCOMPARE(texto(3), QString("balanca"));
        gravaEvidencia(db, TabelaPesagem::LoteAbatePesagem, 77, TipoEvidencia::Edicao, 5200, OrigemEvidencia::Digitado,
                       {});
        // atualiza takes no arguments: it reads again for the table and id last given to mostra,
        // so the new row raises the count from 1 to 2.
        lista.atualiza();
        QCOMPARE(lista.model()->rowCount(), 2);
        // A null id empties the list, although this table does have an evidence row.
        lista.mostra(TabelaPesagem::PesagemGado, QVariant());
        QCOMPARE(lista.model()->rowCount(), 0);
    }

    // The general weighings offered: categories shown at receiving, created
    // from three days before the slaughter date on (any hour of that day),
    // cancelled ones only where asked; newest first.
    void janelaDaPesagemGeral_data()
    {
        QTest::addColumn<bool>("excluiCancelados");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("truck weighing") << false << QStringList({"106", "105", "104", "102"});
        QTest::newRow("receipt weighing") << true << QStringList({"106", "104", "102"});
    }
    void janelaDaPesagemGeral()
    {
        QFETCH(bool, excluiCancelados);
        QFETCH(QStringList, ids);
        // init does not clear these two tables, so each data row does it here before inserting the
        // same ids again. Weighings go before the categories they refer to.
        db::execute(db, "DELETE FROM talmo_pec.pesagem");
        db::execute(db, "DELETE FROM talmo_pec.categoria_pesagem");
        db::execute(
            db, "INSERT INTO talmo_pec.categoria_pesagem (id_categoria_pesagem, visualiza_recebimento) VALUES (1, 1)");
        db::execute(
            db, "INSERT INTO talmo_pec.categoria_pesagem (id_categoria_pesagem, visualiza_recebimento) VALUES (2, 0)");
        // The flag is passed as a QVariant to cover null as well as 0 and 1: null and 0 both count
        // as not cancelled, as 104 and 102 show in the receipt list.
        const auto pesagem = [&](int id, int categoria, const char* criacao, const QVariant& cancelado) {
            db::execute(
                db,
                "INSERT INTO talmo_pec.pesagem (id_pesagem, id_categoria_pesagem, placa, uf_placa, data_criacao, "
                "peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido, cancelado) VALUES "
                "(:id, :cat, 'ABC1D23', 'MS', :criacao, 40123.456, :criacao, 15000, :criacao, 25123.456, :canc)",
                {{"id", id},
                 {"cat", categoria},
                 {"criacao", QDateTime::fromString(criacao, Qt::ISODate)},
                 {"canc", cancelado}});
        };
        // Slaughter on 2026-12-15: the window opens on 2026-12-12 00:00.
        pesagem(101, 1, "2026-12-11T23:59:59", QVariant());
        // Exactly on the opening instant, so it is included; 101, one second earlier, is not.
        pesagem(102, 1, "2026-12-12T00:00:00", 0);
        pesagem(103, 2, "2026-12-14T10:00:00", QVariant()); // category not shown at receiving
        pesagem(104, 1, "2026-12-14T10:00:00", QVariant());
        pesagem(105, 1, "2026-12-15T08:00:00", 1);          // cancelled
        pesagem(106, 1, "2026-12-20T08:00:00", QVariant()); // later days too

        db::Query r(db, PesagemGeral::Sql(excluiCancelados));
        r.exec({{"DATA_ABATE", QDateTime(QDate(2026, 12, 15), QTime(0, 0))}});
        QStringList vistos;
        while (r.next()) {
            vistos << r.value(0).toString();
            QCOMPARE(r.value(3).toString(), QString("40123.46")); // two decimals, rounded
            QCOMPARE(r.value(4).toString(), QString("15000.00"));
        }
        QCOMPARE(vistos, ids);

        const auto d = PesagemGeral::Le(104);
        QVERIFY(d.has_value());
        // Le gives the stored three decimals, while the list above rounds for display: 40123.456
        // becomes 40123.46 there.
        QCOMPARE(Decimal::fromVariant(d->pesoLiquido)->toString(), QString("25123.456"));
        QCOMPARE(d->placa.toString(), QString("ABC1D23"));
        QCOMPARE(d->ufPlaca.toString(), QString("MS"));
        QCOMPARE(d->dataTara.toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        QVERIFY(!PesagemGeral::Le(999).has_value());
    }
};

QTEST_MAIN(TestPesagemComum)
#include "test_pesagem_comum.moc"
