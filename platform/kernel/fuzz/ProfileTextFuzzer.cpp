// Feeds arbitrary bytes to the profile reader, then edits what it read: every query and edit must
// stay in bounds, and an edited value must read back as written.
#include "platform/kernel/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace win::kernel;
    IniDocument profile(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& section : profile.sectionNames()) {
        for (const auto& key : profile.keyNames(section)) {
            profile.value(section, key);
        }
    }
    profile.setValue("Fuzz", "Key", "value");
    const IniDocument reread(profile.text());
    if (reread.value("fuzz", "key") != "value") {
        std::abort();
    }
    if (const auto sections = reread.sectionNames(); !sections.empty()) {
        profile.deleteKey(sections.front(), "Key");
        profile.deleteSection(sections.back());
    }
    return 0;
}
