// Channel list maintenance: appending and removing channel records, applying an entered
// frequency, and keeping each group's work channel consistent.
#pragma once

#include <QString>

namespace zelt {

class Codeplug;
struct AppState;

// Appends channel number chNo with frequency text fre (display or stored form) to a group.
// A full group (40 records) is left unchanged and false is returned.
bool AddChInfo(Codeplug& cp, int chNo, int mode, int group, const QString& fre);
// Removes the record at a list position; later records move down one position.
void DelChInfo(Codeplug& cp, int position, int mode, int group);
int CountGroupCh(const Codeplug& cp, int mode, int group);
int CountOtherValidCh(const Codeplug& cp, int mode, int group, int chNo);
int FixWorkCh(const Codeplug& cp, int mode, int group);
// Stores FixWorkCh and tells an open channel window.
void UpdateWorkCh(AppState& app, int mode, int group);
// Applies a frequency typed for channel chNo of the current group ("" clears the channel). A
// rejected entry (out of range, not a number) is warned about and changes nothing.
void SetChFre(AppState& app, int chNo, const QString& entered);

}  // namespace zelt
