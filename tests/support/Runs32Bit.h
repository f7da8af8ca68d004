#pragma once
// Whether this machine's kernel runs 32-bit x86 programs. Some kernels (virtual machines among
// them) are built without the 32-bit emulation, so a 32-bit program, fasm itself included, fails
// with "Exec format error"; tests that run such programs skip their rows there.

#include "support/TempFolder.h"

#ifdef _WIN32
namespace vt::test {
// The tools these rows run are ELF programs, which never run on Windows.
inline bool Runs32BitPrograms() { return false; }
} // namespace vt::test
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt::test {

inline bool Runs32BitPrograms()
{
    static const bool runs = [] {
        // The smallest 32-bit ELF program: one loadable segment that calls exit(0).
        static const unsigned char program[] = {
            0x7f, 0x45, 0x4c, 0x46, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x54, 0x80, 0x04, 0x08,
            0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34, 0x00,
            0x20, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x04, 0x08, 0x00, 0x80, 0x04, 0x08, 0x5d, 0x00,
            0x00, 0x00, 0x5d, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
            0xb8, 0x01, 0x00, 0x00, 0x00, 0x31, 0xdb, 0xcd, 0x80};
        TempFolder folder;
        const std::string path = folder / "exit32";
        writeBytes(path, std::string(reinterpret_cast<const char*>(program), sizeof program));
        ::chmod(path.c_str(), 0700);
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            ::_exit(126);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }();
    return runs;
}

} // namespace vt::test
#endif
