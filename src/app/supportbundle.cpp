/*
 * Gathers the support bundle's files in memory and zips them. BuildSupportBundle makes the text
 * files first (readme, about, settings, ports), then adds the log and trace files and, when asked,
 * the document and a backup. SaveSupportBundle flattens that list for the zip maker and writes the
 * result in one step. Folders left empty fall back to the program's defaults, and only plain files
 * lying directly in a folder are read.
 */
#include "app/supportbundle.h"

#include "app/appstate.h"
#include "app/linkhost.h"
#include "app/port_texts.h"
#include "app/support_texts.h"
#include "base/log.h"
#include "files/backups.h"
#include "files/datafile.h"
#include "files/safewrite.h"
#include "link/portdoctor.h"
#include "link/serialport.h"
#include "link/tracestore.h"
#include "zelt_version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace zelt {

namespace {

constexpr int kEnglish = 1;
constexpr int kChinese = 2;

QByteArray Lines(const QStringList& lines) {
    // Joins with newlines and adds one more at the end, so {"a","b"} gives "a\nb\n" and an empty
    // list gives a single "\n".
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// The bytes of a plain file inside folder; false for a link, a folder or a file elsewhere.
bool ReadOwnFile(const QString& folder, const QString& path, QByteArray* bytes) {
    const QFileInfo info(path);
    // Links are refused before any paths are compared, so a link inside the folder that points
    // elsewhere is never read.
    if (info.isSymLink() || !info.isFile()) return false;
    // The file's folder must resolve to the given folder itself: a file in a subfolder, or a
    // folder that does not exist (empty canonical path), is refused.
    const QString own = QFileInfo(folder).canonicalFilePath();
    if (own.isEmpty() || info.canonicalPath() != own) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *bytes = file.readAll();
    return true;
}

// Adds each own file among paths under "<prefix>/<its name>".
void AddOwnFiles(QList<BundleFile>& out, const QString& folder, const QStringList& paths,
                 const QString& prefix) {
    for (const QString& path : paths) {
        QByteArray bytes;
        // A file that fails ReadOwnFile is left out without any note, so the bundle holds only
        // what was actually read.
        if (ReadOwnFile(folder, path, &bytes))
            out.append({prefix + QLatin1Char('/') + QFileInfo(path).fileName(), bytes});
    }
}

// Names the compiler from its predefined macros, testing clang before GCC because clang also
// defines __GNUC__.
QString Compiler() {
#if defined(__clang__)
    return QStringLiteral("clang ") + QLatin1String(__clang_version__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC ") + QLatin1String(__VERSION__);
#elif defined(_MSC_VER)
    return QStringLiteral("MSVC %1").arg(_MSC_VER);
#else
    return QStringLiteral("unknown");
#endif
}

QByteArray AboutText() {
    return Lines({
        QStringLiteral("Program: ZELT Programmer %1").arg(QLatin1String(kProgramVersion)),
        QStringLiteral("Build: %1, %2").arg(Compiler(), QSysInfo::buildAbi()),
        QStringLiteral("Qt: %1 (built with %2)")
            .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR)),
        QStringLiteral("System: %1").arg(QSysInfo::prettyProductName()),
        QStringLiteral("Kernel: %1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()),
        QStringLiteral("Processor: %1").arg(QSysInfo::currentCpuArchitecture()),
    });
}

QByteArray SettingsText(const AppState& app) {
    return Lines({
        QStringLiteral("Port number: %1").arg(app.ComPort),
        QStringLiteral("Device path: %1").arg(app.PortPath),
        QStringLiteral("Saved cable: %1").arg(app.PortStableId),
        QStringLiteral("Language: %1")
            .arg(app.LangIndex == kChinese ? QStringLiteral("Chinese") : QStringLiteral("English")),
        QStringLiteral("Settings file: %1").arg(app.SettingsFilePath()),
    });
}

QByteArray PortsText(const AppState& app, LinkPort* givenPort) {
    const SystemPortLister system;
    // A lister set in the state takes precedence; otherwise a system lister local to this call
    // lists the ports.
    const PortLister& lister = app.portLister ? *app.portLister : system;
    QStringList lines{QStringLiteral("Serial ports:")};
    const QList<SerialPortEntry> ports = lister.ports();
    if (ports.isEmpty()) lines << QStringLiteral("    (none)");
    for (const SerialPortEntry& e : ports) {
        lines << QStringLiteral("    %1  %2  %3%4%5")
                     .arg(e.text, e.systemLocation, e.description,
                          e.stableId.isEmpty() ? QString() : QStringLiteral("  id ") + e.stableId,
                          e.noUart ? QStringLiteral("  (no UART)") : QString());
    }
    int number = 0;
    // ConfiguredPortPath fills number and returns the device path, which may be empty; the line
    // then shows only COM<number>.
    const QString path = ConfiguredPortPath(app, &number);
    lines << QString()
          << QStringLiteral("Configured port: COM%1%2")
                 .arg(number)
                 .arg(path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(path));
    std::unique_ptr<LinkPort> own;
    LinkPort* port = givenPort;
    // Without a given port, a serial port is made here and owned by own, so it is freed when this
    // function returns.
    if (!port) {
        own = std::make_unique<SerialLinkPort>(app.portLister);
        port = own.get();
    }
    if (port->open(number, path)) {
        port->close();
        lines << QStringLiteral("It opens.");
    } else {
        HostSystemFacts host;
        const SystemFacts& facts = app.systemFacts ? *app.systemFacts : host;
        // The device the port last tried is reported when it names one, else the configured path;
        // the advice is always in English, like the rest of ports.txt.
        const QString device = port->lastDevice().isEmpty() ? path : port->lastDevice();
        lines << QStringLiteral("It cannot be opened (%1).").arg(device)
              << txt::ports::Advice(DiagnosePort(device, facts), kEnglish);
    }
    return Lines(lines);
}

// The open document as the data file pair would be saved now, named as the document.
void AddDocument(QList<BundleFile>& out, const AppState& app) {
    // An untitled document, or one whose file name has no base name, goes in as "untitled".
    QString name = QFileInfo(app.doc.DocFileName).completeBaseName();
    if (name.isEmpty() || app.doc.DocUntitled != 0) name = QStringLiteral("untitled");
    QTemporaryDir scratch;
    const QString main = QDir(scratch.path()).filePath(name + QStringLiteral(".dat"));
    // CopyToFileBuf runs on a local copy, so the const document passed in is left as it is.
    Codeplug staged = app.doc.cp;
    staged.CopyToFileBuf();
    // When the scratch folder or the write fails, no document file is added; QTemporaryDir removes
    // its folder when scratch goes out of scope.
    if (!scratch.isValid() || !WriteDataFilePair(main, staged)) return;
    // Both files of the pair are read back from the scratch folder: the main file, and the channel
    // file that ChannelFileName derives from it.
    for (const QString& path : {main, ChannelFileName(main)}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            out.append({QStringLiteral("document/") + QFileInfo(path).fileName(), file.readAll()});
    }
}

void AddNewestBackup(QList<BundleFile>& out, const QString& folder) {
    // Only the first entry of the list is taken, together with its checksum file, and both must
    // still pass the own-file check.
    const QList<BackupEntry> backups = BackupStore(folder).list();
    if (backups.isEmpty()) return;
    const QString path = backups.first().path;
    AddOwnFiles(out, folder, {path, BackupStore::ChecksumPath(path)}, QStringLiteral("backup"));
}

QString OrDefault(const QString& folder, QString (*fallback)()) {
    return folder.isEmpty() ? fallback() : folder;
}

}  // namespace

QStringList SupportBundleItems(const SupportBundleOptions& options, int langIndex) {
    QStringList items = txt::support::FixedItems(langIndex);
    if (options.document) items << txt::support::DocumentItem(langIndex);
    if (options.backup) items << txt::support::BackupItem(langIndex);
    return items;
}

QList<BundleFile> BuildSupportBundle(const AppState& app, const SupportBundleOptions& options,
                                     const SupportSources& sources) {
    QStringList readme;
    // README.txt carries the same list twice, English first and then Chinese, with each block
    // ending in an empty line.
    for (const int lang : {kEnglish, kChinese}) {
        readme << txt::support::Intro(lang);
        for (const QString& item : SupportBundleItems(options, lang))
            readme << QStringLiteral("  - ") + item;
        readme << txt::support::NothingElse(lang) << QString();
    }
    QList<BundleFile> files{
        {QStringLiteral("README.txt"), Lines(readme)},
        {QStringLiteral("about.txt"), AboutText()},
        {QStringLiteral("settings.txt"), SettingsText(app)},
        {QStringLiteral("ports.txt"), PortsText(app, sources.port)},
    };
    const QString logFolder = OrDefault(sources.logFolder, &LogFolder);
    QStringList logs = RotatingLogFile(logFolder).files();
    std::reverse(logs.begin(), logs.end());  // oldest first, so the zip reads in order
    AddOwnFiles(files, logFolder, logs, QStringLiteral("log"));
    const QString traceFolder = OrDefault(sources.traceFolder, &TraceStore::DefaultFolder);
    QStringList traces = TraceStore(traceFolder).list();
    std::reverse(traces.begin(), traces.end());
    AddOwnFiles(files, traceFolder, traces, QStringLiteral("traces"));
    if (options.document) AddDocument(files, app);
    if (options.backup)
        AddNewestBackup(files, OrDefault(sources.backupFolder, &BackupStore::DefaultFolder));
    return files;
}

bool SaveSupportBundle(const AppState& app, const SupportBundleOptions& options,
                       const QString& path, const ZipMaker& makeZip, QString* error,
                       const SupportSources& sources) {
    QStringList names;
    QList<QByteArray> contents;
    // The bundle is flattened into two parallel lists, names[i] with contents[i], which is the
    // shape the zip maker takes.
    for (const BundleFile& f : BuildSupportBundle(app, options, sources)) {
        names << f.name;
        contents << f.bytes;
    }
    QByteArray zip;
    QString why;
    // The write is attempted only when zipping succeeded; either failure leaves its reason in why.
    const bool made = makeZip(names, contents, &zip, &why) && WriteFileSafely(path, zip, &why);
    if (made)
        qCInfo(lcFiles).noquote() << "support bundle saved:" << QFileInfo(path).fileName();
    else
        qCWarning(lcFiles).noquote() << "support bundle not saved:" << why;
    // The reason goes to *error only on failure, and only when the caller gave a place to put it.
    if (!made && error) *error = why;
    return made;
}

}  // namespace zelt
