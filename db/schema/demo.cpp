// The demo plant: two companies with a slaughter line each (and one line
// switched off), their producers, properties, carriers, drivers, vehicles,
// parameters, and purchase orders around today in every situation the
// receiving list knows, some of them already received, invoiced and weighed.
// Everything is dated relative to the day it is loaded.
#include "db/core/clock.h"
#include "db/schema/demo_conferencia.h"
#include "db/schema/demo_itens_recebimento.h"
#include "db/schema/demo_pesagem_animais.h"
#include "db/schema/schema.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "db/schema/demo_recebimento.h"
#include "db/schema/demo_recebimento_registro.h"
#include "db/schema/rows.h"

#include <QSysInfo>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace schema {

namespace {

using detail::dec;
using detail::RowWriter;
using Item = std::pair<int, int>; // species, head

// An invalid QVariant, which Qt's SQL layer binds as NULL. Having a function return it also gives
// conditional expressions such as "x ? QVariant(x) : nul()" the same type on both branches, which
// is how the optional keys and dates below are written.
QVariant nul() { return QVariant(); }

// Price per head by species, for order and invoice values.
Decimal pricePerHead(int especie)
{
    // Species 1 to 5 have their own price and any other id gets 2500.00, so species 6 needs no
    // case. order() and invoice() both price through here, so an invoice covering the full order
    // matches its valor_total: order 10004 with 18 head of species 1 and 12 of species 2 gives
    // 94500.00 + 52560.00 = 147060.00 in both places.
    switch (especie) {
    case 1: return Decimal::fromString(QStringLiteral("5250.00"));
    case 2: return Decimal::fromString(QStringLiteral("4380.00"));
    case 3: return Decimal::fromString(QStringLiteral("3960.00"));
    case 4: return Decimal::fromString(QStringLiteral("3480.00"));
    case 5: return Decimal::fromString(QStringLiteral("6900.00"));
    default: return Decimal::fromString(QStringLiteral("2500.00"));
    }
}

// One row of the fixed property table. The entries are filled by position, so a field added or
// moved here shifts the meaning of each row in properties(). The ids are repeated by hand in
// orders() and in the blocking history of entities().
struct Property {
    int id;
    int entidade;
    const char* descricao;
    const char* cep;
    const char* uf;
    const char* inscricao;
    // Only whether this is null matters; its text is not read. A non-null value, even an empty
    // string, makes entities() build a number from the property id, while nullptr stores an empty
    // one.
    const char* cnpj;
    const char* endereco;
    const char* telefone;
    // Each earth and asphalt pair is recorded or missing as a whole: entities() and distance()
    // test only the earth part for being negative. A row with -1 in one half and a real value in
    // the other would be misread.
    int kmTerra1, kmAsfalto1; // to the plant of company 1 (-1: not recorded)
    int kmTerra2, kmAsfalto2; // to the plant of company 2
};

// The table is built on the first call and lives until the program ends, so the references handed
// out here and by propertyById() stay valid. It is the common source for the rows written by
// entities(), the distances of receipts and the state used by invoices.
const std::vector<Property>& properties()
{
    static const std::vector<Property> p{
        {1001, 101, "FAZENDA SÃO JOÃO", "79800000", "MS", "28.345.112-7", nullptr, "ROD. MS-156, KM 32",
         "(67) 3421-1020", 18, 212, 60, 720},
        {1002, 101, "FAZENDA BOA ESPERANÇA", "79600000", "MS", "28.345.113-5", nullptr, "ROD. BR-262, KM 18",
         "(67) 3521-4433", 25, 310, 40, 610},
        {1003, 102, "FAZENDA SANTA MARIA", "19010000", "SP", "562.118.330.114", nullptr,
         "EST. VICINAL PRUDENTE-PIRAPOZINHO, KM 9", "(18) 3222-7810", 12, 545, 30, 790},
        {1004, 103, "FAZENDA BOA VISTA", "75900000", "GO", "10.552.871-3", "", "ROD. GO-174, KM 41", "(64) 3621-9900",
         40, 690, 22, 35},
        {1005, 104, "FAZENDA RIBEIRÃO", "75800000", "GO", "10.661.204-9", nullptr, "ROD. BR-364, KM 205",
         "(64) 3631-2277", 35, 640, 28, 95},
        {1006, 104, "SÍTIO TRÊS IRMÃOS", "79002000", "MS", "28.411.908-2", nullptr, "ESTRADA DO CERRADO, KM 12",
         "(67) 3382-1516", 12, 8, 55, 780},
        {1007, 105, "FAZENDA SANTA FÉ", "78005000", "MT", "13.228.561-0", "", "ROD. MT-251, KM 64", "(65) 3624-7000",
         60, 700, 45, 560},
        {1008, 106, "FAZENDA ALMEIDA", "74003010", "GO", "10.774.312-6", nullptr, "ROD. GO-060, KM 27",
         "(62) 3212-0456", 30, 850, 20, 220},
        {1009, 107, "FAZENDA PRIMAVERA", "38400000", "MG", "702.441.390.0081", nullptr, "ROD. BR-050, KM 88",
         "(34) 3235-6112", -1, -1, -1, -1},
        {1010, 108, "FAZENDA ÁGUA LIMPA", "79002000", "MS", "28.502.776-4", nullptr, "ROD. BR-163, KM 466",
         "(67) 3325-8890", 22, 46, 50, 760},
    };
    return p;
}

// Finds a property by linear search, which is enough for a table this small. Callers get a
// reference into the static table, not a copy.
const Property& propertyById(int id)
{
    for (const Property& p : properties())
        if (p.id == id)
            return p;
    // An id that is not in the table yields the first entry rather than an error, so an order with
    // a mistyped property would take the state and distances of 1001. It also means the table must
    // not become empty, because front() needs an element.
    return properties().front();
}

// Region of a state, for the ICMS group items.
QString regionOf(const QString& uf)
{
    // Maps SP and MG to SE, PR to S, and every other state to CO, including one that places() does
    // not insert. The result has to agree with the codigo_regiao_uf written by places() and with
    // the destino values of the ICMS group, because invoice() decides whether to tax from it.
    if (uf == QLatin1String("SP") || uf == QLatin1String("MG"))
        return QStringLiteral("SE");
    if (uf == QLatin1String("PR"))
        return QStringLiteral("S");
    return QStringLiteral("CO");
}

struct Order {
    qint64 id;
    int line;
    int empresa;
    int day; // slaughter date = today + day
    // Must be one of the codes inserted by configuration(). order() derives the closing and
    // approval stamps from it, so changing the code of an order also changes which of those
    // columns are filled.
    const char* situacao;
    int produtor; // entity id
    int propriedade;
    int assessor;
    // The sequencial_transportadora written by transport() (1 to 3), not the carrier's entity id
    // (301 to 303).
    int transportadora; // 0 = none
    // Pairs of species and head. Their sum is what was bought; the receipts list their own head
    // counts, which may be lower when an order is only partly received.
    std::vector<Item> itens;
    int destino = 1;
    int pesoMorto = 0;
    int pesarBalanca = 1;
    // Set together with produtorReceb. receipt() tests only this field and then takes both values
    // from the reception side, so filling one without the other would give a receipt with producer
    // 0.
    int propriedadeReceb = 0;
    int produtorReceb = 0;
    // An id given by an outside system; 0 stands for none and is stored as NULL.
    qint64 integracao = 0;
    const char* observacao = nullptr;
};

// Writes the base plant in one pass. The methods share the writer, the date and the key counters,
// and they refer to each other's rows by literal ids, so an id changed in one method has to be
// followed through the others. An instance is meant for one run(): a second one would insert the
// same fixed keys again.
class Demo {
public:
    // The date is read once, so a load that runs past midnight still places these rows around one
    // day. It is the workstation's date that counts here, not one asked from the database server.
    explicit Demo(QSqlDatabase db) : m_db(db), w(db), today(db::clock::workstationNow().date()) { }

    // Calls the steps with referenced rows first, because later tables point to earlier ones. Some
    // steps also read back what was written before: entities() reads its own entidade rows, and an
    // invoice of model 5 in orders() looks up the state number inserted by places(). orders()
    // comes last since it uses companies, lines, producers, carriers, vehicles, species and
    // destinations.
    void run()
    {
        configuration();
        places();
        companies();
        entities();
        transport();
        livestock();
        scales();
        integration();
        orders();
    }

private:
    // Used for the look-ups, while w does the inserts. Copies of a QSqlDatabase share one
    // connection, so the look-ups see rows of the transaction that is still open.
    QSqlDatabase m_db;
    RowWriter w;
    QDate today;
    // Keys taken from the sequences, as the screens would.
    qint64 nextReceipt = 0, nextReceiptItem = 0, nextWeighing = 0, nextPen = 0, nextAnimalWeighing = 0;
    // The counters start at 0 and are raised before use, so the first row of each table gets key
    // 1. They run on across orders and trucks and are not reset; two orders with two items each
    // would take item keys 1 to 4.
    qint64 nextCheck = 0, nextInvoice = 0, nextInvoiceItem = 0, nextCertificate = 0;
    qint64 nextLot = 0, nextCarcass = 0, nextOrderItem = 0;
    // Filled by order() and read by lot(), receipt() and invoice(), which need the company,
    // slaughter day, property and destination again. They use at(), which throws std::out_of_range
    // for an order that has not been written yet, so the orders must be declared before anything
    // is received against them.
    std::map<qint64, Order> orderById;

    // Turns an offset in days and a time of day into a moment: at(-1, 16) is yesterday at 16:00
    // and at(0, 8, 30) is today at 08:30. The hour has to lie between 0 and 23, since QTime is
    // invalid outside that range.
    QDateTime at(int day, int hour, int minute = 0) const { return QDateTime(today.addDays(day), QTime(hour, minute)); }

