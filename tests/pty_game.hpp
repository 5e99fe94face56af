#pragma once

// Plays the real binary on a pseudo-terminal, as a player at a terminal would.

#include <fcntl.h>
#include <poll.h>
#if __has_include(<pty.h>)
#include <pty.h>  // Linux
#else
#include <util.h>  // macOS and the BSDs
#endif
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

struct Launch {
  bool stdinFromDevNull = false;
  enum class Output { Terminal, DevFull, Closed } output = Output::Terminal;
  bool ignoreHangup = false;
  // Run as a shell with job control runs a command: in a process group of its own in the
  // foreground, under a parent in the same session, so that a stop signal really stops it.
  bool asForegroundJob = false;
};

class PtyGame {
 public:
  explicit PtyGame(const char* binary, const Launch& launch = {}) {
    winsize size{40, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      return;
    }
    tcgetattr(slave_, &initialSettings_);
    int gamePid[2];
    if (pipe(gamePid) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(gamePid[0]);
      startChild(binary, launch, gamePid[1]);
    }
    close(gamePid[1]);
    if (pid_ > 0 && read(gamePid[0], &gamePid_, sizeof gamePid_) != sizeof gamePid_) {
      gamePid_ = -1;
    }
    close(gamePid[0]);
  }

  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  ~PtyGame() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    closeMaster();
    if (slave_ >= 0) {
      close(slave_);
    }
  }

  [[nodiscard]] bool started() const { return pid_ > 0; }
  // The game's own process, for signals from outside.
  [[nodiscard]] pid_t pid() const { return gamePid_; }
  [[nodiscard]] const std::string& output() const { return output_; }
  [[nodiscard]] const termios& initialSettings() const { return initialSettings_; }

  termios currentSettings() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }

  void send(const std::string& bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write to the terminal failed");
    }
  }

  // Reads until the output holds needle after position from; false on time-out.
  bool readUntil(const std::string& needle, std::size_t from = 0, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (output_.find(needle, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      readSome(20ms);
    }
    return true;
  }

  // Collects whatever the game writes during the given time.
  void readFor(std::chrono::milliseconds span) {
    const auto deadline = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < deadline) {
      readSome(5ms);
    }
  }

  // The wait status once the game has ended, reading its output meanwhile; nullopt on time-out.
  std::optional<int> waitForExit(std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_ && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else {
        readSome(5ms);
      }
    }
    readFor(20ms);  // anything still in the terminal's buffer
    return status_;
  }

  // Waits until the game has stopped (SIGTSTP and the like).
  bool waitForStop(std::chrono::milliseconds limit = 5s) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (processState(gamePid_) == 'T') {
        return true;
      }
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  void closeMaster() {
    if (master_ >= 0) {
      close(master_);
      master_ = -1;
    }
  }

 private:
  [[noreturn]] void startChild(const char* binary, const Launch& launch, int reportPid) const {
    close(master_);
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    close(slave_);
    if (!launch.asForegroundJob) {
      const pid_t self = getpid();
      [[maybe_unused]] const ssize_t reported = write(reportPid, &self, sizeof self);
      close(reportPid);
      execGame(binary, launch);
    }
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);  // taking the terminal from the background, as a shell does
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      execGame(binary, launch);
    }
    setpgid(job, job);
    [[maybe_unused]] const ssize_t reported = write(reportPid, &job, sizeof job);
    close(reportPid);
    // Like a shell: wait through stops, then end as the job ended.
    int status = 0;
    while (waitpid(job, &status, 0) == job && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
    if (WIFSIGNALED(status)) {
      signal(WTERMSIG(status), SIG_DFL);
      kill(getpid(), WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
  }

  [[noreturn]] static void execGame(const char* binary, const Launch& launch) {
    if (launch.stdinFromDevNull) {
      dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    }
    if (launch.output == Launch::Output::DevFull) {
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
    } else if (launch.output == Launch::Output::Closed) {
      close(STDOUT_FILENO);
    }
    if (launch.ignoreHangup) {
      signal(SIGHUP, SIG_IGN);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }

  // The process's state letter: R running, S sleeping, T stopped, ...
  static char processState(pid_t pid) {
#ifdef __linux__
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : '?';
#else
    const std::string command = "ps -o stat= -p " + std::to_string(pid);
    FILE* ps = popen(command.c_str(), "r");
    const int state = ps != nullptr ? std::fgetc(ps) : EOF;
    if (ps != nullptr) {
      pclose(ps);
    }
    return state == EOF ? '?' : static_cast<char>(state);
#endif
  }

  bool readSome(std::chrono::milliseconds wait) {
    pollfd request{master_, POLLIN, 0};
    if (master_ < 0 || poll(&request, 1, static_cast<int>(wait.count())) <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) {
      return false;
    }
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;      // held open so the terminal's settings stay readable after the game ends
  pid_t pid_ = -1;      // the process started on the terminal
  pid_t gamePid_ = -1;  // the game: the same, or its child when run as a foreground job
  termios initialSettings_{};
  std::string output_;
  std::optional<int> status_;
};

inline bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace testsupport
