/*
 * Keeps one trace file per transfer. TransferTracer opens a TraceLog under a "running" name when a
 * transfer begins and passes each frame and timeout to it and to the optional second sink. When
 * the transfer ends, the file is renamed to carry its outcome, or deleted when discarded.
 * TraceStore builds the names, lists the matching files newest first and prunes beyond kKeep.
 * TraceEngineTransfers hooks all of this to the engine's begin and end callbacks.
 */
#include "link/tracestore.h"

#include "base/log.h"
#include "link/engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace zelt {

namespace {

const QString kSuffix = QStringLiteral(".txt");
const QString kRunning = QStringLiteral("running");

const QRegularExpression& TraceNamePattern() {
    // Eight digits, six digits, an operation of lower-case letters and an outcome of lower-case
    // letters and dashes, with an optional ".n" counter. Backtracking lets
    // "20261215-020102-read-no-port.txt" match, with operation "read" and outcome "no-port".
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{8}-\\d{6}-[a-z]+-[a-z-]+(\\.\\d+)?\\.txt$"));
    return pattern;
}

}  // namespace

TraceStore::TraceStore(QString folder) : folder_(std::move(folder)) {}

QString TraceStore::DefaultFolder() {
    return QDir(UserDataFolder()).filePath(QStringLiteral("traces"));
}

QString TraceStore::FileName(const QDateTime& when, const QString& operation,
                             const QString& outcome) {
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + operation +
           QLatin1Char('-') + outcome + kSuffix;
}

bool TraceStore::IsTraceName(const QString& name) {
    return TraceNamePattern().match(name).hasMatch();
}

QStringList TraceStore::list() const {
    struct Found {
        QString path;
        QDateTime made;
    };
    QList<Found> found;
    const QDir dir(folder_);
    const QFileInfoList infos = dir.entryInfoList(QDir::Files | QDir::Hidden);
    // Symbolic links are left out even when their names match, so prune never removes through a
    // link.
    for (const QFileInfo& info : infos)
        if (IsTraceName(info.fileName()) && !info.isSymLink())
            found.append({info.absoluteFilePath(), info.lastModified()});
    // Ordered by last-modified time, newest first. Files written in the same second are ordered by
    // path in descending order, so the result is deterministic.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.made != b.made ? a.made > b.made : a.path > b.path;
    });
    QStringList paths;
    for (const Found& f : found) paths << f.path;
    return paths;
}

void TraceStore::prune(const QString& keep) const {
    QStringList paths = list();
    const QString kept = QFileInfo(keep).absoluteFilePath();
    // Moving the kept path to the front keeps it out of the removal loop below. With 12 traces and
    // the kept one listed last, it moves to index 0 and indexes 10 and 11 are removed. A path that
    // is not listed is not added, and only the listed files beyond kKeep go.
    if (paths.removeAll(kept) > 0) paths.prepend(kept);
    for (int i = kKeep; i < paths.size(); ++i) QFile::remove(paths.at(i));
}

TransferTracer::TransferTracer(TraceStore store, TraceSink* also)
    : store_(std::move(store)), also_(also) {}

TransferTracer::~TransferTracer() {
    if (running()) end(QStringLiteral("interrupted"));
}

namespace {

// name in folder, or name.1, name.2, ... when it is taken.
QString FreePath(const QDir& dir, const QString& name) {
    QString path = dir.filePath(name);
    const QString base = name.left(name.size() - kSuffix.size());
    // The first free name wins: if "x-read-ok.txt" exists, "x-read-ok.1.txt" is tried, then ".2",
    // and so on.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(".%1").arg(n) + kSuffix);
    return path;
}

}  // namespace

void TransferTracer::begin(const QString& operation) {
    // An unfinished trace is renamed "interrupted" and pruned before the new one starts.
    if (running()) end(QStringLiteral("interrupted"));
    operation_ = operation;
    began_ = QDateTime::currentDateTime();
    qCInfo(lcLink).noquote() << operation << "began";
    // With no folder, or when it cannot be created, the operation is only logged. running() stays
    // false, so frames reach only also_.
    if (store_.folder().isEmpty() || !QDir().mkpath(store_.folder())) return;
    runningPath_ =
        FreePath(QDir(store_.folder()), TraceStore::FileName(began_, operation, kRunning));
    current_ = std::make_unique<TraceLog>(runningPath_);
    // A log that failed to open is dropped, so running() reports false and end() will only log.
    if (!current_->ok()) {
        qCWarning(lcLink).noquote() << "the trace cannot be kept:" << current_->errorString();
        current_.reset();
    }
}

void TransferTracer::end(const QString& outcome, bool discard) {
    qCInfo(lcLink).noquote() << operation_ << "ended:" << outcome;
    if (!current_) return;
    // Destroying the TraceLog closes its file before it is renamed or removed.
    current_.reset();
    if (discard) {
        QFile::remove(runningPath_);
        return;
    }
    const QString path =
        FreePath(QDir(store_.folder()), TraceStore::FileName(began_, operation_, outcome));
    // If the rename fails, the trace keeps its "running" name, and that path becomes lastPath_ and
    // is protected from pruning.
    lastPath_ = QFile::rename(runningPath_, path) ? path : runningPath_;
    store_.prune(lastPath_);
}

void TransferTracer::frame(char direction, const QByteArray& bytes) {
    if (also_) also_->frame(direction, bytes);
    if (current_) current_->frame(direction, bytes);
}

void TransferTracer::timeout() {
    if (also_) also_->timeout();
    if (current_) current_->timeout();
}

void TraceEngineTransfers(LinkEngine& engine, TransferTracer& tracer,
                          std::function<QString()> verifyName) {
    engine.onTransferBegin = [&tracer, verifyName = std::move(verifyName)](int opKind,
                                                                           bool verifyPass) {
        // The engine's operation kind and verify flag decide the name: any write is "write", a
        // non-verify read is "read", and a verify pass takes verifyName() or "verify".
        if (opKind == LinkEngine::kOpWrite)
            tracer.begin(QStringLiteral("write"));
        else if (!verifyPass)
            tracer.begin(QStringLiteral("read"));
        else
            tracer.begin(verifyName ? verifyName() : QStringLiteral("verify"));
    };
    engine.onTransferEnd = [&tracer](TransferOutcome outcome) {
        // Only a Declined outcome discards the trace; every other outcome keeps it under the
        // outcome's name.
        tracer.end(TransferOutcomeName(outcome), outcome == TransferOutcome::Declined);
    };
}

}  // namespace zelt
