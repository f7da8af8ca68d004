#pragma once
// File association the freedesktop way, for the current user:
//   - the desktop entry veltrano.desktop in $XDG_DATA_HOME/applications/, whose Exec names the
//     running executable with "%f";
//   - the file type text/x-<extension>, defined in $XDG_DATA_HOME/mime/packages/ when no
//     package of the user or the system defines it, and update-mime-database run on it;
//   - the default application for that type in $XDG_CONFIG_HOME/mimeapps.list.
// mimeapps.list is edited line by line (see MimeAppsList.h) and replaced whole through
// ReplaceFile, so a link stays a link and no half-written file is ever left.

#include "platform/FileAssociation.h"

#include <functional>
#include <string>
#include <vector>

namespace vt {

struct XdgFolders {
    std::string dataHome;               // $XDG_DATA_HOME, else ~/.local/share
    std::string configHome;             // $XDG_CONFIG_HOME, else ~/.config
    std::vector<std::string> dataDirs;  // $XDG_DATA_DIRS, else /usr/local/share and /usr/share

    // The folders the environment names; relative paths in the variables are ignored.
    static XdgFolders FromEnvironment();
};

// Runs a desktop database tool (update-mime-database, update-desktop-database) with its
// arguments when it is installed, and waits for it; a tool that is missing is no failure.
using DesktopToolRunner = std::function<void(const std::vector<std::string>& argv)>;
void RunDesktopTool(const std::vector<std::string>& argv);

class XdgAssociation : public FileAssociation {
public:
    static constexpr const char* kDesktopId = "veltrano.desktop";

    XdgAssociation(XdgFolders folders, std::string executable, DesktopToolRunner runTool = RunDesktopTool);

    bool Check(const std::string& extension) override;
    std::string Set(const std::string& extension) override;
    std::string Remove(const std::string& extension) override;

    std::string desktopEntryPath() const;
    std::string mimeAppsPath() const;
    // Our definition of the type of extension, "veltrano-<extension>.xml".
    std::string mimePackagePath(const std::string& extension) const;

private:
    // Whether a package other than ours, of the user or of the system, defines mimeType.
    bool typeDefinedElsewhere(const std::string& mimeType, const std::string& ourPackage) const;

    XdgFolders folders_;
    std::string executable_;
    DesktopToolRunner runTool_;
};

} // namespace vt
