// Runs another program and waits for it to end, for tests that need a second process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Utf8Path.h"

#if defined(_WIN32)
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace daz::testing {

// The exit code of `program` run with `args` (UTF-8); -1 when it could not be started, 128 plus
// the signal's number when a signal ended it.
inline int RunChild(const std::filesystem::path& program, const std::vector<std::string>& args) {
#if defined(_WIN32)
    // The arguments are joined with spaces into one command line, so each is quoted (none of
    // the tests' arguments holds a quote or ends in a backslash).
    std::vector<std::wstring> quoted{L"\"" + program.wstring() + L"\""};
    for (const auto& a : args)
        quoted.push_back(L"\"" + Utf8ToPath(a).wstring() + L"\"");
    std::vector<const wchar_t*> argv;
    for (const auto& q : quoted)
        argv.push_back(q.c_str());
    argv.push_back(nullptr);
    return static_cast<int>(_wspawnv(_P_WAIT, program.c_str(), argv.data()));
#else
    std::vector<std::string> all{program.native()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
}

}  // namespace daz::testing
