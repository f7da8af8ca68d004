#pragma once
// Programs for the debugger tests, assembled with nasm (line information on) and linked with
// ld in a temporary folder: the NASM template, one that crashes, one that loops, one that
// echoes a line of its input.

#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vt::test {

// The shipped template, from the masks folder under root.
inline std::string NasmTemplate(const std::string& root)
{
    std::ifstream in(root + "/masks/NASM x86-64 Linux.msk", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

#ifdef VELTRANO_SOURCE_DIR
inline std::string NasmTemplate() { return NasmTemplate(VELTRANO_SOURCE_DIR); }
#endif

inline const char* const CrashSource = "        section .text\n"
                                       "        global _start\n"
                                       "_start:\n"
                                       "        xor eax, eax\n"
                                       "        mov rbx, [rax]\n"
                                       "        mov eax, 60\n"
                                       "        syscall\n";

inline const char* const LoopSource = "        section .text\n"
                                      "        global _start\n"
                                      "_start:\n"
                                      "        inc rax\n"
                                      "        jmp _start\n";

// Reads up to 64 bytes and writes back what it read.
inline const char* const EchoSource = "        section .bss\n"
                                      "buffer  resb 64\n"
                                      "        section .text\n"
                                      "        global _start\n"
                                      "_start:\n"
                                      "        xor eax, eax\n"
                                      "        xor edi, edi\n"
                                      "        lea rsi, [rel buffer]\n"
                                      "        mov edx, 64\n"
                                      "        syscall\n"
                                      "        mov rdx, rax\n"
                                      "        mov eax, 1\n"
                                      "        mov edi, 1\n"
                                      "        syscall\n"
                                      "        mov eax, 60\n"
                                      "        xor edi, edi\n"
                                      "        syscall\n";

// Writes pieces times 4096 bytes of 'x' without a line break, a line feed after every perLine
// pieces when perLine is not 0, then spins until it is stopped.
inline std::string FloodSource(int pieces, int perLine = 0)
{
    std::string s = "        section .bss\n"
                    "buffer  resb 4096\n"
                    "        section .text\n"
                    "        global _start\n"
                    "_start:\n"
                    "        lea rdi, [rel buffer]\n"
                    "        mov ecx, 4096\n"
                    "        mov al, 'x'\n"
                    "        rep stosb\n"
                    "        mov r12d, " + std::to_string(pieces) + "\n"
                    "        xor r13d, r13d\n"
                    "again:\n"
                    "        mov eax, 1\n"
                    "        mov edi, 1\n"
                    "        lea rsi, [rel buffer]\n"
                    "        mov edx, 4096\n"
                    "        syscall\n";
    if (perLine > 0)
        s += "        inc r13d\n"
             "        cmp r13d, " + std::to_string(perLine) + "\n"
             "        jne next\n"
             "        xor r13d, r13d\n"
             "        mov eax, 1\n"
             "        mov edi, 1\n"
             "        lea rsi, [rel newline]\n"
             "        mov edx, 1\n"
             "        syscall\n"
             "next:\n";
    s += "        dec r12d\n"
         "        jnz again\n"
         "spin:\n"
         "        jmp spin\n"
         "        section .data\n"
         "newline db 10\n";
    return s;
}

inline bool HaveTools()
{
    return ::access("/usr/bin/nasm", X_OK) == 0 && ::access("/usr/bin/ld", X_OK) == 0 &&
           ::access("/usr/bin/gdb", X_OK) == 0;
}

// Runs argv[0] (a path) and waits; its exit status, or -1. folder, when given, is its
// current folder.
inline int RunTool(std::vector<std::string> argv, const std::string& folder = {})
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Builds name.asm from source in folder as the NASM preset does; the program's path, or ""
// when a tool failed. lineInformation false leaves out -g.
inline std::string BuildNasm(const TempFolder& folder, const std::string& name, const std::string& source,
                             bool lineInformation = true)
{
    writeBytes(folder / (name + ".asm"), source);
    std::vector<std::string> nasm = {"/usr/bin/nasm", "-f", "elf64"};
    if (lineInformation)
        nasm.insert(nasm.end(), {"-g", "-F", "dwarf"});
    nasm.insert(nasm.end(), {folder / (name + ".asm"), "-o", folder / (name + ".o")});
    if (RunTool(nasm) != 0 || RunTool({"/usr/bin/ld", folder / (name + ".o"), "-o", folder / name}) != 0)
        return {};
    return folder / name;
}

// Builds name.asm as the presets do: in its folder, every file named "./name...", so that
// the program's line information names the source "./name.asm".
inline std::string BuildNasmAsPresetsDo(const TempFolder& folder, const std::string& name, const std::string& source)
{
    writeBytes(folder / (name + ".asm"), source);
    const std::string dir = folder.path().string();
    if (RunTool({"/usr/bin/nasm", "-f", "elf64", "-g", "-F", "dwarf", "./" + name + ".asm", "-o", "./" + name + ".o"}, dir)
            != 0
        || RunTool({"/usr/bin/ld", "./" + name + ".o", "-o", "./" + name}, dir) != 0)
        return {};
    return folder / name;
}

// The line (from 1) of the n-th line (from 1) that contains text; 0 when there is none.
inline int LineWith(const std::string& source, const std::string& text, int n = 1)
{
    int line = 1;
    size_t start = 0;
    while (start <= source.size()) {
        const size_t end = source.find('\n', start);
        const std::string l = source.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (l.find(text) != std::string::npos && --n == 0)
            return line;
        if (end == std::string::npos)
            break;
        start = end + 1;
        ++line;
    }
    return 0;
}

} // namespace vt::test
