/*
 * Renders one PDF page to a grey bitmap, packs its pixels into a plain byte buffer and has zbar
 * scan that for QR codes, returning their texts. The one function builds its renderer and scanner
 * afresh and keeps nothing between calls.
 */
#include "support/leituraqr.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <zbar.h>

namespace leituraqr {

using namespace zbar;

QStringList doPdf(const QString& arquivo, int pagina, int dpi)
{
    QPdfDocument pdf;
    // A page past the end gives the same empty list as a file that does not load.
    if (pdf.load(arquivo) != QPdfDocument::Error::None || pagina >= pdf.pageCount())
        return {};
    const QSizeF pontos = pdf.pagePointSize(pagina);
    // A PDF point is 1/72 inch: a page of 595 x 842 points at 300 dpi becomes 2479 x 3508 pixels.
    const QSize tamanho((pontos * dpi / 72.0).toSize());
    // On white, as the page is printed: the renderer leaves the blank paper transparent.
    QImage pagina8(tamanho, QImage::Format_Grayscale8);
    pagina8.fill(Qt::white);
    {
        QPainter p(&pagina8);
        p.drawImage(0, 0, pdf.render(pagina, tamanho));
    }
    // zbar wants the rows one after the other, without the image's padding.
    QByteArray cinza;
    cinza.reserve(tamanho.width() * tamanho.height());
    for (int y = 0; y < tamanho.height(); ++y)
        cinza.append(reinterpret_cast<const char*>(pagina8.constScanLine(y)), tamanho.width());

    zbar_image_scanner_t* leitor = zbar_image_scanner_create();
    // ZBAR_NONE stands for all symbologies, so this must come before QR codes are enabled; after
    // it, the call would turn them off again.
    zbar_image_scanner_set_config(leitor, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(leitor, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* imagem = zbar_image_create();
    zbar_image_set_format(imagem, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(imagem, unsigned(tamanho.width()), unsigned(tamanho.height()));
    // With no cleanup handler zbar does not free the bytes: cinza owns them and must outlive the
    // scan.
    zbar_image_set_data(imagem, cinza.constData(), unsigned(cinza.size()), nullptr);
    QStringList out;
    if (zbar_scan_image(leitor, imagem) > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(imagem); s; s = zbar_symbol_next(s))
            out << QString::fromUtf8(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s)));
    zbar_image_destroy(imagem);
    zbar_image_scanner_destroy(leitor);
    return out;
}

} // namespace leituraqr
