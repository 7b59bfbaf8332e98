/*
 * Turns a codeplug into a PrintDocument of text blocks, using the lists and texts the editor
 * windows use, so stored values print as they are shown. BuildPrintDocument always starts with the
 * channel cards from ChannelCards, one per mode and group that holds channels. Only a
 * whole-codeplug scope adds the option blocks, the eight roger-beep tone blocks and the weather
 * block. Values outside their lists fall back to the list's first item through ItemAt rather than
 * failing. Texts are looked up by langIndex, with 1 holding English and 2 Chinese, as the local
 * entries are built.
 */
#include "print/printcontent.h"

#include "base/texttables.h"
#include "editors/channels/channel_texts.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tonetexts.h"
#include "editors/settings/tvchannel.h"
#include "model/bandplan.h"
#include "model/codeplug.h"
#include "model/frequency.h"

#include <algorithm>

namespace zelt {

namespace {

// Builds a three-slot text entry: slot 1 holds the English text, slot 2 the Chinese text decoded
// as UTF-8, and slot 0 a default QString.
TextEntry E(const char* en, const char* zh) {
    return TextEntry{{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)}};
}

// The printout's own words.
const TextEntry& GroupWord() {
    static const TextEntry e = E("Group", "组号");
    return e;
}
const TextEntry& Continued() {
    static const TextEntry e = E("(continued)", "（续）");
    return e;
}
const TextEntry& PageOf() {
    static const TextEntry e = E("Page %1 of %2", "第 %1 页，共 %2 页");
    return e;
}

// Item `index` of a list, or its first item when the index is outside it, as the editor
// windows show a stored position.
QString ItemAt(const QStringList& items, int index) {
    // An empty list gives an empty text; otherwise an out-of-range index, such as 5 in a
    // three-item list, yields item 0.
    if (items.isEmpty()) return QString();
    return items.at(index >= 0 && index < items.size() ? index : 0);
}

// A value of 0 gives off and 1 gives on; any other value, such as -1 or 2, falls back to off.
QString OffOnText(int value, int langIndex) {
    // The lists hold the off and on texts at positions 0 and 1.
    return ItemAt({txt::OffOn(txt::kItemOff, langIndex), txt::OffOn(txt::kItemOn, langIndex)},
                  value);
}

QString LabelValue(const QString& label, const QString& value) {
    return label + QStringLiteral(": ") + value;
}

PrintCell Cell(const QString& text, bool dim = false) {
    return PrintCell{text, dim};
}

PrintBlock ChannelCard(const Codeplug& cp, int mode, int group, int langIndex) {
    const Messenger silent;  // a stored text that is not a number prints as the grid shows it
    const RadioSetRec& rs = cp.RadioSet;
    PrintBlock card;
    card.channelMode = mode;
    card.channelGroup = group;
    // The title joins the mode name, the group word and number, and the band name with " | ".
    // value(mode) yields an empty text for a mode outside the list.
    card.title = chtxt::ModeItems().value(mode) + QStringLiteral("  |  ") + GroupWord()[langIndex] +
                 QLatin1Char(' ') + QString::number(group) + QStringLiteral("  |  ") +
                 LabelValue(chtxt::BandLabel()[langIndex], BandName(mode, group));
    // A work channel of 0 or less prints "-"; otherwise GetCHName gives its name.
    const int workCh = rs.Opt.GroupWorkCh[mode][group];
    card.notes << LabelValue(chtxt::WorkChLabel()[langIndex],
                             workCh > 0 ? GetCHName(workCh) : QStringLiteral("-")) +
                      QStringLiteral("    ") +
                      LabelValue(chtxt::GroupValidLabel()[langIndex],
                                 OffOnText(rs.Opt.GroupValid[mode][group], langIndex));
    namespace d = chtxt::detail;
    card.headers = {
        chtxt::GridChNoTitle()[langIndex],        chtxt::GridFreTitle()[langIndex],
        chtxt::DetailLabel(d::kRxCdt, langIndex), chtxt::DetailLabel(d::kTxCdt, langIndex),
        chtxt::DetailLabel(d::kRep, langIndex),   chtxt::DetailLabel(d::kBusy, langIndex),
        chtxt::DetailLabel(d::kHiCut, langIndex), chtxt::DetailLabel(d::kRoger, langIndex),
        chtxt::DetailLabel(d::kPublic, langIndex)};
    // Nine widths, one for each header, as the layout expects.
    card.widths = {0.7, 1.2, 1.3, 1.3, 0.7, 0.7, 0.8, 0.7, 0.8};

    // The grid shows channels by number; records keep the order they were made in.
    QList<const ChannelRec*> recs;
    // Slots 1..count(mode, group) are gathered, and stable_sort keeps the creation order among
    // records with equal ChNo.
    for (int s = 1; s <= cp.count(mode, group); ++s) recs << &cp.ChInfo(mode, s, group);
    std::stable_sort(recs.begin(), recs.end(),
                     [](const ChannelRec* a, const ChannelRec* b) { return a->ChNo < b->ChNo; });
    const QString off = txt::OffOn(txt::kItemOff, langIndex);
    const QStringList shifts{off, QStringLiteral("+"), QStringLiteral("-")};
    const QStringList rogers = chtxt::RogerItems(rs, langIndex);
    for (const ChannelRec* r : recs) {
        // On the public settings the channel's own busy, hi-cut and roger are not used.
        const bool pub = r->PublicOn == 1;
        // The roger beep prints its own name only when RbTone is above 0 and that name is in the
        // channel window's roger list; otherwise the list's first item shows.
        const QString roger = r->RbTone > 0 && rogers.contains(GetCHName(r->RbTone))
                                  ? GetCHName(r->RbTone)
                                  : rogers.value(0);
        // The busy, hi-cut and roger cells are dimmed for a channel on the public settings. The
        // frequency goes through FreStrToShow with the silent Messenger.
        card.rows << QList<PrintCell>{Cell(GetCHName(r->ChNo)),
                                      Cell(FreStrToShow(cp, silent, r->RxFre.raw())),
                                      Cell(SquelchWords(r->RxCdtType, r->RxCtcIdx, r->RxDcsIdx)),
                                      Cell(SquelchWords(r->TxCdtType, r->TxCtcIdx, r->TxDcsIdx)),
                                      Cell(ItemAt(shifts, r->RepShift)),
                                      Cell(OffOnText(r->BusyOn, langIndex), pub),
                                      Cell(OffOnText(r->HiCutOn, langIndex), pub),
                                      Cell(roger, pub),
                                      Cell(OffOnText(r->PublicOn, langIndex))};
    }
    return card;
}

PrintBlock OptionBlock(const QString& title) {
    PrintBlock b;
    b.title = title;
    // Two columns, label and value, with the label twice as wide.
    b.widths = {2.0, 1.0};
    return b;
}

// rs is a copy of the settings: the field accessors hand out writable references.
QString OptionValue(const Codeplug& cp, RadioSetRec& rs, const OptControlDef& c, int langIndex) {
    // The control's accessor reads the stored value from the copy. A tick prints on or off through
    // OptShownTick; a list prints the entry OptShownIndex picks, or an empty text when that index
    // is negative.
    const int stored = c.field(rs);
    if (c.kind == OptKind::Tick) return OffOnText(OptShownTick(c.id, stored) ? 1 : 0, langIndex);
    const QStringList entries = OptEntries(c.list, langIndex, cp);
    const int shown = OptShownIndex(c.kind, stored, entries);
    return shown >= 0 ? entries.at(shown) : QString();
}

// The option features in the window's order: the left column's upper lists, the "Public"
// frame, the battery frame, the lower lists, then the right column with the SWR maximum
// beside "SWR Protect".
QList<PrintBlock> OptionBlocks(const Codeplug& cp, int langIndex) {
    // langIndex 2 picks each control's Chinese label; any other index picks its English one.
    const bool zh = langIndex == 2;
    PrintBlock general = OptionBlock(QString());
    general.section = OptWindowText(OptText::Caption, langIndex);
    general.newPage = true;
    PrintBlock pub = OptionBlock(OptWindowText(OptText::PublicFrame, langIndex));
    PrintBlock battery = OptionBlock(OptWindowText(OptText::BatteryFrame, langIndex));
    PrintBlock lower = OptionBlock(QString());
    PrintBlock right = OptionBlock(QString());
    // OptionValue reads through the copy, while o reads the battery and SWR values straight from
    // the codeplug.
    RadioSetRec rs = cp.RadioSet;
    const OptFeatureRec& o = cp.RadioSet.Opt;
    // The battery frame's two rows do not come from the controls list; they print in tenths
    // through TenthsText.
    battery.rows << QList<PrintCell>{Cell(OptBoxLabel(kBattMinBox)),
                                     Cell(TenthsText(o.BattProtMin))}
                 << QList<PrintCell>{Cell(OptBoxLabel(kBattMaxBox)),
                                     Cell(TenthsText(o.BattProtMax))};
    for (const OptControlDef& c : OptControls()) {
        const QList<PrintCell> row{Cell(QString::fromUtf8(zh ? c.zh : c.en)),
                                   Cell(OptionValue(cp, rs, c, langIndex))};
        switch (c.place) {
            // A hidden control's row is built but not added to any block.
            case OptPlace::Hidden:
                break;
            case OptPlace::LeftUpper:
                general.rows << row;
                break;
            case OptPlace::LeftPublic:
                pub.rows << row;
                break;
            case OptPlace::LeftLower:
                lower.rows << row;
                break;
            case OptPlace::Right:
                right.rows << row;
                // The SWR maximum row is added directly after the control whose id is 103, so it
                // follows that control in the right column.
                if (c.id == 103)
                    right.rows << QList<PrintCell>{Cell(OptBoxCaption(kSwrMaxBox, langIndex)),
                                                   Cell(TenthsText(o.SwrMax))};
                break;
        }
    }
    // Returns five blocks in the window's order. Only the first carries the section heading and
    // the page break, and a block with no rows still stays in the list.
    return {general, pub, battery, lower, right};
}

QList<PrintBlock> ToneBlocks(const Codeplug& cp, int langIndex) {
    QList<PrintBlock> blocks;
    // The three lists are built once and shared by all eight tones.
    const QStringList repeats = RepeatEntries(langIndex);
    const QStringList times = TimeEntries();
    const QStringList freqs = StepFreEntries(langIndex);
    for (int n = 1; n <= kRogerTones; ++n) {
        const RBToneRec& tone = cp.RadioSet.RBTone[n];
        PrintBlock b;
        // Only tone 1 carries the section heading and starts a page, so the eight tones follow as
        // one part.
        if (n == 1) {
            b.section = ToneTipText(tonetext::kCaption, langIndex);
            b.newPage = true;
        }
        b.title = ToneTipText(tonetext::kTab, langIndex) + QLatin1Char(' ') + QString::number(n);
        // The repeat count and the interval code index their lists directly; a value outside a
        // list prints its first entry.
        b.notes << LabelValue(ToneTipText(tonetext::kRecycleTimes, langIndex),
                              ItemAt(repeats, tone.RepeatCount)) +
                       QStringLiteral("    ") +
                       LabelValue(ToneTipText(tonetext::kInterTime, langIndex),
                                  ItemAt(times, tone.IntervalCode));
        for (int s = 1; s <= kToneSteps; ++s) {
            const ToneStepRec& step = tone.Step[s];
            if (step.TimeCode <= 0) continue;  // a step without length is not played
            // A code the step list does not offer shows as its first entry.
            const QString fre = FreCodeText(step.FreCode, langIndex);
            // Step s uses text entry kFirstStep + s - 1, so step 1 takes kFirstStep itself.
            b.rows << QList<PrintCell>{Cell(ToneTipText(tonetext::kFirstStep + s - 1, langIndex)),
                                       Cell(freqs.contains(fre) ? fre : freqs.value(0)),
                                       Cell(ItemAt(times, step.TimeCode))};
        }
        // A tone with no played step gets no headers or widths, so it prints as a title and notes
        // without a table.
        if (!b.rows.isEmpty()) {
            b.headers = {QString(), ToneTipText(tonetext::kFrequency, langIndex),
                         ToneTipText(tonetext::kToneLong, langIndex)};
            b.widths = {1.4, 1.0, 1.0};
        }
        blocks << b;
    }
    return blocks;
}

PrintBlock WeatherBlock(const Codeplug& cp, int langIndex) {
    PrintBlock b;
    b.newPage = true;
    b.title = TvWindowText(TvText::Caption, langIndex);
    const QStringList numbers = WeatherChannelNumbers(cp);
    // CurWeatherCh is stored as the channel number minus one, so a stored 0 looks up "1". A number
    // not in WeatherChannelNumbers shows that list's first entry, and "-" prints when the list is
    // empty.
    const QString current = QString::number(cp.RadioSet.Opt.CurWeatherCh + 1);
    const QString shown = numbers.contains(current) ? current : numbers.value(0);
    b.notes << LabelValue(TvWindowText(TvText::CurrentChannel, langIndex),
                          shown.isEmpty() ? QStringLiteral("-") : shown);
    b.headers = {TvWindowText(TvText::HeadNo, langIndex), TvWindowText(TvText::HeadFre, langIndex),
                 TvWindowText(TvText::HeadWidth, langIndex)};
    b.widths = {0.7, 1.2, 1.2};
    const QStringList widths = BandwidthEntries(langIndex);
    for (int n = 1; n <= kWeatherChannels; ++n) {
        const TVChannelRec& ch = cp.RadioSet.TVCh[n];
        // Only channels whose Valid is exactly 1 get a row, numbered by their position 1..32.
        if (ch.Valid != 1) continue;
        b.rows << QList<PrintCell>{Cell(QString::number(n)), Cell(WeatherFreText(ch.Fre)),
                                   Cell(ItemAt(widths, ch.Wide))};
    }
    return b;
}

}  // namespace

