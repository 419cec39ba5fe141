/*
 * Builds a tabbed dialog form at run time from a set of property pages and keeps the form's
 * controls in step with the pages' PageField records. Construction measures dialog units, lays out
 * tabs, fields and buttons, hands the selection to the pages and selects the first one. After that
 * a control event travels through fieldEvent to its page, and sync copies the fields back into the
 * controls. The syncing_ flag, shared by those two, keeps sync's own writes from returning as user
 * input. Page fields are placed in dialog units, the form in twips.
 */
#include "forms/pages/PageDialog.h"

#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/pages/TabStrip.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>

namespace forms::pages {

using container::FieldKind;
using container::PageField;
using container::Variant;

namespace {

// Dialog units in twips: a quarter of the dialog font's average character width and an eighth
// of its height, measured as the system measures them (the average over the letters A-Z a-z).
// Without a measurement they stay those of a 6-by-13-pixel font at 96 dpi.
void measureDialogUnits(const FontSpec& font, double& dluX, double& dluY) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    win::HDC dc = win::CreateCompatibleDC({});
    win::HGDIOBJ created = createFont(font);
    win::HGDIOBJ old = win::SelectObject(dc, created);
    win::SIZE size{};
    win::TEXTMETRICA metrics{};
    if (win::GetTextExtentPoint32A(dc, kLetters, 52, &size) && win::GetTextMetricsA(dc, &metrics) &&
        size.cx > 0 && metrics.tmHeight > 0) {
        // Dividing by 26 gives twice the average width of the 52 letters, and adding 1 before
        // halving rounds it. A text 312 pixels wide gives 12, then 13 / 2 = 6; at 15 twips a pixel
        // that is 6 / 4 * 15 = 22.5, the default of dluX_.
        const int baseX = (size.cx / 26 + 1) / 2;
        dluX = baseX / 4.0 * twipsPerPixelX();
        dluY = metrics.tmHeight / 8.0 * twipsPerPixelY();
    }
    // GDI does not delete a font that is still selected into a device context, so the old object
    // goes back first.
    win::SelectObject(dc, old);
    win::DeleteObject(created);
    win::DeleteDC(dc);
}

constexpr int32_t kMargin = 120; // around everything
constexpr int32_t kInset = 105;  // between the page's edge and its fields
constexpr int32_t kTabHeight = 330;
constexpr int32_t kButtonWidth = 1095;
constexpr int32_t kButtonHeight = 345;
constexpr int32_t kButtonGap = 90;
constexpr uint32_t kHighlight = 0x80000014u;
constexpr uint32_t kShadow = 0x80000010u;

const char* classOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::Label:
        return "VB.Label";
    case FieldKind::Text:
        return "VB.TextBox";
    case FieldKind::Check:
        return "VB.CheckBox";
    case FieldKind::Radio:
        return "VB.OptionButton";
    case FieldKind::Group:
        return "VB.Frame";
    case FieldKind::Button:
        return "VB.CommandButton";
    case FieldKind::List:
        return "VB.ListBox";
    case FieldKind::Picture:
        return "VB.Image";
    }
    return "VB.Label";
}

// The page number keeps names unique on the one form that all pages share: lblProperty on the
// first two pages becomes p0_lblProperty and p1_lblProperty.
std::string controlName(int32_t page, const std::string& field) {
    return "p" + std::to_string(page) + "_" + field;
}

