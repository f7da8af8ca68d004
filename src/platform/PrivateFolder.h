#pragma once
// A folder of this process's own under the user's runtime folder ($XDG_RUNTIME_DIR) or the
// temporary folder ($TMPDIR, else /tmp), readable by the user alone, for files that are
// thrown away (the background checks' copies of the source and the tools' outputs). It goes
// with everything in it when its owner goes.

#include <string>

namespace vt {

class PrivateFolder {
public:
    // prefix begins the folder's name; a random part follows. Throws std::system_error when
    // no folder can be made.
    explicit PrivateFolder(const std::string& prefix);
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    // The folder with a trailing '/'.
    const std::string& path() const { return path_; }
    // Removes everything in the folder (links as links, never what they point to) and keeps
    // the folder; makes it again when something took it away. 0 or the errno of a failure.
    int clear();

private:
    std::string path_;
};

} // namespace vt
