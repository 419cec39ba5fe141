// Icon extraction as a menu paint does it: one small icon per entry from the system icon
// library. Measured against reading and parsing the library anew for every icon, which is
// what the file cache saves.
#include "platform/gdi/Icon.h"
#include "platform/kernel/Root.h"
#include "platform/shell/IconFile.h"
#include "platform/shell/IconPaths.h"
#include "platform/shell/ShellIcons.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

struct Root {
    Root() {
        path = fs::temp_directory_path() /
               ("fw-shell-bench-" + std::to_string(std::random_device()()));
        win::setSuiteRoot(path);
        win::installSystemIcons(win::builtIconDirectory());
    }
    ~Root() { fs::remove_all(path); }
    fs::path path;
};

void ExtractSmallIconCached(benchmark::State& state) {
    Root root;
    int index = 0;
    for (auto _ : state) {
        win::HICON icon;
        if (win::ExtractIconExA("Shell32.dll", index++ % 50, nullptr, &icon, 1) != 1) {
            state.SkipWithError("no system icon library: build system_icons");
            break;
        }
        win::DestroyIcon(icon);
    }
    state.SetItemsProcessed(state.iterations());
}

void ExtractSmallIconReadingTheFile(benchmark::State& state) {
    Root root;
    const fs::path library = win::hostPath(win::systemDirectory()) / "Shell32.dll";
    int index = 0;
    for (auto _ : state) {
        const auto file = win::shell::IconFile::open(library);
        const auto picture =
            file ? file->picture(static_cast<size_t>(index++ % 50), 16) : std::nullopt;
        if (!picture) {
            state.SkipWithError("no system icon library: build system_icons");
            break;
        }
        win::DestroyIcon(win::CreateIconFromRGBA(16, 16, picture->argb.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(ExtractSmallIconCached);
BENCHMARK(ExtractSmallIconReadingTheFile);

} // namespace

BENCHMARK_MAIN();
