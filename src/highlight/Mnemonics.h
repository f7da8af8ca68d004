#pragma once
// The x86 instruction mnemonics that the highlighter shows as reserved words: every
// instruction and instruction prefix that one of the assemblers of the shipped templates
// accepts (nasm, GNU as with its suffixed spellings such as "movl", fasm). No registers and
// no directives, so "eax" and "segment" stay identifiers. The list is generated from the
// assemblers themselves by scripts/gen-mnemonics.py.

#include <span>
#include <string_view>

namespace vt {

// Whether word is a mnemonic, comparing ASCII letters without regard to case. Allocates
// nothing; a word longer than every mnemonic is rejected before it is looked up.
bool IsMnemonic(std::string_view word);

// The assemblers that accept a listed name.
enum AssemblerBit : unsigned { kNasm = 1, kGnuAs = 2, kFasm = 4 };

struct Mnemonic {
    std::string_view name; // lower case
    unsigned assemblers;   // AssemblerBit values
};

// The listed mnemonics, each once, for tests.
std::span<const Mnemonic> MnemonicList();

} // namespace vt
