// The main window's radio-safety commands around the link engine: a backup of the radio's
// memory after every successful read, "Restore Radio from Backup..." (the chosen backup written
// with the normal write sequence) and "Verify after Write" (a read of the whole radio after a
// successful write, compared with what was sent).
#pragma once

#include "files/backups.h"
#include "model/image.h"

#include <QList>
#include <QString>

class QWidget;

namespace zelt {

struct AppState;
class FrmProgress;
class LinkEngine;

// Lets the user pick one of the backups (newest first); returns its index, or -1 when the user
// cancelled. The GUI shows FrmRestore; tests answer without a window.
class BackupChooser {
  public:
    virtual ~BackupChooser() = default;
    virtual int choose(const QList<BackupEntry>& backups, int langIndex, QWidget* parent) = 0;
};

// The per-user setting behind "Verify after Write" (off when never set).
bool LoadVerifyAfterWrite();
// False when the store could not be written.
bool SaveVerifyAfterWrite(bool on);

class RadioSafety {
  public:
    // All references must outlive this object; progress and window may be null.
    RadioSafety(AppState& app, LinkEngine& engine, BackupChooser& chooser, FrmProgress* progress,
                QWidget* window);

    // After a successful read: keeps the engine's image as a backup. A backup that cannot be
    // written is reported; the read stays successful.
    void KeepBackup();
    // "Write to Radio": the normal write, followed by the verify pass when it is switched on.
    void RequestWrite();
    // "Restore Radio from Backup...": lists the backups, writes the chosen one after a
    // confirmation that names it. A backup whose checksum fails, or whose values the radio's
    // lists cannot hold, is refused with the reason.
    void RestoreFromBackup();

    bool verifyAfterWrite() const { return verify_; }
    // Switches the verify pass on or off and stores the choice.
    void setVerifyAfterWrite(bool on);

    QString backupFolder() const;

  private:
    enum class Phase { Idle, Writing, Verifying };
    // Starts a write of the codeplug (image null) or of *image, with the verify pass if on;
    // a non-empty confirmText replaces the confirmation's text.
    void startWrite(const RadioImage* image, const QString& confirmText = QString());
    void onFinished(bool success);
    void finishVerify(bool readBack);
    void setProgressTitle(const QString& title);

    AppState& app_;
    LinkEngine& engine_;
    BackupChooser& chooser_;
    FrmProgress* progress_;
    QWidget* window_;
    bool verify_ = false;
    Phase phase_ = Phase::Idle;
    RadioImage sent_{};
};

}  // namespace zelt
