// The plant database, described once for both backends.
//
// Layout of the text (one item per line, '#' starts a comment):
//
//   table <schema>.<name> [sqlite-only]
//     <column> <type> [pk] [not null] [default <value>] [-> <schema>.<table>[(<column>)]] [deferred]
//     primary key (<column>, ...)
//     unique (<column>, ...)
//     index (<column>, ...)
//     check (<expression>)
//   view <schema>.<name> as <select over tables of the same schema>
//
// Types: int, id (a key that may grow large: bigint on the server), num
// (decimal), money (2 places), qty (weights, distances and rates: 4 places),
// text, text(n), date (a day), datetime (whole seconds), blob, clob (long
// text). "-> table" references the table's primary key. "deferred" marks a
// link checked at commit, for rows whose key is taken from a sequence and
// may be written later in the same transaction. Links between two schemas
// are enforced on the server only: the embedded database keeps each schema
// in its own file and cannot reference across files.
//
// A few tables have exactly the columns the integrations send as "every
// column" (talmo_pec.pesagem_gado, nota_fiscal_produtor,
// item_nota_fiscal_produtor): keep them that way.
#include "db/schema/definition.h"

namespace schema::detail {

const std::vector<const char*>& definitionTexts()
{
    // Each piece is a raw string, so line breaks and backslashes count as written, and a closing
    // parenthesis directly followed by a double quote ends it, even inside a '#' comment. The list
    // ("gta", "checklist_gta") is fine because there the quote comes before the parenthesis. The
    // commas between pieces matter: without one, two neighbours merge into a single entry. The
    // last entry uses that on purpose: the view's two ordinary strings join the talmo_ven text,
    // and having no line break between them they form the single line a view needs.
    static const std::vector<const char*> texts{
        // ---------------------------------------------------------------- talmo
        R"(
# Hand-over rows the host writes before it calls the module; read in
# n_value order and deleted. A queue, not a register: no key. The server
# database adds backend_id, the writing session's backend, filled by the
# server whatever the host writes (see schema.cpp): a session reads only its
# own rows.
table talmo.talmo_session
  name                              text(100)  not null
  c_value                           text(4000)
  n_value                           num

# The plant's configuration: one row.
table talmo.config_talmo
  id_config_talmo                   int        pk default 1
  lotes_abate_manual_reservados     int
  utiliza_ordem_recebimento         int
  codigo_pais_empresa               int
  calculo_faturamento               text(30)
  permite_pecuarista_nulo_oc        int
  arquivo_balancao                  text(255)
  layout_ticket_balancao_receb      text(30)
  check (id_config_talmo = 1)

# Sequences of the embedded database (the server has real sequences).
table talmo.sequence_value sqlite-only
  name                              text(61)   pk
  last_value                        id         not null

# Application users of the embedded database, which has no users of its own
# (the server authenticates its own roles). senha_hash is never the password.
table talmo.usuario_sistema
  usuario                           text(30)   pk
  senha_hash                        text(255)
  ativo                             int        not null default 1

# Rights per user: 1 = barred. A user without a row may do everything.
table talmo.usuario_direito
  usuario                           text(30)   pk
  no_insert                         int        not null default 0
  no_update                         int        not null default 0
  no_delete                         int        not null default 0

# Companies a user may work on. A user without any row here may work on
# every company; once a user has a row, only the companies listed are
# allowed.
table talmo.usuario_empresa
  usuario                           text(30)   not null
  codigo_empresa                    int        not null -> talmo_fis.empresa
  primary key (usuario, codigo_empresa)

# Texts shown for database errors: the first row (by id) whose padrao occurs
# in the raw error text gives the message.
table talmo.mensagem_erro
  id                                int        pk
  padrao                            text(255)  not null
  mensagem                          text(1000) not null
)",
        // ---------------------------------------------------------------- talmo_fin
        R"(
# Cities: codigo is the official city code; in this plant it equals
# id_cidade, so joins by either column find the same city.
table talmo_fin.cidade
  id_cidade                         int        pk
  codigo                            int
  descricao                         text(100)
  uf                                text(2)    -> talmo_mat.estado
  unique (codigo)

table talmo_fin.cep
  cep                               text(8)    pk
  codigo_cidade                     int        -> talmo_fin.cidade
)",
        // ---------------------------------------------------------------- talmo_fis
        R"(
table talmo_fis.empresa
  codigo_empresa                    int        pk
  razao_social                      text(100)
  logotipo                          blob
  uf                                text(2)
  cgc                               text(20)

table talmo_fis.controle_timbrado
  id_controle_timbrado              id         pk
  numero_timbrado                   text(20)
  data_validade                     date
  codigo_fornecedor                 int        -> talmo_mat.fornecedor
  index (codigo_fornecedor, numero_timbrado)

# Filled by the accounting side, listed and cleared by the error dialog.
table talmo_fis.inconsistencia_contabilizacao
  codigo_empresa                    int
  data                              date
  chave                             text(100)
  especie                           text(60)
  documento                         text(60)
  descricao_erro                    text(4000)

table talmo_fis.situacao_tributaria
  codigo_situacao_tributaria        int        pk
  codigo_tipo_tributacao            int
)",
        // ---------------------------------------------------------------- talmo_fro
        R"(
