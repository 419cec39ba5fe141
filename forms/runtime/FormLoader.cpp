/*
 * Turns a parsed form file into a live form. loadForm creates the form, places it, assigns its
 * saved properties and then walks the node tree depth first: menu nodes become menu items, a kind
 * found in the factory registry becomes an intrinsic control, and anything else is taken for a
 * component on a site. Factories must therefore be registered before a form is loaded, or their
 * controls are treated as components. Errors end the load by exception, except for a component
 * that cannot be created when the caller gave onMissing.
 */
#include "forms/runtime/FormLoader.h"

#include "container/ClassRegistry.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/MenuItem.h"
#include "platform/kernel/RuntimeError.h"

#include <map>
#include <optional>

namespace forms {

using container::PropertyBag;
using container::Variant;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Keyed by the lower-case class name; the value keeps the spelling given at registration. The map
// is built on the first call, so registrations made during static initialisation work.
std::map<std::string, std::pair<std::string, IntrinsicFactory>>& factories() {
    static std::map<std::string, std::pair<std::string, IntrinsicFactory>> map;
    return map;
}

bool isGeometry(std::string_view name) {
    for (std::string_view g : {"Left", "Top", "Width", "Height"}) {
        if (container::equalsNoCase(name, g)) {
            return true;
        }
    }
    return false;
}

int32_t geometry(const PropertyBag& bag, std::string_view name, int32_t fallback) {
    std::optional<Variant> v = bag.find(name);
    return v ? v->toLong() : fallback;
}

// Assigns each saved property by name, as a program would; a failure names the property.
void applyProperties(container::Dispatch& target, const PropertyBag& bag, std::string_view owner) {
    for (const auto& [name, value] : bag.entries()) {
        if (isGeometry(name)) {
            continue;
        }
        try {
            target.let(name, value);
        } catch (const win::RuntimeError& e) {
            // The error number is kept so that callers can still test it. Properties assigned
            // before the failure stay assigned.
            throw win::RuntimeError(e.number(),
                                    std::string(owner) + "." + name + ": " + e.description());
        }
    }
}

bool isMenuNode(const FormNode& node) {
    return node.isMenu() || container::equalsNoCase(node.kind, "VB.Menu");
}

std::shared_ptr<MenuItem> buildMenu(const FormNode& node) {
    auto menu = std::make_shared<MenuItem>();
    menu->setName(node.name);
    menu->setIndex(node.index);
    applyProperties(*menu, node.properties, node.name);
    for (const FormNode& child : node.children) {
        if (isMenuNode(child)) {
            auto sub = buildMenu(child);
            // The child is given a plain pointer to its parent, which holds because the parent
            // owns its children and its heap object does not move.
            sub->setParent(menu.get());
            menu->children().push_back(std::move(sub));
        }
    }
    return menu;
}

// What holds a control: the form (both null), a frame or picture box, or a component that
// contains controls.
struct Holder {
    IntrinsicControl* control = nullptr;
    ComponentSite* site = nullptr;
};

void loadChildren(Form& form, const FormNode& parent, Holder holder, const LoadOptions& options);

void loadControl(Form& form, const FormNode& node, Holder holder, const LoadOptions& options) {
    const PropertyBag& bag = node.properties;
    int32_t left = geometry(bag, "Left", 0), top = geometry(bag, "Top", 0);
    if (std::shared_ptr<IntrinsicControl> c = createIntrinsic(node.kind)) {
        c->setName(node.name);
        c->setIndex(node.index);
        win::RECT b = c->boundsTwips();
        // Bounds are set before the control joins the form. A file with only Left 120 and Width
        // 900 gives 120, 0, 900 and the height the new control already has.
        c->setBoundsTwips(left, top, geometry(bag, "Width", b.width()),
                          geometry(bag, "Height", b.height()));
        IntrinsicControl& placed = *c;
        if (holder.site != nullptr) {
            form.addControl(std::move(c), *holder.site);
        } else {
            form.addControl(std::move(c), holder.control);
        }
        applyProperties(placed, bag, node.name);
        loadChildren(form, node, {&placed, nullptr}, options);
        return;
    }
    auto owned = std::make_unique<ComponentSite>(form, node.kind, node.name, node.index);
    ComponentSite& site = form.addComponent(std::move(owned));
    // Without a saved size the site is 1200 by 1200 twips: at 1440 twips and 96 pixels to the
    // inch, 80 pixels square.
    site.setBoundsTwips(left, top, geometry(bag, "Width", 1200), geometry(bag, "Height", 1200));
    PropertyBag own;
    for (const auto& [name, value] : bag.entries()) {
        if (container::equalsNoCase(name, "Tag")) {
            site.setTag(value.toString());
            continue;
        }
        // The Tab order's values belong to the site; a component of its own TabIndex (one that
        // takes no focus) still reads them.
        if (container::equalsNoCase(name, "TabIndex")) {
            site.setTabIndex(value.toInteger());
        } else if (container::equalsNoCase(name, "TabStop")) {
            site.setTabStop(value.toBool());
        }
        // The component's own bag gets neither Tag nor the geometry, which the site has already
        // taken.
        if (!isGeometry(name)) {
            own.put(name, value);
        }
    }
    if (options.onWarning) {
        site.setLoadWarningHandler(
            [&node, &options](const container::LoadWarning& w) { options.onWarning(node, w); });
    }
    try {
        // A component inside a component is held by the form.
        site.create(&own, holder.control);
        // The handler refers to the node and options of this load, so it must not stay on a site
        // that outlives them.
        site.setLoadWarningHandler(nullptr);
    } catch (const win::RuntimeError& e) {
        // Only a failed creation is forgiven, and only with onMissing; other errors end the load.
        // The site is dead after removeComponent, and the nodes below a missing component are not
        // loaded.
        if (!options.onMissing || e.number() != container::kErrCantCreateObject) {
            throw;
        }
        form.removeComponent(site);
        options.onMissing(node, e);
        return;
    }
    // For a component that contains no controls, the child nodes are skipped.
    if (site.isControlContainer()) {
        loadChildren(form, node, {nullptr, &site}, options);
    }
}

void loadChildren(Form& form, const FormNode& parent, Holder holder, const LoadOptions& options) {
    for (const FormNode& child : parent.children) {
        if (isMenuNode(child)) {
            // Menus are added only from directly under the form; buildMenu takes in their
            // submenus, and a menu node under a control is skipped.
            if (holder.control == nullptr && holder.site == nullptr) {
                form.addMenu(buildMenu(child));
            }
            continue;
        }
        loadControl(form, child, holder, options);
    }
}

} // namespace