// Touching edges count as inside. A group at x 10 with width 100 holds a field at x 60 with width
// 50, as both end at 110.
bool inside(const PageField& inner, const PageField& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Throws instead of returning null, so callers use the result without a check.
std::shared_ptr<IntrinsicControl> makeControl(const char* className) {
    std::shared_ptr<IntrinsicControl> c = createIntrinsic(className);
    if (!c) {
        throw win::RuntimeError(container::kErrCantCreateObject,
                                "ActiveX component can't create object");
    }
    return c;
}

void addLine(Form& form, const std::string& name, win::RECT twips, uint32_t colour) {
    std::shared_ptr<IntrinsicControl> line = makeControl("VB.Line");
    line->setName(name);
    form.addControl(line);
    line->let("X1", Variant(twips.left));
    line->let("Y1", Variant(twips.top));
    line->let("X2", Variant(twips.right));
    line->let("Y2", Variant(twips.bottom));
    // A colour with its top bit set, such as kHighlight, becomes a negative number here; the bits
    // stay the same.
    line->let("BorderColor", Variant(static_cast<int32_t>(colour)));
}

// Sets the form's size so that its client area is width by height twips.
void setClientTwips(Form& form, int32_t width, int32_t height) {
    // The first move uses the wanted client size as the outer size, which leaves the client area
    // short by the frame. The second adds the shortfall: with 6000 wanted and 5910 measured, the
    // outer width becomes 2 * 6000 - 5910 = 6090.
    form.moveTwips(form.leftTwips(), form.topTwips(), width, height);
    win::RECT client{};
    win::GetClientRect(form.hwnd(), &client);
    const auto clientW = static_cast<int32_t>(std::lround(client.right * twipsPerPixelX()));
    const auto clientH = static_cast<int32_t>(std::lround(client.bottom * twipsPerPixelY()));
    form.moveTwips(form.leftTwips(), form.topTwips(), 2 * width - clientW, 2 * height - clientH);
}

} // namespace

PageDialog::PageDialog(std::vector<container::ObjectRef> selection,
                       std::vector<std::shared_ptr<container::PropertyPage>> pages,
                       std::string caption)
    : selection_(std::move(selection)) {
    // The intrinsic classes have to be registered before build creates controls by class name, and
    // pages_ has to be filled before build measures and lays out the pages.
    controls::registerIntrinsicControls();
    for (auto& p : pages) {
        pages_.push_back({std::move(p), {}});
    }
    build(caption);
}

// The form is shared through formRef(), so dropping form_ alone might leave the window open; a
// form the user has already closed is not unloaded twice.
PageDialog::~PageDialog() {
    if (form_ && !form_->unloaded()) {
        form_->unload();
    }
}

