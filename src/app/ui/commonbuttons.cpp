/*
 * Sets the captions of shared buttons by object name, quietly skipping any button the window
 * lacks.
 */
#include "app/ui/commonbuttons.h"

#include "base/msgcatalog.h"
#include "base/texttables.h"

#include <QAbstractButton>
#include <QWidget>

namespace zelt {

namespace {
void setCaption(QWidget& window, const QString& name, const QString& text) {
    // findChild searches all descendants, so the first button with that name anywhere below the
    // window gets the caption.
    if (auto* b = window.findChild<QAbstractButton*>(name)) b->setText(text);
}
}  // namespace

void ApplyCommonButtons(QWidget& window, int langIndex) {
    // langIndex indexes the text tables directly, so it must be a valid index into them.
    setCaption(window, QStringLiteral("CommandClose"), txt::Close()[langIndex]);
    setCaption(window, QStringLiteral("CommandHelp"), txt::Help()[langIndex]);
}

void SetOKCancelCaptions(QWidget& dialog, const QString& okName, const QString& cancelName,
                         int langIndex) {
    setCaption(dialog, okName, MsgText(Msg::CapOK, langIndex));
    setCaption(dialog, cancelName, MsgText(Msg::CapCancel, langIndex));
}

}  // namespace zelt
