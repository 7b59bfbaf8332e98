/*
 * Maps an edit's place to the document window that shows it. After each undo or redo, it brings
 * that window up at the changed place and writes the outcome into a status-bar label. The message
 * is kept with its names in both languages so that retranslate can rewrite it. A note takes the
 * message's place until the history next changes.
 */
#include "app/ui/undoresult.h"

#include "app/commands/edithistory.h"
#include "app/edit_texts.h"

#include <QLabel>
#include <QMdiSubWindow>

namespace zelt {

DocKind WindowOfPlace(const EditPlace& place) {
    switch (place.window) {
        case EditWindow::Options:
            return DocKind::OptFeatures;
        case EditWindow::Tones:
            return DocKind::ToneTips;
        case EditWindow::Weather:
            return DocKind::TVChannel;
        case EditWindow::Channels:
            break;
    }
    // Channels, and any value the switch does not name, fall to the channel window.
    return DocKind::ChannelInfo;
}

UndoResultView::UndoResultView(EditHistory& history, EditorHost& host, QLabel& panel,
                               const int& langIndex, QObject* parent)
    : QObject(parent), host_(host), panel_(panel), lang_(langIndex) {
    // An undo or a redo changes the history first and then names its command: the message of
    // the step before goes, and the new one is shown.
    connect(&history, &EditHistory::changed, this, &UndoResultView::clearMessage);
    connect(&history, &EditHistory::undone, this,
            [this](const DocCommand& command) { showResult(command, true); });
    connect(&history, &EditHistory::redone, this,
            [this](const DocCommand& command) { showResult(command, false); });
}

void UndoResultView::showResult(const DocCommand& command, bool undone) {
    const EditPlace place = command.shownPlace(undone);
    const DocKind kind = WindowOfPlace(place);
    host_.showChildWindow(kind);
    // When openWindow gives no window, only the status message changes.
    if (DocumentWindow* window = host_.openWindow(kind)) {
        // A minimised window would hide the change it is asked to show.
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (frame && frame->isMinimized()) frame->showNormal();
        window->showPlace(place);
    }
    // Both language names are taken now, so a later language change needs no command; index 0
    // stays empty.
    shown_ = Shown{{QString(), command.name(1), command.name(2)}, undone, {}};
    retranslate();
}

void UndoResultView::showNote(const std::function<QString(int)>& text) {
    shown_ = Shown{{}, false, text};
    retranslate();
}

void UndoResultView::clearMessage() {
    if (!shown_) return;
    shown_.reset();
    panel_.clear();
}

void UndoResultView::retranslate() {
    if (!shown_) return;
    if (shown_->note) {
        panel_.setText(shown_->note(lang_));
        return;
    }
    // Only language index 2 takes the Chinese name; every other index shows the English one.
    const QString action = shown_->name[lang_ == 2 ? 2 : 1];
    panel_.setText(shown_->undone ? txt::edit::Undone(lang_, action)
                                  : txt::edit::Redone(lang_, action));
}

}  // namespace zelt
