// A large synthetic plant for benchmarks: n purchase orders spread over the
// days before the demo plant's dates, most of them received, with receipts,
// items, pens, truck weighings, slaughter lots, producer invoices and, on the
// line that weighs animals, the weighings into pens.
//
// Rows go in with multi-row INSERT statements prepared once per table, in
// key order (so every index grows at its end), inside one transaction.
#include "db/core/clock.h"
#include "db/schema/schema.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace schema {

namespace {

// One value of a generated row. Every value is made here (numbers and fixed
// texts), none comes from outside, so on the server it can be written into
// the statement as a literal. Dates and decimals are ISO and plain decimal
// texts, the form both backends store or convert from.
class Lit {
public:
    // The constructors are left implicit so that a braced row given to Bulk::add() can mix
    // nullptr, integers and texts. Where a conditional picks between a value and NULL, both
    // branches must be written as Lit, because a text and nullptr have no common type that would
    // keep the distinction.
    Lit(std::nullptr_t) : m_kind(Null) { }
    Lit(int v) : m_kind(Int), m_int(v) { }
    Lit(qint64 v) : m_kind(Int), m_int(v) { }
    // UTF-8 text; it must outlive the add() call it is given to (a literal,
    // or a temporary of the same expression).
    Lit(const char* v) : m_kind(Text), m_ptr(v), m_len(int(qstrlen(v))) { }
    // Keeps a pointer into the array instead of copying it. The length is taken from the array, so
    // the text is not measured again.
    Lit(const QByteArray& v) : m_kind(Text), m_ptr(v.constData()), m_len(int(v.size())) { }

    // Server form of the value, written as SQL text. A quote inside a text is doubled, so D'OESTE
    // becomes 'D''OESTE' and does not end the literal early.
    void appendTo(QString& sql) const
    {
        switch (m_kind) {
        case Null: sql += QLatin1String("NULL"); break;
        case Int: {
            // The longest 64-bit number takes 20 characters with its sign. std::to_chars writes no
            // terminator, so the length comes from the end pointer it returns.
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, m_int);
            sql += QLatin1String(buf, int(r.ptr - buf));
            break;
        }
        case Text:
            sql += QLatin1Char('\'');
            sql += QString::fromUtf8(m_ptr, m_len).replace(QLatin1Char('\''), QLatin1String("''"));
            sql += QLatin1Char('\'');
            break;
        }
    }

    // Embedded form of the value, bound natively. SQLite numbers its parameters from 1, so index
    // starts there and not at 0.
    void bind(sqlite3_stmt* stmt, int index) const
    {
        switch (m_kind) {
        case Null: sqlite3_bind_null(stmt, index); break;
        case Int: sqlite3_bind_int64(stmt, index, m_int); break;
        case Text: // the text lives until the row has been stepped
            sqlite3_bind_text(stmt, index, m_ptr, m_len, SQLITE_STATIC);
            break;
        }
    }

private:
    enum Kind { Null, Int, Text } m_kind;
    qint64 m_int = 0;
    const char* m_ptr = nullptr;
    int m_len = 0;
};

// Rows of one table with a fixed column list. On the embedded database
// each row goes through one prepared statement with natively bound values
// (the driver's generic binding costs more than SQLite's insert itself);
// on the server rows are sent as multi-row INSERTs, and a table flushes the
// tables it references first, so every key it points to is written.
class Bulk {
public:
    // The parents are the tables this one has keys to. Just their addresses are kept, so a parent
    // may be constructed later than its child, as long as it exists by the first flush(). The
    // address graph must have no cycle, since flush() recurses through it.
    Bulk(QSqlDatabase db, const QString& table, const QStringList& columns, std::initializer_list<Bulk*> parents = {})
        : m_db(db), m_columns(int(columns.size())), m_parents(parents),
          m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1Char(','))))
    {
        // The handle decides the backend for the object's whole life: with one, add() steps the
        // prepared statement; without one, rows pile up as text in m_sql until flush().
        m_sqlite = db::sqliteHandle(db);
        if (m_sqlite) {
            // One question mark per column: four columns give "(?,?,?,?)" after the common head.
            const QByteArray sql = (m_head + QLatin1Char('(')
                                    + QStringList(m_columns, QStringLiteral("?")).join(QLatin1Char(','))
                                    + QLatin1Char(')'))
                                       .toUtf8();
            // The persistent flag tells SQLite that the statement will be kept and run many times.
            // Preparing here means that the table and its columns must already exist when the Bulk
            // is constructed.
            if (sqlite3_prepare_v3(m_sqlite, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                                   nullptr)
                != SQLITE_OK)
                throw db::Error(QString::fromUtf8(sqlite3_errmsg(m_sqlite)), m_head);
        } else {
            m_sql.reserve(64 * 1024);
        }
    }
    // A copy would finalize the same statement twice, and child tables hold the address of this
    // very object.
    Bulk(const Bulk&) = delete;
    // Releases the statement but sends nothing: on the server, rows still waiting in m_sql are
    // dropped, so the owner has to call flush() before the object goes away.
    ~Bulk()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
    }

    // Takes one row, its values in the order of the column list given to the constructor. The
    // count is checked by an assertion in debug builds; the order is not checked at all, so a
    // change to a column list must be matched at the add() call.
    void add(std::initializer_list<Lit> values)
    {
        Q_ASSERT(int(values.size()) == m_columns);
        if (m_stmt) {
            int i = 0;
            for (const Lit& v : values)
                v.bind(m_stmt, ++i);
            // The statement is reset before the result is looked at, so it is ready for the next
            // row whatever happened. Reset keeps the old bindings, whose text pointers may be
            // dangling by then; that does no harm because the next add() binds all the positions
            // again before it steps.
            const int rc = sqlite3_step(m_stmt);
            sqlite3_reset(m_stmt);
            if (rc != SQLITE_DONE)
                throw db::Error(QString::fromUtf8(sqlite3_errmsg(m_sqlite)), m_head);
            return;
        }
        // Rows after the first of a batch are preceded by a comma, giving "(1,2),(3,4)" behind the
        // head.
        m_sql += m_rows ? QLatin1String(",(") : QLatin1String("(");
        bool first = true;
        for (const Lit& v : values) {
            if (!first)
                m_sql += QLatin1Char(',');
            first = false;
            v.appendTo(m_sql);
        }
        m_sql += QLatin1Char(')');
        if (++m_rows == kBatch)
            flush();
    }

    // Sends the waiting rows of the server form. Parents go first, even when this table has
    // nothing waiting, so the call reaches ancestors several levels up. A parent reached by two
    // paths is sent once, as its second flush finds no rows. On the embedded database m_rows stays
    // 0 and nothing is sent.
    void flush()
    {
        for (Bulk* p : m_parents)
            p->flush();
        if (m_rows == 0)
            return;
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        // The error carries just the head of the statement, not the values, which may run to
        // hundreds of rows. The batch is cleared after a successful send.
        if (!q.exec(m_head + m_sql))
            throw db::Error(q.lastError().text().trimmed(), m_head);
        m_sql.clear();
        m_rows = 0;
    }

