#pragma once
// The printed listing of a grid: an A4 page in millimetres, 10 mm margins,
// with a title band (the company logo and the title), a column-header band
// and a detail band built from the grid's columns, and a footer band
// (" TALMO - Sistemas Corporativos", "Emissão:" date and time, "Página:" n).
//
// Columns are laid out left to right with the grid's widths and a gap
// between neighbours. A column that does not fit even a landscape page is
// left out; the page turns to landscape (the footer's right-hand items move
// 328 layout units to the right) only when the columns printed do not fit a
// portrait page.
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "db/dataset/dataset.h"
class QAbstractItemView;
class QPrinter;
class QWidget;

class TF_Listagem5 : public QObject {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* parent = nullptr);
    ~TF_Listagem5() override;

    struct Coluna {
        QString titulo;
        QString campo;
        int field = -1; // the dataset field index
        int left = 0;   // layout units (screen pixels at 96 dpi)
        int width = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // Layout units of the bands (1 unit = 1/96 inch).
    static constexpr int kLarguraRetrato = 718;   // 190 mm
    static constexpr int kLarguraPaisagem = 1047; // 277 mm
    static constexpr int kDeslocamentoRodape = 328;
    // Between adjacent columns, so neighbouring texts never run together.
    static constexpr int kEspacoColunas = 10;

    // Builds the bands from the grid's visible columns (its model must be a
    // DatasetModel); the rows are the dataset's records when printed.
    void MontaRelatorio(QAbstractItemView* grid);

    QString Titulo;    // the title label
    QImage Logotipo;   // null: no logo
    QDateTime Emissao; // printing date and time (now when null)

    QPageLayout::Orientation orientacao() const { return m_orientation; }
    const std::vector<Coluna>& colunas() const { return m_colunas; }
    // Left position of the footer's right-hand items.
    int rodapeDireitoLeft() const;

    // Paints every page on the printer (which is set to A4, the orientation
    // and the margins first).
    void Imprime(QPrinter* printer);
    // Prints into a PDF file; throws std::runtime_error when it cannot.
    void ExportaPdf(const QString& fileName);
    // The print preview (from which the user prints to any printer or PDF).
    void Preview(QWidget* parent = nullptr);

    // Replaces the preview dialog (tests print to a file instead).
    using PreviewHook = std::function<void(TF_Listagem5&)>;
    static void setPreviewHook(PreviewHook hook);

    int paginas() const { return m_paginas; }

private:
    QPointer<Dataset> m_ds;
    std::vector<Coluna> m_colunas;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_paginas = 0;
};
