/*
 * Runs the module's routines against the database: session company and rights, error texts,
 * purchase order and receiving rules, the scale's port and sequence numbers. A function ending in
 * Sql returns a fragment to embed in a larger query, and its namesake without the ending runs that
 * fragment with bound values. Writes of several statements open a db::Transaction, which joins the
 * caller's when one is open, and new rows take their ids from nextval. Closing and reopening an
 * order first go through travaOrdemCompra, whose row lock puts them in sequence. Broken rules are
 * reported by throwing db::Error.
 */
#include "db/routines/routines.h"

#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/sqlfunctions.h"
#include "db/core/text.h"
#include "db/core/transaction.h"
#include "db/routines/internal.h"

#include <QSqlError>
#include <map>

namespace routines {

using detail::toInt64;

// --- Session ---------------------------------------------------------------

void setNlsParameters(QSqlDatabase) { }

void setEmpresa(QSqlDatabase db, int empresa) { db::setSessionCompany(db, empresa); }

int getEmpresa(QSqlDatabase db) { return db::sessionCompany(db); }

// Hands a row over once: what it returns it also deletes, in the same transaction. The asterisks
// in the pattern are plain characters to LIKE; only the final % is a wildcard.
QList<QPair<QString, QString>> takeHandOverRows(QSqlDatabase db)
{
    // backend_id exists on the server only; a server database made before
    // it existed keeps the shared rows until the column is added (README).
    const bool perBackend = !db::engine(db).embedded()
        && db::engine(db).hasColumn(db, QStringLiteral("talmo.talmo_session"), QStringLiteral("backend_id"));
    const QString own = perBackend ? QStringLiteral(" AND backend_id = pg_backend_pid()") : QString();
    db::Transaction tx(db);
    QList<QPair<QString, QString>> rows;
    {
        db::Query q(db,
                    QStringLiteral("SELECT name, c_value FROM talmo.talmo_session WHERE name LIKE '*BDE*%'") + own
                        + QStringLiteral(" ORDER BY n_value"));
        q.exec();
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toString()});
    }
    db::execute(db, QStringLiteral("DELETE FROM talmo.talmo_session WHERE name LIKE '*BDE*%'") + own);
    // Rows without an owner, or whose server process has ended, can no longer be claimed by their
    // own session. They are deleted here without being returned.
    if (perBackend)
        db::execute(db,
                    QStringLiteral("DELETE FROM talmo.talmo_session WHERE name LIKE '*BDE*%' AND (backend_id IS NULL "
                                   "OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = backend_id))"));
    tx.commit();
    return rows;
}

namespace {
// Only the three right columns below ever reach this text.
int barred(QSqlDatabase db, const char* column)
{
    // A user without rows gives MAX NULL, the comparison is not true and ELSE answers 0, not
    // barred. With two rows holding 0 and 1 the maximum is 1, so one barring row is enough.
    const QString sql = QStringLiteral("SELECT CASE WHEN MAX(d.%1) = 1 THEN 1 ELSE 0 END AS BARRADO "
                                       "FROM talmo.usuario_direito d WHERE d.usuario = talmo_usuario()")
                            .arg(QLatin1String(column));
    return int(toInt64(db::selectValue(db, sql)));
}
} // namespace

// In these three 1 means barred and 0 means free, the opposite sense of permissaoEmpresa, where 1
// grants.
int getNoInsert(QSqlDatabase db) { return barred(db, "no_insert"); }
int getNoUpdate(QSqlDatabase db) { return barred(db, "no_update"); }
int getNoDelete(QSqlDatabase db) { return barred(db, "no_delete"); }

