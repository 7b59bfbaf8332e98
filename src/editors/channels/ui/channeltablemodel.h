// The channel grid's model: the 40 channel numbers of one group of one work mode, one column
// with each channel's receive frequency as the grid shows it ("" for a number the group does
// not hold).
//
// A typed frequency goes in through setData, which shows the typed value in its row and hands
// it to EnterChannelFrequency: the range check and one document command. The model never
// writes the codeplug itself; it reads a row again when the document's notifier names that
// channel's frequency (or the group's channel list) and announces only the rows whose text
// changed.
#pragma once

#include "app/editorcontext.h"
#include "model/channelref.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <array>

namespace zelt {

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kRows = 40;

    explicit ChannelTableModel(const EditorContext& context, QObject* parent = nullptr);
    ~ChannelTableModel() override;

    // Shows the channels of a group (mode 0 or 1, group 1..12; anything else shows none). Also
    // reads the shown group again after the document changed in many places.
    void showGroup(int mode, int group);
    // The channel of a row (0-based); its number is 0 for a row outside the grid.
    ChannelRef channelAt(int row) const;
    // Follows the document's notifier while on (the window is open).
    void follow(bool on);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A frequency typed for the row's channel ("" removes it): true when it was taken (a
    // change, or the value as it stands), false when the range check refused it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  Q_SIGNALS:
    // An emptied row's channel stayed: the last channel of the last group in use.
    void lastChannelKept(int chNo);

  private:
    bool showsGroup(int mode, int group) const { return mode == mode_ && group == group_; }
    // Reads one channel's row, or every row, from the codeplug. A stored frequency that is not
    // a number is warned about as the row is read (FreStrToShow), never while it is painted.
    void readRow(int chNo);
    void readAll();
    // Puts a row's text in place and announces it when it changed.
    void setRowText(int chNo, const QString& text);

    EditorContext ctx_;
    int mode_ = -1;
    int group_ = 0;
    std::array<QString, kRows> texts_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace zelt
