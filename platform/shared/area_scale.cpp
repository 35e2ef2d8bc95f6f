#include "platform/shared/area_scale.h"

#include <algorithm>

namespace briko {

namespace {

struct Tap {
  int source;
  std::uint32_t weight;
};

// For each output position along one axis, the source positions it covers
// and by how much, in units of 1/`to` of a source pixel (so the weights of
// one output position add up to `from`).
std::vector<std::vector<Tap>> AxisTaps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  for (int out = 0; out < to; ++out) {
    long long low = static_cast<long long>(out) * from;
    long long high = low + from;
    for (long long c = low / to; c * to < high; ++c) {
      long long weight = std::min(high, (c + 1) * to) - std::max(low, c * to);
      if (weight > 0) taps[out].push_back({static_cast<int>(c), static_cast<std::uint32_t>(weight)});
    }
  }
  return taps;
}

}  // namespace

std::vector<std::uint8_t> ScaleByArea(const std::uint8_t* rgb, Size from, Size to) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(to.width) * to.height * 3);
  if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return out;
  const auto columns = AxisTaps(from.width, to.width);
  const auto rows = AxisTaps(from.height, to.height);
  const std::uint64_t total = static_cast<std::uint64_t>(from.width) * from.height;
  std::uint8_t* pixel = out.data();
  for (const std::vector<Tap>& row : rows)
    for (const std::vector<Tap>& column : columns) {
      for (int c = 0; c < 3; ++c) {
        std::uint64_t sum = 0;
        for (const Tap& r : row)
          for (const Tap& k : column)
            sum += std::uint64_t{r.weight} * k.weight *
                   rgb[(static_cast<std::size_t>(r.source) * from.width + k.source) * 3 + c];
        *pixel++ = static_cast<std::uint8_t>((sum + total / 2) / total);
      }
    }
  return out;
}

}  // namespace briko
