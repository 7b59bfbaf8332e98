#include "model/channelpaste.h"

#include "base/langpick.h"

#include "model/bandplan.h"
#include "model/codeplug.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace zelt {

namespace {

// Header names (lower case, units in brackets removed) and the channel list's column each one
// means. An empty column: a column of the list that a channel of the radio has no place for,
// or a place the paste takes from the channel window; it is left out without a word.
struct Alias {
    const char* column;
    std::initializer_list<const char*> names;
};
const Alias kAliases[] = {
    {"Frequency",
     {"frequency", "freq", "rx frequency", "rx freq", "rxfreq", "receive frequency", "频率",
      "接收频率"}},
    {"Channel",
     {"channel", "ch", "ch no.", "ch no", "channel no.", "channel no", "no.", "no", "信道",
      "信道号"}},
    {"Location", {"location"}},
    {"Duplex", {"duplex", "rep", "shift"}},
    {"Tone", {"tone"}},
    {"rToneFreq", {"rtonefreq"}},
    {"cToneFreq", {"ctonefreq"}},
    {"DtcsCode", {"dtcscode"}},
    {"DtcsPolarity", {"dtcspolarity"}},
    {"RxDtcsCode", {"rxdtcscode"}},
    {"CrossMode", {"crossmode"}},
    {"Busy", {"busy"}},
    {"HiCut", {"hicut", "hi-cut", "hi cut"}},
    {"Roger", {"roger", "roger beep"}},
    {"Public", {"public"}},
    {"",
     {"name", "offset", "mode", "tstep", "skip", "power", "comment", "urcall", "rpt1call",
      "rpt2call", "dvcode", "band", "group"}},
};

// The column a header name means; null when none.
const char* ColumnOf(const QString& name) {
    static const QRegularExpression units(
        QStringLiteral("[\\(\\[\\x{FF08}\\x{3010}][^\\)\\]\\x{FF09}\\x{3011}]*"
                       "[\\)\\]\\x{FF09}\\x{3011}]"));
    const QString key = QString(name).remove(units).simplified().toLower();
    for (const Alias& a : kAliases)
        for (const char* n : a.names)
            if (key == QString::fromUtf8(n)) return a.column;
    return nullptr;
}

// "27,135" -> "27.135": one comma between digits and no point.
bool DecimalComma(const QString& cell) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d*,\\d+\\s*$"));
    return number.match(cell).hasMatch();
}

bool IsNumber(const QString& cell) {
    return IsNumeric(cell, nullptr);
}

// The column whose every filled cell is a frequency of the band (one with a fraction before
// one of whole numbers, which are likelier channel numbers: 25 is in the CB band too); with
// none, allInBand is false and the result is the first column holding the most numbers (-1
// when none does).
int FrequencyColumn(const QList<CsvRecord>& rows, const QList<bool>& candidate, int mode,
                    bool* allInBand) {
    const BandLimits band = ParseBandRange(BandRangeTextOf(mode));
    int best = -1, bestCount = 0, wholeInBand = -1;
    for (int col = 0; col < candidate.size(); ++col) {
        if (!candidate.at(col)) continue;
        int numbers = 0, inBand = 0, filled = 0;
        bool fraction = false;
        for (const CsvRecord& r : rows) {
            const QString cell = r.fields.value(col).trimmed();
            if (cell.isEmpty()) continue;
            ++filled;
            double v = 0;
            if (!IsNumeric(cell, &v)) continue;
            ++numbers;
            if (v >= band.low && v <= band.high) ++inBand;
            fraction |= v != std::floor(v);
        }
        if (filled > 0 && inBand == filled) {
            *allInBand = true;
            if (fraction) return col;
            if (wholeInBand < 0) wholeInBand = col;
        }
        if (numbers > bestCount) {
            best = col;
            bestCount = numbers;
        }
    }
    *allInBand = wholeInBand >= 0;
    return *allInBand ? wholeInBand : best;
}

}  // namespace

