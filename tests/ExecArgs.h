#pragma once

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace vexa::testing {

/// A program's command line and environment made ready for `execve` before a fork, since between
/// fork and exec the child of a threaded test may not allocate. The environment is this process's
/// with one variable set.
class ExecArgs {
public:
    ExecArgs(std::vector<std::string> args, std::string_view name, std::string_view value)
        : args_(std::move(args)), variable_(fmt::format("{}={}", name, value)) {
        argv_.reserve(args_.size() + 1);
        for (auto& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        const std::string_view prefix(variable_.data(), name.size() + 1);
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind(prefix, 0) != 0) envp_.push_back(*e);
        envp_.push_back(variable_.data());
        envp_.push_back(nullptr);
    }
    ExecArgs(const ExecArgs&) = delete;
    ExecArgs& operator=(const ExecArgs&) = delete;

    const char* program() const { return argv_[0]; }
    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> args_;
    std::string variable_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

}  // namespace vexa::testing
