/*
 * Compares two codeplugs field by field and returns one English line per difference, in the form
 * "place: label old -> new". It covers the work mode and current groups, every group of each mode
 * with its channels, the weather channels, the option features, the roger tones and the identity.
 * All output passes through Change, which drops a pair whose shown texts are equal, so a
 * difference in stored values shows up only when the shown texts differ. OneSided selects how a
 * channel or weather channel present on one side only is reported: as a value against "none", or
 * as added or removed. DiffWithRadioImage first runs both sides through image packing and
 * unpacking, and then compares them.
 */
#include "editors/codeplugdiff.h"

#include "base/texttables.h"
#include "editors/channels/channel_texts.h"
#include "editors/fieldlabels.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tonetexts.h"
#include "editors/settings/tvchannel.h"
#include "model/channelcsv.h"
#include "model/codeplug.h"

#include <QMap>

namespace zelt {

namespace {

constexpr int kEn = 1;  // the lines are in English, like the tool's other output

// Mode 0 is CB; every other value is HF.
QString ModeWord(int mode) {
    return mode == 0 ? QStringLiteral("CB") : QStringLiteral("HF");
}

// A field's label from the field tables' labels.
QString Label(const char* record, const char* field) {
    return FieldLabel(record, field, kEn);
}

// Only 1 shows as on; 0, 2 and any other value show as off.
QString OffOnText(int value) {
    return txt::OffOn(value == 1 ? txt::kItemOn : txt::kItemOff, kEn);
}

// For example, index 5 in a three-entry list gives "(5)".
QString ItemAt(const QStringList& items, int index) {
    if (index >= 0 && index < items.size()) return items.at(index);
    return QStringLiteral("(%1)").arg(index);  // a stored value no list entry stands for
}

// "label a -> b", or nothing when the shown values are equal.
void Change(QStringList& out, const QString& place, const QString& label, const QString& a,
            const QString& b) {
    // The shown texts are compared, not the stored values. An empty label drops out together with
    // its space, giving "place: a -> b".
    if (a == b) return;
    out << QStringLiteral("%1: %2%3 -> %4")
               .arg(place, label.isEmpty() ? QString() : label + QLatin1Char(' '), a, b);
}

// Numbers are compared through their decimal text.
void ChangeInt(QStringList& out, const QString& place, const QString& label, int a, int b) {
    Change(out, place, label, QString::number(a), QString::number(b));
}

// Two frequency texts as the grid shows them (five decimals), with six when five do not tell
// them apart; a text that is no frequency is shown as stored.
void FrequencyChange(QStringList& out, const QString& place, const QString& label,
                     const FixedText<8>& a, const FixedText<8>& b) {
    // When both texts parse, their Hz values are compared, so two texts with the same Hz value
    // give no line even if the stored text differs.
    qint64 ha = 0, hb = 0;
    const bool okA = StoredFreToHz(a.raw(), &ha), okB = StoredFreToHz(b.raw(), &hb);
    if (okA && okB) {
        if (ha == hb) return;
        QString ta = HzToMHzText(ha), tb = HzToMHzText(hb);
        // The text without its last digit is the grid's five-decimal form. When the two differ
        // there, the last digit is cut from both. When they agree there, the sixth digit is what
        // tells them apart, and it stays.
        if (ta.left(ta.size() - 1) != tb.left(tb.size() - 1)) ta.chop(1), tb.chop(1);
        Change(out, place, label, ta, tb);
        return;
    }
    // A parsed side shows in its five-decimal form. An unparsed side shows "none" when it is empty
    // or reads FFFFFFFF; otherwise it shows in quotes exactly as stored.
    const auto shown = [](bool ok, qint64 hz, const FixedText<8>& t) {
        if (ok) return HzToMHzText(hz).chopped(1);
        const QString s = CutAtNul(t.raw());
        return s.isEmpty() || s == QLatin1String("FFFFFFFF") ? QStringLiteral("none")
                                                             : QLatin1Char('\'') + s + '\'';
    };
    Change(out, place, label, shown(okA, ha, a), shown(okB, hb, b));
}

// Type 1 appends the CTCSS tone and type 2 the DCS code; any other type shows only the kind's
// name.
QString SquelchText(int type, int ctcIdx, int dcsIdx) {
    const QString kind = ItemAt(chtxt::SquelchTypeItems(), type);
    if (type == 1) return kind + QLatin1Char(' ') + ItemAt(chtxt::CtcssTones(), ctcIdx);
    if (type == 2) return kind + QLatin1Char(' ') + ItemAt(chtxt::DcsCodes(), dcsIdx);
    return kind;
}

// One direction's squelch; a stored tone or code that neither side uses is compared too.
void SquelchChange(QStringList& out, const QString& place, const QString& label, int typeA,
                   int ctcA, int dcsA, int typeB, int ctcB, int dcsB) {
    Change(out, place, label, SquelchText(typeA, ctcA, dcsA), SquelchText(typeB, ctcB, dcsB));
    const QString unused = QStringLiteral(" (not in use)");
    // The stored tone or code is compared on its own only when neither side's type uses it;
    // otherwise it is already part of the squelch line above. The "(not in use)" note is appended
    // to the second value.
    if (ctcA != ctcB && typeA != 1 && typeB != 1)
        Change(out, place, label + QStringLiteral(" CTCSS"), ItemAt(chtxt::CtcssTones(), ctcA),
               ItemAt(chtxt::CtcssTones(), ctcB) + unused);
    if (dcsA != dcsB && typeA != 2 && typeB != 2)
        Change(out, place, label + QStringLiteral(" DCS"), ItemAt(chtxt::DcsCodes(), dcsA),
               ItemAt(chtxt::DcsCodes(), dcsB) + unused);
}

// Fields are compared in a fixed order: both frequencies, the valid number, receive and transmit
// squelch, shift, roger tone and the three switches.
void ChannelChanges(QStringList& out, const QString& place, const Codeplug& cpA,
                    const ChannelRec& a, const Codeplug& cpB, const ChannelRec& b) {
    FrequencyChange(out, place, Label("channel", "RxFre"), a.RxFre, b.RxFre);
    FrequencyChange(out, place, Label("channel", "TxFre"), a.TxFre, b.TxFre);
    ChangeInt(out, place, Label("channel", "ChValid"), a.ChValid, b.ChValid);
    SquelchChange(out, place, Label("channel", "RxCdtType"), a.RxCdtType, a.RxCtcIdx, a.RxDcsIdx,
                  b.RxCdtType, b.RxCtcIdx, b.RxDcsIdx);
    SquelchChange(out, place, Label("channel", "TxCdtType"), a.TxCdtType, a.TxCtcIdx, a.TxDcsIdx,
                  b.TxCdtType, b.TxCtcIdx, b.TxDcsIdx);
    // A stored shift of 0 shows as off, 1 as "+" and 2 as "-"; any other value shows as "(n)".
    const QStringList rep = {OffOnText(0), QStringLiteral("+"), QStringLiteral("-")};
    Change(out, place, Label("channel", "RepShift"), ItemAt(rep, a.RepShift),
           ItemAt(rep, b.RepShift));
    // Each side is checked against its own codeplug's roger list. So a tone that one side defines
    // and the other does not is marked "(not defined)" only where it is missing.
    const auto roger = [](const Codeplug& cp, int n) {
        return n == 0 ? OffOnText(0)
               : chtxt::RogerItems(cp.RadioSet, kEn).contains(QString::number(n))
                   ? QString::number(n)
                   : QStringLiteral("%1 (not defined)").arg(n);
    };
    Change(out, place, Label("channel", "RbTone"), roger(cpA, a.RbTone), roger(cpB, b.RbTone));
    Change(out, place, Label("channel", "PublicOn"), OffOnText(a.PublicOn), OffOnText(b.PublicOn));
    Change(out, place, Label("channel", "BusyOn"), OffOnText(a.BusyOn), OffOnText(b.BusyOn));
    Change(out, place, Label("channel", "HiCutOn"), OffOnText(a.HiCutOn), OffOnText(b.HiCutOn));
}

// For example, [1, 3, 2] gives "1, 3, 2".
QString ChannelListText(const QList<int>& numbers) {
    QStringList t;
    for (int n : numbers) t << QString::number(n);
    return t.join(QStringLiteral(", "));
}

// A channel only one side has, by its receive frequency: "...: 28.55500 -> none".
void OneSidedChannel(QStringList& out, const QString& place, const FixedText<8>& fre, bool inA) {
    const int before = int(out.size());
    FrequencyChange(out, place, QString(), inA ? fre : FixedText<8>(), inA ? FixedText<8>() : fre);
    // A channel with no frequency of its own still differs: said in words.
    if (out.size() == before)
        out << place + (inA ? QStringLiteral(": channel -> none")
                            : QStringLiteral(": none -> channel"));
}

// Lines come in this order: the group's valid switch, work channel and current channel, then the
// channels matched by number, then a line for the list order.
void GroupChanges(QStringList& out, const Codeplug& a, const Codeplug& b, int mode, int group,
                  OneSided sides) {
    const QString place = QStringLiteral("%1 group %2").arg(ModeWord(mode)).arg(group);
    const OptFeatureRec& oa = a.RadioSet.Opt;
    const OptFeatureRec& ob = b.RadioSet.Opt;
    Change(out, place, Label("settings", "Opt.GroupValid"), OffOnText(oa.GroupValid[mode][group]),
           OffOnText(ob.GroupValid[mode][group]));
    ChangeInt(out, place, Label("settings", "Opt.GroupWorkCh"), oa.GroupWorkCh[mode][group],
              ob.GroupWorkCh[mode][group]);
    ChangeInt(out, place, Label("settings", "CurCh"), a.RadioSet.CurCh[mode][group],
              b.RadioSet.CurCh[mode][group]);

    // Channels matched by number; a number found twice (damaged data) pairs in list order.
    QMap<int, QList<int>> slotsA, slotsB;
    QList<int> orderA, orderB;
    // Each map sends a channel number to its list slots in order, and the order list keeps the
    // numbers as stored. For example, numbers [3, 1, 3] give {1: [2], 3: [1, 3]}.
    for (int s = 1; s <= a.count(mode, group); ++s) {
        slotsA[a.ChInfo(mode, s, group).ChNo] << s;
        orderA << a.ChInfo(mode, s, group).ChNo;
    }
    for (int s = 1; s <= b.count(mode, group); ++s) {
        slotsB[b.ChInfo(mode, s, group).ChNo] << s;
        orderB << b.ChInfo(mode, s, group).ChNo;
    }
    // The union of both sides' numbers, sorted with repeats removed, so every number is visited
    // once.
    QList<int> numbers = slotsA.keys() + slotsB.keys();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int no : numbers) {
        const QList<int> sa = slotsA.value(no), sb = slotsB.value(no);
        const QString chPlace =
            QStringLiteral("%1 %2 %3").arg(place, Label("channel", "ChNo")).arg(no);
        // The k-th slot of a number on one side pairs with its k-th slot on the other. For
        // example, 3 stored twice in A and once in B compares the first pair; the second 3 of A is
        // one-sided.
        for (int k = 0; k < std::max(sa.size(), sb.size()); ++k) {
            // With OneSided::Values, a one-sided channel is shown as its frequency against none;
            // otherwise it is reported as removed (A only) or added (B only).
            if (sides == OneSided::Values && (k >= sa.size() || k >= sb.size())) {
                const bool inA = k < sa.size();
                OneSidedChannel(out, chPlace,
                                inA ? a.ChInfo(mode, sa.at(k), group).RxFre
                                    : b.ChInfo(mode, sb.at(k), group).RxFre,
                                inA);
            } else if (k >= sb.size()) {
                out << chPlace + QStringLiteral(": removed");
            } else if (k >= sa.size()) {
                const ChannelRec& c = b.ChInfo(mode, sb.at(k), group);
                QStringList added;
                FrequencyChange(added, chPlace, QString(), FixedText<8>(), c.RxFre);
                // The added line takes the text after " -> " from a none-to-frequency change,
                // which is the frequency alone.
                out << chPlace + QStringLiteral(": added ") + added.value(0).section(" -> ", 1);
            } else {
                ChannelChanges(out, chPlace, a, a.ChInfo(mode, sa.at(k), group), b,
                               b.ChInfo(mode, sb.at(k), group));
            }
        }
    }
    // The same channels in another list order (the order in which they were created).
    QList<int> sortedA = orderA, sortedB = orderB;
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    // The order line appears only when both sides hold the same numbers, repeats included, in a
    // different order. For example, A 1, 2, 3 against B 1, 3, 2 gives one line; differing sets
    // give none.
    if (sortedA == sortedB && orderA != orderB)
        Change(out, place, QStringLiteral("channel order"), ChannelListText(orderA),
               ChannelListText(orderB));
}

// The current weather channel is compared one-based (stored value + 1). Each channel counts as
// present only when Valid is 1.
void WeatherChanges(QStringList& out, const Codeplug& a, const Codeplug& b, OneSided sides) {
    const QStringList widths = BandwidthEntries(kEn);
    const QString current = Label("settings", "Opt.CurWeatherCh");
    ChangeInt(out, QStringLiteral("Weather"), current, a.RadioSet.Opt.CurWeatherCh + 1,
              b.RadioSet.Opt.CurWeatherCh + 1);
    for (int n = 1; n <= kWeatherChannels; ++n) {
        const TVChannelRec& ta = a.RadioSet.TVCh[n];
        const TVChannelRec& tb = b.RadioSet.TVCh[n];
        const QString place = QStringLiteral("%1 %2").arg(Label("weather", "Valid")).arg(n);
        const bool inA = ta.Valid == 1, inB = tb.Valid == 1;
        const auto shown = [&widths](const TVChannelRec& t) {
            return WeatherFreText(t.Fre) + QLatin1Char(' ') + ItemAt(widths, t.Wide);
        };
        // With OneSided::Values, a channel present on one side is shown as frequency and width
        // against none.
        if (inA != inB && sides == OneSided::Values) {
            out << QStringLiteral("%1: %2 -> %3")
                       .arg(place, inA ? shown(ta) : QStringLiteral("none"),
                            inB ? shown(tb) : QStringLiteral("none"));
        } else if (inA && !inB) {
            out << place + QStringLiteral(": removed");
        } else if (!inA && inB) {
            out << QStringLiteral("%1: added %2").arg(place, shown(tb));
        } else if (inA && inB) {
            const QString fa = WeatherFreText(ta.Fre), fb = WeatherFreText(tb.Fre);
            // Two frequencies that differ but format to the same text are shown with 17
            // significant digits, so that the line shows a difference.
            if (ta.Fre != tb.Fre && fa == fb)
                Change(out, place, Label("weather", "Fre"), QString::number(ta.Fre, 'g', 17),
                       QString::number(tb.Fre, 'g', 17));
            else
                Change(out, place, Label("weather", "Fre"), fa, fb);
            Change(out, place, Label("weather", "Wide"), ItemAt(widths, ta.Wide),
                   ItemAt(widths, tb.Wide));
            ChangeInt(out, place, Label("weather", "Flag0"), ta.Flag0, tb.Flag0);
        }
    }
}

// Each control's value is read through its accessor from copies of the records, and equal stored
// values are skipped. Ticks show on or off as OptShownTick decides. Lists use each side's own
// entries at the index OptShownIndex picks, with an empty text when that index is out of range.
void OptionChanges(QStringList& out, const Codeplug& a, const Codeplug& b) {
    const QString place = QStringLiteral("Option Features");
    RadioSetRec ra = a.RadioSet, rb = b.RadioSet;  // the field accessors want non-const records
    for (const OptControlDef& def : OptControls()) {
        const int va = def.field(ra), vb = def.field(rb);
        if (va == vb) continue;
        QString sa, sb;
        if (def.kind == OptKind::Tick) {
            sa = OffOnText(OptShownTick(def.id, va) ? 1 : 0);
            sb = OffOnText(OptShownTick(def.id, vb) ? 1 : 0);
        } else {
            const QStringList ea = OptEntries(def.list, kEn, a), eb = OptEntries(def.list, kEn, b);
            sa = ea.value(OptShownIndex(def.kind, va, ea));
            sb = eb.value(OptShownIndex(def.kind, vb, eb));
        }
        // A stored value that no entry stands for is shown as the first entry: add the number.
        if (sa == sb) {
            if (va == vb) continue;
            sa += QStringLiteral(" (%1)").arg(va);
            sb += QStringLiteral(" (%1)").arg(vb);
        }
        Change(out, place, QString::fromUtf8(def.en), sa, sb);
    }
    // The fields outside the control table: three shown in tenths, and the rest as plain numbers.
    Change(out, place, Label("settings", "Opt.BattProtMin"), TenthsText(ra.Opt.BattProtMin),
           TenthsText(rb.Opt.BattProtMin));
    Change(out, place, Label("settings", "Opt.BattProtMax"), TenthsText(ra.Opt.BattProtMax),
           TenthsText(rb.Opt.BattProtMax));
    Change(out, place, Label("settings", "Opt.SwrMax"), TenthsText(ra.Opt.SwrMax),
           TenthsText(rb.Opt.SwrMax));
    ChangeInt(out, place, Label("settings", "Opt.WorkModeValid"), ra.Opt.WorkModeValid,
              rb.Opt.WorkModeValid);
    ChangeInt(out, place, Label("settings", "OptSpare1"), ra.OptSpare1, rb.OptSpare1);
    ChangeInt(out, place, Label("settings", "OptSpare2"), ra.OptSpare2, rb.OptSpare2);
}

// The interval, pitch and time codes are compared as ten times their stored value.
void ToneChanges(QStringList& out, const Codeplug& a, const Codeplug& b) {
    const QStringList repeat = RepeatEntries(kEn);
    for (int t = 1; t <= kRogerTones; ++t) {
        const RBToneRec& ta = a.RadioSet.RBTone[t];
        const RBToneRec& tb = b.RadioSet.RBTone[t];
        const QString place =
            QStringLiteral("%1 %2").arg(ToneTipText(tonetext::kCaption, kEn)).arg(t);
        Change(out, place, Label("tone", "RepeatCount"), ItemAt(repeat, ta.RepeatCount),
               ItemAt(repeat, tb.RepeatCount));
        ChangeInt(out, place, Label("tone", "IntervalCode"), ta.IntervalCode * 10,
                  tb.IntervalCode * 10);
        for (int s = 1; s <= kToneSteps; ++s) {
            const QString step = ToneTipText(tonetext::kFirstStep + s - 1, kEn);
            ChangeInt(out, place, step + QLatin1Char(' ') + Label("tone", "FreCode"),
                      ta.Step[s].FreCode * 10, tb.Step[s].FreCode * 10);
            ChangeInt(out, place, step + QLatin1Char(' ') + Label("tone", "TimeCode"),
                      ta.Step[s].TimeCode * 10, tb.Step[s].TimeCode * 10);
        }
    }
}

// Text fields are shown quoted and cut at their first NUL, so bytes after the NUL never make a
// line.
void IdentityChanges(QStringList& out, const Codeplug& a, const Codeplug& b) {
    const RadioIdentRec& ia = a.RadioSet.Ident;
    const RadioIdentRec& ib = b.RadioSet.Ident;
    const QString place = QStringLiteral("Identity");
    const auto text = [](const auto& f) { return QLatin1Char('\'') + CutAtNul(f.raw()) + '\''; };
    Change(out, place, Label("settings", "Ident.Sign"), text(ia.Sign), text(ib.Sign));
    Change(out, place, Label("settings", "Ident.Sign2"), text(ia.Sign2), text(ib.Sign2));
    Change(out, place, Label("settings", "Ident.DateCode"), text(ia.DateCode), text(ib.DateCode));
    Change(out, place, Label("settings", "Ident.SoftVer"), text(ia.SoftVer), text(ib.SoftVer));
    ChangeInt(out, place, Label("settings", "Ident.IdCode"), ia.IdCode, ib.IdCode);
    ChangeInt(out, place, Label("settings", "Ident.BandIdx"), ia.BandIdx, ib.BandIdx);
    ChangeInt(out, place, Label("settings", "Ident.BandIdx2"), ia.BandIdx2, ib.BandIdx2);
    ChangeInt(out, place, Label("settings", "Ident.ModelChar"), ia.ModelChar, ib.ModelChar);
    // DataVer has no group of its own: its label is the place and the label part stays empty.
    Change(out, Label("settings", "DataVer"), QString(), text(a.RadioSet.DataVer),
           text(b.RadioSet.DataVer));
}

}  // namespace