table talmo_fro.tipo_frota
  codigo_tipo                       int        pk
  descricao                         text(60)
  visibilidade_compras              int

table talmo_fro.equipamento
  codigo_equipamento                int        pk
  codigo_tipo                       int        -> talmo_fro.tipo_frota
  numero_placa                      text(8)
  uf_placa                          text(2)
  carimbo_recepcao                  text(30)
  ativo_inativo                     text(1)
  index (numero_placa, uf_placa)
)",
        // ---------------------------------------------------------------- talmo_mat
        R"(
table talmo_mat.estado
  uf                                text(2)    pk
  codigo_regiao_uf                  text(10)
  codigo_orgao_sefaz                int

table talmo_mat.fornecedor
  codigo_fornecedor                 int        pk
  razao_social                      text(100)
  id_entidade                       int        -> talmo_ven.entidade
  index (id_entidade)

# Endpoints: an empty url switches the endpoint off.
table talmo_mat.integracao_api
  id_integracao_api                 int        pk
  nome                              text(60)   not null
  url                               text(255)
  usuario                           text(60)
  senha                             text(100)

table talmo_mat.integracao_recurso
  id_integracao_recurso             int        pk
  id_integracao_api                 int        not null -> talmo_mat.integracao_api
  nome_recurso                      text(60)   not null
  stored_procedure                  text(255)
  frequencia                        num
  id_job                            int
  ponteiro_integracao               text(30)
  ultima_mensagem                   text(4000)
  resolve_automatico                int
  index (id_integracao_api, nome_recurso)

# One row per exchange. chave holds numeric keys (order and lot ids) and
# chave_caracter every other key (dates as dd/mm/yyyy). id_mensagem is the
# identifier of the message a webhook exchange carried (its "webhook-id"
# header), the same for every attempt at one message. id_resolve_integracao
# is written before the settling row exists and id_brevantoapi_contingencia
# is 0 when there is no period: neither is a hard link.
table talmo_mat.integracao_log
  id_integracao_log                 id         pk
  id_integracao_recurso             int        -> talmo_mat.integracao_recurso
  timestamp_log                     datetime
  identificador                     text(100)
  chave                             id
  chave_caracter                    text(100)
  situacao                          text(100)
  json_envio                        clob
  json_retorno                      clob
  mensagem_retorno                  clob
  resolve_integracao                int
  id_resolve_integracao             id
  id_brevantoapi_contingencia       id
  id_mensagem                       text(100)
  index (id_integracao_recurso, identificador, chave)
  index (id_integracao_recurso, identificador, chave_caracter)
  index (id_brevantoapi_contingencia)

table talmo_mat.natureza_operacao
  codigo_natureza_operacao          int        pk
  nome                              text(100)

table talmo_mat.nota_entrada
  sequencial_nota_entrada           id         pk
  nota_entrada                      int
  serie                             text(5)
  data_entrada                      date
  codigo_empresa                    int        -> talmo_fis.empresa

table talmo_mat.nota_entrada_documentos
  sequencial_nota_entrada           id         not null -> talmo_mat.nota_entrada
  id_nota_fiscal_produtor           id         not null -> talmo_pec.nota_fiscal_produtor
  primary key (sequencial_nota_entrada, id_nota_fiscal_produtor)
  index (id_nota_fiscal_produtor)

table talmo_mat.nota_entrada_parametros
  codigo_empresa                    int        pk -> talmo_fis.empresa
  mascara_numero_documento          text(30)
)",
        // ---------------------------------------------------------------- talmo_pcp
        R"(
table talmo_pcp.linha_producao
  id_linha_producao                 int        pk
  codigo_empresa                    int        not null -> talmo_fis.empresa
  descricao                         text(60)
  ativa                             int
  tipo_processo                     text(1)
  pesagem_item_recebimento          int
  utiliza_integ_api_brevanto        int
  modo_operacao_integracao          int
  index (codigo_empresa)

# Contingency periods of the cloud API: the open one has no data_fim.
table talmo_pcp.brevantoapi_contingencia
  id_brevantoapi_contingencia       id         pk
  id_linha_producao                 int        not null -> talmo_pcp.linha_producao
  data_fim                          datetime
  index (id_linha_producao)

table talmo_pcp.balanca
  id_balanca                        int        pk
  nome_modelo_balanca               text(30)
  rotina                            text(10)
  forma_envio_peso                  int
  posicao_inicio_seq_pesagem        int
  tamanho_seq_pesagem               int

