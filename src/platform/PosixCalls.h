#pragma once
// The few POSIX file calls that logic files make themselves (opening, locking and flushing
// their own files). On POSIX they are the system's; on Windows platform/win32/PosixCalls.h
// gives them over the C runtime and the Win32 API.

#ifdef _WIN32
#include "platform/win32/PosixCalls.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
