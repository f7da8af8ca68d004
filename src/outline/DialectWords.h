#pragma once
// The registers and the directives that completion offers in each dialect, besides the names
// of the document and the instruction mnemonics (highlight/Mnemonics). Registers are tagged
// with the assemblers that take them (a test asks the installed nasm, GNU as and fasm); the
// directives are each assembler's own words (section, %macro, .globl, format ...), also its
// data directives and size words. Classic knows the words of its fixed rules only.

#include "outline/Dialect.h"

#include <span>
#include <string_view>

namespace vt {

struct Register {
    std::string_view name;  // lower case, without GNU as's "%"
    unsigned assemblers;    // AssemblerBit values (highlight/Mnemonics.h)
};

// Every register of the table, for tests.
std::span<const Register> RegisterTable();

// The assemblers whose mnemonics and registers a dialect offers: its own; Classic, whose
// assembler is not known, the Intel syntax of nasm and fasm.
unsigned AssemblersOf(Dialect dialect);

// The dialect's directives, lower case, each once.
std::span<const std::string_view> DirectivesOf(Dialect dialect);

} // namespace vt
