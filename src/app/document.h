// The document: the codeplug with its file buffers, the data file it belongs to and the modified
// test, plus the notifier through which every change is announced.
//
// The notifier is a QObject owned by the application (AppState); windows and views connect to
// its signals with function pointers, so a window that is destroyed disconnects itself and the
// core never holds a pointer to a view. Every command that changes the codeplug on a user's
// behalf (app/commands/editcommands.h) emits the signal naming what it changed, when it is done
// and when it is undone.
#pragma once

#include "model/channelref.h"
#include "model/codeplug.h"

#include <QObject>
#include <QString>

namespace zelt {

class DocNotifier : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  Q_SIGNALS:
    // One field of one channel changed (its frequency, or an attribute of the detail lists).
    void channelChanged(const zelt::ChannelRef& ch, zelt::ChField field);
    // Channels were added to or removed from a group: its list must be drawn again.
    void groupChannelsChanged(int mode, int group);
    // A group's settings changed: whether it is in use, its work channel, the mode's work group.
    void groupSettingsChanged(int mode, int group);
    // The work mode changed (its band limits with it).
    void workModeChanged(int mode);
    // Option features changed (levels, public settings, the current weather channel).
    void optionsChanged();
    // Roger-beep tone `tone` (1..8) changed; the roger settings that named a tone no longer
    // defined were cleared with it.
    void toneChanged(int tone);
    // Weather channel n (1..32) changed.
    void weatherChannelChanged(int n);
    // The main window's caption is now caption.
    void captionChanged(const QString& caption);
    // The whole codeplug was replaced (new, open, initial setting, read from the radio).
    void documentReplaced();
    // The working data changed in many places at once (a channel import): every open window
    // shows the document again.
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
