#include "platform/PosixSpawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace vt {

PosixSpawn::PosixSpawn()
{
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
}

PosixSpawn::~PosixSpawn()
{
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
}

void PosixSpawn::ownSession()
{
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
}

bool PosixSpawn::start(const std::vector<std::string>& argv, char* const* envp, bool searchPath, pid_t& pid,
                       std::string& error)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int failed = searchPath ? ::posix_spawnp(&pid, args[0], &actions_, &attributes_, args.data(), envp)
                                  : ::posix_spawn(&pid, args[0], &actions_, &attributes_, args.data(), envp);
    if (failed != 0) {
        error = std::strerror(failed);
        return false;
    }
    return true;
}

int PidfdOpen(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace vt
