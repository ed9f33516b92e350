#include "forms/base/molduras.h"

#include <algorithm>
#include <cstring>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabWidget>

namespace molduras {
namespace {

// The raster engine splits a fill among its pool's threads from 96 spans in
// one call; a band of this many rows keeps a frame's two sides (with their
// antialiased edges) under that.
constexpr int kLinhasPorFaixa = 20;

// A style may paint a shadow a few pixels outside the rect: the bands and the
// kept images cover those too.
constexpr int kSobra = 4;

// Kept images, bounded in number and in bytes: a scroll bar dragged through
// many positions, or many screens of many sizes, start afresh rather than
// grow.
constexpr int kMaxImagens = 512;
constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

// The painting of one element with one option, the same every time it is
// asked for: the bytes that tell two requests apart.
class Chave {
public:
    explicit Chave(int elemento) { junta(elemento); }
    template <class T> void junta(const T& v)
    {
        const auto* b = reinterpret_cast<const char*>(&v);
        m_bytes.append(b, qsizetype(sizeof(T)));
    }
    void junta(const QRect& r)
    {
        junta(r.x());
        junta(r.y());
        junta(r.width());
        junta(r.height());
    }
    void junta(const QSize& s)
    {
        junta(s.width());
        junta(s.height());
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class EstiloDasMolduras : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        const bool moldura = pe == PE_FrameTabWidget || pe == PE_FrameGroupBox;
        if (!p || !opt || m_pintando || (!moldura && pe != PE_PanelLineEdit)) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            return;
        }
        Chave chave{int(pe)};
        comum(chave, *opt, *p);
        if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opt)) {
            chave.junta(f->lineWidth);
            chave.junta(f->midLineWidth);
            chave.junta(int(f->features));
            chave.junta(int(f->frameShape));
        }
        if (const auto* t = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(opt)) {
            chave.junta(int(t->shape));
            chave.junta(t->tabBarSize);
            chave.junta(t->leftCornerWidgetSize);
            chave.junta(t->rightCornerWidgetSize);
            chave.junta(t->tabBarRect);
            chave.junta(t->selectedTabRect);
        }
        if (pe == PE_FrameGroupBox) {
            // The frame starts below a title's height, or near the top
            // without one.
            chave.junta(opt->fontMetrics.height());
            const auto* g = qobject_cast<const QGroupBox*>(w);
            chave.junta(g && g->isCheckable());
            chave.junta(g && g->title().isEmpty());
        }
        const auto pinta = [&](QPainter* alvo) { QProxyStyle::drawPrimitive(pe, opt, alvo, w); };
        if (deMemoria(chave, opt->rect, p, pinta))
            return;
        if (moldura && opt->rect.height() > kLinhasPorFaixa)
            emFaixas(opt->rect, p, [&] { pinta(p); });
        else
            pinta(p);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        if (cc != CC_ScrollBar || !p || !s || m_pintando) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        Chave chave{1000 + int(cc)};
        comum(chave, *opt, *p);
        chave.junta(int(s->subControls));
        chave.junta(int(s->activeSubControls));
        chave.junta(int(s->orientation));
        chave.junta(s->minimum);
        chave.junta(s->maximum);
        chave.junta(s->sliderPosition);
        chave.junta(s->sliderValue);
        chave.junta(s->singleStep);
        chave.junta(s->pageStep);
        chave.junta(s->upsideDown);
        chave.junta(int(s->tickPosition));
        chave.junta(s->tickInterval);
        chave.junta(s->dialWrapping);
        const auto pinta = [&](QPainter* alvo) { QProxyStyle::drawComplexControl(cc, opt, alvo, w); };
        if (!deMemoria(chave, opt->rect, p, pinta))
            pinta(p);
    }

