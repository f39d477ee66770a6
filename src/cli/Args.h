// A small command-line parser: positional words, "--flag" switches and "--name value" options,
// checked against what a command accepts so that a typo is a usage error, not a silent default.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace daz::cli {

struct OptionSpec {
    std::set<std::string> flags;    // "--json"
    std::set<std::string> valued;   // "--data-dir"
    std::set<std::string> repeats;  // valued options that may be given more than once
};

class Args {
  public:
    // Parses `words` (after the command words). Throws UsageError on an unknown option or a
    // missing value.
    Args(const std::vector<std::string>& words, const OptionSpec& spec);

    bool Flag(const std::string& name) const { return flags_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

  private:
    std::set<std::string> flags_;
    std::multimap<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// A mistake in how the program was called: exit status 2, a one-line reason and the usage.
struct UsageError {
    std::string reason;
};

}  // namespace daz::cli