    void configuration()
    {
        w.insert(QStringLiteral("talmo.config_talmo"),
                 {{"id_config_talmo", 1},
                  {"lotes_abate_manual_reservados", 0},
                  {"utiliza_ordem_recebimento", 0},
                  {"codigo_pais_empresa", 55},
                  {"calculo_faturamento", "METODO_A"},
                  {"permite_pecuarista_nulo_oc", 1},
                  {"arquivo_balancao", nul()},
                  {"layout_ticket_balancao_receb", "LAYOUT_B"}});

        // Most failures appear twice with the same message because the two database systems word
        // them differently: "UNIQUE constraint failed" is SQLite's text and "duplicate key value
        // violates unique constraint" is PostgreSQL's. The patterns have to stay in the drivers'
        // wording, untranslated; only the second text is meant for the user.
        const std::vector<std::pair<const char*, const char*>> erros{
            {"FOREIGN KEY constraint failed",
             "Operação não permitida! O registro está relacionado a outros registros ou faz referência a um "
             "registro inexistente. Verifique."},
            {"violates foreign key constraint",
             "Operação não permitida! O registro está relacionado a outros registros ou faz referência a um "
             "registro inexistente. Verifique."},
            {"UNIQUE constraint failed", "Registro já cadastrado! Verifique os dados informados."},
            {"duplicate key value violates unique constraint",
             "Registro já cadastrado! Verifique os dados informados."},
            {"NOT NULL constraint failed", "Campo obrigatório não informado! Verifique."},
            {"violates not-null constraint", "Campo obrigatório não informado! Verifique."},
            {"CHECK constraint failed", "Valor não permitido para o campo informado! Verifique."},
            {"violates check constraint", "Valor não permitido para o campo informado! Verifique."},
            {"value too long for type", "O valor informado excede o tamanho máximo do campo! Verifique."},
            {"numeric field overflow", "O valor numérico informado excede o limite do campo! Verifique."},
            {"division by zero", "Divisão por zero! Verifique as quantidades informadas."},
            {"database is locked",
             "O banco de dados está ocupado com outra operação. Aguarde alguns instantes e tente novamente."},
            {"server closed the connection unexpectedly",
             "A conexão com o banco de dados foi perdida. Verifique a rede e tente novamente."},
            {"no connection to the server",
             "A conexão com o banco de dados foi perdida. Verifique a rede e tente novamente."},
        };
        // One counter numbers both lists, so the ids carry the order of precedence: the rows of
        // errorMessageRows() get the low ids and the general ones follow. Swapping the loops would
        // let "UNIQUE constraint failed" win over a pattern that names the column, as SQLite puts
        // both in the same text.
        int id = 0;
        // What names its column or table comes first: the first pattern
        // found in the driver's text gives the message.
        for (const auto& [padrao, mensagem] : errorMessageRows())
            w.insert(QStringLiteral("talmo.mensagem_erro"), {{"id", ++id}, {"padrao", padrao}, {"mensagem", mensagem}});
        for (const auto& [padrao, mensagem] : erros)
            w.insert(QStringLiteral("talmo.mensagem_erro"), {{"id", ++id}, {"padrao", padrao}, {"mensagem", mensagem}});

        // Rights: GERENTE may do everything, PORTARIA may not delete. Neither
        // has a company row, so both work on every company.
        w.insert(QStringLiteral("talmo.usuario_direito"),
                 {{"usuario", "GERENTE"}, {"no_insert", 0}, {"no_update", 0}, {"no_delete", 0}});
        w.insert(QStringLiteral("talmo.usuario_direito"),
                 {{"usuario", "PORTARIA"}, {"no_insert", 0}, {"no_update", 0}, {"no_delete", 1}});

        // Each code that orders() uses has to be present here. Which of them the receiving list
        // shows depends on the company's aprovacao_ordem_compra, set in companies().
        const std::vector<std::pair<const char*, const char*>> situacoes{
            {"AB", "ABERTA"}, {"AP", "APROVADA"}, {"FE", "FECHADA"}, {"RE", "RECEBIDA"}, {"CA", "CANCELADA"}};
        for (const auto& [s, d] : situacoes)
            w.insert(QStringLiteral("talmo_pec.situacao_ordem_compra"), {{"situacao", s}, {"descricao", d}});
    }

    void places()
    {
        // The number in sefaz is read back by invoice() and handed to accessKey(), and regiao has
        // to say the same as regionOf() does for that state.
        struct Estado {
            const char* uf;
            const char* regiao;
            int sefaz;
        };
        for (const Estado& e : std::vector<Estado>{{"MS", "CO", 50},
                                                   {"GO", "CO", 52},
                                                   {"MT", "CO", 51},
                                                   {"SP", "SE", 35},
                                                   {"MG", "SE", 31},
                                                   {"PR", "S", 41}})
            w.insert(QStringLiteral("talmo_mat.estado"),
                     {{"uf", e.uf}, {"codigo_regiao_uf", e.regiao}, {"codigo_orgao_sefaz", e.sefaz}});

        // The id serves as both id_cidade and codigo, so the cep rows, which store codigo_cidade,
        // fit either column.
        struct Cidade {
            int id;
            const char* nome;
            const char* uf;
            const char* cep;
        };
        // Contains the cep of every entry in properties(). A property with a new postal code needs
        // its row here too, or its city cannot be found through the cep. The last city belongs to
        // no property.
        const std::vector<Cidade> cidades{
            {5002704, "CAMPO GRANDE", "MS", "79002000"}, {5003702, "DOURADOS", "MS", "79800000"},
            {5008305, "TRÊS LAGOAS", "MS", "79600000"},  {5208707, "GOIÂNIA", "GO", "74003010"},
            {5218805, "RIO VERDE", "GO", "75900000"},    {5211909, "JATAÍ", "GO", "75800000"},
            {5103403, "CUIABÁ", "MT", "78005000"},       {3541406, "PRESIDENTE PRUDENTE", "SP", "19010000"},
            {3170206, "UBERLÂNDIA", "MG", "38400000"},   {4106902, "CURITIBA", "PR", "80010000"}};
        // The city goes in before its postal code, since the cep row points to it.
        for (const Cidade& c : cidades) {
            w.insert(QStringLiteral("talmo_fin.cidade"),
                     {{"id_cidade", c.id}, {"codigo", c.id}, {"descricao", c.nome}, {"uf", c.uf}});
            w.insert(QStringLiteral("talmo_fin.cep"), {{"cep", c.cep}, {"codigo_cidade", c.id}});
        }

        struct Natureza {
            int codigo;
            const char* nome;
        };
        // The first digit separates purchases inside the state (1) from those outside it (2). 1101
        // and 2101 are the two that invoice() chooses between and that the parameters of both
        // companies name; 1901 and 2901 appear otherwise only in the ICMS group below.
        for (const Natureza& n :
             std::vector<Natureza>{{1101, "COMPRA PARA INDUSTRIALIZAÇÃO"},
                                   {2101, "COMPRA PARA INDUSTRIALIZAÇÃO - FORA DO ESTADO"},
                                   {1901, "ENTRADA PARA INDUSTRIALIZAÇÃO POR ENCOMENDA"},
                                   {2901, "ENTRADA PARA INDUSTRIALIZAÇÃO POR ENCOMENDA - FORA DO ESTADO"}})
            w.insert(QStringLiteral("talmo_mat.natureza_operacao"),
                     {{"codigo_natureza_operacao", n.codigo}, {"nome", n.nome}});

        // 00 taxed in full; 40 exempt; 51 deferred.
        for (const auto& [cst, tipo] : std::vector<std::pair<int, int>>{{0, 1}, {40, 2}, {51, 3}})
            w.insert(QStringLiteral("talmo_fis.situacao_tributaria"),
                     {{"codigo_situacao_tributaria", cst}, {"codigo_tipo_tributacao", tipo}});
        // One rule of the ICMS group: the region of the producer's state and the nature of the
        // operation together select the tax situation.
        struct Grupo {
            const char* destino;
            int natureza;
            int cst;
        };
        // The rules form group 1, the one both companies name in their parameters. From CO, 1101
        // and 2101 lead to situation 0, which is taxed; from SE the same codes lead to 40, which
        // is exempt. invoice() does not read this table but follows the same split by region, so a
        // change here has to be repeated there.
        for (const Grupo& g : std::vector<Grupo>{{"CO", 1101, 0},
                                                 {"CO", 2101, 0},
                                                 {"CO", 1901, 51},
                                                 {"CO", 2901, 51},
                                                 {"SE", 1101, 40},
                                                 {"SE", 2101, 40},
                                                 {"SE", 1901, 40},
                                                 {"SE", 2901, 40},
                                                 {"S", 2101, 40}})
            w.insert(QStringLiteral("talmo_ven.item_grupo_icms"),
                     {{"sequencial_grupo_icms", 1},
                      {"destino", g.destino},
                      {"codigo_natureza_operacao", g.natureza},
                      {"codigo_situacao_tributaria", g.cst}});
    }

    void companies()
    {
        // The state given here is repeated as a literal in invoice(), which compares it with the
        // property's state to pick the nature of the operation. Moving a company to another state
        // means changing both.
        w.insert(QStringLiteral("talmo_fis.empresa"),
                 {{"codigo_empresa", 1},
                  {"razao_social", "FRIGORÍFICO SANTA LUZIA LTDA"},
                  {"logotipo", nul()},
                  {"uf", "MS"},
                  {"cgc", detail::formatCnpj(detail::cnpj(QStringLiteral("034512870001")))}});
        w.insert(QStringLiteral("talmo_fis.empresa"),
                 {{"codigo_empresa", 2},
                  {"razao_social", "FRIGORÍFICO VALE DO ARAGUAIA S.A."},
                  {"logotipo", nul()},
                  {"uf", "GO"},
                  {"cgc", detail::formatCnpj(detail::cnpj(QStringLiteral("071208930001")))}});

        // Lines of the slaughter process ('M'); the third one is switched off.
        struct Linha {
            int id;
            int empresa;
            const char* descricao;
            int ativa;
            int pesagemItem;
        };
        for (const Linha& l : std::vector<Linha>{{11, 1, "ABATE BOVINOS - CAMPO GRANDE", 1, 0},
                                                 {21, 2, "ABATE BOVINOS - RIO VERDE", 1, 1},
                                                 {12, 1, "ABATE BOVINOS - TRÊS LAGOAS (DESATIVADA)", 0, 0}})
            w.insert(QStringLiteral("talmo_pcp.linha_producao"),
                     {{"id_linha_producao", l.id},
                      {"codigo_empresa", l.empresa},
                      {"descricao", l.descricao},
                      {"ativa", l.ativa},
                      {"tipo_processo", "M"},
                      {"pesagem_item_recebimento", l.pesagemItem},
                      {"utiliza_integ_api_brevanto", 0},
                      {"modo_operacao_integracao", 0}});

        // Company 1 approves its orders, weighs each truck with its receipt
        // and numbers lots by hand; company 2 does not approve, weighs trucks
        // on their own and asks for the vehicle's reception stamp.
        w.insert(QStringLiteral("talmo_pec.parametros"),
                 {{"codigo_empresa", 1},
                  {"balanca", "TOLEDO"},
                  {"pesagem_recebimento", 0},
                  {"itens_compra_automatico", 1},
                  {"itens_recebido_automatico", 1},
                  {"pesagem_item_recebimento", 0},
                  {"tipo_lote_abate", "M"},
                  {"informar_veiculo_ponto1", 0},
                  {"aprovacao_ordem_compra", 1},
                  {"local_recebimento_animais", "Curral"},
                  {"natureza_fora_estado", 2101},
                  {"natureza_dentro_estado", 1101},
                  {"sequencial_grupo_icms", 1}});
        w.insert(QStringLiteral("talmo_pec.parametros"),
                 {{"codigo_empresa", 2},
                  {"balanca", "LIDER"},
                  {"pesagem_recebimento", 1},
                  {"itens_compra_automatico", 0},
                  {"itens_recebido_automatico", 0},
                  {"pesagem_item_recebimento", 1},
                  {"tipo_lote_abate", "A"},
                  {"informar_veiculo_ponto1", 1},
                  {"aprovacao_ordem_compra", 0},
                  {"local_recebimento_animais", "Baia"},
                  {"natureza_fora_estado", 2101},
                  {"natureza_dentro_estado", 1101},
                  {"sequencial_grupo_icms", 1}});
        w.insert(QStringLiteral("talmo_pec.parametro_ordem_compra_gado"),
                 {{"codigo_empresa", 1}, {"exibicao_assessor_recebimento", "R"}});
        w.insert(QStringLiteral("talmo_pec.parametro_ordem_compra_gado"),
                 {{"codigo_empresa", 2}, {"exibicao_assessor_recebimento", "F"}});
        // Both companies number their entry documents with the same mask of nine digits.
        for (int e = 1; e <= 2; ++e)
            w.insert(QStringLiteral("talmo_mat.nota_entrada_parametros"),
                     {{"codigo_empresa", e}, {"mascara_numero_documento", "000000000"}});
    }

