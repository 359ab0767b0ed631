/*
 * Turns a configuration table, given as JSON text or as cooked CBOR, into records keyed by id, and
 * holds the registry that lookups read. Parsing is strict: the reader stops at its first fault,
 * and FromRead raises that fault, or the first value of the wrong kind, as a ConfigError, so a
 * caller gets a whole table or none. A JSON array takes its type from its first leaf, and the
 * other elements are converted to it. Lookups find nothing until Init or Register has created the
 * registry, and the pointers they return belong to it.
 */
#include "config/ConfigMng.h"

#include "config/KindCheck.h"
#include "config/TableReader.h"

#include <array>
#include <cctype>

namespace game {

// Null until Init or Register creates it, and again after Clear; IsPublished and the lookups test
// for that.
std::unique_ptr<ConfigRegistry> ConfigMng::m_configs;

ConfigTable ConfigMng::Parse(std::string_view text, const RecordKind& kind) {
    // An empty schema leaves no value kinds to compare, so this form raises only what the reader
    // itself finds.
    return Parse(text, kind, {});
}

ConfigTable ConfigMng::Parse(std::string_view text, const RecordKind& kind,
                             std::span<const RecordKey> schema) {
    return FromRead(TableReader::Read(text, kind, TableReadMode::StopAtFirstFault), schema);
}

ConfigTable ConfigMng::ParseCooked(std::string_view cbor, const RecordKind& kind,
                                   std::span<const RecordKey> schema) {
    return FromRead(TableReader::ReadCooked(cbor, kind, TableReadMode::StopAtFirstFault), schema);
}

// Both the text and the cooked path end here, so they obey the same rules. Faults are raised
// before the complete flag is looked at, so a read that stopped at a fault is described by that
// fault and not by the general message. Records are moved out only after every row has passed the
// kind check.
ConfigTable ConfigMng::FromRead(TableReadResult read, std::span<const RecordKey> schema) {
    if (!read.faults.empty()) throw ConfigError(read.faults.front().Text());
    if (!read.complete) throw ConfigError("the table could not be read");
    for (const TableRow& row : read.rows)
        if (std::optional<TableFault> fault = FirstKindFault(row, schema)) throw ConfigError(fault->Text());
    ConfigTable table;
    for (TableRow& row : read.rows) {
        int32_t id = row.record->Id();
        // emplace leaves an entry that is already there alone, so of two rows with one id the
        // first would stay and the later record would be destroyed.
        table.emplace(id, std::move(row.record));
    }
    return table;
}

ConfigTable ConfigMng::Parse(const std::string* source, const RecordKind& kind) {
    if (!source) throw ConfigError(fmt::format("加载[{}]出错,传入的参数为Null!", kind.name));
    return Parse(std::string_view(*source), kind);
}

namespace {

using Type = JsonToken::Type;

// Where an element sits, for messages: [1][0].
struct ElementPath {
    // Four slots match the four dimensions AnalysisArray accepts; deeper nesting would need a
    // larger array here as well.
    std::array<size_t, 4> index{};
    int size = 0;
    std::string Text() const {
        std::string out;
        for (int i = 0; i < size; ++i) out += fmt::format("[{}]", index[i]);
        return out;
    }
};

template <class T>
constexpr const char* ElementName() {
    if constexpr (std::is_same_v<T, int32_t>) return "an int";
    if constexpr (std::is_same_v<T, float>) return "a float";
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    if constexpr (std::is_same_v<T, std::string>) return "a string";
}

// Lower-cases only a, so b must already be lower case: "TRUE" matches "true", but nothing can
// match "True". The cast to unsigned char is needed because std::tolower is undefined for negative
// char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Converts one element from its text form to T; false when it does not convert.
template <class T>
bool ConvertElement(const JsonTokens& tokens, const JsonToken& t, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        switch (t.type) {
            case Type::String:
            case Type::BigInteger:
            case Type::Float:
                // These keep the token's own text, while an Integer token below is formatted again
                // from its parsed value.
                out = std::string(tokens.Text(t));
                return true;
            case Type::Integer:
                out = std::to_string(t.intValue);
                return true;
            case Type::True:
                // The boolean branch ignores case, so it would accept this capitalised form as a
                // string element.
                out = "True";
                return true;
            case Type::False:
                out = "False";
                return true;
            default:
                return false;
        }
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (t.type == Type::Integer) {
            out = t.intValue;
            return true;
        }
        // A float token fails here instead of being rounded, so [1, 2.5] raises an error that
        // names element [1].
        return t.type == Type::String && ParseIntText(tokens.Text(t), out);
    } else if constexpr (std::is_same_v<T, float>) {
        if (t.type == Type::Integer) {
            // Integers beyond 2^24 may be rounded to the nearest float: 16777217 becomes 16777216.
            out = static_cast<float>(t.intValue);
            return true;
        }
        if (t.type == Type::Float || t.type == Type::BigInteger || t.type == Type::String)
            return ParseFloatText(tokens.Text(t), out);
        return false;
    } else {
        if (t.type == Type::True || t.type == Type::False) {
            out = t.type == Type::True;
            return true;
        }
        if (t.type != Type::String) return false;
        // The comma form stores the value and then returns success; for "false" below, the stored
        // value and the result differ.
        if (EqualsNoCase(tokens.Text(t), "true")) return out = true, true;
        if (EqualsNoCase(tokens.Text(t), "false")) return out = false, true;
        return false;
    }
}

template <class T>
class ArrayBuilder {
public:
    ArrayBuilder(const JsonTokens& tokens, int dims) : m_tokens(tokens), m_dims(dims) {}

