/*
 * Finds out which fields the property pages offer by creating one object of each class and reading
 * the pages it shows. A temporary form stands for the form class and also hosts a site for each
 * registered component. Pages that look alike are merged into one entry with several owners, and
 * the entries are then printed as command-line options.
 */
#include "forms/design/PageFields.h"

#include "container/ClassRegistry.h"
#include "container/PropertyPage.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/pages/StandardPages.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <set>

namespace forms::design {

namespace {

using container::FieldKind;

// Every component class the registry knows, by programmatic identifier.
std::vector<std::string> registeredProgIds() {
    // The set drops repeated identifiers and sorts the rest, so a class is probed once and the
    // order does not depend on the registry. A class without a ProgID is skipped.
    std::set<std::string> ids;
    for (const std::string& clsid : win::registrySubKeys(win::HKEY_CLASSES_ROOT, "CLSID")) {
        if (auto id =
                win::registryText(win::HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\ProgID", "")) {
            ids.insert(*id);
        }
    }
    return {ids.begin(), ids.end()};
}

PageFields fieldsOf(container::PropertyPage& page, const container::ObjectRef& object) {
    // The page gets its object before anything is read from it, so the caption and fields are
    // those it has for that object.
    page.setSelection({object});
    PageFields out{page.caption(), {}, {}, {}};
    for (const container::PageField& f : page.fields()) {
        if (f.kind == FieldKind::Text || f.kind == FieldKind::List) {
            out.typed.push_back(f.name);
        } else if (f.kind == FieldKind::Check || f.kind == FieldKind::Radio ||
                   f.kind == FieldKind::Button) {
            // Fields of other kinds go into neither list.
            out.clicked.push_back(f.name);
        }
    }
    return out;
}

void addPages(std::vector<PageFields>& pages, const std::string& owner,
              const container::ObjectRef& object) {
    for (const auto& page : pages::pagesFor(object)) {
        PageFields found = fieldsOf(*page, object);
        // The order of the names counts: the same fields in another order make a separate entry. A
        // page shared by two classes becomes one entry with two owners, while the owner search
        // below keeps a class from being listed twice when two of its own pages compare equal.
        auto same = std::find_if(pages.begin(), pages.end(), [&](const PageFields& p) {
            return p.caption == found.caption && p.typed == found.typed &&
                   p.clicked == found.clicked;
        });
        if (same == pages.end()) {
            found.owners.push_back(owner);
            pages.push_back(std::move(found));
        } else if (std::find(same->owners.begin(), same->owners.end(), owner) ==
                   same->owners.end()) {
            same->owners.push_back(owner);
        }
    }
}

void appendList(std::string& out, const char* option, const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    out += "      ";
    out += option;
    for (const std::string& n : names) {
        out += " " + n;
    }
    out += "\n";
}

} // namespace

std::vector<PageFields> pageFieldsOfKnownClasses() {
    // Registered here as well, since this function can run without a DesignSession having been
    // opened.
    controls::registerIntrinsicControls();
    container::registerBuiltModules();
    std::vector<PageFields> pages;
    auto form = std::make_shared<Form>("Form1", false);
    addPages(pages, "Form", form);
    for (const std::string& name : intrinsicClassNames()) {
        if (std::shared_ptr<IntrinsicControl> c = createIntrinsic(name)) {
            addPages(pages, c->className(), c);
        }
    }
    // Components are asked on a site of the design form, as the designer hosts them.
    for (const std::string& progId : registeredProgIds()) {
        try {
            // The number is the count of components before this one is added, which keeps the
            // names apart. The site joins the form before create runs, so a class that fails to
            // create still uses up its number.
            ComponentSite& site = form->addComponent(std::make_unique<ComponentSite>(
                *form, progId, "probe" + std::to_string(form->components().size())));
            site.create(nullptr);
            addPages(pages, progId, site.object());
        } catch (const win::RuntimeError&) {
            // A class whose module cannot be loaded here has no pages to show.
        }
    }
    // The entries hold only strings, so nothing in the result depends on the form once it is
    // unloaded.
    form->unload();
    return pages;
}

std::string describePageFields(const std::vector<PageFields>& pages) {
    std::string out;
    for (const PageFields& p : pages) {
        // A page with no fields would print a tab heading with no options under it.
        if (p.typed.empty() && p.clicked.empty()) {
            continue;
        }
        out += "  --tab \"" + p.caption + "\" (";
        for (size_t i = 0; i < p.owners.size(); ++i) {
            out += (i ? ", " : "") + p.owners[i];
        }
        out += ")\n";
        appendList(out, "--field", p.typed);
        appendList(out, "--click", p.clicked);
    }
    return out;
}

} // namespace forms::design
