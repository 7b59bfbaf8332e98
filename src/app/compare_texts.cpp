/*
 * Returns the fixed texts of Compare with Radio, each through one picker that chooses the English
 * or Chinese literal by language index.
 */
#include "app/compare_texts.h"

namespace zelt::txt::compare {

namespace {

QString Pick(int langIndex, const char* en, const char* zh) {
    // Index 1 is English and 2 Chinese; any other index, 0 included, gives an empty string.
    if (langIndex == 1) return QString::fromUtf8(en);
    if (langIndex == 2) return QString::fromUtf8(zh);
    return QString();
}

}  // namespace

QString Title(int langIndex) {
    return Pick(langIndex, "Compare with Radio", "与电台比较");
}

QString ProgressTitle(int langIndex) {
    return Pick(langIndex, "Compare data with radio", "与电台比较数据");
}

QString Hint(int langIndex) {
    return Pick(langIndex, "Each line: the open document's value -> the radio's value.",
                "每行：打开的文档中的值 -> 电台中的值。");
}

QString NoDifferences(int langIndex) {
    return Pick(langIndex, "No differences.", "没有差异。");
}

}  // namespace zelt::txt::compare
