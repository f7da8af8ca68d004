#pragma once
// A file association that records the calls made to it.

#include "platform/FileAssociation.h"

#include <string>
#include <vector>

namespace vt::test {

// Records the calls; Set and Remove answer failure (empty: done).
class RecordingAssociation : public FileAssociation {
public:
    bool associated = false;
    std::string failure;
    std::vector<std::string> calls;

    bool Check(const std::string& extension) override
    {
        calls.push_back("Check " + extension);
        return associated;
    }
    std::string Set(const std::string& extension) override
    {
        calls.push_back("Set " + extension);
        associated = associated || failure.empty();
        return failure;
    }
    std::string Remove(const std::string& extension) override
    {
        calls.push_back("Remove " + extension);
        associated = associated && !failure.empty();
        return failure;
    }
};

} // namespace vt::test
