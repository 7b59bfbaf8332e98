// Channel lists in the generic channel-list CSV that radio programs exchange: one row per
// channel, the format's own columns followed by this program's columns
// Band,Group,Channel,Busy,HiCut,Roger,Public.
//
// Squelch columns: rToneFreq, cToneFreq, DtcsCode and RxDtcsCode carry the channel's encode
// CTCSS, decode CTCSS, encode DCS and decode DCS values whether in use or not; Tone (and
// CrossMode when Tone is "Cross") says which are in use, in the format's meaning.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

class Codeplug;

// Which channels a command works on: mode -1 = both, group 0 = all twelve.
struct CsvScope {
    int mode = -1;
    int group = 0;
};

struct CsvExport {
    QByteArray text;    // UTF-8, CRLF line ends, header first
    int rows = 0;       // channel rows written
    QStringList notes;  // channels left out, with the reason
};

// Writes the channels of the scope in the order mode, group, channel number. Location counts
// the rows from 1, or is the channel number when the scope names one group. The notes are in
// the language langIndex names (1 English, 2 Chinese).
CsvExport ExportChannelsCsv(const Codeplug& cp, const CsvScope& scope = {}, int langIndex = 1);
// The same with another field separator (a tab for the clipboard), and only the channels whose
// numbers are listed when numbers is not null.
CsvExport ExportChannels(const Codeplug& cp, const CsvScope& scope, QChar separator,
                         const QList<int>* numbers, int langIndex = 1);

// A CSV file split into records (RFC 4180: quoted fields may hold commas, quotes and line
// breaks; CRLF and LF both end a record; blank lines are ignored).
struct CsvRecord {
    int line = 0;  // line of the file where the record starts, from 1
    QStringList fields;
};
// Far more than a channel list of the radio (2 x 12 x 40 channels) ever holds: a larger file is
// refused rather than read.
constexpr qint64 kMaxCsvBytes = 4 * 1024 * 1024;
constexpr int kMaxCsvRows = 10000;

struct CsvTable {
    QStringList header;  // the first record
    QList<CsvRecord> rows;
    QString error;  // non-empty when the file cannot be read as a channel list
    // Header names of columns left out because no channel field goes by that name (pasted
    // text only; see model/channelpaste.h).
    QStringList ignored;
};
// A file of more than kMaxCsvBytes bytes or kMaxCsvRows records is refused with an error, in
// the language langIndex names (1 English, 2 Chinese).
CsvTable ParseChannelsCsv(const QByteArray& bytes, QChar separator = QLatin1Char(','),
                          int langIndex = 1);

// What an import needs besides the file: a mode when the file has no Band column, a group
// when it has no Group column.
struct CsvPlacementNeeds {
    bool mode = false;
    bool group = false;
};
CsvPlacementNeeds PlacementNeeded(const CsvTable& table);

struct CsvSkippedRow {
    int line = 0;
    QString reason;
};
// A row naming a channel that an earlier row of the file named too: the later row is used.
struct CsvRepeatedRow {
    int line = 0;
    int chNo = 0;
};
struct CsvImportReport {
    int imported = 0;                // channels changed (a channel named twice counts once)
    QList<CsvSkippedRow> skipped;    // in line order
    QList<CsvRepeatedRow> repeated;  // in line order
};

// Imports the rows into cp. A row goes to its Band/Group/Channel when the file has those
// columns (a target mode or group then only admits rows of that mode or group), else to the
// target's mode and group with Location as the channel number when it is 1..40, else the lowest
// free number. A row replaces the channel with the same number; every other channel and
// setting stays. Rows that cannot be read, whose frequency is outside the mode's band or whose
// tone, code or roger-beep tone the radio lacks are skipped and reported. Each group that took
// channels keeps its rules: at most 40 channels, a work channel that exists, and a group that
// was empty is put in use. cp changes only when at least one row was imported. The reasons are
// in the language langIndex names (1 English, 2 Chinese). With onlyGivenColumns a row changes
// only the fields of an existing channel that the table's columns give (a new channel gets the
// defaults for the rest, and needs a Frequency), and a tone or code column must read whole.
CsvImportReport ImportChannelsCsv(Codeplug& cp, const CsvTable& table, const CsvScope& target,
                                  int langIndex = 1, bool onlyGivenColumns = false);

// "N channels imported, M skipped"; N counts channels, not rows
QString ImportSummary(const CsvImportReport& report);

// A stored frequency text (two MHz digits, then up to six fraction digits) in hertz; false for
// no frequency or a text that is not one.
bool StoredFreToHz(const QString& stored, qint64* hz);
// Hertz as MHz with six decimals ("27.125000").
QString HzToMHzText(qint64 hz);

}  // namespace zelt
