#include "app/linkhost.h"

#include "app/appstate.h"
#include "app/otherversion.h"
#include "link/linkport.h"

namespace zelt {

Codeplug& AppLinkHost::codeplug() {
    return app_.doc.cp;
}

Messenger AppLinkHost::user() {
    return app_.user();
}

bool AppLinkHost::OpenPort(LinkPort& port) {
    return OpenLinkPort(port, app_.ComPort, app_.PortPath, app_.user());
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

void AppLinkHost::ReadReplacedCodeplug() {
    app_.doc.setUntitled();
    Q_EMIT app_.notifier.documentReplaced();
}

}  // namespace zelt
