// Writing a channel-list CSV, and splitting a CSV file into records.
#include "model/channelcsv.h"

#include "base/langpick.h"

#include "model/codeplug.h"
#include "model/squelch.h"

#include <QStringDecoder>

#include <algorithm>

namespace zelt {

namespace {

// Column names of the generic format, in file order. ExportChannels builds each row's fields in
// exactly this order followed by kOwnColumns, so a column added here needs its field at the same
// place there.
const QStringList kFormatColumns = {
    QStringLiteral("Location"),     QStringLiteral("Name"),       QStringLiteral("Frequency"),
    QStringLiteral("Duplex"),       QStringLiteral("Offset"),     QStringLiteral("Tone"),
    QStringLiteral("rToneFreq"),    QStringLiteral("cToneFreq"),  QStringLiteral("DtcsCode"),
    QStringLiteral("DtcsPolarity"), QStringLiteral("RxDtcsCode"), QStringLiteral("CrossMode"),
    QStringLiteral("Mode"),         QStringLiteral("TStep"),      QStringLiteral("Skip"),
    QStringLiteral("Power"),        QStringLiteral("Comment"),    QStringLiteral("URCALL"),
    QStringLiteral("RPT1CALL"),     QStringLiteral("RPT2CALL"),   QStringLiteral("DVCODE")};
const QStringList kOwnColumns = {QStringLiteral("Band"),    QStringLiteral("Group"),
                                 QStringLiteral("Channel"), QStringLiteral("Busy"),
                                 QStringLiteral("HiCut"),   QStringLiteral("Roger"),
                                 QStringLiteral("Public")};

constexpr qint64 kHzPerMHz = 1000000;
// These must match the squelch type values stored in ChannelRec's TxCdtType and RxCdtType.
constexpr int kOff = 0, kCtcss = 1, kDcs = 2;  // squelch types of a channel

QString ModeName(int mode) {
    return mode == 0 ? QStringLiteral("CB") : QStringLiteral("HF");
}

}  // namespace

// After CutAtNul and trimming, the text must be 2 to 8 ASCII digits. QChar::isDigit also accepts
// digits of other scripts, which the > '9' test turns away. The first two digits are MHz and the
// rest are padded right to six: "27125" gives 27 * 1000000 + 125000 = 27125000.
bool StoredFreToHz(const QString& stored, qint64* hz) {
    const QString s = CutAtNul(stored).trimmed();
    if (s.size() < 2 || s.size() > 8) return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > '9') return false;
    *hz = s.left(2).toLongLong() * kHzPerMHz +
          s.mid(2).leftJustified(6, QLatin1Char('0')).toLongLong();
    return true;
}

QString HzToMHzText(qint64 hz) {
    // Whole MHz, a point, then the remainder padded to six digits: 27125000 gives "27.125000".
    return QStringLiteral("%1.%2").arg(hz / kHzPerMHz).arg(hz % kHzPerMHz, 6, 10, QLatin1Char('0'));
}

namespace {

QString ToneText(int idx) {
    // An index outside the tone list gives an empty field. Otherwise the tenths value is split at
    // one decimal: 885 gives "88.5".
    if (idx < 0 || idx >= kCtcssToneCount) return QString();
    const int t = CtcssToneTenths()[idx];
    return QStringLiteral("%1.%2").arg(t / 10).arg(t % 10);
}

QString CodeText(int idx) {
    // An index outside the code list gives an empty field. Otherwise the list's value is
    // zero-padded to three digits: 23 gives "023".
    if (idx < 0 || idx >= kDcsCodeCount) return QString();
    return QStringLiteral("%1").arg(DcsCodeDigits()[idx], 3, 10, QLatin1Char('0'));
}

// The format's Tone and CrossMode for a channel's squelch types and indexes.
void ToneModeOf(const ChannelRec& c, QString* tone, QString* cross) {
    // Any stored type other than CTCSS or DCS is treated as off.
    const int tx = (c.TxCdtType == kCtcss || c.TxCdtType == kDcs) ? c.TxCdtType : kOff;
    const int rx = (c.RxCdtType == kCtcss || c.RxCdtType == kDcs) ? c.RxCdtType : kOff;
    *cross = QStringLiteral("Tone->Tone");  // the format's default for rows that are not Cross
    // TSQL and DTCS need the same index in both directions. Every other pair becomes Cross, for
    // example CTCSS encode with DCS decode, or a decode tone with no encode.
    if (tx == kOff && rx == kOff) {
        *tone = QString();
    } else if (tx == kCtcss && rx == kOff) {
        *tone = QStringLiteral("Tone");
    } else if (tx == kCtcss && rx == kCtcss && c.TxCtcIdx == c.RxCtcIdx) {
        *tone = QStringLiteral("TSQL");
    } else if (tx == kDcs && rx == kDcs && c.TxDcsIdx == c.RxDcsIdx) {
        *tone = QStringLiteral("DTCS");
    } else {
        // Off maps to an empty part, so a decode-only CTCSS channel gets CrossMode "->Tone".
        const auto part = [](int type) {
            return type == kCtcss ? QStringLiteral("Tone")
                   : type == kDcs ? QStringLiteral("DTCS")
                                  : QString();
        };
        *tone = QStringLiteral("Cross");
        *cross = part(tx) + QStringLiteral("->") + part(rx);
    }
}

QByteArray CsvLine(const QStringList& fields, QChar separator) {
    QStringList out;
    for (const QString& f : fields) {
        // A field is quoted only when it holds the separator, a quote or a line break.
        if (f.contains(separator) || f.contains(QLatin1Char('"')) ||
            f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r'))) {
            QString q = f;
            // Inner quotes are doubled inside the surrounding quotes: a"b becomes "a""b".
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << f;
        }
    }
    // Every line, the header included, ends in CRLF.
    return out.join(separator).toUtf8() + "\r\n";
}

}  // namespace

