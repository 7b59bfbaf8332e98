// frmMain: the program's only top-level window. A multi-document frame with the menu bar, the
// main toolbar, the five-panel status bar, the tree panel on the left and a tiled background;
// it hosts the four document windows and runs the document commands; the radio commands go to
// its radio session (radiosession.h).
#pragma once

#include "app/launcher.h"
#include "app/ui/editorhost.h"
#include "app/ui/qttranslations.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitterHandle;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelt {

struct AppState;
class FileChooser;
class FrmProgress;
class LinkEngine;
class LinkPort;
class PortLister;
class BackupChooser;
class RadioSafety;
class RadioSession;
class RecentFilesMenu;
class TreeSplitter;
class TraceLog;
class ChannelCsvCommands;
class PrintCommands;
class FolderOpener;
class SupportCommands;
class EditHistory;
class UndoRedoActions;
class UndoResultView;
class ChannelEditActions;

// What the main window uses from outside; null members get the real thing.
struct FrmMainServices {
    FileChooser* fileChooser = nullptr;      // QFileDialog
    const PortLister* portLister = nullptr;  // the system's serial ports
    LinkPort* linkPort = nullptr;            // a serial port on ComPort / PortPath
    BackupChooser* backupChooser = nullptr;  // the restore dialog
    TraceLog* traceLog = nullptr;            // no trace of the serial traffic
    FolderOpener* folderOpener = nullptr;    // the desktop's file manager
    // Reads a background picture (one may have been read at start); null: QImage's reader.
    std::function<QImage(const QString& path)> readPicture = nullptr;
};

class FrmMain : public QMainWindow, public EditorHost {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kClockInterval{1000};
    static constexpr int kMinTreeWidthTwips = 300;

    explicit FrmMain(AppState& app, const FrmMainServices& services = {},
                     QWidget* parent = nullptr);
    ~FrmMain() override;

    // The load step: geometry, captions, tree, a new document with the channel window.
    void Load();
    // The same at program start, except that the channel window opens right after the main
    // window's first paint (unless a document window is open by then), so the frame reaches
    // the screen without waiting for the channel window's controls.
    void LoadForStart();

    // EditorHost
    DocumentWindow* openWindow(DocKind kind) const override;
    void showChildWindow(DocKind kind) override;
    void showStatus(const std::function<QString(int)>& text) override;
    // The window work around a radio read or write.
    void CommitPendingEdits();
    void CloseChildWindows();
    void ShowReadResult();

    // Public operations.
    void Change_Language();
    void SetMainCaptions();
    // The status bar's model and band panel for the document as it is now.
    void showDocStatus();
    void BuildTreeView();
    void LoadBKPic();
    void LoadNewDoc();
    // Applies a language chosen in the language dialog (the window's activation).
    void Activate();

    // Document commands. New, Open, Initial Setting and Read from Radio first ask about
    // unsaved changes; the menu's New then asks whether all data may be cleared.
    void NewDocument();
    void NewDocumentFromToolbar();
    void OpenDocument();
    // Open without the file dialog: the file given on the command line, dropped on the
    // window or picked from the recent files. OpenDocumentFile makes the same checks and
    // shows the same messages as Open, and a refused file leaves the document as it was;
    // the other two ask about unsaved changes first. True when the file was opened.
    bool OpenDocumentFile(const QString& path);
    bool OpenDroppedFile(const QString& path);
    bool OpenRecentFile(const QString& path);
    RecentFilesMenu* recentFilesMenu() const { return recentMenu_; }
    void SaveDocument();
    void SaveDocumentAs();
    // True when the window may close.
    bool QueryUnsavedOnExit();
    // Initial Setting, Close All, Cascade. Cascade moves the document windows one below the
    // other and leaves each at its size.
    void InitialSetting();
    void Cascade();

    // Dialogs.
    void ShowComSet();
    void ShowLanguageSetup();
    void ShowAbout();

    // Radio commands. Both return at once: StartRead starts the read, RequestWrite arms
    // TimerWrite, from which the write starts; the main loop runs the transfer.
    void StartRead();
    void RequestWrite();
    // "Restore Radio from Backup...": writes a chosen backup like Write to Radio.
    void RestoreFromBackup();
    // "Compare with Radio...": starts a read of the radio; once it has ended, FrmCompare shows
    // every difference from the document. The document and its windows stay as they are.
    void CompareWithRadio();
    LinkEngine& engine();
    RadioSafety& safety();
    FrmProgress* progressWindow() const;
    // The Help menu's support entries.
    SupportCommands* supportCommands() const { return supportCommands_; }

    // Twips <-> pixels at the screen's logical resolution.
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;
    // The splitter: widen the tree panel by dx pixels, from 300 twips up to what the inner
    // width leaves beside the document area (the window itself never grows). The handle's
    // mouse drag does the same.
    bool dragSplitter(int dx);

