// Command table, command-line parsing, usage text and dispatch.
#include "app/doccommands.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"

#include "app/appstate.h"
#include "app/startup.h"
#include "files/datafile.h"
#include "files/fileguard.h"
#include "files/safewrite.h"
#include "zelt_version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdio>

namespace zelt::cli {

namespace {

// Every command accepts this option in addition to its own. ParseArgs lets it through and Run uses
// its value to find the installation.
const QString kInstallRoot = QStringLiteral("--install-root");

void printErr(const QString& text) {
    PrintText(stderr, text);
}

}  // namespace

// Built once, on the first call. ParseArgs hands out pointers into this list, and they stay valid
// because the static list is never changed. The entries fill name, synopsis, required, optional,
// flags and run in that order. Only diff also sets positionals, to 2.
const QList<Command>& Commands() {
    static const QList<Command> commands = {
        {QStringLiteral("pack"),
         QStringLiteral("--in FILE.dat --out IMAGE.bin"),
         {QStringLiteral("--in"), QStringLiteral("--out")},
         {},
         {},
         CmdPack},
        {QStringLiteral("unpack"),
         QStringLiteral("--in IMAGE.bin --out FILE.dat"),
         {QStringLiteral("--in"), QStringLiteral("--out")},
         {},
         {},
         CmdUnpack},
        {QStringLiteral("show"),
         QStringLiteral("--in FILE.dat"),
         {QStringLiteral("--in")},
         {},
         {},
         CmdShow},
        {QStringLiteral("make-init"),
         QStringLiteral("--dir DIR"),
         {QStringLiteral("--dir")},
         {},
         {},
         CmdMakeInit},
#ifdef ZELT_HAVE_RADIOSIM  // the virtual radio needs pseudo-terminals
        {QStringLiteral("sim"),
         QStringLiteral("[--model TEXT] [--version TEXT] [--flags N] [--image FILE] [--paced]"),
         {},
         {QStringLiteral("--model"), QStringLiteral("--version"), QStringLiteral("--flags"),
          QStringLiteral("--image")},
         {QStringLiteral("--paced")},
         CmdSim},
#endif
        {QStringLiteral("read"),
         QStringLiteral("--port DEVICE --out FILE.dat [--image IMAGE.bin] [--retries N] "
                        "[--trace FILE]"),
         {QStringLiteral("--port"), QStringLiteral("--out")},
         {QStringLiteral("--retries"), QStringLiteral("--image"), QStringLiteral("--trace")},
         {},
         CmdRead},
        {QStringLiteral("write"),
         QStringLiteral("--port DEVICE --in FILE.dat [--retries N] [--verify] [--trace FILE]"),
         {QStringLiteral("--port"), QStringLiteral("--in")},
         {QStringLiteral("--retries"), QStringLiteral("--trace")},
         {QStringLiteral("--verify")},
         CmdWrite},
        {QStringLiteral("export-csv"),
         QStringLiteral("--in FILE.dat --out CHANNELS.csv [--mode cb|hf] [--group N]"),
         {QStringLiteral("--in"), QStringLiteral("--out")},
         {QStringLiteral("--mode"), QStringLiteral("--group")},
         {},
         CmdExportCsv},
        {QStringLiteral("import-csv"),
         QStringLiteral(
             "--in FILE.dat --csv CHANNELS.csv --out NEW.dat [--mode cb|hf] [--group N]"),
         {QStringLiteral("--in"), QStringLiteral("--csv"), QStringLiteral("--out")},
         {QStringLiteral("--mode"), QStringLiteral("--group")},
         {},
         CmdImportCsv},
        {QStringLiteral("diff"), QStringLiteral("A.dat B.dat"), {}, {}, {}, CmdDiff, 2},
        {QStringLiteral("compare"),
         QStringLiteral("--port DEVICE --in FILE.dat [--retries N] [--trace FILE]"),
         {QStringLiteral("--port"), QStringLiteral("--in")},
         {QStringLiteral("--retries"), QStringLiteral("--trace")},
         {},
         CmdCompare},
        {QStringLiteral("write-image"),
         QStringLiteral("--port DEVICE --in IMAGE.bin [--retries N] [--verify] [--force] "
                        "[--trace FILE]"),
         {QStringLiteral("--port"), QStringLiteral("--in")},
         {QStringLiteral("--retries"), QStringLiteral("--trace")},
         {QStringLiteral("--verify"), QStringLiteral("--force")},
         CmdWriteImage},
        {QStringLiteral("probe"),
         QStringLiteral("--port DEVICE [--retries N] [--trace FILE]"),
         {QStringLiteral("--port")},
         {QStringLiteral("--retries"), QStringLiteral("--trace")},
         {},
         CmdProbe},
        {QStringLiteral("ports"), QString(), {}, {}, {}, CmdPorts},
        {QStringLiteral("support"),
         QStringLiteral("--out FILE.zip [--in FILE.dat] [--backup] [--port DEVICE]"),
         {QStringLiteral("--out")},
         {QStringLiteral("--in"), QStringLiteral("--port")},
         {QStringLiteral("--backup")},
         CmdSupport},
#ifdef ZELT_HAVE_PRINT  // drawing the pages needs Qt's GUI module
        {QStringLiteral("print"),
         QStringLiteral("--in FILE.dat --out FILE.pdf [--mode cb|hf] [--group N] [--lang en|zh] "
                        "[--page a4|letter]"),
         {QStringLiteral("--in"), QStringLiteral("--out")},
         {QStringLiteral("--mode"), QStringLiteral("--group"), QStringLiteral("--lang"),
          QStringLiteral("--page")},
         {},
         CmdPrint},
#endif
    };
    return commands;
}

QString UsageText() {
    QString t = QStringLiteral(
        "usage: zelt-cli COMMAND [OPTIONS]\n"
        "       zelt-cli --help | --version\n\ncommands:\n");
    for (const Command& c : Commands()) {
        // The name is padded to 10 columns, so pack gives "  pack       --in FILE.dat --out
        // IMAGE.bin". For ports the empty synopsis leaves trailing spaces, which the next line
        // removes.
        QString line = QStringLiteral("  %1 %2").arg(c.name.leftJustified(10), c.synopsis);
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);  // a command without options
        t += line + QLatin1Char('\n');
    }
    t += QStringLiteral(
        "\nevery command also takes --install-root DIR (the folder holding Version.ini;\n"
        "default: the parent of the program's folder). Options may come in any order.\n"
        "read and write answer \"Check Connection. Retry or Cancel?\" with Retry (or OK) up to\n"
        "--retries N times (default 0), then with Cancel; the confirmations with OK, and the\n"
        "question to start another program version with No. A failed read or write ends with\n"
        "\"Read failed.\" or \"Write failed.\". A data file name without a three-character\n"
        "extension gets \".dat\" added; its channel file (\".fre\") lies beside it.\n"
        "import-csv prints \"N channels imported, M skipped\" and the reason for each skipped\n"
        "row; it writes --out only when a row was imported. diff prints one line per\n"
        "difference.\n"
        "compare reads the radio (no confirmation; --retries as for read) and prints one line\n"
        "per difference between FILE.dat and the radio, the file's value first, or\n"
        "\"No differences.\"; a backup is kept as after a read.\n"
        "after every successful read the radio's image is also kept as a backup in the per-user\n"
        "data folder (ZELT/backups/YYYYMMDD-HHMMSS-MODEL.bin with its .sha256, the newest\n"
        "50). write-image refuses an image whose checksum beside it fails or whose values the\n"
        "radio's lists cannot hold, and names the first few; --force writes it anyway.\n"
        "--verify reads the radio back after the write and compares what was sent; when the\n"
        "read-back is cancelled (\"Check Connection\" answered Cancel) the radio was not checked\n"
        "(exit 4).\n"
        "ports lists the serial devices (USB first): the port, its stable identity, what it is,\n"
        "and \"in use\" when another program holds it.\n"
        "--trace FILE appends every frame (> sent, < received) and time-out to FILE.\n"
        "an output that is the same file as an input (or its channel file), and a FIFO,\n"
        "device or folder named as a file, are refused before anything is read (exit 2).\n"
        "exit status: 0 done, 1 failed, 2 usage error; diff: 0 equal, 1 different, 2 usage\n"
        "or file error; compare: the same, and 3 when the radio could not be read; write and\n"
        "write-image --verify: 4 written but not checked.\n");
    return t;
}

