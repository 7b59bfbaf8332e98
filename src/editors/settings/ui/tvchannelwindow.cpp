/*
 * Edits the codeplug's weather channels in a grid with one row per channel and columns for the
 * frequency, a hidden flag and the bandwidth, and offers a list to choose the current weather
 * channel. The table never edits in place: a double click opens a line edit or a combo box over
 * the cell. Save_TVChannel pushes the open editor's value as a command on Enter, when a width is
 * picked, on a mouse press on the grid, when the channel list gets focus, or on close. Document
 * notifications redraw the rows and refill the list, and loaded_ keeps programmatic list changes
 * from being pushed as edits.
 */
#include "editors/settings/ui/tvchannelwindow.h"

#include "app/commands/edithistory.h"
#include "app/ui/twips.h"
#include "base/texttables.h"
#include "editors/settings/tvchannel.h"
#include "editors/settings/ui/optfeatureswindow.h"
#include "editors/settings/ui/settingswidgets.h"
#include "model/bandplan.h"
#include "model/frequency.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace zelt {

namespace {

// Row 0 is the heading; row n shows channel n.
constexpr int kRows = kWeatherChannels + 1;
constexpr int kColumns = 4;
constexpr int kFreColumn = 1;
constexpr int kFlagColumn = 2;  // never visible
constexpr int kWidthColumn = 3;
// The window's sizes and places, in twips.
constexpr struct {
    // The third width is 0, matching the hidden flag column.
    int columnWidths[kColumns] = {700, 1200, 0, 1200};
    int headingHeight = 510;
    int rowHeight = 255;
    int margin = 120;     // left of and above the grid
    int listDx = 300;     // from the grid's right edge to the channel list
    int listDy = 400;     // from the grid's top to the channel list
    int listWidth = 900;  // the channel list; the buttons end where it ends
    int labelRoom = 200;  // from the grid to a label that needs the room
    int buttonWidth = 1100;
    int buttonHeight = 375;
    int buttonGap = 120;  // between Close and Help
    int rightMargin = 200;
    int bottomMargin = 150;
} kLayout{};

}  // namespace

FrmTVCH::FrmTVCH(const EditorContext& context) : ctx_(context) {
    setObjectName(QStringLiteral("FrmTVCH"));
    loaded_ = false;
    // Row 0 means no cell editor is open; Save_TVChannel then does nothing.
    editRow_ = editColumn_ = 0;
    buildControls();
    setCaptions();
    fillCurrentList();
    for (int n = 1; n <= kWeatherChannels; ++n) showRow(n);
    grid_->setCurrentCell(1, kFreColumn);
    loaded_ = true;
    // Undo, redo, an import or an edit here: the window shows what the document holds.
    DocNotifier* n = &ctx_.doc.notifier();
    // The list is rebuilt from the codeplug by WeatherChannelNumbers, so a channel change can
    // change its entries.
    connect(n, &DocNotifier::weatherChannelChanged, this, [this](int channel) {
        showRow(channel);
        fillCurrentList();
    });
    connect(n, &DocNotifier::optionsChanged, this, &FrmTVCH::fillCurrentList);
    connect(n, &DocNotifier::contentReloaded, this, [this] {
        fillCurrentList();
        for (int k = 1; k <= kWeatherChannels; ++k) showRow(k);
    });
}

FrmTVCH::~FrmTVCH() {
    loaded_ = false;
    // The filter and the signals of the channel list and the frequency editor are cut, so these
    // children no longer reach the handlers while the window is torn down.
    grid_->viewport()->removeEventFilter(this);
    disconnect(currentList_, nullptr, this, nullptr);
    disconnect(freEditor_, nullptr, this, nullptr);
}

