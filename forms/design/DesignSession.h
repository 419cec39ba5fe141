#pragma once
// A form opened at design time: the form and its controls shown with the ambient UserMode False,
// the objects a property browser lists (the form, then each control in load order), their
// properties with values and help texts, writing a property as text (converted to the member's
// declared type, as late binding converts it), the property dialog of an object, and saving the
// form back to its file. Components that ask which host they run in learn that it is the form
// designer.

#include "forms/pages/PageDialog.h"
#include "forms/runtime/Form.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms::design {

struct PropertyRow {
    std::string name;
    std::string value; // as the browser shows it; "(object)" or "(not available)" otherwise
    std::string help;
};

class DesignSession {
public:
    // Opens the form file at design time (components that cannot be created raise their error).
    explicit DesignSession(std::string path);
    ~DesignSession();
    DesignSession(const DesignSession&) = delete;
    DesignSession& operator=(const DesignSession&) = delete;

    Form& form() { return *form_; }
    const std::string& path() const { return path_; }
    // Saved values the form's components did not take, one line each (describeLoadWarning).
    const std::vector<std::string>& loadWarnings() const { return loadWarnings_; }

    // The names the browser lists: the form's own name first, then each control's (array
    // elements as "Name(i)").
    std::vector<std::string> objectNames() const;
    // The object a name stands for (the form, an intrinsic control or a component's extender);
    // raises 424 (object required) when there is none.
    container::ObjectRef object(std::string_view name) const;
    // How the browser names a control: "Name", or "Name(i)" for an element of a control array.
    static std::string objectName(const std::string& name, int32_t index);
    // Marks the named object on the design form (handles around a control, none for the form).
    void markChosen(std::string_view name);
    // The class a browser shows beside the name ("Form", "VB.TextBox", "KVPro.TresselPro").
    std::string className(std::string_view name) const;

    // Readable, writable, plain properties in member order, with their values now.
    std::vector<PropertyRow> properties(std::string_view name) const;
    // Writes a property as text; the object's own error (382, 383, 387, a range check) passes
    // through.
    void setProperty(std::string_view name, std::string_view property, std::string_view text);

    // The property dialog of an object: its own pages, then the standard ones it asks for.
    // Raises 424 when the object has no pages.
    std::unique_ptr<pages::PageDialog> openPages(std::string_view name) const;

    // Whether anything changed since the form was opened or saved (pages included).
    bool dirty() const;
    // Writes the form to a file (its own when the path is empty); a copy written elsewhere
    // leaves the form's own file and its unsaved state as they were.
    void save(const std::string& path = {});
    // Writes the form to another file, which becomes the form's own.
    void saveAs(const std::string& path);

private:
    void markSaved();

    std::string path_;
    std::vector<std::string> loadWarnings_;
    std::shared_ptr<Form> form_;
    bool dirty_ = false;
};

} // namespace forms::design
