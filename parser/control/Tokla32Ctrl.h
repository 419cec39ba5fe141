#pragma once
// The record parser control: the engine's settings and state as properties, its events raised
// to the host, persistence of the settings, the design-time picture and the property page.
// Everything behind the properties is parser::RecordParser's; this class only translates.

#include "container/ClassRegistry.h"
#include "container/Control.h"
#include "container/DispatchTable.h"
#include "parser/control/DesignPicture.h"
#include "parser/engine/RecordParser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace parser {

// Dispatch identifiers of the control's members, in the order of its interface.
enum Tokla32DispId : container::DispId {
    DISPID_CASE = 1,
    DISPID_TKFILENAME = 2,
    DISPID_PROC = 3,
    DISPID_NERR = 4,
    DISPID_DELIM = 5,
    DISPID_PAIRQUOTES = 6,
    DISPID_TRIMQUOTES = 7,
    DISPID_RECNUM = 8,
    DISPID_TKRECORD = 9,
    DISPID_POSITION = 10,
    DISPID_NUMFLDS = 11,
    DISPID_FLD = 12,
};

// What the About box shows; the container draws it.
struct AboutBoxText {
    std::string title;
    std::string line;
    std::string button;
};

class CTokla32Ctrl : public container::DispatchObject<CTokla32Ctrl, container::Control>,
                     private ParserListener {
public:
    static constexpr const char* PROG_ID = "TOKLA32.Tokla32Ctrl.1";
    static constexpr const char* PAGE_PROG_ID = "TOKLA32.Tokla32PropPage.1";
    // Saved with the properties: major version 1, minor 0.
    static constexpr int32_t FORMAT_VERSION = 0x00010000;
    static constexpr int32_t INITIAL_WIDTH_PX = 27;
    static constexpr int32_t INITIAL_HEIGHT_PX = 28;

    static const container::DispatchTableBase& table();
    static container::ClassInfo classInfo();
    static container::ClassInfo pageClassInfo();
    static const AboutBoxText& aboutBoxText();

    CTokla32Ctrl();

    // Fld and NumFlds are read once per field by hosts walking a file; they skip the table's
    // argument preparation, and Fld copies its text into the caller's result in place. Writes to
    // the read-only members raise 383 whatever their arguments.
    container::Variant invoke(container::DispId id, container::InvokeKind kind,
                              std::span<container::Variant> args) override;
    void invokeInto(container::Variant& result, container::DispId id, container::InvokeKind kind,
                    std::span<container::Variant> args) override;

    void initProperties() override;
    void readProperties(const container::PropertyBag& bag) override;
    void writeProperties(container::PropertyBag& bag) const override;
    void paint(win::HDC dc, const win::RECT& bounds) override;
    std::vector<std::shared_ptr<container::PropertyPage>> propertyPages() override;

    // Reloads every persisted setting's default without running anything.
    void resetState();
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    int aboutBoxRequests() const { return aboutBoxRequests_; }

    RecordParser& engine() { return parser_; }

private:
    [[gnu::noinline]] void invokeOther(container::Variant& result, container::DispId id,
                                       container::InvokeKind kind,
                                       std::span<container::Variant> args);
    void onParserEvent(ParserEvent event) override;
    void yield() override { doEvents(); }
    // Properties 1 to 7: store, tell the container, mark modified.
    void stored(std::string_view name);
    void setProc(int32_t command);
    // The container shows the About box (modal, with OK) when it can.
    void showAboutBox() {
        ++aboutBoxRequests_;
        if (site() != nullptr) {
            site()->showInformation(aboutBoxText().title, aboutBoxText().line);
        }
    }

    RecordParser parser_;
    DesignPicture picture_;
    bool modified_ = false;
    int aboutBoxRequests_ = 0;
};

} // namespace parser
