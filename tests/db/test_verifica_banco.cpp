// talmo-db check and repair, run as a technician runs them, on a database
// seeded with each kind of value that does not fit its column: what they
// list, what repair converts and what it leaves, and the exit status.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "db/schema/schema.h"
#include "support/testdb.h"

#include <QProcess>
#include <QtTest>

// Qt Test runs the slots in the order they are declared, on one shared database. demoNaoTemNada
// needs it unseeded, so it stands before valoresQueNaoCabem, which plants its own rows and deletes
// them at the end.
class TestVerificaBanco : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Names the database for create, drop and locationArgs alike, so the tool started by roda
    // opens the one that db is connected to.
    const QString conn = "verifica_banco";

    // A codigo of -1 means the tool gave no exit status of its own; the tests expect 0, 1 or 2, so
    // it cannot pass for a result.
    struct Saida {
        int codigo = -1;
        QStringList linhas;
    };
    // The first argument is the tool's command and goes before the database location, the rest
    // after it. args must not be empty.
    Saida roda(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TALMO_BIN_DIR "/tools/talmo-db"),
                QStringList{args.first()} + testdb::locationArgs(conn) + args.mid(1));
        // A tool that does not start, or runs past 60 seconds, gives the default result: -1 and no
        // lines.
        if (!p.waitForFinished(60000))
            return {};
        Saida s;
        // exitCode means something only after a normal exit, so a crash is turned into -1.
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Skipping empty parts drops the piece after the last newline, so the size of linhas
        // counts real lines.
        s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QString erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
        // Error output becomes one more entry, so an unexpected message breaks the comparisons of
        // linhas and shows in their failure text.
        if (!erro.isEmpty())
            s.linhas << "stderr: " + erro;
        return s;
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create(conn, true);
    }
    void cleanupTestCase() { testdb::drop(conn); }

    // What a result says of each column of every table agrees with the
    // plant's description of it, on the server (its own description of the
    // result) as on the embedded database (traced back to the table), and
    // through a join and an alias as well.
    void tiposDasColunasConferemComADefinicao()
    {
        // Differences are gathered and checked after the loop, so one run names every column that
        // disagrees.
        QStringList diferentes;
        int colunas = 0;
        // Puts the four parts of a type in one text, so a single comparison covers them all and
        // the failure message can show both sides.
        auto nome = [](const db::ColumnType& t) {
            return QString("%1(%2,%3,%4)").arg(int(t.kind)).arg(t.length).arg(t.precision).arg(t.scale);
        };
        for (const schema::Table& t : schema::tables()) {
            if (t.sqliteOnly && testdb::isPostgres())
                continue;
            QStringList nomes;
            for (const schema::Column& c : t.columns)
                nomes << c.name;
            // The condition is false for every row: only the description of the result matters.
            // Listing the columns by name keeps result position i on t.columns[i].
            db::Query q(db, "SELECT " + nomes.join(", ") + " FROM " + t.qualifiedName() + " WHERE 1 = 0");
            q.exec();
            const auto& tipos = q.declaredTypes();
            QCOMPARE(int(tipos.size()), int(t.columns.size()));
            for (int i = 0; i < int(t.columns.size()); ++i) {
                const auto esperado = schema::declaredColumn(t.qualifiedName(), q.columnName(i));
                QVERIFY(esperado);
                const db::ColumnType e = *esperado;
                ++colunas;
                if (nome(tipos[size_t(i)]) != nome(e))
                    diferentes << t.qualifiedName() + "." + q.columnName(i) + ": " + nome(tipos[size_t(i)])
                            + " != " + nome(e);
            }
        }
        QVERIFY2(diferentes.isEmpty(), qPrintable(diferentes.join('\n')));
        // With no tables to visit, diferentes would be empty and the check above would pass; the
        // count proves that the loop compared something.
        QVERIFY(colunas > 200);

        // The aliases differ from the column names, so a type found by looking up the result's own
        // name would fail here.
        db::Query j(db,
                    "SELECT p.km_rodado AS \"KM\", o.id_ordem_compra_gado, p.data_embarque AS \"Data Embarque\"\n"
                    "  FROM talmo_pec.pesagem_gado p JOIN talmo_pec.ordem_compra_gado o\n"
                    "    ON o.id_ordem_compra_gado = p.id_ordem_compra_gado WHERE 1 = 0");
        j.exec();
        QCOMPARE(nome(j.declaredTypes()[0]), nome(*schema::declaredColumn("talmo_pec.pesagem_gado", "km_rodado")));
        QCOMPARE(int(j.declaredTypes()[1].kind), int(db::ColumnType::BigInt));
        QCOMPARE(int(j.declaredTypes()[2].kind), int(db::ColumnType::DateTime));
    }

    // The demo plant fits every column.
    void demoNaoTemNada()
    {
        const Saida s = roda({"check"});
        QCOMPARE(s.linhas, QStringList{"0 valor(es) que não cabem na coluna"});
        QCOMPARE(s.codigo, 0);
    }

    void valoresQueNaoCabem()
    {
        // The rows below can only be planted where the engine accepts values that do not fit.
        if (testdb::isPostgres())
            QSKIP("the server refuses these values itself");
        // What the boxes used to write, straight into the folder.
        db::execute(
            db,
            "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, "
            "origem, data_hora) VALUES (901, 1, 'PESAGEM_GADO', 'bruto', 1e308, 'digitado', '04/01/2027 19:10:00')");
        // 31 February does not exist, so repair has no date to convert it to. The valor of 10
        // fits, so this row adds a single line to the report.
        db::execute(db,
                    "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, "
                    "origem, data_hora) VALUES (902, 1, 'PESAGEM_GADO', 'bruto', 10, 'digitado', '31/02/2027')");
        // Three misfits in one row: a number above 2147483647, a date written day first, and 120
        // characters where 100 fit.
        db::execute(db,
                    "INSERT INTO talmo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave) "
                    "VALUES (9223372036854775807, '05/01/2027', :chave)",
                    {{"chave", QString(120, u'k')}});
        // The report shortens the 120 characters to 57 and three dots, 60 in all.
        const QString chave = QString(57, u'k') + "...";

        Saida s = roda({"check"});
        QCOMPARE(s.codigo, 1);
        // Three lines come from the inconsistencia_contabilizacao row, two from evidence 901, one
        // from 902, and the last is the total.
        const QStringList esperado{
            "talmo_fis.inconsistencia_contabilizacao.codigo_empresa [rowid=1]: '9223372036854775807': número fora da "
            "faixa da coluna (máximo 2147483647)",
            "talmo_fis.inconsistencia_contabilizacao.data [rowid=1]: '05/01/2027': data fora da forma AAAA-MM-DD[ HH:MM:SS]",
            "talmo_fis.inconsistencia_contabilizacao.chave [rowid=1]: '" + chave
                + "': texto com mais de 100 caracteres",
            "talmo_pec.evidencia_pesagem.valor [id_evidencia_pesagem=901]: '1e+308': número fora da faixa da coluna "
            "(máximo 99999999999.9999)",
            "talmo_pec.evidencia_pesagem.data_hora [id_evidencia_pesagem=901]: '04/01/2027 19:10:00': data fora da forma "
            "AAAA-MM-DD[ HH:MM:SS]",
            "talmo_pec.evidencia_pesagem.data_hora [id_evidencia_pesagem=902]: '31/02/2027': data fora da forma "
            "AAAA-MM-DD[ HH:MM:SS]",
            "6 valor(es) que não cabem na coluna"};
        // Compared as sets, because the order in which check lists the values is not part of what
        // is tested.
        QCOMPARE(QSet<QString>(s.linhas.begin(), s.linhas.end()), QSet<QString>(esperado.begin(), esperado.end()));

        s = roda({"repair"});
        // The two converted are '05/01/2027' and the date and time of evidence 901. Here the order
        // of the lines does count.
        QCOMPARE(s.linhas,
                 QStringList({"2 data(s) convertida(s)",
                              "talmo_pec.evidencia_pesagem.data_hora [id_evidencia_pesagem=902]: '31/02/2027': "
                              "data que não pôde ser lida",
                              "1 data(s) não convertida(s)"}));
        // One date left unconverted is enough for status 1, even though the other two were
        // converted.
        QCOMPARE(s.codigo, 1);
        // The day comes first in the old form: 05/01/2027 is 5 January, not 1 May.
        QCOMPARE(db::selectValue(db, "SELECT data FROM talmo_fis.inconsistencia_contabilizacao").toDate(),
                 QDate(2027, 1, 5));
        db::Query q(db, "SELECT data_hora FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = 901");
        q.exec();
        QVERIFY(q.next());
        // Read through raw() to compare the text of the column, including its time part, with the
        // form check accepts.
        QCOMPARE(q.raw().value(0).toString(), QString("2027-01-04 19:10:00"));

        // What repair cannot read, and what is not a date, is left for the
        // technician: check still lists it.
        s = roda({"check"});
        QCOMPARE(s.codigo, 1);
        // Six values less the two converted leaves codigo_empresa, chave, valor and the date of
        // 902: four lines and the total.
        QCOMPARE(s.linhas.size(), 5);
        QVERIFY(s.linhas.last() == "4 valor(es) que não cabem na coluna");

        // Removes the planted rows, and the final check with status 0 confirms that nothing else
        // was left behind.
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem IN (901, 902)");
        db::execute(db, "DELETE FROM talmo_fis.inconsistencia_contabilizacao");
        QCOMPARE(roda({"check"}).codigo, 0);
    }

    // What still reaches the database as a refusal is worded by the
    // plant's messages, in either engine's text: a missing value names its
    // column, a value of the wrong type says so.
    void recusasEmPalavras_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("soServidor");
        QTest::addColumn<QString>("mensagem");
        // Leaves out tipo, which both engines refuse.
        QTest::newRow("not null")
            << "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, "
               "origem) VALUES (990, 1, 'PESAGEM_GADO', 'digitado')"
            << false << "O campo tipo (evidencia_pesagem) é obrigatório e não foi informado. Verifique.";
        // The :p parameter receives "abc" where an integer belongs.
        QTest::newRow("type")
            << "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, "
               "origem) VALUES (990, :p, 'PESAGEM_GADO', 'bruto', 'digitado')"
            << true << "Um valor informado não é um número inteiro válido para o campo. Verifique.";
    }
    void recusasEmPalavras()
    {
        QFETCH(QString, sql);
        QFETCH(bool, soServidor);
        QFETCH(QString, mensagem);
        if (soServidor && !testdb::isPostgres())
            QSKIP("the embedded database keeps what it is given");
        // Stays empty if the insert is accepted, so the check after the catch fails when there was
        // no refusal.
        QString tecnica;
        try {
            db::execute(db, sql, {{"p", "abc"}});
        } catch (const db::Error& e) {
            tecnica = e.message();
        }
        QVERIFY(!tecnica.isEmpty());
        QCOMPARE(routines::mensagemErro(db, tecnica), mensagem);
    }

    void repairSoNoEmbarcado()
    {
        if (!testdb::isPostgres())
            QSKIP("on the server only");
        const Saida s = roda({"repair"});
        // Status 2 sets a command that does not apply apart from status 1, which means values were
        // left.
        QCOMPARE(s.codigo, 2);
    }
};

QTEST_MAIN(TestVerificaBanco)
#include "test_verifica_banco.moc"
