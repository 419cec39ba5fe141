#pragma once
// Building a form from a form file and writing it back. Intrinsic controls are made by class
// name ("VB.CommandButton", ...) through a registry the intrinsic controls fill in; any other
// class is a component created by its programmatic identifier. Saving writes each intrinsic
// control's properties that differ from a fresh control's, and each component's own
// writeProperties bag.

#include "container/Site.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/Form.h"
#include "platform/kernel/RuntimeError.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class IntrinsicControl;

using IntrinsicFactory = std::function<std::shared_ptr<IntrinsicControl>()>;

// Registers (or replaces) the factory of an intrinsic class name, matched without regard to
// case.
void registerIntrinsic(std::string className, IntrinsicFactory factory);
// A new control of the class, or null when no factory has that name.
std::shared_ptr<IntrinsicControl> createIntrinsic(std::string_view className);
bool isIntrinsicClass(std::string_view className);
std::vector<std::string> intrinsicClassNames();

struct LoadOptions {
    bool userMode = true; // False: design time
    // When set, a control whose class cannot be created is reported here and left out instead
    // of failing the load (hosts that show what they can).
    std::function<void(const FormNode& node, const win::RuntimeError& error)> onMissing;
    // A saved property a component did not take (it does not convert, or the property refuses
    // it): the form still loads, the property keeps its default, and the saved text goes back
    // into the file unchanged at save unless the property is set in between.
    std::function<void(const FormNode& node, const container::LoadWarning& warning)> onWarning;
};

// One line for a load warning: "Tokla1.Case: saved value "x" not taken (error 13: Type
// mismatch); the default stays and the saved text is kept for the next save".
std::string describeLoadWarning(const FormNode& node, const container::LoadWarning& warning);

// Builds the form (hidden, Load not yet raised). A component that cannot be created raises its
// error (429); a malformed property raises the conversion's error.
std::shared_ptr<Form> loadForm(const FormFile& file, const LoadOptions& options = {});
std::shared_ptr<Form> openForm(const std::string& path, const LoadOptions& options = {});

FormFile saveForm(const Form& form);
void writeForm(const Form& form, const std::string& path);

} // namespace forms
