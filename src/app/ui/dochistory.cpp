/*
 * Turns changes to the shared document into undo steps by comparing states, not by recording each
 * edit. DocHistory keeps a base copy of the content. Each announced change or user input queues a
 * checkpoint, which diffs the document against the base, pushes the difference as a command and
 * moves the base forward. Undo and redo apply a stored difference with restoring set, so the
 * signals they cause record nothing. UndoRedoActions name the next step in the Edit menu.
 */
#include "app/ui/dochistory.h"

#include "app/appstate.h"
#include "app/doccommands.h"
#include "app/edit_texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QUndoCommand>

namespace zelt {

namespace {

// One recorded edit. It is pushed after the edit was made, so its first redo does nothing.
class SnapshotCommand : public QUndoCommand {
  public:
    SnapshotCommand(DocHistory& history, DocChange change, EditKind kind)
        : history_(history), change_(std::move(change)), kind_(kind) {
        // The command text is the kind's name at index 1, English, whatever the current language.
        setText(EditKindName(kind)[1]);
    }
    void undo() override { history_.restore(change_, false); }
    void redo() override {
        // The first redo comes from QUndoStack::push and is skipped, because the document already
        // holds the change.
        if (done_) history_.restore(change_, true);
        done_ = true;
    }
    EditKind kind() const { return kind_; }

  private:
    DocHistory& history_;
    DocChange change_;
    EditKind kind_;
    bool done_ = false;
};

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
    }
}

bool kindAt(const QUndoStack& stack, int index, EditKind* kind) {
    if (index < 0 || index >= stack.count()) return false;
    // The cast holds because every command on this stack is a SnapshotCommand pushed by record.
    const auto* cmd = static_cast<const SnapshotCommand*>(stack.command(index));
    if (kind) *kind = cmd->kind();
    return true;
}

}  // namespace

DocHistory::DocHistory(AppState& app, QObject* parent)
    : QObject(parent), app_(app), base_(DocContent::of(app.doc.cp)) {
    // Every change the document announces ends an edit; a replaced document starts afresh.
    DocNotifier* n = &app_.notifier;
    connect(n, &DocNotifier::channelChanged, this, &DocHistory::scheduleCheckpoint);
    connect(n, &DocNotifier::groupChannelsChanged, this, &DocHistory::scheduleCheckpoint);
    connect(n, &DocNotifier::workChannelsChanged, this, &DocHistory::scheduleCheckpoint);
    connect(n, &DocNotifier::optionsChanged, this, &DocHistory::scheduleCheckpoint);
    connect(n, &DocNotifier::tonesChanged, this, &DocHistory::scheduleCheckpoint);
    connect(n, &DocNotifier::weatherChannelsChanged, this, &DocHistory::scheduleCheckpoint);
    connect(n, &DocNotifier::documentReplaced, this, &DocHistory::clear);
    connect(&stack_, &QUndoStack::indexChanged, this, &DocHistory::changed);
    // Windows that store without announcing are caught after each user input.
    QCoreApplication::instance()->installEventFilter(this);
}

DocHistory::~DocHistory() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool DocHistory::eventFilter(QObject* watched, QEvent* event) {
    if (isUserInput(event->type())) {
        // What earlier input changed is its own command, before this input changes more.
        checkpoint();
        // A checkpoint is queued as well, so whatever this input changes is recorded once the
        // event loop is free again.
        scheduleCheckpoint();
    }
    return QObject::eventFilter(watched, event);
}

void DocHistory::scheduleCheckpoint() {
    // Nothing is queued while restoring, and at most one checkpoint waits at a time.
    if (restoring_ || scheduled_) return;
    scheduled_ = true;
    // A zero delay runs the checkpoint after the current event and its handlers, so several
    // signals from one edit make a single command.
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        checkpoint();
    });
}

void DocHistory::checkpoint() {
    record(nullptr);
}

