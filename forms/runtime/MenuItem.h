#pragma once
// A menu of a form: one entry of the menu bar or of a submenu. The caption keeps its "&" access
// key and an optional TAB-separated shortcut part; a hidden top-level menu is not on the bar and
// is shown with PopupMenu. Elements of a menu control array share a name and differ by Index.

#include "container/DispatchTable.h"
#include "platform/user/UserDefs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class Form;

class MenuItem : public container::DispatchObject<MenuItem> {
public:
    static const container::DispatchTableBase& table();

    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    int32_t index() const { return index_; }
    void setIndex(int32_t v) { index_ = v; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    bool checked() const { return checked_; }
    void setChecked(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const std::string& tag() const { return tag_; }
    void setTag(std::string v) { tag_ = std::move(v); }
    bool isSeparator() const { return caption_ == "-"; }

    std::vector<std::shared_ptr<MenuItem>>& children() { return children_; }
    const std::vector<std::shared_ptr<MenuItem>>& children() const { return children_; }
    MenuItem* parent() const { return parent_; }
    void setParent(MenuItem* p) { parent_ = p; }
    void setForm(Form* form) { form_ = form; }

    // The command identifier its platform menu item carries (0 for items that open submenus).
    win::UINT commandId() const { return commandId_; }
    void setCommandId(win::UINT id) { commandId_ = id; }
    // The popup its platform item opens, built by the form.
    win::HMENU popup() const { return popup_; }
    void setPopup(win::HMENU m) { popup_ = m; }

    void click();
    // The shortcut the caption shows after its TAB ("Ctrl+N", "Shift+Del", "F5"): the key and
    // the Shift, Ctrl and Alt state (1, 2, 4); false when the caption shows none it knows.
    bool shortcut(win::UINT& vk, int& shift) const;

private:
    void changed();

    std::string name_;
    int32_t index_ = -1;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tag_;
    std::vector<std::shared_ptr<MenuItem>> children_;
    MenuItem* parent_ = nullptr;
    Form* form_ = nullptr;
    win::UINT commandId_ = 0;
    win::HMENU popup_;
};

} // namespace forms
