/*
 * Keeps one stored tare weight per combination of tractor and trailer plates, and tells whether it
 * can still be used. The plates first become a normalised key, which both the lookup and the write
 * use to find the row. The lookup returns a tare only while its date is valid and within the
 * allowed age. Separate arithmetic measures how far a fresh tare lies from the stored one, in
 * scale divisions, and that count can be saved with the new row.
 */
#include "receiving/taraarmazenada.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "receiving/placaveiculo.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace tara {

// Blank trailer entries are skipped, but one plate that cannot be normalised rejects the whole
// vehicle, so a partial key is never returned.
std::optional<Veiculo> veiculo(const QString& cavalo, const QStringList& reboques)
{
    const auto c = placa::normal(cavalo);
    if (!c)
        return std::nullopt;
    QStringList r;
    for (const QString& p : reboques) {
        if (p.trimmed().isEmpty())
            continue;
        const auto n = placa::normal(p);
        if (!n)
            return std::nullopt;
        r << *n;
    }
    // Sorting makes the key independent of coupling order: trailers given as B, A or as A, B yield
    // the same text.
    std::sort(r.begin(), r.end());
    return Veiculo{*c, r.join(QLatin1Char(','))};
}

// The age limit is inclusive to the instant: with 30 days, a tare of 1 March 10:00 is accepted
// until 31 March 10:00.
std::optional<Armazenada> valida(QSqlDatabase db, const Veiculo& v, const QDateTime& agora, int validadeDias)
{
    db::Query q(db,
                QStringLiteral("SELECT peso, data, balanceiro, tabela, id_pesagem FROM talmo_pec.tara_armazenada\n"
                               " WHERE placa_cavalo = :CAVALO AND placas_reboque = COALESCE(:REBOQUES, '')"));
    q.exec({{QStringLiteral("CAVALO"), v.cavalo}, {QStringLiteral("REBOQUES"), v.reboques}});
    if (!q.next())
        return std::nullopt;
    Armazenada t;
    t.peso = Decimal::fromVariant(q.value(0)).value_or(Decimal(0));
    const QVariant data = q.value(1);
    // A date may arrive as text; its space becomes the ISO "T" before parsing, and text that fails
    // to parse is refused by the validity test below.
    if (data.typeId() == QMetaType::QString) {
        QString texto = data.toString().trimmed();
        texto.replace(QLatin1Char(' '), QLatin1Char('T'));
        t.data = QDateTime::fromString(texto, Qt::ISODateWithMs);
    } else {
        t.data = data.toDateTime();
    }
    t.balanceiro = db::isNullValue(q.value(2)) ? QString() : q.value(2).toString();
    t.tabela = db::isNullValue(q.value(3)) ? QString() : q.value(3).toString();
    t.idPesagem = q.value(4);
    // A tare dated after now (a clock set back) is no evidence either.
    if (!t.data.isValid() || t.data > agora || t.data.addDays(validadeDias) < agora)
        return std::nullopt;
    return t;
}

void grava(QSqlDatabase db, const Veiculo& v, const Armazenada& t, const std::optional<Decimal>& anterior,
           const std::optional<qint64>& divisoes)
{
    // Delete and insert share this transaction, so the old row is replaced in one step at the
    // commit.
    db::Transaction tx(db);
    const db::Params chave{{QStringLiteral("CAVALO"), v.cavalo}, {QStringLiteral("REBOQUES"), v.reboques}};
    db::execute(db,
                QStringLiteral("DELETE FROM talmo_pec.tara_armazenada"
                               " WHERE placa_cavalo = :CAVALO AND placas_reboque = COALESCE(:REBOQUES, '')"),
                chave);
    db::Params p = chave;
    p.push_back({QStringLiteral("PESO"), QVariant::fromValue(t.peso)});
    // Whole seconds, as both engines give them back.
    const QTime h = t.data.time();
    p.push_back({QStringLiteral("DATA"), QDateTime(t.data.date(), QTime(h.hour(), h.minute(), h.second()))});
    p.push_back({QStringLiteral("BALANCEIRO"), t.balanceiro.isEmpty() ? QVariant() : QVariant(t.balanceiro.left(30))});
    p.push_back({QStringLiteral("TABELA"), t.tabela.isEmpty() ? QVariant() : QVariant(t.tabela)});
    p.push_back({QStringLiteral("ID_PESAGEM"), t.idPesagem});
    p.push_back({QStringLiteral("ANTERIOR"), anterior ? QVariant::fromValue(*anterior) : QVariant()});
    p.push_back({QStringLiteral("DIVISOES"), divisoes ? QVariant(*divisoes) : QVariant()});
    db::execute(
        db,
        QStringLiteral(
            "INSERT INTO talmo_pec.tara_armazenada"
            " (placa_cavalo, placas_reboque, peso, data, balanceiro, tabela, id_pesagem, tara_anterior,"
            " deriva_divisoes)"
            " VALUES (:CAVALO, COALESCE(:REBOQUES, ''), :PESO, :DATA, :BALANCEIRO, :TABELA, :ID_PESAGEM, :ANTERIOR,"
            " :DIVISOES)"),
        p);
    tx.commit();
}

// The sign of the difference is ignored. For 15030 against 15000 with a division of 20, 30 / 20 =
// 1.5 gives 2.
qint64 divisoes(const Decimal& fresca, const Decimal& armazenada, const Decimal& divisao)
{
    Decimal d = fresca - armazenada;
    if (d < Decimal(0))
        d = Decimal(0) - d;
    // A zero or negative division falls back to steps of 1, which also avoids dividing by zero.
    const Decimal passo = divisao > Decimal(0) ? divisao : Decimal(1);
    const Decimal n = d / passo;
    // Half-even rounding can land below or above the quotient: 1.25 becomes 1 and gains one below,
    // while 1.5 is already 2.
    const qint64 inteiras = n.roundedHalfEven(0).toLongLong();
    // Rounded up: a part of a division is one more.
    return Decimal(inteiras) < n ? inteiras + 1 : inteiras;
}

// Reaching the limit is not yet drift: with a limit of 2 and a division of 20, a difference of 40
// passes and 41 counts as 3.
bool deriva(const Decimal& fresca, const Decimal& armazenada, const Decimal& divisao, int limite)
{
    return divisoes(fresca, armazenada, divisao) > limite;
}

QString textoOferta(const Armazenada& t)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QCoreApplication::translate("TaraArmazenada", "Tara armazenada %1 kg de %2")
        .arg(br.toString(t.peso.roundedHalfEven(0).toLongLong()), t.data.date().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace tara
