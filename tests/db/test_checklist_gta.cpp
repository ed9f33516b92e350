/*
 * Checks the rules that compare a cattle receipt, or a whole purchase order, with its transport
 * permits. One half works in memory: each table row changes a fresh matching Conjunto, runs avalia
 * and looks at one rule's line. The other half, doBanco, loads the same structure from seeded
 * tables, stores confirmations, alters the rows and evaluates again after each step. Its steps
 * build on one another and must keep their order.
 */
#include "db/core/sql.h"
#include "db/routines/checklistgta.h"
#include "db/routines/configuracao.h"
#include "support/testdb.h"

#include <QtTest>
#include <functional>

using Regra = ChecklistGta::Regra;
using Situacao = ChecklistGta::Situacao;

Q_DECLARE_METATYPE(ChecklistGta::Regra)
Q_DECLARE_METATYPE(ChecklistGta::Situacao)

namespace {

// The permit dates, both in memory and in the database, are offsets from this arrival, so the
// validity cases do not depend on the day the test runs.
const QDateTime kChegada(QDate(2026, 3, 10), QTime(8, 0));

// One receipt whose electronic permit matches it: 12 males and 8 females of
// BOVINA from holding 5100 to the plant's establishment 77.
ChecklistGta::Conjunto confere()
{
    ChecklistGta::Gta g;
    g.id = 1;
    g.serie = QStringLiteral("A");
    g.numero = 123;
    g.especie = QStringLiteral("BOVINA");
    g.finalidade = QStringLiteral("ABATE");
    g.origem = QStringLiteral("5100");
    g.destino = QStringLiteral("77");
    g.emissao = kChegada.addDays(-1);
    g.validade = kChegada.addDays(2);
    g.machos = 12;
    g.femeas = 8;
    ChecklistGta::Conjunto c;
    c.gtas = {g};
    // The two lists hold separate copies of the permit, so a change to one does not reach the
    // other. Cases that edit a permit go through gta(), which changes both.
    c.gtasCabecas = {g};
    // The heads received equal the permit's 12 males and 8 females exactly, so a single extra
    // animal is enough to make the heads rule fail.
    c.itens = {{QStringLiteral("Boi"), QStringLiteral("BOVINA"), QStringLiteral("M"), 12},
               {QStringLiteral("Vaca"), QStringLiteral("BOVINA"), QStringLiteral("F"), 8}};
    c.chegadas = {kChegada};
    // Property id and the holding code known for it; the code equals the permit's origem, which is
    // what lets the origin rule pass.
    c.origens = {{40, QStringLiteral("5100")}};
    c.estabelecimento = QStringLiteral("77");
    return c;
}

using Muda = std::function<void(ChecklistGta::Conjunto&)>;

// One row of the table: muda alters a fresh confere(), regra picks the line to look at, and
// situacao and motivo say what that line must hold. An empty muda tests the matching receipt
// itself.
struct Caso {
    const char* nome;
    Muda muda;
    Regra regra;
    Situacao situacao;
    const char* motivo; // a part of the reason
};

// Applies one edit to the permits of both lists. Setting femeas to 0 in gtas alone would leave 8
// in gtasCabecas, and the two would describe different permits.
void gta(ChecklistGta::Conjunto& c, const std::function<void(ChecklistGta::Gta&)>& f)
{
    for (auto& g : c.gtas)
        f(g);
    for (auto& g : c.gtasCabecas)
        f(g);
}

// Built on the first call and kept for the whole run. regras_data hands out positions in this
// table and regras looks them up again, so both must see the same order.
const std::vector<Caso>& casos()
{
    // A blank or unknown value is expected to give AConfirmar, a contradicting one Falhou. The
    // validity limit is inclusive: with arrival at 08:00, a permit valid until 08:00 passes and
    // one valid until 07:59 fails, as does one issued at 08:01.
    static const std::vector<Caso> v{
        {"especie confere", [](auto&) {}, Regra::Especie, Situacao::Passou, "BOVINA"},
        {"especie de outro codigo", [](auto& c) { c.itens[1].especieGta = QStringLiteral("BUBALINA"); }, Regra::Especie,
         Situacao::Falhou, "Vaca (BUBALINA)"},
        {"duas especies nas gtas",
         [](auto& c) {
             // A copy, so the first permit keeps BOVINA and the list ends up with two different
             // species.
             auto g = c.gtas[0];
             g.especie = QStringLiteral("BUBALINA");
             c.gtas.push_back(g);
         },
         Regra::Especie, Situacao::Falhou, "mais de uma"},
        {"especie sem codigo", [](auto& c) { c.itens[0].especieGta.clear(); }, Regra::Especie, Situacao::AConfirmar,
         "Boi"},
        {"gta sem especie", [](auto& c) { gta(c, [](auto& g) { g.especie.clear(); }); }, Regra::Especie,
         Situacao::AConfirmar, "A-123"},
        {"finalidade abate", [](auto&) {}, Regra::Finalidade, Situacao::Passou, "abate"},
        {"finalidade engorda", [](auto& c) { gta(c, [](auto& g) { g.finalidade = QStringLiteral("ENGORDA"); }); },
         Regra::Finalidade, Situacao::Falhou, "ENGORDA"},
        {"finalidade vazia", [](auto& c) { gta(c, [](auto& g) { g.finalidade.clear(); }); }, Regra::Finalidade,
         Situacao::AConfirmar, "sem finalidade"},
        {"destino confere", [](auto&) {}, Regra::Destino, Situacao::Passou, "77"},
        {"destino outro", [](auto& c) { gta(c, [](auto& g) { g.destino = QStringLiteral("78"); }); }, Regra::Destino,
         Situacao::Falhou, "destino 78"},
        {"estabelecimento nao configurado", [](auto& c) { c.estabelecimento.clear(); }, Regra::Destino,
         Situacao::AConfirmar, "não está configurado"},
        {"valida na chegada", [](auto&) {}, Regra::Validade, Situacao::Passou, "Válida"},
        {"vencida antes da chegada", [](auto& c) { gta(c, [](auto& g) { g.validade = kChegada.addSecs(-60); }); },
         Regra::Validade, Situacao::Falhou, "antes da chegada"},
        {"valida ate a chegada exata", [](auto& c) { gta(c, [](auto& g) { g.validade = kChegada; }); }, Regra::Validade,
         Situacao::Passou, "Válida"},
        {"emitida depois da chegada", [](auto& c) { gta(c, [](auto& g) { g.emissao = kChegada.addSecs(60); }); },
         Regra::Validade, Situacao::Falhou, "depois da chegada"},
        {"chegada desconhecida", [](auto& c) { c.chegadas = {QDateTime()}; }, Regra::Validade, Situacao::AConfirmar,
         "Chegada"},
        {"origem confere", [](auto&) {}, Regra::Origem, Situacao::Passou, "confere"},
        {"origem outra", [](auto& c) { c.origens[0].exploracao = QStringLiteral("5200"); }, Regra::Origem,
         Situacao::Falhou, "5200"},
        {"propriedade sem codigo", [](auto& c) { c.origens[0].exploracao.clear(); }, Regra::Origem,
         Situacao::AConfirmar, "5100"},
        {"recebimento sem propriedade", [](auto& c) { c.origens[0] = {}; }, Regra::Origem, Situacao::AConfirmar,
         "sem propriedade"},
        {"cabecas cobertas", [](auto&) {}, Regra::Cabecas, Situacao::Passou, "12 machos e 8 fêmeas"},
        {"cabecas a mais na gta", [](auto& c) { gta(c, [](auto& g) { g.machos = 20; }); }, Regra::Cabecas,
         Situacao::Passou, "12 machos"},
        {"femeas a mais recebidas", [](auto& c) { c.itens[1].quantidade = 9; }, Regra::Cabecas, Situacao::Falhou,
         "9 fêmeas recebidas, 8 na GTA"},
        // Males on the permit do not cover females that arrived.
        {"sexos trocados",
         [](auto& c) {
             // The permit still carries 20 heads, as many as the 12 + 8 received, so comparing
             // totals would pass. Only a count by sex finds the 8 females against 0.
             gta(c, [](auto& g) {
                 g.machos = 20;
                 g.femeas = 0;
             });
         },
         Regra::Cabecas, Situacao::Falhou, "8 fêmeas recebidas, 0 na GTA"},
        {"eletronica", [](auto&) {}, Regra::Autenticidade, Situacao::Passou, "eletrônica"},
        {"papel", [](auto& c) { gta(c, [](auto& g) { g.eletronica = false; }); }, Regra::Autenticidade,
         Situacao::AConfirmar, "autenticidade a confirmar"},
        {"papel confirmada",
         [](auto& c) {
             // The permit stays on paper; compared with the case before, the confirmation flag
             // alone moves the rule from AConfirmar to Passou.
             gta(c, [](auto& g) {
                 g.eletronica = false;
                 g.autenticidadeConfirmada = true;
             });
         },
         Regra::Autenticidade, Situacao::Passou, "confirmada"},
        {"sem gta",
         [](auto& c) {
             // Having no permit at all is a failure of the heads rule, not something to confirm.
             // regras still expects the full seven lines here, unlike the order without permits at
             // the end of doBanco.
             c.gtas.clear();
             c.gtasCabecas.clear();
         },
         Regra::Cabecas, Situacao::Falhou, "sem GTA"},
    };
    return v;
}

// Returns the rule's first line, or null when the list has none. The pointer leads into linhas, so
// it is valid only until that vector is reassigned or destroyed.
const ChecklistGta::Linha* regra(const std::vector<ChecklistGta::Linha>& linhas, Regra r)
{
    for (const auto& l : linhas)
        if (l.regra == r)
            return &l;
    return nullptr;
}

} // namespace

