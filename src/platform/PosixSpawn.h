#pragma once
// posix_spawn for the POSIX backends whose children run in a session of their own (the
// debugger's child, Run in Window's program): the file actions and attributes, freed with
// the object, and the start.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace vt {

class PosixSpawn {
public:
    PosixSpawn();
    ~PosixSpawn();
    PosixSpawn(const PosixSpawn&) = delete;
    PosixSpawn& operator=(const PosixSpawn&) = delete;

    // Where the caller adds the child's descriptors and folder.
    posix_spawn_file_actions_t* actions() { return &actions_; }
    // A session of its own: Stop ends it with everything it started, and the user's
    // terminal's signals never reach it; no signal blocked, every one at its default.
    void ownSession();
    // Starts argv (argv[0] a path, or a name looked up on PATH with searchPath) with the
    // environment envp. False with the system's text in error.
    bool start(const std::vector<std::string>& argv, char* const* envp, bool searchPath, pid_t& pid,
               std::string& error);

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// A descriptor that becomes readable when the process pid ends (pidfd_open), so that a
// wait can sleep on it; -1 (errno ENOSYS) where the system has none.
int PidfdOpen(pid_t pid);

} // namespace vt
