// How long saving one receipt takes with everything the module runs around
// it (the order screen's new-receipt defaults and save checks, the receipt's
// own weighing row, five items through the items query with their species
// check, ten pen rows), against the same statements run bare: prepared,
// bound and executed by plain Qt in one transaction.
//
//   bench_receipt_save DATABASE [rounds]
//
// DATABASE is an embedded database folder or a postgresql:// URL of a plant
// made by "talmo-db create ... --generate N". The program adds one order due
// tomorrow on the first production line (two species ordered), saves
// receipts on it, and removes it all again. Printed are the medians of the
// thread's CPU time and of the wall time, and
//   module save / bare statements   (goal <= 1.5)
// and, where the database has the module's settings tables, the module save
// with its weighing's two evidence rows, plain and chained with the plant
// key (a key of its own in a temporary folder unless TALMO_CHAVE_EVIDENCIA
// names one; the rows go on a workstation of their own, BENCH-RECEBIMENTO,
// removed at the end):
//   chained / plain                 (goal <= 1.10)
#include "bench/measure.h"
#include "bench/plain.h"
#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "db/routines/cadeiaevidencia.h"
#include "receiving/evidenciapesagem.h"
#include "db/routines/routines.h"
#include "receiving/itensrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Both save paths run this same text, so the pen rows cost alike on each side. The quantity is
// fixed at 2, so two rows cover an item of 4 head; five items give ten rows.
const QString kPen = QStringLiteral(
    "INSERT INTO talmo_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, numero_curral, quantidade, "
    "quantidade_morto, quantidade_rejeitado, quantidade_emergencia) VALUES (:ID_CURRAL, :ID_ITEM, :CURRAL, 2, 0, 0, 0)");

// The order the receipts are saved on, with the vehicle and driver they name. An ordem of 0 means
// there is nothing to remove. limpa() deletes the receipts and keeps the order for further rounds,
// and remove() takes the order away as well.
struct Plantao {
    QSqlDatabase db;
    qint64 ordem = 0;
    QVariant veiculoPlaca, veiculoUf, motorista;

    // Makes the order by copying an existing one of the company, then looks up a vehicle and a
    // driver for the receipts. The order number goes into the member before any insert, so
    // remove() knows what to delete even if a later statement throws.
    void cria(int empresa, const QVariant& linha, const QDate& abate)
    {
        // The gap of 1000 keeps the new number clear of the existing ones: with a highest order of
        // 5200 this gives 6200.
        ordem = db::toInt64(db::selectValue(
                    db, QStringLiteral("SELECT MAX(id_ordem_compra_gado) FROM talmo_pec.ordem_compra_gado")))
            + 1000;
        // The order and its two species rows are committed together; the vehicle and driver
        // lookups that follow only read.
        db::Transaction tx(db);
        // Owner, property and purchase date come from the company's lowest-numbered order whose
        // owner is active and whose property belongs to that owner, because a save looks both of
        // these up. If no order qualifies, the SELECT yields nothing and no row is inserted.
        db::execute(
            db,
            QStringLiteral(
                "INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
                "data_abate, data_compra, situacao, id_entidade_acessor, id_entidade_proprietario, "
                "id_propriedade_rural, usuario, peso_morto) SELECT :id, o.codigo_empresa, :linha, :abate, "
                "o.data_compra, 'AP', o.id_entidade_acessor, o.id_entidade_proprietario, o.id_propriedade_rural, "
                "o.usuario, 0 FROM talmo_pec.ordem_compra_gado o JOIN talmo_ven.entidade e ON "
                "e.id_entidade = o.id_entidade_proprietario JOIN talmo_pec.propriedade_rural p ON "
                "p.id_propriedade_rural = o.id_propriedade_rural AND p.id_entidade = e.id_entidade "
                "WHERE o.codigo_empresa = :empresa AND e.ativa = 1 ORDER BY o.id_ordem_compra_gado LIMIT 1"),
            {{QStringLiteral("id"), ordem},
             {QStringLiteral("linha"), linha},
             {QStringLiteral("abate"), abate},
             {QStringLiteral("empresa"), empresa}});
        // Order 6200 gets item ids 62001 and 62002, for species 1 and 2, the same two species the
        // receipts use. The INSERT names no columns, so it depends on the table having these four
        // in this order.
        for (int e = 1; e <= 2; ++e)
            db::execute(
                db, QStringLiteral("INSERT INTO talmo_pec.item_ordem_compra_gado VALUES (:id, :o, :e, 50)"),
                {{QStringLiteral("id"), ordem * 10 + e}, {QStringLiteral("o"), ordem}, {QStringLiteral("e"), e}});
        tx.commit();
        // The lowest equipment code among active vehicles with a reception stamp is taken. If
        // there is none, plate and state stay null.
        db::Query v(db,
                    QStringLiteral(
                        "SELECT numero_placa, uf_placa FROM talmo_fro.equipamento WHERE carimbo_recepcao IS NOT NULL "
                        "AND ativo_inativo = 'A' ORDER BY codigo_equipamento"));
        v.exec();
        if (v.next()) {
            veiculoPlaca = v.value(0);
            veiculoUf = v.value(1);
        }
        // The driver must be an employee whose entity is active, since the save reads that flag
        // for the driver as well as for the owner.
        motorista = db::selectValue(
            db,
            QStringLiteral("SELECT MIN(f.codigo_funcionario) FROM talmo_rh.funcionario f JOIN "
                           "talmo_ven.entidade e ON e.id_entidade = f.id_entidade WHERE e.ativa = 1"));
    }

