// sim: a virtual radio on a pseudo-terminal, until SIGINT or SIGTERM.
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "radiosim/virtualradio.h"

#include <pthread.h>
#include <csignal>
#include <cstdio>

namespace zelt::cli {

int CmdSim(const Options& o, const Install& install) {
    CliPrompter prompter;
    sim::Identity identity;
    if (o.has(QStringLiteral("--model"))) identity.model = o.value("--model").toLatin1();
    if (o.has(QStringLiteral("--version"))) identity.version = o.value("--version").toLatin1();
    int flags = identity.flags;
    if (!IntOption(o, QStringLiteral("--flags"), 0, 255, &flags))
        return UsageError(QStringLiteral("--flags needs a number from 0 to 255"));
    identity.flags = std::uint8_t(flags);

    sim::Memory memory;
    if (o.has(QStringLiteral("--image"))) {
        if (!ReadImageFile(o.value(QStringLiteral("--image")), memory)) {
            prompter.tell(MsgText(Msg::FileError, 1), MsgIcon::None, Msg::FileError);
            return kExitFailure;
        }
    } else {
        // Without an image the radio holds what this installation would write by default.
        Session session(install);
        ClearImage(memory);
        PackImage(session.app.doc.cp, memory);
    }

    // The radio's thread must not take the stop signals: they are waited for here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::VirtualRadio radio;
    radio.setIdentity(identity);
    radio.setMemory(memory);
    radio.setPaced(o.flags.contains(QStringLiteral("--paced")));
    QString error;
    if (!radio.start(&error)) {
        PrintText(stderr,
                  QStringLiteral("zelt-cli: cannot create the virtual radio: %1\n").arg(error));
        return kExitFailure;
    }
    std::printf("%s\n", radio.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    radio.stop();
    return kExitOk;
}

}  // namespace zelt::cli
