// libFuzzer harness on zelt-cli's entry point: mutated data files, channel files, memory images
// and version tables go through show, pack and unpack.
//
// Input: byte 0 picks the command (show, pack, unpack); the rest is split at the separator
// "\n#--#\n" into the command's input file, the channel file beside it and Version.ini (a
// missing part is a missing file). make_seeds.sh writes seeds in this form.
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
    const int command = data[0] % 3;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QList<QByteArray> parts;
    int from = 0;
    while (parts.size() < 2) {
        const int at = int(rest.indexOf(kSeparator, from));
        if (at < 0) break;
        parts << rest.mid(from, at - from);
        from = at + int(kSeparator.size());
    }
    parts << rest.mid(from);

    const QString in =
        s.work + (command == 2 ? QStringLiteral("/in.bin") : QStringLiteral("/in.dat"));
    const QString out =
        s.work + (command == 1 ? QStringLiteral("/out.bin") : QStringLiteral("/out.dat"));
    writeOrRemove(in, &parts[0]);
    writeOrRemove(s.work + QStringLiteral("/in.fre"), parts.size() > 1 ? &parts[1] : nullptr);
    writeOrRemove(s.root + QStringLiteral("/Version.ini"), parts.size() > 2 ? &parts[2] : nullptr);
    QFile::remove(out);
    QFile::remove(s.work + QStringLiteral("/out.fre"));

    static const char* const names[3] = {"show", "pack", "unpack"};
    QStringList args{QStringLiteral("zelt-cli"),       QLatin1String(names[command]),
                     QStringLiteral("--in"),           in,
                     QStringLiteral("--install-root"), s.root};
    if (command != 0) args << QStringLiteral("--out") << out;
    const int status = zelt::cli::Run(args, s.root + QStringLiteral("/V100"));
    // The tool answers with 0 or 1 for every file; anything else is a fault.
    if (status != 0 && status != 1) __builtin_trap();
    return 0;
}
