// Prints the arguments it was given, one per line in brackets (UTF-8), as the C runtime of a
// tool reads them from its command line: what a tool started through cmd.exe receives. With
// a first argument --to=FILE it writes them into FILE instead (for a start not waited for).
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
    int first = 1;
    FILE* out = stdout;
    if (args && count > 1 && std::wstring(args[1]).rfind(L"--to=", 0) == 0) {
        out = ::_wfopen(args[1] + 5, L"wb");
        first = 2;
    }
    if (!out)
        return 1;
    for (int i = first; args && i < count; ++i) {
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, args[i], -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(std::size_t(n > 0 ? n - 1 : 0), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, args[i], -1, bytes.data(), n, nullptr, nullptr);
        std::fprintf(out, "[%s]\n", bytes.c_str());
    }
    std::fclose(out);
    return 0;
}
