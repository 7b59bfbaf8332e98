// A text written in both languages, taken in the interface language.
#pragma once

#include <QString>

namespace zelt::txt {

// en or zh, by the language langIndex names (1 English, 2 Chinese).
inline QString LangPick(int langIndex, const char* en, const char* zh) {
    return QString::fromUtf8(langIndex == 2 ? zh : en);
}

}  // namespace zelt::txt
