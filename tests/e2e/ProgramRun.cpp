/*
 * Starts a program with its output sent to two files, waits for it under a time limit and reads
 * the files back. Run builds the argument list and hands it to RunCaptured, which exists once for
 * Windows and once for POSIX and answers with an Ended value and a status. Using files rather than
 * pipes means the child cannot block on a full pipe while the parent only waits. Run turns the
 * Ended value into its result and error text.
 */
#include "ProgramRun.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it passes the parent's environment on to the
// child.
extern char** environ;
#endif

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Binary mode keeps line endings as written. A file that cannot be opened reads as empty text, not
// as an error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What Start and Wait tell of one run.
enum class Ended { kNotStarted, kExited, kKilled };

#ifdef _WIN32

// One argument as Windows' C runtime splits a command line back into argv:
// quoted, with the backslashes before a quote doubled.
std::string Quoted(const std::string& arg) {
  std::string quoted = "\"";
  std::string::size_type backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character is known: one before a quote is written
    // as three and then the quote, while one before a letter stays single.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes would otherwise escape the closing quote, so they are doubled too.
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

HANDLE Inherited(const std::string& path, DWORD access, DWORD creation) {
  // TRUE marks the handle as inheritable; without it the child could not use the handles put into
  // its startup data.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

Ended RunCaptured(const std::vector<std::string>& argv,
                  const std::string& outPath, const std::string& errPath,
                  int timeLimitSeconds, int& status) {
  std::string commandLine;
  for (const std::string& arg : argv) {
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += Quoted(arg);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inherited("NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = Inherited(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = Inherited(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  // With no application name given, Windows takes the program from the first quoted word. The TRUE
  // lets the inheritable handles through.
  const bool started =
      CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &startup, &process);
  // The child holds its own copies, so the parent's are closed whether or not the start worked.
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  if (!started) return Ended::kNotStarted;
  Ended ended = Ended::kExited;
  if (WaitForSingleObject(process.hProcess, timeLimitSeconds * 1000) !=
      WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess returns before the process is gone; waiting ensures it has stopped writing
    // before Run reads the files.
    WaitForSingleObject(process.hProcess, INFINITE);
    ended = Ended::kKilled;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  status = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended;
}

#else

Ended RunCaptured(const std::vector<std::string>& args,
                  const std::string& outPath, const std::string& errPath,
                  int timeLimitSeconds, int& status) {
  // The pointers lead into args, which must stay unchanged until the spawn returns. The closing
  // null marks the end of the list.
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // Returns an error number instead of setting errno. argv[0] is used as a path, with no search
  // through PATH.
  const int rc =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return Ended::kNotStarted;

  // A steady clock keeps the limit right even if the system time is changed during the run.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
  int wstatus = 0;
  // WNOHANG makes waitpid return 0 while the child still runs, so this polls every 5 ms until it
  // ends or the deadline passes.
  while (waitpid(pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child, so that no zombie remains and its output is finished.
      waitpid(pid, &wstatus, 0);
      return Ended::kKilled;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal of its own gets -1 but still counts as kExited, so Run returns true
  // for it.
  status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return Ended::kExited;
}

#endif

}  // namespace

bool ProgramRun::Run(const std::string& program,
                     const std::vector<std::string>& args,
                     const std::string& workDir, int timeLimitSeconds) {
  const std::string outPath = workDir + "/stdout.txt";
  const std::string errPath = workDir + "/stderr.txt";

  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  status = -1;
  const Ended ended =
      RunCaptured(argv, outPath, errPath, timeLimitSeconds, status);
  if (ended == Ended::kNotStarted) {
    error = "cannot start " + program;
    return false;
  }
  // Read even after a kill, so the caller can show what the program wrote until then.
  out = Slurp(outPath);
  err = Slurp(errPath);
  if (ended == Ended::kKilled) {
    status = -1;
    error = program + " ran longer than " + std::to_string(timeLimitSeconds) +
            " s and was killed";
    return false;
  }
  return true;
}
