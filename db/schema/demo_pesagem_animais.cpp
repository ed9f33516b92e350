/*
 * Builds one receipt of order 20004 in the state before its animals are weighed. The receipt takes
 * its property and owner from the order, one item hangs from the receipt, and two pens with zero
 * heads hang from that item. Rows are written parent first, so each id referred to belongs to a
 * row already inserted, and the order itself must exist before this runs.
 */
#include "db/schema/demo_pesagem_animais.h"

#include "db/core/clock.h"
#include "db/core/sql.h"
#include "db/schema/rows.h"

#include <QDateTime>

namespace schema {

void loadDemoPesagemAnimais(QSqlDatabase db)
{
    detail::RowWriter w(db);
    const QDate amanha = db::clock::workstationNow().date().addDays(1);
    const qint64 ordem = 20004;
    const qint64 recebimento = 910001;
    const qint64 item = 910001;
    // The column name is spliced into the text because a placeholder can bind only a value, not an
    // identifier. Pass only fixed names from the code; each call runs its own query.
    auto daOrdem = [&](const char* coluna) {
        return db::selectValue(
            db,
            QStringLiteral("SELECT %1 FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o")
                .arg(QLatin1String(coluna)),
            {{QStringLiteral("o"), ordem}});
    };
    // The departure below is worked back from this time: 06:40 less 3 h 10 min gives 03:30, in
    // agreement with the travel time text "03:10". Change the three together.
    const QDateTime chegada(amanha, QTime(6, 40));
    // No id_pesagem_gado is given here, unlike the receipts of loadDemoRecebimento, since no truck
    // weighing is inserted for this one. The 15 negotiated heads stay on the receipt while its
    // item holds 1.
    w.insert(QStringLiteral("talmo_pec.recebimento_gado"),
             {{"id_recebimento_gado", recebimento},
              {"id_ordem_compra_gado", ordem},
              {"conferente", "PORTARIA"},
              {"data_emissao", amanha},
              {"id_propriedade_rural", daOrdem("id_propriedade_rural")},
              {"id_entidade_proprietario", daOrdem("id_entidade_proprietario")},
              {"pecuarista_principal", 0},
              {"observacao", "AGUARDANDO PESAGEM DOS ANIMAIS NAS BAIAS"},
              {"tempo_viagem", "03:10"},
              {"meio_transporte", "CA"},
              {"km_recebimento", 150},
              {"km_negociado", 0},
              {"data_embarque", chegada.addSecs(-(3 * 3600 + 10 * 60))},
              {"data_chegada", chegada},
              {"motorista", "VALDIR GONÇALVES"},
              {"codigo_motorista", 3},
              {"placa_caminhao", "QAZ 3H12"},
              {"uf_placa", "GO"},
              {"minuta", "0112"},
              {"codigo_tipo_frota", 1},
              {"cabecas_negociada", 15}});
    // One head until the groups are weighed: the weighing screen counts them.
    w.insert(QStringLiteral("talmo_pec.item_recebimento_gado"),
             {{"id_item_recebimento_gado", item},
              {"id_recebimento_gado", recebimento},
              {"id_especie_gado", 1},
              {"quantidade", 1}});
    // The pens the animals go into, still empty.
    for (const auto& [id, baia] : std::vector<std::pair<qint64, int>>{{910001, 21}, {910002, 22}})
        w.insert(QStringLiteral("talmo_pec.lote_abate_curral"),
                 {{"id_lote_abate_curral", id},
                  {"id_item_recebimento_gado", item},
                  {"numero_curral", baia},
                  {"quantidade", 0},
                  {"quantidade_morto", 0},
                  {"quantidade_rejeitado", 0},
                  {"quantidade_emergencia", 0},
                  {"rastreado", 0},
                  {"situacao", "C"}});
}

} // namespace schema
