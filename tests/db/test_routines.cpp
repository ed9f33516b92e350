/*
 * Runs the database routines against a real database, SQLite or PostgreSQL, and checks their
 * results, their refusals and what they leave behind when the caller rolls back. The tests share
 * one connection and the basic rows from initTestCase; beyond that, a test uses ids of its own or
 * empties the tables it needs first. Where a rule exists both in C++ and as SQL, both are held to
 * the same expected value. The program also has a second role: started with a certain environment
 * variable it runs no tests and only creates a user, so that one test can have several processes
 * do so at once.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/text.h"
#include "db/routines/routines.h"
#include "support/estacoes.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

// The plant's database routines on both backends: what the screens rely on,
// the refusals, and the users the authorisation login checks against.
class TestRoutines : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QString user; // the session's user, as the rights and permission rows name it
    // Filled by uniqueUser and emptied from the server by cleanupTestCase. It also holds names
    // that were never created, or already dropped, so cleaning up has to put up with failures.
    QStringList createdUsers;

    void exec(const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); }
    QVariant value(const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p); }
    // A null result counts as 0, so a MIN over no rows gives 0 and a check for at least 1 also
    // proves that rows exist.
    qint64 count(const QString& sql, const db::Params& p = {}) { return value(sql, p).toLongLong(); }

    // A name no other test run on the same server uses (roles are shared by
    // every database of a PostgreSQL server).
    QString uniqueUser(const QString& base)
    {
        // Process 4321 asking for "ana" gets rt4321_ana. Letters, digits and underscores alone
        // keep it acceptable to createUser, and usable unquoted in a role statement. It is listed
        // before anything is created, so a creation that fails halfway is still cleaned up.
        const QString name = QStringLiteral("rt%1_%2").arg(QCoreApplication::applicationPid()).arg(base);
        createdUsers << name;
        return name;
    }

    // Each order belongs to company 1 and has situation AP, for which these tests store no
    // description; orderSituationLotsAndDistances counts on that for its blank columns.
    void addOrder(qint64 id)
    {
        exec(
            "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao) VALUES (:id, 1, 'AP')",
            {{"id", id}});
    }
    void addReceipt(qint64 id, qint64 order)
    {
        exec("INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (:id, :o)",
             {{"id", id}, {"o", order}});
    }
    void addReceiptItem(qint64 id, qint64 receipt, int species, int heads)
    {
        exec(
            "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
            "VALUES (:id, :r, :e, :q)",
            {{"id", id}, {"r", receipt}, {"e", species}, {"q", heads}});
    }
    // species -> heads of a receipt's or an invoice's items
    QMap<int, int> heads(const QString& table, const QString& keyColumn, qint64 key)
    {
        // Heads are added up per species, so two items of the same species appear as one entry
        // with their sum, and an empty map means no items at all.
        QMap<int, int> out;
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // callers must pass fixed names only. The key is a value and is bound.
        db::Query q(db,
                    QStringLiteral("SELECT id_especie_gado, quantidade FROM %1 WHERE %2 = :k").arg(table, keyColumn));
        q.exec({{"k", key}});
        while (q.next())
            out[q.value(0).toInt()] += q.value(1).toInt();
        return out;
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("routines");
        // SQLite has no login, so the session gets its user by hand; on the server the user is the
        // one who connected. Read it after this step, because the rights and permission tests
        // insert rows under that name.
        if (db::isSqlite(db))
            db::setSessionUser(db, "ana");
        user = db::sessionUser(db);
        QVERIFY(!user.isEmpty());
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Um')");
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorífico Dois')");
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Frigorífico Três')");
        for (int e = 1; e <= 3; ++e)
            exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao) VALUES (:e, :d)",
                 {{"e", e}, {"d", QString("Espécie %1").arg(e)}});
        exec(
            "INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES (10, 'Fazenda Boa Vista')");
    }

    void cleanupTestCase()
    {
        // The users go while the connection is still open. On a PostgreSQL server they would
        // outlive the database, so dropping that alone would leave them behind. Errors are
        // swallowed so that one name that cannot be dropped stops neither the others nor the
        // removal of the database.
        for (const QString& u : createdUsers) {
            try {
                routines::dropUser(db, u);
            } catch (...) {
            }
        }
        db = QSqlDatabase();
        testdb::drop("routines");
    }

    // --- Session rights and company permission ------------------------------

    void rights_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<int>("noInsert");
        QTest::addColumn<int>("noUpdate");
        QTest::addColumn<int>("noDelete");
        // The three expected values are insert, update and delete, in that order; 1 means barred.
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("no row: everything allowed") << false << 0 << 0 << 0 << QList<int>{0, 0, 0};
        QTest::newRow("insert and delete barred") << true << 1 << 0 << 1 << QList<int>{1, 0, 1};
        QTest::newRow("update barred") << true << 0 << 1 << 0 << QList<int>{0, 1, 0};
        // The flag is compared with 1 and not merely tested for being non-zero, so a 2 leaves the
        // right in place.
        QTest::newRow("only 1 bars") << true << 2 << 0 << 0 << QList<int>{0, 0, 0};
    }
    void rights()
    {
        QFETCH(bool, hasRow);
        QFETCH(int, noInsert);
        QFETCH(int, noUpdate);
        QFETCH(int, noDelete);
        QFETCH(QList<int>, expected);
        exec("DELETE FROM talmo.usuario_direito");
        // Another user's row never applies.
        exec("INSERT INTO talmo.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES ('OUTRO', 1, 1, 1)");
        if (hasRow)
            exec(
                "INSERT INTO talmo.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES (:u, :i, :up, :d)",
                {{"u", user}, {"i", noInsert}, {"up", noUpdate}, {"d", noDelete}});
        // The extra parentheses are needed: QCOMPARE is a macro, and the commas inside the braces
        // would otherwise split its arguments.
        QCOMPARE((QList<int>{routines::getNoInsert(db), routines::getNoUpdate(db), routines::getNoDelete(db)}),
                 expected);
    }

    void companyPermission()
    {
        exec("DELETE FROM talmo.usuario_empresa");
        exec("INSERT INTO talmo.usuario_empresa (usuario, codigo_empresa) VALUES ('OUTRO', 1)");
        // No row for the user: every company.
        QCOMPARE(routines::permissaoEmpresa(db, 1), 1);
        QCOMPARE(routines::permissaoEmpresa(db, 3), 1);

        exec("INSERT INTO talmo.usuario_empresa (usuario, codigo_empresa) VALUES (:u, 2)", {{"u", user}});
        exec("INSERT INTO talmo.usuario_empresa (usuario, codigo_empresa) VALUES (:u, 3)", {{"u", user}});
        // Nothing was said about company 1; it is lost because the first row for a user turns "all
        // companies" into a list of the allowed ones.
        QCOMPARE(routines::permissaoEmpresa(db, 1), 0);
        QCOMPARE(routines::permissaoEmpresa(db, 2), 1);
        QCOMPARE(routines::permissaoEmpresa(db, 3), 1);

        // The SQL form filters a whole list at once.
        db::Query q(db,
                    "SELECT e.codigo_empresa FROM talmo_fis.empresa e WHERE "
                        + routines::permissaoEmpresaSql("e.codigo_empresa") + " = 1 ORDER BY e.codigo_empresa");
        q.exec();
        QList<int> allowed;
        while (q.next())
            allowed << q.value(0).toInt();
        QCOMPARE(allowed, (QList<int>{2, 3}));
        // Leaves the user without rows again, and so with access to all companies, for whatever
        // runs later on this database.
        exec("DELETE FROM talmo.usuario_empresa");
    }

    // --- Error texts ----------------------------------------------------------

    void errorMessages_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("match, any letter case") << "ERROR: ORA-20001 lote fechado"
                                                << "O lote de abate está fechado.";
        // Patterns 1 and 2 both occur in this text; the lower id decides, not the position in the
        // text.
        QTest::newRow("first row by id wins") << "ORA-20001 and ORA-20002"
                                              << "O lote de abate está fechado.";
        // The stored pattern is '100%'. Taken literally it needs the percent sign in the error, so
        // this text matches and the next one does not, whereas in a LIKE the sign would match
        // anything and accept both.
        QTest::newRow("percent is plain text") << "taxa 100% excedida"
                                               << "Taxa acima do limite.";
        QTest::newRow("percent does not act as a wildcard") << "taxa 100 excedida"
                                                            << "taxa 100 excedida";
        QTest::newRow("no match: the raw text") << "algo inesperado\nna linha 2"
                                                << "algo inesperado\nna linha 2";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorMessages()
    {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        // The table is filled again for each data row, so no text from another test can match
        // first.
        exec("DELETE FROM talmo.mensagem_erro");
        exec(
            "INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (1, 'ora-20001', 'O lote de abate está fechado.')");
        exec("INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (2, 'ORA-20002', 'Outro texto.')");
        exec("INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (3, '100%', 'Taxa acima do limite.')");
        QCOMPARE(routines::mensagemErro(db, raw), expected);
    }

    void errorMessageOfARealDriverError()
    {
        // The two backends word the same failure differently, SQLite with the first pattern and
        // PostgreSQL with the second. Both lead to one message, so a single expectation serves
        // either.
        exec("DELETE FROM talmo.mensagem_erro");
        exec(
            "INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (1, 'UNIQUE constraint failed', 'Registro já cadastrado.')");
        exec(
            "INSERT INTO talmo.mensagem_erro (id, padrao, mensagem) VALUES (2, 'duplicate key value', 'Registro já cadastrado.')");
        QString raw;
        try {
            // Company 1 has existed since initTestCase, so the key is taken. If the insert went
            // through, raw would stay empty and the check after the catch would report it.
            exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Repetida')");
        } catch (const db::Error& e) {
            raw = e.message();
        }
        QVERIFY(!raw.isEmpty());
        QCOMPARE(routines::mensagemErro(db, raw), QString("Registro já cadastrado."));
    }

    // --- Hours and digits, in C++ and in SQL ------------------------------------

    void hoursAndDigits_data()
    {
        QTest::addColumn<QDateTime>("later");
        QTest::addColumn<QDateTime>("earlier");
        // The result is hours and minutes written as H.MM, not a decimal fraction: two and a half
        // hours are 2.30, not 2.50.
        QTest::addColumn<QString>("hours");
        const QDate d(2026, 3, 10);
        // Seconds are cut off, not rounded: 59 of them still leave 30 minutes.
        QTest::newRow("2 h 30 min 59 s") << QDateTime(d, QTime(12, 30, 59)) << QDateTime(d, QTime(10, 0)) << "2.30";
        QTest::newRow("same time") << QDateTime(d, QTime(8, 0)) << QDateTime(d, QTime(8, 0)) << "0.00";
        QTest::newRow("59 seconds") << QDateTime(d, QTime(8, 0, 59)) << QDateTime(d, QTime(8, 0)) << "0.00";
        // From 23:50 to 01:05 is 75 minutes, that is one hour and fifteen.
        QTest::newRow("over midnight") << QDateTime(d.addDays(1), QTime(1, 5)) << QDateTime(d, QTime(23, 50)) << "1.15";
        // Days are turned into hours with no limit: 4 x 24 + 3 = 99 here, and 5 x 24 hours plus
        // one minute gives 120.01 in the next row.
        QTest::newRow("four days") << QDateTime(d.addDays(4), QTime(3, 0)) << QDateTime(d, QTime(0, 0)) << "99.00";
        QTest::newRow("over 100 hours") << QDateTime(d.addDays(5), QTime(0, 1)) << QDateTime(d, QTime(0, 0))
                                        << "120.01";
        // The sign belongs to the whole span: 75 minutes backwards are -1.15, not -2.45 as
        // rounding the hours down would give.
        QTest::newRow("earlier after later") << QDateTime(d, QTime(10, 0)) << QDateTime(d, QTime(11, 15)) << "-1.15";
    }
    void hoursAndDigits()
    {
        QFETCH(QDateTime, later);
        QFETCH(QDateTime, earlier);
        QFETCH(QString, hours);
        // Two fixed decimals keep the zero of the minutes, so 2.30 does not compare as 2.3.
        QCOMPARE(routines::horas(later, earlier).toString(2), hours);
        QCOMPARE(value("SELECT talmo_horas(:a, :b)", {{"a", later}, {"b", earlier}}).value<Decimal>().toString(2),
                 hours);
    }

    void digits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("alphanumeric");
        QTest::newRow("CNPJ") << "12.345.678/0001-90"
                              << "12345678000190"
                              << "12345678000190";
        QTest::newRow("alphanumeric CNPJ") << "12.ABC.345/01DE-35"
                                           << "123450135"
                                           << "12ABC34501DE35";
        QTest::newRow("letters and blanks") << " a1 b2-c3 "
                                            << "123"
                                            << "A1B2C3";
        QTest::newRow("accents are not ASCII letters") << "ÁÇ-9"
                                                       << "9"
                                                       << "9";
        // The accented letter is dropped, not replaced by its plain one, so "número" comes out as
        // NMERO.
        QTest::newRow("no digit") << "sem número"
                                  << ""
                                  << "SEMNMERO";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void digits()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QFETCH(QString, alphanumeric);
        // Each rule exists twice, as a C++ function and as an SQL function usable inside queries.
        // A change to one has to be made in the other as well, or the same document would compare
        // differently on the two sides.
        QCOMPARE(routines::soNumero(text), digits);
        QCOMPARE(value("SELECT talmo_so_numero(:t)", {{"t", text}}).toString(), digits);
        QCOMPARE(text::alphanumeric(text), alphanumeric);
        QCOMPARE(value("SELECT talmo_so_alfanumerico(:t)", {{"t", text}}).toString(), alphanumeric);
    }

    // --- Orders: situation, lots, distances ----------------------------------------

    void orderSituationLotsAndDistances()
    {
        exec("INSERT INTO talmo_pec.situacao_ordem_compra (situacao, descricao) VALUES ('Z1', 'Aprovada para teste')");
        QCOMPARE(routines::descricaoSituacao(db, "Z1"), QString("Aprovada para teste"));
        // An unknown code gives an empty text, not an error.
        QVERIFY(routines::descricaoSituacao(db, "Z9").isEmpty());

        addOrder(501);
        addOrder(502);
        addOrder(503);
        int lot = 900;
        // Unsorted and with 12 twice, plus a lot without a number below. The expected "3,12,40"
        // shows numeric order (as text, 12 would come before 3), each number once, and the null
        // left out.
        for (int numero : {12, 3, 12, 40})
            exec(
                "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (:id, 501, :n)",
                {{"id", ++lot}, {"n", numero}});
        exec(
            "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (:id, 501, NULL)",
            {{"id", ++lot}});
        exec("INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (:id, 502, 7)",
             {{"id", ++lot}});
        QCOMPARE(routines::lotes(db, 501), QString("3,12,40"));
        QCOMPARE(routines::lotes(db, 502), QString("7"));
        QVERIFY(routines::lotes(db, 503).isEmpty());

        // As the receiving list uses them: expressions over the outer row.
        db::Query q(db,
                    "SELECT o.id_ordem_compra_gado, " + routines::descricaoSituacaoSql("o.situacao") + " AS descricao, "
                        + routines::lotesSql("o.id_ordem_compra_gado") + " AS lotes "
                        + "FROM talmo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado IN (501, 502, 503) "
                        + "ORDER BY o.id_ordem_compra_gado");
        // Done after the query is built but before it is executed, so its rows must already show
        // the new situation of order 502.
        exec("UPDATE talmo_pec.ordem_compra_gado SET situacao = 'Z1' WHERE id_ordem_compra_gado = 502");
        q.exec();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
        // Order 501 has a situation without a description and 503 has no lots either; both must
        // still appear, with blanks, because a missing description or lot may not remove an order
        // from the list.
        QCOMPARE(rows, (QStringList{"501||3,12,40", "502|Aprovada para teste|7", "503||"}));

        exec(
            "INSERT INTO talmo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, km_terra, km_asfalto) "
            "VALUES (10, 1, 12.5, 80)");
        exec(
            "INSERT INTO talmo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, km_terra, km_asfalto) "
            "VALUES (10, 2, NULL, 35.25)");
        // 'T' reads km_terra and 'A' reads km_asfalto, in either letter case as the 'a' below
        // shows.
        QCOMPARE(routines::distanciaPropriedadeRural(db, 10, 1, 'T').value<Decimal>().toString(), QString("12.5"));
        QCOMPARE(routines::distanciaPropriedadeRural(db, 10, 1, 'A').value<Decimal>().toString(), QString("80"));
        // A distance stored as null and a company without a row give the same null; callers cannot
        // tell them apart. A letter other than the two is an error instead.
        QVERIFY(routines::distanciaPropriedadeRural(db, 10, 2, 'T').isNull());
        QCOMPARE(routines::distanciaPropriedadeRural(db, 10, 2, 'a').value<Decimal>().toString(), QString("35.25"));
        QVERIFY(routines::distanciaPropriedadeRural(db, 10, 3, 'A').isNull()); // not recorded for that company
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::distanciaPropriedadeRural(db, 10, 1, 'X'));
    }

    // --- Closing and reopening an order's receipts ---------------------------------

    void closeAndReopen()
    {
        // Two receipts, because closing works on the order as a whole: a single call must close
        // both, and the counts below expect 2.
        addOrder(601);
        addReceipt(6011, 601);
        addReceipt(6012, 601);
        // Counts a receipt as closed only when both the date and this session's user are stored.
        const QString state = "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 601 "
                              "AND data_fechamento IS NOT NULL AND usuario_fechamento = :u";
        // Two seconds of slack on either side keep a stored time without fractions, or a slightly
        // different server clock, from failing the range check below.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);

        routines::fecharReabrirRecebimentoOc(db, 601, 'F');
        QCOMPARE(count(state, {{"u", user}}), 2);
        const QDateTime closedAt =
            value("SELECT MIN(data_fechamento) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 601")
                .toDateTime();
        QVERIFY(closedAt >= before && closedAt <= QDateTime::currentDateTime().addSecs(2));

        try {
            routines::fecharReabrirRecebimentoOc(db, 601, 'F');
            // QFAIL returns from the test and is not a db::Error, so the catch below cannot hide
            // it.
            QFAIL("closing twice was accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QString("O recebimento da ordem de compra 601 já está fechado."));
        }

        // The lower-case letter is accepted too. Reopening must clear the user along with the
        // date, which is why the count asks for both to be null.
        routines::fecharReabrirRecebimentoOc(db, 601, 'r');
        QCOMPARE(count("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = 601 "
                       "AND data_fechamento IS NULL AND usuario_fechamento IS NULL"),
                 2);
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::fecharReabrirRecebimentoOc(db, 601, 'R')); // nothing closed

        // Inside the caller's transaction: its rollback undoes the closing.
        {
            db::Transaction tx(db);
            routines::fecharReabrirRecebimentoOc(db, 601, 'F');
            QCOMPARE(count(state, {{"u", user}}), 2);
            tx.rollback();
        }
        QCOMPARE(count(state, {{"u", user}}), 0);
    }

    void closeAndReopenRefusals_data()
    {
        QTest::addColumn<qint64>("order");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed slaughter lot")
            << qint64(602) << "R"
            << "Não é possível reabrir o recebimento da ordem de compra 602: há lote de abate fechado.";
        QTest::newRow("unknown order") << qint64(699) << "F"
                                       << "Ordem de compra 699 não encontrada.";
        QTest::newRow("unknown operation")
            << qint64(602) << "X"
            << "Operação inválida para o recebimento da ordem de compra: 'X' (use 'F' para fechar ou 'R' para reabrir).";
    }
    void closeAndReopenRefusals()
    {
        QFETCH(qint64, order);
        QFETCH(QString, operation);
        QFETCH(QString, message);
        // The data rows share one database, so the first one to run builds the order and the
        // others find it; a row run on its own gets it as well.
        if (!db::exists(db, "SELECT 1 FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 602")) {
            addOrder(602);
            addReceipt(6021, 602);
            // The receipt is closed before the closed lot is added. 'R' then has something to
            // reopen, so its refusal can only come from the lot.
            routines::fecharReabrirRecebimentoOc(db, 602, 'F');
            exec("INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data_fechamento) "
                 "VALUES (6020, 602, 1, :d)",
                 {{"d", QDateTime::currentDateTime()}});
        }
        const QVariant closedBefore = value(
            "SELECT data_fechamento FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 6021");
        try {
            // The operation is a single character for the routine, while the data column holds
            // text; at(0) needs that text not to be empty.
            routines::fecharReabrirRecebimentoOc(db, order, operation.at(0));
            QFAIL("the operation was accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), message);
        }
        // A refusal must come before any change: the closing date has to be the same as it was
        // before the call.
        QCOMPARE(value("SELECT data_fechamento FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 6021"),
                 closedBefore);
    }

    // --- Automatic items -----------------------------------------------------------

    void automaticReceiptItems()
    {
        addOrder(701);
        int item = 7010;
        // The order adds up to 12 heads of species 1, 5 of species 2 and 4 of species 3. The
        // earlier receipt below takes 4, none and 4, so the new one should get 8, 5 and no item at
        // all for species 3.
        for (auto [species, qty] : {std::pair{1, 10}, std::pair{2, 5}, std::pair{1, 2}, std::pair{3, 4}})
            exec(
                "INSERT INTO talmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade) "
                "VALUES (:id, 701, :e, :q)",
                {{"id", ++item}, {"e", species}, {"q", qty}});
        // An earlier truck brought 4 of species 1 and all of species 3.
        addReceipt(7011, 701);
        addReceiptItem(70111, 7011, 1, 4);
        addReceiptItem(70112, 7011, 3, 4);
        addReceipt(7012, 701);

        routines::inserirItensAutomatico(db, 701, 7012);
        QCOMPARE(heads("talmo_pec.item_recebimento_gado", "id_recebimento_gado", 7012),
                 (QMap<int, int>{{1, 8}, {2, 5}}));
        // Keys come from the items' sequence.
        QVERIFY(
            count(
                "SELECT MIN(id_item_recebimento_gado) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = 7012")
            >= 1);

        // A receipt that already has items is left alone.
        routines::inserirItensAutomatico(db, 701, 7012);
        // Two items, as before the second call. Without that rule a repeated call could add the
        // same animals again.
        QCOMPARE(count("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = 7012"), 2);

        addOrder(702);
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::inserirItensAutomatico(db, 702, 7011)); // another order's receipt
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::inserirItensAutomatico(db, 701, 7099)); // no such receipt
    }

    void automaticInvoiceItems()
    {
        addOrder(801);
        addReceipt(8011, 801);
        addReceiptItem(80111, 8011, 1, 10);
        addReceiptItem(80112, 8011, 2, 3);
        addReceipt(8012, 801);
        addReceiptItem(80121, 8012, 1, 5);
        // The receipt may be null, which makes it an invoice for the order as a whole; the cases
        // below depend on that difference.
        auto invoice = [&](qint64 id, const QVariant& receipt) {
            exec(
                "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado) "
                "VALUES (:id, 801, :r)",
                {{"id", id}, {"r", receipt}});
        };
        const QString items = "talmo_pec.item_nota_fiscal_produtor";

        // One receipt's invoice.
        invoice(8101, 8012);
        routines::inserirItensNotaAutomatico(db, 8012, 8101);
        QCOMPARE(heads(items, "id_nota_fiscal_produtor", 8101), (QMap<int, int>{{1, 5}}));

        // Receipt id 0, as the order screen passes it: an invoice of the
        // whole order gets everything received on the order...
        invoice(8102, QVariant());
        routines::inserirItensNotaAutomatico(db, 0, 8102);
        // Species 1 is the sum over both receipts, 10 + 5 = 15; species 2 came only with the
        // first.
        QCOMPARE(heads(items, "id_nota_fiscal_produtor", 8102), (QMap<int, int>{{1, 15}, {2, 3}}));
        // ...and an invoice that names its receipt gets that receipt's.
        invoice(8103, 8011);
        routines::inserirItensNotaAutomatico(db, 0, 8103);
        QCOMPARE(heads(items, "id_nota_fiscal_produtor", 8103), (QMap<int, int>{{1, 10}, {2, 3}}));
        // MAX skips nulls, so a null here means that no item got a value: the routine fills in
        // species and heads and leaves the price open.
        QVERIFY(value("SELECT MAX(valor) FROM talmo_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = 8103")
                    .isNull());

        // Items already there: nothing added.
        routines::inserirItensNotaAutomatico(db, 8011, 8101);
        // Receipt 8011 holds 10 and 3 heads, but invoice 8101 keeps the 5 it got from receipt
        // 8012: existing items are neither replaced nor added to.
        QCOMPARE(heads(items, "id_nota_fiscal_produtor", 8101), (QMap<int, int>{{1, 5}}));

        QVERIFY_THROWS_EXCEPTION(db::Error, routines::inserirItensNotaAutomatico(db, 8011, 8199)); // no such invoice
    }

    // --- Scale port -----------------------------------------------------------------

    void scalePort()
    {
        exec(
            "INSERT INTO talmo_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa) VALUES (1, 'GUARITA', 1)");
        exec(
            "INSERT INTO talmo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) VALUES (11, 1, 'COM1')");
        exec(
            "INSERT INTO talmo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) VALUES (12, 1, 'COM2')");
        // Only item 11 may change. Item 12 hangs on the same station, so an update by station
        // instead of by item would show up there.
        routines::setarPortaSerialBalanca(db, 11, "/dev/pts/7");
        QCOMPARE(
            value("SELECT porta FROM talmo_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 11").toString(),
            QString("/dev/pts/7"));
        QCOMPARE(
            value("SELECT porta FROM talmo_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 12").toString(),
            QString("COM2"));
        // An id that does not exist is an error; a plain UPDATE would have changed no row and said
        // nothing.
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::setarPortaSerialBalanca(db, 99, "COM3"));
    }

    // --- Integration log ------------------------------------------------------------

    void integrationLog()
    {
        exec(
            "INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'BREVANTOAPI', 'http://127.0.0.1:1')");
        exec(
            "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (1, 1, 'Recebimento', '/recebimento')");
        exec(
            "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (2, 1, 'EscalaAbate', '/escala')");
        // Builds an entry from the fields the checks depend on; the JSON and the return message
        // are the same for each one.
        auto entry = [](qint64 recurso, const QString& ident, const QString& key, const QString& situacao,
                        qint64 contingencia) {
            routines::LogEntry e;
            e.idIntegracaoRecurso = recurso;
            e.identificador = ident;
            e.chave = key;
            e.situacao = situacao;
            e.jsonEnvio = "{\"a\":1}";
            e.jsonRetorno = "{}";
            e.mensagemRetorno = "ok";
            e.idBrevantoApiContingencia = contingencia;
            return e;
        };
        // One prepared query, executed again for each id. The checks below go by column position,
        // so a new column belongs at the end of the list.
        db::Query row(
            db,
            "SELECT chave, chave_caracter, id_brevantoapi_contingencia, resolve_integracao, id_resolve_integracao, "
            "timestamp_log, json_envio FROM talmo_mat.integracao_log WHERE id_integracao_log = :id");

        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        const qint64 offline = routines::inserirLog(
            db, entry(1, "enviarRecebimento (Ordem Compra Gado)", "12345", "Offline", 0));
        row.exec({{"id", offline}});
        QVERIFY(row.next());
        // A key that reads as a number goes to chave and leaves chave_caracter null; the date
        // further down does the opposite. Just one of the two columns is filled.
        QCOMPARE(row.value(0).toLongLong(), 12345); // numeric key
        QVERIFY(row.value(1).isNull());
        QVERIFY(row.value(2).isNull());    // contingency 0 -> null
        QCOMPARE(row.value(3).toInt(), 1); // pending
        QVERIFY(row.value(5).toDateTime() >= before);
        QCOMPARE(row.value(6).toString(), QString("{\"a\":1}"));

        const qint64 dated = routines::inserirLog(
            db, entry(2, "excluirEscalaAbate (Data Abate)", "15/12/2026", "Offline", 7));
        row.exec({{"id", dated}});
        QVERIFY(row.next());
        QVERIFY(row.value(0).isNull());
        QCOMPARE(row.value(1).toString(), QString("15/12/2026")); // text key
        QCOMPARE(row.value(2).toLongLong(), 7);

        // A successful re-run settles the pending rows of the same resource,
        // operation and key, and only those.
        const qint64 other = routines::inserirLog(
            db, entry(1, "enviarRecebimento (Ordem Compra Gado)", "999", "Falha na Execução", 0));
        const qint64 resolved = routines::inserirLog(
            db, entry(1, "enviarRecebimento (Ordem Compra Gado)", "12345", "Resolvido", 7));
        // Ids grow with each entry, so the settled row can point to a later one: the next checks
        // expect it to be no longer pending and to carry the id of the entry that settled it.
        QVERIFY(resolved > offline);
        row.exec({{"id", offline}});
        QVERIFY(row.next());
        QCOMPARE(row.value(3).toInt(), 0);
        QCOMPARE(row.value(4).toLongLong(), resolved);
        // The dated entry belongs to another resource and the other one has another key, so both
        // must still be pending.
        for (qint64 id : {dated, other}) {
            row.exec({{"id", id}});
            QVERIFY(row.next());
            QCOMPARE(row.value(3).toInt(), 1);
        }
        row.exec({{"id", resolved}});
        QVERIFY(row.next());
        // The entry that settles others is not pending itself.
        QCOMPARE(row.value(3).toInt(), 0);

        // The row belongs to the caller's transaction.
        {
            db::Transaction tx(db);
            routines::inserirLog(db, entry(1, "x", "1", "Executada", 0));
            tx.rollback();
        }
        QCOMPARE(count("SELECT COUNT(*) FROM talmo_mat.integracao_log WHERE identificador = 'x'"), 0);
    }

    // --- Registry of the outside ERP's procedures ------------------------------------

    void procedureRegistry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("registered") << "TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS" << true;
        // Blanks around the name and letter case are ignored, so this is the same procedure as the
        // one above.
        QTest::newRow("any letter case, blanks") << "  talmo_mat.pkg_integracao_protheus.recebimento_animais " << true;
        QTest::newRow("unknown") << "TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.ABATE" << false;
        // Starts with a registered name, but the whole text has to match, so the rest makes it
        // unknown.
        QTest::newRow("SQL in the name")
            << "TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS('1','I'); DELETE FROM talmo.usuario_direito; --"
            << false;
        QTest::newRow("empty") << "" << false;
    }
    void procedureRegistry()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QCOMPARE(routines::isKnownProcedure(name), known);
        // Known names stop here: running one needs a configured resource, which
        // receivingProcedureQueuesForTheErp sets up.
        if (known)
            return;
        exec("DELETE FROM talmo.usuario_direito");
        // A row to watch: if the DELETE inside one of the names were ever executed, it would
        // vanish and the count at the end would be 0 instead of 1.
        exec("INSERT INTO talmo.usuario_direito (usuario, no_insert) VALUES ('GUARDA', 1)");
        try {
            routines::executaProcedimento(db, name, {"1", "I"});
            QFAIL("an unknown procedure ran");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QString("Procedimento de integração desconhecido: \"%1\".").arg(name.trimmed()));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM talmo.usuario_direito"), 1);
    }

    void receivingProcedureQueuesForTheErp()
    {
        const QString proc = "TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS";
        exec(
            "INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome, url) VALUES (5, 'PROTHEUS', 'http://127.0.0.1:2')");
        // The procedure runs before its resource is configured: a clear refusal.
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::executaProcedimento(db, proc, {"1", "I"}));
        // The procedure is stored in lower case while the call uses capitals, so the lookup of the
        // resource must ignore case as well.
        exec(
            "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (50, 5, 'RECEBIMENTOANIMAIS', 'talmo_mat.pkg_integracao_protheus.recebimento_animais')");

        // The arguments go by position, key first and operation letter second. The call does not
        // contact the other system: it leaves a pending log entry holding both as JSON.
        routines::executaProcedimento(db, proc, {"6011", "I"});
        routines::executaProcedimento(db, proc.toLower(), {"", "D"}); // an order without receipts sends an empty key
        db::Query q(db,
                    "SELECT identificador, chave, chave_caracter, situacao, resolve_integracao, json_envio "
                    "FROM talmo_mat.integracao_log WHERE id_integracao_recurso = 50 ORDER BY id_integracao_log");
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("INCLUSÃO"));
        QCOMPARE(q.value(1).toLongLong(), 6011);
        QCOMPARE(q.value(3).toString(), QString("Integração Pendente (Servidor)"));
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toString(), QString("{\"chave\":\"6011\",\"operacao\":\"I\"}"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("EXCLUSÃO"));
        // An empty key is neither a number nor a text, so both key columns stay null, but the
        // entry is still written.
        QVERIFY(q.value(1).isNull() && q.value(2).isNull());
        // Just two entries, so the call refused before the resource existed left none behind.
        QVERIFY(!q.next());

        QVERIFY_THROWS_EXCEPTION(db::Error, routines::executaProcedimento(db, proc, {"1", "X"})); // operation letter
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::executaProcedimento(db, proc, {"1"}));      // arguments

        // A failing procedure leaves the caller's transaction usable (on the
        // server a failed statement would otherwise spoil it).
        const bool sqlite = db::isSqlite(db);
        // Hides the sequence of the log ids so that the procedure fails from within, after its
        // name and arguments were accepted. SQLite keeps sequences as rows of a table, so there a
        // row is renamed; on the server RENAME TO takes the new name without a schema, as the
        // sequence stays in its own.
        exec(
            sqlite
                ? "UPDATE talmo.sequence_value SET name = 'talmo_mat.sq_fora' WHERE name = 'talmo_mat.sq_integracao_log'"
                : "ALTER SEQUENCE talmo_mat.sq_integracao_log RENAME TO sq_fora");
        {
            // One row is written before the failure and one after it, and both must survive the
            // commit. That proves the failure neither rolled back the caller's work nor blocked
            // the statements that follow.
            db::Transaction tx(db);
            exec("INSERT INTO talmo.usuario_direito (usuario, no_insert) VALUES ('ANTES', 1)");
            QVERIFY_THROWS_EXCEPTION(db::Error, routines::executaProcedimento(db, proc, {"7", "I"}));
            exec("INSERT INTO talmo.usuario_direito (usuario, no_insert) VALUES ('DEPOIS', 1)");
            tx.commit();
        }
        // The name has to come back before other tests run: sequences and sequenceThatCannotMove
        // both ask for this one.
        exec(
            sqlite
                ? "UPDATE talmo.sequence_value SET name = 'talmo_mat.sq_integracao_log' WHERE name = 'talmo_mat.sq_fora'"
                : "ALTER SEQUENCE talmo_mat.sq_fora RENAME TO sq_integracao_log");
        QCOMPARE(count("SELECT COUNT(*) FROM talmo.usuario_direito WHERE usuario IN ('ANTES', 'DEPOIS')"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM talmo_mat.integracao_log WHERE id_integracao_recurso = 50"), 2);
    }

    // --- Sequences -------------------------------------------------------------------

    void sequences_data()
    {
        QTest::addColumn<QString>("name");
        // The rows come from the routine's own list, so a sequence added there is tested without a
        // change here.
        for (const QString& s : routines::sequenceNames())
            QTest::newRow(qPrintable(s)) << s;
    }
    void sequences()
    {
        QFETCH(QString, name);
        const qint64 first = routines::nextval(db, name);
        // Other tests may have drawn values before, so only the step of 1 is checked, not the
        // start. Blanks and capitals must lead to the same sequence, not to a second counter.
        QCOMPARE(routines::nextval(db, " " + name.toUpper() + " "), first + 1);
    }

    void unknownSequence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "talmo_pec.sq_nada"
                                 << "Sequence talmo_pec.sq_nada não existe!";
        // Only the blanks are removed for the message; the letter case stays as the caller wrote
        // it.
        QTest::newRow("trimmed in the message") << "  TALMO_PEC.SQ_NADA "
                                                << "Sequence TALMO_PEC.SQ_NADA não existe!";
        QTest::newRow("not a name") << "talmo_pec.sq_recebimento_gado; DELETE FROM x"
                                    << "Sequence talmo_pec.sq_recebimento_gado; DELETE FROM x não existe!";
    }
    void unknownSequence()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        try {
            routines::nextval(db, name);
            QFAIL("an unknown sequence gave a value");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // A sequence that exists but cannot move is reported with the engine's
    // own reason (a read-only database, a closed or lost connection), never
    // as a missing sequence.
    void sequenceThatCannotMove_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("closed") << "closed";
        QTest::newRow("lost") << "lost";
    }
    void sequenceThatCannotMove()
    {
        QFETCH(QString, how);
        if (how == "lost" && db::isSqlite(db))
            QSKIP("an embedded connection cannot be lost");
        const QString name = "routines_frozen";
        // A second connection to the same database, so that breaking it leaves the shared one
        // usable for the remaining tests.
        QSqlDatabase other = db::openSibling(db, name);
        // Runs on each way out, including the return inside a failed check. The handle is emptied
        // before the connection is closed by name, and since the guard is declared after the
        // handle, it also runs before the handle is destroyed.
        auto close = qScopeGuard([&] {
            other = QSqlDatabase();
            db::closeConnection(name);
        });
        // The server setting applies to transactions begun afterwards, which is enough because
        // nextval starts later. For "lost", the shared connection ends the other one's server
        // process, and the client side notices only when it next uses the connection.
        if (how == "read-only")
            db::execute(other, db::isSqlite(db) ? "PRAGMA query_only = 1" : "SET default_transaction_read_only = on");
        else if (how == "closed")
            other.close();
        else
            db::selectValue(db, "SELECT pg_terminate_backend(CAST(:p AS integer))",
                            {{"p", db::selectValue(other, "SELECT pg_backend_pid()")}});
        try {
            routines::nextval(other, "talmo_mat.sq_integracao_log");
            QFAIL("a sequence moved on a connection that cannot write");
        } catch (const db::Error& e) {
            // "não existe" is the wording for an unknown sequence, and would send a user looking
            // for the wrong cause; on failure the actual message is printed.
            QVERIFY2(!e.message().contains("não existe"), qPrintable(e.message()));
            QVERIFY(!e.message().isEmpty());
        }
    }

    // --- Database users -----------------------------------------------------------------

    void passwordHashFormat()
    {
        // Four parts joined by '$': the scheme, a number of at least 100000 and two more.
        // passwordMatches takes the stored text apart again, so a change of format also has to
        // keep older stored texts readable.
        const QString h = routines::hashPassword("segredo");
        const QStringList parts = h.split('$');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QString("pbkdf2-sha256"));
        QVERIFY(parts[1].toInt() >= 100000);
        QVERIFY(!h.contains("segredo"));
        // Hashing the same password twice gives different texts, so a password can only be checked
        // through passwordMatches, not by hashing it again and comparing.
        QVERIFY(routines::hashPassword("segredo") != h); // salted
        QVERIFY(routines::passwordMatches("segredo", h));
        QVERIFY(!routines::passwordMatches("Segredo", h));
        // Stored text that is not in this format is refused, even when it equals the password
        // typed.
        QVERIFY(!routines::passwordMatches("segredo", "segredo"));
        QVERIFY(!routines::passwordMatches("segredo", "pbkdf2-sha256$x$abc$def"));
        // With the last part empty there is nothing to compare against, and that must count as a
        // mismatch, not as two equal empty values.
        QVERIFY(!routines::passwordMatches("segredo", parts[0] + "$" + parts[1] + "$" + parts[2] + "$"));
    }

    void usersAcceptAndRefuse()
    {
        const QString ana = uniqueUser("ana");
        const QString bia = uniqueUser("bia");
        routines::createUser(db, ana, "senha123");
        routines::createUser(db, bia, "sénha ç"); // outside ASCII
        if (db::isSqlite(db)) {
            // Only SQLite has users as rows of this table, with the name in capitals; on the
            // server they are roles. The hash is looked at here to make sure the password itself
            // is not what was stored.
            const QString stored = value("SELECT senha_hash FROM talmo.usuario_sistema WHERE usuario = :u",
                                         {{"u", ana.toUpper()}})
                                       .toString();
            QVERIFY(stored.startsWith("pbkdf2-sha256$"));
        }

        QVERIFY(routines::verifyCredentials(db, ana, "senha123"));
        QVERIFY(routines::verifyCredentials(db, ana.toUpper(), "senha123")); // names ignore letter case
        QVERIFY(routines::verifyCredentials(db, bia, "sénha ç"));
        QVERIFY(!routines::verifyCredentials(db, ana, "SENHA123"));
        QVERIFY(!routines::verifyCredentials(db, ana, "senha12"));
        QVERIFY(!routines::verifyCredentials(db, ana, ""));
        QVERIFY(!routines::verifyCredentials(db, bia, "senha123"));
        QVERIFY(!routines::verifyCredentials(db, uniqueUser("ninguem"), "senha123"));
        // The quote is part of a name that does not exist; it must not change the condition of the
        // lookup.
        QVERIFY(!routines::verifyCredentials(db, ana + "' OR '1'='1", "senha123"));
        QVERIFY(!routines::verifyCredentials(db, "postgres", "")); // never falls back to the server's own password

        // A new password replaces the old one.
        routines::createUser(db, ana, "outra");
        QVERIFY(!routines::verifyCredentials(db, ana, "senha123"));
        QVERIFY(routines::verifyCredentials(db, ana, "outra"));

        routines::dropUser(db, bia);
        QVERIFY(!routines::verifyCredentials(db, bia, "sénha ç"));

        // The module's session is never changed by a check.
        QCOMPARE(db::sessionUser(db), user);
        QVERIFY(db.isOpen());
    }

    void inactiveUserRefused()
    {
        const QString carla = uniqueUser("carla");
        routines::createUser(db, carla, "senha");
        // Each backend has its own way to lock a user: a flag in the table, or a role that may not
        // log in. The table holds names in capitals, while unquoted role names fold to lower case.
        // ALTER ROLE takes no bound parameters, so the name is joined to the text, which works
        // because uniqueUser makes plain names.
        if (db::isSqlite(db))
            exec("UPDATE talmo.usuario_sistema SET ativo = 0 WHERE usuario = :u", {{"u", carla.toUpper()}});
        else
            exec("ALTER ROLE " + carla.toLower() + " NOLOGIN");
        QVERIFY(!routines::verifyCredentials(db, carla, "senha"));
        routines::createUser(db, carla, "nova"); // a new password does not unlock
        QVERIFY(!routines::verifyCredentials(db, carla, "nova"));
    }

    void badUserNamesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << "ana'; DROP ROLE x; --";
        QTest::newRow("blank inside") << "ana maria";
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << "talmo.ana";
    }
    void badUserNamesRefused()
    {
        QFETCH(QString, name);
        // The two calls refuse in different ways: creating throws, while checking credentials just
        // answers no, so a login screen can treat a badly formed name like a wrong password.
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::createUser(db, name, "senha"));
        QVERIFY(!routines::verifyCredentials(db, name, "senha"));
    }

    void emptyPasswordRefused()
    {
        // The name is a valid one, so the refusal can only come from the empty password.
        QVERIFY_THROWS_EXCEPTION(db::Error, routines::createUser(db, uniqueUser("vazio"), ""));
    }

    // Roles are the server's: several processes (other databases' test runs,
    // set-ups) creating the same user and granting it the group at once all
    // succeed, and the user logs in with the password they all gave.
    void sameUserCreatedByProcessesAtOnce()
    {
        if (db::isSqlite(db))
            QSKIP("users are rows of the database's own file on SQLite");
        const QString nome = uniqueUser("corrida");
        // QProcess cannot be copied, hence the pointers. When a check fails and the test returns
        // early, destroying them also ends the processes still running.
        std::vector<std::unique_ptr<QProcess>> processos;
        QStringList env = QProcess::systemEnvironment();
        // This variable makes main take the role of user creator instead of running the tests, and
        // carries the name to create.
        env << "TALMO_ROTINAS_CRIA_USUARIO=" + nome;
        for (int i = 0; i < 6; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setEnvironment(env);
            // Starts this same program again; the arguments tell the new process which database to
            // connect to, since it shares no connection with this one.
            p->start(QCoreApplication::applicationFilePath(), testdb::locationArgs("routines"));
            QVERIFY(p->waitForStarted());
            processos.push_back(std::move(p));
        }
        // Each connects, then waits for the word: they start together.
        for (auto& p : processos)
            QVERIFY(p->waitForReadyRead(60000));
        for (auto& p : processos) {
            p->write("vai\n");
            QVERIFY(p->waitForBytesWritten(10000));
        }
        for (auto& p : processos) {
            QVERIFY(p->waitForFinished(120000));
            // A creation that failed shows in the exit code; the process's own error output is
            // printed, as the failure happened there and not here.
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }
        // Must be the same password that criaUsuario sets.
        QVERIFY(routines::verifyCredentials(db, nome, "corrida2027"));
    }
};

// The other processes of sameUserCreatedByProcessesAtOnce: on the database
// named by their arguments, say they are connected, wait for a line on their
// input, then create the user again and again.
static int criaUsuario(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Arguments that do not name a PostgreSQL database end the process with code 2, which the
    // parent reports as a failure.
    if (args.size() < 3 || args[1] != QLatin1String("--postgres"))
        return 2;
    QSqlDatabase db = db::openPostgres(args[2], QStringLiteral("cria_usuario"));
    std::printf("pronto\n");
    // Output to a pipe is held back until the buffer fills, so without the flush the parent would
    // wait in waitForReadyRead until its time ran out.
    std::fflush(stdout);
    const QString nome = qEnvironmentVariable("TALMO_ROTINAS_CRIA_USUARIO");
    // The result becomes the exit code of the process, the only thing besides the error output
    // that the parent looks at.
    return estacoes::correQuandoLiberado([&] {
        // Twenty rounds in each of six processes make 120 calls for one name, so that they overlap
        // even if the starts differ a little. The first creates the role, and the later ones meet
        // it already there.
        for (int i = 0; i < 20; ++i)
            routines::createUser(db, nome, QStringLiteral("corrida2027"));
    });
}

int main(int argc, char** argv)
{
    // Comes before the tests are set up: a started process that ran them would reach the same test
    // and start more processes in turn.
    if (qEnvironmentVariableIsSet("TALMO_ROTINAS_CRIA_USUARIO"))
        return criaUsuario(argc, argv);
    QCoreApplication app(argc, argv);
    TestRoutines t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "test_routines.moc"
