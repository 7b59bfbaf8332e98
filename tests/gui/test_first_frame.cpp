// The first frame readied while the window is being mapped: the backing store is sized and
// filled at once, and the first paint still draws the same picture as without it.
#include "app/ui/firstframe.h"
#include "app/ui/firstpaint.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zelt;

namespace {

const QColor kBackground(40, 90, 150);

// A window with text, a list and bars, on a background of its own.
std::unique_ptr<QMainWindow> sampleWindow() {
    auto w = std::make_unique<QMainWindow>();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kBackground);
    w->setPalette(pal);
    w->menuBar()->addMenu(QStringLiteral("File"));
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Root")));
    new QTreeWidgetItem(root, QStringList(QStringLiteral("Child")));
    root->setExpanded(true);
    w->setCentralWidget(tree);
    w->statusBar()->addWidget(new QLabel(QStringLiteral("Status")));
    w->resize(320, 240);
    return w;
}

QImage storeImage(QWidget* w) {
    auto* image = dynamic_cast<QImage*>(w->backingStore()->paintDevice());
    return image ? image->copy() : QImage();
}

// Shows the window, readied or not, and returns its backing store once the first paint is over.
QImage firstFrame(QMainWindow* w, bool prepare) {
    bool painted = false;
    new AfterFirstPaint(w, [&painted] { painted = true; });
    w->show();
    if (prepare) PrepareFirstFrame(w);
    QElapsedTimer t;
    t.start();
    while (!painted && t.elapsed() < 5000) QCoreApplication::processEvents();
    return painted ? storeImage(w) : QImage();
}

}  // namespace

TEST(FirstFrame, IsReadiedAtShowAndPaintedAsWithoutIt) {
    auto plain = sampleWindow();
    const QImage expected = firstFrame(plain.get(), false);
    ASSERT_FALSE(expected.isNull());

    // Right after show, before any paint: the store has the window's size and its background.
    auto readied = sampleWindow();
    readied->show();
    PrepareFirstFrame(readied.get());
    const QImage early = storeImage(readied.get());
    ASSERT_EQ(early.size(), QSize(320, 240) * early.devicePixelRatio());
    EXPECT_EQ(early.pixelColor(early.width() - 1, early.height() - 1), kBackground);
    readied->hide();

    auto prepared = sampleWindow();
    EXPECT_EQ(firstFrame(prepared.get(), true), expected);
}

TEST(FirstFrame, LeavesHiddenWindowsAndNothingAlone) {
    PrepareFirstFrame(nullptr);
    auto hidden = sampleWindow();
    PrepareFirstFrame(hidden.get());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->backingStore(), nullptr);
}
