#pragma once
// The plain scan of engine/core/PlainJsonScan.h for table text: no escapes in strings, numbers
// well inside a double's range. It hands each value to a handler in the table rules' terms,
// straight from the text, without the full reader's conversion of every number to a double that
// the tables never use. Text it does not take as plain (including every syntax error) it
// declines, and the caller reads that text again from the start with the full reader, which
// words the syntax errors with their line and column.

#include "config/JsonTokens.h"
#include "engine/core/PlainJsonScan.h"

#include <cstdint>
#include <string_view>

namespace game {

// What receives the values of a scan; every call returns false to stop the scan there.
class PlainJsonEvents {
public:
    virtual ~PlainJsonEvents() = default;
    // A scalar: Null, True, False, Integer (intValue), or BigInteger, Float and String (text, as
    // written, without the quotes of a string).
    virtual bool Scalar(JsonToken::Type type, int32_t intValue, std::string_view text) = 0;
    virtual bool Key(std::string_view key) = 0;
    virtual bool BeginObject() = 0;
    virtual bool EndObject() = 0;
    virtual bool BeginArray() = 0;
    virtual bool EndArray() = 0;
};

using PlainJsonScanResult = engine::PlainJsonScanResult;

// Calls the handler for each value, in the order of the text, exactly as the full reader's event
// interface would for the same text.
PlainJsonScanResult ScanPlainJson(std::string_view text, PlainJsonEvents& events);

}  // namespace game
