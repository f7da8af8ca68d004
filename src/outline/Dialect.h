#pragma once
// Which assembler's declarations the structure scan knows. Classic is the fixed character
// rules (`name proc`, `name macro`, `name struc`, written for MASM-style sources); the other
// dialects read NASM/YASM, GNU as and FASM sources as those assemblers do, and fill the
// Constants category besides the other five.

#include "outline/LineRules.h"

#include <optional>
#include <string_view>

namespace vt {

enum class Dialect { Classic, Nasm, Gas, Fasm };

// The dialect of a compiler scheme: an explicit choice when there is one, else the one its
// assembler's file name says (nasm, yasm; as, gas or a cross assembler such as
// x86_64-linux-gnu-as; fasm, fasm.x64), else Classic. The folder and a ".exe" do not count,
// nor the case of the letters.
Dialect DialectFor(std::string_view assemblerPath, std::optional<Dialect> choice = std::nullopt);

// The dialect's rules for the structure scan.
const LineRules& RulesFor(Dialect dialect);

// The names of the command line: "classic", "nasm", "gas", "fasm" ("yasm" reads as nasm, "as"
// as gas). Letters in either case.
std::optional<Dialect> DialectNamed(std::string_view name);
std::string_view DialectName(Dialect dialect);

// The dialect a file seems to be written in, for a caller that has no scheme: a .s, .S or
// .sx file is GNU as; otherwise the first line that begins with a word only one assembler
// knows decides (format ELF ... for FASM; %macro, %define, %include, section .x, bits 32 ...
// for NASM; .globl, .text, .section, .intel_syntax ... for GNU as); without one, Classic.
Dialect GuessDialect(std::string_view fileName, std::string_view text);

// The rules of each dialect (also through RulesFor).
const LineRules& NasmLineRules();
const LineRules& GasLineRules();
const LineRules& FasmLineRules();

} // namespace vt
