// The document commands: start-up defaults, initial files, channel frequencies, loading and
// saving the data file pair, and the caption. Each changes the document and announces the
// change through the document's notifier; messages go through the prompter. A command takes
// only what it uses: the document, a Messenger or the language, the program folder; those that
// also need the version table, the clock or another program take the application.
#pragma once

#include <QString>

namespace zelt {

struct AppState;
class Document;
struct Messenger;

// The whole start-up initialisation: document state, built-in defaults, LoadNewInit,
// CopyToFileBuf.
void InitAllDefaults(AppState& app);
// Appends channel 1 at DefaultGroupFre(group); announces the group's new channel list.
void AddDefaultChannel(Document& doc, int mode, int group);
// Load the initial files of programDir for the document's band (files/initfile.h names them);
// the caption's label is in language langIndex.
void LoadNewInit(Document& doc, const QString& programDir, int langIndex);
void LoadFactoryInit(Document& doc, const QString& programDir, int langIndex);
// Loads an initial file (see files/initfile.h) and, when it was taken, sets the caption (its
// label in language langIndex) and announces the new document.
bool LoadInitFile(Document& doc, const QString& path, int langIndex);

// Stores FixWorkCh and announces the work channels.
void UpdateWorkCh(Document& doc, int mode, int group);
// Applies a frequency typed for channel chNo of the current group ("" clears the channel): the
// range check and its warning, the change, then the work channels (when channels were added or
// removed) and the channel's row are announced. A rejected entry (out of range, not a number) is
// warned about through user and changes nothing.
void SetChFre(Document& doc, const Messenger& user, int chNo, const QString& entered);

// WriteDocFiles: CopyToFileBuf, then both files (through SafeWriter, under the pair's lock) to
// DocFileName; on success DocUntitled 0 and the caption. On failure (no lock within 5 s, a
// name without a three-character extension, a full disk) "file error." and nothing else
// changes: the old files stay whole and the document stays modified.
bool WriteDocFiles(AppState& app);
// ReadDocFiles: checks and reads both files of DocFileName into the codeplug. True when the
// document was loaded (the caller then shows the channel window); on every refusal the user
// has been told and the codeplug and its buffers are unchanged.
bool ReadDocFiles(AppState& app);

// prefix + "[" + BandRangeText + "][" + "File Name" label + ":" + FileNameOf(DocFileName) + "]",
// the label in language langIndex.
QString DocCaption(const Document& doc, int langIndex, const QString& prefix);
// Announces the main window caption, its label in language langIndex.
void SetDocCaption(Document& doc, int langIndex, const QString& prefix);

}  // namespace zelt
