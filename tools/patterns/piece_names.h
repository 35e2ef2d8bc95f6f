#pragma once
// How "briko-patterns show" names each orientation: the piece, then how it
// lies, as a reader of its picture would say it.
#include <array>

#include "board/catalogue.h"

namespace briko::workbench {

constexpr std::array<const char*, OrientationCount> OrientationNames = {
    "the long bar, lying",
    "the long bar, upright",
    "the L, upright, foot to the right",
    "the L, lying, hook up on the right",
    "the L, upside down, hook to the left",
    "the L, lying, hook down on the left",
    "the mirrored L, upright, foot to the left",
    "the mirrored L, lying, hook down on the right",
    "the mirrored L, upside down, hook to the right",
    "the mirrored L, lying, hook up on the left",
    "the skew, lying",
    "the skew, upright",
    "the mirrored skew, lying",
    "the mirrored skew, upright",
    "the T, point up",
    "the T, point to the right",
    "the T, point down",
    "the T, point to the left",
    "the square",
};

constexpr const char* OrientationName(Orientation o) { return OrientationNames[o - 1]; }

}  // namespace briko::workbench
