// The printout: its content (channel cards, option, tone and weather pages), the page layout,
// and the PDF the tool writes, read back with poppler's pdftotext and pdfinfo.
#ifdef ZELT_HAVE_PRINT

#include "app/doccommands.h"
#include "model/chlist.h"
#include "print/printcontent.h"
#include "print/printlayout.h"
#include "print/printpainter.h"
#include "test_cli_support.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// A document of blocks with the given row counts, each with a title and a table header.
PrintDocument BlocksOf(const QList<int>& rowCounts, QList<int> newPageAt = {}) {
    PrintDocument doc;
    for (int i = 0; i < rowCounts.size(); ++i) {
        PrintBlock b;
        b.title = QStringLiteral("block %1").arg(i);
        b.headers = {QStringLiteral("a"), QStringLiteral("b")};
        b.widths = {1, 1};
        for (int r = 0; r < rowCounts[i]; ++r)
            b.rows << QList<PrintCell>{{QString::number(r)}, {QString()}};
        b.newPage = newPageAt.contains(i);
        doc.blocks << b;
    }
    return doc;
}

// Pages with room for the header, title and table header of a block and 20 rows.
PageMetrics TwentyRowPage() {
    PageMetrics m = MetricsFor(500, 0);
    m.height = m.header + m.footer + m.title + m.row + 20 * m.row;
    return m;
}

struct PartRef {
    int page;
    PlacedBlock part;
};

QList<PartRef> PartsOf(const QList<PrintPage>& pages, int block) {
    QList<PartRef> parts;
    for (int p = 0; p < pages.size(); ++p)
        for (const PlacedBlock& part : pages[p].parts)
            if (part.block == block) parts << PartRef{p, part};
    return parts;
}

// Every part lies inside the body and below the one before it on its page.
void ExpectPartsInsidePages(const QList<PrintPage>& pages, const PageMetrics& m) {
    for (const PrintPage& page : pages) {
        double bottom = 0;
        for (const PlacedBlock& part : page.parts) {
            EXPECT_GE(part.y, bottom);
            EXPECT_LE(part.y + part.height, m.bodyHeight() + 1e-6);
            bottom = part.y + part.height;
        }
    }
}

}  // namespace

TEST(PrintLayout, BlocksStayWholeAndMoveToTheNextPageWhenTheyDoNotFit) {
    const PageMetrics m = TwentyRowPage();
    // 12 rows fill most of page 1; 12 more do not fit beside them and start page 2; 4 fit
    // below those; a block asking for a page of its own starts page 3 although room is left.
    const QList<PrintPage> pages = LayoutPages(BlocksOf({12, 12, 4, 2}, {3}), m);
    ASSERT_EQ(pages.size(), 3);
    const int expectedPage[] = {0, 1, 1, 2};
    for (int b = 0; b < 4; ++b) {
        const QList<PartRef> parts = PartsOf(pages, b);
        ASSERT_EQ(parts.size(), 1) << "block " << b << " was split";
        EXPECT_EQ(parts[0].page, expectedPage[b]) << "block " << b;
        EXPECT_FALSE(parts[0].part.continued);
    }
    ExpectPartsInsidePages(pages, m);
    // A document without blocks still has a page to carry the header.
    EXPECT_EQ(LayoutPages(PrintDocument{}, m).size(), 1);
}

TEST(PrintLayout, OnlyABlockTallerThanAPageIsSplitEachPartWithItsHeader) {
    const PageMetrics m = TwentyRowPage();
    // 5 rows, then 50: the tall block starts below the small one and continues on two pages.
    const QList<PrintPage> pages = LayoutPages(BlocksOf({5, 50}), m);
    const QList<PartRef> parts = PartsOf(pages, 1);
    ASSERT_GE(parts.size(), 3);
    EXPECT_EQ(parts[0].page, 0);
    int next = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const PlacedBlock& p = parts[i].part;
        EXPECT_EQ(p.firstRow, next) << "rows lost or repeated at part " << i;
        EXPECT_EQ(p.continued, i > 0);
        EXPECT_EQ(parts[i].page, parts[0].page + i);
        // Each part repeats the title and the table header above its rows.
        EXPECT_DOUBLE_EQ(p.height, m.title + m.row + p.rowCount * m.row);
        next += p.rowCount;
    }
    EXPECT_EQ(next, 50);
    ExpectPartsInsidePages(pages, m);
}

