// Starts a program and times it from the outside: from just before the spawn to the first output
// line containing MARK (the game's "first frame of scene ..." log line, FrameReplay's "first frame
// presented"), and to its exit; the kernel's accounting of the finished child gives CPU time and
// peak resident memory.
//
//   StartTimer MARK -- PROGRAM [ARGS...]
//
// Prints one line: "first_frame_ms F total_ms T user_s U sys_s S peak_rss_mib M exit E"
// (F is -1 when the mark never appeared). The child's output is read and dropped.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: StartTimer MARK -- PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string mark = argv[1];
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::perror("pipe"), 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[3], &actions, nullptr, argv + 3, environ) != 0) return std::perror("spawn"), 1;
  close(pipeFds[1]);
  double firstFrameMs = -1;
  std::string line;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    if (firstFrameMs >= 0) continue;
    line.append(buffer, std::size_t(n));
    if (line.find(mark) != std::string::npos)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    else if (line.size() > mark.size()) line.erase(0, line.size() - mark.size());
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first_frame_ms %.1f total_ms %.1f user_s %.3f sys_s %.3f peak_rss_mib %.1f exit %d\n", firstFrameMs, totalMs,
              double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6,
              double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6, double(usage.ru_maxrss) / 1024.0,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