    // tokens[pos] is the ArrayBegin of an N-dimensional array; pos ends just past it.
    template <int N>
    Array<T, N> Build(size_t& pos) {
        // Recurses once per dimension while all levels advance the same pos. For [[1,2],[3]] the
        // outer call starts at token 0, the first inner call leaves pos at 5, the second at 8, and
        // the outer one steps over its own ArrayEnd to 9. Inner arrays may differ in length.
        Array<T, N> out;
        out.reserve(m_tokens[pos].elementCount);
        ++pos;
        for (size_t i = 0; pos < m_tokens.Size() && m_tokens[pos].type != Type::ArrayEnd; ++i) {
            // The index is pushed before the element is converted and popped only on success, so
            // Fail finds the full path of the offending element.
            m_path.index[m_path.size++] = i;
            if constexpr (N == 1) {
                T value{};
                if (m_tokens[pos].type == Type::ArrayBegin || !ConvertElement(m_tokens, m_tokens[pos], value))
                    Fail(pos, fmt::format("is not {}", ElementName<T>()));
                out.push_back(std::move(value));
                ++pos;
            } else {
                if (m_tokens[pos].type != Type::ArrayBegin) Fail(pos, "is not an array");
                out.push_back(Build<N - 1>(pos));
            }
            --m_path.size;
        }
        ++pos;
        return out;
    }

private:
    // Names the whole array's kind from T and the dimension count, since the element is wrong only
    // in relation to what the first leaf decided.
    [[noreturn]] void Fail(size_t pos, std::string_view problem) const {
        ValueKind kind{KindOf<T>.element, m_dims};
        throw ConfigError(fmt::format("element {} ({}) {}; the first element makes this {} {}", m_path.Text(),
                                      m_tokens.Describe(pos), problem,
                                      kind.element == ElementKind::Int ? "an" : "a", KindName(kind)));
    }

    const JsonTokens& m_tokens;
    int m_dims;
    ElementPath m_path;
};

}  // namespace

// Counts the ArrayBegin tokens at the front, so only the path through element 0 is looked at:
// [[1],2] counts as two dimensions, and Build later rejects the 2. For [[],[1]] the token after
// two openings is an ArrayEnd, and the error names element [0].
int ConfigMng::GetArrayDimension(const JsonTokens& value, JsonKind& kind, int depth) {
    size_t i = 0;
    while (i < value.Size() && value[i].type == Type::ArrayBegin) ++i;
    if (i < value.Size() && value[i].type == Type::ArrayEnd && i > 0) {
        std::string where;
        for (size_t d = 1; d < i; ++d) where += "[0]";
        throw ConfigError(
            where.empty()
                ? "an empty array: its element kind cannot be told"
                : fmt::format("element {} is an empty array: the element kind cannot be told", where));
    }
    kind = i < value.Size() ? JsonTokens::KindOf(value[i]) : JsonKind::Null;
    return depth + static_cast<int>(i);
}

template <class T>
RecordValue ConfigMng::AnalysisArray(const JsonTokens& array, int dims) {
    if (array.Empty() || array[0].type != Type::ArrayBegin) throw ConfigError("the value is not an array");
    ArrayBuilder<T> builder(array, dims);
    size_t pos = 0;
    // The dimension count is a template argument of Build, so each run-time value needs its own
    // case.
    switch (dims) {
        case 1:
            return RecordValue::Of(builder.template Build<1>(pos));
        case 2:
            return RecordValue::Of(builder.template Build<2>(pos));
        case 3:
            return RecordValue::Of(builder.template Build<3>(pos));
        case 4:
            return RecordValue::Of(builder.template Build<4>(pos));
        default:
            throw ConfigError(fmt::format("an array has 1 to 4 dimensions, not {}", dims));
    }
}