TEST(PrintContent, SquelchInWords) {
    struct Case {
        int type, ctc, dcs;
        const char* words;
    } const cases[] = {
        {0, 7, 5, "Off"},       {1, 7, 5, "CTCSS 88.5"}, {1, 37, 0, "CTCSS 250.3"},
        {2, 7, 0, "DCS 023N"},  {2, 7, 103, "DCS 754N"}, {1, 38, 0, "CTCSS 67.0"},
        {2, 0, -1, "DCS 023N"}, {3, 7, 5, "Off"},        {-1, 7, 5, "Off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SquelchWords(c.type, c.ctc, c.dcs), QString::fromUtf8(c.words))
            << c.type << " " << c.ctc << " " << c.dcs;
}

TEST(PrintContent, CardsForGroupsWithChannelsRowsInChannelOrder) {
    ScriptedPrompter prompter;
    AppState app;
    StartUp(app, prompter);
    FillSample(app.doc.cp, {0, SampleGroups::Varied});
    Codeplug& cp = app.doc.cp;
    // Group 2 of CB: channels made in the order 7, 1, 2; the card lists them 1, 2, 7.
    cp.RadioSet.ChCount[0][2] = 0;
    for (int no : {7, 1, 2}) {
        ASSERT_TRUE(AddChInfo(cp, no, 0, 2, QStringLiteral("27.1%1").arg(no)));
    }
    ChannelRec& seven = cp.ChInfo(0, 1, 2);
    seven.PublicOn = 1;
    seven.BusyOn = 1;
    seven.RxCdtType = 1;
    seven.RxCtcIdx = 7;
    seven.TxCdtType = 2;
    seven.TxDcsIdx = 0;
    seven.RbTone = 9;  // no such tone: shows the off text, as the window's list does

    const QList<PrintBlock> cards = ChannelCards(cp, 1);
    int expected = 0;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g) expected += cp.count(m, g) > 0;
    ASSERT_EQ(cards.size(), expected);
    const PrintBlock* card = nullptr;
    for (const PrintBlock& c : cards) {
        EXPECT_GT(cp.count(c.channelMode, c.channelGroup), 0);
        if (c.channelMode == 0 && c.channelGroup == 2) card = &c;
    }
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->title.contains(QStringLiteral("L-B")));
    ASSERT_EQ(card->rows.size(), 3);
    QStringList numbers;
    for (const QList<PrintCell>& row : card->rows) numbers << row[0].text;
    EXPECT_EQ(numbers, QStringList({"1", "2", "7"}));
    const QList<PrintCell>& row = card->rows[2];
    QStringList texts;
    for (const PrintCell& c : row) texts << c.text;
    EXPECT_EQ(texts, QStringList({"7", "27.17000", "CTCSS 88.5", "DCS 023N", "OFF", "ON", "OFF",
                                  "OFF", "ON"}));
    // On the public settings the channel's busy, hi-cut and roger are shown as not in use.
    EXPECT_TRUE(row[5].dim && row[6].dim && row[7].dim);
    EXPECT_FALSE(row[2].dim || row[8].dim);

    // A scope keeps the cards of its mode and group only.
    const QList<PrintBlock> hf3 = ChannelCards(cp, 1, PrintScope{1, 3});
    ASSERT_EQ(hf3.size(), 1);
    EXPECT_EQ(hf3[0].rows.size(), kSlots);
    EXPECT_EQ(ChannelCards(cp, 1, PrintScope{0, 5}).size(), 0);  // group 5 is empty
}

