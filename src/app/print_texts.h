// Texts of the File menu's print commands (the captions are in the menu table).
#pragma once

#include <QString>

namespace zelt::txt::print {

// File chooser filter for the PDF export, in the catalogue's form "PDF File (*.pdf)|*.pdf".
QString PdfFilter(int langIndex);
// The title of the PDF export's file dialog: "Export PDF" / "导出 PDF"
QString PdfDialogTitle(int langIndex);
// The printer refused the pages: "The printer could not print." / "打印机无法打印。"
QString PrintFailed(int langIndex);
// Export PDF onto the open data file or its channel file.
QString PdfOntoDataFile(const QString& file, int langIndex);

}  // namespace zelt::txt::print
