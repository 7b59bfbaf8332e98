// A small INI text file kept as its original lines: values are looked up by section and key
// (both case-insensitive, like the platform's profile files), and changing a key rewrites only
// that line, so comments, other keys and their order stay as they were.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zelt {

class IniFile {
  public:
    // Settings files are a few hundred bytes; anything larger than this is left alone.
    static constexpr qint64 kMaxBytes = qint64(64) << 20;

    // Reads a file whole; a missing or unreadable file gives an empty document (exists()
    // false). A file larger than maxBytes, or one that cannot be read to its end, is left
    // alone: no values, and save() refuses to replace it.
    explicit IniFile(const QString& path, qint64 maxBytes = kMaxBytes);

    bool exists() const { return exists_; }
    bool whole() const { return whole_; }
    // The value of a key, trimmed and cut at its first character 0; nothing when the section
    // or key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds the key at the end of its section (adding the section
    // at the end of the file when needed).
    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes the whole text atomically (the old file stays whole when the write fails). Creates
    // the folder when it is missing. False without writing for a file that was not read whole;
    // true without writing when the text is the file's as read.
    bool save() const;

    QByteArray text() const;

  private:
    int findSection(const QString& section) const;  // line index of the header, or -1
    int sectionEnd(int header) const;               // index of the next header or the end
    int findKey(int header, const QString& key) const;

    void buildIndex() const;
    struct Section {
        int header = -1;
        QHash<QString, int> keys;  // case-folded key -> line
    };

    QString path_;
    bool exists_ = false;
    bool whole_ = false;
    mutable bool indexed_ = false;
    mutable QHash<QString, Section> index_;  // case-folded section name -> its first header
    QList<QByteArray> lines_;                // without their line ends
    QByteArray read_;                        // the file as read
    QByteArray eol_;
};

}  // namespace zelt
