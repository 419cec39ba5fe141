// Replays a fuzz target's kept corpus through its entry function, so the inputs that once found
// a fault (and the seeds) run in every ordinary test build, not only under the fuzzer:
//   <target>_replay FOLDER...
// Each input is handed over in a buffer of exactly its size, as the fuzzer does, so the
// sanitizer build catches a read past its end. The name of each input is printed before it
// runs: when one crashes, the last name in the output is the culprit. An empty or missing
// folder fails, so a moved corpus cannot pass unnoticed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsIn(const fs::path& folder) {
    std::vector<fs::path> inputs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

void replay(const fs::path& input) {
    std::ifstream in(input, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::printf("replay %s (%zu bytes)\n", input.c_str(), bytes.size());
    std::fflush(stdout);
    const auto copy = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::vector<fs::path> inputs = inputsIn(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "no corpus inputs in %s\n", argv[i]);
            return 1;
        }
        for (const fs::path& input : inputs) {
            replay(input);
        }
        std::printf("%zu inputs of %s replayed\n", inputs.size(), argv[i]);
    }
    return 0;
}
