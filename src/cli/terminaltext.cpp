/*
 * Escapes control characters for terminal output. PrintText passes every text through
 * EscapeControls, converts it to the local encoding and flushes the stream.
 */
#include "cli/terminaltext.h"

namespace zelt::cli {

QString EscapeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // For example, ESC (0x1B) becomes "\x1B" and 0x85 becomes "\x85", while line feed and tab
        // pass through.
        const bool control = (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F);
        if (control)
            out += QStringLiteral("\\x") +
                   QString::number(int(u), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

void PrintText(std::FILE* out, const QString& text) {
    std::fputs(EscapeControls(text).toLocal8Bit().constData(), out);
    std::fflush(out);
}

}  // namespace zelt::cli
