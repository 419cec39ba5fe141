/*
 * Reads a file record by record, splits the records into fields and tells the listener through
 * events. A command runs a whole pass, advances by one record or stops, all on one shared reader
 * and run state. The current record is a view into the reader's buffer or into ownRecord_, and a
 * case change puts the text to split in work_. Handlers may stop the pass from inside an event, so
 * run() tests the state again afterwards.
 */
#include "parser/engine/RecordParser.h"

#include "parser/engine/TextCase.h"

#include <exception>

namespace parser {

RecordParser::RecordParser(ParserListener& listener, PathResolver resolver)
    : listener_(listener), resolver_(std::move(resolver)) {}

void RecordParser::fail(int32_t number) {
    settings_.nErr = number;
    raise(ParserEvent::Error);
}

void RecordParser::setFileName(std::string name) {
    settings_.fileName = std::move(name);
    if (reader_.isOpen()) {
        // The new name is already stored; the open file stays in use, and the name counts from the
        // next open.
        fail(kErrRenameWhileOpen);
    }
}

void RecordParser::resetPass() {
    // readRecord() increments before the record is seen, so the first one is number 0.
    recordNumber_ = -1;
    fields_.clear();
    position_ = 0;
}

bool RecordParser::openFile() {
    if (settings_.fileName.empty()) {
        return false;
    }
    std::filesystem::path path;
    try {
        path =
            resolver_ ? resolver_(settings_.fileName) : std::filesystem::path(settings_.fileName);
    } catch (const std::exception&) {
        return false;
    }
    return reader_.open(path);
}

bool RecordParser::readRecord() {
    // Taken before the read, so it is where the record starts, not where the next one does.
    position_ = reader_.tell();
    if (!reader_.readLine(record_)) {
        return false;
    }
    recordInReader_ = true;
    ++recordNumber_;
    return true;
}

bool RecordParser::splitRecord() {
    const CaseMode mode = caseModeOf(settings_.caseMode);
    fieldsInRecord_ = mode == CaseMode::None;
    if (!fieldsInRecord_) {
        assignWithCase(work_, record_, mode);
    }
    fieldBase_ = fieldText().data();
    // A record read from the file lies in the reader's buffer, whose padding may be read.
    static_assert(LineReader::kPadding >= RecordSplitter::kPadding);
    if (!splitter_.split(fieldText(), settings_.delim, settings_.pairQuotes == 1, fields_,
                         fieldsPadded())) {
        fail(kErrNoMemory);
        return false;
    }
    return true;
}

void RecordParser::runCommand(int32_t command) {
    settings_.proc = command;
    switch (command) {
    case kCmdRun:
        run();
        break;
    case kCmdStop:
        stop();
        break;
    case kCmdStep:
        step();
        break;
    default:
        break;
    }
}

void RecordParser::run() {
    if (reader_.isOpen()) {
        fail(kErrAlreadyOpen);
        return;
    }
    resetPass();
    state_ = RunState::Running;
    if (!openFile()) {
        // Set before the event, so an error handler already sees the parser idle.
        state_ = RunState::Idle;
        fail(kErrOpen);
        return;
    }
    raise(ParserEvent::Start);
    // The state is tested before reading because a Start or Parse handler may have stopped the
    // pass. With an interval of 3, yields follow records 3, 6 and 9: the reset to 0 becomes 1 in
    // the loop step.
    for (int64_t sinceYield = 1; state_ != RunState::Stopped && readRecord(); ++sinceYield) {
        if (splitRecord()) {
            raise(ParserEvent::Parse);
        }
        if (state_ != RunState::Stopped && sinceYield >= kYieldInterval) {
            sinceYield = 0;
            listener_.yield();
        }
    }
    // After a stop the file is closed and Stop already raised; this keeps it from being raised
    // twice.
    if (state_ != RunState::Stopped) {
        state_ = RunState::Idle;
        if (reader_.close()) {
            raise(ParserEvent::Stop);
        }
    }
}

void RecordParser::stop() {
    if (!reader_.isOpen()) {
        return;
    }
    state_ = RunState::Stopped;
    reader_.close();
    raise(ParserEvent::Stop);
}

void RecordParser::step() {
    if (!reader_.isOpen()) {
        resetPass();
        if (!openFile()) {
            fail(kErrOpen);
            return;
        }
    }
    // The call that opens the file also delivers its first record, without Start or Parse events;
    // only the end of the file raises Stop.
    if (readRecord()) {
        splitRecord();
        return;
    }
    state_ = RunState::Stopped;
    reader_.close();
    raise(ParserEvent::Stop);
}

std::string RecordParser::record() const {
    std::string out;
    assignWithCase(out, record_, caseModeOf(settings_.caseMode));
    return out;
}

void RecordParser::setRecord(std::string_view text) {
    // Copied because record_ is only a view and must outlast the caller's text.
    ownRecord_.assign(text);
    record_ = ownRecord_;
    recordInReader_ = false;
    fields_.clear();
    splitRecord();
}

void RecordParser::setPosition(int64_t offset) {
    // An offset equal to the length is accepted, and the next read then meets the end of the file.
    if (!reader_.isOpen() || offset < 0 || offset > reader_.length() || !reader_.seek(offset)) {
        fail(kErrPosition);
    }
}

} // namespace parser
