/*
 * Turns a table, as JSON text or CBOR, into records in a single pass without building a document
 * tree. TableReader hands the input to nlohmann's event parser, whose callbacks mostly pass to a
 * few methods of TableSax. These follow m_level from the top array to a row to its members, while
 * two depth counters mark a value being skipped or an array being captured. Member values and
 * their faults gather until the row's closing brace, where EndRow builds the record, checks its id
 * and reports. A callback that returns false ends the parse, which is how strict reading stops.
 */
#include "config/TableReader.h"

#include "config/ConfigError.h"
#include "config/ConfigMng.h"
#include "config/JsonTokens.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

namespace game {
namespace {

using Type = JsonToken::Type;

// Turns the events of nlohmann's reader into rows. Member values that are arrays
// are captured as tokens and converted when they end; nested objects are skipped (they are
// stored as null).
class TableSax : public nlohmann::json_sax<nlohmann::json> {
public:
    // The kind and the result are held by reference, so both must outlive the parse. An object
    // serves one parse, since the row index and the known ids are not reset.
    TableSax(const RecordKind& kind, TableReadMode mode, TableReadResult& out)
        : m_kind(kind), m_mode(mode), m_out(out) {}

    bool null() override { return Scalar(Type::Null, 0, {}); }
    bool boolean(bool v) override { return Scalar(v ? Type::True : Type::False, 0, {}); }
    // nlohmann sends negative whole numbers here and the others to number_unsigned. One too large
    // for 32 bits goes on as text: -3000000000 becomes a BigInteger.
    bool number_integer(number_integer_t v) override {
        if (FitsInt32(v)) return Scalar(Type::Integer, static_cast<int32_t>(v), {});
        return Scalar(Type::BigInteger, 0, std::to_string(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        // 2147483647 still passes as an Integer, 2147483648 becomes a BigInteger. The check has to
        // come before the narrowing cast.
        if (v <= static_cast<number_unsigned_t>(INT32_MAX))
            return Scalar(Type::Integer, static_cast<int32_t>(v), {});
        return Scalar(Type::BigInteger, 0, std::to_string(v));
    }
    bool number_float(number_float_t v, const string_t& text) override {
        if (text.empty()) return CookedFloat(v);
        // Whole numbers beyond 64 bits arrive here too; their text has no fraction.
        return Scalar(IsFloatText(text) ? Type::Float : Type::BigInteger, 0, text);
    }
    // A cooked table carries no text: the shortest text of the double reads as the written one
    // did (the cooker leaves a table whose floats would not as text).
    bool CookedFloat(double v) {
        char buf[40];
        // Two bytes of the buffer are held back for the ".0" that may follow. format_to_n reports
        // the full length even when it cuts the text, hence the min on the next line.
        const auto written = fmt::format_to_n(buf, sizeof buf - 2, "{}", v);  // the shortest exact text
        std::string_view text(buf, std::min(written.size, sizeof buf - 2));
        // A double of 2.0 can print as "2", which no longer reads as a float's text; it is made
        // "2.0" again.
        if (!IsFloatText(text)) {
            buf[text.size()] = '.';
            buf[text.size() + 1] = '0';
            text = std::string_view(buf, text.size() + 2);
        }
        return Scalar(Type::Float, 0, text);
    }
    bool string(string_t& v) override { return Scalar(Type::String, 0, v); }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return BeginObject(); }
    bool key(string_t& k) override { return Key(k); }
    bool end_object() override { return EndObject(); }
    bool start_array(std::size_t) override { return BeginArray(); }
    bool end_array() override { return EndArray(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // The reader's message names the line and column; drop its internal prefix.
        std::string_view what = ex.what();
        if (size_t close = what.find("] ");
            what.starts_with("[json.exception") && close != std::string_view::npos)
            what.remove_prefix(close + 2);
        TableFault fault;
        fault.detail = fmt::format("JSON {}", what);
        // The unfinished row is dropped, as rows join the result only in EndRow; its index goes
        // into the message, not into the fault's row field.
        if (m_level == Level::Members) fault.detail += fmt::format(" (inside row [{}])", m_rowIndex);
        m_out.faults.push_back(std::move(fault));
        m_out.complete = false;
        return false;
    }

    bool BeginObject() {
        // Counting the depth finds the matching end: for "a": {"b": {}} it goes 1, 2, 1, 0, and
        // the next member is read as usual.
        if (m_skipDepth > 0) return ++m_skipDepth, true;
        if (m_captureDepth > 0) {
            // An object inside a captured array leaves a single Object token in its place, and its
            // content is skipped.
            m_capture.Add(Type::Object);
            m_skipDepth = 1;
            return true;
        }
        switch (m_level) {
            case Level::Top:
                return TopLevelFault("an object");
            case Level::Rows:
                BeginRow();
                return true;
            case Level::Members:
                // Nested objects are not supported: the member reads as null.
                StoreMember(RecordValue());
                m_skipDepth = 1;
                return true;
            case Level::Done:
                return true;
        }
        return true;
    }

    bool Key(std::string_view k) {
        // Names inside a skipped object must not replace m_key. In "a": [{"b": 1}] the array is
        // stored only when it ends, and would otherwise land under "b".
        if (m_skipDepth == 0 && m_captureDepth == 0 && m_level == Level::Members) m_key = k;
        return true;
    }

    bool EndObject() {
        if (m_skipDepth > 0) return --m_skipDepth, true;
        // Objects nested in a member are skipped whole and their ends are handled above, so a
        // brace that gets here on the Members level closes the row itself.
        if (m_level == Level::Members) return EndRow();
        return true;
    }

    bool BeginArray() {
        if (m_skipDepth > 0) return ++m_skipDepth, true;
        if (m_captureDepth > 0) {
            // [[1, 2], [3]] is captured as begin, begin, 1, 2, end, begin, 3, end, end; the depth
            // returns to 0 only at the last bracket.
            m_capture.Add(Type::ArrayBegin);
            ++m_captureDepth;
            return true;
        }
        switch (m_level) {
            case Level::Top:
                m_level = Level::Rows;
                return true;
            case Level::Rows:
                // Strict reading ends here. Collecting reading skips to the matching bracket and
                // goes on with the next row.
                NonObjectRow("an array");
                m_skipDepth = 1;
                return Continue();
            case Level::Members:
                m_capture.Clear();
                m_capture.Add(Type::ArrayBegin);
                m_captureDepth = 1;
                return true;
            case Level::Done:
                return true;
        }
        return true;
    }

    bool EndArray() {
        if (m_skipDepth > 0) return --m_skipDepth, true;
        if (m_captureDepth > 0) {
            m_capture.Add(Type::ArrayEnd);
            if (--m_captureDepth == 0) {
                try {
                    // The error is caught here because it concerns one member only: that member
                    // becomes null and the row goes on. Even strict reading stops no earlier than
                    // the row's end.
                    StoreMember(ConfigMng::AnalysisJsonData(&m_capture));
                } catch (const ConfigError& e) {
                    MemberFault(e.what());
                }
            }
            return true;
        }
        if (m_level == Level::Rows) m_level = Level::Done;
        return true;
    }

    bool Scalar(Type type, int32_t intValue, std::string_view text) {
        if (m_skipDepth > 0) return true;
        if (m_captureDepth > 0) {
            if (type == Type::Integer) {
                m_capture.AddInteger(intValue);
            } else if (type == Type::BigInteger || type == Type::Float || type == Type::String) {
                m_capture.AddText(type, text);
            } else {
                m_capture.Add(type);
            }
            return true;
        }
        switch (m_level) {
            case Level::Top:
                return TopLevelFault("a single value");
            case Level::Rows:
                if (type == Type::Null) {
                    // Counted all the same, so later rows keep their index in the file: in [null,
                    // {}] the object is row 1.
                    ++m_rowIndex;  // null rows are skipped
                    return true;
                }
                NonObjectRow(type == Type::String                        ? "a string"
                             : type == Type::True || type == Type::False ? "a boolean"
                                                                         : "a number");
                return Continue();
            case Level::Members:
                ScalarMember(type, intValue, text);
                return true;
            case Level::Done:
                return true;
        }
        return true;
    }

private:
    enum class Level { Top, Rows, Members, Done };

    void ScalarMember(Type type, int32_t intValue, std::string_view text) {
        switch (type) {
            case Type::Integer:
                StoreMember(RecordValue::Of<int32_t>(intValue));
                break;
            case Type::BigInteger:
                // No fault is recorded here, unlike for a float out of range: the member is simply
                // null.
                StoreMember(RecordValue());
                break;  // out of the 32-bit range
            case Type::Float: {
                float f = 0.0f;
                if (ParseFloatText(text, f)) {
                    StoreMember(RecordValue::Of<float>(f));
                } else {
                    MemberFault(fmt::format("{} is outside the range of a 32-bit float", text));
                }
                break;
            }
            case Type::String:
                StoreMember(RecordValue::Of<std::string>(std::string(text)));
                break;
            case Type::True:
                StoreMember(RecordValue::Of<bool>(true));
                break;
            case Type::False:
                StoreMember(RecordValue::Of<bool>(false));
                break;
            default:
                StoreMember(RecordValue());
                break;
        }
    }

    bool TopLevelFault(std::string_view found) {
        m_out.faults.push_back(
            {std::nullopt, {}, {}, fmt::format("the table must be a JSON array of rows, found {}", found)});
        m_out.complete = false;
        return false;
    }

    void NonObjectRow(std::string_view found) {
        m_out.faults.push_back(
            {m_rowIndex, {}, {}, fmt::format("a row must be an object or null, found {}", found)});
        ++m_rowIndex;
    }

    void BeginRow() {
        m_level = Level::Members;
        m_row = RecordMap();
        m_pending.clear();
        m_key.clear();
    }

    void StoreMember(RecordValue value) {
        // A repeated name replaces the earlier value, as a JSON object does.
        auto it = std::remove_if(m_pending.begin(), m_pending.end(),
                                 [&](const auto& p) { return p.first == m_key; });
        // The fault of a replaced value goes with it: after "a": 1e99, "a": 1 the range fault is
        // gone, and collecting reading reports only the repeat.
        m_pending.erase(it, m_pending.end());
        auto [slot, added] = m_row.try_emplace(m_key);
        if (!added && m_mode == TableReadMode::CollectFaults) m_duplicateKeys.push_back(m_key);
        slot->second = std::move(value);
    }

    void MemberFault(std::string detail) {
        // Store first, then add the fault: StoreMember erases the pending faults of this key and
        // would take the new one with them.
        StoreMember(RecordValue());
        m_pending.emplace_back(m_key, std::move(detail));
    }

    bool EndRow() {
        m_level = Level::Rows;
        TableRow row;
        row.index = m_rowIndex++;
        row.record = m_kind.create();
        row.record->InitData(std::move(m_row));
        // InitData was given the members by move, so a fresh map replaces what is left.
        m_row = RecordMap();

        std::string idLabel;
        const RecordValue* idValue = row.record->Find("id");
        int32_t id = 0;
        // A row without an id keeps idValid and takes part in the check for repeats as id 0.
        if (!idValue) {
            idLabel = "no id";
        } else if (const int32_t* v = idValue->As<int32_t>()) {
            id = *v;
            idLabel = fmt::format("id {}", id);
        } else {
            idLabel = "bad id";
            row.idValid = false;
            m_pending.emplace(m_pending.begin(), "id",
                              "id字段错误: an id must be a whole number within the 32-bit range, written "
                              "without a fraction");
        }
        // Key faults wait until here because their label needs the id, which may be the row's last
        // member. A bad id is told by idValid, so it stays out of faultyKeys.
        for (auto& [key, detail] : m_pending) {
            m_out.faults.push_back({row.index, idLabel, key, std::move(detail)});
            if (key != "id") row.faultyKeys.push_back(key);
        }
        for (const std::string& key : m_duplicateKeys)
            m_out.faults.push_back(
                {row.index, idLabel, key, "the key is given twice in this row; the last value counts"});
        m_duplicateKeys.clear();
        m_pending.clear();

        if (row.idValid) {
            // The first row to use an id keeps it: with id 5 in rows 1, 3 and 4, the faults of 3
            // and 4 both name row 1.
            auto [it, added] = m_ids.try_emplace(id, row.index);
            if (!added) {
                m_out.faults.push_back({row.index, idLabel, "id",
                                        fmt::format("id {} is already used by row [{}]", id, it->second)});
            }
        }
        // Rows with faults are kept too, even the one strict reading stops at, so a caller has to
        // look at the faults before it uses the rows.
        m_out.rows.push_back(std::move(row));
        return Continue();
    }

    // Strict reading stops the reader at the first fault.
    bool Continue() const { return m_mode == TableReadMode::CollectFaults || m_out.faults.empty(); }

    const RecordKind& m_kind;
    TableReadMode m_mode;
    TableReadResult& m_out;

    Level m_level = Level::Top;
    int m_skipDepth = 0;     // inside a value that is skipped whole
    int m_captureDepth = 0;  // array nesting of the member value being captured
    JsonTokens m_capture;    // reused for every array member
    size_t m_rowIndex = 0;
    RecordMap m_row;
    std::string m_key;
    std::vector<std::pair<std::string, std::string>> m_pending;  // key faults, reported at the row's end
    std::vector<std::string> m_duplicateKeys;
    std::unordered_map<int32_t, size_t> m_ids;
};

}  // namespace

TableReadResult TableReader::Read(std::string_view text, const RecordKind& kind, TableReadMode mode) {
    TableReadResult result;
    TableSax sax(kind, mode, result);
    const bool finished = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    // A strict stop at a row's fault leaves complete true although later rows were not read. It
    // turns false here only when the parse ended early with no fault to show for it.
    if (!finished && result.faults.empty()) result.complete = false;
    return result;
}

// The CBOR reader sends the same kind of events, so rows, ids and faults follow the same rules.
// Floats come without text and pass through CookedFloat.
TableReadResult TableReader::ReadCooked(std::string_view cbor, const RecordKind& kind, TableReadMode mode) {
    TableReadResult result;
    TableSax sax(kind, mode, result);
    const bool finished =
        nlohmann::json::sax_parse(cbor.begin(), cbor.end(), &sax, nlohmann::json::input_format_t::cbor);
    if (!finished && result.faults.empty()) result.complete = false;
    return result;
}

}  // namespace game
