// FrmTVCH: the weather channel window. A channel is created by typing a frequency into its row
// and deleted by clearing it; the list below chooses the current weather channel.
#pragma once

#include "app/ui/editorhost.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zelt {

class FocusComboBox;
class NumericLineEdit;

class FrmTVCH : public DocumentWindow {
    Q_OBJECT
  public:
    explicit FrmTVCH(const EditorContext& context);
    ~FrmTVCH() override;

    // Commits the open cell editor, if any, into the codeplug and hides the editors.
    void Save_TVChannel();
    void commitPendingEdits() override { Save_TVChannel(); }
    // Makes weather channel place.item the grid's current row (0: puts the keyboard on the
    // current-channel list).
    void showPlace(const EditPlace& place) override;
    // Opens the editor of a cell (what a double click does); rows 1..32, columns 1 and 3.
    void openCellEditor(int row, int column);

    QTableWidget* grid() const { return grid_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void buildControls();
    void setCaptions();
    void showRow(int n);
    // Refills the current-channel list and selects the entry shown before, or the first one.
    void fillCurrentList();
    void currentChosen();

    EditorContext ctx_;
    bool loaded_ = false;
    int editRow_ = 0;
    int editColumn_ = 0;
    QTableWidget* grid_ = nullptr;          // Grid1
    NumericLineEdit* freEditor_ = nullptr;  // Text1
    QComboBox* widthEditor_ = nullptr;      // Combo3
    FocusComboBox* currentList_ = nullptr;  // Combo1
    QLabel* currentLabel_ = nullptr;        // Label1
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

}  // namespace zelt
