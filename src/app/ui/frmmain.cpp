// frmMain: construction, captions, tree, background, geometry and the window's own events. The
// commands live in frmmain_commands.cpp, the document windows in frmmain_windows.cpp.
#include "app/ui/frmmain.h"
#include "app/doccommands.h"
#include "app/ui/twips.h"

#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/mainwindow_texts.h"
#include "app/port_texts.h"
#include "app/settings.h"
#include "app/ui/background.h"
#include "app/ui/channelcsvmenu.h"
#include "app/ui/editmenu.h"
#include "app/ui/filechooser.h"
#include "app/ui/filedrop.h"
#include "app/ui/firstpaint.h"
#include "app/ui/printmenu.h"
#include "app/ui/programicon.h"
#include "app/ui/radiosafety.h"
#include "app/ui/radiosession.h"
#include "app/ui/recentmenu.h"
#include "app/ui/supportcommands.h"
#include "app/ui/toolicons.h"
#include "app/ui/treesplitter.h"
#include "app/ui/undoactions.h"
#include "app/ui/undoresult.h"
#include "base/texttables.h"
#include "files/datafile.h"
#include "link/serialport.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace zelt {

namespace {

// The main toolbar, in order: the key names the button and its action, the tooltip is the
// caption of the menu entry tipControl, handler runs it.
struct ToolButton {
    const char* key;
    ToolGlyph icon;
    const char* tipControl;
    void (FrmMain::*handler)();
    bool groupEnd;  // a separator follows
};
constexpr ToolButton kToolButtons[] = {
    {"新建", ToolGlyph::NewFile, "mnuFileNew", &FrmMain::NewDocumentFromToolbar, false},
    {"打开", ToolGlyph::Open, "mnuFileOpen", &FrmMain::OpenDocument, false},
    {"保存", ToolGlyph::Save, "mnuFileSave", &FrmMain::SaveDocument, true},
    {"ReadRadio", ToolGlyph::Read, "mnuReadFromRadio", &FrmMain::StartRead, false},
    {"CommSet", ToolGlyph::Port, "mnuComm", &FrmMain::ShowComSet, false},
    {"WriteRadio", ToolGlyph::Write, "mnuWriteToRadio", &FrmMain::RequestWrite, true},
    {"About", ToolGlyph::About, "mnuHelpAbout", &FrmMain::ShowAbout, false},
};

// The tree's document nodes under the root "N0": key, the window it opens, and the menu entry
// whose caption it shows (none: the roger-beep node's own text).
struct TreeNode {
    const char* key;
    DocKind kind;
    const char* captionControl;
};
constexpr TreeNode kTreeNodes[] = {
    {"N1", DocKind::ChannelInfo, "mnuChannelInfo"},
    {"N13", DocKind::TVChannel, "mnuTVChannel"},
    {"N2", DocKind::OptFeatures, "mnuOptFeature"},
    {"N12", DocKind::ToneTips, nullptr},
};

constexpr int kKeyRole = Qt::UserRole;  // a tree node's key
// The window's own sizes, in pixels unless named in twips.
constexpr struct {
    int treeWidthTw = 3000;     // the tree panel with its handle, at start
    int handleWidth = 5;        // the splitter's handle
    int closeIcon = 12;         // the panel's close button
    int treeFrameMargin = 2;    // between the tree frame and the tree
    int statusPanelMargin = 4;  // left and right inside a status bar panel
} kLayout{};
}  // namespace