void PageDialog::build(const std::string& caption) {
    form_ = std::make_shared<Form>("frmPropertyPages");
    form_->setCaption(caption);
    form_->setBorderStyle(BorderStyle::FixedDialog);
    form_->setMinButton(false);
    form_->setMaxButton(false);
    form_->setShowInTaskbar(false);
    form_->setStartUpPosition(StartUpPosition::CenterScreen);

    // Every later twipsX and twipsY call depends on this measurement, so it comes before any page
    // is sized. If measuring fails, both units keep their defaults.
    measureDialogUnits(form_->canvasRef().font(), dluX_, dluY_);
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::string> captions;
    for (const Page& p : pages_) {
        width = std::max(width, twipsX(p.page->pageWidth()));
        height = std::max(height, twipsY(p.page->pageHeight()));
        captions.push_back(p.page->caption());
    }
    // The page area fits the widest and the tallest page, which need not be the same one, plus the
    // inset on both sides. A widest page of 100 units at 22.5 twips gives 2250 + 210 = 2460.
    width += 2 * kInset;
    height += 2 * kInset;
    pageArea_ = {kMargin, kMargin + kTabHeight, kMargin + width, kMargin + kTabHeight + height};

    tabs_ = std::make_shared<TabStrip>();
    tabs_->setName("tabPages");
    tabs_->setTabs(captions);
    form_->addControl(tabs_);
    tabs_->setBoundsTwips(kMargin, kMargin, width, kTabHeight);
    form_->on("tabPages", "Click", [this](EventArgs&) { selectPage(tabs_->selected()); });

    // The page's raised edge below the tabs (the tab strip draws its top).
    addLine(*form_, "linLeft", {pageArea_.left, pageArea_.top, pageArea_.left, pageArea_.bottom},
            kHighlight);
    // The extra 15 twips, one pixel at 96 dpi, carry the right edge past the bottom line at the
    // corner.
    addLine(*form_, "linRight",
            {pageArea_.right, pageArea_.top, pageArea_.right, pageArea_.bottom + 15}, kShadow);
    addLine(*form_, "linBottom",
            {pageArea_.left, pageArea_.bottom, pageArea_.right, pageArea_.bottom}, kShadow);

    for (int32_t i = 0; i < pageCount(); ++i) {
        buildPage(i);
    }

    const int32_t buttonsTop = pageArea_.bottom + kMargin;
    const char* names[] = {"cmdOK", "cmdCancel", "cmdApply"};
    const char* texts[] = {"OK", "Cancel", "&Apply"};
    // Places the row so that the last button ends at the page area's right edge: three buttons and
    // two gaps take 3 * 1095 + 2 * 90 = 3465 twips.
    int32_t left = pageArea_.right - 3 * kButtonWidth - 2 * kButtonGap;
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<IntrinsicControl> b = makeControl("VB.CommandButton");
        b->setName(names[i]);
        form_->addControl(b);
        b->setBoundsTwips(left, buttonsTop, kButtonWidth, kButtonHeight);
        b->let("Caption", Variant(std::string(texts[i])));
        left += kButtonWidth + kButtonGap;
    }
    form_->intrinsic("cmdOK")->let("Default", Variant(true));
    form_->intrinsic("cmdCancel")->let("Cancel", Variant(true));
    form_->on("cmdOK", "Click", [this](EventArgs&) {
        // accepted_ is set before the unload, so code that runs while the form closes already sees
        // the result. After a refused value the dialog stays open.
        if (apply()) {
            accepted_ = true;
            form_->unload();
        }
    });
    form_->on("cmdCancel", "Click", [this](EventArgs&) { form_->unload(); });
    form_->on("cmdApply", "Click", [this](EventArgs&) { apply(); });

    setClientTwips(*form_, pageArea_.right + kMargin, buttonsTop + kButtonHeight + kMargin);
    setTabOrder();

    for (int32_t i = 0; i < pageCount(); ++i) {
        // The flag is cleared after the selection is handed over, so that filling the fields does
        // not count as a change and Apply starts out disabled.
        pages_[i].page->setSelection(selection_);
        pages_[i].page->setChanged(false);
        sync(i);
    }
    // Does nothing for a dialog without pages, as index 0 is then out of range.
    selectPage(0);
}

// As in classic tabbed dialogs, Tab runs through the page's fields first, then OK, Cancel and
// Apply, and last the tabs; the dialog opens with the focus on the first field.
void PageDialog::setTabOrder() {
    int16_t next = 0;
    // Fields of hidden pages are numbered too; Tab passes over invisible controls, so one
    // numbering serves whichever page is showing.
    for (Page& p : pages_) {
        for (FieldControl& fc : p.controls) {
            fc.control->setTabIndex(next++);
        }
    }
    for (const char* name : {"cmdOK", "cmdCancel", "cmdApply"}) {
        form_->intrinsic(name)->setTabIndex(next++);
    }
    tabs_->setTabIndex(next);
}

