/*
 * Builds the About dialog from the English or Chinese text set and runs it modally. The icon, the
 * title, the version, the description and a notice fill a grid. The buttons form a column to its
 * right. The OK button closes the dialog. A System Info button appears only when the text set
 * names one, and it only shows a message through the prompter. ShowAbout picks the language and
 * keeps the dialog until exec returns.
 */
#include "app/ui/frmabout.h"

#include "app/dialog_texts.h"
#include "base/prompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace zelt {

namespace {
// The window's sizes, in pixels; the rest follows its layout.
constexpr struct {
    int icon = 48;            // the program icon
    double titleScale = 1.6;  // the title's font against the window's
    int minWidth = 420;
} kLayout{};
}  // namespace

AboutWindow::AboutWindow(bool chinese, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    const txt::about::AboutTexts& t = chinese ? txt::about::Chinese() : txt::about::English();
    // The object name depends on the language, so each language's dialog can be told apart by
    // name.
    setObjectName(chinese ? QStringLiteral("frmAbout") : QStringLiteral("FrmAbout2"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(t.caption);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto* picIcon = label("picIcon", QString());
    // When the application has no window icon, the style's computer icon is shown instead.
    const QIcon icon = qApp->windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                   : qApp->windowIcon();
    picIcon->setPixmap(icon.pixmap(kLayout.icon, kLayout.icon));
    auto* lblTitle = label("lblTitle", QStringLiteral("ZELT"));
    QFont big = lblTitle->font();
    // The title is scaled from the label's own font: a 10-point font becomes 16 points, in bold.
    big.setPointSizeF(big.pointSizeF() * kLayout.titleScale);
    big.setBold(true);
    lblTitle->setFont(big);
    auto* lblVersion = label("lblVersion", t.versionPrefix + txt::about::VersionNumber());
    auto* lblDescription = label("lblDescription", t.description);
    auto* label1 = label("Label1", t.label1);
    // The maker's rights notice is left empty.
    auto* lblDisclaimer = label("lblDisclaimer", QString());
    lblDisclaimer->setWordWrap(true);

    auto* cmdOK = new QPushButton(t.ok, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    // The icon spans rows 0 to 3 of the first column, and the notice takes the whole of row 4
    // under the icon and texts.
    grid->addWidget(picIcon, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(label1, 3, 1);
    grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    // The button is made only when the language's text for it is not empty.
    if (!t.sysInfo.isEmpty()) {
        auto* cmdSysInfo = new QPushButton(t.sysInfo, this);
        cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
        connect(cmdSysInfo, &QPushButton::clicked, this, &AboutWindow::StartSysInfo);
        buttons->addWidget(cmdSysInfo);
    }
    buttons->addStretch();
    // The buttons span all five rows. The stretch keeps them at the top, and column 1 takes any
    // width left over.
    grid->addLayout(buttons, 0, 2, 5, 1);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(kLayout.minWidth);
}

void AboutWindow::StartSysInfo() {
    prompter_.tell(txt::about::SysInfoUnavailable());
}

void ShowAbout(int langIndex, Prompter& prompter, QWidget* parent) {
    // langIndex 1 gives the English texts; any other value gives the Chinese ones.
    AboutWindow about(langIndex != 1, prompter, parent);
    about.exec();
}

}  // namespace zelt
