/*
 * Checks on real /dev/null descriptors, through fcntl, when the owning object closes one and when
 * it hands it over by release or move.
 */
#include "platform/FileDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace vt {
namespace {

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int openNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(FileDescriptor, ClosesWhatItHoldsOnceAndNothingItGaveAway)
{
    int a = -1;
    {
        FileDescriptor fd(openNull());
        a = fd.get();
        ASSERT_TRUE(fd.valid());
    }
    // The system hands out freed descriptor numbers again, so this check has to come before the
    // next open.
    EXPECT_FALSE(isOpen(a));

    FileDescriptor kept(openNull());
    const int released = kept.release();
    EXPECT_FALSE(kept.valid());
    // After release the object holds nothing, so this reset must leave the released descriptor
    // open.
    kept.reset();
    EXPECT_TRUE(isOpen(released));
    ::close(released);

    // Moved: the new owner closes it, the old one no longer does.
    FileDescriptor first(openNull());
    const int moved = first.get();
    FileDescriptor second(openNull());
    const int replaced = second.get();
    second = std::move(first);
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.get(), moved);
    EXPECT_FALSE(isOpen(replaced));
    EXPECT_TRUE(isOpen(moved));
    second.reset();
    EXPECT_FALSE(isOpen(moved));

    FileDescriptor none;  // -1: nothing to close
    EXPECT_FALSE(none.valid());
}

} // namespace
} // namespace vt
