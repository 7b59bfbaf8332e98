// The codeplug: the working records, their file buffers and the state derived from them.
#pragma once

#include "model/records.h"

#include <QString>

namespace zelt {

inline const QString kModelText = QStringLiteral("TAVOUL");  // ModelTitle / ModelSign at start
inline const QString kDataVersion = QStringLiteral("V100");  // this program's data version
inline const QString kCbRangeText = QStringLiteral("24.7150 - 30.1050 MHz");
inline const QString kHfRangeText = QStringLiteral("28.0000 - 29.6950 MHz");

// Removes trailing blanks, then cuts the text before its first character 0.
QString CutAtNul(const QString& text);

// One radio's programmable contents. Owned by the application and passed by reference;
// tests build as many as they like.
class Codeplug {
  public:
    ChannelTable ChInfo;       // working channel table
    RadioSetRec RadioSet;      // working settings
    ChannelTable FileChInfo;   // as last loaded from or saved to a file
    RadioSetRec FileRadioSet;  // as last loaded from or saved to a file

    QString ModelTitle = kModelText;  // model word of the caption and status bar
    QString ModelSign = kModelText;   // model text the radio's identity must carry
    QString BandRangeText = kHfRangeText;
    double BandLowFre = 28.0;
    double BandHighFre = 29.695;
    int EuUkPlansEnabled = 0;  // first byte of image address 0x3F30 from the last read
    QString CurDataVer = kDataVersion;

    Codeplug();

    // Channel count of a group, clamped to 0..40 so that a damaged value never indexes
    // outside the table.
    int count(int mode, int group) const;

    void RefreshIdent();
    void TakeModelSign();
    // Buffers := working data (identity refreshed, DataVer "V100").
    void CopyToFileBuf();
    // Working data := buffers; also CurDataVer, ModelSign, BandRangeText and the limits.
    // The caller sets the main window's caption.
    void CopyFromFileBuf();
    // Slot of the channel numbered chNo in slots 1..ChCount, or 0.
    int FindChByNo(int mode, int group, int chNo) const;
    // Sets BandRangeText for a work mode and parses it into the limits.
    void SetBandRange(int workMode);
    void ParseBandRange();
};

}  // namespace zelt