# Scale parameters of a workstation (estacao, upper case) and company.
table talmo_pcp.parametro_balanca
  id_parametro_balanca              int        pk
  estacao                           text(60)   not null
  codigo_empresa                    int        not null -> talmo_fis.empresa
  # also in parametro_balanca_item, where a value overrides this one
  armazena_buffer                   int
  porta                             text(20)
  sleep                             int
  caracter_estab                    text(5)
  caracter_zerada                   text(5)
  mascara_string_peso               text(30)
  utiliza_estabilizacao_balanca     int
  tamanho_string                    int
  numero_decimais                   int
  inicio_string                     text(5)
  fim_string                        text(5)
  posicoes_peso                     int
  posicoes_estab                    int
  quantidade_verificacao_peso       int
  variacao_verificacao_peso         num
  bits_segundos                     int
  bits_dados                        int
  bits_parada                       num
  paridade                          text(20)
  controle_fluxo                    text(20)
  intervalo_peso                    int
  # workstation only
  balanca                           text(30)
  utiliza_estabilizacao_balancao    int
  terminal_sem_porta_serial         int
  porta_leitor                      text(20)
  tipo_leitor                       text(30)
  string_inicio_leitor              text(20)
  string_fim_leitor                 text(20)
  bits_segundos_leitor              int
  bits_dados_leitor                 int
  bits_parada_leitor                num
  paridade_leitor                   text(20)
  controle_fluxo_leitor             text(20)
  enviar_feedback_leitor_serial     int
  ativa_leitor_2                    int
  porta_leitor_2                    text(20)
  tipo_leitor_2                     text(30)
  string_inicio_leitor_2            text(20)
  string_fim_leitor_2               text(20)
  bits_segundos_leitor_2            int
  bits_dados_leitor_2               int
  bits_parada_leitor_2              num
  paridade_leitor_2                 text(20)
  controle_fluxo_leitor_2           text(20)
  env_feedback_leitor_serial_2      int
  tamanho_string_leitor_2           int
  porta_leitor_ph                   text(20)
  tipo_leitor_ph                    text(30)
  bits_segundos_leitor_ph           int
  bits_dados_leitor_ph              int
  bits_parada_leitor_ph             num
  paridade_leitor_ph                text(20)
  controle_fluxo_leitor_ph          text(20)
  utiliza_leitor_ph                 int
  string_inicio_leitor_ph           text(20)
  string_fim_leitor_ph              text(20)
  tamanho_string_leitor_ph          int
  tamanho_medicao_ph                int
  posicao_inicio_medicao_ph         int
  numero_decimais_medicao_ph        int
  usa_spool_impressao_etiqueta      int
  utiliza_rfid                      int
  equip_clas_confirmacao_auto       int
  equip_clas_carc_ini_str           text(20)
  equip_clas_carc_fim_str           text(20)
  equip_clas_porta                  text(20)
  equip_clas_bits_segundos          int
  equip_clas_bits_dados             int
  equip_clas_bits_parada            num
  equip_clas_paridade               text(20)
  equip_clas_controle_fluxo         text(20)
  equip_clas_inicio_toucinho        int
  equip_clas_tamanho_toucinho       int
  equip_clas_inicio_lombo           int
  equip_clas_tamanho_lombo          int
  equip_clas_inicio_pcm             int
  equip_clas_tamanho_pcm            int
  trocar_prod_balanca_zerada        int
  porta_impressora_1                text(60)
  porta_impressora_2                text(60)
  terminal_dif                      int
  unique (estacao, codigo_empresa)

# Scales of a workstation row; the default one has padrao 1 or null.
table talmo_pcp.parametro_balanca_item
  id_parametro_balanca_item         int        pk
  id_parametro_balanca              int        not null -> talmo_pcp.parametro_balanca
  id_balanca                        int        -> talmo_pcp.balanca
  padrao                            int
  armazena_buffer                   int
  porta                             text(20)
  sleep                             int
  caracter_estab                    text(5)
  caracter_zerada                   text(5)
  mascara_string_peso               text(30)
  utiliza_estabilizacao_balanca     int
  tamanho_string                    int
  numero_decimais                   int
  inicio_string                     text(5)
  fim_string                        text(5)
  posicoes_peso                     int
  posicoes_estab                    int
  quantidade_verificacao_peso       int
  variacao_verificacao_peso         num
  bits_segundos                     int
  bits_dados                        int
  bits_parada                       num
  paridade                          text(20)
  controle_fluxo                    text(20)
  intervalo_peso                    int
  tamanho_buffer                    int
  forma_envio_peso                  int
  posicao_inicio_seq_pesagem        int
  tamanho_seq_pesagem               int
  comando_leitura_balanca           int
  protocolo_captura_peso            int
  comunicacao                       text(1)
  ip                                text(255)
  ip_porta                          int
  detectar_porta_serial             int
  index (id_parametro_balanca)
)",
        // ---------------------------------------------------------------- talmo_pec (1/3)
        R"(
table talmo_pec.situacao_ordem_compra
  situacao                          text(2)    pk
  descricao                         text(60)   not null

table talmo_pec.especie_gado
  id_especie_gado                   int        pk
  descricao                         text(60)
  sexo                              text(1)
  ativo                             int
  codigo_material_recebimento       int        -> talmo_ven.produto

table talmo_pec.raca
  id_raca                           int        pk
  codigo_raca                       text(10)
  descricao                         text(60)
  unique (codigo_raca)

