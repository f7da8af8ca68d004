#pragma once
// Sets or unsets one environment variable for the life of the object and restores it after.

#include <cstdlib>
#include <optional>
#include <string>

namespace vt::test {

#ifdef _WIN32
// The C runtime's own: an empty value removes the variable.
inline int setenv(const char* name, const char* value, int) { return ::_putenv_s(name, value); }
inline int unsetenv(const char* name) { return ::_putenv_s(name, ""); }
#else
using ::setenv;
using ::unsetenv;
#endif

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
    {
        if (const char* old = std::getenv(name_.c_str()))
            old_ = old;
        if (value)
            test::setenv(name_.c_str(), value->c_str(), 1);
        else
            test::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        if (old_)
            test::setenv(name_.c_str(), old_->c_str(), 1);
        else
            test::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace vt::test
