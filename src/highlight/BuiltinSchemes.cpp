/*
 * Holds the scheme files as literal text and copies them to disk where they are missing.
 * InstallBuiltinSchemes() walks the list of names, and each goes through InstallBuiltinScheme(),
 * which looks up the bytes, makes the folder and creates the file. A failure is collected and does
 * not stop the remaining names. The name list and the lookup must stay in step: a listed name
 * without a branch in BuiltinSchemeBytes() is reported as failed.
 */
#include "highlight/BuiltinSchemes.h"

#include "platform/FileBytes.h"
#include "platform/Paths.h"

#include <cerrno>

namespace vt {

namespace {

// What HglText writes for each scheme's values: 28 lines, each ended by CR LF.

// Classic: 437 bytes.
constexpr std::string_view kClassic =
    "[Comment]\r\n"
    "Background=536870911\r\n"
    "Foreground=65280\r\n"
    "Style=2\r\n"
    "[Identifier]\r\n"
    "Background=536870911\r\n"
    "Foreground=16777215\r\n"
    "Style=0\r\n"
    "[Number]\r\n"
    "Background=536870911\r\n"
    "Foreground=16776960\r\n"
    "Style=0\r\n"
    "[Reserved Word]\r\n"
    "Background=536870911\r\n"
    "Foreground=12632256\r\n"
    "Style=1\r\n"
    "[Space]\r\n"
    "Background=8388608\r\n"
    "Foreground=16777215\r\n"
    "Style=0\r\n"
    "[String]\r\n"
    "Background=536870911\r\n"
    "Foreground=65535\r\n"
    "Style=0\r\n"
    "[Symbol]\r\n"
    "Background=536870911\r\n"
    "Foreground=16777215\r\n"
    "Style=0\r\n";

// Default: 437 bytes.
constexpr std::string_view kDefault =
    "[Comment]\r\n"
    "Background=536870911\r\n"
    "Foreground=32768\r\n"
    "Style=0\r\n"
    "[Identifier]\r\n"
    "Background=536870911\r\n"
    "Foreground=536870911\r\n"
    "Style=0\r\n"
    "[Number]\r\n"
    "Background=536870911\r\n"
    "Foreground=8388608\r\n"
    "Style=0\r\n"
    "[Reserved Word]\r\n"
    "Background=536870911\r\n"
    "Foreground=536870911\r\n"
    "Style=0\r\n"
    "[Space]\r\n"
    "Background=536870911\r\n"
    "Foreground=536870911\r\n"
    "Style=0\r\n"
    "[String]\r\n"
    "Background=536870911\r\n"
    "Foreground=16711680\r\n"
    "Style=0\r\n"
    "[Symbol]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n";

// Contrast: 372 bytes.
constexpr std::string_view kContrast =
    "[Comment]\r\n"
    "Background=0\r\n"
    "Foreground=65280\r\n"
    "Style=2\r\n"
    "[Identifier]\r\n"
    "Background=0\r\n"
    "Foreground=65535\r\n"
    "Style=0\r\n"
    "[Number]\r\n"
    "Background=0\r\n"
    "Foreground=16776960\r\n"
    "Style=0\r\n"
    "[Reserved Word]\r\n"
    "Background=0\r\n"
    "Foreground=255\r\n"
    "Style=1\r\n"
    "[Space]\r\n"
    "Background=0\r\n"
    "Foreground=65535\r\n"
    "Style=0\r\n"
    "[String]\r\n"
    "Background=0\r\n"
    "Foreground=16777215\r\n"
    "Style=0\r\n"
    "[Symbol]\r\n"
    "Background=0\r\n"
    "Foreground=65535\r\n"
    "Style=0\r\n";

// NoHighligth: 404 bytes.
constexpr std::string_view kNoHighligth =
    "[Comment]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n"
    "[Identifier]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n"
    "[Number]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n"
    "[Reserved Word]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n"
    "[Space]\r\n"
    "Background=536870911\r\n"
    "Foreground=536870911\r\n"
    "Style=0\r\n"
    "[String]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n"
    "[Symbol]\r\n"
    "Background=536870911\r\n"
    "Foreground=0\r\n"
    "Style=0\r\n";

} // namespace

// The views point into string literals, so they stay valid for the whole run and nothing is
// copied. An empty view means an unknown name, such as "classic" in lower case, so no real scheme
// may have an empty text.
std::string_view BuiltinSchemeBytes(std::string_view name)
{
    if (name == "Classic")
        return kClassic;
    if (name == "Default")
        return kDefault;
    if (name == "Contrast")
        return kContrast;
    if (name == "NoHighligth")
        return kNoHighligth;
    return {};
}

int InstallBuiltinScheme(const std::string& schemesFolder, std::string_view name)
{
    const std::string_view bytes = BuiltinSchemeBytes(name);
    // Checked before anything else, so an unknown name leaves the disk untouched and creates no
    // folder.
    if (bytes.empty())
        return ENOENT;
    // Runs again for every scheme, so it relies on MakeFolder() returning 0 when the folder is
    // already there.
    if (const int error = MakeFolder(schemesFolder))
        return error;
    const std::string path = PathIn(schemesFolder, std::string(name) + ".hgl");
    // The usual case after the first run. Only the presence of the path counts, not its content,
    // so a change to the literals above does not reach a folder that already has the file.
    if (PathExists(path))
        return 0;
    // The test above is only a shortcut, since a file can still appear before this call.
    // Existing::Keep leaves the final decision to the write itself.
    const int error = ReplaceFile(path, bytes, NewFileMode(), Existing::Keep);
    // A file that appeared meanwhile is kept as it is, which is what installing wants.
    return error == EEXIST ? 0 : error;
}

// An empty result means that all the files are in place, whether written now or found there. If
// only Default fails, the result holds just the path of Default.hgl; the error number is dropped.
// A folder that cannot be made fails each name in turn, so all four paths come back.
std::vector<std::string> InstallBuiltinSchemes(const std::string& schemesFolder)
{
    std::vector<std::string> failed;
    for (std::string_view name : kBuiltinSchemeNames)
        if (InstallBuiltinScheme(schemesFolder, name) != 0)
            failed.push_back(PathIn(schemesFolder, std::string(name) + ".hgl"));
    return failed;
}

} // namespace vt
