// Fixed-length text fields: N single-byte characters, padded with blanks on the right.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>

namespace zelt {

// A Text(N) field of the codeplug. Assigning a shorter text pads it with blanks, a longer one
// is cut to N. Characters are stored as single bytes (Latin-1); the program only writes ASCII
// and the character 0.
template <std::size_t N>
class FixedText {
  public:
    FixedText() { chars_.fill(' '); }
    FixedText(const char* s) { set(QByteArray(s)); }  // NOLINT: allow "text" literals
    FixedText(const QString& s) { set(s); }           // NOLINT

    static constexpr std::size_t size() { return N; }

    void set(const QString& s) { set(s.toLatin1()); }
    void set(const QByteArray& b) {
        chars_.fill(' ');
        std::copy_n(b.constData(), std::min<std::size_t>(N, std::size_t(b.size())), chars_.begin());
    }
    FixedText& operator=(const QString& s) {
        set(s);
        return *this;
    }
    FixedText& operator=(const char* s) {
        set(QByteArray(s));
        return *this;
    }

    // All N characters, blanks and NULs included.
    QByteArray bytes() const { return QByteArray(chars_.data(), int(N)); }
    QString raw() const { return QString::fromLatin1(chars_.data(), int(N)); }
    char at(std::size_t i) const { return chars_[i]; }
    char& operator[](std::size_t i) { return chars_[i]; }
    const char* data() const { return chars_.data(); }
    char* data() { return chars_.data(); }

    bool operator==(const FixedText& o) const { return chars_ == o.chars_; }
    bool operator!=(const FixedText& o) const { return chars_ != o.chars_; }

  private:
    std::array<char, N> chars_;
};

}  // namespace zelt
