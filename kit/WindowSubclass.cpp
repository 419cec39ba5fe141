/*
 * Runs a window's messages through a chain of handlers kept in one map by window handle. The
 * router copies the chain's links, and walk calls the first live one with a Next that resumes just
 * after it, until the original procedure is reached. A hook shares its link with the chain but
 * holds the chain itself weakly, so a chain dropped with its window leaves the hook uninstalled.
 * The live flag covers links that are already removed but still stand in a copy being walked.
 */
#include "kit/WindowSubclass.h"

#include "platform/user/User.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kit {

struct WindowSubclass::Link {
    Handler handler;
    bool live = true;
};

struct WindowSubclass::Chain {
    win::HWND hwnd;
    win::LONG original = 0;
    std::vector<std::shared_ptr<Link>> links; // newest first
};

// One message's way down the chain. The links are the ones hooked when the message arrived;
// holding them keeps a handler alive while it runs, whoever removes it meanwhile.
struct WindowSubclass::Next::Walk {
    std::shared_ptr<Chain> chain;
    std::vector<std::shared_ptr<Link>> links;
};

struct WindowSubclass::Registry {
    std::map<uint32_t, std::shared_ptr<Chain>> chains; // by window handle
};

WindowSubclass::Registry& WindowSubclass::registry() {
    static Registry r;
    return r;
}

win::LRESULT WindowSubclass::Next::operator()(win::UINT msg, win::WPARAM wParam,
                                              win::LPARAM lParam) const {
    return WindowSubclass::walk(walk_, from_, msg, wParam, lParam);
}

// With three links, the handler at 0 gets a Next starting at 1; if link 1 is removed before that
// Next is called, the message goes to link 2.
win::LRESULT WindowSubclass::walk(const Next::Walk& walk, size_t from, win::UINT msg,
                                  win::WPARAM wParam, win::LPARAM lParam) {
    const win::HWND hwnd = walk.chain->hwnd;
    for (size_t i = from; i < walk.links.size(); ++i) {
        const Link& link = *walk.links[i];
        if (link.live) {
            return link.handler(hwnd, msg, wParam, lParam, Next(walk, i + 1));
        }
    }
    return win::CallWindowProcA(walk.chain->original, hwnd, msg, wParam, lParam);
}

// Puts the original procedure back when the chain is empty and the router is still the
// window's procedure; otherwise the router stays and keeps passing messages on.
void WindowSubclass::restoreIfIdle(const std::shared_ptr<Chain>& chain) {
    auto& map = registry().chains;
    auto it = map.find(chain->hwnd.value);
    // The handle may by now belong to a different chain, which must keep its entry.
    if (!chain->links.empty() || it == map.end() || it->second != chain) {
        return;
    }
    if (win::GetWindowLongA(chain->hwnd, win::GWL_WNDPROC) == win::AddressOf(router)) {
        win::SetWindowLongA(chain->hwnd, win::GWL_WNDPROC, chain->original);
        map.erase(it);
    }
}

win::LRESULT WindowSubclass::router(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                    win::LPARAM lParam) {
    auto& map = registry().chains;
    auto it = map.find(hwnd.value);
    // A procedure placed over the router can still call it after the chain was dropped; the
    // default procedure then answers.
    if (it == map.end()) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // A copy, because handlers may install or remove hooks during the walk. Each Next refers to
    // this local, so a handler must not keep its Next after returning.
    const Next::Walk walk{it->second, it->second->links};
    const win::LRESULT result = WindowSubclass::walk(walk, 0, msg, wParam, lParam);
    if (msg == win::WM_NCDESTROY) {
        // Runs after the walk, so the handlers still see the final message. It goes over the
        // chain's present links, which include hooks added meanwhile.
        for (auto& link : walk.chain->links) {
            link->live = false;
        }
        walk.chain->links.clear();
        // Looked up afresh, as handlers may have changed the map and left the earlier iterator
        // invalid.
        auto at = map.find(hwnd.value);
        if (at != map.end() && at->second == walk.chain) {
            map.erase(at);
        }
    } else {
        // Tried after every message, so a router that had to stay beneath another procedure leaves
        // once it is on top again.
        restoreIfIdle(walk.chain);
    }
    return result;
}

WindowSubclass::~WindowSubclass() {
    remove();
}

bool WindowSubclass::install(win::HWND hwnd, Handler handler) {
    // The old hook goes first, so a failed install leaves this object unhooked.
    remove();
    if (!handler || !win::IsWindow(hwnd)) {
        return false;
    }
    auto& map = registry().chains;
    std::shared_ptr<Chain> chain;
    if (auto it = map.find(hwnd.value); it != map.end()) {
        chain = it->second;
    } else {
        const win::LONG previous =
            win::SetWindowLongA(hwnd, win::GWL_WNDPROC, win::AddressOf(router));
        if (previous == 0) {
            return false;
        }
        chain = std::make_shared<Chain>();
        chain->hwnd = hwnd;
        chain->original = previous;
        map[hwnd.value] = chain;
    }
    link_ = std::make_shared<Link>(Link{std::move(handler)});
    chain->links.insert(chain->links.begin(), link_);
    chain_ = chain;
    return true;
}

void WindowSubclass::remove() {
    if (!link_) {
        return;
    }
    // Cleared first, so a walk already under way skips this link.
    link_->live = false;
    if (std::shared_ptr<Chain> chain = chain_.lock()) {
        std::erase(chain->links, link_);
        restoreIfIdle(chain);
    }
    link_.reset();
    chain_.reset();
}

bool WindowSubclass::installed() const {
    return link_ && link_->live && !chain_.expired();
}

win::HWND WindowSubclass::window() const {
    std::shared_ptr<Chain> chain = chain_.lock();
    return installed() && chain ? chain->hwnd : win::HWND{};
}

// Counts also windows whose chain is empty but whose router had to stay.
size_t WindowSubclass::routedWindowCount() {
    return registry().chains.size();
}

} // namespace kit