private:
    // Rows per INSERT on the server; a child that reaches it also sends its parents' unfinished
    // batches.
    static constexpr int kBatch = 500;
    QSqlDatabase m_db;
    int m_columns;
    std::vector<Bulk*> m_parents;
    QString m_head;
    QString m_sql;
    int m_rows = 0;
    sqlite3* m_sqlite = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// Names are not trimmed, so a list must have no blanks, and a list continued on another source
// line needs its comma at the break or two names would merge.
QStringList cols(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts); }

// Decimal text of an amount in hundredths ("1234.05").
QByteArray cents(qint64 v)
{
    char buf[32];
    char* p = buf;
    // The sign is written apart because the division would lose it: -5 has 0 whole units, and
    // becomes "-0.05".
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    // The two decimals are written digit by digit to keep a leading zero: 123405 gives 1234, then
    // 0, then 5.
    p = std::to_chars(p, buf + sizeof buf, v / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + (v % 100) / 10);
    *p++ = char('0' + v % 10);
    return QByteArray(buf, int(p - buf));
}

// Highest key in use, or 0 for an empty table, so that counting on from it starts at 1. The names
// are pasted into the statement, which suits the fixed names passed here.
qint64 maxOf(QSqlDatabase db, const QString& table, const QString& column)
{
    return db::selectValue(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(column, table)).toLongLong();
}

// What order() needs to know of a production line, joined with the parameters of its company.
struct Line {
    int id;
    int empresa;
    bool ativa;
    bool aprova;      // company approves orders: AP listed, else FE
    bool pesaAnimais; // items entered by animal weighing
};

// Indexed directly by species number. Species run from 1 to 5, so entry 0 is a filler; drawing a
// species outside that range in order() would read past the table.
const qint64 kPrice[] = {0, 525000, 438000, 396000, 348000, 690000}; // per head, hundredths, by species