FrmMain::FrmMain(AppState& app, const FrmMainServices& services, QWidget* parent)
    : QMainWindow(parent), app_(app) {
    setObjectName(QStringLiteral("frmMain"));
    folderOpener_ = services.folderOpener;
    fileChooser_ = services.fileChooser;
    if (!fileChooser_) {
        ownFileChooser_ = std::make_unique<QtFileChooser>();
        fileChooser_ = ownFileChooser_.get();
    }
    readPicture_ = services.readPicture;
    portLister_ = services.portLister;
    if (!portLister_) {
        ownPortLister_ = std::make_unique<SystemPortLister>();
        portLister_ = ownPortLister_.get();
    }
    // The radio operations look up the saved cable in the same list.
    if (!app_.portLister) app_.portLister = portLister_;

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    productLabel_ = new QLabel(txt::mainwin::ProductName(), this);
    productLabel_->setObjectName(QStringLiteral("Label1"));
    productLabel_->hide();

    buildTreePanel();
    splitter_ = new TreeSplitter(treePanel_, mdiArea_, this);
    splitter_->setHandleWidth(kLayout.handleWidth);
    splitter_->handle(1)->setObjectName(QStringLiteral("CommandMove"));
    // The panel and its handle together start 3000 twips wide.
    splitter_->setPanelWidth(twipsToPixels(kLayout.treeWidthTw) - kLayout.handleWidth);
    setCentralWidget(splitter_);

    history_ = std::make_unique<EditHistory>(app_.doc);
    app_.history = history_.get();
    history_->takeOverPendingEdits = [this] { CommitPendingEdits(); };
    buildMenus();
    buildToolBar();
    // The window's size and its background come before the status bar: the first text measured
    // there waits for the font list that a warm-up thread is still reading, and the picture needs
    // no font. loadFrame then finds the background done.
    restoreGeometryFromStore();
    LoadBKPic();
    buildStatusBar();
    undoResult_ = new UndoResultView(*history_, *this, *statusPanels_.at(0), app_.LangIndex, this);
    new FileDropFilter(this, [this](const QString& path) { OpenDroppedFile(path); });

    radio_ = std::make_unique<RadioSession>(
        app_, services.linkPort, portLister_, this,
        RadioSession::WindowHooks{[this] { CommitPendingEdits(); }, [this] { CloseChildWindows(); },
                                  [this] { ShowReadResult(); },
                                  [this] { return askToKeepChanges(); }},
        RadioSessionExtras{services.traceLog, services.backupChooser});
    if (QAction* verify = menuActions_.value(QStringLiteral("mnuVerifyAfterWrite"))) {
        verify->setChecked(safety().verifyAfterWrite());
        connect(verify, &QAction::toggled, this,
                [this](bool on) { safety().setVerifyAfterWrite(on); });
    }

    connect(&app_.notifier, &DocNotifier::captionChanged, this, &FrmMain::setCaption);
}

FrmMain::~FrmMain() {
    // The Edit menu's channel entries follow the focus through this window's host part: they
    // go before the window's own teardown moves the focus one last time.
    delete channelEdits_;
    channelEdits_ = nullptr;
    // Document windows go first: they may still look at the shared state on their way out.
    for (auto& [kind, sub] : children_) delete sub.data();
    children_.clear();
    radio_.reset();
    if (app_.portLister == portLister_) app_.portLister = nullptr;
    if (app_.history == history_.get()) app_.history = nullptr;
}

LinkEngine& FrmMain::engine() {
    return radio_->engine();
}

RadioSafety& FrmMain::safety() {
    return radio_->safety();
}

FrmProgress* FrmMain::progressWindow() const {
    return radio_->progressWindow();
}

// ---- construction -------------------------------------------------------------------------

QAction* FrmMain::addMenuEntry(QMenu* menu, const char* control) {
    auto* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(control));
    for (const txt::mainwin::MenuText& m : txt::mainwin::Menus()) {
        if (qstrcmp(m.control, control) == 0 && *m.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(m.shortcut)));
    }
    menuActions_.insert(QLatin1String(control), action);
    return action;
}

