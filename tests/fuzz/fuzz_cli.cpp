// libFuzzer harness on zelt-cli's entry point: mutated data files, channel files, memory images,
// channel lists and version tables go through show, pack, unpack, import-csv and diff.
//
// Input: byte 0 picks the command (show, pack, unpack, import-csv, diff); the rest is split at
// the separator "\n#--#\n" into up to five parts: the command's input file, the channel file
// beside it, Version.ini, then the CSV of import-csv or the second data file of diff, and the
// channel file of that second data file (a missing part is a missing file). make_seeds.sh
// writes seeds in this form; replay_main.cpp runs a corpus through the same entry point
// without libFuzzer.
#include "cli/cli.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const QByteArray kSeparator("\n#--#\n");
constexpr int kParts = 5;

enum Command { kShow, kPack, kUnpack, kImportCsv, kDiff, kCommands };

struct Scratch {
    std::unique_ptr<QTemporaryDir> dir;
    QString root;  // the installation: Version.ini, V100/Init
    QString work;  // the command's files
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void writeOrRemove(const QString& path, const QByteArray* bytes) {
    QFile::remove(path);
    if (!bytes) return;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(*bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Scratch& s = scratch();
    // Never destroyed: libFuzzer ends the process with exit(), after Qt's own globals are gone.
    new QCoreApplication(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    // A file system in memory when there is one: every command writes files.
    const QString shm = QStringLiteral("/dev/shm");
    s.dir = QFileInfo(shm).isWritable()
                ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/zelt-fuzz-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
    s.root = s.dir->path();
    s.work = s.dir->filePath(QStringLiteral("work"));
    QDir().mkpath(s.work);
    QDir().mkpath(s.root + QStringLiteral("/V100"));
    zelt::cli::Run({QStringLiteral("zelt-cli"), QStringLiteral("make-init"),
                    QStringLiteral("--dir"), s.root + QStringLiteral("/V100/Init")},
                   s.root + QStringLiteral("/V100"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Scratch& s = scratch();
    const int command = data[0] % kCommands;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QList<QByteArray> parts;
    int from = 0;
    while (parts.size() < kParts - 1) {
        const int at = int(rest.indexOf(kSeparator, from));
        if (at < 0) break;
        parts << rest.mid(from, at - from);
        from = at + int(kSeparator.size());
    }
    parts << rest.mid(from);
    const auto part = [&parts](int i) { return i < parts.size() ? &parts[i] : nullptr; };

    const QString w = s.work;
    const QString in =
        w + (command == kUnpack ? QStringLiteral("/in.bin") : QStringLiteral("/in.dat"));
    const QString out =
        w + (command == kPack ? QStringLiteral("/out.bin") : QStringLiteral("/out.dat"));
    const QString second =
        w + (command == kImportCsv ? QStringLiteral("/list.csv") : QStringLiteral("/second.dat"));
    writeOrRemove(in, part(0));
    writeOrRemove(w + QStringLiteral("/in.fre"), part(1));
    writeOrRemove(s.root + QStringLiteral("/Version.ini"), part(2));
    writeOrRemove(second, part(3));
    writeOrRemove(w + QStringLiteral("/second.fre"), command == kDiff ? part(4) : nullptr);
    QFile::remove(out);
    QFile::remove(w + QStringLiteral("/out.fre"));

    static const char* const names[kCommands] = {"show", "pack", "unpack", "import-csv", "diff"};
    QStringList args{QStringLiteral("zelt-cli"), QLatin1String(names[command])};
    if (command == kDiff)
        args << in << second;
    else
        args << QStringLiteral("--in") << in;
    args << QStringLiteral("--install-root") << s.root;
    if (command == kImportCsv) args << QStringLiteral("--csv") << second;
    if (command == kPack || command == kUnpack || command == kImportCsv)
        args << QStringLiteral("--out") << out;
    const int status = zelt::cli::Run(args, s.root + QStringLiteral("/V100"));
    // The tool answers with 0, 1 or (a usage or file error) 2 for every file; anything else is
    // a fault. Only diff and the refusals give 2; show, pack and unpack never refuse these names.
    const bool known = status == 0 || status == 1 || (status == 2 && command >= kImportCsv);
    if (!known) __builtin_trap();
    return 0;
}