TEST(PrintContent, SettingsPagesShowValuesAsTheWindowsDo) {
    ScriptedPrompter prompter;
    AppState app;
    StartUp(app, prompter);
    FillSample(app.doc.cp);
    RadioSetRec& rs = app.doc.cp.RadioSet;
    rs.Opt.TotTime = 25;  // outside the list: the window shows its first entry
    rs.VoxTime = 0;       // shown as "1"
    rs.Opt.SwrMax = 125;
    const PrintDocument doc = BuildPrintDocument(app.doc.cp, 2, "a.dat", "2026-01-02 03:04");
    QHash<QString, QString> values;
    QStringList titles;
    for (const PrintBlock& b : doc.blocks) {
        titles << b.section + b.title;
        if (b.channelMode >= 0 || b.widths.size() != 2) continue;
        for (const QList<PrintCell>& r : b.rows) values.insert(r[0].text, r[1].text);
    }
    EXPECT_EQ(values.value("TOT"), "关");
    EXPECT_EQ(values.value("声控延时"), "1");
    EXPECT_EQ(values.value("MON"), "17");
    EXPECT_EQ(values.value("驻波保护 Max"), "12.5");
    EXPECT_EQ(values.value("Min[V]"), "10.1");
    EXPECT_EQ(values.value("显示VOL等级"), "关");
    EXPECT_EQ(values.value("显示SQL等级"), "开");
    EXPECT_FALSE(values.contains("广播信号保持"));  // hidden in the window, so not printed
    EXPECT_TRUE(titles.contains("可选功能"));
    EXPECT_TRUE(titles.contains("RB音RB音 1"));
    EXPECT_TRUE(titles.contains("气象信道"));

    // The weather page lists the channels in use only.
    const PrintBlock& weather = doc.blocks.last();
    int inUse = 0;
    for (int n = 1; n <= kWeatherChannels; ++n) inUse += rs.TVCh[n].Valid == 1;
    EXPECT_EQ(weather.rows.size(), inUse);
    // Only a printout of the whole codeplug carries the settings pages.
    const PrintDocument cbOnly = BuildPrintDocument(app.doc.cp, 1, "a.dat", "", PrintScope{0, 0});
    for (const PrintBlock& b : cbOnly.blocks) EXPECT_EQ(b.channelMode, 0);
}

TEST(PrintContent, PaperFollowsTheLocale) {
    EXPECT_EQ(DefaultPageSize(QLocale(QLocale::English, QLocale::UnitedStates)), QPageSize::Letter);
    EXPECT_EQ(DefaultPageSize(QLocale(QLocale::French, QLocale::Canada)), QPageSize::Letter);
    EXPECT_EQ(DefaultPageSize(QLocale(QLocale::English, QLocale::UnitedKingdom)), QPageSize::A4);
    EXPECT_EQ(DefaultPageSize(QLocale(QLocale::Chinese, QLocale::China)), QPageSize::A4);
}

namespace {

QString PopplerTool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name));
}