    // Writes an entity and one link row for each of its roles. The entity comes first because the
    // links refer to it. tipos holds type ids, not type codes, so a producer is passed as 15 and
    // not as 5.
    void entity(int id, int codigo, const char* nome, const char* fantasia, const QString& doc, int ativa,
                std::vector<int> tipos)
    {
        w.insert(QStringLiteral("talmo_ven.entidade"),
                 {{"id_entidade", id},
                  {"codigo_entidade", codigo},
                  {"nome", nome},
                  {"fantasia", fantasia},
                  {"cpf_cnpj", doc},
                  {"ativa", ativa}});
        for (int t : tipos)
            w.insert(QStringLiteral("talmo_ven.relacionamento_entidade"),
                     {{"id_entidade", id}, {"id_tipo_entidade", t}});
    }

    void entities()
    {
        // Type ids differ from the type codes on purpose: 15 is the id of code 5.
        struct Tipo {
            int id;
            int codigo;
            const char* descricao;
        };
        for (const Tipo& t : std::vector<Tipo>{{11, 1, "CLIENTE"},
                                               {12, 2, "FORNECEDOR"},
                                               {13, 3, "TRANSPORTADORA"},
                                               {14, 4, "FUNCIONÁRIO"},
                                               {15, 5, "PECUARISTA"},
                                               {16, 6, "ASSESSOR PECUÁRIO"}})
            w.insert(QStringLiteral("talmo_ven.tipo_entidade"),
                     {{"id_tipo_entidade", t.id}, {"codigo_tipo_entidade", t.codigo}, {"descricao", t.descricao}});

        // Producers (entity code 2001...), advisers, carriers, employees.
        const QString cnpj103 = detail::cnpj(QStringLiteral("112233440001"));
        // This number and the one before it are kept in variables because they are used twice, for
        // the entity and for its producer record below, where the two columns should agree.
        const QString cnpj105 = detail::cnpj(QStringLiteral("223344550001"));
        // Producers get the supplier role (12) besides their own (15), matching the fornecedor row
        // that the loop below writes for each of them.
        entity(101, 2001, "JOÃO CARLOS PEREIRA", nullptr, detail::cpf(QStringLiteral("123456789")), 1, {15, 12});
        entity(102, 2002, "MARIA APARECIDA SOUZA", nullptr, detail::cpf(QStringLiteral("987654321")), 1, {15, 12});
        entity(103, 2003, "AGROPECUÁRIA BOA VISTA LTDA", "BOA VISTA AGRO", cnpj103, 1, {15, 12});
        entity(104, 2004, "ANTÔNIO RIBEIRO DA SILVA", nullptr, detail::cpf(QStringLiteral("456123789")), 1, {15, 12});
        entity(105, 2005, "FAZENDAS REUNIDAS SANTA FÉ S.A.", "SANTA FÉ", cnpj105, 1, {15, 12});
        // Inactive, though order 10008 is approved in its name, so the demo holds an order to
        // receive from a producer who is switched off.
        entity(106, 2006, "JOSÉ ROBERTO ALMEIDA", nullptr, detail::cpf(QStringLiteral("321654987")), 0, {15, 12});
        entity(107, 2007, "LUIZ FERNANDO CASTRO", nullptr, detail::cpf(QStringLiteral("741852963")), 1, {15, 12});
        entity(108, 2008, "CLÁUDIA MARTINS NOGUEIRA", nullptr, detail::cpf(QStringLiteral("369258147")), 1, {15, 12});
        entity(201, 3001, "RICARDO MENDES DE OLIVEIRA", "RICARDO BOI GORDO", detail::cpf(QStringLiteral("159753486")),
               1, {16});
        entity(202, 3002, "PAULO HENRIQUE LIMA", "PH ASSESSORIA PECUÁRIA", detail::cpf(QStringLiteral("852456179")), 1,
               {16});
        entity(301, 4001, "TRANSPORTES PANTANAL LTDA", "PANTANAL", detail::cnpj(QStringLiteral("334455660001")), 1,
               {13});
        entity(302, 4002, "RODOBOI TRANSPORTES S.A.", "RODOBOI", detail::cnpj(QStringLiteral("445566770001")), 1, {13});
        // Inactive as well, but transport() still gives it a carrier row (number 3). No order in
        // orders() names that carrier.
        entity(303, 4003, "TRANSBOI GOIÁS LTDA", "TRANSBOI", detail::cnpj(QStringLiteral("556677880001")), 0, {13});
        entity(401, 5001, "SEBASTIÃO OLIVEIRA", nullptr, detail::cpf(QStringLiteral("258369147")), 1, {14});
        entity(402, 5002, "MARCOS ANTÔNIO DIAS", nullptr, detail::cpf(QStringLiteral("147258369")), 1, {14});
        entity(403, 5003, "VALDIR GONÇALVES", nullptr, detail::cpf(QStringLiteral("963852741")), 0, {14});
        entity(404, 5004, "EDSON BATISTA", nullptr, detail::cpf(QStringLiteral("789456123")), 1, {14});
        // This entity and the next belong to the two users who can log in; transport() ties them
        // to their user names through funcionario.
        entity(501, 6001, "ROBERTO GERENTE DE COMPRAS", nullptr, detail::cpf(QStringLiteral("951357852")), 1, {14});
        entity(502, 6002, "CARLOS EDUARDO MOURA", nullptr, detail::cpf(QStringLiteral("753159456")), 1, {14});

        // Producer records (id_pecuarista differs from the entity id).
        struct Pec {
            // Three different numbers identify a producer: this id is used by the signature cards,
            // the entity id (101 and up) by orders and invoices, and the entity code (2001 and up)
            // is what the comments and card file names use. For the first producer they are 31,
            // 101 and 2001.
            int id;
            int entidade;
            QString cnpj;
            int sefaz;
        };
        for (const Pec& p : std::vector<Pec>{{31, 101, {}, 0},
                                             {32, 102, {}, 0},
                                             {33, 103, cnpj103, 1},
                                             {34, 104, {}, 0},
                                             {35, 105, cnpj105, 0},
                                             {36, 106, {}, 0},
                                             {37, 107, {}, 0},
                                             {38, 108, {}, 0}}) {
            // Reads the document back from the entity just written instead of repeating it, so the
            // producer record cannot differ from it. This relies on the entity() calls above
            // having already reached the database.
            const QString doc = db::selectValue(
                                    m_db,
                                    QStringLiteral("SELECT cpf_cnpj FROM talmo_ven.entidade WHERE id_entidade = :ID"),
                                    {{QStringLiteral("ID"), p.entidade}})
                                    .toString();
            w.insert(QStringLiteral("talmo_pec.pecuarista"),
                     {{"id_pecuarista", p.id},
                      {"id_entidade", p.entidade},
                      {"cnpj", p.cnpj},
                      {"utiliza_cnpj_sefaz", p.sefaz},
                      {"cpf_cnpj", doc}});
            // The supplier code comes from the entity id: 7000 + 101 - 100 = 7001 for the first
            // producer, up to 7008 for entity 108. The printed-invoice stamps further down use
            // 7001 and 7002, so they belong to entities 101 and 102.
            w.insert(
                QStringLiteral("talmo_mat.fornecedor"),
                {{"codigo_fornecedor", 7000 + p.entidade - 100},
                 {"razao_social",
                  db::selectValue(m_db, QStringLiteral("SELECT nome FROM talmo_ven.entidade WHERE id_entidade = :ID"),
                                  {{QStringLiteral("ID"), p.entidade}})},
                 {"id_entidade", p.entidade}});
        }
        // Signature cards: one in force for 2001 (and an older one), one for
        // 2003, one without its file for 2005; 2002 has none.
        const QByteArray card =
            QStringLiteral("CARTÃO DE ASSINATURA\nResponsável: %1\nAssinatura registrada em cartório.\n").toUtf8();
        // The card in force has no data_vigencia; the replaced one below carries a date 400 days
        // back. The file is a short text: the template's %1 is filled with the name and the result
        // is encoded as UTF-8 again, so the column holds bytes rather than text.
        w.insert(
            QStringLiteral("talmo_pec.pecuarista_assinatura"),
            {{"id_pecuarista_assinatura", 601},
             {"id_pecuarista", 31},
             {"cartao_assinatura_nome", "cartao_assinatura_2001.txt"},
             {"cartao_assinatura_arquivo", QString::fromUtf8(card).arg(QStringLiteral("JOÃO CARLOS PEREIRA")).toUtf8()},
             {"data_vigencia", nul()}});
        w.insert(
            QStringLiteral("talmo_pec.pecuarista_assinatura"),
            {{"id_pecuarista_assinatura", 602},
             {"id_pecuarista", 31},
             {"cartao_assinatura_nome", "cartao_assinatura_2001_antigo.txt"},
             {"cartao_assinatura_arquivo", QString::fromUtf8(card).arg(QStringLiteral("JOÃO CARLOS PEREIRA")).toUtf8()},
             {"data_vigencia", today.addDays(-400)}});
        // Card of producer record 33, which is entity 103. signatureCheck() is called with this
        // card for order 20005, whose producer is that entity, and the name in the file is the
        // same one the check stores as the responsible person.
        w.insert(QStringLiteral("talmo_pec.pecuarista_assinatura"),
                 {{"id_pecuarista_assinatura", 603},
                  {"id_pecuarista", 33},
                  {"cartao_assinatura_nome", "cartao_assinatura_2003.txt"},
                  {"cartao_assinatura_arquivo",
                   QString::fromUtf8(card).arg(QStringLiteral("MARCELO VIEIRA BOAVENTURA")).toUtf8()},
                  {"data_vigencia", nul()}});
        // The row exists but has neither a file name nor a file, which is a different case from a
        // producer without any row. Orders 10015, 20002 and 20006 belong to this producer.
        w.insert(QStringLiteral("talmo_pec.pecuarista_assinatura"),
                 {{"id_pecuarista_assinatura", 604},
                  {"id_pecuarista", 35},
                  {"cartao_assinatura_nome", nul()},
                  {"cartao_assinatura_arquivo", nul()},
                  {"data_vigencia", nul()}});

        // Printed-invoice stamps (used when the country code is 5860).
        w.insert(QStringLiteral("talmo_fis.controle_timbrado"),
                 {{"id_controle_timbrado", 1},
                  {"numero_timbrado", "14512365"},
                  {"data_validade", today.addDays(180)},
                  {"codigo_fornecedor", 7001}});
        // Ran out ten days before the load date, while the first stamp still has 180 days to go,
        // so there is one of each kind on whatever day the demo is loaded.
        w.insert(QStringLiteral("talmo_fis.controle_timbrado"),
                 {{"id_controle_timbrado", 2},
                  {"numero_timbrado", "14599871"},
                  {"data_validade", today.addDays(-10)},
                  {"codigo_fornecedor", 7002}});

        // Writes each property with its distance to each plant. When a number is wanted, the
        // property id is put between fixed digits to make it unique: property 1004 gives "6677" +
        // "1004" + "0001", twelve digits that are passed to detail::cnpj().
        for (const Property& p : properties()) {
            w.insert(QStringLiteral("talmo_pec.propriedade_rural"),
                     {{"id_propriedade_rural", p.id},
                      {"id_entidade", p.entidade},
                      {"descricao", p.descricao},
                      {"cep", p.cep},
                      {"inscricao_produtor", p.inscricao},
                      {"cnpj_propriedade",
                       p.cnpj ? detail::cnpj(QStringLiteral("6677%1").arg(p.id, 4, 10, QLatin1Char('0'))
                                             + QStringLiteral("0001"))
                              : QString()},
                      {"endereco", p.endereco},
                      {"numero", "S/N"},
                      {"telefone", p.telefone}});
            // The test is for non-negative rather than non-zero, so a property with no earth road
            // could be recorded with 0 km. For -1 no row is written at all; property 1009 has none
            // for either company, and distance() counts it as 0 km.
            if (p.kmTerra1 >= 0)
                w.insert(QStringLiteral("talmo_pec.propriedade_rural_distancia"),
                         {{"id_propriedade_rural", p.id},
                          {"codigo_empresa", 1},
                          {"km_terra", p.kmTerra1},
                          {"km_asfalto", p.kmAsfalto1}});
            if (p.kmTerra2 >= 0)
                w.insert(QStringLiteral("talmo_pec.propriedade_rural_distancia"),
                         {{"id_propriedade_rural", p.id},
                          {"codigo_empresa", 2},
                          {"km_terra", p.kmTerra2},
                          {"km_asfalto", p.kmAsfalto2}});
        }
        // Blocking history: 1006 is blocked now, 1005 was blocked and released.
        auto bloqueio = [&](int prop, int day, const char* tipo, const char* motivo) {
            // Each call adds one event at 10:00 on the given day; "B" blocks and "L" releases.
            // Nothing is updated, so the present state of a property follows from its latest
            // event.
            w.insert(QStringLiteral("talmo_pec.historico_bloqueio_propriedade"),
                     {{"id_propriedade_rural", prop}, {"data", at(day, 10)}, {"tipo", tipo}, {"motivo", motivo}});
        };
        // For 1006 the release 60 days ago is overtaken by the block 5 days ago; for 1005 the
        // block 30 days ago is lifted by the release 10 days ago. The day offsets decide this, not
        // the order of the calls. Order 10007 buys from 1006 but names another property for
        // reception.
        bloqueio(1006, -60, "L", "CADASTRO LIBERADO");
        bloqueio(1006, -5, "B", "PENDÊNCIA SANITÁRIA - VACINAÇÃO CONTRA FEBRE AFTOSA");
        bloqueio(1005, -30, "B", "LICENÇA AMBIENTAL VENCIDA");
        bloqueio(1005, -10, "L", "LICENÇA AMBIENTAL RENOVADA");
    }

