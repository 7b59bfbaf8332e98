// The keyboard in every window of both languages: no two entries of a menu or a dialog share an
// access key (and every entry has one), each window opens with the keyboard away from lists,
// and Tab visits the controls in reading order.
#include "app/ui/frmprogress.h"
#include "app/ui/frmrestore.h"
#include "app/ui/qtprompter.h"
#include "test_shell_fixture.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include <map>

using namespace zelt;
using namespace zelt::test;

namespace {

QString keyOf(const QString& text) {
    return QKeySequence::mnemonic(text).toString().toUpper();
}

// The one pair of the Edit menu that shares a key: both texts are fixed ("&Channel Information"
// is the program's own, "&Copy" the usual one), and the key moves between them.
bool sharedOnPurpose(const QString& a, const QString& b) {
    static const QList<QStringList> pairs = {
        {QStringLiteral("&Channel Information"), QStringLiteral("&Copy")},
        {QStringLiteral("信道信息(&C)"), QStringLiteral("复制(&C)")},
    };
    for (const QStringList& p : pairs)
        if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0])) return true;
    return false;
}

// Entries (caption texts) that share an access key, or that have none where every entry needs
// one (menus and buttons; a label need not have one).
QStringList keyProblems(const QStringList& captions, const QStringList& optional = {}) {
    QStringList problems;
    std::map<QString, QString> seen;
    for (const QString& c : captions + optional) {
        const QString key = keyOf(c);
        if (key.isEmpty()) {
            if (!optional.contains(c)) problems << QStringLiteral("no key: ") + c;
            continue;
        }
        auto [it, fresh] = seen.emplace(key, c);
        if (!fresh && !sharedOnPurpose(it->second, c))
            problems << QStringLiteral("%1 and %2 share %3").arg(it->second, c, key);
    }
    return problems;
}

// The captions of a menu's visible entries; its submenus are checked on their own.
void checkMenu(QMenu* menu, const std::string& where) {
    QStringList captions;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        captions << a->text();
        if (a->menu()) checkMenu(a->menu(), where + " > " + a->text().toStdString());
    }
    EXPECT_EQ(keyProblems(captions), QStringList()) << where;
}

// A dialog's access-key problems: its buttons, and its labels that lead to a control.
QStringList dialogProblems(QWidget* dialog) {
    QStringList buttons, labels;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog) && !b->text().isEmpty()) buttons << b->text();
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(dialog)) labels << l->text();
    return keyProblems(buttons, labels);
}

bool changesOnArrowKeys(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

QRect placeIn(QWidget* w, QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// b follows a in reading order: on the same row (middles within half the smaller height, or
// the same top) further right, or on a row that begins lower down.
bool readsAfter(const QRect& a, const QRect& b) {
    const bool sameRow = qAbs(a.center().y() - b.center().y()) <= qMin(a.height(), b.height()) / 2;
    if (sameRow || b.top() == a.top()) return b.left() > a.left();
    return b.top() > a.top();
}

// Presses Tab from the window's focus until it comes back; returns the controls reached in
// order (as the user sees them, each a visible, enabled control of the window).
QWidgetList tabWalk(QWidget* window) {
    QWidgetList visited;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 200; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from) break;
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || visited.contains(now) || !window->isAncestorOf(now)) break;
        visited << now;
    }
    return visited;
}

}  // namespace

class Keyboard : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ShellOptions o;
        o.allLanguages = true;
        start(o);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void switchLanguage(int lang) {
        app.LangIndex = lang;
        main->Activate();
        QApplication::processEvents();
    }
    // Runs check on the modal dialog that trigger brings up, then closes it.
    void onDialog(const std::function<void()>& trigger,
                  const std::function<void(QWidget*)>& check) {
        bool seen = false;
        whenModal([&](QWidget* w) {
            seen = true;
            check(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        trigger();
        EXPECT_TRUE(seen);
    }
    // The controls of a window a user can reach, as Tab should visit them.
    static QWidgetList reachable(QWidget* window) {
        QWidgetList out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisible() ||
                !w->isEnabled() || w->focusProxy())
                continue;
            bool inner = false;
            for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (changesOnArrowKeys(p) || p->focusProxy() == w) inner = true;
            if (!inner) out << w;
        }
        return out;
    }
    // Tab from the window's first control visits every reachable control once, each after the
    // one before in reading order.
    static void checkTabOrder(QWidget* window, const std::string& where) {
        const QWidgetList all = reachable(window);
        ASSERT_FALSE(all.isEmpty()) << where;
        QApplication::setActiveWindow(window->window());
        // Start from the control read first.
        QWidget* first = all.first();
        for (QWidget* w : all)
            if (readsAfter(placeIn(w, window), placeIn(first, window))) first = w;
        first->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), first) << where;
        QWidgetList order = {first};
        order += tabWalk(window);
        const auto named = [window](QWidget* w) {
            const QRect r = placeIn(w, window);
            return QStringLiteral("%1 (%2,%3 %4x%5)")
                .arg(w->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .toStdString();
        };
        for (int i = 1; i < order.size(); ++i)
            EXPECT_TRUE(readsAfter(placeIn(order[i - 1], window), placeIn(order[i], window)))
                << where << ": " << named(order[i - 1]) << " then " << named(order[i]);
        for (QWidget* w : all)
            EXPECT_TRUE(order.contains(w))
                << where << ": Tab never reaches " << w->metaObject()->className() << " "
                << w->objectName().toStdString();
    }
};

