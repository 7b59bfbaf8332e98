// Lets a window take a data file dropped on it: a drag carrying exactly one local ".dat" file is
// accepted, and on the drop the file is handed over once the drop has finished, so questions
// asked while opening it never hold up the program the file came from.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace zelt {

class FileDropFilter : public QObject {
    Q_OBJECT

  public:
    // Sets window to accept drops and watches them; open gets the dropped file's path.
    FileDropFilter(QWidget* window, std::function<void(const QString&)> open);

    // The data file a drag carries, or empty when it carries anything else.
    static QString droppedDataFile(const QMimeData* data);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> open_;
};

}  // namespace zelt
