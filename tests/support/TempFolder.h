/*
 * Gives a test a directory of its own, plus helpers that write and read whole files byte for byte.
 * The constructor creates the directory or throws, so a constructed TempFolder has a path to build
 * file names from, and the destructor deletes the tree.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace vt::test {

class TempFolder {
public:
    TempFolder()
    {
#ifdef _WIN32
        // No mkdtemp: a random name, taken only when create_directory made it.
        std::random_device random;
        for (int attempt = 0; path_.empty() && attempt < 100; ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() / ("vt-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("no temporary folder");
#else
        // mkdtemp replaces the six X in place, so it needs a writable buffer, which afterwards
        // holds the created folder's name.
        std::string pattern = (std::filesystem::temp_directory_path() / "vt-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
#endif
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        // A test may have taken away its own rights to the folder; without write and search
        // permission an ordinary user's remove_all could not delete the entries. The error code
        // keeps filesystem failures from throwing out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vt::test