void FrmMain::buildMenus() {
    auto addMenu = [this](const char* control) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(QLatin1String(control));
        menus_.insert(QLatin1String(control), m);
        menuActions_.insert(QLatin1String(control), m->menuAction());
        return m;
    };

    QMenu* file = addMenu("mnuFile");
    connect(addMenuEntry(file, "mnuFileNew"), &QAction::triggered, this, &FrmMain::NewDocument);
    connect(addMenuEntry(file, "mnuFileOpen"), &QAction::triggered, this, &FrmMain::OpenDocument);
    connect(addMenuEntry(file, "mnuFileSave"), &QAction::triggered, this, &FrmMain::SaveDocument);
    connect(addMenuEntry(file, "mnuFileSaveAs"), &QAction::triggered, this,
            &FrmMain::SaveDocumentAs);
    csvCommands_ = new ChannelCsvCommands(app_, *history_, *fileChooser_, this);
    csvCommands_->addTo(file, nullptr);
    menuActions_.insert(QStringLiteral("mnuFileExportChannels"), csvCommands_->exportAction());
    menuActions_.insert(QStringLiteral("mnuFileImportChannels"), csvCommands_->importAction());
    // A Qt without its printer support (the Windows build) has the PDF export alone.
    printCommands_ = new PrintCommands(app_, *history_, *fileChooser_, this);
    printCommands_->addTo(file, nullptr);
    for (QAction* a : {printCommands_->printAction(), printCommands_->previewAction(),
                       printCommands_->exportPdfAction()})
        if (a) menuActions_.insert(a->objectName(), a);
    file->addSeparator();
    QAction* exit = addMenuEntry(file, "mnuFileExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
    recentMenu_ =
        new RecentFilesMenu(file, exit, [this](const QString& path) { OpenRecentFile(path); });

    QMenu* edit = addMenu("mnuEdit");
    connect(addMenuEntry(edit, "mnuChannelInfo"), &QAction::triggered, this,
            [this] { showChildWindow(DocKind::ChannelInfo); });
    edit->addSeparator();
    connect(addMenuEntry(edit, "mnuTVChannel"), &QAction::triggered, this,
            [this] { showChildWindow(DocKind::TVChannel); });
    connect(addMenuEntry(edit, "mnuOptFeature"), &QAction::triggered, this,
            [this] { showChildWindow(DocKind::OptFeatures); });
    connect(addMenuEntry(edit, "mnuToneTips"), &QAction::triggered, this,
            [this] { showChildWindow(DocKind::ToneTips); });
    undoActions_ = new UndoRedoActions(*history_, app_.LangIndex, this);
    undoActions_->addTo(edit);
    menuActions_.insert(QStringLiteral("mnuEditUndo"), undoActions_->undoAction());
    menuActions_.insert(QStringLiteral("mnuEditRedo"), undoActions_->redoAction());
    channelEdits_ = new ChannelEditActions(*this, *mdiArea_, this);
    channelEdits_->addTo(edit, menuActions_.value(QStringLiteral("mnuChannelInfo")));
    for (QAction* a : channelEdits_->actions()) menuActions_.insert(a->objectName(), a);

    QMenu* program = addMenu("mnuProgram");
    connect(addMenuEntry(program, "mnuReadFromRadio"), &QAction::triggered, this,
            &FrmMain::StartRead);
    connect(addMenuEntry(program, "mnuWriteToRadio"), &QAction::triggered, this,
            &FrmMain::RequestWrite);
    connect(addMenuEntry(program, "mnuCompareWithRadio"), &QAction::triggered, this,
            &FrmMain::CompareWithRadio);
    program->addSeparator();
    connect(addMenuEntry(program, "mnuRestoreBackup"), &QAction::triggered, this,
            &FrmMain::RestoreFromBackup);
    addMenuEntry(program, "mnuVerifyAfterWrite")->setCheckable(true);

    QMenu* setup = addMenu("mnuSet");
    connect(addMenuEntry(setup, "mnuComm"), &QAction::triggered, this, &FrmMain::ShowComSet);
    connect(addMenuEntry(setup, "mnuLanguage"), &QAction::triggered, this,
            &FrmMain::ShowLanguageSetup);
    connect(addMenuEntry(setup, "MnuInitial"), &QAction::triggered, this, &FrmMain::InitialSetting);

    QMenu* view = addMenu("mnuView");
    QAction* treeToggle = addMenuEntry(view, "mnuTreeView");
    view->addSeparator();
    QAction* toolbarToggle = addMenuEntry(view, "mnuViewToolbar");
    QAction* statusToggle = addMenuEntry(view, "mnuViewStatusBar");
    for (QAction* a : {treeToggle, toolbarToggle, statusToggle}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    connect(treeToggle, &QAction::toggled, this, [this](bool on) { treePanel_->setVisible(on); });
    connect(toolbarToggle, &QAction::toggled, this,
            [this](bool on) { tbToolBar_->setVisible(on); });
    connect(statusToggle, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });

    QMenu* window = addMenu("mnuWindow");
    connect(addMenuEntry(window, "mnuWindowCascade"), &QAction::triggered, this, &FrmMain::Cascade);
    window->addSeparator();
    connect(addMenuEntry(window, "mnuCloseAll"), &QAction::triggered, this,
            &FrmMain::CloseChildWindows);
    connect(window, &QMenu::aboutToShow, this, &FrmMain::rebuildWindowMenu);

    QMenu* help = addMenu("mnuHelp");
    supportCommands_ = new SupportCommands(app_, *fileChooser_, folderOpener_, this);
    connect(addMenuEntry(help, "mnuHelpSupportBundle"), &QAction::triggered, supportCommands_,
            &SupportCommands::saveBundle);
    connect(addMenuEntry(help, "mnuHelpLogFolder"), &QAction::triggered, supportCommands_,
            &SupportCommands::showLogFolder);
    help->addSeparator();
    connect(addMenuEntry(help, "mnuHelpAbout"), &QAction::triggered, this, &FrmMain::ShowAbout);
}

