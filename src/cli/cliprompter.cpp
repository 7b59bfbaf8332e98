#include "cli/cliprompter.h"

#include "app/msgcatalog.h"

namespace zelt::cli {

namespace {

const char* answerName(MsgAnswer a) {
    switch (a) {
        case MsgAnswer::Ok:
            return "OK";
        case MsgAnswer::Cancel:
            return "Cancel";
        case MsgAnswer::Yes:
            return "Yes";
        case MsgAnswer::No:
            return "No";
        case MsgAnswer::Retry:
            return "Retry";
    }
    return "";
}

}  // namespace

CliPrompter::CliPrompter(int retries, std::FILE* out) : retriesLeft_(retries), out_(out) {}

MsgAnswer CliPrompter::choose(const QString& text, MsgButtons buttons) {
    const bool checkConnection = text == MsgText(Msg::CheckConnection, 1);
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::No;
        case MsgButtons::RetryCancel:
        case MsgButtons::OkCancel:
            if (!checkConnection) return MsgAnswer::Ok;
            if (retriesLeft_ <= 0) return MsgAnswer::Cancel;
            --retriesLeft_;
            return buttons == MsgButtons::RetryCancel ? MsgAnswer::Retry : MsgAnswer::Ok;
    }
    return MsgAnswer::Cancel;
}

MsgAnswer CliPrompter::ask(const QString& text, MsgButtons buttons, MsgIcon /*icon*/) {
    const MsgAnswer a = choose(text, buttons);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fputs(shown.toLocal8Bit().constData(), out_);
    if (buttons != MsgButtons::Ok) std::fprintf(out_, " [%s]", answerName(a));
    std::fputc('\n', out_);
    std::fflush(out_);
    return a;
}

}  // namespace zelt::cli
