#include "ui/menu_table.h"

namespace {
using enum MenuFamily;

constexpr MenuEntry kMainFile[] = {
    {0, u"新規作成(&N)", "Ctrl+N"},
    {1, u"開く(&O)", "Ctrl+O"},
    {6, u"終了(&X)", "Ctrl+Q"},
};
constexpr MenuEntry kPadFile[] = {
    {0, u"新規作成(&N)", "Ctrl+N"},   {1, u"開く(&O)", "Ctrl+O"}, {2, u"上書き保存(&S)", "Ctrl+S"},
    {3, u"名前を付けて保存(&A)", ""}, {4, u"印刷(&P)", "Ctrl+P"}, {5, u"閉じる(&C)", ""},
    {6, u"終了(&X)", "Ctrl+Q"},
};
constexpr MenuEntry kPadEdit[] = {
    {0, u"ｱﾝﾄﾞｩ(&U)", "Ctrl+Z"},      {1, u"切り取り(&T)", "Ctrl+X"}, {2, u"ｺﾋﾟｰ(&C)", "Ctrl+C"},
    {3, u"貼り付け(&P)", "Ctrl+V"},   {4, u"削除(&D)", "Del"},        {5, u"全て選択(&A)", "Ctrl+A"},
    {6, u"検索・置換(&F)", "Ctrl+F"},
};
// The two captions of the toolbar entry differ by one character, as they always have.
constexpr MenuEntry kMainOptions[] = {
    {0, u"ﾂｰﾙﾊﾞｰ表示(&T)", ""},
    {1, u"ｲﾝﾀｰﾈｯﾄ設定(&I)", ""},
    {2, u"可変ﾀｸﾞの登録(&V)", ""},
    {3, u"ﾌｫﾝﾄの指定(&F)", ""},
};
constexpr MenuEntry kPadOptions[] = {
    {0, u"ﾂｰﾙﾊﾞｰ標示(&T)", ""},
    {1, u"ｲﾝﾀｰﾈｯﾄ設定(&I)", ""},
    {2, u"可変ﾀｸﾞの登録(&V)", ""},
    {3, u"ﾌｫﾝﾄの指定(&F)", ""},
};
constexpr MenuEntry kPadWindow[] = {
    {0, u"重ねて表示(&C)", ""},
    {1, u"並べて表示(&T)", ""},
};
constexpr MenuEntry kHelp[] = {
    {1, u"HTML作成例(&X)", ""},
    {2, u"ﾊﾞｰｼﾞｮﾝ情報(&V)", ""},
};

constexpr MenuDefinition kMainMenus[] = {
    {mnuFil, u"ﾌｧｲﾙ(&F)", kMainFile, false},
    {mnuOpt, u"ｵﾌﾟｼｮﾝ(&O)", kMainOptions, false},
    {mnuHlp, u"ﾍﾙﾌﾟ(&H)", kHelp, false},
};
constexpr MenuDefinition kPadMenus[] = {
    {mnuFil, u"ﾌｧｲﾙ(&F)", kPadFile, false},      {mnuEdt, u"編集(&E)", kPadEdit, false},
    {mnuOpt, u"ｵﾌﾟｼｮﾝ(&O)", kPadOptions, false}, {mnuWin, u"ｳｨﾝﾄﾞｳ(&W)", kPadWindow, true},
    {mnuHlp, u"ﾍﾙﾌﾟ(&H)", kHelp, false},
};
}  // namespace

std::span<const MenuDefinition> mainMenus() { return kMainMenus; }
std::span<const MenuDefinition> padMenus() { return kPadMenus; }