void FrmTVCH::buildControls() {
    grid_ = new QTableWidget(kRows, kColumns, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // In-place editing is off; the overlay editors opened by openCellEditor do the editing.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QBrush fixed = palette().button();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0 || c == 0) {
                // The heading row and the row numbers stay fixed.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grid_->setItem(r, c, item);
        }
    }
    int width = 0;
    for (int c = 0; c < kColumns; ++c) {
        grid_->setColumnWidth(c, Twips(this, kLayout.columnWidths[c]));
        width += grid_->columnWidth(c);
    }
    grid_->setColumnHidden(kFlagColumn, true);
    // A row is at least as high as the font needs with a little room.
    const int rowH = std::max(Twips(this, kLayout.rowHeight), fontMetrics().height() + 4);
    // Without a low minimum, the header could raise the rows above the computed height.
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->setRowHeight(0, Twips(this, kLayout.headingHeight));
    int height = grid_->rowHeight(0);
    for (int r = 1; r < kRows; ++r) {
        grid_->setRowHeight(r, rowH);
        height += rowH;
    }
    // The frame on both sides is added so every row and column fits without a scroll bar.
    const int frame = 2 * grid_->frameWidth();
    const int margin = Twips(this, kLayout.margin);
    grid_->setGeometry(margin, margin, width + frame, height + frame);
    // Mouse presses on the cells go through eventFilter, which commits an open editor.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &FrmTVCH::openCellEditor);

    freEditor_ = new NumericLineEdit(this);
    freEditor_->setObjectName(QStringLiteral("Text1"));
    // At most 9 characters can be typed.
    freEditor_->setMaxLength(9);
    freEditor_->setAlignment(Qt::AlignCenter);
    freEditor_->hide();
    connect(freEditor_, &NumericLineEdit::enterPressed, this, &FrmTVCH::Save_TVChannel);

    widthEditor_ = new QComboBox(this);
    widthEditor_->setObjectName(QStringLiteral("Combo3"));
    widthEditor_->addItems(BandwidthEntries(ctx_.lang()));
    widthEditor_->hide();
    // activated fires only on a user's choice, not on the setCurrentIndex in openCellEditor, so
    // opening the editor commits nothing.
    connect(widthEditor_, &QComboBox::activated, this, [this] {
        if (loaded_) Save_TVChannel();
    });

    const int x = grid_->geometry().right() + Twips(this, kLayout.listDx);
    currentLabel_ = new QLabel(this);
    currentLabel_->setObjectName(QStringLiteral("Label1"));
    currentList_ = new FocusComboBox(this);
    currentList_->setObjectName(QStringLiteral("Combo1"));
    currentList_->setGeometry(x, grid_->y() + Twips(this, kLayout.listDy),
                              Twips(this, kLayout.listWidth), currentList_->sizeHint().height());
    // Focus on the channel list commits any open cell editor first.
    connect(currentList_, &FocusComboBox::focusEntered, this, &FrmTVCH::Save_TVChannel);
    connect(currentList_, &QComboBox::currentIndexChanged, this, [this] {
        // fillCurrentList also changes the index, with loaded_ cleared.
        if (loaded_) currentChosen();
    });

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CommandClose"));
    helpButton_ = new QPushButton(this);
    helpButton_->setObjectName(QStringLiteral("CommandHelp"));
    const int bw = Twips(this, kLayout.buttonWidth), bh = Twips(this, kLayout.buttonHeight);
    // The buttons end where the list ends, with Help on the grid's bottom edge and Close above it,
    // a gap between them.
    const int right = x + Twips(this, kLayout.listWidth);
    const int bottom = grid_->geometry().bottom();
    helpButton_->setGeometry(right - bw, bottom - bh, bw, bh);
    closeButton_->setGeometry(right - bw, bottom - 2 * bh - Twips(this, kLayout.buttonGap), bw, bh);
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseDocumentWindow(this); });
    setContentSize(QSize(right + Twips(this, kLayout.rightMargin),
                         bottom + Twips(this, kLayout.bottomMargin)));
}

