// Texts of the main window: menu captions (also the tree's node texts and the toolbar's
// tooltips), the tree's Roger Beep node and the panel's close button.
#pragma once

#include "base/msgcatalog.h"

#include <QString>
#include <QStringList>

namespace zelt::txt::mainwin {

// A menu entry or menu title, in display order within its menu.
struct MenuText {
    const char* control;   // the entry's control name, e.g. "mnuFileNew"
    TextEntry caption;     // with "&" before the access key
    const char* shortcut;  // "Ctrl+N" or empty
};

// Every menu title and entry of the menu bar; separators are not listed.
const QList<MenuText>& Menus();
// Caption of a menu control for a language; empty for an unknown control.
QString MenuCaption(const QString& control, int langIndex);

// Text of the tree's roger-beep node ("Roger Beep").
QString RogerBeepNode(int langIndex);
// The product name: root node of the tree and first word of the caption.
inline QString ProductName() {
    return QStringLiteral("ZELT");
}
// Key of the tree panel's close button, and its tooltip in a language.
inline QString PanelCloseKey() {
    return QStringLiteral("删除");
}
inline QString PanelCloseTip(int langIndex) {
    return langIndex == 2 ? QStringLiteral("关闭") : QStringLiteral("Close");
}

}  // namespace zelt::txt::mainwin
