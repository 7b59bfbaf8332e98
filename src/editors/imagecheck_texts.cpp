/*
 * Turns each problem found in an image into one line: the place, the label with its stored value,
 * and the allowed values, in the words of the window that edits that field. ImageProblemText
 * chooses, by the problem's field, the place (a group and channel, a weather channel, a tone or
 * the option window), the label and how the values read. Allowed values are mostly shown as spans
 * of the lists the editors offer, so low and high act as indexes into those lists.
 * ImageProblemLines puts one problem on each line and counts those not shown.
 */
#include "editors/imagecheck_texts.h"

#include "base/texttables.h"
#include "editors/channels/channel_texts.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tonetexts.h"
#include "editors/settings/tvchannel.h"
#include "model/bandplan.h"
#include "model/channelcsv.h"
#include "model/codeplug.h"

#include <algorithm>

namespace zelt {

namespace {

// Any language index other than 2 gives the English text.
QString Pick(int langIndex, const char* en, const char* zh) {
    return QString::fromUtf8(langIndex == 2 ? zh : en);
}

const QString kEllipsis = QStringLiteral(" .. ");

// The entries low..high of a list: all of them when they are few, else the first and the last.
QString Span(const QStringList& entries, qint64 low, qint64 high) {
    // low and high are list indexes, both included. For example, entries {Off, 1, …, 32} with low
    // 1 and high 32 give "1 .. 32", while low 0 and high 2 of a tone list give its first three
    // entries joined by ", ".
    const QStringList part = entries.mid(int(low), int(high - low + 1));
    if (part.size() <= 3) return part.join(QStringLiteral(", "));
    return part.first() + kEllipsis + part.last();
}

QString Number(qint64 v) {
    return QString::number(v);
}

// A stored value that no list entry stands for, shown as the diff shows it.
QString Stored(qint64 v) {
    return QStringLiteral("(%1)").arg(v);
}

QString ModeWord(int mode) {
    return mode == 0 ? QStringLiteral("CB") : QStringLiteral("HF");
}

QString GroupPlace(int mode, int group, int langIndex) {
    return Pick(langIndex, "%1 group %2", "%1 第 %2 组").arg(ModeWord(mode)).arg(group);
}

QString ChannelPlace(const ImageProblem& p, int langIndex) {
    return GroupPlace(p.mode, p.group, langIndex) +
           Pick(langIndex, " channel %1", " 信道 %1").arg(p.number);
}

QString MHz(qint64 hz) {
    return HzToMHzText(hz) + QStringLiteral(" MHz");
}

// What an option feature is called in the option window, and how its values read.
void SettingWords(const ImageProblem& p, int langIndex, QString* label, QString* value,
                  QString* allowed) {
    // A scratch record whose member addresses identify the problem's field: setField points into
    // the record itself, optField into its Opt block, and setField is used whenever it is set.
    RadioSetRec probe;
    const Int* target = p.setField ? &(probe.*p.setField) : &(probe.Opt.*p.optField);
    for (const OptControlDef& def : OptControls()) {
        if (&def.field(probe) != target) continue;
        *label = QString::fromUtf8(langIndex == 2 ? def.zh : def.en);
        // Index 0 is Off and index n is tone n, so low and high index straight into the list: low
        // 0 and high 32 read "Off .. 32".
        if (def.kind == OptKind::NumberOrOff) {  // Off, then tone numbers
            QStringList entries{txt::OffOn(txt::kItemOff, langIndex)};
            for (qint64 n = 1; n <= p.high; ++n) entries << Number(n);
            *value = Number(p.value);
            *allowed = Span(entries, p.low, p.high);
        } else if (def.kind == OptKind::Number) {
            *value = Number(p.value);
            *allowed = Number(p.low) + kEllipsis + Number(p.high);
        } else {
            *value = Stored(p.value);
            *allowed = Span(OptEntries(def.list, langIndex, Codeplug()), p.low, p.high);
        }
        // Stops at the first control editing the field. If no control does, a generic label and a
        // plain numeric range follow.
        return;
    }
    *label = Pick(langIndex, "setting", "设置");
    *value = Stored(p.value);
    *allowed = Number(p.low) + kEllipsis + Number(p.high);
}

}  // namespace

QString ImageProblemText(const ImageProblem& p, int langIndex) {
    // value starts in the raw stored form, and the cases that show a plain number overwrite it. A
    // case that leaves label empty gets place and value joined with no label.
    QString place, label, value = Stored(p.value), allowed;
    const auto chLabel = [&](int detail, const char* suffix) {
        return chtxt::DetailLabel(detail, langIndex) + QString::fromLatin1(suffix);
    };
    switch (p.field) {
        // No label here. For example, a stored 2 with low 0 and high 1 reads "Work mode: (2)
        // (allowed: CB, HF)".
        case ImageField::WorkMode:
            place = Pick(langIndex, "Work mode", "工作模式");
            allowed = Span({ModeWord(0), ModeWord(1)}, p.low, p.high);
            break;
        case ImageField::CurCBGroup:
        case ImageField::CurHFGroup:
            place = ModeWord(p.field == ImageField::CurCBGroup ? 0 : 1);
            label = Pick(langIndex, "work group", "工作组");
            value = Number(p.value);
            allowed = Number(p.low) + kEllipsis + Number(p.high);
            break;
        case ImageField::CurWeatherCh:
            place = TvWindowText(TvText::Caption, langIndex);
            label = TvWindowText(TvText::CurrentChannel, langIndex);
            // The stored index counts from zero while the window numbers from one, so a stored 12
            // with range 0..9 reads "13 (allowed: 1 .. 10)".
            value = Number(p.value + 1);
            allowed = Number(p.low + 1) + kEllipsis + Number(p.high + 1);
            break;
        case ImageField::GroupWorkCh:
            place = GroupPlace(p.mode, p.group, langIndex);
            label = chtxt::WorkChLabel()[langIndex];
            value = Number(p.value);
            allowed = Number(p.low) + kEllipsis + Number(p.high);
            break;
        case ImageField::Setting:
            place = OptWindowText(OptText::Caption, langIndex);
            SettingWords(p, langIndex, &label, &value, &allowed);
            break;
        case ImageField::ChannelFrequency:
            place = ChannelPlace(p, langIndex);
            label = chtxt::GridFreTitle()[langIndex];
            value = MHz(p.value);
            // The allowed text comes from the band range of the channel's mode, not from low and
            // high.
            allowed = BandRangeTextOf(p.mode);
            break;
        case ImageField::RxCtcIdx:
        case ImageField::TxCtcIdx:
            place = ChannelPlace(p, langIndex);
            label = chLabel(
                p.field == ImageField::RxCtcIdx ? chtxt::detail::kRxCdt : chtxt::detail::kTxCdt,
                " CTCSS");
            // low and high index the CTCSS tone list, and the stored value stays raw.
            allowed = Span(chtxt::CtcssTones(), p.low, p.high);
            break;
        case ImageField::RxDcsIdx:
        case ImageField::TxDcsIdx:
            place = ChannelPlace(p, langIndex);
            label = chLabel(
                p.field == ImageField::RxDcsIdx ? chtxt::detail::kRxCdt : chtxt::detail::kTxCdt,
                " DCS");
            allowed = Span(chtxt::DcsCodes(), p.low, p.high);
            break;
        case ImageField::RepShift:
            place = ChannelPlace(p, langIndex);
            label = chLabel(chtxt::detail::kRep, "");
            // Index 0 is Off, 1 is "+" and 2 is "-".
            allowed = Span(
                {txt::OffOn(txt::kItemOff, langIndex), QStringLiteral("+"), QStringLiteral("-")},
                p.low, p.high);
            break;
        case ImageField::RxCdtType:
        case ImageField::TxCdtType:
            place = ChannelPlace(p, langIndex);
            label = chLabel(
                p.field == ImageField::RxCdtType ? chtxt::detail::kRxCdt : chtxt::detail::kTxCdt,
                "");
            allowed = Span(chtxt::SquelchTypeItems(), p.low, p.high);
            break;
        case ImageField::RbTone: {
            place = ChannelPlace(p, langIndex);
            label = chLabel(chtxt::detail::kRoger, "");
            value = Number(p.value);
            // Off is always listed, and the numbered range starts at 1 even when low is 0: low 0
            // and high 16 read "Off, 1 .. 16".
            allowed = txt::OffOn(txt::kItemOff, langIndex) + QStringLiteral(", ") +
                      Number(std::max<qint64>(p.low, 1)) + kEllipsis + Number(p.high);
            break;
        }
        case ImageField::WeatherFrequency:
            place = TvWindowText(TvText::Caption, langIndex) + QLatin1Char(' ') + Number(p.number);
            label = TvWindowText(TvText::HeadFre, langIndex);
            // The frequency is stored in Hz and divided by 1e6 to give the MHz that WeatherFreText
            // formats.
            value = WeatherFreText(p.value / 1e6);
            allowed = WeatherFreText(p.low / 1e6) + kEllipsis + WeatherFreText(p.high / 1e6);
            break;
        case ImageField::ToneRepeat:
            place =
                ToneTipText(tonetext::kCaption, langIndex) + QLatin1Char(' ') + Number(p.number);
            label = ToneTipText(tonetext::kRecycleTimes, langIndex);
            allowed = Span(RepeatEntries(langIndex), p.low, p.high);
            break;
    }
    const QString what = label.isEmpty() ? value : label + QLatin1Char(' ') + value;
    // The Chinese form uses full-width colon and parentheses.
    return Pick(langIndex, "%1: %2 (allowed: %3)", "%1：%2（允许：%3）").arg(place, what, allowed);
}

// total counts every problem, while problems may hold only the first ones. For example, 10 given
// of 25 produces 10 lines plus "... and 15 more."; nothing is added when total does not exceed the
// number given.
QStringList ImageProblemLines(const QList<ImageProblem>& problems, int total, int langIndex) {
    QStringList lines;
    for (const ImageProblem& p : problems) lines << ImageProblemText(p, langIndex);
    const int more = total - int(problems.size());
    if (more > 0) lines << Pick(langIndex, "... and %1 more.", "……另有 %1 处。").arg(more);
    return lines;
}

}  // namespace zelt
