// The page layout of a printout: which part of which block stands where on which page. Pure
// arithmetic in points (1/72 inch) on fixed line heights, so that it can be checked without a
// printer; the painter draws what it gives.
#pragma once

#include "print/printcontent.h"

#include <QList>

namespace zelt {

// Heights in points of the parts of a page and of a block.
struct PageMetrics {
    double width = 0;  // printable area
    double height = 0;
    double header = 22;  // file name and date, above the body
    double footer = 22;  // page number, below the body
    double section = 22;
    double title = 18;
    double note = 14;
    double row = 13.5;  // table rows, the header row included
    double gap = 12;    // below every block

    double bodyHeight() const { return height - header - footer; }
};

// The metrics for a printable area of width x height points.
PageMetrics MetricsFor(double width, double height);

// A part of a block on a page: its section heading (first part only), title, notes, the table
// header (every part) and rows [firstRow, firstRow + rowCount).
struct PlacedBlock {
    int block = 0;
    int firstRow = 0;
    int rowCount = 0;
    bool continued = false;  // a later part of a block split over pages
    double y = 0;            // top, from the top of the body
    double height = 0;
};

struct PrintPage {
    QList<PlacedBlock> parts;
};

// Height of a block part, without the gap below it.
double PartHeight(const PrintBlock& b, const PageMetrics& m, int rowCount, bool continued);

// Places every block: a block goes on the current page when it fits there, else on the next
// page; only a block taller than a whole page is split, and each of its parts repeats the
// title and the table header. A block that asks for a page of its own starts one. A document
// without blocks has one empty page.
QList<PrintPage> LayoutPages(const PrintDocument& doc, const PageMetrics& m);

}  // namespace zelt