QString permissaoEmpresaSql(const QString& empresaExpr)
{
    // A user with no row in usuario_empresa may use every company; the first row limits the user
    // to the companies listed. empresaExpr lands inside a subquery, so a column passed in it must
    // carry its table alias: a bare codigo_empresa would mean pe_e's own column and match any
    // listed company.
    return QStringLiteral("(CASE WHEN NOT EXISTS (SELECT 1 FROM talmo.usuario_empresa pe_u "
                          "WHERE pe_u.usuario = talmo_usuario()) "
                          "OR EXISTS (SELECT 1 FROM talmo.usuario_empresa pe_e "
                          "WHERE pe_e.usuario = talmo_usuario() AND pe_e.codigo_empresa = (%1)) "
                          "THEN 1 ELSE 0 END)")
        .arg(empresaExpr);
}

int permissaoEmpresa(QSqlDatabase db, int empresa)
{
    return int(toInt64(db::selectValue(
        db, QStringLiteral("SELECT %1 AS PERMISSAO").arg(permissaoEmpresaSql(QStringLiteral(":EMPRESA"))),
        {{QStringLiteral("EMPRESA"), empresa}})));
}

// --- Messages --------------------------------------------------------------

QString mensagemErro(QSqlDatabase db, const QString& message)
{
    // The table is small and its patterns are plain text, not LIKE patterns
    // (a '%' or '_' in a driver message must match itself), so the match is
    // done here rather than in SQL.
    db::Query q(db, QStringLiteral("SELECT padrao, mensagem FROM talmo.mensagem_erro ORDER BY id"));
    q.exec();
    while (q.next()) {
        const QString padrao = q.value(0).toString();
        const QString mensagem = q.value(1).toString();
        // The first match in id order wins, so a narrow pattern needs a lower id than a broad one
        // that also matches. An empty pattern is skipped because contains finds it in any text,
        // which would replace every message.
        if (!padrao.isEmpty() && !mensagem.isEmpty() && message.contains(padrao, Qt::CaseInsensitive))
            return mensagem;
    }
    return message;
}

void gravaInconsistencia(QSqlDatabase) { }
void zeraInconsistencia(QSqlDatabase) { }

// --- Pure helpers ------------------------------------------------------------

Decimal horas(const QDateTime& later, const QDateTime& earlier) { return db::horas(later, earlier); }

QString soNumero(const QString& text) { return text::digits(text); }

// --- Purchase orders ---------------------------------------------------------

QString descricaoSituacaoSql(const QString& situacaoExpr)
{
    // As a scalar subquery it gives NULL for an unknown situation, which descricaoSituacao turns
    // into an empty string. Qualify any column in situacaoExpr, since a bare situacao would be
    // taken as so.situacao.
    return QStringLiteral("(SELECT so.descricao FROM talmo_pec.situacao_ordem_compra so WHERE so.situacao = (%1))")
        .arg(situacaoExpr);
}

QString descricaoSituacao(QSqlDatabase db, const QString& situacao)
{
    return db::selectValue(
               db, QStringLiteral("SELECT %1 AS DESCRICAO").arg(descricaoSituacaoSql(QStringLiteral(":SITUACAO"))),
               {{QStringLiteral("SITUACAO"), situacao}})
        .toString();
}

QString lotesSql(const QString& idOrdemExpr)
{
    // The inner query removes repeated lots and sorts them before they are joined, so lots 15, 12
    // and 12 give "12,15". An order without numbered lots gives NULL, and lotes then returns an
    // empty string.
    return QStringLiteral(
               "(SELECT string_agg(lotes_oc.numero_lote, ',') FROM (SELECT DISTINCT la.numero_lote AS numero_lote "
               "FROM talmo_pec.lote_abate la "
               "WHERE la.id_ordem_compra_gado = (%1) AND la.numero_lote IS NOT NULL "
               "ORDER BY la.numero_lote) lotes_oc)")
        .arg(idOrdemExpr);
}

QString lotes(QSqlDatabase db, qint64 idOrdemCompraGado)
{
    return db::selectValue(db, QStringLiteral("SELECT %1 AS LOTES").arg(lotesSql(QStringLiteral(":ID"))),
                           {{QStringLiteral("ID"), idOrdemCompraGado}})
        .toString();
}

