// The association keys under the real HKEY_CLASSES_ROOT (Wine's, in the test run's prefix).
#include "platform/win32/RegistryAssociation.h"
#include "platform/win32/WinRegistry.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr auto HKCR = RegRoot::ClassesRoot;

class RegistryAssociationTest : public ::testing::Test {
protected:
    WinRegistry reg;
    // A path with blanks, as Program Files has.
    RegistryAssociation association{reg, "C:\\Program Files\\Veltrano\\veltrano.exe"};
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    void clean()
    {
        reg.deleteKey(HKCR, ".asm");
        reg.deleteKey(HKCR, "Veltrano.Asm");
    }
};

TEST_F(RegistryAssociationTest, SetWritesTheThreeKeysWithThePathUnquotedBeforeTheQuotedFile)
{
    EXPECT_FALSE(association.Check("asm"));
    EXPECT_EQ(association.Set("asm"), "");
    EXPECT_TRUE(association.Check("asm"));
    EXPECT_EQ(reg.readText(HKCR, ".asm", ""), "Veltrano.Asm");
    EXPECT_EQ(reg.readText(HKCR, "Veltrano.Asm\\DefaultIcon", ""), "C:\\Program Files\\Veltrano\\veltrano.exe,1");
    EXPECT_EQ(reg.readText(HKCR, "Veltrano.Asm\\Shell\\Open\\Command", ""),
              "C:\\Program Files\\Veltrano\\veltrano.exe \"%1\"");
    // A moved program brings the keys up to date.
    RegistryAssociation moved(reg, "D:\\Tools\\veltrano.exe");
    EXPECT_EQ(moved.Set("asm"), "");
    EXPECT_EQ(reg.readText(HKCR, "Veltrano.Asm\\Shell\\Open\\Command", ""), "D:\\Tools\\veltrano.exe \"%1\"");
}

TEST_F(RegistryAssociationTest, CheckLooksOnlyAtTheTwoKeys)
{
    reg.createKey(HKCR, ".asm");
    reg.writeText(HKCR, ".asm", "", "Other.Asm");
    EXPECT_FALSE(association.Check("asm"));  // no ProgID key
    reg.createKey(HKCR, "Veltrano.Asm");
    EXPECT_TRUE(association.Check("asm"));  // the extension names another ProgID: still true
}

TEST_F(RegistryAssociationTest, RemoveTakesOnlyTheProgramsOwnRegistration)
{
    ASSERT_EQ(association.Set("asm"), "");
    EXPECT_EQ(association.Remove("asm"), "");
    EXPECT_FALSE(reg.keyExists(HKCR, ".asm"));
    EXPECT_FALSE(reg.keyExists(HKCR, "Veltrano.Asm"));

    // Another program's extension key stays, whatever it holds.
    reg.createKey(HKCR, ".asm");
    reg.writeText(HKCR, ".asm", "", "Other.Asm");
    ASSERT_EQ(association.Remove("asm"), "");
    EXPECT_EQ(reg.readText(HKCR, ".asm", ""), "Other.Asm");
    reg.deleteKey(HKCR, ".asm");
    reg.createKey(HKCR, ".asm");  // no default value at all
    ASSERT_EQ(association.Remove("asm"), "");
    EXPECT_TRUE(reg.keyExists(HKCR, ".asm"));

    // Ours, with another program's entries beside it: only the default value goes.
    ASSERT_EQ(association.Set("asm"), "");
    reg.createKey(HKCR, ".asm\\OpenWithProgids");
    reg.writeText(HKCR, ".asm", "Content Type", "text/plain");
    ASSERT_EQ(association.Remove("asm"), "");
    EXPECT_FALSE(reg.valueExists(HKCR, ".asm", ""));
    EXPECT_EQ(reg.readText(HKCR, ".asm", "Content Type"), "text/plain");
    EXPECT_TRUE(reg.keyExists(HKCR, ".asm\\OpenWithProgids"));
}

TEST(RunningExecutable, IsTheTestProgramItself)
{
    const std::string exe = RunningExecutable();
    EXPECT_NE(exe.find("test_shell.exe"), std::string::npos) << exe;
    EXPECT_EQ(exe[1], ':');
}

} // namespace
} // namespace vt