void FrmMain::buildToolBar() {
    tbToolBar_ = addToolBar(QString());
    tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar_->setMovable(false);
    tbToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Toggled from the View menu only.
    tbToolBar_->toggleViewAction()->setEnabled(false);
    for (const ToolButton& b : kToolButtons) {
        const QString key = QString::fromUtf8(b.key);
        QAction* a = tbToolBar_->addAction(ToolIcon(b.icon), key);
        a->setObjectName(key);
        a->setData(key);
        toolActions_.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { onToolButton(key); });
        if (b.groupEnd) tbToolBar_->addSeparator();
    }
}

void FrmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
    for (int n = 1; n <= 5; ++n) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(n));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(kLayout.statusPanelMargin, 0, kLayout.statusPanelMargin, 0);
        bar->addPermanentWidget(panel, n == 1 ? 1 : 0);
        statusPanels_.append(panel);
    }
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("ClockTimer"));
    clockTimer_->setInterval(kClockInterval);
    connect(clockTimer_, &QTimer::timeout, this, &FrmMain::refreshClock);
    clockTimer_->start();
    refreshClock();
}

QLabel* FrmMain::statusPanel(int n) const {
    return (n >= 1 && n <= statusPanels_.size()) ? statusPanels_.at(n - 1) : nullptr;
}

void FrmMain::refreshClock() {
    const QLocale locale;
    statusPanels_.at(3)->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    statusPanels_.at(4)->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    // A radio operation may have found the saved cable under another number.
    if (statusPanels_.at(2)->text() != PortStatusText(app_))
        statusPanels_.at(2)->setText(PortStatusText(app_));
}