namespace {
QString distanceColumn(QChar tipo)
{
    // The column name cannot be bound, so the letter picks one of two fixed names and anything
    // else throws. Lower-case letters are accepted.
    switch (tipo.toUpper().unicode()) {
    case u'T': return QStringLiteral("km_terra");
    case u'A': return QStringLiteral("km_asfalto");
    default: throw db::Error(QStringLiteral("Tipo de distância inválido: '%1' (use 'T' ou 'A').").arg(tipo));
    }
}
} // namespace

QString distanciaPropriedadeRuralSql(const QString& idPropriedadeExpr, const QString& empresaExpr, QChar tipo)
{
    // MAX keeps the subquery to one row when a property has several distances for the company, and
    // the longest is taken: 80 and 95 km give 95. Without a row the result is NULL.
    return QStringLiteral("(SELECT MAX(prd.%1) FROM talmo_pec.propriedade_rural_distancia prd "
                          "WHERE prd.id_propriedade_rural = (%2) AND prd.codigo_empresa = (%3))")
        .arg(distanceColumn(tipo), idPropriedadeExpr, empresaExpr);
}

// Returned as a QVariant so that a distance not on file, NULL, stays distinct from a stored 0.
QVariant distanciaPropriedadeRural(QSqlDatabase db, qint64 idPropriedade, int empresa, QChar tipo)
{
    return db::selectValue(
        db,
        QStringLiteral("SELECT %1 AS DISTANCIA")
            .arg(distanciaPropriedadeRuralSql(QStringLiteral(":PROPRIEDADE"), QStringLiteral(":EMPRESA"), tipo)),
        {{QStringLiteral("PROPRIEDADE"), idPropriedade}, {QStringLiteral("EMPRESA"), empresa}});
}

// --- Receiving ---------------------------------------------------------------

EstadoOrdemCompra travaOrdemCompra(QSqlDatabase db, qint64 idOrdemCompraGado)
{
    // Call this inside a transaction when the states must still hold at the time of writing.
    // Outside one the lock clause is left out, since a lock taken there would end with the
    // statement itself, and the result is only a snapshot.
    const db::Params id{{QStringLiteral("ID"), idOrdemCompraGado}};
    // The row lock orders every writer of the order behind the one holding
    // it until its transaction ends; the states below are read after it.
    if (!db::exists(db,
                    QStringLiteral("SELECT 1 FROM talmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :ID")
                        + (db::inTransaction(db) ? db::engine(db).lockRowsClause() : QString()),
                    id))
        throw db::Error(QStringLiteral("Ordem de compra %1 não encontrada.").arg(idOrdemCompraGado));
    EstadoOrdemCompra e;
    // COUNT(data_fechamento) skips NULL, so it counts the closed receipts: three receipts with two
    // dates give 3 and 2. An aggregate without GROUP BY returns one row even for no receipts,
    // which is why next() is not tested.
    db::Query count(db,
                    QStringLiteral("SELECT COUNT(*) AS TOTAL, COUNT(r.data_fechamento) AS FECHADOS "
                                   "FROM talmo_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = :ID"));
    count.exec(id);
    count.next();
    e.recebimentos = toInt64(count.value(0));
    e.fechados = toInt64(count.value(1));
    e.acertoFechado = db::exists(db,
                                 QStringLiteral("SELECT 1 FROM talmo_pec.acerto WHERE id_ordem_compra_gado = :ID "
                                                "AND encerrado = 1 AND cancelado <> 1"),
                                 id);
    // One closed lot is enough; verificaFecharReabrirRecebimentoOc uses this to refuse a
    // reopening.
    e.escalaFechada = db::exists(
        db,
        QStringLiteral("SELECT 1 FROM talmo_pec.lote_abate la "
                       "WHERE la.id_ordem_compra_gado = :ID AND la.data_fechamento IS NOT NULL"),
        id);
    return e;
}

