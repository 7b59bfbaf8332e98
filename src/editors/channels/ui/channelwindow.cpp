// The channel window: controls, texts, placement, loading and unloading.
#include "editors/channels/ui/channelwindow.h"
#include "app/refusal_texts.h"
#include "app/ui/twips.h"

#include "base/texttables.h"
#include "editors/channels/channel_texts.h"
#include "editors/channels/ui/channelgridview.h"
#include "editors/channels/ui/channeltablemodel.h"
#include "editors/channels/ui/frequencydelegate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace zelt {

namespace {

// The window's sizes and places, in twips unless named in pixels. The grid's column widths,
// header height and height rule are the radio editor's; the rest is this window's own
// arrangement.
constexpr struct {
    int noCol = 500;      // column of channel numbers
    int freCol = 1260;    // frequency column
    int header = 510;     // title row
    int rowRule = 15;     // added to each channel row
    int shownRows = 16;   // channel rows the grid shows without scrolling
    int gridExtra = 548;  // the grid's height beyond its shown rows
    int rowPadPx = 6;     // pixels a channel row adds to the font's height
    int margin = 120;
    int frameTop = 330;  // first control below a frame's title
    int modeListX = 1700;
    int modeListW = 3400;
    int modeFrameY = 600;
    int groupListX = 1400;
    int groupListW = 1300;
    int groupFrameY = 780;
    int groupListsDx = 1900;  // from the grid's right edge to Combo1's left edge
    int groupListsW = 1100;
    int groupValidY = 760;
    int detailDx = 150;  // from the grid's right edge to DetailFrame
    int detailY = 1220;
    int detailW = 2850;
    int detailListX = 1350;
    int detailListW = 1300;
    int detailStep = 420;
    int closeW = 1100;
} kLayout{};

// Detail lists from top to bottom; 7 and 10 share the places of 6 and 9.
constexpr int kDetailOrder[] = {0, 6, 8, 9, 1, 2, 3, 4, 5};
int detailSlot(int k) {
    if (k == 7) k = 6;
    if (k == 10) k = 9;
    for (int i = 0; i < 9; ++i)
        if (kDetailOrder[i] == k) return i;
    return 0;
}

QComboBox* makeList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMaxVisibleItems(16);
    return list;
}

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

ChannelWindow::ChannelWindow(const EditorContext& context, EditorHost& host)
    : ctx_(context), host_(host) {
    setObjectName(QStringLiteral("frmCommChInfo"));
    buildControls();
    FormLoad();
}

ChannelWindow::~ChannelWindow() {
    closing_ = true;
    entry_->forget();  // an entry still open is not stored by a window being destroyed
    followDocument(false);
}

