#pragma once
// Tasks shared among threads: each takes the next task not yet taken, so a
// long one holds up no others.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace briko::workbench {

// How many threads RunTasks uses for `count` tasks and `jobs` jobs.
inline int Workers(std::size_t count, int jobs) {
  return static_cast<int>(std::clamp<std::size_t>(count, 1, static_cast<std::size_t>(std::max(1, jobs))));
}

// Runs task(i, worker) for every i from 0 to count - 1 on Workers(count,
// jobs) threads, the calling one among them (worker 0); returns when all
// are done.
template <typename Task>
void RunTasks(std::size_t count, int jobs, const Task& task) {
  std::atomic<std::size_t> next{0};
  const auto work = [&](int worker) {
    for (std::size_t i = next++; i < count; i = next++) task(i, worker);
  };
  std::vector<std::jthread> threads;
  for (int t = 1; t < Workers(count, jobs); ++t) threads.emplace_back(work, t);
  work(0);
}

}  // namespace briko::workbench
