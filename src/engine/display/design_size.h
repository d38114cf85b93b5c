#pragma once
// The design space: every position in the content and in the code is given in these units,
// stretched over the screen whatever its size. It is also the size of a screen by default.

namespace engine {

inline constexpr int kDesignWidth = 1280;
inline constexpr int kDesignHeight = 800;

}  // namespace engine