CsvTable ParseClipboardChannels(const QString& text, int mode, int langIndex) {
    // The separator: a tab when there is one; one column when the first line holds no comma or
    // every line is one number with a decimal comma; else a comma.
    QChar separator = QLatin1Char('\t');
    if (!text.contains(QLatin1Char('\t'))) {
        const QString firstLine = text.trimmed().section(QLatin1Char('\n'), 0, 0);
        bool allDecimalCommas = true;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && !DecimalComma(line)) allDecimalCommas = false;
        if (firstLine.contains(QLatin1Char(',')) && !allDecimalCommas) separator = QLatin1Char(',');
    }
    CsvTable parsed = ParseChannelsCsv(text.toUtf8(), separator, langIndex);
    if (parsed.header.isEmpty()) return parsed;  // unreadable text: error says why

    QList<CsvRecord> records;
    CsvRecord head;
    // The first record starts on the first line that is not blank.
    head.line = 1;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) break;
        ++head.line;
    }
    head.fields = parsed.header;
    records << head << parsed.rows;
    // Spreadsheets with a comma as decimal separator copy "27,135" into a tab-separated cell.
    if (separator != QLatin1Char(','))
        for (CsvRecord& r : records)
            for (QString& cell : r.fields)
                if (DecimalComma(cell))
                    cell = cell.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));

    CsvTable table;
    // A line none of whose cells is a number names the columns.
    const bool hasHeader =
        std::none_of(records.first().fields.begin(), records.first().fields.end(), IsNumber);
    int width = 0;
    for (const CsvRecord& r : records) width = std::max(width, int(r.fields.size()));
    QList<bool> unnamed(width, true);
    if (hasHeader) {
        const CsvRecord names = records.takeFirst();
        for (int i = 0; i < width; ++i) {
            const QString name = names.fields.value(i).trimmed();
            const char* column = ColumnOf(name);
            table.header << QString::fromUtf8(column ? column : "");
            unnamed[i] = !column;
            if (!column && !name.isEmpty()) table.ignored << name;
        }
    } else {
        for (int i = 0; i < width; ++i) table.header << QString();
    }
    table.rows = records;
    if (!table.header.contains(QStringLiteral("Frequency"))) {
        // Found by its cells: in a header-less text the likeliest column, under a header only
        // a column that holds nothing but frequencies of the band.
        bool allInBand = false;
        const int col = FrequencyColumn(table.rows, unnamed, mode, &allInBand);
        if (col >= 0 && (allInBand || !hasHeader)) {
            table.header[col] = QStringLiteral("Frequency");
            if (hasHeader) table.ignored.removeAll(head.fields.value(col).trimmed());
        }
    }
    if (std::all_of(table.header.begin(), table.header.end(),
                    [](const QString& h) { return h.isEmpty(); }))
        table.error = txt::LangPick(langIndex, "no column of the text is a channel field",
                                    "文字中没有信道字段的列") +
                      (table.ignored.isEmpty()
                           ? QString()
                           : QStringLiteral(" (%1)").arg(table.ignored.join(QStringLiteral(", "))));
    return table;
}

CsvImportReport PasteChannels(Codeplug& cp, const CsvTable& table, const ChannelRef& ch,
                              int langIndex) {
    // A channel-number column places each row; without one the rows count from the current
    // channel. The paste goes into ch's mode and group: the text's own place columns go.
    const auto find = [&](const char* name) {
        for (int i = 0; i < table.header.size(); ++i)
            if (table.header.at(i).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    int numberCol = find("Channel");
    if (numberCol < 0) numberCol = find("Location");
    CsvTable placed;
    QList<int> keep;
    for (int i = 0; i < table.header.size(); ++i) {
        const QString h = table.header.at(i).trimmed();
        bool place = false;
        for (const char* name : {"Band", "Group", "Channel", "Location"})
            place |= h.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        if (!place) {
            keep << i;
            placed.header << h;
        }
    }
    placed.header << QStringLiteral("Location");
    QList<CsvSkippedRow> refused;
    for (int r = 0; r < table.rows.size(); ++r) {
        const CsvRecord& row = table.rows.at(r);
        int number = ch.number + r;
        if (numberCol >= 0) {
            const QString cell = row.fields.value(numberCol).trimmed();
            bool ok = false;
            number = cell.toInt(&ok, 10);
            if (!ok || number < 1 || number > kSlots) {
                refused << CsvSkippedRow{
                    row.line, txt::LangPick(langIndex, "channel number '%1' is not 1..%2",
                                            "信道号 '%1' 不在 1..%2 之内")
                                  .arg(cell)
                                  .arg(kSlots)};
                continue;
            }
        } else if (number > kSlots) {
            refused << CsvSkippedRow{
                row.line,
                txt::LangPick(langIndex, "beyond channel %1", "超出第 %1 信道").arg(kSlots)};
            continue;
        }
        CsvRecord out;
        out.line = row.line;
        for (int i : std::as_const(keep)) out.fields << row.fields.value(i);
        out.fields << QString::number(number);
        placed.rows << out;
    }
    CsvImportReport report =
        ImportChannelsCsv(cp, placed, CsvScope{ch.mode, ch.group}, langIndex, true);
    report.skipped += refused;
    std::stable_sort(
        report.skipped.begin(), report.skipped.end(),
        [](const CsvSkippedRow& a, const CsvSkippedRow& b) { return a.line < b.line; });
    return report;
}

}  // namespace zelt
