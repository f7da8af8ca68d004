#pragma once
// A registry that passes everything to another one but fails the Nth write (text or number)
// and, when asked, the end of the outermost update. It also counts the updates, so a test
// can see that a sequence was written as one update.

#include "platform/Registry.h"

namespace vt::test {

class FailingRegistry : public Registry {
public:
    explicit FailingRegistry(Registry& inner) : inner_(inner) {}

    int failOnWrite = 0;  // 1 fails the first write; 0 never fails
    bool failOnEndUpdate = false;
    int writes = 0;
    int updateDepth = 0;
    int outermostEnds = 0;
    bool wroteOutsideUpdate = false;

    bool keyExists(RegRoot r, const std::string& p) const override { return inner_.keyExists(r, p); }
    void createKey(RegRoot r, const std::string& p) override { inner_.createKey(r, p); }
    void deleteKey(RegRoot r, const std::string& p) override { inner_.deleteKey(r, p); }
    std::vector<std::string> subKeys(RegRoot r, const std::string& p) const override { return inner_.subKeys(r, p); }
    std::vector<std::string> valueNames(RegRoot r, const std::string& p) const override
    {
        return inner_.valueNames(r, p);
    }
    bool valueExists(RegRoot r, const std::string& p, const std::string& n) const override
    {
        return inner_.valueExists(r, p, n);
    }
    RegType valueType(RegRoot r, const std::string& p, const std::string& n) const override
    {
        return inner_.valueType(r, p, n);
    }
    std::string readText(RegRoot r, const std::string& p, const std::string& n) const override
    {
        return inner_.readText(r, p, n);
    }
    std::uint32_t readDword(RegRoot r, const std::string& p, const std::string& n) const override
    {
        return inner_.readDword(r, p, n);
    }
    void writeText(RegRoot r, const std::string& p, const std::string& n, const std::string& v) override
    {
        countWrite();
        inner_.writeText(r, p, n, v);
    }
    void writeDword(RegRoot r, const std::string& p, const std::string& n, std::uint32_t v) override
    {
        countWrite();
        inner_.writeDword(r, p, n, v);
    }
    void deleteValue(RegRoot r, const std::string& p, const std::string& n) override { inner_.deleteValue(r, p, n); }
    void beginUpdate() override { ++updateDepth; }
    void endUpdate() override
    {
        if (--updateDepth == 0) {
            ++outermostEnds;
            if (failOnEndUpdate)
                throw RegistryError("The store cannot be written.");
        }
    }

private:
    void countWrite()
    {
        if (updateDepth == 0)
            wroteOutsideUpdate = true;
        if (++writes == failOnWrite)
            throw RegistryError("Write number " + std::to_string(writes) + " failed.");
    }

    Registry& inner_;
};

} // namespace vt::test
