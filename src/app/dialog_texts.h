// Texts of the shell's small windows: the progress window and the two About windows. The port
// and language dialogs take theirs from the shared tables (texttables.h) and the catalogue.
#pragma once

#include "zelt_version.h"

#include <QString>

namespace zelt::txt {

namespace progress {
// Window title by operation kind (1 read, 2 write) and language.
QString Title(int opKind, int langIndex);
// "Completion percentage:"
QString Label1(int langIndex);
// The Cancel button: "&Cancel"
QString Cancel(int langIndex);
}  // namespace progress

namespace report {
// Under the first lines of a long message: "... and 290 more lines (the details list them
// all)" / "……另有 290 行（详细信息中列出全部）"
QString MoreLines(int count, int langIndex);
}  // namespace report

namespace about {
// The program's own version triple, from the build's project version.
constexpr int kMajor = kProgramVersionMajor, kMinor = kProgramVersionMinor,
              kRevision = kProgramVersionPatch;
// "1.0.3"
QString VersionNumber();

// Fixed captions of one About window: the English one (FrmAbout2) or the Chinese one (frmAbout).
struct AboutTexts {
    QString caption;
    QString versionPrefix;
    QString description;
    QString label1;
    QString ok;
    QString sysInfo;  // empty: the window has no system-information button
};
const AboutTexts& English();
const AboutTexts& Chinese();
// Shown when the system-information viewer cannot be started.
QString SysInfoUnavailable();
}  // namespace about

}  // namespace zelt::txt
