#pragma once
// The command line belongs to the program. Qt would take its own options out of argv
// ("-reverse" turns the window right-to-left, "-style", "-platform" and others change it), so a
// file named like one of them could not be opened and a word meant for the program would
// change the window. QApplication is given the program's name alone; Qt's settings come from
// its environment variables (QT_QPA_PLATFORM, QT_STYLE_OVERRIDE, ...), which work as before.

#include <string>
#include <vector>

namespace vt {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    // What QApplication is given: one argument, the program's name. Both stay valid as long
    // as this object lives, as QApplication needs.
    int& qtArgc() { return qtArgc_; }
    char** qtArgv() { return qtArgv_.data(); }

    // The arguments after the program's name, every one as it was given.
    const std::vector<std::string>& arguments() const { return arguments_; }

private:
    std::string name_;
    std::vector<std::string> arguments_;
    int qtArgc_ = 1;
    std::vector<char*> qtArgv_;
};

} // namespace vt