// Returns kExitUsage so that a caller can return this call's result directly.
int UsageError(const QString& reason) {
    printErr(QStringLiteral("zelt-cli: %1\n\n%2").arg(reason, UsageText()));
    return kExitUsage;
}

// args[0] is the program and args[1] the command word; options start at index 2.
bool ParseArgs(const QStringList& args, Options* out, const Command** command, QString* error) {
    *command = nullptr;
    if (args.size() < 2) {
        *error = QStringLiteral("no command given");
        return false;
    }
    out->command = args.at(1);
    for (const Command& c : Commands())
        if (c.name == out->command) *command = &c;
    if (!*command) {
        *error = QStringLiteral("unknown command '%1'").arg(out->command);
        return false;
    }
    const Command& c = **command;
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A word without "--" counts as a positional only while the command still needs one. After
        // that it falls through and is refused as an unknown option: a third file for diff gives
        // "diff does not take 'x'".
        if (!a.startsWith(QLatin1String("--")) && out->positionals.size() < c.positionals) {
            out->positionals << a;
            continue;
        }
        // Flags take no value and go into a set, so repeating a flag is harmless.
        if (c.flags.contains(a)) {
            out->flags.insert(a);
            continue;
        }
        if (a != kInstallRoot && !c.required.contains(a) && !c.optional.contains(a)) {
            *error = QStringLiteral("%1 does not take '%2'").arg(c.name, a);
            return false;
        }
        // A value option may appear only once. A repeat is an error; the last value does not win.
        if (out->values.contains(a)) {
            *error = QStringLiteral("%1 given twice").arg(a);
            return false;
        }
        // The value is whatever word comes next, even if it starts with "--", so "--out --in"
        // takes "--in" as the file name. Only an empty word or the end of the list is refused.
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
            *error = QStringLiteral("%1 needs a value").arg(a);
            return false;
        }
        // The pre-increment consumes the value, so the loop moves on to the word after it.
        out->values.insert(a, args.at(++i));
    }
    // Checked after the loop, so positionals may sit anywhere among the options.
    if (out->positionals.size() < c.positionals) {
        *error = QStringLiteral("%1 needs %2 file names").arg(c.name).arg(c.positionals);
        return false;
    }
    // Optional options were only checked for being allowed; only the required ones must be
    // present.
    for (const QString& r : c.required) {
        if (!out->values.contains(r)) {
            *error = QStringLiteral("%1 needs %2").arg(c.name, r);
            return false;
        }
    }
    return true;
}

