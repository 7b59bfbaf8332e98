#include "app/print_texts.h"

namespace zelt::txt::print {

QString PdfFilter(int langIndex) {
    return langIndex == 2 ? QStringLiteral("PDF 文件 (*.pdf)|*.pdf")
                          : QStringLiteral("PDF File (*.pdf)|*.pdf");
}

QString PrintFailed(int langIndex) {
    return langIndex == 2 ? QStringLiteral("打印机无法打印。")
                          : QStringLiteral("The printer could not print.");
}

}  // namespace zelt::txt::print
