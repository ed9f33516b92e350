#pragma once
// The producer invoice's queries, built in one place so the invoice screen
// and the order screen's invoices tab read an invoice the same way: the same
// columns under the same names, the same display formats and the same
// access-key mask.
#include <QSqlDatabase>
#include <QLatin1StringView>
#include <QString>

class Dataset;
class QObject;

namespace notafiscal {

// The invoice's columns, as the invoice screen and the order's invoices tab
// both read them, under filtro (a condition on N, the invoice), sorted by
// the invoice number; the WHERE and ORDER BY clauses carry the markers a
// grid's sort rewrites.
QString sqlNotaFiscal(const QString& filtro);

// The invoice header, "Q_NotaFiscal" of the invoice screen: one invoice
// (parameter ID_NOTA_FISCAL_PRODUTOR), updatable with cached updates. Its
// write statements store the entity of the producer code typed in "Código
// Pecuarista" (no row is inserted for an unknown code) and a receipt id 0 as
// null. The formats of aplicaFormatos are set on every open; the screen
// adds its own events.
Dataset* criaNotaFiscal(QSqlDatabase db, QObject* owner);

// The display settings of an invoice query for the company's invoices:
// money formats, the access-key mask (letters accepted where an
// alphanumeric CNPJ has them) and, where the country code is 5860, the
// company's document-number mask for "Número Nota Fiscal".
void aplicaFormatos(Dataset& q, int codigoEmpresa);

// The access key's edit mask: 44 characters stored without separators,
// upper-case letters allowed in characters 7 to 18.
extern const QLatin1StringView kMascaraChaveAcesso;
// Money as the invoice screens show it.
extern const QLatin1StringView kFormatoValor;

// Whether the company's country is the one whose invoices carry a printed
// stamp (timbrado).
bool usaTimbrado();

// The items of one invoice (parameter ID_NOTA_FISCAL_PRODUTOR), updatable.
Dataset* criaItens(QSqlDatabase db, QObject* owner);
// The sanitary certificates of one invoice, updatable, each change written
// at once.
Dataset* criaAtestados(QSqlDatabase db, QObject* owner);

} // namespace notafiscal
