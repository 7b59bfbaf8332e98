// The application: the document and its notifier, the language, the port number, the message
// queue and the version table, plus the interfaces to the outside world. One object per running
// program (tests make as many as they need). Routines below the application take only the parts
// they use (the codeplug, a Messenger, the document).
#pragma once

#include "app/document.h"
#include "app/editorcontext.h"
#include "app/launcher.h"
#include "app/settingslocation.h"
#include "base/msgcatalog.h"
#include "base/prompter.h"
#include "files/versions.h"

#include <QDate>
#include <QString>

#include <functional>

namespace zelt {

class PortLister;
class SystemFacts;

struct AppState {
    // Emits every change of the document; declared first so that it outlives the document.
    DocNotifier notifier;
    Document doc{notifier};

    // Language (1 English, 2 Chinese) and the single-language switch.
    int LangIndex = 1;
    int EnglishOnly = 1;
    int PrevLangIndex = 1;

    int ComPort = 1;  // serial port number, 1 = COM1, 0 = none chosen
    // A device path given on the command line (e.g. a pseudo-terminal); when set it is used
    // instead of the port numbered ComPort.
    QString PortPath;
    // The saved port's stable identity (see link/serialport.h), empty when none is saved: the
    // device with this identity is opened even when it now has another number.
    QString PortStableId;
    // The serial ports present and the facts the port doctor reads; null: the real system.
    const PortLister* portLister = nullptr;
    const SystemFacts* systemFacts = nullptr;

    MsgQueue msgQueue;
    VersionTable versions;

    // The program's own folder (holds Init/ and PIC/). Its parent is the install root.
    QString programDir;
    // When set, the install root (Version.ini, language/mysetup.ini) is this folder instead
    // of the program folder's parent (the GUI's --install-root).
    QString installRootOverride;
    // The settings file used when the installed one cannot be written (empty: the one in the
    // user's config folder), and the test of whether it can be; tests, which run as root,
    // replace the test to stand for a read-only installation.
    QString userSettingsFile;
    std::function<bool(const QString& path)> canWrite;
    // The program's file name without extension, for StartOtherVersion.
    QString programName = QStringLiteral("zelt");

    // Outside world. prompter must be set; launcher may stay null.
    Prompter* prompter = nullptr;
    ProgramLauncher* launcher = nullptr;
    // Today's date for the identity block's DateCode; replaceable in tests.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    QString InstallRoot() const;
    QString SettingsFilePath() const;
    // The settings file's place and the writability test, for the settings store.
    SettingsLocation settingsLocation() const {
        return SettingsLocation{SettingsFilePath(), userSettingsFile, canWrite};
    }
    // The prompter in the current language.
    Messenger user() const { return Messenger{prompter, LangIndex}; }
    QString msg(Msg m) const { return MsgText(m, LangIndex); }
    // Shows a catalogue message through the prompter.
    MsgAnswer ask(Msg m, MsgButtons buttons, MsgIcon icon) const {
        return user().ask(m, buttons, icon);
    }
    void tell(const QString& text, MsgIcon icon = MsgIcon::None) const { user().tell(text, icon); }
    void tell(Msg m, MsgIcon icon = MsgIcon::None) const { user().tell(m, icon); }
    // What the editor windows work on: the document, the prompter in the current language
    // (asked for on each use) and the program folder.
    // The undo history the windows push their edits to (owned by the main window; tests that
    // open a window on its own give their own).
    EditHistory* history = nullptr;

    EditorContext editorContext() {
        return EditorContext{doc, [this] { return user(); }, programDir, history};
    }
};

}  // namespace zelt
