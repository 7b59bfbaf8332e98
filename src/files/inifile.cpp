#include "files/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zelt {

namespace {

// Settings files are a few hundred bytes; anything far larger is not one of ours and is read
// only up to this size.
constexpr qint64 kMaxIniBytes = 1 << 20;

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

IniFile::IniFile(const QString& path) : path_(path) {
#ifdef Q_OS_WIN
    eol_ = "\r\n";
#else
    eol_ = "\n";
#endif
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    exists_ = true;
    const QByteArray all = f.read(kMaxIniBytes);
    if (all.contains("\r\n")) eol_ = "\r\n";
    lines_ = all.split('\n');
    if (!lines_.isEmpty() && lines_.back().isEmpty()) lines_.removeLast();
    for (QByteArray& l : lines_)
        if (l.endsWith('\r')) l.chop(1);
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
    const int header = findSection(section);
    if (header < 0) return std::nullopt;
    const int line = findKey(header, key);
    if (line < 0) return std::nullopt;
    QByteArray v;
    splitKey(lines_[line], nullptr, &v);
    const int nul = v.indexOf('\0');
    if (nul >= 0) v.truncate(nul);
    return QString::fromUtf8(v.trimmed());
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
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
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace zelt
