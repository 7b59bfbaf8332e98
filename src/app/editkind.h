// What an edit is called in the Edit menu and in the status bar after an undo or a redo.
#pragma once

#include "base/msgcatalog.h"

namespace zelt {

enum class EditKind {
    RogerTone,
    WeatherChannel,
    WorkMode,
    GroupSetting,
    DeleteChannel,
    ChannelFrequency,
    ChannelDetails,
    OptionFeatures,
    ImportChannels,
    CutChannels,
    PasteChannels,
    MoveChannels,
    InsertChannel,
    SortChannels,
};

// The action's name as the Edit menu shows it ("Channel Frequency", "信道频率").
const TextEntry& EditKindName(EditKind kind);

}  // namespace zelt
