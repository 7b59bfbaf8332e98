// FrmProgress: the modal window shown while a radio operation runs. The engine opens it, moves
// its bar and closes it; closing it by the window frame, its Cancel button or Escape ends the
// operation as a failure.
#pragma once

#include "link/engine.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zelt {

struct AppState;

class FrmProgress : public QDialog, public ProgressView {
    Q_OBJECT

  public:
    explicit FrmProgress(AppState& app, QWidget* parent = nullptr);

    // Called when the user closes the window (frame, Cancel, Escape) while an operation runs.
    std::function<void()> onUserClose;

    // ProgressView
    void showProgress(int opKind) override;
    void SetProgressValue(int percent) override;
    void closeProgress() override;

    // A title used instead of the operation's own while not empty (the verify pass's).
    void setTitleOverride(const QString& title) { titleOverride_ = title; }

    int opKind() const { return opKind_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* percentLabel() const { return percentLabel_; }
    QLabel* captionLabel() const { return captionLabel_; }
    QPushButton* cancelButton() const { return cancelButton_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape: the same as the Cancel button.
    void reject() override;

  private:
    void ChangShowByLanguage();
    void justSize();
    // Cancel or Escape: the window closes as by its frame.
    void cancelByUser();

    AppState& app_;
    QProgressBar* bar_;
    QLabel* captionLabel_;  // Label1
    QLabel* percentLabel_;  // Label2
    QPushButton* cancelButton_;
    int opKind_ = 0;
    bool closingByEngine_ = false;
    QString titleOverride_;
};

}  // namespace zelt
