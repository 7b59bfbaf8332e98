/*
 * Returns the texts of the print commands. Every function gives Chinese for index 2 and English
 * for any other index, so an unknown index falls back to English rather than to an empty text.
 */
#include "app/print_texts.h"

namespace zelt::txt::print {

QString PdfFilter(int langIndex) {
    return langIndex == 2 ? QStringLiteral("PDF 文件 (*.pdf)|*.pdf")
                          : QStringLiteral("PDF File (*.pdf)|*.pdf");
}

QString PdfDialogTitle(int langIndex) {
    return langIndex == 2 ? QStringLiteral("导出 PDF") : QStringLiteral("Export PDF");
}

QString PrintFailed(int langIndex) {
    return langIndex == 2 ? QStringLiteral("打印机无法打印。")
                          : QStringLiteral("The printer could not print.");
}

QString PdfOntoDataFile(const QString& file, int langIndex) {
    // The file name fills %1 in both languages.
    if (langIndex == 2)
        return QStringLiteral("“%1”是打开的数据文件或其信道文件，打印稿不写入该文件。").arg(file);
    return QStringLiteral(
               "\"%1\" is the open data file or its channel file; the printout is not "
               "written there.")
        .arg(file);
}

}  // namespace zelt::txt::print
