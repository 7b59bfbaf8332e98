// The program's icon, drawn at run time: a rounded square with the product's initial.
#pragma once

#include <QIcon>

namespace zelt {

QIcon ProgramIcon();

}  // namespace zelt
