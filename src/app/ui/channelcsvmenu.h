// The File menu's channel-list entries: "Export Channels..." writes every channel of both modes
// as a CSV channel list; "Import Channels..." reads one into the document as one undoable
// command and reports "N channels imported, M skipped" with the reason for each skipped row.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace zelt {

struct AppState;
class EditHistory;
class FileChooser;

class ChannelCsvCommands : public QObject {
    Q_OBJECT

  public:
    ChannelCsvCommands(AppState& app, EditHistory& history, FileChooser& files, QWidget* window);
    // Puts both entries into menu before the entry before (at the end when null).
    void addTo(QMenu* menu, QAction* before);
    void retranslate();
    QAction* exportAction() const { return export_; }
    QAction* importAction() const { return import_; }

    void exportChannels();
    void importChannels();

  private:
    AppState& app_;
    EditHistory& history_;
    FileChooser& files_;
    QWidget* window_;
    QAction* export_;
    QAction* import_;
};

}  // namespace zelt