void DocHistory::checkpoint(EditKind kind) {
    record(&kind);
}

void DocHistory::record(const EditKind* kind) {
    if (restoring_) return;
    DocChange change = DiffContent(base_, app_.doc.cp);
    if (change.empty()) return;
    base_ = DocContent::of(app_.doc.cp);
    // When no kind is given, ClassifyChange derives it from the change itself.
    const EditKind name = kind ? *kind : ClassifyChange(change);
    stack_.push(new SnapshotCommand(*this, std::move(change), name));
}

void DocHistory::restore(const DocChange& change, bool after) {
    restoring_ = true;
    const int oldMode = app_.doc.cp.RadioSet.WorkMode;
    ApplyChange(app_.doc.cp, change, after);
    if (app_.doc.cp.RadioSet.WorkMode != oldMode)
        SetDocCaption(app_.doc, app_.LangIndex, app_.doc.cp.ModelTitle);
    Q_EMIT app_.notifier.contentReloaded();
    // Windows showing the state again may tidy what they show; that belongs to this state.
    base_ = DocContent::of(app_.doc.cp);
    // restoring stays set through the reload signal, so whatever windows store in response is not
    // recorded as a new edit.
    restoring_ = false;
}

void DocHistory::undo() {
    if (takeOverPendingEdits) takeOverPendingEdits();
    // An edit not yet recorded becomes its own command first, so undo takes back that edit and not
    // the one before it.
    checkpoint();
    stack_.undo();
}

void DocHistory::redo() {
    if (takeOverPendingEdits) takeOverPendingEdits();
    checkpoint();
    stack_.redo();
}

void DocHistory::clear() {
    base_ = DocContent::of(app_.doc.cp);
    // changed is emitted explicitly after clearing, so the menu entries update.
    stack_.clear();
    Q_EMIT changed();
}

bool DocHistory::undoKind(EditKind* kind) const {
    // The command undo would take back sits just below the stack index, and the one redo would
    // apply sits at the index; with index 3, undo names command 2 and redo names command 3.
    return kindAt(stack_, stack_.index() - 1, kind);
}

bool DocHistory::redoKind(EditKind* kind) const {
    return kindAt(stack_, stack_.index(), kind);
}

// ---- Edit menu entries ----------------------------------------------------------------------

UndoRedoActions::UndoRedoActions(DocHistory& history, const int& langIndex, QObject* parent)
    : QObject(parent),
      history_(history),
      lang_(langIndex),
      undo_(new QAction(this)),
      redo_(new QAction(this)) {
    undo_->setObjectName(QStringLiteral("mnuEditUndo"));
    redo_->setObjectName(QStringLiteral("mnuEditRedo"));
    undo_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    redo_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    connect(undo_, &QAction::triggered, &history_, &DocHistory::undo);
    connect(redo_, &QAction::triggered, &history_, &DocHistory::redo);
    connect(&history_, &DocHistory::changed, this, &UndoRedoActions::retranslate);
    retranslate();
}

void UndoRedoActions::addTo(QMenu* menu) {
    // value(0) gives null for an empty menu, and inserting before null appends, so the entries end
    // up at the top or alone.
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, undo_);
    menu->insertAction(first, redo_);
    menu->insertSeparator(first);
}

void UndoRedoActions::retranslate() {
    EditKind kind{};
    const bool canUndo = history_.undoKind(&kind);
    // lang_ refers to the caller's language value, so each call names the kind in the language
    // current at that moment; an entry is disabled when there is no command on its side.
    undo_->setText(txt::edit::Undo(lang_, canUndo ? EditKindName(kind)[lang_] : QString()));
    undo_->setEnabled(canUndo);
    const bool canRedo = history_.redoKind(&kind);
    redo_->setText(txt::edit::Redo(lang_, canRedo ? EditKindName(kind)[lang_] : QString()));
    redo_->setEnabled(canRedo);
}

}  // namespace zelt
