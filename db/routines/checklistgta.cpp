/*
 * Decides, rule by rule, whether the GTAs (animal transit permits) of a cattle receipt or purchase
 * order agree with what was received, giving each rule a result and a reason. The load functions
 * read GTAs, items, arrivals and properties into a Conjunto; avalia then works on that set alone,
 * without the database, so it can judge sets from another source too. pendencias joins the two for
 * an order and its receipts and sorts what did not pass into blocks and warnings, by the level
 * configured for the rule. The confirma functions store the answers that a later load reads back,
 * which turns a result still to be confirmed into one that can be decided.
 */
#include "db/routines/checklistgta.h"

#include "db/core/sql.h"
#include "db/core/values.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

// Columns are read by position in gtaDaLinha, so a new one belongs at the end. CONFIRMADA is null
// unless GTA_AUTENTICIDADE has a row for the GTA. The last column, 13, is null when the producer's
// note is tied to no receipt; gtas and carregaTudo split the order's GTAs on it. %1 takes a
// condition on N or G, since R does not exist here.
constexpr QLatin1StringView kGtasRecebimento(
    "SELECT G.ID_GTA_NOTA_FISCAL_PRODUTOR, G.SERIE, G.NUMERO, G.ELETRONICA, G.ESPECIE, G.FINALIDADE,\n"
    "       G.CODIGO_ORIGEM, G.CODIGO_DESTINO, G.DATA_EMISSAO, G.DATA_VALIDADE,\n"
    "       G.MACHOS_0_12 + G.MACHOS_13_24 + G.MACHOS_25_36 + G.MACHOS_ACIMA_36 AS MACHOS,\n"
    "       G.FEMEAS_0_12 + G.FEMEAS_13_24 + G.FEMEAS_25_36 + G.FEMEAS_ACIMA_36 AS FEMEAS,\n"
    "       A.ID_GTA_NOTA_FISCAL_PRODUTOR AS CONFIRMADA, N.ID_RECEBIMENTO_GADO\n"
    "  FROM TALMO_PEC.GTA_NOTA_FISCAL_PRODUTOR G\n"
    "  JOIN TALMO_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_NOTA_FISCAL_PRODUTOR = G.ID_NOTA_FISCAL_PRODUTOR\n"
    "  LEFT JOIN TALMO_PEC.GTA_AUTENTICIDADE A ON A.ID_GTA_NOTA_FISCAL_PRODUTOR = G.ID_GTA_NOTA_FISCAL_PRODUTOR\n"
    " WHERE %1\n"
    " ORDER BY G.ID_GTA_NOTA_FISCAL_PRODUTOR");

// The left joins keep an item whose species is unknown or has no GTA code; an inner join would
// drop its animals from the head count and hide the missing code from especie.
constexpr QLatin1StringView kItens(
    "SELECT E.DESCRICAO, C.ESPECIE_GTA, E.SEXO, I.QUANTIDADE, I.ID_RECEBIMENTO_GADO\n"
    "  FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "  JOIN TALMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
    "  LEFT JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    "  LEFT JOIN TALMO_PEC.ESPECIE_GADO_GTA C ON C.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE %1\n"
    " ORDER BY I.ID_ITEM_RECEBIMENTO_GADO");

// A receipt whose property has no registered exploration code still comes back, with that code
// null, which origem reports as to be confirmed.
constexpr QLatin1StringView kRecebimentos(
    "SELECT R.DATA_CHEGADA, R.ID_PROPRIEDADE_RURAL, P.CODIGO_EXPLORACAO, R.ID_RECEBIMENTO_GADO\n"
    "  FROM TALMO_PEC.RECEBIMENTO_GADO R\n"
    "  LEFT JOIN TALMO_PEC.PROPRIEDADE_RURAL_EXPLORACAO P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL\n"
    " WHERE %1\n"
    " ORDER BY R.ID_RECEBIMENTO_GADO");