qint64 recontaQuantidadeItem(QSqlDatabase db, qint64 idItemRecebimentoGado)
{
    const db::Params id{{QStringLiteral("ID"), idItemRecebimentoGado}};
    db::Transaction tx(db);
    // Locked before summing: a weighing another gate is writing into the
    // item lands before this count or after it, never in between.
    db::exists(db,
               QStringLiteral("SELECT 1 FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :ID")
                   + db::engine(db).lockRowsClause(),
               id);
    // Weighings of 10 and 12 heads store 22. With no weighing SUM is NULL and the item is stored
    // as 1 head, not 0.
    db::execute(
        db,
        QStringLiteral("UPDATE talmo_pec.item_recebimento_gado "
                       "SET quantidade = (SELECT COALESCE(SUM(p.quantidade), 1) FROM talmo_pec.lote_abate_pesagem p "
                       "WHERE p.id_item_recebimento_gado = :ID) "
                       "WHERE id_item_recebimento_gado = :ID"),
        id);
    const qint64 quantidade = toInt64(db::selectValue(
        db,
        QStringLiteral("SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :ID"),
        id));
    tx.commit();
    return quantidade;
}

void verificaFecharReabrirRecebimentoOc(QSqlDatabase db, qint64 idOrdemCompraGado, QChar operacao)
{
    const QChar op = operacao.toUpper();
    if (op != u'F' && op != u'R')
        throw db::Error(QStringLiteral("Operação inválida para o recebimento da ordem de compra: '%1' (use 'F' para "
                                       "fechar ou 'R' para reabrir).")
                            .arg(operacao));
    // Nothing is changed here, so the function can be called alone to test whether the operation
    // is allowed. When writes follow, the call must share their transaction or the lock taken here
    // will not cover them.
    const EstadoOrdemCompra e = travaOrdemCompra(db, idOrdemCompraGado);
    if (op == u'F') {
        // Closing is refused only when all receipts are closed: with 3 receipts and 2 closed it
        // goes ahead and closes the third. An order without receipts passes, because 0 closed of 0
        // would otherwise read as already closed.
        if (e.recebimentos > 0 && e.fechados == e.recebimentos)
            throw db::Error(
                QStringLiteral("O recebimento da ordem de compra %1 já está fechado.").arg(idOrdemCompraGado));
    } else {
        // When the order has receipts, at least one must be closed, so the same 2 of 3 may also be
        // reopened.
        if (e.recebimentos > 0 && e.fechados == 0)
            throw db::Error(
                QStringLiteral("O recebimento da ordem de compra %1 não está fechado.").arg(idOrdemCompraGado));
        if (e.escalaFechada)
            throw db::Error(
                QStringLiteral("Não é possível reabrir o recebimento da ordem de compra %1: há lote de abate fechado.")
                    .arg(idOrdemCompraGado));
    }
}

