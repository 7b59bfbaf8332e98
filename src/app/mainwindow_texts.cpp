/*
 * Holds the main window's menu table and the tree's Roger Beep text. Each text is a TextEntry
 * indexed by the interface language. Menus builds its list once, on its first call, and
 * MenuCaption searches that list by control name.
 */
#include "app/mainwindow_texts.h"

namespace zelt::txt::mainwin {

namespace {
// Slot 0 of every entry is an empty string, so index 1 gives the English text and index 2 the
// Chinese one, matching the language index. The UTF-8 conversion runs only while the static list
// is being built.
MenuText M(const char* control, const char* en, const char* zh, const char* shortcut = "") {
    return MenuText{control, TextEntry{{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)}},
                    shortcut};
}
}  // namespace

const QList<MenuText>& Menus() {
    // A function-local static: built on the first call, initialised once even with several
    // threads, and kept until the program ends, so the returned reference stays valid.
    static const QList<MenuText> menus = {
        M("mnuFile", "&File", "文件&F"),
        M("mnuFileNew", "&New", "新建(&N)", "Ctrl+N"),
        M("mnuFileOpen", "&Open", "打开(&O)", "Ctrl+O"),
        M("mnuFileSave", "&Save", "保存(&S)", "Ctrl+S"),
        M("mnuFileSaveAs", "Save &As", "另存为(&A)", "Ctrl+Shift+S"),
        M("mnuFilePrint", "&Print...", "打印(&P)...", "Ctrl+P"),
        M("mnuFilePrintPreview", "Print Pre&view...", "打印预览(&V)..."),
        M("mnuFileExportPdf", "Export P&DF...", "导出 PDF(&D)..."),
        M("mnuFileExit", "E&xit", "退出(&X)", "Ctrl+Q"),
        M("mnuEdit", "&Edit", "编辑(&E)"),
        M("mnuEditCut", "Cu&t", "剪切(&T)", "Ctrl+X"),
        M("mnuEditCopy", "&Copy", "复制(&C)", "Ctrl+C"),
        M("mnuEditPaste", "&Paste", "粘贴(&P)", "Ctrl+V"),
        M("mnuEditMoveUp", "&Move Up", "上移(&M)", "Alt+Up"),
        M("mnuEditMoveDown", "Move Dow&n", "下移(&N)", "Alt+Down"),
        M("mnuEditInsertChannel", "&Insert Channel", "插入信道(&I)", "Ins"),
        M("mnuEditSort", "Sort by &Frequency", "按频率排序(&F)"),
        M("mnuChannelInfo", "&Channel Information", "信道信息(&C)"),
        M("mnuTVChannel", "&Weather Channel", "气象信道(&W)"),
        M("mnuOptFeature", "&Option Features", "可选功能(&O)"),
        M("mnuToneTips", "&Roger Beep", "RB音(&R)"),
        M("mnuProgram", "&Program", "编程(&P)"),
        M("mnuReadFromRadio", "&Read from Radio", "从对讲机读取数据(&R)"),
        M("mnuWriteToRadio", "&Write to Radio", "向对讲机写入数据(&W)"),
        M("mnuCompareWithRadio", "&Compare with Radio...", "与电台比较(&C)..."),
        M("mnuRestoreBackup", "Re&store Radio from Backup...", "从备份恢复对讲机(&S)..."),
        M("mnuVerifyAfterWrite", "&Verify after Write", "写入后校验(&V)"),
        M("mnuSet", "&Setup", "设置(&S)"),
        M("mnuComm", "&Communication Port", "通讯端口(&C)"),
        M("mnuLanguage", "&Language Setup", "语言设置(&L)"),
        M("MnuInitial", "&Initial Setting", "初始化设置(&I)"),
        M("mnuView", "&View", "视图(&V)"),
        M("mnuTreeView", "Tree &View", "树视图(&V)"),
        M("mnuViewToolbar", "&Toolbar", "工具栏(&T)"),
        M("mnuViewStatusBar", "&Status Bar", "状态栏(&S)"),
        M("mnuWindow", "&Window", "窗口(&W)"),
        M("mnuWindowCascade", "&Cascade", "层叠(&C)"),
        M("mnuCloseAll", "Close All &Windows", "关闭所有窗口(&W)"),
        M("mnuHelp", "&Help", "帮助(&H)"),
        M("mnuHelpSupportBundle", "Save &Support Bundle...", "保存支持包(&S)..."),
        M("mnuHelpLogFolder", "Show &Log Folder", "显示日志文件夹(&L)"),
        M("mnuHelpAbout", "&About ZELT", "关于 ZELT(&A)"),
    };
    return menus;
}

QString MenuCaption(const QString& control, int langIndex) {
    // A linear search in which the first match wins. The comparison is case-sensitive, so
    // "MnuInitial" must be asked for with its capital M; MenuCaption("mnuFileSave", 2) gives
    // "保存(&S)".
    for (const MenuText& m : Menus())
        if (control == QLatin1String(m.control)) return m.caption[langIndex];
    return QString();
}

QString RogerBeepNode(int langIndex) {
    // Same layout as the menu entries: an empty slot 0, then English and Chinese.
    static const TextEntry e{{QString(), QStringLiteral("Roger Beep"), QStringLiteral("RB音")}};
    return e[langIndex];
}

}  // namespace zelt::txt::mainwin
