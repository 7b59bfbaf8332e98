// Captions of the buttons that several windows share, set by control name.
#pragma once

#include <QString>

class QWidget;

namespace zelt {

// Sets the window's "CommandClose" button to "&Close" and its "CommandHelp" button to "He&lp"
// in the language (buttons the window does not have are skipped). Each editor window calls it
// at the end of its own caption routine.
void ApplyCommonButtons(QWidget& window, int langIndex);

// Sets the dialog's two named buttons to the catalogue's "&OK" and "&Cancel" in the language.
void SetOKCancelCaptions(QWidget& dialog, const QString& okName, const QString& cancelName,
                         int langIndex);

}  // namespace zelt
