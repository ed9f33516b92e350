/*
 * Fills the demo's receiving day, tomorrow by the workstation clock, with trucks, weighings,
 * invoices and the records that close an order. A helper object holds the connection, the row
 * writer, the date and a running item key; its methods turn a short call into a full set of linked
 * rows, reading the producer and property from the order. Rows needed just once are written
 * directly through the same writer. The orders must already be in the database, and the receipt
 * keys chosen here are looked up again by loadDemoItensRecebimento.
 */
#include "db/schema/demo_recebimento.h"

#include "db/core/clock.h"
#include "db/core/sql.h"
#include "db/schema/rows.h"

#include <QDateTime>
#include <utility>

namespace schema {

namespace {

using detail::dec;

// State shared by the whole load. The first two members are given by the caller in this order and
// the other two take their defaults, so reordering the members breaks the initialisation in
// loadDemoRecebimento.
struct Plantao {
    QSqlDatabase db;
    detail::RowWriter w;
    QDate amanha = db::clock::workstationNow().date().addDays(1);
    // Last item key used, shared by receipt items and invoice items. The first two receipts take
    // 900001 to 900004, so the first invoice's items start at 900005. Adding or reordering calls
    // shifts the later keys.
    qint64 proximoItem = 900000;

    // A time on the demo day; an hour or minute out of range would make an invalid QTime.
    QDateTime as(int hora, int minuto = 0) const { return QDateTime(amanha, QTime(hora, minuto)); }

