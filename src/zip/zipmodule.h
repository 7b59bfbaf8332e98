// The zip module: a plugin module beside zelt-cli that holds Qt's zip writer (and so Qt's GUI
// module), loaded only by the tool's support command. The tool calls one function of it by
// name (C linkage); both sides are built from the same sources and Qt.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

//   int ZeltMakeZip(const QStringList* names, const QList<QByteArray>* contents,
//                   QByteArray* zip, QString* error)
//       MakeZip (zipfile.h): 1 made, 0 not (*error says why).
inline const char* const kMakeZipSymbol = "ZeltMakeZip";
using MakeZipFn = int (*)(const QStringList*, const QList<QByteArray>*, QByteArray*, QString*);

}  // namespace zelt
