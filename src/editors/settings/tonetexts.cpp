/*
 * A fixed table maps text numbers to English and Chinese strings. ToneTipText scans it in order
 * and picks the column by language.
 */
#include "editors/settings/tonetexts.h"

namespace zelt {

namespace {

struct ToneText {
    int number;
    const char* en;
    const char* zh;
};

// The first match wins, so each number must appear once. Step captions 29100..29113 are
// consecutive, so a step's caption is found by offset. The 29300 and 29301 texts hold a %1 for the
// reason.
constexpr ToneText kToneTexts[] = {
    {10221, "&Roger Beep", "RB音(&R)"},
    {12014, "Roger Beep", "RB音"},
    {29000, "Roger Beep", "RB音"},
    {29001, "RB Tone", "RB音"},
    {29002, "Recycle Times", "循环次数"},
    {29003, "Inter Time[ms]", "间隔时间[ms]"},
    {29004, "Frequency[Hz]", "频率[Hz]"},
    {29005, "Tone Long[ms]", "音长[ms]"},
    {29006, "Pl&ay", "播放(&A)"},
    {29007, "S&top", "停止(&T)"},
    {29100, "First Tone", "第一个音"},
    {29101, "Second Tone", "第二个音"},
    {29102, "Third Tone", "第三个音"},
    {29103, "Fourth Tone", "第四个音"},
    {29104, "Fifth Tone", "第五个音"},
    {29105, "Sixth Tone", "第六个音"},
    {29106, "Seventh Tone", "第七个音"},
    {29107, "Eighth Tone", "第八个音"},
    {29108, "Ninth Tone", "第九个音"},
    {29109, "Tenth Tone", "第十个音"},
    {29110, "Eleventh Tone", "第十一个音"},
    {29111, "Twelfth Tone", "第十二个音"},
    {29112, "Thirteenth Tone", "第十三个音"},
    {29113, "Fourteenth Tone", "第十四个音"},
    {29200, "Off", "关"},
    {29201, "None", "无"},
    {29300, "The sound module could not be loaded, so tones play without sound.\n%1",
     "无法加载声音模块，音调将无声播放。\n%1"},
    {29301, "No sound output plays the tones, so they play without sound.\n%1",
     "没有可播放音调的声音输出，音调将无声播放。\n%1"},
};

}  // namespace

// Linear scan. An unlisted number gives an empty string, not the number's text.
QString ToneTipText(int number, int langIndex) {
    for (const ToneText& t : kToneTexts) {
        if (t.number == number) return QString::fromUtf8(langIndex == 2 ? t.zh : t.en);
    }
    return QString();
}

}  // namespace zelt