// regras works on structures in memory, and doBanco alone reads the seeded rows. Since doBanco
// also changes them, a slot added after it would find the order as it was left there, not as
// initTestCase wrote it.
class TestChecklistGta : public QObject {
    Q_OBJECT
    QSqlDatabase db;

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create(QStringLiteral("checklist"));
        auto exec = [&](const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); };
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Um')");
        exec(
            "INSERT INTO talmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) "
            "VALUES (11, 1, 'Bovinos', 1, 'M')");
        // Species 3 is left without a row in especie_gado_gta below. doBanco later receives one
        // head of it to bring the species rule to AConfirmar.
        exec("INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES "
             "(1, 'Boi', 'M', 1), (2, 'Vaca', 'F', 1), (3, 'Búfalo', 'M', 1)");
        exec(
            "INSERT INTO talmo_pec.especie_gado_gta (id_especie_gado, especie_gta) VALUES (1, 'BOVINA'), (2, 'BOVINA')");
        exec("INSERT INTO talmo_pec.propriedade_rural (id_propriedade_rural, descricao) VALUES (40, 'Fazenda Um'), "
             "(41, 'Fazenda Dois')");
        exec("INSERT INTO talmo_pec.propriedade_rural_exploracao (id_propriedade_rural, codigo_exploracao) "
             "VALUES (40, '5100')");
        exec("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, estabelecimento_gta) VALUES (1, ' 77 ')");
        exec("INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
             "data_abate, situacao) VALUES (101, 1, 11, :d, 'AP')",
             {{"d", kChegada.date()}});
        // 9001 from property 40 (code known), 9002 from 41 (none known).
        exec("INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
             "id_propriedade_rural, data_chegada) VALUES (9001, 101, 40, :c), (9002, 101, 41, :c)",
             {{"c", kChegada}});
        // Receipt 9001 brings 12 males and 8 females, 9002 brings 5 males, which makes 17 males
        // and 8 females for the order.
        exec("INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
             "id_especie_gado, quantidade) VALUES (1, 9001, 1, 12), (2, 9001, 2, 8), (3, 9002, 1, 5)");
        // An invoice per receipt and one of the whole order, each with its
        // permit: 9002's is on paper.
        exec("INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
             "id_recebimento_gado) VALUES (501, 101, 9001), (502, 101, 9002), (503, 101, NULL)");
        // Heads are spread over age columns: permit 1 has 2 + 10 = 12 males, so reading one column
        // alone would fall short of receipt 9001. Its species is in lower case and must still
        // match BOVINA. Permit 3 carries no heads and adds nothing to the order's total.
        exec("INSERT INTO talmo_pec.gta_nota_fiscal_produtor (id_gta_nota_fiscal_produtor, id_nota_fiscal_produtor, "
             "serie, numero, eletronica, especie, finalidade, codigo_origem, codigo_destino, data_emissao, "
             "data_validade, machos_0_12, machos_25_36, femeas_acima_36) VALUES "
             "(1, 501, 'A', 1, 1, 'bovina', 'ABATE', '5100', '77', :e, :v, 2, 10, 8), "
             "(2, 502, 'A', 2, 0, 'BOVINA', 'ABATE', '6100', '77', :e, :v, 0, 5, 0), "
             "(3, 503, 'B', 3, 1, 'BOVINA', 'ABATE', '5100', '77', :e, :v, 0, 0, 0)",
             {{"e", kChegada.addDays(-1)}, {"v", kChegada.addDays(1)}});
    }
    void cleanupTestCase()
    {
        // The member is reset first, so that this handle no longer holds the connection when the
        // database is dropped.
        db = {};
        testdb::drop(QStringLiteral("checklist"));
    }

    // Each rule passing, failing and to be confirmed, on a receipt whose
    // permit otherwise matches.
    void regras_data()
    {
        // The column carries the case's index, which spares Caso, with its std::function, from
        // being registered as a Qt metatype.
        QTest::addColumn<int>("caso");
        for (size_t i = 0; i < casos().size(); ++i)
            QTest::newRow(casos()[i].nome) << int(i);
    }
    void regras()
    {
        QFETCH(int, caso);
        const Caso& k = casos()[size_t(caso)];
        // Built anew for each row, so one case's change cannot leak into the next.
        auto c = confere();
        k.muda(c);
        const auto linhas = ChecklistGta::avalia(c);
        // One line for each of species, purpose, destination, validity, origin, heads and
        // authenticity, whatever the case changed.
        QCOMPARE(linhas.size(), size_t(7));
        const auto* l = regra(linhas, k.regra);
        QVERIFY(l);
        // Compared by name so that a failure prints readable text.
        QCOMPARE(ChecklistGta::nome(l->situacao), ChecklistGta::nome(k.situacao));
        QVERIFY2(l->motivo.contains(QString::fromUtf8(k.motivo)), qPrintable(l->motivo));
        // A change to one rule leaves the others as they were.
        const auto limpo = ChecklistGta::avalia(confere());
        // Only the situations are compared, since a reason may change its wording. The conditions
        // on k take whole cases out of this check: those of the heads rule and the ones named
        // here. In "destino outro", for example, the six other lines must stand as they do for an
        // untouched confere().
        for (const auto& o : linhas)
            if (o.regra != k.regra && k.regra != Regra::Cabecas && QByteArray(k.nome) != "sem gta"
                && QByteArray(k.nome) != "duas especies nas gtas" && QByteArray(k.nome) != "gta sem especie")
                QCOMPARE(ChecklistGta::nome(o.situacao), ChecklistGta::nome(regra(limpo, o.regra)->situacao));
    }

    // The receipts and the order read from the database; confirming the
    // origin and the paper permit stores them and the rules pass.
    void doBanco()
    {
        const auto config = configuracao::daEmpresa(db, 1);
        // Seeded as ' 77 ', so it must come back trimmed; with the spaces it would not equal the
        // 77 on the permits.
        QCOMPARE(config.estabelecimentoGta, QStringLiteral("77"));
        // The order's screen reads every checklist of the order in one pass:
        // it must say what reading each receipt and the order apart says.
        auto umaPassada = [&] {
            // By default a failed QCOMPARE returns from the function it stands in, here the
            // lambda. A mismatch therefore marks the test as failed, but umaPassada and doBanco
            // carry on.
            const auto igual = [](const std::vector<ChecklistGta::Linha>& a,
                                  const std::vector<ChecklistGta::Linha>& b) {
                // Has to come before the loop, which indexes b by the size of a.
                QCOMPARE(a.size(), b.size());
                for (size_t i = 0; i < a.size(); ++i) {
                    QCOMPARE(a[i].regra, b[i].regra);
                    QCOMPARE(a[i].situacao, b[i].situacao);
                    QCOMPARE(a[i].motivo, b[i].motivo);
                    QCOMPARE(a[i].idPropriedade, b[i].idPropriedade);
                    QCOMPARE(a[i].codigoOrigem, b[i].codigoOrigem);
                    QCOMPARE(a[i].gtasAConfirmar, b[i].gtasAConfirmar);
                }
            };
            const auto tudo = ChecklistGta::carregaTudo(db, 101, config);
            // Stops the lambda before the two indexed reads below if a receipt is missing.
            QCOMPARE(tudo.recebimentos.size(), size_t(2));
            QCOMPARE(tudo.recebimentos[0].first, 9001);
            QCOMPARE(tudo.recebimentos[1].first, 9002);
            // What is compared is the evaluated lines, not the loaded data, so a difference in
            // loading shows only where it changes a line.
            for (const auto& [id, c] : tudo.recebimentos)
                igual(ChecklistGta::avalia(c), ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, id, config)));
            igual(ChecklistGta::avalia(tudo.ordem), ChecklistGta::avalia(ChecklistGta::carregaOrdem(db, 101, config)));
        };
        // Each call reads the database again, so it is repeated after the confirmations, after the
        // extra head and after the permit is deleted.
        umaPassada();

        const auto r1 = ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, 9001, config));
        QCOMPARE(r1.size(), size_t(7));
        for (const auto& l : r1)
            QVERIFY2(l.situacao == Situacao::Passou, qPrintable(ChecklistGta::nome(l.regra) + ": " + l.motivo));

        // Two rules wait for confirmation here, and their lines carry what the confirming calls
        // need: property 41 with the permit's code 6100, and permit id 2. origem and papel point
        // into r2, so they must be used before r2 is assigned again.
        auto r2 = ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, 9002, config));
        const auto* origem = regra(r2, Regra::Origem);
        QCOMPARE(origem->situacao, Situacao::AConfirmar);
        QCOMPARE(origem->idPropriedade, 41);
        QCOMPARE(origem->codigoOrigem, QStringLiteral("6100"));
        const auto* papel = regra(r2, Regra::Autenticidade);
        QCOMPARE(papel->situacao, Situacao::AConfirmar);
        QCOMPARE(papel->gtasAConfirmar, std::vector<qint64>{2});

        // A fixed time in whole seconds, so no fraction can be lost on the way through the
        // database before the comparison with data_hora.
        const QDateTime quando(QDate(2026, 3, 10), QTime(9, 30));
        ChecklistGta::confirmaOrigem(db, origem->idPropriedade, origem->codigoOrigem, QStringLiteral("ANA"), quando);
        ChecklistGta::confirmaAutenticidade(db, 2, QStringLiteral("ANA"), quando);
        // Confirming again keeps the first confirmation.
        ChecklistGta::confirmaOrigem(db, 41, QStringLiteral("9999"), QStringLiteral("BIA"), quando.addDays(1));
        ChecklistGta::confirmaAutenticidade(db, 2, QStringLiteral("BIA"), quando.addDays(1));
        // Both columns in one string: 6100/ANA shows that neither the 9999 nor the BIA of the
        // second call replaced the first confirmation.
        QCOMPARE(db::selectValue(db,
                                 "SELECT codigo_exploracao || '/' || usuario FROM "
                                 "talmo_pec.propriedade_rural_exploracao WHERE id_propriedade_rural = 41")
                     .toString(),
                 QStringLiteral("6100/ANA"));
        QCOMPARE(db::selectValue(db,
                                 "SELECT usuario FROM talmo_pec.gta_autenticidade "
                                 "WHERE id_gta_nota_fiscal_produtor = 2")
                     .toString(),
                 QStringLiteral("ANA"));
        // The time must be the first one as well; the second call passed a day later.
        QCOMPARE(db::selectValue(db,
                                 "SELECT data_hora FROM talmo_pec.gta_autenticidade "
                                 "WHERE id_gta_nota_fiscal_produtor = 2")
                     .toDateTime(),
                 quando);

        // Evaluated from a new load: property 41 now has the code 6100 that permit 2 names, and
        // permit 2 has its authenticity row.
        r2 = ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, 9002, config));
        for (const auto& l : r2)
            QVERIFY2(l.situacao == Situacao::Passou, qPrintable(ChecklistGta::nome(l.regra) + ": " + l.motivo));
        umaPassada();

        // The order: its own permit (B-3) against both receipts, whose
        // properties now both have codes: 41's is 6100, not B-3's 5100. Its
        // heads: every permit of the order (12 males, 8 females... plus 5)
        // against the order's 17 males and 8 females.
        auto ordem = ChecklistGta::avalia(ChecklistGta::carregaOrdem(db, 101, config));
        QCOMPARE(ordem.size(), size_t(7));
        // One receipt that disagrees is enough: property 40's 5100 matches permit B-3, but 41's
        // 6100 does not.
        QCOMPARE(regra(ordem, Regra::Origem)->situacao, Situacao::Falhou);
        QVERIFY(regra(ordem, Regra::Origem)->motivo.contains(QStringLiteral("6100")));
        QCOMPARE(regra(ordem, Regra::Cabecas)->situacao, Situacao::Passou);
        QCOMPARE(regra(ordem, Regra::Especie)->situacao, Situacao::Passou);

        // One more male on the order than its permits carry.
        db::execute(db,
                    "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                    "id_especie_gado, quantidade) VALUES (4, 9002, 3, 1)");
        // The buffalo counts as a male through its sexo, even without a permit code: 12 + 5 + 1 =
        // 18 males received against 12 + 5 = 17 on the permits.
        ordem = ChecklistGta::avalia(ChecklistGta::carregaOrdem(db, 101, config));
        QCOMPARE(regra(ordem, Regra::Cabecas)->situacao, Situacao::Falhou);
        QVERIFY2(regra(ordem, Regra::Cabecas)->motivo.contains(QStringLiteral("18 machos recebidos, 17 na GTA")),
                 qPrintable(regra(ordem, Regra::Cabecas)->motivo));
        // The buffalo has no permit code: the receipt's species is to confirm.
        r2 = ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, 9002, config));
        QCOMPARE(regra(r2, Regra::Especie)->situacao, Situacao::AConfirmar);
        QVERIFY(regra(r2, Regra::Especie)->motivo.contains(QStringLiteral("Búfalo")));
        umaPassada();

        // Without permits of its own the order has the heads rule only.
        db::execute(db, "DELETE FROM talmo_pec.gta_nota_fiscal_produtor WHERE id_gta_nota_fiscal_produtor = 3");
        // The deleted permit hung on invoice 503, the one with no receipt. Permits 1 and 2 belong
        // to receipts, so for the order they count only towards the heads.
        ordem = ChecklistGta::avalia(ChecklistGta::carregaOrdem(db, 101, config));
        QCOMPARE(ordem.size(), size_t(1));
        QCOMPARE(ordem[0].regra, Regra::Cabecas);
        umaPassada();
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestChecklistGta)
#include "test_checklist_gta.moc"
