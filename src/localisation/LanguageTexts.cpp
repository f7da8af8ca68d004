/*
 * Fills a MessageTexts from the section frmMain of a language file. Two tables pair a key with a
 * pointer to a member, so the same row reads the built-in text and writes the caller's.
 * ApplyMessageTexts walks both under different rules: a message is replaced only when its "%"
 * sequences match the built-in text's, while a status word falls back to the built-in word. The
 * line count's word has no row and is handled last.
 */
#include "localisation/LanguageTexts.h"

namespace vt {

namespace {

constexpr const char* kSection = "frmMain";

// Cuts out each "%" with the character after it, from left to right: "Line %d of %s" gives "%d"
// and "%s". No more than that one character counts, so "%5d" gives "%5". The views point into text
// and must not outlive its characters.
std::vector<std::string_view> Placeholders(std::string_view text)
{
    std::vector<std::string_view> found;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        // substr stops at the end of the text, so a "%" in last place gives a piece of one
        // character: "100%" gives "%", which matches neither "%%" nor "%s".
        found.push_back(text.substr(at, 2));
        // Steps over both characters, so that the second "%" of "%%" does not start a sequence of
        // its own: "%%s" gives "%%" alone.
        at += 2;
        if (at >= text.size())
            break;
    }
    return found;
}

} // namespace

// Built at the first call and kept until the program ends, so the reference may be held.
// ApplyMessageTexts leaves a message without a row untouched, so a new message field needs its row
// here too. A key renamed here no longer finds the text a language file stores under the old name.
const std::vector<MessageKey>& MessageKeys()
{
    using T = MessageTexts;
    static const std::vector<MessageKey> keys = {
        {"_NotFound", &T::notFound},
        {"_StringNotFound", &T::stringNotFound},
        {"_FileWasChanged", &T::fileWasChanged},
        {"_LogFileReadError", &T::logFileReadError},
        {"_ExecutableFileNotFound", &T::executableFileNotFound},
        {"_DiskWorkError", &T::diskWorkError},
        {"_SettingWriteError", &T::settingWriteError},
        {"_DebugFileNotFound", &T::debugFileNotFound},
        {"_CompanovkaOK", &T::assembleOk},
        {"_CompanovkaFail", &T::assembleFail},
        {"_LinkOK", &T::linkOk},
        {"_LInkFail", &T::linkFail},
        {"_Variables", &T::variables},
        {"_Macros", &T::macros},
        {"_Labels", &T::labels},
        {"_Procedures", &T::procedures},
        {"_Structures", &T::structures},
        // Texts this program adds.
        {"_Constants", &T::constants},
        {"_ReplaceOccurrence", &T::replaceOccurrence},
        {"_SearchWrappedEnd", &T::searchWrappedEnd},
        {"_SearchWrappedStart", &T::searchWrappedStart},
        {"_ReplacedCount", &T::replacedCount},
        {"_PutBackFailed", &T::putBackFailed},
        {"_PutBackKept", &T::putBackKept},
        {"_BuildBusy", &T::buildBusy},
        {"_BuildRestored", &T::buildRestored},
        {"_NoSchemeChosen", &T::noSchemeChosen},
        {"_NoSchemeHowTo", &T::noSchemeHowTo},
        {"_NoTerminal", &T::noTerminal},
        {"_FileTooLarge", &T::fileTooLarge},
        {"_OutOfMemory", &T::outOfMemory},
        {"_AssociationSetFailed", &T::associationSetFailed},
        {"_AssociationRemoveFailed", &T::associationRemoveFailed},
        {"_ToolCannotStart", &T::toolCannotStart},
        {"_ToolNoProgram", &T::toolNoProgram},
        {"_ToolUnbalancedPath", &T::toolUnbalancedPath},
        {"_ToolUnbalancedParameters", &T::toolUnbalancedParameters},
        {"_Assembling", &T::assembling},
        {"_Linking", &T::linking},
        {"_Running", &T::running},
        {"_ActivitySeconds", &T::activitySeconds},
        {"_Checking", &T::checking},
        {"_CheckError", &T::checkError},
        {"_CheckErrors", &T::checkErrors},
        {"_CheckWarning", &T::checkWarning},
        {"_CheckWarnings", &T::checkWarnings},
        {"_CheckCounts", &T::checkCounts},
        {"_CheckFailed", &T::checkFailed},
        {"_CheckExitCode", &T::checkExitCode},
        {"_CheckCannotStart", &T::checkCannotStart},
        {"_CheckCannotCopy", &T::checkCannotCopy},
        {"_CheckTimedOut", &T::checkTimedOut},
        {"_CheckTooMuchOutput", &T::checkTooMuchOutput},
        {"_CheckOverLimits", &T::checkOverLimits},
        {"_TopLine", &T::topLine},
        {"_Bookmark", &T::bookmark},
        {"_AreYouSure", &T::areYouSure},
        {"_RollBlockName", &T::rollBlockName},
        {"_RollTableFull", &T::rollTableFull},
        {"_RollNameTooLong", &T::rollNameTooLong},
        {"_RollNameWithCaret", &T::rollNameWithCaret},
        {"_RollNameInUse", &T::rollNameInUse},
        {"_RollOwnMarker", &T::rollOwnMarker},
        {"_RollMarkerInLines", &T::rollMarkerInLines},
        {"_NoPresets", &T::noPresets},
        {"_NewHighlight", &T::newHighlight},
        {"_NewHighlightName", &T::newHighlightName},
        {"_ProgramsFilter", &T::programsFilter},
        {"_ChooseFolder", &T::chooseFolder},
        {"_CodePageCannotHold", &T::codePageCannotHold},
        {"_InsertAsQuestionMarks", &T::insertAsQuestionMarks},
        {"_NotUtf8", &T::notUtf8},
        {"_HelpTitle", &T::helpTitle},
        {"_HelpTitleAfterPage", &T::helpTitleAfterPage},
        {"_HelpContents", &T::helpContents},
        {"_HelpBack", &T::helpBack},
        {"_HelpForward", &T::helpForward},
        {"_RunExitStatus", &T::runExitStatus},
        {"_RunSignal", &T::runSignal},
        {"_RunPressKey", &T::runPressKey},
        {"_RunWindowExit", &T::runWindowExit},
        {"_RunWindowSignal", &T::runWindowSignal},
        {"_RunWindowCannotStart", &T::runWindowCannotStart},
        {"_RunWindowStillRunning", &T::runWindowStillRunning},
        {"_RunWindowStatus", &T::runWindowStatus},
        {"_DebugNoGdb", &T::debugNoGdb},
        {"_DebugStatusRunning", &T::debugStatusRunning},
        {"_DebugStatusStopped", &T::debugStatusStopped},
        {"_DebugStatusStoppedAt", &T::debugStatusStoppedAt},
        {"_DebugStatusSignal", &T::debugStatusSignal},
        {"_DebugExited", &T::debugExited},
        {"_DebugGdbDied", &T::debugGdbDied},
        {"_DebugEnded", &T::debugEnded},
        {"_DebugGdbError", &T::debugGdbError},
        {"_DebugBreakpointMoved", &T::debugBreakpointMoved},
        {"_DebugBreakpointRefused", &T::debugBreakpointRefused},
        {"_DebugNoLineInformation", &T::debugNoLineInformation},
        {"_DebugStoppedWithoutLines", &T::debugStoppedWithoutLines},
        {"_DebugStatusInMacro", &T::debugStatusInMacro},
        {"_DebugSignal", &T::debugSignal},
        {"_DebugSignalLine", &T::debugSignalLine},
        {"_DebugExitedBySignal", &T::debugExitedBySignal},
        {"_DebugRegister", &T::debugRegister},
        {"_DebugHex", &T::debugHex},
        {"_DebugDecimal", &T::debugDecimal},
        {"_DebugAddress", &T::debugAddress},
        {"_DebugBytes", &T::debugBytes},
        {"_DebugCharacters", &T::debugCharacters},
        {"_DebugValue", &T::debugValue},
        {"_DebugPointsTo", &T::debugPointsTo},
        {"_DebugExpression", &T::debugExpression},
        {"_DebugFrame", &T::debugFrame},
        {"_DebugFunction", &T::debugFunction},
        {"_DebugLine", &T::debugLine},
        {"_DebugInstruction", &T::debugInstruction},
        {"_ListingSection", &T::listingSection},
        {"_ListingReserved", &T::listingReserved},
        {"_ListingMoreBytes", &T::listingMoreBytes},
        {"_ListingNotInListing", &T::listingNotInListing},
        {"_ListingExpansion", &T::listingExpansion},
        {"_ListingSelection", &T::listingSelection},
    };
    return keys;
}

