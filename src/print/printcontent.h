// What a printout holds: the channel cards of the groups in use, the option features, the
// roger-beep tones and the weather channels, as blocks of texts in the interface's language.
// The texts are the ones the editor windows show for the same values.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

class Codeplug;

struct PrintCell {
    QString text;
    bool dim = false;  // a value the radio does not use (a channel on the public settings)
};

// One block of the printout: a heading, a few lines of notes and a table. A block stays on one
// page unless it is taller than a page.
struct PrintBlock {
    QString section;       // heading of a new part of the printout, above the title
    QString title;         // the block's own heading; may be empty
    QStringList notes;     // lines below the title
    QStringList headers;   // column titles; empty for a block without a table
    QList<double> widths;  // relative column widths, one per header
    QList<QList<PrintCell>> rows;
    bool newPage = false;  // starts on a page of its own
    int channelMode = -1;  // a channel card: its work mode and group; -1 for other blocks
    int channelGroup = 0;
};

struct PrintDocument {
    int langIndex = 1;
    QString headerLeft;   // "File Name: new.dat"
    QString headerRight;  // the print date
    QList<PrintBlock> blocks;
};

// Which channel cards are printed: mode -1 both, group 0 every group in use. A printout limited
// to a mode or a group holds those cards only.
struct PrintScope {
    int mode = -1;
    int group = 0;
    bool wholeCodeplug() const { return mode < 0 && group == 0; }
};

// The printout of a codeplug. fileName is the document's name; date the print date's text.
PrintDocument BuildPrintDocument(const Codeplug& cp, int langIndex, const QString& fileName,
                                 const QString& date, PrintScope scope = {});

// The channel cards alone, in mode and group order, for groups that hold channels.
QList<PrintBlock> ChannelCards(const Codeplug& cp, int langIndex, PrintScope scope = {});

// Squelch in words: "Off", "CTCSS 88.5", "DCS 023N". A type or an index outside its list reads
// as the list's first entry, as the channel window shows it.
QString SquelchWords(int type, int ctcIdx, int dcsIdx);

// "Page 2 of 5" in the language.
QString PageOfText(int page, int pages, int langIndex);
// The mark after the title of a block's later parts: "(continued)".
QString ContinuedText(int langIndex);

}  // namespace zelt
