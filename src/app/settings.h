// Start-up state and the two persistent stores: the settings file "mysetup.ini" (section
// "language") and the per-user store of the main window's geometry.
#pragma once

#include <QString>

namespace zelt {

struct AppState;
struct SettingsLocation;

// Reads and rewrites the settings file, setting LangIndex, ComPort (and the port's stable
// identity, "comPortId") and the start-up values.
// An installation that cannot be written keeps the changes in a per-user file
// (settingsstore.h).
void LoadSettings(AppState& app);
// Writes one key of section "language" of the settings file, keeping every other line. False
// when the file could not be written (the old file then stays whole).
bool WriteSetting(const SettingsLocation& where, const QString& key, int value);
// Writes the chosen port: its number as "comPort" and its stable identity as "comPortId" (empty
// when the device has none), in one go.
bool WritePortSetting(const SettingsLocation& where, int number, const QString& stableId);

// Main window geometry in twips (1/1440 inch).
struct WindowGeometry {
    int left = 100;
    int top = 100;
    int width = 14500;
    int height = 11400;  // tall enough for the weather channel window's 32 rows
};
// QSettings, organisation and application "ZELT", group "Settings".
WindowGeometry LoadWindowGeometry();
// False when the store could not be written (it then stays as it was).
bool SaveWindowGeometry(const WindowGeometry& g);

// Pins the C runtime's numeric locale to "C" so that every number the program formats or
// parses uses "."; the user's own locale settings are never changed.
void FixDecimalPoint();

}  // namespace zelt
