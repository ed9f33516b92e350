#pragma once
// The QR codes a PDF page carries, read back as a phone would: the page
// rendered by Qt's PDF module and scanned by zbar.
#include <QString>
#include <QStringList>

namespace leituraqr {

// The texts of the QR codes on page pagina (from 0) of the file, in the
// order zbar finds them; empty when the file does not open.
QStringList doPdf(const QString& arquivo, int pagina = 0, int dpi = 300);

} // namespace leituraqr
