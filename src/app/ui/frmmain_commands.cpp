// frmMain's commands: the document commands of the File menu, Initial Setting, the dialogs,
// the language change and the radio commands.
#include "app/appstate.h"
#include "app/doccommands.h"
#include "app/mainwindow_texts.h"
#include "app/ui/filechooser.h"
#include "app/ui/frmabout.h"
#include "app/ui/frmcompare.h"
#include "app/ui/frmcomset.h"
#include "app/ui/frmmain.h"
#include "app/ui/frmsetlanguage.h"
#include "app/ui/radiosession.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "model/bandplan.h"
#include "model/defaults.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

namespace zelt {

// ---- new document -------------------------------------------------------------------------

void FrmMain::LoadNewDoc() {
    resetToNewDoc();
    showNewDocWindow();
}

void FrmMain::resetToNewDoc() {
    CloseChildWindows();
    LoadNewInit(app_.doc, app_.programDir, app_.LangIndex);
    Change_Language();
}

void FrmMain::showNewDocWindow() {
    openChild(DocKind::ChannelInfo);
    // The channel window's load names the model in the caption; a new document shows the
    // product's name.
    SetDocCaption(app_.doc, app_.LangIndex, txt::mainwin::ProductName());
    Cascade();
}

void FrmMain::NewDocument() {
    if (!askToKeepChanges()) return;
    if (app_.ask(Msg::AllDataCleared, MsgButtons::OkCancel, MsgIcon::Warning) != MsgAnswer::Ok)
        return;
    LoadNewDoc();
}

void FrmMain::NewDocumentFromToolbar() {
    if (askToKeepChanges()) LoadNewDoc();
}

bool FrmMain::askToKeepChanges() {
    // An entry still in an editor belongs to the document the question is about.
    CommitPendingEdits();
    if (!IsDocModified(app_.doc.cp)) return true;
    switch (app_.ask(Msg::FileModified, MsgButtons::YesNoCancel, MsgIcon::Warning)) {
        case MsgAnswer::Yes:
            // Changes that could not be saved are not dropped.
            return saveBeforeLeaving();
        case MsgAnswer::No:
            return true;
        default:
            return false;
    }
}

// ---- open ---------------------------------------------------------------------------------

void FrmMain::OpenDocument() {
    if (!askToKeepChanges()) return;
    const QString path = fileChooser_->openFile(this, dataFilter_);
    if (path.isEmpty()) return;
    OpenDocumentFile(path);
}

bool FrmMain::OpenDocumentFile(const QString& path) {
    // The windows go before the codeplug is replaced; a refused file gets them back, and the
    // document keeps its name, so a later Save never writes over the refused file.
    const QString previousName = app_.doc.DocFileName;
    const WindowPlaces places = windowPlaces();
    // Opened at the start, the file brings its own channel window: the start's is not opened
    // as well while a message of the read or of the window's load is up.
    const bool startWindowDue = std::exchange(startWindowDue_, false);
    app_.doc.DocFileName = path;
    CloseChildWindows();
    if (!ReadDocFiles(app_)) {
        app_.doc.DocFileName = previousName;
        restoreWindows(places);
        if (startWindowDue && mdiArea_->subWindowList().isEmpty()) showNewDocWindow();
        return false;
    }
    // The status bar names the opened file's model and band before the channel window's load
    // can show a message about its data.
    showDocStatus();
    openChild(DocKind::ChannelInfo);
    // The relabelling writes the caption with the product name; an opened document is named
    // with the model word, so the caption is set after it.
    Change_Language();
    SetDocCaption(app_.doc, app_.LangIndex, app_.doc.cp.ModelTitle);
    Cascade();
    app_.doc.DocUntitled = 0;
    noteRecentFile(path);
    return true;
}

FrmMain::WindowPlaces FrmMain::windowPlaces() const {
    WindowPlaces places;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        for (const auto& [kind, open] : children_) {
            if (open != sub) continue;
            places.windows.push_back({kind, sub->geometry(), sub->windowState()});
            if (sub == mdiArea_->activeSubWindow()) places.active = kind;
        }
    }
    return places;
}

void FrmMain::restoreWindows(const WindowPlaces& places) {
    QMdiSubWindow* active = nullptr;
    for (const WindowPlace& w : places.windows) {
        QMdiSubWindow* sub = openChild(w.kind);
        if (!sub) continue;
        sub->setWindowState(w.state);
        if (!(w.state & (Qt::WindowMaximized | Qt::WindowMinimized))) sub->setGeometry(w.rect);
        if (places.active && *places.active == w.kind) active = sub;
    }
    if (active) mdiArea_->setActiveSubWindow(active);
}