// Builds the rows in memory-light fashion: run() loads the lines and the last used keys, creates
// the producers, then calls order() once per purchase order, which adds the order and whatever
// hangs from it to the Bulk members. Keys are counted here and not asked of the database, so
// children can name their parents at once. Random draws come from one engine with a fixed seed, so
// adding, removing or moving a draw changes all the values after it.
class Generator {
public:
    // Constructing the Bulk members prepares their statements on the embedded database, so the
    // schema must be in place by now. pens takes the address of lots before lots is constructed,
    // which is fine because a Bulk does not touch its parents until flush().
    Generator(QSqlDatabase db, int n, const std::function<void(int)>& progress)
        : m_db(db), m_n(n), m_progress(progress), m_rng(20240611u),
          orders(db, QStringLiteral("talmo_pec.ordem_compra_gado"),
                 cols("id_ordem_compra_gado,codigo_empresa,id_linha_producao,data_abate,data_compra,"
                      "usuario,id_entidade_acessor,id_entidade_proprietario,id_propriedade_rural,valor_total,situacao,"
                      "usuario_fechamento,data_fechamento,data_aprovacao,usuario_aprovacao,pesar_balanca,"
                      "sequencial_transportadora,peso_morto,rastreado,id_destino_abate")),
          orderItems(db, QStringLiteral("talmo_pec.item_ordem_compra_gado"),
                     cols("id_item_ordem_compra_gado,id_ordem_compra_gado,id_especie_gado,quantidade"), {&orders}),
          weighings(db, QStringLiteral("talmo_pec.pesagem_gado"),
                    cols("id_pesagem_gado,id_ordem_compra_gado,id_propriedade_rural,data,placa_caminhao,"
                         "uf_placa,km_rodado,data_embarque,data_chegada,motorista,quantidade_bovino,peso_bruto,"
                         "data_peso_bruto,tara,data_tara,peso_liquido,balanceiro"),
                    {&orders}),
          receipts(db, QStringLiteral("talmo_pec.recebimento_gado"),
                   cols("id_recebimento_gado,id_ordem_compra_gado,conferente,data_emissao,id_propriedade_rural,"
                        "id_entidade_proprietario,pecuarista_principal,id_pesagem_gado,tempo_viagem,meio_transporte,"
                        "sequencial_transportadora,km_recebimento,km_negociado,data_embarque,data_chegada,motorista,"
                        "codigo_motorista,placa_caminhao,uf_placa,codigo_tipo_frota,equipamento_codigo,data_fechamento,"
                        "usuario_fechamento,cabecas_negociada"),
                   {&orders, &weighings}),
          receiptItems(db, QStringLiteral("talmo_pec.item_recebimento_gado"),
                       cols("id_item_recebimento_gado,id_recebimento_gado,id_especie_gado,quantidade,id_raca"),
                       {&receipts}),
          pens(db, QStringLiteral("talmo_pec.lote_abate_curral"),
               cols("id_lote_abate_curral,id_item_recebimento_gado,id_lote_abate,numero_curral,"
                    "quantidade,quantidade_morto,quantidade_rejeitado,quantidade_emergencia,rastreado,situacao"),
               {&receiptItems, &lots}),
          animalWeighings(db, QStringLiteral("talmo_pec.lote_abate_pesagem"),
                          cols("id_lote_abate_pesagem,id_item_recebimento_gado,numero_curral,quantidade,peso,"
                               "tara,manual,tipo_pesagem,data_criacao,usuario_criacao"),
                          {&receiptItems}),
          lots(db, QStringLiteral("talmo_pec.lote_abate"),
               cols("id_lote_abate,id_ordem_compra_gado,data,sequencia,numero_lote,integral,"
                    "situacao_lote,rastreado,habilitado_ue,data_fechamento,usuario_fechamento,id_destino_abate"),
               {&orders}),
          invoices(db, QStringLiteral("talmo_pec.nota_fiscal_produtor"),
                   cols("id_nota_fiscal_produtor,id_ordem_compra_gado,id_entidade,id_propriedade_rural,"
                        "codigo_natureza_operacao,numero_nota_fiscal_produtor,serie,modelo_documento_fiscal,especie,"
                        "data_emissao,data_entrada,valor_total,base_calculo_icms,aliquota_icms,valor_icms,"
                        "valor_icms_frete_rec_origem"),
                   {&orders}),
          invoiceItems(db, QStringLiteral("talmo_pec.item_nota_fiscal_produtor"),
                       cols("id_item_nota_fiscal_produtor,id_nota_fiscal_produtor,id_especie_gado,"
                            "quantidade,valor,base_calculo_icms,aliquota_icms,valor_icms"),
                       {&invoices})
    {
    }

