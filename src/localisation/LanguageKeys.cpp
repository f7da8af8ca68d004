/*
 * Holds the fixed tables that tie the keys of a language file to the parts of the windows that
 * show their texts. The dialogs have one table grouped by section, searched by section name, and
 * the main window has a flat list without a section. Each table is built on the first call and
 * then shared by all callers as constant data. Nothing here reads a language file or touches a
 * window: the tables only say which text belongs where.
 */
#include "localisation/LanguageKeys.h"

namespace vt {

// Each window entry holds a section name and its list of captions. In a caption the first string
// is the key and the second the part of the window it belongs to. The two often agree but need
// not: "Scope.Items[0]" goes with "Scope0", and "rbValue" with "rbDec". Renaming a first string
// loses the translations in existing language files, while a second string has to follow the
// window's own names.
const std::vector<WindowKeys>& DialogKeys()
{
    // The key "Caption" has an empty second string throughout, as it belongs to the window itself
    // and not to a part of it. "#" and a number pick one item of a group, counted from 0:
    // "lbGroups#0" to "lbGroups#6" cover the seven highlight elements. A third string gives a
    // fixed text, as in "Masks". One key may serve several parts: "btnMacro.Hint" appears three
    // times, for the Asm, Link and Debug buttons, so a key does not identify a single row. The
    // blank at the end of "btnReplaceAll " does no harm in LanguageFile::find, which trims keys.
    static const std::vector<WindowKeys> windows = {
        {"frmFind",
         {{"Caption", ""}, {"cptFindText", "cptFindText"}, {"Options", "Options"},
          {"CaseSensitive", "CaseSensitive"}, {"Wholewords", "Wholewords"}, {"cbWrapAround", "cbWrapAround"},
          {"Scope", "Scope"}, {"Scope.Items[0]", "Scope0"}, {"Scope.Items[1]", "Scope1"}, {"Direction", "Direction"},
          {"Direction.Items[0]", "Direction0"}, {"Direction.Items[1]", "Direction1"}, {"Origin", "Origin"},
          {"Origin.Items[0]", "Origin0"}, {"Origin.Items[1]", "Origin1"}, {"btnCancel", "btnCancel"}}},
        {"frmReplace",
         {{"Caption", ""}, {"cptTextToFind", "cptTextToFind"}, {"cptTextToReplace", "cptTextToReplace"},
          {"Options", "Options"}, {"CaseSensitive", "CaseSensitive"}, {"Wholewords", "Wholewords"},
          {"cbWrapAround", "cbWrapAround"}, {"Prompt", "Prompt"}, {"Scope", "Scope"}, {"Scope.Items[0]", "Scope0"}, {"Scope.Items[1]", "Scope1"},
          {"Direction", "Direction"}, {"Direction.Items[0]", "Direction0"}, {"Direction.Items[1]", "Direction1"},
          {"Origin", "Origin"}, {"Origin.Items[0]", "Origin0"}, {"Origin.Items[1]", "Origin1"},
          {"btnReplaceAll ", "btnReplaceAll"}, {"btnCancel.Caption", "btnCancel"}}},
        // The question before each replacement.
        {"ReplacePrompt", {{"btnYes", "btnYes"}, {"btnNo", "btnNo"}, {"btnAll", "btnAll"}, {"btnCancel", "btnCancel"}}},
        {"frmOptions",
         {{"Caption", ""},
          {"btnOK", "btnOK"}, {"btnCancel", "btnCancel"},
          // Path
          {"gbSlots", "gbSlots"}, {"spAdd", "spAdd"}, {"spDel", "spDel"}, {"spUp", "spUp"}, {"spDown", "spDown"},
          {"spEdit", "spEdit"}, {"spImport", "spImport"}, {"spImport.Hint", "spImport.Hint"},
          {"spUp.Hint", "spUp.Hint"}, {"spDown.Hint", "spDown.Hint"},
          // Compilation
          {"gbAfterCompilng", "gbAfterCompiling"}, {"cbDelLog", "cbDelLog"}, {"gbSucsComp", "gbSuccess"},
          {"cbHideWindow", "cbHideWindow"}, {"gbCompilerMessages", "gbMessages"}, {"lblDelStrind", "lblDelStrind"},
          {"rbNoFilter", "rbNoFilter"}, {"rbFilter", "rbFilter"}, {"btnAddKeyWord.Hint", "btnAddKeyWord.Hint"},
          {"btnDelKeyWord.Hint", "btnDelKeyWord.Hint"}, {"btnSetDefault.Hint", "btnSetDefault.Hint"},
          // Highlight
          {"gbScheme", "gbScheme"}, {"btnNew", "btnNew"}, {"btnDel", "btnDel"}, {"gbElement", "gbElement"},
          {"gbSetting", "gbSetting"}, {"lblText", "lblText"}, {"lblFon", "lblFon"}, {"cbBold", "cbBold"},
          {"cbItalic", "cbItalic"}, {"cbUnderline", "cbUnderline"}, {"cbStrikeOut", "cbStrikeOut"},
          // Tools
          {"btnToolAdd", "btnToolAdd"}, {"btnToolDelete", "btnToolDelete"}, {"btnToolsEdit", "btnToolsEdit"},
          {"btnToolsMoveUp.Hint", "btnToolsMoveUp.Hint"}, {"btnToolMoveDown.Hint", "btnToolMoveDown.Hint"},
          // Editor
          {"gbSelection", "gbSelection"}, {"lblBcgColor", "lblSelectColorB"}, {"lblCharColor", "lblSelectColorF"},
          {"rbNormal", "rbNormal"}, {"rbVertical", "rbVertical"}, {"rbHorizontal", "rbHorizontal"},
          {"gbTabs", "gbTabs"}, {"lblTabs", "lblTab"}, {"gbFonts", "gbFonts"}, {"lblAnsiFont", "lblAnsiFont"},
          {"lblAsciiFont", "lblAsciiFont"}, {"gbEdge", "gbEdge"}, {"lblPosition", "lblEdgePosition"},
          {"lblColor", "lblEdgeColor"}, {"cbEdgeEnable", "cbEdgeEnable"}, {"gbFiles", "gbFiles"},
          {"cbKeepLineEnds", "cbKeepLineEnds"}, {"cbKeepLineEnds.Hint", "cbKeepLineEnds.Hint"},
          {"lblNewLineEnds", "lblNewLineEnds"}, {"gbCheck", "gbCheck"},
          {"cbCheckWhileTyping", "cbCheckWhileTyping"}, {"cbCheckWhileTyping.Hint", "cbCheckWhileTyping.Hint"},
          {"lblCheckPause", "lblCheckPause"},
          {"lblNewLineEnds", "lblNewLineEnds"}, {"gbTyping", "gbTyping"}, {"cbCompletion", "cbCompletion"},
          {"cbCompletion.Hint", "cbCompletion.Hint"},
          // Environment
          {"gbFileTypes", "gbFileTypes"}, {"cbAssociate", "cbAssociate"}, {"cbCheckAssociate", "cbCheckAssociate"},
          // The pages
          {"tsPath", "tsPath"}, {"tsComp", "tsComp"}, {"tsHgl", "tsHgl"}, {"tsTools", "tsTools"},
          {"tsEditor", "tsEditor"}, {"tsEnv", "tsEnv"},
          // The highlight elements, whatever the last language called them.
          {"Comments", "lbGroups#0", "Comments"}, {"Commands", "lbGroups#1", "Commands"},
          {"Values", "lbGroups#2", "Values"}, {"Identificators", "lbGroups#3", "Identificators"},
          {"Space", "lbGroups#4", "Space"}, {"Strings", "lbGroups#5", "Strings"},
          {"SignsOfPpunctuation", "lbGroups#6", "Signs of punctuation"}}},
        {"frmSlots",
         {{"Caption", ""}, {"lblName", "lblName"}, {"lblAsm", "lblAsm"},
          {"lblPAsm", "lblPAsm"}, {"lblFFileAsm", "lblFFileAsm"}, {"lblFListing", "lblFListing"},
          {"lblLink", "lblLink"},
          {"lblPAsm", "lblPAsm"}, {"lblFFileAsm", "lblFFileAsm"}, {"lblOutline", "lblOutline"},
          {"cbOutline0", "cbOutline#0"}, {"cbOutline1", "cbOutline#1"}, {"lblLink", "lblLink"},
          {"lblPLink", "lblPLink"}, {"lblFFileLink", "lblFFileLink"},
          {"lblDebuger", "lblDebuger"}, {"lblPDebuger", "lblPDebuger"}, {"lblPath", "lblPath"},
          {"btnOK", "btnOK"}, {"btnCancel", "btnCancel"}, {"mpSN", "mpSN"}, {"mpSP", "mpSP"}, {"mpAP", "mpAP"},
          {"btnMacro.Hint", "btnMacroAsm.Hint"}, {"btnMacro.Hint", "btnMacroLink.Hint"},
          {"btnMacro.Hint", "btnMacroDebug.Hint"}}},
        {"frmMasks", {{"Caption", "", "Masks"}, {"btnOpen", "btnOpen"}, {"btnClose", "btnClose"}}},
        {"frmAbout", {{"Caption", ""}, {"cptWeb", "cptWeb"}, {"cptSupport", "cptSupport"}, {"cptRights", "cptRights"}}},
        {"frmCalc", {{"gbSource", "gbSource"}, {"gbDest", "gbDest"}, {"Caption", "", "Nym.systems"}}},
        {"frmChar",
         {{"Caption", ""}, {"cptFont", "cptFont"}, {"cptFontSize", "cptFontSize"}, {"cptBreakChar", "cptBreakChar"},
          {"rbValue", "rbDec"}, {"rbSybm", "rbSybm"}, {"rbSybm", "cptSymb2"}, {"btnCopyToBuff", "btnCopyToBuff"},
          {"btnClear", "btnClear"}, {"GroupBox1", "GroupBox1"}, {"GroupBox2", "GroupBox2"},
          {"BtnCopyToCode", "BtnCopyToCode"}}},
        {"frmScanCode", {{"Caption", ""}, {"Key", "CodeList#0"}, {"Dec", "CodeList#1"}, {"Hex", "CodeList#2"}}},
        {"frmTools",
         {{"Caption", ""}, {"lblTitl", "lblTitle"}, {"lblProgram", "lblPath"}, {"lblParam", "lblParam"},
          {"btnCancel", "btnCancel"}, {"btnOK", "btnOK"}, {"btnBrowse", "btnBrowse"}}},
        {"frmAssociation", {{"cbDontAsk", "cbDontAsk"}, {"lblNotAssoc", "lblNotAssoc"}, {"btnCancel", "btnCancel"}}},
        // The first start's offer of a compiler scheme.
        {"frmPresets",
         {{"Caption", ""}, {"lblPresets", "lblPresets"}, {"lblLater", "lblLater"}, {"btnOK", "btnOK"},
          {"btnCancel", "btnCancel"}}},
    };
    // The vector lives until the program ends and is never changed, so references to it and
    // pointers to its elements stay valid after the call. DialogKeysOf relies on this.
    return windows;
}

// Finds the captions of one dialog by walking the table from the start. The pointer refers to the
// shared table, so the caller must not delete it, and must test it for null before use. The first
// call also builds the table if nothing has asked for it yet.
const WindowKeys* DialogKeysOf(std::string_view section)
{
    // The comparison is exact, unlike the lookup of names in a language file: "frmFind" is found,
    // "frmfind" is not. The section names in the table all differ, so the first match is the only
    // one. A second entry under the same name would never be reached from here.
    for (const WindowKeys& window : DialogKeys())
        if (section == window.section)
            return &window;
    // Null means that the table has no such section, which differs from a section whose list of
    // captions is empty.
    return nullptr;
}

// The main window's counterpart of DialogKeys. The rows carry no section name, so the caller has
// to supply the section when it looks the keys up, and DialogKeysOf cannot return this list.
const std::vector<CaptionKey>& MainWindowKeys()
{
    // Here the toolbar keys leave out the suffix that their second string carries: the key "tbNew"
    // goes with "tbNew.Hint", whereas the hint rows of the dialogs have ".Hint" in both strings.
    // Some keys share no name with their part at all, such as "Messages" with "TBlbLog" and
    // "LineEnds" with "StatusPanel4.Hint". No row has a third string, so none brings a text of its
    // own for a key that the language file lacks.
    static const std::vector<CaptionKey> keys = {
        {"tbNew", "tbNew.Hint"},   {"tbOpen", "tbOpen.Hint"},   {"tbSave", "tbSave.Hint"},
        {"tbFind", "tbFind.Hint"}, {"cbCurrentScheme", "cbCurrentScheme.Hint"}, {"tbBuild", "tbBuild.Hint"},
        {"tbRun", "tbRun.Hint"},   {"tbHelp", "tbHelp.Hint"},   {"cbCurrentScheme", "cbCurrentScheme.Hint"},
        {"Messages", "TBlbLog"},   {"ObjectTree", "TBObjectTree"},
        // The status panel of the line ends.
        {"LineEnds", "StatusPanel4.Hint"},
        // The debugger's panels.
        {"dkRegisters", "dkRegisters"}, {"dkMemory", "dkMemory"}, {"dkProgram", "dkProgram"},
        {"lblMemoryAddress", "lblMemoryAddress"}, {"dkStack", "dkStack"}, {"dkWatches", "dkWatches"},
        {"dkDisassembly", "dkDisassembly"}, {"lblWatch", "lblWatch"},
        {"tsRegistersGeneral", "tsRegistersGeneral"}, {"tsRegistersSegments", "tsRegistersSegments"},
        {"tsRegistersX87", "tsRegistersX87"}, {"tsRegistersSse", "tsRegistersSse"}, {"tsRegistersAvx", "tsRegistersAvx"},
        {"tsRegistersAvx512", "tsRegistersAvx512"},
        // The context menus of the vector registers and of the watches.
        {"miVectorBytes", "miVectorBytes"}, {"miVectorWords", "miVectorWords"}, {"miVectorDwords", "miVectorDwords"},
        {"miVectorQwords", "miVectorQwords"}, {"miVectorFloats", "miVectorFloats"}, {"miVectorDoubles", "miVectorDoubles"},
        {"miWatchAdd", "miWatchAdd"}, {"miWatchRemove", "miWatchRemove"}, {"miWatchNatural", "miWatchNatural"},
        {"miWatchHex", "miWatchHex"}, {"miWatchDecimal", "miWatchDecimal"}, {"miWatchCharacter", "miWatchCharacter"},
        {"lblProgramInput", "lblProgramInput"},
        // The Debug toolbar, shown while a debugging session lasts.
        {"DebugToolbar", "DebugToolbar"}, {"tbDebugContinue", "tbDebugContinue.Hint"},
        {"tbDebugStepInto", "tbDebugStepInto.Hint"}, {"tbDebugStepOver", "tbDebugStepOver.Hint"},
        {"tbDebugStepOut", "tbDebugStepOut.Hint"}, {"tbDebugStepInstruction", "tbDebugStepInstruction.Hint"},
        {"tbDebugRunToCaret", "tbDebugRunToCaret.Hint"}, {"tbDebugStop", "tbDebugStop.Hint"},
    };
    // The same list is returned whatever language is in use; a change of language means reading
    // the keys again, not building the list again.
    return keys;
}

} // namespace vt