void FrmTVCH::setCaptions() {
    const int lang = ctx_.lang();
    setWindowTitle(TvWindowText(TvText::Caption, lang));
    currentLabel_->setText(TvWindowText(TvText::CurrentChannel, lang));
    // The label is long: when it has no room left of the list, the list and the buttons move
    // right to make room.
    currentLabel_->adjustSize();
    const int labelGap = Twips(this, kLabelGapTwips);
    // This tests whether the label, placed labelGap left of the list, would start left of the
    // grid's right edge. If so, the list moves to the grid's edge plus labelRoom, the label width
    // and the gap, the buttons follow it, and the height is kept.
    if (currentList_->x() - currentLabel_->width() - labelGap < grid_->geometry().right()) {
        const int listX = grid_->geometry().right() + Twips(this, kLayout.labelRoom) +
                          currentLabel_->width() + labelGap;
        currentList_->move(listX, currentList_->y());
        const int right = listX + currentList_->width();
        closeButton_->move(right - closeButton_->width(), closeButton_->y());
        helpButton_->move(right - helpButton_->width(), helpButton_->y());
        setContentSize(QSize(right + Twips(this, kLayout.rightMargin), height()));
    }
    PlaceLabel(currentLabel_, currentList_);
    grid_->item(0, 0)->setText(TvWindowText(TvText::HeadNo, lang));
    grid_->item(0, kFreColumn)->setText(TvWindowText(TvText::HeadFre, lang));
    grid_->item(0, kWidthColumn)->setText(TvWindowText(TvText::HeadWidth, lang));
    for (int n = 1; n <= kWeatherChannels; ++n) grid_->item(n, 0)->setText(QString::number(n));
    closeButton_->setText(txt::Close()[lang]);
    helpButton_->setText(txt::Help()[lang]);
}

void FrmTVCH::showRow(int n) {
    const TVChannelRec& ch = ctx_.doc.cp.RadioSet.TVCh[n];
    // Only Valid == 1 shows a channel; any other value blanks all three cells.
    if (ch.Valid == 1) {
        grid_->item(n, kFreColumn)->setText(WeatherFreText(ch.Fre));
        const QStringList widths = BandwidthEntries(ctx_.lang());
        // Wide == 1 picks entry 1, and any other value entry 0; value() gives an empty text if the
        // entry is missing.
        grid_->item(n, kWidthColumn)->setText(widths.value(ch.Wide == 1 ? 1 : 0));
    } else {
        for (int c = kFreColumn; c <= kWidthColumn; ++c) grid_->item(n, c)->setText(QString());
    }
}

void FrmTVCH::fillCurrentList() {
    const bool wasLoaded = loaded_;
    loaded_ = false;
    currentList_->clear();
    currentList_->addItems(WeatherChannelNumbers(ctx_.doc.cp));
    const int index =
        currentList_->findText(QString::number(ctx_.doc.cp.RadioSet.Opt.CurWeatherCh + 1));
    currentList_->setCurrentIndex(index >= 0 ? index : 0);
    loaded_ = wasLoaded;
}

void FrmTVCH::currentChosen() {
    if (!loaded_ || currentList_->currentIndex() < 0) return;
    EditPlace place;
    place.window = EditWindow::Weather;
    // The text goes back to counting from 0; text that is not a number falls back to 1, which is
    // stored as 0.
    const int value = NumOrDefault(currentList_->currentText(), 1) - 1;
    ctx_.edits().push(new SetSettingsCommand(
        ctx_.doc, EditKind::WeatherChannel, place,
        {{[](RadioSetRec& r) -> Int& { return r.Opt.CurWeatherCh; }, value}}));
}

void FrmTVCH::showPlace(const EditPlace& place) {
    if (place.window != EditWindow::Weather) return;
    const int n = place.item;
    // An item outside the channel rows puts the focus on the current-channel list.
    if (n < 1 || n > kWeatherChannels) {
        currentList_->setFocus(Qt::OtherFocusReason);
        return;
    }
    grid_->setCurrentCell(n, kFreColumn);
    grid_->scrollToItem(grid_->item(n, kFreColumn));
    grid_->setFocus(Qt::OtherFocusReason);
}

