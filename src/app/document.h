// The document: the codeplug with its file buffers, the data file it belongs to and the modified
// test, plus the notifier through which every change is announced.
//
// The notifier is a QObject owned by the application (AppState); windows, views and later the
// undo history connect to its signals with function pointers, so a window that is destroyed
// disconnects itself and the core never holds a pointer to a view. Every routine that changes
// the codeplug on a user's behalf emits the matching signal once the change is made.
#pragma once

#include "model/codeplug.h"

#include <QObject>
#include <QString>

namespace zelt {

class DocNotifier : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  Q_SIGNALS:
    // The row of channel chNo of the current group changed.
    void channelChanged(int chNo);
    // Channels were added to or removed from a group: its list must be drawn again.
    void groupChannelsChanged(int mode, int group);
    // The work channels (GroupWorkCh) or the groups in use changed.
    void workChannelsChanged();
    // Option features changed (work mode, groups, levels, public settings).
    void optionsChanged();
    // Roger-beep tones changed.
    void tonesChanged();
    // Weather channels changed.
    void weatherChannelsChanged();
    // The main window's caption is now caption.
    void captionChanged(const QString& caption);
    // The whole codeplug was replaced (new, open, initial setting, read from the radio).
    void documentReplaced();
    // The working data changed in many places at once (undo, redo, an import): every open
    // window shows the document again.
    void contentReloaded();
};

class Document {
  public:
    explicit Document(DocNotifier& notifier) : notifier_(notifier) {}
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Codeplug cp;
    QString DocFileName = QStringLiteral("new.dat");
    int DocUntitled = -1;  // -1 never saved, 0 has a file

    // A document without a file: "new.dat", never saved.
    void setUntitled();
    DocNotifier& notifier() const { return notifier_; }

  private:
    DocNotifier& notifier_;
};

}  // namespace zelt