void registerIntrinsic(std::string className, IntrinsicFactory factory) {
    // The key is made before className is moved from. Registering a name again, in any case,
    // replaces the earlier factory.
    std::string key = lower(className);
    factories()[key] = {std::move(className), std::move(factory)};
}

std::shared_ptr<IntrinsicControl> createIntrinsic(std::string_view className) {
    auto it = factories().find(lower(className));
    // Null tells loadControl to treat the class as a component.
    return it == factories().end() ? nullptr : it->second.second();
}

bool isIntrinsicClass(std::string_view className) {
    return factories().count(lower(className)) != 0;
}

std::vector<std::string> intrinsicClassNames() {
    std::vector<std::string> names;
    for (const auto& [key, entry] : factories()) {
        names.push_back(entry.first);
    }
    return names;
}

std::shared_ptr<Form> loadForm(const FormFile& file, const LoadOptions& options) {
    const FormNode& node = file.form;
    if (!node.isForm()) {
        throw win::RuntimeError(win::err::InvalidArgument, "The file holds no form");
    }
    // A shared_ptr must own the form before controls are added, as connecting their events relies
    // on weak_from_this.
    auto form = std::make_shared<Form>(node.name, options.userMode);
    const PropertyBag& bag = node.properties;
    form->moveTwips(
        geometry(bag, "Left", form->leftTwips()), geometry(bag, "Top", form->topTwips()),
        geometry(bag, "Width", form->widthTwips()), geometry(bag, "Height", form->heightTwips()));
    // The program shows the form; a saved Visible would show it before Load.
    PropertyBag rest;
    for (const auto& [name, value] : bag.entries()) {
        if (!container::equalsNoCase(name, "Visible")) {
            rest.put(name, value);
        }
    }
    applyProperties(*form, rest, node.name);
    loadChildren(*form, node, {}, options);
    return form;
}

std::string describeLoadWarning(const FormNode& node, const container::LoadWarning& warning) {
    std::string name = node.name;
    // An index of -1 adds nothing, while index 2 of Grid1 with the property Rows starts the text
    // with Grid1(2).Rows.
    if (node.index >= 0) {
        name += "(" + std::to_string(node.index) + ")";
    }
    return name + "." + warning.property + ": saved value \"" + warning.savedText +
           "\" not taken (error " + std::to_string(warning.number) + ": " + warning.description +
           "); the default stays and the saved text is kept for the next save";
}

std::shared_ptr<Form> openForm(const std::string& path, const LoadOptions& options) {
    return loadForm(forms::loadFormFile(path), options);
}

} // namespace forms
