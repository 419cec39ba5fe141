// tokla FILE [--delim D] [--pair-quotes N] [--trim-quotes N] [--case N] [--count]
// Runs a delimited text file through the record parser control, reached only by late binding,
// and prints each record as a JSON array of its fields (as Fld returns them), one per line.
// With --count it still reads every field through Fld but prints only "RECORDS FIELDS".
// A parser error prints its NErr and makes the exit status 1; bad arguments give 2.

#include "container/ClassRegistry.h"
#include "container/Host.h"
#include "platform/kernel/RuntimeError.h"
#include "tools/tokla/JsonText.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using container::Variant;

struct Options {
    std::string file;
    std::optional<std::string> delim;
    std::optional<int32_t> pairQuotes, trimQuotes, caseMode;
    bool count = false;
};

int usage() {
    std::fputs("usage: tokla FILE [--delim D] [--pair-quotes N] [--trim-quotes N] [--case N] "
               "[--count]\n",
               stderr);
    return 2;
}

bool parseNumber(const char* text, std::optional<int32_t>& out) {
    int32_t value = 0;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || ptr == text) {
        return false;
    }
    out = value;
    return true;
}

std::optional<Options> parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--count") {
            o.count = true;
        } else if (arg == "--delim" && hasValue) {
            o.delim = argv[++i];
        } else if (arg == "--pair-quotes" && hasValue) {
            if (!parseNumber(argv[++i], o.pairQuotes)) {
                return std::nullopt;
            }
        } else if (arg == "--trim-quotes" && hasValue) {
            if (!parseNumber(argv[++i], o.trimQuotes)) {
                return std::nullopt;
            }
        } else if (arg == "--case" && hasValue) {
            if (!parseNumber(argv[++i], o.caseMode)) {
                return std::nullopt;
            }
        } else if (arg.starts_with("--") || !o.file.empty()) {
            return std::nullopt;
        } else {
            o.file = arg;
        }
    }
    if (o.file.empty()) {
        return std::nullopt;
    }
    return o;
}

const char* errorText(int32_t number) {
    switch (number) {
    case 1:
        return "the file could not be opened";
    case 3:
        return "a file is already open";
    case 4:
        return "the file name changed while a file was open";
    case 5:
        return "field index out of range";
    case 6:
        return "position outside the file";
    case 7:
        return "not enough memory for the record's fields";
    default:
        return "parser error";
    }
}

// Collects output and hands it to stdout in large writes.
class Output {
public:
    std::string& buffer() { return buffer_; }
    void maybeFlush() {
        if (buffer_.size() >= FLUSH_AT) {
            flush();
        }
    }
    bool flush() {
        ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) == buffer_.size();
        buffer_.clear();
        return ok_ && std::fflush(stdout) == 0;
    }

private:
    static constexpr size_t FLUSH_AT = size_t{1} << 20;
    std::string buffer_;
    bool ok_ = true;
};

// Reads the current record's fields through the control's dispatch surface.
class RecordReader {
public:
    RecordReader(container::Dispatch& parser, Output& out, bool countOnly)
        : parser_(parser), out_(out), countOnly_(countOnly), numFlds_(parser.idOfName("NumFlds")),
          fld_(parser.idOfName("Fld")) {}

    // One result value serves every field read, so the control can reuse its storage.
    void onParse() {
        parser_.invokeInto(count_, numFlds_, container::InvokeKind::PropertyGet, {});
        const int32_t n = count_.toLong();
        ++records_;
        fields_ += n;
        std::string& line = out_.buffer();
        if (!countOnly_) {
            line += '[';
        }
        for (int32_t i = 0; i < n; ++i) {
            // The index stays a Long; only its number changes (a handler may have replaced it).
            if (int32_t* at = index_.get<int32_t>()) {
                *at = i;
            } else {
                index_ = Variant(i);
            }
            parser_.invokeInto(value_, fld_, container::InvokeKind::PropertyGet, {&index_, 1});
            if (countOnly_) {
                continue;
            }
            if (i > 0) {
                line += ',';
            }
            const std::string* text = value_.get<std::string>();
            tokla::appendJsonString(line, text != nullptr ? *text : value_.toString());
        }
        if (!countOnly_) {
            line += "]\n";
            out_.maybeFlush();
        }
    }
    long long records() const { return records_; }
    long long fields() const { return fields_; }

private:
    container::Dispatch& parser_;
    Output& out_;
    bool countOnly_;
    container::DispId numFlds_;
    container::DispId fld_;
    Variant count_;
    Variant index_;
    Variant value_;
    long long records_ = 0;
    long long fields_ = 0;
};

int run(const Options& o) {
    container::registerBuiltModules();
    container::HostedControl host("TOKLA32.Tokla32Ctrl.1");
    container::Dispatch& parser = *host.object();
    if (o.delim) {
        parser.let("Delim", Variant(*o.delim));
    }
    if (o.pairQuotes) {
        parser.let("PairQuotes", Variant(*o.pairQuotes));
    }
    if (o.trimQuotes) {
        parser.let("TrimQuotes", Variant(*o.trimQuotes));
    }
    if (o.caseMode) {
        parser.let("Case", Variant(*o.caseMode));
    }

    Output out;
    RecordReader reader(parser, out, o.count);
    // The handler captures one pointer, which std::function keeps without allocating: the
    // container copies handlers for every event it raises.
    struct Context {
        container::Dispatch& parser;
        RecordReader& reader;
        const Options& options;
        container::DispId parseEvent;
        container::DispId errorEvent;
        int errors = 0;
    } context{parser, reader, o, parser.typeInfo().event("Parse")->id,
              parser.typeInfo().event("TKErr")->id};
    parser.connect([c = &context](const container::EventInfo& event, std::span<Variant>) {
        if (event.id == c->parseEvent) {
            c->reader.onParse();
        } else if (event.id == c->errorEvent) {
            int32_t number = c->parser.get("NErr").toLong();
            ++c->errors;
            std::fprintf(stderr, "tokla: NErr %d: %s: %s\n", number, errorText(number),
                         c->options.file.c_str());
        }
    });
    parser.let("TKFilename", Variant(o.file));
    parser.let("Proc", Variant(int32_t{1}));

    if (o.count) {
        out.buffer() +=
            std::to_string(reader.records()) + " " + std::to_string(reader.fields()) + "\n";
    }
    if (!out.flush()) {
        std::fputs("tokla: cannot write the output\n", stderr);
        return 1;
    }
    return context.errors > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    auto options = parseArgs(argc, argv);
    if (!options) {
        return usage();
    }
    try {
        return run(*options);
    } catch (const win::RuntimeError& e) {
        std::fprintf(stderr, "tokla: error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    }
}
