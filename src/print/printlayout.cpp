#include "print/printlayout.h"

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// The fewest rows a split block puts on a page that already holds other blocks; with fewer
// the block starts on the next page instead.
constexpr int kMinSplitRows = 3;

}  // namespace

PageMetrics MetricsFor(double width, double height) {
    PageMetrics m;
    m.width = width;
    m.height = height;
    return m;
}

double PartHeight(const PrintBlock& b, const PageMetrics& m, int rowCount, bool continued) {
    double h = 0;
    if (!continued && !b.section.isEmpty()) h += m.section;
    if (!b.title.isEmpty()) h += m.title;
    if (!continued) h += b.notes.size() * m.note;
    if (!b.headers.isEmpty()) h += m.row;
    return h + rowCount * m.row;
}

QList<PrintPage> LayoutPages(const PrintDocument& doc, const PageMetrics& m) {
    QList<PrintPage> pages(1);
    const double body = m.bodyHeight();
    double y = 0;
    auto newPage = [&] {
        pages.append(PrintPage{});
        y = 0;
    };
    auto place = [&](int block, int first, int count, bool continued, double height) {
        pages.last().parts.append(PlacedBlock{block, first, count, continued, y, height});
        y += height + m.gap;
    };
    for (int i = 0; i < doc.blocks.size(); ++i) {
        const PrintBlock& b = doc.blocks.at(i);
        const int rows = int(b.rows.size());
        if (b.newPage && !pages.last().parts.isEmpty()) newPage();
        const double whole = PartHeight(b, m, rows, false);
        if (y + whole <= body) {
            place(i, 0, rows, false, whole);
            continue;
        }
        if (whole <= body || rows == 0) {
            newPage();
            place(i, 0, rows, false, whole);
            continue;
        }
        // Taller than a page: split it, the parts filling pages one after the other.
        int row = 0;
        bool continued = false;
        while (row < rows) {
            const double fixed = PartHeight(b, m, 0, continued);
            int fit = int(std::floor((body - y - fixed) / m.row + 1e-9));
            if (!pages.last().parts.isEmpty() && fit < std::min(kMinSplitRows, rows - row)) {
                newPage();
                continue;
            }
            fit = std::max(fit, 1);  // a page too small for one row still takes one
            const int take = std::min(fit, rows - row);
            place(i, row, take, continued, PartHeight(b, m, take, continued));
            row += take;
            continued = true;
            if (row < rows) newPage();
        }
    }
    return pages;
}

}  // namespace zelt
