// zelt-cli: the data-file, image and radio commands of the programming tool without windows.
//
//   zelt-cli COMMAND [OPTIONS]      options in any order after the command word
//
// Exit status: 0 done, 1 the command failed (the reason on stderr, nothing written to --out),
// 2 the command line was not understood (a usage text on stderr); compare also ends with 3
// when the radio could not be read.
#pragma once

#include "app/appstate.h"
#include "cli/cliprompter.h"
#include "model/image.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelt::cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitRadio = 3;  // compare: the radio could not be read

// The parsed command line.
struct Options {
    QString command;
    QHash<QString, QString> values;  // "--out" -> "x.dat"
    QSet<QString> flags;             // "--paced"
    QStringList positionals;         // file names of commands that take them (diff)

    bool has(const QString& name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString& name) const { return values.value(name); }
};

// The folders a command works with.
struct Install {
    QString root;        // holds Version.ini
    QString programDir;  // holds Init/
};

struct Command;
using Handler = std::function<int(const Options&, const Install&)>;

struct Command {
    QString name;
    QString synopsis;      // options as shown in the usage text
    QStringList required;  // value options that must be given
    QStringList optional;  // value options that may be given
    QStringList flags;     // options without a value
    Handler run;
    int positionals = 0;  // plain arguments the command needs, in order
};

// The commands, in the order of the usage text.
const QList<Command>& Commands();
QString UsageText();

// Parses argv[1..]; on error returns false and sets *error to the reason.
bool ParseArgs(const QStringList& args, Options* out, const Command** command, QString* error);

// Runs the tool for argv (args[0] is the program) and returns the exit status. programDir is
// the folder of the executable: its parent is the default install root.
int Run(const QStringList& args, const QString& programDir);

// What a command works on: the version table and the default codeplug of the installation,
// with a prompter that prints the messages and answers the questions. Nothing is written to the
// installation.
struct Session {
    CliPrompter prompter;
    AppState app;

    explicit Session(const Install& install, int retries = 0);
    // Makes path the document and loads it with the checks of File Open.
    bool openDocument(const QString& path);
};

// Reads an image file that must hold exactly the 16384 bytes of the radio's memory.
bool ReadImageFile(const QString& path, RadioImage& image);

// The summary `show` prints: every part of a codeplug in the form the windows show it.
QString ShowSummary(const QString& fileName, const Codeplug& cp, const Messenger& user);

// Command handlers.
int CmdPack(const Options& o, const Install& install);
int CmdUnpack(const Options& o, const Install& install);
int CmdShow(const Options& o, const Install& install);
int CmdMakeInit(const Options& o, const Install& install);
#ifdef ZELT_HAVE_RADIOSIM
int CmdSim(const Options& o, const Install& install);
#endif
int CmdRead(const Options& o, const Install& install);
int CmdWrite(const Options& o, const Install& install);
int CmdExportCsv(const Options& o, const Install& install);
int CmdImportCsv(const Options& o, const Install& install);
int CmdDiff(const Options& o, const Install& install);
int CmdCompare(const Options& o, const Install& install);
int CmdWriteImage(const Options& o, const Install& install);
int CmdProbe(const Options& o, const Install& install);
int CmdPorts(const Options& o, const Install& install);
int CmdSupport(const Options& o, const Install& install);
#ifdef ZELT_HAVE_PRINT
int CmdPrint(const Options& o, const Install& install);
// Runs body(context) (the tool's work) inside the GUI application of the print module beside
// the program; exit status 1 when the module cannot be loaded.
int RunInPrintModule(int argc, char** argv, int (*body)(void*), void* context);
#endif

// True once a command's --trace file could not be written whole (the reason is then on
// stderr): a command that otherwise succeeded ends with exit status 1.
bool TraceWriteFailed();

// Writes bytes to path all at once (the file appears complete or not at all).
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// Refuses, with the reason on stderr, options that name a FIFO, device, socket or folder as a
// file (also the installation's Version.ini), and an output that is the same file as an input,
// another output or one of their channel files. kExitOk when the command may go on, else
// kExitUsage. Nothing is opened.
int CheckFileOptions(const Options& o, const Install& install);

// Prints the reason and the usage text to stderr; returns kExitUsage.
int UsageError(const QString& reason);

// A parsed integer option (decimal, or hexadecimal with 0x); false when it is not one.
bool IntOption(const Options& o, const QString& name, int lo, int hi, int* value);

}  // namespace zelt::cli
