#pragma once
// The system dialogs behind the platform's calls (the file and colour dialogs today; the folder
// browser and the prompts as their components come) are built one layer up, from the form
// host's controls. So the platform keeps a provider slot per kind of dialog, the form host
// installs its dialogs there when it starts, and each platform call turns its record into a
// request, asks through ask() and writes the answer back into the record. The platform never
// includes the form host.
//
// Headless runs and tests answer dialogs without showing them, as message boxes are answered:
// scripted answers are queued per kind (queueAnswer, or FORMWORK_DIALOG_ANSWERS as
// "kind:answer;kind:answer", e.g. "file:C:\DATA\a.txt;color:&HFF&;file:cancel"), each dialog
// takes the next one of its kind, and each one taken is reported on standard error. "cancel"
// cancels any dialog; what else an answer says is the kind's (see CommonDialogCalls.h).
//
// Adding a kind: a request and an answer type, a ProviderSlot for them (a function returning a
// static one, in the kind's .cpp), and the platform call that uses ask().

#include "platform/user/UserDefs.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace user::dialogs {

// Shows a dialog modally; the answer, or nullopt when the user cancelled.
template <class Request, class Answer> class ProviderSlot {
public:
    using Provider = std::function<std::optional<Answer>(const Request&)>;
    // Returns the provider installed before (null: none).
    Provider install(Provider provider) { return std::exchange(provider_, std::move(provider)); }
    const Provider& provider() const { return provider_; }

private:
    Provider provider_;
};

void queueAnswer(std::string kind, std::string answer);
// The next scripted answer for a dialog of this kind, reported on standard error with `what`
// (the dialog's title); nullopt when none is queued.
std::optional<std::string> takeScriptedAnswer(std::string_view kind, std::string_view what);
void clearScriptedAnswers();
// Reports a scripted answer the kind could not read (the dialog then counts as cancelled).
void reportBadAnswer(std::string_view kind, std::string_view answer, std::string_view why);

enum class Outcome { Chosen, Cancelled, Unavailable };

template <class Answer> struct Reply {
    Outcome outcome = Outcome::Unavailable;
    Answer answer{};
};

// A scripted answer if one is queued (parse reads its text; nullopt: not readable), else the
// installed provider; Unavailable when there is neither.
template <class Request, class Answer>
Reply<Answer> ask(std::string_view kind, const ProviderSlot<Request, Answer>& slot,
                  const Request& request, std::string_view what,
                  const std::function<std::optional<Answer>(const std::string&)>& parse) {
    if (std::optional<std::string> text = takeScriptedAnswer(kind, what)) {
        if (*text == "cancel") {
            return {Outcome::Cancelled, {}};
        }
        if (std::optional<Answer> answer = parse(*text)) {
            return {Outcome::Chosen, std::move(*answer)};
        }
        return {Outcome::Cancelled, {}};
    }
    if (!slot.provider()) {
        return {};
    }
    std::optional<Answer> answer = slot.provider()(request);
    return answer ? Reply<Answer>{Outcome::Chosen, std::move(*answer)}
                  : Reply<Answer>{Outcome::Cancelled, {}};
}

// The file dialogs (open and save).
struct FileFilter {
    std::string description;
    std::string patterns; // "*.jpg;*.jpeg"
};

struct FileRequest {
    win::HWND owner;
    bool save = false;
    std::string title; // empty: the dialog's own ("Open", "Save As")
    std::vector<FileFilter> filters;
    int filterIndex = 1; // 1-based
    std::string initialDir;
    std::string fileName; // the name the dialog starts with
    std::string defaultExt;
    win::DWORD flags = 0; // OFN_*
};

struct FileAnswer {
    std::vector<std::string> paths; // full paths; several only with OFN_ALLOWMULTISELECT
    int filterIndex = 0;            // the filter in force, 1-based; 0: unchanged
};

ProviderSlot<FileRequest, FileAnswer>& fileDialogs();

// The colour dialog.
struct ColorRequest {
    win::HWND owner;
    win::COLORREF initial = 0;
    win::DWORD flags = 0; // CC_*
    std::array<win::COLORREF, 16> custom{};
};

struct ColorAnswer {
    win::COLORREF color = 0;
    std::array<win::COLORREF, 16> custom{};
};

ProviderSlot<ColorRequest, ColorAnswer>& colorDialogs();

// A colour as the colour dialog writes it ("&HBBGGRR&") and reads it: that, "&HBBGGRR",
// "#RRGGBB" or a decimal number; nullopt for anything else or more than 24 bits.
std::string colorText(win::COLORREF color);
std::optional<win::COLORREF> parseColorText(std::string_view text);

} // namespace user::dialogs