table talmo_pec.destino_abate
  id_destino_abate                  int        pk
  descricao                         text(60)
  exige_conferencia_assinatura      int
  rebaixa_procedencia_lote_aut      int
  prioridade                        int
  tipo_destino                      text(1)
  ativo                             int

table talmo_pec.motivo_recusa_documentacao
  id_motivo_recusa_documentacao     int        pk
  motivo                            text(100)

table talmo_pec.categoria_pesagem
  id_categoria_pesagem              int        pk
  descricao                         text(60)
  visualiza_recebimento             int

table talmo_pec.parametros
  codigo_empresa                    int        pk -> talmo_fis.empresa
  balanca                           text(30)
  pesagem_recebimento               int
  itens_compra_automatico           int
  itens_recebido_automatico         int
  pesagem_item_recebimento          int
  tipo_lote_abate                   text(1)
  informar_veiculo_ponto1           int
  aprovacao_ordem_compra            int
  local_recebimento_animais         text(60)
  natureza_fora_estado              int        -> talmo_mat.natureza_operacao
  natureza_dentro_estado            int        -> talmo_mat.natureza_operacao
  sequencial_grupo_icms             int

table talmo_pec.parametro_ordem_compra_gado
  codigo_empresa                    int        pk -> talmo_fis.empresa
  exibicao_assessor_recebimento     text(1)

table talmo_pec.propriedade_rural
  id_propriedade_rural              int        pk
  id_entidade                       int        -> talmo_ven.entidade
  descricao                         text(100)
  cep                               text(8)
  inscricao_produtor                text(20)
  cnpj_propriedade                  text(20)
  endereco                          text(100)
  numero                            text(10)
  telefone                          text(20)
  index (id_entidade)

# Distances of a property to the plant of a company, in km.
table talmo_pec.propriedade_rural_distancia
  id_propriedade_rural              int        not null -> talmo_pec.propriedade_rural
  codigo_empresa                    int        not null -> talmo_fis.empresa
  km_terra                          qty
  km_asfalto                        qty
  primary key (id_propriedade_rural, codigo_empresa)

# The latest row (greatest data) of a property decides; tipo 'B' = blocked.
table talmo_pec.historico_bloqueio_propriedade
  id_propriedade_rural              int        not null -> talmo_pec.propriedade_rural
  data                              datetime   not null
  tipo                              text(1)
  motivo                            text(255)
  primary key (id_propriedade_rural, data)

table talmo_pec.pecuarista
  id_pecuarista                     int        pk
  id_entidade                       int        -> talmo_ven.entidade
  cnpj                              text(20)
  utiliza_cnpj_sefaz                int
  cpf_cnpj                          text(20)
  unique (id_entidade)

# Signature cards; the one in force has no data_vigencia.
table talmo_pec.pecuarista_assinatura
  id_pecuarista_assinatura          int        pk
  id_pecuarista                     int        not null -> talmo_pec.pecuarista
  cartao_assinatura_nome            text(255)
  cartao_assinatura_arquivo         blob
  data_vigencia                     date
  index (id_pecuarista)

# General weighbridge register.
table talmo_pec.pesagem
  id_pesagem                        int        pk
  id_categoria_pesagem              int        -> talmo_pec.categoria_pesagem
  placa                             text(8)
  uf_placa                          text(2)
  data_criacao                      datetime
  peso_bruto                        qty
  data_peso_bruto                   datetime
  tara                              qty
  data_tara                         datetime
  peso_liquido                      qty
  observacao                        text(4000)
  cancelado                         int
  index (data_criacao)
)",
        // ---------------------------------------------------------------- talmo_pec (2/3)
        R"(
table talmo_pec.ordem_compra_gado
  id_ordem_compra_gado              id         pk
  codigo_empresa                    int        not null -> talmo_fis.empresa
  id_linha_producao                 int        -> talmo_pcp.linha_producao
  data_abate                        date
  data_compra                       date
  usuario                           text(30)
  id_entidade_acessor               int        -> talmo_ven.entidade
  id_entidade_proprietario          int        -> talmo_ven.entidade
  id_propriedade_rural              int        -> talmo_pec.propriedade_rural
  # 0 or null = the order names no other producer and property to receive from
  id_propriedade_rural_receb        int
  id_entidade_proprietario_receb    int
  valor_total                       money
  situacao                          text(2)
  usuario_fechamento                text(30)
  data_fechamento                   datetime
  data_aprovacao                    datetime
  usuario_aprovacao                 text(30)
  pesar_balanca                     int
  sequencial_transportadora         int        -> talmo_ven.transportadora
  observacao_recebimento            text(4000)
  peso_morto                        int
  rastreado                         int
  id_destino_abate                  int        -> talmo_pec.destino_abate
  id_ordem_compra_integracao        id
  index (id_linha_producao, data_abate)

table talmo_pec.item_ordem_compra_gado
  id_item_ordem_compra_gado         id         pk
  id_ordem_compra_gado              id         not null -> talmo_pec.ordem_compra_gado
  id_especie_gado                   int        not null -> talmo_pec.especie_gado
  quantidade                        int
  index (id_ordem_compra_gado)

