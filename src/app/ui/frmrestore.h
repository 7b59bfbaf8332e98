// The restore dialog: the backups of the radio's memory, newest first, with the date, time,
// model, size and checksum verdict ("intact", "damaged", "not checked") of each; OK takes the
// selected one.
#pragma once

#include "app/ui/radiosafety.h"
#include "files/backups.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zelt {

class FrmRestore : public QDialog {
    Q_OBJECT

  public:
    FrmRestore(const QList<BackupEntry>& backups, int langIndex, QWidget* parent = nullptr);

    // The selected backup's index in the list given, -1 when none is selected.
    int chosenIndex() const;

    QTreeWidget* list() const { return list_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

  private:
    QLabel* hint_;
    QTreeWidget* list_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// Shows FrmRestore modally.
class QtBackupChooser : public BackupChooser {
  public:
    int choose(const QList<BackupEntry>& backups, int langIndex, QWidget* parent) override;
};

}  // namespace zelt
