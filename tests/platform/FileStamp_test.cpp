#include "platform/FileStamp.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vt {
namespace {

FileStamp stampOf(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return FileStamp::of(st);
}

TEST(FileStamp, TellsVersionsOfAFileApart)
{
    test::TempFolder temp;
    const std::string path = temp / "registry.reg";
    EXPECT_EQ(stampOf(path), FileStamp{});  // missing

    test::writeBytes(path, "one");
    const FileStamp first = stampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_FALSE(first == FileStamp{});
    EXPECT_EQ(stampOf(path), first);

    // Rewritten in place with another size; then replaced by a rename (another inode), with
    // the same size and, within one tick of the file clock, maybe the same times.
    test::writeBytes(path, "three");
    const FileStamp rewritten = stampOf(path);
    EXPECT_FALSE(rewritten == first);
    test::writeBytes(path + ".new", "THREE");
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
    EXPECT_FALSE(stampOf(path) == rewritten);
}

TEST(FileStamp, ARecentChangeMayHideBehindTheStamp)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.modified.tv_sec = 1000;
    stamp.changed.tv_sec = 1000;
    const struct {
        time_t now;
        bool mayHide;
    } rows[] = {{1000, true}, {1002, true}, {1003, false}, {5000, false}};
    for (const auto& row : rows)
        EXPECT_EQ(stamp.mayHideChange(timespec{row.now, 0}), row.mayHide) << row.now;
    stamp.changed.tv_sec = 4999;  // a change of mode or links counts as well
    EXPECT_TRUE(stamp.mayHideChange(timespec{5000, 0}));
}

} // namespace
} // namespace vt
