// The settings editor windows built on their own: the built-in defaults, a scripted prompter, a
// fake main window that hands out whatever windows a test registers, and for the tone player a
// speaker that records what it sounds and a clock that only moves when the test says so.
#pragma once

#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/ui/editorhost.h"
#include "editors/settings/beep.h"
#include "model/defaults.h"
#include "test_popup.h"
#include "test_support.h"
#include "tone_fakes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zelt::settings_test {

class FakeHost : public EditorHost {
  public:
    QMap<DocKind, DocumentWindow*> open;
    DocumentWindow* openWindow(DocKind kind) const override { return open.value(kind); }
    void showChildWindow(DocKind) override {}
};

using test::FakeToneClock;
using test::RecordingSpeaker;

class SettingsWindowTest : public ::testing::Test {
  protected:
    SettingsWindowTest() {
        app.prompter = &prompter;
        app.history = &history;
        FillBuiltInDefaults(app.doc.cp, QStringLiteral("20240101"));
    }

    // Shows a window and makes it active, so that focus moves as for a user.
    static void showActive(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    template <class T = QWidget>
    static T* child(const QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Picks an entry from the list's pop-up with the keyboard, as a user would.
    static void choose(QComboBox* box, const QString& text) { test::PickFromPopup(box, text); }
    // The pixel width of a number of twips for a widget.
    static int twips(const QWidget* w, int t) { return qRound(t * w->logicalDpiX() / 1440.0); }
    // Where a label ends relative to the left edge of its control, in pixels.
    static int labelGap(const QWidget* label, const QWidget* control) {
        return control->x() - (label->x() + label->width());
    }

    test::ScriptedPrompter prompter;
    AppState app;
    EditHistory history{app.doc};
    FakeHost host;
};

}  // namespace zelt::settings_test
