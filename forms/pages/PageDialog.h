#pragma once
// The container's property-page dialog: a tab for each page of the selected control(s), the
// chosen page's fields shown as real controls, and OK, Cancel and Apply. Each page receives the
// selection when the dialog is built (SelectionChanged); what the user does to a field goes to
// the page (which marks itself changed and may change other fields), and the controls follow the
// page's fields again afterwards. Apply runs ApplyChanges on every changed page; a property that
// refuses a value stops the apply with a message box carrying that property's error, and the page
// stays changed. OK applies and closes when nothing was refused; Cancel closes.

#include "container/PropertyPage.h"
#include "forms/runtime/Form.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class IntrinsicControl;
}

namespace forms::pages {

class TabStrip;

class PageDialog {
public:
    PageDialog(std::vector<container::ObjectRef> selection,
               std::vector<std::shared_ptr<container::PropertyPage>> pages,
               std::string caption = "Property Pages");
    ~PageDialog();
    PageDialog(const PageDialog&) = delete;
    PageDialog& operator=(const PageDialog&) = delete;

    Form& form() { return *form_; }
    const std::shared_ptr<Form>& formRef() const { return form_; }
    // Shows the dialog; a modal one returns once it is closed.
    void show(bool modal);

    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    container::PropertyPage& page(int32_t index) { return *pages_.at(index).page; }
    int32_t currentPage() const { return current_; }
    // Shows another page (as clicking its tab does); an index or caption.
    void selectPage(int32_t index);
    bool selectPage(std::string_view caption);
    // The control that shows a field of a page; null when the page has no such field.
    IntrinsicControl* fieldControl(int32_t page, std::string_view field) const;
    // Applies every changed page; false when a property refused a value.
    bool apply();
    bool changed() const;
    // Whether the user closed the dialog with OK (true) or Cancel (false); false while open.
    bool accepted() const { return accepted_; }

private:
    struct FieldControl {
        std::string field;
        std::shared_ptr<IntrinsicControl> control;
        std::vector<std::string> items; // what a list shows now
    };
    struct Page {
        std::shared_ptr<container::PropertyPage> page;
        std::vector<FieldControl> controls;
    };

    void build(const std::string& caption);
    void buildPage(int32_t index);
    void connect(int32_t index, const container::PageField& field, const std::string& name);
    IntrinsicControl* groupFor(int32_t index, const container::PageField& radio);
    // Brings the controls of a page in line with its fields.
    void sync(int32_t index);
    void syncButtons();
    void setTabOrder();
    void fieldEvent(int32_t index, const std::string& field, std::string_view event);
    void paintFrame();

    std::shared_ptr<Form> form_;
    std::vector<Page> pages_;
    std::shared_ptr<TabStrip> tabs_;
    std::vector<container::ObjectRef> selection_;
    int32_t current_ = 0;
    bool syncing_ = false;
    bool accepted_ = false;
    win::RECT pageArea_{}; // twips, on the form
    // Dialog units in twips, measured from the dialog's font when it is built.
    double dluX_ = 22.5;
    double dluY_ = 24.375;
    int32_t twipsX(int32_t dlu) const;
    int32_t twipsY(int32_t dlu) const;
};

} // namespace forms::pages