// The template body is visible only in this source file, so other files can link only against the
// element types instantiated here.
template RecordValue ConfigMng::AnalysisArray<int32_t>(const JsonTokens&, int);
template RecordValue ConfigMng::AnalysisArray<float>(const JsonTokens&, int);
template RecordValue ConfigMng::AnalysisArray<bool>(const JsonTokens&, int);
template RecordValue ConfigMng::AnalysisArray<std::string>(const JsonTokens&, int);

RecordValue ConfigMng::AnalysisJsonData(const JsonTokens* value) {
    if (!value || value->Empty()) return {};
    const JsonToken& first = (*value)[0];
    switch (first.type) {
        case Type::Integer:
            return RecordValue::Of<int32_t>(first.intValue);
        case Type::Float: {
            float f = 0.0f;
            if (!ParseFloatText(value->Text(first), f))
                throw ConfigError(
                    fmt::format("{} is outside the range of a 32-bit float", value->Text(first)));
            return RecordValue::Of<float>(f);
        }
        case Type::String:
            return RecordValue::Of<std::string>(std::string(value->Text(first)));
        case Type::True:
            return RecordValue::Of<bool>(true);
        case Type::False:
            return RecordValue::Of<bool>(false);
        case Type::ArrayBegin:
            break;
        default:
            return {};  // null, nested objects and over-long integers
    }
    // The first leaf decides for the whole array: [1.5, 2] becomes floats and ["a", 1] becomes
    // strings, while [1, "x"] raises an error because x is no integer.
    JsonKind leaf = JsonKind::Null;
    int dims = GetArrayDimension(*value, leaf);
    // Deeper arrays yield a null value like the other unsupported shapes; without this test
    // AnalysisArray would raise an error for them.
    if (dims > 4) return {};
    switch (leaf) {
        case JsonKind::String:
            return AnalysisArray<std::string>(*value, dims);
        case JsonKind::Integer:
            return AnalysisArray<int32_t>(*value, dims);
        case JsonKind::Float:
            return AnalysisArray<float>(*value, dims);
        case JsonKind::Bool:
            return AnalysisArray<bool>(*value, dims);
        default:
            return {};  // first leaf null, an object or an over-long integer
    }
}

// Replacing the registry destroys the previous one with its records, so pointers from earlier
// lookups must not be kept across this call or Clear.
void ConfigMng::Init(ConfigRegistry registry) {
    m_configs = std::make_unique<ConfigRegistry>(std::move(registry));
}

void ConfigMng::Clear() {
    m_configs.reset();
}

// Any integer may be passed as type: a value without a table finds nothing and gives nullptr, just
// as an unknown id does.
const ConfigDataBase* ConfigMng::GetConfig(int32_t type, int32_t id) {
    const ConfigTable* table = GetAllConfigs(static_cast<ConfigTypeEnum>(type));
    if (!table) return nullptr;
    auto it = table->find(id);
    return it == table->end() ? nullptr : it->second.get();
}

const ConfigTable* ConfigMng::GetAllConfigs(ConfigTypeEnum type) {
    if (!m_configs) return nullptr;
    auto it = m_configs->find(type);
    return it == m_configs->end() ? nullptr : &it->second;
}

// Tests for the id explicitly because emplace would silently keep the old record and drop the new
// one. When this raises, the registry is unchanged and the rejected record is destroyed with the
// parameter.
void ConfigMng::Register(ConfigTypeEnum type, int32_t id, std::unique_ptr<ConfigDataBase> record) {
    if (!m_configs) m_configs = std::make_unique<ConfigRegistry>();
    ConfigTable& table = (*m_configs)[type];
    if (table.contains(id))
        throw ConfigError(fmt::format("table {} already has a record with id {}", ConfigTypeName(type), id));
    table.emplace(id, std::move(record));
}

std::string ConfigMng::WrongKindMessage(ConfigTypeEnum type, int32_t id, const ConfigDataBase& record,
                                        std::string_view wanted) {
    std::string_view tableName = ConfigTypeName(type);
    // A type value without a name is shown as "?" so that the message still reads as a sentence.
    return fmt::format("record {} of table {} is a {}, not a {}", id, tableName.empty() ? "?" : tableName,
                       record.KindName(), wanted);
}

}  // namespace game
