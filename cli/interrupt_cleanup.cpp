#include "cli/interrupt_cleanup.h"

#include <signal.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace pertrak::cli {
namespace {

// The signals that end the program by default and that a user or the
// system sends to stop it; each removes the temporaries first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

struct Pending {
  std::mutex mutex;
  std::set<std::string> files;
};

Pending& PendingFiles() {
  static Pending pending;
  return pending;
}

void WaitForInterrupt(sigset_t signals) {
  int signal_number = 0;
  if (::sigwait(&signals, &signal_number) != 0) return;
  {
    // Holding the lock keeps a writer from adding a file meanwhile; the
    // program ends before it is let go.
    Pending& pending = PendingFiles();
    pending.mutex.lock();
    for (const std::string& file : pending.files) std::remove(file.c_str());
  }
  ::signal(signal_number, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
  ::raise(signal_number);
}

}  // namespace

const TemporaryFileWatch* CleanUpOnInterrupt() {
  // A write into a closed pipe or past the file size limit fails with
  // EPIPE or EFBIG and is reported, instead of ending the program.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  static const TemporaryFileWatch watch{
      [](const std::function<std::string()>& create) {
        Pending& pending = PendingFiles();
        std::lock_guard<std::mutex> lock(pending.mutex);
        std::string file = create();
        if (!file.empty()) pending.files.insert(file);
        return file;
      },
      [](const std::string& file) {
        Pending& pending = PendingFiles();
        std::lock_guard<std::mutex> lock(pending.mutex);
        pending.files.erase(file);
      }};
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal_number : kEndingSignals) sigaddset(&signals, signal_number);
  if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) == 0) {
    std::thread(WaitForInterrupt, signals).detach();
  }
  return &watch;
}

}  // namespace pertrak::cli