// Types 1 and 2 pick from the CTCSS and DCS lists through ItemAt; any other type, 0 included,
// prints the squelch-type list's first item.
QString SquelchWords(int type, int ctcIdx, int dcsIdx) {
    switch (type) {
        case 1:
            return QStringLiteral("CTCSS ") + ItemAt(chtxt::CtcssTones(), ctcIdx);
        case 2:
            // "D023N" -> "DCS 023N"
            return QStringLiteral("DCS ") + ItemAt(chtxt::DcsCodes(), dcsIdx).mid(1);
        default:
            return chtxt::SquelchTypeItems().value(0);
    }
}

QString PageOfText(int page, int pages, int langIndex) {
    // %1 takes the page and %2 the page count, so page 2 of 5 fills in as "Page 2 of 5".
    return PageOf()[langIndex].arg(page).arg(pages);
}

QString ContinuedText(int langIndex) {
    return Continued()[langIndex];
}

QList<PrintBlock> ChannelCards(const Codeplug& cp, int langIndex, PrintScope scope) {
    QList<PrintBlock> cards;
    for (int mode = 0; mode < kModes; ++mode) {
        // For example, a scope of mode 1 and group 0 yields HF cards for those of groups 1..12
        // that hold channels.
        if (scope.mode >= 0 && scope.mode != mode) continue;
        for (int group = 1; group <= kGroups; ++group) {
            if (scope.group != 0 && scope.group != group) continue;
            if (cp.count(mode, group) == 0) continue;
            cards << ChannelCard(cp, mode, group, langIndex);
        }
    }
    // Only the first card carries the section heading; with no cards, no heading is set.
    if (!cards.isEmpty()) cards.first().section = chtxt::Caption()[langIndex];
    return cards;
}

PrintDocument BuildPrintDocument(const Codeplug& cp, int langIndex, const QString& fileName,
                                 const QString& date, PrintScope scope) {
    PrintDocument doc;
    doc.langIndex = langIndex;
    doc.headerLeft = QStringLiteral("ZELT  |  ") + LabelValue(txt::FileName()[langIndex], fileName);
    doc.headerRight = date;
    doc.blocks = ChannelCards(cp, langIndex, scope);
    // Any limit on mode or group drops the options, tones and weather blocks, so a limited scope
    // with no channels in range leaves the document without blocks.
    if (scope.wholeCodeplug()) {
        doc.blocks << OptionBlocks(cp, langIndex) << ToneBlocks(cp, langIndex)
                   << WeatherBlock(cp, langIndex);
    }
    return doc;
}

}  // namespace zelt
