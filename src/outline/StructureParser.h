#pragma once
// The structure scan: finds variables, labels, procedures, macros and structures in the
// source with a few fixed character rules (no assembler grammar).
//
// Each line is walked from its first character with a quote state that an apostrophe flips;
// ";" ends the line's walk, also inside quotes. Outside quotes a character can start an item:
//   ":"                                        a label
//   "d" + one of b d q t w                     a variable of kind "d" + that letter
//   "p" + "roc", "m" + "acro", "s" + "truc"    a procedure, a macro, a structure
// letters in either case; a keyword counts only after a space or a tab and may start a longer
// word (DWORD is "dw", PROCESS is "proc"). The item's name is the text before the character
// with its blanks trimmed, and it must be one word: so "x: db 5" gives the label "x" and the
// variable "x:", and "  push dword ptr [ebp+8]" the variable "push" of kind "dw".

#include "outline/LineRules.h"
#include "outline/StructureTables.h"

#include <string>
#include <string_view>

namespace vt {

// Scans text into the five tables, replacing what they held. Lines end with CR LF, LF or a
// lone CR, as in the editor; line numbers are 1-based. A category past 3000 items keeps its
// first 3000. Never fails: any bytes, NUL included, are scanned by the same rules.
void ParseStructure(std::string_view text, StructureTables& tables);
// The same scan by other line rules, each line given the state the line above left.
void ParseStructure(std::string_view text, const LineRules& rules, StructureTables& tables);

} // namespace vt