    // The order of the steps matters: loadLines() supplies the lines and the starting keys, and
    // producers() fills the list that order() draws from. The date is read once, so a run that
    // crosses midnight still judges all its orders against the same day.
    void run()
    {
        loadLines();
        producers();
        const QDate today = db::clock::workstationNow().date();
        // About 200 orders a day on each active line, ending two days ahead.
        int active = 0;
        for (const Line& l : m_lines)
            active += l.ativa ? 1 : 0;
        // The number of days is rounded up. With 2 active lines and n = 1000, perDay is 400 and
        // days is 3; first is then today and the last day is today plus 2.
        const int perDay = 200 * std::max(1, active);
        const int days = std::max(1, (m_n + perDay - 1) / perDay);
        const QDate first = today.addDays(2 - days + 1);
        // One entry more than there are days, because trucks arrive on the eve of the slaughter:
        // entry 0 is the eve of the first day, and day d is found at d + 1.
        for (int d = 0; d < days + 1; ++d) {
            const QDate day = first.addDays(d - 1);
            m_dates.push_back(day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
        }
        for (int k = 0; k < m_n; ++k) {
            // Spreads the orders evenly and in date order. With n = 1000 and 3 days, orders 0 to
            // 333 fall on day 0, 334 to 666 on day 1 and the rest on day 2. The product is taken
            // in 64 bits because k times days can exceed an int; the result stays below days since
            // k is below n.
            const int d = int(qint64(k) * days / m_n);
            order(d + 1, first.addDays(d), today);
            if (m_progress && (k + 1) % 10000 == 0)
                m_progress(k + 1);
        }
        // Sends the last, incomplete batches. pens comes before lots in the list, but its flush
        // sends lots first as a parent.
        for (Bulk* b : {&orders, &orderItems, &weighings, &receipts, &receiptItems, &pens, &animalWeighings, &lots,
                        &invoices, &invoiceItems})
            b->flush();
        // Final report with the full count. When n is a multiple of 10000 the loop has already
        // reported the same number, so a listener must accept it twice.
        if (m_progress)
            m_progress(m_n);
    }

private:
    QSqlDatabase m_db;
    int m_n;
    std::function<void(int)> m_progress;
    std::mt19937 m_rng;
    // Members are constructed in this order, whatever the order in the constructor's list.
    Bulk orders, orderItems, weighings, receipts, receiptItems, pens, animalWeighings, lots, invoices, invoiceItems;
    std::vector<Line> m_lines;
    // Copies of the active entries of m_lines, so that a line can be drawn by index without
    // skipping inactive ones.
    std::vector<Line> m_activeLines;
    std::vector<QByteArray> m_dates; // ISO text of each day, index 0 = the day before the first
    // A generated producer with its single property. km1 and km2 are the paved distances to
    // companies 1 and 2, reused as the trip length of its trucks; foraEstado decides whether its
    // invoices are taxed and which operation code they bear.
    struct Producer {
        qint64 entidade;
        qint64 propriedade;
        int km1;
        int km2;
        bool foraEstado;
    };
    std::vector<Producer> m_producers;
    // Last key given out in each table. They are increased before use, and start from the highest
    // key already stored.
    qint64 idOrder = 0, idOrderItem = 0, idWeighing = 0, idReceipt = 0, idReceiptItem = 0, idPen = 0;
    qint64 idAnimalWeighing = 0, idLot = 0, idInvoice = 0, idInvoiceItem = 0;
    // Also increased before use, so the first invoice is 500001.
    int nextInvoiceNumber = 500000;
    static constexpr const char* gerente = "GERENTE";
    static constexpr const char* portaria = "PORTARIA";

    // Travel time as HH:MM.
    static QByteArray tempo(int minutes)
    {
        // 135 minutes give "02:15". The last digit can be taken from the total because 60 is a
        // multiple of 10. Two digits of hours are enough: the longest trip order() makes is 60 +
        // 200 + 59 = 319 minutes.
        const char t[5] = {char('0' + minutes / 600 % 10), char('0' + minutes / 60 % 10), ':',
                           char('0' + minutes % 60 / 10), char('0' + minutes % 10)};
        return QByteArray(t, 5);
    }

    // Both ends are included, and lo must not exceed hi.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    // One draw from 1 to 100, so 0 is never true and 100 always is.
    bool chance(int percent) { return pick(1, 100) <= percent; }

    void loadLines()
    {
        // The join leaves out lines whose company has no parameter row. Sorting by key keeps the
        // indexes drawn in order() tied to the same lines from one run to the next.
        db::Query q(m_db,
                    QStringLiteral("SELECT l.id_linha_producao, l.codigo_empresa, l.ativa, p.aprovacao_ordem_compra, "
                                   "l.pesagem_item_recebimento FROM talmo_pcp.linha_producao l "
                                   "JOIN talmo_pec.parametros p ON p.codigo_empresa = l.codigo_empresa "
                                   "WHERE l.tipo_processo = 'M' ORDER BY l.id_linha_producao"));
        q.exec();
        while (q.next()) {
            Line l{int(q.value(0).toLongLong()), int(q.value(1).toLongLong()), q.value(2).toLongLong() == 1,
                   q.value(3).toLongLong() == 1, q.value(4).toLongLong() == 1};
            m_lines.push_back(l);
            if (l.ativa)
                m_activeLines.push_back(l);
        }
        // order() draws an index from 0 to size - 1, which has no meaning for an empty list, so
        // the run stops here before writing anything of its own.
        if (m_activeLines.empty())
            throw db::Error(QStringLiteral("Nenhuma linha de produção ativa para gerar ordens de compra."));
        // Counting on from the stored maximum lets the generated rows join those of the demo
        // plant, or of an earlier run, without a key collision.
        idOrder = maxOf(m_db, QStringLiteral("talmo_pec.ordem_compra_gado"), QStringLiteral("id_ordem_compra_gado"));
        idOrderItem = maxOf(m_db, QStringLiteral("talmo_pec.item_ordem_compra_gado"),
                            QStringLiteral("id_item_ordem_compra_gado"));
        idWeighing = maxOf(m_db, QStringLiteral("talmo_pec.pesagem_gado"), QStringLiteral("id_pesagem_gado"));
        idReceipt = maxOf(m_db, QStringLiteral("talmo_pec.recebimento_gado"), QStringLiteral("id_recebimento_gado"));
        idReceiptItem = maxOf(m_db, QStringLiteral("talmo_pec.item_recebimento_gado"),
                              QStringLiteral("id_item_recebimento_gado"));
        idPen = maxOf(m_db, QStringLiteral("talmo_pec.lote_abate_curral"), QStringLiteral("id_lote_abate_curral"));
        idAnimalWeighing = maxOf(m_db, QStringLiteral("talmo_pec.lote_abate_pesagem"),
                                 QStringLiteral("id_lote_abate_pesagem"));
        idLot = maxOf(m_db, QStringLiteral("talmo_pec.lote_abate"), QStringLiteral("id_lote_abate"));
        idInvoice = maxOf(m_db, QStringLiteral("talmo_pec.nota_fiscal_produtor"),
                          QStringLiteral("id_nota_fiscal_produtor"));
        idInvoiceItem = maxOf(m_db, QStringLiteral("talmo_pec.item_nota_fiscal_produtor"),
                              QStringLiteral("id_item_nota_fiscal_produtor"));
    }

    // Producers with one property each, near one plant or the other.
    void producers()
    {
        // One producer for every 200 orders, with a floor of 200: up to 40000 orders share 200
        // producers, and 100000 orders get 500.
        const int count = std::max(200, m_n / 200);
        // The three starting points are read before the first insert below and then offset by i,
        // so entity, code and property advance together.
        const qint64 entity0 = maxOf(m_db, QStringLiteral("talmo_ven.entidade"), QStringLiteral("id_entidade"));
        const qint64 code0 = maxOf(m_db, QStringLiteral("talmo_ven.entidade"), QStringLiteral("codigo_entidade"));
        const qint64 prop0 = maxOf(m_db, QStringLiteral("talmo_pec.propriedade_rural"),
                                   QStringLiteral("id_propriedade_rural"));
        const QVariant tipo = db::selectValue(
            m_db,
            QStringLiteral("SELECT id_tipo_entidade FROM talmo_ven.tipo_entidade WHERE codigo_tipo_entidade = 5"));
        const QByteArray cep =
            db::selectValue(m_db, QStringLiteral("SELECT MIN(cep) FROM talmo_fin.cep")).toString().toUtf8();
        static const char* first[] = {"JOSÉ",  "JOÃO",  "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO",
                                      "PEDRO", "LUCAS", "MARIA",   "ANA",       "LUIZ",   "MARCOS"};
        static const char* last[] = {"DA SILVA", "DOS SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA",
                                     "ALVES",    "PEREIRA",    "LIMA",     "GOMES", "COSTA",     "RIBEIRO"};
        static const char* farm[] = {"FAZENDA SÃO JOSÉ",  "FAZENDA BELA VISTA", "FAZENDA SANTA RITA",
                                     "FAZENDA PRIMAVERA", "FAZENDA RECREIO",    "FAZENDA DO LAGO"};
        Bulk ent(m_db, QStringLiteral("talmo_ven.entidade"), cols("id_entidade,codigo_entidade,nome,cpf_cnpj,ativa"));
        // Both this table and the properties hang from the entity, and the distances hang from the
        // property, so flushing a child on the server sends its ancestors first.
        Bulk rel(m_db, QStringLiteral("talmo_ven.relacionamento_entidade"), cols("id_entidade,id_tipo_entidade"),
                 {&ent});
        Bulk prop(m_db, QStringLiteral("talmo_pec.propriedade_rural"),
                  cols("id_propriedade_rural,id_entidade,descricao,cep,inscricao_produtor,endereco,numero"), {&ent});
        Bulk dist(m_db, QStringLiteral("talmo_pec.propriedade_rural_distancia"),
                  cols("id_propriedade_rural,codigo_empresa,km_terra,km_asfalto"), {&prop});
        for (int i = 1; i <= count; ++i) {
            const qint64 e = entity0 + i;
            const qint64 p = prop0 + i;
            // The first name changes with each i and the last name every 12, which gives 144
            // pairs; the number at the end keeps names distinct beyond that. For i = 200 the
            // indexes are 8 and 200 / 12 % 12 = 4.
            const QString nome = QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromUtf8(first[i % 12]), QString::fromUtf8(last[(i / 12) % 12]))
                                     .arg(i);
            ent.add({e, code0 + i, nome.toUtf8(), QByteArray::number(10000000000LL + i), 1});
            // Without a type of code 5 the lookup gives no valid value, and the producers are left
            // without a relationship row.
            if (tipo.isValid())
                rel.add({e, qint64(tipo.toLongLong())});
            prop.add({p, e, QStringLiteral("%1 %2").arg(QString::fromUtf8(farm[i % 6])).arg(i).toUtf8(), cep,
                      QByteArray::number(280000000 + i),
                      QStringLiteral("RODOVIA ESTADUAL, KM %1").arg(i % 400).toUtf8(), "S/N"});
            // Braced initialization evaluates from left to right, so the three draws happen in a
            // fixed order and the sequence stays reproducible.
            Producer pr{e, p, pick(20, 400), pick(20, 400), chance(20)};
            // One distance row for each of companies 1 and 2. The paved part is the value kept in
            // the producer, so receipts agree with the registered distance; the unpaved part is
            // not used again.
            dist.add({p, 1, pick(5, 60), pr.km1});
            dist.add({p, 2, pick(5, 60), pr.km2});
            m_producers.push_back(pr);
        }
        // These tables are local to the function, and a Bulk does not send its waiting rows when
        // destroyed, so all four are flushed before they go out of scope.
        ent.flush();
        rel.flush();
        prop.flush();
        dist.flush();
    }