    void transport()
    {
        // The first number is what Order::transportadora holds, and the last links the carrier to
        // the entity that carries its active flag. The names repeat those of the entities.
        for (const auto& [seq, nome, ent] :
             std::vector<std::tuple<int, const char*, int>>{{1, "TRANSPORTES PANTANAL LTDA", 301},
                                                            {2, "RODOBOI TRANSPORTES S.A.", 302},
                                                            {3, "TRANSBOI GOIÁS LTDA", 303}})
            w.insert(QStringLiteral("talmo_ven.transportadora"),
                     {{"sequencial_transportadora", seq}, {"razao_social", nome}, {"id_entidade", ent}});

        // Drivers (3 has an inactive entity, 4 left the company) and the two
        // gate users.
        struct Func {
            // Employee codes are what Truck::motorista refers to. The drivers have no user name;
            // the two gate users have one, and it must be spelled as in usuario_direito and in the
            // users created by loadDemo().
            int codigo;
            int entidade;
            const char* nome;
            const char* situacao;
            const char* username;
            int especie;
            int manual;
        };
        // The two flags at the end of a row allow receiving a species and typing a weight by hand.
        // Only GERENTE has them, so the two users show both sides of these rights.
        for (const Func& f : std::vector<Func>{{1, 401, "SEBASTIÃO OLIVEIRA", "A", nullptr, 0, 0},
                                               {2, 402, "MARCOS ANTÔNIO DIAS", "A", nullptr, 0, 0},
                                               {3, 403, "VALDIR GONÇALVES", "A", nullptr, 0, 0},
                                               {4, 404, "EDSON BATISTA", "D", nullptr, 0, 0},
                                               {10, 501, "ROBERTO GERENTE DE COMPRAS", "A", "GERENTE", 1, 1},
                                               {11, 502, "CARLOS EDUARDO MOURA", "A", "PORTARIA", 0, 0}})
            w.insert(QStringLiteral("talmo_rh.funcionario"),
                     {{"codigo_funcionario", f.codigo},
                      {"id_entidade", f.entidade},
                      {"nome", f.nome},
                      {"situacao", f.situacao},
                      {"username", f.username},
                      {"permite_recepcionar_especie", f.especie},
                      {"permite_pesomanual_recebimento", f.manual}});

        // The last number controls whether the type is visible to purchasing; only type 4,
        // passenger cars, is hidden. The vehicles below and the trucks in orders() use types 1 to
        // 3.
        for (const auto& [cod, desc, vis] :
             std::vector<std::tuple<int, const char*, int>>{{1, "CARRETA BOIADEIRA", 1},
                                                            {2, "TRUCK BOIADEIRO", 1},
                                                            {3, "BITREM BOIADEIRO", 1},
                                                            {4, "VEÍCULO DE PASSEIO", 0}})
            w.insert(QStringLiteral("talmo_fro.tipo_frota"),
                     {{"codigo_tipo", cod}, {"descricao", desc}, {"visibilidade_compras", vis}});
        // Vehicles with and without a reception stamp; 4 is inactive.
        struct Veiculo {
            // Plate, state and type are repeated by hand in the Truck constants of orders(), and
            // plates also in the weighbridge rows below. A change to a vehicle has to be made in
            // those places as well.
            int codigo;
            int tipo;
            const char* placa;
            const char* uf;
            const char* carimbo;
            const char* ativo;
        };
        // Vehicles 2 and 5 have no stamp. Vehicle 5 brings the first load of order 20006 to
        // company 2, the company that asks for the stamp, so that case is present in the data.
        for (const Veiculo& v : std::vector<Veiculo>{{1, 1, "HRT 4B21", "MS", "CR-000123", "A"},
                                                     {2, 2, "NRX 7C45", "MS", nullptr, "A"},
                                                     {3, 3, "KGB 2E90", "GO", "CR-000456", "A"},
                                                     {4, 1, "OOK 3A11", "GO", "CR-000789", "I"},
                                                     {5, 2, "MTS 5F67", "MT", nullptr, "A"}})
            w.insert(QStringLiteral("talmo_fro.equipamento"),
                     {{"codigo_equipamento", v.codigo},
                      {"codigo_tipo", v.tipo},
                      {"numero_placa", v.placa},
                      {"uf_placa", v.uf},
                      {"carimbo_recepcao", v.carimbo},
                      {"ativo_inativo", v.ativo}});

        // General weighbridge register.
        w.insert(QStringLiteral("talmo_pec.categoria_pesagem"),
                 {{"id_categoria_pesagem", 1}, {"descricao", "RECEBIMENTO DE GADO"}, {"visualiza_recebimento", 1}});
        w.insert(QStringLiteral("talmo_pec.categoria_pesagem"),
                 {{"id_categoria_pesagem", 2}, {"descricao", "EXPEDIÇÃO"}, {"visualiza_recebimento", 0}});
        // A weighing from the general weighbridge, which is kept apart from the pesagem_gado rows
        // that receipt() writes with its own counter. Nothing here links the two except the plate.
        struct Pesagem {
            int id;
            int cat;
            const char* placa;
            const char* uf;
            int day;
            int hour;
            int bruto;
            int tara;
            const char* obs;
            int cancelado;
        };
        // The rows differ in what should keep them out of a receiving search: 2 is cancelled, 3
        // belongs to a category not shown for receiving, and 4 is six days old. Rows 1 and 5 have
        // none of these marks.
        for (const Pesagem& p : std::vector<Pesagem>{
                 {1, 1, "KGB 2E90", "GO", 0, 6, 31240, 14980, "ENTRADA DE GADO - BALANÇA RODOVIÁRIA", 0},
                 {2, 1, "NRX 7C45", "MS", -1, 15, 24870, 11320, "PESAGEM CANCELADA - PLACA DIGITADA ERRADA", 1},
                 {3, 2, "OOK 3A11", "GO", 0, 9, 28100, 15010, "EXPEDIÇÃO DE COUROS", 0},
                 {4, 1, "MTS 5F67", "MT", -6, 7, 23950, 11290, "ENTRADA DE GADO", 0},
                 {5, 1, "HRT 4B21", "MS", -2, 5, 32010, 15230, "ENTRADA DE GADO", 0}}) {
            // The truck is weighed full at this time and empty 40 minutes later. The net weight is
            // calculated rather than typed: for row 1, 31240 - 14980 = 16260 kg.
            const QDateTime t = at(p.day, p.hour);
            w.insert(QStringLiteral("talmo_pec.pesagem"),
                     {{"id_pesagem", p.id},
                      {"id_categoria_pesagem", p.cat},
                      {"placa", p.placa},
                      {"uf_placa", p.uf},
                      {"data_criacao", t},
                      {"peso_bruto", p.bruto},
                      {"data_peso_bruto", t},
                      {"tara", p.tara},
                      {"data_tara", t.addSecs(40 * 60)},
                      {"peso_liquido", p.bruto - p.tara},
                      {"observacao", p.obs},
                      {"cancelado", p.cancelado}});
        }
    }

