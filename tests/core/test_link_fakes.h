// Fakes for the radio link tests: a port that records every frame and hands replies over one
// at a time, timers that fire only when told, a progress view and a host that record calls, and
// a small scripted radio.
#pragma once

#include "app/appstate.h"
#include "app/linkhost.h"
#include "link/engine.h"
#include "link/linkport.h"
#include "link/linktimer.h"
#include "link/protocol.h"
#include "model/bytes.h"
#include "model/image.h"
#include "test_support.h"

#include <QByteArray>

#include <gtest/gtest.h>
#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

namespace zelt::test {

class FakePort : public LinkPort {
  public:
    bool openOk = true;
    bool opened = false;
    int openCount = 0;
    int lastPortNumber = 0;
    QString lastPath;
    int threshold = 1;
    QList<QByteArray> frames;      // every frame written, in order
    QByteArray input;              // bytes waiting to be read
    std::deque<QByteArray> queue;  // replies still on their way
    // Called for every frame written; its result is queued as the radio's reply.
    std::function<QByteArray(const QByteArray&)> responder;

    bool open(int portNumber, const QString& devicePath) override {
        ++openCount;
        lastPortNumber = portNumber;
        lastPath = devicePath;
        opened = openOk;
        input.clear();
        threshold = 1;
        return openOk;
    }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    void SetReceiveThreshold(int count) override { threshold = count; }
    void ClearBuffers() override { input.clear(); }
    void WriteBytes(const QByteArray& bytes) override {
        if (!opened) return;
        frames.append(bytes);
        if (responder) {
            const QByteArray reply = responder(bytes);
            if (!reply.isEmpty()) queue.push_back(reply);
        }
    }
    QByteArray ReadAllBytes() override {
        QByteArray out;
        out.swap(input);
        return out;
    }

    // Bytes arrive on the line; the notification fires once the threshold is reached.
    void arrive(const QByteArray& bytes) {
        if (!opened) return;
        input += bytes;
        if (input.size() >= threshold) notifyReceive();
    }
    // Hands over the next queued reply; false when none is waiting.
    bool deliverOne() {
        if (queue.empty()) return false;
        const QByteArray reply = queue.front();
        queue.pop_front();
        arrive(reply);
        return true;
    }
};

class FakeTimer : public LinkTimer {
  public:
    bool armed = false;
    QList<std::chrono::milliseconds> intervals;

    void arm(std::chrono::milliseconds interval) override {
        armed = true;
        intervals.append(interval);
    }
    void disarm() override { armed = false; }
    bool isArmed() const override { return armed; }
    // Runs the timer out if it is armed.
    bool expire() {
        if (!armed) return false;
        armed = false;
        fire();
        return true;
    }
};

class FakeProgress : public ProgressView {
  public:
    bool visible = false;
    QList<int> opens;
    QList<int> values;
    int closes = 0;
    std::function<void(int)> onValue;

    void showProgress(int opKind) override {
        visible = true;
        opens.append(opKind);
    }
    void SetProgressValue(int percent) override {
        values.append(percent);
        if (onValue) onValue(percent);
    }
    void closeProgress() override {
        visible = false;
        ++closes;
    }
};

// The application's host with the window hooks recorded.
class FakeHost : public AppLinkHost {
  public:
    using AppLinkHost::AppLinkHost;
    QStringList calls;
    QString docAtShow;
    void CommitPendingEdits() override { calls << QStringLiteral("commit"); }
    void CloseChildWindows() override { calls << QStringLiteral("close"); }
    void ShowReadResult() override {
        calls << QStringLiteral("show");
        docAtShow = app_.doc.DocFileName;
    }
};

class FakeLauncher : public ProgramLauncher {
  public:
    QStringList started;
    int quits = 0;
    std::function<void()> onStart;
    bool startDetached(const QString& path) override {
        started << path;
        if (onStart) onStart();
        return true;
    }
    void quitNow() override { ++quits; }
};

// A radio with a memory image that answers every frame as the real one does, unless a hook
// returns something else for a frame.
struct FakeRadio {
    RadioImage memory{};
    QByteArray model = "TAVOUL";
    QByteArray version = "V100";
    std::uint8_t flags = 0x03;
    bool silent = false;
    bool ackEnd = true;
    // Consulted first: return true to use *reply (empty = no answer) instead of the normal one.
    std::function<bool(const QByteArray& frame, QByteArray* reply)> hook;

    FakeRadio() { memory.fill(0xFF); }