void ChannelWindow::buildControls() {
    modeLabel_ = makeLabel(this, QStringLiteral("Label3"));
    modeList_ = makeList(this, QStringLiteral("Combo2"));
    modeFrame_ = new QGroupBox(this);
    modeFrame_->setObjectName(QStringLiteral("ModeFrame"));
    bandLabel_ = makeLabel(modeFrame_, QStringLiteral("Label1"));
    groupList_ = makeList(modeFrame_, QStringLiteral("Combo6"));
    groupFrame_ = new QGroupBox(modeFrame_);
    groupFrame_->setObjectName(QStringLiteral("GroupFrame"));
    workChLabel_ = makeLabel(groupFrame_, QStringLiteral("Label2_2"));
    workChList_ = makeList(groupFrame_, QStringLiteral("Combo1_2"));
    groupValidLabel_ = makeLabel(groupFrame_, QStringLiteral("Label2_6"));
    groupValidList_ = makeList(groupFrame_, QStringLiteral("Combo1_6"));

    grid_ = new ChannelGridView(groupFrame_);
    grid_->setObjectName(QStringLiteral("Grid1"));
    gridModel_ = new ChannelTableModel(ctx_, this);
    grid_->setModel(gridModel_);
    connect(gridModel_, &ChannelTableModel::lastChannelKept, this, [this](int chNo) {
        host_.showStatus([chNo](int lang) { return txt::refusal::LastChannelKept(chNo, lang); });
    });
    // The entry box opens only through EnterGridEdit (a double-click, Enter in the grid).
    entry_ = new FrequencyEntryDelegate(grid_);
    grid_->setItemDelegate(entry_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows: Shift extends the selection, Ctrl toggles a row.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setTabKeyNavigation(false);
    grid_->setCornerButtonEnabled(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridCorner_ = grid_->findChild<QAbstractButton*>();
    if (gridCorner_) gridCorner_->installEventFilter(this);
    grid_->installEventFilter(this);

    detailFrame_ = new QGroupBox(groupFrame_);
    detailFrame_->setObjectName(QStringLiteral("DetailFrame"));
    for (int k = 0; k <= 10; ++k) {
        detailLists_[k] = makeList(detailFrame_, QStringLiteral("Combo8_%1").arg(k));
        if (k <= 9 && k != 7)
            detailLabels_[k] = makeLabel(detailFrame_, QStringLiteral("Label5_%1").arg(k));
    }

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CommandClose"));

    connect(modeList_, &QComboBox::activated, this, [this](int i) { userChose(modeList_, i); });
    connect(groupList_, &QComboBox::activated, this, [this](int i) { userChose(groupList_, i); });
    connect(workChList_, &QComboBox::activated, this, [this](int i) { userChose(workChList_, i); });
    connect(groupValidList_, &QComboBox::activated, this,
            [this](int i) { userChose(groupValidList_, i); });
    for (QComboBox* list : detailLists_)
        connect(list, &QComboBox::activated, this, [this, list](int i) { userChose(list, i); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !quietRow_) ShowChIfoDataOther();
            });
    // The detail lists show what the selected channels share.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quietRow_) ShowChIfoDataOther();
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { EnterGridEdit(); });
    connect(entry_, &FrequencyEntryDelegate::enterPressed, this, &ChannelWindow::entryEnter);
    connect(closeButton_, &QPushButton::clicked, this, &ChannelWindow::closeWindow);
}

void ChannelWindow::followDocument(bool on) {
    for (const QMetaObject::Connection& c : std::as_const(documentConnections_)) disconnect(c);
    documentConnections_.clear();
    gridModel_->follow(on);
    if (!on) return;
    DocNotifier* n = &ctx_.doc.notifier();
    documentConnections_ = {
        connect(n, &DocNotifier::channelChanged, this,
                [this](const ChannelRef& ch, ChField) {
                    if (isShown(ch.mode, ch.group)) reShowGrid(ch.number);
                }),
        connect(n, &DocNotifier::groupSettingsChanged, this,
                [this](int mode, int group) {
                    if (isShown(mode, group)) workChannelsChanged();
                }),
        connect(n, &DocNotifier::groupChannelsChanged, this,
                [this](int mode, int group) {
                    if (isShown(mode, group)) redrawGrid();
                }),
        connect(n, &DocNotifier::workModeChanged, this, &ChannelWindow::showDocument),
        connect(n, &DocNotifier::toneChanged, this, &ChannelWindow::ShowRB),
        connect(n, &DocNotifier::contentReloaded, this, &ChannelWindow::showDocument),
    };
}

void ChannelWindow::FormLoad() {
    EventsOn = false;
    InitShowGrid();
    layoutControls();
    ChangShowByLanguage();
    const int mode = ctx_.doc.cp.RadioSet.WorkMode;
    const int shown = (mode == 0 || mode == 1) ? mode : 0;
    modeList_->setCurrentIndex(shown);
    Combo2Changed(shown);
    followDocument(true);  // the window is open from here on
    EventsOn = true;
    // The keyboard starts on the grid: an arrow key meant for the channels must not switch
    // the work mode in the CB/HF list.
    grid_->setFocus(Qt::OtherFocusReason);
}

