// The support bundle: one zip file with what whoever helps a user asks for. Its files:
//
//   README.txt                 what the bundle holds (the dialog's list), English and Chinese
//   about.txt                  the program's version and build, the Qt version, the system
//   settings.txt               the port settings and the language
//   ports.txt                  the serial ports with their descriptions; the configured port,
//                              whether it opens, and the port doctor's finding when it does not
//   log/zelt.log, zelt.1.log   the program's log (base/log.h)
//   traces/<name>.txt          the kept traces of the last transfers (link/tracestore.h)
//   document/<name>.dat, .fre  only when ticked: the open document as it is now
//   backup/<name>.bin, .sha256 only when ticked: the newest backup of the radio's memory
//
// Only the program's own folders are read (the log, trace and backup folders), and there only
// the files that follow the program's names; links are never followed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelt {

struct AppState;
class LinkPort;

struct BundleFile {
    QString name;  // the path inside the zip, "/" between folders
    QByteArray bytes;
};

struct SupportBundleOptions {
    bool document = false;  // the open document
    bool backup = false;    // the newest backup
};

// Where the bundle's parts come from; empty folders: the program's own (LogFolder(),
// TraceStore::DefaultFolder(), BackupStore::DefaultFolder()).
struct SupportSources {
    QString logFolder;
    QString traceFolder;
    QString backupFolder;
    // The port the configured port is tried on; null: a serial port through app.portLister.
    LinkPort* port = nullptr;
};

// The items the bundle holds, one line each, as the dialog and README.txt list them: the
// optional ones only when chosen.
QStringList SupportBundleItems(const SupportBundleOptions& options, int langIndex);

// The bundle's files in order. Tries to open the configured port (and closes it again).
QList<BundleFile> BuildSupportBundle(const AppState& app, const SupportBundleOptions& options,
                                     const SupportSources& sources = {});

// Makes the zip of contents[i] named names[i]; false when it cannot, with the reason in
// *error (zip/zipfile.h's MakeZip, or the zip module's).
using ZipMaker = std::function<bool(const QStringList& names, const QList<QByteArray>& contents,
                                    QByteArray* zip, QString* error)>;

// Builds the bundle, zips it with makeZip and writes it to path all at once: on failure
// (reason in *error) an existing file there is left as it was.
bool SaveSupportBundle(const AppState& app, const SupportBundleOptions& options,
                       const QString& path, const ZipMaker& makeZip, QString* error,
                       const SupportSources& sources = {});

}  // namespace zelt
