#pragma once
// A generated assembly source that holds what a real program holds: macros, structures, data,
// procedures with labels, instructions and comments. 100,000 lines are about 3 MB; the big
// source of the side-by-side measurements has 200,000 lines (about 6 MB).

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

} // namespace vt