void ChannelWindow::InitShowGrid() {
    QHeaderView* top = grid_->horizontalHeader();
    QHeaderView* side = grid_->verticalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    side->setSectionResizeMode(QHeaderView::Fixed);
    top->setDefaultAlignment(Qt::AlignCenter);
    side->setDefaultAlignment(Qt::AlignCenter);
    top->setFixedHeight(Twips(this, kLayout.header));
    side->setFixedWidth(Twips(this, kLayout.noCol));
    grid_->setColumnWidth(0, Twips(this, kLayout.freCol));

    // A channel row is as high as the font needs; with its 15-twip rule the grid shows the
    // title row and 16 channel rows, and the rest scrolls.
    const int rowTw = PixelsToTwips(fontMetrics().height() + kLayout.rowPadPx, logicalDpiX());
    side->setMinimumSectionSize(1);
    side->setDefaultSectionSize(Twips(this, rowTw + kLayout.rowRule));
    const int width = Twips(this, kLayout.noCol) + Twips(this, kLayout.freCol) +
                      grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth();
    grid_->setFixedSize(
        width, Twips(this, kLayout.shownRows * (rowTw + kLayout.rowRule) + kLayout.gridExtra));
    // The row numbers and the frequency title are the model's headers.
    detailFrame_->hide();
}

void ChannelWindow::layoutControls() {
    const int listH = modeList_->sizeHint().height();
    modeList_->setGeometry(Twips(this, kLayout.modeListX), Twips(this, kLayout.margin),
                           Twips(this, kLayout.modeListW), listH);

    groupList_->setGeometry(Twips(this, kLayout.groupListX), Twips(this, kLayout.frameTop),
                            Twips(this, kLayout.groupListW), listH);
    grid_->move(Twips(this, kLayout.margin), Twips(this, kLayout.frameTop));
    const int gridRight = grid_->geometry().right() + 1;
    const int listX = gridRight + Twips(this, kLayout.groupListsDx);
    workChList_->setGeometry(listX, Twips(this, kLayout.frameTop), Twips(this, kLayout.groupListsW),
                             listH);
    groupValidList_->setGeometry(listX, Twips(this, kLayout.groupValidY),
                                 Twips(this, kLayout.groupListsW), listH);

    for (int k = 0; k <= 10; ++k) {
        const int y = Twips(this, kLayout.frameTop + detailSlot(k) * kLayout.detailStep);
        detailLists_[k]->setGeometry(Twips(this, kLayout.detailListX), y,
                                     Twips(this, kLayout.detailListW), listH);
    }
    const int detailH = Twips(this, kLayout.frameTop + 9 * kLayout.detailStep + kLayout.margin);
    detailFrame_->setGeometry(gridRight + Twips(this, kLayout.detailDx),
                              Twips(this, kLayout.detailY), Twips(this, kLayout.detailW), detailH);

    const int groupW =
        std::max(listX + Twips(this, kLayout.groupListsW), detailFrame_->geometry().right() + 1) +
        Twips(this, kLayout.margin);
    const int groupH = std::max(grid_->geometry().bottom(), detailFrame_->geometry().bottom()) + 1 +
                       Twips(this, kLayout.margin);
    groupFrame_->setGeometry(Twips(this, kLayout.margin), Twips(this, kLayout.groupFrameY), groupW,
                             groupH);
    modeFrame_->setGeometry(
        Twips(this, kLayout.margin), Twips(this, kLayout.modeFrameY),
        groupW + 2 * Twips(this, kLayout.margin),
        Twips(this, kLayout.groupFrameY) + groupH + Twips(this, kLayout.margin));

    const int closeY = modeFrame_->geometry().bottom() + 1 + Twips(this, kLayout.margin);
    const int buttonH = closeButton_->sizeHint().height();
    const int width = modeFrame_->geometry().right() + 1 + Twips(this, kLayout.margin);
    closeButton_->setGeometry(width - Twips(this, kLayout.margin) - Twips(this, kLayout.closeW),
                              closeY, Twips(this, kLayout.closeW), buttonH);
    setFixedSize(width, closeY + buttonH + Twips(this, kLayout.margin));
}

