#pragma once
// For the length of a build the document's file waits beside itself as "name~" (see
// BuildSequence). So that neither a second running copy nor the end of the program in the
// middle of a build can lose it, each build keeps a record in "Builds/" of the program
// folder while it runs:
//
//   - the record is named after the file (a hash of its full name, the folder's links
//     resolved), and the build holds an advisory lock (flock) on it from before the file is
//     moved aside until after it is back. A second copy of the program that builds the same
//     file finds the lock taken and leaves the file alone;
//   - before the file is moved aside the record notes its device and inode and its name, and
//     reaches the disk. When the program ends mid-build (killed, power lost) the kernel
//     drops the lock, and the next start finds the record unlocked: "name~" still being that
//     very file means it is the content from before the build, and it takes its name back.
//     A "name~" that is some other file (an editor's backup) is never touched.
//
// The record is removed when the build ends. Nothing here reaches the user interface: the
// caller shows the messages.

#include "localisation/MessageTexts.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace vt {

class BuildRecord {
public:
    enum class Begin {
        Held,        // the lock is ours; note() the file before moving it aside
        Busy,        // another running copy builds this file
        Unavailable  // no record could be made (the program folder cannot be written): the
                     // build goes on unguarded, as it would without records
    };

    BuildRecord() = default;
    BuildRecord(const BuildRecord&) = delete;
    BuildRecord& operator=(const BuildRecord&) = delete;
    // Removes the record and drops the lock.
    ~BuildRecord();

    // Takes the lock for building file. A record left by a build that did not finish is
    // dealt with first, as at start-up; notice then receives what the user should be told
    // (empty otherwise).
    Begin begin(const std::string& programFolder, const std::string& file, const MessageTexts& texts,
                std::string& notice);

    // Notes that the file with status moved (taken with lstat) is about to be moved aside, and
    // flushes the record to the disk. 0 or the errno of the failure; after a failure the
    // build is only unguarded against a crash.
    int note(const struct stat& moved);

private:
    std::string path_;
    std::string file_;
    int fd_ = -1;
    bool created_ = false;  // the record's name still has to reach the disk
};

// The records in programFolder's "Builds/" of builds that did not finish and that no running
// copy holds: each file left as "name~" takes its name back. Returns one message for each
// file put back or, when that failed, naming where its content is. For the start of the
// program, before any document is opened.
std::vector<std::string> RecoverInterruptedBuilds(const std::string& programFolder, const MessageTexts& texts);

} // namespace vt
