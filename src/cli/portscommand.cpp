// ports: the serial devices present, as the port dialog lists them, with their stable identity
// and which program holds them, under a header line.
#include "app/port_texts.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "link/portdoctor.h"
#include "link/serialport.h"

#include <cstdio>

namespace zelt::cli {

int CmdPorts(const Options& /*o*/, const Install& /*install*/) {
    const SystemPortLister lister;
    const HostSystemFacts facts;
    const QList<SerialPortEntry> ports = UsablePorts(lister.ports(), 0);
    const QString text = txt::ports::PortList(
        ports,
        [&facts](const SerialPortEntry& e) {
            return PortHolder(
                ResolvePortDevice(e.systemLocation.isEmpty() ? e.portName : e.systemLocation),
                facts);
        },
        1);
    // Descriptions come from the devices themselves.
    PrintText(stdout, text);
    return kExitOk;
}

}  // namespace zelt::cli
