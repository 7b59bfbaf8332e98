// Text tables shared by several windows, each entry in English and Chinese. Window-specific
// tables live beside their windows (one place per window).
#pragma once

#include "base/msgcatalog.h"

namespace zelt::txt {

// Shared entries. The buttons of the document windows use access keys that no menu title
// uses (File, Edit, Program, Setup, View, Window, Help: F E P S V W H), since they share the
// main window's Alt keys.
const TextEntry& FileName();   // "File Name"
const TextEntry& Close();      // "&Close"  (CommandClose of the editor windows)
const TextEntry& Help();       // "He&lp"   (CommandHelp of the editor windows)
const TextEntry& LangMode();   // "Language Mode"
const TextEntry& LangSetup();  // "Language Setup"
const TextEntry& CommPort();   // "Communication Port"
const TextEntry& Com();        // "COM"
const TextEntry& Retry();      // "&Retry" (the message boxes' Retry button)
// Lists indexed (item, LangIndex): item 1 "OFF", 2 "ON".
QString OffOn(int item, int langIndex);
// item 1 "R", 2 "T", 3 "R & T".
QString RT(int item, int langIndex);
// item 1 "English", 2 "Chinese".
QString LangName(int item, int langIndex);

// The items of those lists by name.
constexpr int kItemOff = 1;
constexpr int kItemOn = 2;
constexpr int kItemR = 1;
constexpr int kItemT = 2;
constexpr int kItemRT = 3;
constexpr int kItemEnglish = 1;
constexpr int kItemChinese = 2;

}  // namespace zelt::txt
