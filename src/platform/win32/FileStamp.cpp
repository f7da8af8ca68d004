// The Win32 twin of platform/FileStamp.cpp: the C runtime's stat has whole seconds and no
// inode numbers, so a stamp is the size and the two times.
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

bool FileStamp::operator==(const FileStamp& other) const
{
    if (exists != other.exists)
        return false;
    if (!exists)
        return true;
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && changed.tv_sec == other.changed.tv_sec;
}

bool FileStamp::mayHideChange(const timespec& now) const
{
    return modified.tv_sec + 2 >= now.tv_sec || changed.tv_sec + 2 >= now.tv_sec;
}

bool FileStamp::mayHideChange() const
{
    return mayHideChange(timespec{std::time(nullptr), 0});
}

} // namespace vt
