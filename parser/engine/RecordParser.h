#pragma once
// The record parser's engine: settings, the reader, the current record and its fields, and the
// processing commands.
//
// States: closed (no file), open and idle (stepping, one record per step command), running (a
// whole-file run inside one command-1 call) and stopped (a stop was asked for, or a step reached
// the end of the file). Events are raised synchronously through the listener, and a listener may
// call back into the engine from inside them: command 2 from a Parse handler ends the run, which
// is why the run loop re-checks the state after every event and yield. Failures never throw:
// they set the error number and raise the error event.

#include "parser/engine/FieldList.h"
#include "parser/engine/LineReader.h"
#include "parser/engine/RecordSplitter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace parser {

enum class ParserEvent { Error, Start, Parse, Stop };

// Error numbers set in nErr (2 is not used).
enum ParserError : int32_t {
    kErrOpen = 1,
    kErrAlreadyOpen = 3,
    kErrRenameWhileOpen = 4,
    kErrFieldIndex = 5,
    kErrPosition = 6,
    kErrNoMemory = 7,
};

enum ParserCommand : int32_t { kCmdRun = 1, kCmdStop = 2, kCmdStep = 3 };

class ParserListener {
public:
    virtual ~ParserListener() = default;
    virtual void onParserEvent(ParserEvent event) = 0;
    // Lets the host's message loop run; called at fixed points of a whole-file run.
    virtual void yield() {}
};

// The persisted settings, stored as the host wrote them.
struct ParserSettings {
    std::string fileName;
    std::string delim = ",";
    int32_t pairQuotes = 1;
    int32_t trimQuotes = 1;
    int32_t caseMode = 0;
    int32_t nErr = 0;
    int32_t proc = -1;
};

class RecordParser {
public:
    // How a file name becomes a path to open; may throw, which counts as a failed open.
    using PathResolver = std::function<std::filesystem::path(const std::string&)>;
    // A whole-file run yields to the host after this many records.
    static constexpr int64_t kYieldInterval = 1024;

    explicit RecordParser(ParserListener& listener, PathResolver resolver = {});

    ParserSettings& settings() { return settings_; }
    const ParserSettings& settings() const { return settings_; }

    // Stores the name; error 4 while a file is open (the open file stays open).
    void setFileName(std::string name);
    // Stores the command, then runs it.
    void runCommand(int32_t command);

    // Fld: the field at a 0-based index; error 5 and an empty text when out of range. In line:
    // hosts call it once for every field of a file.
    std::string field(int64_t index) { return std::string(fieldView(index)); }
    // The same text without a copy; valid until the next record is read or split.
    std::string_view fieldView(int64_t index) {
        if (static_cast<uint64_t>(index) >= fields_.count()) {
            fail(kErrFieldIndex);
            return {kNoText, 0};
        }
        return fieldAsRead(static_cast<size_t>(index));
    }
    // Fld into a text the caller keeps (error 5 and an empty text when out of range). The text's
    // storage is reused, so a host reading field after field into one value stops allocating.
    void copyField(int64_t index, std::string& out) {
        const std::string_view text = fieldView(index);
        // A short field of a record in the reader's padded buffer is copied as a block of fixed
        // length and cut to size, so that fields of varying length cost no mispredicted
        // branches: the block may run past the record's end into the padding.
        static_assert(LineReader::kPadding >= kFieldBlock);
        if (fieldsPadded() && text.size() <= kFieldBlock) [[likely]] {
            out.clear();
            out.append(text.data(), kFieldBlock);
            out.erase(text.size()); // only sets the length
            return;
        }
        out.clear();
        out.append(text.data(), text.size());
    }
    // Whether kFieldBlock bytes from the start of any field may be read, past the record's end
    // if need be: true for a record read from the file into the reader's padded buffer.
    bool fieldsPadded() const { return fieldsInRecord_ && recordInReader_; }
    // TKRecord: the current record with the case setting applied to the copy returned.
    std::string record() const;
    // TKRecord write: the text becomes the current record and is split at once.
    void setRecord(std::string_view text);
    // Position write: error 6 with no open file or an offset outside 0..length.
    void setPosition(int64_t offset);

    int64_t position() const { return position_; }
    int64_t recordNumber() const { return recordNumber_; }
    int64_t fieldCount() const { return static_cast<int64_t>(fields_.count()); }
    bool isOpen() const { return reader_.isOpen(); }

    FieldList& fieldList() { return fields_; }

private:
    enum class RunState { Idle, Running, Stopped };
    static constexpr size_t kFieldBlock = 32;
    // The empty text of a failed read, padded like a record in the reader's buffer.
    static constexpr char kNoText[LineReader::kPadding] = {};

    void fail(int32_t number);
    std::string_view fieldText() const { return fieldsInRecord_ ? record_ : work_; }
    // A stored field without its outer quotes when TrimQuotes and PairQuotes are both 1.
    std::string_view fieldAsRead(size_t index) const {
        const FieldSpan& f = fields_[index];
        const size_t strip = static_cast<size_t>(f.paired & (settings_.trimQuotes == 1) &
                                                 (settings_.pairQuotes == 1));
        return {fieldBase_ + f.offset + strip, f.length - 2 * strip};
    }
    void raise(ParserEvent event) { listener_.onParserEvent(event); }
    void resetPass();
    bool openFile();
    bool readRecord();
    bool splitRecord();
    void run();
    void stop();
    void step();

    ParserListener& listener_;
    PathResolver resolver_;
    ParserSettings settings_;
    LineReader reader_;
    // The fields point into the work text. With no case change the work text is the record
    // itself (fieldsInRecord_). The record is a view into the reader's buffer, which keeps it
    // until a later read succeeds, or into ownRecord_ after a TKRecord write.
    std::string_view record_;
    std::string ownRecord_;
    bool recordInReader_ = false;
    std::string work_;
    bool fieldsInRecord_ = false;
    const char* fieldBase_ = ""; // fieldText().data() as of the last split
    FieldList fields_;
    RecordSplitter splitter_;
    int64_t recordNumber_ = -1;
    int64_t position_ = 0;
    RunState state_ = RunState::Idle;
};

} // namespace parser