    void livestock()
    {
        // The id is the species number used in the order items and in pricePerHead(); material
        // names the product under which the animal is received.
        struct Especie {
            int id;
            const char* desc;
            const char* sexo;
            int ativo;
            int material;
            const char* produto;
        };
        for (const Especie& e : std::vector<Especie>{{1, "BOI GORDO", "M", 1, 10001, "BOI VIVO PARA ABATE"},
                                                     {2, "VACA GORDA", "F", 1, 10002, "VACA VIVA PARA ABATE"},
                                                     {3, "NOVILHA", "F", 1, 10003, "NOVILHA VIVA PARA ABATE"},
                                                     {4, "GARROTE", "M", 1, 10004, "GARROTE VIVO PARA ABATE"},
                                                     {5, "TOURO", "M", 1, 10005, "TOURO VIVO PARA ABATE"},
                                                     {6, "BEZERRO", "M", 0, 10006, "BEZERRO VIVO"}}) {
            // The product has to exist before the species that names it in
            // codigo_material_recebimento.
            w.insert(QStringLiteral("talmo_ven.produto"), {{"codigo_material", e.material}, {"descricao", e.produto}});
            w.insert(QStringLiteral("talmo_pec.especie_gado"),
                     {{"id_especie_gado", e.id},
                      {"descricao", e.desc},
                      {"sexo", e.sexo},
                      {"ativo", e.ativo},
                      {"codigo_material_recebimento", e.material}});
        }
        // The ids are used as the breed in ReceiptItem, where 0 would mean that no breed is
        // recorded.
        for (const auto& [id, cod, desc] :
             std::vector<std::tuple<int, const char*, const char*>>{{1, "NEL", "NELORE"},
                                                                    {2, "ANG", "ANGUS"},
                                                                    {3, "BRA", "BRAHMAN"},
                                                                    {4, "CRU", "CRUZAMENTO INDUSTRIAL"},
                                                                    {5, "GIR", "GIR"}})
            w.insert(QStringLiteral("talmo_pec.raca"), {{"id_raca", id}, {"codigo_raca", cod}, {"descricao", desc}});

        // exige marks destinations whose orders need the signature check before receiving.
        // prioridade happens to equal the id in each of these rows, but it is a column of its own.
        struct Destino {
            int id;
            const char* desc;
            int exige;
            int rebaixa;
            int prioridade;
            int ativo;
        };
        // Destinations 2 and 4 require the check. Three orders go to destination 2 and cover its
        // stages: 10002, whose producer has no card; 10003, whose producer has a card but no check
        // yet; and 20005, already checked. lot() also marks lots for destination 2, and no other,
        // as habilitado_ue.
        for (const Destino& d : std::vector<Destino>{{1, "MERCADO INTERNO", 0, 0, 1, 1},
                                                     {2, "EXPORTAÇÃO UNIÃO EUROPEIA", 1, 1, 2, 1},
                                                     {3, "EXPORTAÇÃO CHINA", 0, 0, 3, 1},
                                                     {4, "EXPORTAÇÃO LISTA TRACES", 1, 0, 4, 1},
                                                     {5, "EXPORTAÇÃO ORIENTE MÉDIO", 0, 0, 5, 0}})
            w.insert(QStringLiteral("talmo_pec.destino_abate"),
                     {{"id_destino_abate", d.id},
                      {"descricao", d.desc},
                      {"exige_conferencia_assinatura", d.exige},
                      {"rebaixa_procedencia_lote_aut", d.rebaixa},
                      {"prioridade", d.prioridade},
                      {"tipo_destino", "P"},
                      {"ativo", d.ativo}});
        // Reasons for refusing documents. signatureCheck() takes one of these ids, or 0 for none.
        for (const auto& [id, motivo] :
             std::vector<std::pair<int, const char*>>{{1, "ASSINATURA DIVERGENTE DO CARTÃO"},
                                                      {2, "GTA SEM ASSINATURA DO RESPONSÁVEL"},
                                                      {3, "DOCUMENTAÇÃO INCOMPLETA"}})
            w.insert(QStringLiteral("talmo_pec.motivo_recusa_documentacao"),
                     {{"id_motivo_recusa_documentacao", id}, {"motivo", motivo}});
    }

    void scales()
    {
        // Scale models. Their names have to match the balanca text in each company's parameters,
        // and the station rows below point to model 1 for both companies.
        w.insert(QStringLiteral("talmo_pcp.balanca"),
                 {{"id_balanca", 1},
                  {"nome_modelo_balanca", "TOLEDO"},
                  {"rotina", "G"},
                  {"forma_envio_peso", 0},
                  {"posicao_inicio_seq_pesagem", 0},
                  {"tamanho_seq_pesagem", 0}});
        w.insert(QStringLiteral("talmo_pcp.balanca"),
                 {{"id_balanca", 2},
                  {"nome_modelo_balanca", "LIDER"},
                  {"rotina", "M"},
                  {"forma_envio_peso", 0},
                  {"posicao_inicio_seq_pesagem", 0},
                  {"tamanho_seq_pesagem", 0}});
        // Every workstation of the demo reads a scale simulator on
        // 127.0.0.1:4001 with the generic routine: the fallback station
        // PADRAO and this computer's own name, for both companies. The
        // positions are those of talmo-scale-sim's generic texts (stability
        // character at 2, sign and seven digits from 3).
        QStringList estacoes{QStringLiteral("PADRAO")};
        const QString host = QSysInfo::machineHostName().trimmed().toUpper();
        // The computer's own name is added only when it is known and differs from the fallback, so
        // a machine with that very name does not get two rows for the same company and station.
        // Names are cut to 60 characters.
        if (!host.isEmpty() && host != estacoes.front())
            estacoes << host.left(60);
        // Numbers the stations across both companies. With two stations, company 1 gets ids 1 and
        // 2 and company 2 gets 3 and 4; when only the fallback exists the ids are 1 and 2.
        int id = 0;
        for (int empresa = 1; empresa <= 2; ++empresa) {
            for (const QString& estacao : estacoes) {
                ++id;
                // The serial settings are filled in, but the item row that follows describes a
                // network connection. The positions of weight and stability character have to
                // match the text the simulator sends; if its format changes, these values change
                // with it.
                w.insert(QStringLiteral("talmo_pcp.parametro_balanca"),
                         {{"id_parametro_balanca", id},
                          {"estacao", estacao},
                          {"codigo_empresa", empresa},
                          {"armazena_buffer", 0},
                          {"porta", "COM1"},
                          {"sleep", 10},
                          {"caracter_estab", "E"},
                          {"caracter_zerada", "Z"},
                          {"mascara_string_peso", "#,##0"},
                          {"utiliza_estabilizacao_balanca", 1},
                          {"tamanho_string", 8},
                          {"numero_decimais", 0},
                          {"inicio_string", "2"},
                          {"fim_string", "3"},
                          {"posicoes_peso", 3},
                          {"posicoes_estab", 2},
                          {"quantidade_verificacao_peso", 3},
                          {"variacao_verificacao_peso", 0},
                          {"bits_segundos", 9600},
                          {"bits_dados", 8},
                          {"bits_parada", 1},
                          {"paridade", "NENHUM"},
                          {"controle_fluxo", "NENHUM"},
                          {"intervalo_peso", 0},
                          {"balanca", "TOLEDO"},
                          {"utiliza_estabilizacao_balancao", 1},
                          {"terminal_sem_porta_serial", 0},
                          {"ativa_leitor_2", 0},
                          {"utiliza_leitor_ph", 0},
                          {"usa_spool_impressao_etiqueta", 0},
                          {"utiliza_rfid", 0},
                          {"equip_clas_confirmacao_auto", 0},
                          {"trocar_prod_balanca_zerada", 0},
                          {"terminal_dif", 0}});
                // There is one item per station row, so the same number serves as its key and as
                // the reference to its parent, which must be inserted first.
                w.insert(QStringLiteral("talmo_pcp.parametro_balanca_item"),
                         {{"id_parametro_balanca_item", id},
                          {"id_parametro_balanca", id},
                          {"id_balanca", 1},
                          {"padrao", 1},
                          {"tamanho_buffer", 0},
                          {"comunicacao", "I"},
                          {"ip", "127.0.0.1"},
                          {"ip_porta", 4001},
                          {"detectar_porta_serial", 0}});
            }
        }
    }

    void integration()
    {
        // The webhook endpoint stays off (no url) and no line uses the cloud
        // API, so nothing tries to connect until someone switches them on.
        w.insert(QStringLiteral("talmo_mat.integracao_api"),
                 {{"id_integracao_api", 1},
                  {"nome", "BrevantoWebhooks"},
                  {"url", nul()},
                  {"usuario", "talmo"},
                  {"senha", nul()}});
        // This endpoint does have a url. What keeps it quiet is utiliza_integ_api_brevanto, which
        // companies() sets to 0 on each line.
        w.insert(QStringLiteral("talmo_mat.integracao_api"),
                 {{"id_integracao_api", 2},
                  {"nome", "BREVANTOAPI"},
                  {"url", "http://127.0.0.1:8090"},
                  {"usuario", "talmo"},
                  {"senha", nul()}});
        // A resource of one of the two endpoints above. Its path goes into the column named
        // stored_procedure, so for these rows that column holds a relative web path and not the
        // name of a procedure.
        struct Recurso {
            int id;
            int api;
            const char* nome;
            const char* caminho;
        };
        for (const Recurso& r : std::vector<Recurso>{{1, 1, "RecebimentoAnimais", "recebimento-animais"},
                                                     {2, 2, "Recebimento", "api/recebimento"},
                                                     {3, 2, "EscalaAbate", "api/escala-abate"},
                                                     {4, 2, "PesagemAbate", "api/pesagem-abate"}})
            w.insert(QStringLiteral("talmo_mat.integracao_recurso"),
                     {{"id_integracao_recurso", r.id},
                      {"id_integracao_api", r.api},
                      {"nome_recurso", r.nome},
                      {"stored_procedure", r.caminho},
                      {"frequencia", 0},
                      {"id_job", nul()},
                      {"ponteiro_integracao", nul()},
                      {"ultima_mensagem", nul()},
                      {"resolve_automatico", 0}});
        // A finished contingency period of the Campo Grande line.
        w.insert(QStringLiteral("talmo_pcp.brevantoapi_contingencia"),
                 {{"id_brevantoapi_contingencia", 1}, {"id_linha_producao", 11}, {"data_fim", at(-20, 16)}});
    }

    // --- Orders ---------------------------------------------------------------

    Decimal distance(int propriedade, int empresa) const
    {
        // Adds earth and asphalt to the company's plant: property 1001 is 18 + 212 = 230 km from
        // company 1 and 60 + 720 = 780 km from company 2. Any company other than 1 is treated as
        // company 2, and a property without recorded distances gives 0, which makes its freight 0
        // as well.
        const Property& p = propertyById(propriedade);
        const int t = empresa == 1 ? p.kmTerra1 : p.kmTerra2;
        const int a = empresa == 1 ? p.kmAsfalto1 : p.kmAsfalto2;
        return t < 0 ? Decimal(0) : Decimal(t + a);
    }

    void order(const Order& o)
    {
        // Remembered first, because the receipts, lots and invoices look the order up here rather
        // than in the database. It stores a copy, so changing an Order after this call has no
        // effect on them.
        orderById[o.id] = o;
        Decimal total;
        // The value of the order is the sum of its items. Order 10001 with 20 head of species 1
        // and 10 of species 2 gives 105000.00 + 43800.00 = 148800.00.
        for (const Item& i : o.itens)
            total += pricePerHead(i.first) * Decimal(i.second);
        const QString sit = QString::fromLatin1(o.situacao);
        // The stamps follow from the status alone; the company is not looked at. AP and RE count
        // as approved.
        const bool approved = sit == QLatin1String("AP") || sit == QLatin1String("RE");
        // FE, AP and RE count as closed, which leaves AB and CA without a closing stamp. An order
        // in FE is therefore closed but carries no approval date.
        const bool closed = sit != QLatin1String("AB") && sit != QLatin1String("CA");
        // The dates are counted back from the slaughter day so that they stay in sequence. For an
        // order slaughtered tomorrow (day 1), the purchase was 11 days ago, the closing 10 days
        // ago at 17:30 and the approval 9 days ago at 09:15. Fields that use 0 for none are turned
        // into NULL, since 0 would be taken for a reference to a row that does not exist.
        w.insert(QStringLiteral("talmo_pec.ordem_compra_gado"),
                 {{"id_ordem_compra_gado", o.id},
                  {"codigo_empresa", o.empresa},
                  {"id_linha_producao", o.line},
                  {"data_abate", today.addDays(o.day)},
                  {"data_compra", today.addDays(o.day - 12)},
                  {"usuario", o.assessor == 201 ? "GERENTE" : "COMPRADOR2"},
                  {"id_entidade_acessor", o.assessor},
                  {"id_entidade_proprietario", o.produtor},
                  {"id_propriedade_rural", o.propriedade},
                  {"id_propriedade_rural_receb", o.propriedadeReceb ? QVariant(o.propriedadeReceb) : nul()},
                  {"id_entidade_proprietario_receb", o.produtorReceb ? QVariant(o.produtorReceb) : nul()},
                  {"valor_total", dec(total)},
                  {"situacao", o.situacao},
                  {"usuario_fechamento", closed ? QVariant("GERENTE") : nul()},
                  {"data_fechamento", closed ? QVariant(at(o.day - 11, 17, 30)) : nul()},
                  {"data_aprovacao", approved ? QVariant(at(o.day - 10, 9, 15)) : nul()},
                  {"usuario_aprovacao", approved ? QVariant("GERENTE") : nul()},
                  {"pesar_balanca", o.pesarBalanca},
                  {"sequencial_transportadora", o.transportadora ? QVariant(o.transportadora) : nul()},
                  {"observacao_recebimento", o.observacao},
                  {"peso_morto", o.pesoMorto},
                  {"rastreado", o.empresa == 1 ? 1 : 0},
                  {"id_destino_abate", o.destino},
                  {"id_ordem_compra_integracao", o.integracao ? QVariant(o.integracao) : nul()}});
        // The items follow the header they refer to. Their keys run on from order to order: 10001
        // takes 1 and 2, and 10002 takes 3.
        for (const Item& i : o.itens)
            w.insert(QStringLiteral("talmo_pec.item_ordem_compra_gado"),
                     {{"id_item_ordem_compra_gado", ++nextOrderItem},
                      {"id_ordem_compra_gado", o.id},
                      {"id_especie_gado", i.first},
                      {"quantidade", i.second}});
    }

