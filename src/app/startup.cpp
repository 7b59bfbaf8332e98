/*
 * Sets up the shared state for start-up in a fixed order: data version, version table and decimal
 * point, then the settings, then the defaults, which both paths load last.
 */
#include "app/startup.h"
#include "app/doccommands.h"

#include "app/appstate.h"
#include "app/settings.h"
#include "model/defaults.h"

namespace zelt {

void InitStartUpState(AppState& app, const QString& programDir, bool withSettingsFile) {
    app.programDir = programDir;
    app.doc.cp.RadioSet.DataVer = kDataVersion;
    app.versions = ReadVersionTable(app.InstallRoot());
    FixDecimalPoint();
    if (withSettingsFile) {
        LoadSettings(app);
    } else {
        // Without a settings file the language is English (index 1), the previous language matches
        // it, and the work mode is 1.
        app.LangIndex = app.PrevLangIndex = 1;
        app.EnglishOnly = 1;
        app.msgQueue.clear();
        app.doc.cp.ModelTitle = app.doc.cp.ModelSign = kModelText;
        app.doc.cp.RadioSet.WorkMode = 1;
        app.doc.cp.CurDataVer = kDataVersion;
        app.doc.cp.SetBandRange(1);
    }
    InitAllDefaults(app);
}

}  // namespace zelt
