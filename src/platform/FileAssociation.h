#pragma once
// The desktop's record of which program opens files of a type: Check, Set and Remove for one
// file extension ("asm"). The program is always the one that is running.

#include <string>

namespace vt {

class FileAssociation {
public:
    virtual ~FileAssociation() = default;

    // Whether the program's own registration for the extension is in place. It does not look
    // at the program path it names, so it stays true after the program has moved; Set brings
    // that path up to date.
    virtual bool Check(const std::string& extension) = 0;

    // Registers the running program as the one that opens files with the extension. Returns
    // an empty text when done, else why not, in words for a message; what the user had
    // before is then as it was.
    virtual std::string Set(const std::string& extension) = 0;

    // Takes out the program's own registration for the extension and nothing else: another
    // program's claim on the extension stays. Returns as Set does.
    virtual std::string Remove(const std::string& extension) = 0;
};

} // namespace vt
