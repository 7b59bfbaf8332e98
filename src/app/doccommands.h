// The document's file commands: start-up defaults, initial files, loading and saving the data
// file pair, the caption and the view state (edits are commands: app/commands/editcommands.h).
// Each changes the document and announces the change through the document's notifier; messages
// go through the prompter. A command takes only what it uses: the document, a Messenger or the
// language, the program folder; those that also need the version table, the clock or another
// program take the application.
#pragma once

#include "model/channelref.h"

#include <QString>

namespace zelt {

struct AppState;
class Document;
struct Messenger;

// The whole start-up initialisation: document state, built-in defaults, LoadNewInit,
// CopyToFileBuf.
void InitAllDefaults(AppState& app);
// Load the initial files of programDir for the document's band (files/initfile.h names them);
// the caption's label is in language langIndex.
void LoadNewInit(Document& doc, const QString& programDir, int langIndex);
void LoadFactoryInit(Document& doc, const QString& programDir, int langIndex);
// Loads an initial file (see files/initfile.h) and, when it was taken, sets the caption (its
// label in language langIndex) and announces the new document.
bool LoadInitFile(Document& doc, const QString& path, int langIndex);

// Where the channel window stands: the mode's shown group and the group's current row. This is
// view state, saved with the data but no edit: nothing is announced and nothing is undone.
void SetShownGroup(Document& doc, int mode, int group);
void SetShownChannel(Document& doc, const ChannelRef& ch);
// A work channel the group does not hold (damaged data) replaced by the channel the window
// shows instead. A repair, not an edit: nothing is announced and nothing is undone.
void RepairWorkChannel(Document& doc, int mode, int group, int chNo);
// A work mode outside CB and HF (damaged data) replaced by the mode the window shows.
void RepairWorkMode(Document& doc, int mode);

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
