/*
 * Builds the browser window from a form text held in memory and keeps it in step with one
 * DesignSession. A choice in the combo box and a click on the design form both end in select,
 * which records the object, marks it on the design form and refills the list. The combo box runs
 * parallel to objects_ and the list to rows_, so a ListIndex is also an index into the vector. The
 * Set button and the page dialog both finish with refresh, which reads the values again from the
 * session.
 */
#include "forms/design/PropertyWindow.h"

#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/RuntimeError.h"

namespace forms::design {

using container::Variant;

namespace {

// The code below finds the controls by these names, so a rename here must be repeated in the
// intrinsic and on calls. The rows share one right edge: 60 + 4380 = 4440 for the full-width
// controls, 3300 + 1140 for the Set button and 2280 + 2160 for Save As.
const char* const kLayout = R"(# Formwork form 1
form frmProperties {
    Caption = "Properties"
    Width = 4620&
    Height = 7200&
    BorderStyle = 4%
    control VB.ComboBox cboObject {
        Left = 60&
        Top = 60&
        Width = 4380&
        Height = 315&
        Style = 2%
        TabIndex = 0%
    }
    control VB.ListBox lstProps {
        Left = 60&
        Top = 420&
        Width = 4380&
        Height = 3840&
        TabIndex = 1%
    }
    control VB.Label lblName {
        Left = 60&
        Top = 4320&
        Width = 4380&
        Height = 255&
        FontBold = True
    }
    control VB.Label lblHelp {
        Left = 60&
        Top = 4590&
        Width = 4380&
        Height = 600&
        WordWrap = True
    }
    control VB.TextBox txtValue {
        Left = 60&
        Top = 5280&
        Width = 3180&
        Height = 315&
        TabIndex = 2%
    }
    control VB.CommandButton cmdSet {
        Left = 3300&
        Top = 5280&
        Width = 1140&
        Height = 315&
        Caption = "&Set"
        Default = True
        TabIndex = 3%
    }
    control VB.CommandButton cmdPages {
        Left = 60&
        Top = 5760&
        Width = 4380&
        Height = 375&
        Caption = "Property &Pages..."
        TabIndex = 4%
    }
    control VB.CommandButton cmdSave {
        Left = 60&
        Top = 6240&
        Width = 2160&
        Height = 375&
        Caption = "Sa&ve Form"
        TabIndex = 5%
    }
    control VB.CommandButton cmdSaveAs {
        Left = 2280&
        Top = 6240&
        Width = 2160&
        Height = 375&
        Caption = "Save &As..."
        TabIndex = 6%
    }
}
)";

std::string rowText(const PropertyRow& row) {
    return row.name + " = " + row.value;
}

} // namespace

PropertyWindow::PropertyWindow(DesignSession& session) : session_(session) {
    form_ = loadForm(parseFormFile(kLayout));
    // The names are read once, here, and the combo box is filled in the same order; the two must
    // stay aligned because the Click handler goes by index, not by the item text, which also
    // carries the class.
    objects_ = session_.objectNames();
    IntrinsicControl* combo = form_->intrinsic("cboObject");
    for (const std::string& name : objects_) {
        std::vector<Variant> args{Variant(name + "  " + session_.className(name))};
        combo->call("AddItem", args);
    }
    form_->on("cboObject", "Click", [this](EventArgs&) {
        const int32_t i = form_->intrinsic("cboObject")->get("ListIndex").toInteger();
        // select sets ListIndex itself, and filling_ keeps a Click raised by that from entering
        // select again. The range test covers -1, when nothing is chosen.
        if (!filling_ && i >= 0 && i < static_cast<int32_t>(objects_.size())) {
            select(objects_[i]);
        }
    });
    form_->on("lstProps", "Click", [this](EventArgs&) { showHelp(); });
    form_->on("cmdSet", "Click", [this](EventArgs&) { setValue(); });
    form_->on("cmdPages", "Click", [this](EventArgs&) { openPages(); });
    form_->on("cmdSave", "Click", [this](EventArgs&) {
        // The command is empty until setCommands is called; until then a click does nothing.
        if (save_) {
            save_();
        }
    });
    form_->on("cmdSaveAs", "Click", [this](EventArgs&) {
        if (saveAs_) {
            saveAs_();
        }
    });
    // A click on a control of the design form chooses it here.
    session_.form().setDesignSelectHandler([this](const std::string& name, int32_t index) {
        select(DesignSession::objectName(name, index));
    });
    // Comes last, when the combo box is filled and the handlers are in place. front() is valid
    // because objectNames puts the form's own name in the list first.
    select(objects_.front());
}

