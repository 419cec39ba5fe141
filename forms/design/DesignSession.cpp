/*
 * Loads a form with UserMode off and serves its objects by name to a property browser. A name is
 * split into a base and an array index, then looked up among the components first and the
 * intrinsic controls second. Property values leave as text through properties and come back
 * through setProperty, which sets the session's own changed flag. Components keep changed flags of
 * their own, and dirty combines the two kinds. Writing the form to its own file clears them
 * together in markSaved.
 */
#include "forms/design/DesignSession.h"

#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/pages/ColorPage.h"
#include "forms/pages/StandardPages.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdlib>
#include <optional>

namespace forms::design {

using container::MemberInfo;
using container::MemberKind;
using container::Variant;

namespace {

// "Name(3)" -> Name, 3; "Name" -> Name, -1.
std::pair<std::string, int32_t> splitIndex(std::string_view text) {
    // For "Name(3)", open is 4 and the size is 7, so 7 - 4 - 2 = 1 character is taken: "3".
    // "Name()", "Name(x)" and "Name(-1)" fail the digit test and come back whole with -1, to be
    // looked up as plain names. Empty text has no parenthesis, so back() is not reached for it.
    const size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') {
        return {std::string(text), -1};
    }
    const std::string digits(text.substr(open + 1, text.size() - open - 2));
    char* end = nullptr;
    const long index = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || index < 0) {
        return {std::string(text), -1};
    }
    return {std::string(text.substr(0, open)), static_cast<int32_t>(index)};
}

bool isColorName(std::string_view name) {
    // The length test comes first because size() - 5 would wrap around for a shorter name.
    // "BackColor" and "Color" itself both pass.
    return name.size() >= 5 && container::equalsNoCase(name.substr(name.size() - 5), "Color");
}

std::string shown(const Variant& value) {
    if (value.isObject()) {
        return value.toObject() ? "(object)" : "(none)";
    }
    return value.toString();
}

} // namespace

DesignSession::DesignSession(std::string path) : path_(std::move(path)) {
    // Both registrations come before openForm, which has to find the classes the file names.
    controls::registerIntrinsicControls();
    container::registerBuiltModules();
    LoadOptions options;
    options.userMode = false;
    options.onWarning = [this](const FormNode& node, const container::LoadWarning& warning) {
        loadWarnings_.push_back(describeLoadWarning(node, warning));
    };
    form_ = openForm(path_, options);
}

DesignSession::~DesignSession() {
    // form_ is a shared pointer and others may hold the form too, so it is unloaded explicitly
    // instead of relying on the last reference going away. Designer::close may already have
    // unloaded it, hence the test.
    if (form_ && !form_->unloaded()) {
        form_->unload();
    }
}

std::vector<std::string> DesignSession::objectNames() const {
    std::vector<std::string> names{form_->name()};
    for (const container::ObjectRef& object : form_->controlObjects()) {
        if (auto c = std::dynamic_pointer_cast<IntrinsicControl>(object)) {
            names.push_back(objectName(c->name(), c->index()));
            continue;
        }
        // An object that is not an intrinsic control is matched by identity with a site's
        // extender, because the site is what knows its name and index. Going through
        // controlObjects keeps both kinds in one common order.
        for (const auto& site : form_->components()) {
            if (site->extender() == object) {
                names.push_back(objectName(site->name(), site->index()));
            }
        }
    }
    return names;
}

container::ObjectRef DesignSession::object(std::string_view name) const {
    // The form wins over its controls, so a control named "Form" is not reachable through this
    // method.
    if (container::equalsNoCase(name, form_->name()) || container::equalsNoCase(name, "Form")) {
        return form_;
    }
    auto [base, index] = splitIndex(name);
    // A component is represented by its extender here; openPages swaps that for the component's
    // own object.
    if (ComponentSite* site = form_->component(base, index)) {
        return site->extender();
    }
    if (container::ObjectRef c = form_->control(base, index)) {
        return c;
    }
    throw win::RuntimeError(win::err::ObjectRequired,
                            "Object required: '" + std::string(name) + "'");
}