private:
    // What every element's pixels depend on besides its own option: its
    // size and place, state, direction, colours, and the painter's settings
    // the style may leave as it finds them.
    static void comum(Chave& chave, const QStyleOption& opt, const QPainter& p)
    {
        chave.junta(opt.rect);
        chave.junta(int(opt.state));
        chave.junta(int(opt.direction));
        chave.junta(opt.palette.cacheKey());
        chave.junta(int(opt.palette.currentColorGroup()));
        chave.junta(int(p.renderHints()));
        const QPen& caneta = p.pen();
        chave.junta(caneta.color().rgba());
        chave.junta(caneta.widthF());
        chave.junta(int(caneta.style()));
        chave.junta(int(p.brush().style()));
        chave.junta(p.brush().color().rgba());
    }

    // Paints what the style painted once for this key: a screen opened again
    // shows the same frames, and copying an image costs a fraction of
    // drawing it (a tall frame's sides would also wake the raster engine's
    // thread pool). Only where a copy gives the very pixels: a painter moved
    // by whole pixels, drawing over what is there at full opacity.
    template <class Pinta> bool deMemoria(const Chave& chave, const QRect& area, QPainter* p, const Pinta& pinta) const
    {
        const QTransform t = p->deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy())
            || p->compositionMode() != QPainter::CompositionMode_SourceOver || p->opacity() != 1.0 || area.isEmpty()
            || qint64(area.width() + 2 * kSobra) * (area.height() + 2 * kSobra) * 4 > kMaxBytes / 3)
            return false;
        const QRect r = area.adjusted(-kSobra, -kSobra, kSobra, kSobra);
        auto it = m_imagens.constFind(chave.bytes());
        if (it == m_imagens.cend()) {
            QPixmap imagem(r.size());
            imagem.fill(Qt::transparent);
            {
                QPainter q(&imagem);
                q.setRenderHints(p->renderHints());
                q.setPen(p->pen());
                q.setBrush(p->brush());
                q.setFont(p->font());
                // The element's own coordinates, as on the widget.
                q.translate(-r.topLeft());
                m_pintando = true;
                pinta(&q);
                m_pintando = false;
            }
            const qint64 bytes = qint64(imagem.width()) * imagem.height() * 4;
            if (m_imagens.size() >= kMaxImagens || m_bytes + bytes > kMaxBytes) {
                m_imagens.clear();
                m_bytes = 0;
            }
            m_bytes += bytes;
            it = m_imagens.insert(chave.bytes(), imagem);
        }
        copia(p, r, it.value());
        return true;
    }

    // The copy, one rectangle of what may be painted at a time: a widget's
    // paint region leaves out its opaque children, and a copy through a clip
    // of many rectangles is split into spans like a fill (and handed to the
    // thread pool), while a copy into one rectangle is a plain blit.
    static void copia(QPainter* p, const QRect& r, const QPixmap& imagem)
    {
        QRegion onde(r);
        if (QPaintEngine* motor = p->paintEngine()) {
            const QRegion sistema = motor->systemClip();
            if (!sistema.isEmpty()) {
                const QTransform t = p->deviceTransform();
                onde &= sistema.translated(-qRound(t.dx()), -qRound(t.dy()));
            }
        }
        if (p->hasClipping())
            onde &= p->clipRegion();
        // A smoothing hint would send even a copy at the same size down the
        // scaling path.
        const bool suave = p->testRenderHint(QPainter::SmoothPixmapTransform);
        if (suave)
            p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (onde.rectCount() <= 1 && onde.boundingRect() == r) {
            p->drawPixmap(r.topLeft(), imagem);
        } else {
            for (const QRect& q : onde) {
                p->save();
                p->setClipRect(q, Qt::IntersectClip);
                p->drawPixmap(r.topLeft(), imagem);
                p->restore();
            }
        }
        if (suave)
            p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    }

    template <class Pinta> static void emFaixas(const QRect& area, QPainter* p, const Pinta& pinta)
    {
        const QRect r = area.adjusted(-kSobra, -kSobra, kSobra, kSobra);
        for (int y = r.top(); y <= r.bottom(); y += kLinhasPorFaixa) {
            p->save();
            p->setClipRect(QRect(r.left(), y, r.width(), std::min(kLinhasPorFaixa, r.bottom() + 1 - y)),
                           Qt::IntersectClip);
            pinta();
            p->restore();
        }
    }

    mutable QHash<QByteArray, QPixmap> m_imagens;
    mutable qint64 m_bytes = 0;
    mutable bool m_pintando = false;
};

// One per application style: it follows the style the application has.
QStyle* estilo()
{
    static QPointer<QStyle> base;
    static QPointer<EstiloDasMolduras> proxy;
    if (!proxy || base != QApplication::style()) {
        base = QApplication::style();
        // The proxy owns its base: a fresh instance of the application's style.
        proxy = new EstiloDasMolduras(base ? base->name() : QString());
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

void pintaDeMemoria(QWidget* raiz)
{
    if (!raiz)
        return;
    if (qobject_cast<QTabWidget*>(raiz) || qobject_cast<QGroupBox*>(raiz))
        aplica(raiz);
    for (QTabWidget* t : raiz->findChildren<QTabWidget*>())
        aplica(t);
    for (QGroupBox* g : raiz->findChildren<QGroupBox*>())
        aplica(g);
    for (QScrollBar* b : raiz->findChildren<QScrollBar*>())
        aplica(b);
    // The box of a combo or a spin box paints its own editor's frame.
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            aplica(e);
}

} // namespace molduras
