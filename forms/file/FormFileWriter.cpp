/*
 * Builds the text of a form in memory, from the header line down through the node tree. writeNode
 * emits a node's opening, its properties and then its children by recursion, appending to one
 * shared string, while valueText gives each value the suffix or wrapper from which the reader
 * recovers its type. A value without a text form raises FormFileError, and the unfinished string
 * is dropped.
 */
#include "forms/file/FormFile.h"

#include <cstdio>

namespace forms {

namespace {

std::string quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so bytes from 0x80 up are not taken for control characters and pass through
    // unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        // Line breaks must be escaped, because the reader splits the text into lines before it
        // looks at quotes.
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string real(double v) {
    char buf[40];
    // Seventeen significant digits are enough to get the same double back: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string valueText(const std::string& name, const container::Variant& v) {
    using container::VarType;
    switch (v.type()) {
    case VarType::Empty:
        return "Empty";
    case VarType::Integer:
        return std::to_string(*v.get<int16_t>()) + "%";
    case VarType::Long:
        return std::to_string(*v.get<int32_t>()) + "&";
    case VarType::Single:
        // Widening a float to double is exact, so narrowing it again on reading restores the same
        // value.
        return real(*v.get<float>()) + "!";
    case VarType::Double:
        return real(*v.get<double>()) + "#";
    case VarType::Boolean: {
        int16_t b = v.get<container::Boolean>()->value;
        if (b == container::VARIANT_TRUE) {
            return "True";
        }
        // A Boolean that is neither True nor 0 keeps its number: 5 becomes "@bool(5)".
        return b == 0 ? "False" : "@bool(" + std::to_string(b) + ")";
    }
    case VarType::String:
        return quote(*v.get<std::string>());
    case VarType::Date:
        return "@date(" + real(v.get<container::DateValue>()->value) + ")";
    default:
        throw FormFileError(0, "property " + name + " holds a value a form cannot store");
    }
}

void writeNode(const FormNode& node, int depth, std::string& out) {
    std::string indent(static_cast<size_t>(depth) * 4, ' ');
    out += indent + node.kind;
    if (!node.isForm() && !node.isMenu()) {
        // Slips the keyword in before the kind just appended: "VB.Frame" at the end of out becomes
        // "control VB.Frame". It must run before anything else is appended.
        out.insert(out.size() - node.kind.size(), "control ");
    }
    out += " " + node.name;
    if (node.index >= 0) {
        out += "(" + std::to_string(node.index) + ")";
    }
    out += " {\n";
    for (const auto& [name, value] : node.properties.entries()) {
        out += indent + "    " + name + " = " + valueText(name, value) + "\n";
    }
    // Properties come before children whatever their order in the text that was read.
    for (const auto& child : node.children) {
        writeNode(child, depth + 1, out);
    }
    out += indent + "}\n";
}

} // namespace

std::string writeFormFile(const FormFile& file) {
    std::string out = "# Formwork form " + std::to_string(file.version) + "\n";
    writeNode(file.form, 0, out);
    return out;
}

} // namespace forms