void fecharReabrirRecebimentoOc(QSqlDatabase db, qint64 idOrdemCompraGado, QChar operacao)
{
    // op needs no check here: the call below throws for anything but F or R, so the else branch is
    // always a reopening.
    const QChar op = operacao.toUpper();
    const db::Params id{{QStringLiteral("ID"), idOrdemCompraGado}};

    db::Transaction tx(db);
    // Locked before counting: a second closing waits for the first and then
    // finds the order closed.
    verificaFecharReabrirRecebimentoOc(db, idOrdemCompraGado, operacao);

    if (op == u'F') {
        // Receipts closed earlier keep their own date and user, because only rows with no
        // data_fechamento are updated.
        db::execute(
            db,
            QStringLiteral(
                "UPDATE talmo_pec.recebimento_gado SET data_fechamento = %1, usuario_fechamento = talmo_usuario() "
                "WHERE id_ordem_compra_gado = :ID AND data_fechamento IS NULL")
                .arg(db::engine(db).sysdate()),
            id);
        // 'RE': the order has been received.
        db::execute(
            db,
            QStringLiteral("UPDATE talmo_pec.ordem_compra_gado SET situacao = 'RE' WHERE id_ordem_compra_gado = :ID"),
            id);
    } else {
        // Reopens every receipt of the order, including those closed before the order as a whole
        // was; their earlier date and user are not kept.
        db::execute(
            db,
            QStringLiteral("UPDATE talmo_pec.recebimento_gado SET data_fechamento = NULL, usuario_fechamento = NULL "
                           "WHERE id_ordem_compra_gado = :ID"),
            id);
        // Back to the situation the company's approval setting lists as not
        // yet received: approved ('AP') where orders are approved, else
        // closed for purchase ('FE').
        const QVariant aprova = db::selectValue(
            db,
            QStringLiteral("SELECT p.aprovacao_ordem_compra FROM talmo_pec.parametros p "
                           "JOIN talmo_pec.ordem_compra_gado o ON o.codigo_empresa = p.codigo_empresa "
                           "WHERE o.id_ordem_compra_gado = :ID"),
            id);
        // The setting reads as NULL when the company has no row in parametros or the field is
        // empty, and that counts as no approval: FE.
        db::execute(db,
                    QStringLiteral(
                        "UPDATE talmo_pec.ordem_compra_gado SET situacao = :SITUACAO WHERE id_ordem_compra_gado = :ID"),
                    {{QStringLiteral("ID"), idOrdemCompraGado},
                     {QStringLiteral("SITUACAO"),
                      !aprova.isNull() && toInt64(aprova) == 1 ? QStringLiteral("AP") : QStringLiteral("FE")}});
    }
    tx.commit();
}

namespace {
// Heads per species of a statement returning (species, heads), in order.
std::map<qint64, qint64> headsBySpecies(QSqlDatabase db, const QString& sql, const db::Params& params)
{
    // The map keeps the species sorted by id, so items are inserted in the same order each time.
    // Heads without a species are left out of the totals.
    std::map<qint64, qint64> out;
    db::Query q(db, sql);
    q.exec(params);
    while (q.next())
        if (!q.value(0).isNull())
            out[toInt64(q.value(0))] += toInt64(q.value(1));
    return out;
}
} // namespace

void inserirItensAutomatico(QSqlDatabase db, qint64 idOrdemCompraGado, qint64 idRecebimentoGado)
{
    const db::Params params{{QStringLiteral("ORDEM"), idOrdemCompraGado},
                            {QStringLiteral("RECEBIMENTO"), idRecebimentoGado}};
    db::Transaction tx(db);
    db::Query receipt(
        db,
        QStringLiteral(
            "SELECT id_ordem_compra_gado FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :RECEBIMENTO"));
    receipt.exec(params);
    if (!receipt.next())
        throw db::Error(QStringLiteral("Recebimento %1 não encontrado.").arg(idRecebimentoGado));
    if (toInt64(receipt.value(0)) != idOrdemCompraGado)
        throw db::Error(QStringLiteral("O recebimento %1 não pertence à ordem de compra %2.")
                            .arg(idRecebimentoGado)
                            .arg(idOrdemCompraGado));
    // A receipt that already has items is left as it is, so a second call adds nothing and
    // quantities already entered are not overwritten.
    if (db::exists(
            db,
            QStringLiteral("SELECT 1 FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :RECEBIMENTO"),
            params)) {
        tx.commit();
        return;
    }

    const auto ordered = headsBySpecies(
        db,
        QStringLiteral("SELECT io.id_especie_gado, SUM(io.quantidade) FROM talmo_pec.item_ordem_compra_gado io "
                       "WHERE io.id_ordem_compra_gado = :ORDEM GROUP BY io.id_especie_gado"),
        params);
    const auto received = headsBySpecies(
        db,
        QStringLiteral("SELECT ir.id_especie_gado, SUM(ir.quantidade) FROM talmo_pec.item_recebimento_gado ir "
                       "JOIN talmo_pec.recebimento_gado r ON r.id_recebimento_gado = ir.id_recebimento_gado "
                       "WHERE r.id_ordem_compra_gado = :ORDEM AND r.id_recebimento_gado <> :RECEBIMENTO "
                       "GROUP BY ir.id_especie_gado"),
        params);
    db::Query insert(db,
                     QStringLiteral("INSERT INTO talmo_pec.item_recebimento_gado "
                                    "(id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
                                    "VALUES (:ID, :RECEBIMENTO, :ESPECIE, :QUANTIDADE)"));
    for (const auto& [especie, quantidade] : ordered) {
        const auto it = received.find(especie);
        // Ordered 50 and 30 received on other receipts leaves 20 for this one. With 55 received
        // the result is -5 and no item is made. A species received but never ordered has no entry
        // in ordered and so gets none either.
        const qint64 restante = quantidade - (it == received.end() ? 0 : it->second);
        if (restante <= 0)
            continue;
        insert.exec({{QStringLiteral("ID"), nextval(db, QStringLiteral("talmo_pec.sq_item_recebimento_gado"))},
                     {QStringLiteral("RECEBIMENTO"), idRecebimentoGado},
                     {QStringLiteral("ESPECIE"), especie},
                     {QStringLiteral("QUANTIDADE"), restante}});
    }
    tx.commit();
}

