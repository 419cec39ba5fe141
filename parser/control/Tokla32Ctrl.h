#pragma once
// The record parser control: the engine's settings and state as properties, its events raised
// to the host, persistence of the settings, the design-time picture and the property page.
// Everything behind the properties is parser::RecordParser's; this class only translates.

#include "container/ComponentClass.h"
#include "parser/control/DesignPicture.h"
#include "parser/engine/RecordParser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace parser {

class CTokla32Ctrl : public container::Component<CTokla32Ctrl>, private ParserListener {
public:
    static constexpr const char* kProgId = "TOKLA32.Tokla32Ctrl.1";
    static constexpr const char* kPageProgId = "TOKLA32.Tokla32PropPage.1";
    // Saved with the properties: major version 1, minor 0.
    static constexpr int32_t kFormatVersion = 0x00010000;
    static constexpr int32_t kInitialWidthPx = 27;
    static constexpr int32_t kInitialHeightPx = 28;
    // The two members hosts read once per field take a short way past the table.
    static constexpr container::DispId kNumFldsId = 11;
    static constexpr container::DispId kFldId = 12;

    static const container::ComponentClass<CTokla32Ctrl>& declaration();
    static container::ClassInfo pageClassInfo();

    CTokla32Ctrl();

    // Fld and NumFlds are read once per field by hosts walking a file; they skip the table's
    // argument preparation, and Fld copies its text into the caller's result in place. Writes to
    // the read-only members raise 383 whatever their arguments.
    container::Variant invoke(container::DispId id, container::InvokeKind kind,
                              std::span<container::Variant> args) override;
    void invokeInto(container::Variant& result, container::DispId id, container::InvokeKind kind,
                    std::span<container::Variant> args) override;

    void initProperties() override;
    void paint(win::HDC dc, const win::RECT& bounds) override;
    std::vector<std::shared_ptr<container::PropertyPage>> propertyPages() override;

    // Reloads every persisted setting's default without running anything.
    void resetState();
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    int aboutBoxRequests() const { return aboutBoxRequests_; }

    RecordParser& engine() { return parser_; }

    // Every announced change also marks the control modified.
    void propertyChanged(std::string_view name) override;

private:
    [[gnu::noinline]] void invokeOther(container::Variant& result, container::DispId id,
                                       container::InvokeKind kind,
                                       std::span<container::Variant> args);
    void onParserEvent(ParserEvent event) override;
    void yield() override { doEvents(); }
    void setProc(int32_t command);

    RecordParser parser_;
    DesignPicture picture_;
    bool modified_ = false;
    int aboutBoxRequests_ = 0;
};

} // namespace parser
