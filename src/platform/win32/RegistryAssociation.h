#pragma once
// The file association as Windows keeps it: under HKEY_CLASSES_ROOT the extension's key
// ".asm" names the program's ProgID "Veltrano.Asm", whose keys give the document icon
// (DefaultIcon: the executable's second icon) and the open command (Shell\Open\Command:
// the executable and the file in quotes).

#include "platform/FileAssociation.h"
#include "platform/Registry.h"

#include <string>

namespace vt {

class RegistryAssociation : public FileAssociation {
public:
    // executable: the full path of the running program, as the system reports it.
    RegistryAssociation(Registry& registry, std::string executable)
        : registry_(registry), executable_(std::move(executable))
    {
    }

    static constexpr const char* kProgId = "Veltrano.Asm";

    bool Check(const std::string& extension) override;
    std::string Set(const std::string& extension) override;
    std::string Remove(const std::string& extension) override;

private:
    Registry& registry_;
    std::string executable_;
};

// The running executable's full path (GetModuleFileNameW).
std::string RunningExecutable();

} // namespace vt
