/*
 * Puts one control on a form in a headless session and takes both down again. Both constructors
 * reset the session and end in start, which builds the form, gives it a recording site and lets
 * the site adopt the control. Each override in Site notes the call and then passes it to
 * ComponentSite, so the control is served as usual while the test can look on.
 */
#include "kit/testkit/FormHost.h"

#include "container/ClassRegistry.h"
#include "platform/user/Messages.h"
#include "platform/user/ScriptedInput.h"

namespace testkit {

// The form's component site with the test's recording beside what the site does itself.
class FormHost::Site : public forms::ComponentSite, public Recording {
public:
    using ComponentSite::ComponentSite;

    // Noted before passing on, so the record holds the call even if the site's own handling raises
    // an error.
    void propertyChanged(container::Control& control, std::string_view name) override {
        noteChange(name);
        ComponentSite::propertyChanged(control, name);
    }
    void loadWarning(container::Control& control, const container::LoadWarning& warning) override {
        noteWarning(warning);
        ComponentSite::loadWarning(control, warning);
    }
    void invalidate(container::Control& control) override {
        noteInvalidate();
        ComponentSite::invalidate(control);
    }
    void setExtent(container::Control& control, int32_t width, int32_t height) override {
        noteExtent(width, height);
        ComponentSite::setExtent(control, width, height);
    }
    bool showInformation(std::string_view caption, std::string_view text) override {
        noteBox(caption, text);
        return ComponentSite::showInformation(caption, text);
    }
};

namespace {

constexpr win::SIZE kScreen{1024, 768};

} // namespace

FormHost::FormHost(std::string_view progId, FormHostOptions options) {
    // The site is given the same identifier the object is created from, whatever the options held.
    options.progId = std::string(progId);
    user::resetHeadlessSession(kScreen);
    start(container::createObject(progId), options);
}

FormHost::FormHost(container::ObjectRef object, FormHostOptions options) {
    user::resetHeadlessSession(kScreen);
    start(std::move(object), options);
}

void FormHost::start(container::ObjectRef object, const FormHostOptions& options) {
    form_ = std::make_shared<forms::Form>("Form1", options.userMode);
    auto owned = std::make_unique<Site>(*form_, options.progId, options.controlName);
    // Taken before ownership moves to the form; valid only as long as the form keeps the site.
    site_ = owned.get();
    form_->addComponent(std::move(owned));
    const win::RECT& r = options.twips;
    // The bounds are set before the control is adopted, and showing comes last, when the control
    // is placed and watched.
    site_->setBoundsTwips(r.left, r.top, r.width(), r.height());
    site_->adopt(std::move(object), options.saved);
    site_->watch(site_->object());
    form_->show();
    pump();
}

FormHost::~FormHost() {
    if (form_) {
        // Unloaded while form and site still exist; the session is reset only after the form is
        // released.
        form_->unload();
    }
    form_.reset();
    user::resetHeadlessSession(kScreen);
}

forms::ComponentSite& FormHost::site() {
    return *site_;
}

Recording& FormHost::recording() {
    return *site_;
}

const container::ObjectRef& FormHost::object() {
    return site_->object();
}

void FormHost::pump() {
    user::pumpPendingMessages();
}

void FormHost::paintInto(TinyBitmap& bitmap) {
    // The bitmap's size sets the bounds, not the control's extent on the form.
    site_->paint(bitmap.dc, win::RECT{0, 0, bitmap.width(), bitmap.height()});
}

} // namespace testkit
