// Whether a memory image holds only values the program's lists and ranges can hold: the image is
// unpacked as a read would unpack it, and every field the radio stores is checked against the
// rule its editor keeps (band ranges, the CTCSS and DCS lists, the option lists, the weather
// band, the roger-beep repeat list). Fields a byte or bit holds whatever its value (tick boxes,
// roger-beep step codes, intervals) need no check. An image that fails never came from this
// program's own codeplug: it is damaged, or it is not this radio's memory at all.
#pragma once

#include "model/image.h"

#include <QList>

namespace zelt {

// The field a value that is not allowed was found in.
enum class ImageField {
    WorkMode,
    CurCBGroup,
    CurHFGroup,
    CurWeatherCh,  // value and range as stored: channel number - 1
    GroupWorkCh,   // mode and group set
    Setting,       // an option feature: setField or optField names it
    // A channel's fields: mode, group and number (the channel number) set.
    ChannelFrequency,  // value and range in Hz
    RxCtcIdx,
    TxCtcIdx,
    RxDcsIdx,
    TxDcsIdx,
    RepShift,
    RxCdtType,
    TxCdtType,
    RbTone,
    WeatherFrequency,  // number = weather channel; value and range in Hz
    ToneRepeat,        // number = tone
};

struct ImageProblem {
    ImageField field = ImageField::WorkMode;
    Int RadioSetRec::*setField = nullptr;    // Setting: a field of the settings record,
    Int OptFeatureRec::*optField = nullptr;  // or one of its option features
    int mode = -1;
    int group = 0;
    int number = 0;
    qint64 value = 0;  // as the codeplug holds it (frequencies in Hz)
    qint64 low = 0;    // the values allowed: low..high
    qint64 high = 0;
};

// The range of an option feature the radio stores, as its list in the option window holds it.
struct SettingRange {
    Int RadioSetRec::*setField;
    Int OptFeatureRec::*optField;
    int low;
    int high;
};
const QList<SettingRange>& SettingRanges();

// The first maxProblems values of the image that its fields cannot hold, in image order of
// importance (settings, channels, weather channels, tones); empty when every value is allowed.
// *total, when given, gets the count of all of them.
QList<ImageProblem> CheckImageValues(const RadioImage& image, int maxProblems = 3,
                                     int* total = nullptr);

}  // namespace zelt
