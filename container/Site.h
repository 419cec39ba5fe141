#pragma once
// What a control's container offers it: ambient properties, change notification, invalidation,
// the parent form and the host's message-loop yield. A host implements ControlSite; a control
// without a site behaves as at run time with default ambients.

#include "container/Variant.h"
#include "platform/kernel/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace container {

class Control;

// A saved value a control could not take while its properties were read: it keeps the
// property's default and the saved text is written back unchanged at the next save.
struct LoadWarning {
    std::string property;  // the persisted name
    std::string savedText; // the saved value as text
    int32_t number = 0;    // the error the conversion or the property raised
    std::string description;
};

inline constexpr std::string_view kAmbientUserMode = "UserMode";
inline constexpr std::string_view kAmbientBackColor = "BackColor";
inline constexpr std::string_view kAmbientForeColor = "ForeColor";
inline constexpr std::string_view kAmbientFont = "Font";
inline constexpr std::string_view kAmbientDisplayName = "DisplayName";

class ControlSite {
public:
    virtual ~ControlSite() = default;

    // An ambient property of the container; Empty when the container has none of that name.
    virtual Variant ambient(std::string_view name) const;
    // True at run time, False at design time.
    bool userMode() const;

    // The control accepted a write to the named property.
    virtual void propertyChanged(Control& control, std::string_view name) {
        (void)control;
        (void)name;
    }
    // A saved value was not taken (see LoadWarning). The host tells whoever loads the form.
    virtual void loadWarning(Control& control, const LoadWarning& warning) {
        (void)control;
        (void)warning;
    }
    // The control asks to be repainted.
    virtual void invalidate(Control& control) { (void)control; }
    // The control sets its own size (twips).
    virtual void setExtent(Control& control, int32_t widthTwips, int32_t heightTwips) {
        (void)control;
        (void)widthTwips;
        (void)heightTwips;
    }
    // The form that holds the control (late-bound: "hWnd", "Controls", "ScaleMode", ...).
    virtual ObjectRef parentForm() const { return nullptr; }
    // The window the control lives in, when it has one.
    virtual win::HWND containerWindow() const { return {}; }
    // Let pending window messages and event handlers run.
    virtual void doEvents();
    // Shows a modal box with an information icon, the lines of text and an OK button (About
    // boxes); false when the host has no way to show one.
    virtual bool showInformation(std::string_view caption, std::string_view text) {
        (void)caption;
        (void)text;
        return false;
    }
};

// A site for hosts that only need to say run time or design time.
class SimpleSite : public ControlSite {
public:
    explicit SimpleSite(bool userMode = true) : userMode_(userMode) {}
    Variant ambient(std::string_view name) const override;
    void setUserMode(bool userMode) { userMode_ = userMode; }

private:
    bool userMode_;
};

} // namespace container
