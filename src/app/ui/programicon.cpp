#include "app/ui/programicon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QMap>
#include <QSize>

#include <iterator>

namespace zelt {

namespace {

constexpr int kSizes[] = {16, 32, 48, 64};  // packaging/icons, built in under :/icons

// Reads one picture only when a size is first drawn: a QIcon given all the files at once
// decodes every one of them at once, which would hold up the first window.
class ProgramIconEngine : public QIconEngine {
  public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("zelt-program-icon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int s : kSizes) sizes << QSize(s, s);
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon(size).pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon(rect.size()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

  private:
    // The icon of the smallest picture that covers size (the largest for bigger sizes); it
    // makes the disabled and selected forms the way any icon does.
    QIcon& icon(const QSize& size) {
        int pick = kSizes[std::size(kSizes) - 1];
        for (int s : kSizes) {
            if (s >= size.width() && s >= size.height()) {
                pick = s;
                break;
            }
        }
        QIcon& one = loaded_[pick];
        if (one.isNull())
            one.addFile(QStringLiteral(":/icons/zelt-%1.png").arg(pick), QSize(pick, pick));
        return one;
    }

    QMap<int, QIcon> loaded_;
};

}  // namespace

QIcon ProgramIcon() {
    // Blue rounded square with a white "Z", drawn once as pictures (packaging/icons).
    return QIcon(new ProgramIconEngine);
}

void InstallProgramIcon() {
    if (QGuiApplication::windowIcon().isNull()) QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace zelt
