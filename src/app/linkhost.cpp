/*
 * Connects the link engine to the application state: each host call forwards to the AppState's
 * document, prompter, version table, message queue or launcher. The port's path is worked out from
 * the saved settings. A completed read replaces the document between two window hooks, which do
 * nothing in this class.
 */
#include "app/linkhost.h"

#include "app/appstate.h"
#include "app/otherversion.h"
#include "app/port_texts.h"
#include "link/linkport.h"
#include "link/serialport.h"

namespace zelt {

Codeplug& AppLinkHost::codeplug() {
    return app_.doc.cp;
}

Messenger AppLinkHost::user() {
    return app_.user();
}

QString ConfiguredPortPath(const AppState& app, int* portNumber) {
    *portNumber = app.ComPort;
    if (!app.PortPath.isEmpty() || app.PortStableId.isEmpty()) return app.PortPath;
    // The saved cable, wherever the system has put it this time.
    const SystemPortLister system;
    // A lister on the app state is used in place of the system's.
    const PortLister& lister = app.portLister ? *app.portLister : system;
    if (const auto entry = PortWithIdentity(app.PortStableId, lister)) {
        *portNumber = entry->number;
        // The system location is preferred; the bare port name is used when there is none.
        return entry->systemLocation.isEmpty() ? entry->portName : entry->systemLocation;
    }
    // Saved cable not present now: empty path, and the number stays ComPort.
    return QString();
}

bool AppLinkHost::OpenPort(LinkPort& port) {
    // ComPort itself is the out-parameter, so a found cable's number is written back into the app
    // state before the port is opened.
    const QString path = ConfiguredPortPath(app_, &app_.ComPort);
    const AppState& app = app_;
    return OpenLinkPort(port, app_.ComPort, path, app_.user(),
                        [&app](const QString& device) { return ExplainPortFailure(app, device); });
}

const VersionTable& AppLinkHost::versions() {
    return app_.versions;
}

MsgQueue& AppLinkHost::msgQueue() {
    return app_.msgQueue;
}

bool AppLinkHost::CanStartOtherVersion(const QString& otherVer) {
    return zelt::CanStartOtherVersion(app_, otherVer);
}

void AppLinkHost::StartOtherVersion(const QString& otherVer) {
    zelt::StartOtherVersion(app_, otherVer);
}

void ReplaceDocumentWithRadioImage(AppState& app, const RadioImage& image) {
    Codeplug& cp = app.doc.cp;
    cp.EuUkPlansEnabled = EuUkPlansByte(image);
    UnpackImage(cp, image);
    app.doc.setUntitled();
    // Announced only after the codeplug is unpacked and the document is untitled, so listeners see
    // the finished state.
    Q_EMIT app.notifier.documentReplaced();
}

void AppLinkHost::TakeReadImage(const RadioImage& image) {
    CloseChildWindows();
    ReplaceDocumentWithRadioImage(app_, image);
    ShowReadResult();
}

}  // namespace zelt