    // Controls, for tests.
    QAction* menuAction(const QString& control) const { return menuActions_.value(control); }
    QMenu* menu(const QString& control) const { return menus_.value(control); }
    QAction* toolButton(const QString& key) const { return toolActions_.value(key); }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QTreeWidget* tree() const { return treeView_; }
    QWidget* treePanel() const { return treePanel_; }
    QSplitterHandle* splitterHandle() const;
    QAction* panelCloseButton() const { return panelClose_; }
    QLabel* statusPanel(int n) const;  // 1..5
    // One strip of the tiled background, repeated across the document area.
    const QImage& background() const { return background_; }
    QString dataFileFilter() const { return dataFilter_; }
    const QtTranslations& qtTranslations() const { return qtTexts_; }
    // The document's undo history.
    EditHistory& history() const { return *history_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Load's steps: the frame (geometry, captions, tree), then a new document and its window.
    void loadFrame();
    void resetToNewDoc();
    void showNewDocWindow();
    // The caption the document announced.
    void setCaption(const QString& caption);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildTreePanel();
    void layoutTreePanel();
    void refreshClock();
    void rebuildWindowMenu();
    void onToolButton(const QString& key);
    void onTreeClick(QTreeWidgetItem* item);
    QAction* addMenuEntry(QMenu* menu, const char* control);
    QMdiSubWindow* openChild(DocKind kind);
    void restoreGeometryFromStore();
    // Moves and shrinks the window, frame included, just enough to lie on a screen.
    void keepOnScreen();
    void storeGeometry();
    // Saves before the document is dropped: Save, or Save As for an untitled document.
    // False when nothing was written.
    bool saveBeforeLeaving();
    // Save As; true when the document was written.
    bool saveAs();
    bool askOverwrite(const QString& path);
    // Before the document is replaced: takes over pending entries and, when the document is
    // modified, asks whether to save it (Yes saves, No goes on). False: stop the command.
    bool askToKeepChanges();
    // The open document windows (bottom to top) and which one is active, to put them back
    // after a command that closed them and then failed.
    struct WindowPlace {
        DocKind kind;
        QRect rect;
        Qt::WindowStates state;
    };
    struct WindowPlaces {
        std::vector<WindowPlace> windows;
        std::optional<DocKind> active;
    };
    WindowPlaces windowPlaces() const;
    void restoreWindows(const WindowPlaces& places);
    // A file was opened or saved under path: it goes first in the recent files.
    void noteRecentFile(const QString& path);

    AppState& app_;
    QtTranslations qtTexts_;
    std::unique_ptr<FileChooser> ownFileChooser_;
    FileChooser* fileChooser_;
    std::unique_ptr<PortLister> ownPortLister_;
    const PortLister* portLister_;
    FolderOpener* folderOpener_ = nullptr;  // null: the desktop's
    std::unique_ptr<RadioSession> radio_;
    std::unique_ptr<EditHistory> history_;
    UndoRedoActions* undoActions_ = nullptr;
    UndoResultView* undoResult_ = nullptr;  // after an undo: the window, the place, the message
    ChannelCsvCommands* csvCommands_ = nullptr;
    ChannelEditActions* channelEdits_ = nullptr;  // Cut, Copy, Paste, Move, Insert, Sort
    PrintCommands* printCommands_ = nullptr;
    SupportCommands* supportCommands_ = nullptr;

    QHash<QString, QAction*> menuActions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> toolActions_;
    QList<QAction*> windowListActions_;
    QToolBar* tbToolBar_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    QWidget* treePanel_ = nullptr;  // Picture1
    QFrame* treeFrame_ = nullptr;
    QTreeWidget* treeView_ = nullptr;
    QToolBar* panelToolBar_ = nullptr;  // Toolbar1
    QAction* panelClose_ = nullptr;
    TreeSplitter* splitter_ = nullptr;  // the panel beside the document area
    QLabel* productLabel_ = nullptr;    // Label1
    QList<QLabel*> statusPanels_;
    QTimer* clockTimer_ = nullptr;
    RecentFilesMenu* recentMenu_ = nullptr;
    std::map<DocKind, QPointer<QMdiSubWindow>> children_;

    QString dataFilter_;
    QString caption_;  // the caption as SetDocCaption made it
    QImage background_;
    QString loadedPicturePath_;
    QImage loadedPicture_;
    std::function<QImage(const QString& path)> readPicture_;
    QString tiledPicturePath_;  // the picture background_ was tiled from
    bool loaded_ = false;
    // The start's channel window is still to open after the first paint; a document opened
    // before then (a file named on the command line) opens its own instead.
    bool startWindowDue_ = false;
    bool shownOnce_ = false;  // the first show has checked the place on the screen
};

}  // namespace zelt
