/*
 * Watches one window for drag and drop events and takes only a drag that droppedDataFile accepts.
 * Each drag and drop event is handled here and is never passed on to the window. The path of an
 * accepted drop reaches the open callback from the event loop, after the drop has finished.
 */
#include "app/ui/filedrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace zelt {

FileDropFilter::FileDropFilter(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), open_(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

// Two or more URLs, a remote URL, or any suffix but "dat" gives an empty text. The suffix is
// compared without case, so ".DAT" passes.
QString FileDropFilter::droppedDataFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return QString();
    const QString path = urls.constFirst().toLocalFile();
    if (QFileInfo(path).suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) != 0)
        return QString();
    return path;
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // A drag entering the window is itself a drag move event, so one cast serves both
            // cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedDataFile(drag->mimeData()).isEmpty()) {
                drag->ignore();
            } else {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedDataFile(drop->mimeData());
            if (path.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // open runs after the drop event has returned, and never if the filter is destroyed
            // first.
            QTimer::singleShot(0, this, [this, path] { open_(path); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace zelt
