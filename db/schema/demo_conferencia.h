#pragma once
// The demo plant's part for the document check and the closing: signature
// cards a viewer can show, an order whose destination requires the check
// without downgrade, and the outside ERP's endpoint, switched off.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace schema {

void loadDemoConferencia(QSqlDatabase db);

// A one-page PDF with the lines of text given (Helvetica), and a PNG of a
// signature-like stroke: the demo's card files.
QByteArray demoCartaoPdf(const QString& titulo, const QString& responsavel);
QByteArray demoCartaoPng();

} // namespace schema
