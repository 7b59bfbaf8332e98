// The message catalogue: every text shown in a message box, in English and Chinese.
#pragma once

#include <QString>
#include <QStringList>

namespace zelt {

// A text entry: slot 0 empty, 1 English, 2 Chinese.
struct TextEntry {
    QString t[3];
    const QString& operator[](int langIndex) const;
};

enum class Msg {
    None = -1,  // a text that is not in the catalogue
    AllDataCleared,
    DataFile,
    FileError,
    CannotOpenPort,
    ReadConfirm,
    WriteConfirm,
    FileModified,
    FileOverwrite,
    CheckConnection,
    CompletedRead,   // MsgCompleted, kind 1
    CompletedWrite,  // MsgCompleted, kind 2
    ModelWrong,
    FreOutOfRange,
    CapOK,
    CapCancel,
    // Version messages
    VerMsgFirm,
    VerMsgSoft,
    VerMsgIncompat,
    VerMsgNoSoft,
    VerMsgDataFile,
    VerMsgUnknownData,
    // The command-line tool's verdict after a failed read or write
    ReadFailed,
    WriteFailed,
    // A write that ended after some of its blocks had gone out
    WriteInterrupted,
    Count_,
    // Ids of texts kept outside this catalogue, so that a scripted answerer knows them too.
    Verified,  // "Verified." after the verify pass of a write
};

const TextEntry& MsgEntry(Msg m);
// The entry's text for a language index (1 English, 2 Chinese; anything else: empty).
QString MsgText(Msg m, int langIndex);
// MsgCompleted (kind 1 read, 2 write).
QString MsgCompleted(int kind, int langIndex);
// The open/save dialogs' filter: MsgDataFile followed by " (*.dat)|*.dat".
QString DataFileFilter(int langIndex);

// Messages raised while a radio operation runs, shown when it has ended.
class MsgQueue {
  public:
    static constexpr int kCapacity = 1001;
    // Keeps at most kCapacity texts; later ones are dropped (the program queues one per
    // operation at most).
    void QueueMsg(const QString& text);
    int count() const { return int(texts_.size()); }
    // Hands out the waiting texts in queue order and empties the queue.
    QStringList take();
    void clear() { texts_.clear(); }

  private:
    QStringList texts_;
};

class Prompter;
// Shows every queued text in its own OK box, in order, then empties the queue.
void ShowQueuedMsgs(MsgQueue& queue, Prompter& prompter);

}  // namespace zelt
