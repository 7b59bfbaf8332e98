#include "print/printpainter.h"

#include "print/printlayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace zelt {

namespace {

// Font sizes in points; the painter is scaled so that one unit is one point.
constexpr double kBodySize = 8.5;
constexpr double kTitleSize = 10.5;
constexpr double kSectionSize = 13.0;
constexpr double kCellPad = 3.0;

const QColor kRule(160, 160, 160);
const QColor kHeaderFill(232, 232, 232);
const QColor kDimText(140, 140, 140);

// A font of `size` points on a painter scaled to points: the device turns a point size into
// its own pixels, and the painter's scale does it again, so the size given is divided once.
QFont MakeFont(double size, bool bold, double dpi) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(size * 72.0 / dpi);
    // Latin text unshaped: no ligatures, so "Off" stays three letters for a PDF reader.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setBold(bold);
    return f;
}

class PagePainter {
  public:
    PagePainter(QPainter& p, const PrintDocument& doc, const PageMetrics& m, QPaintDevice& device)
        : p_(p),
          doc_(doc),
          m_(m),
          body_(MakeFont(kBodySize, false, device.logicalDpiY())),
          bold_(MakeFont(kBodySize, true, device.logicalDpiY())),
          title_(MakeFont(kTitleSize, true, device.logicalDpiY())),
          section_(MakeFont(kSectionSize, true, device.logicalDpiY())),
          // Measured on the device, in its pixels, which the scaled painter reads as points.
          bodyMetrics_(body_, &device),
          boldMetrics_(bold_, &device) {}

    void paintPage(const PrintPage& page, int number, int count) {
        // Header: file name on the left, date on the right, a rule below.
        p_.setPen(Qt::black);
        p_.setFont(body_);
        const QRectF head(0, 0, m_.width, m_.header - 6);
        p_.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, doc_.headerLeft);
        p_.drawText(head, Qt::AlignRight | Qt::AlignVCenter, doc_.headerRight);
        rule(m_.header - 4);
        const QRectF foot(0, m_.height - m_.footer + 6, m_.width, m_.footer - 6);
        rule(m_.height - m_.footer + 4);
        p_.drawText(foot, Qt::AlignCenter, PageOfText(number, count, doc_.langIndex));
        for (const PlacedBlock& part : page.parts) paintPart(part);
    }

  private:
    void rule(double y) {
        p_.setPen(QPen(kRule, 0.5));
        p_.drawLine(QPointF(0, y), QPointF(m_.width, y));
        p_.setPen(Qt::black);
    }

    void paintPart(const PlacedBlock& part) {
        const PrintBlock& b = doc_.blocks.at(part.block);
        double y = m_.header + part.y;
        if (!part.continued && !b.section.isEmpty()) {
            p_.setFont(section_);
            p_.drawText(QRectF(0, y, m_.width, m_.section), Qt::AlignLeft | Qt::AlignVCenter,
                        b.section);
            y += m_.section;
        }
        if (!b.title.isEmpty()) {
            p_.setFont(title_);
            const QString title = part.continued
                                      ? b.title + QLatin1Char(' ') + ContinuedText(doc_.langIndex)
                                      : b.title;
            p_.drawText(QRectF(0, y, m_.width, m_.title), Qt::AlignLeft | Qt::AlignVCenter, title);
            y += m_.title;
        }
        if (!part.continued) {
            p_.setFont(body_);
            for (const QString& note : b.notes) {
                p_.drawText(QRectF(0, y, m_.width, m_.note), Qt::AlignLeft | Qt::AlignVCenter,
                            note);
                y += m_.note;
            }
        }
        paintTable(b, part, y);
    }

    void paintTable(const PrintBlock& b, const PlacedBlock& part, double y) {
        const int cols = int(b.widths.size());
        if (cols == 0) return;
        double total = 0;
        for (double w : b.widths) total += w;
        // Option and step tables have labels in their first column: those read from the left.
        const bool labelColumn = b.headers.isEmpty() || b.headers.first().isEmpty();
        QList<double> xs{0};
        for (double w : b.widths) xs << xs.last() + w / total * m_.width;
        const double top = y;
        if (!b.headers.isEmpty()) {
            p_.fillRect(QRectF(0, y, m_.width, m_.row), kHeaderFill);
            p_.setFont(bold_);
            for (int c = 0; c < cols; ++c)
                cell(b.headers.value(c), xs[c], xs[c + 1], y, Qt::AlignCenter, boldMetrics_);
            y += m_.row;
        }
        p_.setFont(body_);
        for (int r = part.firstRow; r < part.firstRow + part.rowCount; ++r) {
            const QList<PrintCell>& row = b.rows.at(r);
            for (int c = 0; c < cols && c < row.size(); ++c) {
                const Qt::Alignment align =
                    (c == 0 && labelColumn) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
                if (row[c].dim) p_.setPen(kDimText);
                cell(row[c].text, xs[c], xs[c + 1], y, align, bodyMetrics_);
                if (row[c].dim) p_.setPen(Qt::black);
            }
            y += m_.row;
        }
        // Rules: the frame, the lines between rows and between columns.
        p_.setPen(QPen(kRule, 0.4));
        for (double ly = top; ly <= y + 0.01; ly += m_.row)
            p_.drawLine(QPointF(0, ly), QPointF(m_.width, ly));
        for (double x : xs) p_.drawLine(QPointF(x, top), QPointF(x, y));
        p_.setPen(Qt::black);
    }

    void cell(const QString& text, double x0, double x1, double y, Qt::Alignment align,
              const QFontMetricsF& fm) {
        const double w = x1 - x0 - 2 * kCellPad;
        // A text wider than its cell is cut with an ellipsis rather than running into the next.
        const QString shown =
            fm.horizontalAdvance(text) > w ? fm.elidedText(text, Qt::ElideRight, w) : text;
        p_.drawText(QRectF(x0 + kCellPad, y, w, m_.row), align, shown);
    }

    QPainter& p_;
    const PrintDocument& doc_;
    const PageMetrics& m_;
    QFont body_, bold_, title_, section_;
    QFontMetricsF bodyMetrics_, boldMetrics_;
};

}  // namespace

