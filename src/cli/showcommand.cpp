// show: a readable summary of a data file, with every value in the form the windows show it.
#include "base/texttables.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "editors/channels/channel_texts.h"
#include "editors/fieldlabels.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tvchannel.h"
#include "files/datafile.h"
#include "model/bandplan.h"
#include "model/frequency.h"

#include <QTextStream>

#include <cstdio>

namespace zelt::cli {

namespace {

// The language index used for every text in the summary. The TextEntry entries built in
// channel_texts.cpp put English at slot 1, so 1 picks the English text.
constexpr int kEn = 1;  // the summary is in English

// The item at a stored position, or the first item when the position is outside the list.
QString ItemAt(const QStringList& items, int index) {
    // With an empty list there is nothing to fall back to, so the result is an empty string.
    if (items.isEmpty()) return QString();
    // An index outside the list shows the first item. For example, squelch type 5 against "Off",
    // "CTC", "DCS" prints "Off".
    return index >= 0 && index < items.size() ? items.at(index) : items.first();
}

// A field's label from the field tables' labels.
QString Label(const char* record, const char* field) {
    return FieldLabel(record, field, kEn);
}

QString OffOnText(int value) {
    return txt::OffOn(value == 1 ? txt::kItemOn : txt::kItemOff, kEn);
}

// The squelch of one direction: its type, then the tone or code when it has one.
QString SquelchText(int type, int ctcIdx, int dcsIdx) {
    // Type 1 adds the CTCSS tone and type 2 adds the DCS code. Any other type prints only its kind
    // name.
    const QString kind = ItemAt(chtxt::SquelchTypeItems(), type);
    if (type == 1) return kind + QLatin1Char(' ') + ItemAt(chtxt::CtcssTones(), ctcIdx);
    if (type == 2) return kind + QLatin1Char(' ') + ItemAt(chtxt::DcsCodes(), dcsIdx);
    return kind;
}

void ShowChannels(QTextStream& out, const Codeplug& cp, const Messenger& user) {
    const RadioSetRec& rs = cp.RadioSet;
    const QStringList rogerItems = chtxt::RogerItems(rs, kEn);
    // RepShift 0, 1 and 2 read as the off text, "+" and "-".
    const QStringList repItems = {OffOnText(0), QStringLiteral("+"), QStringLiteral("-")};
    for (int mode = 0; mode < kModes; ++mode) {
        // Mode 0 reports the current CB group and every other mode reports the current HF group.
        const int curGroup = mode == 0 ? rs.Opt.CurCBGroup : rs.Opt.CurHFGroup;
        out << "\n" << ItemAt(chtxt::ModeItems(), mode) << " (current group " << curGroup << ")\n";
        for (int g = 1; g <= kGroups; ++g) {
            const int n = cp.count(mode, g);
            out << "  " << chtxt::BandLabel()[kEn] << " " << g << " " << BandName(mode, g) << ": "
                << Label("settings", "Opt.GroupValid") << " "
                << OffOnText(rs.Opt.GroupValid[mode][g]) << ", "
                << Label("settings", "Opt.GroupWorkCh") << " " << rs.Opt.GroupWorkCh[mode][g]
                << ", " << n << (n == 1 ? " channel\n" : " channels\n");
            for (int s = 1; s <= n; ++s) {
                const ChannelRec& c = cp.ChInfo(mode, s, g);
                // RbTone is looked up by its decimal text, because RogerItems lists only the
                // defined tones. A tone number that is not in the list, 0 included, gives -1, and
                // ItemAt then shows the off text.
                const int roger = rogerItems.indexOf(QString::number(c.RbTone));
                // Fixed-width padding keeps the columns of successive channels aligned.
                out << "    CH " << QString::number(c.ChNo).rightJustified(2) << "  "
                    << FreStrToShow(cp, user, c.RxFre.raw()).leftJustified(9) << "  "
                    << Label("channel", "RxCdtType") << " "
                    << SquelchText(c.RxCdtType, c.RxCtcIdx, c.RxDcsIdx).leftJustified(9) << "  "
                    << Label("channel", "TxCdtType") << " "
                    << SquelchText(c.TxCdtType, c.TxCtcIdx, c.TxDcsIdx).leftJustified(9) << "  "
                    << Label("channel", "RepShift") << " " << ItemAt(repItems, c.RepShift) << "  "
                    << Label("channel", "RbTone") << " " << ItemAt(rogerItems, roger) << "  "
                    << Label("channel", "PublicOn") << " " << OffOnText(c.PublicOn) << "  "
                    << Label("channel", "BusyOn") << " " << OffOnText(c.BusyOn) << "  "
                    << Label("channel", "HiCutOn") << " " << OffOnText(c.HiCutOn) << "\n";
            }
        }
    }
}

void ShowWeather(QTextStream& out, const RadioSetRec& rs) {
    out << "\nWeather channels (current " << rs.Opt.CurWeatherCh << ")\n";
    const QStringList widths = BandwidthEntries(kEn);
    for (int j = 1; j <= kWeatherChannels; ++j) {
        const TVChannelRec& tv = rs.TVCh[j];
        // Only weather channels with Valid == 1 are listed. Their numbers keep their table
        // position, so gaps can appear.
        if (tv.Valid != 1) continue;
        out << "  " << QString::number(j).rightJustified(2) << "  " << WeatherFreText(tv.Fre)
            << "  " << ItemAt(widths, tv.Wide) << "\n";
    }
}

void ShowOptions(QTextStream& out, const Codeplug& cp) {
    RadioSetRec rs = cp.RadioSet;
    out << "\n" << OptWindowText(OptText::Caption, kEn) << "\n";
    for (const OptControlDef& def : OptControls()) {
        // Hidden controls are left out of the summary.
        if (def.place == OptPlace::Hidden) continue;
        const int stored = def.field(rs);
        QString shown;
        if (def.kind == OptKind::Tick) {
            shown = OffOnText(OptShownTick(def.id, stored) ? 1 : 0);
        } else {
            const QStringList entries = OptEntries(def.list, kEn, cp);
            // QStringList::value gives an empty string when OptShownIndex returns an index outside
            // the entries. An unknown stored value therefore prints nothing after the colon.
            shown = entries.value(OptShownIndex(def.kind, stored, entries));
        }
        out << "  " << QString::fromUtf8(def.en) << ": " << shown << "\n";
    }
    // The two battery limits and the SWR limit are printed after the table's controls, as tenths
    // through TenthsText.
    out << "  " << Label("settings", "Opt.BattProtMin") << ": " << TenthsText(rs.Opt.BattProtMin)
        << "\n"
        << "  " << Label("settings", "Opt.BattProtMax") << ": " << TenthsText(rs.Opt.BattProtMax)
        << "\n"
        << "  " << Label("settings", "Opt.SwrMax") << ": " << TenthsText(rs.Opt.SwrMax) << "\n";
}

void ShowTones(QTextStream& out, const RadioSetRec& rs) {
    out << "\nRoger-beep tones (Hz/ms per step)\n";
    for (int t = 1; t <= kRogerTones; ++t) {
        const RBToneRec& tone = rs.RBTone[t];
        out << "  " << t << ": ";
        // An undefined tone prints the off text in place of its steps.
        if (!IsRBToneDefined(tone)) {
            out << OffOnText(0) << "\n";
            continue;
        }
        // Codes count in tens, so IntervalCode 5 prints "interval 50 ms".
        out << "repeat " << tone.RepeatCount << ", interval " << tone.IntervalCode * 10 << " ms:";
        for (int i = 1; i <= kToneSteps; ++i) {
            const ToneStepRec& st = tone.Step[i];
            // Steps with TimeCode 0 are skipped. FreCode 100 with TimeCode 20 prints "1000/200".
            if (st.TimeCode > 0) out << " " << st.FreCode * 10 << "/" << st.TimeCode * 10;
        }
        out << "\n";
    }
}

}  // namespace

// The summary is built in a string in a fixed order: header lines, channels, weather, options,
// then tones.
QString ShowSummary(const QString& fileName, const Codeplug& cp, const Messenger& user) {
    QString text;
    QTextStream out(&text);
    const RadioSetRec& rs = cp.RadioSet;
    out << "File: " << fileName << "\n"
        << "Work mode: " << ItemAt(chtxt::ModeItems(), rs.WorkMode) << "\n"
        << "Band range: " << cp.BandRangeText << "\n"
        << "Work mode valid: " << rs.Opt.WorkModeValid << "\n";
    ShowChannels(out, cp, user);
    ShowWeather(out, rs);
    ShowOptions(out, cp);
    ShowTones(out, rs);
    // The flush moves the stream's buffered text into text before it is returned.
    out.flush();
    return text;
}

int CmdShow(const Options& o, const Install& install) {
    Session session(install);
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;
    const AppState& app = session.app;
    // The summary goes out through PrintText, so control characters from file names or stored
    // texts are escaped.
    PrintText(stdout, ShowSummary(app.doc.DocFileName, app.doc.cp, app.user()));
    return kExitOk;
}

}  // namespace zelt::cli
