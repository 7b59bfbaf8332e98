// The two About windows: FrmAbout2 (English texts) and frmAbout (Chinese texts, with a
// system-information button).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zelt {

class Prompter;

class AboutWindow : public QDialog {
    Q_OBJECT

  public:
    // chinese false: FrmAbout2; true: frmAbout.
    AboutWindow(bool chinese, Prompter& prompter, QWidget* parent = nullptr);

    // StartSysInfo: this platform keeps no configuration store naming a system-information
    // viewer, so the lookup always ends in the "not available" message.
    void StartSysInfo();

  private:
    Prompter& prompter_;
};

// Shows the About window of the language (1 English, anything else Chinese), modally.
void ShowAbout(int langIndex, Prompter& prompter, QWidget* parent);

}  // namespace zelt
