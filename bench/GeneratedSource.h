#pragma once
// A generated assembly source that holds what a real program holds: macros, structures, data,
// procedures with labels, instructions and comments. 100,000 lines are about 3 MB; the big
// source of the side-by-side measurements has 200,000 lines (about 6 MB). And a data table.

#include <cstdint>
#include <string>

namespace vt {

inline constexpr int kGeneratedLines = 100000;
inline constexpr int kBigSourceLines = 200000;

inline std::string GeneratedSource(int lines = kGeneratedLines)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 33);
    int n = 0;
    auto line = [&](const std::string& s) {
        if (n < lines) {
            text += s;
            text += "\r\n";
            ++n;
        }
    };
    for (int block = 0; n < lines; ++block) {
        const std::string b = std::to_string(block);
        line("; ---- block " + b + " ------------------------------------------");
        line("print" + b + " MACRO msg");
        line("        mov     dx, offset msg");
        line("        mov     ah, 09h");
        line("        int     21h                   ; DOS: print string");
        line("        ENDM");
        line("point" + b + " STRUC");
        line("x" + b + "      dw ?");
        line("y" + b + "      dw ?");
        line("point" + b + " ENDS");
        line("msg" + b + "    db 'Hello: world ; not a comment', 0Dh, 0Ah, '$'");
        line("table" + b + "  dd 1, 2, 3, 4, 5, 6, 7, 8");
        line("count" + b + "  DWORD 0");
        line("proc" + b + " PROC near");
        line("        push    bp");
        line("        mov     bp, sp                ; frame of the caller");
        line("        push    dword ptr [bp+8]      ; saved for later");
        line("loop" + b + ":");
        line("        mov     ax, word ptr es:[bx+si]");
        line("        add     ax, 0FFh              ; low byte set");
        line("        cmp     ax, count" + b);
        line("        jne     loop" + b);
        line("        vfmadd231ps ymm0, ymm1, ymm2");
        line("        pop     bp                    ; frame restored");
        line("        ret");
        line("proc" + b + " ENDP");
        line("");
    }
    return text;
}

// A generated data table as tools that turn a binary into a source write it: a few lines of
// code, then `db` lines of eight bytes each (47 bytes a line with LF, so 50 MB are about a
// million lines), a label every 4,096 lines, and a last line that calls "target".
inline std::string DataTableSource(std::size_t bytes)
{
    std::string text = GeneratedSource(27);
    std::erase(text, '\r');
    text.reserve(bytes + 4096);
    const char* const hex = "0123456789abcdef";
    std::uint32_t seed = 12345;
    char row[] = "    db 0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00\n";
    for (std::size_t line = 0; text.size() + sizeof row < bytes; ++line) {
        if (line % 4096 == 0)
            text += "table_" + std::to_string(line / 4096) + ":\n";
        for (int k = 0; k < 8; ++k) {
            seed = seed * 1103515245u + 12345u;
            const unsigned b = (seed >> 16) & 0xFF;
            row[9 + 5 * k] = hex[b >> 4];
            row[10 + 5 * k] = hex[b & 15];
        }
        text += row;
    }
    return text + "        call    target\n";
}

} // namespace vt