void FrmTVCH::openCellEditor(int row, int column) {
    if (row < 1 || row > kWeatherChannels) return;
    // Only channel rows and the frequency and width columns open an editor.
    if (column != kFreColumn && column != kWidthColumn) return;
    // Normally the click before the double click has committed already.
    Save_TVChannel();
    editRow_ = row;
    editColumn_ = column;
    QTableWidgetItem* item = grid_->item(row, column);
    const QRect cell = grid_->visualItemRect(item);
    // The editors are children of the window, not the grid, so the cell's viewport rectangle is
    // mapped to window coordinates.
    const QPoint topLeft = grid_->viewport()->mapTo(this, cell.topLeft());
    if (column == kFreColumn) {
        freEditor_->setGeometry(QRect(topLeft, cell.size()));
        freEditor_->setText(item->text());
        freEditor_->show();
        freEditor_->raise();
        freEditor_->setFocus();
        // Selecting the text lets typing replace it.
        if (!freEditor_->text().isEmpty()) freEditor_->selectAll();
    } else {
        widthEditor_->setGeometry(topLeft.x(), topLeft.y(), cell.width(),
                                  widthEditor_->sizeHint().height());
        const int index = widthEditor_->findText(item->text());
        // A blank cell preselects the first width.
        widthEditor_->setCurrentIndex(index >= 0 ? index : 0);
        widthEditor_->show();
        widthEditor_->raise();
        widthEditor_->setFocus();
    }
}

void FrmTVCH::Save_TVChannel() {
    if (editRow_ < 1 || editRow_ > kWeatherChannels) return;
    bool focusGrid = false;
    // Only the editor that belongs to editColumn_ and is still visible is committed; both are
    // hidden afterwards.
    if (editColumn_ == kFreColumn && !freEditor_->isHidden()) {
        // Focus returns to the grid only if the editor had it, so a commit caused by focusing the
        // channel list does not pull the focus back.
        focusGrid = freEditor_->hasFocus();
        // The box closes first, so the message's focus change finds nothing to commit.
        freEditor_->hide();
        SetWeatherChannelCommand* command =
            SetWeatherChannelCommand::frequency(ctx_.doc, editRow_, freEditor_->text());
        // accepted is read before the push. The row is then redrawn from the document, so a
        // rejected text disappears from the grid and the user is warned with the allowed range.
        const bool accepted = command->accepted();
        ctx_.edits().push(command);
        showRow(editRow_);
        if (!accepted) {
            const Messenger user = ctx_.user();
            user.ask(Msg::FreOutOfRange,
                     WithFreRange(user.msg(Msg::FreOutOfRange), kWeatherLowFre, kWeatherHighFre),
                     MsgButtons::Ok, MsgIcon::Warning);
        }
    } else if (editColumn_ == kWidthColumn && !widthEditor_->isHidden()) {
        focusGrid = widthEditor_->hasFocus();
        widthEditor_->hide();
        ctx_.edits().push(
            SetWeatherChannelCommand::width(ctx_.doc, editRow_, widthEditor_->currentIndex() == 1));
        showRow(editRow_);
    }
    freEditor_->hide();
    widthEditor_->hide();
    if (focusGrid) grid_->setFocus();
}

void FrmTVCH::closeEvent(QCloseEvent* e) {
    // An edit still open is committed before the window closes.
    Save_TVChannel();
    DocumentWindow::closeEvent(e);
}

bool FrmTVCH::eventFilter(QObject* watched, QEvent* e) {
    // The press commits before the table handles the click, and the event is then passed on.
    if (watched == grid_->viewport() && e->type() == QEvent::MouseButtonPress) Save_TVChannel();
    return DocumentWindow::eventFilter(watched, e);
}

DocumentWindow* createTVChannelWindow(const EditorContext& context, EditorHost&) {
    return new FrmTVCH(context);
}

}  // namespace zelt