    // Deletes children before parents: pens, items, receipts, then weighings. The receipts hold
    // the weighing's code, so the weighings go last. Everything is found through the order number,
    // so rows of the module save and of the bare save are removed alike.
    void limpa()
    {
        const db::Params p{{QStringLiteral("o"), ordem}};
        db::Transaction tx(db);
        // The pens carry no order number, so they are reached through item and receipt. This works
        // only while those rows still exist, which is why the pens are deleted first.
        const QString itens = QStringLiteral(
            "(SELECT i.id_item_recebimento_gado FROM talmo_pec.item_recebimento_gado i JOIN "
            "talmo_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado "
            "WHERE r.id_ordem_compra_gado = :o)");
        db::execute(
            db, QStringLiteral("DELETE FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado IN ") + itens,
            p);
        db::execute(db,
                    QStringLiteral("DELETE FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado IN ")
                        + itens,
                    p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o"), p);
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.pesagem_gado WHERE id_ordem_compra_gado = :o"), p);
        tx.commit();
    }

    // Does nothing when no order was made. The number is reset only after the last delete, so a
    // second call has no effect, while a call that threw can still be repeated.
    void remove()
    {
        if (!ordem)
            return;
        limpa();
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = :o"),
                    {{QStringLiteral("o"), ordem}});
        db::execute(db, QStringLiteral("DELETE FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o"),
                    {{QStringLiteral("o"), ordem}});
        ordem = 0;
    }
};

} // namespace

