#include "platform/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

// A folder where this user may make folders: the variable's value when it names one.
std::string usableBase(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/')
        return {};
    struct stat st {};
    if (::stat(value, &st) != 0 || !S_ISDIR(st.st_mode) || ::access(value, W_OK | X_OK) != 0)
        return {};
    return value;
}

} // namespace

PrivateFolder::PrivateFolder(const std::string& prefix)
{
    std::string base = usableBase("XDG_RUNTIME_DIR");
    if (base.empty())
        base = usableBase("TMPDIR");
    if (base.empty())
        base = "/tmp";
    if (base.back() != '/')
        base += '/';
    // mkdtemp makes the folder with mode 0700.
    std::string pattern = base + prefix + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + base);
    path_ = pattern + "/";
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int PrivateFolder::clear()
{
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error))
        entries.push_back(entry.path());
    if (error && error != std::errc::no_such_file_or_directory)
        return error.value();
    for (const auto& entry : entries) {
        std::filesystem::remove_all(entry, error);
        if (error)
            return error.value();
    }
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0 && ::mkdir(path_.c_str(), 0700) != 0)
        return errno;
    return 0;
}

} // namespace vt
