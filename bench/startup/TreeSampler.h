#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace bench {

// Follows a process and its descendants while they run, reading every one's resident memory from /proc each
// `interval`, on a thread of its own until stop().
class TreeSampler {
 public:
  struct Figures {
    // How many processes were seen.
    int processes = 0;
    // The sum of every one's own peak resident memory (VmHWM) as last read: peaks that need not coincide,
    // and pages shared between processes count in each.
    long sumOfPeaksKiB = 0;
    // The largest sum of their resident memory (VmRSS) at one reading.
    long peakOfSumKiB = 0;
  };

  TreeSampler(pid_t root, std::chrono::milliseconds interval);
  ~TreeSampler();
  TreeSampler(const TreeSampler&) = delete;
  TreeSampler& operator=(const TreeSampler&) = delete;

  // Ends the readings, after one last one, and gives what they found.
  Figures stop();

 private:
  void sample();

  const pid_t root_;
  const std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<pid_t, long> peaks_;
  long peakOfSum_ = 0;
  std::thread thread_;
};

}  // namespace bench