# Producer settlements; a closed one (encerrado 1, cancelado not 1) locks
# the order.
table talmo_pec.acerto
  id_acerto                         id         pk
  id_ordem_compra_gado              id         not null -> talmo_pec.ordem_compra_gado
  encerrado                         int
  cancelado                         int
  index (id_ordem_compra_gado)

table talmo_pec.recebimento_gado_assinatura
  id_recebimento_gado_assinatura    id         pk
  id_pecuarista_assinatura          int        -> talmo_pec.pecuarista_assinatura
  id_ordem_compra_gado              id         not null -> talmo_pec.ordem_compra_gado
  data_conferencia                  datetime
  usuario_conferencia               text(30)
  responsavel_propriedade_nome      text(100)
  responsavel_propriedade_cpf       text(14)
  documentacao_aceita               int
  id_motivo_recusa_documentacao     int        -> talmo_pec.motivo_recusa_documentacao
  index (id_ordem_compra_gado, data_conferencia)

# Truck weighings. A receipt takes its weighing id from the sequence before
# the weighing row is written, and a weighing may be deleted while receipts
# still point to it: the receipt's link is not a hard key.
table talmo_pec.pesagem_gado
  id_pesagem_gado                   id         pk
  id_ordem_compra_gado              id         not null -> talmo_pec.ordem_compra_gado
  id_propriedade_rural              int
  data                              datetime   default sysdate
  placa_caminhao                    text(8)
  uf_placa                          text(2)
  km_rodado                         qty
  data_embarque                     datetime
  data_chegada                      datetime
  motorista                         text(60)
  quantidade_bovino                 int
  peso_bruto                        qty
  data_peso_bruto                   datetime
  tara                              qty
  data_tara                         datetime
  peso_liquido                      qty
  balanceiro                        text(30)
  observacao                        text(4000)
  index (id_ordem_compra_gado)

# Where each stored weight came from: one row per weight value written
# into a weighing row (tabela 'PESAGEM_GADO' for truck weighings,
# 'LOTE_ABATE_PESAGEM' for animal weighings, id_pesagem its key), and one
# per edit or reversal of an animal weighing. tipo: bruto, tara, animal,
# edicao, estorno; origem: balanca (a stable scale reading), arquivo (the
# weighbridge file), pesagem_geral (a copied general weighing), digitado,
# sem_leitura (0 stored with no stable reading), tara_armazenada (the
# vehicle's stored tare, texto_bruto its source weighing); texto_bruto: the
# scale's text or the file's first line. Rows are only ever added: no link to the
# weighing tables, whose rows may be deleted.
table talmo_pec.evidencia_pesagem
  id_evidencia_pesagem              id         pk
  id_pesagem                        id         not null
  tabela                            text(30)   not null
  tipo                              text(10)   not null
  valor                             qty
  origem                            text(15)   not null
  texto_bruto                       text(250)
  estacao                           text(100)
  usuario                           text(30)
  data_hora                         datetime   not null default sysdate
  # The tamper-evident chain (empty while the company does not keep one):
  # rows of one workstation and server date are chained in id order;
  # codigo is the HMAC-SHA256 (hexadecimal) of the row's content and of
  # codigo_anterior, the code of the row at posicao - 1.
  posicao                           int
  codigo_anterior                   text(64)
  codigo                            text(64)
  # A weight typed by hand while the company's peso_digitado_autorizado is
  # on: the reason (DEFEITO_BALANCA, SEM_COMUNICACAO, LEITURA_INSTAVEL,
  # CORRECAO, OUTRO), its free text and the user who authorised it.
  motivo                            text(20)
  motivo_texto                      text(200)
  autorizador                       text(30)
  index (tabela, id_pesagem)
  index (estacao, data_hora)

# The head of each chain of evidence rows: its last row, locked while a row
# is appended; codigo is the HMAC of the head itself, so a row removed from
# the end of a chain shows too.
table talmo_pec.evidencia_pesagem_cadeia
  estacao                           text(100)  not null
  data                              date       not null
  posicao                           int        not null
  id_evidencia_pesagem              id
  codigo_ultimo                     text(64)
  codigo                            text(64)
  primary key (estacao, data)

# The stored tare of each vehicle combination (tractor plate and trailer
# plates, every plate in its normal form; placas_reboque the trailers'
# plates sorted and joined by commas, empty for a lone truck): the last tare
# weighed, when, by whom and on which weighing. Kept while the company's
# tara_armazenada is on; valid tara_validade_dias days.
table talmo_pec.tara_armazenada
  placa_cavalo                      text(8)    not null
  placas_reboque                    text(30)   not null default ''
  peso                              qty        not null
  data                              datetime   not null
  balanceiro                        text(30)
  tabela                            text(30)
  id_pesagem                        id
  # The stored tare this one replaced and their difference in divisions.
  tara_anterior                     qty
  deriva_divisoes                   int
  primary key (placa_cavalo, placas_reboque)

