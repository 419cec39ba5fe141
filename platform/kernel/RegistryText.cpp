/*
 * Turns a root key's tree into text and back. Writing goes depth first, giving each key a
 * bracketed line with its full path, followed by its values. Reading goes line by line and keeps a
 * current key, to which the value lines below a bracketed line belong. Lines that cannot be read
 * are skipped rather than failing the whole file, and key lines create the keys they name.
 */
#include "platform/kernel/RegistryText.h"

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/QuotedText.h"
#include "platform/kernel/Registry.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace win::kernel {

namespace {

void appendKey(std::string& out, const std::string& path, const RegistryKey& key) {
    // Written even for a key without values or subkeys, which would otherwise be lost on the next
    // read.
    out += "\n[" + path + "]\n";
    for (const auto* value : key.values()) {
        if (value->name.empty()) {
            out += '@';
        } else {
            appendQuotedText(out, value->name);
        }
        out += '=';
        if (value->type == REG_DWORD) {
            char hex[16];
            // Eight digits at least: 26 becomes dword:0000001a, which with its null takes 15 of
            // the 16 bytes.
            std::snprintf(hex, sizeof hex, "dword:%08x", value->number);
            out += hex;
        } else {
            appendQuotedText(out, value->text);
        }
        out += '\n';
    }
    for (const auto* child : key.children()) {
        appendKey(out, path + "\\" + child->name(), *child);
    }
}

// Reads a quoted text at the front of line and removes it; nothing when it is malformed.
std::optional<std::string> takeQuoted(std::string_view& line) {
    Unquoted quoted = unquoteText(line);
    if (quoted.error != UnquoteError::None) {
        return std::nullopt;
    }
    line.remove_prefix(quoted.length);
    return std::move(quoted.text);
}

std::optional<RegistryValue> parseValueLine(std::string_view line) {
    RegistryValue value;
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else if (auto name = takeQuoted(line)) {
        value.name = std::move(*name);
    } else {
        return std::nullopt;
    }
    if (!line.starts_with('=')) {
        return std::nullopt;
    }
    line.remove_prefix(1);
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        const auto [end, ec] =
            std::from_chars(line.data(), line.data() + line.size(), value.number, 16);
        // The digits must fill the rest of the line, 8 at most: dword:1a gives 26, while an empty
        // number, dword:1g or nine digits refuse the line.
        if (ec != std::errc() || end != line.data() + line.size() || line.size() > 8) {
            return std::nullopt;
        }
        value.type = REG_DWORD;
        return value;
    }
    auto text = takeQuoted(line);
    // Nothing may follow the closing quote; trailing blanks were already trimmed.
    if (!text || !line.empty()) {
        return std::nullopt;
    }
    value.type = REG_SZ;
    value.text = std::move(*text);
    return value;
}

// The key a bracketed line names, created as needed; null when the line names none of ours.
RegistryKey* keyForLine(std::string_view rootName, RegistryKey& root, std::string_view line) {
    if (line.size() < 2 || line.back() != ']') {
        return nullptr;
    }
    // Only the last bracket closes the line, so a key name may contain one. Under HKEY_USERS,
    // [HKEY_USERS\A\B] leads to B inside A, and [HKEY_USERS] to the root itself.
    const auto path = line.substr(1, line.size() - 2);
    const auto cut = path.find('\\');
    std::vector<std::string> names;
    if (!equalsNoCase(path.substr(0, cut), rootName) ||
        (cut != std::string_view::npos && !splitKeyPath(path.substr(cut + 1), names))) {
        return nullptr;
    }
    RegistryKey* key = &root;
    for (const auto& name : names) {
        key = &key->childOrNew(name);
    }
    return key;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    // Dropping the carriage return lets files with Windows line ends be read. One inside a quoted
    // text is written as an escape, so it is not lost here.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

std::string formatRegistryText(std::string_view rootName, const RegistryKey& root) {
    std::string out = "; Formwork registry, root key " + std::string(rootName) + "\n";
    appendKey(out, std::string(rootName), root);
    return out;
}

RegistryKey parseRegistryText(std::string_view rootName, std::string_view text) {
    RegistryKey root;
    RegistryKey* current = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trimmed(text.substr(0, end));
        // Done before the line is examined, so that continue cannot loop on the same line. The
        // last line may lack its newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // A null result makes the value lines below be dropped until the next usable key line,
            // instead of landing in the previous key.
            current = keyForLine(rootName, root, line);
        } else if (auto value = parseValueLine(line); value && current != nullptr) {
            // When a name occurs twice under a key, the later line's data wins.
            current->setValue(std::move(*value));
        }
    }
    return root;
}

} // namespace win::kernel
