// The program's icon: a rounded square with the product's initial, from the pictures built into
// the program.
#pragma once

#include <QIcon>

namespace zelt {

QIcon ProgramIcon();

}  // namespace zelt