void inserirItensNotaAutomatico(QSqlDatabase db, qint64 idRecebimentoGado, qint64 idNotaFiscalProdutor)
{
    db::Transaction tx(db);
    db::Query nota(
        db,
        QStringLiteral("SELECT id_ordem_compra_gado, id_recebimento_gado FROM talmo_pec.nota_fiscal_produtor "
                       "WHERE id_nota_fiscal_produtor = :NOTA"));
    nota.exec({{QStringLiteral("NOTA"), idNotaFiscalProdutor}});
    if (!nota.next())
        throw db::Error(QStringLiteral("Nota fiscal de produtor %1 não encontrada.").arg(idNotaFiscalProdutor));
    const QVariant ordem = nota.value(0);
    // 0 is what the order screen passes for its invoices: the invoice's own
    // receipt when it has one, otherwise everything received on the order.
    qint64 recebimento = idRecebimentoGado;
    if (recebimento == 0)
        recebimento = toInt64(nota.value(1));

    // Checked before the receipt is looked up, so for an invoice that already has items the call
    // returns quietly even when the receipt does not exist.
    if (db::exists(
            db,
            QStringLiteral("SELECT 1 FROM talmo_pec.item_nota_fiscal_produtor WHERE id_nota_fiscal_produtor = :NOTA"),
            {{QStringLiteral("NOTA"), idNotaFiscalProdutor}})) {
        tx.commit();
        return;
    }

    std::map<qint64, qint64> heads;
    // Three cases: a known receipt gives its own heads, an invoice with only an order gives those
    // of all the order's receipts, and one with neither leaves heads empty, so no item is inserted
    // and nothing is thrown.
    if (recebimento != 0) {
        db::Query receipt(
            db,
            QStringLiteral(
                "SELECT id_ordem_compra_gado FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :R"));
        receipt.exec({{QStringLiteral("R"), recebimento}});
        if (!receipt.next())
            throw db::Error(QStringLiteral("Recebimento %1 não encontrado.").arg(recebimento));
        // An invoice without an order accepts any receipt; with one, the two orders must be the
        // same, or the heads of another purchase would land on this invoice.
        if (!ordem.isNull() && toInt64(receipt.value(0)) != toInt64(ordem))
            throw db::Error(QStringLiteral("O recebimento %1 não pertence à ordem de compra da nota fiscal %2.")
                                .arg(recebimento)
                                .arg(idNotaFiscalProdutor));
        heads = headsBySpecies(
            db,
            QStringLiteral("SELECT ir.id_especie_gado, SUM(ir.quantidade) FROM talmo_pec.item_recebimento_gado ir "
                           "WHERE ir.id_recebimento_gado = :R GROUP BY ir.id_especie_gado"),
            {{QStringLiteral("R"), recebimento}});
    } else if (!ordem.isNull()) {
        heads = headsBySpecies(
            db,
            QStringLiteral("SELECT ir.id_especie_gado, SUM(ir.quantidade) FROM talmo_pec.item_recebimento_gado ir "
                           "JOIN talmo_pec.recebimento_gado r ON r.id_recebimento_gado = ir.id_recebimento_gado "
                           "WHERE r.id_ordem_compra_gado = :O GROUP BY ir.id_especie_gado"),
            {{QStringLiteral("O"), ordem}});
    }

    db::Query insert(
        db,
        QStringLiteral("INSERT INTO talmo_pec.item_nota_fiscal_produtor "
                       "(id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade) "
                       "VALUES (:ID, :NOTA, :ESPECIE, :QUANTIDADE)"));
    // The received heads are used whole, without the subtraction inserirItensAutomatico makes.
    for (const auto& [especie, quantidade] : heads) {
        if (quantidade <= 0)
            continue;
        insert.exec({{QStringLiteral("ID"), nextval(db, QStringLiteral("talmo_pec.sq_item_nota_fiscal_produtor"))},
                     {QStringLiteral("NOTA"), idNotaFiscalProdutor},
                     {QStringLiteral("ESPECIE"), especie},
                     {QStringLiteral("QUANTIDADE"), quantidade}});
    }
    tx.commit();
}

