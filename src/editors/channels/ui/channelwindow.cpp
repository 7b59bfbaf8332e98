// Placeholder until the editor is built: an empty document window with its title.
#include "app/ui/editorhost.h"

namespace zelt {

DocumentWindow* createChannelWindow(AppState&, EditorHost&) {
    auto* w = new DocumentWindow;
    w->setWindowTitle(QStringLiteral("Channel Information"));
    w->resize(400, 300);
    return w;
}

}  // namespace zelt
