/*
 * Carries out selection edits on one group's channel list: deleting, moving, inserting, sorting by
 * frequency and exporting as clipboard text. Moving, inserting and sorting keep records in their
 * slots and only rewrite ChNo through renumber, which carries the work channel along to its
 * channel's new number.
 */
#include "model/chlistedit.h"

#include "model/chlist.h"
#include "model/codeplug.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zelt {

namespace {

// Gives the channels new numbers through renumber(old) and keeps the work channel on its
// channel.
template <class F>
void renumber(Codeplug& cp, int mode, int group, F newNumber) {
    Int& work = cp.RadioSet.Opt.GroupWorkCh[mode][group];
    bool workMoved = false;
    for (int s = 1; s <= cp.count(mode, group); ++s) {
        ChannelRec& c = cp.ChInfo(mode, s, group);
        const int to = newNumber(c.ChNo);
        if (to == c.ChNo) continue;
        // workMoved lets the work channel move only once. When 3 and 4 swap with work 3, record 3
        // sets work to 4; without the flag, the old record 4 would then send it back to 3.
        if (!workMoved && c.ChNo == work) {
            work = Int(to);
            workMoved = true;
        }
        c.ChNo = Int(to);
    }
}

}  // namespace

bool DeleteChannels(Codeplug& cp, int mode, int group, const QList<int>& numbers) {
    if (!ValidModeGroup(mode, group)) return false;
    bool any = false;
    for (int n : numbers)
        any |= ApplyChFre(cp, ChannelRef{mode, group, n}, QString()) == ChFreChange::Channels;
    return any;
}

bool MoveChannels(Codeplug& cp, int mode, int group, const QList<int>& numbers, int direction) {
    if (!ValidModeGroup(mode, group) || (direction != -1 && direction != 1) || numbers.isEmpty())
        return false;
    QList<int> moving;
    for (int n : numbers)
        if (cp.FindChByNo(mode, group, n) > 0 && !moving.contains(n)) moving << n;
    if (moving.isEmpty()) return false;
    std::sort(moving.begin(), moving.end());
    // After sorting, only the ends can leave 1..kSlots.
    if (moving.first() + direction < 1 || moving.last() + direction > kSlots) return false;
    // Nearest to the edge first, so a block moves together and the neighbour it passes ends
    // up behind it.
    if (direction > 0) std::reverse(moving.begin(), moving.end());
    for (int n : moving) {
        const int to = n + direction;
        // Swaps n and to, or gives n the number to when no channel has it. Moving {3, 4} by +1
        // swaps 4 and 5, then 3 and 4, so the old 5 becomes 3.
        renumber(cp, mode, group, [n, to](int no) { return no == n ? to : no == to ? n : no; });
    }
    return true;
}

bool InsertChannel(Codeplug& cp, const ChannelRef& ch, const QString& fre) {
    if (!ch.inRange() || cp.count(ch.mode, ch.group) >= kSlots) return false;
    // With channels 3, 4, 5, 7 and ch.number 3, freeNo becomes 6. Channels 3, 4 and 5 become 4, 5
    // and 6, and number 3 is free for the new record.
    int freeNo = ch.number;
    while (freeNo <= kSlots && cp.FindChByNo(ch.mode, ch.group, freeNo) > 0) ++freeNo;
    if (freeNo > kSlots) return false;
    const int from = ch.number;
    renumber(cp, ch.mode, ch.group,
             [from, freeNo](int no) { return no >= from && no < freeNo ? no + 1 : no; });
    // Taken before the add, which makes the group non-empty.
    const bool wasEmpty = CountGroupCh(cp, ch.mode, ch.group) == 0;
    if (!AddChInfo(cp, ch.number, ch.mode, ch.group, fre)) return false;
    if (wasEmpty) cp.RadioSet.Opt.GroupValid[ch.mode][ch.group] = 1;
    StoreWorkCh(cp, ch.mode, ch.group);
    return true;
}

bool SortChannelsByFrequency(Codeplug& cp, int mode, int group) {
    if (!ValidModeGroup(mode, group)) return false;
    const int n = cp.count(mode, group);
    QList<std::pair<qint64, int>> byFre;  // (frequency, number); an unreadable one sorts last
    QList<int> numbers;
    for (int s = 1; s <= n; ++s) {
        const ChannelRec& c = cp.ChInfo(mode, s, group);
        qint64 hz = 0;
        if (!StoredFreToHz(c.RxFre.raw(), &hz)) hz = std::numeric_limits<qint64>::max();
        byFre << std::make_pair(hz, int(c.ChNo));
        numbers << c.ChNo;
    }
    std::stable_sort(byFre.begin(), byFre.end());
    std::sort(numbers.begin(), numbers.end());
    bool changed = false;
    QList<std::pair<int, int>> moves;  // old number -> new number
    for (int i = 0; i < byFre.size(); ++i) {
        // The i-th channel by frequency takes the i-th lowest number. Numbers 2, 5 and 9 at 28.3,
        // 28.1 and 28.2 MHz give the moves 5 to 2, 9 to 5 and 2 to 9.
        moves << std::make_pair(byFre.at(i).second, numbers.at(i));
        changed |= byFre.at(i).second != numbers.at(i);
    }
    if (!changed) return false;
    renumber(cp, mode, group, [&moves](int no) {
        for (const auto& m : moves)
            if (m.first == no) return m.second;
        return no;
    });
    return true;
}

QString ChannelsClipboardText(const Codeplug& cp, int mode, int group, const QList<int>& numbers) {
    return QString::fromUtf8(
        ExportChannels(cp, CsvScope{mode, group}, QLatin1Char('\t'), &numbers).text);
}

}  // namespace zelt
