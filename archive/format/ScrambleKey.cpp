#include "archive/format/ScrambleKey.h"

#include "platform/kernel/Registry.h"

#include <string_view>

namespace archive {

namespace {
// Two parts, so that the key does not stand in the library as one searchable text.
constexpr std::string_view kKeyHead = "Qz7";
constexpr std::string_view kKeyTail =
    "Tressel archives keep their headers private: q8#Lm2$Zp0!Rw5^Xe9&Nt4*Bj6(Vc3)Hs1_Ud7+G";
static_assert(kKeyHead.size() == 3 && kKeyTail.size() == 85);
} // namespace

std::string defaultScrambleKey() {
    std::string key(kKeyHead);
    key += kKeyTail;
    return key;
}

std::string scrambleKeySetting() {
    std::optional<std::string> value =
        win::registryText(win::HKEY_LOCAL_MACHINE, kScrambleKeyRegistryPath, kScrambleKeyValueName);
    if (!value || value->empty()) {
        return defaultScrambleKey();
    }
    if (value->size() > kMaxScrambleKeyLength) {
        value->resize(kMaxScrambleKeyLength);
    }
    return *value;
}

} // namespace archive
