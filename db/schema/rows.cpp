/*
 * Builds one INSERT text for each combination of table and column names and reuses it for later
 * rows, and completes document numbers from their leading digits. The cache lives in the writer
 * and grows with each new combination. cpf, cnpj and accessKey all append what mod11 computes over
 * the digits gathered so far, so a second check digit depends on the first.
 */
#include "db/schema/rows.h"

namespace schema::detail {

void RowWriter::insert(const QString& table, const db::Params& values)
{
    QStringList names;
    names.reserve(int(values.size()));
    for (const auto& [name, value] : values)
        names << name;
    // Names are joined in iteration order, so the same columns in another order get a statement of
    // their own: table t with a and b has the key t|a,b.
    const QString key = table + QLatin1Char('|') + names.join(QLatin1Char(','));
    auto it = m_statements.find(key);
    if (it == m_statements.end()) {
        QStringList params;
        for (const QString& n : names)
            params << QLatin1Char(':') + n;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
        it = m_statements.emplace(key, std::make_unique<db::Query>(m_db, sql)).first;
    }
    it->second->clearBindings();
    it->second->exec(values);
}

namespace {
int digit(const QString& s, int i) { return s.at(i).unicode() - u'0'; }

// Modulo-11 check digit with weights 2..maxWeight from the right, restarting.
int mod11(const QString& digits, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        sum += digit(digits, i) * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return r < 2 ? 0 : 11 - r;
}
} // namespace

QString cpf(const QString& nine)
{
    QString s = nine;
    s += QString::number(mod11(s, 11));
    s += QString::number(mod11(s, 11));
    return s;
}

QString cnpj(const QString& twelve)
{
    // 123456780001 sums to 222, remainder 2, digit 9; with that 9 appended the sum is 237,
    // remainder 6, digit 5.
    QString s = twelve;
    s += QString::number(mod11(s, 9));
    s += QString::number(mod11(s, 9));
    return s;
}

QString formatCnpj(const QString& d)
{
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString accessKey(int uf, const QDate& issued, const QString& document14, int model, int series, int number, int code)
{
    QString k = QStringLiteral("%1%2%3%4%5%6%7%8")
                    .arg(uf, 2, 10, QLatin1Char('0'))
                    .arg(issued.toString(QStringLiteral("yyMM")))
                    .arg(document14.rightJustified(14, QLatin1Char('0')))
                    .arg(model, 2, 10, QLatin1Char('0'))
                    .arg(series, 3, 10, QLatin1Char('0'))
                    .arg(number, 9, 10, QLatin1Char('0'))
                    .arg(1) // ordinary issue
                    .arg(code, 8, 10, QLatin1Char('0'));
    // The fields add up to 2+4+14+2+3+9+1+8 = 43 digits. Padding widens but never cuts, so a value
    // wider than its field makes the key too long.
    k += QString::number(mod11(k, 9));
    return k;
}

} // namespace schema::detail
