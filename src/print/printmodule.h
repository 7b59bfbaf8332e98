// The print module: a plugin module beside zelt-cli that holds the printout and Qt's GUI module,
// so that the tool loads the GUI's libraries only for its print command. The tool calls two
// functions of it by name (C linkage); both sides are built from the same sources and Qt.
#pragma once

#include <QString>

namespace zelt {

class Codeplug;

// What to print and where.
struct PrintPdfRequest {
    const Codeplug* cp = nullptr;
    int langIndex = 1;
    QString fileName;  // the document's name, for the header
    QString date;      // the print date's text
    int mode = -1;     // -1 both modes
    int group = 0;     // 0 every group
    QString paper;     // "a4", "letter", or empty for the paper of the user's locale
    QString out;       // the PDF file
};

// Names of the two functions.
//   int ZeltPrintGuiMain(int* argc, char** argv, int (*body)(void*), void* context)
//       makes a QGuiApplication of argc/argv (on the "offscreen" platform unless one is chosen),
//       runs body(context) in it and returns its result.
//   int ZeltPrintWritePdf(const PrintPdfRequest* request, QString* error)
//       writes the PDF: 1 done, 0 nothing to print (no channels in the scope), -1 the file
//       could not be written (*error says why).
inline const char* const kPrintGuiMainSymbol = "ZeltPrintGuiMain";
inline const char* const kPrintWritePdfSymbol = "ZeltPrintWritePdf";
using PrintGuiMainFn = int (*)(int*, char**, int (*)(void*), void*);
using PrintWritePdfFn = int (*)(const PrintPdfRequest*, QString*);

}  // namespace zelt