TEST_F(Keyboard, NoMenuOrDialogSharesAnAccessKeyInEitherLanguage) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        switchLanguage(lang);
        QStringList titles;
        for (QAction* a : main->menuBar()->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            titles << a->text();
            if (a->menu()) checkMenu(a->menu(), a->text().toStdString());
        }
        EXPECT_EQ(keyProblems(titles), QStringList()) << "menu bar";

        // The dialogs of the menus.
        for (const char* entry : {"mnuComm", "mnuLanguage"})
            onDialog([&] { main->menuAction(entry)->trigger(); },
                     [&](QWidget* d) { EXPECT_EQ(dialogProblems(d), QStringList()) << entry; });
        FrmRestore restore({}, lang, main.get());
        EXPECT_EQ(dialogProblems(&restore), QStringList()) << "restore";
        FrmProgress* progress = main->progressWindow();
        progress->showProgress(1);
        EXPECT_EQ(dialogProblems(progress), QStringList()) << "progress";
        progress->closeProgress();

        // The message boxes, with each set of buttons.
        QtPrompter boxes(main.get());
        boxes.setLanguage([lang] { return lang; });
        for (MsgButtons buttons :
             {MsgButtons::OkCancel, MsgButtons::YesNoCancel, MsgButtons::RetryCancel}) {
            onDialog([&] { boxes.ask(Msg::None, QStringLiteral("?"), buttons, MsgIcon::Question); },
                     [&](QWidget* d) {
                         EXPECT_EQ(dialogProblems(d), QStringList()) << "box " << int(buttons);
                     });
        }
    }
}

TEST_F(Keyboard, WindowsOpenAwayFromListsAndTabReadsInOrder) {
    const struct {
        const char* menu;
        DocKind kind;
    } windows[] = {{"mnuChannelInfo", DocKind::ChannelInfo},
                   {"mnuOptFeature", DocKind::OptFeatures},
                   {"mnuToneTips", DocKind::ToneTips},
                   {"mnuTVChannel", DocKind::TVChannel}};
    for (int lang : {1, 2}) {
        switchLanguage(lang);
        for (const auto& w : windows) {
            const std::string where = std::string(w.menu) + (lang == 1 ? " en" : " zh");
            main->menuAction("mnuCloseAll")->trigger();
            main->menuAction(w.menu)->trigger();
            QApplication::processEvents();
            DocumentWindow* window = main->openWindow(w.kind);
            ASSERT_TRUE(window) << where;
            QWidget* focus = QApplication::focusWidget();
            EXPECT_FALSE(focus && changesOnArrowKeys(focus))
                << where << ": opens on " << focus->objectName().toStdString();
            if (w.kind == DocKind::ChannelInfo) {
                // A channel's row shows its detail lists, which Tab visits too.
                auto* grid = window->findChild<QTableView*>(QStringLiteral("Grid1"));
                ASSERT_TRUE(grid);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(0, 0)).center());
            }
            checkTabOrder(window, where);
        }
    }

    // The dialogs too.
    for (const char* entry : {"mnuComm", "mnuLanguage"})
        onDialog([&] { main->menuAction(entry)->trigger(); },
                 [&](QWidget* d) {
                     QWidget* focus = QApplication::focusWidget();
                     EXPECT_FALSE(focus && changesOnArrowKeys(focus))
                         << entry << ": opens on " << focus->objectName().toStdString();
                     checkTabOrder(d, entry);
                 });
}
