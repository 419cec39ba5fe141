#include "parser/control/Tokla32Ctrl.h"

#include "parser/control/Tokla32PropPage.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <limits>

namespace parser {

using container::Decl;
using container::DispatchTable;
using container::InvokeKind;
using container::PropertyBag;
using container::Variant;
using container::VarType;

namespace {

constexpr int32_t TWIPS_PER_PIXEL = 15;

// Engine counters and offsets are 64-bit; the surface's longs saturate rather than wrap.
int32_t toLong(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
}

// A saved value that does not convert falls back to the default: loading raises nothing.
int32_t savedLong(const PropertyBag& bag, std::string_view name, int32_t fallback) {
    try {
        return bag.read(name, Variant(fallback)).toLong();
    } catch (const win::RuntimeError&) {
        return fallback;
    }
}

std::string savedText(const PropertyBag& bag, std::string_view name, const std::string& fallback) {
    try {
        return bag.read(name, Variant(fallback)).toString();
    } catch (const win::RuntimeError&) {
        return fallback;
    }
}

std::filesystem::path resolvePlatformPath(const std::string& name) {
    return win::hostPath(name);
}

} // namespace

CTokla32Ctrl::CTokla32Ctrl() : parser_(*this, resolvePlatformPath) {}

const container::DispatchTableBase& CTokla32Ctrl::table() {
    using C = CTokla32Ctrl;
    static const auto t =
        DispatchTable<C>("Tokla32", "_DTokla32", "Tokla32 Control")
            .property(
                {"Case", DISPID_CASE, VarType::Long,
                 "0 keeps the record's case, 1 converts it to upper case, 2 to lower case"},
                [](C& c) { return Variant(c.parser_.settings().caseMode); },
                [](C& c, const Variant& v) {
                    c.parser_.settings().caseMode = v.toLong();
                    c.stored("Case");
                })
            .property(
                {"TKFilename", DISPID_TKFILENAME, VarType::String, "Path of the text file to read"},
                [](C& c) { return Variant(c.parser_.settings().fileName); },
                [](C& c, const Variant& v) {
                    c.parser_.setFileName(v.toString());
                    c.stored("TKFilename");
                })
            .property(
                {"Proc", DISPID_PROC, VarType::Long,
                 "Processing command: 1 runs the whole file, 2 stops, 3 reads one record"},
                [](C& c) { return Variant(c.parser_.settings().proc); },
                [](C& c, const Variant& v) { c.setProc(v.toLong()); })
            .property(
                {"NErr", DISPID_NERR, VarType::Long, "Number of the last error"},
                [](C& c) { return Variant(c.parser_.settings().nErr); },
                [](C& c, const Variant& v) {
                    c.parser_.settings().nErr = v.toLong();
                    c.stored("NErr");
                })
            .property(
                {"Delim", DISPID_DELIM, VarType::String, "The field delimiter"},
                [](C& c) { return Variant(c.parser_.settings().delim); },
                [](C& c, const Variant& v) {
                    c.parser_.settings().delim = v.toString();
                    c.stored("Delim");
                })
            .property(
                {"PairQuotes", DISPID_PAIRQUOTES, VarType::Long,
                 "1: a field that begins with a quote runs to the matching quote"},
                [](C& c) { return Variant(c.parser_.settings().pairQuotes); },
                [](C& c, const Variant& v) {
                    c.parser_.settings().pairQuotes = v.toLong();
                    c.stored("PairQuotes");
                })
            .property(
                {"TrimQuotes", DISPID_TRIMQUOTES, VarType::Long,
                 "1: Fld returns paired fields without their outer quotes"},
                [](C& c) { return Variant(c.parser_.settings().trimQuotes); },
                [](C& c, const Variant& v) {
                    c.parser_.settings().trimQuotes = v.toLong();
                    c.stored("TrimQuotes");
                })
            .property({"RecNum", DISPID_RECNUM, VarType::Long,
                       "Number of the current record, 0 for the first; -1 before it"},
                      [](C& c) { return Variant(toLong(c.parser_.recordNumber())); })
            .property(
                {"TKRecord", DISPID_TKRECORD, VarType::String,
                 "The current record; writing it splits the text given"},
                [](C& c) { return Variant(c.parser_.record()); },
                [](C& c, const Variant& v) {
                    c.parser_.setRecord(v.toString());
                    c.modified_ = true;
                })
            .property(
                {"Position", DISPID_POSITION, VarType::Long,
                 "Byte offset of the current record; writing it moves the reader"},
                [](C& c) { return Variant(toLong(c.parser_.position())); },
                [](C& c, const Variant& v) {
                    c.parser_.setPosition(v.toLong());
                    c.modified_ = true;
                })
            .property({"NumFlds", DISPID_NUMFLDS, VarType::Long,
                       "Number of fields in the current record"},
                      [](C& c) { return Variant(toLong(c.parser_.fieldCount())); })
            .indexedProperty({"Fld",
                              DISPID_FLD,
                              VarType::String,
                              "The field at a 0-based index",
                              {{"longIndex", VarType::Long}}},
                             [](C& c, std::span<Variant> index) {
                                 return Variant(c.parser_.field(index[0].toLong()));
                             })
            .method({"AboutBox", container::DISPID_ABOUTBOX, VarType::Empty, "Shows the About box"},
                    [](C& c, std::span<Variant>) {
                        c.showAboutBox();
                        return Variant();
                    })
            .event({"TKErr", 1, {}, "An error occurred; its number is in NErr"})
            .event({"Start", 2, {}, "A whole-file run begins"})
            .event({"Parse", 3, {}, "A record was read and split"})
            .event({"Stop", 4, {}, "The file was closed at its end or by a stop command"});
    return t;
}

container::ClassInfo CTokla32Ctrl::classInfo() {
    container::ClassInfo info;
    info.progId = PROG_ID;
    info.clsid = "{7D1A5C20-3B9E-4F61-A8C2-5E0B9D4F1A01}";
    info.typeName = "Tokla32 Control";
    info.typeLibName = "TOKLA32Lib";
    info.typeLibId = "{7D1A5C20-3B9E-4F61-A8C2-5E0B9D4F1A00}";
    info.typeLibVersion = "1.0";
    info.typeLibHelp = "TOKLA32Lib";
    info.miscStatus = container::OLEMISC_INVISIBLEATRUNTIME |
                      container::OLEMISC_ACTIVATEWHENVISIBLE | container::OLEMISC_INSIDEOUT |
                      container::OLEMISC_CANTLINKINSIDE | container::OLEMISC_RECOMPOSEONRESIZE |
                      container::OLEMISC_SETCLIENTSITEFIRST;
    info.insertable = true;
    info.isControl = true;
    info.create = [] { return std::make_shared<CTokla32Ctrl>(); };
    return info;
}

container::ClassInfo CTokla32Ctrl::pageClassInfo() {
    container::ClassInfo info;
    info.progId = PAGE_PROG_ID;
    info.clsid = "{7D1A5C20-3B9E-4F61-A8C2-5E0B9D4F1A02}";
    info.typeName = "Tokla32 Property Page";
    info.isControl = false;
    // A page is reached through its control's propertyPages(), not created by late binding.
    info.create = [] { return container::ObjectRef(); };
    return info;
}

const AboutBoxText& CTokla32Ctrl::aboutBoxText() {
    static const AboutBoxText text{"About Tokla32 Control", "Tokla32 Control, Version 1.2.0", "OK"};
    return text;
}

Variant CTokla32Ctrl::invoke(container::DispId id, InvokeKind kind, std::span<Variant> args) {
    Variant result;
    invokeInto(result, id, kind, args);
    return result;
}

void CTokla32Ctrl::invokeInto(Variant& result, container::DispId id, InvokeKind kind,
                              std::span<Variant> args) {
    // The read of a field by a Long index, kept apart from everything else so that it stays a
    // short call.
    if (id == DISPID_FLD && kind == InvokeKind::PropertyGet && args.size() == 1) {
        if (const int32_t* index = args[0].get<int32_t>()) {
            // A record in the reader's buffer has 64 readable bytes after it (LineReader::PADDING).
            static_assert(LineReader::PADDING >= container::Variant::PADDED_TEXT);
            if (parser_.fieldsPadded()) {
                result.assignPaddedText(parser_.fieldView(*index));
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
    const bool readOnly = id == DISPID_RECNUM || id == DISPID_NUMFLDS || id == DISPID_FLD;
    if (kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet) {
        if (readOnly) {
            throw win::RuntimeError(win::err::SetNotSupportedReadOnly);
        }
    } else if (id == DISPID_FLD && args.size() == 1 && !args[0].isMissing()) {
        // Any other index converts as the table would convert it.
        result.assignText(parser_.fieldView(args[0].toLong()));
        return;
    } else if (id == DISPID_NUMFLDS && args.empty()) {
        result = Variant(toLong(parser_.fieldCount()));
        return;
    }
    result = DispatchObject::invoke(id, kind, args);
}

void CTokla32Ctrl::stored(std::string_view name) {
    propertyChanged(name);
    modified_ = true;
}

void CTokla32Ctrl::setProc(int32_t command) {
    // Keeps this object alive should a handler release the host's last reference mid-run.
    auto self = weak_from_this().lock();
    parser_.settings().proc = command;
    stored("Proc");
    parser_.runCommand(command);
}

void CTokla32Ctrl::onParserEvent(ParserEvent event) {
    // Parse is raised once per record: the events are found in the table once.
    static const container::TypeInfo& info = table().typeInfo();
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

void CTokla32Ctrl::resetState() {
    parser_.settings() = ParserSettings{};
}

void CTokla32Ctrl::initProperties() {
    resetState();
    setExtent(INITIAL_WIDTH_PX * TWIPS_PER_PIXEL, INITIAL_HEIGHT_PX * TWIPS_PER_PIXEL);
}

void CTokla32Ctrl::readProperties(const PropertyBag& bag) {
    const ParserSettings defaults;
    ParserSettings& s = parser_.settings();
    s.caseMode = savedLong(bag, "Case", defaults.caseMode);
    s.nErr = savedLong(bag, "NErr", defaults.nErr);
    s.proc = savedLong(bag, "Proc", defaults.proc);
    s.pairQuotes = savedLong(bag, "PairQuotes", defaults.pairQuotes);
    s.trimQuotes = savedLong(bag, "TrimQuotes", defaults.trimQuotes);
    s.fileName = savedText(bag, "TKFilename", defaults.fileName);
    s.delim = savedText(bag, "Delim", defaults.delim);
}

void CTokla32Ctrl::writeProperties(PropertyBag& bag) const {
    const ParserSettings defaults;
    const ParserSettings& s = parser_.settings();
    bag.write("_Version", Variant(FORMAT_VERSION));
    bag.write("Case", Variant(s.caseMode), Variant(defaults.caseMode));
    bag.write("NErr", Variant(s.nErr), Variant(defaults.nErr));
    bag.write("Proc", Variant(s.proc), Variant(defaults.proc));
    bag.write("PairQuotes", Variant(s.pairQuotes), Variant(defaults.pairQuotes));
    bag.write("TrimQuotes", Variant(s.trimQuotes), Variant(defaults.trimQuotes));
    bag.write("TKFilename", Variant(s.fileName), Variant(defaults.fileName));
    bag.write("Delim", Variant(s.delim), Variant(defaults.delim));
}

void CTokla32Ctrl::paint(win::HDC dc, const win::RECT& bounds) {
    // Invisible at run time: only a form being designed shows the control.
    if (!userMode()) {
        picture_.draw(dc, bounds);
    }
}

std::vector<std::shared_ptr<container::PropertyPage>> CTokla32Ctrl::propertyPages() {
    return {std::make_shared<CTokla32PropPage>()};
}

} // namespace parser
