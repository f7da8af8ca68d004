#pragma once
// Message texts and status words with their built-in English values; a language file
// replaces them.

#include <optional>
#include <string>

namespace vt {

struct MessageTexts {
    std::string notFound = " not found";
    std::string stringNotFound = "String \"%s\" not found.";
    // Asked before each replacement with "Prompt on Replace"; %s is the text searched for.
    std::string replaceOccurrence = "Replace this occurrence of \"%s\"?";
    // The status bar after a search with "Wrap around" went on from the other end, and after
    // Replace All (%s is the number replaced).
    std::string searchWrappedEnd = "Search wrapped around the end";
    std::string searchWrappedStart = "Search wrapped around the start";
    std::string replacedCount = "Occurrences replaced: %s";
    std::string fileWasChanged = "Text was modified. Save?";
    std::string logFileReadError = "Error, lof-file processing !";
    std::string executableFileNotFound = "Executable file not found!";
    std::string diskWorkError = "Disk write error.";
    std::string settingWriteError = "Settings write error. Settings not saved!";
    std::string debugFileNotFound = "Debug file not found!";
    std::string assembleOk = "[Veltrano] Assembling ... SUCCESSFULLY";
    std::string assembleFail = "[Veltrano] Assembling ... FAILED";
    std::string linkOk = "[Veltrano] Linking ... SUCCESSFULLY";
    std::string linkFail = "[Veltrano] Linking ... FAILED";
    std::string putBackFailed = "The file %s could not take its name back after the build: %s.";
    std::string putBackKept = "Its content from before the build is in %s.";
    std::string buildBusy = "%s is being built by another copy of the program. Build it again when that build has ended.";
    std::string buildRestored = "The program ended during a build of %s. The file has been put back as it was before that build.";
    // Build, Run or Debug with no compiler scheme chosen: two lines of the messages list.
    std::string noSchemeChosen = "[Veltrano] No compiler scheme is chosen.";
    std::string noSchemeHowTo = "[Veltrano] Add one: Settings > Options > Path, \"Import preset...\" or \"Add...\".";
    std::string noTerminal = "No terminal window could be started: install xterm or name a terminal in VELTRANO_TERMINAL.";
    // %d is the file's size in megabytes.
    std::string fileTooLarge = "The file is %d MB. Open it anyway?";
    std::string outOfMemory = "Not enough memory to finish this command. It was stopped, and the document is as it was.";
    // %s is the reason, a sentence of its own.
    std::string associationSetFailed = "The .asm files could not be associated with Veltrano. %s";
    std::string associationRemoveFailed = "The association of .asm files with Veltrano could not be removed. %s";
    // A tool of the Tools menu that could not be started; the first %s is the tool's title
    // (its program when it has none), the second, in toolCannotStart, why.
    std::string toolCannotStart = "The tool \"%s\" could not be started: %s.";
    std::string toolNoProgram = "The tool \"%s\" names no program.";
    std::string toolUnbalancedPath = "The tool \"%s\" was not started: a quote in its program is not closed.";
    std::string toolUnbalancedParameters = "The tool \"%s\" was not started: a quote in its parameters is not closed.";
    // The status bar while a tool runs: the activity, then the seconds, the first %s being
    // one of the three words.
    std::string assembling = "Assembling...";
    std::string linking = "Linking...";
    std::string running = "Running...";
    std::string activitySeconds = "%s %s s - Shift+F10 stops it";
    // The status bar's panel of the checks while typing: while one runs, its counts after it
    // (the first %s of checkCounts takes the errors, the second the warnings; checkError and
    // checkWarning are the forms for 1), or why it stopped.
    std::string checking = "Checking...";
    std::string checkError = "%s error";
    std::string checkErrors = "%s errors";
    std::string checkWarning = "%s warning";
    std::string checkWarnings = "%s warnings";
    std::string checkCounts = "%s, %s";
    std::string checkFailed = "Check failed: %s";
    std::string checkExitCode = "the assembler ended with exit code %s";
    std::string checkCannotStart = "the assembler could not be started (%s)";
    std::string checkCannotCopy = "the text could not be copied for it (%s)";
    std::string checkTimedOut = "Check stopped: it took longer than 2 s";
    std::string checkTooMuchOutput = "Check stopped: the assembler wrote more than 1 MB";
    // %s is the signal that ended the assembler.
    std::string checkOverLimits = "Check stopped: the assembler went over a limit of the check or crashed (%s)";
    // Beside the vertical scroll bar while it is dragged.
    std::string topLine = "Top Line: %s";
    // An item of the bookmark submenus; %s is the digit.
    std::string bookmark = "Bookmark %s";
    std::string areYouSure = "Are you sure?";
    // Roll: the prompt for the block's name, and why a name or the lines are refused.
    std::string rollBlockName = "Enter rolled block name:";
    std::string rollTableFull = "All 1000 rolled blocks are in use. Unroll one before rolling another.";
    std::string rollNameTooLong = "The name of a rolled block can have at most 255 characters.";
    std::string rollNameWithCaret = "The name of a rolled block cannot hold \"^\".";
    std::string rollNameInUse = "This name of block, already exist!";
    std::string rollOwnMarker = "The lines hold the marker of this very name. Choose another name.";
    std::string rollMarkerInLines = "Rolled block alrady exist in text.!";
    std::string noPresets = "No presets in %s";
    std::string newHighlight = "Creating Highligth";
    std::string newHighlightName = "Enter new highligth name:";
    std::string programsFilter = "Programs (*)";
    std::string chooseFolder = "Choose Directory";
    // A typed, pasted or searched text the document's code page cannot hold; %s the characters.
    std::string codePageCannotHold = "The current code page cannot hold these characters: %s";
    std::string insertAsQuestionMarks = "Insert them as \"?\"?";
    // "View as UTF-8" on a text that is not UTF-8; %s is the first line with such bytes.
    std::string notUtf8 = "Line %s holds bytes that are not UTF-8, so the text cannot be shown as UTF-8.";
    // The help window: its title without a page title, after a page's title, and its buttons.
    std::string helpTitle = "Veltrano Help";
    std::string helpTitleAfterPage = " - Veltrano Help";
    std::string helpContents = "Contents";
    std::string helpBack = "Back";
    std::string helpForward = "Forward";
    std::string variables = "Variables";
    std::string macros = "Macroses";
    std::string labels = "Labels";
    std::string procedures = "Procedures";
    std::string structures = "Structures";
    std::string constants = "Constants";  // shown in an assembler dialect only

