// The document commands: start-up defaults, initial files, channel frequencies, loading and
// saving the data file pair, and the caption. Each changes the document of the application and
// announces the change through its notifier; messages go through its prompter.
#pragma once

#include <QString>

namespace zelt {

struct AppState;
class Document;

// The whole start-up initialisation: document state, built-in defaults, LoadNewInit,
// CopyToFileBuf.
void InitAllDefaults(AppState& app);
// Appends channel 1 at DefaultGroupFre(group); announces the group's new channel list.
void AddDefaultChannel(AppState& app, int mode, int group);
// Load the initial files of the program folder for the document's band (files/initfile.h names
// them).
void LoadNewInit(AppState& app);
void LoadFactoryInit(AppState& app);
// Loads an initial file (see files/initfile.h) and, when it was taken, sets the caption.
bool LoadInitFile(AppState& app, const QString& path);

// Stores FixWorkCh and announces the work channels.
void UpdateWorkCh(AppState& app, int mode, int group);
// Applies a frequency typed for channel chNo of the current group ("" clears the channel): the
// range check and its warning, the change, then the work channels (when channels were added or
// removed) and the channel's row are announced. A rejected entry (out of range, not a number) is
// warned about and changes nothing.
void SetChFre(AppState& app, int chNo, const QString& entered);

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
// Announces the main window caption.
void SetDocCaption(AppState& app, const QString& prefix);

}  // namespace zelt