CsvExport ExportChannelsCsv(const Codeplug& cp, const CsvScope& scope, int langIndex) {
    return ExportChannels(cp, scope, QLatin1Char(','), nullptr, langIndex);
}

CsvExport ExportChannels(const Codeplug& cp, const CsvScope& scope, QChar separator,
                         const QList<int>* numbers, int langIndex) {
    CsvExport result;
    result.text = CsvLine(kFormatColumns + kOwnColumns, separator);
    for (int mode = 0; mode < kModes; ++mode) {
        if (scope.mode >= 0 && scope.mode != mode) continue;
        for (int group = 1; group <= kGroups; ++group) {
            if (scope.group > 0 && scope.group != group) continue;
            QList<int> slots;
            // Slots 1..count are ordered by channel number. stable_sort keeps slot order when two
            // slots hold the same number.
            for (int s = 1; s <= cp.count(mode, group); ++s) slots << s;
            std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
                return cp.ChInfo(mode, a, group).ChNo < cp.ChInfo(mode, b, group).ChNo;
            });
            for (int s : slots) {
                const ChannelRec& c = cp.ChInfo(mode, s, group);
                // The number filter runs before rows is counted, so Location numbers only the rows
                // actually written.
                if (numbers && !numbers->contains(c.ChNo)) continue;
                qint64 hz = 0;
                // A channel whose stored frequency cannot be read gets a note and is not counted
                // in rows.
                if (!StoredFreToHz(c.RxFre.raw(), &hz)) {
                    result.notes << txt::LangPick(
                                        langIndex,
                                        "%1 group %2 channel %3: frequency '%4' cannot be "
                                        "read; left out",
                                        "%1 组 %2 信道 %3：无法读取频率 '%4'；未导出")
                                        .arg(ModeName(mode))
                                        .arg(group)
                                        .arg(c.ChNo)
                                        .arg(CutAtNul(c.RxFre.raw()));
                    continue;
                }
                // rows is incremented first, so the first written row gets Location 1.
                ++result.rows;
                QString tone, cross;
                ToneModeOf(c, &tone, &cross);
                // RepShift 1 is "+" and 2 is "-". Any other value means no shift.
                const QString duplex = c.RepShift == 1   ? QStringLiteral("+")
                                       : c.RepShift == 2 ? QStringLiteral("-")
                                                         : QString();
                // When the scope names one group, Location is the channel number. Otherwise it is
                // the running row count across modes and groups.
                const int location = scope.group > 0 ? c.ChNo : result.rows;
                // Offset, DtcsPolarity "NN", Mode "FM" and TStep "5.00" are fixed. The other
                // format columns without a channel field stay empty.
                result.text += CsvLine({QString::number(location),
                                        QString(),
                                        HzToMHzText(hz),
                                        duplex,
                                        QStringLiteral("0.000000"),
                                        tone,
                                        ToneText(c.TxCtcIdx),
                                        ToneText(c.RxCtcIdx),
                                        CodeText(c.TxDcsIdx),
                                        QStringLiteral("NN"),
                                        CodeText(c.RxDcsIdx),
                                        cross,
                                        QStringLiteral("FM"),
                                        QStringLiteral("5.00"),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString(),
                                        ModeName(mode),
                                        QString::number(group),
                                        QString::number(c.ChNo),
                                        QString::number(c.BusyOn),
                                        QString::number(c.HiCutOn),
                                        QString::number(c.RbTone),
                                        QString::number(c.PublicOn)},
                                       separator);
            }
        }
    }
    return result;
}

