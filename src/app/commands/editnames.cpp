// The name of an undo step: the kind of change and where it was made, in the user's language.
#include "app/commands/editcommands.h"
#include "app/edit_texts.h"
#include "editors/channels/channel_texts.h"
#include "editors/fieldlabels.h"
#include "editors/settings/optfeatures.h"
#include "model/bandplan.h"

#include <algorithm>

namespace zelt {

namespace {

// Text boxes of the option window: their control ids follow the lists and tick boxes.
constexpr int kOptionTextBoxId = 200;

// Option controls found by FindOptControl carry their own names, Chinese for language index 2 and
// English for every other index; any other id is taken as a text box counted from
// kOptionTextBoxId, so id 203 gives box caption 3.
QString optionName(int id, int lang) {
    if (const OptControlDef* def = FindOptControl(id))
        return QString::fromUtf8(lang == 2 ? def->zh : def->en);
    return OptBoxCaption(id - kOptionTextBoxId, lang);
}

QString channelFieldName(int field, int lang) {
    // Field numbers below 0 or above ChField::Frequency, the highest accepted here, give an empty
    // name instead of an out-of-range enum cast.
    if (field < 0 || field > int(ChField::Frequency)) return QString();
    return FieldLabel("channel", ChFieldName(ChField(field)), lang);
}

QString groupFieldName(int field, int lang) {
    // Only the in-use and work-channel group fields have labels; their label tables are indexed by
    // the language index directly.
    if (field == placefield::kGroupInUse) return chtxt::GroupValidLabel()[lang];
    if (field == placefield::kGroupWorkChannel) return chtxt::WorkChLabel()[lang];
    return QString();
}

}  // namespace

QString DocCommand::name(int langIndex) const {
    namespace e = txt::edit;
    // Every name starts from the kind's own text; Options, Tones and Weather places return inside
    // the switch, and only channel-window places go on to the detailed names below.
    const QString kindName = EditKindName(kind_)[langIndex];
    const EditPlace& p = place_;
    switch (p.window) {
        case EditWindow::Options:
            return e::KindWithItem(kindName, optionName(p.field, langIndex), langIndex);
        case EditWindow::Tones:
        case EditWindow::Weather:
            // Item 0 means no particular item, so the kind alone is shown; item 4 gives the kind,
            // a space and 4.
            return p.item > 0 ? kindName + QLatin1Char(' ') + QString::number(p.item) : kindName;
        case EditWindow::Channels:
            break;
    }
    const ChannelRef& ch = p.channel;
    // A work-mode change, an import, or a place with a group below 1 has no group to name, so only
    // the kind is shown.
    if (kind_ == EditKind::WorkMode || kind_ == EditKind::ImportChannels || ch.group < 1)
        return kindName;
    const QString group = e::GroupOf(ch.mode, BandName(ch.mode, ch.group), langIndex);
    // The larger of the before and after row lists counts the channels touched: 3 rows before and
    // 0 after gives 3.
    const int count = int(std::max(rowsBefore_.size(), rowsAfter_.size()));
    switch (kind_) {
        case EditKind::GroupSetting:
            return e::FieldOfGroup(groupFieldName(p.field, langIndex), group, langIndex);
        case EditKind::CutChannels:
            return e::ChannelsChange(e::ManyChannels::Cut, count, group, langIndex);
        case EditKind::PasteChannels:
            // A paste is counted by its after rows only, the channels that ended up in the group.
            return e::ChannelsChange(e::ManyChannels::Paste, int(rowsAfter_.size()), group,
                                     langIndex);
        case EditKind::MoveChannels:
            return e::ChannelsChange(e::ManyChannels::Move, count, group, langIndex);
        case EditKind::DeleteChannel:
            return e::DeleteChannel(ch.number, group, langIndex);
        case EditKind::InsertChannel:
            return e::InsertChannel(ch.number, group, langIndex);
        case EditKind::SortChannels:
            return e::SortGroup(group, langIndex);
        case EditKind::ChannelFrequency:
        case EditKind::ChannelDetails: {
            const QString field = channelFieldName(p.field, langIndex);
            // Several rows, as a selection-wide SetChannelsFieldCommand records, name the count;
            // one row or none names the single channel at ch.number.
            if (count > 1) return e::FieldOfChannels(field, count, group, langIndex);
            return e::FieldOfChannel(field, group, ch.number, langIndex);
        }
        default:
            // Any other kind keeps the plain kind name.
            return kindName;
    }
}

}  // namespace zelt
