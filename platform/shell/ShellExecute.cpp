/*
 * Turns a request to open something into an argument vector, then records it or starts it.
 * ShellExecuteA checks the file, folder and verb first, so a bad request fails with the same code
 * with or without a desktop and is not recorded. Paths arrive in the platform's form and become
 * host paths before the file system is asked about them. The recorder is shared by all callers,
 * and its mutex is released before a process is started.
 */
#include "platform/shell/ShellExecute.h"

#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace win {

namespace {

namespace fs = std::filesystem;
using shell::ShellRequest;

// The lock guards both other fields. While forced is false the list still grows whenever no
// desktop is present.
struct Recorder {
    std::mutex lock;
    bool forced = false;
    std::vector<ShellRequest> requests;
};

// A function-local static is built on first use, and the language makes that initialisation
// thread-safe.
Recorder& recorder() {
    static Recorder r;
    return r;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// "http://x", "mailto:ann@example.org": a scheme of two or more characters before a colon
// (one letter before a colon is a drive).
bool isAddress(std::string_view file) {
    const size_t colon = file.find(':');
    if (colon == std::string_view::npos || colon < 2) {
        return false;
    }
    for (size_t i = 0; i < colon; ++i) {
        const char c = file[i];
        // Digits, plus, minus and dot count only after the first character, so "h2:x" is an
        // address while "2h:x" and "a b:c" are files.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Turns a path that cannot be mapped into an empty result, so that ShellExecuteA can answer with
// its own code: SE_ERR_PNF for the folder, SE_ERR_FNF for the file.
std::optional<fs::path> hostOf(const std::string& platformPath) {
    try {
        return hostPath(platformPath);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// Resolves links and dots as far as the path exists, so two spellings of one folder compare equal;
// on an error the path is used as given.
fs::path canonicalOr(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p : c;
}

// A program of the suite: an executable file right in the Windows or the system directory.
bool isSuiteProgram(const fs::path& host) {
    struct stat st {};
    // stat follows links, so a link to an executable passes here. The folder below is that of the
    // link's target, so a link leading out of the suite's directories does not count as a suite
    // program.
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IXUSR) == 0) {
        return false;
    }
    const fs::path folder = canonicalOr(host).parent_path();
    for (const std::string& dir : {windowsDirectory(), systemDirectory()}) {
        // The folders must be equal, so a program in a subfolder does not match. A directory
        // without a host path is skipped.
        if (auto h = hostOf(dir); h && canonicalOr(*h) == folder) {
            return true;
        }
    }
    return false;
}

// Splits at runs of spaces only. Quotes have no meaning: the text a "b c" gives three words, a, "b
// and c", with the quotes kept. Empty or blank text gives no words.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            out.emplace_back(text.substr(start, i - start));
        }
    }
    return out;
}

std::optional<std::string> onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t cut = rest.find(':');
        const std::string_view dir = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        // An empty entry, as in "/usr/bin::/bin", conventionally means the current directory;
        // skipping it keeps that directory out of the search.
        if (dir.empty()) {
            continue;
        }
        const fs::path candidate = fs::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

bool desktopPresent() {
    const char* display = std::getenv("DISPLAY");
    const char* kind = std::getenv("FORMWORK_DISPLAY");
    return display != nullptr && *display != '\0' &&
           !(kind != nullptr && std::string_view(kind) == "headless");
}

// Returns true once the process has started, whatever it does later. posix_spawn does not search
// PATH, so argv[0] must already be a path, and argv must not be empty.
bool spawn(const std::vector<std::string>& argv, const std::string& workingFolder) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // The pointers refer to argv's own strings, which outlive the call; the cast is there
        // because posix_spawn takes char* without const.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty()) {
        // The folder is changed in the child only, so this process keeps its own working
        // directory.
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return false;
    }
    // The program runs on its own; someone has to collect its exit status.
    std::thread([pid] {
        // The pid is captured by value because spawn returns while this thread may still be
        // waiting.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

HINSTANCE result(uint32_t code) {
    return HINSTANCE(code);
}

} // namespace

HINSTANCE ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand) {
    (void)owner;
    ShellRequest r;
    r.operation = operation != nullptr ? operation : "";
    r.file = file != nullptr ? file : "";
    r.parameters = parameters != nullptr ? parameters : "";
    r.directory = directory != nullptr ? directory : "";
    r.showCommand = showCommand;
    const std::string verb = lowerAscii(r.operation);
    // Null and "" have become the same by now, so either one gives SE_ERR_FNF.
    if (r.file.empty()) {
        return result(SE_ERR_FNF);
    }
    if (!r.directory.empty()) {
        const auto dir = hostOf(r.directory);
        if (!dir || !fs::is_directory(*dir)) {
            return result(SE_ERR_PNF);
        }
        r.workingFolder = dir->string();
    }
    if (isAddress(r.file)) {
        if (!verb.empty() && verb != "open") {
            return result(SE_ERR_NOASSOC);
        }
        // The bare name is replaced by a full path just before launching; a recorded request keeps
        // "xdg-open".
        r.argv = {"xdg-open", r.file};
    } else {
        const auto host = hostOf(r.file);
        if (!host || !fs::exists(*host)) {
            return result(SE_ERR_FNF);
        }
        const bool folder = fs::is_directory(*host);
        // A suite program asked for with another verb, such as "edit", is treated below like a
        // document.
        if (!folder && isSuiteProgram(*host) && (verb.empty() || verb == "open")) {
            r.action = ShellRequest::Action::StartProgram;
            r.argv = {host->string()};
            for (std::string& w : words(r.parameters)) {
                r.argv.push_back(std::move(w));
            }
        } else {
            // The verb only decides whether the request is accepted; it is not passed on to the
            // opener, and neither are the parameters.
            const bool known = verb.empty() || verb == "open" || (folder && verb == "explore") ||
                               (!folder && (verb == "edit" || verb == "print"));
            if (!known) {
                return result(SE_ERR_NOASSOC);
            }
            r.argv = {"xdg-open", host->string()};
        }
    }
    Recorder& rec = recorder();
    {
        std::lock_guard guard(rec.lock);
        // The flag is read under the same lock that guards the list, so a switch by
        // recordShellRequests cannot fall between the test and the push.
        if (rec.forced || !desktopPresent()) {
            if (!rec.forced) {
                std::fprintf(stderr, "shell: %s %s (recorded, no desktop)\n",
                             verb.empty() ? "open" : verb.c_str(), r.file.c_str());
            }
            // The request is moved away, so the message above has to be printed first. The caller
            // sees the same success code as for a real launch.
            rec.requests.push_back(std::move(r));
            return result(kShellExecuteOk);
        }
    }
    // A suite program already has its host path in argv[0], so only the opener needs looking up.
    if (r.action == ShellRequest::Action::OpenWithDesktop) {
        const auto opener = onPath("xdg-open");
        if (!opener) {
            return result(SE_ERR_NOASSOC);
        }
        r.argv[0] = *opener;
    }
    return result(spawn(r.argv, r.workingFolder) ? kShellExecuteOk : SE_ERR_NOASSOC);
}

namespace shell {

void recordShellRequests(bool on) {
    Recorder& rec = recorder();
    std::lock_guard guard(rec.lock);
    rec.forced = on;
    // Switching off clears the list too, so a test has to read shellRequests() before that.
    rec.requests.clear();
}

std::vector<ShellRequest> shellRequests() {
    Recorder& rec = recorder();
    std::lock_guard guard(rec.lock);
    // The copy is made while the lock is held, so the caller can read it while other threads go on
    // recording.
    return rec.requests;
}

} // namespace shell

} // namespace win
