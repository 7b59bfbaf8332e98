// Texts of the port list and the port doctor, in English and Chinese, by language index
// (1 English, 2 Chinese; anything else gives an empty text).
#pragma once

#include "link/portdoctor.h"
#include "link/serialport.h"

#include <QString>

#include <functional>

namespace zelt {
struct AppState;
}

namespace zelt::txt::ports {

// What to do about a port that could not be opened; empty when nothing is known.
QString Advice(const PortDiagnosis& d, int langIndex);
// "No serial ports found."
QString NoPorts(int langIndex);
// One line of the port list: "COM101 (ttyUSB0)  usb-1a86_...  USB serial CH340 (1a86:7523)  in
// use".
QString PortLine(const SerialPortEntry& e, bool inUse, int langIndex);
// The whole list, one line per port (each ending in a newline), or NoPorts.
QString PortList(const QList<SerialPortEntry>& ports,
                 const std::function<bool(const SerialPortEntry&)>& inUse, int langIndex);

}  // namespace zelt::txt::ports

namespace zelt {

// The doctor's advice about device for the user, from the app's system facts (the real system
// when it has none); empty when nothing is known.
QString ExplainPortFailure(const AppState& app, const QString& device);
// The status bar's port: "COM1", or the device given with --port ("COM /dev/pts/3").
QString PortStatusText(const AppState& app);

}  // namespace zelt
