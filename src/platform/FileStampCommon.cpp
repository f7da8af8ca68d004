// What both backends of FileStamp.h share; each backend keeps how it reads a stat's times and
// the clock.
#include "platform/FileStamp.h"

namespace vt {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool FileStamp::operator==(const FileStamp& other) const
{
    if (exists != other.exists)
        return false;
    if (!exists)
        return true;
    return device == other.device && inode == other.inode && size == other.size
        && sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

bool FileStamp::mayHideChange(const timespec& now) const
{
    return modified.tv_sec + 2 >= now.tv_sec || changed.tv_sec + 2 >= now.tv_sec;
}

} // namespace vt