QString RunTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text page by page (pdftotext separates pages with a form feed).
QStringList PdfPagesText(const QString& pdf) {
    QStringList pages = RunTool(PopplerTool("pdftotext"), {"-layout", pdf, "-"}).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int PdfPageCount(const QString& pdf) {
    const QString info = RunTool(PopplerTool("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class PrintPdf : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    ScriptedPrompter prompter;
    AppState app;

    void SetUp() override {
        if (PopplerTool("pdftotext").isEmpty() || PopplerTool("pdfinfo").isEmpty())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed";
    }
    QString path(const char* name) const { return tmp.filePath(QLatin1String(name)); }
    // The sample in a data file.
    QString sampleFile(SampleShape shape) {
        StartUp(app, prompter);
        FillSample(app.doc.cp, shape);
        app.doc.DocFileName = path("sample.dat");
        EXPECT_TRUE(WriteDocFiles(app));
        return app.doc.DocFileName;
    }
};

// Every channel of the codeplug stands once in the text, cards in mode and group order, rows
// in channel-number order, each on the page that holds its card's title; every page carries
// "Page n of m" with m the PDF's page count.
void ExpectCardsAndPages(const Codeplug& cp, const PrintDocument& doc, const QStringList& pages,
                         int pageCount) {
    ASSERT_EQ(pages.size(), pageCount);
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p].contains(PageOfText(p + 1, pageCount, doc.langIndex)))
            << "page " << p + 1;
    QList<QPair<int, QString>> lines;
    for (int p = 0; p < pages.size(); ++p)
        for (const QString& line : pages[p].split('\n')) lines.append({p, line.simplified()});
    auto find = [&](const QString& text, int from) {
        for (int i = from; i < lines.size(); ++i)
            if (lines[i].second == text) return i;
        return -1;
    };
    int cursor = 0;
    int rows = 0;
    int lastCard = -1;
    int cards = 0;
    for (const PrintBlock& b : doc.blocks) {
        if (b.channelMode < 0) continue;
        const int card = b.channelMode * kGroups + b.channelGroup;
        EXPECT_GT(card, lastCard);
        lastCard = card;
        ++cards;
        EXPECT_EQ(b.rows.size(), cp.count(b.channelMode, b.channelGroup));
        for (int r = 1; r < b.rows.size(); ++r)
            EXPECT_LT(b.rows[r - 1][0].text.toInt(), b.rows[r][0].text.toInt()) << "row order";
        const int title = find(b.title.simplified(), cursor);
        ASSERT_GE(title, 0) << "card missing: " << b.title.toStdString();
        cursor = title;
        for (const QList<PrintCell>& row : b.rows) {
            QStringList cells;
            for (const PrintCell& c : row) cells << c.text;
            const int at = find(cells.join(' '), cursor + 1);
            ASSERT_GE(at, 0) << "row missing or out of order: " << cells.join(' ').toStdString();
            cursor = at;
            if (lines[at].first != lines[title].first) {
                ADD_FAILURE() << "card split: " << b.title.toStdString();
                break;
            }
        }
        rows += int(b.rows.size());
    }
    int groupsInUse = 0;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g) groupsInUse += cp.count(m, g) > 0;
    EXPECT_EQ(cards, groupsInUse);
    // No row is printed twice: as many channel lines as channels, each with its squelch words.
    const QString squelch = "(Off|CTCSS \\d{2,3}\\.\\d|DCS \\d{3}N)";
    const QRegularExpression channelLine("^\\d+ \\d\\d\\.\\d{5} " + squelch + " " + squelch + " ");
    int printed = 0;
    for (const auto& line : lines) printed += channelLine.match(line.second).hasMatch();
    EXPECT_EQ(printed, rows);
}

}  // namespace

