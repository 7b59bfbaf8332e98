// The zip module's entry point (see zipmodule.h).
#include "zip/zipmodule.h"
#include "zip/zipfile.h"

#if defined(_WIN32)
// Unmangled export, so the tool finds it by kMakeZipSymbol.
#define ZELT_ZIP_EXPORT extern "C" __declspec(dllexport)
#else
#define ZELT_ZIP_EXPORT extern "C" __attribute__((visibility("default")))
#endif

ZELT_ZIP_EXPORT int ZeltMakeZip(const QStringList* names, const QList<QByteArray>* contents,
                                QByteArray* zip, QString* error) {
    // Bool becomes 1 or 0, matching MakeZipFn's int result.
    return zelt::MakeZip(*names, *contents, zip, error) ? 1 : 0;
}
