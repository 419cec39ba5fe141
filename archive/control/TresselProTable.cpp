// The control's class and members as a host sees them: identity, dispatch identifiers, types,
// help texts, rules and persistence.

#include "archive/control/TresselPro.h"

namespace archive {

using container::Announce;
using container::ComponentClass;
using container::ParamInfo;
using container::saved;
using container::Variant;
using container::VarType;

namespace {

using Class = ComponentClass<TresselPro>;
using C = TresselPro;

// The names and ids under which a host finds the control, passed to the Class constructor before
// any member is added. COM hosts store the progId and clsid in their projects and the registry, so
// changing one cuts existing projects off. The two GUIDs differ only in the second group, 0001 for
// the class and 0000 for its type library, and must stay distinct. Designated initializers have to
// follow the order in which ClassDecl declares its fields.
container::ClassDecl identity() {
    return {.progId = "KVPro.TresselPro",
            .clsid = "{4B565052-0001-4A10-9C3E-54524553534C}",
            .typeName = "TresselPro",
            .typeLibName = "KVPro",
            .typeLibId = "{4B565052-0000-4A10-9C3E-54524553534C}",
            .typeLibHelp = "Tressel Pro",
            .className = "TresselPro",
            .interfaceName = "_DTresselPro",
            .help = "Tressel Pro",
            .about = {"Tressel Pro", "Version: 1.0f Build 1084"}};
}

} // namespace

// Binds each host-visible name to C++ state in one of two ways. A field entry points straight at a
// data member and gives its default, so no TresselPro code is named for its reads or writes.
// Destination, Extension and Level name a getter and a setter instead, and saved() separately
// names the data member and default used for persistence. Version has no saved() entry. The
// lambdas may reach non-public members such as progress_ because they are written inside a
// TresselPro member function.
const ComponentClass<TresselPro>& TresselPro::declaration() {
    // Built on the first call and shared by later ones; C++ makes this initialization thread-safe.
    // The numbers are dispatch ids, which early-bound hosts compile in, so existing ones must keep
    // their meaning. Properties and methods share one run: properties take 1 to 17, Compress,
    // Decompress and Files 18 to 20, so the next free id is 21. Completed can reuse 1, already
    // held by MaxFiles, because events are numbered apart. Files reads args[0] without checking
    // the span's size, so it relies on its single declared parameter having a slot there.
    static const auto d =
        Class(identity())
            .field({"MaxFiles", 1, VarType::Long, "How many files are in the archive"},
                   &C::maxFiles_, 0)
            .property(
                {"Destination", 2, VarType::String, "Tells Tressel where to decompress the files"},
                &C::destination, &C::setDestination, saved(&C::destination_, ""))
            .objectProperty(
                {"Progress", 3, VarType::Object, "Set the control to monitor the progress"},
                [](C& c) { return c.progress_; },
                [](C& c, const Variant& v) { c.progress_ = v.toObject(); },
                saved(&C::progress_, nullptr))
            .field({"Compression", 4, VarType::Boolean,
                    "True/False, tells Tressel whether or not to compress/decompress an (.kv) "
                    "file"},
                   &C::compression_, true)
            .field({"SourceFile", 5, VarType::String, "File for compressing/decompressing"},
                   &C::sourceFile_, "")
            .field({"OutPutFile", 6, VarType::String,
                    "The resulting file when compressing/decompressing (a) file(s)"},
                   &C::outPutFile_, "")
            .field({"Password", 7, VarType::String, "Sets password for one or multiple files"},
                   &C::password_, "")
            .field({"StopOperation", 8, VarType::Boolean,
                    "Set this to True if you would like to stop the current operation"},
                   &C::stopOperation_, false)
            .field({"Protected", 9, VarType::Boolean,
                    "True/False, tells you whether the archive is protected by a password"},
                   &C::protected_, false)
            .field({"FileProperties",
                    10,
                    VarType::String,
                    "Shows properties of current file in a comma delimited format",
                    {.writeAtDesign = win::err::GetNotSupportedWriteOnly}},
                   &C::fileProperties_, "")
            .field({"UseExtension", 11, VarType::Boolean,
                    "Tells Tressel to override the built in extension (built in extension is .kv)"},
                   &C::useExtension_, false)
            .property({"Extension", 12, VarType::String,
                       "Tells Tressel that you are using a custom extension"},
                      &C::extension, &C::setExtension, saved(&C::extension_, ""))
            .field({"UsingClass", 13, VarType::Boolean,
                    "Tells Tressel that you are using a class to monitor progress. Class property "
                    "must be .value"},
                   &C::usingClass_, false)
            .field({"DecompressedFile", 14, VarType::String, "Filename of decompressed file"},
                   &C::decompressedFile_, "")
            .field({"Web", 15, VarType::Boolean, "", {}, Announce::OnWrite, true}, &C::web_, false)
            .property({"Level", 16, VarType::Integer,
                       "Sets the compression ratoi. Lower is faster higher is slower. Enter an "
                       "integer between 256 and 3000"},
                      &C::level, &C::setLevel, saved(&C::level_, kDefaultLevel))
            // Fixed: any assignment stores the same text again, unannounced.
            .property(
                {"Version",
                 17,
                 VarType::String,
                 "Shows current version of Tressel Pro",
                 {},
                 Announce::Never},
                [](C&) { return std::string(kVersion); }, [](C&, const Variant&) {})
            .method({"About", container::DISPID_ABOUTBOX, VarType::Empty, "About box"},
                    [](C&, std::span<Variant>) {})
            .method({"Compress", 18, VarType::Variant, "Start compressing file(s)"},
                    [](C& c, std::span<Variant>) { return c.compress(); })
            .method({"Decompress", 19, VarType::Empty, "Start Decompressing Files"},
                    [](C& c, std::span<Variant>) { c.decompress(); })
            .method({"Files",
                     20,
                     VarType::Empty,
                     "",
                     {},
                     Announce::OnWrite,
                     false,
                     {ParamInfo{"FileRecNumber", VarType::Integer, false, true, {}}}},
                    [](C& c, std::span<Variant> args) { c.files(args[0].toInteger()); })
            .event({"Completed", 1, {}, ""});
    // The reference stays valid until static destruction at program exit. Plain auto gives d its
    // own object, so nothing returned here refers to the temporary Class that started the chain.
    return d;
}

} // namespace archive
