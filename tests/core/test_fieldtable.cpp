// The field tables against their consumers: every field, changed alone, must reach the data
// file at its place, the modified test, the undo history's comparison, the codeplug diff and
// the summary of `show`;
// and every field the table says the radio holds must change the packed image.
#include "app/doccontent.h"
#include "cli/cli.h"
#include "editors/codeplugdiff.h"
#include "editors/fieldlabels.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "model/fieldtable.h"
#include "model/image.h"
#include "samplecodeplug.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace zelt;
using namespace zelt::fieldflag;

namespace {

// Gives one stored element another value that the rest of the program can still read: an
// Integer one less (a flag or count of 0 one more), a Double a step of 1/8, a Text another
// first digit.
template <class Rec>
void changeElement(const FieldDef<Rec>& f, Rec& rec, int k) {
    void* p = f.ptr(rec, k);
    switch (f.type) {
        case FieldType::Integer: {
            Int& v = *static_cast<Int*>(p);
            v = v > 0 ? Int(v - 1) : Int(v + 1);
        } break;
        case FieldType::Double:
            *static_cast<double*>(p) += 0.125;
            break;
        case FieldType::Text: {
            char& c = *static_cast<char*>(p);
            c = c >= '0' && c < '9' ? char(c + 1) : '1';
            break;
        }
    }
}

// The sample codeplug, saved: working data and file buffers equal. Group 2 of CB holds
// channels, weather channel 1 is in use.
Codeplug savedSample() {
    Codeplug cp;
    test::FillSample(cp, {0, test::SampleGroups::Varied});
    cp.RadioSet.TVCh[1].Valid = 1;
    cp.CopyToFileBuf();
    return cp;
}

// One field element of one record, reached through the codeplug, with its main-file or
// channel-file bytes.
struct Case {
    std::string what;
    QString label;  // English
    unsigned flags;
    int fileOffset;  // of the element, in the bytes `encode` gives
    int size;
    std::function<void(Codeplug&)> change;
    std::function<QByteArray(const Codeplug&)> encode;
};

template <class Rec>
void addCases(std::vector<Case>& out, const char* record, int base,
              std::function<Rec&(Codeplug&)> rec,
              std::function<QByteArray(const Codeplug&)> encode) {
    for (const FieldDef<Rec>& f : Fields<Rec>())
        for (int k = 0; k < f.count; ++k)
            out.push_back({std::string(record) + "." + f.name + "[" + std::to_string(k) + "]",
                           FieldLabel(record, f.name, 1), f.flags, base + f.offset + k * f.stride,
                           f.size, [f, k, rec](Codeplug& cp) { changeElement(f, rec(cp), k); },
                           encode});
}

std::vector<Case> everyField() {
    const auto mainFile = [](const Codeplug& cp) { return EncodeRadioSet(cp.RadioSet); };
    std::vector<Case> cases;
    addCases<ChannelRec>(
        cases, "channel", 0, [](Codeplug& cp) -> ChannelRec& { return cp.ChInfo(0, 1, 2); },
        [](const Codeplug& cp) { return EncodeChannel(cp.ChInfo(0, 1, 2)); });
    addCases<RadioSetRec>(
        cases, "settings", 0, [](Codeplug& cp) -> RadioSetRec& { return cp.RadioSet; }, mainFile);
    addCases<TVChannelRec>(
        cases, "weather", kWeatherPlace.base,
        [](Codeplug& cp) -> TVChannelRec& { return cp.RadioSet.TVCh[1]; }, mainFile);
    const int tone3 = kTonePlace.base + 2 * kTonePlace.stride;  // the third tone
    addCases<RBToneRec>(
        cases, "tone", tone3, [](Codeplug& cp) -> RBToneRec& { return cp.RadioSet.RBTone[3]; },
        mainFile);
    return cases;
}

// The tables place every byte of both files exactly once: a field missing from a table, or two
// fields at one place, leaves a byte uncovered or covered twice.
TEST(FieldTable, PlacesTileBothFiles) {
    std::vector<int> mainUse(kMainFileSize), channelUse(kChannelRecSize);
    const auto mark = [](std::vector<int>& use, int base, const auto& fields) {
        for (const auto& f : fields)
            for (int k = 0; k < f.count; ++k)
                for (int i = 0; i < f.size; ++i) ++use.at(base + f.offset + k * f.stride + i);
    };
    mark(channelUse, 0, Fields<ChannelRec>());
    mark(mainUse, 0, Fields<RadioSetRec>());
    for (int j = 0; j < kWeatherPlace.count; ++j)
        mark(mainUse, kWeatherPlace.base + j * kWeatherPlace.stride, Fields<TVChannelRec>());
    for (int n = 0; n < kTonePlace.count; ++n)
        mark(mainUse, kTonePlace.base + n * kTonePlace.stride, Fields<RBToneRec>());
    for (int i = 0; i < kMainFileSize; ++i) EXPECT_EQ(mainUse[i], 1) << "main file byte " << i;
    for (int i = 0; i < kChannelRecSize; ++i) EXPECT_EQ(channelUse[i], 1) << "channel byte " << i;
}

// The fields `show` leaves out of its summary: what no window shows (the transmit frequency,
// the valid flag, view state, identity, data version, spares, the hidden options, a weather
// channel's second option bit), and the sample's squelch tones that its squelch types do not use.
bool notInSummary(const std::string& what) {
    static const char* const kLeftOut[] = {
        "channel.ChValid",           "channel.TxFre",         "channel.RxCtcIdx",
        "channel.RxDcsIdx",          "channel.TxDcsIdx",      "settings.CurCh",
        "settings.CurGroup",         "settings.DataVer",      "settings.Ident.",
        "settings.OptSpare",         "settings.Opt.BeepTone", "settings.Opt.PublicFlag",
        "settings.Opt.TvSignalHold", "settings.EchoEnable",   "settings.RxComp",
        "settings.TxGate",           "weather.Flag0",
    };
    for (const char* prefix : kLeftOut)
        if (what.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(FieldTable, EveryFieldReachesEveryConsumer) {
    const Codeplug before = savedSample();
    ASSERT_FALSE(IsDocModified(before));
    for (const Case& c : everyField()) {
        SCOPED_TRACE(c.what);
        Codeplug after = before;
        c.change(after);

        // The data file changes at the field's place and nowhere else.
        const QByteArray a = c.encode(before), b = c.encode(after);
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            const bool inField = i >= c.fileOffset && i < c.fileOffset + c.size;
            if (!inField) {
                ASSERT_EQ(a[i], b[i]) << "byte " << i << " outside the field";
            }
        }
        EXPECT_NE(a.mid(c.fileOffset, c.size), b.mid(c.fileOffset, c.size));

        // Decoding gives the change back.
        RadioSetRec decoded;
        if (c.encode(after).size() == kMainFileSize) {
            ASSERT_TRUE(DecodeRadioSet(b, decoded));
            EXPECT_EQ(EncodeRadioSet(decoded), b);
        } else {
            EXPECT_EQ(EncodeChannel(DecodeChannel(b)), b);
        }

        EXPECT_EQ(IsDocModified(after), (c.flags & kCounted) != 0);

        // Undo records an edit of content; view state and stamps are not edits.
        const bool content = (c.flags & (kViewState | kStamp)) == 0;
        EXPECT_EQ(SameContent(DocContent::of(before), after), !content);

        const bool shown = cli::ShowSummary(QString(), before, Messenger()) !=
                           cli::ShowSummary(QString(), after, Messenger());
        EXPECT_EQ(shown, !notInSummary(c.what));

        const QStringList diff = DiffCodeplugs(before, after);
        EXPECT_FALSE(diff.filter(c.label).isEmpty()) << diff.join('\n').toStdString();
    }
}

// Every field has its label in both languages.
TEST(FieldTable, EveryFieldHasLabels) {
    const auto check = [](const char* record, const auto& fields) {
        for (const auto& f : fields)
            for (int lang : {1, 2})
                EXPECT_FALSE(FieldLabel(record, f.name, lang).isEmpty())
                    << record << "." << f.name << " language " << lang;
    };
    check("channel", Fields<ChannelRec>());
    check("settings", Fields<RadioSetRec>());
    check("weather", Fields<TVChannelRec>());
    check("tone", Fields<RBToneRec>());
    EXPECT_EQ(FieldLabel("settings", "VoxLevel", 2), QStringLiteral("声控等级"));
}

// A weather channel not in use keeps leftovers in its other fields: they make no document
// modified, while its flag does.
TEST(FieldTable, UnusedWeatherChannelCountsOnlyItsFlag) {
    Codeplug cp = savedSample();
    cp.RadioSet.TVCh[2].Valid = 0;
    cp.CopyToFileBuf();
    for (const FieldDef<TVChannelRec>& f : Fields<TVChannelRec>()) {
        SCOPED_TRACE(f.name);
        Codeplug after = cp;
        changeElement(f, after.RadioSet.TVCh[2], 0);
        EXPECT_EQ(IsDocModified(after), !f.has(kInUseOnly));
    }
    // A NaN from a damaged file equals itself, so such a document is not modified for ever.
    cp.RadioSet.TVCh[1].Fre = std::numeric_limits<double>::quiet_NaN();
    cp.CopyToFileBuf();
    EXPECT_FALSE(IsDocModified(cp));
    EXPECT_TRUE(SameContent(DocContent::of(cp), cp));
}

// The image codec keeps its own bit-level map: every field the table says the radio holds must
// change the packed image when it changes, and no other field may (checked on a field element of a
// group with channels, on the weather channel in use and on a tone).
TEST(FieldTable, ImageMapsEveryFieldTheRadioHolds) {
    const Codeplug before = savedSample();
    const auto pack = [](Codeplug cp) {
        RadioImage image;
        ClearImage(image);
        PackImage(cp, image);
        return image;
    };
    const RadioImage base = pack(before);
    // Per-group arrays: the element of (CB, group 2), which holds channels.
    const int gridElement = 2 * (2 - 1) + 0;
    std::vector<std::string> unmapped, mappedButNotSaid;
    for (const Case& c : everyField()) {
        const std::string grid = "[" + std::to_string(gridElement) + "]";
        const bool gridField = c.what.find("GroupValid") != std::string::npos ||
                               c.what.find("GroupWorkCh") != std::string::npos ||
                               c.what.find("ChCount") != std::string::npos;
        if (gridField && c.what.find(grid) == std::string::npos) continue;
        Codeplug after = before;
        c.change(after);
        const bool changed = pack(after) != base;
        if ((c.flags & kInImage) && !changed) unmapped.push_back(c.what);
        if (!(c.flags & kInImage) && changed) mappedButNotSaid.push_back(c.what);
    }
    EXPECT_TRUE(mappedButNotSaid.empty()) << ::testing::PrintToString(mappedButNotSaid);
    EXPECT_TRUE(unmapped.empty()) << ::testing::PrintToString(unmapped);
}

}  // namespace