// --- Scale -------------------------------------------------------------------

void setarPortaSerialBalanca(QSqlDatabase db, qint64 idParametroBalancaItem, const QString& porta)
{
    db::Query q(db,
                QStringLiteral("UPDATE talmo_pcp.parametro_balanca_item SET porta = :PORTA "
                               "WHERE id_parametro_balanca_item = :ID"));
    q.exec({{QStringLiteral("PORTA"), porta.trimmed()}, {QStringLiteral("ID"), idParametroBalancaItem}});
    // An UPDATE that matches no row is not an SQL error, so the count is what reveals a wrong id.
    if (q.numRowsAffected() == 0)
        throw db::Error(QStringLiteral("Item de parâmetro de balança %1 não encontrado.").arg(idParametroBalancaItem));
}

// --- Sequences ---------------------------------------------------------------

const QStringList& sequenceNames()
{
    // nextval does not consult this list: a sequence left out of it can still be used when the
    // database has it.
    static const QStringList names{
        QStringLiteral("talmo_pec.sq_recebimento_gado"),     QStringLiteral("talmo_pec.sq_item_recebimento_gado"),
        QStringLiteral("talmo_pec.sq_pesagem_gado"),         QStringLiteral("talmo_pec.sq_lote_abate_pesagem"),
        QStringLiteral("talmo_pec.sq_lote_abate_curral"),    QStringLiteral("talmo_pec.sq_recebimento_gado_assinatura"),
        QStringLiteral("talmo_pec.sq_nota_fiscal_produtor"), QStringLiteral("talmo_pec.sq_item_nota_fiscal_produtor"),
        QStringLiteral("talmo_pec.sq_atestado_sanitario"),   QStringLiteral("talmo_mat.sq_integracao_log"),
    };
    return names;
}

qint64 nextval(QSqlDatabase db, const QString& sequence)
{
    const QString name = sequence.trimmed();
    // A name that is not an identifier never reaches the database; it falls through to the same
    // error as a missing sequence.
    if (db::isIdentifier(name)) {
        db::Query q(db, db::engine(db).nextvalStatement());
        try {
            q.exec({{QStringLiteral("NAME"), name.toLower()}});
        } catch (const db::Error&) {
            // A lock, a full disk, a read-only file or a lost connection is
            // reported as itself; only a sequence that is not there is
            // "não existe".
            if (!db::engine(db).missingObject(q.raw().lastError()))
                throw;
            throw db::Error(QStringLiteral("Sequence %1 não existe!").arg(name));
        }
        // No row or a NULL is also an error, so callers may use the result as an id without
        // testing it.
        if (q.next() && !q.value(0).isNull())
            return toInt64(q.value(0));
    }
    throw db::Error(QStringLiteral("Sequence %1 não existe!").arg(name));
}

} // namespace routines
