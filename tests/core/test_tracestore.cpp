// Each transfer's trace: its name, what goes in, which ones are kept.
#include "link/tracestore.h"
#include "test_link_fakes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    // Read as text: the traces have the system's line ends, as the --trace file has.
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? f.readAll() : QByteArray();
}

void Touch(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 > 50\n");
    f.flush();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// The trace's lines without their milliseconds.
QString WithoutTimes(QString trace) {
    return trace.remove(QRegularExpression(QStringLiteral("(?m)^\\d+ ")));
}

QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths) names << QFileInfo(p).fileName();
    return names;
}

// The engine of LinkRig, talking through a tracing port and timer into a tracer.
struct TracedRig {
    QTemporaryDir dir;
    AppState app;
    ScriptedPrompter prompter;
    FakePort port;
    FakeTimer waitTimer;
    FakeTimer writeTimer;
    FakeProgress progress;
    FakeHost host{app};
    FakeRadio radio;
    TraceLog own{dir.filePath(QStringLiteral("own.log"))};
    TransferTracer tracer{TraceStore(dir.filePath(QStringLiteral("traces"))), &own};
    TracingPort tracingPort{port, tracer};
    TracingTimer tracingTimer{waitTimer, tracer};
    LinkEngine engine{tracingPort, tracingTimer, writeTimer, progress, host};
    QString verifyName = QStringLiteral("verify");

    TracedRig() {
        app.prompter = &prompter;
        app.versions.VersionPairs = QStringList{kDataVersion, kDataVersion};
        port.responder = [this](const QByteArray& f) { return radio.answer(f); };
        TraceEngineTransfers(engine, tracer, [this] { return verifyName; });
    }
    // Replies first, then time-outs, then the write timer, until nothing is pending.
    void run() {
        for (int i = 0; i < 10000; ++i) {
            if (!port.deliverOne() && !waitTimer.expire() && !writeTimer.expire()) return;
        }
    }
    QStringList kept() const {
        return Names(TraceStore(dir.filePath(QStringLiteral("traces"))).list());
    }
};

}  // namespace

TEST(TraceStore, KeepsTheNewestTenAndAlwaysTheTraceJustEnded) {
    QTemporaryDir dir;
    const QDir traces(dir.filePath(QStringLiteral("traces")));
    ASSERT_TRUE(QDir().mkpath(traces.path()));
    // Twelve older traces, dated a day ahead (another machine's clock), and a file of the
    // user's own that only looks like one.
    const QDateTime ahead = QDateTime::currentDateTime().addDays(1);
    for (int i = 0; i < 12; ++i)
        Touch(traces.filePath(
                  QStringLiteral("20301231-1200%1-read-ok.txt").arg(i, 2, 10, QChar('0'))),
              ahead.addSecs(i));
    Touch(traces.filePath(QStringLiteral("notes-read-ok.txt")), ahead);

    TransferTracer tracer{TraceStore(traces.path())};
    tracer.begin(QStringLiteral("write"));
    EXPECT_TRUE(tracer.running());
    tracer.frame('>', QByteArray("PROGRAM"));
    tracer.frame('<', QByteArray("\x5A\x56\x06", 3));
    tracer.timeout();
    tracer.end(QStringLiteral("failed"));

    const QString just = QFileInfo(tracer.lastPath()).fileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-write-failed\\.txt$"))
                    .match(just)
                    .hasMatch())
        << just.toStdString();
    const QStringList lines = QString::fromLatin1(Read(tracer.lastPath())).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(QRegularExpression("^\\d+ > 50 52 4F 47 52 41 4D$").match(lines[0]).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d+ < 5A 56 06$").match(lines[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d+ ! timeout$").match(lines[2]).hasMatch());

    // Ten kept: the nine newest older ones and the one just made, though it is the oldest.
    const QStringList kept = Names(TraceStore(traces.path()).list());
    ASSERT_EQ(kept.size(), TraceStore::kKeep);
    EXPECT_TRUE(kept.contains(just));
    EXPECT_EQ(kept.first(), "20301231-120011-read-ok.txt");
    EXPECT_FALSE(kept.contains("20301231-120002-read-ok.txt"));
    EXPECT_TRUE(QFile::exists(traces.filePath("notes-read-ok.txt")));

    // Two traces of one operation and outcome in quick succession (within one second, most
    // likely) each keep a file of their own.
    QTemporaryDir other;
    TransferTracer quick{TraceStore(other.path())};
    QStringList made;
    for (int i = 0; i < 2; ++i) {
        quick.begin(QStringLiteral("probe"));
        quick.end(QStringLiteral("no-reply"));
        made << quick.lastPath();
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(TraceStore(other.path()).list().size(), 2);
    for (const QString& path : made)
        EXPECT_TRUE(TraceStore::IsTraceName(QFileInfo(path).fileName()));
}

TEST(TraceStore, EachEngineTransferIsNamedByItsOperationAndOutcome) {
    struct Case {
        const char* what;
        std::function<void(TracedRig&)> act;
        QString name;  // the trace kept, "" none
    };
    const QList<Case> cases = {
        {"read",
         [](TracedRig& r) {
             r.engine.StartRead();
             r.run();
         },
         "read-ok"},
        {"write",
         [](TracedRig& r) {
             r.engine.RequestWrite();
             r.run();
         },
         "write-ok"},
        {"verify pass named by its owner",
         [](TracedRig& r) {
             r.verifyName = QStringLiteral("compare");
             r.engine.StartVerifyRead();
             r.run();
         },
         "compare-ok"},
        {"port cannot be opened",
         [](TracedRig& r) {
             r.port.openOk = false;
             r.engine.StartRead();
         },
         "read-no-port"},
        {"silent radio",
         [](TracedRig& r) {
             r.radio.silent = true;
             r.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Cancel,
                                   MsgAnswer::Cancel};
             r.engine.StartRead();
             r.run();
         },
         "read-failed"},
        {"progress window closed",
         [](TracedRig& r) {
             r.engine.StartRead();
             r.engine.CancelByUser();
         },
         "read-cancelled"},
        {"confirmation declined: nothing kept",
         [](TracedRig& r) {
             r.prompter.answers = {MsgAnswer::Cancel};
             r.engine.StartRead();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TracedRig rig;
        c.act(rig);
        EXPECT_FALSE(rig.engine.busy());
        EXPECT_FALSE(rig.tracer.running());
        const QStringList kept = rig.kept();
        if (c.name.isEmpty()) {
            EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].endsWith(c.name + ".txt")) << kept[0].toStdString();
        // The kept trace holds what the user's own trace got, line for line (each has its own
        // clock).
        const QString kept0 = QString::fromLatin1(Read(rig.tracer.lastPath()));
        EXPECT_EQ(WithoutTimes(kept0),
                  WithoutTimes(QString::fromLatin1(Read(rig.dir.filePath("own.log")))));
        const bool sent = kept0.contains(QLatin1String(" > 50 52 4F 47 52 41 4D\n"));
        EXPECT_EQ(sent, c.name != "read-no-port");
    }
}
