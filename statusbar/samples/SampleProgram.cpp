/*
 * Ties the sample form's events to the status bar: menu notifications become help text, a button
 * and a timer run the percent bar, and menu entries switch its display. State lives in the form's
 * own objects: the bar's FloodPercent is the run's counter and the menu marks hold the switches. A
 * run goes from the Click of cmdRun through repeated Timer events of tmrFlood, whose handler
 * finally stops the timer and frees the button.
 */
#include "statusbar/samples/SampleProgram.h"

#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/MenuItem.h"

#include <memory>
#include <vector>

namespace statusbar::sample {

using container::Variant;

namespace {

// The item number that stands for a closed menu; an open title comes as -1 instead.
constexpr int kMenuClosed = -255;
constexpr int32_t kFloodStep = 2;

// The entries the platform menu shows for a menu's children: the visible ones, in order.
std::vector<forms::MenuItem*> shown(const std::vector<std::shared_ptr<forms::MenuItem>>& items) {
    std::vector<forms::MenuItem*> out;
    for (const auto& m : items) {
        if (m->visible()) {
            out.push_back(m.get());
        }
    }
    return out;
}

// Searches depth first and matches entries without children, so a submenu's title is never
// returned by its own id. Null when nothing matches.
const forms::MenuItem* byCommand(const forms::MenuItem& menu, win::UINT id) {
    for (const auto& child : menu.children()) {
        if (child->commandId() == id && child->children().empty()) {
            return child.get();
        }
        if (const forms::MenuItem* found = byCommand(*child, id)) {
            return found;
        }
    }
    return nullptr;
}

container::ObjectRef statusBar(forms::Form& form) {
    forms::ComponentSite* site = form.component("sbStatus");
    return site != nullptr ? site->object() : nullptr;
}

} // namespace

std::string menuHelp(const forms::Form& form, int menuIndex, int item) {
    if (item == kMenuClosed) {
        return "Ready";
    }
    const std::vector<forms::MenuItem*> titles = shown(form.menus());
    // The index counts visible titles, so a hidden menu shifts those after it.
    if (menuIndex < 0 || menuIndex >= static_cast<int>(titles.size())) {
        return {};
    }
    const forms::MenuItem& title = *titles[static_cast<size_t>(menuIndex)];
    if (item == -1) {
        return title.tag();
    }
    // Commands go first: a number that is both a command's id and a position gives the command's
    // Tag.
    if (const forms::MenuItem* command = byCommand(title, static_cast<win::UINT>(item))) {
        return command->tag();
    }
    // A submenu title is reported by its position in the drop-down.
    const std::vector<forms::MenuItem*> entries = shown(title.children());
    if (item >= 0 && item < static_cast<int>(entries.size())) {
        return entries[static_cast<size_t>(item)]->tag();
    }
    return {};
}

void connect(forms::Form& form) {
    // The handlers keep this bare pointer, so the form must outlive them.
    forms::Form* f = &form;
    form.on("sbStatus", "MenuSelect", [f](forms::EventArgs& e) {
        const std::string help = menuHelp(*f, e[0].toInteger(), e[1].toInteger());
        if (container::ObjectRef bar = statusBar(*f)) {
            bar->let("Message", Variant(help));
        }
    });
    form.on("cmdRun", "Click", [f](forms::EventArgs&) {
        container::ObjectRef bar = statusBar(*f);
        if (!bar) {
            return;
        }
        bar->let("Message", Variant("Running"));
        bar->let("FloodPercent", Variant(int32_t{1}));
        // With the button off, a second run cannot be started from it while the timer counts.
        f->intrinsic("cmdRun")->let("Enabled", Variant(false));
        f->intrinsic("tmrFlood")->let("Enabled", Variant(true));
    });
    form.on("tmrFlood", "Timer", [f](forms::EventArgs&) {
        container::ObjectRef bar = statusBar(*f);
        if (!bar) {
            return;
        }
        // From 1 the bar goes 3, 5 and so on to 99; the fiftieth tick gets 101, over the limit,
        // and ends the run.
        const int32_t next = bar->get("FloodPercent").toLong() + kFloodStep;
        if (next <= 100) {
            bar->let("FloodPercent", Variant(next));
            return;
        }
        f->intrinsic("tmrFlood")->let("Enabled", Variant(false));
        bar->let("FloodPercent", Variant(int32_t{0}));
        bar->let("Message", Variant("Done"));
        f->intrinsic("cmdRun")->let("Enabled", Variant(true));
    });
    form.on("mnuLongDate", "Click", [f](forms::EventArgs&) {
        forms::MenuItem* item = f->menu("mnuLongDate");
        // The mark flips first, so the property takes the new state.
        item->setChecked(!item->checked());
        statusBar(*f)->let("ShowLongDate", Variant(item->checked()));
    });
    form.on("mnuIndicators", "Click", [f](forms::EventArgs&) {
        forms::MenuItem* item = f->menu("mnuIndicators");
        item->setChecked(!item->checked());
        statusBar(*f)->call(item->checked() ? "HideIndicators" : "RestoreIndicators");
    });
    form.on("mnuAbout", "Click", [f](forms::EventArgs&) { statusBar(*f)->call("AboutBox"); });
    form.on("mnuExit", "Click", [f](forms::EventArgs&) { f->unload(); });
}

} // namespace statusbar::sample
