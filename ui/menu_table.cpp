// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_table.h"

namespace {

// Shown while no document is active, so it has no entry that needs one. The letter after & is the
// entry's access key and should be unique within its menu.
constexpr MenuEntry kMainFile[] = {
    {FileCommand::New, u"新規作成(&N)", "Ctrl+N"},
    {FileCommand::Open, u"開く(&O)", "Ctrl+O"},
    {FileCommand::Exit, u"終了(&X)", "Ctrl+Q"},
};
// New, Open and Exit repeat kMainFile with the same keys, so they work alike whichever menu bar is
// shown.
constexpr MenuEntry kPadFile[] = {
    {FileCommand::New, u"新規作成(&N)", "Ctrl+N"},    {FileCommand::Open, u"開く(&O)", "Ctrl+O"},
    {FileCommand::Save, u"上書き保存(&S)", "Ctrl+S"}, {FileCommand::SaveAs, u"名前を付けて保存(&A)", ""},
    {FileCommand::Print, u"印刷(&P)", "Ctrl+P"},      {FileCommand::Close, u"閉じる(&C)", ""},
    {FileCommand::Exit, u"終了(&X)", "Ctrl+Q"},
};
constexpr MenuEntry kPadEdit[] = {
    {EditCommand::Undo, u"ｱﾝﾄﾞｩ(&U)", "Ctrl+Z"},      {EditCommand::Cut, u"切り取り(&T)", "Ctrl+X"},
    {EditCommand::Copy, u"ｺﾋﾟｰ(&C)", "Ctrl+C"},       {EditCommand::Paste, u"貼り付け(&P)", "Ctrl+V"},
    {EditCommand::Delete, u"削除(&D)", "Del"},        {EditCommand::SelectAll, u"全て選択(&A)", "Ctrl+A"},
    {EditCommand::Find, u"検索・置換(&F)", "Ctrl+F"},
};
// The program's additions, in a menu of their own so that the others stay as they have always been.
constexpr MenuEntry kTools[] = {
    {ToolsMenuCommand::HtmlCheck, u"HTMLの検査(&H)", "F7"},
    {ToolsMenuCommand::NextProblem, u"次の問題へ(&N)", "F4"},
    {ToolsMenuCommand::LivePreview, u"ライブプレビュー(&L)", "F8", true},  // switched per document
};
// The two captions of the toolbar entry differ by one character, as they always have.
constexpr MenuEntry kMainOptions[] = {
    {OptionCommand::Toolbar, u"ﾂｰﾙﾊﾞｰ表示(&T)", ""},
    {OptionCommand::InternetSettings, u"ｲﾝﾀｰﾈｯﾄ設定(&I)", ""},
    {OptionCommand::VariableTags, u"可変ﾀｸﾞの登録(&V)", ""},
    {OptionCommand::Font, u"ﾌｫﾝﾄの指定(&F)", ""},
};
// The toolbar entry must stay first: frmPad's toolbarEntry stands for entry 0 of this menu.
constexpr MenuEntry kPadOptions[] = {
    {OptionCommand::Toolbar, u"ﾂｰﾙﾊﾞｰ標示(&T)", ""},
    {OptionCommand::InternetSettings, u"ｲﾝﾀｰﾈｯﾄ設定(&I)", ""},
    {OptionCommand::VariableTags, u"可変ﾀｸﾞの登録(&V)", ""},
    {OptionCommand::Font, u"ﾌｫﾝﾄの指定(&F)", ""},
};
// Only the fixed entries; the open documents are added below them because kPadMenus sets
// windowList for this menu.
constexpr MenuEntry kPadWindow[] = {
    {WindowCommand::Cascade, u"重ねて表示(&C)", ""},
    {WindowCommand::Tile, u"並べて表示(&T)", ""},
};
constexpr MenuEntry kHelp[] = {
    {HelpCommand::HtmlExamples, u"HTML作成例(&X)", ""},
    {HelpCommand::Version, u"ﾊﾞｰｼﾞｮﾝ情報(&V)", ""},
};

// No menu here lists windows, as this bar shows while no document is active.
constexpr MenuDefinition kMainMenus[] = {
    {u"ﾌｧｲﾙ(&F)", kMainFile, false},
    {u"ﾂｰﾙ(&T)", kTools, false},
    {u"ｵﾌﾟｼｮﾝ(&O)", kMainOptions, false},
    {u"ﾍﾙﾌﾟ(&H)", kHelp, false},
};
// The edit menu must stay second: frmPad opens its menu at index 1 on a right click in the text.
constexpr MenuDefinition kPadMenus[] = {
    {u"ﾌｧｲﾙ(&F)", kPadFile, false},      {u"編集(&E)", kPadEdit, false},    {u"ﾂｰﾙ(&T)", kTools, false},
    {u"ｵﾌﾟｼｮﾝ(&O)", kPadOptions, false}, {u"ｳｨﾝﾄﾞｳ(&W)", kPadWindow, true}, {u"ﾍﾙﾌﾟ(&H)", kHelp, false},
};
}  // namespace

// The spans view constant arrays that last as long as the program, and take their length from
// them, so a new row needs no count changed.
std::span<const MenuDefinition> mainMenus() { return kMainMenus; }
std::span<const MenuDefinition> padMenus() { return kPadMenus; }
