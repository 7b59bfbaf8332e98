#include "app/ui/frmcomset.h"

#include "app/appstate.h"
#include "app/port_texts.h"
#include "app/safety_texts.h"
#include "app/settings.h"
#include "app/ui/commonbuttons.h"
#include "app/ui/porttester.h"
#include "base/texttables.h"
#include "link/serialport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace zelt {

namespace {
// The dialog's sizes, in pixels; the rest follows its layout.
constexpr struct {
    int portListWidth = 180;  // the narrowest port list
    int resultWidth = 460;    // the Test answer's width, so a long answer wraps into few lines
    int minResultHeight = 60;
    int screenMargin = 80;  // kept free around the dialog for its frame and the panels
} kLayout{};
}  // namespace

FrmComSet::FrmComSet(AppState& app, const PortLister& lister, QWidget* parent)
    : QDialog(parent), app_(app), lister_(lister) {
    setObjectName(QStringLiteral("FrmComSet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    comLabel_ = new QLabel(this);
    comLabel_->setObjectName(QStringLiteral("Label1"));
    portCombo_ = new QComboBox(this);
    portCombo_->setObjectName(QStringLiteral("Combo1"));
    portCombo_->setMinimumWidth(kLayout.portListWidth);
    comLabel_->setBuddy(portCombo_);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("CommandOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("CommandCancel"));
    reShowTimer_ = new QTimer(this);
    reShowTimer_->setObjectName(QStringLiteral("ReShowComPortTimer"));
    reShowTimer_->setInterval(kRefreshInterval);
    testButton_ = new QPushButton(this);
    testButton_->setObjectName(QStringLiteral("CommandTest"));
    testButton_->setAutoDefault(false);
    testResult_ = new QLabel(this);
    testResult_->setObjectName(QStringLiteral("LabelTestResult"));
    testResult_->setWordWrap(true);
    testResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    testResult_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resultArea_ = new QScrollArea(this);
    resultArea_->setObjectName(QStringLiteral("ScrollTestResult"));
    resultArea_->setWidget(testResult_);
    resultArea_->setWidgetResizable(true);
    resultArea_->setFrameShape(QFrame::NoFrame);
    resultArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultArea_->hide();
    givenDevice_ = ResolvePortDevice(app_.PortPath, &lister_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(comLabel_, 0, 0, Qt::AlignRight);
    grid->addWidget(portCombo_, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(testButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    grid->addWidget(resultArea_, 1, 0, 1, 2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    const int lang = app_.LangIndex;
    setWindowTitle(txt::CommPort()[lang]);
    comLabel_->setText(txt::Com()[lang]);
    SetOKCancelCaptions(*this, QStringLiteral("CommandOK"), QStringLiteral("CommandCancel"), lang);
    testButton_->setText(txt::safety::TestButtonCaption(lang));
    testResult_->setAccessibleName(txt::safety::TestButtonCaption(lang));

    if (EnumSerialPorts() == 0) {
        portId_ = 0;
        portCombo_->setCurrentIndex(-1);
    } else {
        // The device given with --port, else the saved cable under the number it has now.
        int saved = app_.ComPort;
        for (int i = 0; i < shown_.size(); ++i) {
            const SerialPortEntry& e = shown_.at(i);
            if (givenDevice_.isEmpty() && !app_.PortStableId.isEmpty() &&
                e.stableId == app_.PortStableId)
                saved = e.number;
            if (!givenDevice_.isEmpty() && deviceAt(i) == givenDevice_) {
                saved = e.number;
                break;
            }
        }
        SelectPortEntry(saved);
    }

    // activated is the user's pick only; refilling the list by program does not emit it.
    connect(portCombo_, &QComboBox::activated, this, &FrmComSet::onPicked);
    connect(okButton_, &QPushButton::clicked, this, &FrmComSet::onOk);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(testButton_, &QPushButton::clicked, this, &FrmComSet::TestPort);
    connect(reShowTimer_, &QTimer::timeout, this, &FrmComSet::ReShowComPorts);
    reShowTimer_->start();
}

int FrmComSet::EnumSerialPorts() {
    portCombo_->clear();
    // A legacy port without a UART stays listed while it is the saved one.
    shown_ = UsablePorts(lister_.ports(), app_.ComPort);
    if (!givenDevice_.isEmpty()) {
        bool listed = false;
        for (const SerialPortEntry& e : shown_)
            listed = listed || ResolvePortDevice(e.systemLocation, &lister_) == givenDevice_;
        if (!listed) {
            const QString dev = QStringLiteral("/dev/");
            const QString name =
                givenDevice_.startsWith(dev) ? givenDevice_.mid(dev.size()) : givenDevice_;
            shown_.append(MakePortEntry(name, givenDevice_));
        }
    }
    int first = 0;
    for (const SerialPortEntry& e : shown_) {
        portCombo_->addItem(e.text, e.number);
        if (first == 0) first = e.number;
    }
    return first;
}

int FrmComSet::numberAt(int index) const {
    return index < 0 ? 0 : portCombo_->itemData(index).toInt();
}

QString FrmComSet::deviceAt(int index) const {
    if (index < 0 || index >= shown_.size()) return QString();
    const SerialPortEntry& e = shown_.at(index);
    return ResolvePortDevice(e.systemLocation.isEmpty() ? e.portName : e.systemLocation, &lister_);
}

void FrmComSet::SelectPortEntry(int n) {
    int index = portCombo_->findData(n);
    if (index < 0) index = 0;
    portCombo_->setCurrentIndex(index);
    portId_ = numberAt(portCombo_->currentIndex());
}

void FrmComSet::ReShowComPorts() {
    // Leave an open drop-down alone; the next tick catches up.
    if (portCombo_->view()->isVisible()) return;
    if (EnumSerialPorts() == 0) {
        portId_ = 0;
        portCombo_->setCurrentIndex(-1);
    } else {
        SelectPortEntry(portId_);
    }
}

void FrmComSet::onPicked(int index) {
    portId_ = numberAt(index);
}

void FrmComSet::onOk() {
    const int index = portCombo_->currentIndex();
    if (index < 0) {
        app_.ComPort = 0;
        app_.PortStableId.clear();
    } else if (!givenDevice_.isEmpty() && deviceAt(index) == givenDevice_) {
        // The device given with --port stays this run's port; the saved setting is kept.
    } else if (const int number = numberAt(index); number > 0) {
        // Another port than the one given with --port: the next transfer uses the choice.
        app_.PortPath.clear();
        givenDevice_.clear();
        app_.ComPort = number;
        app_.PortStableId = index < shown_.size() ? shown_.at(index).stableId : QString();
        WritePortSetting(app_.settingsLocation(), number, app_.PortStableId);
    }
    accept();
}

FrmComSet::~FrmComSet() = default;

void FrmComSet::TestPort() {
    if (testRunning()) return;
    // A fresh port per test: the previous tester has finished and closed its port.
    tester_ = std::make_unique<PortTester>(&lister_, trace_);
    testButton_->setEnabled(false);
    resultArea_->hide();
    const int index = portCombo_->currentIndex();
    const QString portName =
        index >= 0 && index < shown_.size() ? shown_.at(index).portName : QString();
    tester_->start(app_, numberAt(index), deviceAt(index), [this, portName](const ProbeResult& r) {
        testButton_->setEnabled(true);
        const QString device = tester_->lastDevice();
        QString text =
            txt::ports::PortTested(portName.isEmpty() ? device : portName, device, app_.LangIndex) +
            QLatin1Char('\n') + txt::safety::ProbeLine(r, app_.LangIndex);
        if (r.outcome == ProbeOutcome::CannotOpenPort && !device.isEmpty()) {
            const QString why = ExplainPortFailure(app_, device);
            if (!why.isEmpty()) text += QStringLiteral("\n\n") + why;
        }
        // The answer stays in the dialog after its box is closed.
        showTestResult(text);
        app_.tell(text, r.outcome == ProbeOutcome::Found ? MsgIcon::Information : MsgIcon::Warning);
    });
}

void FrmComSet::showTestResult(const QString& text) {
    testResult_->setText(text);
    // The dialog grows to show the whole answer, as far as the screen allows; beyond that the
    // answer scrolls.
    const int width = std::max(kLayout.resultWidth, resultArea_->width());
    const int needed =
        testResult_->heightForWidth(width - resultArea_->verticalScrollBar()->sizeHint().width()) +
        2 * testResult_->margin();
    const QScreen* screen = this->screen();
    const int rest = sizeHint().height();  // the dialog without the answer
    const int room =
        screen ? screen->availableGeometry().height() - rest - kLayout.screenMargin : needed;
    resultArea_->setMinimumWidth(kLayout.resultWidth);
    resultArea_->setMinimumHeight(std::max(kLayout.minResultHeight, std::min(needed, room)));
    resultArea_->show();
    adjustSize();
    if (screen) {
        // Moved back onto the screen when growing took it past an edge.
        const QRect avail = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveRight(std::min(frame.right(), avail.right()));
        frame.moveBottom(std::min(frame.bottom(), avail.bottom()));
        frame.moveLeft(std::max(frame.left(), avail.left()));
        frame.moveTop(std::max(frame.top(), avail.top()));
        move(frame.topLeft());
    }
}

bool FrmComSet::testRunning() const {
    return tester_ && tester_->running();
}

void FrmComSet::done(int result) {
    reShowTimer_->stop();
    // Closing the dialog ends a test still running; its port is closed.
    tester_.reset();
    QDialog::done(result);
}

}  // namespace zelt
