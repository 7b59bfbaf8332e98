#include "files/initfile.h"

#include "files/datafile.h"
#include "model/bandplan.h"
#include "model/codeplug.h"

#include <QDir>
#include <QFile>

namespace zelt {

namespace {

QString initPath(const QString& programDir, const Codeplug& cp, const char* suffix) {
    const int band = BandIdxOf(cp.BandRangeText);
    return QDir(programDir).filePath(QStringLiteral("Init/%1_").arg(band) + QLatin1String(suffix));
}

}  // namespace

QString NewInitPath(const QString& programDir, const Codeplug& cp) {
    return initPath(programDir, cp, "TAVO_New.dat");
}

QString FactoryInitPath(const QString& programDir, const Codeplug& cp) {
    return initPath(programDir, cp, "TAVO.dat");
}

bool LoadInitFile(Codeplug& cp, const QString& path) {
    // Everything is read into a scratch record first: a damaged or missing file leaves the
    // current data in place.
    RadioSetRec rs;
    bool ok = false;
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            // Only the first record counts: an initial file gets no length test, but one too
            // short to hold a whole record is damaged.
            const QByteArray bytes = f.read(kMainFileSize);
            ok = f.error() == QFileDevice::NoError && DecodeRadioSet(bytes, rs);
        }
    }
    if (ok) {
        rs.Ident.Sign = kModelText;  // "TAVOUL" and a blank
        ChannelTable channels = cp.FileChInfo;
        ok = ReadChannelFile(path, rs, channels);
        if (ok) {
            cp.FileRadioSet = rs;
            cp.FileChInfo = channels;
        }
    }
    if (!ok) {
        cp.CopyToFileBuf();
        return false;
    }
    cp.CopyFromFileBuf();
    return true;
}

}  // namespace zelt
