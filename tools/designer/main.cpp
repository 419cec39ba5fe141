// designer FORMFILE [--set CONTROL.PROPERTY=VALUE]... [--pages CONTROL [--tab CAPTION]
//          [--field FIELD=TEXT]... [--click FIELD]... [--apply]] [--save FILE] [--png FILE]
// designer --help
//
// The design-time host. Without options it shows the form at design time beside its property
// browser in a window and runs until it is closed. With options it works headless and runs them
// in order: --set writes a property as the browser does; --pages opens an object's property
// dialog, in which --tab chooses a page, --field types into a text field or chooses a list
// entry, --click clicks a check box, option button or button, and --apply applies the pages;
// --save writes the form (to its own file when FILE is "-"); --png saves the screen with the
// design form, the browser and an open dialog. --help also lists every page's field names.

#include "forms/design/Designer.h"
#include "forms/design/PageFields.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Screenshots.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/User.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Op {
    std::string option; // "--set", "--pages", ...
    std::string value;
};

struct Options {
    std::string form;
    std::vector<Op> ops;
    bool help = false;
};

const char* const kUsage =
    "usage: designer FORMFILE [--set CONTROL.PROPERTY=VALUE]... [--pages CONTROL [--tab CAPTION]"
    " [--field FIELD=TEXT]... [--click FIELD]... [--apply]] [--save FILE|-] [--png FILE]\n"
    "       designer --help\n";

const char* const kOptions = R"(
Without options the form opens in a window beside its property browser: Ctrl+S saves it,
Ctrl+Shift+S or F12 saves it under another name, Alt+F4 closes (asking first when there are
unsaved changes). With options it runs headless and carries them out in order:

  --set CONTROL.PROPERTY=VALUE  writes a property as the browser does (the form by its name)
  --pages CONTROL               opens the object's property dialog
  --tab CAPTION                 shows the dialog's page with that tab
  --field FIELD=TEXT            types TEXT into a text field, or chooses the list entry TEXT
  --click FIELD                 clicks a check box, option button or button of the page
  --apply                       applies the dialog's pages
  --save FILE|-                 writes the form to FILE (a copy), or to its own file with -
  --png FILE                    saves a picture of the screen
  --help                        shows this text

Fields of the property pages, by page (and the classes that show it):
)";

void printHelp() {
    std::fputs(kUsage, stdout);
    std::fputs(kOptions, stdout);
    std::fputs(forms::design::describePageFields(forms::design::pageFieldsOfKnownClasses()).c_str(),
               stdout);
}

bool parse(int argc, char** argv, Options& options) {
    static const char* const kWithValue[] = {"--set",   "--pages", "--tab", "--field",
                                             "--click", "--save",  "--png"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool known = false;
        for (const char* o : kWithValue) {
            if (arg == o && i + 1 < argc) {
                options.ops.push_back({arg, argv[++i]});
                known = true;
            }
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--apply") {
            options.ops.push_back({arg, {}});
            known = true;
        }
        if (known) {
            continue;
        }
        if (arg[0] == '-' || !options.form.empty()) {
            return false;
        }
        options.form = arg;
    }
    return !options.form.empty();
}

void settle() {
    for (int round = 0; round < 8 && user::pumpPendingMessages() > 0; ++round) {
    }
}

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits "A.B=C" into object, property and value.
void splitSet(const std::string& text, std::string& object, std::string& property,
              std::string& value) {
    const size_t eq = text.find('=');
    const size_t dot = text.substr(0, eq).rfind('.');
    if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 == eq) {
        throw Failure("--set wants CONTROL.PROPERTY=VALUE, not " + text);
    }
    object = text.substr(0, dot);
    property = text.substr(dot + 1, eq - dot - 1);
    value = text.substr(eq + 1);
}

class Run {
public:
    explicit Run(const std::string& path) : designer_(path), session_(designer_.session()) {
        for (const std::string& warning : session_.loadWarnings()) {
            std::fprintf(stderr, "designer: %s\n", warning.c_str());
        }
    }

    void apply(const Op& op) {
        if (op.option == "--set") {
            std::string object, property, value;
            splitSet(op.value, object, property, value);
            session_.setProperty(object, property, value);
            // The browser shows the object with the property chosen and its new value, as
            // after a Set in the window.
            if (forms::design::PropertyWindow* browser = designer_.browser()) {
                browser->select(object);
                browser->selectProperty(property);
            }
        } else if (op.option == "--pages") {
            dialog_ = session_.openPages(op.value);
            dialog_->show(false);
            if (forms::design::PropertyWindow* browser = designer_.browser()) {
                browser->select(op.value);
            }
        } else if (op.option == "--tab") {
            if (!openDialog().selectPage(op.value)) {
                throw Failure("no page " + op.value);
            }
        } else if (op.option == "--field") {
            const size_t eq = op.value.find('=');
            if (eq == std::string::npos) {
                throw Failure("--field wants FIELD=TEXT, not " + op.value);
            }
            typeInto(op.value.substr(0, eq), op.value.substr(eq + 1));
        } else if (op.option == "--click") {
            clickField(op.value);
        } else if (op.option == "--apply") {
            if (!openDialog().apply()) {
                throw Failure("the page was not applied");
            }
        } else if (op.option == "--save") {
            session_.save(op.value == "-" ? std::string() : op.value);
        } else if (op.option == "--png") {
            screenshot(op.value);
        }
        settle();
    }