    // A vehicle with its driver and one trip. orders() keeps a few as constants and copies one
    // when only the arrival differs, so the vehicle data stays the same across trips. The fields
    // are filled by position, and several neighbours are plain integers that the compiler would
    // not tell apart if swapped.
    struct Truck {
        int veiculo; // equipamento, 0 = none
        const char* placa;
        const char* uf;
        int tipoFrota;
        int motorista; // funcionario code
        const char* nomeMotorista;
        int chegadaDay; // relative to today
        int chegadaHour;
        // Counted back from the arrival to get the departure, and also stored as the travel time
        // of the receipt, so the two cannot disagree.
        int viagemMin; // travel time, minutes
        int tara;      // kg
        const char* minuta;
    };
    // One species on a truck, put into one pen. For example {2, 12, 2, 6, 1} is 12 head of species
    // 2, breed 2, pen 6, one of them dead on arrival.
    struct ReceiptItem {
        int especie;
        // Counts every animal unloaded, the dead included; receipt() subtracts mortos to get the
        // live ones. mortos must not exceed it, or the pen would get a negative quantity.
        int quantidade;
        int raca;
        int curral;
        int mortos = 0;
    };

    qint64 lot(qint64 ordem, int numero, bool fechado, bool liberado = false)
    {
        // The lot takes its date, traceability and destination from the order, so the order must
        // have been written before. A lot also has to be created before the receipt that fills it,
        // because the pen rows store the id returned here.
        const Order& o = orderById.at(ordem);
        const qint64 id = ++nextLot;
        // numero_lote keeps the full number and sequencia its last two digits: 101 becomes 1 and
        // 188 becomes 88. A closed lot is stamped 20:00 on the eve of slaughter and a released one
        // 18:00 on the day itself, so for order 10013, slaughtered yesterday, the closing falls
        // two days ago and the release yesterday.
        w.insert(QStringLiteral("talmo_pec.lote_abate"),
                 {{"id_lote_abate", id},
                  {"id_ordem_compra_gado", ordem},
                  {"data", today.addDays(o.day)},
                  {"sequencia", numero % 100},
                  {"numero_lote", numero},
                  {"integral", 1},
                  {"situacao_lote", "C"},
                  {"rastreado", o.empresa == 1 ? 1 : 0},
                  {"habilitado_ue", o.destino == 2 ? 1 : 0},
                  {"qtde_graxa_boi", 0},
                  {"qtde_graxa_vaca", 0},
                  {"data_fechamento", fechado ? QVariant(at(o.day - 1, 20)) : nul()},
                  {"usuario_fechamento", fechado ? QVariant("GERENTE") : nul()},
                  {"data_encerramento", nul()},
                  {"usuario_encerramento", nul()},
                  {"id_destino_abate", o.destino},
                  {"data_liberacao_fat", liberado ? QVariant(at(o.day, 18)) : nul()},
                  {"usuario_liberacao_fat", liberado ? QVariant("GERENTE") : nul()}});
        return id;
    }

    // One truck of an order: the weighing (its own or a separate one), the
    // receipt, its items and pens (in lot, when given), and for lines that
    // weigh animals, the weighings into pens.
    qint64 receipt(qint64 ordem, const Truck& t, const std::vector<ReceiptItem>& itens, bool fechado, qint64 lote,
                   const char* observacao = nullptr)
    {
        const Order& o = orderById.at(ordem);
        const bool animalWeighing = o.line == 21;
        // Arrival is ten minutes past the given hour and departure lies the travel time before it:
        // with arrival hour 7 and 195 minutes the truck arrives at 07:10 and left at 03:55. A long
        // trip can start on the day before, which the subtraction in seconds handles.
        const QDateTime chegada = at(t.chegadaDay, t.chegadaHour, 10);
        const QDateTime embarque = chegada.addSecs(-qint64(t.viagemMin) * 60);
        const Decimal km = distance(o.propriedade, o.empresa);
        int cabecas = 0;
        for (const ReceiptItem& i : itens)
            cabecas += i.quantidade;
        // The load is made up from the head count, dead animals included, plus 0 to 78 kg
        // depending on the order number so that trucks do not all look alike. Order 10004 has 30
        // head and leaves remainder 1 when divided by 7: 30 * 478 + 13 = 14353 kg. Gross weight is
        // tare plus load, 15230 + 14353 = 29583 kg, so the three columns agree.
        const int liquido = cabecas * 478 + int(ordem % 7) * 13;
        const qint64 pesagem = ++nextWeighing;
        // Written before the receipt, which refers to it. The full weighing is placed 5 minutes
        // after arrival and the empty one 50 minutes after, leaving time to unload in between.
        w.insert(QStringLiteral("talmo_pec.pesagem_gado"),
                 {{"id_pesagem_gado", pesagem},
                  {"id_ordem_compra_gado", ordem},
                  {"id_propriedade_rural", o.propriedade},
                  {"data", chegada},
                  {"placa_caminhao", t.placa},
                  {"uf_placa", t.uf},
                  {"km_rodado", dec(km)},
                  {"data_embarque", embarque},
                  {"data_chegada", chegada},
                  {"motorista", t.nomeMotorista},
                  {"quantidade_bovino", cabecas},
                  {"peso_bruto", t.tara + liquido},
                  {"data_peso_bruto", chegada.addSecs(5 * 60)},
                  {"tara", t.tara},
                  {"data_tara", chegada.addSecs(50 * 60)},
                  {"peso_liquido", liquido},
                  {"balanceiro", "PORTARIA"},
                  {"observacao", observacao}});
        const qint64 id = ++nextReceipt;
        // Links the latest signature check of the order. A check entered after the receipt would
        // not be picked up, so for an order that has both, signatureCheck() must be called first.
        const QVariant assinatura = db::selectValue(
            m_db,
            QStringLiteral("SELECT id_recebimento_gado_assinatura FROM talmo_pec.recebimento_gado_assinatura "
                           "WHERE id_ordem_compra_gado = :ID ORDER BY data_conferencia DESC LIMIT 1"),
            {{QStringLiteral("ID"), ordem}});
        // True when the order names another property for reception. The receipt then carries that
        // property and its producer, and pecuarista_principal is set to 1.
        const bool outro = o.propriedadeReceb != 0;
        // The travel time is stored as text with two digits on each side: 195 minutes becomes
        // "03:15" and 420 becomes "07:00". Freight is distance times 6.50, so 230 km cost 1495.00.
        // A closed receipt gets both a date and a user, an open one neither.
        w.insert(QStringLiteral("talmo_pec.recebimento_gado"),
                 {{"id_recebimento_gado", id},
                  {"id_ordem_compra_gado", ordem},
                  {"conferente", "PORTARIA"},
                  {"data_emissao", today.addDays(o.day)},
                  {"id_propriedade_rural", outro ? o.propriedadeReceb : o.propriedade},
                  {"id_entidade_proprietario", outro ? o.produtorReceb : o.produtor},
                  {"pecuarista_principal", outro ? 1 : 0},
                  {"observacao", observacao},
                  {"id_pesagem_gado", pesagem},
                  {"tempo_viagem",
                   QStringLiteral("%1:%2")
                       .arg(t.viagemMin / 60, 2, 10, QLatin1Char('0'))
                       .arg(t.viagemMin % 60, 2, 10, QLatin1Char('0'))},
                  {"meio_transporte", "CA"},
                  {"sequencial_transportadora", o.transportadora ? QVariant(o.transportadora) : nul()},
                  {"km_recebimento", dec(km)},
                  {"km_negociado", 0},
                  {"km_negociado_terra", nul()},
                  {"data_embarque", embarque},
                  {"data_chegada", chegada},
                  {"motorista", t.nomeMotorista},
                  {"codigo_motorista", t.motorista ? QVariant(t.motorista) : nul()},
                  {"placa_caminhao", t.placa},
                  {"uf_placa", t.uf},
                  {"minuta", t.minuta},
                  {"codigo_tipo_frota", t.tipoFrota},
                  {"equipamento_codigo", t.veiculo ? QVariant(t.veiculo) : nul()},
                  {"id_recebimento_gado_assinatura", assinatura},
                  {"data_fechamento", fechado ? QVariant(at(t.chegadaDay, 18)) : nul()},
                  {"usuario_fechamento", fechado ? QVariant("GERENTE") : nul()},
                  {"id_recebimento_gado_integra", nul()},
                  {"valor_frete", dec(km * Decimal::fromString(QStringLiteral("6.50")))},
                  {"cabecas_negociada", cabecas}});
        // Each species becomes an item of the receipt and exactly one pen row. The item is
        // inserted first because the pen row and the animal weighings refer to it.
        for (const ReceiptItem& i : itens) {
            const qint64 item = ++nextReceiptItem;
            w.insert(QStringLiteral("talmo_pec.item_recebimento_gado"),
                     {{"id_item_recebimento_gado", item},
                      {"id_recebimento_gado", id},
                      {"id_especie_gado", i.especie},
                      {"quantidade", i.quantidade},
                      {"id_raca", i.raca ? QVariant(i.raca) : nul()}});
            const qint64 pen = ++nextPen;
            // The live and dead counts add up to the quantity of the item: 12 head with one dead
            // is stored as 11 and 1. Without a lot (lote 0) the animals are in the pen but not
            // assigned to a slaughter lot yet.
            w.insert(QStringLiteral("talmo_pec.lote_abate_curral"),
                     {{"id_lote_abate_curral", pen},
                      {"id_item_recebimento_gado", item},
                      {"id_lote_abate", lote ? QVariant(lote) : nul()},
                      {"numero_curral", i.curral},
                      {"quantidade", i.quantidade - i.mortos},
                      {"quantidade_morto", i.mortos},
                      {"quantidade_rejeitado", 0},
                      {"quantidade_emergencia", 0},
                      {"observacao", i.mortos ? QVariant("ANIMAL CAÍDO NO DESEMBARQUE") : nul()},
                      {"rastreado", o.empresa == 1 ? 1 : 0},
                      {"situacao", "C"}});
            // Other lines are finished here: their animals are counted into the pens but not
            // weighed there.
            if (!animalWeighing)
                continue;
            // Groups of up to ten animals weighed into the pen.
            int left = i.quantidade - i.mortos;
            // Only live animals are weighed in groups; 11 head make one group of 10 and one of 1,
            // and 30 head make three of 10. If none is alive the loop does not run.
            while (left > 0) {
                const int n = std::min(left, 10);
                left -= n;
                // The weight is 472 kg per head plus half a kilo, so the figures have decimals: a
                // group of 10 weighs 4720.5 kg. The weighing refers to the item and the pen number
                // and leaves the reference to the pen row empty.
                w.insert(QStringLiteral("talmo_pec.lote_abate_pesagem"),
                         {{"id_lote_abate_pesagem", ++nextAnimalWeighing},
                          {"id_lote_abate_curral", nul()},
                          {"id_item_recebimento_gado", item},
                          {"numero_curral", i.curral},
                          {"quantidade", n},
                          {"peso", dec(Decimal(n * 472) + Decimal::fromString(QStringLiteral("0.5")))},
                          {"tara", 0},
                          {"manual", 0},
                          {"tipo_pesagem", "V"},
                          {"data_criacao", today.addDays(t.chegadaDay)},
                          {"usuario_criacao", "PORTARIA"}});
            }
            // The dead are recorded once per item instead of in groups, at 455 kg per head, as
            // type "M" and marked as typed by hand. Together with the live groups, the quantities
            // add up to the item again.
            if (i.mortos)
                w.insert(QStringLiteral("talmo_pec.lote_abate_pesagem"),
                         {{"id_lote_abate_pesagem", ++nextAnimalWeighing},
                          {"id_lote_abate_curral", nul()},
                          {"id_item_recebimento_gado", item},
                          {"numero_curral", i.curral},
                          {"quantidade", i.mortos},
                          {"peso", dec(Decimal(i.mortos * 455))},
                          {"tara", 0},
                          {"manual", 1},
                          {"tipo_pesagem", "M"},
                          {"data_criacao", today.addDays(t.chegadaDay)},
                          {"usuario_criacao", "PORTARIA"}});
        }
        return id;
    }

