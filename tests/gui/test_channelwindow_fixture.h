// The channel window built on its own with the built-in defaults, a scripted prompter and a
// fake main window, and driven through its widgets as a user would.
#pragma once

#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/launcher.h"
#include "app/ui/editorhost.h"
#include "files/datafile.h"
#include "model/chlist.h"
#include "model/defaults.h"
#include "test_popup.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace zelt::test {

class NoHost : public EditorHost {
  public:
    DocumentWindow* openWindow(DocKind) const override { return nullptr; }
    void showChildWindow(DocKind) override {}
};

// Keeps the last caption the document announced to the main window.
class CaptionRecorder {
  public:
    QString caption;
    void follow(DocNotifier& n) {
        QObject::connect(&n, &DocNotifier::captionChanged,
                         [this](const QString& c) { caption = c; });
    }
};

constexpr int CB = 0;
constexpr int HF = 1;

class ChannelWindowTest : public ::testing::Test {
  protected:
    ChannelWindowTest() {
        app.prompter = &prompter;
        app.history = &history;
        shell.follow(app.notifier);
        FillBuiltInDefaults(app.doc.cp, QStringLiteral("20240101"));
        app.doc.cp.SetBandRange(app.doc.cp.RadioSet.WorkMode);
    }
    ~ChannelWindowTest() override { win.reset(); }

    void open() {
        win.reset(createChannelWindow(app.editorContext(), host));
        win->show();
        QApplication::setActiveWindow(win.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    void reopen() {
        win->close();
        win.reset();
        open();
    }

    template <class T = QWidget>
    T* child(const QString& name) const {
        T* w = win->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QTableView* grid() const { return child<QTableView>(QStringLiteral("Grid1")); }
    // The entry box, while it is open.
    QLineEdit* entry() const { return child<QLineEdit>(QStringLiteral("Text1")); }
    bool entryOpen() const {
        const auto* box = win->findChild<QLineEdit*>(QStringLiteral("Text1"));
        return box && box->isVisible();
    }
    QComboBox* list(const QString& name) const { return child<QComboBox>(name); }
    QComboBox* detail(int k) const { return list(QStringLiteral("Combo8_%1").arg(k)); }
    QGroupBox* detailFrame() const { return child<QGroupBox>(QStringLiteral("DetailFrame")); }
    QModelIndex cellIndex(int row) const { return grid()->model()->index(row - 1, 0); }
    QString cell(int row) const { return cellIndex(row).data().toString(); }
    int currentRow() const { return grid()->currentIndex().row() + 1; }

    QRect cellRect(int row) const {
        grid()->scrollTo(cellIndex(row));
        return grid()->visualRect(cellIndex(row));
    }
    void clickCell(int row) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellRect(row).center());
    }
    // Qt 6.4 sends only the double-click event: a click comes first, as from a real mouse.
    void doubleClickCell(int row) {
        clickCell(row);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellRect(row).center());
    }
    void type(const QString& text) { QTest::keyClicks(entry(), text); }
    void enterInBox() { QTest::keyClick(entry(), Qt::Key_Return); }
    void enterInGrid() { QTest::keyClick(grid(), Qt::Key_Return); }
    // Opens the box on a row, replaces its text and presses Enter.
    void edit(int row, const QString& text) {
        doubleClickCell(row);
        ASSERT_TRUE(entryOpen());
        QTest::keyClick(entry(), Qt::Key_Backspace);  // the old text is selected
        type(text);
        enterInBox();
    }
    // Picks an item from the list's pop-up with the keyboard.
    void choose(QComboBox* box, const QString& text) { PickFromPopup(box, text); }
    QStringList items(QComboBox* box) const {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }

    // Gives a group of the given mode these channel numbers, in creation order.
    void setGroup(int mode, int group, std::initializer_list<int> numbers) {
        app.doc.cp.RadioSet.ChCount[mode][group] = 0;
        for (int n : numbers)
            AddChInfo(app.doc.cp, n, mode, group,
                      QStringLiteral("27.%1").arg(n, 3, 10, QLatin1Char('0')));
        app.doc.cp.RadioSet.Opt.GroupValid[mode][group] = numbers.size() > 0 ? 1 : 0;
    }
    QList<int> numbers(int mode, int group) const {
        QList<int> out;
        for (int s = 1; s <= app.doc.cp.count(mode, group); ++s)
            out << app.doc.cp.ChInfo(mode, s, group).ChNo;
        return out;
    }
    ChannelRec& channel(int mode, int group, int chNo) {
        const int slot = app.doc.cp.FindChByNo(mode, group, chNo);
        EXPECT_GT(slot, 0) << chNo;
        return app.doc.cp.ChInfo(mode, slot, group);
    }
    RadioSetRec& rs() { return app.doc.cp.RadioSet; }

    ScriptedPrompter prompter;
    CaptionRecorder shell;
    NoHost host;
    AppState app;
    EditHistory history{app.doc};
    std::unique_ptr<DocumentWindow> win;
};

}  // namespace zelt::test
