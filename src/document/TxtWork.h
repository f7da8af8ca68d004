#pragma once

namespace vt {

// The receiver of the whole-text operations (encoding conversion, rolling and unrolling,
// expansion of rolled blocks when writing). It holds no data of its own: everything it
// works on is passed in.
class TxtWork {
};

} // namespace vt