    // The producer and the property of an order.
    std::pair<QVariant, QVariant> dono(qint64 ordem) const
    {
        const QVariantMap r = db::firstRow(db,
                                           QStringLiteral("SELECT id_entidade_proprietario, id_propriedade_rural "
                                                          "FROM talmo_pec.ordem_compra_gado "
                                                          "WHERE id_ordem_compra_gado = :o"),
                                           {{QStringLiteral("o"), ordem}});
        // The map is read with upper-case column names although the query writes them in lower
        // case. A key that is not in the map gives an invalid QVariant, not an error.
        return {r.value(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")), r.value(QStringLiteral("ID_PROPRIEDADE_RURAL"))};
    }

    // One truck of an order with its own weighing record (company 1).
    void recebimento(qint64 id, qint64 ordem, int hora, const char* placa, const char* uf, int veiculo, int motorista,
                     const char* nomeMotorista, std::vector<std::pair<int, int>> itens, const char* observacao)
    {
        const auto [produtor, propriedade] = dono(ordem);
        int cabecas = 0;
        for (const auto& i : itens)
            cabecas += i.second;
        // The weights are derived from the head count so that they agree: 12 + 6 = 18 heads at 476
        // give 8568 net, and with the 14800 tare 23368 gross. The hand-written weighing of order
        // 20001 keeps the same ratio, 40 heads for 19040.
        const int liquido = cabecas * 476;
        const int tara = 14800;
        const QDateTime chegada = as(hora, 20);
        // Must match the "04:45" travel time written in the receipt. For hora 5 the truck arrives
        // at 05:20 and left at 00:35; an hour below 5 would put the departure on the day before.
        const QDateTime embarque = chegada.addSecs(-(4 * 3600 + 45 * 60));
        // The weighing goes in first because the receipt refers to it, and both rows use the same
        // id. The gross weight is timed 5 minutes after arrival and the tare 50 minutes after it,
        // so a 05:20 arrival gives 05:25 and 06:10.
        w.insert(QStringLiteral("talmo_pec.pesagem_gado"),
                 {{"id_pesagem_gado", id},
                  {"id_ordem_compra_gado", ordem},
                  {"id_propriedade_rural", propriedade},
                  {"data", chegada},
                  {"placa_caminhao", placa},
                  {"uf_placa", uf},
                  {"km_rodado", 185},
                  {"data_embarque", embarque},
                  {"data_chegada", chegada},
                  {"motorista", nomeMotorista},
                  {"quantidade_bovino", cabecas},
                  {"peso_bruto", tara + liquido},
                  {"data_peso_bruto", chegada.addSecs(300)},
                  {"tara", tara},
                  {"data_tara", chegada.addSecs(3000)},
                  {"peso_liquido", liquido},
                  {"balanceiro", "PORTARIA"},
                  {"observacao", observacao}});
        // Vehicle 0 means no registered vehicle and leaves equipamento_codigo empty; the calls
        // below all pass a real number.
        w.insert(QStringLiteral("talmo_pec.recebimento_gado"),
                 {{"id_recebimento_gado", id},
                  {"id_ordem_compra_gado", ordem},
                  {"conferente", "PORTARIA"},
                  {"data_emissao", amanha},
                  {"id_propriedade_rural", propriedade},
                  {"id_entidade_proprietario", produtor},
                  {"pecuarista_principal", 0},
                  {"observacao", observacao},
                  {"id_pesagem_gado", id},
                  {"tempo_viagem", "04:45"},
                  {"meio_transporte", "CA"},
                  {"sequencial_transportadora", 1},
                  {"km_recebimento", 185},
                  {"km_negociado", 0},
                  {"data_embarque", embarque},
                  {"data_chegada", chegada},
                  {"motorista", nomeMotorista},
                  {"codigo_motorista", motorista},
                  {"placa_caminhao", placa},
                  {"uf_placa", uf},
                  {"minuta", "0045"},
                  {"codigo_tipo_frota", 1},
                  {"equipamento_codigo", veiculo ? QVariant(veiculo) : QVariant()}});
        // One item per pair of species and heads. Listing a species twice in one call would create
        // two items, and the lookup by receipt and species in loadDemoItensRecebimento would no
        // longer have a single match.
        for (const auto& [especie, quantidade] : itens)
            w.insert(QStringLiteral("talmo_pec.item_recebimento_gado"),
                     {{"id_item_recebimento_gado", ++proximoItem},
                      {"id_recebimento_gado", id},
                      {"id_especie_gado", especie},
                      {"quantidade", quantidade}});
    }

    // Inserts an invoice and its items, each pair being species and heads, with one price per head
    // for all of them. The price comes as text so that it is read straight into a Decimal without
    // passing through floating point.
    void nota(qint64 id, qint64 ordem, int numero, std::vector<std::pair<int, int>> itens, const char* valorCabeca)
    {
        const auto [produtor, propriedade] = dono(ordem);
        Decimal total;
        // Uses the same product as the item rows below, so the header total equals their sum: 12
        // and 6 heads at 5250.00 give 63000 + 31500 = 94500.
        for (const auto& i : itens)
            total += Decimal::fromString(QString::fromLatin1(valorCabeca)) * Decimal(i.second);
        w.insert(QStringLiteral("talmo_pec.nota_fiscal_produtor"),
                 {{"id_nota_fiscal_produtor", id},
                  {"id_ordem_compra_gado", ordem},
                  {"id_entidade", produtor},
                  {"id_propriedade_rural", propriedade},
                  {"codigo_natureza_operacao", 1101},
                  {"numero_nota_fiscal_produtor", numero},
                  {"serie", "1"},
                  {"modelo_documento_fiscal", 4},
                  {"especie", "NFP"},
                  {"data_emissao", as(6)},
                  {"data_entrada", as(9)},
                  {"valor_total", dec(total)},
                  {"base_calculo_icms", dec(total)},
                  {"aliquota_icms", 0},
                  {"valor_icms", 0},
                  {"valor_icms_frete_rec_origem", 0}});
        for (const auto& [especie, quantidade] : itens)
            w.insert(QStringLiteral("talmo_pec.item_nota_fiscal_produtor"),
                     {{"id_item_nota_fiscal_produtor", ++proximoItem},
                      {"id_nota_fiscal_produtor", id},
                      {"id_especie_gado", especie},
                      {"quantidade", quantidade},
                      {"valor", dec(Decimal::fromString(QString::fromLatin1(valorCabeca)) * Decimal(quantidade))}});
    }
};

} // namespace

void loadDemoRecebimento(QSqlDatabase db)
{
    // One object serves all the orders, so the item counter runs on from call to call and keys do
    // not repeat within an item table.
    Plantao p{db, detail::RowWriter(db)};

    // 10001: two trucks in, a third expected; three invoices, one of them
    // still without items and one already taken into a supplies entry.
    p.recebimento(900001, 10001, 5, "HRT 4B21", "MS", 1, 1, "SEBASTIÃO OLIVEIRA", {{1, 12}, {2, 6}},
                  "PRIMEIRA CARGA - CHEGADA SEM OCORRÊNCIAS");
    // Pen 4 and the lame animal named in the remark reappear in loadDemoItensRecebimento, which
    // puts 2 of these 3 heads of species 2 in that pen and counts 1 as an emergency. Keep the two
    // in step.
    p.recebimento(900002, 10001, 8, "NRX 7C45", "MS", 2, 2, "MARCOS ANTÔNIO DIAS", {{1, 6}, {2, 3}},
                  "SEGUNDA CARGA - UM ANIMAL MANCANDO, SEPARADO NO CURRAL 4");
    p.nota(900001, 10001, 77001, {{1, 12}, {2, 6}}, "5250.00");
    p.nota(900002, 10001, 77002, {{1, 6}, {2, 3}}, "5250.00");
    // With an empty list both loops are skipped: the header row is written, the total keeps its
    // initial value and the price text is not read.
    p.nota(900003, 10001, 77003, {}, "0");
    p.w.insert(QStringLiteral("talmo_mat.nota_entrada"),
               {{"sequencial_nota_entrada", 900001},
                {"nota_entrada", 51877},
                {"serie", "1"},
                {"data_entrada", p.amanha},
                {"codigo_empresa", 1}});
    // Ties the supplies entry to the first producer invoice. Both ids are 900001, but they are
    // keys of two different tables.
    p.w.insert(QStringLiteral("talmo_mat.nota_entrada_documentos"),
               {{"sequencial_nota_entrada", 900001}, {"id_nota_fiscal_produtor", 900001}});

    // 10002: received, and the producer's settlement already closed.
    p.recebimento(900003, 10002, 6, "KGB 2E90", "GO", 3, 1, "SEBASTIÃO OLIVEIRA", {{3, 25}}, nullptr);
    p.w.insert(QStringLiteral("talmo_pec.acerto"),
               {{"id_acerto", 900001}, {"id_ordem_compra_gado", 10002}, {"encerrado", 1}, {"cancelado", 0}});

    // 10003: one truck in, and its slaughter lot closed already.
    p.recebimento(900004, 10003, 7, "HRT 4B21", "MS", 1, 2, "MARCOS ANTÔNIO DIAS", {{1, 14}}, nullptr);
    // What sets this lot apart from lot 935001 of order 10001 is the closing date and user;
    // situacao_lote is "C" in both.
    p.w.insert(QStringLiteral("talmo_pec.lote_abate"),
               {{"id_lote_abate", 900001},
                {"id_ordem_compra_gado", 10003},
                {"data", p.amanha},
                {"sequencia", 3},
                {"numero_lote", 903},
                {"integral", 1},
                {"situacao_lote", "C"},
                {"data_fechamento", p.as(4)},
                {"usuario_fechamento", "GERENTE"}});

    // 20001 (company 2 weighs trucks on their own): one truck weighed, one
    // waiting for its tare.
    p.w.insert(QStringLiteral("talmo_pec.pesagem_gado"),
               {{"id_pesagem_gado", 900010},
                {"id_ordem_compra_gado", 20001},
                {"data", p.as(0)},
                {"placa_caminhao", "KGB 2E90"},
                {"uf_placa", "GO"},
                {"km_rodado", 240},
                {"data_embarque", p.as(1)},
                {"data_chegada", p.as(6, 10)},
                {"motorista", "SEBASTIÃO OLIVEIRA"},
                {"quantidade_bovino", 40},
                {"peso_bruto", 34020},
                {"data_peso_bruto", p.as(6, 15)},
                {"tara", 14980},
                {"data_tara", p.as(7, 5)},
                {"peso_liquido", 19040},
                {"balanceiro", "PORTARIA"},
                {"observacao",
                 "CARGA CONFERIDA NA PORTARIA. LACRES 118220 E 118221 INTACTOS. GTA CONFERIDA COM A NOTA. "
                 "DOIS ANIMAIS COM LESÃO NO CASCO, SEPARADOS PARA AVALIAÇÃO DO VETERINÁRIO."}});
    // Arrived but without weights: all three are zero, and the weighing times, the departure and
    // the head count are left out. Both weighings of this order are written directly because
    // recebimento would also insert a receipt and its items.
    p.w.insert(QStringLiteral("talmo_pec.pesagem_gado"),
               {{"id_pesagem_gado", 900011},
                {"id_ordem_compra_gado", 20001},
                {"data", p.as(0)},
                {"placa_caminhao", "MTS 5F67"},
                {"uf_placa", "MT"},
                {"km_rodado", 240},
                {"data_chegada", p.as(8, 30)},
                {"motorista", "MARCOS ANTÔNIO DIAS"},
                {"peso_bruto", 0},
                {"tara", 0},
                {"peso_liquido", 0},
                {"balanceiro", "PORTARIA"}});
}

} // namespace schema
