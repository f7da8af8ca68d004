#pragma once
// The program's name as the caption of its windows and message boxes.

namespace vt {

inline constexpr const char* kAppCaption = "Veltrano";

} // namespace vt
