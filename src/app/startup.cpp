#include "app/startup.h"

#include "app/appstate.h"
#include "app/settings.h"
#include "model/defaults.h"

namespace zelt {

void InitStartUpState(AppState& app, const QString& programDir, bool withSettingsFile) {
    app.programDir = programDir;
    app.cp.RadioSet.DataVer = kDataVersion;
    app.versions = ReadVersionTable(app.InstallRoot());
    FixDecimalPoint();
    if (withSettingsFile) {
        LoadSettings(app);
    } else {
        app.LangIndex = app.PrevLangIndex = 1;
        app.EnglishOnly = 1;
        app.msgQueue.clear();
        app.cp.ModelTitle = app.cp.ModelSign = kModelText;
        app.cp.RadioSet.WorkMode = 1;
        app.cp.CurDataVer = kDataVersion;
        app.cp.SetBandRange(1);
    }
    InitAllDefaults(app);
}

}  // namespace zelt
