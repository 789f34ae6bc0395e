/*
 * Reads a process tree's memory from /proc at intervals on a background thread. Each sample()
 * walks the tree from the root, updates a peak per process and keeps the largest sum seen. stop()
 * ends the thread, takes a last reading on the caller's thread and adds up the figures. The mutex
 * guards the stop flag and the collected numbers.
 */
#include "bench/startup/TreeSampler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;

// The children of every thread of `pid`.
std::vector<pid_t> childrenOf(pid_t pid) {
  // A process that has already gone gives an empty list.
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", error)) {
    std::ifstream in(task.path() / "children");
    for (pid_t child; in >> child;) children.push_back(child);
  }
  return children;
}

std::string nameOf(pid_t pid) {
  std::ifstream in(fs::path("/proc") / std::to_string(pid) / "comm");
  std::string name;
  std::getline(in, name);
  return name;
}

struct Resident {
  long peakKiB = 0;
  long nowKiB = 0;
};

Resident residentOf(pid_t pid) {
  Resident r;
  std::ifstream in(fs::path("/proc") / std::to_string(pid) / "status");
  for (std::string line; std::getline(in, line);) {
    // stol skips the blanks after the colon and stops before the "kB".
    if (line.starts_with("VmHWM:")) r.peakKiB = std::stol(line.substr(6));
    if (line.starts_with("VmRSS:")) r.nowKiB = std::stol(line.substr(6));
  }
  return r;
}

}  // namespace

// The thread starts inside the initialiser list, so thread_ must stay the last member: the others
// have to exist before sample() uses them.
TreeSampler::TreeSampler(pid_t root, std::chrono::milliseconds interval)
    : root_(root), interval_(interval), thread_([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
          // sample() takes the same mutex, which is not recursive, so holding it here would
          // deadlock.
          lock.unlock();
          sample();
          lock.lock();
          stopped_.wait_for(lock, interval_, [this] { return stopping_; });
        }
      }) {}

TreeSampler::~TreeSampler() {
  // After an earlier stop() the thread is no longer joinable, and a second join would throw.
  if (thread_.joinable()) stop();
}

TreeSampler::Figures TreeSampler::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  thread_.join();
  sample();
  Figures figures;
  figures.processes = static_cast<int>(peaks_.size());
  for (const auto& [pid, peak] : peaks_) figures.sumOfPeaksKiB += peak;
  figures.peakOfSumKiB = peakOfSum_;
  return figures;
}

void TreeSampler::sample() {
  // A child under its parent's name has not started its own program yet: its pages are still the parent's.
  std::vector<pid_t> tree = {root_};
  std::vector<pid_t> counted = {root_};
  // `tree` grows during the walk, hence the index, as push_back can invalidate iterators. Children
  // left out of `counted` are still searched for descendants.
  for (size_t i = 0; i < tree.size(); ++i) {
    const std::string parent = nameOf(tree[i]);
    for (pid_t child : childrenOf(tree[i])) {
      tree.push_back(child);
      if (nameOf(child) != parent) counted.push_back(child);
    }
  }
  long sum = 0;
  std::lock_guard lock(mutex_);
  for (pid_t pid : counted) {
    const auto resident = residentOf(pid);
    // A process gone (or a zombie) reads as nothing, which must not hide what it had.
    if (resident.peakKiB == 0) continue;
    auto& peak = peaks_[pid];
    // Processes reading 100 then 0 and 0 then 80 add up to 180 in the sum of peaks, while the
    // largest sum at one reading is 100.
    peak = std::max(peak, resident.peakKiB);
    sum += resident.nowKiB;
  }
  peakOfSum_ = std::max(peakOfSum_, sum);
}

}  // namespace bench
