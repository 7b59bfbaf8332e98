// The language dialog: picks the interface language; OK stores it in the settings file. The
// main window applies a change when it becomes active again.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace zelt {

struct AppState;

class FrmSetLanguage : public QDialog {
    Q_OBJECT

  public:
    explicit FrmSetLanguage(AppState& app, QWidget* parent = nullptr);

    QComboBox* combo() const { return languageCombo_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onOk();

    AppState& app_;
    QLabel* modeLabel_;
    QComboBox* languageCombo_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace zelt
