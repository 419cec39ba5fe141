// Record splitting on arbitrary bytes. The first byte chooses the delimiter's length (0 to 3),
// whether quotes pair and the case mode; the delimiter's bytes follow, then the record.
// Invariants: the fields match the step-by-step reference, lie inside the record and number at
// most one per byte, and are the same when the record is split as a padded one; Fld reads every
// field and refuses every index outside 0..NumFlds-1.
#include "parser/engine/RecordParser.h"
#include "parser/engine/RecordSplitter.h"
#include "parser/engine/TextCase.h"
#include "parser/tests/ReferenceSplitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Quiet : parser::ParserListener {
    int errors = 0;
    void onParserEvent(parser::ParserEvent event) override {
        errors += event == parser::ParserEvent::Error;
    }
};

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) {
        return 0;
    }
    const uint8_t control = data[0];
    const size_t delimLength = control & 3;
    const bool pair = (control & 4) != 0;
    const int32_t caseMode = (control >> 3) & 3;
    if (size < 1 + delimLength) {
        return 0;
    }
    const std::string delim(reinterpret_cast<const char*>(data + 1), delimLength);
    const std::string record(reinterpret_cast<const char*>(data + 1 + delimLength),
                             size - 1 - delimLength);

    parser::FieldList fields;
    parser::RecordSplitter splitter;
    check(splitter.split(record, delim, pair, fields));
    check(fields.count() <= record.size());
    const auto expected = parser::test::referenceSplit(record, delim, pair);
    check(fields.count() == expected.size());
    for (size_t i = 0; i < fields.count(); ++i) {
        check(fields[i].offset + fields[i].length <= record.size());
        check(fields.text(record, i) == expected[i]);
    }

    // The same record followed by readable bytes full of quotes and delimiters, split as a
    // record in the reader's buffer is: the padding must change nothing.
    std::string padded = record;
    padded.append(parser::RecordSplitter::kPadding, delim.empty() ? '"' : delim.front());
    for (size_t i = record.size(); i < padded.size(); i += 3) {
        padded[i] = i % 2 ? '\'' : '"';
    }
    parser::FieldList paddedFields;
    check(splitter.split(std::string_view(padded.data(), record.size()), delim, pair, paddedFields,
                         true));
    check(paddedFields.count() == fields.count());
    for (size_t i = 0; i < fields.count(); ++i) {
        check(paddedFields[i].offset == fields[i].offset);
        check(paddedFields[i].length == fields[i].length);
        check(paddedFields[i].paired == fields[i].paired);
    }

    Quiet listener;
    parser::RecordParser engine(listener);
    engine.settings().delim = delim;
    engine.settings().pairQuotes = pair ? 1 : 0;
    engine.settings().caseMode = caseMode;
    engine.setRecord(record);
    // The engine splits the record with the case applied.
    std::string cased;
    parser::assignWithCase(cased, record, parser::caseModeOf(caseMode));
    const auto expectedCased = parser::test::referenceSplit(cased, delim, pair);
    const int64_t count = engine.fieldCount();
    check(count == static_cast<int64_t>(expectedCased.size()));
    for (int64_t i = 0; i < count; ++i) {
        const std::string text = engine.field(i);
        const std::string& stored = expectedCased[static_cast<size_t>(i)];
        check(text == stored || (pair && text == stored.substr(1, stored.size() - 2)));
    }
    check(listener.errors == 0);
    for (int64_t bad : {int64_t{-1}, count, count + 1, INT64_MIN, INT64_MAX}) {
        check(engine.field(bad).empty());
    }
    check(listener.errors == 5 && engine.settings().nErr == parser::kErrFieldIndex);
    return 0;
}
