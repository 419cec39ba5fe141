// The folder menu a program builds in code: a folder of 10,000 files listed into a sorted list
// box (DirectoryDump), 60 of them added as entries with their files' own shell icons, and the
// popup shown and painted. Measured from the call to the painted popup, next to `ls -f | sort`
// over the same folder in the same run.
//
//   build/bench/menus_bench --benchmark_min_time=2s
#include "forms/controls/IntrinsicControls.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/testkit/FormHost.h"
#include "kit/testkit/SuiteRoot.h"
#include "menus/control/Plumet.h"
#include "platform/shell/IconPaths.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using container::ObjectRef;
using container::Variant;

constexpr int kFiles = 10000;
constexpr int kEntries = 60;
constexpr int16_t kMenu = 3;
constexpr int16_t kFirstCommand = 40;

struct Bench {
    Bench() {
        win::installSystemIcons(win::builtIconDirectory());
        folder = root.scratch() / "many";
        fs::create_directories(folder);
        const char* kinds[] = {".txt", ".png", ".wav", ".html", ".zip", ".exe", ".doc", ".csv"};
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "file%05d%s", (i * 7919) % kFiles, kinds[i % 8]);
            std::ofstream(folder / name) << "x";
        }
        forms::controls::registerIntrinsicControls();
        control = std::make_shared<menus::Plumet>();
        container::PropertyBag empty;
        host = std::make_unique<testkit::FormHost>(
            control, testkit::FormHostOptions{.saved = &empty, .progId = menus::Plumet::kProgId});
        list = add("VB.ListBox", "lstFiles", true);
        label = add("VB.Label", "lblFolder");
    }
    ObjectRef add(const char* kind, const char* name, bool sorted = false) {
        std::shared_ptr<forms::IntrinsicControl> c = forms::createIntrinsic(kind);
        c->setName(name);
        if (sorted) {
            c->let("Sorted", Variant(true)); // a design-time setting: before the form runs it
        }
        host->form().addControl(c);
        return c;
    }
    void call(const char* method, std::vector<Variant> args) { control->call(method, args); }

    // The whole request: list the folder, build the menu, show it painted.
    void folderMenu() {
        list->call("Clear");
        call("DirectoryDump",
             {Variant(folder.string()), Variant(""), Variant(list), Variant(label)});
        menuFromList();
    }
    // The menu of the list's first entries, shown at (10, 10) and painted.
    void menuFromList() {
        call("DestroyPopUp", {Variant(kMenu)});
        call("CreateFormMenu", {Variant(kMenu), Variant(int16_t{1}), Variant(int16_t{220})});
        for (int i = 0; i < kEntries; ++i) {
            const std::string path = list->get("List", {Variant(int16_t(i))}).toString();
            std::vector<Variant> name{Variant(path)};
            const std::string caption = control->call("StripPath", name).toString();
            const auto command = static_cast<int16_t>(kFirstCommand + i);
            call("AddMenuItems", {Variant(kMenu), Variant(command), Variant(command),
                                  Variant(caption), Variant(int16_t{0}), Variant(int32_t{0}),
                                  Variant(int32_t{0}), Variant(path), Variant(""), Variant(true)});
        }
        menus::shared().lastDrawnItem = -1;
        call("PopMenuUp", {Variant(host->form().shared_from_this()), Variant(kMenu),
                           Variant(int16_t{2}), Variant(int16_t{10}), Variant(int16_t{10})});
    }

    testkit::ScopedSuiteRoot root;
    fs::path folder;
    std::shared_ptr<menus::Plumet> control;
    std::unique_ptr<testkit::FormHost> host;
    ObjectRef list;
    ObjectRef label;
};

Bench& bench() {
    static Bench b;
    return b;
}

void FolderMenu(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        b.folderMenu();
    }
    const int drawn = menus::shared().lastDrawnItem;
    if (drawn < kFirstCommand || drawn >= kFirstCommand + kEntries) {
        state.SkipWithError("the popup was not painted");
    }
    if (b.list->get("ListCount").toLong() != kFiles) {
        state.SkipWithError("the list does not hold every file");
    }
    state.counters["listed"] = static_cast<double>(b.list->get("ListCount").toLong());
}
BENCHMARK(FolderMenu)->Unit(benchmark::kMillisecond);

// The listing step alone, to show where the time goes.
void DirectoryDumpOnly(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        b.list->call("Clear");
        b.call("DirectoryDump",
               {Variant(b.folder.string()), Variant(""), Variant(b.list), Variant(b.label)});
    }
}
BENCHMARK(DirectoryDumpOnly)->Unit(benchmark::kMillisecond);

// The menu step alone: 60 entries with their shell icons, shown and painted.
void MenuOnly(benchmark::State& state) {
    Bench& b = bench();
    b.list->call("Clear");
    b.call("DirectoryDump",
           {Variant(b.folder.string()), Variant(""), Variant(b.list), Variant(b.label)});
    for (auto _ : state) {
        b.menuFromList();
    }
    const int drawn = menus::shared().lastDrawnItem;
    if (drawn < kFirstCommand || drawn >= kFirstCommand + kEntries) {
        state.SkipWithError("the popup was not painted");
    }
}
BENCHMARK(MenuOnly)->Unit(benchmark::kMillisecond);

// The reference: the folder listed unsorted and sorted by the system's tools.
void LsSort(benchmark::State& state) {
    Bench& b = bench();
    const std::string command = "ls -f '" + b.folder.string() + "' | sort > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ls | sort failed");
            break;
        }
    }
}
BENCHMARK(LsSort)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
