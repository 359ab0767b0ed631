/*
 * Compares the kind of a row's value with the kind its schema names, and words a mismatch as a
 * TableFault. KindFault judges one key; FirstKindFault goes through a schema in order and stops at
 * the first fault. An empty result means that nothing was found to report.
 */
#include "config/KindCheck.h"

#include <fmt/format.h>

namespace game {
namespace {

std::string Hint(ValueKind found, ValueKind wanted) {
    // The dimensions must agree for a hint: an int[] read as float[] gets one, but a plain int
    // read as float[] does not, since a fraction alone would not mend it.
    if (found.dims == wanted.dims && found.element == ElementKind::Int &&
        wanted.element == ElementKind::Float)
        return "; write the first number with a fraction, as 5.0";
    if (found.dims == wanted.dims && found.element == ElementKind::Float &&
        wanted.element == ElementKind::Int)
        return "; write whole numbers without a fraction, as 5";
    return {};
}

}  // namespace

std::string RowIdLabel(const TableRow& row) {
    // Tested first, so that an id judged invalid is not reported as absent.
    if (!row.idValid) return "bad id";
    if (!row.record->Has("id")) return "no id";
    return fmt::format("id {}", row.record->Id());
}

std::optional<TableFault> KindFault(const TableRow& row, const RecordKey& key) {
    const RecordValue* value = row.record->Find(key.key);
    if (!value) return std::nullopt;
    if (key.key == "id" && !row.idValid) return std::nullopt;  // the reader has said so
    // Strings count with the arrays here because both are read through pointers, which can express
    // none; an int, float or bool cannot.
    const bool scalar = key.kind.dims == 0 && key.kind.element != ElementKind::String;
    std::string detail;
    if (value->IsNull()) {
        if (!scalar) return std::nullopt;  // reads as none, like a missing key
        detail = fmt::format(
            "holds no usable value (null, an object or a whole number outside the 32-bit range), but the "
            "game "
            "reads {} ({}字段错误)",
            KindName(key.kind), key.key);
    } else if (value->Kind() != key.kind) {
        detail = fmt::format("written as {}, but the game reads {} ({}字段错误){}", KindName(value->Kind()),
                             KindName(key.kind), key.key, Hint(value->Kind(), key.kind));
    } else {
        return std::nullopt;
    }
    return TableFault{row.index, RowIdLabel(row), std::string(key.key), std::move(detail)};
}

std::optional<TableFault> FirstKindFault(const TableRow& row, std::span<const RecordKey> schema) {
    for (const RecordKey& key : schema)
        if (auto fault = KindFault(row, key)) return fault;
    return std::nullopt;
}

}  // namespace game
