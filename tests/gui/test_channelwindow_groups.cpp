// The channel window's mode, group, group-valid and work-channel lists and the detail lists.
#include "editors/channels/ui/channelwindow.h"
#include "test_channelwindow_fixture.h"

namespace zelt::test {
namespace {

const QStringList kCbGroups{"L-A", "L-B", "L-C", "L-D", "L-E", "L-F",
                            "H-A", "H-B", "H-C", "H-D", "H-E", "H-F"};

TEST_F(ChannelWindowTest, SwitchingModeChangesLimitsCaptionAndGroups) {
    rs().CurGroup[HF] = 4;
    rs().CurCh[HF][4] = 1;
    rs().Opt.GroupWorkCh[HF][4] = 9;  // names no channel of the group
    app.doc.DocFileName = QStringLiteral("/data/my radio.dat");
    open();
    QComboBox* mode = list(QStringLiteral("Combo2"));
    QComboBox* groups = list(QStringLiteral("Combo6"));
    EXPECT_EQ(items(groups), kCbGroups);

    choose(mode, QStringLiteral("HF -- 28.0000 - 29.6950 MHz"));
    EXPECT_EQ(rs().WorkMode, HF);
    EXPECT_EQ(app.doc.cp.BandRangeText, QStringLiteral("28.0000 - 29.6950 MHz"));
    EXPECT_DOUBLE_EQ(app.doc.cp.BandLowFre, 28.0);
    EXPECT_DOUBLE_EQ(app.doc.cp.BandHighFre, 29.695);
    EXPECT_EQ(shell.caption,
              QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz][File Name:my radio.dat]"));
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("ModeFrame"))->title(),
              QStringLiteral("HF -- 28.0000 - 29.6950 MHz"));
    EXPECT_EQ(items(groups), kCbGroups.mid(0, 10));
    EXPECT_EQ(groups->currentText(), QStringLiteral("L-D"));
    EXPECT_EQ(rs().CurGroup[HF], 4);
    // Drawing the group after a mode change shows the lowest channel but stores no correction.
    EXPECT_EQ(list(QStringLiteral("Combo1_2"))->currentText(), QStringLiteral("1"));
    EXPECT_EQ(rs().Opt.GroupWorkCh[HF][4], 9);

    edit(2, QStringLiteral("27.125"));  // a CB frequency is out of range for HF
    EXPECT_EQ(
        prompter.texts(),
        QStringList{QStringLiteral("Frequency is out of range.\n28.0000 \u2013 29.6950 MHz")});
    EXPECT_EQ(numbers(HF, 4), QList<int>{1});
    edit(2, QStringLiteral("28"));
    EXPECT_EQ(channel(HF, 4, 2).RxFre.bytes(), QByteArray("2800000 "));

    // Choosing the current mode again changes nothing but draws everything again.
    shell.caption.clear();
    choose(mode, QStringLiteral("HF -- 28.0000 - 29.6950 MHz"));
    EXPECT_EQ(rs().WorkMode, HF);
    EXPECT_TRUE(shell.caption.isEmpty());
    EXPECT_EQ(rs().CurGroup[HF], 4);

    choose(mode, QStringLiteral("CB -- 24.7150 - 30.1050 MHz"));
    EXPECT_EQ(rs().WorkMode, CB);
    EXPECT_DOUBLE_EQ(app.doc.cp.BandLowFre, 24.715);
    EXPECT_EQ(groups->currentText(), QStringLiteral("L-A"));
}

TEST_F(ChannelWindowTest, EuUkGroupsAreOfferedOnlyWhenEnabled) {
    rs().WorkMode = HF;
    rs().CurGroup[HF] = 11;
    app.doc.cp.EuUkPlansEnabled = 1;
    open();
    QComboBox* groups = list(QStringLiteral("Combo6"));
    EXPECT_EQ(items(groups).mid(10), (QStringList{"EU", "UK"}));
    EXPECT_EQ(groups->currentText(), QStringLiteral("EU"));

    // Without the plans the remembered group "EU" is not offered: the first group is shown
    // and is the one that entries go to.
    app.doc.cp.EuUkPlansEnabled = 0;
    reopen();
    EXPECT_EQ(items(groups = list(QStringLiteral("Combo6"))).size(), 10);
    EXPECT_EQ(groups->currentText(), QStringLiteral("L-A"));
    EXPECT_EQ(rs().CurGroup[HF], 1);
    edit(3, QStringLiteral("28.3"));
    EXPECT_EQ(numbers(HF, 1), (QList<int>{1, 3}));
    EXPECT_EQ(numbers(HF, 11), QList<int>{1});
}

