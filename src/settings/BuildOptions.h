#pragma once

namespace vt {

struct BuildOptions {
    bool deleteLogs = true;  // remove asm.log and link.log after a build
    int hideWindow = 0;      // 1 runs the user's program without a console window
};

} // namespace vt
