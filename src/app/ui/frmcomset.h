// The port dialog: lists the serial ports present (refreshed every second while open) and
// stores the chosen port number as "comPort" and its stable identity as "comPortId" on OK.
// A device given with --port is listed too (a pseudo-terminal is in no port list) and is the
// current choice; choosing another port and OK makes the next transfer use that one instead.
#pragma once

#include "link/serialport.h"

#include <QDialog>
#include <QList>

#include <chrono>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace zelt {

struct AppState;
class PortTester;
class TraceLog;

class FrmComSet : public QDialog {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kRefreshInterval{1000};

    FrmComSet(AppState& app, const PortLister& lister, QWidget* parent = nullptr);
    ~FrmComSet() override;

    // The Test button's probe is written to this trace too (null: none).
    void setTraceLog(TraceLog* trace) { trace_ = trace; }
    // "Test": probes the selected port; the result line goes to the prompter.
    void TestPort();
    bool testRunning() const;

    // Fills the list with the ports present; returns the first port's number, 0 when none.
    int EnumSerialPorts();
    // Shows the entry of port n, or the first entry when n is not listed; PortID follows.
    void SelectPortEntry(int n);
    // ReShowComPortTimer's tick: lists the ports again, keeping the choice while it exists.
    void ReShowComPorts();

    int PortID() const { return portId_; }
    QComboBox* combo() const { return portCombo_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* testButton() const { return testButton_; }
    QTimer* refreshTimer() const { return reShowTimer_; }
    // The last Test's answer, shown below the list; it scrolls when the screen is too small.
    QLabel* testResult() const { return testResult_; }
    QScrollArea* testResultArea() const { return resultArea_; }

  protected:
    void done(int result) override;

  private:
    void onPicked(int index);
    void onOk();
    int numberAt(int index) const;
    // The device of list entry index; empty for none.
    QString deviceAt(int index) const;
    void showTestResult(const QString& text);

    AppState& app_;
    const PortLister& lister_;
    int portId_ = 0;
    QLabel* comLabel_;
    QComboBox* portCombo_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QTimer* reShowTimer_;
    QPushButton* testButton_;
    QLabel* testResult_;
    QScrollArea* resultArea_;
    QList<SerialPortEntry> shown_;  // the listed ports, in list order
    QString givenDevice_;           // the device --port leads to, empty without it
    TraceLog* trace_ = nullptr;
    std::unique_ptr<PortTester> tester_;
};

}  // namespace zelt