# The module's own settings, one row per company; a company without a row
# has every column's default. Every setting is off by default.
#   evidencia_encadeada: evidence rows are chained and coded with the
#     plant's key (the key file must exist on every workstation).
#   placa_normalizada: plates compare in their normal form (an old plate
#     and its Mercosul form are the same vehicle).
#   ticket_codigo: weighing tickets print their record's verification code.
table talmo_pec.configuracao_empresa
  codigo_empresa                    int        pk -> talmo_fis.empresa
  # The rest of the pens, set by the plant's veterinary service:
  #   painel_descanso: the receiving list offers "Descanso dos Currais".
  #   descanso_minimo_horas: the minimum rest before slaughter, hours.
  #   descanso_reduzido_horas: the reduced minimum of a pen whose animals
  #     all travelled at most viagem_curta_horas (0: no reduction).
  #   descanso_maximo_horas: a pen resting longer is marked (0: no maximum).
  # Travel time with a reason:
  #   motivo_viagem: saving a receipt whose travel (departure to arrival)
  #     took more than motivo_viagem_horas asks for a reason.
  # gta_campos: producer invoices carry the fields of their transit permit.
  # estabelecimento_gta: this plant's establishment code, the destination
  #   its transit permits must name (empty: the rule cannot pass).
  gta_campos                        int        not null default 0
  painel_descanso                   int        not null default 0
  descanso_minimo_horas             int        not null default 24
  descanso_reduzido_horas           int        not null default 12
  viagem_curta_horas                int        not null default 0
  descanso_maximo_horas             int        not null default 0
  motivo_viagem                     int        not null default 0
  motivo_viagem_horas               int        not null default 8
  evidencia_encadeada               int        not null default 0
  placa_normalizada                 int        not null default 0
  ticket_codigo                     int        not null default 0
  estabelecimento_gta               text(20)
  # The transit permit checklist at closing, each rule 0 off, 1 a warning
  # in the closing question, 2 a block that stops the closing.
  regra_gta_especie                 int        not null default 0
  regra_gta_finalidade              int        not null default 0
  regra_gta_destino                 int        not null default 0
  regra_gta_validade                int        not null default 0
  regra_gta_origem                  int        not null default 0
  regra_gta_cabecas                 int        not null default 0
  regra_gta_autenticidade           int        not null default 0
  # peso_digitado_autorizado: a weight typed by hand asks for a reason and
  #   the login of a second user, kept in its evidence row.
  peso_digitado_autorizado          int        not null default 0
  # tara_armazenada: a vehicle's last tare is kept and offered while valid
  #   (tara_validade_dias days); a fresh tare more than tara_divisoes scale
  #   divisions from the stored one warns and records the drift.
  tara_armazenada                   int        not null default 0
  tara_validade_dias                int        not null default 30
  tara_divisoes                     int        not null default 3
  # integracao_gta: the webhook's and the cloud API's receiving documents
  #   carry the order's transit permits and their checklist in a section of
  #   their own ("gta", "checklist_gta"; "recebimento_gta",
  #   "recebimento_checklist_gta"); off, they are as they always were.
  integracao_gta                    int        not null default 0

# The module's own settings, one row per workstation, by the name the scale
# parameters use (talmo_pcp.parametro_balanca.estacao); a workstation
# without a row has every column's default.
#   divisao_balanca: the scale's division in kg.
#   zero_entre_veiculos: a gross weight waits for the scale's stable return
#     to zero (within zero_divisoes divisions) since the previous one.
table talmo_pec.configuracao_estacao
  estacao                           text(60)   pk
  divisao_balanca                   qty        not null default 10
  zero_entre_veiculos               int        not null default 0
  zero_divisoes                     int        not null default 1

# The reason given for a receipt's travel over the company's limit
# (motivo_viagem), one row per receipt, written in the receipt's save.
# No foreign key: a receipt deleted leaves its reason, as the evidence rows
# do. motivo is one of DISTANCIA, ESTRADA, PARADA, VEICULO, FISCALIZACAO,
# OUTRO; horas_viagem the hours from departure to arrival.
table talmo_pec.recebimento_gado_motivo_viagem
  id_recebimento_gado               id         pk
  horas_viagem                      qty
  motivo                            text(20)   not null
  usuario                           text(30)
  data_hora                         datetime   not null default sysdate

table talmo_pec.recebimento_gado
  id_recebimento_gado               id         pk
  id_ordem_compra_gado              id         not null -> talmo_pec.ordem_compra_gado
  conferente                        text(30)
  data_emissao                      date
  id_propriedade_rural              int        -> talmo_pec.propriedade_rural
  id_entidade_proprietario          int        -> talmo_ven.entidade
  pecuarista_principal              int
  observacao                        text(4000)
  id_pesagem_gado                   id
  tempo_viagem                      text(5)
  meio_transporte                   text(2)
  # an unknown carrier code without a name is saved as typed
  sequencial_transportadora         int
  km_recebimento                    qty
  km_negociado                      qty
  km_negociado_terra                qty
  data_embarque                     datetime
  data_chegada                      datetime
  motorista                         text(60)
  codigo_motorista                  int        -> talmo_rh.funcionario
  placa_caminhao                    text(8)
  uf_placa                          text(2)
  minuta                            text(20)
  # a fleet type code typed by hand is kept even when unknown
  codigo_tipo_frota                 int
  equipamento_codigo                int        -> talmo_fro.equipamento
  id_recebimento_gado_assinatura    id         -> talmo_pec.recebimento_gado_assinatura deferred
  data_fechamento                   datetime
  usuario_fechamento                text(30)
  id_recebimento_gado_integra       id
  valor_frete                       money
  cabecas_negociada                 int
  index (id_ordem_compra_gado)
  index (id_recebimento_gado_assinatura)
  index (id_pesagem_gado)

