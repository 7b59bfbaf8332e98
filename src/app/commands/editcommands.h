// The document commands: every edit a user makes, one QUndoCommand each.
//
// A command names what it changes (a channel by ChannelRef, a group, an option, a tone, a
// weather channel), applies the channel-list, tone and weather rules to exactly that, and keeps
// the before and after states of the part it touched. Its redo and undo put one of the states
// back and emit the notifier signal naming what changed; windows only read when the signal
// reaches them. A command that would change nothing, or that a rule refuses, is obsolete from
// the start: EditHistory::push drops it and returns false.
//
//   widget -> command (rule applied on the part it names) -> EditHistory::push -> redo()
//          -> Document (codeplug) -> DocNotifier signal -> every window that shows the part
#pragma once

#include "app/doccontent.h"
#include "app/document.h"
#include "app/editkind.h"
#include "model/records.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zelt {

// Where an edit was made, for undo and redo to show it: the window, and in it the channel (or
// only the mode and group, number 0), the option control id, the tone and step, or the weather
// channel.
enum class EditWindow { Channels, Options, Tones, Weather };
struct EditPlace {
    EditWindow window = EditWindow::Channels;
    ChannelRef channel;  // Channels: mode, group and channel number (0: the group itself)
    int field = -1;      // Channels: a ChField or a placefield; Options: the control id; Tones:
                         // the step (0: the tone's own lists); Weather: -1
    int item = 0;        // Tones: the tone 1..8; Weather: the channel 1..32 (0: the current one)
    QList<int> rows;     // Channels: the grid rows to select (empty: the channel's own row)
};
// EditPlace::field of the channel window's settings that are no channel field (ChField): the
// work mode (channel.group 0) and a group's settings (channel.number 0).
namespace placefield {
constexpr int kWorkMode = 100;
constexpr int kGroupInUse = 101;
constexpr int kGroupWorkChannel = 102;
}  // namespace placefield

// The place of an edit in the channel window: a channel and its field, or (ch.number 0) a group.
inline EditPlace ChannelWindowPlace(const ChannelRef& ch, int field) {
    EditPlace p;
    p.window = EditWindow::Channels;
    p.channel = ch;
    p.field = field;
    return p;
}

class DocCommand : public QUndoCommand {
  public:
    EditKind kind() const { return kind_; }
    const EditPlace& place() const { return place_; }
    // The place to show after an undo (the changed rows as they were before the command) or
    // after a redo (as they are after it).
    EditPlace shownPlace(bool undone) const;
    // The channel rows the command changed, before and after it (channel window only).
    const QList<int>& rowsBefore() const { return rowsBefore_; }
    const QList<int>& rowsAfter() const { return rowsAfter_; }
    // The change and its place in a language (1 English, 2 Chinese): "frequency of CB group L-B
    // channel 7", "Cut 3 channels (CB group L-B)".
    QString name(int langIndex) const;

    // Consecutive edits of one control merge into one step while the history lets the command
    // join the step before it (EditHistory::push); a merge back to the start leaves no step.
    int id() const override { return mergeable_ ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;
    void setJoinsPrevious(bool joins) { joinsPrevious_ = joins; }

  protected:
    DocCommand(Document& doc, EditKind kind, EditPlace place);
    void setRows(QList<int> before, QList<int> after);
    // A command whose later twin (same kind and place) may be merged into it by absorb().
    void setMergeable() { mergeable_ = true; }
    // Takes the later command's result as this command's; false when it cannot.
    virtual bool absorb(const DocCommand& later) {
        Q_UNUSED(later);
        return false;
    }
    Document& doc_;

  private:
    EditKind kind_;
    EditPlace place_;
    QList<int> rowsBefore_;
    QList<int> rowsAfter_;
    bool mergeable_ = false;
    bool joinsPrevious_ = false;
};

// One attribute of one channel (the detail lists).
class SetChannelFieldCommand : public DocCommand {
  public:
    SetChannelFieldCommand(Document& doc, const ChannelRef& ch, ChField field, int value);
    void redo() override { put(after_); }
    void undo() override { put(before_); }

  protected:
    bool absorb(const DocCommand& later) override;

  private:
    void put(Int value);
    ChannelRef ch_;
    ChField field_;
    Int before_ = 0;
    Int after_ = 0;
};

// What one group holds: its 40 slots, count, whether it is in use, its work channel, and the
// mode's work group (which follows the groups in use).
struct GroupState {
    std::array<ChannelRec, kSlots> slots;
    Int count = 0;
    Int inUse = 0;
    Int workCh = 0;
    Int workGroup = 0;
};

// An edit of one group's channel list or settings; the subclasses name the edit and its rule.
class GroupCommand : public DocCommand {
  public:
    void redo() override { put(after_); }
    void undo() override { put(before_); }

  protected:
    // Runs rule on the document's group, keeps the states before and after and puts the one
    // before back; the first redo makes the change.
    GroupCommand(Document& doc, EditKind kind, EditPlace place,
                 const std::function<void(Codeplug&)>& rule);
    bool absorb(const DocCommand& later) override;

