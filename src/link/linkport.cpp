#include "link/linkport.h"

#include "app/appstate.h"

namespace zelt {

bool OpenLinkPort(AppState& app, LinkPort& port) {
    if (port.isOpen()) port.close();
    if (port.open(app.ComPort, app.PortPath)) return true;
    app.ask(Msg::CannotOpenPort, MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void CloseLinkPort(LinkPort& port) {
    if (port.isOpen()) port.close();
}

}  // namespace zelt
