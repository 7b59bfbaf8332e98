// How the main window hosts the four document windows. Each editor provides a factory; the
// main window wraps the widget in a QMdiSubWindow (deleted on close), keeps at most one of
// each kind, and asks open windows to commit pending entries before a write to the radio.
#pragma once

#include "app/commands/editcommands.h"
#include "app/editorcontext.h"

#include <QWidget>

#include <functional>

namespace zelt {

enum class DocKind { ChannelInfo, OptFeatures, ToneTips, TVChannel };

// The Edit menu's commands over the channels a window has selected.
enum class SelectionEdit { Cut, Copy, Paste, MoveUp, MoveDown, Insert, Sort };

// Base of the four document windows.
class DocumentWindow : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
    // Takes over an entry still being typed (the validation of the control being edited, or
    // Save_TVChannel). Called before a write to the radio.
    virtual void commitPendingEdits() {}
    // Selects the place of an edit that was just undone or redone (the mode, group, channel and
    // field; the option; the tone and step; the weather channel), so the user sees it.
    virtual void showPlace(const EditPlace& place) { Q_UNUSED(place); }
    // Runs an Edit menu command on the window's selection; false when the window has no
    // selection of channels (or nothing to do it on).
    virtual bool editSelection(SelectionEdit edit) {
        Q_UNUSED(edit);
        return false;
    }
    // The widget whose keyboard focus the Edit menu's channel keys need (the channel grid);
    // null for windows without a selection of channels.
    virtual QWidget* selectionView() const { return nullptr; }

    // The size that shows the whole content: what a window placed by hand gave itself, else
    // what its layout asks for. The main window opens the window's frame at this size.
    QSize sizeHint() const override {
        return contentSize_.isValid() ? contentSize_ : QWidget::sizeHint();
    }

  protected:
    // For windows whose controls are placed by hand: takes this size as the content's size.
    void setContentSize(const QSize& size) {
        contentSize_ = size;
        resize(size);
        updateGeometry();
    }

  private:
    QSize contentSize_;
};

class EditorHost {
  public:
    virtual ~EditorHost() = default;
    // The open window of that kind, or null.
    virtual DocumentWindow* openWindow(DocKind kind) const = 0;
    // ShowChildWindow: focus the open window, or create, show and cascade a new one.
    virtual void showChildWindow(DocKind kind) = 0;
    // Shows why an edit was refused or did nothing in the status bar's general panel, until the
    // next edit, undo or redo. text gives the message in a language (1 English, 2 Chinese).
    virtual void showStatus(const std::function<QString(int)>& text) { Q_UNUSED(text); }
};

// Factories, one per editor (src/editors/...). The returned widget has no parent yet; it keeps
// a copy of the context.
DocumentWindow* createChannelWindow(const EditorContext& context, EditorHost& host);
DocumentWindow* createOptFeaturesWindow(const EditorContext& context, EditorHost& host);
DocumentWindow* createToneTipsWindow(const EditorContext& context, EditorHost& host);
DocumentWindow* createTVChannelWindow(const EditorContext& context, EditorHost& host);

}  // namespace zelt
