// The Win32 twin of platform/FileStamp.cpp: the C runtime's stat has whole seconds and no
// inode numbers, so a stamp is the size and the two times (their nanoseconds always 0).
#include "platform/FileStamp.h"

#include <ctime>

namespace vt {

FileStamp FileStamp::of(const struct stat& st)
{
    FileStamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = timespec{st.st_mtime, 0};
    s.changed = timespec{st.st_ctime, 0};
    return s;
}

bool FileStamp::mayHideChange() const
{
    return mayHideChange(timespec{std::time(nullptr), 0});
}

} // namespace vt
