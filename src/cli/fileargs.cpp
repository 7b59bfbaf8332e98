// The checks every command makes on the files its options name before it reads anything: no
// FIFO, device, socket or folder is opened as a file (it could block the tool or be replaced),
// and no output is the same file as an input, another output or one of their channel files.
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "files/datafile.h"
#include "files/fileguard.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace zelt::cli {

namespace {

struct NamedFile {
    QString what;  // "--in", "the channel file of --in"
    QString path;
};

struct CommandFiles {
    QList<NamedFile> inputs;
    QList<NamedFile> outputs;
};

// A data file as its main file and, when its name has one, its channel file.
void addPair(QList<NamedFile>& to, const QString& what, const QString& path) {
    to << NamedFile{what, path};
    const QString channels = ChannelFileName(path);
    if (!channels.isEmpty())
        to << NamedFile{QStringLiteral("the channel file of %1").arg(what), channels};
}

void addPlain(QList<NamedFile>& to, const Options& o, const QString& option) {
    if (o.values.contains(option)) to << NamedFile{option, o.value(option)};
}

void addDataOption(QList<NamedFile>& to, const Options& o, const QString& option,
                   bool withExtension) {
    if (!o.values.contains(option)) return;
    const QString path = o.value(option);
    addPair(to, option, withExtension ? WithDataExtension(path) : path);
}

CommandFiles filesOf(const Options& o) {
    const QString& c = o.command;
    const QString in = QStringLiteral("--in"), out = QStringLiteral("--out");
    CommandFiles f;
    if (c == QLatin1String("pack")) {
        addDataOption(f.inputs, o, in, false);
        addPlain(f.outputs, o, out);
    } else if (c == QLatin1String("unpack")) {
        addPlain(f.inputs, o, in);
        addDataOption(f.outputs, o, out, true);
    } else if (c == QLatin1String("show") || c == QLatin1String("write") ||
               c == QLatin1String("export-csv") || c == QLatin1String("import-csv")) {
        addDataOption(f.inputs, o, in, false);
        addPlain(f.inputs, o, QStringLiteral("--csv"));
        if (c == QLatin1String("export-csv")) addPlain(f.outputs, o, out);
        if (c == QLatin1String("import-csv")) addDataOption(f.outputs, o, out, false);
    } else if (c == QLatin1String("diff")) {
        for (int i = 0; i < o.positionals.size(); ++i)
            addPair(f.inputs,
                    i == 0 ? QStringLiteral("the first file") : QStringLiteral("the second file"),
                    o.positionals.at(i));
    } else if (c == QLatin1String("compare")) {
        addDataOption(f.inputs, o, in, false);
    } else if (c == QLatin1String("print")) {
        addDataOption(f.inputs, o, in, false);
        addPlain(f.outputs, o, out);
    } else if (c == QLatin1String("write-image")) {
        addPlain(f.inputs, o, in);
    } else if (c == QLatin1String("sim")) {
        addPlain(f.inputs, o, QStringLiteral("--image"));
    } else if (c == QLatin1String("read")) {
        addDataOption(f.outputs, o, out, true);
        addPlain(f.outputs, o, QStringLiteral("--image"));
    }
    // The trace is appended to: an output like the others.
    addPlain(f.outputs, o, QStringLiteral("--trace"));
    return f;
}

int refuse(const QString& reason) {
    PrintText(stderr, QStringLiteral("zelt-cli: %1\n").arg(reason));
    return kExitUsage;
}

}  // namespace

int CheckFileOptions(const Options& o, const Install& install) {
    // The version table is read by every command: a FIFO there would block start-up.
    const QString versionIni = QDir(install.root).filePath(QStringLiteral("Version.ini"));
    const FileKind iniKind = KindOf(versionIni);
    if (IsSpecialKind(iniKind))
        return refuse(
            QStringLiteral("%1 is %2, not a version table").arg(versionIni, KindText(iniKind)));

    const CommandFiles files = filesOf(o);
    for (const NamedFile& f : files.inputs) {
        const FileKind kind = KindOf(f.path);
        if (IsSpecialKind(kind))
            return refuse(QStringLiteral("%1 (%2) is %3; only a plain file is read")
                              .arg(f.what, f.path, KindText(kind)));
    }
    QList<NamedFile> seen = files.inputs;
    for (const NamedFile& f : files.outputs) {
        const FileKind kind = KindOf(f.path);
        if (IsSpecialKind(kind))
            return refuse(QStringLiteral("%1 (%2) is %3; only a plain file is written")
                              .arg(f.what, f.path, KindText(kind)));
        QString link;
        if (FollowsPlantedLink(f.path, &link))
            return refuse(QStringLiteral("%1 (%2): %3").arg(f.what, f.path, PlantedLinkText(link)));
        for (const NamedFile& other : seen) {
            if (SameFile(f.path, other.path))
                return refuse(QStringLiteral("%1 and %2 name the same file (%3); an output never "
                                             "replaces an input or another output")
                                  .arg(f.what, other.what, f.path));
        }
        seen << f;
    }
    return kExitOk;
}

}  // namespace zelt::cli
