/*
 * Opens and closes the link port: a failed open tells the user with one error box, extended by the
 * explainer's text about the device that failed.
 */
#include "link/linkport.h"

namespace zelt {

bool OpenLinkPort(LinkPort& port, int portNumber, const QString& devicePath, const Messenger& user,
                  const std::function<QString(const QString& device)>& explain) {
    if (port.isOpen()) port.close();
    if (port.open(portNumber, devicePath)) return true;
    QString text = user.msg(Msg::CannotOpenPort);
    const QString device = port.lastDevice();
    // The explainer is asked only about a device the port reported trying; an empty answer leaves
    // the message unchanged.
    if (explain && !device.isEmpty()) {
        const QString why = explain(device);
        if (!why.isEmpty()) text += QStringLiteral("\n\n") + why;
    }
    user.ask(Msg::CannotOpenPort, text, MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void CloseLinkPort(LinkPort& port) {
    if (port.isOpen()) port.close();
}

}  // namespace zelt
