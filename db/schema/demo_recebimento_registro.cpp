#include "db/schema/demo_recebimento_registro.h"

#include "db/core/sql.h"

namespace schema {

void loadDemoRecebimentoRegistro(QSqlDatabase db)
{
    const auto exec = [&](const char* sql, const db::Params& p = {}) { db::execute(db, QString::fromUtf8(sql), p); };
    // 10017: the first order's producer and property sending another truck
    // tomorrow; nothing received yet.
    exec(
        "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, "
        "data_compra, usuario, id_entidade_acessor, id_entidade_proprietario, "
        "id_propriedade_rural, valor_total, situacao, usuario_fechamento, data_fechamento, data_aprovacao, "
        "usuario_aprovacao, pesar_balanca, sequencial_transportadora, observacao_recebimento, peso_morto, "
        "rastreado, id_destino_abate) SELECT 10017, codigo_empresa, id_linha_producao, data_abate, data_compra, "
        "usuario, id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural, valor_total, situacao, "
        "usuario_fechamento, data_fechamento, data_aprovacao, usuario_aprovacao, pesar_balanca, "
        "sequencial_transportadora, 'SEGUNDA CARGA DA SEMANA - CONFERIR GTA NA CHEGADA', peso_morto, "
        "rastreado, id_destino_abate FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 10001");
    exec("INSERT INTO talmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
         "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (901701, 10017, 1, 16), (901702, 10017, 2, 8)");
    // A Paraguayan truck (plate mask "LLL 000" on a company of that country)
    // without a reception stamp, and a carrier typed in without its entity.
    exec(
        "INSERT INTO talmo_fro.equipamento (codigo_equipamento, codigo_tipo, numero_placa, uf_placa, carimbo_recepcao, "
        "ativo_inativo) VALUES (901701, 2, 'AAB 123', 'PY', NULL, 'A')");
    exec("INSERT INTO talmo_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES "
         "(901701, 'FRETES AVULSOS (SEM CADASTRO)', NULL)");
}

} // namespace schema
