// The floor for the start-up comparison: a bare QMainWindow that, right after its first paint,
// waits until the display server has drawn that frame, says "shown" on the standard output and
// leaves the event loop, exactly as `zelt --quit-when-shown` does.
//
//   bench_bare_window                 800 x 600 pixels
//   bench_bare_window WIDTH HEIGHT    a size in twips (1/1440 inch), turned into pixels at the
//                                     screen's logical DPI as zelt sizes its main window
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

class QuitAfterPaint : public QObject {
    Q_OBJECT

  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                // The server answers only after it has handled the frame.
                (void)QCursor::pos();
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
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
    if (argc == 3) {
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        const auto pixels = [dpi](const char* twips) {
            return qRound(QByteArray(twips).toDouble() * dpi / 1440.0);
        };
        window.resize(pixels(argv[1]), pixels(argv[2]));
    } else {
        window.resize(800, 600);
    }
    window.show();
    return QApplication::exec();
}

#include "bare_window.moc"
