#pragma once
// The program folder: where the program's own files live (language files, templates, help,
// highlight schemes, logs, App.asm). Always ends with '/'.

#include <string>

namespace vt {

struct ProgramFolderChoice {
    std::string folder;         // with a trailing '/'
    bool perUser = false;       // the executable's folder was not writable
    std::string installedData;  // with perUser: the folder the per-user folder is filled from
};

// Whether the user may write in the executable's folder.
enum class FolderAccess { Writable, ReadOnly };

// The folder of the executable when it is writable; otherwise $XDG_DATA_HOME/veltrano/
// (~/.local/share/veltrano/), created and filled with the data folders found beside the
// executable that it does not have yet (lng, masks, presets, help). An installed copy
// (PREFIX/bin/veltrano beside PREFIX/share/veltrano/) always takes the per-user folder and
// fills it from PREFIX/share/veltrano/. Each data folder is
// copied under a temporary name and renamed into place, so an interrupted copy is done again
// at the next start. Throws std::runtime_error when the per-user folder cannot be created
// or filled.
ProgramFolderChoice ChooseProgramFolder(const std::string& executablePath);

// The same with the writability of the executable's folder given, for callers that know
// better than access(2) (which always allows the superuser).
ProgramFolderChoice ChooseProgramFolder(const std::string& executablePath, FolderAccess executableFolder);

} // namespace vt
