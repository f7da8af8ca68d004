/*
 * Copies the identifying fields of a stat result into a stamp, compares two stamps field by field,
 * and tells whether a stamp is too recent to rely on.
 */
#include "platform/FileStamp.h"

namespace vt {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

FileStamp FileStamp::of(const struct stat& st)
{
    FileStamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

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
    // Whole seconds are compared: with now at 100, a time of 98 or later is recent and 97 is not.
    // A time in the future also counts as recent.
    return modified.tv_sec + 2 >= now.tv_sec || changed.tv_sec + 2 >= now.tv_sec;
}

bool FileStamp::mayHideChange() const
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return mayHideChange(now);
}

} // namespace vt
