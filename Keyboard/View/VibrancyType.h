#pragma once

// The look a key view was made for; kept, not drawn.

#include <cstddef>
#include <functional>

namespace nuvaro {

enum class VibrancyType { LightSpecial, DarkSpecial, DarkRegular };

}  // namespace nuvaro

// The case's position.
template <>
struct std::hash<nuvaro::VibrancyType> {
    std::size_t operator()(nuvaro::VibrancyType value) const noexcept {
        return static_cast<std::size_t>(value);
    }
};