std::string DesignSession::objectName(const std::string& name, int32_t index) {
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

void DesignSession::markChosen(std::string_view name) {
    auto [base, index] = splitIndex(name);
    form_->setDesignSelection(base, index);
}

std::string DesignSession::className(std::string_view name) const {
    if (container::equalsNoCase(name, form_->name())) {
        return "Form";
    }
    auto [base, index] = splitIndex(name);
    if (ComponentSite* site = form_->component(base, index)) {
        return site->progId();
    }
    if (IntrinsicControl* c = form_->intrinsic(base, index)) {
        return c->className();
    }
    // An unknown name gives an empty string here, where object() raises an error.
    return {};
}

std::vector<PropertyRow> DesignSession::properties(std::string_view name) const {
    container::ObjectRef target = object(name);
    std::vector<PropertyRow> rows;
    for (const MemberInfo& m : target->typeInfo().members) {
        // A property that takes parameters is left out because a row has no place for arguments.
        // Either way of writing is enough: one with canSet but not canLet is still listed.
        if (m.kind != MemberKind::Property || m.hidden || !m.params.empty() || !m.canGet ||
            (!m.canLet && !m.canSet)) {
            continue;
        }
        PropertyRow row{m.name, {}, m.help};
        // Each value is read in its own try block, so a getter that raises costs only its own row.
        try {
            const Variant value = target->get(m.name);
            // Colours show as the browser writes them: &H00BBGGRR&, which a write takes back.
            row.value = value.isNumeric() && isColorName(m.name)
                            ? pages::ColorPage::colorText(static_cast<uint32_t>(value.toLong()))
                            : shown(value);
        } catch (const win::RuntimeError&) {
            row.value = "(not available)"; // run-time only, or write-only
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void DesignSession::setProperty(std::string_view name, std::string_view property,
                                std::string_view text) {
    container::ObjectRef target = object(name);
    // The spelling from the type information replaces the caller's; an unknown property goes on as
    // given, and let decides what happens.
    const MemberInfo* m = target->typeInfo().member(property);
    const std::string member = m != nullptr ? m->name : std::string(property);
    // A colour comes back as the browser shows it (&H00BBGGRR&); everything else, Booleans
    // included, is text that the member's own conversion takes.
    if (isColorName(member)) {
        // The cast keeps the bits: 0x80000005 is stored as the Long -2147483643, and properties
        // casts it back to unsigned before formatting. Text that does not parse as a colour falls
        // through to the plain text write below.
        if (std::optional<uint32_t> colour = pages::ColorPage::parseColorText(std::string(text))) {
            target->let(member, Variant(static_cast<int32_t>(*colour)));
            dirty_ = true;
            return;
        }
    }
    target->let(member, Variant(std::string(text)));
    // Reached only when let has returned, so a rejected value does not mark the session as
    // changed.
    dirty_ = true;
}

std::unique_ptr<pages::PageDialog> DesignSession::openPages(std::string_view name) const {
    container::ObjectRef target = object(name);
    auto [base, index] = splitIndex(name);
    if (ComponentSite* site = form_->component(base, index)) {
        target = site->object();
    }
    auto pageList = pages::pagesFor(target);
    if (pageList.empty()) {
        throw win::RuntimeError(win::err::ObjectRequired,
                                std::string(name) + " has no property pages");
    }
    return std::make_unique<pages::PageDialog>(std::vector{target}, std::move(pageList),
                                               std::string(name) + " Properties");
}

bool DesignSession::dirty() const {
    if (dirty_) {
        return true;
    }
    // Changes made through a component's property pages bypass setProperty, so they can show only
    // in the site's flag.
    for (const auto& site : form_->components()) {
        if (site->dirty()) {
            return true;
        }
    }
    return false;
}

void DesignSession::saveAs(const std::string& path) {
    // The write comes first: if it throws, the form keeps its old path and its unsaved state.
    writeForm(*form_, path);
    path_ = path;
    markSaved();
}

void DesignSession::save(const std::string& path) {
    writeForm(*form_, path.empty() ? path_ : path);
    // The paths are compared as text. Designer::saveTo recognises other spellings of the form's
    // own file beforehand and calls save() without a path.
    if (path.empty() || path == path_) {
        markSaved();
    }
}

void DesignSession::markSaved() {
    dirty_ = false;
    for (const auto& site : form_->components()) {
        site->markSaved();
    }
}

} // namespace forms::design
