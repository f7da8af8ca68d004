// The program as the kill tests start it: the real main window on the real settings file and
// program folder, offscreen, with a prompter that answers every box as its default button
// does. It starts as the program starts (interrupted builds put back first, each message
// written to standard output as "message: ..."), sets up one command, times it (in a copy) and
// writes "ready <microseconds the copy took>":
//
//   kill_target save     <folder> <file> <a> <b>   the editor holds a's or b's bytes in turn; Save
//   kill_target build    <folder> <file> <text>    the editor holds text's bytes (unsaved); Build
//   kill_target settings <folder>                  the window stores its settings, and a counter
//
// <folder> is the program folder, with registry.reg, the settings file, in it. Then it reads
// lines from standard input:
//
//   kill <microseconds>   a copy of the running program (fork) repeats the command until,
//                         that long after it began, it gets SIGKILL; answers "killed"
//   run                   the program itself runs the command once, to its end; answers "done"
//   recover               what a start does first: interrupted builds are put back; answers
//                         with the messages and "done"
//
// Starting the window takes a second or more, a copy a few milliseconds: so the moment of each
// kill can fall anywhere in the command, hundreds of times, in a minute or two.

#include "app/QtDesktop.h"
#include "app/QtMainBuild.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"
#include "platform/FileRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "toolchain/BuildRecord.h"

#include <QApplication>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int usage()
{
    std::fputs("usage: kill_target save|build|settings <folder> [<file> ...]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return usage();
    const std::string& scenario = args[0];
    const std::string folder = args[1] + "/";

    std::vector<std::string> reports;
    vt::FileRegistry registry(folder + "registry.reg", [&](const std::string& m) { reports.push_back(m); });
    for (const std::string& message : reports)
        std::printf("message: %s\n", message.c_str());
    for (const std::string& message : vt::RecoverInterruptedBuilds(folder, vt::MessageTexts{}))
        std::printf("message: %s\n", message.c_str());

    vt::test::ScriptedPrompter prompter;
    std::vector<std::string> windowArgs;
    if (scenario != "settings" && args.size() > 2)
        windowArgs.push_back(args[2]);
    vt::QtDesktop desktop;
    vt::TfrmMain window(desktop.context(registry, prompter, folder, windowArgs));

    std::function<void()> command;
    std::function<void()> nextCopy = [] {};  // what changes from one copy to the next
    if (scenario == "save" && args.size() == 5) {
        auto texts = std::make_shared<std::array<std::string, 2>>(
            std::array<std::string, 2>{vt::test::readBytes(args[4]), vt::test::readBytes(args[3])});
        auto turn = std::make_shared<unsigned>(0);
        // Each copy begins with the other text than the one before, so that its first save
        // changes the file also on a machine too busy for a second.
        nextCopy = [turn] { ++*turn; };
        command = [&window, texts, turn] {
            window.editor()->replaceDocument((*texts)[(*turn)++ % 2]);
            window.editor()->setDocumentModified(true);
            window.document().File_Save();
        };
    } else if (scenario == "build" && args.size() == 4) {
        window.editor()->replaceDocument(vt::test::readBytes(args[3]));
        window.editor()->setDocumentModified(true);
        command = [&window] { window.mainBuild().build(); };
    } else if (scenario == "settings") {
        registry.createKey(vt::RegRoot::CurrentUser, "Software\\KillTest");
        auto counter = std::make_shared<unsigned>(0);
        command = [&window, &registry, counter] {
            window.session().saveSettings();
            registry.writeDword(vt::RegRoot::CurrentUser, "Software\\KillTest", "Counter", ++*counter);
        };
    } else {
        return usage();
    }

    // How long a copy takes to run the command once: the tests kill within two such times,
    // so that every phase of a command is hit and no round waits longer than that.
    const auto began = std::chrono::steady_clock::now();
    if (const pid_t copy = ::fork(); copy == 0) {
        command();
        ::_exit(0);
    } else {
        ::waitpid(copy, nullptr, 0);
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::printf("ready %lld\n", static_cast<long long>(took.count()));
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("kill ", 0) == 0) {
            nextCopy();
            const pid_t copy = ::fork();
            if (copy == 0) {
                for (;;)
                    command();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(std::stol(line.substr(5))));
            ::kill(copy, SIGKILL);
            int status = 0;
            ::waitpid(copy, &status, 0);
            std::puts(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? "killed" : "ended");
        } else if (line == "run") {
            command();
            std::puts("done");
        } else if (line == "recover") {
            for (const std::string& message : vt::RecoverInterruptedBuilds(folder, vt::MessageTexts{}))
                std::printf("message: %s\n", message.c_str());
            std::puts("done");
        }
        std::fflush(stdout);
    }
    return 0;
}
