/*
 * Keeps its own copy of the command line and builds Qt's null-terminated argv of one name.
 */
#include "app/ProgramArguments.h"

namespace vt {

ProgramArguments::ProgramArguments(int argc, char** argv)
    : name_(argc > 0 && argv[0] ? argv[0] : "veltrano")
{
    for (int i = 1; i < argc; ++i)
        arguments_.emplace_back(argv[i] ? argv[i] : "");
    qtArgv_ = {name_.data(), nullptr};
}

} // namespace vt