    void showWindows() { designer_.show(); }

    void interact() { designer_.run(); }

private:
    forms::pages::PageDialog& openDialog() {
        if (!dialog_ || dialog_->form().unloaded()) {
            throw Failure("no property dialog is open (use --pages first)");
        }
        return *dialog_;
    }

    forms::IntrinsicControl& field(const std::string& name) {
        forms::pages::PageDialog& d = openDialog();
        forms::IntrinsicControl* c = d.fieldControl(d.currentPage(), name);
        if (c == nullptr) {
            throw Failure("page " + d.page(d.currentPage()).caption() + " has no field " + name);
        }
        return *c;
    }

    void typeInto(const std::string& name, const std::string& text) {
        forms::IntrinsicControl& c = field(name);
        if (c.typeInfo().member("ListIndex") != nullptr) {
            const int32_t count = c.get("ListCount").toInteger();
            for (int32_t i = 0; i < count; ++i) {
                if (container::equalsNoCase(c.get("List", {container::Variant(i)}).toString(),
                                            text)) {
                    c.let("ListIndex", container::Variant(i));
                    return;
                }
            }
            throw Failure("list " + name + " has no entry " + text);
        }
        c.let("Text", container::Variant(text));
    }

    // A real click in the middle of the field's window, as the user makes it.
    void clickField(const std::string& name) {
        forms::IntrinsicControl& c = field(name);
        win::RECT r{};
        win::GetClientRect(c.hwnd(), &r);
        win::POINT p{std::min<int>(r.right / 2, 8), r.bottom / 2};
        win::ClientToScreen(c.hwnd(), &p);
        user::script::click(p);
    }

    void screenshot(const std::string& path) {
        // Every window paints completely before the screen is taken.
        std::vector<forms::Form*> shown{&session_.form()};
        if (forms::design::PropertyWindow* browser = designer_.browser()) {
            shown.push_back(&browser->form());
        }
        if (dialog_ && !dialog_->form().unloaded()) {
            shown.push_back(&dialog_->form());
        }
        for (forms::Form* f : shown) {
            win::RedrawWindow(f->hwnd(), nullptr, {},
                              win::RDW_INVALIDATE | win::RDW_ALLCHILDREN | win::RDW_UPDATENOW);
        }
        settle();
        if (!user::saveScreenPng(path)) {
            throw Failure("could not write " + path);
        }
    }

    forms::design::Designer designer_;
    forms::design::DesignSession& session_;
    std::unique_ptr<forms::pages::PageDialog> dialog_;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        setenv("FORMWORK_DISPLAY", "headless", 1);
        printHelp();
        return 0;
    }
    const bool scripted = !options.ops.empty();
    if (scripted) {
        setenv("FORMWORK_DISPLAY", "headless", 1);
        // Messages of a scripted run go to the terminal; the answer is the default button.
        forms::setMsgBoxAnswerer([](const forms::MsgBoxCall& call) {
            std::fprintf(stderr, "designer: %s\n", call.prompt.c_str());
            return (call.buttons & 7) == forms::vbYesNo ||
                           (call.buttons & 7) == forms::vbYesNoCancel
                       ? forms::vbYes
                       : forms::vbOK;
        });
    }
    // Components recognise the form designer by the name of its image.
    win::setMainModulePath("C:\\FORMWORK\\VB.EXE");
    const Op* current = nullptr;
    try {
        Run run(options.form);
        run.showWindows();
        if (!scripted) {
            run.interact();
            return 0;
        }
        for (const Op& op : options.ops) {
            current = &op;
            run.apply(op);
        }
        return 0;
    } catch (const forms::FormFileError& e) {
        std::fprintf(stderr, "designer: %s: %s\n", options.form.c_str(), e.what());
    } catch (const win::RuntimeError& e) {
        std::fprintf(stderr, "designer: %s%s%srun-time error %d: %s\n",
                     current ? current->option.c_str() : "", current ? " " : "",
                     current ? (current->value + ": ").c_str() : "", e.number(),
                     e.description().c_str());
    } catch (const Failure& e) {
        std::fprintf(stderr, "designer: %s\n", e.what());
    }
    return 1;
}