    QByteArray at(int dayIndex, int hour, int minute) const
    {
        // Appends a time to the text of the day, such as " 17:30:00". Hour and minute must have at
        // most two digits, as each digit is computed separately.
        const char t[9] = {' ',
                           char('0' + hour / 10),
                           char('0' + hour % 10),
                           ':',
                           char('0' + minute / 10),
                           char('0' + minute % 10),
                           ':',
                           '0',
                           '0'};
        // A negative index is pulled up to the oldest day held. Events placed many days before an
        // order near the start of the period therefore land on entry 0: for dayIndex 3, the
        // closing at 3 - 11 = -8 does.
        QByteArray r = m_dates[size_t(std::max(0, dayIndex))];
        r.append(t, 9);
        return r;
    }

    // Writes one order and, when animals have arrived, its lot, trucks, receipts, pens and
    // invoice. dayIndex points into m_dates at the slaughter day and is at least 1, so the eve at
    // dayIndex - 1 exists; day is the same date, used to compare with today.
    void order(int dayIndex, const QDate& day, const QDate& today)
    {
        // About one order in a hundred goes to an inactive line, and then to the first of them.
        // The size test comes first: it guarantees that the search below finds a line, and no
        // number is drawn when all the lines are active.
        const bool inactive = m_lines.size() > m_activeLines.size() && chance(1);
        const Line& line = inactive
            ? *std::find_if(m_lines.begin(), m_lines.end(), [](const Line& l) { return !l.ativa; })
            : m_activeLines[size_t(pick(0, int(m_activeLines.size()) - 1))];
        const Producer& pr = m_producers[size_t(pick(0, int(m_producers.size()) - 1))];
        // An order for today counts as not yet past.
        const bool past = day < today;
        const char* sit;
        // Past orders are finished one way or the other: 96% received, the rest "CA".
        if (past)
            sit = chance(96) ? "RE" : "CA";
        else {
            // For today and later, 70% get the final state their company uses, 10% are already
            // received, 10% get the other of "AP" and "FE", and 10% stay "AB". With aprova set, a
            // draw of 60 gives "AP", 75 "RE", 85 "FE" and 95 "AB".
            const int r = pick(1, 100);
            sit = r <= 70 ? (line.aprova ? "AP" : "FE") : r <= 80 ? "RE" : r <= 90 ? (line.aprova ? "FE" : "AP") : "AB";
        }
        const qint64 id = ++idOrder;
        const QByteArray& dia = m_dates[size_t(dayIndex)];
        const int km = line.empresa == 1 ? pr.km1 : pr.km2;
        // Items: one to three species, 10 to 40 head each.
        int especies[3];
        int qtd[3];
        // The second draw is made when the first fails: 45% have one item, 70% of the remaining
        // 55% (38.5%) have two, and 16.5% have three.
        const int nItems = pick(1, 100) <= 45 ? 1 : pick(1, 100) <= 70 ? 2 : 3;
        qint64 total = 0;
        int head = 0;
        for (int i = 0; i < nItems; ++i) {
            // The first item is species 1 or 2, the others 3 to 5. The second and third are drawn
            // independently and may coincide, which is why the code below follows items by
            // position and not by species.
            especies[i] = i == 0 ? pick(1, 2) : pick(3, 5);
            qtd[i] = pick(10, 40);
            // In hundredths: 20 head of species 1 add 525000 * 20 = 10500000, written as
            // "105000.00".
            total += kPrice[especies[i]] * qtd[i];
            head += qtd[i];
        }
        // States are compared by content, as equal literals need not share an address. "AP", "FE"
        // and "RE" count as closed; "AP" and "RE" also carry an approval, whatever the line's
        // aprova says.
        const bool closed = qstrcmp(sit, "AB") != 0 && qstrcmp(sit, "CA") != 0;
        const bool approved = qstrcmp(sit, "AP") == 0 || qstrcmp(sit, "RE") == 0;
        const int carrier = pick(1, 2);
        // The dates count back from the slaughter: purchase 12 days before, closing 11, approval
        // 10, with early ones held at the oldest day. Closing and approval fields are NULL
        // together with their users when the state does not call for them.
        orders.add({id,
                    line.empresa,
                    line.id,
                    dia,
                    m_dates[size_t(std::max(0, dayIndex - 12))],
                    gerente,
                    pick(0, 1) ? 201 : 202,
                    pr.entidade,
                    pr.propriedade,
                    cents(total),
                    sit,
                    closed ? Lit(gerente) : Lit(nullptr),
                    closed ? Lit(at(dayIndex - 11, 17, 30)) : Lit(nullptr),
                    approved ? Lit(at(dayIndex - 10, 9, 15)) : Lit(nullptr),
                    approved ? Lit(gerente) : Lit(nullptr),
                    1,
                    carrier,
                    0,
                    line.empresa == 1 ? 1 : 0,
                    1});
        for (int i = 0; i < nItems; ++i)
            orderItems.add({++idOrderItem, id, especies[i], qtd[i]});

        const bool received = qstrcmp(sit, "RE") == 0;
        // An order of today or later that is closed but not received has a 15% chance of a truck
        // already in. Its receipt stays open and gets no lot; being the single truck, it carries
        // all the ordered head.
        const bool partial = !received && !past && closed && chance(15);
        if (!received && !partial)
            return;

        // Lot of a received order; trucks of about 30 head.
        qint64 lote = 0;
        // lote stays 0 for an order without a lot, and the pens below turn that 0 into NULL. The
        // lot's closing date and user are filled for past days alone.
        if (received) {
            lote = ++idLot;
            lots.add({lote, id, dia, int(id % 100), int(id % 100000), 1, "C", line.empresa == 1 ? 1 : 0, 0,
                      past ? Lit(at(dayIndex - 1, 20, 0)) : Lit(nullptr), past ? Lit(gerente) : Lit(nullptr), 1});
        }
        // Up to 40 head go in one truck, 41 to 75 in two, and the maximum of 120 head in (120 +
        // 29) / 35 = 4.
        const int trucks = partial ? 1 : std::max(1, (head + 29) / 35);
        // Head still to be loaded, by item. Positions beyond nItems are set to 0 without reading
        // qtd, which has no value there.
        int left[3] = {qtd[0], nItems > 1 ? qtd[1] : 0, nItems > 2 ? qtd[2] : 0};
        for (int t = 0; t < trucks; ++t) {
            const bool last = t == trucks - 1;
            int cabecas = 0;
            int parte[3] = {0, 0, 0};
            for (int i = 0; i < nItems; ++i) {
                // Each truck takes an equal share of what is left and the last one takes the
                // remainder, so the receipts add up to the order: 40 head in 3 trucks travel as
                // 13, 13 and 14.
                parte[i] = last ? left[i] : left[i] / (trucks - t);
                left[i] -= parte[i];
                cabecas += parte[i];
            }
            // Guards against a receipt without animals, and comes before any key is taken. At the
            // present ranges, at least 10 head per item and at most 4 trucks, no share falls to
            // zero.
            if (cabecas == 0)
                continue;
            const int hour = pick(4, 20);
            // An hour, plus half a minute per kilometre, plus up to 59 minutes: 200 km and a draw
            // of 35 give 195 minutes, or "03:15".
            const int viagem = 60 + km / 2 + pick(0, 59);
            // Departure goes back by whole hours and stops at midnight, so it stays on the arrival
            // day: 195 minutes before a 10:10 arrival is recorded as 07:10.
            const int embHour = std::max(0, hour - viagem / 60);
            const QByteArray chegada = at(dayIndex - 1, hour, 10);
            const QByteArray embarque = at(dayIndex - 1, embHour, 10);
            const int tara = pick(11000, 20000);
            // One average weight per head is drawn for the truck. The gross weight is stored as
            // tara plus this value, so the three weights of the weighing agree.
            const int liquido = cabecas * pick(440, 520);
            // The number serves both as the vehicle code and as the index of its plate and state,
            // which keeps the three consistent. Company 1 uses 1 and 2, others 3 or 5; entry 0 is
            // a filler.
            const int veiculo = line.empresa == 1 ? pick(1, 2) : (chance(70) ? 3 : 5);
            static const char* placas[] = {"", "HRT 4B21", "NRX 7C45", "KGB 2E90", "OOK 3A11", "MTS 5F67"};
            static const char* ufs[] = {"", "MS", "MS", "GO", "GO", "MT"};
            const int motorista = pick(1, 2);
            const char* nomeMotorista = motorista == 1 ? "SEBASTIÃO OLIVEIRA" : "MARCOS ANTÔNIO DIAS";
            const qint64 w = ++idWeighing;
            weighings.add({w, id, pr.propriedade, chegada, placas[veiculo], ufs[veiculo], km, embarque, chegada,
                           nomeMotorista, cabecas, tara + liquido, chegada, tara, chegada, liquido, portaria});
            const qint64 r = ++idReceipt;
            // Points to the weighing just added, whose times, driver and plate it repeats. The
            // closing date and user are filled for a received order and NULL for one with its
            // receipt still open.
            receipts.add({r,
                          id,
                          portaria,
                          dia,
                          pr.propriedade,
                          pr.entidade,
                          0,
                          w,
                          tempo(viagem),
                          "CA",
                          carrier,
                          km,
                          0,
                          embarque,
                          chegada,
                          nomeMotorista,
                          motorista,
                          placas[veiculo],
                          ufs[veiculo],
                          veiculo == 3 ? 3 : 1,
                          veiculo,
                          received ? Lit(at(dayIndex - 1, 21, 0)) : Lit(nullptr),
                          received ? Lit(gerente) : Lit(nullptr),
                          cabecas});
            for (int i = 0; i < nItems; ++i) {
                if (parte[i] == 0)
                    continue;
                const qint64 item = ++idReceiptItem;
                const int curral = pick(1, 40);
                // In about 3% of the items one animal is recorded as dead. It is taken out of the
                // pen's quantity and put in its own column, so the two add up to the receipt item.
                const int mortos = chance(3) ? 1 : 0;
                receiptItems.add({item, r, especies[i], parte[i], pick(1, 5)});
                pens.add({++idPen, item, lote ? Lit(lote) : Lit(nullptr), curral, parte[i] - mortos, mortos, 0, 0,
                          line.empresa == 1 ? 1 : 0, "C"});
                if (line.pesaAnimais) {
                    // Animals are weighed in groups of up to 20, so 33 head give one row of 20 and
                    // one of 13. The weight is drawn per head in hundredths, 440.00 to 520.00,
                    // independently of the truck's net weight, so the two totals differ.
                    for (int q = parte[i]; q > 0; q -= 20) {
                        const int grupo = std::min(q, 20);
                        animalWeighings.add({++idAnimalWeighing, item, curral, grupo,
                                             cents(qint64(grupo) * pick(44000, 52000)), 0, 0, "V",
                                             m_dates[size_t(std::max(0, dayIndex - 1))], portaria});
                    }
                }
            }
        }
        // The producer's invoice for the whole order, ICMS at 12% when taxed.
        const bool taxed = !pr.foraEstado;
        // The totals of the invoice are summed item by item with the formula used for its item
        // rows below, so header and items match. Ten head of species 1 are worth 5250000 and add
        // 630000, or "6300.00", of tax. An untaxed invoice keeps both at zero.
        qint64 base = 0, icms = 0;
        const qint64 nf = ++idInvoice;
        for (int i = 0; i < nItems; ++i) {
            const qint64 valor = kPrice[especies[i]] * qtd[i];
            if (taxed) {
                base += valor;
                icms += valor * 12 / 100;
            }
        }
        invoices.add({nf, id, pr.entidade, pr.propriedade, pr.foraEstado ? 2101 : 1101, ++nextInvoiceNumber, "1", 4,
                      "NFP", at(dayIndex - 1, 8, 0), at(dayIndex - 1, 11, 0), cents(total), cents(base),
                      taxed ? "12" : "0", cents(icms), "0"});
        for (int i = 0; i < nItems; ++i) {
            const qint64 valor = kPrice[especies[i]] * qtd[i];
            invoiceItems.add({++idInvoiceItem, nf, especies[i], qtd[i], cents(valor), cents(taxed ? valor : 0),
                              taxed ? "12" : "0", cents(taxed ? valor * 12 / 100 : 0)});
        }
    }
};

