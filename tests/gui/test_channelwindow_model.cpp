// The channel grid's model and the window's undo selection: a typed frequency is one command
// through the model, the model announces only the rows that changed, and showPlace brings the
// place of an undone edit into view with the keyboard on its control.
#include "files/datacompare.h"
#include "model/bandplan.h"
#include "test_channelwindow_fixture.h"

#include <functional>
#include <vector>

namespace zelt::test {
namespace {

// The rows (1-based) the grid's model announced as changed.
class RowRecorder {
  public:
    explicit RowRecorder(QAbstractItemModel* model) {
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& top, const QModelIndex& bottom) {
                             for (int r = top.row(); r <= bottom.row(); ++r) rows << r + 1;
                         });
    }
    QList<int> rows;
};

TEST_F(ChannelWindowTest, ATypedFrequencyIsOneCommandThroughTheModel) {
    setGroup(CB, 1, {1, 2});
    open();
    const QByteArray two = EncodeChannel(channel(CB, 1, 2));
    edit(2, QStringLiteral("27.3"));
    ASSERT_EQ(history.stack().count(), 1);
    const DocCommand* typed = history.undoCommand();
    EXPECT_EQ(typed->kind(), EditKind::ChannelFrequency);
    EXPECT_EQ(typed->place().channel, (ChannelRef{CB, 1, 2}));
    EXPECT_EQ(cell(2), QStringLiteral("27.30000"));

    history.undo();
    EXPECT_EQ(EncodeChannel(channel(CB, 1, 2)), two);
    EXPECT_EQ(cell(2), QStringLiteral("27.00200"));
    history.redo();
    EXPECT_EQ(cell(2), QStringLiteral("27.30000"));
    EXPECT_EQ(history.stack().count(), 1);

    // The model's own entry point: a refused value and the value as it stands push nothing.
    QAbstractItemModel* model = grid()->model();
    EXPECT_FALSE(model->setData(cellIndex(2), QStringLiteral("31")));
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(model->setData(cellIndex(2), QStringLiteral("27.30")));
    EXPECT_EQ(history.stack().count(), 1);
    EXPECT_EQ(cell(2), QStringLiteral("27.30000"));
}

