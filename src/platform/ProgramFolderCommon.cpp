#include "platform/ProgramFolderCommon.h"

#include <stdexcept>
#include <system_error>

namespace vt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolders[] = {"lng", "masks", "presets", "help"};

void copyDataFolder(const fs::path& from, const fs::path& to, unsigned long processNumber)
{
    fs::path partial = to;
    partial += ".partial-" + std::to_string(processNumber);
    std::error_code ec;
    fs::remove_all(partial, ec);
    fs::copy(from, partial, fs::copy_options::recursive, ec);
    if (!ec)
        fs::rename(partial, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        // Another copy of the program may have filled it at the same moment.
        if (fs::exists(to, ignored))
            return;
        throw std::runtime_error("The program data " + ProgramPathText(from) + " cannot be copied to "
                                 + ProgramPathText(to) + ": " + ec.message() + ".");
    }
}

} // namespace

void FillPerUserFolder(const fs::path& installed, const fs::path& own, unsigned long processNumber)
{
    std::error_code ec;
    fs::create_directories(own, ec);
    if (ec || !fs::is_directory(own))
        throw std::runtime_error("The program folder " + ProgramPathText(own) + " cannot be created: "
                                 + (ec ? ec.message() : std::string("a file of that name is in the way")) + ".");
    for (const char* name : kDataFolders) {
        const fs::path from = installed / name;
        const fs::path to = own / name;
        std::error_code probe;
        if (fs::exists(from, probe) && !fs::exists(to, probe))
            copyDataFolder(from, to, processNumber);
    }
}

} // namespace vt
