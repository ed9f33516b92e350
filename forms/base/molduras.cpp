#include "forms/base/molduras.h"

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTabWidget>

namespace molduras {
namespace {

// The raster engine splits a fill among its pool's threads from 96 spans in
// one call; a band of this many rows keeps a frame's two sides (with their
// antialiased edges) under that.
constexpr int kLinhasPorFaixa = 20;

class EstiloEmFaixas : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        if ((pe != PE_FrameTabWidget && pe != PE_FrameGroupBox) || !p || opt->rect.height() <= kLinhasPorFaixa) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            return;
        }
        // The clip is in the painter's own coordinates, as the frame's rect.
        emFaixas(opt->rect, p, [&] { QProxyStyle::drawPrimitive(pe, opt, p, w); });
    }

private:
    template <class Pinta> static void emFaixas(const QRect& area, QPainter* p, const Pinta& pinta)
    {
        // A style may paint a shadow a few pixels outside the rect: the
        // bands cover those too.
        constexpr int kSobra = 4;
        const QRect r = area.adjusted(-kSobra, -kSobra, kSobra, kSobra);
        for (int y = r.top(); y <= r.bottom(); y += kLinhasPorFaixa) {
            p->save();
            p->setClipRect(QRect(r.left(), y, r.width(), std::min(kLinhasPorFaixa, r.bottom() + 1 - y)),
                           Qt::IntersectClip);
            pinta();
            p->restore();
        }
    }
};

// One per application style: it follows the style the application has.
QStyle* estilo()
{
    static QPointer<QStyle> base;
    static QPointer<EstiloEmFaixas> proxy;
    if (!proxy || base != QApplication::style()) {
        base = QApplication::style();
        // The proxy owns its base: a fresh instance of the application's style.
        proxy = new EstiloEmFaixas(base ? base->name() : QString());
        proxy->setParent(qApp);
    }
    return proxy;
}

void aplica(QWidget* w)
{
    if (w->style() == estilo() || !w->styleSheet().isEmpty())
        return;
    w->setStyle(estilo());
}

} // namespace

void pintaEmFaixas(QWidget* raiz)
{
    if (!raiz)
        return;
    if (qobject_cast<QTabWidget*>(raiz) || qobject_cast<QGroupBox*>(raiz))
        aplica(raiz);
    for (QTabWidget* t : raiz->findChildren<QTabWidget*>())
        aplica(t);
    for (QGroupBox* g : raiz->findChildren<QGroupBox*>())
        aplica(g);
}

} // namespace molduras
