/*
 * Checks how long the cattle in each pen have rested before slaughter, first as plain arithmetic
 * and then on the board that shows it. plantaDeTeste fills the database once and the slots share
 * its rows, so a slot that changes one puts it back. restOfOnePen hands DescansoCurral::calcula
 * its own times and settings and needs neither window nor database rows. penBoardOnAFakeClock
 * loads TF_DescansoCurrais directly and moves its clock by hand, while fromTheReceivingList opens
 * the board from the receiving list.
 */
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/listagem5.h"
#include "receiving/descansocurrais.h"
#include "receiving/recebimentogado.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/planta.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The pens' rest board over a small plant: line 11 of company 1 with two
// slaughter lots of tomorrow (pens 1 and 2 of lot 7, pen 3 of lot 8), a lot
// of another day and a lot of company 2's line, which the board leaves out.
namespace {

// The plant hangs on the server's day and not on fixed dates, because fromTheReceivingList picks
// no date: the list has to come up on this day by itself for its board to hold the three pens.
QDate amanha() { return DataHoraServidor().date().addDays(1); }

// The first truck arrived today at 08:00.
QDateTime base() { return QDateTime(amanha().addDays(-1), QTime(8, 0)); }

// Rows go in from parent to child (companies, lines, orders, lots, receipts, items, pens), so that
// an id named by a row already exists.
void plantaDeTeste(QSqlDatabase db)
{
    auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
    planta::duasEmpresas(db);
    exec(
        "INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES "
        "(11, 1, 'Bovinos', 1, 'M'), (10, 2, 'Abate Outra Empresa', 1, 'M')");
    exec(
        "INSERT INTO talmo_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra) VALUES (1, 'toledo', 1), (2, 'prix', 1)");
    exec(
        "INSERT INTO talmo_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES (1, 'R'), (2, 'R')");
    exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES (1, 'Boi', 'M', 1)");
    for (const auto& [ordem, empresa, linha] : {std::tuple{101, 1, 11}, std::tuple{102, 1, 11}, std::tuple{201, 2, 10}})
        exec(
            "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao) "
            "VALUES (:o, :e, :l, :d, 'AP')",
            {{"o", ordem}, {"e", empresa}, {"l", linha}, {"d", amanha()}});
    // Lot 9 belongs to order 101, whose slaughter date is tomorrow, but is itself dated a day
    // later, so the board has to go by the lot's date. The last lot repeats number 7 and
    // tomorrow's date, so only its line and company tell it from the first.
    exec("INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, numero_lote) VALUES "
         "(1, 101, :d, 7), (2, 102, :d, 8), (3, 101, :outro, 9), (4, 201, :d, 7)",
         {{"d", amanha()}, {"outro", amanha().addDays(1)}});
    // Receipts: 9001 travelled 10 h and arrived first; 9002 travelled 1 h and
    // arrived two hours later; 9003 has no departure; 9004 is company 2's.
    struct Recebimento {
        int id, ordem;
        // QVariant and not QDateTime, so that 9003 can store a null departure.
        QVariant embarque, chegada;
    };
    const Recebimento recebimentos[] = {
        {9001, 101, base().addSecs(-10 * 3600), base()},
        {9002, 101, base().addSecs(3600), base().addSecs(2 * 3600)},
        {9003, 102, QVariant(), base().addSecs(4 * 3600)},
        {9004, 201, base().addSecs(-3600), base().addSecs(-3600)},
    };
    for (const Recebimento& r : recebimentos) {
        exec(
            "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_embarque, data_chegada) "
            "VALUES (:r, :o, :e, :c)",
            {{"r", r.id}, {"o", r.ordem}, {"e", r.embarque}, {"c", r.chegada}});
        // The item takes its receipt's number as its id, so the pen rows below can name a truck's
        // animals by that number.
        exec(
            "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
            "VALUES (:r, :r, 1, 20)",
            {{"r", r.id}});
    }
    // Pen 1 holds animals of both trucks of order 101, pen 2 only the short
    // trip's, pen 3 those of 9003; pen 4 is in another day's lot, pen 5 in
    // the other company's.
    exec(
        "INSERT INTO talmo_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, id_lote_abate, numero_curral, quantidade) "
        "VALUES (1, 9001, 1, 1, 10), (2, 9002, 1, 1, 5), (3, 9002, 1, 2, 6), (4, 9003, 2, 3, 20), (5, 9001, 3, 4, 10), "
        "(6, 9004, 4, 5, 20)");
    // The veterinary service's rest: 24 h, 12 h after at most 3 h of travel,
    // at most 48 h.
    exec("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, painel_descanso, descanso_minimo_horas, "
         "descanso_reduzido_horas, viagem_curta_horas, descanso_maximo_horas) VALUES (1, 1, 24, 12, 3, 48)");
}

// What a row of the grid shows, column by column.
QStringList linha(const DatasetModel* m, int row)
{
    // Collects display text and not field values, so the comparisons cover the formats of hours
    // and dates too.
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->index(row, c).data().toString();
    return out;
}

} // namespace