PropertyWindow::~PropertyWindow() {
    // The handler captured this window, while the form belongs to the session and can live on. The
    // session must therefore still exist here, which is why Designer resets its browser before its
    // session.
    session_.form().setDesignSelectHandler(nullptr);
    if (form_ && !form_->unloaded()) {
        form_->unload();
    }
}

bool PropertyWindow::select(const std::string& objectName) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (container::equalsNoCase(objects_[i], objectName)) {
            // Moving to another object clears the list choice, so refresh finds no property to
            // keep and starts at the first row. Choosing the same object again leaves the choice
            // alone. This must happen before refresh runs.
            if (selected_ != objects_[i]) {
                form_->intrinsic("lstProps")->let("ListIndex", Variant(int32_t{-1}));
            }
            selected_ = objects_[i];
            form_->setCaption("Properties - " + selected_);
            session_.markChosen(selected_);
            filling_ = true;
            form_->intrinsic("cboObject")->let("ListIndex", Variant(static_cast<int32_t>(i)));
            filling_ = false;
            refresh();
            return true;
        }
    }
    return false;
}

void PropertyWindow::refresh() {
    IntrinsicControl* list = form_->intrinsic("lstProps");
    // The choice is remembered by name, and read before rows_ is replaced, because the old index
    // only fits the old rows and the new set may differ.
    const int32_t chosen = list->get("ListIndex").toInteger();
    const std::string chosenName =
        chosen >= 0 && chosen < static_cast<int32_t>(rows_.size()) ? rows_[chosen].name : "";
    rows_ = session_.properties(selected_);
    filling_ = true;
    list->call("Clear");
    for (const PropertyRow& row : rows_) {
        std::vector<Variant> args{Variant(rowText(row))};
        list->call("AddItem", args);
    }
    filling_ = false;
    // The same property stays chosen; a fresh object starts at its first one.
    if (chosenName.empty() || !selectProperty(chosenName)) {
        if (!rows_.empty()) {
            list->let("ListIndex", Variant(int32_t{0}));
        }
        showHelp();
    }
}

bool PropertyWindow::selectProperty(const std::string& property) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (container::equalsNoCase(rows_[i].name, property)) {
            form_->intrinsic("lstProps")->let("ListIndex", Variant(static_cast<int32_t>(i)));
            // Called directly, so the labels are right whether or not setting ListIndex raises a
            // Click.
            showHelp();
            return true;
        }
    }
    return false;
}

void PropertyWindow::showHelp() {
    const int32_t i = form_->intrinsic("lstProps")->get("ListIndex").toInteger();
    // With no row chosen, the name label shows the object and the help and value are blank.
    const bool any = i >= 0 && i < static_cast<int32_t>(rows_.size());
    form_->intrinsic("lblName")->let("Caption", Variant(any ? rows_[i].name : selected_));
    form_->intrinsic("lblHelp")->let("Caption", Variant(any ? rows_[i].help : std::string()));
    form_->intrinsic("txtValue")->let("Text", Variant(any ? rows_[i].value : std::string()));
}

void PropertyWindow::setValue() {
    const int32_t i = form_->intrinsic("lstProps")->get("ListIndex").toInteger();
    if (i < 0 || i >= static_cast<int32_t>(rows_.size())) {
        return;
    }
    try {
        session_.setProperty(selected_, rows_[i].name,
                             form_->intrinsic("txtValue")->get("Text").toString());
    } catch (const win::RuntimeError& e) {
        MsgBox(e.description(), vbExclamation, "Properties");
    }
    // Runs after a failure too, so the text box returns to the value the property really has;
    // after a success it shows the value as the member converted it.
    refresh();
    session_.markChosen(selected_); // the control may have moved
}

void PropertyWindow::openPages() {
    try {
        std::unique_ptr<pages::PageDialog> dialog = session_.openPages(selected_);
        dialog->show(true);
    } catch (const win::RuntimeError& e) {
        MsgBox(e.description(), vbInformation, "Properties");
    }
    // By now the dialog has been destroyed with the try block, and values changed through its
    // pages are read back into the list.
    refresh();
}

} // namespace forms::design
