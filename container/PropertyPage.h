#pragma once
// The property-page contract as a plain object. A page owns named fields (labels, text boxes,
// check boxes, radio buttons, group boxes) with their captions, values and looks; the form host
// draws them as a dialog, tests drive them directly. The container calls selectionChanged with
// the selected controls, the user edits fields (which marks the page changed), and applyChanges
// writes the fields back.

#include "container/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace container {

// List: a list of items with one chosen (value = its index, -1 for none). Picture: shows the
// picture object in `picture`.
enum class FieldKind : uint8_t { Label, Text, Check, Radio, Group, Button, List, Picture };

// System colours as OLE colours, for field backgrounds.
inline constexpr uint32_t kOleColorWindow = 0x80000005u;
inline constexpr uint32_t kOleColorButtonFace = 0x8000000Fu;
inline constexpr uint32_t kOleColorWhite = 0x00FFFFFFu;

struct PageField {
    std::string name; // identifier used by code and tests, e.g. "txtLevel"
    FieldKind kind = FieldKind::Label;
    std::string caption; // label text, check box or radio caption
    std::string text;    // text box content
    int32_t value = 0;   // check box: 0 or 1; radio: 1 when chosen
    bool enabled = true;
    bool locked = false;     // text box that cannot be edited
    bool digitsOnly = false; // text box accepting digits only
    uint32_t backColor = kOleColorWindow;
    bool ownBackColor = false;      // labels: drawn in backColor rather than the page's face colour
    std::string group;              // radio buttons of one group share it
    std::vector<std::string> items; // list entries
    ObjectRef picture;              // picture fields
    // Place and size in dialog units.
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class PropertyPage {
public:
    virtual ~PropertyPage();

    virtual std::string caption() const = 0;
    // Size of the page in dialog units.
    virtual int32_t pageWidth() const { return 250; }
    virtual int32_t pageHeight() const { return 110; }

    // The container hands the page the selected objects; the page fills its fields.
    void setSelection(std::vector<ObjectRef> objects);
    const std::vector<ObjectRef>& selection() const { return selection_; }
    virtual void selectionChanged() = 0;
    // Writes the fields back to the selection.
    virtual void applyChanges() = 0;

    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    std::vector<PageField>& fields() { return fields_; }
    const std::vector<PageField>& fields() const { return fields_; }
    PageField& field(std::string_view name);
    const PageField& field(std::string_view name) const;

    // What the user does to a field; each marks the page changed unless the field refuses.
    // Typing into a text box (ignored when disabled or locked; a digits-only box drops other
    // characters).
    void typeText(std::string_view name, std::string_view text);
    // Clicking a check box toggles it; clicking a radio button chooses it in its group.
    void click(std::string_view name);
    // Choosing an entry of a list (-1: none).
    void choose(std::string_view name, int32_t index);

protected:
    PageField& addField(PageField field);
    ObjectRef firstSelected() const;
    // Hooks for a page's own behaviour after the user changed a field.
    virtual void onTextChanged(PageField& field) { (void)field; }
    virtual void onClicked(PageField& field) { (void)field; }
    virtual void onChosen(PageField& field) { (void)field; }

private:
    std::vector<ObjectRef> selection_;
    std::vector<PageField> fields_;
    bool changed_ = false;
};

} // namespace container
