/*
 * Exercises an editable result set and its grid model against one small table, created once and
 * refilled with the same three records before each test. The usual path is: open a Dataset through
 * the shared helper, edit and post in memory, call ApplyUpdates, then read the table directly, so
 * that what the dataset shows and what the database holds are checked separately. The tests share
 * the connection and the table, while datasets, hooks and models are local to each test. Expected
 * row numbers, names and clashes of the unique column all come from the fixed records. Where
 * SQLite and the server differ, the test asks db::isSqlite and chooses the SQL or the expected
 * value.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "support/testdb.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QtTest>

// The updatable query on both backends: reading, editing in memory, writing
// through its own statements, and the grid model over it.
class TestDataset : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // The aliases carry spaces, accents and mixed case because field lookup and parameter names
    // have to cope with them; codigo has no alias and goes by its column name. ORDER BY id fixes
    // the record order, on which the RecNo and row numbers in the tests depend.
    static QString selectSql()
    {
        return QStringLiteral("SELECT id AS \"Número Ordem Compra\", nome AS \"Nome\", valor AS \"Valor Total\",\n"
                              "       dia AS \"Data Abate\", quando AS \"Chegada\", codigo\n"
                              "  FROM talmo.t_dataset_x\n"
                              " WHERE id >= :MINIMO\n"
                              "/* Clausula WHERE */\n"
                              "/* Clausula ORDER BY */\n"
                              "ORDER BY id");
    }

    // Writes keyed on the old order number, with the alias spelled in the
    // three ways the statements may spell it.
    void setWrites(Dataset& ds)
    {
        // The statements are given in the order insert, update, delete. A space in an alias
        // becomes an underscore in the parameter name, and OLD_ asks for the value the database
        // still holds. When order 1 is renumbered to 11, the update therefore runs as SET id = 11
        // WHERE id = 1; keyed on the new value it would find no row.
        ds.setUpdateSql("INSERT INTO talmo.t_dataset_x (id, nome, valor, dia, quando, codigo)\n"
                        "VALUES (:Número_Ordem_Compra, :NOME, :VALOR_TOTAL, :DATA_ABATE, :CHEGADA, :CODIGO)",
                        "UPDATE talmo.t_dataset_x\n"
                        "   SET id = :NÚMERO_ORDEM_COMPRA, nome = :Nome, valor = :Valor_Total, dia = :Data_Abate,\n"
                        "       quando = :Chegada, codigo = :codigo\n"
                        " WHERE id = :OLD_NÚMERO_ORDEM_COMPRA",
                        "DELETE FROM talmo.t_dataset_x WHERE id = :OLD_número_ordem_compra");
    }

    // Returns an open dataset standing on its first record. The limit selects the size of the
    // result: 0 gives the three records, 2 gives ids 2 and 3, and 1000 gives an empty result. The
    // parameter has to be set before Open, since the statement filters on it.
    std::unique_ptr<Dataset> openDataset(int minimo = 0)
    {
        auto ds = std::make_unique<Dataset>(db, selectSql());
        ds->setObjectName("Q_Teste");
        setWrites(*ds);
        ds->ParamByName("minimo").setValue(minimo);
        ds->Open();
        return ds;
    }

    // Counts in the table itself, on the dataset's own connection, so posted changes that are not
    // yet applied do not show, while writes of a transaction still open do. The condition is
    // pasted into the SQL, so pass fixed text here and no outside values.
    int count(const QString& where = "1 = 1")
    {
        return db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_dataset_x WHERE " + where).toInt();
    }

    // Reads the stored name past the dataset, to tell a change held in memory from one that was
    // written.
    QString nomeOf(int id)
    {
        return db::selectValue(db, "SELECT nome FROM talmo.t_dataset_x WHERE id = :id", {{"id", id}}).toString();
    }