void ChannelWindow::ChangShowByLanguage() {
    const int lang = ctx_.lang();
    setWindowTitle(chtxt::Caption()[lang]);
    modeLabel_->setText(chtxt::ModeLabel()[lang]);
    bandLabel_->setText(chtxt::BandLabel()[lang]);
    workChLabel_->setText(chtxt::WorkChLabel()[lang]);
    groupValidLabel_->setText(chtxt::GroupValidLabel()[lang]);
    for (int k = 0; k <= 9; ++k)
        if (detailLabels_[k]) detailLabels_[k]->setText(chtxt::DetailLabel(k, lang));
    if (gridCorner_) gridCorner_->setText(chtxt::GridChNoTitle()[lang]);
    closeButton_->setText(txt::Close()[lang]);

    const QString off = txt::OffOn(txt::kItemOff, lang);
    const QString on = txt::OffOn(txt::kItemOn, lang);
    auto fill = [](QComboBox* list, const QStringList& items) {
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(-1);
    };
    fill(modeList_, chtxt::ModeItems());
    fill(groupValidList_, {off, on});
    fill(detailLists_[0], chtxt::SquelchTypeItems());
    fill(detailLists_[8], chtxt::SquelchTypeItems());
    fill(detailLists_[1], {off, QStringLiteral("+"), QStringLiteral("-")});
    for (int k : {3, 4, 5}) fill(detailLists_[k], {off, on});
    fill(detailLists_[6], chtxt::CtcssTones());
    fill(detailLists_[9], chtxt::CtcssTones());
    fill(detailLists_[7], chtxt::DcsCodes());
    fill(detailLists_[10], chtxt::DcsCodes());
    fill(detailLists_[2], chtxt::RogerItems(ctx_.doc.cp.RadioSet, lang));

    PlaceLabel(modeLabel_, modeList_);
    PlaceLabel(bandLabel_, groupList_);
    PlaceLabel(workChLabel_, workChList_);
    PlaceLabel(groupValidLabel_, groupValidList_);
    for (int k = 0; k <= 9; ++k)
        if (detailLabels_[k]) PlaceLabel(detailLabels_[k], detailLists_[k]);
}

void ChannelWindow::paintGridTitle(QAbstractButton* corner) {
    // The corner above the channel numbers is drawn as the title cell of column 0.
    QPainter painter(corner);
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    // The button itself is disabled (it selects nothing) but the title reads as enabled.
    opt.state |= QStyle::State_Enabled;
    opt.palette.setCurrentColorGroup(QPalette::Active);
    opt.rect = corner->rect();
    // The column is narrow; a title that does not fit is drawn in a smaller font.
    QFont font = corner->font();
    while (QFontMetrics(font).horizontalAdvance(corner->text()) > opt.rect.width() - 2 &&
           font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    painter.setFont(font);
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = corner->text();
    opt.textAlignment = Qt::AlignCenter;
    corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
}

void ChannelWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void ChannelWindow::closeEvent(QCloseEvent* event) {
    SaveShowGridData();
    followDocument(false);
    event->accept();
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (closing_) return false;
    const QEvent::Type type = event->type();
    if (watched == gridCorner_ && type == QEvent::Paint) {
        paintGridTitle(gridCorner_);
        return true;
    }
    // The entry box's own rules, and its storing when the focus leaves it, are the delegate's.
    if (watched == grid_ && type == QEvent::KeyPress)
        return gridKeyPress(static_cast<QKeyEvent*>(event));
    return false;
}

DocumentWindow* createChannelWindow(const EditorContext& context, EditorHost& host) {
    return new ChannelWindow(context, host);
}

}  // namespace zelt