// Both conditions use the alias R, which kItens and kRecebimentos share, so one condition serves
// the two queries.
constexpr QLatin1StringView kPorRecebimento("R.ID_RECEBIMENTO_GADO = :ID");
constexpr QLatin1StringView kPorOrdem("R.ID_ORDEM_COMPRA_GADO = :ID");

using Idioma = ChecklistGta::Idioma;

// A reason in the session's language, or as written here for a peer.
QString tx(Idioma lg, const char* fonte)
{
    // The source strings are marked with QT_TRANSLATE_NOOP under the ChecklistGta context, the one
    // tr looks in. Callers fill %1, %2 only after this returns, because the lookup needs the
    // unfilled text.
    return lg == Idioma::Original ? QString::fromUtf8(fonte) : ChecklistGta::tr(fonte);
}

// Null and blank both become an empty string, so the rules test for a missing value with isEmpty
// alone, and stray spaces around a code do not make it differ.
QString texto(const QVariant& v) { return db::isNullValue(v) ? QString() : v.toString().trimmed(); }

// Null gives an invalid QDateTime, which validade detects with isValid.
QDateTime momento(const QVariant& v)
{
    if (db::isNullValue(v))
        return {};
    QDateTime d = v.toDateTime();
    // A value QVariant cannot convert gets a second try as ISO text; if that fails too, the result
    // stays invalid and counts as not informed.
    if (!d.isValid())
        d = QDateTime::fromString(v.toString(), Qt::ISODate);
    return d;
}

ChecklistGta::Gta gtaDaLinha(const db::Query& q)
{
    ChecklistGta::Gta g;
    g.id = db::toInt64(q.value(0));
    g.serie = texto(q.value(1));
    g.numero = q.value(2);
    // Null counts as electronic, so such a GTA is not listed by autenticidade for confirmation;
    // only an explicit zero makes it a paper one.
    g.eletronica = db::isNullValue(q.value(3)) || db::toInt64(q.value(3)) != 0;
    // Upper case here and in itemDaLinha lets especie and finalidade compare with plain equality.
    g.especie = texto(q.value(4)).toUpper();
    g.finalidade = texto(q.value(5)).toUpper();
    g.origem = texto(q.value(6));
    g.destino = texto(q.value(7));
    g.emissao = momento(q.value(8));
    g.validade = momento(q.value(9));
    g.machos = int(db::toInt64(q.value(10)));
    g.femeas = int(db::toInt64(q.value(11)));
    // The mere presence of the joined row is the confirmation; its contents are not looked at.
    g.autenticidadeConfirmada = !db::isNullValue(q.value(12));
    return g;
}

// With soDaOrdem, a GTA whose note is already tied to a receipt is skipped, leaving those that
// only the order can answer for. onde must use the :ID placeholder, which is bound to id.
std::vector<ChecklistGta::Gta> gtas(QSqlDatabase db, const QString& onde, qint64 id, bool soDaOrdem)
{
    std::vector<ChecklistGta::Gta> out;
    db::Query q(db, kGtasRecebimento.arg(onde));
    q.exec({{QStringLiteral("ID"), id}});
    while (q.next()) {
        if (soDaOrdem && !db::isNullValue(q.value(13)))
            continue;
        out.push_back(gtaDaLinha(q));
    }
    return out;
}

ChecklistGta::Item itemDaLinha(const db::Query& q)
{
    return {texto(q.value(0)), texto(q.value(1)).toUpper(), texto(q.value(2)).toUpper(), int(db::toInt64(q.value(3)))};
}

