#include "platform/FileStamp.h"

namespace vt {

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

bool FileStamp::mayHideChange() const
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return mayHideChange(now);
}

} // namespace vt
