// Texts of the port list and the port doctor, in English and Chinese, by language index
// (1 English, 2 Chinese; anything else gives an empty text).
#pragma once

#include "link/portdoctor.h"
#include "link/serialport.h"

#include <QString>

#include <functional>
#include <optional>

namespace zelt {
struct AppState;
}

namespace zelt::txt::ports {

// What to do about a port that could not be opened; empty when nothing is known.
QString Advice(const PortDiagnosis& d, int langIndex);
// The port a test tried: "Port tested: COM101 (ttyUSB0), /dev/ttyUSB0" ("COM3" alone where the
// port's name is the device's).
QString PortTested(const QString& portName, const QString& device, int langIndex);
// "No serial ports found."
QString NoPorts(int langIndex);
// Whether a port is in use: "free", "in use by minicom (4242)" or "in use by process 4242".
QString PortState(const std::optional<ProcessFacts>& holder, int langIndex);
// The process holding a listed port, nullopt when none does.
using PortHolderOf = std::function<std::optional<ProcessFacts>(const SerialPortEntry&)>;
// The port list as a table under a header line, the columns two spaces apart (each line ending
// in a newline), or NoPorts:
//   Port              Device        Identity    Description                   State
//   COM101 (ttyUSB0)  /dev/ttyUSB0  usb-1a86_…  USB serial CH340 (1a86:7523)  in use by minicom
//   (4242)
QString PortList(const QList<SerialPortEntry>& ports, const PortHolderOf& holder, int langIndex);

}  // namespace zelt::txt::ports

namespace zelt {

// The doctor's advice about device for the user, from the app's system facts (the real system
// when it has none); empty when nothing is known.
QString ExplainPortFailure(const AppState& app, const QString& device);
// The status bar's port: "COM1", or the device --port leads to ("COM /dev/pts/3").
QString PortStatusText(const AppState& app);

}  // namespace zelt