table talmo_pec.item_recebimento_gado
  id_item_recebimento_gado          id         pk
  id_recebimento_gado               id         not null -> talmo_pec.recebimento_gado deferred
  id_especie_gado                   int        -> talmo_pec.especie_gado
  quantidade                        int
  id_raca                           int        -> talmo_pec.raca
  index (id_recebimento_gado)
)",
        // ---------------------------------------------------------------- talmo_pec (3/3)
        R"(
table talmo_pec.lote_abate
  id_lote_abate                     id         pk
  id_ordem_compra_gado              id         -> talmo_pec.ordem_compra_gado
  data                              date
  sequencia                         int
  numero_lote                       int
  integral                          int
  situacao_lote                     text(1)
  rastreado                         int
  habilitado_ue                     int
  qtde_graxa_boi                    qty
  qtde_graxa_vaca                   qty
  data_fechamento                   datetime
  usuario_fechamento                text(30)
  data_encerramento                 datetime
  usuario_encerramento              text(30)
  id_destino_abate                  int        -> talmo_pec.destino_abate
  data_liberacao_fat                datetime
  usuario_liberacao_fat             text(30)
  index (id_ordem_compra_gado)
  index (data)

# Pen allocations of a receipt item.
table talmo_pec.lote_abate_curral
  id_lote_abate_curral              id         pk
  id_item_recebimento_gado          id         not null -> talmo_pec.item_recebimento_gado deferred
  id_lote_abate                     id         -> talmo_pec.lote_abate
  numero_curral                     int
  quantidade                        int
  quantidade_morto                  int        default 0
  quantidade_rejeitado              int        default 0
  quantidade_emergencia             int        default 0
  observacao                        text(4000)
  rastreado                         int
  situacao                          text(1)
  index (id_item_recebimento_gado)
  index (id_lote_abate)

# Animal weighings into pens, one row per confirmed group.
table talmo_pec.lote_abate_pesagem
  id_lote_abate_pesagem             id         pk
  id_lote_abate_curral              id         -> talmo_pec.lote_abate_curral
  id_item_recebimento_gado          id         not null -> talmo_pec.item_recebimento_gado deferred
  numero_curral                     int
  quantidade                        int
  peso                              qty
  tara                              qty
  manual                            int
  tipo_pesagem                      text(1)
  data_criacao                      date
  usuario_criacao                   text(30)
  index (id_item_recebimento_gado)
  index (id_lote_abate_curral)

table talmo_pec.carcaca_pesagem
  id_carcaca_pesagem                id         pk
  id_lote_abate                     id         not null -> talmo_pec.lote_abate
  id_especie_gado                   int        -> talmo_pec.especie_gado
  id_classificacao_pesagem          int
  id_qualidade_carcaca              int
  id_tipificacao_gado               int
  id_tipificacao_carcaca            int
  id_endereco_almoxarifado          int
  id_ocorrencia_abate               int
  carcaca1                          int
  carcaca2                          int
  peso1                             qty
  peso2                             qty
  tara                              qty
  origem                            text(10)
  modificado                        int
  nome_terminal                     text(60)
  index (id_lote_abate)

# Producer invoices. id_recebimento_gado is null for an invoice of the whole
# order.
table talmo_pec.nota_fiscal_produtor
  id_nota_fiscal_produtor           id         pk
  id_ordem_compra_gado              id         -> talmo_pec.ordem_compra_gado
  id_recebimento_gado               id
  id_entidade                       int        -> talmo_ven.entidade
  id_propriedade_rural              int        -> talmo_pec.propriedade_rural
  codigo_natureza_operacao          int
  numero_nota_fiscal_produtor       int
  serie                             text(10)
  modelo_documento_fiscal           int
  especie                           text(3)
  chave_acesso                      text(44)
  data_emissao                      datetime
  data_entrada                      datetime
  valor_total                       money
  base_calculo_icms                 money
  aliquota_icms                     qty
  valor_icms                        money
  valor_icms_frete_rec_origem       money
  id_controle_timbrado              id         -> talmo_fis.controle_timbrado
  forma_pagamento                   text(10)
  index (id_ordem_compra_gado)
  index (id_recebimento_gado)

table talmo_pec.item_nota_fiscal_produtor
  id_item_nota_fiscal_produtor      id         pk
  id_nota_fiscal_produtor           id         not null -> talmo_pec.nota_fiscal_produtor deferred
  id_especie_gado                   int        -> talmo_pec.especie_gado
  quantidade                        int
  valor                             money
  observacao                        text(255)
  base_calculo_icms                 money
  aliquota_icms                     qty
  valor_icms                        money
  index (id_nota_fiscal_produtor)

