#pragma once
// What the standard pages share: a list of the properties the page edits on the first selected
// object ("Property Name:"), values held per property until they are applied, and only the
// properties the user changed written back. Choosing another property in the list shows its
// value and is not itself a change.

#include "container/PropertyPage.h"

#include <set>
#include <string>
#include <vector>

namespace forms::pages {

class PropertyListPage : public container::PropertyPage {
public:
    void selectionChanged() final;
    void applyChanges() final;
    // The property being shown, or empty when the object has none of the page's kind.
    const std::string& currentProperty() const { return current_; }

protected:
    PropertyListPage();
    virtual std::vector<std::string> propertiesOf(container::Dispatch& object) const = 0;
    // Reads every listed property of the object into the page's held values.
    virtual void read(container::Dispatch& object, const std::vector<std::string>& names) = 0;
    // Shows the held value of a property in the page's fields.
    virtual void show(const std::string& property) = 0;
    // Writes the held value of a property to the object.
    virtual void write(container::Dispatch& object, const std::string& property) = 0;
    // Adds a field at a place and size in dialog units (lists start with nothing chosen).
    container::PageField& place(const char* name, container::FieldKind kind, const char* caption,
                                int32_t x, int32_t y, int32_t width, int32_t height);
    // The user changed the current property's value.
    void markCurrentChanged();
    // A click that changed nothing (a dialog cancelled): the page is changed only as before.
    void keepChangedAsBefore() { setChanged(!dirty_.empty()); }

    void onChosen(container::PageField& field) override;

private:
    std::vector<std::string> properties_;
    std::string current_;
    std::set<std::string> dirty_;
};

} // namespace forms::pages
