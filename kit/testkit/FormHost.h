#pragma once
// A control on a form of a fresh headless session, hosted as a program hosts it: created by its
// programmatic identifier (or adopted, when the test made it itself), sited on the form, given
// initialize, initProperties or readProperties, its extent, resize and show, with the form
// shown and its messages pumped. Everything the site saw and every event the control raised is
// recorded. One host at a time: each starts and ends with a clean headless session.

#include "container/PropertyBag.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "kit/testkit/RecordingSite.h"
#include "kit/testkit/TinyBitmap.h"

#include <memory>
#include <string>
#include <string_view>

namespace testkit {

struct FormHostOptions {
    bool userMode = true;
    std::string controlName = "Control1";
    // Placement on the form, in twips.
    win::RECT twips{120, 120, 120 + 2400, 120 + 1200};
    const container::PropertyBag* saved = nullptr;
    // The identifier a site looks its class settings up by, for an adopted object.
    std::string progId;
};

class FormHost {
public:
    explicit FormHost(std::string_view progId, FormHostOptions options = {});
    explicit FormHost(container::ObjectRef object, FormHostOptions options = {});
    ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    forms::Form& form() { return *form_; }
    forms::ComponentSite& site();
    Recording& recording();
    const container::ObjectRef& object();
    container::Control* control() { return site().control(); }
    // What the form's Controls collection hands out: the site's members over the control's.
    container::ObjectRef extender() { return site().extender(); }

    // Changes the form's UserMode; the control hears of it as an ambient change.
    void setUserMode(bool userMode) { form_->setUserMode(userMode); }
    // Delivers every message pending (paints, posted input, timers that are due).
    static void pump();
    // Paints the control into the bitmap, its whole area as its client rectangle.
    void paintInto(TinyBitmap& bitmap);
    // Writes the control's properties, as saving the form does.
    container::PropertyBag save() { return site().save(); }

private:
    class Site;
    void start(container::ObjectRef object, const FormHostOptions& options);

    std::shared_ptr<forms::Form> form_;
    Site* site_ = nullptr; // owned by the form
};

} // namespace testkit
