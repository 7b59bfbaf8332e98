// Weather channels: frequency entry rules, row texts and the window's texts.
#pragma once

#include <QString>
#include <QStringList>

namespace zelt {

class Codeplug;

// Puts a frequency in MHz on the channel raster: a value on the 5 kHz or 6.25 kHz raster
// (checked in units of 10 Hz) comes back unchanged, any other is lowered to the 5 kHz raster.
double TV_CH_Step(double v);
// The weather channels' band in MHz, both limits valid.
inline constexpr double kWeatherLowFre = 144.0;
inline constexpr double kWeatherHighFre = 170.0;

// Checks a typed frequency: an empty text when it is not a number or lies outside the band
// (a value is never moved to a limit); otherwise the value put onto the raster, as its shortest
// decimal text ("162.55").
QString TV_CH_CheckFre(const QString& text);

// Column 1 of a channel row: "000.00000" (162.55 -> "162.55000").
QString WeatherFreText(double fre);
// The bandwidth list: Narrow, Wide.
QStringList BandwidthEntries(int langIndex);

// Commits a typed frequency into channel n (1..32): a checked value creates the channel when it
// does not exist (Flag0 0, Wide 1) and sets its frequency; an empty entry deletes an existing
// channel (its other fields are kept). An entry that is not a number or lies outside the band
// changes nothing and gives false.
bool StoreWeatherFrequency(Codeplug& cp, int n, const QString& typed);
// The numbers of the existing channels, as the current-channel list shows them.
QStringList WeatherChannelNumbers(const Codeplug& cp);

enum class TvText { Caption, CurrentChannel, HeadNo, HeadFre, HeadWidth };
QString TvWindowText(TvText which, int langIndex);

}  // namespace zelt
