/*
 * Puts the animals of order 10001's two demo receipts into pens and ties those pens to one new
 * slaughter lot. A fixed table gives the receipt, species, pen and heads of each row; the matching
 * receipt item is looked up in the database and its id goes into the pen row together with the
 * lot's. The receipts and their items must exist beforehand.
 */
#include "db/schema/demo_itens_recebimento.h"

#include "db/core/clock.h"
#include "db/core/sql.h"
#include "db/schema/rows.h"

#include <QDate>

namespace schema {

namespace {

struct Curral {
    qint64 recebimento;
    int especie;
    int numero;
    int vivos;
    // Counted apart from vivos: for receipt 900002 and species 2, 2 live plus 1 emergency make up
    // the 3 heads of the item.
    int emergencia;
    const char* observacao;
};

} // namespace

void loadDemoItensRecebimento(QSqlDatabase db)
{
    detail::RowWriter w(db);
    const QDate amanha = db::clock::workstationNow().date().addDays(1);
    const qint64 lote = 935001;
    w.insert(QStringLiteral("talmo_pec.lote_abate"),
             {{"id_lote_abate", lote},
              {"id_ordem_compra_gado", 10001},
              {"data", amanha},
              {"sequencia", 4},
              {"numero_lote", 104},
              {"integral", 1},
              {"situacao_lote", "C"},
              {"rastreado", 1},
              {"habilitado_ue", 0},
              {"qtde_graxa_boi", 0},
              {"qtde_graxa_vaca", 0},
              {"id_destino_abate", 1}});

    // Incremented before use, so the four pen rows get 935001 to 935004. The first equals the
    // lot's id, but it is a key of another table.
    qint64 proximo = 935000;
    for (const Curral& c : std::vector<Curral>{{900001, 1, 3, 12, 0, nullptr},
                                               {900001, 2, 4, 6, 0, nullptr},
                                               {900002, 1, 3, 6, 0, nullptr},
                                               {900002, 2, 4, 2, 1, "ANIMAL MANCANDO, SEPARADO PARA O VETERINÁRIO"}}) {
        // Item ids come from a running counter in loadDemoRecebimento, so the item is found by
        // receipt and species rather than by a fixed key. This relies on a receipt having one item
        // per species.
        const QVariant item = db::selectValue(
            db,
            QStringLiteral("SELECT id_item_recebimento_gado FROM talmo_pec.item_recebimento_gado "
                           "WHERE id_recebimento_gado = :r AND id_especie_gado = :e"),
            {{QStringLiteral("r"), c.recebimento}, {QStringLiteral("e"), c.especie}});
        w.insert(QStringLiteral("talmo_pec.lote_abate_curral"),
                 {{"id_lote_abate_curral", ++proximo},
                  {"id_item_recebimento_gado", item},
                  {"id_lote_abate", lote},
                  {"numero_curral", c.numero},
                  {"quantidade", c.vivos},
                  {"quantidade_morto", 0},
                  {"quantidade_rejeitado", 0},
                  {"quantidade_emergencia", c.emergencia},
                  {"observacao", c.observacao ? QVariant(QString::fromUtf8(c.observacao)) : QVariant()},
                  {"rastreado", 1},
                  {"situacao", "C"}});
    }
}

} // namespace schema
