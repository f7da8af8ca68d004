// Profile files read by the system's own profile-string functions, so that a file means to
// the program what it means to every other Windows program: which lines are keys, which of
// two sections or keys of one name counts, letter case. The system reads a private copy of
// the bytes load() checked (a regular file within the size cap), never the user's path: what
// it reads is what was checked, and no cached copy of an earlier file answers.
#include "platform/ProfileFile.h"

#include "platform/win32/WinText.h"

#include <windows.h>

#include <set>

namespace vt {

namespace {

// A file without a byte-order mark is in the ANSI code page, as the system reads it (every
// byte comes back as it was); with a mark the system reads Unicode, which the program holds
// as UTF-8.
UINT codePageOf(std::string_view bytes)
{
    const bool mark = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    return mark ? CP_UTF8 : CP_ACP;
}

std::string toBytes(UINT page, std::wstring_view text)
{
    if (text.empty())
        return {};
    const int n = ::WideCharToMultiByte(page, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(n), '\0');
    ::WideCharToMultiByte(page, 0, text.data(), int(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// A list of zero-ended strings from a function that cuts its answer to the buffer (it then
// returns the size less two): the buffer grows until the whole list fits.
template <class Call> std::vector<std::wstring> wholeList(Call call)
{
    for (DWORD size = 4096;; size *= 2) {
        std::wstring buffer(size, L'\0');
        const DWORD n = call(buffer.data(), size);
        if (n + 2 < size || size >= (DWORD(1) << 26)) {
            std::vector<std::wstring> items;
            for (std::size_t at = 0; at < n;) {
                const std::size_t end = std::min<std::size_t>(buffer.find(L'\0', at), n);
                items.push_back(buffer.substr(at, end - at));
                at = end + 1;
            }
            return items;
        }
    }
}

// The checked bytes in a fresh file of the system's temporary folder, removed again with the
// system's cached copy of it.
class PrivateCopy {
public:
    explicit PrivateCopy(std::string_view bytes)
    {
        wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
        if (!::GetTempPathW(MAX_PATH + 1, folder) || !::GetTempFileNameW(folder, L"vtp", 0, name))
            throw ProfileError("Cannot make a temporary copy of the profile: " + win32::ErrorText(::GetLastError()));
        path_ = name;
        HANDLE file = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        DWORD written = 0;
        const bool ok = file != INVALID_HANDLE_VALUE
                        && ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr)
                        && written == bytes.size();
        const DWORD error = ::GetLastError();
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
        if (!ok) {
            ::DeleteFileW(name);
            throw ProfileError("Cannot make a temporary copy of the profile: " + win32::ErrorText(error));
        }
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    ~PrivateCopy()
    {
        ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());
        ::DeleteFileW(path_.c_str());
    }
    const wchar_t* path() const { return path_.c_str(); }

private:
    std::wstring path_;
};

} // namespace

ProfileFile ProfileFile::readBySystem(std::string_view bytes)
{
    const PrivateCopy copy(bytes);
    const UINT page = codePageOf(bytes);
    ProfileFile profile;
    const auto sections = wholeList([&](wchar_t* buffer, DWORD size) {
        return ::GetPrivateProfileSectionNamesW(buffer, size, copy.path());
    });
    std::set<std::wstring> seen;  // the system's own letter case
    std::size_t listed = 1;       // the name list's bytes, its final zero included
    for (const std::wstring& name : sections) {
        std::wstring upper = name;
        ::CharUpperBuffW(upper.data(), DWORD(upper.size()));
        // The system reads a name given twice as its first section only.
        if (!seen.insert(upper).second)
            continue;
        std::string bytesName = toBytes(page, name);
        // Each section costs the system a reading of the whole file (and a look at it on
        // disk), so only those that the name list's buffer holds, the ones sectionNames()
        // gives, are read; the others are counted.
        listed += bytesName.size() + 1;
        if (listed > kNameListLimit) {
            ++profile.sectionsNotRead_;
            continue;
        }
        Section& section = profile.addSection(std::move(bytesName));
        const auto lines = wholeList([&](wchar_t* buffer, DWORD size) {
            return ::GetPrivateProfileSectionW(name.c_str(), buffer, size, copy.path());
        });
        for (const std::wstring& line : lines) {
            const std::size_t equals = line.find(L'=');
            // Lines without "=" and lines with no name before it are no keys.
            if (equals == std::wstring::npos || equals == 0)
                continue;
            // The value as the system keeps it; readString takes off one pair of quotes, as
            // GetPrivateProfileString does.
            addEntry(section, toBytes(page, line.substr(0, equals)), toBytes(page, line.substr(equals + 1)));
        }
    }
    return profile;
}

} // namespace vt
