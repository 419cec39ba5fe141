#pragma once
// Form files: a readable text format that stores a form, its menus and its controls, each with
// its property bag.
//
//   # Formwork form 1
//   form frmMain {
//       Caption = "Sample"
//       Width = 4800&
//       menu mnuFile {
//           Caption = "&File"
//       }
//       control KVPro.TresselPro Tressel1 {
//           Level = 1024%
//       }
//       control VB.Menu mnuRecent(0) {
//       }
//   }
//
// Values carry their type: "text" (escapes \\ \" \n \r \t \xHH), 12% Integer, 12& Long,
// 1.5! Single, 1.5# Double, True / False, Empty, @date(36526.5). The first line names the
// format version. Reading is reading outside data: every token is checked, nesting is bounded
// and a fault is reported with its line.

#include "container/PropertyBag.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

struct FormNode {
    std::string kind; // "form", "menu", or a control's class: "VB.CommandButton", a progId
    std::string name;
    int32_t index = -1; // element of a control array, -1 when the node is not one
    container::PropertyBag properties;
    std::vector<FormNode> children;

    bool isMenu() const { return kind == "menu"; }
    bool isForm() const { return kind == "form"; }
};

struct FormFile {
    int version = 1;
    FormNode form;
};

class FormFileError : public std::runtime_error {
public:
    FormFileError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

inline constexpr int kFormFileVersion = 1;
inline constexpr int kFormFileMaxDepth = 64;

// Raises FormFileError on any fault.
FormFile parseFormFile(std::string_view text);
// Raises FormFileError for a value the format cannot hold (an object reference).
std::string writeFormFile(const FormFile& file);

// By platform path; file errors are the platform's run-time errors.
FormFile loadFormFile(const std::string& path);
void saveFormFile(const FormFile& file, const std::string& path);

} // namespace forms
