#include "cli/Args.h"

namespace daz::cli {

Args::Args(const std::vector<std::string>& words, const OptionSpec& spec) {
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        if (word.rfind("--", 0) != 0 || word == "--") {
            positional_.push_back(word);
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const size_t eq = word.find('='); eq != std::string::npos) {
            inlineValue = word.substr(eq + 1);
            word.resize(eq);
        }
        if (spec.flags.count(word)) {
            if (inlineValue)
                throw UsageError{word + " takes no value"};
            flags_.insert(word);
        } else if (spec.valued.count(word)) {
            if (!inlineValue) {
                if (i + 1 >= words.size())
                    throw UsageError{word + " needs a value"};
                inlineValue = words[++i];
            }
            if (values_.count(word) && !spec.repeats.count(word)) {
                throw UsageError{word + " is given twice"};
            }
            values_.emplace(word, *inlineValue);
        } else {
            throw UsageError{"unknown option " + word};
        }
    }
}

std::optional<std::string> Args::Value(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> Args::Values(const std::string& name) const {
    std::vector<std::string> out;
    for (auto [it, end] = values_.equal_range(name); it != end; ++it)
        out.push_back(it->second);
    return out;
}

}  // namespace daz::cli