// Finds the frame a radio button belongs in: the first group box that encloses it, or else a
// borderless holder made once for its group name and spanning that group's radio buttons. The
// returned pointer is owned by the page's controls list.
IntrinsicControl* PageDialog::groupFor(int32_t index, const PageField& radio) {
    for (const PageField& f : pages_[index].page->fields()) {
        if (f.kind == FieldKind::Group && inside(radio, f)) {
            return fieldControl(index, f.name);
        }
    }
    // Radio buttons outside a group box still need a container of their own, so that groups of
    // one page do not clear each other.
    const std::string holder = "grp_" + radio.group;
    if (IntrinsicControl* existing = fieldControl(index, holder)) {
        return existing;
    }
    PageField box;
    box.name = holder;
    box.kind = FieldKind::Group;
    bool first = true;
    int32_t right = 0;
    int32_t bottom = 0;
    for (const PageField& f : pages_[index].page->fields()) {
        if (f.kind != FieldKind::Radio || f.group != radio.group) {
            continue;
        }
        // Grows the union of the group's radio buttons. Buttons at (10, 20) sized 60 by 10 and at
        // (10, 34) sized 80 by 10 give a box at (10, 20) that is 80 wide and 44 - 20 = 24 high.
        box.x = first ? f.x : std::min(box.x, f.x);
        box.y = first ? f.y : std::min(box.y, f.y);
        right = std::max(right, f.x + f.width);
        bottom = std::max(bottom, f.y + f.height);
        first = false;
    }
    box.width = right - box.x;
    box.height = bottom - box.y;
    std::shared_ptr<IntrinsicControl> frame = makeControl("VB.Frame");
    frame->setName(controlName(index, holder));
    form_->addControl(frame);
    frame->let("BorderStyle", Variant(int16_t{0}));
    frame->setBoundsTwips(pageArea_.left + kInset + twipsX(box.x),
                          pageArea_.top + kInset + twipsY(box.y), twipsX(box.width),
                          twipsY(box.height));
    // The holder is listed both as a control and as a field, since sync and buildPage look up a
    // control's field by its name.
    pages_[index].controls.push_back({holder, frame, {}});
    // The holder's own position is what its radio buttons are placed against.
    pages_[index].page->fields().push_back(box);
    return frame.get();
}

void PageDialog::buildPage(int32_t index) {
    Page& p = pages_[index];
    // Group boxes first, so that the controls inside them can be placed in them.
    std::vector<size_t> order;
    for (size_t i = 0; i < p.page->fields().size(); ++i) {
        if (p.page->fields()[i].kind == FieldKind::Group) {
            order.push_back(i);
        }
    }
    for (size_t i = 0; i < p.page->fields().size(); ++i) {
        if (p.page->fields()[i].kind != FieldKind::Group) {
            order.push_back(i);
        }
    }
    // The indices stay valid when groupFor appends a holder, because it goes at the end. The
    // holder is not visited by this loop and needs no visit, having got its control in groupFor.
    for (size_t i : order) {
        const PageField f = p.page->fields()[i]; // copy: groupFor may add a holder field
        IntrinsicControl* holder = nullptr;
        int32_t originX = pageArea_.left + kInset;
        int32_t originY = pageArea_.top + kInset;
        if (f.kind == FieldKind::Radio) {
            holder = groupFor(index, f);
        } else if (f.kind != FieldKind::Group) {
            for (const PageField& g : p.page->fields()) {
                if (g.kind == FieldKind::Group && inside(f, g)) {
                    holder = fieldControl(index, g.name);
                    break;
                }
            }
        }
        // A contained control is positioned relative to its frame, so the frame's own position is
        // subtracted. With 22.5 twips a unit, a field at x 16 in a group at x 10 lands at 360 -
        // 225 = 135.
        if (holder != nullptr) {
            for (const PageField& g : p.page->fields()) {
                if (fieldControl(index, g.name) == holder) {
                    originX = -twipsX(g.x);
                    originY = -twipsY(g.y);
                    break;
                }
            }
        }
        std::shared_ptr<IntrinsicControl> c = makeControl(classOf(f.kind));
        const std::string name = controlName(index, f.name);
        c->setName(name);
        form_->addControl(c, holder);
        c->setBoundsTwips(originX + twipsX(f.x), originY + twipsY(f.y), twipsX(f.width),
                          twipsY(f.height));
        if (f.kind == FieldKind::Picture) {
            c->let("Stretch", Variant(true));
        }
        p.controls.push_back({f.name, c, {}});
        connect(index, f, name);
    }
}

