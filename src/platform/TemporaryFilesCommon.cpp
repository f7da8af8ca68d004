/*
 * Makes and recognises the names that writes give their temporary files. A write counts its
 * attempts up from 0: attempts 0 to 3 give names hashed from the file's own name, later ones
 * random names. Both kinds lie in the folder of the file being written and have the form that
 * IsTemporaryName accepts, so a sweep of the folder can find either.
 */
#include "platform/TemporaryFilesCommon.h"

#include "platform/Paths.h"
#include "platform/TemporaryFiles.h"

#include <cstdint>
#include <random>

namespace vt {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kTemporaryPrefix = ".vt-";
constexpr std::size_t kTemporaryLetters = 6;

std::string randomTemporaryName(const std::string& path)
{
    static std::random_device random;
    std::string name(kTemporaryPrefix);
    for (std::size_t i = 0; i < kTemporaryLetters; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return PathIn(FolderOf(path), name);
}

} // namespace

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryLetters || name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return false;
    for (const char c : name.substr(kTemporaryPrefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::string TemporaryName(const std::string& path, int attempt)
{
    // FNV-1a of the file's name and the attempt: the same names in every process.
    std::uint64_t hash = 14695981039346656037ull;
    // A file name cannot contain the NUL, so it marks where the name ends and the attempt begins.
    const std::string name = FileNameOf(path) + '\0' + std::to_string(attempt);
    for (const unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    std::string result(kTemporaryPrefix);
    // Takes the hash's six lowest digits in base 62; sizeof counts the closing NUL too, hence 63 -
    // 1.
    for (std::size_t i = 0; i < kTemporaryLetters; ++i, hash /= sizeof kLetters - 1)
        result += kLetters[hash % (sizeof kLetters - 1)];
    return PathIn(FolderOf(path), result);
}

std::string TemporaryCandidate(const std::string& path, int attempt)
{
    return attempt < kTemporaryNames ? TemporaryName(path, attempt) : randomTemporaryName(path);
}

} // namespace vt
