#include "app/ui/qtprompter.h"

#include "app/dialog_texts.h"
#include "base/log.h"
#include "base/msgcatalog.h"
#include "base/texttables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace zelt {

namespace {

QMessageBox::Icon toIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The box's buttons, in the order given, with the answer each one stands for.
QList<std::pair<MsgAnswer, QMessageBox::StandardButton>> choices(MsgButtons buttons) {
    using A = MsgAnswer;
    switch (buttons) {
        case MsgButtons::Ok:
            return {{A::Ok, QMessageBox::Ok}};
        case MsgButtons::OkCancel:
            return {{A::Ok, QMessageBox::Ok}, {A::Cancel, QMessageBox::Cancel}};
        case MsgButtons::YesNo:
            return {{A::Yes, QMessageBox::Yes}, {A::No, QMessageBox::No}};
        case MsgButtons::YesNoCancel:
            return {{A::Yes, QMessageBox::Yes},
                    {A::No, QMessageBox::No},
                    {A::Cancel, QMessageBox::Cancel}};
        case MsgButtons::RetryCancel:
            return {{A::Retry, QMessageBox::Retry}, {A::Cancel, QMessageBox::Cancel}};
    }
    return {{A::Ok, QMessageBox::Ok}};
}

// Closing the box by its frame or Escape counts as the box's way out: Cancel where there is
// one, else No, else OK.
MsgAnswer escapeAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
    }
}

// A long report (many reasons, image checks, a comparison) would make a box taller than the
// screen: the box shows its first lines, each cut to a width that wraps at most a few times,
// and a count; the box's scrollable details hold the whole text.
constexpr int kShownLines = 10;
constexpr int kShownLineChars = 160;

// The text the box shows; details gets the whole text when the box shows less.
QString ShownPart(const QString& text, int langIndex, QString* details) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const bool tooLong = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.size() > kShownLineChars;
    });
    if (lines.size() <= kShownLines && !tooLong) return text;
    *details = text;
    QStringList shown;
    for (const QString& line : lines.mid(0, kShownLines - 1))
        shown << (line.size() > kShownLineChars
                      ? line.left(kShownLineChars - 1) + QChar(0x2026)  // an ellipsis
                      : line);
    const int more = int(lines.size()) - int(shown.size());
    if (more > 0) shown << txt::report::MoreLines(more, langIndex);
    return shown.join(QLatin1Char('\n'));
}

}  // namespace

MsgAnswer QtPrompter::ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) {
    // Over the modal window that is up (the progress window during a radio operation), else
    // over the main window.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = parent_ ? parent_.data() : QApplication::activeWindow();
    // The catalogue joins lines with CR LF; a label wants a plain line feed.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int lang = langIndex_ && langIndex_() == 2 ? 2 : 1;
    QString details;
    shown = ShownPart(shown, lang, &details);
    QMessageBox box(toIcon(icon), kAppTitle, shown, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) box.setDetailedText(details);
    QHash<QAbstractButton*, MsgAnswer> answers;
    for (const auto& [answer, standard] : choices(buttons)) {
        // OK and Cancel carry the catalogue's captions. Added as buttons of their own they keep
        // them; Qt sets its standard buttons' texts again on a language change.
        QAbstractButton* button = nullptr;
        if (answer == MsgAnswer::Ok)
            button = box.addButton(MsgText(Msg::CapOK, lang), QMessageBox::AcceptRole);
        else if (answer == MsgAnswer::Cancel)
            button = box.addButton(MsgText(Msg::CapCancel, lang), QMessageBox::RejectRole);
        else if (answer == MsgAnswer::Retry)
            button = box.addButton(txt::Retry()[lang], QMessageBox::AcceptRole);
        else
            button = box.addButton(standard);
        answers.insert(button, answer);
    }
    box.exec();
    const MsgAnswer answer = answers.value(box.clickedButton(), escapeAnswer(buttons));
    LogShownMessage(id, text, icon, answer);
    return answer;
}

}  // namespace zelt
