#include "link/linkport.h"

namespace zelt {

bool OpenLinkPort(LinkPort& port, int portNumber, const QString& devicePath,
                  const Messenger& user) {
    if (port.isOpen()) port.close();
    if (port.open(portNumber, devicePath)) return true;
    user.ask(Msg::CannotOpenPort, MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void CloseLinkPort(LinkPort& port) {
    if (port.isOpen()) port.close();
}

}  // namespace zelt
