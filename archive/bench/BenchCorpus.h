#pragma once
// The benchmark corpus, generated when a benchmark first asks for it: text, source code,
// binary, incompressible and highly repetitive data of the same size each.

#include <cstdint>
#include <string>
#include <vector>

namespace archive::bench {

enum class CorpusKind { Text, Source, Binary, Random, Repetitive };
inline constexpr CorpusKind kAllKinds[] = {CorpusKind::Text, CorpusKind::Source, CorpusKind::Binary,
                                           CorpusKind::Random, CorpusKind::Repetitive};

const char* kindName(CorpusKind kind);
// `size` bytes of the kind, the same bytes for every call in one process.
const std::vector<uint8_t>& corpus(CorpusKind kind, size_t size);
// Writes each kind to folder/<name>.bin (for the whole-program comparison script).
void writeCorpus(const std::string& folder, size_t size);

} // namespace archive::bench