private slots:
    // Creates the table once for the whole class. The UNIQUE on codigo matters to the tests:
    // giving a record a code that another one holds is how they make a write fail in the database.
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("dataset");
        const bool lite = db::isSqlite(db);
        // SQLite has no date or decimal column types of its own, so there the amount is declared
        // REAL and the dates TEXT; the server gets its real types.
        db::execute(db,
                    QString("CREATE TABLE talmo.t_dataset_x (id INTEGER PRIMARY KEY, nome VARCHAR(40), "
                            "valor %1, dia %2, quando %3, codigo VARCHAR(10) UNIQUE)")
                        .arg(lite ? "REAL" : "NUMERIC(15,2)", lite ? "TEXT" : "DATE", lite ? "TEXT" : "TIMESTAMP(0)"));
    }
    void cleanupTestCase()
    {
        // The member still refers to the connection, and Qt can remove a connection cleanly only
        // when no QSqlDatabase object uses it, so the handle is let go before the drop.
        db = QSqlDatabase();
        testdb::drop("dataset");
    }

    // QtTest calls this before each test function and each data row, so a test may leave the table
    // in whatever state it likes. Tests count on the details: codes A, B and C are taken, and id 3
    // has neither amount nor dates.
    void init()
    {
        db::execute(db, "DELETE FROM talmo.t_dataset_x");
        db::execute(db,
                    "INSERT INTO talmo.t_dataset_x (id, nome, valor, dia, quando, codigo) VALUES "
                    "(1, 'Um', 10.5, '2026-12-01', '2026-12-01 08:00:00', 'A'), "
                    "(2, 'Dois', 1234.56, '2026-12-02', '2026-12-02 00:00:00', 'B'), "
                    "(3, 'Três', NULL, NULL, NULL, 'C')");
        // On the server the texts above are converted by the columns; on the
        // embedded database they are stored as the canonical texts.
    }

    // Starts at id 2, so the result is "Dois" and "Três" and record numbers differ from ids: RecNo
    // 1 is id 2.
    void readsFieldsAndNavigates()
    {
        auto ds = openDataset(2);
        QCOMPARE(ds->State(), Dataset::dsBrowse);
        QCOMPARE(ds->RecordCount(), 2);
        QCOMPARE(ds->FieldCount(), 6);
        Field& numero = ds->FieldByName("número ordem compra");
        QCOMPARE(numero.FieldName(), QString("Número Ordem Compra"));
        QCOMPARE(ds->FieldByName("NÚMERO ORDEM COMPRA").Index(), 0);
        QVERIFY(ds->FindField("Numero Ordem Compra") == nullptr); // accents matter
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->FieldByName("nada"));

        // The same three types are expected on both backends, although SQLite's table declares
        // these columns REAL and TEXT.
        QCOMPARE(ds->FieldByName("Valor Total").Type(), Field::ftDecimal);
        QCOMPARE(ds->FieldByName("Data Abate").Type(), Field::ftDate);
        QCOMPARE(ds->FieldByName("Chegada").Type(), Field::ftDateTime);
        QCOMPARE(numero.AsInteger(), 2);
        QCOMPARE(ds->FieldByName("Valor Total").AsDecimal().toString(2), QString("1234.56"));
        QCOMPARE(ds->FieldByName("Data Abate").AsDate(), QDate(2026, 12, 2));
        QCOMPARE(ds->FieldByName("Chegada").AsDateTime(), QDateTime(QDate(2026, 12, 2), QTime(0, 0)));
        // A date-time at midnight is shown as the date alone; the one at 08:00 in gridModel shows
        // its time as well.
        QCOMPARE(ds->FieldByName("Chegada").AsString(), QString("02/12/2026"));
        // AsString uses the decimal comma and, without a display format, no thousands separator,
        // unlike Decimal's own toString with its point.
        QCOMPARE(ds->FieldByName("Valor Total").AsString(), QString("1234,56"));

        QStringList seen;
        QVERIFY(ds->Bof());
        // Each entry is the name followed by the record number, so the list proves the order and
        // RecNo at once.
        for (ds->First(); !ds->Eof(); ds->Next())
            seen << ds->FieldByName("Nome").AsString() + QString::number(ds->RecNo());
        QCOMPARE(seen, QStringList({"Dois1", "Três2"}));
        QCOMPARE(ds->RecNo(), 2); // Eof stays on the last record
        QVERIFY(ds->FieldByName("Valor Total").IsNull());
        // From record 2 back to record 1, and still Bof is false: the flags tell of First, Last or
        // a move that ran against an end, not merely of standing on an end record.
        ds->Prior();
        QVERIFY(!ds->Eof() && !ds->Bof());
        // MoveBy returns the records really moved: asked for 5 from record 1 of 2, it moves 1 and
        // sets Eof.
        QCOMPARE(ds->MoveBy(5), 1);
        QVERIFY(ds->Eof());
        // The cursor is on record 2 and the match is record 1, so the search also covers records
        // before the current one.
        QVERIFY(ds->Locate("Nome", "dois", Dataset::loCaseInsensitive));
        QCOMPARE(ds->RecNo(), 1);
        // Several fields are named in one text, separated by semicolons, with their values as a
        // list in the same order.
        QVERIFY(ds->Locate("Número Ordem Compra;codigo", QVariantList{3, "C"}));
        QCOMPARE(ds->RecNo(), 2);
        // "Um" has id 1 and was left out by the parameter. A search that finds nothing leaves the
        // cursor where it was.
        QVERIFY(!ds->Locate("Nome", "Um"));
        QCOMPARE(ds->RecNo(), 2);
    }

    void statementAndParameters()
    {
        auto ds = openDataset(2);
        int opened = 0, scrolled = 0;
        // The hooks are attached after the helper has opened the dataset, so the counters begin
        // with the second opening.
        ds->AfterOpen = [&](Dataset&) { ++opened; };
        ds->AfterScroll = [&](Dataset&) { ++scrolled; };
        QCOMPARE(ds->Sql(), selectSql()); // kept exactly, markers and line breaks included
        // The marker comment also contains ORDER BY, but without "id" after it, so only the real
        // clause is replaced. Descending by name gives "Três", then "Dois".
        const QString sorted = selectSql().replace("ORDER BY id", "ORDER BY \"Nome\" DESC");
        ds->setSql(sorted);
        QVERIFY(!ds->Active()); // a new text closes
        QCOMPARE(ds->Sql(), sorted);
        QCOMPARE(ds->ParamByName("Minimo").Value().toInt(), 2); // kept across the change
        ds->Open();
        QCOMPARE(opened, 1);
        // Opening counts as one scroll, because it places the cursor on the first record.
        QCOMPARE(scrolled, 1);
        QCOMPARE(ds->FieldByName("Nome").AsString(), QString("Três"));
        ds->Next();
        QCOMPARE(scrolled, 2);
        ds->Next(); // at the end: no move, no scroll
        QCOMPARE(scrolled, 2);
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->ParamByName("OUTRO"));

        // A column the new statement lacks is not found any more; its
        // settings come back with it.
        Field* nome = &ds->FieldByName("Nome");
        // The label is set on the field object itself, to see whether it outlives a statement that
        // has no such column.
        nome->setDisplayLabel("Pecuarista");
        ds->setSql("SELECT id AS \"Número Ordem Compra\" FROM talmo.t_dataset_x WHERE id >= :MINIMO");
        ds->Open();
        QVERIFY(ds->FindField("Nome") == nullptr);
        QCOMPARE(ds->FieldCount(), 1);
        // A field can be defined without a column behind it. It is found by name like the others,
        // ignoring case, and its value is null.
        Field& extra = ds->DefineField("Extra");
        QVERIFY(ds->FindField("EXTRA") == &extra);
        QVERIFY(extra.Value().isNull());
        ds->setSql(selectSql());
        ds->Open();
        // Addresses are compared here, not names: the dataset keeps the Field object while its
        // column is away, so a pointer taken earlier is valid again once the column returns.
        QCOMPARE(&ds->FieldByName("Nome"), nome);
        QCOMPARE(nome->DisplayLabel(), QString("Pecuarista"));

        // A value that would break out of a quoted text is just a value.
        Dataset q(db, "SELECT nome FROM talmo.t_dataset_x WHERE nome = :NOME");
        // Pasted into the statement, this would read nome = 'x' OR '1'='1' and return all three
        // records. Bound as a parameter it is compared as one name, which no record has.
        q.setParam("nome", "x' OR '1'='1");
        q.Open();
        QVERIFY(q.IsEmpty());
    }

    // Follows one insert, one update and one delete from memory to the table, then edits again to
    // see that the dataset has taken the written values as its new starting point.
    void writesThroughOwnStatements()
    {
        auto ds = openDataset();
        int inserted = 0;
        // The hook fills in the key while the record is already in insert state, as a form would
        // do with a number from a sequence.
        ds->AfterInsert = [&](Dataset& q) {
            ++inserted;
            q.FieldByName("Número Ordem Compra").setValue(10);
            q.FieldByName("codigo").setValue("N");
        };
        ds->Append();
        QCOMPARE(inserted, 1);
        QCOMPARE(ds->State(), Dataset::dsInsert);
        QCOMPARE(ds->UpdateStatus(), Dataset::usInserted);
        QVERIFY(!ds->UpdatesPending()); // nothing posted yet
        ds->FieldByName("Nome").setValue("Novo");
        // Text is read in the local form, with the point for thousands and the comma for decimals:
        // "1.234,5" is 1234.50, as the table shows further down.
        ds->FieldByName("Valor Total").setAsString("1.234,5");
        ds->Post();
        QCOMPARE(ds->RecordCount(), 4);

        ds->First(); // id 1: change name and key
        ds->Edit();
        ds->FieldByName("Nome").setValue("Um alterado");
        ds->FieldByName("Número Ordem Compra").setValue(11);
        // The old value is the one read from the database. It survives Post and changes only with
        // a successful save, because the update's WHERE needs it: after Post the field holds 11
        // and its old value is still 1.
        QCOMPARE(ds->FieldByName("Nome").OldValue().toString(), QString("Um"));
        ds->Post();
        QCOMPARE(ds->UpdateStatus(), Dataset::usModified);
        QCOMPARE(ds->FieldByName("Número Ordem Compra").OldValue().toInt(), 1);

        QVERIFY(ds->Locate("Número Ordem Compra", 3));
        ds->Delete();
        QCOMPARE(ds->RecordCount(), 3);
        QVERIFY(ds->UpdatesPending());
        QCOMPARE(count(), 3); // nothing written yet

        // Writes the three pending changes in one transaction of its own, which is closed again on
        // return. The row count stays 3 (three, less id 3, plus id 10), so the count alone would
        // prove nothing; the names and the missing ids do.
        ds->ApplyUpdates();
        QVERIFY(!db::inTransaction(db));
        QVERIFY(!ds->UpdatesPending());
        QCOMPARE(count(), 3);
        QCOMPARE(nomeOf(11), QString("Um alterado"));
        QCOMPARE(count("id IN (1, 3)"), 0);
        QCOMPARE(nomeOf(10), QString("Novo"));
        // Compared through Decimal because SQLite returns a REAL and the server a NUMERIC(15,2).
        QCOMPARE(
            Decimal::fromVariant(db::selectValue(db, "SELECT valor FROM talmo.t_dataset_x WHERE id = 10"))->toString(2),
            QString("1234.50"));

        // Written values are now the old ones.
        ds->First();
        // The record renumbered to 11 is still the first in memory. Had its old value stayed 1,
        // the next update would look for id 1 and match no row.
        QCOMPARE(ds->FieldByName("Número Ordem Compra").OldValue().toInt(), 11);
        ds->Edit();
        ds->FieldByName("Nome").setValue("De novo");
        ds->Post();
        ds->ApplyUpdates();
        QCOMPARE(nomeOf(11), QString("De novo"));

        // Unchanged edit writes nothing and leaves nothing pending.
        ds->Edit();
        ds->Post();
        QVERIFY(!ds->UpdatesPending());
    }

    // A refusal in BeforePost has to reach the caller and leave the typed values and the state as
    // they were, whether Post was called directly or by a move or an Append, and both for an
    // edited and for a new record.
    void beforePostRefusalKeepsTheRecord()
    {
        auto ds = openDataset();
        ds->BeforePost = [](Dataset& q) {
            if (q.FieldByName("Nome").AsString().isEmpty())
                throw std::runtime_error("Nome obrigatório");
        };
        ds->Edit();
        ds->FieldByName("Nome").Clear();
        ds->FieldByName("codigo").setValue("Z");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->Post());
        QCOMPARE(ds->State(), Dataset::dsEdit);
        QCOMPARE(ds->FieldByName("codigo").AsString(), QString("Z"));
        QVERIFY(ds->Modified());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->Next()); // moving posts, and stays
        QCOMPARE(ds->RecNo(), 1);
        QCOMPARE(ds->State(), Dataset::dsEdit);

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->Append());
        // still editing: Append had to post first, and could not
        QCOMPARE(ds->State(), Dataset::dsEdit);
        QCOMPARE(ds->RecordCount(), 3);
        // Gives up the refused edit; otherwise the next Append would try to post it and be refused
        // again.
        ds->Cancel();

        ds->Append();
        ds->FieldByName("Número Ordem Compra").setValue(20);
        ds->FieldByName("codigo").setValue("V");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->Post());
        QCOMPARE(ds->State(), Dataset::dsInsert);
        QCOMPARE(ds->FieldByName("Número Ordem Compra").AsInteger(), 20);
        ds->FieldByName("Nome").setValue("Vinte");
        ds->Post();
        QCOMPARE(ds->State(), Dataset::dsBrowse);

        // Marked required on the record just posted as "Vinte". Its name is filled in, so
        // BeforePost lets it pass and the refusal comes from the required check, whose message
        // names the field.
        ds->FieldByName("codigo").setRequired(true);
        ds->Edit();
        ds->FieldByName("codigo").Clear();
        try {
            ds->Post();
            QFAIL("a required field without value was posted");
        } catch (const db::Error& e) {
            QVERIFY(e.message().contains("codigo"));
        }
        QCOMPARE(ds->State(), Dataset::dsEdit);
    }

    // Prepares two inserts and an update of which one insert must clash, then checks that neither
    // the table nor the pending changes have moved, so that the user can correct the one bad
    // record and save again.
    void failedApplyKeepsEverything()
    {
        auto ds = openDataset();
        ds->Append();
        ds->FieldByName("Número Ordem Compra").setValue(30);
        ds->FieldByName("Nome").setValue("Trinta");
        ds->FieldByName("codigo").setValue("T");
        ds->Post();
        ds->Append();
        ds->FieldByName("Número Ordem Compra").setValue(31);
        ds->FieldByName("Nome").setValue("Trinta e um");
        ds->FieldByName("codigo").setValue("A"); // taken by id 1
        ds->Post();
        ds->First();
        ds->Edit();
        ds->FieldByName("Nome").setValue("Um mudado");
        ds->Post();

        QVERIFY_THROWS_EXCEPTION(db::Error, ds->ApplyUpdates());
        QVERIFY(!db::inTransaction(db));
        QCOMPARE(count(), 3); // the first insert was rolled back with the rest
        QCOMPARE(nomeOf(1), QString("Um"));
        QVERIFY(ds->UpdatesPending());
        // Three records read plus two appended. The cursor is also still on the edited first
        // record after the failure.
        QCOMPARE(ds->RecordCount(), 5);
        QCOMPARE(ds->FieldByName("Nome").AsString(), QString("Um mudado"));
        QVERIFY(ds->Locate("Número Ordem Compra", 31));
        QCOMPARE(ds->UpdateStatus(), Dataset::usInserted);
        QCOMPARE(ds->FieldByName("Nome").AsString(), QString("Trinta e um"));

        ds->Edit(); // the user corrects and saves again
        ds->FieldByName("codigo").setValue("U");
        ds->Post();
        ds->ApplyUpdates();
        // Three original rows plus ids 30 and 31: the second attempt writes again what the first
        // one had rolled back.
        QCOMPARE(count(), 5);
        QCOMPARE(nomeOf(31), QString("Trinta e um"));
        QCOMPARE(nomeOf(1), QString("Um mudado"));
        QVERIFY(!ds->UpdatesPending());
    }

    // The row is deleted behind the dataset's back, so the UPDATE runs without an SQL error and
    // changes nothing. ApplyUpdates has to report a write that hits no row as a failure, or the
    // user's change would be lost in silence.
    void recordChangedUnderneathIsAFailure()
    {
        auto ds = openDataset();
        ds->Edit();
        ds->FieldByName("Nome").setValue("Perdido");
        ds->Post();
        db::execute(db, "DELETE FROM talmo.t_dataset_x WHERE id = 1");
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->ApplyUpdates());
        QVERIFY(ds->UpdatesPending());
    }

    // Inside a caller's transaction ApplyUpdates writes without committing. Whether the changes
    // stop being pending is decided by how the outer transaction ends, so the same change is saved
    // twice here, first rolled back and then committed.
    void joinsTheCallersTransaction()
    {
        auto ds = openDataset();
        ds->Edit();
        ds->FieldByName("Nome").setValue("Dentro");
        ds->Post();
        {
            db::Transaction outer(db);
            ds->ApplyUpdates();
            QVERIFY(db::inTransaction(db)); // not ended by the inner step
            QCOMPARE(nomeOf(1), QString("Dentro"));
            QVERIFY(ds->UpdatesPending()); // written, but not yet for good
            outer.rollback();
        }
        QCOMPARE(nomeOf(1), QString("Um"));
        QVERIFY(ds->UpdatesPending()); // a rollback keeps the change to write again
        {
            // Nothing is edited in between: the change kept after the rollback is enough to write
            // the record again.
            db::Transaction outer(db);
            ds->ApplyUpdates();
            outer.commit();
        }
        QCOMPARE(nomeOf(1), QString("Dentro"));
        QVERIFY(!ds->UpdatesPending());

        // A failure inside the caller's transaction reaches the caller, who
        // rolls back; the dataset keeps its change.
        ds->Edit();
        ds->FieldByName("codigo").setValue("B"); // taken by id 2
        ds->Post();
        {
            // This block is left without commit or rollback, so the end of the Transaction object
            // undoes the work. The update of id 3 is there as evidence: "Três" coming back shows
            // that the caller's own write went too.
            db::Transaction outer(db);
            db::execute(db, "UPDATE talmo.t_dataset_x SET nome = 'Outro' WHERE id = 3");
            QVERIFY_THROWS_EXCEPTION(db::Error, ds->ApplyUpdates());
            QVERIFY(db::inTransaction(db));
        }
        QCOMPARE(nomeOf(3), QString("Três"));
        QVERIFY(ds->UpdatesPending());
        QCOMPARE(ds->FieldByName("codigo").AsString(), QString("B"));
    }

    // The per-record hook runs inside the save's transaction with the kind
    // and values of each written record: what it writes is kept or rolled
    // back with the records, and a throw fails the save.
    void recordWriteHookJoinsTheSave()
    {
        // The log table outlives a single test run of init, which empties only the main table, so
        // it is created if absent and cleared here.
        db::execute(db, "CREATE TABLE IF NOT EXISTS talmo.t_dataset_log (id INTEGER, tipo VARCHAR(20))");
        db::execute(db, "DELETE FROM talmo.t_dataset_log");
        const auto logCount = [this] {
            return db::selectValue(db, "SELECT COUNT(*) FROM talmo.t_dataset_log").toInt();
        };
        auto ds = openDataset();
        QStringList vistos;
        bool falha = false;
        // The values arrive in field order, so a field's Index finds its place in the vector. For
        // a deletion they are the values the record had, which is how the name "Três" can still be
        // reported.
        ds->AfterWriteRecord = [&](Dataset& d, Dataset::UpdateKind kind, const std::vector<QVariant>& v) {
            const int id = v[d.FieldByName("Número Ordem Compra").Index()].toInt();
            const QString tipo = kind == Dataset::usInserted ? "ins" : kind == Dataset::usModified ? "mod" : "del";
            QVERIFY(db::inTransaction(db));
            vistos << QString("%1:%2:%3").arg(tipo).arg(id).arg(v[d.FieldByName("Nome").Index()].toString());
            db::execute(db, "INSERT INTO talmo.t_dataset_log (id, tipo) VALUES (:id, :tipo)",
                        {{"id", id}, {"tipo", tipo}});
            // Thrown after the log row was inserted, so that the rollback has a row of the hook's
            // own to undo.
            if (falha)
                throw db::Error("recusado");
        };
        ds->Edit();
        ds->FieldByName("Nome").setValue("Um novo");
        ds->Post();
        ds->Last();
        ds->Delete(); // "Três", as the database holds it
        ds->Append();
        ds->FieldByName("Número Ordem Compra").setValue(40);
        ds->FieldByName("Nome").setValue("Quarenta");
        ds->FieldByName("codigo").setValue("Q");
        ds->Post();

        falha = true;
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->ApplyUpdates());
        QCOMPARE(logCount(), 0); // rolled back with the records
        QCOMPARE(count(), 3);
        QVERIFY(ds->UpdatesPending());

        falha = false;
        vistos.clear();
        {
            // The hook's rows belong to the caller's transaction too, and go with its rollback.
            db::Transaction outer(db);
            ds->ApplyUpdates();
            outer.rollback();
        }
        QCOMPARE(logCount(), 0);
        // The save that was rolled back had called the hook for its records as well; without
        // clearing, the list would hold them twice.
        vistos.clear();
        ds->ApplyUpdates();
        // The deletion is written first, although it was made after the edit. That order matters
        // with unique columns, since a deleted record frees its code before another record takes
        // it.
        QCOMPARE(vistos, QStringList({"del:3:Três", "mod:1:Um novo", "ins:40:Quarenta"}));
        QCOMPARE(logCount(), 3);
        QCOMPARE(count(), 3);

        // Without cached updates each Post and Delete runs it at once.
        ds->setCachedUpdates(false);
        vistos.clear();
        ds->First();
        ds->Edit();
        ds->FieldByName("Nome").setValue("Direto");
        ds->Post();
        QCOMPARE(vistos, QStringList({"mod:1:Direto"}));
        // Now the refusal strikes in Post itself. The record was already updated when the hook
        // threw, so the name still being "Direto" shows that Post undid its own write.
        falha = true;
        ds->Edit();
        ds->FieldByName("Nome").setValue("Recusado");
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->Post());
        QCOMPARE(nomeOf(1), QString("Direto"));
        ds->Cancel();
        // Three log rows from the save and one from the accepted direct Post; the refused one left
        // none.
        QCOMPARE(logCount(), 4);
    }

    // Covers the three ways back: Cancel for the record being typed, CancelUpdates for everything
    // posted but not saved, and RevertRecord for the current record alone.
    void cancelAndCancelUpdates()
    {
        auto ds = openDataset();
        int cancels = 0;
        ds->AfterCancel = [&](Dataset&) { ++cancels; };
        ds->Edit();
        ds->FieldByName("Nome").setValue("x");
        ds->Cancel();
        QCOMPARE(ds->State(), Dataset::dsBrowse);
        QCOMPARE(ds->FieldByName("Nome").AsString(), QString("Um"));
        ds->Next();
        // The cursor is on "Dois", record 2. The new record takes number 2 and pushes "Dois" to 3;
        // cancelling removes it and lands on "Dois" again.
        ds->Insert(); // before the current record
        QCOMPARE(ds->RecNo(), 2);
        QCOMPARE(ds->RecordCount(), 4);
        ds->Cancel();
        QCOMPARE(ds->RecordCount(), 3);
        QCOMPARE(ds->FieldByName("Nome").AsString(), QString("Dois"));
        // One cancelled edit and one cancelled insert.
        QCOMPARE(cancels, 2);

        ds->Edit();
        ds->FieldByName("Nome").setValue("Dois mudado");
        ds->Post();
        ds->First();
        ds->Delete();
        ds->Append();
        ds->FieldByName("Número Ordem Compra").setValue(40);
        ds->Post();
        QVERIFY(ds->UpdatesPending());
        // Undoes one change of each kind: the edited name returns, the deleted record comes back
        // in its old place and the appended one disappears.
        ds->CancelUpdates();
        QVERIFY(!ds->UpdatesPending());
        QStringList names;
        for (ds->First(); !ds->Eof(); ds->Next())
            names << ds->FieldByName("Nome").AsString();
        QCOMPARE(names, QStringList({"Um", "Dois", "Três"}));

        // The loop above stopped at the end, where the cursor stays on the last record, so this
        // edits "Três".
        ds->Edit();
        ds->FieldByName("Nome").setValue("y");
        ds->Post();
        ds->RevertRecord();
        QCOMPARE(ds->FieldByName("Nome").AsString(), QString("Três"));
        QVERIFY(!ds->UpdatesPending());
    }

    // Every way a record leaves (defaults that fail, a reverted new record,
    // a cancelled insert, a deletion) keeps the grid, the cursor and the
    // state in step.
    void recordsLeaveInStep()
    {
        auto ds = openDataset();
        DatasetModel model(ds.get());
        // Qt's tester listens to the model's signals and checks that row insertions and removals
        // are announced consistently; in QtTest mode an inconsistency fails the test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(ds.get(), &Dataset::rowRemoved);

        ds->Last();
        ds->OnNewRecord = [](Dataset&) { throw db::Error("sem sequência"); };
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->Append());
        QCOMPARE(ds->State(), Dataset::dsBrowse);
        QVERIFY(!ds->isEditing());
        QCOMPARE(model.rowCount(), 3);
        // The model counts rows from 0 and RecNo counts from 1, so row 2 is the third record:
        // after the failed Append the cursor is back where Last had put it.
        QCOMPARE(model.currentRow(), 2);
        QCOMPARE(ds->value("nome").toString(), QString("Três"));
        ds->OnNewRecord = nullptr;

        ds->Append();
        QVERIFY(ds->isEditing());
        ds->setValue("Número Ordem Compra", 70);
        ds->setValue("Nome", "Setenta");
        // The grid shows the new record's values before Post.
        QCOMPARE(model.index(3, 1).data().toString(), QString("Setenta"));
        ds->Post();
        QVERIFY(!ds->isEditing());
        // A posted new record has no database values to return to, so reverting it removes the
        // record.
        ds->RevertRecord();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(ds->RecNo(), 3);
        QVERIFY(!ds->UpdatesPending());

        ds->First();
        ds->Insert();
        ds->Cancel();
        // The cancelled insert returned to "Um", so that is the record deleted, and "Dois" moves
        // up to row 0.
        ds->Delete();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.currentRow(), 0);
        QCOMPARE(ds->value("Nome").toString(), QString("Dois"));
        // One signal for each record that left: the failed Append, the reverted new record, the
        // cancelled insert and the deletion.
        QCOMPARE(removed.count(), 4);
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->value("sem campo"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->setValue("Nome", "fora de edição"));
    }

    // Sends one value of each kind through text, memory and the table, and reads it back with a
    // second dataset that shares nothing with the first but the database.
    void valuesRoundTrip()
    {
        auto ds = openDataset();
        ds->Append();
        Field& valor = ds->FieldByName("Valor Total");
        ds->FieldByName("Número Ordem Compra").setAsString("50");
        valor.setAsDecimal(Decimal::fromString("0.1"));
        valor.setAsDecimal(valor.AsDecimal() + Decimal::fromString("0.2")); // exact: 0.3
        ds->FieldByName("Data Abate").setAsString("15/12/2026");
        // The seconds are given on purpose, to see that they survive both the TEXT column and
        // TIMESTAMP(0).
        ds->FieldByName("Chegada").setValue(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 59)));
        QVERIFY_THROWS_EXCEPTION(db::Error, valor.setAsString("abc"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->FieldByName("Data Abate").setAsString("31/02/2026"));
        QCOMPARE(valor.AsDecimal().toString(), QString("0.3")); // a refused text changes nothing
        ds->FieldByName("Nome").setValue("");                   // '' is null
        QVERIFY(ds->FieldByName("Nome").IsNull());
        ds->Post();
        ds->ApplyUpdates();

        // The limit of 50 leaves only the record just written in the result.
        auto again = openDataset(50);
        QCOMPARE(again->RecordCount(), 1);
        // SQLite stored the amount as floating point and the server as 0.30; both have to come
        // back as plain 0.3.
        QCOMPARE(again->FieldByName("Valor Total").AsDecimal().toString(), QString("0.3"));
        QCOMPARE(again->FieldByName("Data Abate").Value(), QVariant(QDate(2026, 12, 15)));
        QCOMPARE(again->FieldByName("Chegada").Value(), QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 59))));
        QVERIFY(again->FieldByName("Nome").IsNull());
    }

    void editingRules()
    {
        auto ds = openDataset();
        // Fields can be written only while the dataset is editing or inserting; read-only then
        // refuses even during an edit.
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->FieldByName("Nome").setValue("fora de edição"));
        ds->FieldByName("Nome").setReadOnly(true);
        ds->Edit();
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->FieldByName("Nome").setValue("x"));
        ds->Cancel();

        // What the close question needs: per-field old and new values, and
        // whether the record is a new one.
        ds->Edit();
        // Edit by itself modifies nothing. The record counts as modified once a field receives a
        // value.
        QVERIFY(!ds->Modified());
        ds->FieldByName("codigo").setValue("A2");
        QVERIFY(ds->FieldByName("codigo").Modified());
        QVERIFY(!ds->FieldByName("Nome").Modified());
        QCOMPARE(ds->FieldByName("codigo").OldValue().toString(), QString("A"));
        ds->Cancel();

        // Defaults of a new record made by OnNewRecord do not count as typed.
        ds->OnNewRecord = [](Dataset& q) { q.FieldByName("codigo").setValue("NR"); };
        ds->Append();
        QVERIFY(!ds->Modified());
        QCOMPARE(ds->FieldByName("codigo").AsString(), QString("NR"));
        // A new record has no database values, so its old values are null even where a default was
        // given.
        QVERIFY(ds->FieldByName("codigo").OldValue().isNull());
        ds->Cancel();
        // The hooks stay attached to the dataset, so each is removed before the next case appends.
        ds->OnNewRecord = nullptr;

        // A key that cannot be given leaves no half-made record behind.
        ds->AfterInsert = [](Dataset&) { throw db::Error("Sequence talmo.sq_x não existe!"); };
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->Append());
        QCOMPARE(ds->State(), Dataset::dsBrowse);
        QCOMPARE(ds->RecordCount(), 3);
        ds->AfterInsert = nullptr;

        // Editing an empty result inserts.
        auto empty = openDataset(1000);
        QVERIFY(empty->IsEmpty());
        // Record numbers start at 1, so 0 stands for no current record. The fields still exist and
        // read as null.
        QCOMPARE(empty->RecNo(), 0);
        QVERIFY(empty->FieldByName("Nome").Value().isNull());
        empty->Edit();
        QCOMPARE(empty->State(), Dataset::dsInsert);
        empty->Cancel();
        QVERIFY_THROWS_EXCEPTION(db::Error, empty->Delete());

        // A write statement naming a field the query does not have is refused
        // before anything is written.
        ds->setUpdateSql("", "UPDATE talmo.t_dataset_x SET nome = :NOME_ERRADO WHERE id = :OLD_NÚMERO_ORDEM_COMPRA",
                         "");
        ds->Edit();
        ds->FieldByName("codigo").setValue("Q");
        ds->Post();
        try {
            ds->ApplyUpdates();
            QFAIL("unknown parameter accepted");
        } catch (const db::Error& e) {
            // The message has to name the unknown parameter, for whoever wrote the statement to
            // find it.
            QVERIFY(e.message().contains("NOME_ERRADO"));
        }
        QVERIFY(ds->UpdatesPending());
        // The record's pending update becomes a pending deletion, so the next failure comes from
        // the delete and no longer from the misspelled name.
        ds->Delete();
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->ApplyUpdates()); // no delete statement
        QCOMPARE(count(), 3);
    }

    // With caching off, Post and Delete write to the table themselves. When that write fails, Post
    // must leave the record in edit with the typed values, as it does when BeforePost refuses.
    void writesAtOnceWithoutCache()
    {
        auto ds = openDataset();
        ds->setCachedUpdates(false);
        ds->Edit();
        ds->FieldByName("Nome").setValue("Direto");
        ds->Post();
        QCOMPARE(nomeOf(1), QString("Direto"));
        QVERIFY(!ds->UpdatesPending());

        ds->Edit();
        ds->FieldByName("codigo").setValue("B"); // taken
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->Post());
        QCOMPARE(ds->State(), Dataset::dsEdit);
        QCOMPARE(ds->FieldByName("codigo").AsString(), QString("B"));
        ds->Cancel();

        // Deletes id 3 from memory and table in one step, with no ApplyUpdates.
        ds->Last();
        ds->Delete();
        QCOMPARE(count(), 2);
        QCOMPARE(ds->RecordCount(), 2);
    }

    void memoryOnlyRows()
    {
        // Rows kept only on the screen: the write statements are comments.
        Dataset criterios(db,
                          "SELECT CAST(NULL AS VARCHAR(2)) AS CONECTOR, CAST(NULL AS VARCHAR(30)) AS CAMPO "
                          "WHERE 1 = 0");
        // Statements consisting of a comment alone are accepted as having nothing to run.
        // ApplyUpdates then succeeds and the rows stay in memory.
        criterios.setUpdateSql("/* inserido para permitir inserir */", "/* inserido para permitir alterar */",
                               "/* inserido para permitir excluir */");
        criterios.Open();
        QVERIFY(criterios.IsEmpty());
        criterios.Append();
        criterios.FieldByName("CONECTOR").setValue("E");
        // The server turns unquoted aliases into lower case and SQLite keeps them as written;
        // lookup that ignores case makes either spelling work on both.
        criterios.FieldByName("campo").setValue("Nome");
        criterios.Post();
        criterios.ApplyUpdates();
        QCOMPARE(criterios.RecordCount(), 1);
        QCOMPARE(criterios.FieldByName("CAMPO").AsString(), QString("Nome"));
    }

    // Types the embedded database leaves open (an expression no table
    // declares) come from the values, and every value of the column follows
    // the type, however the record is reached: read in order, found by
    // Locate before it was read, or deleted and brought back. The server
    // declares every expression's type, and the field keeps it.
    void typesFromValues_data()
    {
        // In each row the first record's c is null, so the type cannot be read off the first
        // record and has to come from later ones.
        QTest::addColumn<QString>("values");  // the column c of records k = 1, 2, 3
        QTest::addColumn<int>("type");        // -1: not taken from the values
        QTest::addColumn<QVariant>("second"); // c of the record k = 2
        // One value with a time makes the whole column date-time, so the plain day of record 2
        // must read as midnight of that day.
        QTest::newRow("days and date-times")
            << "SELECT 1 AS k, NULL AS c UNION ALL SELECT 2, '2026-01-02' UNION ALL SELECT 3, '2026-01-03 10:00:00'"
            << int(Field::ftDateTime) << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        // Nulls have no say in the type, so a single day among them is enough for a date column.
        QTest::newRow("days") << "SELECT 1 AS k, NULL AS c UNION ALL SELECT 2, '2026-01-02' UNION ALL SELECT 3, NULL"
                              << int(Field::ftDate) << QVariant(QDate(2026, 1, 2));
        // The 2.5 makes the column decimal, and the whole 7 must then come out as Decimal(7)
        // rather than as an integer.
        QTest::newRow("whole and fractional numbers")
            << "SELECT 1 AS k, NULL AS c UNION ALL SELECT 2, 7 UNION ALL SELECT 3, 2.5" << int(Field::ftDecimal)
            << QVariant::fromValue(Decimal(7));
        // The column stays what the backend calls it; each value keeps its own.
        QTest::newRow("a text among days")
            << "SELECT 1 AS k, NULL AS c UNION ALL SELECT 2, '2026-01-02' UNION ALL SELECT 3, 'x'" << -1
            << QVariant(QDate(2026, 1, 2));
    }
    void typesFromValues()
    {
        QFETCH(QString, values);
        QFETCH(int, type);
        QFETCH(QVariant, second);
        // The union is wrapped in a subquery so that c is an expression without a declared type,
        // while the filter and the order can still be applied to k.
        const QString sql = "SELECT k, c FROM (" + values + ") x WHERE k >= :MINIMO ORDER BY k";
        // The type is compared first because QVariant can find numbers of different types equal,
        // which would hide an integer 7 where a Decimal is expected.
        auto same = [](const QVariant& a, const QVariant& b) {
            if (a.metaType() != b.metaType())
                return false;
            return isDecimal(a) ? a.value<Decimal>() == b.value<Decimal>() : a == b;
        };

        Dataset ds(db, sql);
        ds.setParam("MINIMO", 0);
        ds.setUpdateSql("/* memória */", "/* memória */", "/* memória */");
        ds.Open();
        Field& c = ds.FieldByName("c");
        // The server gives each expression a type, so the check ends with that type: decimal for
        // the numbers, text for quoted days.
        if (!db::isSqlite(db)) {
            const bool numbers = QString(QTest::currentDataTag()).contains("numbers");
            QCOMPARE(int(c.Type()), int(numbers ? Field::ftDecimal : Field::ftString));
            return;
        }
        if (type >= 0)
            QCOMPARE(int(c.Type()), type);
        else
            QVERIFY(c.Type() == Field::ftString || c.Type() == Field::ftUnknown);
        // Searches straight after Open, with the cursor still on record 1, using the value in its
        // converted form.
        QVERIFY(ds.Locate("c", second));
        QCOMPARE(ds.RecNo(), 2);
        QVERIFY2(same(c.Value(), second), c.Value().typeName());
        ds.Delete();
        QCOMPARE(ds.RecordCount(), 2);
        ds.CancelUpdates();
        // Row 1 counted from 0 is record k = 2, which the deletion took out and CancelUpdates put
        // back.
        QVERIFY(same(ds.value(1, c.Index()), second));

        // A fresh dataset reaches record 2 by moving alone, as the first one had already gone
        // through Locate and Delete.
        Dataset inOrder(db, sql);
        inOrder.setParam("MINIMO", 0);
        inOrder.Open();
        inOrder.Last();
        inOrder.Prior();
        QVERIFY(same(inOrder.FieldByName("c").Value(), second));
        // The text for row 1, column 1 must equal what the field makes of the expected value
        // itself.
        QCOMPARE(inOrder.displayText(1, 1), c.displayText(second));
    }

    // A record that fails while the result is read leaves the dataset closed;
    // the same statement opens it afterwards.
    void failingRecordLeavesItClosed()
    {
        // Both expressions break at id 3 and nowhere else. In SQLite the smallest 64-bit integer
        // has no positive counterpart, so abs() overflows; on the server 10 / (3 - 3) divides by
        // zero.
        const QString sql = db::isSqlite(db)
            ? "SELECT id, CASE WHEN id = 3 THEN abs(-9223372036854775807 - 1) ELSE id END AS v "
              "FROM talmo.t_dataset_x WHERE id <= :ATE ORDER BY id"
            : "SELECT id, 10 / (3 - id) AS v FROM talmo.t_dataset_x WHERE id <= :ATE ORDER BY id";
        Dataset ds(db, sql);
        ds.setParam("ATE", 3);
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.Open());
        QVERIFY(!ds.Active());
        ds.setParam("ATE", 2);
        ds.Open();
        QCOMPARE(ds.RecordCount(), 2);
        ds.Last();
        // With the limit at 2 the last record is id 2: SQLite returns the id itself, the server 10
        // / (3 - 2) = 10.
        QCOMPARE(ds.FieldByName("v").AsInteger(), db::isSqlite(db) ? 2 : 10);
    }

    // Goes through the model from formats and columns to cursor, row changes, closing and the loss
    // of its dataset, with Qt's model tester attached throughout.
    void gridModel()
    {
        auto ds = openDataset();
        DatasetModel model(ds.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds->FieldByName("Valor Total").setDisplayFormat("##,###,##0.00");
        ds->FieldByName("codigo").setVisible(false);
        ds->FieldByName("Número Ordem Compra").setDisplayLabel("Ordem Compra");
        // Six fields less the hidden codigo.
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Ordem Compra"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Valor Total"));
        QCOMPARE(model.index(1, 2).data().toString(), QString("1.234,56"));
        QCOMPARE(model.index(1, 3).data().toString(), QString("02/12/2026"));
        // Row 0 is "Um", whose arrival at 08:00 is not midnight, so the time is shown.
        QCOMPARE(model.index(0, 4).data().toString(), QString("01/12/2026 08:00:00"));
        QCOMPARE(model.index(2, 2).data().toString(), QString());
        // The edit role returns the Decimal itself, without the display format.
        QCOMPARE(model.index(1, 2).data(Qt::EditRole).value<Decimal>().toString(2), QString("1234.56"));
        QVERIFY(Qt::Alignment(model.index(0, 2).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);

        QSignalSpy current(&model, &DatasetModel::currentRowChanged);
        ds->Next();
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.last().at(0).toInt(), 1);
        // Cursor moves work both ways: Next on the dataset signals the model, and here the model
        // moves the dataset, row 2 being record 3.
        model.setCurrentRow(2);
        QCOMPARE(ds->RecNo(), 3);

        ds->Edit(); // the grid shows what is being typed
        ds->FieldByName("Nome").setValue("Três editado");
        QCOMPARE(model.index(2, 1).data().toString(), QString("Três editado"));
        ds->Cancel();
        QCOMPARE(model.index(2, 1).data().toString(), QString("Três"));

        ds->Append();
        QCOMPARE(model.rowCount(), 4);
        ds->Cancel();
        QCOMPARE(model.rowCount(), 3);
        ds->setRecNo(2);
        // The new record takes row 1 and "Dois" moves to row 2; cancelling brings it back to row
        // 1.
        ds->Insert(); // in the middle: the rows below move down
        QCOMPARE(model.currentRow(), 1);
        QCOMPARE(model.index(2, 1).data().toString(), QString("Dois"));
        ds->Cancel();
        QCOMPARE(model.index(1, 1).data().toString(), QString("Dois"));
        ds->First();
        ds->Delete();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 1).data().toString(), QString("Dois"));

        // An explicit column list replaces the one taken from the visible fields. Its title wins
        // over the field's label, and the colour becomes the column's background.
        model.setColumns({{"Nome", "Pecuarista", 120, {}, {}}, {"Valor Total", {}, 0, {}, QColor(Qt::yellow)}});
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Pecuarista"));
        QCOMPARE(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        // After the deletion the rows are "Dois" and "Três". Only "Três" has no amount, so row 1
        // turns red and row 0 returns no colour at all.
        model.setRowStyle([&](int row, int, DatasetModel::CellStyle& s) {
            if (ds->value(row, ds->FieldByName("Valor Total").Index()).isNull())
                s.foreground = QColor(Qt::red);
        });
        QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!model.index(0, 0).data(Qt::ForegroundRole).isValid());

        ds->DisableControls();
        for (int i = 0; i < 3; ++i) {
            ds->Append();
            ds->FieldByName("Número Ordem Compra").setValue(60 + i);
            ds->Post();
        }
        // The model catches up with the whole batch here: two rows left plus three appended make
        // 5.
        ds->EnableControls();
        QCOMPARE(model.rowCount(), 5);
        ds->Close();
        QCOMPARE(model.rowCount(), 0);
        ds->Open();
        // Neither the deletion nor the appended records were saved, so opening again reads the
        // original three rows.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(1, 1).data().toString(), QString("1.234,56")); // settings survive a reopen
        // The dataset is destroyed while the model is still alive. The model has to let go of it
        // and report itself empty, since a view may still ask.
        ds.reset();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
    }

    // The grid's texts are kept once painted: whatever changes a record, the
    // columns or the fields' formats shows at the next paint.
    void gridTextsFollowChanges()
    {
        auto ds = openDataset();
        DatasetModel model(ds.get());
        auto text = [&](int row, int column) { return model.index(row, column).data().toString(); };
        // This first reading matters: it makes the model keep the unformatted text, so the next
        // check would show it if the new format did not discard it.
        QCOMPARE(text(1, 2), QString("1234,56"));
        ds->FieldByName("Valor Total").setDisplayFormat("##,###,##0.00");
        QCOMPARE(text(1, 2), QString("1.234,56"));

        ds->setRecNo(2);
        ds->Edit();
        ds->FieldByName("Valor Total").setAsString("7");
        ds->Post();
        QCOMPARE(text(1, 2), QString("7,00"));
        // Undoes the posted 7, and the kept "7,00" has to go with it.
        ds->RevertRecord();
        QCOMPARE(text(1, 2), QString("1.234,56"));

        ds->DisableControls();
        ds->Edit();
        // Changed while the controls are disabled, so EnableControls has to bring the text up to
        // date.
        ds->FieldByName("Nome").setValue("Dois em lote");
        ds->Post();
        ds->EnableControls();
        QCOMPARE(text(1, 1), QString("Dois em lote"));

        // Read before the deletion so that row 2 has a kept text; afterwards row 1 must show this
        // record and not the text kept for "Dois".
        QCOMPARE(text(2, 1), QString("Três"));
        ds->setRecNo(2);
        ds->Delete(); // the records below move up
        QCOMPARE(text(1, 1), QString("Três"));
        ds->CancelUpdates();
        // CancelUpdates undoes the batch edit along with the deletion, so the name is "Dois" again
        // and not "Dois em lote".
        QCOMPARE(text(1, 1), QString("Dois"));
        QCOMPARE(text(2, 1), QString("Três"));

        // Column 0 now means another field, so texts kept by column number would be wrong.
        model.setColumns({{"codigo", {}, 0, {}, {}}});
        QCOMPARE(text(0, 0), QString("A"));
    }
};

// Runs without a GUI application: the model and QColor need no window. The include below brings in
// the moc output, needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"