// Subscribes to the one event that carries user input for the field's kind. Labels, groups and
// pictures take no input and get no handler.
void PageDialog::connect(int32_t index, const PageField& field, const std::string& name) {
    const char* event = nullptr;
    switch (field.kind) {
    case FieldKind::Text:
        event = "Change";
        break;
    case FieldKind::Check:
    case FieldKind::Radio:
    case FieldKind::Button:
    case FieldKind::List:
        event = "Click";
        break;
    default:
        return;
    }
    // The handler outlives the field passed in, which is a local copy in buildPage, so it captures
    // its own copy of the name.
    const std::string fieldName = field.name;
    if (field.kind == FieldKind::Text && field.digitsOnly) {
        // A digits-only box refuses other keys as they are typed; editing keys still work.
        form_->on(name, "KeyPress", [](EventArgs& e) {
            const int32_t key = e[0].toInteger();
            // Codes below 32 are control characters such as Backspace (8) and pass through.
            // Setting the KeyAscii argument to 0 discards the key.
            if (key >= 32 && (key < '0' || key > '9')) {
                e[0] = Variant(int16_t{0});
            }
        });
    }
    form_->on(name, event,
              [this, index, fieldName](EventArgs& e) { fieldEvent(index, fieldName, e.event); });
}

void PageDialog::fieldEvent(int32_t index, const std::string& name, std::string_view event) {
    // Writing a value into a control can raise the same event as the user's input; without this
    // test sync would feed the page its own values.
    if (syncing_) {
        return;
    }
    container::PropertyPage& page = *pages_[index].page;
    IntrinsicControl* c = fieldControl(index, name);
    const PageField& f = page.field(name);
    try {
        if (f.kind == FieldKind::Text && event == "Change") {
            page.typeText(name, c->get("Text").toString());
        } else if (f.kind == FieldKind::List) {
            page.choose(name, c->get("ListIndex").toInteger());
        } else {
            page.click(name);
        }
    } catch (const win::RuntimeError& e) {
        MsgBox(e.description(), vbExclamation, form_->caption());
    }
    // Runs after an error as well, since the page may have altered fields before it threw. Pages
    // other than the sender are refreshed too.
    for (int32_t i = 0; i < pageCount(); ++i) {
        sync(i);
    }
    syncButtons();
}

// Looks among the controls created so far, so during buildPage a field that has not been reached
// yet gives null. The pointer stays owned by the dialog.
IntrinsicControl* PageDialog::fieldControl(int32_t page, std::string_view field) const {
    if (page < 0 || page >= pageCount()) {
        return nullptr;
    }
    for (const FieldControl& fc : pages_[page].controls) {
        if (fc.field == field) {
            return fc.control.get();
        }
    }
    return nullptr;
}

