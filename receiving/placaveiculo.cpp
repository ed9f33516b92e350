/*
 * Brings vehicle plates to one spelling and rewrites a query's plate comparison so that both
 * spellings of a plate match. normal cleans and checks the text, formas adds the older digit form
 * where there is one, and comparaPlaca binds the results to the rewritten condition.
 */
#include "receiving/placaveiculo.h"

#include "db/routines/configuracao.h"
#include "db/routines/routines.h"

#include <QRegularExpression>

namespace placa {

namespace {

QString limpa(const QString& texto)
{
    QString out;
    for (const QChar c : texto)
        if (!c.isSpace() && c != u'-')
            out += c.toUpper();
    return out;
}

bool valida(const QString& p)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$"));
    return forma.match(p).hasMatch();
}

} // namespace

std::optional<QString> normal(const QString& texto)
{
    QString p = limpa(texto);
    if (!valida(p))
        return std::nullopt;
    // A digit in fifth place becomes the letter that far from A: "abc-1234" is cleaned to ABC1234
    // and becomes ABC1C34.
    if (p[4].isDigit())
        p[4] = QChar(u'A' + (p[4].unicode() - u'0'));
    return p;
}

QStringList formas(const QString& texto)
{
    const auto n = normal(texto);
    if (!n)
        return {};
    QStringList out{*n};
    const QChar quinto = n->at(4);
    // Only A to J stand for the digits 0 to 9; with K to Z the plate has a single form.
    if (quinto >= u'A' && quinto <= u'J') {
        QString antiga = *n;
        antiga[4] = QChar(u'0' + (quinto.unicode() - u'A'));
        out << antiga;
    }
    return out;
}

Consulta comparaPlaca(bool normalizar, const QString& sql, const QString& coluna, const QString& parametro,
                      db::Params params)
{
    if (!normalizar)
        return {sql, std::move(params)};
    const QString antes = QStringLiteral("%1 = :%2").arg(coluna, parametro);
    // The condition must be spelled as column, space, equals, space, colon and parameter, in upper
    // or lower case; when it is not found, the statement and its parameters go back unchanged.
    const qsizetype onde = sql.indexOf(antes, 0, Qt::CaseInsensitive);
    if (onde < 0)
        return {sql, std::move(params)};
    const QString antiga = parametro + QStringLiteral("_ANTIGA");
    QString novo = sql;
    novo.replace(
        onde, antes.size(),
        QStringLiteral("UPPER(REPLACE(REPLACE(%1, '-', ''), ' ', '')) IN (:%2, :%3)").arg(coluna, parametro, antiga));
    QString segunda = QStringLiteral("-");
    for (auto& [nome, valor] : params) {
        if (nome.compare(parametro, Qt::CaseInsensitive) != 0)
            continue;
        const QStringList f = formas(valor.toString());
        // No plate: a value no stored plate has once cleaned.
        valor = f.isEmpty() ? QStringLiteral("-") : f.first();
        // The new condition has two placeholders and both need a value, so a plate with one form
        // repeats it.
        segunda = f.size() > 1 ? f[1] : valor.toString();
        break;
    }
    params.push_back({antiga, segunda});
    return {novo, std::move(params)};
}

bool normalizaPlacas(QSqlDatabase db) { return configuracao::daEmpresa(db, routines::getEmpresa(db)).placaNormalizada; }

} // namespace placa
