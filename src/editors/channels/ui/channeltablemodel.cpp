/*
 * Shows one group's channels as a fixed grid of kRows rows, where row r holds the receive
 * frequency of channel number r+1. The texts come from the texts_ cache. showGroup chooses the
 * group and rereads it. follow ties the model to the document's notifier, so a frequency change
 * rereads one row and a group change rereads all rows. Edits are passed to EnterChannelFrequency,
 * and only rows whose text actually changed are announced.
 */
#include "editors/channels/ui/channeltablemodel.h"

#include "app/commands/edithistory.h"
#include "editors/channels/channel_texts.h"
#include "model/bandplan.h"
#include "model/frequency.h"

namespace zelt {

ChannelTableModel::ChannelTableModel(const EditorContext& context, QObject* parent)
    : QAbstractTableModel(parent), ctx_(context) {}

ChannelTableModel::~ChannelTableModel() {
    follow(false);
}

void ChannelTableModel::showGroup(int mode, int group) {
    // A mode or group outside its range leaves mode_ at -1, and readAll then blanks every row.
    const bool valid = mode >= 0 && mode < kModes && group >= 1 && group <= kGroups;
    mode_ = valid ? mode : -1;
    group_ = valid ? group : 0;
    readAll();
}

ChannelRef ChannelTableModel::channelAt(int row) const {
    // A row outside the grid yields channel number 0.
    return ChannelRef{mode_, group_, row >= 0 && row < kRows ? row + 1 : 0};
}

void ChannelTableModel::follow(bool on) {
    // Earlier connections are dropped first, so repeated calls never connect twice. The destructor
    // relies on this through follow(false).
    for (const QMetaObject::Connection& c : std::as_const(connections_)) disconnect(c);
    connections_.clear();
    if (!on) return;
    DocNotifier* n = &ctx_.doc.notifier();
    connections_ = {
        connect(n, &DocNotifier::channelChanged, this,
                [this](const ChannelRef& ch, ChField field) {
                    if (field == ChField::Frequency && showsGroup(ch.mode, ch.group))
                        readRow(ch.number);
                }),
        connect(n, &DocNotifier::groupChannelsChanged, this,
                [this](int mode, int group) {
                    if (showsGroup(mode, group)) readAll();
                }),
    };
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= kRows || index.column() != 0) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return texts_[std::size_t(index.row())];
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section == 0 ? chtxt::GridFreTitle()[ctx_.lang()] : QString();
    // The vertical header numbers rows from 1, matching the channel numbers.
    return QString::number(section + 1);  // the channel numbers
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || mode_ < 0) return false;
    const ChannelRef ch = channelAt(index.row());
    if (!ch.inRange()) return false;
    // The row shows the typed value until the document has answered (a refused entry is
    // warned about meanwhile); the command's announcement then shows what the channel holds.
    const QString text = value.toString();
    double typed = 0;
    // Typed numeric text is shown in five-decimal form at once; anything else is shown exactly as
    // typed.
    setRowText(ch.number, IsNumeric(text, &typed) ? FormatFiveDecimals(typed) : text);
    const EntryResult result = EnterChannelFrequency(ctx_.edits(), ctx_.user(), ch, text);
    // Emits lastChannelKept when the document reports that result, so the view can react.
    if (result == EntryResult::LastChannelKept) Q_EMIT lastChannelKept(ch.number);
    // Every result other than Refused counts as accepted.
    return result != EntryResult::Refused;
}

void ChannelTableModel::readRow(int chNo) {
    if (chNo < 1 || chNo > kRows || mode_ < 0) return;
    const Codeplug& cp = ctx_.doc.cp;
    // A slot of 0 or less means no record holds this channel number, so the row is blanked.
    const int slot = cp.FindChByNo(mode_, group_, chNo);
    setRowText(chNo, slot > 0
                         ? FreStrToShow(cp, ctx_.user(), cp.ChInfo(mode_, slot, group_).RxFre.raw())
                         : QString());
}

void ChannelTableModel::readAll() {
    std::array<QString, kRows> texts;
    if (mode_ >= 0) {
        const Codeplug& cp = ctx_.doc.cp;
        for (int s = 1; s <= cp.count(mode_, group_); ++s) {
            const ChannelRec& rec = cp.ChInfo(mode_, s, group_);
            // Records whose ChNo is outside 1..kRows are not shown. If two records share a ChNo,
            // the later slot's text wins.
            if (rec.ChNo >= 1 && rec.ChNo <= kRows)
                texts[std::size_t(rec.ChNo - 1)] = FreStrToShow(cp, ctx_.user(), rec.RxFre.raw());
        }
    }
    // Only the rows whose text changed are announced, a run of neighbours at a time.
    int first = -1;
    // The loop runs one step past the last row so that a run reaching the end is still announced.
    // For example, changes in rows 2, 3 and 4 produce one dataChanged covering 2..4.
    for (int r = 0; r <= kRows; ++r) {
        const bool changed = r < kRows && texts[std::size_t(r)] != texts_[std::size_t(r)];
        if (changed) {
            texts_[std::size_t(r)] = texts[std::size_t(r)];
            if (first < 0) first = r;
        } else if (first >= 0) {
            Q_EMIT dataChanged(index(first, 0), index(r - 1, 0), {Qt::DisplayRole, Qt::EditRole});
            first = -1;
        }
    }
}

void ChannelTableModel::setRowText(int chNo, const QString& text) {
    // chNo must lie in 1..kRows, and every caller checks this first. An unchanged text emits
    // nothing.
    QString& shown = texts_[std::size_t(chNo - 1)];
    if (shown == text) return;
    shown = text;
    const QModelIndex at = index(chNo - 1, 0);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

}  // namespace zelt
