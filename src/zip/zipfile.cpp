/*
 * Builds a zip archive into the caller's byte array: a QBuffer over that array feeds QZipWriter,
 * and each file's parent folders become directory entries before it, recorded in a set so none
 * repeats.
 */
#include "zip/zipfile.h"

#include <QBuffer>
#include <QSet>

#include <QtGui/private/qzipwriter_p.h>

namespace zelt {

bool MakeZip(const QStringList& names, const QList<QByteArray>& contents, QByteArray* zip,
             QString* error) {
    // Mismatched lists are refused before *zip is opened, so its bytes stay as they were.
    if (names.size() != contents.size()) {
        if (error) *error = QStringLiteral("names and contents do not match");
        return false;
    }
    QBuffer buffer(zip);
    buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QZipWriter writer(&buffer);
    writer.setCompressionPolicy(QZipWriter::AutoCompress);
    writer.setCreationPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    QSet<QString> folders;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        // Each folder once, before the first file in it, as unzip and file managers expect.
        for (int slash = name.indexOf(QLatin1Char('/')); slash > 0;
             slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
            // For "a/b/c.txt" the loop yields "a" and then "a/b".
            const QString folder = name.left(slash);
            if (!folders.contains(folder)) {
                folders.insert(folder);
                writer.addDirectory(folder);
            }
        }
        writer.addFile(name, contents.at(i));
    }
    writer.close();
    // Status is read after close, so any failed add or close shows here.
    if (writer.status() != QZipWriter::NoError) {
        if (error) *error = QStringLiteral("the zip archive could not be made");
        return false;
    }
    return true;
}

}  // namespace zelt