// Lines read "a -> b". The order is: work mode, the two option groups, then for each mode its
// CurGroup and all its groups, then weather, options, tones and identity.
QStringList DiffCodeplugs(const Codeplug& a, const Codeplug& b, OneSided sides) {
    QStringList out;
    const RadioSetRec& ra = a.RadioSet;
    const RadioSetRec& rb = b.RadioSet;
    const QStringList modes = {ModeWord(0), ModeWord(1)};
    Change(out, Label("settings", "WorkMode"), QString(), ItemAt(modes, ra.WorkMode),
           ItemAt(modes, rb.WorkMode));
    ChangeInt(out, QStringLiteral("CB"), Label("settings", "Opt.CurCBGroup"), ra.Opt.CurCBGroup,
              rb.Opt.CurCBGroup);
    ChangeInt(out, QStringLiteral("HF"), Label("settings", "Opt.CurHFGroup"), ra.Opt.CurHFGroup,
              rb.Opt.CurHFGroup);
    for (int mode = 0; mode < kModes; ++mode) {
        ChangeInt(out, ModeWord(mode), Label("settings", "CurGroup"), ra.CurGroup[mode],
                  rb.CurGroup[mode]);
        for (int g = 1; g <= kGroups; ++g) GroupChanges(out, a, b, mode, g, sides);
    }
    WeatherChanges(out, a, b, sides);
    OptionChanges(out, a, b);
    ToneChanges(out, a, b);
    IdentityChanges(out, a, b);
    return out;
}

QStringList DiffWithRadioImage(const Codeplug& document, const RadioImage& image) {
    // Both sides as a read of the radio would give them: what the radio holds, and what it would
    // hold after a write of the document. Values the image cannot carry (a work channel of an
    // empty group, a group switched on without channels) are thereby the same on both sides.
    const auto read = [&document](const RadioImage& from) {
        // Starting from a copy of the document gives every field the image does not carry the
        // document's value on both sides. The plans byte is taken from the image before unpacking.
        Codeplug cp = document;
        cp.EuUkPlansEnabled = EuUkPlansByte(from);
        UnpackImage(cp, from);
        return cp;
    };
    // The image is cleared before packing, so any byte the packing leaves alone holds the same
    // cleared state. The lines then read "document after a write -> what the radio holds".
    Codeplug toSend = document;
    RadioImage written;
    ClearImage(written);
    PackImage(toSend, written);
    return DiffCodeplugs(read(written), read(image), OneSided::Values);
}

}  // namespace zelt