// ---- save ---------------------------------------------------------------------------------

bool FrmMain::askOverwrite(const QString& path) {
    const QString question =
        QLatin1Char('"') + FileNameOf(path) + QLatin1Char('"') + app_.msg(Msg::FileOverwrite);
    return app_.user().ask(Msg::FileOverwrite, question, MsgButtons::OkCancel, MsgIcon::Question) ==
           MsgAnswer::Ok;
}

void FrmMain::SaveDocument() {
    // An entry still in an editor is part of what the user saves.
    CommitPendingEdits();
    if (app_.doc.DocUntitled != 0) {
        SaveDocumentAs();
        return;
    }
    if (askOverwrite(app_.doc.DocFileName)) WriteDocFiles(app_);
}

void FrmMain::SaveDocumentAs() {
    CommitPendingEdits();
    saveAs();
}

bool FrmMain::saveAs() {
    const QString path = fileChooser_->saveFile(this, app_.doc.DocFileName, dataFilter_, QString());
    if (path.isEmpty()) return false;
    // Replacing another existing file is confirmed with the same question as Save.
    if (path != app_.doc.DocFileName && QFileInfo::exists(path) && !askOverwrite(path))
        return false;
    const QString previous = app_.doc.DocFileName;
    app_.doc.DocFileName = path;
    if (WriteDocFiles(app_)) {
        noteRecentFile(path);
        return true;
    }
    // A failed write leaves the document named as before.
    app_.doc.DocFileName = previous;
    return false;
}

bool FrmMain::saveBeforeLeaving() {
    // An untitled document has no file yet: ask for one rather than write "new.dat" into
    // whatever the current folder happens to be.
    if (app_.doc.DocUntitled != 0) return saveAs();
    return WriteDocFiles(app_);
}

bool FrmMain::QueryUnsavedOnExit() {
    return askToKeepChanges();
}

// ---- setup --------------------------------------------------------------------------------

void FrmMain::InitialSetting() {
    if (!askToKeepChanges()) return;
    CloseChildWindows();
    LoadFactoryInit(app_.doc, app_.programDir, app_.LangIndex);
    openChild(DocKind::ChannelInfo);
    Cascade();
}

void FrmMain::ShowComSet() {
    FrmComSet dialog(app_, *portLister_, this);
    dialog.setTraceLog(radio_->traceLog());
    dialog.exec();
    refreshClock();  // the status bar's port
}

void FrmMain::ShowLanguageSetup() {
    FrmSetLanguage dialog(app_, this);
    dialog.exec();
    // Focus comes back to the main window, which applies a new language; offscreen and under
    // some window managers no activation event arrives, so apply it here as well.
    Activate();
}

void FrmMain::Activate() {
    if (app_.LangIndex == app_.PrevLangIndex) return;
    app_.PrevLangIndex = app_.LangIndex;
    Change_Language();
    CloseChildWindows();
    openChild(DocKind::ChannelInfo);
    Cascade();
}

void FrmMain::ShowAbout() {
    if (app_.prompter) zelt::ShowAbout(app_.LangIndex, *app_.prompter, this);
}

// ---- radio --------------------------------------------------------------------------------

void FrmMain::StartRead() {
    if (engine().busy()) return;
    // A successful read replaces the document.
    if (!askToKeepChanges()) return;
    radio_->StartRead();
}

void FrmMain::RequestWrite() {
    radio_->RequestWrite();
}

void FrmMain::RestoreFromBackup() {
    radio_->RestoreFromBackup();
}

void FrmMain::CompareWithRadio() {
    if (engine().busy()) return;
    radio_->CompareWithRadio([this](const QStringList& differences) {
        // Shown from the engine's end: modal to the main window without a loop of its own.
        auto* dialog = new FrmCompare(differences, app_.LangIndex, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

void FrmMain::CommitPendingEdits() {
    for (const auto& [kind, sub] : children_) {
        if (DocumentWindow* w = openWindow(kind)) w->commitPendingEdits();
    }
}

void FrmMain::ShowReadResult() {
    Change_Language();
    openChild(DocKind::ChannelInfo);
    Cascade();
}

}  // namespace zelt
