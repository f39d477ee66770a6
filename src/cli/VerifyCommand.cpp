// "daz-cli verify": whether a calculation fingerprint is what the same choices give with this
// dataset and this program.
#include "app/ProductFingerprint.h"
#include "cli/Cli.h"
#include "cli/ProductOptions.h"
#include "core/Fingerprint.h"

namespace daz::cli {

namespace {

// kExitDifferent is 3, which sets a mismatch apart from failure (1) and usage (2).
constexpr int kExitDifferent = 3;

// The given code is normalised first, and an empty result means it is not a fingerprint. That is a
// usage error raised before the product is built. The check is exact string equality between the
// normalised code and the code computed from this product's inputs.
int Verify(const Args& args, CliContext& ctx) {
    if (args.Positional().empty())
        throw UsageError{"give the fingerprint to check"};
    const std::string given = NormalizeFingerprint(args.Positional().front());
    if (given.empty()) {
        throw UsageError{"\"" + args.Positional().front() + "\" is no fingerprint: " +
                         std::to_string(kFingerprintLength) + " letters A-Z and digits 2-7"};
    }
    auto product = BuildProduct(args, ctx);
    if (!product)
        return kExitFindings;
    const FingerprintInputs inputs = FingerprintInputsOf(*product->form);
    const std::string here = FingerprintCode(inputs);
    // The context names the dataset name, build and program version taken from the same inputs the
    // code was computed from.
    const std::string context = "dataset \"" + inputs.datasetName + "\" build " +
                                inputs.datasetBuild + ", program version " + inputs.programVersion;
    if (here == given) {
        ctx.out << "same: " << given << " is what these choices give with " << context << "\n";
        return kExitOk;
    }
    // A mismatch prints the code computed here next to the given one, so the two can be compared.
    ctx.out << "different: these choices give " << here << " with " << context << ", not " << given
            << ": the dataset (its build or the figures of the frame, glass, spacer bar, panel "
               "or system used), the program version or a choice (sections, glass, spacer bar, "
               "infill, panel, method, options) differs\n";
    return kExitDifferent;
}

}  // namespace

// The help text makes the exit codes 0 same, 3 different, 1 unloadable dataset, 2 usage, followed
// by the product defaults.
std::vector<Command> FingerprintCommands() {
    return {
        {{"verify"},
         std::string("CODE ") + kProductSynopsis,
         "whether the product chosen by the options has calculation fingerprint CODE here",
         ProductSpec({}, {}),
         Verify,
         std::string("The fingerprint (printed on the labels and the report, and \"fingerprint\" "
                     "of rate --json) covers the choices, every figure they are computed from as "
                     "the dataset gives it (the frame data lines and frame records used, the "
                     "glass, the spacer bar's psi, the panel, the system's air leakage), the "
                     "dataset's build and the program's version: an edited figure gives another "
                     "code.\nExit status: 0 the same code, 3 a different code, 1 the dataset "
                     "could not be loaded, 2 usage.\n\n") +
             kProductDefaults,
         1},
    };
}

}  // namespace daz::cli
