#include "ui/HelpTopics.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <vector>

using namespace vt;

namespace {

// Every help context the program opens, 23 (Find, Replace, Go to Line) among them.
const std::vector<int> kContexts{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 22, 23, 24};

struct RecordingViewer : HelpViewer {
    std::vector<std::string> shown;
    void showPage(const std::string& path) override { shown.push_back(path); }
};

TEST(HelpTest, EveryContextHasItsOwnPage)
{
    std::vector<std::string> pages;
    for (int context : kContexts) {
        const std::string page = HelpPage(context);
        EXPECT_NE(page, kHelpContents) << context;
        for (const auto& seen : pages)
            EXPECT_NE(seen, page) << context;
        pages.push_back(page);
    }
    EXPECT_EQ(HelpPage(1234), kHelpContents);
}

TEST(HelpTest, MissingHelpIsSilentAndAPresentOneShowsTheContextPage)
{
    test::TempFolder temp;
    const std::string folder = temp.path().string() + "/";
    RecordingViewer viewer;
    EXPECT_FALSE(ShowHelp(folder, 7, viewer));
    EXPECT_TRUE(viewer.shown.empty());

    test::writeBytes(folder + "help/index.html", "<html></html>");
    test::writeBytes(folder + "help/main-window.html", "<html></html>");
    EXPECT_TRUE(ShowHelp(folder, 7, viewer));
    // A context whose page is missing falls back to the contents.
    EXPECT_TRUE(ShowHelp(folder, 19, viewer));
    // Context 7 finds its own page; context 19 has none in this folder and gets index.html.
    EXPECT_EQ(viewer.shown, (std::vector<std::string>{folder + "help/main-window.html", folder + "help/index.html"}));
}

TEST(HelpTest, ShippedHelpHasEveryPage)
{
    // The pages in the source tree's help folder, as make lays them out beside the program.
    const std::string folder = std::string(VELTRANO_SOURCE_DIR) + "/";
    RecordingViewer viewer;
    for (int context : kContexts) {
        ASSERT_TRUE(ShowHelp(folder, context, viewer));
        EXPECT_EQ(viewer.shown.back(), folder + "help/" + HelpPage(context)) << context;
    }
}

TEST(HelpTest, ShippedPageTitlesLeaveTheProgramsNameToTheWindow)
{
    // The help window adds " - Veltrano Help" to a page's title; the Russian pages in help/ru too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VELTRANO_SOURCE_DIR) + "/help")) {
        if (entry.path().extension() != ".html")
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto open = text.find("<title>");
        ASSERT_NE(open, std::string::npos) << entry.path();
        // The 7 is the length of "<title>". With "<title>Help</title>" at position 0 the closing
        // tag is at 11, and 11 - 0 - 7 leaves the 4 characters of "Help".
        const std::string title = text.substr(open + 7, text.find("</title>") - open - 7);
        EXPECT_FALSE(title.empty()) << entry.path();
        EXPECT_EQ(title.find("Veltrano"), std::string::npos) << entry.path() << ": " << title;
    }
}

TEST(HelpTest, RussianHelpHasEveryPageAndTheLinksOfBothResolve)
{
    namespace fs = std::filesystem;
    const fs::path help = fs::path(VELTRANO_SOURCE_DIR) / "help";
    const fs::path ru = help / "ru";
    const auto textOf = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const auto& entry : fs::directory_iterator(help)) {
        if (entry.path().extension() != ".html")
            continue;
        EXPECT_TRUE(fs::is_regular_file(ru / entry.path().filename())) << entry.path().filename();
    }

    // Every relative href and src of an English and of a Russian page names an existing file
    // of its own language, and an anchor in it.
    const std::regex reference(R"re((?:href|src)="([^"]*)")re");
    const std::regex anchor(R"re((?:name|id)="([^"]*)")re");
    for (const fs::path& folder : {help, ru}) {
        int references = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".html")
                continue;
            const std::string text = textOf(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
                const std::string link = (*it)[1];
                if (link.find(':') != std::string::npos)
                    continue;  // mailto:, http: and the like leave the help
                ++references;
                const auto hash = link.find('#');
                const fs::path target = hash == 0 ? entry.path() : folder / link.substr(0, hash);
                ASSERT_TRUE(fs::is_regular_file(target)) << entry.path() << ": " << link;
                if (hash == std::string::npos)
                    continue;
                const std::string targetText = textOf(target);
                std::set<std::string> anchors;
                for (std::sregex_iterator a(targetText.begin(), targetText.end(), anchor), aend; a != aend; ++a)
                    anchors.insert((*a)[1]);
                EXPECT_TRUE(anchors.count(link.substr(hash + 1))) << entry.path() << ": " << link;
            }
        }
        EXPECT_GT(references, 0) << folder;
    }
}

} // namespace
