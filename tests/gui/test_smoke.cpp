/*
 * Builds each of the four document windows through its factory alone, with an application state,
 * an edit history bound to its document and a host that opens nothing, and expects each window to
 * exist with a non-empty title.
 */
#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/ui/editorhost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class NoHost : public zelt::EditorHost {
  public:
    // Answers every lookup with null: no other window exists here.
    zelt::DocumentWindow* openWindow(zelt::DocKind) const override { return nullptr; }
    void showChildWindow(zelt::DocKind) override {}
};
}  // namespace

// Every document window can be built on its own, outside the main window.
TEST(DocumentWindowSmoke, FactoriesBuildWindows) {
    zelt::AppState app;
    zelt::EditHistory history(app.doc);
    app.history = &history;
    NoHost host;
    for (auto make : {zelt::createChannelWindow, zelt::createOptFeaturesWindow,
                      zelt::createToneTipsWindow, zelt::createTVChannelWindow}) {
        std::unique_ptr<zelt::DocumentWindow> w(make(app.editorContext(), host));
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->windowTitle().isEmpty());
    }
}
