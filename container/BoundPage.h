#pragma once
// A property page whose fields are bound to properties of the selected controls. A binding
// names the property, the fields that show it, how a value is shown in them and how the fields
// make a value again. SelectionChanged fills every bound field from the first selected control;
// an edit of a field marks its binding changed; ApplyChanges writes back, in binding order (or
// the order given), either only the bindings the user changed or every one, and then forgets
// the changes.
//
//   GeneralPage() : BoundPage(Apply::ChangedFields, Targets::EverySelected) {
//       addField(textBox("txtDelim", ...));
//       bindText("txtDelim", "Delim");
//   }

#include "container/PropertyPage.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace container {

class BoundPage : public PropertyPage {
public:
    // What ApplyChanges writes: the bindings the user changed, or every binding.
    enum class Apply : uint8_t { ChangedFields, EveryField };
    // Where it writes: the first selected control, or every selected control.
    enum class Targets : uint8_t { FirstSelected, EverySelected };

    void selectionChanged() override;
    void applyChanges() override;

    // Whether the user changed the binding of a property since the last fill or apply.
    bool bindingChanged(std::string_view property) const;

protected:
    using Show = std::function<void(BoundPage& page, const Variant& value)>;
    using Take = std::function<Variant(const BoundPage& page)>;

    explicit BoundPage(Apply apply, Targets targets = Targets::FirstSelected);

    // A binding shown in `fields` (the fields whose edits mark it changed).
    void bind(std::string property, std::vector<std::string> fields, Show show, Take take);
    // A text box holding the property as text.
    void bindText(const std::string& field, std::string property);
    // A check box: checked for a property that is True (any nonzero value); written back as the
    // 16-bit Boolean value of the box (0 or 1).
    void bindCheck(const std::string& field, std::string property);
    // A text box holding a whole number from lo to hi. On apply, text that is no such number is
    // refused with the page framework's range message (run-time error 380), and nothing after
    // it in the apply order is written.
    void bindInteger(const std::string& field, std::string property, int32_t lo, int32_t hi);
    // The order ApplyChanges writes in, when it is not the binding order.
    void setApplyOrder(std::initializer_list<std::string_view> properties);

    // After the fields were filled, and after the writes of ApplyChanges.
    virtual void afterFill() {}
    virtual void afterApply() {}

    // Edits mark the bindings of the field changed; a page that overrides these calls them.
    void onTextChanged(PageField& field) override;
    void onClicked(PageField& field) override;
    void onChosen(PageField& field) override;

private:
    struct Binding {
        std::string property;
        std::vector<std::string> fields;
        Show show;
        Take take;
        bool changed = false;
    };
    void markChanged(const PageField& field);
    void forgetChanges();

    Apply apply_;
    Targets targets_;
    std::vector<Binding> bindings_;
    std::vector<size_t> order_;
};

} // namespace container
