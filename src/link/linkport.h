// The serial link to the radio as the protocol sees it: open and close, a receive threshold,
// buffer discarding, raw byte writes and reads, and one notification per complete reply.
// SerialLinkPort (serialport.h) is the real one; tests use a fake that records every frame.
#pragma once

#include "base/prompter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>

namespace zelt {

class LinkPort {
  public:
    virtual ~LinkPort() = default;

    // Closes the port if it is open, then opens it with the link's fixed line settings
    // ("9600,N,8,1", no flow control, raw bytes), receive threshold 1 and empty buffers.
    // devicePath, when not empty, is used directly (e.g. "/dev/pts/3"); otherwise the port
    // numbered portNumber (1 = COM1) is opened. Returns false when the port cannot be opened.
    virtual bool open(int portNumber, const QString& devicePath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The device the last open() tried (e.g. "/dev/ttyUSB0"); empty when unknown.
    virtual QString lastDevice() const { return QString(); }

    // The receive notification fires once at least `count` bytes are waiting.
    virtual void SetReceiveThreshold(int count) = 0;
    // Discards whatever waits to be sent and whatever has been received.
    virtual void ClearBuffers() = 0;
    virtual void WriteBytes(const QByteArray& bytes) = 0;
    // Takes every byte waiting in the input buffer.
    virtual QByteArray ReadAllBytes() = 0;

    // The receive notification. The handler is expected to call ReadAllBytes.
    void setReceiveHandler(std::function<void()> handler) { receiveHandler_ = std::move(handler); }

  protected:
    void notifyReceive() {
        if (receiveHandler_) receiveHandler_();
    }

  private:
    std::function<void()> receiveHandler_;
};

// Opens the link port for devicePath, or for portNumber when no path is set. On failure shows
// "Cannot Open Communication Port." (error icon, OK) and returns false; explain, when given,
// adds what it says about the device that failed (an empty text adds nothing).
bool OpenLinkPort(LinkPort& port, int portNumber, const QString& devicePath, const Messenger& user,
                  const std::function<QString(const QString& device)>& explain = {});
// Closes the port if it is open.
void CloseLinkPort(LinkPort& port);

}  // namespace zelt