    // Run: what the terminal says after the program (%s: its exit status, or the name of the
    // signal that ended it), and, when the window closes by itself after a failure, before the
    // key press that closes it.
    std::string runExitStatus = "The program ended with exit status %s.";
    std::string runSignal = "The program was ended by signal %s.";
    std::string runPressKey = "Press any key to close this window.";
    // Run in Window: the messages list's line at the program's end (the status, or the
    // signal's name and what it means; then the milliseconds it ran), a program that could not
    // start (%s: why), the question before a second run, and the status bar while it runs.
    std::string runWindowExit = "[Run] exit status %s after %s ms";
    std::string runWindowSignal = "[Run] ended by signal %s (%s) after %s ms";
    std::string runWindowCannotStart = "[Run] The program could not be started: %s.";
    std::string runWindowStillRunning = "The program is still running in the window. Stop it and run it again?";
    std::string runWindowStatus = "The program runs in the window (Ctrl+F6 or Shift+F10 ends it)";

    // Debugging in the window. %s as each text says.
    std::string debugNoGdb = "gdb could not be started (%s): %s. Install gdb, or name it in the compiler scheme's debugger field.";
    std::string debugStatusRunning = "Debugging: the program runs (the editor is read-only; Shift+F10 ends debugging)";
    std::string debugStatusStopped = "Debugging: stopped at line %s (the editor is read-only; Shift+F10 ends debugging)";
    std::string debugStatusStoppedAt = "Debugging: stopped at %s, a place without line information (the editor is read-only; Shift+F10 ends debugging)";
    // The first %s is the signal's name, the second what it means, the third the line.
    std::string debugStatusSignal = "Debugging: the program received %s (%s) at line %s (the editor is read-only; Shift+F10 ends debugging)";
    std::string debugExited = "[Debug] The program ended with exit code %s.";
    std::string debugGdbDied = "[Debug] gdb ended unexpectedly; debugging is over.";
    std::string debugEnded = "[Debug] Debugging ended.";
    std::string debugGdbError = "[Debug] gdb: %s";
    // The breakpoint's line, then the line gdb put it on.
    std::string debugBreakpointMoved = "[Debug] The breakpoint at line %s is on line %s, the next line with code.";
    std::string debugBreakpointRefused = "[Debug] No breakpoint at line %s: %s";
    std::string debugNoLineInformation = "[Debug] No breakpoint at line %s: the program has no line information (FASM writes none; NASM, YASM and GNU as do with the presets' options). Stop (Ctrl+F6) and the step keys work by instruction.";
    std::string debugStoppedWithoutLines = "[Debug] Stopped at %s, where the program has no line information: Step Into and Step Over go one instruction at a time.";
    // A stop on a line inside a macro's definition: the line, the macro's name.
    std::string debugStatusInMacro = "Debugging: stopped at line %s, in the macro %s (gdb gives a macro's lines as those of its definition; the editor is read-only; Shift+F10 ends debugging)";
    // The signal's name, what it means, where (a line or an address), the instruction there.
    std::string debugSignal = "[Debug] The program received %s (%s) at %s: %s";
    std::string debugSignalLine = "line %s";
    std::string debugExitedBySignal = "[Debug] The program was ended by signal %s (%s).";
    std::string debugRegister = "Register";
    std::string debugHex = "Hex";
    std::string debugDecimal = "Decimal";
    std::string debugAddress = "Address";
    std::string debugBytes = "Bytes";
    std::string debugCharacters = "Characters";
    std::string debugValue = "Value";
    std::string debugPointsTo = "Points to";
    std::string debugExpression = "Expression";
    std::string debugFrame = "Frame";
    std::string debugFunction = "Function";
    std::string debugLine = "Line";
    std::string debugInstruction = "Instruction";

    // A line's tooltip in the build's listing: the section, the address and the bytes the
    // line placed or reserved there; then how many bytes more it placed than the tooltip
    // shows, and how many of them the listing does not show.
    std::string listingSection = "Section %s, address %s, size %s";
    std::string listingReserved = "Section %s, address %s, reserved %s";
    std::string listingMoreBytes = "... %s more";
    std::string listingNotInListing = "... %s more, not in the listing";
    // Beside a macro call, an included file or a rolled block: the bytes of its expansion.
    std::string listingExpansion = "%s bytes";
    // The status bar with a selection: the bytes its lines assembled to, and its lines.
    std::string listingSelection = "%s bytes in %s lines";

    // Status words.
    std::string row = "Row: ";
    std::string col = "Col: ";
    std::string numLock = "Num";
    std::string capsLock = "Caps";
    std::string insert = "Ins";
    std::string replace = "Rep";
    // The word before the line count in panel 1, for a language that gives one (_LineCount);
    // without it the panel takes the word before the caret's line (col).
    std::optional<std::string> lineCount;
};

// text with its first "%s" replaced by value.
inline std::string WithFirst(std::string text, const std::string& value)
{
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace vt
