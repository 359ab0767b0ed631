#pragma once
// Two reads of one table (its text and its cooked copy) agree row by row.

#include <gtest/gtest.h>

#include "config/TableReader.h"

namespace game::test {

inline void ExpectSameRows(const TableReadResult& text, const TableReadResult& cooked) {
    EXPECT_EQ(cooked.complete, text.complete);
    ASSERT_EQ(cooked.faults.size(), text.faults.size());
    // The same place; a number in the detail may be written another way (the game reports a
    // fault from the text).
    for (size_t i = 0; i < text.faults.size(); ++i) {
        EXPECT_EQ(cooked.faults[i].row, text.faults[i].row);
        EXPECT_EQ(cooked.faults[i].idLabel, text.faults[i].idLabel);
        EXPECT_EQ(cooked.faults[i].key, text.faults[i].key);
    }
    ASSERT_EQ(cooked.rows.size(), text.rows.size());
    for (size_t i = 0; i < text.rows.size(); ++i) {
        const TableRow& a = text.rows[i];
        const TableRow& b = cooked.rows[i];
        EXPECT_EQ(b.index, a.index);
        EXPECT_EQ(b.idValid, a.idValid);
        EXPECT_EQ(b.faultyKeys, a.faultyKeys) << "row " << i;
        ASSERT_TRUE(a.record && b.record);
        EXPECT_TRUE(b.record->GetEnumerator() == a.record->GetEnumerator()) << "row " << i;
    }
}

}  // namespace game::test
