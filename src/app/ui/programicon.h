// The program's icon: a rounded square with the product's initial, from the pictures built into
// the program.
#pragma once

#include <QIcon>

namespace zelt {

QIcon ProgramIcon();

// Makes ProgramIcon the icon of every window that has none of its own, unless the application
// has an icon already.
void InstallProgramIcon();

}  // namespace zelt