    // A producer invoice of the order (receipt 0: of the whole order) with
    // one item per species; ICMS at 12% when the operation is taxed.
    qint64 invoice(qint64 ordem, int modelo, int numero, const std::vector<Item>& itens, int dia)
    {
        const Order& o = orderById.at(ordem);
        const Property& p = propertyById(o.propriedade);
        // Repeats the states that companies() gives the two companies.
        const QString ufEmpresa = o.empresa == 1 ? QStringLiteral("MS") : QStringLiteral("GO");
        // The property's state decides, not the producer's address. Order 10013 is bought by
        // company 1 in MS from property 1005 in GO, so its invoice gets 2101; order 10004, from a
        // property in MS, gets 1101.
        const int natureza = ufEmpresa == QLatin1String(p.uf) ? 1101 : 2101;
        // Taxed when the property lies in region CO, whether or not it is the company's own state.
        // Each property invoiced in orders() is in that region, so these invoices carry ICMS; a
        // property in SP or MG would give a rate, base and tax of 0.
        const bool taxed = regionOf(QString::fromLatin1(p.uf)) == QLatin1String("CO");
        const Decimal aliquota = taxed ? Decimal(12) : Decimal(0);
        const qint64 id = ++nextInvoice;
        Decimal total, base, icms;
        // The lines are collected first because the header row needs their totals, while the item
        // rows need the header's key to exist. With no items the loop is skipped, the totals stay
        // at zero and no item row follows.
        std::vector<std::tuple<int, int, Decimal, Decimal>> linhas;
        for (const Item& i : itens) {
            const Decimal valor = pricePerHead(i.first) * Decimal(i.second);
            // The tax is cut to two decimals per line, not on the total, and the header adds up
            // the cut values, so header and lines agree to the cent. For order 10004: 94500.00
            // gives 11340.00 and 52560.00 gives 6307.20, together 17647.20.
            const Decimal v = taxed ? (valor * aliquota / Decimal(100)).truncated(2) : Decimal(0);
            linhas.emplace_back(i.first, i.second, valor, v);
            total += valor;
            if (taxed)
                base += valor;
            icms += v;
        }
        const QDateTime emissao = at(dia, 8, 30);
        // The short name follows from the model: 5 is NFe, 7 is GTA, 6 is NF, and anything else,
        // such as the 4 used for most invoices here, is NFP.
        const QString especie = modelo == 5 ? QStringLiteral("NFe")
            : modelo == 7                   ? QStringLiteral("GTA")
            : modelo == 6                   ? QStringLiteral("NF")
                                            : QStringLiteral("NFP");
        QString chave;
        // Only the electronic invoice has an access key; for the other models it stays empty. The
        // key contains details of the invoice itself, so it is built from the same state, issue
        // date, producer document and number that go into the row. Changing one without the other
        // would make the key contradict its invoice.
        if (modelo == 5) {
            const QString doc = db::selectValue(
                                    m_db,
                                    QStringLiteral("SELECT cpf_cnpj FROM talmo_ven.entidade WHERE id_entidade = :ID"),
                                    {{QStringLiteral("ID"), o.produtor}})
                                    .toString();
            const int uf = db::selectValue(
                               m_db, QStringLiteral("SELECT codigo_orgao_sefaz FROM talmo_mat.estado WHERE uf = :UF"),
                               {{QStringLiteral("UF"), QString::fromLatin1(p.uf)}})
                               .toInt();
            // The electronic model is stored as 5 in the table but enters the key as 55. The last
            // argument is derived from the number, so the key comes out the same for the same
            // invoice: number 4512 gives 10004512.
            chave = detail::accessKey(uf, emissao.date(), doc, 55, 1, numero, 10000000 + numero);
        }
        // id_recebimento_gado stays NULL because the invoice stands for the order and not for one
        // truck. The entry is set three hours after the issue, 08:30 and 11:30.
        w.insert(QStringLiteral("talmo_pec.nota_fiscal_produtor"),
                 {{"id_nota_fiscal_produtor", id},
                  {"id_ordem_compra_gado", ordem},
                  {"id_recebimento_gado", nul()},
                  {"id_entidade", o.produtor},
                  {"id_propriedade_rural", o.propriedade},
                  {"codigo_natureza_operacao", natureza},
                  {"numero_nota_fiscal_produtor", numero},
                  {"serie", "1"},
                  {"modelo_documento_fiscal", modelo},
                  {"especie", especie},
                  {"chave_acesso", chave},
                  {"data_emissao", emissao},
                  {"data_entrada", emissao.addSecs(3 * 3600)},
                  {"valor_total", dec(total)},
                  {"base_calculo_icms", dec(base)},
                  {"aliquota_icms", dec(aliquota)},
                  {"valor_icms", dec(icms)},
                  {"valor_icms_frete_rec_origem", 0},
                  {"id_controle_timbrado", nul()},
                  {"forma_pagamento", nul()}});
        // Each line repeats the rate and carries its own base, which is 0 when the operation is
        // not taxed. The item keys run on from one invoice to the next.
        for (const auto& [especieGado, qtd, valor, v] : linhas)
            w.insert(QStringLiteral("talmo_pec.item_nota_fiscal_produtor"),
                     {{"id_item_nota_fiscal_produtor", ++nextInvoiceItem},
                      {"id_nota_fiscal_produtor", id},
                      {"id_especie_gado", especieGado},
                      {"quantidade", qtd},
                      {"valor", dec(valor)},
                      {"observacao", nul()},
                      {"base_calculo_icms", dec(taxed ? valor : Decimal(0))},
                      {"aliquota_icms", dec(aliquota)},
                      {"valor_icms", dec(v)}});
        return id;
    }

    void certificate(qint64 nota, const char* numero)
    {
        // Belongs to the invoice, not to the receipt, so it needs the id that invoice() returns.
        // An invoice may have several; the one for order 20003 has two.
        w.insert(QStringLiteral("talmo_pec.atestado_sanitario"),
                 {{"id_atestado_sanitario", ++nextCertificate},
                  {"id_nota_fiscal_produtor", nota},
                  {"numero_atestado", numero}});
    }

    void signatureCheck(qint64 ordem, int cartao, int dia, int hora, int aceita, int motivo)
    {
        // The card must belong to the producer of the order, which is not verified here. The
        // responsible person is fixed and is the one on card 603, so using another card means
        // changing the name as well. A motivo of 0 is stored as NULL, as fits accepted documents.
        w.insert(QStringLiteral("talmo_pec.recebimento_gado_assinatura"),
                 {{"id_recebimento_gado_assinatura", ++nextCheck},
                  {"id_pecuarista_assinatura", cartao},
                  {"id_ordem_compra_gado", ordem},
                  {"data_conferencia", at(dia, hora)},
                  {"usuario_conferencia", "PORTARIA"},
                  {"responsavel_propriedade_nome", "MARCELO VIEIRA BOAVENTURA"},
                  {"responsavel_propriedade_cpf",
                   [] {
                       // The cuts of 3, 3, 3 and 2 digits rely on cpf() returning eleven digits
                       // without punctuation, two more than the nine passed in. The column gets
                       // the printed form, while the entity rows keep the plain result.
                       const QString d = detail::cpf(QStringLiteral("321987654"));
                       return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
                   }()},
                  {"documentacao_aceita", aceita},
                  {"id_motivo_recusa_documentacao", motivo ? QVariant(motivo) : nul()}});
    }

    void carcasses(qint64 lote, int especie, int quantidade)
    {
        // One row per animal with its two half carcasses, numbered in pairs: animal 1 gets 1 and
        // 2, animal 20 gets 39 and 40. The weights vary with the index, 138 to 142 for one half
        // and 136 to 139 for the other, so they are the same on each load. The numbering starts
        // again at 1 with every call.
        for (int i = 1; i <= quantidade; ++i)
            w.insert(QStringLiteral("talmo_pec.carcaca_pesagem"),
                     {{"id_carcaca_pesagem", ++nextCarcass},
                      {"id_lote_abate", lote},
                      {"id_especie_gado", especie},
                      {"id_classificacao_pesagem", 1},
                      {"id_qualidade_carcaca", 1},
                      {"id_tipificacao_gado", 1},
                      {"id_tipificacao_carcaca", 1},
                      {"id_endereco_almoxarifado", 1},
                      {"id_ocorrencia_abate", nul()},
                      {"carcaca1", i * 2 - 1},
                      {"carcaca2", i * 2},
                      {"peso1", dec(Decimal(138) + Decimal(i % 5))},
                      {"peso2", dec(Decimal(136) + Decimal(i % 4))},
                      {"tara", dec(Decimal::fromString(QStringLiteral("2.5")))},
                      {"origem", "B"},
                      {"modificado", 0},
                      {"nome_terminal", "BALANCA-CARCACA-01"}});
    }