# The animal transit permit (GTA) of a producer invoice, at most one per
# invoice, written in the invoice's own save. eletronica: 1 electronic, 0
# paper. finalidade: ABATE, CRIA, ENGORDA or OUTRA. Heads by sex (machos,
# femeas) and age band in months (0-12, 13-24, 25-36, over 36).
table talmo_pec.gta_nota_fiscal_produtor
  id_gta_nota_fiscal_produtor       id         pk
  id_nota_fiscal_produtor           id         not null -> talmo_pec.nota_fiscal_produtor deferred
  serie                             text(5)
  numero                            int
  uf_emissao                        text(2)
  eletronica                        int        not null default 1
  especie                           text(20)
  finalidade                        text(10)
  codigo_origem                     text(20)
  codigo_destino                    text(20)
  data_emissao                      datetime
  data_validade                     datetime
  machos_0_12                       int        not null default 0
  machos_13_24                      int        not null default 0
  machos_25_36                      int        not null default 0
  machos_acima_36                   int        not null default 0
  femeas_0_12                       int        not null default 0
  femeas_13_24                      int        not null default 0
  femeas_25_36                      int        not null default 0
  femeas_acima_36                   int        not null default 0
  unique (id_nota_fiscal_produtor)

# The holding code (the transit permits' origin) of a rural property, kept
# by the module beside the property; written when a user confirms a
# permit's origin for a property that had none.
table talmo_pec.propriedade_rural_exploracao
  id_propriedade_rural              int        pk -> talmo_pec.propriedade_rural
  codigo_exploracao                 text(20)   not null
  usuario                           text(30)
  data_hora                         datetime   not null default sysdate

# The species code transit permits name for a species of cattle (BOVINA,
# BUBALINA...): a permit's especie is compared with the code of the
# species received on the receipt's items. A species without a row here
# leaves the rule to be confirmed.
table talmo_pec.especie_gado_gta
  id_especie_gado                   int        pk -> talmo_pec.especie_gado
  especie_gta                       text(20)   not null

# A paper transit permit confirmed authentic, by whom and when.
table talmo_pec.gta_autenticidade
  id_gta_nota_fiscal_produtor       id         pk -> talmo_pec.gta_nota_fiscal_produtor
  usuario                           text(30)
  data_hora                         datetime   not null default sysdate

# Sanitary certificates are stored as soon as they are typed, possibly
# before their invoice is saved: no hard link to the invoice.
table talmo_pec.atestado_sanitario
  id_atestado_sanitario             id         pk
  id_nota_fiscal_produtor           id         not null
  numero_atestado                   text(30)
  index (id_nota_fiscal_produtor)
)",
        // ---------------------------------------------------------------- talmo_rh
        R"(
table talmo_rh.funcionario
  codigo_funcionario                int        pk
  id_entidade                       int        -> talmo_ven.entidade
  nome                              text(100)
  situacao                          text(1)
  username                          text(30)
  permite_recepcionar_especie       int
  permite_pesomanual_recebimento    int
  index (username)
  index (id_entidade)
)",
        // ---------------------------------------------------------------- talmo_ven
        R"(
table talmo_ven.entidade
  id_entidade                       int        pk
  codigo_entidade                   int
  nome                              text(100)
  fantasia                          text(100)
  cpf_cnpj                          text(20)
  ativa                             int
  unique (codigo_entidade)

# Entity types; codigo_tipo_entidade 5 = producer.
table talmo_ven.tipo_entidade
  id_tipo_entidade                  int        pk
  codigo_tipo_entidade              int
  descricao                         text(60)
  unique (codigo_tipo_entidade)

table talmo_ven.relacionamento_entidade
  id_entidade                       int        not null -> talmo_ven.entidade
  id_tipo_entidade                  int        not null -> talmo_ven.tipo_entidade
  primary key (id_entidade, id_tipo_entidade)
  index (id_tipo_entidade)

table talmo_ven.transportadora
  sequencial_transportadora         int        pk
  razao_social                      text(100)
  id_entidade                       int        -> talmo_ven.entidade
  index (id_entidade)

# ICMS group items: destination region and operation nature -> tax situation.
table talmo_ven.item_grupo_icms
  sequencial_grupo_icms             int        not null
  destino                           text(10)   not null
  codigo_natureza_operacao          int        not null -> talmo_mat.natureza_operacao
  codigo_situacao_tributaria        int        -> talmo_fis.situacao_tributaria
  primary key (sequencial_grupo_icms, destino, codigo_natureza_operacao)

table talmo_ven.produto
  codigo_material                   int        pk
  descricao                         text(100)

)"
        "view talmo_ven.v_entidade as SELECT id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, ativa "
        "FROM talmo_ven.entidade\n",
    };
    // The vector is built on the first call, which C++ makes safe between threads, and lives until
    // the program ends. Callers get a reference to it and pointers to string literals, so they
    // must neither free nor change them, and may keep them without copying.
    return texts;
}

} // namespace schema::detail
