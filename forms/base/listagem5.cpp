/*
 * Prints the rows behind a grid as an A4 listing with a title, column headers and a footer.
 * MontaRelatorio has to run first: it takes the columns and the orientation from the grid and
 * keeps them with the dataset in members. Imprime then draws all pages from these, and both
 * ExportaPdf and Preview go through it. Rows are read while printing, not when the layout is made,
 * so the listing shows the dataset as it is at that moment.
 */
#include "forms/base/listagem5.h"

#include "db/core/clock.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "session/guard.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <stdexcept>

namespace {

// One hook serves the whole program; returning a reference lets setPreviewHook assign through the
// same function that Preview reads.
TF_Listagem5::PreviewHook& previewHook()
{
    static TF_Listagem5::PreviewHook hook;
    return hook;
}

// Band heights and text sizes in layout units (1/96 inch).
constexpr int kAlturaTitulo = 64;
constexpr int kAlturaCabecalho = 20;
constexpr int kAlturaLinha = 16;
constexpr int kAlturaRodape = 22;
// A4 measures 297 by 210 mm, and margins of 10 mm on each side leave 277 and 190; at 96 units per
// 25.4 mm these are 1047 and 718.
constexpr int kAlturaRetrato = 1047; // 277 mm
constexpr int kAlturaPaisagem = 718; // 190 mm

// Footer items (portrait positions; the right-hand ones move in landscape).
constexpr int kRodapeSistemaLeft = 0;
constexpr int kEmissaoRotuloLeft = 380;
constexpr int kEmissaoValorLeft = 432;
constexpr int kPaginaRotuloLeft = 610;
constexpr int kPaginaValorLeft = 660;

// Sized in pixels, not points, because Imprime scales the painter to 1/96 inch and the text must
// scale along with the bands.
QFont fonte(int pixels, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

// A text too wide for its rectangle is cut with an ellipsis, so it does not run into the next
// column.
void texto(QPainter& p, const QRectF& r, Qt::Alignment a, const QString& s)
{
    const QString cabe = QFontMetricsF(p.font()).elidedText(s, Qt::ElideRight, r.width());
    p.drawText(r, int(a | Qt::AlignVCenter) | Qt::TextSingleLine, cabe);
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("F_Listagem5")); }

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::setPreviewHook(PreviewHook hook) { previewHook() = std::move(hook); }

int TF_Listagem5::rodapeDireitoLeft() const
{
    return kEmissaoRotuloLeft + (m_orientation == QPageLayout::Landscape ? kDeslocamentoRodape : 0);
}

void TF_Listagem5::MontaRelatorio(QAbstractItemView* grid)
{
    m_colunas.clear();
    m_orientation = QPageLayout::Portrait;
    // Without a grid, or with a model of another class, the listing is left with no columns and no
    // dataset, and Imprime then produces a single page without rows.
    auto* model = grid ? qobject_cast<DatasetModel*>(grid->model()) : nullptr;
    m_ds = model ? model->dataset() : nullptr;
    if (!model)
        return;
    auto* table = qobject_cast<QTableView*>(grid);
    // Laid out on a landscape band first: a column that does not fit even
    // there is left out wherever it stands, and the page turns only when
    // what is left needs more than a portrait band.
    int left = 0;
    const int n = model->columnCount();
    for (int visual = 0; visual < n; ++visual) {
        // Follows the order on screen, so columns the user has moved are printed where they now
        // stand, and hidden ones are skipped.
        const int c = table ? table->horizontalHeader()->logicalIndex(visual) : visual;
        if (c < 0 || (table && table->isColumnHidden(c)))
            continue;
        Coluna col;
        col.titulo = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        Field* f = model->fieldAt(c);
        col.campo = f ? f->FieldName() : QString();
        // A column without a field keeps its title, but -1 makes Imprime leave its cells blank.
        col.field = f ? f->Index() : -1;
        col.alignment = f && f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft;
        col.width = table ? table->columnWidth(c) : 64;
        if (col.width <= 0)
            continue;
        col.left = left;
        // left stays where it was when a column is skipped, so a narrower one after it can still
        // take the space.
        if (col.left + col.width > kLarguraPaisagem)
            continue;
        m_colunas.push_back(col);
        left = col.left + col.width + kEspacoColunas;
    }
    // Columns are added from left to right, so the right edge of the last one is the width of the
    // whole listing.
    if (!m_colunas.empty() && m_colunas.back().left + m_colunas.back().width > kLarguraRetrato)
        m_orientation = QPageLayout::Landscape;
}

void TF_Listagem5::Imprime(QPrinter* printer)
{
    // Set before the painter begins so that the first page already has this layout; it also
    // overrides whatever orientation the caller's printer had.
    printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(printer))
        throw std::runtime_error("printer not available");
    // Turns layout units into device pixels: at 1200 dpi one unit is 12.5 pixels.
    const double escala = printer->resolution() / 96.0;
    p.scale(escala, escala);

