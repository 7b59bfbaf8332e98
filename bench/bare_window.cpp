// The floor for the start-up comparison: a bare QMainWindow that leaves the event loop right
// after its first paint, exactly as `zelt --quit-when-shown` does.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

class QuitAfterPaint : public QObject {
    Q_OBJECT

  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    QuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

#include "bare_window.moc"
