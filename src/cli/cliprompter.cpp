/*
 * Answers each box from the question's id and buttons alone, using up the retry allowance only on
 * Check Connection. It then logs the exchange and prints the text: completion messages go to the
 * result stream and everything else to the other stream. Retries are counted across the whole life
 * of the prompter.
 */
#include "cli/cliprompter.h"

#include "base/log.h"
#include "cli/terminaltext.h"

namespace zelt::cli {

CliPrompter::CliPrompter(int retries, std::FILE* out, std::FILE* result)
    : retriesLeft_(retries), out_(out), result_(result) {}

MsgAnswer CliPrompter::choose(Msg id, MsgButtons buttons) {
    // Only Check Connection uses retries. Other OK/Cancel or Retry/Cancel questions always get OK.
    const bool checkConnection = id == Msg::CheckConnection;
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::No;
        case MsgButtons::RetryCancel:
        case MsgButtons::OkCancel:
            if (!checkConnection) return MsgAnswer::Ok;
            // With retries 2 the answers are Retry, Retry, then Cancel from the third ask onward.
            if (retriesLeft_ <= 0) return MsgAnswer::Cancel;
            --retriesLeft_;
            // The OK/Cancel form of the question gets Ok, because that box has no Retry button.
            return buttons == MsgButtons::RetryCancel ? MsgAnswer::Retry : MsgAnswer::Ok;
    }
    // Reached only for a buttons value outside the enumerators handled above.
    return MsgAnswer::Cancel;
}

MsgAnswer CliPrompter::ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) {
    const MsgAnswer a = choose(id, buttons);
    LogShownMessage(id, text, icon, a);
    QString shown = text;
    // CRLF becomes LF, so a two-line text prints as two terminal lines.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const bool completion =
        buttons == MsgButtons::Ok &&
        (id == Msg::CompletedRead || id == Msg::CompletedWrite || id == Msg::Verified);
    std::FILE* to = completion ? result_ : out_;
    PrintText(to, shown);
    // Only questions carry their chosen answer, printed in brackets after the text.
    if (buttons != MsgButtons::Ok) std::fprintf(to, " [%s]", AnswerName(a));
    std::fputc('\n', to);
    // Flushed at once so the lines keep their order relative to the other stream.
    std::fflush(to);
    return a;
}

}  // namespace zelt::cli
