/*
 * Turns one form's menu into private-profile entries and reads single values back. Reading and
 * writing build the path the same way from the system directory, so a value written under a file
 * name is found again under that name. The directory is asked for on each call, and the results of
 * the profile writes are not passed on.
 */
#include "menus/model/DesignFile.h"

#include "platform/kernel/Profile.h"
#include "platform/kernel/Root.h"

#include <array>
#include <cstring>

namespace menus {

namespace {

std::string trimmed(std::string s) {
    const size_t nul = s.find('\0');
    if (nul != std::string::npos) {
        s.resize(nul);
    }
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // For " ab " first is 1 and the last non-blank is 2, so 2 - 1 + 1 = 2 characters are kept.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string pathOf(const std::string& fileName) {
    return systemDirectoryOf() + "\\PlumetTempFiles\\" + fileName;
}

} // namespace

std::string systemDirectoryOf() {
    std::array<char, 255> buffer{};
    const win::UINT n = win::GetSystemDirectoryA(buffer.data(), buffer.size());
    // When the buffer is too small the call returns the size it needs, not a copied length; using
    // that as n would read past the array.
    if (n == 0 || n >= buffer.size()) {
        return {};
    }
    return trimmed(std::string(buffer.data(), n));
}

void writeIniValue(const std::string& fileName, const std::string& section, const std::string& key,
                   const std::string& value) {
    const std::string path = pathOf(fileName);
    win::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
}

std::string readIniValue(const std::string& fileName, const std::string& section,
                         const std::string& key) {
    std::array<char, 200> buffer{};
    const std::string path = pathOf(fileName);
    win::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(), buffer.size(),
                                  path.c_str());
    std::string value(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
    // For an empty or all-blank value the search gives npos, and npos + 1 wraps to 0, which leaves
    // an empty string.
    return value.substr(0, value.find_last_not_of(' ') + 1);
}

void writeDesignFile(const std::string& formName, int nextItem,
                     const std::vector<std::string>& captions,
                     const std::vector<std::string>& outline) {
    const std::string file = formName + ".ini";
    writeIniValue(file, "Parent", "Form Name", formName);
    writeIniValue(file, "MenuItemCount", "Total", std::to_string(nextItem));
    for (size_t k = 0; k < captions.size(); ++k) {
        // The caption is the key, so of two equal captions the later number stays.
        writeIniValue(file, "MenuOrder", captions[k], std::to_string(k));
    }
    for (size_t n = 0; n < outline.size(); ++n) {
        writeIniValue(file, "MenuItem" + std::to_string(n), "Caption", outline[n]);
    }
}

} // namespace menus