void FrmMain::buildTreePanel() {
    treePanel_ = new QWidget(this);
    treePanel_->setObjectName(QStringLiteral("Picture1"));
    treePanel_->setMinimumWidth(twipsToPixels(kMinTreeWidthTwips));
    treePanel_->installEventFilter(this);

    panelToolBar_ = new QToolBar(treePanel_);
    panelToolBar_->setObjectName(QStringLiteral("Toolbar1"));
    panelToolBar_->setIconSize(QSize(kLayout.closeIcon, kLayout.closeIcon));
    panelClose_ =
        panelToolBar_->addAction(ToolIcon(ToolGlyph::Close), txt::mainwin::PanelCloseKey());
    panelClose_->setObjectName(txt::mainwin::PanelCloseKey());
    panelClose_->setData(txt::mainwin::PanelCloseKey());
    connect(panelClose_, &QAction::triggered, this, [this] {
        treePanel_->hide();
        menuActions_.value(QStringLiteral("mnuTreeView"))->setChecked(false);
    });

    treeFrame_ = new QFrame(treePanel_);
    treeFrame_->setObjectName(QStringLiteral("Frame1"));
    treeFrame_->setFrameShape(QFrame::StyledPanel);
    treeView_ = new QTreeWidget(treeFrame_);
    treeView_->setObjectName(QStringLiteral("TreeView1"));
    treeView_->setHeaderHidden(true);
    treeView_->setColumnCount(1);
    auto* frameLayout = new QVBoxLayout(treeFrame_);
    const int m = kLayout.treeFrameMargin;
    frameLayout->setContentsMargins(m, m, m, m);
    frameLayout->addWidget(treeView_);
    connect(treeView_, &QTreeWidget::itemClicked, this, &FrmMain::onTreeClick);
    layoutTreePanel();
}

void FrmMain::layoutTreePanel() {
    const int w = treePanel_->width();
    const int h = treePanel_->height();
    const int barHeight = panelToolBar_->sizeHint().height();
    const int barWidth = panelToolBar_->sizeHint().width();
    panelToolBar_->setGeometry(qMax(0, w - barWidth), 0, barWidth, barHeight);
    treeFrame_->setGeometry(0, barHeight, w, qMax(0, h - barHeight));
}

// ---- the splitter (the window's size and place: frmmain_geometry.cpp) ------------------------

bool FrmMain::dragSplitter(int dx) {
    return splitter_->dragPanel(dx);
}

QSplitterHandle* FrmMain::splitterHandle() const {
    return splitter_->handle(1);
}

// ---- load, captions, tree, background -----------------------------------------------------

void FrmMain::Load() {
    loadFrame();
    LoadNewDoc();
}

void FrmMain::LoadForStart() {
    loadFrame();
    resetToNewDoc();
    SetDocCaption(app_.doc, app_.LangIndex, txt::mainwin::ProductName());
    // Two passes after the paint: the first is where a start-up benchmark leaves, having
    // timed the drawn frame; what the first frame does not show follows in the next: the
    // splitter's pointer (its theme is read from disk), the program icon (given to the window
    // manager in all its sizes) and the channel window.
    startWindowDue_ = true;
    new AfterFirstPaint(this, [this] {
        QTimer::singleShot(0, this, [this] {
            splitter_->handle(1)->setCursor(Qt::SizeHorCursor);
            InstallProgramIcon();
            if (std::exchange(startWindowDue_, false) && mdiArea_->subWindowList().isEmpty())
                showNewDocWindow();
        });
    });
}

void FrmMain::loadFrame() {
    SetMainCaptions();
    BuildTreeView();
    loaded_ = true;
}

void FrmMain::setCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(caption);
}

void FrmMain::Change_Language() {
    SetMainCaptions();
    BuildTreeView();
}

void FrmMain::showDocStatus() {
    statusPanels_.at(1)->setText(app_.doc.cp.ModelTitle + QLatin1Char('[') +
                                 app_.doc.cp.BandRangeText + QLatin1Char(']'));
}

