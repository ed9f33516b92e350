#include "db/schema/demo_configuracao.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"

namespace schema {

void ligaConfiguracoesDemo(QSqlDatabase db)
{
    db::Transaction tx(db);
    db::execute(db, QStringLiteral("DELETE FROM talmo_pec.configuracao_empresa"));
    db::execute(
        db,
        QStringLiteral("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, evidencia_encadeada, "
                       "placa_normalizada, ticket_codigo) SELECT codigo_empresa, 1, 1, 1 FROM talmo_fis.empresa"));
    db::execute(db, QStringLiteral("DELETE FROM talmo_pec.configuracao_estacao"));
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_pec.configuracao_estacao (estacao, zero_entre_veiculos) "
                               "SELECT DISTINCT estacao, 1 FROM talmo_pcp.parametro_balanca"));
    // The pens' rest board (a short trip of up to 2 h rests 12 h, 72 h at
    // most), the transit permit's fields and the travel reason.
    db::execute(db,
                QStringLiteral("UPDATE talmo_pec.configuracao_empresa SET painel_descanso = 1, viagem_curta_horas = 2, "
                               "descanso_maximo_horas = 72, gta_campos = 1, motivo_viagem = 1"));
    // Typed weights authorised by the other demo user, stored tares, the
    // permit checklist as warnings (a demo order without permits can still be
    // closed) and the permits in the peers' documents.
    db::execute(db,
                QStringLiteral("UPDATE talmo_pec.configuracao_empresa SET peso_digitado_autorizado = 1, "
                               "tara_armazenada = 1, estabelecimento_gta = 'DEMO-0001', regra_gta_especie = 1, "
                               "regra_gta_finalidade = 1, regra_gta_destino = 1, regra_gta_validade = 1, "
                               "regra_gta_origem = 1, regra_gta_cabecas = 1, regra_gta_autenticidade = 1, "
                               "integracao_gta = 1"));
    tx.commit();
}

} // namespace schema