// Appends to c without clearing it, so c should arrive with these lists empty. chegadas and
// origens grow together, one entry per receipt, even when the receipt has no items.
void carregaRecebimentos(QSqlDatabase db, const QString& onde, qint64 id, ChecklistGta::Conjunto& c)
{
    db::Query q(db, kItens.arg(onde));
    q.exec({{QStringLiteral("ID"), id}});
    while (q.next())
        c.itens.push_back(itemDaLinha(q));
    db::Query r(db, kRecebimentos.arg(onde));
    r.exec({{QStringLiteral("ID"), id}});
    while (r.next()) {
        c.chegadas.push_back(momento(r.value(0)));
        c.origens.push_back({int(db::toInt64(r.value(1))), texto(r.value(2))});
    }
}

// Series A and number 123 give "GTA A-123"; without a series it is "GTA 123". The two-argument arg
// replaces both marks in one pass, so a percent sign inside the series is not taken for a mark.
QString nomeGta(const ChecklistGta::Gta& g, Idioma lg)
{
    const QString numero = texto(g.numero);
    if (g.serie.isEmpty())
        return numero.isEmpty() ? tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "GTA sem número"))
                                : tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "GTA %1")).arg(numero);
    return tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "GTA %1-%2")).arg(g.serie, numero);
}

// The peers read dates in one form, whatever the workstation's locale.
QString dataHora(const QDateTime& d, Idioma lg)
{
    return (lg == Idioma::Original ? QLocale::c() : QLocale()).toString(d, QStringLiteral("dd/MM/yyyy HH:mm"));
}

using Linha = ChecklistGta::Linha;
using Situacao = ChecklistGta::Situacao;
using Regra = ChecklistGta::Regra;

// Leaves the remaining fields of Linha at their defaults; origem and autenticidade add the ids
// needed to confirm their result.
Linha linha(Regra regra, Situacao s, QString motivo)
{
    Linha l;
    l.regra = regra;
    l.situacao = s;
    l.motivo = std::move(motivo);
    return l;
}