bool IntOption(const Options& o, const QString& name, int lo, int hi, int* value) {
    // An absent option counts as success and leaves *value untouched, so the caller's default
    // stands.
    if (!o.values.contains(name)) return true;
    bool ok = false;
    // The C locale reads plain decimal the same way on every machine, whatever the user's locale.
    const int v = QLocale::c().toInt(o.value(name), &ok);
    int parsed = v;
    // This runs only when the decimal parse fails. Base 0 accepts a 0x prefix, so "0x10" gives 16.
    if (!ok) parsed = o.value(name).toInt(&ok, 0);  // 0x.. hexadecimal
    // Both bounds are inclusive. On any failure *value is left unchanged.
    if (!ok || parsed < lo || parsed > hi) return false;
    *value = parsed;
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    return WriteFileSafely(path, bytes);
}

// app keeps a pointer to this object's own prompter, so every box the core raises is answered by
// the command-line rules with the given retry allowance.
Session::Session(const Install& install, int retries) : prompter(retries) {
    app.prompter = &prompter;
    InitStartUpState(app, install.programDir, /*withSettingsFile=*/false);
}

bool Session::openDocument(const QString& path) {
    // The file name must be set first, because ReadDocFiles loads the document named in app.doc.
    app.doc.DocFileName = path;
    return ReadDocFiles(app);
}

bool ReadImageFile(const QString& path, RadioImage& image) {
    // Checked before opening, so a FIFO or device named as the image is never read.
    if (IsSpecialFile(path)) return false;
    QFile f(path);
    QByteArray bytes;
    // Reading one byte more than kImageSize tells a longer file from an exact one. A 16385-byte
    // file reads 16385 bytes and fails the check below. A shorter file or one that cannot be
    // opened (0 bytes) fails it too.
    if (f.open(QIODevice::ReadOnly)) bytes = f.read(kImageSize + 1);
    if (bytes.size() != kImageSize) return false;
    // Reached only with exactly kImageSize bytes, which are copied from the start of image.
    std::copy(bytes.cbegin(), bytes.cend(), image.begin());
    return true;
}

int Run(const QStringList& args, const QString& programDir) {
    // Help and version are recognised only as the sole argument. "zelt-cli read --help" goes to
    // ParseArgs and fails as an unknown option of read.
    if (args.size() == 2 &&
        (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("help"))) {
        // Asked-for help goes to stdout with status 0, whereas UsageError prints the same text to
        // stderr.
        std::fputs(UsageText().toLocal8Bit().constData(), stdout);
        return kExitOk;
    }
    if (args.size() == 2 &&
        (args.at(1) == QLatin1String("--version") || args.at(1) == QLatin1String("-v"))) {
        std::printf("zelt-cli %s\n", kProgramVersion);
        return kExitOk;
    }
    Options options;
    const Command* command = nullptr;
    QString error;
    if (!ParseArgs(args, &options, &command, &error)) return UsageError(error);

    Install install;
    if (options.values.contains(kInstallRoot)) {
        const QFileInfo root(options.value(kInstallRoot));
        // A root that is not an existing folder is a usage error, reported before any file options
        // are checked.
        if (!root.isDir())
            return UsageError(QStringLiteral("%1: no such folder: %2")
                                  .arg(kInstallRoot, options.value(kInstallRoot)));
        install.root = root.absoluteFilePath();
        // The program folder of this version inside that installation.
        install.programDir = QDir(install.root).filePath(QStringLiteral("V100"));
    } else {
        // Without --install-root, the executable's folder is the program folder and its parent is
        // the root: /opt/zelt/V100 gives the root /opt/zelt.
        install.programDir = QDir::cleanPath(programDir);
        install.root = QFileInfo(install.programDir).path();
    }
    // File options are checked before the handler runs, so a refused output is never opened.
    const int filesOk = CheckFileOptions(options, install);
    if (filesOk != kExitOk) return filesOk;
    const int status = command->run(options, install);
    // A trace failure turns only a success into kExitFailure; any other status from the handler is
    // kept.
    return status == kExitOk && TraceWriteFailed() ? kExitFailure : status;
}

}  // namespace zelt::cli