// On the server every generated row would run one check per foreign key of
// its table (seven for an order), most of the time of a large plant. The
// keys of the tables written here are dropped while the rows go in and added
// back afterwards, in the same transaction, when the server checks every row
// against its parent in one pass: the rows are proven all the same.
struct SuspendedKey {
    // A foreign key as the server describes it. The definition is the clause that follows the
    // constraint's name, ready to be used in ADD CONSTRAINT.
    QString table, name, definition;
};

// Drops the keys and returns what restoreForeignKeys() needs to put them back. On the embedded
// database the list is empty, which makes the later restore do nothing.
std::vector<SuspendedKey> suspendForeignKeys(QSqlDatabase db)
{
    std::vector<SuspendedKey> keys;
    if (db::isSqlite(db))
        return keys;
    // The tables written by Generator, the producers' four included. A table added there should be
    // added here too, or its keys go on being checked row by row.
    static const char* const tables[] = {"talmo_ven.entidade",
                                         "talmo_ven.relacionamento_entidade",
                                         "talmo_pec.propriedade_rural",
                                         "talmo_pec.propriedade_rural_distancia",
                                         "talmo_pec.ordem_compra_gado",
                                         "talmo_pec.item_ordem_compra_gado",
                                         "talmo_pec.pesagem_gado",
                                         "talmo_pec.recebimento_gado",
                                         "talmo_pec.item_recebimento_gado",
                                         "talmo_pec.lote_abate_curral",
                                         "talmo_pec.lote_abate_pesagem",
                                         "talmo_pec.lote_abate",
                                         "talmo_pec.nota_fiscal_produtor",
                                         "talmo_pec.item_nota_fiscal_produtor"};
    QStringList names;
    for (const char* t : tables)
        names << QStringLiteral("'%1'::regclass").arg(QLatin1String(t));
    // conrelid is the table that holds the key, so keys of other tables pointing to these stay in
    // force. The cast to regclass fails for a table that does not exist. All the definitions are
    // read before the first one is dropped.
    db::Query q(db,
                QStringLiteral("SELECT conrelid::regclass::text, conname, pg_get_constraintdef(oid) FROM pg_constraint "
                               "WHERE contype = 'f' AND conrelid IN (%1) ORDER BY conrelid::regclass::text, conname")
                    .arg(names.join(QLatin1Char(','))));
    q.exec();
    while (q.next())
        keys.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    // Checks still waiting for the commit (of the demo plant's rows) are run
    // now: a table with waiting checks cannot be altered.
    db::execute(db, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
    // PostgreSQL undoes schema changes on rollback, so a failure between here and the restore
    // brings the keys back with the rest of the transaction.
    for (const SuspendedKey& k : keys)
        db::execute(db, QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(k.table, k.name));
    return keys;
}

// Must run after the last flush and before the commit. Adding a key checks the rows already in the
// table, so one without its parent makes this throw and the commit is not reached.
void restoreForeignKeys(QSqlDatabase db, const std::vector<SuspendedKey>& keys)
{
    for (const SuspendedKey& k : keys)
        db::execute(db, QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3").arg(k.table, k.name, k.definition));
}

} // namespace

// Adds n purchase orders, loading the demo plant first if there is no company yet. With n = 0 just
// the plant and the sequences are seen to. progress may be empty.
void generate(QSqlDatabase db, int n, const std::function<void(int)>& progress)
{
    if (n < 0)
        throw db::Error(QStringLiteral("Número de ordens de compra inválido: %1").arg(n));
    // The embedded database does not look up every generated key in its
    // parent (they are made consistent here, and the server, which keeps
    // checking them, proves it), and keeps the growing file in a larger page
    // cache. Both settings only take effect outside a transaction.
    struct EmbeddedBulkMode {
        QSqlDatabase db;
        // Set once both settings have been changed, so the destructor does not touch a connection
        // that was left as it was.
        bool on = false;
        QVariant cache;
        explicit EmbeddedBulkMode(QSqlDatabase d) : db(d)
        {
            // Inside a caller's transaction SQLite would ignore the foreign key setting, so the
            // mode is not entered at all.
            if (!db::engine(db).embedded() || db::inTransaction(db))
                return;
            cache = db::selectValue(db, QStringLiteral("PRAGMA talmo_pec.cache_size"));
            db::execute(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
            // A negative cache size is in KiB, so this is 512 MiB. The earlier value was read
            // above so that it can be put back.
            db::execute(db, QStringLiteral("PRAGMA talmo_pec.cache_size = -524288"));
            on = true;
        }
        ~EmbeddedBulkMode()
        {
            if (!on)
                return;
            // An exception leaving a destructor would end the program, above all while another one
            // is unwinding, so a failure to put the settings back is swallowed.
            try {
                db::execute(db, QStringLiteral("PRAGMA talmo_pec.cache_size = %1").arg(cache.toLongLong()));
                db::execute(db, QStringLiteral("PRAGMA foreign_keys = ON"));
            } catch (...) {
            }
        }
    } bulkMode(db);
    // Declared after bulkMode, hence destroyed before it: the transaction is over by the time the
    // settings are put back, on success and on an exception alike.
    db::Transaction tx(db);
    if (!db::exists(db, QStringLiteral("SELECT 1 FROM talmo_fis.empresa")))
        loadDemo(db);
    if (n > 0) {
        // Comes after the demo plant is loaded, whose waiting checks it has to settle, and before
        // the generator writes its first row.
        const std::vector<SuspendedKey> keys = suspendForeignKeys(db);
        Generator g(db, n, progress);
        g.run();
        restoreForeignKeys(db, keys);
    }
    // The rows were inserted with explicit keys, so the sequences are moved past them after the
    // last insert and within the same transaction.
    syncSequences(db);
    tx.commit();
}

} // namespace schema
