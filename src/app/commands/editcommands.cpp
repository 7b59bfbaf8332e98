/*
 * Turns each user edit into a QUndoCommand that holds the before and after states of only the part
 * it touches. A constructor runs the edit's rule on the live codeplug, captures the result and
 * puts the earlier state back, so the document is unchanged until EditHistory pushes the command
 * and its first redo() applies it. Each redo and undo writes one stored state and emits the
 * DocNotifier signals for what differs. A command with nothing to change, or one a rule refuses,
 * marks itself obsolete. Consecutive mergeable commands of one kind and place fold together
 * through mergeWith and absorb.
 */
#include "app/commands/editcommands.h"

#include "app/doccommands.h"
#include "app/doccontent.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tvchannel.h"
#include "model/chlist.h"
#include "model/defaults.h"
#include "model/fieldtable.h"

#include <algorithm>
#include <utility>

namespace zelt {

namespace {

// ChField is stored as a plain int because EditPlace::field also carries placefield and control
// ids.
EditPlace channelPlace(const ChannelRef& ch, ChField field) {
    return ChannelWindowPlace(ch, int(field));
}

// Channel number 0 stands for the group itself rather than one of its channels.
EditPlace groupPlace(int mode, int group, int field) {
    return ChannelWindowPlace(ChannelRef{mode, group, 0}, field);
}

EditPlace inUsePlace(int mode, int group) {
    return groupPlace(mode, group, placefield::kGroupInUse);
}

}  // namespace

DocCommand::DocCommand(Document& doc, EditKind kind, EditPlace place)
    : doc_(doc), kind_(kind), place_(place) {
    setText(EditKindName(kind)[1]);
    // The changed rows default to the channel's own row. GroupCommand replaces them with the rows
    // its rule actually changed.
    if (place.window == EditWindow::Channels && place.channel.inRange())
        rowsBefore_ = rowsAfter_ = {place.channel.number};
}

void DocCommand::setRows(QList<int> before, QList<int> after) {
    rowsBefore_ = std::move(before);
    rowsAfter_ = std::move(after);
}

EditPlace DocCommand::shownPlace(bool undone) const {
    EditPlace p = place_;
    p.rows = undone ? rowsBefore_ : rowsAfter_;
    return p;
}

namespace {
// Rows are left out here on purpose. mergeWith compares rowsAfter_ separately.
bool samePlace(const EditPlace& a, const EditPlace& b) {
    return a.window == b.window && a.channel.mode == b.channel.mode &&
           a.channel.group == b.channel.group && a.channel.number == b.channel.number &&
           a.field == b.field && a.item == b.item;
}
}  // namespace

// QUndoStack only offers a merge between commands with the same id(). Only a mergeable DocCommand
// returns 1, so the static_cast cannot see another type.
bool DocCommand::mergeWith(const QUndoCommand* other) {
    // Only document commands carry the id of a mergeable command.
    const auto* later = static_cast<const DocCommand*>(other);
    // The history must have marked the later command as joining the previous step. It must also
    // share this command's kind, place and resulting rows, so edits of different controls stay
    // separate steps.
    if (!later->joinsPrevious_ || later->kind_ != kind_ || !samePlace(later->place_, place_) ||
        later->rowsAfter_ != rowsAfter_)
        return false;
    return absorb(*later);
}

// ---- one channel attribute ------------------------------------------------------------------

SetChannelFieldCommand::SetChannelFieldCommand(Document& doc, const ChannelRef& ch, ChField field,
                                               int value)
    : DocCommand(doc, EditKind::ChannelDetails, channelPlace(ch, field)), ch_(ch), field_(field) {
    // FindChByNo returns 0 when the number has no slot. An out-of-range reference skips the lookup
    // and is treated the same way.
    const int slot = ch.inRange() ? doc.cp.FindChByNo(ch.mode, ch.group, ch.number) : 0;
    const Int* stored =
        slot > 0 ? ChFieldValue(doc.cp.ChInfo(ch.mode, slot, ch.group), field) : nullptr;
    // No slot, or a field with no stored value, leaves nothing to change.
    if (!stored) {
        setObsolete(true);
        return;
    }
    before_ = *stored;
    after_ = static_cast<Int>(value);
    // An equal value is still made mergeable. It adds no step of its own because push drops
    // obsolete commands.
    if (before_ == after_) setObsolete(true);
    setMergeable();
}

// Only the later after_ is taken and this command's before_ is kept. For example, a field changed
// 5→7 and then 7→5 ends with before 5 and after 5, so the merged step is obsolete and disappears.
bool SetChannelFieldCommand::absorb(const DocCommand& later) {
    const auto* same = dynamic_cast<const SetChannelFieldCommand*>(&later);
    if (!same || same->field_ != field_) return false;
    after_ = same->after_;
    setObsolete(before_ == after_);
    return true;
}

// The slot is looked up again by channel number on every put instead of being stored. If the
// channel is gone, nothing is written and no signal is sent.
void SetChannelFieldCommand::put(Int value) {
    const int slot = doc_.cp.FindChByNo(ch_.mode, ch_.group, ch_.number);
    if (slot == 0) return;
    if (Int* v = ChFieldValue(doc_.cp.ChInfo(ch_.mode, slot, ch_.group), field_)) *v = value;
    Q_EMIT doc_.notifier().channelChanged(ch_, field_);
}

// ---- one group ------------------------------------------------------------------------------

GroupCommand::GroupCommand(Document& doc, EditKind kind, EditPlace place,
                           const std::function<void(Codeplug&)>& rule)
    : DocCommand(doc, kind, place), mode_(place.channel.mode), group_(place.channel.group) {
    // An invalid mode or group is rejected before capture() indexes the codeplug's tables with it.
    if (!ValidModeGroup(mode_, group_)) {
        setObsolete(true);
        return;
    }
    // The rule runs on the real document so that its side effects, such as the work channel and
    // work group, are captured together with the list.
    before_ = capture();
    rule(doc_.cp);
    after_ = capture();
    // The document stays as it was until the command is pushed.
    put(before_, false);
    if (unchanged()) {
        setObsolete(true);
        return;
    }
    // The rows whose channel differs (added, removed or edited); a subclass that moves
    // channels names its rows itself.
    QList<int> rows;
    // Records are matched by channel number rather than by slot, because an add or delete can
    // shift slots. For example, deleting channel 7 finds it before but not after, so row 7 is
    // listed.
    for (int n = 1; n <= kSlots; ++n) {
        const ChannelRec* was = nullptr;
        const ChannelRec* is = nullptr;
        for (int s = 0; s < before_.count && s < kSlots; ++s)
            if (before_.slots[std::size_t(s)].ChNo == n) was = &before_.slots[std::size_t(s)];
        for (int s = 0; s < after_.count && s < kSlots; ++s)
            if (after_.slots[std::size_t(s)].ChNo == n) is = &after_.slots[std::size_t(s)];
        if (bool(was) != bool(is) || (was && !SameFields(*was, *is))) rows << n;
    }
    // When no row differs, the default rows from DocCommand stay.
    if (!rows.isEmpty()) setRows(rows, rows);
}

bool GroupCommand::unchanged() const {
    bool same = before_.count == after_.count && before_.inUse == after_.inUse &&
                before_.workCh == after_.workCh && before_.workGroup == after_.workGroup;
    // The comparison runs over all kSlots positions, including those past count, so a change to an
    // unused slot also counts.
    for (int s = 0; same && s < kSlots; ++s)
        same = SameFields(before_.slots[std::size_t(s)], after_.slots[std::size_t(s)]);
    return same;
}

// Only a later command on the same mode and group can be absorbed. If the result returns to the
// start state, the step becomes obsolete.
bool GroupCommand::absorb(const DocCommand& later) {
    const auto* same = dynamic_cast<const GroupCommand*>(&later);
    if (!same || same->mode_ != mode_ || same->group_ != group_) return false;
    after_ = same->after_;
    setObsolete(unchanged());
    return true;
}

GroupState GroupCommand::capture() const {
    const Codeplug& cp = doc_.cp;
    const OptFeatureRec& opt = cp.RadioSet.Opt;
    GroupState st;
    // ChInfo slots are 1-based and the array is 0-based, hence s - 1.
    for (int s = 1; s <= kSlots; ++s) st.slots[std::size_t(s - 1)] = cp.ChInfo(mode_, s, group_);
    st.count = cp.RadioSet.ChCount[mode_][group_];
    st.inUse = opt.GroupValid[mode_][group_];
    st.workCh = opt.GroupWorkCh[mode_][group_];
    // Mode 1 keeps its work group in CurHFGroup and every other mode uses CurCBGroup. put() writes
    // back to the same field.
    st.workGroup = mode_ == 1 ? opt.CurHFGroup : opt.CurCBGroup;
    return st;
}

void GroupCommand::put(const GroupState& st, bool announce) {
    Codeplug& cp = doc_.cp;
    OptFeatureRec& opt = cp.RadioSet.Opt;
    // The state being left is captured before it is overwritten, so the signals can describe the
    // difference.
    const GroupState now = capture();
    for (int s = 1; s <= kSlots; ++s) cp.ChInfo(mode_, s, group_) = st.slots[std::size_t(s - 1)];
    cp.RadioSet.ChCount[mode_][group_] = st.count;
    opt.GroupValid[mode_][group_] = st.inUse;
    opt.GroupWorkCh[mode_][group_] = st.workCh;
    (mode_ == 1 ? opt.CurHFGroup : opt.CurCBGroup) = st.workGroup;
    if (!announce) return;

    // The signals name what differs between the state left and the state put in.
    bool listChanged = now.count != st.count;
    // The list counts as changed when the count differs or any position holds another channel
    // number. One groupChannelsChanged then covers the whole list.
    for (int s = 0; !listChanged && s < st.count && s < kSlots; ++s)
        listChanged = now.slots[std::size_t(s)].ChNo != st.slots[std::size_t(s)].ChNo;
    DocNotifier& n = doc_.notifier();
    if (listChanged) {
        Q_EMIT n.groupChannelsChanged(mode_, group_);
    } else {
        // With the same list, only channels whose fields differ get signals. Each gets one for the
        // frequency when RxFre differs, and one for each attribute the comparison finds different.
        for (int s = 0; s < st.count && s < kSlots; ++s) {
            const ChannelRec& was = now.slots[std::size_t(s)];
            const ChannelRec& is = st.slots[std::size_t(s)];
            if (SameFields(was, is)) continue;
            const ChannelRef ch{mode_, group_, is.ChNo};
            if (!(was.RxFre == is.RxFre)) Q_EMIT n.channelChanged(ch, ChField::Frequency);
            for (int k = 0; k < kChAttributes; ++k)
                if (ChFieldValue(was, ChField(k)) != ChFieldValue(is, ChField(k)))
                    Q_EMIT n.channelChanged(ch, ChField(k));
        }
    }
    // A changed list also announces the group settings, since the work channel may refer to
    // channels that moved.
    if (now.inUse != st.inUse || now.workCh != st.workCh || now.workGroup != st.workGroup ||
        listChanged)
        Q_EMIT n.groupSettingsChanged(mode_, group_);
}

namespace {

// The channel rule of a typed frequency, then the mode's work group.
std::function<void(Codeplug&)> frequencyRule(const ChannelRef& ch, const QString& text) {
    return [ch, text](Codeplug& cp) {
        // The work group is only rechecked when ApplyChFre reports that the channel list itself
        // changed.
        if (ApplyChFre(cp, ch, text) == ChFreChange::Channels) FixWorkGroup(cp, ch.mode);
    };
}

}  // namespace

// An empty checked text names the edit as a deletion, although the same rule runs either way.
SetChannelFrequencyCommand::SetChannelFrequencyCommand(Document& doc, const ChannelRef& ch,
                                                       const QString& checkedText)
    : GroupCommand(doc,
                   checkedText.isEmpty() ? EditKind::DeleteChannel : EditKind::ChannelFrequency,
                   channelPlace(ch, ChField::Frequency), frequencyRule(ch, checkedText)) {}

// A filled row or an empty text leaves the rule doing nothing. The unchanged group then makes the
// command obsolete.
AddChannelCommand::AddChannelCommand(Document& doc, const ChannelRef& ch,
                                     const QString& checkedText)
    : GroupCommand(doc, EditKind::ChannelFrequency, channelPlace(ch, ChField::Frequency),
                   [ch, checkedText](Codeplug& cp) {
                       // Only an empty row takes a new channel.
                       if (!checkedText.isEmpty() && ch.inRange() &&
                           cp.FindChByNo(ch.mode, ch.group, ch.number) == 0)
                           frequencyRule(ch, checkedText)(cp);
                   }) {}

DeleteChannelCommand::DeleteChannelCommand(Document& doc, const ChannelRef& ch)
    : GroupCommand(doc, EditKind::DeleteChannel, channelPlace(ch, ChField::Frequency),
                   frequencyRule(ch, QString())) {}

SetGroupInUseCommand::SetGroupInUseCommand(Document& doc, int mode, int group, bool inUse)
    : GroupCommand(
          doc, EditKind::GroupSetting, inUsePlace(mode, group), [mode, group, inUse](Codeplug& cp) {
              OptFeatureRec& opt = cp.RadioSet.Opt;
              // The check looks for another group of the same mode that is in use, across groups
              // 1..kGroups.
              bool other = false;
              for (int g = 1; g <= kGroups; ++g)
                  if (g != group && opt.GroupValid[mode][g] > 0) other = true;
              // The last group in use of the mode stays in use.
              if (!inUse && !other) return;
              // This is computed before GroupValid changes. It holds only for a group going from
              // unused to used that has no channels.
              const bool empty =
                  opt.GroupValid[mode][group] == 0 && inUse && CountGroupCh(cp, mode, group) == 0;
              opt.GroupValid[mode][group] = inUse ? 1 : 0;
              if (empty) {
                  // A group taken into use gets its default channel 1, which becomes
                  // its work channel.
                  AddChInfo(cp, 1, mode, group, DefaultGroupFre(group));
                  // StoreWorkCh makes the newly added channel 1 the group's work channel.
                  StoreWorkCh(cp, mode, group);
              }
              // The mode's work group follows the groups now in use. It runs after every change,
              // including taking a group out of use.
              FixWorkGroup(cp, mode);
          }) {}

SetWorkChannelCommand::SetWorkChannelCommand(Document& doc, int mode, int group, int chNo)
    : GroupCommand(doc, EditKind::GroupSetting,
                   groupPlace(mode, group, placefield::kGroupWorkChannel),
                   [mode, group, chNo](Codeplug& cp) {
                       // The number is stored as given; unchanged() decides whether anything
                       // moved.
                       cp.RadioSet.Opt.GroupWorkCh[mode][group] = static_cast<Int>(chNo);
                   }) {}

// ---- work mode ------------------------------------------------------------------------------

SetWorkModeCommand::SetWorkModeCommand(Document& doc, int mode, std::function<int()> lang)
    : DocCommand(doc, EditKind::WorkMode, groupPlace(mode, 0, placefield::kWorkMode)),
      lang_(std::move(lang)),
      before_(doc.cp.RadioSet.WorkMode),
      after_(mode) {
    // Valid modes are 0..kModes-1. Choosing the current mode leaves nothing to undo.
    if (mode < 0 || mode >= kModes || mode == before_) setObsolete(true);
}

void SetWorkModeCommand::put(int mode) {
    doc_.cp.RadioSet.WorkMode = static_cast<Int>(mode);
    // SetBandRange follows WorkMode so that frequency checks after an undo use the restored mode's
    // band.
    doc_.cp.SetBandRange(mode);  // the band limits belong to the mode
    // The caption uses lang_ when it is set and English (1) otherwise.
    SetDocCaption(doc_, lang_ ? lang_() : 1, doc_.cp.ModelTitle);
    Q_EMIT doc_.notifier().workModeChanged(mode);
}

// ---- settings record fields -----------------------------------------------------------------

SetSettingsCommand::SetSettingsCommand(Document& doc, EditKind kind, EditPlace place,
                                       std::vector<SettingsValue> values)
    : DocCommand(doc, kind, place) {
    // Only fields whose value actually differs are recorded. A list of unchanged values yields an
    // obsolete command.
    for (const SettingsValue& v : values) {
        const Int before = v.field(doc.cp.RadioSet);
        if (before != Int(v.value)) changes_.push_back({v.field, before, Int(v.value)});
    }
    if (changes_.empty()) setObsolete(true);
    setMergeable();
}

// Changes are merged field by field: a field already held keeps its own before and takes the later
// after, and a new field is appended. For example, A 3→4 merged with A 4→3 and B 0→1 leaves only B
// 0→1.
bool SetSettingsCommand::absorb(const DocCommand& later) {
    const auto* same = dynamic_cast<const SetSettingsCommand*>(&later);
    if (!same) return false;
    for (const Change& c : same->changes_) {
        auto mine = std::find_if(changes_.begin(), changes_.end(),
                                 [&c](const Change& m) { return m.field == c.field; });
        if (mine == changes_.end())
            changes_.push_back(c);
        else
            mine->after = c.after;
    }
    changes_.erase(std::remove_if(changes_.begin(), changes_.end(),
                                  [](const Change& c) { return c.before == c.after; }),
                   changes_.end());
    setObsolete(changes_.empty());
    return true;
}

void SetSettingsCommand::put(bool after) {
    // Each field is written through its accessor, and a single optionsChanged covers them all.
    for (const Change& c : changes_) c.field(doc_.cp.RadioSet) = after ? c.after : c.before;
    Q_EMIT doc_.notifier().optionsChanged();
}

// ---- roger-beep tones -----------------------------------------------------------------------

SetToneCommand::SetToneCommand(Document& doc, int tone, const RBToneRec& edited, int step)
    : DocCommand(doc, EditKind::RogerTone,
                 [&] {
                     EditPlace p;
                     p.window = EditWindow::Tones;
                     p.item = tone;
                     p.field = step;
                     return p;
                 }()),
      tone_(tone) {
    // Tones are numbered 1..kRogerTones.
    if (tone < 1 || tone > kRogerTones) {
        setObsolete(true);
        return;
    }
    Codeplug& cp = doc.cp;
    before_ = cp.RadioSet.RBTone[tone];
    after_ = edited;
    if (SameFields(before_, after_)) {
        setObsolete(true);
        return;
    }
    // The last defined tone stays defined: with one tone defined, no tone's repeat count goes
    // to Off and no tone loses the last of its step lengths.
    bool lengthChanged = false;
    bool anyLength = false;
    // lengthChanged is true when any step's TimeCode differs. anyLength is true when the edited
    // tone keeps at least one positive step length.
    for (int k = 1; k <= kToneSteps; ++k) {
        lengthChanged |= before_.Step[k].TimeCode != after_.Step[k].TimeCode;
        anyLength |= after_.Step[k].TimeCode > 0;
    }
    // The count is taken while the document still holds the unedited tone. For example, with one
    // tone defined, a repeat count going from 3 to 0 is refused.
    const bool refused =
        CountRBTone(cp) == 1 &&
        ((after_.RepeatCount == 0 && before_.RepeatCount != 0) || (lengthChanged && !anyLength));
    // The edited tone is put in temporarily so that UpdateRBToneUse judges channel use against it.
    cp.RadioSet.RBTone[tone] = after_;
    if (!refused) {
        // Which roger settings the tone's use rule clears, found on the document and put back.
        publicBefore_ = cp.RadioSet.Opt.PublicRogerTone;
        // Every channel's RbTone in every mode, group and slot is recorded, so a comparison after
        // UpdateRBToneUse can tell which ones it cleared.
        std::vector<RogerUse> all;
        for (int m = 0; m < kModes; ++m)
            for (int g = 1; g <= kGroups; ++g)
                for (int s = 1; s <= kSlots; ++s)
                    all.push_back({m, g, s, cp.ChInfo(m, s, g).RbTone});
        UpdateRBToneUse(cp);
        publicAfter_ = cp.RadioSet.Opt.PublicRogerTone;
        for (const RogerUse& u : all) {
            Int& now = cp.ChInfo(u.mode, u.slot, u.group).RbTone;
            if (now != u.before) cleared_.push_back(u);
            // Each channel is restored right after the comparison, leaving the document as it was.
            now = u.before;
        }
        cp.RadioSet.Opt.PublicRogerTone = publicBefore_;
    }
    // The tone is restored whether or not the edit was refused.
    cp.RadioSet.RBTone[tone] = before_;
    if (refused)
        setObsolete(true);
    else
        setMergeable();
}

bool SetToneCommand::absorb(const DocCommand& later) {
    const auto* same = dynamic_cast<const SetToneCommand*>(&later);
    if (!same || same->tone_ != tone_) return false;
    // The later edit started where this one ended: its roger settings cleared are others.
    after_ = same->after_;
    cleared_.insert(cleared_.end(), same->cleared_.begin(), same->cleared_.end());
    publicAfter_ = same->publicAfter_;
    // The merged step is dropped only when the tone is back at its start, no channel was cleared
    // and the public setting is unchanged.
    setObsolete(SameFields(before_, after_) && cleared_.empty() && publicBefore_ == publicAfter_);
    return true;
}

void SetToneCommand::put(bool after) {
    Codeplug& cp = doc_.cp;
    cp.RadioSet.RBTone[tone_] = after ? after_ : before_;
    for (const RogerUse& u : cleared_)
        cp.ChInfo(u.mode, u.slot, u.group).RbTone = after ? 0 : u.before;
    cp.RadioSet.Opt.PublicRogerTone = after ? publicAfter_ : publicBefore_;
    DocNotifier& n = doc_.notifier();
    Q_EMIT n.toneChanged(tone_);
    for (const RogerUse& u : cleared_)
        Q_EMIT n.channelChanged(
            ChannelRef{u.mode, u.group, cp.ChInfo(u.mode, u.slot, u.group).ChNo}, ChField::RbTone);
    // optionsChanged is only sent when the public roger setting differs between the two states.
    if (publicAfter_ != publicBefore_) Q_EMIT n.optionsChanged();
}

// ---- weather channels -----------------------------------------------------------------------

SetWeatherChannelCommand::SetWeatherChannelCommand(Document& doc, int n, Control control,
                                                   const std::function<bool(Codeplug&)>& rule)
    : DocCommand(doc, EditKind::WeatherChannel,
                 [&] {
                     EditPlace p;
                     p.window = EditWindow::Weather;
                     p.item = n;
                     return p;
                 }()),
      n_(n),
      control_(control) {
    // Weather channels are numbered 1..kWeatherChannels, and out-of-range numbers are refused
    // without touching the document.
    if (n < 1 || n > kWeatherChannels) {
        accepted_ = false;
        setObsolete(true);
        return;
    }
    RadioSetRec& rs = doc.cp.RadioSet;
    before_ = State{rs.TVCh[n], rs.Opt.CurWeatherCh};
    // The rule reports whether it accepted the input. accepted() passes that on to the caller even
    // when the command is dropped.
    accepted_ = rule(doc.cp);
    // CurWeatherCh is 0-based while TVCh is 1-based. For example, CurWeatherCh 4 means channel 5;
    // if 5 is no longer valid and 2 is the first valid one, CurWeatherCh becomes 1. With no valid
    // channel, it is left as it is.
    const int current = rs.Opt.CurWeatherCh + 1;
    if (current < 1 || current > kWeatherChannels || rs.TVCh[current].Valid != 1) {
        for (int k = 1; k <= kWeatherChannels; ++k) {
            if (rs.TVCh[k].Valid != 1) continue;
            rs.Opt.CurWeatherCh = Int(k - 1);
            break;
        }
    }
    after_ = State{rs.TVCh[n], rs.Opt.CurWeatherCh};
    // The captured after state is undone on the document, so the first redo applies it.
    rs.TVCh[n] = before_.channel;
    rs.Opt.CurWeatherCh = before_.current;
    if (!accepted_ || sameState()) {
        setObsolete(true);
        return;
    }
    setMergeable();
}

bool SetWeatherChannelCommand::sameState() const {
    return SameFields(before_.channel, after_.channel) && before_.current == after_.current;
}

bool SetWeatherChannelCommand::absorb(const DocCommand& later) {
    const auto* same = dynamic_cast<const SetWeatherChannelCommand*>(&later);
    // Edits of the frequency and of the bandwidth stay separate steps even on the same channel.
    if (!same || same->n_ != n_ || same->control_ != control_) return false;
    after_ = same->after_;
    setObsolete(sameState());
    return true;
}

SetWeatherChannelCommand* SetWeatherChannelCommand::frequency(Document& doc, int n,
                                                              const QString& typed) {
    return new SetWeatherChannelCommand(doc, n, Control::Frequency, [n, typed](Codeplug& cp) {
        // StoreWeatherFrequency decides what the typed text does and whether it is accepted.
        return StoreWeatherFrequency(cp, n, typed);
    });
}

SetWeatherChannelCommand* SetWeatherChannelCommand::width(Document& doc, int n, bool wide) {
    return new SetWeatherChannelCommand(doc, n, Control::Width, [n, wide](Codeplug& cp) {
        // A width change is always accepted and is only dropped when Wide already had this value.
        cp.RadioSet.TVCh[n].Wide = Int(wide ? 1 : 0);
        return true;
    });
}

void SetWeatherChannelCommand::put(const State& state) {
    RadioSetRec& rs = doc_.cp.RadioSet;
    // This is compared before the write, because only a move of the current channel concerns the
    // option windows.
    const bool currentMoves = rs.Opt.CurWeatherCh != state.current;
    rs.TVCh[n_] = state.channel;
    rs.Opt.CurWeatherCh = state.current;
    Q_EMIT doc_.notifier().weatherChannelChanged(n_);
    if (currentMoves) Q_EMIT doc_.notifier().optionsChanged();
}

// ---- many channels --------------------------------------------------------------------------

ReplaceChannelsCommand::ReplaceChannelsCommand(Document& doc, EditKind kind,
                                               const std::function<void(Codeplug&)>& rule)
    : DocCommand(doc, kind, EditPlace{}),
      before_(std::make_unique<DocContent>(DocContent::of(doc.cp))) {
    // The rule runs on the whole document, which is then copied back from before_. The channel
    // table and the settings record are the parts written back.
    rule(doc.cp);
    after_ = std::make_unique<DocContent>(DocContent::of(doc.cp));
    doc.cp.ChInfo = before_->channels;
    doc.cp.RadioSet = before_->set;
    // SameContent decides whether the rule changed anything worth a step.
    if (SameContent(*before_, *after_)) setObsolete(true);
}

void ReplaceChannelsCommand::put(const DocContent& state) {
    RadioSetRec set = state.set;
    // Where the windows stand and the identity stay as they are now.
    CopyFields(set, doc_.cp.RadioSet, fieldflag::kViewState | fieldflag::kStamp);
    doc_.cp.ChInfo = state.channels;
    doc_.cp.RadioSet = set;
    // One contentReloaded replaces the fine-grained signals, because any part of the channels or
    // settings may differ.
    Q_EMIT doc_.notifier().contentReloaded();
}

}  // namespace zelt
