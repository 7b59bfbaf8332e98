// Draws a printout on a printer or into a PDF file. Needs a QGuiApplication (any platform,
// "offscreen" included): text is drawn as text, so a PDF holds it with its fonts embedded.
#pragma once

#include "print/printcontent.h"

#include <QPageSize>
#include <QString>

class QLocale;
class QPagedPaintDevice;

namespace zelt {

// Paints every page on the device (a QPrinter or a QPdfWriter), starting a new device page
// for each page after the first. Returns the number of pages, 0 when painting could not start.
int PaintPrintout(const PrintDocument& doc, QPagedPaintDevice& device);

// Writes the printout as a PDF file at path, all at once: on failure the file is left as it
// was, false is returned and *error says why.
bool WritePrintPdf(const PrintDocument& doc, const QString& path, QPageSize::PageSizeId page,
                   QString* error);

// The paper of a locale: Letter where it is the usual paper (the United States, Canada, Mexico
// and their neighbours that follow them), A4 everywhere else.
QPageSize::PageSizeId DefaultPageSize(const QLocale& locale);

}  // namespace zelt
