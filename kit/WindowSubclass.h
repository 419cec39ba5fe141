#pragma once
// A component's hook on a window's procedure (its form's, or its own site window's).
//
// Several hooks on one window form a chain, newest first: each sees a message before the older
// ones and decides whether they see it by calling next (with the message as it leaves it). The
// window's procedure is replaced once, by the kit's router, when the first hook arrives; the
// router runs the chain and ends at the procedure that was there before. Why not let every
// component swap the procedure itself: with two components on one form, the first one to put
// "its" previous procedure back cuts the other off, and the other later reinstates a procedure
// whose owner is gone.
//
// States of one window: not routed -> routed with hooks -> routed without hooks (someone else
// replaced the procedure after the router, so the router stays and passes everything to the
// original) -> not routed again once the last hook leaves while the router is the window's
// procedure. The window's final message (WM_NCDESTROY) ends it all: the chain is dropped and
// the hooks left on it become inert.
//
// A hook removed while a message is on its way is not called again; if it is the one running,
// its handler stays alive until it returns and its next still reaches the older hooks and the
// original procedure.

#include "platform/user/UserDefs.h"

#include <functional>
#include <memory>

namespace kit {

class WindowSubclass {
public:
    // Passes a message on to the older hooks and then the original procedure.
    class Next {
    public:
        win::LRESULT operator()(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) const;

    private:
        friend class WindowSubclass;
        struct Walk;
        Next(const Walk& walk, size_t from) : walk_(walk), from_(from) {}
        const Walk& walk_;
        size_t from_;
    };
    using Handler = std::function<win::LRESULT(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                               win::LPARAM lParam, const Next& next)>;

    WindowSubclass() = default;
    ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // Hooks the window (removing an earlier hook of this object first). False when the window
    // does not exist or its procedure cannot be replaced.
    bool install(win::HWND hwnd, Handler handler);
    // Unhooks; nothing when not hooked. Safe from inside the handler.
    void remove();
    bool installed() const;
    win::HWND window() const;

    // Windows the router currently runs chains on (tests check that nothing is left behind).
    static size_t routedWindowCount();

private:
    struct Link;
    struct Chain;
    struct Registry;
    static Registry& registry();
    static void restoreIfIdle(const std::shared_ptr<Chain>& chain);
    static win::LRESULT router(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                               win::LPARAM lParam);
    static win::LRESULT walk(const Next::Walk& walk, size_t from, win::UINT msg, win::WPARAM wParam,
                             win::LPARAM lParam);

    std::shared_ptr<Link> link_;
    std::weak_ptr<Chain> chain_;
};

} // namespace kit