    const bool paisagem = m_orientation == QPageLayout::Landscape;
    const int largura = paisagem ? kLarguraPaisagem : kLarguraRetrato;
    const int altura = paisagem ? kAlturaPaisagem : kAlturaRetrato;
    const int deslocamento = paisagem ? kDeslocamentoRodape : 0;
    // Read once, before the first page, so that the same time appears on every page.
    const QDateTime emissao = Emissao.isValid() ? Emissao : db::clock::workstationNow();
    const QString emissaoTexto = emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));

    const int linhas = m_ds ? m_ds->rowCount() : 0;
    int linha = 0;
    int pagina = 0;
    // The test comes at the end so that an empty dataset still prints one page with title, headers
    // and footer.
    do {
        if (pagina > 0)
            printer->newPage();
        ++pagina;
        int y = 0;
        if (pagina == 1) {
            // Title band: the logo on the left, the title across the page.
            if (!Logotipo.isNull()) {
                // The logo is fitted into 150 by 56 with its proportions kept: an image of 300 by
                // 200 becomes 84 by 56.
                const QSize cabe = Logotipo.size().scaled(150, kAlturaTitulo - 8, Qt::KeepAspectRatio);
                p.drawImage(QRectF(0, 4, cabe.width(), cabe.height()), Logotipo);
            }
            p.setFont(fonte(18, true));
            texto(p, QRectF(0, 0, largura, kAlturaTitulo), Qt::AlignHCenter, Titulo);
            y += kAlturaTitulo;
        }
        // Column headers.
        p.setFont(fonte(11, true));
        for (const Coluna& c : m_colunas)
            texto(p, QRectF(c.left + 1, y, c.width - 2, kAlturaCabecalho), c.alignment, c.titulo);
        p.drawLine(QPointF(0, y + kAlturaCabecalho - 1), QPointF(largura, y + kAlturaCabecalho - 1));
        y += kAlturaCabecalho;
        // Detail rows.
        p.setFont(fonte(11));
        const int fim = altura - kAlturaRodape;
        // In portrait the rows stop at 1047 - 22 = 1025. The first page starts them at 64 + 20 =
        // 84 and holds 58, later ones start at 20 and hold 62, so 120 rows fill exactly two pages.
        // There is room for at least one row on each page, so the outer loop always advances.
        while (linha < linhas && y + kAlturaLinha <= fim) {
            for (const Coluna& c : m_colunas)
                if (c.field >= 0)
                    texto(p, QRectF(c.left + 1, y, c.width - 2, kAlturaLinha), c.alignment,
                          m_ds->displayText(linha, c.field));
            y += kAlturaLinha;
            ++linha;
        }
        // Footer.
        const int yr = altura - kAlturaRodape;
        p.drawLine(QPointF(0, yr + 2), QPointF(largura, yr + 2));
        p.setFont(fonte(10));
        texto(p, QRectF(kRodapeSistemaLeft, yr + 4, 300, kAlturaRodape - 4), Qt::AlignLeft,
              tr(" TALMO - Sistemas Corporativos"));
        texto(p, QRectF(kEmissaoRotuloLeft + deslocamento, yr + 4, 50, kAlturaRodape - 4), Qt::AlignLeft,
              tr("Emissão:"));
        texto(p, QRectF(kEmissaoValorLeft + deslocamento, yr + 4, 170, kAlturaRodape - 4), Qt::AlignLeft, emissaoTexto);
        texto(p, QRectF(kPaginaRotuloLeft + deslocamento, yr + 4, 48, kAlturaRodape - 4), Qt::AlignLeft, tr("Página:"));
        texto(p, QRectF(kPaginaValorLeft + deslocamento, yr + 4, 56, kAlturaRodape - 4), Qt::AlignLeft,
              QString::number(pagina));
    } while (linha < linhas);
    p.end();
    m_paginas = pagina;
}

void TF_Listagem5::ExportaPdf(const QString& fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(Titulo);
    Imprime(&printer);
}

// A hook replaces the dialog altogether and receives the listing itself.
void TF_Listagem5::Preview(QWidget* parent)
{
    if (previewHook()) {
        previewHook()(*this);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_orientation);
    printer.setDocName(Titulo);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("PreviewListagem"));
    dlg.setWindowTitle(Titulo);
    // The dialog asks for the pages again whenever its settings change, so Imprime must be able to
    // run repeatedly on the same layout. It can throw, and exceptions must not pass through Qt's
    // signal delivery, hence the wrapper.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { session::guarded([&] { Imprime(p); }); });
    dlg.exec();
}