// Stops at the first finding, so the order of the tests decides the reason shown: a GTA without
// species comes before disagreement between GTAs, and that before the received items. avalia calls
// it only with at least one GTA.
Linha especie(const ChecklistGta::Conjunto& c, Idioma lg)
{
    QStringList codigos;
    for (const auto& g : c.gtas) {
        if (g.especie.isEmpty())
            return linha(Regra::Especie, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 sem espécie.")).arg(nomeGta(g, lg)));
        if (!codigos.contains(g.especie))
            codigos << g.especie;
    }
    if (codigos.size() > 1)
        return linha(Regra::Especie, Situacao::Falhou,
                     tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "As GTAs indicam mais de uma espécie: %1."))
                         .arg(codigos.join(QStringLiteral(", "))));
    // Past the checks above the list holds a single code; value(0) would give an empty string, not
    // an assertion, on an empty list.
    const QString codigo = codigos.value(0);
    bool algum = false;
    for (const auto& i : c.itens) {
        // Items with no animals neither match nor contradict the GTA. If all are like this, algum
        // stays false and the result is to be confirmed, not passed.
        if (i.quantidade <= 0)
            continue;
        algum = true;
        if (i.especieGta.isEmpty())
            return linha(
                Regra::Especie, Situacao::AConfirmar,
                tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "A espécie %1 não tem código de GTA.")).arg(i.especie));
        if (i.especieGta != codigo)
            return linha(Regra::Especie, Situacao::Falhou,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Recebida a espécie %1 (%2); a GTA indica %3."))
                             .arg(i.especie, i.especieGta, codigo));
    }
    if (!algum)
        return linha(Regra::Especie, Situacao::AConfirmar,
                     tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Nenhum animal recebido.")));
    return linha(Regra::Especie, Situacao::Passou,
                 tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Espécie %1.")).arg(codigo));
}

Linha finalidade(const ChecklistGta::Conjunto& c, Idioma lg)
{
    for (const auto& g : c.gtas) {
        if (g.finalidade.isEmpty())
            return linha(Regra::Finalidade, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 sem finalidade.")).arg(nomeGta(g, lg)));
        if (g.finalidade != QLatin1String("ABATE"))
            return linha(Regra::Finalidade, Situacao::Falhou,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1: finalidade %2, não abate."))
                             .arg(nomeGta(g, lg), g.finalidade));
    }
    return linha(Regra::Finalidade, Situacao::Passou, tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Finalidade abate.")));
}

// Without the company's own code there is nothing to compare with, so this is tested before the
// GTAs are. The comparison is exact, letter case included.
Linha destino(const ChecklistGta::Conjunto& c, Idioma lg)
{
    if (c.estabelecimento.isEmpty())
        return linha(
            Regra::Destino, Situacao::AConfirmar,
            tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "O código do estabelecimento da empresa não está configurado.")));
    for (const auto& g : c.gtas) {
        if (g.destino.isEmpty())
            return linha(Regra::Destino, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 sem destino.")).arg(nomeGta(g, lg)));
        if (g.destino != c.estabelecimento)
            return linha(Regra::Destino, Situacao::Falhou,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1: destino %2, o estabelecimento é %3."))
                             .arg(nomeGta(g, lg), g.destino, c.estabelecimento));
    }
    return linha(Regra::Destino, Situacao::Passou,
                 tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Destino %1.")).arg(c.estabelecimento));
}

Linha validade(const ChecklistGta::Conjunto& c, Idioma lg)
{
    // Every arrival must be known before the earliest and latest are taken, since an invalid date
    // would distort both.
    for (const auto& chegada : c.chegadas)
        if (!chegada.isValid())
            return linha(Regra::Validade, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Chegada não informada.")));
    if (c.chegadas.empty())
        return linha(Regra::Validade, Situacao::AConfirmar,
                     tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Nenhum recebimento.")));
    // The iterators are dereferenced below, which the test for an empty list above makes possible.
    // Each GTA must have been issued by the first arrival and still hold at the last: with
    // arrivals at 08:00 and 14:00 of one day, a GTA valid until 12:00 fails although it covered
    // the first.
    const auto [primeira, ultima] = std::minmax_element(c.chegadas.begin(), c.chegadas.end());
    for (const auto& g : c.gtas) {
        if (!g.validade.isValid())
            return linha(Regra::Validade, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 sem validade.")).arg(nomeGta(g, lg)));
        // A missing issue date is passed over, unlike a missing validity, which asks for
        // confirmation. Issue at the very moment of arrival is accepted, as is expiry at that
        // moment in the test below.
        if (g.emissao.isValid() && g.emissao > *primeira)
            return linha(Regra::Validade, Situacao::Falhou,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 emitida em %2, depois da chegada (%3)."))
                             .arg(nomeGta(g, lg), dataHora(g.emissao, lg), dataHora(*primeira, lg)));
        if (g.validade < *ultima)
            return linha(Regra::Validade, Situacao::Falhou,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 válida até %2, antes da chegada (%3)."))
                             .arg(nomeGta(g, lg), dataHora(g.validade, lg), dataHora(*ultima, lg)));
    }
    return linha(Regra::Validade, Situacao::Passou, tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Válida na chegada.")));
}

// Every GTA code is compared with every property's code, so all must be the same for the rule to
// pass. Properties are taken in receipt order and the first one with a problem ends the check; a
// second property without a code shows up only after the first is settled.
Linha origem(const ChecklistGta::Conjunto& c, Idioma lg)
{
    QStringList codigos;
    for (const auto& g : c.gtas) {
        if (g.origem.isEmpty())
            return linha(Regra::Origem, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 sem origem.")).arg(nomeGta(g, lg)));
        if (!codigos.contains(g.origem))
            codigos << g.origem;
    }
    if (c.origens.empty())
        return linha(Regra::Origem, Situacao::AConfirmar,
                     tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Nenhum recebimento.")));
    for (const auto& p : c.origens) {
        if (p.id == 0)
            return linha(Regra::Origem, Situacao::AConfirmar,
                         tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Recebimento sem propriedade rural.")));
        if (p.exploracao.isEmpty()) {
            Linha l = linha(
                Regra::Origem, Situacao::AConfirmar,
                tx(lg,
                   QT_TRANSLATE_NOOP("ChecklistGta", "A propriedade %1 não tem código de exploração; a GTA indica %2."))
                    .arg(p.id)
                    .arg(codigos.join(QStringLiteral(", "))));
            // Only one code can be stored for the property.
            if (codigos.size() == 1) {
                // These two values are what confirmaOrigem needs to store the code. With several
                // codes on the GTAs they stay at their defaults and the reason just lists the
                // codes.
                l.idPropriedade = p.id;
                l.codigoOrigem = codigos.first();
            }
            return l;
        }
        // With codes X and Y on the GTAs and X on the property, X matches and Y fails the rule.
        for (const auto& codigo : codigos)
            if (codigo != p.exploracao)
                return linha(
                    Regra::Origem, Situacao::Falhou,
                    tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Origem %1; a exploração da propriedade %2 é %3."))
                        .arg(codigo)
                        .arg(p.id)
                        .arg(p.exploracao));
    }
    return linha(Regra::Origem, Situacao::Passou,
                 tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Origem confere com a propriedade.")));
}

// Sums gtasCabecas, not gtas, because an order's total must also count GTAs tied to its receipts.
// Only an excess fails: 12 males received against 10 on the GTAs is a fault, 8 against 10 passes.
// Males and females are compared apart, so spare females do not cover extra males.
Linha cabecas(const ChecklistGta::Conjunto& c, Idioma lg)
{
    int machosGta = 0, femeasGta = 0, machos = 0, femeas = 0;
    for (const auto& g : c.gtasCabecas) {
        machosGta += g.machos;
        femeasGta += g.femeas;
    }
    for (const auto& i : c.itens) {
        // An item whose sex is neither M nor F enters neither sum.
        if (i.sexo == QLatin1String("M"))
            machos += i.quantidade;
        else if (i.sexo == QLatin1String("F"))
            femeas += i.quantidade;
    }
    QStringList faltas;
    if (machos > machosGta)
        faltas
            << tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 machos recebidos, %2 na GTA")).arg(machos).arg(machosGta);
    if (femeas > femeasGta)
        faltas
            << tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 fêmeas recebidas, %2 na GTA")).arg(femeas).arg(femeasGta);
    if (!faltas.isEmpty())
        return linha(Regra::Cabecas, Situacao::Falhou, faltas.join(QStringLiteral("; ")) + QLatin1Char('.'));
    return linha(
        Regra::Cabecas, Situacao::Passou,
        tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1 machos e %2 fêmeas cobertos pela GTA.")).arg(machos).arg(femeas));
}

// Never fails: it starts as passed and drops to to-be-confirmed when a paper GTA lacks
// confirmation. Unlike the other per-GTA rules it does not stop at the first, so gtasAConfirmar
// holds every id to hand to confirmaAutenticidade.
Linha autenticidade(const ChecklistGta::Conjunto& c, Idioma lg)
{
    Linha l = linha(Regra::Autenticidade, Situacao::Passou,
                    tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "GTA eletrônica ou confirmada.")));
    QStringList nomes;
    for (const auto& g : c.gtas)
        if (!g.eletronica && !g.autenticidadeConfirmada) {
            l.gtasAConfirmar.push_back(g.id);
            nomes << nomeGta(g, lg);
        }
    if (!nomes.isEmpty()) {
        l.situacao = Situacao::AConfirmar;
        l.motivo = tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "%1: autenticidade a confirmar."))
                       .arg(nomes.join(QStringLiteral(", ")));
    }
    return l;
}

} // namespace

// Returns the lines in a fixed order, but not always all seven rules, so callers should look at
// regra and not at the position.
std::vector<ChecklistGta::Linha> ChecklistGta::avalia(const Conjunto& c, Idioma lg)
{
    std::vector<Linha> out;
    // A receipt without any GTA fails every rule. An order is exempt, since its GTAs may all be
    // tied to receipts, or not exist while the receipts report the lack themselves.
    if (c.gtas.empty() && c.gtasCabecas.empty() && !c.ordem) {
        for (Regra r : {Regra::Especie, Regra::Finalidade, Regra::Destino, Regra::Validade, Regra::Origem,
                        Regra::Cabecas, Regra::Autenticidade})
            out.push_back(
                linha(r, Situacao::Falhou, tx(lg, QT_TRANSLATE_NOOP("ChecklistGta", "Recebimento sem GTA."))));
        return out;
    }
    // An order with no GTA of its own skips the per-GTA rules, which would otherwise pass or
    // complain about an empty list; the head count still runs on the order's totals.
    if (!c.gtas.empty()) {
        out.push_back(especie(c, lg));
        out.push_back(finalidade(c, lg));
        out.push_back(destino(c, lg));
        out.push_back(validade(c, lg));
        out.push_back(origem(c, lg));
    }
    out.push_back(cabecas(c, lg));
    if (!c.gtas.empty())
        out.push_back(autenticidade(c, lg));
    return out;
}

// Without a default case the compiler can warn when a new rule has no name; the empty string is
// reached only by a value outside the enumeration.
QString ChecklistGta::nome(Regra regra)
{
    switch (regra) {
    case Regra::Especie: return tr("Espécie");
    case Regra::Finalidade: return tr("Finalidade");
    case Regra::Destino: return tr("Destino");
    case Regra::Validade: return tr("Validade");
    case Regra::Origem: return tr("Origem");
    case Regra::Cabecas: return tr("Cabeças por sexo");
    case Regra::Autenticidade: return tr("Autenticidade");
    }
    return {};
}

QString ChecklistGta::nome(Situacao situacao)
{
    switch (situacao) {
    case Situacao::Passou: return tr("confere");
    case Situacao::Falhou: return tr("não confere");
    case Situacao::AConfirmar: return tr("a confirmar");
    }
    return {};
}

ChecklistGta::Conjunto ChecklistGta::carregaRecebimento(QSqlDatabase db, qint64 idRecebimento,
                                                        const configuracao::Empresa& config)
{
    Conjunto c;
    c.estabelecimento = config.estabelecimentoGta;
    c.gtas = gtas(db, QStringLiteral("N.ID_RECEBIMENTO_GADO = :ID"), idRecebimento, false);
    // For a single receipt the head count covers the same GTAs as the other rules; the two lists
    // differ only for an order.
    c.gtasCabecas = c.gtas;
    carregaRecebimentos(db, kPorRecebimento, idRecebimento, c);
    return c;
}

// Fills two lists: gtasCabecas with all GTAs of the order, and gtas with those tied to no receipt.
// Items, arrivals and origins are those of all the order's receipts.
ChecklistGta::Conjunto ChecklistGta::carregaOrdem(QSqlDatabase db, qint64 idOrdemCompra,
                                                  const configuracao::Empresa& config)
{
    Conjunto c;
    c.ordem = true;
    c.estabelecimento = config.estabelecimentoGta;
    c.gtasCabecas = gtas(db, QStringLiteral("N.ID_ORDEM_COMPRA_GADO = :ID"), idOrdemCompra, false);
    for (const auto& g : gtas(db, QStringLiteral("N.ID_ORDEM_COMPRA_GADO = :ID"), idOrdemCompra, true))
        c.gtas.push_back(g);
    carregaRecebimentos(db, kPorOrdem, idOrdemCompra, c);
    return c;
}

// Builds the order's set as carregaOrdem does, plus one set per receipt, in three queries however
// many receipts there are. Rows are handed to their receipt through posicao, so the receipts must
// be read before items and GTAs.
ChecklistGta::DaOrdem ChecklistGta::carregaTudo(QSqlDatabase db, qint64 idOrdemCompra,
                                                const configuracao::Empresa& config)
{
    DaOrdem d;
    d.ordem.ordem = true;
    d.ordem.estabelecimento = config.estabelecimentoGta;
    const db::Params chave{{QStringLiteral("ID"), idOrdemCompra}};
    // The receipts first, so that each one has its set even without rows.
    QHash<qint64, std::size_t> posicao;
    db::Query r(db, kRecebimentos.arg(kPorOrdem));
    r.exec(chave);
    while (r.next()) {
        const qint64 id = db::toInt64(r.value(3));
        const QDateTime chegada = momento(r.value(0));
        const ChecklistGta::Propriedade origem{int(db::toInt64(r.value(1))), texto(r.value(2))};
        d.ordem.chegadas.push_back(chegada);
        d.ordem.origens.push_back(origem);
        Conjunto c;
        c.estabelecimento = config.estabelecimentoGta;
        c.chegadas.push_back(chegada);
        c.origens.push_back(origem);
        // The size before the insertion is the index the new receipt will have: 0 for the first, 1
        // for the second. An index stays right when the vector grows and moves its elements, where
        // a pointer would not.
        posicao.insert(id, d.recebimentos.size());
        d.recebimentos.emplace_back(id, std::move(c));
    }
    db::Query i(db, kItens.arg(kPorOrdem));
    i.exec(chave);
    while (i.next()) {
        const Item item = itemDaLinha(i);
        d.ordem.itens.push_back(item);
        if (auto it = posicao.constFind(db::toInt64(i.value(4))); it != posicao.constEnd())
            d.recebimentos[*it].second.itens.push_back(item);
    }
    db::Query g(db, kGtasRecebimento.arg(QStringLiteral("N.ID_ORDEM_COMPRA_GADO = :ID")));
    g.exec(chave);
    while (g.next()) {
        const Gta gta = gtaDaLinha(g);
        // Counts toward the order's heads whichever branch follows. Then a GTA with no receipt
        // goes to the order, one with a receipt of this order goes to that receipt, and one whose
        // receipt belongs elsewhere goes to neither.
        d.ordem.gtasCabecas.push_back(gta);
        if (db::isNullValue(g.value(13))) {
            d.ordem.gtas.push_back(gta);
        } else if (auto it = posicao.constFind(db::toInt64(g.value(13))); it != posicao.constEnd()) {
            Conjunto& c = d.recebimentos[*it].second;
            c.gtas.push_back(gta);
            c.gtasCabecas.push_back(gta);
        }
    }
    return d;
}

// A code already registered for the property is left as it is, even if it differs from codigo, so
// this can fill a gap but not correct a value.
void ChecklistGta::confirmaOrigem(QSqlDatabase db, int idPropriedade, const QString& codigo, const QString& usuario,
                                  const QDateTime& quando)
{
    const db::Params chave{{QStringLiteral("ID"), idPropriedade}};
    if (db::exists(
            db, QStringLiteral("SELECT 1 FROM TALMO_PEC.PROPRIEDADE_RURAL_EXPLORACAO WHERE ID_PROPRIEDADE_RURAL = :ID"),
            chave))
        return;
    db::execute(db,
                QStringLiteral("INSERT INTO TALMO_PEC.PROPRIEDADE_RURAL_EXPLORACAO\n"
                               "  (ID_PROPRIEDADE_RURAL, CODIGO_EXPLORACAO, USUARIO, DATA_HORA)\n"
                               "VALUES (:ID, :CODIGO, :USUARIO, :DATA_HORA)"),
                {{QStringLiteral("ID"), idPropriedade},
                 {QStringLiteral("CODIGO"), codigo.trimmed()},
                 {QStringLiteral("USUARIO"), usuario},
                 {QStringLiteral("DATA_HORA"), quando}});
}

// Confirming again changes nothing: the first user and time are kept. autenticidade sees the
// confirmation only in a Conjunto loaded afterwards.
void ChecklistGta::confirmaAutenticidade(QSqlDatabase db, qint64 idGta, const QString& usuario, const QDateTime& quando)
{
    const db::Params chave{{QStringLiteral("ID"), idGta}};
    if (db::exists(db,
                   QStringLiteral("SELECT 1 FROM TALMO_PEC.GTA_AUTENTICIDADE WHERE ID_GTA_NOTA_FISCAL_PRODUTOR = :ID"),
                   chave))
        return;
    db::execute(
        db,
        QStringLiteral("INSERT INTO TALMO_PEC.GTA_AUTENTICIDADE (ID_GTA_NOTA_FISCAL_PRODUTOR, USUARIO, DATA_HORA)\n"
                       "VALUES (:ID, :USUARIO, :DATA_HORA)"),
        {{QStringLiteral("ID"), idGta}, {QStringLiteral("USUARIO"), usuario}, {QStringLiteral("DATA_HORA"), quando}});
}

// Zero or less turns the rule off, 1 warns, and 2 or more blocks, so 2 and 7 act alike. n starts
// at 0, which leaves a rule missing from the switch turned off.
ChecklistGta::Nivel ChecklistGta::nivel(const configuracao::Empresa& config, Regra regra)
{
    int n = 0;
    switch (regra) {
    case Regra::Especie: n = config.checklistEspecie; break;
    case Regra::Finalidade: n = config.checklistFinalidade; break;
    case Regra::Destino: n = config.checklistDestino; break;
    case Regra::Validade: n = config.checklistValidade; break;
    case Regra::Origem: n = config.checklistOrigem; break;
    case Regra::Cabecas: n = config.checklistCabecas; break;
    case Regra::Autenticidade: n = config.checklistAutenticidade; break;
    }
    // An unknown level blocks: a plant that set something meant the rule on.
    return n <= 0 ? Desligada : n == 1 ? Aviso : Bloqueio;
}

// The list must name every rule: if one left out were the only rule turned on, pendencias would
// return before checking it. avalia keeps a similar list for receipts without GTA.
bool ChecklistGta::ativa(const configuracao::Empresa& config)
{
    for (Regra r : {Regra::Especie, Regra::Finalidade, Regra::Destino, Regra::Validade, Regra::Origem, Regra::Cabecas,
                    Regra::Autenticidade})
        if (nivel(config, r) != Desligada)
            return true;
    return false;
}

ChecklistGta::Pendencias ChecklistGta::pendencias(QSqlDatabase db, qint64 idOrdemCompra,
                                                  const configuracao::Empresa& config)
{
    Pendencias p;
    // With every rule off the result is empty and the database is not queried.
    if (!ativa(config))
        return p;
    // A result to be confirmed weighs as much as a failed one: under a blocking rule both block.
    // The text reads like "Ordem 7 - Destino: a confirmar: " and then the reason.
    auto junta = [&](const QString& quem, const std::vector<Linha>& linhas) {
        for (const auto& l : linhas) {
            const Nivel n = nivel(config, l.regra);
            if (n == Desligada || l.situacao == Situacao::Passou)
                continue;
            const QString texto =
                QStringLiteral("%1 - %2: %3: %4").arg(quem, nome(l.regra), nome(l.situacao), l.motivo);
            (n == Bloqueio ? p.bloqueios : p.avisos) << texto;
        }
    };
    const DaOrdem d = carregaTudo(db, idOrdemCompra, config);
    for (const auto& [id, c] : d.recebimentos)
        junta(tr("Recebimento %1").arg(id), avalia(c));
    // The order comes after its receipts and covers what they cannot show alone, such as more
    // animals received in total than all its GTAs allow.
    junta(tr("Ordem %1").arg(idOrdemCompra), avalia(d.ordem));
    return p;
}
