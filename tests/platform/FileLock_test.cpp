/*
 * Checks the lock file from outside by opening it a second time and trying a non-blocking flock,
 * before, during and after the lock is held, including when an exception ends the scope.
 */
#include "platform/FileLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>

namespace vt {
namespace {

// Whether another open file, here in this same process, could take the lock now.
bool freeForOthers(const std::string& path)
{
    // An flock belongs to the open file, not to the process, so this second open competes with a
    // lock held in the same process. If the probe gets the lock, closing it on return gives the
    // lock back.
    const FileDescriptor probe(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!probe.valid())
        throw std::runtime_error("the lock file cannot be opened");
    return ::flock(probe.get(), LOCK_EX | LOCK_NB) == 0;
}

TEST(FileLock, KeepsOthersOutUntilItIsGivenBack)
{
    test::TempFolder temp;
    const std::string path = temp / "store.lock";
    FileLock lock(path);
    EXPECT_FALSE(lock.held());
    ASSERT_EQ(lock.lock(), 0);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(lock.lock(), 0);  // taken again: no second descriptor, no wait for itself
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(freeForOthers(path));

    lock.unlock();
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(freeForOthers(path));
}

TEST(FileLock, UnlockLaterGivesItBackWhenTheScopeIsLeftByAnException)
{
    test::TempFolder temp;
    const std::string path = temp / "store.lock";
    FileLock lock(path);
    try {
        ASSERT_EQ(lock.lock(), 0);
        // Declared after the lock was taken, so unwinding from the throw below runs its destructor
        // while the lock object still exists.
        UnlockLater unlockLater(lock);
        throw std::runtime_error("a failed write");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(freeForOthers(path));
}

TEST(FileLock, AFolderThatIsMissingGivesTheSystemsError)
{
    test::TempFolder temp;
    FileLock lock(temp / "missing/store.lock");
    EXPECT_EQ(lock.lock(), ENOENT);
    EXPECT_FALSE(lock.held());
}

} // namespace
} // namespace vt
