// The candidate runs in its own process group, so that a wrapper script and everything it
// starts is stopped at once; the kit reads its output as it comes (never more than the cap) and
// waits for it no longer than the time limit.
#include "candidate.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace conform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void write_file(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) fail(path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) fail(path);
}

// In the child, what went wrong before the candidate ran goes to the kit through error_fd,
// which the exec closes.
[[noreturn]] void give_up(int error_fd) {
  const int e = errno;
  if (write(error_fd, &e, sizeof e) < 0) _exit(126);
  _exit(127);
}

// The child's side, between fork and exec: only calls that are safe there.
[[noreturn]] void exec_child(char* const* argv, const char* work_dir, const char* input_path,
                             int out_fd, int error_fd, rlim_t cpu_seconds) {
  setpgid(0, 0);
  const int in = open(input_path, O_RDONLY | O_CLOEXEC);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || null < 0 || chdir(work_dir) != 0 || dup2(in, 0) < 0 || dup2(out_fd, 1) < 0 ||
      dup2(null, 2) < 0)
    give_up(error_fd);
  // No core files (a crashing candidate would write one per run), and the CPU limit stops a
  // candidate even if the kit itself is stopped before its time limit is due.
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  struct rlimit cpu = {cpu_seconds, cpu_seconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  signal(SIGPIPE, SIG_DFL);
  execvp(argv[0], argv);
  give_up(error_fd);
}

// Has the child ended? Leaves it unreaped, so that its process group cannot be reused yet.
bool ended(pid_t pid) {
  siginfo_t info;
  info.si_pid = 0;
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

}  // namespace

std::string describe(const Outcome& o, const Limits& limits) {
  char buf[160];
  switch (o.kind) {
    case Outcome::kExited: std::snprintf(buf, sizeof buf, "exit status %d", o.code); break;
    case Outcome::kSignalled:
      std::snprintf(buf, sizeof buf, "killed by signal %d (%s)", o.code, strsignal(o.code));
      break;
    case Outcome::kTimedOut:
      std::snprintf(buf, sizeof buf, "no end within %g s (stopped)", limits.seconds);
      break;
    case Outcome::kOutputCapped:
      std::snprintf(buf, sizeof buf, "printed more than %zu bytes (stopped)", limits.max_output);
      break;
    case Outcome::kNotStarted:
      std::snprintf(buf, sizeof buf, "could not be started (%s)", std::strerror(o.code));
      break;
  }
  return buf;
}

Sandbox::Sandbox() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/conform.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a directory from " + pattern);
  root_ = pattern;
  work_ = root_;
  work_.append("/work");
  input_ = root_;
  input_.append("/stdin");
  clear();
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void Sandbox::clear() {
  std::error_code ec;
  if (fs::exists(work_, ec)) {
    // A candidate may have left a directory it cannot be emptied through.
    fs::permissions(work_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const fs::directory_entry& e :
         fs::recursive_directory_iterator(work_, fs::directory_options::skip_permission_denied, ec))
      if (e.is_directory(ec) && !e.is_symlink(ec))
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(work_, ec);
  }
  if (mkdir(work_.c_str(), 0700) != 0) fail("cannot make " + work_);
}

void Sandbox::add_file(const std::string& name, const std::string& bytes) {
  write_file(work_ + "/" + name, bytes);
}

const std::string& Sandbox::set_input(const std::string& bytes) {
  write_file(input_, bytes);
  return input_;
}

namespace {

bool executable_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string resolve_candidate(const std::string& candidate) {
  if (candidate.empty()) return "";
  if (candidate.find('/') == std::string::npos) {
    // A bare name: the first program of that name in PATH, as a shell would find it.
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
      const size_t colon = std::min(dirs.find(':'), dirs.size());
      std::string full(colon == 0 ? std::string_view(".") : dirs.substr(0, colon));
      full.append(1, '/').append(candidate);
      if (executable_file(full)) return resolve_candidate(full);
      if (colon == dirs.size()) return "";
      dirs.remove_prefix(colon + 1);
    }
  }
  char* real = realpath(candidate.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string path = real;
  std::free(real);
  return executable_file(path) ? path : "";
}

Outcome run_candidate(const std::vector<std::string>& argv, const std::string& work_dir,
                      const std::string& input_path, const Limits& limits) {
  Outcome o;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int pipe_fds[2], error_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) fail("pipe");
  if (pipe2(error_fds, O_CLOEXEC) != 0) fail("pipe");
  const auto cpu = static_cast<rlim_t>(std::ceil(limits.seconds)) + 1;
  const pid_t pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0)
    exec_child(args.data(), work_dir.c_str(), input_path.c_str(), pipe_fds[1], error_fds[1], cpu);
  setpgid(pid, pid);  // as the child does: whichever runs first, the group exists
  close(pipe_fds[1]);
  close(error_fds[1]);
  int child_errno = 0;
  ssize_t got;
  while ((got = read(error_fds[0], &child_errno, sizeof child_errno)) < 0 && errno == EINTR) {
  }
  close(error_fds[0]);
  if (got > 0) {  // the exec failed: nothing ran
    close(pipe_fds[0]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    o.kind = Outcome::kNotStarted;
    o.code = child_errno;
    return o;
  }
  const int fd = pipe_fds[0];

  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(limits.seconds));
  const auto left_ms = [&] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  Outcome::Kind stopped = Outcome::kExited;
  char buf[1 << 16];
  for (;;) {
    struct pollfd p = {fd, POLLIN, 0};
    const int ready = poll(&p, 1, left_ms());
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      stopped = Outcome::kTimedOut;
      break;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of its output (or an error reading it, which ends it too)
    if (o.out.size() + static_cast<size_t>(n) > limits.max_output) {
      stopped = Outcome::kOutputCapped;
      break;
    }
    o.out.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  // Output closed; the process may still be running. A process descriptor tells the moment it
  // ends; without one (an older kernel), poll for its end, briefly at first.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  auto nap = std::chrono::microseconds(20);
  while (stopped == Outcome::kExited && !ended(pid)) {
    if (Clock::now() >= deadline) {
      stopped = Outcome::kTimedOut;
      break;
    }
    if (pidfd >= 0) {
      struct pollfd p = {pidfd, POLLIN, 0};
      poll(&p, 1, left_ms());
    } else {
      std::this_thread::sleep_for(nap);
      nap = std::min(nap * 2, std::chrono::microseconds(5000));
    }
  }
  if (pidfd >= 0) close(pidfd);
  kill(-pid, SIGKILL);  // anything the candidate left behind in its group
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (stopped != Outcome::kExited) {
    o.kind = stopped;
  } else if (WIFSIGNALED(status)) {
    o.kind = Outcome::kSignalled;
    o.code = WTERMSIG(status);
  } else {
    o.kind = Outcome::kExited;
    o.code = WEXITSTATUS(status);
  }
  return o;
}

}  // namespace conform
