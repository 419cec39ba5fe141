#pragma once
// While a modal loop runs (a message box, a dialog, a modal form), the windows it stands in front
// of take no input. The guard disables them for its life and enables them again when it ends,
// however the loop ends: only the windows it disabled itself (one already disabled stays so) and
// only those that still exist.

#include "platform/user/WindowCalls.h"

#include <span>
#include <vector>

namespace user {

class DisabledWhileModal {
public:
    explicit DisabledWhileModal(std::span<const win::HWND> windows) {
        for (const win::HWND w : windows) {
            if (w && win::IsWindowEnabled(w)) {
                win::EnableWindow(w, 0);
                disabled_.push_back(w);
            }
        }
    }
    explicit DisabledWhileModal(win::HWND owner) : DisabledWhileModal(std::span(&owner, 1)) {}
    ~DisabledWhileModal() {
        for (const win::HWND w : disabled_) {
            if (win::IsWindow(w)) {
                win::EnableWindow(w, 1);
            }
        }
    }
    DisabledWhileModal(const DisabledWhileModal&) = delete;
    DisabledWhileModal& operator=(const DisabledWhileModal&) = delete;

    // Whether the guard disabled anything (the owner was there and enabled).
    bool disabledAny() const { return !disabled_.empty(); }

private:
    std::vector<win::HWND> disabled_;
};

} // namespace user