int PaintPrintout(const PrintDocument& doc, QPagedPaintDevice& device) {
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    const PageMetrics m = MetricsFor(area.width(), area.height());
    const QList<PrintPage> pages = LayoutPages(doc, m);
    QPainter p;
    if (!p.begin(&device)) return 0;
    // One painter unit is one point, whatever the device's resolution.
    const double scale = device.logicalDpiY() / 72.0;
    p.scale(scale, scale);
    p.setRenderHint(QPainter::TextAntialiasing);
    PagePainter painter(p, doc, m, device);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) device.newPage();
        painter.paintPage(pages.at(i), i + 1, int(pages.size()));
    }
    p.end();
    return int(pages.size());
}

bool WritePrintPdf(const PrintDocument& doc, const QString& path, QPageSize::PageSizeId page,
                   QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(page));
        writer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("ZELT"));
        writer.setTitle(doc.headerLeft);
        pages = PaintPrintout(doc, writer);
    }
    // A failed write must not replace the file with a damaged one.
    if (pages == 0 || !file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error =
                pages == 0 ? QStringLiteral("The PDF could not be drawn.") : file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

QPageSize::PageSizeId DefaultPageSize(const QLocale& locale) {
    switch (locale.territory()) {
        case QLocale::UnitedStates:
        case QLocale::Canada:
        case QLocale::Mexico:
        case QLocale::PuertoRico:
        case QLocale::Belize:
        case QLocale::Guatemala:
        case QLocale::ElSalvador:
        case QLocale::Nicaragua:
        case QLocale::CostaRica:
        case QLocale::Panama:
        case QLocale::DominicanRepublic:
        case QLocale::Colombia:
        case QLocale::Venezuela:
        case QLocale::Chile:
        case QLocale::Philippines:
            return QPageSize::Letter;
        default:
            return QPageSize::A4;
    }
}

}  // namespace zelt