// Returns 0 when the measurement ran, 1 when it failed and 2 when the arguments or the database
// were not accepted. A missed goal is printed but does not change the status.
int main(int argc, char** argv)
{
    bench::ambiente();
    // Declared in main so that the folder lasts for the whole run; QTemporaryDir deletes it on
    // destruction.
    QTemporaryDir pastaChave;
    bench::chaveDoEnsaio(pastaChave);
    QApplication app(argc, argv);
    const QString conn = QStringLiteral("bench_receipt_save");
    const QStringList args = app.arguments();
    QSqlDatabase db;
    const auto rodadas = bench::abreEnsaio(args, conn, db);
    if (!rodadas)
        return 2;
    const int rounds = *rodadas;
    // Lives outside the try block so that the cleanup at the end can reach it after a failure too.
    Plantao p{db, 0, {}, {}, {}};
    int status = 0;
    try {
        TF_RecebimentoGado lista;
        int empresa = 0;
        TF_RecebimentoGadoDetalhe* d = bench::ordemNaLista(lista, p, p.ordem, empresa);
        // Boarding at 08:00 and arrival at 10:30 are two and a half hours apart, which agrees with
        // the travel time of 02:30 given in both saves.
        const QDateTime embarque(lista.DataAbate(), QTime(8, 0));
        const QDateTime chegada(lista.DataAbate(), QTime(10, 30));

        bench::Series modulo, puro, simples, encadeada;
        // The presence of this column decides whether the evidence part is measured at all;
        // without it simples and encadeada stay empty.
        const bool temConfiguracao = db::engine(db).hasColumn(db, QStringLiteral("talmo_pec.configuracao_empresa"),
                                                              QStringLiteral("evidencia_encadeada"));
        // Read before liga() first runs, so a settings row that was there already is told apart
        // from one made here and is not deleted.
        const bool tinhaConfiguracao = temConfiguracao
            && db::exists(db, QStringLiteral("SELECT 1 FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"),
                          {{QStringLiteral("e"), empresa}});
        // Sets the company's chaining flag: 1 for chained, 0 for plain. Where the company had no
        // settings row, each call deletes the one made earlier and inserts a new one, and a
        // negative value stops after the delete, leaving the table without a row as it was found.
        const auto liga = [&](int valor) {
            if (!tinhaConfiguracao)
                db::execute(db, QStringLiteral("DELETE FROM talmo_pec.configuracao_empresa WHERE codigo_empresa = :e"),
                            {{QStringLiteral("e"), empresa}});
            if (valor < 0 && tinhaConfiguracao)
                valor = 0;
            if (valor < 0)
                return;
            if (!tinhaConfiguracao)
                db::execute(db,
                            QStringLiteral("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa) VALUES (:e)"),
                            {{QStringLiteral("e"), empresa}});
            db::execute(
                db,
                QStringLiteral(
                    "UPDATE talmo_pec.configuracao_empresa SET evidencia_encadeada = :v WHERE codigo_empresa = :e"),
                {{QStringLiteral("v"), valor}, {QStringLiteral("e"), empresa}});
        };
        // Carries an error out of the timer callback, since an exception must not pass through
        // Qt's event loop. It is thrown again once MostraOrdem() has returned.
        QString falha;
        // Queued before the screen is shown, so the measurement runs from the event loop while the
        // order is open. Having d as context ties the call to the form's lifetime. The captured
        // locals stay valid because main is still inside MostraOrdem() at that time.
        QTimer::singleShot(0, d, [&] {
            try {
                ItensRecebimento itens(d->Ordem(), d);
                Dataset& r = *d->Ordem().Q_Recebimento();
                Dataset& item = *itens.Q_Item();
                // With the parameter at 0 the receipt makes its own weighing row. Both saves
                // follow this one flag, so they write the same set of rows.
                const bool pesagemPropria = d->Ordem().Parametro("pesagem_recebimento") == 0;
                // One save through the module's datasets, in the order receipt, items, pens,
                // because each level needs the key of the one above it. It is all one transaction,
                // as in salvaPuro, so both sides pay for the same kind of commit.
                const auto salvaModulo = [&] {
                    db::Transaction tx(db);
                    // Insert() comes before the assignments below so that these values land on top
                    // of the new receipt's defaults.
                    r.Insert();
                    const auto poe = [&](const char* c, const QVariant& v) {
                        r.FieldByName(QString::fromUtf8(c)).setValue(v);
                    };
                    poe("KM Recebimento", 185);
                    poe("Data Embarque", embarque);
                    poe("Chegada", chegada);
                    poe("Placa", p.veiculoPlaca);
                    poe("UF Placa", p.veiculoUf);
                    poe("CODIGO_MOTORISTA", p.motorista);
                    poe("Motorista", QStringLiteral("MOTORISTA"));
                    poe("TEMPO_VIAGEM", QStringLiteral("02:30"));
                    if (pesagemPropria) {
                        // The weighing takes the code that the new receipt already holds at this
                        // point, before it is posted; that shared code is what links the two rows.
                        d->Ordem().Q_Pesagem()->Insert();
                        d->Ordem()
                            .Q_Pesagem()
                            ->FieldByName(QStringLiteral("ID_PESAGEM_GADO"))
                            .setValue(r.FieldByName(QStringLiteral("Código Pesagem Gado")).Value());
                    }
                    // The receipt is applied before the items are opened, because the items refer
                    // to it.
                    r.Post();
                    r.ApplyUpdates();
                    itens.AbreItens();
                    for (int i = 0; i < 5; ++i) {
                        item.Append();
                        // For i from 0 to 4 this gives species 1, 2, 1, 2, 1. Both are on the
                        // order, so the species check finds its row each time.
                        item.FieldByName(QStringLiteral("Código Espécie")).setValue(1 + i % 2);
                        item.FieldByName(QStringLiteral("Quantidade")).setValue(4);
                        item.Post();
                    }
                    // The five items are posted one by one but applied in a single call, and
                    // before the pens, whose rows name the item ids.
                    item.ApplyUpdates();
                    int curral = 0;
                    // Pen numbers run on across the items: the first gets 1 and 2, the fifth 9 and
                    // 10.
                    for (item.First(); !item.Eof(); item.Next())
                        for (int k = 0; k < 2; ++k)
                            db::execute(db, kPen,
                                        {{QStringLiteral("ID_CURRAL"),
                                          ProximoSequencial(QStringLiteral("talmo_pec.sq_lote_abate_curral"))},
                                         {QStringLiteral("ID_ITEM"),
                                          item.FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).Value()},
                                         {QStringLiteral("CURRAL"), ++curral}});
                    tx.commit();
                };
                // The same statements, each prepared and run once by plain Qt.
                const auto salvaPuro = [&] {
                    db::Transaction tx(db);
                    // A QSqlDatabase copy is a handle to the same connection, so the bare
                    // statements run inside the transaction opened above.
                    const QSqlDatabase b = db;
                    // One set of values grows as the reads go on, so the order of the statements
                    // matters: later ones use what earlier ones returned.
                    QHash<QString, QVariant> v;
                    const qint64 recebimento = ProximoSequencial(QStringLiteral("talmo_pec.sq_recebimento_gado"));
                    const qint64 pesagem = ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_PESAGEM_GADO"));
                    v[QStringLiteral("ID_ORDEM_COMPRA_GADO")] = p.ordem;
                    bench::bare(b, recebimento_sql::kUltimaAssinatura, v);
                    // The row is used by position below: 0 is the owner's entity, 1 the property,
                    // 2 the owner's entity code. Taking front() relies on the order existing,
                    // which cria() arranged.
                    const QVariantList ordem =
                        bench::bare(b,
                                    QStringLiteral("SELECT o.id_entidade_proprietario, o.id_propriedade_rural, "
                                                   "e.codigo_entidade FROM talmo_pec.ordem_compra_gado o JOIN "
                                                   "talmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario "
                                                   "WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
                                    v)
                            .front();
                    v[QStringLiteral("CODIGO_PECUARISTA")] = ordem[2];
                    v[QStringLiteral("ID_PROPRIEDADE_RURAL")] = ordem[1];
                    v[QStringLiteral("ID_ENTIDADE")] = ordem[0];
                    v[QStringLiteral("PLACA")] = p.veiculoPlaca;
                    v[QStringLiteral("UF_PLACA")] = p.veiculoUf;
                    bench::bare(b, recebimento_sql::kPropriedadeDoPecuarista, v);
                    bench::bare(b, recebimento_sql::kCidadePropriedade, v);
                    bench::bare(
                        b, QStringLiteral("SELECT ativa FROM talmo_ven.entidade WHERE id_entidade = :ID_ENTIDADE"), v);
                    v[QStringLiteral("CODIGO_FUNCIONARIO")] = p.motorista;
                    const QVariant entidadeMotorista =
                        bench::bare(
                            b,
                            QStringLiteral("SELECT id_entidade FROM talmo_rh.funcionario WHERE codigo_funcionario = "
                                           ":CODIGO_FUNCIONARIO"),
                            v)
                            .front()
                            .front();
                    // The same name now holds the driver's entity instead of the owner's, so the
                    // owner's query must already have run. The receipt's owner is not affected, as
                    // it is taken from ordem[0].
                    v[QStringLiteral("ID_ENTIDADE")] = entidadeMotorista;
                    bench::bare(
                        b, QStringLiteral("SELECT ativa FROM talmo_ven.entidade WHERE id_entidade = :ID_ENTIDADE"), v);
                    bench::bare(b, recebimento_sql::kVeiculo, v);
                    QHash<QString, QVariant> w{{QStringLiteral("ID_PESAGEM_GADO"), pesagem},
                                               {QStringLiteral("ID_ORDEM_COMPRA_GADO"), p.ordem},
                                               {QStringLiteral("PESO_BRUTO"), 0},
                                               {QStringLiteral("PESO_LÍQUIDO"), 0},
                                               {QStringLiteral("TARA"), 0},
                                               {QStringLiteral("PLACA"), p.veiculoPlaca},
                                               {QStringLiteral("UF_PLACA"), p.veiculoUf},
                                               {QStringLiteral("KM_RODADO"), 185}};
                    // The weighing is written before the receipt that carries its code.
                    if (pesagemPropria)
                        bench::bare(b, recebimento_sql::kPesagemInsert, w);
                    // The travel time, distance, times, plate and driver are those the module save
                    // assigns, so the two receipts compare like for like.
                    QHash<QString, QVariant> rv{{QStringLiteral("NÚMERO_RECEBIMENTO"), recebimento},
                                                {QStringLiteral("CONFERENTE"), QStringLiteral("BENCH")},
                                                {QStringLiteral("DATA_EMISSÃO"), lista.DataAbate()},
                                                {QStringLiteral("NÚMERO_ORDEM"), p.ordem},
                                                {QStringLiteral("CÓDIGO_PROPRIEDADE_RURAL"), ordem[1]},
                                                {QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), ordem[0]},
                                                {QStringLiteral("CÓDIGO_PESAGEM_GADO"), pesagem},
                                                {QStringLiteral("TEMPO_VIAGEM"), QStringLiteral("02:30")},
                                                {QStringLiteral("MEIO_TRANSPORTE"), QStringLiteral("CA")},
                                                {QStringLiteral("PECUARISTA_PRINCIPAL"), 0},
                                                {QStringLiteral("DATA_EMBARQUE"), embarque},
                                                {QStringLiteral("MOTORISTA"), QStringLiteral("MOTORISTA")},
                                                {QStringLiteral("KM_RECEBIMENTO"), 185},
                                                {QStringLiteral("KM_NEGOCIADO"), 0},
                                                {QStringLiteral("CHEGADA"), chegada},
                                                {QStringLiteral("PLACA"), p.veiculoPlaca},
                                                {QStringLiteral("UF_PLACA"), p.veiculoUf},
                                                {QStringLiteral("CODIGO_MOTORISTA"), p.motorista}};
                    bench::bare(b, recebimento_sql::kRecebimentoInsert, rv);
                    int curral = 0;
                    for (int i = 0; i < 5; ++i) {
                        // The id is drawn before the insert, so the item and its two pens can all
                        // name it without reading anything back.
                        const qint64 id = ProximoSequencial(QStringLiteral("talmo_pec.sq_item_recebimento_gado"));
                        // The breed code is null. An equality test with NULL matches no row, so
                        // the breed query below returns nothing, but its cost is still counted.
                        QHash<QString, QVariant> iv{{QStringLiteral("ID_ORDEM_COMPRA_GADO"), p.ordem},
                                                    {QStringLiteral("ID_ESPECIE_GADO"), 1 + i % 2},
                                                    {QStringLiteral("ID_RECEBIMENTO_GADO"), recebimento},
                                                    {QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"), id},
                                                    {QStringLiteral("CODIGO_RACA"), QVariant()}};
                        // The result is not looked at; the statement stands for the cost of the
                        // species check the module makes for each item.
                        bench::bare(b,
                                    QStringLiteral(
                                        "SELECT 1 FROM TALMO_PEC.item_ordem_compra_gado WHERE id_ordem_compra_gado = "
                                        ":ID_ORDEM_COMPRA_GADO AND id_especie_gado = :ID_ESPECIE_GADO"),
                                    iv);
                        bench::bare(
                            b, QStringLiteral("SELECT id_raca FROM talmo_pec.raca WHERE codigo_raca = :CODIGO_RACA"),
                            iv);
                        bench::bare(b,
                                    QStringLiteral(
                                        "INSERT INTO TALMO_PEC.ITEM_RECEBIMENTO_GADO (ID_ESPECIE_GADO, QUANTIDADE, "
                                        "ID_RECEBIMENTO_GADO, ID_ITEM_RECEBIMENTO_GADO) VALUES (:ID_ESPECIE_GADO, 4, "
                                        ":ID_RECEBIMENTO_GADO, :ID_ITEM_RECEBIMENTO_GADO)"),
                                    iv);
                        for (int k = 0; k < 2; ++k)
                            bench::bare(b, kPen,
                                        {{QStringLiteral("ID_CURRAL"),
                                          ProximoSequencial(QStringLiteral("talmo_pec.sq_lote_abate_curral"))},
                                         {QStringLiteral("ID_ITEM"), id},
                                         {QStringLiteral("CURRAL"), ++curral}});
                    }
                    tx.commit();
                };
                // The module save and its weighing's gross and tare evidence.
                const auto salvaComEvidencia = [&] {
                    db::Transaction tx(db);
                    salvaModulo();
                    const QVariant pesagem = r.FieldByName(QStringLiteral("Código Pesagem Gado")).Value();
                    gravaEvidencia(db, TabelaPesagem::PesagemGado, pesagem, TipoEvidencia::Bruto, 30000,
                                   OrigemEvidencia::Balanca, QStringLiteral("  30000 kg"));
                    gravaEvidencia(db, TabelaPesagem::PesagemGado, pesagem, TipoEvidencia::Tara, 12000,
                                   OrigemEvidencia::Balanca, QStringLiteral("  12000 kg"));
                    tx.commit();
                };
                // These first runs are not recorded, so one-time costs do not enter the medians.
                salvaModulo(); // warm-up
                salvaPuro();
                for (int k = 0; k < rounds; ++k) {
                    // The order alternates: bare first in even rounds, module first in odd ones.
                    // Neither side then always gains from what the other has just loaded.
                    if (k % 2) {
                        modulo.run(salvaModulo);
                        puro.run(salvaPuro);
                    } else {
                        puro.run(salvaPuro);
                        modulo.run(salvaModulo);
                    }
                    // After rounds 5, 10 and so on the saved receipts are deleted, outside the
                    // timed calls, so the tables do not keep growing. Five rounds make ten
                    // receipts, and the first batch has the two warm-up ones besides.
                    if (k % 5 == 4)
                        p.limpa();
                }
                if (temConfiguracao) {
                    // The evidence rows' own workstation (NomeComputador reads it).
                    const QByteArray cliente = qgetenv("ClientName");
                    // Must be set before the first evidence row is written, because the cleanup at
                    // the end finds those rows by this station name.
                    qputenv("ClientName", "BENCH-RECEBIMENTO");
                    liga(1);
                    salvaComEvidencia(); // warm-up: the key read, the head made
                    for (int k = 0; k < rounds; ++k) {
                        // The flag and the series must agree. In round 0 it is set to 0 and
                        // simples runs, then to 1 and encadeada runs; round 1 goes the other way
                        // round. Setting the flag stays outside the timed call.
                        liga(k % 2);
                        (k % 2 ? encadeada : simples).run(salvaComEvidencia);
                        liga(1 - k % 2);
                        (k % 2 ? simples : encadeada).run(salvaComEvidencia);
                        if (k % 5 == 4)
                            p.limpa();
                    }
                    liga(-1);
                    qputenv("ClientName", cliente);
                }
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            }
            // Reached on success and on failure alike, so that MostraOrdem() can return. By now
            // itens, which was built on the form's order, has been destroyed.
            d->close();
        });
        d->MostraOrdem();
        // Throwing again here skips the report and hands the message to the outer handler, which
        // prints it and sets the status to 1.
        if (!falha.isEmpty())
            throw db::Error(falha);
        std::printf("bench_receipt_save: %s, order %lld, a receipt with 5 items and 10 pen rows per save\n",
                    args[1].startsWith(QLatin1String("postgres")) ? "postgres" : "sqlite", p.ordem);
        std::printf("  medians, ms: thread CPU / wall\n");
        std::printf("    module save (defaults, checks) %8.3f / %8.3f\n", modulo.medianCpu(), modulo.medianWall());
        std::printf("    bare statements                %8.3f / %8.3f\n", puro.medianCpu(), puro.medianWall());
        // This is a ratio of two medians, not a median of per-round ratios. Only CPU time is held
        // against the goal; wall time is printed for information.
        const double ratio = modulo.medianCpu() / puro.medianCpu();
        std::printf("  module save / bare statements: CPU %.3f, wall %.3f (goal <= 1.5 on CPU: %s)\n", ratio,
                    modulo.medianWall() / puro.medianWall(), ratio <= 1.5 ? "met" : "NOT met");
        // An empty series means the evidence rounds did not run, and dividing its medians would
        // say nothing.
        if (!simples.cpu.empty()) {
            std::printf("    save + 2 evidence rows, plain  %8.3f / %8.3f\n", simples.medianCpu(),
                        simples.medianWall());
            std::printf("    save + 2 evidence rows, chained%8.3f / %8.3f\n", encadeada.medianCpu(),
                        encadeada.medianWall());
            const double mais = encadeada.medianCpu() / simples.medianCpu();
            std::printf("  chained / plain: CPU %.3f, wall %.3f (goal <= 1.10 on CPU: %s)\n", mais,
                        encadeada.medianWall() / simples.medianWall(), mais <= 1.10 ? "met" : "NOT met");
        } else {
            std::printf("  (no chained evidence measured: the database has no module settings tables)\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    // Runs whether the measurement succeeded or not. It has its own handler, so a failed cleanup
    // is reported without replacing the status already set.
    try {
        // limpa() does not touch evidence rows, so they are removed here by station name, and only
        // where the table exists. The chain's row for the station goes after them.
        if (db::engine(db).hasColumn(db, QStringLiteral("talmo_pec.evidencia_pesagem"), QStringLiteral("codigo"))) {
            db::execute(db,
                        QStringLiteral("DELETE FROM talmo_pec.evidencia_pesagem WHERE estacao = 'BENCH-RECEBIMENTO'"));
            db::execute(
                db,
                QStringLiteral("DELETE FROM talmo_pec.evidencia_pesagem_cadeia WHERE estacao = 'BENCH-RECEBIMENTO'"));
        }
        p.remove();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "could not remove the order: %s\n", e.what());
    }
    // Comes after the last use of the connection. The list form belongs to the first try block and
    // is already gone.
    bench::fechaSessao(db, conn);
    return status;
}