// Copies state one way, from fields to controls. Visibility is decided here as well, so a change
// of current_ takes effect on a page only once that page is synced.
void PageDialog::sync(int32_t index) {
    syncing_ = true;
    Page& p = pages_[index];
    for (FieldControl& fc : p.controls) {
        const PageField& f = p.page->field(fc.field);
        IntrinsicControl& c = *fc.control;
        c.setVisible(index == current_);
        c.setEnabled(f.enabled);
        switch (f.kind) {
        case FieldKind::Label:
            c.let("Caption", Variant(f.caption));
            if (f.ownBackColor) {
                c.let("BackColor", Variant(static_cast<int32_t>(f.backColor)));
            }
            break;
        case FieldKind::Text:
            // Assigning Text moves the caret in a VB text box, so a box that already shows the
            // right text is left alone while the user types in it.
            if (c.get("Text").toString() != f.text) {
                c.let("Text", Variant(f.text));
            }
            c.let("Locked", Variant(f.locked));
            c.let("BackColor", Variant(static_cast<int32_t>(f.backColor)));
            break;
        case FieldKind::Check:
            c.let("Caption", Variant(f.caption));
            c.let("Value", Variant(static_cast<int16_t>(f.value != 0 ? 1 : 0)));
            break;
        case FieldKind::Radio:
            c.let("Caption", Variant(f.caption));
            // Only the chosen button is written; setting it clears the others in the same frame,
            // which is why each group needs a container.
            if (f.value != 0) {
                c.let("Value", Variant(true));
            }
            break;
        case FieldKind::Group:
        case FieldKind::Button:
            // A group without a caption, such as a holder from groupFor, is not written to, while
            // a button's caption is written even when empty.
            if (!f.caption.empty() || f.kind == FieldKind::Button) {
                c.let("Caption", Variant(f.caption));
            }
            break;
        case FieldKind::List:
            // The list is refilled only when its items differ from those last shown. Clearing it
            // drops the selection, so the index is compared afterwards, with -1 for nothing
            // chosen.
            if (fc.items != f.items) {
                c.call("Clear");
                for (const std::string& item : f.items) {
                    std::vector<Variant> args{Variant(item)};
                    c.call("AddItem", args);
                }
                fc.items = f.items;
            }
            if (c.get("ListIndex").toInteger() != f.value) {
                c.let("ListIndex", Variant(f.value));
            }
            break;
        case FieldKind::Picture:
            // LoadPicture without a file gives an empty picture, which clears the image.
            c.set("Picture", f.picture ? f.picture : LoadPicture());
            break;
        }
    }
    syncing_ = false;
}

void PageDialog::syncButtons() {
    if (IntrinsicControl* b = form_->intrinsic("cmdApply")) {
        b->setEnabled(changed());
    }
}

void PageDialog::selectPage(int32_t index) {
    if (index < 0 || index >= pageCount()) {
        return;
    }
    // Set before the tab strip is moved, so a handler run by that move already finds the new page.
    // After a click on a tab the strip is there already and select is skipped.
    current_ = index;
    if (tabs_->selected() != index) {
        tabs_->select(index);
    }
    // Every page is synced because the one being left has to hide its controls.
    for (int32_t i = 0; i < pageCount(); ++i) {
        sync(i);
    }
    syncButtons();
}

bool PageDialog::selectPage(std::string_view caption) {
    for (int32_t i = 0; i < pageCount(); ++i) {
        if (container::equalsNoCase(pages_[i].page->caption(), caption)) {
            selectPage(i);
            return true;
        }
    }
    return false;
}

// Looks at all pages, so Apply stays enabled while a page that is not showing has pending changes.
bool PageDialog::changed() const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [](const Page& p) { return p.page->changed(); });
}

// Works through the changed pages in tab order and stops at the first refusal. Pages applied
// before it keep their new values, and later ones stay changed for the next attempt.
bool PageDialog::apply() {
    bool ok = true;
    for (int32_t i = 0; i < pageCount() && ok; ++i) {
        container::PropertyPage& page = *pages_[i].page;
        if (!page.changed()) {
            continue;
        }
        try {
            page.applyChanges();
            page.setChanged(false);
        } catch (const win::RuntimeError& e) {
            // The refusing page is brought to the front before the message, so the user sees the
            // field it is about.
            selectPage(i);
            MsgBox(e.description(), vbExclamation, form_->caption());
            ok = false;
        }
        sync(i);
    }
    syncButtons();
    return ok;
}

// Rounds to the nearest twip, halves away from zero: 9 units at 22.5 make 202.5 and give 203.
int32_t PageDialog::twipsX(int32_t dlu) const {
    return static_cast<int32_t>(std::lround(dlu * dluX_));
}

int32_t PageDialog::twipsY(int32_t dlu) const {
    return static_cast<int32_t>(std::lround(dlu * dluY_));
}

void PageDialog::show(bool modal) {
    form_->show(modal);
}

} // namespace forms::pages