TEST_F(ChannelWindowTest, TheModelAnnouncesOnlyTheRowsThatChanged) {
    setGroup(CB, 1, {1, 2, 3});
    setGroup(CB, 2, {1});
    open();
    RowRecorder announced(grid()->model());
    struct Case {
        const char* name;
        std::function<void()> act;
        QList<int> rows;
    };
    const QList<Case> cases = {
        {"a channel's frequency", [&] { edit(2, QStringLiteral("27.3")); }, {2}},
        // Adding and removing a channel changes the group's list: still only its row.
        {"a new channel", [&] { edit(5, QStringLiteral("27.5")); }, {5}},
        {"its undo", [&] { history.undo(); }, {5}},
        {"its redo", [&] { history.redo(); }, {5}},
        {"a removed channel", [&] { edit(1, QString()); }, {1}},
        // The typed value is shown until the refusal puts the stored one back.
        {"a refused entry", [&] { edit(3, QStringLiteral("31")); }, {3, 3}},
        {"a detail list",
         [&] {
             clickCell(2);
             choose(detail(1), QStringLiteral("+"));
         },
         {}},
        {"another group's channel",
         [&] {
             EnterChannelFrequency(history, app.user(), {CB, 2, 1}, QStringLiteral("27.9"));
         },
         {}},
        {"an entry opened and left unchanged",
         [&] {
             doubleClickCell(2);
             enterInBox();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.rows.clear();
        c.act();
        // Compared as standard vectors: Qt 6.4 compares two empty QLists with a null memcmp.
        EXPECT_EQ(std::vector<int>(announced.rows.begin(), announced.rows.end()),
                  std::vector<int>(c.rows.begin(), c.rows.end()));
    }
    EXPECT_EQ(numbers(CB, 1), (QList<int>{2, 3, 5}));
}

// An edit is made, the group or row shown is moved elsewhere, the edit is undone and the
// window is asked to show its place.
TEST_F(ChannelWindowTest, ShowPlaceSelectsTheUndoneEditsGroupRowAndControl) {
    setGroup(CB, 2, {1, 4});
    setGroup(CB, 3, {});
    channel(CB, 2, 4).RxCdtType = 2;  // DCS: the CTCSS list is not shown
    app.doc.cp.CopyToFileBuf();
    struct Case {
        const char* name;
        std::function<DocCommand*()> command;
        const char* group;  // the group shown after showPlace
        int row;            // the row made current (0: the row stays)
        const char* focus;  // the control with the keyboard
    };
    auto lang = [] { return 1; };
    const QList<Case> cases = {
        {"a frequency",
         [&] {
             return new SetChannelFrequencyCommand(app.doc, {CB, 2, 4}, "27.44000");
         },
         "L-B", 4, "Grid1"},
        {"a new channel",
         [&] {
             return new SetChannelFrequencyCommand(app.doc, {CB, 2, 17}, "27.17000");
         },
         "L-B", 17, "Grid1"},
        {"a detail",
         [&] {
             return new SetChannelFieldCommand(app.doc, {CB, 2, 4}, ChField::BusyOn, 1);
         },
         "L-B", 4, "Combo8_4"},
        {"a detail the channel does not show",
         [&] {
             return new SetChannelFieldCommand(app.doc, {CB, 2, 4}, ChField::RxCtcIdx, 9);
         },
         "L-B", 4, "Grid1"},
        {"a group taken into use", [&] { return new SetGroupInUseCommand(app.doc, CB, 3, true); },
         "L-C", 0, "Combo1_6"},
        {"a work channel", [&] { return new SetWorkChannelCommand(app.doc, CB, 2, 4); }, "L-B", 0,
         "Combo1_2"},
        {"the work mode", [&] { return new SetWorkModeCommand(app.doc, HF, lang); }, "L-A", 0,
         "Combo2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rs().CurGroup[CB] = 1;
        open();
        ASSERT_TRUE(history.push(c.command()));
        const EditPlace place = history.undoCommand()->place();
        const DocCommand* undone = history.undoCommand();
        choose(list(QStringLiteral("Combo6")), QStringLiteral("L-A"));  // looking elsewhere
        clickCell(9);
        history.undo();

        win->showPlace(place);
        EXPECT_EQ(list(QStringLiteral("Combo6"))->currentText(), QString::fromLatin1(c.group));
        if (c.row) {
            EXPECT_EQ(currentRow(), c.row);
            EXPECT_EQ(rs().CurCh[CB][BandIndex(CB, QString::fromLatin1(c.group))], c.row);
            EXPECT_TRUE(grid()->viewport()->rect().contains(grid()->visualRect(cellIndex(c.row))));
        }
        EXPECT_EQ(rs().CurGroup[CB], BandIndex(CB, QString::fromLatin1(c.group)));
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // Showing the place is no edit: the redo is still the undone command, and the document
        // is as saved.
        EXPECT_EQ(history.redoCommand(), undone);
        EXPECT_TRUE(SameAsFileBuf(app.doc.cp));
        history.clear();
        win.reset();
    }
}

TEST_F(ChannelWindowTest, ShowPlaceOfTheOtherModeOrAnotherWindowChangesNothing) {
    setGroup(HF, 2, {1});
    open();
    clickCell(6);
    EditPlace hf;
    hf.channel = {HF, 2, 1};
    hf.field = int(ChField::Frequency);
    EditPlace tone;
    tone.window = EditWindow::Tones;
    tone.channel = {CB, 2, 1};
    for (const EditPlace& place : {hf, tone}) {
        win->showPlace(place);
        EXPECT_EQ(list(QStringLiteral("Combo6"))->currentText(), QStringLiteral("L-A"));
        EXPECT_EQ(currentRow(), 6);
        EXPECT_EQ(QApplication::focusWidget(), grid());
    }
}

}  // namespace
}  // namespace zelt::test
