#include "files/inifile.h"

#include "files/fileguard.h"
#include "files/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelt {

namespace {

QString sectionName(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || t.front() != '[') return QString();
    const int close = t.indexOf(']');
    if (close < 0) return QString();
    return QString::fromUtf8(t.mid(1, close - 1)).trimmed();
}

bool isHeader(const QByteArray& line) {
    return !sectionName(line).isNull();
}

// Splits "key=value"; false for blank lines, comments and lines without "=".
bool splitKey(const QByteArray& line, QString* key, QByteArray* value) {
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.front() == ';' || t.front() == '#') return false;
    const int eq = t.indexOf('=');
    if (eq <= 0) return false;
    if (key) *key = QString::fromUtf8(t.left(eq)).trimmed();
    if (value) *value = t.mid(eq + 1);
    return true;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(const QString& path, qint64 maxBytes) : path_(path) {
#ifdef Q_OS_WIN
    eol_ = "\r\n";
#else
    eol_ = "\n";
#endif
    // A FIFO or device would block the read, a write would replace it: it is left alone.
    if (IsSpecialFile(path)) {
        exists_ = true;
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        exists_ = f.exists();  // there but unreadable: left alone
        return;
    }
    exists_ = true;
    // Read whole, or not at all: one byte more than the limit tells a larger file (also one
    // that does not report its size) from one that fits.
    if (f.size() > maxBytes) return;
    const QByteArray all = ReadAtMost(f, maxBytes);
    if (all.size() > maxBytes || f.error() != QFileDevice::NoError) return;
    whole_ = true;
    read_ = all;
    // A file keeps its own line ends (an unchanged file then compares equal and is not
    // rewritten); only a new or one-line file gets the platform's.
    if (all.contains('\n')) eol_ = all.contains("\r\n") ? "\r\n" : "\n";
    lines_ = all.split('\n');
    if (!lines_.isEmpty() && lines_.back().isEmpty()) lines_.removeLast();
    for (QByteArray& l : lines_)
        if (l.endsWith('\r')) l.chop(1);
}

void IniFile::buildIndex() const {
    if (indexed_) return;
    index_.clear();
    // Only the first section of a name counts, and in it the first line of a key, as the
    // line-by-line lookups below find them.
    QString current;
    bool counting = false;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString header = sectionName(lines_[i]);
        if (!header.isNull()) {
            current = header.toCaseFolded();
            counting = !index_.contains(current);
            if (counting) index_.insert(current, Section{i, {}});
            continue;
        }
        QString key;
        if (counting && splitKey(lines_[i], &key, nullptr)) {
            QHash<QString, int>& keys = index_[current].keys;
            const QString k = key.toCaseFolded();
            if (!keys.contains(k)) keys.insert(k, i);
        }
    }
    indexed_ = true;
}

int IniFile::findSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (sameName(sectionName(lines_[i]), section)) return i;
    return -1;
}

int IniFile::sectionEnd(int header) const {
    int i = header + 1;
    while (i < lines_.size() && !isHeader(lines_[i])) ++i;
    return i;
}

int IniFile::findKey(int header, const QString& key) const {
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(lines_[i], &k, nullptr) && sameName(k, key)) return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    // Lookups go through an index built once, so that reading many keys of a large file does
    // not scan it again for each key.
    buildIndex();
    const auto sec = index_.constFind(section.toCaseFolded());
    if (sec == index_.cend()) return std::nullopt;
    const auto found = sec->keys.constFind(key.toCaseFolded());
    if (found == sec->keys.cend()) return std::nullopt;
    const int line = *found;
    QByteArray v;
    splitKey(lines_[line], nullptr, &v);
    const int nul = v.indexOf('\0');
    if (nul >= 0) v.truncate(nul);
    return QString::fromUtf8(v.trimmed());
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    indexed_ = false;
    const QByteArray line = key.toUtf8() + '=' + value.toUtf8();
    int header = findSection(section);
    if (header < 0) {
        lines_.append('[' + section.toUtf8() + ']');
        lines_.append(line);
        return;
    }
    const int existing = findKey(header, key);
    if (existing >= 0) {
        lines_[existing] = line;
        return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    int at = sectionEnd(header);
    while (at > header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
    lines_.insert(at, line);
}

QByteArray IniFile::text() const {
    QByteArray out;
    for (const QByteArray& l : lines_) out += l + eol_;
    return out;
}

bool IniFile::save() const {
    // A file that was not read whole is never rewritten: its unread part would be lost.
    if (exists_ && !whole_) return false;
    // Nothing changed: the file stays as it is (no write and no flush to disk, which a start
    // of the program would otherwise pay every time).
    const QByteArray bytes = text();
    if (exists_ && bytes == read_) return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return WriteFileSafely(path_, bytes);
}

}  // namespace zelt