namespace {

QString tooManyRows(int lang) {
    return txt::LangPick(lang, "more than %1 rows; a channel list of the radio has at most %2",
                         "超过 %1 行；对讲机的信道列表最多 %2 行")
        .arg(kMaxCsvRows)
        .arg(kModes * kGroups * kSlots);
}

}  // namespace

CsvTable ParseChannelsCsv(const QByteArray& bytes, QChar separator, int lang) {
    CsvTable table;
    // Size is checked before decoding, so an oversized file is never converted.
    if (bytes.size() > kMaxCsvBytes) {
        table.error = txt::LangPick(lang, "the file is larger than %1 bytes; not a channel list",
                                    "文件大于 %1 字节；不是信道列表")
                          .arg(kMaxCsvBytes);
        return table;
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    // A leading byte-order mark is dropped so the first header name still matches.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    QList<CsvRecord> records;
    CsvRecord rec;
    QString field;
    // Counts physical lines, including line breaks inside quoted fields, so that each record's
    // line and each error message point into the file.
    int line = 1;
    bool quoted = false;      // inside a quoted field
    bool fieldDone = false;   // a quoted field was closed; only a separator may follow
    bool recordOpen = false;  // something of the current record has been read
    // Line where the open quote was found, reported when the file ends inside quotes.
    int quoteLine = 0;
    const auto endField = [&] {
        rec.fields << field;
        field.clear();
        fieldDone = false;
    };
    // A record holding one blank field, meaning an empty or all-blank line, is dropped. A line of
    // separators alone yields several fields and is kept.
    const auto endRecord = [&] {
        if (recordOpen) {
            endField();
            const bool blank = rec.fields.size() == 1 && rec.fields.first().trimmed().isEmpty();
            if (!blank) records << rec;
        }
        rec = CsvRecord{};
        recordOpen = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // The record's first character fixes the line it starts on.
        if (!recordOpen) {
            rec.line = line;
            recordOpen = true;
        }
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is a literal quote. A single quote closes the
                // field.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                    fieldDone = true;
                }
            } else {
                // A CR inside quotes is kept as it is. Only LF advances the line count.
                if (ch == QLatin1Char('\n')) ++line;
                field += ch;
            }
            continue;
        }
        if (ch == separator) {
            endField();
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // CRLF is taken as one break. A lone CR or LF also ends a record.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            // The header and at most kMaxCsvRows rows.
            if (records.size() > kMaxCsvRows + 1) {
                table.error = tooManyRows(lang);
                return table;
            }
        } else if (ch == QLatin1Char('"') && field.trimmed().isEmpty() && !fieldDone) {
            field.clear();
            quoted = true;
            quoteLine = line;
        } else if (fieldDone) {
            if (!ch.isSpace()) {
                table.error = txt::LangPick(lang, "line %1: text after a closing quote",
                                            "第 %1 行：右引号后还有文字")
                                  .arg(line);
                return table;
            }
        } else {
            field += ch;
        }
    }
    if (quoted) {
        table.error =
            txt::LangPick(lang, "line %1: quote not closed", "第 %1 行：引号未闭合").arg(quoteLine);
        return table;
    }
    // Ends the last record when the file has no final line break.
    endRecord();
    // Checked again because the final record was added after the loop.
    if (records.size() > kMaxCsvRows + 1) {
        table.error = tooManyRows(lang);
        return table;
    }

    if (records.isEmpty()) {
        table.error = txt::LangPick(lang, "the file holds no header line", "文件没有标题行");
        return table;
    }
    // The header comes off the list. The rows keep their own starting line numbers.
    const CsvRecord head = records.takeFirst();
    table.header = head.fields;
    for (QString& h : table.header) h = h.trimmed();
    table.rows = records;
    // The column test ignores case. On failure the header and rows are still filled in, next to
    // the error.
    if (!table.header.contains(QStringLiteral("Frequency"), Qt::CaseInsensitive))
        table.error = txt::LangPick(lang, "line %1: no Frequency column; not a channel list",
                                    "第 %1 行：没有 Frequency 列；不是信道列表")
                          .arg(head.line);
    return table;
}

}  // namespace zelt
