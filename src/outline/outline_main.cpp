// veltrano-outline: the object tree's scan of assembler sources, for scripts and other editors.

#include "outline/OutlineCommand.h"
#include "platform/FileBytes.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    vt::OutlineFiles files;
    files.read = [&files](const std::string& path, std::string& bytes) {
        return vt::ReadUserFile(path, bytes, files.limit);
    };
    const int status = vt::RunOutline(args, files, std::cout, std::cerr);
    std::cout.flush();
    // A closed or full standard output is a failure, not a short listing.
    if (!std::cout) {
        std::cerr << "veltrano-outline: cannot write the listing\n";
        return 2;
    }
    return status;
}