TEST_F(ChannelWindowTest, GroupValidRules) {
    QComboBox* groups = nullptr;
    setGroup(CB, 3, {});  // L-C: empty and off
    rs().Opt.CurCBGroup = 2;
    open();
    groups = list(QStringLiteral("Combo6"));
    QComboBox* valid = list(QStringLiteral("Combo1_6"));

    // Switching L-B off moves the mode's work group to the first group in use.
    choose(groups, QStringLiteral("L-B"));
    choose(valid, QStringLiteral("OFF"));
    EXPECT_EQ(rs().Opt.GroupValid[CB][2], 0);
    EXPECT_EQ(rs().Opt.CurCBGroup, 1);

    // Switching on the empty group L-C adds its default channel as the work channel.
    choose(groups, QStringLiteral("L-C"));
    EXPECT_EQ(valid->currentText(), QStringLiteral("OFF"));
    choose(valid, QStringLiteral("ON"));
    EXPECT_EQ(rs().Opt.GroupValid[CB][3], 1);
    EXPECT_EQ(numbers(CB, 3), QList<int>{1});
    EXPECT_EQ(channel(CB, 3, 1).RxFre.bytes(), QByteArray("28115000"));
    EXPECT_EQ(cell(1), QStringLiteral("28.11500"));
    EXPECT_EQ(rs().Opt.GroupWorkCh[CB][3], 1);
    EXPECT_EQ(list(QStringLiteral("Combo1_2"))->currentText(), QStringLiteral("1"));

    // The last group in use stays on.
    for (int g = 1; g <= 12; ++g) rs().Opt.GroupValid[CB][g] = g == 3 ? 1 : 0;
    choose(valid, QStringLiteral("OFF"));
    EXPECT_EQ(rs().Opt.GroupValid[CB][3], 1);
    EXPECT_EQ(valid->currentText(), QStringLiteral("ON"));
    EXPECT_EQ(numbers(CB, 3), QList<int>{1});
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ChannelWindowTest, WorkChannelListIsSortedAndCorrected) {
    setGroup(CB, 2, {12, 3, 7});
    rs().Opt.GroupWorkCh[CB][2] = 5;
    open();
    choose(list(QStringLiteral("Combo6")), QStringLiteral("L-B"));
    QComboBox* work = list(QStringLiteral("Combo1_2"));
    EXPECT_EQ(items(work), (QStringList{"3", "7", "12"}));
    EXPECT_EQ(work->currentText(), QStringLiteral("3"));
    EXPECT_EQ(rs().Opt.GroupWorkCh[CB][2], 3);

    choose(work, QStringLiteral("12"));
    EXPECT_EQ(rs().Opt.GroupWorkCh[CB][2], 12);
    edit(12, QString());  // removing the work channel: the earliest-created one takes over
    EXPECT_EQ(rs().Opt.GroupWorkCh[CB][2], 3);
    EXPECT_EQ(items(work), (QStringList{"3", "7"}));
    EXPECT_EQ(work->currentText(), QStringLiteral("3"));
}

TEST_F(ChannelWindowTest, DetailListsWriteTheSelectedChannel) {
    setGroup(CB, 1, {1, 2});
    ChannelRec& ch = channel(CB, 1, 2);
    ch.RxCtcIdx = 4;
    ch.RxDcsIdx = 9;
    ch.BusyOn = 1;
    open();
    clickCell(2);
    choose(detail(0), QStringLiteral("CTC"));
    EXPECT_EQ(ch.RxCdtType, 1);
    EXPECT_TRUE(detail(6)->isVisible());
    EXPECT_FALSE(detail(7)->isVisible());
    EXPECT_EQ(detail(6)->currentText(), QStringLiteral("79.7"));
    choose(detail(0), QStringLiteral("DCS"));
    EXPECT_EQ(detail(7)->currentText(), QStringLiteral("D053N"));
    choose(detail(7), QStringLiteral("D754N"));
    EXPECT_EQ(ch.RxDcsIdx, 103);
    EXPECT_EQ(ch.RxCtcIdx, 4);  // the other kind keeps its tone
    choose(detail(0), QStringLiteral("Off"));
    EXPECT_FALSE(detail(6)->isVisible() || detail(7)->isVisible());
    choose(detail(8), QStringLiteral("DCS"));
    EXPECT_EQ(ch.TxCdtType, 2);
    EXPECT_TRUE(detail(10)->isVisible());
    choose(detail(10), QStringLiteral("D023N"));
    EXPECT_EQ(ch.TxDcsIdx, 0);
    choose(detail(1), QStringLiteral("-"));
    EXPECT_EQ(ch.RepShift, 2);

    choose(detail(2), QStringLiteral("3"));
    EXPECT_EQ(ch.RbTone, 3);
    choose(detail(3), QStringLiteral("ON"));
    EXPECT_EQ(ch.PublicOn, 1);
    for (int k : {2, 4, 5}) {
        EXPECT_FALSE(detail(k)->isEnabled()) << k;
        EXPECT_FALSE(child<QLabel>(QStringLiteral("Label5_%1").arg(k))->isEnabled()) << k;
    }
    choose(detail(3), QStringLiteral("OFF"));
    EXPECT_TRUE(detail(4)->isEnabled());
    EXPECT_EQ(detail(4)->currentText(), QStringLiteral("ON"));  // stored values stayed
    EXPECT_EQ(detail(2)->currentText(), QStringLiteral("3"));
    choose(detail(2), QStringLiteral("OFF"));
    EXPECT_EQ(ch.RbTone, 0);

    // The other channel was not touched.
    const ChannelRec& other = channel(CB, 1, 1);
    EXPECT_EQ(other.RxCdtType + other.RepShift + other.PublicOn + other.TxCdtType, 0);
}

TEST_F(ChannelWindowTest, RogerListFollowsTheDefinedTones) {
    setGroup(CB, 1, {1});
    channel(CB, 1, 1).RbTone = 3;
    open();
    QComboBox* roger = detail(2);
    EXPECT_EQ(roger->currentText(), QStringLiteral("3"));
    // Tone 3 is no longer defined, tone 7 is: edits of the roger-beep window.
    RBToneRec off = rs().RBTone[3];
    off.RepeatCount = 0;
    ASSERT_TRUE(history.push(new SetToneCommand(app.doc, 3, off, 0)));
    RBToneRec on = rs().RBTone[7];
    on.RepeatCount = 1;
    on.Step[14].TimeCode = 5;
    ASSERT_TRUE(history.push(new SetToneCommand(app.doc, 7, on, 14)));
    EXPECT_EQ(items(roger), (QStringList{"OFF", "1", "2", "4", "5", "7"}));
    EXPECT_EQ(roger->currentText(), QStringLiteral("OFF"));
    EXPECT_EQ(channel(CB, 1, 1).RbTone, 0);
}

}  // namespace
}  // namespace zelt::test
