#pragma once
// The compiler scheme the build tests work with: NASM for 64-bit ELF and ld, every file in
// the source's folder.

#include "platform/Registry.h"
#include "settings/BoundedTable.h"
#include "toolchain/CompilerSchemes.h"

#include <string>

namespace vt::test {

inline TSlots NasmScheme(const std::string& assembler = "/usr/bin/nasm", const std::string& linker = "/usr/bin/ld")
{
    TSlots s;
    s.S_Name = "NASM";
    s.S_Asm = assembler;
    s.P_Asm = "-f elf64 -Xvc <SN>.asm -o <SN>.o";
    s.F_FinAsm = "<SP><SN>.o";
    s.S_Link = linker;
    s.P_Link = "<SN>.o -o <SN>";
    s.F_FinLink = "<SP><SN>";
    s.WDir = "<SP>";
    return s;
}

// The scheme's fields that hold a text, written under key as the store keeps them; the others
// stay missing, as in a store written by hand.
inline void WriteSchemeFields(Registry& registry, const std::string& key, const TSlots& scheme)
{
    for (int i = 0; i < TSlots::kFieldCount; ++i)
        if (!FieldAt(scheme, i).empty())
            registry.writeText(RegRoot::CurrentUser, key, TSlots::kFields[std::size_t(i)].name, FieldAt(scheme, i));
}

} // namespace vt::test