  private:
    GroupState capture() const;
    bool unchanged() const;
    void put(const GroupState& state, bool announce = true);
    int mode_;
    int group_;
    GroupState before_;
    GroupState after_;
};

// A frequency typed for a channel, already checked by FormatInputFre: sets it, or adds the
// channel when its row is empty; an empty text deletes the channel (the last-channel rule may
// refuse). The group's work channel and the mode's work group follow.
class SetChannelFrequencyCommand : public GroupCommand {
  public:
    SetChannelFrequencyCommand(Document& doc, const ChannelRef& ch, const QString& checkedText);
};
class AddChannelCommand : public GroupCommand {
  public:
    AddChannelCommand(Document& doc, const ChannelRef& ch, const QString& checkedText);
};
class DeleteChannelCommand : public GroupCommand {
  public:
    DeleteChannelCommand(Document& doc, const ChannelRef& ch);
};
// Takes a group into or out of use. A group taken into use without channels gets channel 1 at
// its default frequency as its work channel; the mode's last group in use stays in use.
class SetGroupInUseCommand : public GroupCommand {
  public:
    SetGroupInUseCommand(Document& doc, int mode, int group, bool inUse);
};
// The group's work channel (a channel number of the group, or 0).
class SetWorkChannelCommand : public GroupCommand {
  public:
    SetWorkChannelCommand(Document& doc, int mode, int group, int chNo);
};

// The work mode; the band limits and the caption follow (its label in lang()).
class SetWorkModeCommand : public DocCommand {
  public:
    SetWorkModeCommand(Document& doc, int mode, std::function<int()> lang);
    void redo() override { put(after_); }
    void undo() override { put(before_); }

  private:
    void put(int mode);
    std::function<int()> lang_;
    int before_;
    int after_;
};

// Integer fields of the settings record (option features, the current weather channel): each
// accessor's field gets its value, in one step.
using SettingsField = Int& (*)(RadioSetRec&);
struct SettingsValue {
    SettingsField field;
    int value;
};
class SetSettingsCommand : public DocCommand {
  public:
    SetSettingsCommand(Document& doc, EditKind kind, EditPlace place,
                       std::vector<SettingsValue> values);
    void redo() override { put(true); }
    void undo() override { put(false); }

  protected:
    bool absorb(const DocCommand& later) override;

  private:
    void put(bool after);
    struct Change {
        SettingsField field;
        Int before;
        Int after;
    };
    std::vector<Change> changes_;
};

// A roger-beep tone replaced by an edited copy (repeat count, interval, a step's frequency or
// length). Channels and the public roger setting that name a tone no longer defined are set to
// Off with it. The last defined tone stays defined: while only one tone is defined, an edit that
// sets a repeat count to Off or takes a tone's last step length away is refused.
class SetToneCommand : public DocCommand {
  public:
    SetToneCommand(Document& doc, int tone, const RBToneRec& edited, int step);
    void redo() override { put(true); }
    void undo() override { put(false); }

  protected:
    bool absorb(const DocCommand& later) override;

  private:
    void put(bool after);
    struct RogerUse {
        int mode, group, slot;
        Int before;
    };
    int tone_;
    RBToneRec before_;
    RBToneRec after_;
    std::vector<RogerUse> cleared_;  // channels whose RbTone the edit set to Off
    Int publicBefore_ = 0;
    Int publicAfter_ = 0;
};

// One weather channel: a typed frequency (StoreWeatherFrequency's rule: creates, moves onto
// the raster, an empty text deletes) or its bandwidth. When the current weather channel is
// deleted, the first channel left becomes the current one.
class SetWeatherChannelCommand : public DocCommand {
  public:
    static SetWeatherChannelCommand* frequency(Document& doc, int n, const QString& typed);
    static SetWeatherChannelCommand* width(Document& doc, int n, bool wide);
    void redo() override { put(after_); }
    void undo() override { put(before_); }
    // False when the typed frequency was refused (not a number, outside the band).
    bool accepted() const { return accepted_; }

  protected:
    bool absorb(const DocCommand& later) override;

  private:
    // Which of the channel's two controls the edit came from: only edits of one merge.
    enum class Control { Frequency, Width };
    SetWeatherChannelCommand(Document& doc, int n, Control control,
                             const std::function<bool(Codeplug&)>& rule);
    bool sameState() const;
    struct State {
        TVChannelRec channel;
        Int current = 0;  // CurWeatherCh
    };
    void put(const State& state);
    int n_;
    Control control_;
    bool accepted_ = true;
    State before_;
    State after_;
};

// Many channels at once (a channel import): rule runs on the document; the channel table and
// the settings record before and after are kept, and every window shows the document again.
class ReplaceChannelsCommand : public DocCommand {
  public:
    ReplaceChannelsCommand(Document& doc, EditKind kind,
                           const std::function<void(Codeplug&)>& rule);
    void redo() override { put(*after_); }
    void undo() override { put(*before_); }

  private:
    void put(const DocContent& state);
    std::unique_ptr<DocContent> before_;
    std::unique_ptr<DocContent> after_;
};

}  // namespace zelt
