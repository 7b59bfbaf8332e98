// The channel window: the channels of one group of one work mode in a grid (a table view over
// ChannelTableModel, with FrequencyEntryDelegate for in-grid frequency entry), the group's
// settings, and the details of the selected channel. Every change is a document command pushed
// to the undo history; the window redraws what the document's notifier names.
#pragma once

#include "app/ui/editorhost.h"

#include <QList>
#include <QMetaObject>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QAbstractButton;

namespace zelt {

struct ChannelRec;
class ChannelTableModel;
class FrequencyEntryDelegate;

class ChannelWindow : public DocumentWindow {
    Q_OBJECT

  public:
    ChannelWindow(const EditorContext& context, EditorHost& host);
    ~ChannelWindow() override;

    // DocumentWindow
    void commitPendingEdits() override { SaveShowGridData(); }
    // Shows the group and the channel of an edit just undone or redone (view state, no edit)
    // and puts the keyboard on the control of its field.
    void showPlace(const EditPlace& place) override;
    bool editSelection(SelectionEdit edit) override;
    QWidget* selectionView() const override;
    void ShowRB();

    // The document's notifications while the window is open.
    void reShowGrid(int chNo);
    void workChannelsChanged();
    void redrawGrid();
    // Shows the work mode, its shown group and the current channel again (undo and redo).
    void showDocument();

    void SetEditNoVisable();
    void InitValidComboList();
    void ShowValidComboText();
    void EnterGridEdit();
    void GridNextLine();
    void GridNextCol();
    void SaveShowGridData();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Building (channelwindow.cpp).
    void buildControls();
    // Connects to (or, with false, disconnects from) the document's notifier.
    void followDocument(bool on);
    void layoutControls();
    void FormLoad();
    void InitShowGrid();
    void ChangShowByLanguage();
    void paintGridTitle(QAbstractButton* corner);
    void closeWindow();

    // The grid and the details (channelwindow_grid.cpp).
    void SetGridData();
    // The detail frame shows the selected channels (none selected: hidden).
    void ShowChIfoDataOther();
    // The detail lists show the channels' values; a list whose value differs between them shows
    // a blank. The frame's title names channel captionNo.
    void showDetails(const QList<ChannelRec>& recs, int captionNo);
    void showSquelchLists();
    void applyPublicRule();
    void makeCurrentRow(int row);
    // Enter in the entry box (empty: the box held no text).
    void entryEnter(bool empty);
    bool gridKeyPress(QKeyEvent* key);

    // The selection of channels (channelwindow_select.cpp). The numbers of the selected rows that
    // hold a channel of the shown group, in number order.
    QList<int> selectedChannels() const;
    // Selects the rows of numbers, row current being the current one.
    void selectChannels(const QList<int>& numbers, int current);
    // The row an insert or a paste starts at: the current row when it is selected, else the
    // first selected row; 0 when no row is selected.
    int anchorRow() const;
    // Every channel of the shown group (Ctrl+A); the rows without one stay out.
    void selectAllChannels();
    void copySelection();
    void copyChannels(const QList<int>& numbers);
    void pasteAtCurrentRow();

    // Mode, group and list handlers (channelwindow_group.cpp). The *Changed handlers run for a
    // user's choice and for a choice made by the program, like the radio's own editor does;
    // EventsOn decides whether they store anything.
    void Combo2Changed(int index);
    void Combo6Changed(int index);
    void GroupValidChanged(int index);
    void WorkChChanged(int index);
    void DetailChanged(int k, int index);
    void FillGroupList();
    void FillChNoList(int mode, int group, QComboBox* list);
    void userChose(QComboBox* list, int index);

    // The mode chosen in Combo2 and the group named by Combo6's text (0 when none).
    int shownMode() const;
    int shownGroup() const;
    bool isShown(int mode, int group) const { return mode == shownMode() && group == shownGroup(); }
    // The channel of a grid row in the shown mode and group.
    ChannelRef shownChannel(int row) const { return ChannelRef{shownMode(), shownGroup(), row}; }
    // The grid's current row and column in grid terms: rows 1..40, column 1 = frequency;
    // 0 when there is none.
    int currentRow() const;
    int currentCol() const;

    EditorContext ctx_;
    EditorHost& host_;
    bool EventsOn = false;
    bool closing_ = false;
    bool quietRow_ = false;  // the row is made current by the window: no details shown yet
    int EditRow = 0;

    QLabel* modeLabel_ = nullptr;               // Label3
    QComboBox* modeList_ = nullptr;             // Combo2
    QGroupBox* modeFrame_ = nullptr;            // ModeFrame
    QLabel* bandLabel_ = nullptr;               // Label1
    QComboBox* groupList_ = nullptr;            // Combo6
    QGroupBox* groupFrame_ = nullptr;           // GroupFrame
    QLabel* workChLabel_ = nullptr;             // Label2(2)
    QComboBox* workChList_ = nullptr;           // Combo1(2)
    QLabel* groupValidLabel_ = nullptr;         // Label2(6)
    QComboBox* groupValidList_ = nullptr;       // Combo1(6)
    QTableView* grid_ = nullptr;                // Grid1
    ChannelTableModel* gridModel_ = nullptr;    // the shown group's rows
    FrequencyEntryDelegate* entry_ = nullptr;   // opens Text1 over the edited cell
    QAbstractButton* gridCorner_ = nullptr;     // holds the title of column 0
    QGroupBox* detailFrame_ = nullptr;          // DetailFrame
    std::array<QComboBox*, 11> detailLists_{};  // Combo8(0..10)
    std::array<QLabel*, 10> detailLabels_{};    // Label5(0..9); 7 has none
    QPushButton* closeButton_ = nullptr;        // CommandClose
    QList<QMetaObject::Connection> documentConnections_;
};

}  // namespace zelt