    QByteArray answer(const QByteArray& frame) {
        QByteArray reply;
        if (hook && hook(frame, &reply)) return reply;
        if (silent) return QByteArray();
        if (frame == HandshakeFrame()) return QByteArray("\x5A\x56\x06", 3);
        if (frame == IdentityRequestFrame()) return IdentityReplyFrame(model, version, flags);
        if (frame == EndFrame()) return ackEnd ? QByteArray(1, '\x06') : QByteArray();
        const auto* p = reinterpret_cast<const unsigned char*>(frame.constData());
        if (frame.size() == 4 && p[0] == proto::kReadCommand) {
            const int addr = bytes::getBE16(p + 1);
            const int len = p[3];
            if (addr + len > kImageSize) return QByteArray();
            return BlockFrame(addr, QByteArray(reinterpret_cast<const char*>(&memory[addr]), len));
        }
        if (IsWellFormedBlock(frame)) {
            const int addr = bytes::getBE16(p + 1);
            const int len = p[3];
            if (addr + len > kImageSize) return QByteArray();
            for (int i = 0; i < len; ++i) memory[std::size_t(addr + i)] = p[4 + i];
            return QByteArray(1, '\x06');
        }
        return QByteArray();
    }
};

// The address of a read request or block frame, or -1.
inline int FrameAddr(const QByteArray& frame) {
    if (frame.size() < 4) return -1;
    const auto c = static_cast<unsigned char>(frame.at(0));
    if (c != proto::kReadCommand && c != proto::kBlockMark) return -1;
    return bytes::getBE16(reinterpret_cast<const unsigned char*>(frame.constData()) + 1);
}

// An application state, the fakes and an engine wired together.
struct LinkRig {
    AppState app;
    ScriptedPrompter prompter;
    FakeLauncher launcher;
    FakePort port;
    FakeTimer waitTimer;
    FakeTimer writeTimer;
    FakeProgress progress;
    FakeHost host{app};
    FakeRadio radio;
    LinkEngine engine{port, waitTimer, writeTimer, progress, host};
    QList<bool> finished;
    int timeouts = 0;

    LinkRig() {
        app.prompter = &prompter;
        app.launcher = &launcher;
        app.versions.VersionPairs = QStringList{kDataVersion, kDataVersion};
        port.responder = [this](const QByteArray& f) { return radio.answer(f); };
        engine.onFinished = [this](bool ok) { finished.append(ok); };
    }

    // Runs the events until nothing is pending: replies first, then time-outs, then the write
    // timer. Stops after maxSteps events.
    void run(int maxSteps = 10000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (port.deliverOne()) continue;
            if (waitTimer.expire()) {
                ++timeouts;
                continue;
            }
            if (writeTimer.expire()) continue;
            return;
        }
    }

    QList<QByteArray> framesNamed(const QByteArray& f) const {
        QList<QByteArray> out;
        for (const QByteArray& x : port.frames)
            if (x == f) out << x;
        return out;
    }
    // The frames as short names: "PROGRAM", "ID", "R0000", "W3F30", "END", or hex.
    QStringList frameNames() const {
        QStringList out;
        for (const QByteArray& f : port.frames) {
            if (f == HandshakeFrame())
                out << QStringLiteral("PROGRAM");
            else if (f == IdentityRequestFrame())
                out << QStringLiteral("ID");
            else if (f == EndFrame())
                out << QStringLiteral("END");
            else if (FrameAddr(f) >= 0)
                out << QString(QChar(f.at(0))) +
                           QStringLiteral("%1").arg(FrameAddr(f), 4, 16, QChar('0')).toUpper();
            else
                out << QString::fromLatin1(f.toHex());
        }
        return out;
    }
};

// Fills the radio with the image of a codeplug that differs from the rig's in MonLevel, plus a
// byte beyond the written range, so a read can be told apart from no read.
inline void LoadRadio(LinkRig& rig, int monLevel, std::uint8_t euUkByte) {
    Codeplug source;
    source.RadioSet.Opt.MonLevel = monLevel;
    ClearImage(rig.radio.memory);
    PackImage(source, rig.radio.memory);
    rig.radio.memory[kImageEuUkPlansAddr] = euUkByte;
    rig.radio.memory[0x3FF5] = 0x42;
}

// The engine is at rest: no operation, port closed, no progress shown, no timer armed.
inline void ExpectIdle(const LinkRig& rig) {
    EXPECT_FALSE(rig.engine.busy());
    EXPECT_EQ(rig.engine.ReadStage(), 0);
    EXPECT_EQ(rig.engine.WriteStage(), 0);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.progress.visible);
    EXPECT_FALSE(rig.waitTimer.armed);
}

// Runs a callback while a box is on screen, as a GUI's nested event loop would deliver bytes.
class CallbackPrompter : public ScriptedPrompter {
  public:
    std::function<void(const QString&)> whileShown;
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override {
        if (whileShown) whileShown(text);
        return ScriptedPrompter::ask(id, text, buttons, icon);
    }
};

}  // namespace zelt::test