class TestDescansoCurrais : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QTemporaryDir preferencias;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::abreSessao("descanso", 1, false, preferencias.path());
        plantaDeTeste(db);
    }
    // Only the message log is reset between slots; the checks that it is empty count on this.
    void init() { msg::clearLog(); }
    void cleanupTestCase() { telas::fechaSessao("descanso"); }

    // The cases stand on both sides of each limit. The minimum is reached at exactly 24 h, but the
    // maximum is passed only after 48 h: 2880 minutes is still Liberado and 2881 is AcimaMaximo.
    void restOfOnePen_data()
    {
        QTest::addColumn<int>("chegouHaMin"); // minutes before now; -1: no arrival
        QTest::addColumn<double>("viagem");   // talmo_horas form; -1: unknown
        QTest::addColumn<int>("curta");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("faltaMin");
        using E = DescansoCurral::Estado;
        // Without an arrival nothing is counted as missing, although the 1 h trip still gives the
        // reduced minimum of 12 h.
        QTest::newRow("no arrival") << -1 << 1.0 << 3 << 48 << int(E::SemChegada) << 12 << 0;
        QTest::newRow("just arrived") << 0 << 10.0 << 3 << 48 << int(E::Descansando) << 24 << 24 * 60;
        QTest::newRow("a minute short") << 24 * 60 - 1 << 10.0 << 3 << 48 << int(E::Descansando) << 24 << 1;
        QTest::newRow("the minimum reached") << 24 * 60 << 10.0 << 3 << 48 << int(E::Liberado) << 24 << 0;
        // The short-trip limit is inclusive: 3.0 h against a limit of 3 needs 12 h, which have
        // just passed.
        QTest::newRow("short trip") << 12 * 60 << 3.0 << 3 << 48 << int(E::Liberado) << 12 << 0;
        // 3.01 h is over the limit, so the full 24 h apply and 12 h of rest leave 720 minutes to
        // go.
        QTest::newRow("a minute over the short trip")
            << 12 * 60 << 3.01 << 3 << 48 << int(E::Descansando) << 24 << 12 * 60;
        // A trip of unknown length gets the full minimum, never the reduced one.
        QTest::newRow("unknown trip") << 12 * 60 << -1.0 << 3 << 48 << int(E::Descansando) << 24 << 12 * 60;
        QTest::newRow("no reduction set") << 12 * 60 << 1.0 << 0 << 48 << int(E::Descansando) << 24 << 12 * 60;
        QTest::newRow("at the maximum") << 48 * 60 << 10.0 << 3 << 48 << int(E::Liberado) << 24 << 0;
        QTest::newRow("over the maximum") << 48 * 60 + 1 << 10.0 << 3 << 48 << int(E::AcimaMaximo) << 24 << 0;
        // A maximum of 0 means there is none; taken as a number, it would put this pen over the
        // maximum.
        QTest::newRow("no maximum set") << 500 * 60 << 10.0 << 3 << 0 << int(E::Liberado) << 24 << 0;
    }
    void restOfOnePen()
    {
        QFETCH(int, chegouHaMin);
        QFETCH(double, viagem);
        QFETCH(int, curta);
        QFETCH(int, maximo);
        configuracao::Empresa config;
        config.descansoMinimoHoras = 24;
        config.descansoReduzidoHoras = 12;
        config.viagemCurtaHoras = curta;
        config.descansoMaximoHoras = maximo;
        // A fixed moment, so the results do not depend on when the test runs.
        const QDateTime agora(QDate(2027, 1, 5), QTime(10, 30));
        const QDateTime chegada = chegouHaMin < 0 ? QDateTime() : agora.addSecs(-60LL * chegouHaMin);
        // The table's -1 has to become nullopt here: passed on as a number it would be below the
        // limit of 3 and count as a short trip.
        const DescansoCurral d = DescansoCurral::calcula(
            chegada, viagem < 0 ? std::nullopt : std::optional<double>(viagem), agora, config);
        // QTEST fetches the expected value from the named column itself, which is why estado,
        // minimo and faltaMin have no QFETCH.
        QTEST(int(d.estado), "estado");
        QTEST(d.minimoHoras, "minimo");
        QTEST(int(d.faltaSegundos / 60), "faltaMin");
        // Without an arrival there is no release time to compare. For "just arrived", 10:30 on 5
        // January plus 24 h gives 10:30 on the 6th.
        if (chegada.isValid())
            QCOMPARE(d.liberadoEm, chegada.addSecs(3600LL * d.minimoHoras));
    }

    // The board on a fake clock: a pen arriving, resting, ready and over the
    // maximum, read again by the minute's timer and by "Atualizar"; nothing
    // written.
    void penBoardOnAFakeClock()
    {
        // The pens hold 71 head in all. The sum is taken again at the end, after the extra row has
        // been deleted, to show that the board changed no quantity.
        const QString somaAntes =
            db::selectValue(db, "SELECT SUM(quantidade) FROM talmo_pec.lote_abate_curral").toString();
        QDateTime agora = base().addSecs(3600);
        TF_DescansoCurrais janela;
        // The lambda reads agora by reference, so assigning to it moves the board's clock, though
        // the grid changes only when the board reads it again. It is set before Carrega so that
        // the first load uses it too.
        janela.setRelogio([&] { return agora; });
        janela.Carrega(11, amanha());
        janela.show();
        QVERIFY(msg::log().empty());
        const DatasetModel* m = janela.DS_Currais();
        QCOMPARE(janela.windowTitle(), QString("Descanso dos Currais"));
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Lote"));
        // Six pen rows come down to three: pen 1's two are joined, and pens 4 and 5 are left out.
        QCOMPARE(m->rowCount(), 3);
        const QString dia = base().date().toString("dd/MM/yyyy");
        const QString amanhaTexto = amanha().toString("dd/MM/yyyy");
        const auto chegada = [&](const char* hora) { return dia + " " + hora; };
        // 09:00: pen 1's first truck rests for an hour; pen 2's truck (10:00)
        // and pen 3's (12:00) are on their way.
        QCOMPARE(linha(m, 0),
                 QStringList({"7", "1", "15", chegada("08:00"), "01:00", "24 h", "23:00", amanhaTexto + " 08:00",
                              "Em descanso"}));
        // A truck still on its way shows 00:00 of rest, not a negative time. What is missing runs
        // from now to the release: 09:00 to 22:00 is 13:00.
        QCOMPARE(linha(m, 1),
                 QStringList({"7", "2", "6", chegada("10:00"), "00:00", "12 h (viagem curta)", "13:00", dia + " 22:00",
                              "Em descanso"}));
        // With no departure the trip is unknown, so 24 h apply. From 09:00 to 12:00 tomorrow is 27
        // h, more than the minimum itself.
        QCOMPARE(linha(m, 2),
                 QStringList({"8", "3", "20", chegada("12:00"), "00:00", "24 h", "27:00", amanhaTexto + " 12:00",
                              "Em descanso"}));
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 TF_DescansoCurrais::cor(DescansoCurral::Estado::Descansando));

        // The minute's timer reads the clock again: tomorrow 06:00.
        QVERIFY(janela.Timer_Atualiza()->isActive());
        QCOMPARE(janela.Timer_Atualiza()->interval(), 60000);
        agora = base().addSecs(22 * 3600);
        // timeout is a private signal that code outside QTimer cannot emit, so it is invoked by
        // name; this also saves waiting a real minute.
        QVERIFY(QMetaObject::invokeMethod(janela.Timer_Atualiza(), "timeout"));
        // mid(4) skips lot, pen, head count and arrival, which the clock does not change.
        QCOMPARE(linha(m, 0).mid(4), QStringList({"22:00", "24 h", "02:00", amanhaTexto + " 08:00", "Em descanso"}));
        // 20 h of rest is past the 12 h minimum, and what is missing stops at 00:00.
        QCOMPARE(linha(m, 1).mid(4),
                 QStringList({"20:00", "12 h (viagem curta)", "00:00", dia + " 22:00", "Liberado"}));
        QCOMPARE(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(),
                 TF_DescansoCurrais::cor(DescansoCurral::Estado::Liberado));
        QCOMPARE(linha(m, 2).mid(4), QStringList({"18:00", "24 h", "06:00", amanhaTexto + " 12:00", "Em descanso"}));

        // Two days on: pen 1 rested past the 48 h maximum, pen 2 exactly 48 h.
        agora = base().addSecs(50 * 3600);
        componente(janela, "B_Atualiza")->click();
        // Joins column 4, the time rested, to column 8, the situation.
        QCOMPARE(linha(m, 0).mid(4, 1) + linha(m, 0).mid(8), QStringList({"50:00", "Acima do máximo"}));
        QCOMPARE(m->index(0, 8).data(Qt::BackgroundRole).value<QColor>(),
                 TF_DescansoCurrais::cor(DescansoCurral::Estado::AcimaMaximo));
        QCOMPARE(linha(m, 1).mid(4, 1) + linha(m, 1).mid(8), QStringList({"48:00", "Liberado"}));
        QCOMPARE(linha(m, 2).mid(4, 1) + linha(m, 2).mid(8), QStringList({"46:00", "Liberado"}));

        // "Atualizar" reads the pens again: a truck put into pen 3 earlier.
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, id_lote_abate, "
            "numero_curral, quantidade) VALUES (7, 9001, 2, 3, 4)");
        componente(janela, "B_Atualiza")->click();
        // The added truck is 9001, which arrived at 08:00. Pen 3 goes from 20 to 24 head and its
        // arrival moves back from 12:00, so its rest rises from 46 h to 50 h and passes the
        // maximum.
        QCOMPARE(linha(m, 2).mid(0, 5), QStringList({"8", "3", "24", chegada("08:00"), "50:00"}));
        QCOMPARE(linha(m, 2).mid(8), QStringList({"Acima do máximo"}));
        db::execute(db, "DELETE FROM talmo_pec.lote_abate_curral WHERE id_lote_abate_curral = 7");

        // Printed through the listing report, the grid's columns as shown.
        QString titulo;
        QStringList colunas;
        TF_Listagem5::setPreviewHook([&](TF_Listagem5& r) {
            titulo = r.Titulo;
            for (const auto& c : r.colunas())
                colunas << c.titulo;
        });
        // The hook writes to this slot's local variables, so it has to be cleared even when a
        // comparison fails and returns early; a later print would otherwise write to variables
        // that are gone.
        auto volta = qScopeGuard([] { TF_Listagem5::setPreviewHook(nullptr); });
        componente(janela, "B_Imprime")->click();
        QCOMPARE(titulo, QString("Listagem Descanso dos Currais"));
        QCOMPARE(colunas,
                 QStringList({"Lote", "Curral", "Cabeças", "Chegada", "Descansado", "Mínimo", "Falta", "Liberado em",
                              "Situação"}));
        QVERIFY(msg::log().empty());
        janela.close();
        QCOMPARE(db::selectValue(db, "SELECT SUM(quantidade) FROM talmo_pec.lote_abate_curral").toString(), somaAntes);
    }

    // The receiving list offers the board only for a company that keeps it,
    // and opens it on the line and date shown.
    void fromTheReceivingList()
    {
        TF_RecebimentoGado lista;
        lista.show();
        QCOMPARE(lista.LinhaProducao().toInt(), 11);
        QVERIFY(lista.B_DescansoCurrais()->isVisible());
        QCOMPARE(lista.B_DescansoCurrais()->text(), QString("Descanso dos Currais"));

        // -1 cannot be mistaken for a board that opened empty.
        int linhas = -1;
        QString titulo;
        // Set up before the trigger that opens the board. No fake clock is given here, so only the
        // title and the number of pens are compared, not the hours.
        auto aberta = telas::quandoTela<TF_DescansoCurrais>([&](TF_DescansoCurrais* w) {
            titulo = w->windowTitle();
            linhas = w->DS_Currais()->rowCount();
            w->close();
        });
        lista.B_DescansoCurrais()->trigger();
        QVERIFY(*aberta);
        QCOMPARE(titulo, QString("Descanso dos Currais"));
        QCOMPARE(linhas, 3);
        QVERIFY(msg::log().empty());

        // With the setting off the list is as it always was.
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET painel_descanso = 0");
        // The list is searched again after the setting changes, and only then is the button
        // expected to be gone.
        lista.B_Localiza()->trigger();
        QVERIFY(!lista.B_DescansoCurrais()->isVisible());
        db::execute(db, "UPDATE talmo_pec.configuracao_empresa SET painel_descanso = 1");
    }

private:
    static QPushButton* componente(const QWidget& w, const char* nome)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nome));
        // A missing button ends the whole run with its name, so callers can click the result
        // without testing for null.
        if (!b)
            qFatal("no %s", nome);
        return b;
    }
};

QTEST_MAIN(TestDescansoCurrais)
#include "test_descanso_currais.moc"
