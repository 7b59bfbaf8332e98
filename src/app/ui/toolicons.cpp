/*
 * Draws the toolbar pictures in code rather than from image files. ToolIcon wraps a
 * GlyphIconEngine, whose paint scales a 16 by 16 drawing space to the requested rectangle and
 * draws the glyph with the palette for the icon's mode, and whose pixmap paints into a transparent
 * pixmap of the asked size. The Disabled mode uses a grey palette, and every other mode shares the
 * coloured one.
 */
#include "app/ui/toolicons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zelt {

namespace {

// Colours of the pictures; a disabled picture is drawn in greys.
struct Palette {
    // Colour roles: ink for outlines, paper for page and label areas, folder for Open, floppy for
    // Save, go for the read and write discs, screen for the port's monitor, and info for the About
    // disc.
    QColor ink, paper, folder, floppy, go, screen, info;
};

constexpr QRgb kInk = 0xff3c3c3c;

Palette PaletteFor(QIcon::Mode mode) {
    if (mode == QIcon::Disabled) {
        const QColor grey(0xa0, 0xa0, 0xa0), light(0xe4, 0xe4, 0xe4);
        // The order follows the struct, with ink, floppy, go and info in grey and paper, folder
        // and screen in light grey, so fills stay lighter than outlines.
        return {grey, light, light, grey, grey, light, grey};
    }
    return {QColor(kInk),
            QColor(0xfa, 0xfa, 0xfa),
            QColor(0xf2, 0xc1, 0x4e),
            QColor(0x3a, 0x6e, 0xc8),
            QColor(0x2e, 0x9e, 0x3e),
            QColor(0x9c, 0xc8, 0xf0),
            QColor(0x2a, 0x6a, 0xd0)};
}

// A white arrow in a filled circle, pointing down (read) or up (write).
void DrawArrowDisc(QPainter& p, const QColor& fill, bool down) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QPainterPath arrow;
    // Tip and tail swap with the direction. Pointing down, for example, the tip is at y 12.5, the
    // shaft runs from y 3.5 to the head's base at y 8, and the head spans x 3.5 to 12.5.
    const qreal tip = down ? 12.5 : 3.5, tail = down ? 3.5 : 12.5, base = 8;
    arrow.moveTo(8, tip);
    arrow.lineTo(3.5, base);
    arrow.lineTo(6.5, base);
    arrow.lineTo(6.5, tail);
    arrow.lineTo(9.5, tail);
    arrow.lineTo(9.5, base);
    arrow.lineTo(12.5, base);
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// Draws glyph in a 16 x 16 box.
void DrawGlyph(QPainter& p, ToolGlyph glyph, const Palette& c) {
    // Half-unit coordinates below centre each 1-unit line on a whole pixel of the 16 grid, so at
    // 16 by 16 the outlines stay sharp under antialiasing.
    QPen outline(c.ink, 1);
    outline.setJoinStyle(Qt::MiterJoin);
    switch (glyph) {
        case ToolGlyph::NewFile: {
            QPainterPath page;
            page.moveTo(3.5, 1.5);
            page.lineTo(9.5, 1.5);
            page.lineTo(12.5, 4.5);
            page.lineTo(12.5, 14.5);
            page.lineTo(3.5, 14.5);
            page.closeSubpath();
            p.setPen(outline);
            p.setBrush(c.paper);
            p.drawPath(page);
            p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
            break;
        }
        case ToolGlyph::Open: {
            p.setPen(outline);
            // The back of the folder, a darker shade of the front, is drawn first so that the
            // front flap covers it.
            p.setBrush(c.folder.darker(115));
            p.drawRect(QRectF(1.5, 3.5, 12, 10));
            QPainterPath front;
            front.moveTo(1.5, 13.5);
            front.lineTo(4, 7.5);
            front.lineTo(15, 7.5);
            front.lineTo(13.5, 13.5);
            front.closeSubpath();
            p.setBrush(c.folder);
            p.drawPath(front);
            break;
        }
        case ToolGlyph::Save:
            p.setPen(outline);
            p.setBrush(c.floppy);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(c.paper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.drawRect(QRectF(3.5, 9.5, 9, 5));
            break;
        case ToolGlyph::Read:
        case ToolGlyph::Write:
            // Read and Write differ only in which way the arrow points.
            DrawArrowDisc(p, c.go, glyph == ToolGlyph::Read);
            break;
        case ToolGlyph::Port:
            p.setPen(outline);
            p.setBrush(c.screen);
            p.drawRect(QRectF(1.5, 2.5, 13, 9));
            p.setBrush(c.ink);
            p.drawRect(QRectF(6.5, 11.5, 3, 2));
            p.drawRect(QRectF(3.5, 13.5, 9, 1));
            break;
        case ToolGlyph::About:
            p.setPen(Qt::NoPen);
            p.setBrush(c.info);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(7, 3.5, 2, 2));
            p.drawRect(QRectF(7, 6.5, 2, 6));
            break;
        case ToolGlyph::Close: {
            QPen cross(c.ink, 1.6);
            cross.setCapStyle(Qt::RoundCap);
            p.setPen(cross);
            p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
            p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
            break;
        }
    }
}

class GlyphIconEngine : public QIconEngine {
  public:
    explicit GlyphIconEngine(ToolGlyph glyph) : glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Scaling lets every icon size reuse the same coordinates. A 32 by 32 rectangle, for
        // example, makes each unit two pixels.
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        DrawGlyph(*painter, glyph_, PaletteFor(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // The transparent fill leaves whatever the glyph does not paint see-through.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // A clone keeps the glyph, so a copied icon draws the same picture.
    QIconEngine* clone() const override { return new GlyphIconEngine(glyph_); }
    QString key() const override { return QStringLiteral("zelt-tool-glyph"); }

  private:
    ToolGlyph glyph_;
};

}  // namespace

QIcon ToolIcon(ToolGlyph glyph) {
    return QIcon(new GlyphIconEngine(glyph));
}

}  // namespace zelt
