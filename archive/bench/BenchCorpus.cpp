/*
 * Supplies benchmark input of an exact byte count and can also write it to disk. Text, source and
 * binary data are gathered from files under fixed system folders, so their content depends on the
 * machine, while random and repetitive data come from generators with fixed seeds. Requests go
 * through corpus, which builds the bytes for a kind and size on first use and keeps them in a
 * process-wide cache; writeCorpus reads through the same cache.
 */
#include "archive/bench/BenchCorpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

namespace archive::bench {

namespace fs = std::filesystem;

namespace {

// Concatenates regular files under `root` whose names satisfy `take`, in a fixed order, until
// `size` bytes are collected; repeats what it found when the folder holds less.
std::vector<uint8_t> gather(const fs::path& root, size_t size, bool (*take)(const fs::path&)) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A root that cannot be opened gives the end iterator, so the walk finds nothing instead of
    // throwing.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        if (it->is_regular_file(ec) && take(it->path())) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting is what makes the choice of files repeatable.
    std::sort(files.begin(), files.end());
    std::vector<uint8_t> out;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        out.insert(out.end(), std::istreambuf_iterator<char>(in), {});
        if (out.size() >= size) {
            break;
        }
    }
    // The loop below grows the buffer by copying what it already holds, so it needs at least one
    // byte to start from.
    if (out.empty()) {
        out.push_back('?');
    }
    while (out.size() < size) {
        out.insert(out.end(), out.begin(),
                   out.begin() + static_cast<ptrdiff_t>(std::min(out.size(), size - out.size())));
    }
    // Files are appended whole, so the last one may run past the requested size.
    out.resize(size);
    return out;
}

bool isText(const fs::path& p) {
    const std::string name = p.filename().string();
    // With a start position of 0, rfind tests only for a prefix: "README.md" matches, "OLD_README"
    // does not.
    return name == "copyright" || p.extension() == ".txt" || name.rfind("README", 0) == 0;
}
bool isHeader(const fs::path& p) {
    return p.extension() == ".h";
}
bool isAny(const fs::path&) {
    return true;
}

std::vector<uint8_t> randomBytes(size_t size) {
    std::mt19937_64 rng(20240601);
    std::vector<uint8_t> out(size);
    for (auto& b : out) {
        b = static_cast<uint8_t>(rng());
    }
    return out;
}

// Log-like lines with few distinct values, and long runs of one byte.
std::vector<uint8_t> repetitive(size_t size) {
    std::vector<uint8_t> out;
    std::mt19937 rng(5);
    while (out.size() < size) {
        // About one round in eight adds a run of 200 to 2199 equal bytes, either zeros or spaces.
        if (rng() % 8 == 0) {
            out.insert(out.end(), 200 + rng() % 2000, static_cast<uint8_t>(rng() % 2 ? 0 : ' '));
            continue;
        }
        // Ten possible last digits of the time and four byte counts (1000 to 1003) allow just 40
        // different lines.
        const std::string line =
            "2024-06-01 12:00:0" + std::to_string(rng() % 10) +
            " INFO request served status=200 bytes=" + std::to_string(1000 + rng() % 4) + "\n";
        out.insert(out.end(), line.begin(), line.end());
    }
    out.resize(size);
    return out;
}

} // namespace

const char* kindName(CorpusKind kind) {
    switch (kind) {
    case CorpusKind::Text:
        return "text";
    case CorpusKind::Source:
        return "source";
    case CorpusKind::Binary:
        return "binary";
    case CorpusKind::Random:
        return "random";
    case CorpusKind::Repetitive:
        return "repetitive";
    }
    return "?";
}

const std::vector<uint8_t>& corpus(CorpusKind kind, size_t size) {
    static std::map<std::pair<CorpusKind, size_t>, std::vector<uint8_t>> cache;
    auto& slot = cache[{kind, size}];
    // An empty slot means not built yet. Map entries stay in place when others are added, so
    // references handed out earlier remain valid.
    if (slot.empty()) {
        switch (kind) {
        case CorpusKind::Text:
            slot = gather("/usr/share/doc", size, isText);
            break;
        case CorpusKind::Source:
            slot = gather("/usr/include", size, isHeader);
            break;
        case CorpusKind::Binary:
            slot = gather("/usr/bin", size, isAny);
            break;
        case CorpusKind::Random:
            slot = randomBytes(size);
            break;
        case CorpusKind::Repetitive:
            slot = repetitive(size);
            break;
        }
    }
    return slot;
}

void writeCorpus(const std::string& folder, size_t size) {
    fs::create_directories(folder);
    for (CorpusKind kind : kAllKinds) {
        const auto& bytes = corpus(kind, size);
        std::ofstream out(fs::path(folder) / (std::string(kindName(kind)) + ".bin"),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace archive::bench