    void orders()
    {
        // Used both as the order's remark and as the remark of its first receipt, so the two texts
        // match.
        const char* parcial = "RECEBIMENTO PARCIAL - AGUARDANDO SEGUNDA CARGA";
        // Company 1, line 11 (approval on: AP and RE are listed).
        order({10001, 11, 1, 1, "AP", 101, 1001, 201, 1, {{1, 20}, {2, 10}}});
        // The trailing 2 is the destination that requires the signature check; orders without it
        // keep destination 1.
        order({10002, 11, 1, 1, "AP", 102, 1003, 202, 2, {{3, 25}}, 2});
        order({10003, 11, 1, 1, "AP", 103, 1004, 201, 1, {{1, 30}}, 2});
        order({10004, 11, 1, 1, "RE", 108, 1010, 202, 1, {{1, 18}, {2, 12}}});
        order({10005, 11, 1, 1, "FE", 101, 1002, 201, 2, {{1, 15}}});
        order({10006, 11, 1, 1, "AB", 104, 1005, 202, 1, {{2, 20}}});
        // Orders that need a field beyond destino are built as a variable and have it set by name,
        // which avoids spelling out all the defaults before it. order() must come after the
        // assignments, because it writes and copies the values at once.
        Order receb{10007, 11, 1, 1, "AP", 104, 1006, 201, 2, {{4, 22}}};
        receb.propriedadeReceb = 1001;
        receb.produtorReceb = 101;
        order(receb);
        order({10008, 11, 1, 1, "AP", 106, 1008, 202, 1, {{1, 12}}});
        // Sold by dead weight and not weighed on the scale. It also has no carrier, comes from the
        // property without recorded distances and includes species 5, which no other order has.
        Order morto{10009, 11, 1, 1, "AP", 107, 1009, 201, 0, {{1, 10}, {5, 2}}};
        morto.pesoMorto = 1;
        morto.pesarBalanca = 0;
        order(morto);
        Order hoje{10010, 11, 1, 0, "AP", 101, 1001, 201, 1, {{1, 24}, {2, 16}}};
        hoje.observacao = parcial;
        order(hoje);
        // The only order with an id from an outside system.
        Order integrado{10011, 11, 1, 0, "RE", 108, 1010, 202, 2, {{2, 30}}};
        integrado.integracao = 88011;
        order(integrado);
        order({10012, 11, 1, 0, "CA", 102, 1003, 202, 1, {{3, 10}}});
        // Orders with day -1 were slaughtered yesterday, those with 2 are due the day after
        // tomorrow. Together with today and tomorrow they give the receiving list something on
        // each side of its date filter.
        order({10013, 11, 1, -1, "RE", 104, 1005, 201, 1, {{1, 20}}});
        order({10014, 11, 1, -1, "AP", 101, 1002, 202, 2, {{2, 18}}});
        order({10015, 11, 1, 2, "AP", 105, 1007, 201, 2, {{1, 28}, {3, 12}}});
        order({10016, 11, 1, 2, "AP", 101, 1001, 202, 1, {{1, 35}}});
        // Company 2, line 21 (approval off: FE and RE are listed).
        order({20001, 21, 2, 1, "FE", 103, 1004, 201, 2, {{1, 40}}});
        order({20002, 21, 2, 1, "FE", 105, 1007, 202, 1, {{2, 30}, {3, 10}}});
        order({20003, 21, 2, 1, "RE", 104, 1005, 201, 2, {{1, 20}, {4, 8}}});
        // Company 2 approves no orders: a closed order (FE) is one to receive.
        order({20004, 21, 2, 1, "FE", 107, 1009, 202, 1, {{1, 15}}});
        order({20005, 21, 2, 1, "FE", 103, 1004, 201, 2, {{2, 25}}, 2});
        Order hoje2{20006, 21, 2, 0, "FE", 105, 1007, 202, 1, {{1, 22}}};
        hoje2.observacao = parcial;
        order(hoje2);
        order({20007, 21, 2, 0, "FE", 108, 1010, 201, 2, {{3, 18}}});
        order({20008, 21, 2, -1, "RE", 103, 1004, 202, 1, {{1, 30}}});
        order({20009, 21, 2, 2, "FE", 104, 1005, 201, 2, {{2, 20}, {1, 10}}});
        // The switched-off line.
        order({30001, 12, 1, 1, "AP", 101, 1001, 201, 1, {{1, 10}}});

        // The usual trips, arriving today unless a copy changes the day. Driver code and name are
        // both given and have to match the employees written by transport().
        const Truck carreta{1, "HRT 4B21", "MS", 1, 1, "SEBASTIÃO OLIVEIRA", 0, 7, 195, 15230, "004512"};
        const Truck truck{2, "NRX 7C45", "MS", 2, 2, "MARCOS ANTÔNIO DIAS", 0, 9, 150, 11320, "004530"};
        const Truck bitrem{3, "KGB 2E90", "GO", 3, 1, "SEBASTIÃO OLIVEIRA", 0, 6, 240, 19870, "118022"};
        const Truck carreta2{5, "MTS 5F67", "MT", 2, 2, "MARCOS ANTÔNIO DIAS", 0, 11, 420, 11290, "118040"};

        // 10004 (tomorrow): received and closed, in lot 101.
        {
            // The lot number goes into the pens through the id returned here. The received head
            // match the order, 18 and 12, although one animal of the second group died.
            const qint64 l = lot(10004, 101, false);
            receipt(10004, carreta, {{1, 18, 1, 5}, {2, 12, 2, 6, 1}}, true, l, "CHEGADA SEM OCORRÊNCIAS");
            const qint64 n = invoice(10004, 4, 118233, {{1, 18}, {2, 12}}, 0);
            certificate(n, "GTA-MS 402118");
        }
        // 10010 (today): one of two trucks received, receipt still open; NF-e.
        {
            // Copies the constant and changes only the arrival: the truck came yesterday at 16:10.
            // It brings 24 of the 40 head ordered, and the invoice covers those 24. Passing 0 as
            // the lot leaves the pens without one.
            Truck t = carreta;
            t.chegadaDay = -1;
            t.chegadaHour = 16;
            receipt(10010, t, {{1, 24, 1, 3}}, false, 0, parcial);
            // Model 5, the one invoice in this method that gets an access key.
            const qint64 n = invoice(10010, 5, 4512, {{1, 24}}, -1);
            certificate(n, "GTA-MS 401907");
        }
        // 10011 (today): two trucks, received and closed; an NFP and a GTA.
        {
            // Both trucks fill the same lot: 16 and 14 head make the 30 that were ordered, and a
            // single invoice covers them together.
            const qint64 l = lot(10011, 102, false);
            Truck a = truck;
            a.chegadaDay = -1;
            a.chegadaHour = 14;
            receipt(10011, a, {{2, 16, 4, 7}}, true, l);
            Truck b = carreta;
            b.chegadaDay = -1;
            b.chegadaHour = 18;
            receipt(10011, b, {{2, 14, 4, 8}}, true, l);
            invoice(10011, 4, 118301, {{2, 30}}, -1);
            // Has no items, so it is written with zero totals and without item rows; it is there
            // for its document number and model.
            invoice(10011, 7, 552310, {}, -1);
        }
        // 10013 (yesterday): received, lot closed, carcasses weighed,
        // producer settlement closed.
        {
            // The two flags close the lot and release it for settlement. The 20 carcasses below
            // agree with the 20 head received, so the counts hold from receipt to slaughter.
            const qint64 l = lot(10013, 95, true, true);
            Truck t = truck;
            t.chegadaDay = -2;
            receipt(10013, t, {{1, 20, 1, 2}}, true, l);
            invoice(10013, 4, 117980, {{1, 20}}, -2);
            carcasses(l, 1, 20);
            // A closed settlement that was not cancelled, which puts this order at the far end of
            // the process.
            w.insert(QStringLiteral("talmo_pec.acerto"),
                     {{"id_acerto", 1}, {"id_ordem_compra_gado", 10013}, {"encerrado", 1}, {"cancelado", 0}});
        }
        // 10014 (yesterday): receipt open but the slaughter lot is closed.
        {
            // The lot is closed while the receipt has no closing date, a mix that tests which of
            // the two blocks further changes.
            const qint64 l = lot(10014, 96, true);
            Truck t = carreta;
            t.chegadaDay = -2;
            t.chegadaHour = 15;
            receipt(10014, t, {{2, 18, 2, 4}}, false, l);
        }
        // 20005 (tomorrow, destination that requires the signature check):
        // documents already checked and accepted this morning.
        signatureCheck(20005, 603, 0, 8, 1, 0);
        // 20003 (tomorrow): received and closed, animals weighed into pens.
        {
            const qint64 l = lot(20003, 201, false);
            receipt(20003, bitrem, {{1, 20, 1, 11}, {4, 8, 4, 12}}, true, l);
            const qint64 n = invoice(20003, 4, 33071, {{1, 20}, {4, 8}}, 0);
            certificate(n, "GTA-GO 778120");
            certificate(n, "GTA-GO 778121");
        }
        // 20006 (today): partly received, open.
        {
            Truck t = carreta2;
            t.chegadaDay = -1;
            t.chegadaHour = 20;
            receipt(20006, t, {{1, 12, 3, 14, 1}}, false, 0, parcial);
        }
        // 20008 (yesterday): received and closed.
        {
            // The truck arrives on the day before slaughter, at 06:10 two days ago, and its 30
            // head make three groups of 10.
            const qint64 l = lot(20008, 188, false);
            Truck t = bitrem;
            t.chegadaDay = -2;
            receipt(20008, t, {{1, 30, 1, 15}}, true, l);
            invoice(20008, 4, 33002, {{1, 30}}, -2);
        }
    }
};

// Creates a demo user; on PostgreSQL the role is the server's, and
// createUser itself copes with other databases' set-ups creating or altering
// the same one at this moment.
void createDemoUser(QSqlDatabase db, const QString& name, const QString& password)
{
    routines::createUser(db, name, password);
}

} // namespace

// Loads the demo in one transaction, so a database does not end up with half a plant when a later
// step fails. The plant has to come first, since the other loaders add to it. It expects none of
// these rows to exist yet, because the keys are fixed.
void loadDemo(QSqlDatabase db)
{
    db::Transaction tx(db);
    // The object lives for this statement only and its counters go with it, so the loaders below
    // cannot continue from them.
    Demo(db).run();
    loadDemoConferencia(db);
    loadDemoRecebimento(db);
    loadDemoItensRecebimento(db);
    loadDemoRecebimentoRegistro(db);
    loadDemoPesagemAnimais(db);
    // Runs after the last loader because the rows above were written with keys counted in the
    // code. The sequences have to be moved past them, or the first record added by a screen could
    // get a key that is already taken.
    syncSequences(db);
    // The demo plant's two users; their passwords are part of the demo's
    // documentation and exist only in demo databases.
    createDemoUser(db, QStringLiteral("GERENTE"), QStringLiteral("gerente"));
    // The names have to equal those in usuario_direito and in funcionario.username, which is how a
    // login finds its rights and its employee.
    createDemoUser(db, QStringLiteral("PORTARIA"), QStringLiteral("portaria"));
    // Everything above, including the users' creation, takes place before this point, so an
    // exception on the way leaves without committing.
    tx.commit();
}

} // namespace schema
