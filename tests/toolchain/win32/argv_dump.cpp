// Prints the arguments it was given, one per line in brackets (UTF-8), as the C runtime of a
// tool reads them from its command line: what a tool started through cmd.exe receives.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

int main()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);  // "\n" alone, as the test reads it
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; args && i < count; ++i) {
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, args[i], -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(std::size_t(n > 0 ? n - 1 : 0), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, args[i], -1, bytes.data(), n, nullptr, nullptr);
        std::printf("[%s]\n", bytes.c_str());
    }
    return 0;
}
