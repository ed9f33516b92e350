#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/routines/configuracao.h"
#include "receiving/taraarmazenada.h"
#include "support/testdb.h"

#include <QtTest>

// The stored tare of a vehicle combination: its key from the plates in
// their normal form, offered while valid, replaced by the next tare, and the
// drift of a fresh tare in scale divisions.
class TestTaraArmazenada : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    const QDateTime agora{QDate(2027, 1, 5), QTime(10, 0)};

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("tara_armazenada");
    }
    void init() { db::execute(db, "DELETE FROM talmo_pec.tara_armazenada"); }

    void configuracaoDesligadaPorPadrao()
    {
        const auto c = configuracao::daEmpresa(db, 1);
        QVERIFY(!c.taraArmazenada);
        QCOMPARE(c.taraValidadeDias, 30);
        QCOMPARE(c.taraDivisoes, 3);
    }

    // The same combination however its plates are typed; trailers in any
    // order; a text that is no plate gives no vehicle.
    void chaveDoVeiculo()
    {
        const auto a = tara::veiculo("abc-1234", {"XYZ9C87", "", "dEf 4567"});
        QVERIFY(a);
        QCOMPARE(a->cavalo, QString("ABC1C34"));
        QCOMPARE(a->reboques, QString("DEF4F67,XYZ9C87"));
        const auto b = tara::veiculo("ABC1C34", {"DEF4F67", "xyz9287"});
        QVERIFY(b);
        QCOMPARE(b->reboques, QString("DEF4F67,XYZ9C87"));
        QVERIFY(!tara::veiculo("ABC12345"));
        QVERIFY(!tara::veiculo("ABC1234", {"12"}));
        QCOMPARE(tara::veiculo("ABC1234")->reboques, QString());
    }

    // Offered the day it was weighed and up to its last valid day; not past
    // it, nor for another combination of the same tractor; the next tare
    // replaces it.
    void oferecidaExpiradaSubstituida()
    {
        const auto v = *tara::veiculo("ABC1234", {"DEF4567"});
        tara::Armazenada t{Decimal(7230), QDateTime(QDate(2027, 1, 2), QTime(8, 30)), "BALANCEIRO", "PESAGEM_GADO",
                           QVariant(77)};
        tara::grava(db, v, t);
        auto lida = tara::valida(db, v, agora, 30);
        QVERIFY(lida);
        QCOMPARE(lida->peso, Decimal(7230));
        QCOMPARE(lida->data, t.data);
        QCOMPARE(lida->balanceiro, QString("BALANCEIRO"));
        QCOMPARE(db::toInt64(lida->idPesagem), qint64(77));
        QCOMPARE(tara::textoOferta(*lida), QString("Tara armazenada 7.230 kg de 02/01/2027"));
        // The old plate's Mercosul form is the same vehicle.
        QVERIFY(tara::valida(db, *tara::veiculo("abc1c34", {"DEF4F67"}), agora, 30));
        QVERIFY(!tara::valida(db, *tara::veiculo("ABC1234"), agora, 30));
        QVERIFY(tara::valida(db, v, t.data.addDays(3), 3));
        QVERIFY(!tara::valida(db, v, t.data.addDays(3).addSecs(1), 3));
        QVERIFY(!tara::valida(db, v, t.data.addSecs(-60), 30)); // dated after now
        t.peso = Decimal(7250);
        t.data = agora;
        tara::grava(db, v, t);
        QCOMPARE(tara::valida(db, v, agora, 30)->peso, Decimal(7250));
        QCOMPARE(db::selectValue(db, "SELECT COUNT(*) FROM talmo_pec.tara_armazenada").toInt(), 1);
    }

    void divisoes_data()
    {
        QTest::addColumn<QString>("fresca");
        QTest::addColumn<QString>("armazenada");
        QTest::addColumn<QString>("divisao");
        QTest::addColumn<int>("divisoes");
        QTest::addColumn<bool>("avisa"); // with the default limit of 3
        QTest::newRow("igual") << "7230"
                               << "7230"
                               << "10" << 0 << false;
        QTest::newRow("meia divisão") << "7235"
                                      << "7230"
                                      << "10" << 1 << false;
        QTest::newRow("três exatas") << "7260"
                                     << "7230"
                                     << "10" << 3 << false;
        QTest::newRow("um quilo além de três") << "7261"
                                               << "7230"
                                               << "10" << 4 << true;
        QTest::newRow("mais leve") << "7190"
                                   << "7230"
                                   << "10" << 4 << true;
        QTest::newRow("divisão de 20") << "7290"
                                       << "7230"
                                       << "20" << 3 << false;
        QTest::newRow("divisão de 5") << "7250"
                                      << "7230"
                                      << "5" << 4 << true;
        QTest::newRow("fração de quilo") << "7230.5"
                                         << "7230"
                                         << "10" << 1 << false;
        QTest::newRow("sem divisão: um quilo") << "7234"
                                               << "7230"
                                               << "0" << 4 << true;
    }
    void divisoes()
    {
        QFETCH(QString, fresca);
        QFETCH(QString, armazenada);
        QFETCH(QString, divisao);
        QFETCH(int, divisoes);
        QFETCH(bool, avisa);
        const Decimal f = Decimal::fromString(fresca), a = Decimal::fromString(armazenada),
                      d = Decimal::fromString(divisao);
        QCOMPARE(tara::divisoes(f, a, d), qint64(divisoes));
        QCOMPARE(tara::deriva(f, a, d, 3), avisa);
    }

    void cleanupTestCase() { db = QSqlDatabase(); }
};

QTEST_MAIN(TestTaraArmazenada)
#include "test_tara_armazenada.moc"
