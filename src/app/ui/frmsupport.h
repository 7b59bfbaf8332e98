// Help > Save Support Bundle...: the dialog that lists what the bundle holds, with the two
// items the user may add (the open document, the last backup), before the file is chosen.
#pragma once

#include "app/supportbundle.h"

#include <QDialog>

class QCheckBox;

namespace zelt {

class FrmSupportBundle : public QDialog {
    Q_OBJECT

  public:
    FrmSupportBundle(int langIndex, bool haveBackup, QWidget* parent = nullptr);
    // What the user ticked.
    SupportBundleOptions options() const;

  private:
    QCheckBox* chkDocument_;
    QCheckBox* chkBackup_;
};

}  // namespace zelt
