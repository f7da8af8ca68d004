#pragma once
// What identifies one version of a file on disk: a rename over it gives a new inode, and a
// rewrite in place changes its size or times.

#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

namespace vt {

struct FileStamp {
    bool exists = false;  // a missing file has the stamp FileStamp{}
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const struct stat& st);

    // Two missing files are the same; the other fields count only for existing ones.
    bool operator==(const FileStamp& other) const;

    // File times advance in coarse ticks and inode numbers are reused, so a file changed
    // within the last two seconds may carry the stamp of the version before it; such a file
    // must be checked by its bytes. now is the current time of CLOCK_REALTIME.
    bool mayHideChange(const timespec& now) const;
    bool mayHideChange() const;
};

} // namespace vt