// Kept apart from MessageKeys because these words have another default and their "%" sequences are
// not compared.
const std::vector<MessageKey>& StatusWordKeys()
{
    using T = MessageTexts;
    static const std::vector<MessageKey> keys = {
        {"_Row", &T::row},           {"_Col", &T::col},     {"_NumLock", &T::numLock},
        {"_CapsLock", &T::capsLock}, {"_Insert", &T::insert}, {"_Replace", &T::replace},
    };
    return keys;
}

// Compares the pieces by content and order; the words between them play no part. "%s, %s" matches
// "%s (%s)" but not "%s", and "%s: %d" does not match "%d: %s". Two texts without "%" match, so
// for such a message even an empty value is accepted.
bool SamePlaceholders(std::string_view a, std::string_view b) { return Placeholders(a) == Placeholders(b); }

// texts is both the default and the result: a message whose key is missing or whose value is
// refused keeps what it held, which after an earlier call can be that language's text. Pass a
// fresh MessageTexts to get the English one there.
void ApplyMessageTexts(const LanguageFile& language, MessageTexts& texts)
{
    static const MessageTexts builtIn;
    for (const MessageKey& key : MessageKeys()) {
        const std::optional<std::string> value = language.find(kSection, key.key);
        // For _FileTooLarge the built-in text holds "%d", so a value with "%s" is refused. The
        // comparison is with builtIn, so it does not depend on what texts already holds.
        if (value && SamePlaceholders(*value, builtIn.*key.text))
            texts.*key.text = *value;
    }
    // A language without _Row gets "Row: " back, even when an earlier one had replaced it.
    for (const MessageKey& key : StatusWordKeys())
        texts.*key.text = language.lookup(kSection, key.key, builtIn.*key.text);
    // Assigned outright: a language without this key clears the word an earlier one gave.
    texts.lineCount = language.find(kSection, kLineCountKey);
}

} // namespace vt
