/*
 * Checks how a typed plate is turned into its normal form and how that form finds a vehicle. The
 * first pair of tests calls placa::normal and placa::formas on plain text and needs no rows. The
 * second pair stores three vehicles, switches the company's placa_normalizada setting off and on,
 * and searches through the query that placa::comparaPlaca builds around kVeiculo. It depends on
 * initTestCase having created the configuration row and chosen company 1.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/routines/routines.h"
#include "receiving/placaveiculo.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "support/testdb.h"

#include <QtTest>

// Plates in their normal form: an old plate and its Mercosul form are one
// vehicle once the company asks for it; otherwise plates compare as typed.
class TestPlacaVeiculo : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    // Returns the second column of the first vehicle found, or an invalid QVariant when there is
    // none. The setting is read again on each call, so a test can change it between searches. The
    // SQL and the parameters must both come from the same Consulta, as they are built together.
    QVariant equipamento(const QString& placaDigitada, const QString& uf)
    {
        const placa::Consulta c = placa::comparaPlaca(placa::normalizaPlacas(db), recebimento_sql::kVeiculo,
                                                      "eq.NUMERO_PLACA", "placa",
                                                      {{"placa", placaDigitada}, {"uf_placa", uf}});
        db::Query q(db, c.sql);
        q.exec(c.params);
        return q.next() ? q.value(1) : QVariant();
    }

private slots:
    // The fifth character decides: a digit there becomes the letter at that position, 0 to A up to
    // 9 to J, so ABC1234 gives ABC1C34. The forms list the Mercosul plate first and the old one
    // after it.
    void normal_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("normal"); // empty: refused
        QTest::addColumn<QStringList>("formas");
        QTest::newRow("antiga") << "ABC1234"
                                << "ABC1C34" << QStringList{"ABC1C34", "ABC1234"};
        QTest::newRow("mercosul") << "ABC1C34"
                                  << "ABC1C34" << QStringList{"ABC1C34", "ABC1234"};
        QTest::newRow("quinto 0 = A") << "XYZ9087"
                                      << "XYZ9A87" << QStringList{"XYZ9A87", "XYZ9087"};
        QTest::newRow("quinto 9 = J") << "XYZ9987"
                                      << "XYZ9J87" << QStringList{"XYZ9J87", "XYZ9987"};
        // K is the eleventh letter, beyond the ten that stand for digits, so this plate has no old
        // form and the list holds one entry.
        QTest::newRow("mercosul sem antiga (K)") << "BRA2K19"
                                                 << "BRA2K19" << QStringList{"BRA2K19"};
        QTest::newRow("minúsculas") << "abc1c34"
                                    << "ABC1C34" << QStringList{"ABC1C34", "ABC1234"};
        QTest::newRow("hífen") << "ABC-1234"
                               << "ABC1C34" << QStringList{"ABC1C34", "ABC1234"};
        QTest::newRow("espaços") << " abc 1234 "
                                 << "ABC1C34" << QStringList{"ABC1C34", "ABC1234"};
        QTest::newRow("vazia") << ""
                               << "" << QStringList{};
        QTest::newRow("curta") << "ABC123"
                               << "" << QStringList{};
        QTest::newRow("longa") << "ABC12345"
                               << "" << QStringList{};
        QTest::newRow("dígito no lugar de letra") << "AB11234"
                                                  << "" << QStringList{};
        QTest::newRow("letra no sexto") << "ABC12C4"
                                        << "" << QStringList{};
        QTest::newRow("letra no quarto") << "ABCD234"
                                         << "" << QStringList{};
        QTest::newRow("outro sinal") << "ABC.1234"
                                     << "" << QStringList{};
        // A letter for Unicode, but only A to Z are accepted.
        QTest::newRow("acento") << "ÁBC1234"
                                << "" << QStringList{};
    }
    void normal()
    {
        QFETCH(QString, texto);
        QFETCH(QString, normal);
        QFETCH(QStringList, formas);
        const auto n = placa::normal(texto);
        QCOMPARE(n.value_or(QString()), normal);
        // value_or turns a refusal into empty text, which an accepted but empty result would match
        // too; this line tells the two apart.
        QCOMPARE(n.has_value(), !normal.isEmpty());
        QCOMPARE(placa::formas(texto), formas);
    }

    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("placa");
        db::execute(db,
                    "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigorífico', 'SP')");
        db::execute(
            db,
            "INSERT INTO talmo_fro.tipo_frota (codigo_tipo, descricao, visibilidade_compras) VALUES (1, 'Truck', 1)");
        db::execute(
            db,
            "INSERT INTO talmo_fro.equipamento (codigo_equipamento, codigo_tipo, numero_placa, uf_placa, ativo_inativo) "
            "VALUES (10, 1, 'ABC1234', 'SP', 'A')");
        // Stored in lower case with a hyphen, so a match needs the stored side put in normal form
        // too, not just the typed one.
        db::execute(
            db,
            "INSERT INTO talmo_fro.equipamento (codigo_equipamento, codigo_tipo, numero_placa, uf_placa, ativo_inativo) "
            "VALUES (11, 1, 'xyz-9a87', 'MS', 'A')");
        db::execute(
            db,
            "INSERT INTO talmo_fro.equipamento (codigo_equipamento, codigo_tipo, numero_placa, uf_placa, ativo_inativo) "
            "VALUES (12, 1, 'BRA2K19', 'PR', 'A')");
        // consulta changes the setting with an UPDATE, which would silently do nothing if this row
        // did not exist.
        db::execute(db, "INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa) VALUES (1)");
        routines::setEmpresa(db, 1);
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("placa");
    }

    void consulta_data()
    {
        QTest::addColumn<bool>("normaliza");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QVariant>("achado");
        const QVariant nada;
        // Eight searches run with the setting off and again with it on, sixteen rows in all. With
        // it off, only a plate typed exactly as stored is found.
        for (bool n : {false, true}) {
            const char* s = n ? "ligada" : "desligada";
            QTest::addRow("%s: como gravada", s) << n << "ABC1234"
                                                 << "SP" << QVariant(10);
            QTest::addRow("%s: forma Mercosul", s) << n << "ABC1C34"
                                                   << "SP" << (n ? QVariant(10) : nada);
            QTest::addRow("%s: minúsculas com hífen", s) << n << "abc-1234"
                                                         << "SP" << (n ? QVariant(10) : nada);
            // With the setting on, XYZ9087 becomes XYZ9A87, and so does the stored xyz-9a87, which
            // gives vehicle 11.
            QTest::addRow("%s: gravada com hífen, digitada antiga", s) << n << "XYZ9087"
                                                                       << "MS" << (n ? QVariant(11) : nada);
            QTest::addRow("%s: gravada com hífen, digitada igual", s) << n << "xyz-9a87"
                                                                      << "MS" << QVariant(11);
            QTest::addRow("%s: Mercosul sem antiga", s) << n << "bra2k19"
                                                        << "PR" << (n ? QVariant(12) : nada);
            // The plate alone would match vehicle 10, but that one is registered in SP: the state
            // is part of the comparison.
            QTest::addRow("%s: outra UF", s) << n << "ABC1C34"
                                             << "MG" << nada;
            QTest::addRow("%s: não é placa", s) << n << "ABC12"
                                                << "SP" << nada;
        }
    }
    void consulta()
    {
        QFETCH(bool, normaliza);
        QFETCH(QString, placa);
        QFETCH(QString, uf);
        QFETCH(QVariant, achado);
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET placa_normalizada = :n", {{"n", normaliza ? 1 : 0}});
        QCOMPARE(placa::normalizaPlacas(db), normaliza);
        const QVariant v = equipamento(placa, uf);
        // Invalid and null results both become -1, a code no vehicle here has, so "not found"
        // compares as a plain number.
        QCOMPARE(v.isValid() && !v.isNull() ? v.toInt() : -1, achado.isValid() ? achado.toInt() : -1);
    }
};

QTEST_MAIN(TestPlacaVeiculo)
#include "test_placa_veiculo.moc"
