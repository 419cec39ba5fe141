/*
 * Presents the delimited-record parser to hosts as a late-bound component with properties, methods
 * and events. One shared table describes the members, and most of its accessors read and write the
 * parser's own settings, so the control keeps no second copy of them. Calls come in through invoke
 * or invokeInto, which answer the frequent reads of Fld and NumFlds directly and pass the rest to
 * the table. Writing Proc runs a parser command, and the parser calls back into onParserEvent,
 * which raises the component's events while that write is still in progress. A handler can
 * therefore read the current record, or write properties, in the middle of a run.
 */
#include "parser/control/Tokla32Ctrl.h"

#include "parser/control/Tokla32PropPage.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <limits>

namespace parser {

using container::InvokeKind;
using container::Variant;
using container::VarType;

namespace {

// 1440 twips to the inch at 96 pixels to the inch.
constexpr int32_t kTwipsPerPixel = 15;

// Engine counters and offsets are 64-bit; the surface's longs saturate rather than wrap.
int32_t toLong(int64_t value) {
    // The bounds are held as 64-bit values so that the comparison happens before narrowing:
    // 3000000000 comes out as 2147483647 and not as a negative number.
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
}

std::filesystem::path resolvePlatformPath(const std::string& name) {
    return win::hostPath(name);
}

} // namespace

// The parser receives this object as its listener, and the path function that turns a host's file
// name into one for the platform it runs on.
CTokla32Ctrl::CTokla32Ctrl() : parser_(*this, resolvePlatformPath) {}

// The table is built on the first call and shared by all controls of the class, which is why each
// accessor is handed its control as an argument instead of capturing one.
const container::ComponentClass<CTokla32Ctrl>& CTokla32Ctrl::declaration() {
    using C = CTokla32Ctrl;
    using container::Announce;
    using container::kReadOnly;
    // Defaults come from the same structure that resetState assigns, so a default changed there
    // changes both what a new control holds and what the table compares against.
    const ParserSettings defaults;
    static const auto d =
        container::ComponentClass<C>(
            {.progId = kProgId,
             .clsid = "{7D1A5C20-3B9E-4F61-A8C2-5E0B9D4F1A01}",
             .typeName = "Tokla32 Control",
             .typeLibName = "TOKLA32Lib",
             .typeLibId = "{7D1A5C20-3B9E-4F61-A8C2-5E0B9D4F1A00}",
             .typeLibHelp = "TOKLA32Lib",
             .className = "Tokla32",
             .interfaceName = "_DTokla32",
             .help = "Tokla32 Control",
             .settings = {.invisibleAtRunTime = true},
             .insertable = true,
             .about = {"About Tokla32 Control", "Tokla32 Control, Version 1.2.0"}})
            .fieldAt<int32_t>(
                {"Case", 1, VarType::Long,
                 "0 keeps the record's case, 1 converts it to upper case, 2 to lower case"},
                [](C& c) -> int32_t& { return c.parser_.settings().caseMode; }, defaults.caseMode)
            .property(
                {"TKFilename", 2, VarType::String, "Path of the text file to read"},
                [](C& c) { return c.parser_.settings().fileName; },
                [](C& c, const Variant& v) { c.parser_.setFileName(v.toString()); },
                container::savedAt<C, std::string>(
                    [](C& c) -> std::string& { return c.parser_.settings().fileName; },
                    defaults.fileName))
            // Announced before the command runs, so a host sees the change before the events.
            .property(
                {"Proc",
                 3,
                 VarType::Long,
                 "Processing command: 1 runs the whole file, 2 stops, 3 reads one record",
                 {},
                 Announce::Never},
                [](C& c) { return c.parser_.settings().proc; }, &C::setProc,
                container::savedAt<C, int32_t>(
                    [](C& c) -> int32_t& { return c.parser_.settings().proc; }, defaults.proc))
            .fieldAt<int32_t>(
                {"NErr", 4, VarType::Long, "Number of the last error"},
                [](C& c) -> int32_t& { return c.parser_.settings().nErr; }, defaults.nErr)
            .fieldAt<std::string>(
                {"Delim", 5, VarType::String, "The field delimiter"},
                [](C& c) -> std::string& { return c.parser_.settings().delim; }, defaults.delim)
            .fieldAt<int32_t>(
                {"PairQuotes", 6, VarType::Long,
                 "1: a field that begins with a quote runs to the matching quote"},
                [](C& c) -> int32_t& { return c.parser_.settings().pairQuotes; },
                defaults.pairQuotes)
            .fieldAt<int32_t>(
                {"TrimQuotes", 7, VarType::Long,
                 "1: Fld returns paired fields without their outer quotes"},
                [](C& c) -> int32_t& { return c.parser_.settings().trimQuotes; },
                defaults.trimQuotes)
            .property({"RecNum", 8, VarType::Long,
                       "Number of the current record, 0 for the first; -1 before it", kReadOnly},
                      [](C& c) { return toLong(c.parser_.recordNumber()); })
            .property(
                {"TKRecord",
                 9,
                 VarType::String,
                 "The current record; writing it splits the text given",
                 {},
                 Announce::Never},
                [](C& c) { return c.parser_.record(); },
                [](C& c, const Variant& v) {
                    // The flag is set by hand because this property is not announced and so does
                    // not go through propertyChanged. It comes last, so a value that fails to
                    // convert leaves the control unmodified.
                    c.parser_.setRecord(v.toString());
                    c.modified_ = true;
                })
            .property(
                {"Position",
                 10,
                 VarType::Long,
                 "Byte offset of the current record; writing it moves the reader",
                 {},
                 Announce::Never},
                [](C& c) { return toLong(c.parser_.position()); },
                [](C& c, const Variant& v) {
                    c.parser_.setPosition(v.toLong());
                    c.modified_ = true;
                })
            .property({"NumFlds", kNumFldsId, VarType::Long,
                       "Number of fields in the current record", kReadOnly},
                      [](C& c) { return toLong(c.parser_.fieldCount()); })
            .indexedProperty({"Fld",
                              kFldId,
                              VarType::String,
                              "The field at a 0-based index",
                              kReadOnly,
                              Announce::Never,
                              false,
                              {{"longIndex", VarType::Long}}},
                             [](C& c, std::span<Variant> index) {
                                 // A read with one index given is answered in invokeInto or
                                 // invokeOther and does not get here; the entry still gives Fld
                                 // its name, identifier and type.
                                 return Variant(c.parser_.fieldView(index[0].toLong()));
                             })
            .method({"AboutBox", container::DISPID_ABOUTBOX, VarType::Empty, "Shows the About box"},
                    [](C& c, std::span<Variant>) {
                        ++c.aboutBoxRequests_;
                        c.showAboutBox();
                    })
            .event({"TKErr", 1, {}, "An error occurred; its number is in NErr"})
            .event({"Start", 2, {}, "A whole-file run begins"})
            .event({"Parse", 3, {}, "A record was read and split"})
            .event({"Stop", 4, {}, "The file was closed at its end or by a stop command"})
            .versionStamp("_Version", kFormatVersion)
            .exchangeOrder(
                {"Case", "NErr", "Proc", "PairQuotes", "TrimQuotes", "TKFilename", "Delim"});
    return d;
}

container::ClassInfo CTokla32Ctrl::pageClassInfo() {
    container::ClassInfo info;
    info.progId = kPageProgId;
    info.clsid = "{7D1A5C20-3B9E-4F61-A8C2-5E0B9D4F1A02}";
    info.typeName = "Tokla32 Property Page";
    info.isControl = false;
    // A page is reached through its control's propertyPages(), not created by late binding.
    info.create = [] { return container::ObjectRef(); };
    return info;
}

// Each call starts with an empty result, so a read of Fld through here creates a new string. A
// caller that reads many fields can keep one value and use invokeInto.
Variant CTokla32Ctrl::invoke(container::DispId id, InvokeKind kind, std::span<Variant> args) {
    Variant result;
    invokeInto(result, id, kind, args);
    return result;
}

void CTokla32Ctrl::invokeInto(Variant& result, container::DispId id, InvokeKind kind,
                              std::span<Variant> args) {
    // The read of a field by a Long index, kept apart from everything else so that it stays a
    // short call.
    if (id == kFldId && kind == InvokeKind::PropertyGet && args.size() == 1) {
        // The pointer is null when the index is of another type, such as a Double or a String;
        // that call goes on to invokeOther, which converts it.
        if (const int32_t* index = args[0].get<int32_t>()) {
            // A result that already holds a string is written in place instead of being replaced
            // by a new value, which is what makes keeping one result across reads worthwhile.
            if (std::string* text = result.get<std::string>()) {
                parser_.copyField(*index, *text);
            } else {
                result.assignText(parser_.fieldView(*index));
            }
            return;
        }
    }
    invokeOther(result, id, kind, args);
}

void CTokla32Ctrl::invokeOther(Variant& result, container::DispId id, InvokeKind kind,
                               std::span<Variant> args) {
    if (kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet) {
        const container::MemberInfo* member = typeInfo().member(id);
        // Only a known property that accepts neither form of assignment is refused here, RecNum
        // for example. An identifier that is not in the table goes on to the base class, which
        // deals with it.
        if (member != nullptr && member->kind == container::MemberKind::Property &&
            !member->canLet && !member->canSet) {
            throw win::RuntimeError(win::err::SetNotSupportedReadOnly);
        }
    } else if (id == kFldId && args.size() == 1 && !args[0].isMissing()) {
        // Any other index converts as the table would convert it.
        result.assignText(parser_.fieldView(args[0].toLong()));
        return;
    } else if (id == kNumFldsId && args.empty()) {
        // Hosts ask for this once a record, so it too is answered without the table.
        result = Variant(toLong(parser_.fieldCount()));
        return;
    }
    // The class name is required: a plain invoke would call this class's override, which leads
    // back here without end.
    result = DispatchObject::invoke(id, kind, args);
}

// Marks the control as changed before the base class is told, so code that runs in response
// already sees it as modified.
void CTokla32Ctrl::propertyChanged(std::string_view name) {
    modified_ = true;
    Component::propertyChanged(name);
}

void CTokla32Ctrl::setProc(int32_t command) {
    // A handler may release the host's last reference mid-run.
    const container::KeepAlive keepAlive(*this);
    // Stored before the announcement, so that whoever reacts to the change reads the new command.
    parser_.settings().proc = command;
    propertyChanged("Proc");
    // Runs the command given, not the setting: a handler may have written Proc again in the
    // meantime, and that nested write has already run its own command.
    parser_.runCommand(command);
}

void CTokla32Ctrl::onParserEvent(ParserEvent event) {
    // Parse is raised once per record: the events are found in the table once.
    static const container::TypeInfo& info = declaration().typeInfo();
    // The lookups are dereferenced unchecked, so these names must match the events in
    // declaration() exactly; a renamed event has to be changed in both places.
    static const container::EventInfo& error = *info.event("TKErr");
    static const container::EventInfo& start = *info.event("Start");
    static const container::EventInfo& parse = *info.event("Parse");
    static const container::EventInfo& stop = *info.event("Stop");
    switch (event) {
    case ParserEvent::Error:
        raiseEvent(error);
        break;
    case ParserEvent::Start:
        raiseEvent(start);
        break;
    case ParserEvent::Parse:
        raiseEvent(parse);
        break;
    case ParserEvent::Stop:
        raiseEvent(stop);
        break;
    }
}

// Replaces the settings as a whole, so a setting added to ParserSettings is reset without a change
// here. The parser object itself stays the same.
void CTokla32Ctrl::resetState() {
    parser_.settings() = ParserSettings{};
}

void CTokla32Ctrl::initProperties() {
    resetState();
    Component::initProperties();
    // The initial size is defined in pixels but the extent is in twips, so 24 pixels would be
    // passed as 360.
    setExtent(kInitialWidthPx * kTwipsPerPixel, kInitialHeightPx * kTwipsPerPixel);
}

void CTokla32Ctrl::paint(win::HDC dc, const win::RECT& bounds) {
    // Invisible at run time: only a form being designed shows the control.
    if (!userMode()) {
        // Draws nothing when the host has no drawing library loaded, because the picture then has
        // no bitmap.
        picture_.draw(dc, bounds);
    }
}

// Each call makes a new page, owned by the caller; the control keeps no reference to it.
std::vector<std::shared_ptr<container::PropertyPage>> CTokla32Ctrl::propertyPages() {
    return {std::make_shared<CTokla32PropPage>()};
}

} // namespace parser