TEST_F(PrintPdf, FullCodeplugEveryChannelOnceInOrderWithPageNumbers) {
    // 24 groups of 40, channel numbers rotated against the slots so the order is the tool's.
    const QString in = sampleFile({3, SampleGroups::Full});
    const CliResult r = RunCli({"print", "--in", in, "--out", path("full.pdf"), "--page", "a4"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PrintDocument doc = BuildPrintDocument(app.doc.cp, 1, "sample.dat", "");
    const QStringList pages = PdfPagesText(path("full.pdf"));
    ExpectCardsAndPages(app.doc.cp, doc, pages, PdfPageCount(path("full.pdf")));
    // 24 cards of 40 rows take a page each; options, tones and weather follow.
    EXPECT_GE(pages.size(), 27);
    EXPECT_TRUE(pages.first().contains("sample.dat"));
    EXPECT_TRUE(pages.join("").contains("Weather SQL Level"));
}

TEST_F(PrintPdf, ChineseCardsOfManySizesAreNeverSplit) {
    const QString in = sampleFile({1, SampleGroups::Varied});
    const CliResult r =
        RunCli({"print", "--in", in, "--out", path("zh.pdf"), "--lang", "zh", "--page", "letter"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PrintDocument doc = BuildPrintDocument(app.doc.cp, 2, "sample.dat", "");
    const QStringList pages = PdfPagesText(path("zh.pdf"));
    ExpectCardsAndPages(app.doc.cp, doc, pages, PdfPageCount(path("zh.pdf")));
    const QString all = pages.join("");
    for (const char* label : {"信道", "频率", "编码", "可选功能", "气象静噪等级", "循环次数",
                              "当前气象信道", "文件名", "组号"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(label))) << label;
    EXPECT_TRUE(RunTool(PopplerTool("pdfinfo"), {path("zh.pdf")}).contains("612 x 792"));
}

TEST_F(PrintPdf, ToolOptionsAndFailures) {
    const QString in = sampleFile({0, SampleGroups::Varied});
    // One group of one mode: its card alone, on one page.
    CliResult r =
        RunCli({"print", "--in", in, "--out", path("g.pdf"), "--mode", "hf", "--group", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(PdfPageCount(path("g.pdf")), 1);
    EXPECT_TRUE(PdfPagesText(path("g.pdf")).join("").contains("HF -- 28.0000 - 29.6950 MHz"));

    struct Case {
        QStringList extra;
        int exit;
    } const cases[] = {
        {{"--mode", "am"}, 2},
        {{"--group", "13"}, 2},
        {{"--lang", "de"}, 2},
        {{"--page", "a3"}, 2},
        {{"--mode", "cb", "--group", "5"}, 1},  // an empty group: nothing to print
    };
    for (const Case& c : cases) {
        r = RunCli(QStringList{"print", "--in", in, "--out", path("x.pdf")} + c.extra);
        EXPECT_EQ(r.exitCode, c.exit) << c.extra.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(path("x.pdf"))) << c.extra.join(' ').toStdString();
    }
    // A file that cannot be read, or a folder that cannot be written, fails and leaves an
    // existing output as it was.
    WriteBytes(path("keep.pdf"), "old");
    r = RunCli({"print", "--in", path("missing.dat"), "--out", path("keep.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadBytes(path("keep.pdf")), QByteArray("old"));
    r = RunCli({"print", "--in", in, "--out", path("no/such/folder/x.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
}

// Not a check: with ZELT_SCREENSHOT_DIR set, renders the first channel page and the option page
// of the sample in both languages as pictures (pdftoppm) into that folder.
TEST_F(PrintPdf, SamplePagesAsPictures) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    const QString pdftoppm = PopplerTool("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString in = sampleFile({0, SampleGroups::Varied});
    for (const char* lang : {"en", "zh"}) {
        const QString pdf = path("sample.pdf");
        const CliResult r =
            RunCli({"print", "--in", in, "--out", pdf, "--lang", lang, "--page", "a4"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList pages = PdfPagesText(pdf);
        const QString options =
            QString::fromUtf8(lang == QLatin1String("zh") ? "可选功能" : "Optional Features");
        int optionPage = 0;
        while (optionPage < pages.size() && !pages[optionPage].contains(options)) ++optionPage;
        const QList<QPair<QString, int>> shots = {{"channels", 1}, {"options", optionPage + 1}};
        for (const auto& [name, page] : shots) {
            const QString base = QDir(dir).filePath(QStringLiteral("print_%1_%2").arg(name, lang));
            RunTool(pdftoppm, {"-png", "-r", "60", "-singlefile", "-f", QString::number(page), "-l",
                               QString::number(page), pdf, base});
            EXPECT_TRUE(QFile::exists(base + ".png")) << base.toStdString();
        }
    }
}

#endif  // ZELT_HAVE_PRINT