void FrmMain::SetMainCaptions() {
    const int lang = app_.LangIndex;
    // Qt's own texts (message-box and file-dialog buttons, window buttons) follow as well.
    qtTexts_.apply(lang);
    dataFilter_ = DataFileFilter(lang);
    statusPanels_.at(2)->setText(PortStatusText(app_));
    showDocStatus();
    LoadBKPic();
    SetDocCaption(app_.doc, app_.LangIndex, txt::mainwin::ProductName());
    for (const txt::mainwin::MenuText& m : txt::mainwin::Menus()) {
        if (QAction* a = menuActions_.value(QLatin1String(m.control))) a->setText(m.caption[lang]);
    }
    undoActions_->retranslate();
    undoResult_->retranslate();
    csvCommands_->retranslate();
    for (const ToolButton& b : kToolButtons) {
        if (QAction* a = toolActions_.value(QString::fromUtf8(b.key)))
            a->setToolTip(txt::mainwin::MenuCaption(QLatin1String(b.tipControl), lang));
    }
    panelClose_->setToolTip(txt::mainwin::PanelCloseTip(lang));
}

void FrmMain::BuildTreeView() {
    treeView_->clear();
    auto* root = new QTreeWidgetItem(treeView_, QStringList(productLabel_->text()));
    root->setData(0, kKeyRole, QStringLiteral("N0"));
    const int lang = app_.LangIndex;
    for (const TreeNode& n : kTreeNodes) {
        const QString text = n.captionControl
                                 ? txt::mainwin::MenuCaption(QLatin1String(n.captionControl), lang)
                                 : txt::mainwin::RogerBeepNode(lang);
        auto* node = new QTreeWidgetItem(root, QStringList(text));
        node->setData(0, kKeyRole, QLatin1String(n.key));
    }
    root->setExpanded(true);
}

void FrmMain::onToolButton(const QString& key) {
    for (const ToolButton& b : kToolButtons) {
        if (key == QString::fromUtf8(b.key)) {
            (this->*b.handler)();
            return;
        }
    }
}

void FrmMain::onTreeClick(QTreeWidgetItem* item) {
    if (!item) return;
    const QString key = item->data(0, kKeyRole).toString();
    for (const TreeNode& n : kTreeNodes) {
        if (key == QLatin1String(n.key)) {
            showChildWindow(n.kind);
            return;
        }
    }
}

void FrmMain::LoadBKPic() {
    const QString path = BackgroundPicturePath(app_.programDir, app_.LangIndex);
    if (path != loadedPicturePath_) {
        loadedPicturePath_ = path;
        loadedPicture_ = readPicture_ ? readPicture_(path) : QImage(path);
    }
    // The background repeats across with the picture's width less two, so one strip of that
    // width and the window's height, drawn as a texture brush, covers any window width. It is
    // the costliest step of a start, and the window's load, its relabelling and its first
    // resize all come here with the same picture and height.
    const QSize size(qMax(1, loadedPicture_.width() - 2), qMax(1, height()));
    if (!background_.isNull() && background_.size() == size && path == tiledPicturePath_) return;
    background_ = TileBackground(loadedPicture_, size);
    if (background_.isNull()) {
        // No usable picture for this language: a plain background.
        mdiArea_->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    tiledPicturePath_ = path;
    mdiArea_->setBackground(QBrush(background_));
}

// ---- the window's own events --------------------------------------------------------------

void FrmMain::closeEvent(QCloseEvent* event) {
    // An entry still in an editor belongs to the document the question is about.
    CommitPendingEdits();
    const bool mayClose = QueryUnsavedOnExit();
    storeGeometry();
    if (!mayClose) {
        event->ignore();
        return;
    }
    clockTimer_->stop();
    // The document windows go with the frame, each closing the way it does on its own: a
    // roger-beep tone still playing stops instead of keeping the program running unseen.
    CloseChildWindows();
    event->accept();
}

bool FrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && loaded_) Activate();
    // A maximised document window writes "caption - [its title]" into the frame's title (and
    // an outdated caption back when it is restored); the caption keeps its own form.
    if (event->type() == QEvent::WindowTitleChange && !caption_.isEmpty() &&
        windowTitle() != caption_)
        setWindowTitle(caption_);
    return QMainWindow::event(event);
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (loaded_) LoadBKPic();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treePanel_ && event->type() == QEvent::Resize) layoutTreePanel();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace zelt
