/*
 * Builds and runs a modal colour picker. buildForm makes the controls, connectEvents ties their
 * events to the handlers, and show brings a new colour to the sample and the text box. current_ is
 * the working copy that picking, typing and adding custom colours change; accept copies it to
 * result_, which run returns. Leaving in another way keeps result_ empty, so added custom colours
 * are dropped as well.
 */
#include "forms/commondialog/ColorDialog.h"

#include "forms/commondialog/ColorGrid.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/Label.h"
#include "forms/controls/TextBox.h"
#include "forms/runtime/EventArgs.h"
#include "forms/runtime/Form.h"

namespace forms::commondialog {

using controls::CommandButton;
using controls::Label;
using controls::TextBox;

namespace {

constexpr int32_t kFormWidth = 4680;
constexpr int32_t kFormHeight = 4500;
constexpr int32_t kMargin = 120;
// In twips, like the other sizes. The grids end at 120 + 4320 = 4440, and so do the buttons at the
// right: 2280 + 2160 for cmdAdd and 3225 + 1215 for cmdCancel.
constexpr int32_t kGridWidth = 4320;

// Creates a control, hands its ownership to the form and returns a plain pointer. That pointer is
// good for as long as the form keeps the control, which is why the dialog's members hold no
// references of their own.
template <class T> T* place(Form& form, const char* name, win::RECT box, int16_t tabIndex = 0) {
    auto control = std::make_shared<T>();
    control->setName(name);
    control->setBoundsTwips(box.left, box.top, box.right, box.bottom); // left, top, width, height
    control->setTabIndex(tabIndex);
    T* raw = control.get();
    form.addControl(std::move(control));
    return raw;
}

} // namespace

const std::vector<win::COLORREF>& ColorDialog::basicColors() {
    // Six rows of eight: two lighter tints of the hues, the hues, two darker shades, greys.
    static const std::vector<win::COLORREF> colors = [] {
        const uint8_t hues[8][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
                                    {0, 255, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 255}};
        std::vector<win::COLORREF> out;
        for (int tint : {2, 1, 0}) { // quarters of the way to white: half, one, none
            for (const auto& h : hues) {
                auto mix = [tint](uint8_t c) {
                    // Moves a channel toward white by tint quarters, in whole numbers: 128 with
                    // tint 2 becomes 128 + 127 * 2 / 4 = 191, while 255 stays 255.
                    return static_cast<uint8_t>(c + (255 - c) * tint / 4);
                };
                out.push_back(win::RGB(mix(h[0]), mix(h[1]), mix(h[2])));
            }
        }
        for (int shade : {2, 4}) { // half and quarter brightness
            for (const auto& h : hues) {
                out.push_back(win::RGB(static_cast<uint8_t>(h[0] / shade),
                                       static_cast<uint8_t>(h[1] / shade),
                                       static_cast<uint8_t>(h[2] / shade)));
            }
        }
        // Eight greys fill the last row, which makes 24 + 16 + 8 = 48 colours in all.
        for (int grey : {0, 64, 96, 128, 160, 192, 224, 255}) {
            out.push_back(win::RGB(uint8_t(grey), uint8_t(grey), uint8_t(grey)));
        }
        return out;
    }();
    return colors;
}

// current_.custom must be filled before buildForm, which copies it into the custom grid, and the
// controls must exist before show writes to them.
ColorDialog::ColorDialog(const user::dialogs::ColorRequest& request) {
    // Keeps the three colour bytes and drops the top one, so the comparison with the basic colours
    // below can match.
    current_.color = request.initial & 0xFFFFFF;
    current_.custom = request.custom;
    buildForm();
    connectEvents();
    show(current_.color, true);
    const auto& basic = basicColors();
    for (size_t i = 0; i < basic.size(); ++i) {
        if (basic[i] == current_.color) {
            // Marks the cell that matches the initial colour. If select raises Click, picked shows
            // the same colour again, which changes nothing.
            basic_->select(static_cast<int>(i));
        }
    }
}

// Unloads a form that was built but not run to its end. Its event handlers hold a plain pointer to
// this dialog.
ColorDialog::~ColorDialog() {
    if (form_ && !form_->unloaded()) {
        form_->unload();
    }
}

void ColorDialog::buildForm() {
    form_ = std::make_shared<Form>(kFormName);
    form_->setCaption("Color");
    form_->setBorderStyle(BorderStyle::FixedDialog);
    form_->setShowInTaskbar(false);
    form_->setStartUpPosition(StartUpPosition::CenterScreen);
    form_->moveTwips(0, 0, kFormWidth, kFormHeight);
    Form& f = *form_;
    place<Label>(f, "lblBasic", {kMargin, 60, kGridWidth, 240})->setCaption("&Basic colors:");
    basic_ = place<ColorGrid>(f, "grdBasic", {kMargin, 300, kGridWidth, 1800}, 1);
    basic_->setCells(basicColors(), 8);
    place<Label>(f, "lblCustom", {kMargin, 2160, kGridWidth, 240})->setCaption("&Custom colors:");
    custom_ = place<ColorGrid>(f, "grdCustom", {kMargin, 2400, kGridWidth, 600}, 2);
    custom_->setCells({current_.custom.begin(), current_.custom.end()}, 8);
    sample_ = place<Label>(f, "lblSample", {kMargin, 3120, 600, 315});
    sample_->setBackStyle(1);
    sample_->setBorderStyle(1);
    text_ = place<TextBox>(f, "txtColor", {kMargin + 720, 3120, 1335, 315}, 3);
    auto* add = place<CommandButton>(f, "cmdAdd", {kMargin + 2160, 3090, 2160, 375}, 4);
    add->setCaption("&Add to Custom Colors");
    auto* ok = place<CommandButton>(f, "cmdOK", {1920, 3600, 1215, 375}, 5);
    ok->setCaption("OK");
    ok->setDefault(true);
    auto* cancel = place<CommandButton>(f, "cmdCancel", {3225, 3600, 1215, 375}, 6);
    cancel->setCaption("Cancel");
    cancel->setCancel(true);
}

// Handlers are attached by control name, so these strings must match the names given in buildForm.
void ColorDialog::connectEvents() {
    Form& f = *form_;
    f.on("grdBasic", "Click", [this](EventArgs&) { picked(*basic_); });
    f.on("grdCustom", "Click", [this](EventArgs&) { picked(*custom_); });
    // A double click does not pick by itself: accept answers with current_ as the Click handler
    // left it.
    f.on("grdBasic", "DblClick", [this](EventArgs&) { accept(); });
    f.on("grdCustom", "DblClick", [this](EventArgs&) { accept(); });
    f.on("txtColor", "Change", [this](EventArgs&) { typed(); });
    f.on("cmdAdd", "Click", [this](EventArgs&) { addCustom(); });
    f.on("cmdOK", "Click", [this](EventArgs&) { accept(); });
    f.on("cmdCancel", "Click", [this](EventArgs&) { form_->unload(); });
}

void ColorDialog::show(win::COLORREF color, bool updateText) {
    current_.color = color & 0xFFFFFF;
    sample_->let("BackColor", container::Variant(int32_t(current_.color)));
    if (updateText) {
        // Setting the text can raise Change, which would lead back through typed into show. The
        // flag makes typed ignore a change that the dialog itself made.
        updating_ = true;
        text_->setText(user::dialogs::colorText(current_.color));
        updating_ = false;
    }
}

void ColorDialog::picked(ColorGrid& grid) {
    // A click beside the cells leaves nothing selected, and selectedColor would then fail on index
    // -1.
    if (grid.selected() >= 0) {
        show(grid.selectedColor(), true);
    }
}

void ColorDialog::typed() {
    if (updating_) {
        return;
    }
    // Text that does not parse, such as a half-typed number, leaves the last valid colour in
    // place, and OK would answer with that one.
    if (auto color = user::dialogs::parseColorText(text_->text())) {
        // Passing false leaves the text box alone, so typing is not overwritten by the formatted
        // colour.
        show(*color, false);
    }
}

void ColorDialog::addCustom() {
    // The grid has its own copy of the cells, so the new colour goes both there and into
    // current_.custom, which becomes part of the answer.
    custom_->setCell(nextCustom_, current_.color);
    current_.custom[size_t(nextCustom_)] = current_.color;
    // Cells are filled in turn and then reused: with 16 of them, index 15 is followed by 0.
    nextCustom_ = (nextCustom_ + 1) % static_cast<int>(current_.custom.size());
}

void ColorDialog::accept() {
    // Must come before unload, because unloading ends the modal show in run, which then returns
    // result_.
    result_ = current_;
    form_->unload();
}

std::optional<user::dialogs::ColorAnswer> ColorDialog::run() {
    result_.reset();
    form_->show(true);
    // The modal show can also end with the form still loaded, in which case it is unloaded here.
    if (!form_->unloaded()) {
        form_->unload();
    }
    return result_;
}

} // namespace forms::commondialog
