/*
 * Builds and clears names of the form stem(n)extension beside a file. NumberedName probes through
 * an injected exists function; PlainStem and PlainName drop a numbered ending that IsNumberedCopy
 * recognises. TidyUpNumberedCopies, at start-up, either copies a running numbered copy over the
 * plain name or deletes numbered copies beside the plain executable, matching them with IsCopyName
 * so only digits in parentheses are touched.
 */
#include "online/NumberedNames.h"

#include <string>
#include <string_view>
#include <system_error>

#include "core/Utf8Path.h"
#include "online/UpdateDecisions.h"

namespace daz::online {

namespace {

std::string PlainStem(const std::filesystem::path& path) {
    std::string stem = PathToUtf8(path.stem());
    // "DAZ(3)" loses everything from its last '(' and becomes "DAZ".
    if (IsNumberedCopy(path))
        stem.erase(stem.rfind('('));
    return stem;
}

std::filesystem::path Sibling(const std::filesystem::path& path, const std::string& stem,
                              const std::string& extension) {
    return path.parent_path() / Utf8ToPath(stem + extension);
}

// "stem(digits)extension". Only such names are deleted: a plain "stem*extension" pattern would
// also take other programs of the folder (with no extension, "daz*" matches "daz-cli").
bool IsCopyName(std::string_view name, std::string_view stem, std::string_view extension) {
    // At least three extra characters are needed for "(d)": "DAZ().exe" is refused. "DAZ(12).exe"
    // with stem "DAZ" and ".exe" leaves "(12)", all digits, so it matches.
    if (name.size() < stem.size() + extension.size() + 3 || !name.starts_with(stem) ||
        !name.ends_with(extension))
        return false;
    name = name.substr(stem.size(), name.size() - stem.size() - extension.size());
    if (name.front() != '(' || name.back() != ')')
        return false;
    for (char c : name.substr(1, name.size() - 2))
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

std::filesystem::path NumberedName(const std::filesystem::path& path, int attempt,
                                   const ExistsFn& exists) {
    const std::string rest = PlainStem(path);
    const std::string extension = PathToUtf8(path.extension());
    int k = 0;
    bool found = false;
    // Searching down from 100 makes the first hit the highest; gaps are ignored: with copies 1 and
    // 5, attempt 1 gives "(6)". With none, k stays 0 and attempt 1 gives "(1)".
    for (int n = 100; n >= 0 && !found; --n) {
        if (exists(Sibling(path, rest + "(" + std::to_string(n) + ")", extension))) {
            k = n;
            found = true;
        }
    }
    // Attempt 0 with a copy found returns that highest copy itself.
    if (attempt == 0 && !found)
        return {};
    return Sibling(path, rest + "(" + std::to_string(k + attempt) + ")", extension);
}

std::filesystem::path PlainName(const std::filesystem::path& path) {
    return Sibling(path, PlainStem(path), PathToUtf8(path.extension()));
}

void TidyUpNumberedCopies(const std::filesystem::path& executable) {
    std::error_code ec;
    if (IsNumberedCopy(executable)) {
        const auto plain = PlainName(executable);
        // The plain file is copied only once it is gone; if it could not be removed nothing is
        // copied, and errors wait for the next start.
        std::filesystem::remove(plain, ec);
        if (!std::filesystem::exists(plain, ec))
            std::filesystem::copy_file(executable, plain, ec);
        return;
    }
    const std::string stem = PathToUtf8(executable.stem());
    const std::string extension = PathToUtf8(executable.extension());
    for (const auto& entry : std::filesystem::directory_iterator(executable.parent_path(), ec)) {
        const std::string name = PathToUtf8(entry.path().filename());
        // The running executable's own name has no "(digits)" after its stem, so it never matches
        // here.
        if (IsCopyName(name, stem, extension)) {
            std::error_code removeError;
            std::filesystem::remove(entry.path(), removeError);
        }
    }
}

}  // namespace daz::online
