// Starting the game (or any helper) as a child process with a chosen environment, waiting for
// it with a time limit, and killing it on the way out so that no test can hang or leak one.
#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testproc {

struct Child {
  pid_t pid = -1;
  std::string logPath; // stdout and stderr together
};

struct Outcome {
  bool exited = false;   // ended by itself within the time limit
  int exitCode = -1;     // when exited normally
  int signal = 0;        // when killed by a signal
  std::string log;
};

// Checks `condition` every `interval` until it holds or `limit` has passed; whether it held.
// Tests wait for what they expect this way, never for a fixed time, so that a loaded machine
// only makes them slower.
template <class Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds interval = std::chrono::milliseconds(50)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

// Runs argv[0] in `workdir` with the current environment changed by `env`: a value sets the
// variable, an empty value removes it.
inline Child Start(const std::vector<std::string>& argv, const std::string& workdir,
                   const std::map<std::string, std::string>& env) {
  Child child;
  char logName[] = "/tmp/kit_child_XXXXXX";
  int logFd = mkstemp(logName);
  child.logPath = logName;
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a test program that crashed
    if (logFd >= 0) {
      dup2(logFd, 1);
      dup2(logFd, 2);
    }
    if (!workdir.empty() && chdir(workdir.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : env) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (logFd >= 0) close(logFd);
  child.pid = pid;
  return child;
}

inline std::string ReadLog(const Child& child) {
  std::ifstream in(child.logPath);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Waits up to `limit`; a child still running then is killed (with its process group).
inline Outcome Wait(Child& child, std::chrono::milliseconds limit) {
  Outcome out;
  if (child.pid <= 0) return out;
  int status = 0;
  pid_t done = 0;
  PollUntil([&] { return (done = waitpid(child.pid, &status, WNOHANG)) != 0; }, limit,
            std::chrono::milliseconds(20));
  if (done == 0) {
    kill(-child.pid, SIGKILL);
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
  } else {
    out.exited = true;
  }
  if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
  if (done == 0) out.exited = false;
  child.pid = -1;
  out.log = ReadLog(child);
  unlink(child.logPath.c_str());
  return out;
}

// Runs a command line through the shell and returns its standard output (empty on failure).
inline std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

inline std::string BuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : ".";
}

// Makes `folder` a place the game can run in without touching the build folder: the folders
// the game expects (it creates none) and the build's data folder linked in.
inline bool PrepareGameFolder(const std::string& folder) {
  for (const char* sub : {"/セーブデータ保存用", "/リプレイ保存用", "/shot"})
    if (mkdir((folder + sub).c_str(), 0755) != 0 && errno != EEXIST) return false;
  std::string data = BuildDir() + "/データ";
  if (access(data.c_str(), F_OK) == 0 && symlink(data.c_str(), (folder + "/データ").c_str()) != 0 &&
      errno != EEXIST)
    return false;
  return true;
}

} // namespace testproc
