// The control's members as a host sees them: dispatch identifiers, types and help texts.

#include "archive/control/TresselPro.h"

namespace archive {

using container::Decl;
using container::DispatchTable;
using container::ParamInfo;
using container::Variant;
using container::VarType;

namespace {

using Table = DispatchTable<TresselPro>;

Table properties(Table table) {
    return std::move(table)
        .property(
            {"MaxFiles", 1, VarType::Long, "How many files are in the archive"},
            [](TresselPro& c) { return Variant(c.maxFiles()); },
            [](TresselPro& c, const Variant& v) { c.setMaxFiles(v.toLong()); })
        .property(
            {"Destination", 2, VarType::String, "Tells Tressel where to decompress the files"},
            [](TresselPro& c) { return Variant(c.destination()); },
            [](TresselPro& c, const Variant& v) { c.setDestination(v.toString()); })
        .objectProperty(
            {"Progress", 3, VarType::Object, "Set the control to monitor the progress"},
            [](TresselPro& c) { return Variant(c.progress()); },
            [](TresselPro& c, const Variant& v) { c.setProgress(v.toObject()); })
        .property(
            {"Compression", 4, VarType::Boolean,
             "True/False, tells Tressel whether or not to compress/decompress an (.kv) file"},
            [](TresselPro& c) { return Variant(c.compression()); },
            [](TresselPro& c, const Variant& v) { c.setCompression(v.toBool()); })
        .property(
            {"SourceFile", 5, VarType::String, "File for compressing/decompressing"},
            [](TresselPro& c) { return Variant(c.sourceFile()); },
            [](TresselPro& c, const Variant& v) { c.setSourceFile(v.toString()); })
        .property(
            {"OutPutFile", 6, VarType::String,
             "The resulting file when compressing/decompressing (a) file(s)"},
            [](TresselPro& c) { return Variant(c.outPutFile()); },
            [](TresselPro& c, const Variant& v) { c.setOutPutFile(v.toString()); })
        .property(
            {"Password", 7, VarType::String, "Sets password for one or multiple files"},
            [](TresselPro& c) { return Variant(c.password()); },
            [](TresselPro& c, const Variant& v) { c.setPassword(v.toString()); })
        .property(
            {"StopOperation", 8, VarType::Boolean,
             "Set this to True if you would like to stop the current operation"},
            [](TresselPro& c) { return Variant(c.stopOperation()); },
            [](TresselPro& c, const Variant& v) { c.setStopOperation(v.toBool()); })
        .property(
            {"Protected", 9, VarType::Boolean,
             "True/False, tells you whether the archive is protected by a password"},
            [](TresselPro& c) { return Variant(c.isProtected()); },
            [](TresselPro& c, const Variant& v) { c.setProtected(v.toBool()); })
        .property(
            {"FileProperties", 10, VarType::String,
             "Shows properties of current file in a comma delimited format"},
            [](TresselPro& c) { return Variant(c.fileProperties()); },
            [](TresselPro& c, const Variant& v) { c.setFileProperties(v.toString()); })
        .property(
            {"UseExtension", 11, VarType::Boolean,
             "Tells Tressel to override the built in extension (built in extension is .kv)"},
            [](TresselPro& c) { return Variant(c.useExtension()); },
            [](TresselPro& c, const Variant& v) { c.setUseExtension(v.toBool()); })
        .property(
            {"Extension", 12, VarType::String,
             "Tells Tressel that you are using a custom extension"},
            [](TresselPro& c) { return Variant(c.extension()); },
            [](TresselPro& c, const Variant& v) { c.setExtension(v.toString()); })
        .property(
            {"UsingClass", 13, VarType::Boolean,
             "Tells Tressel that you are using a class to monitor progress. Class property "
             "must be .value"},
            [](TresselPro& c) { return Variant(c.usingClass()); },
            [](TresselPro& c, const Variant& v) { c.setUsingClass(v.toBool()); })
        .property(
            {"DecompressedFile", 14, VarType::String, "Filename of decompressed file"},
            [](TresselPro& c) { return Variant(c.decompressedFile()); },
            [](TresselPro& c, const Variant& v) { c.setDecompressedFile(v.toString()); })
        .property(
            {"Web", 15, VarType::Boolean, "", {}, true},
            [](TresselPro& c) { return Variant(c.web()); },
            [](TresselPro& c, const Variant& v) { c.setWeb(v.toBool()); })
        .property(
            {"Level", 16, VarType::Integer,
             "Sets the compression ratoi. Lower is faster higher is slower. Enter an integer "
             "between 256 and 3000"},
            [](TresselPro& c) { return Variant(c.level()); },
            [](TresselPro& c, const Variant& v) { c.setLevel(v.toInteger()); })
        .property(
            {"Version", 17, VarType::String, "Shows current version of Tressel Pro"},
            [](TresselPro& c) { return Variant(c.version()); },
            [](TresselPro& c, const Variant& v) { c.setVersion(v.toString()); });
}

Table methods(Table table) {
    return std::move(table)
        .method({"About", container::DISPID_ABOUTBOX, VarType::Empty, "About box"},
                [](TresselPro&, std::span<Variant>) { return Variant(); })
        .method({"Compress", 18, VarType::Variant, "Start compressing file(s)"},
                [](TresselPro& c, std::span<Variant>) { return c.compress(); })
        .method({"Decompress", 19, VarType::Empty, "Start Decompressing Files"},
                [](TresselPro& c, std::span<Variant>) {
                    c.decompress();
                    return Variant();
                })
        .method({"Files",
                 20,
                 VarType::Empty,
                 "",
                 {ParamInfo{"FileRecNumber", VarType::Integer, false, true, {}}}},
                [](TresselPro& c, std::span<Variant> args) {
                    c.files(args[0].toInteger());
                    return Variant();
                })
        .event({"Completed", 1, {}, ""});
}

} // namespace

const container::DispatchTableBase& TresselPro::table() {
    static const Table t = methods(properties(Table("TresselPro", "_DTresselPro", "Tressel Pro")));
    return t;
}

container::ClassInfo TresselPro::classInfo() {
    container::ClassInfo info;
    info.progId = "KVPro.TresselPro";
    info.clsid = "{4B565052-0001-4A10-9C3E-54524553534C}";
    info.typeName = "TresselPro";
    info.typeLibName = "KVPro";
    info.typeLibId = "{4B565052-0000-4A10-9C3E-54524553534C}";
    info.typeLibHelp = "Tressel Pro";
    info.miscStatus = container::OLEMISC_SETCLIENTSITEFIRST |
                      container::OLEMISC_ACTIVATEWHENVISIBLE | container::OLEMISC_INSIDEOUT |
                      container::OLEMISC_CANTLINKINSIDE | container::OLEMISC_RECOMPOSEONRESIZE;
    info.create = [] { return std::make_shared<TresselPro>(); };
    return info;
}

} // namespace archive
