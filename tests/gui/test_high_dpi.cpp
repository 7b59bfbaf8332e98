// Every window, opened inside the main window as a user opens it, shows each label's, button's
// and check box's text whole: no text needs more room than its widget gives it. Run by ctest
// once more at QT_SCALE_FACTOR=2 (gui_high_dpi); pictures of the windows are saved when
// ZELT_SCREENSHOT_DIR names a folder.
#include "app/ui/frmabout.h"
#include "app/ui/frmcomset.h"
#include "app/ui/frmprogress.h"
#include "app/ui/frmsetlanguage.h"
#include "test_shell_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

using namespace zelt;
using namespace zelt::test;

namespace {

// The text as drawn: "&&" is one "&", a single "&" marks the access key and is not drawn.
QString drawnText(QString text) {
    text.replace(QLatin1String("&&"), QChar(0x1));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// The room a widget gives its text, or an empty rect when it has none worth checking.
QRect textRoom(QWidget* w, QString* text) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(label->text()))
            return {};
        *text = label->text();
        if (label->buddy() || label->textInteractionFlags() == Qt::NoTextInteraction)
            *text = drawnText(*text);
        const int indent = label->indent() > 0 ? label->indent() : 0;
        return label->contentsRect().adjusted(label->margin() + indent, label->margin(),
                                              -label->margin(), -label->margin());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        *text = drawnText(button->text());
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(w);
            option.text = button->text();
            const QStyle::SubElement e = qobject_cast<QCheckBox*>(w)
                                             ? QStyle::SE_CheckBoxContents
                                             : QStyle::SE_RadioButtonContents;
            return w->style()->subElementRect(e, &option, w);
        }
        if (qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(w);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            QRect r = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
            if (!button->icon().isNull()) r.adjust(button->iconSize().width() + 4, 0, 0, 0);
            return r;
        }
    }
    return {};
}

// Whether a document window lies between w and top: those are checked on their own, and
// their place in the main window's scrolling area is no clipping.
bool insideDocumentWindow(QWidget* w, QWidget* top) {
    for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(p)) return true;
    return false;
}

// The part of rect (in w's coordinates) that its parents up to top leave visible.
QRect visiblePart(QWidget* w, QRect rect, QWidget* top) {
    for (QWidget* p = w; p != top && p->parentWidget(); p = p->parentWidget())
        rect = rect.translated(p->pos()) & p->parentWidget()->rect();
    return rect;
}

// Descriptions of the visible texts under top that do not fit their widget, or that the
// windows around them cut off.
QStringList clippedTexts(QWidget* top) {
    QStringList out;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(top) || !w->isVisible() || insideDocumentWindow(w, top)) continue;
        QString text;
        const QRect whole = textRoom(w, &text);
        if (whole.isNull() || text.trimmed().isEmpty()) continue;
        const QRect room = visiblePart(w, whole, top);
        const QFontMetrics fm = w->fontMetrics();
        int needed = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines) needed = qMax(needed, fm.horizontalAdvance(line));
        const int neededHeight = fm.height() * int(lines.size());
        if (needed > room.width() || neededHeight > room.height() + fm.descent())
            out << QStringLiteral("%1 (%2) '%3': needs %4x%5, has %6x%7")
                       .arg(w->objectName(), QLatin1String(w->metaObject()->className()), text)
                       .arg(needed)
                       .arg(neededHeight)
                       .arg(room.width())
                       .arg(room.height());
    }
    return out;
}

void shoot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    w->grab().save(QDir(dir).filePath(QStringLiteral("%1_x%2.png").arg(name, scale)));
}

}  // namespace

class HighDpi : public ShellFixture {};

TEST_F(HighDpi, NoTextIsClippedInAnyWindow) {
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        app.LangIndex = lang;
        main->Activate();
        const QString suffix = lang == 1 ? QStringLiteral("_en") : QStringLiteral("_zh");
        for (DocKind kind :
             {DocKind::ChannelInfo, DocKind::OptFeatures, DocKind::ToneTips, DocKind::TVChannel}) {
            main->showChildWindow(kind);
            QApplication::processEvents();
            QWidget* w = main->openWindow(kind);
            ASSERT_TRUE(w);
            EXPECT_EQ(clippedTexts(w), QStringList()) << w->objectName().toStdString();
            shoot(main.get(), QStringLiteral("main_") + w->objectName() + suffix);
        }
        EXPECT_EQ(clippedTexts(main.get()), QStringList());

        // The dialogs, shown without their own event loop.
        FrmComSet comSet(app, ports, main.get());
        FrmSetLanguage language(app, main.get());
        AboutWindow about(lang == 2, prompter, main.get());
        FrmProgress progress(app, main.get());
        for (QDialog* d : std::initializer_list<QDialog*>{&comSet, &language, &about, &progress}) {
            d->show();
            QApplication::processEvents();
            EXPECT_EQ(clippedTexts(d), QStringList()) << d->objectName().toStdString();
            shoot(d, d->objectName() + suffix);
            d->hide();
        }
    }
}
