// A serial trace: every frame sent and every reply received, with the milliseconds since the
// trace started, appended to a text file, one line each:
//
//   0 > 50 52 4F 47 52 41 4D        a frame sent to the radio
//   27 < 5A 56 06                   bytes read from the radio in one notification
//   331 ! timeout                   the reply timer ran out
//
// TracingPort and TracingTimer wrap the real port and reply timer and pass every call on
// unchanged; the only added work is writing the line, so a trace does not change the timing of
// an exchange beyond that.
#pragma once

#include "link/linkport.h"
#include "link/linktimer.h"

#include <QElapsedTimer>
#include <QFile>

namespace zelt {

// Where a tracing port and timer send what they see.
class TraceSink {
  public:
    virtual ~TraceSink() = default;
    // '>' sent, '<' received.
    virtual void frame(char direction, const QByteArray& bytes) = 0;
    virtual void timeout() = 0;
};

class TraceLog : public TraceSink {
  public:
    // Opens path for appending; ok() tells whether that worked. The clock starts now.
    explicit TraceLog(const QString& path);
    bool ok() const { return file_.isOpen(); }
    QString errorString() const { return file_.errorString(); }
    // True once a line could not be written whole (a full disk); writeError() tells why.
    bool writeFailed() const { return !writeError_.isEmpty(); }
    QString writeError() const { return writeError_; }

    void frame(char direction, const QByteArray& bytes) override;
    void timeout() override;

    // "50 52 4F": the bytes in upper-case hex, separated by blanks.
    static QByteArray Hex(const QByteArray& bytes);

  private:
    void line(const QByteArray& text);

    QFile file_;
    QElapsedTimer clock_;
    QString writeError_;
};

class TracingPort : public LinkPort {
  public:
    // inner and log must outlive the tracing port.
    TracingPort(LinkPort& inner, TraceSink& log);
    ~TracingPort() override;

    bool open(int portNumber, const QString& devicePath) override;
    void close() override;
    bool isOpen() const override;
    QString lastDevice() const override { return inner_.lastDevice(); }
    void SetReceiveThreshold(int count) override;
    void ClearBuffers() override;
    void WriteBytes(const QByteArray& bytes) override;
    QByteArray ReadAllBytes() override;

  private:
    LinkPort& inner_;
    TraceSink& log_;
};

class TracingTimer : public LinkTimer {
  public:
    // inner and log must outlive the tracing timer.
    TracingTimer(LinkTimer& inner, TraceSink& log);
    ~TracingTimer() override;

    void arm(std::chrono::milliseconds interval) override;
    void disarm() override;
    bool isArmed() const override;

  private:
    LinkTimer& inner_;
    TraceSink& log_;
};

}  // namespace zelt
